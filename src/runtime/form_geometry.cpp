// The form's outer position and size, and its controls' places, in twips.
#include "runtime/form.h"

#include "runtime/twips.h"

namespace orvelle::runtime {
namespace {

// Gives the outer window rectangle in screen pixels; for a minimised window, the restored position
// is read from its placement instead of the current rectangle.
RECT OuterRect(HWND hwnd) {
    WINDOWPLACEMENT placement{sizeof(placement)};
    RECT rect{};
    if (IsIconic(hwnd) && GetWindowPlacement(hwnd, &placement)) {
        // The normal position is in work-area coordinates: a taskbar at the top or the left
        // would otherwise shift a position stored while minimised.
        RECT workArea{};
        // If this call fails, workArea stays all zero and the offset changes nothing.
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
        rect = placement.rcNormalPosition;
        OffsetRect(&rect, workArea.left, workArea.top);
        return rect;
    }
    GetWindowRect(hwnd, &rect);
    return rect;
}

}  // namespace

// Each getter reads the rectangle afresh, so a minimised form reports where it will come back to.
int Form::LeftTwips() const { return PixelsToTwips(OuterRect(hwnd_).left, dpi_); }
int Form::TopTwips() const { return PixelsToTwips(OuterRect(hwnd_).top, dpi_); }
int Form::WidthTwips() const {
    const RECT r = OuterRect(hwnd_);
    return PixelsToTwips(r.right - r.left, dpi_);
}
int Form::HeightTwips() const {
    const RECT r = OuterRect(hwnd_);
    return PixelsToTwips(r.bottom - r.top, dpi_);
}

// Moves only one coordinate; the other is kept in pixels from OuterRect, and the size stays as it
// is.
void Form::SetLeftTwips(int left) {
    const RECT r = OuterRect(hwnd_);
    SetWindowPos(hwnd_, nullptr, TwipsToPixels(left, dpi_), r.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetTopTwips(int top) {
    const RECT r = OuterRect(hwnd_);
    SetWindowPos(hwnd_, nullptr, r.left, TwipsToPixels(top, dpi_), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetOuterSizeTwips(int width, int height) {
    SetWindowPos(hwnd_, nullptr, 0, 0, TwipsToPixels(width, dpi_), TwipsToPixels(height, dpi_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The twips give the client area; AdjustWindowRectEx grows it by the frame and caption of the
// current styles, counting no menu bar, before the outer size is set.
void Form::SetClientSizeTwips(int width, int height) {
    RECT rect{0, 0, TwipsToPixels(width, dpi_), TwipsToPixels(height, dpi_)};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
    SetWindowPos(hwnd_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Control may first create a control waiting in a container not yet filled; nothing moves when the
// id has no control.
void Form::MoveControlTwips(int id, int left, int top, int width, int height) {
    if (HWND control = Control(id))
        MoveWindow(control, TwipsToPixels(left, dpi_), TwipsToPixels(top, dpi_),
                   TwipsToPixels(width, dpi_), TwipsToPixels(height, dpi_), TRUE);
}

}  // namespace orvelle::runtime
