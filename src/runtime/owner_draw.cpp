/*
 * Paints a form's owner-drawn controls and a frame's client area with GDI. Form::DrawItem sends
 * static controls to DrawStretchedPicture, with the bitmap kept for the control's id. It sends
 * buttons to DrawWrappedButton at the form's DPI. PaintFrame serves a frame's WM_PAINT. Each
 * routine first paints the whole area in the button-face colour, then draws over it.
 */
#include "runtime/owner_draw.h"

#include "runtime/form.h"
#include "runtime/handles.h"

namespace orvelle::runtime {

void DrawStretchedPicture(const DRAWITEMSTRUCT& item, HBITMAP bitmap) {
    // The face is painted first, so a control without a bitmap is still fully painted.
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    if (!bitmap) return;
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    const UniqueMemoryDC memory(CreateCompatibleDC(item.hDC));
    if (!memory) return;
    const SelectedObject selected(memory.get(), bitmap);
    // HALFTONE averages source pixels when the picture is shrunk, instead of dropping whole rows
    // and columns.
    SetStretchBltMode(item.hDC, HALFTONE);
    StretchBlt(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
               item.rcItem.bottom - item.rcItem.top, memory.get(), 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
}

void DrawWrappedButton(const DRAWITEMSTRUCT& item, int dpi) {
    RECT rect = item.rcItem;
    UINT frame = DFCS_BUTTONPUSH;
    if (item.itemState & ODS_SELECTED) frame |= DFCS_PUSHED;
    if (item.itemState & ODS_DISABLED) frame |= DFCS_INACTIVE;
    DrawFrameControl(item.hDC, &rect, DFC_BUTTON, frame);

    wchar_t caption[256] = {};
    GetWindowTextW(item.hwndItem, caption, 256);
    {
        const SelectedObject font(
            item.hDC, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
        // The margin is 4 pixels at 96 dpi, scaled with the DPI: 6 pixels at 144 dpi.
        const int margin = MulDiv(4, dpi, 96);
        RECT text{rect.left + margin, 0, rect.right - margin, 0};
        // With DT_CALCRECT nothing is drawn; DrawTextW sets text.bottom to the height the caption
        // needs when wrapped within the margins.
        DrawTextW(item.hDC, caption, -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        const int height = text.bottom - text.top;
        text.left = rect.left + margin;
        text.right = rect.right - margin;
        // This centres the wrapped block vertically: on a 40-pixel button, 30 pixels of text start
        // at rect.top + 5.
        text.top = rect.top + (rect.bottom - rect.top - height) / 2;
        text.bottom = text.top + height;
        // While pressed, the caption moves one pixel right and down, along with the pushed frame.
        if (item.itemState & ODS_SELECTED) OffsetRect(&text, 1, 1);
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor((item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT
                                                                            : COLOR_BTNTEXT));
        DrawTextW(item.hDC, caption, -1, &text, DT_WORDBREAK | DT_CENTER);
    }
    if (item.itemState & ODS_FOCUS) {
        RECT focus = rect;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(item.hDC, &focus);
    }
}

void PaintFrame(HWND frame, HFONT font, const std::wstring& caption) {
    const PaintScope paint(frame);
    const HDC dc = paint.get();
    RECT client;
    GetClientRect(frame, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const SelectedObject selected(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    RECT border = client;
    // The etched line runs through the middle of the caption's line: with a 16-pixel text height
    // the border starts at y = 8.
    border.top = tm.tmHeight / 2;
    DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
    if (caption.empty()) return;
    const std::wstring text = L" " + caption + L" ";
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    RECT label{6, 0, 6 + extent.cx, tm.tmHeight};
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // ETO_OPAQUE fills label with the button-face background, which blanks the border line behind
    // the caption.
    ExtTextOutW(dc, label.left, 0, ETO_OPAQUE, &label, text.c_str(), static_cast<UINT>(text.size()),
                nullptr);
}

// Owner-drawn controls of a form: its pictures and its wrapped buttons.
bool Form::DrawItem(const DRAWITEMSTRUCT& item) {
    // Static controls are the pictures, found by control id; a control with no stored bitmap is
    // drawn as a plain face.
    if (item.CtlType == ODT_STATIC) {
        const auto it = bitmaps_.find(ControlId(item.hwndItem));
        DrawStretchedPicture(item, it == bitmaps_.end() ? nullptr : it->second.get());
        return true;
    }
    if (item.CtlType == ODT_BUTTON) {
        DrawWrappedButton(item, dpi_);
        return true;
    }
    // Other control types are not drawn here; false tells the caller to handle them.
    return false;
}

}  // namespace orvelle::runtime
