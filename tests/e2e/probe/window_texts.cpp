/*
 * Reads what another process's windows show, for the end-to-end probe: the controls of visible
 * message boxes with a given caption, the panels of a status bar, and the rows of a list view.
 * Plain window texts come through WM_GETTEXT. The status-bar and list-view messages carry
 * pointers, so their buffers are placed in the target process with RemoteMemory, filled by the
 * message there and read back. When the window sought is missing, the result is an empty vector.
 */
#include "window_texts.h"

#include <commctrl.h>

#include <cwchar>

#include "remote_memory.h"

namespace orvelle::probe {
namespace {

// The class name is cut to 63 characters, which is enough for the class comparisons made here.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// WM_GETTEXT is carried across processes, unlike the common controls' own messages.
std::wstring TextOf(HWND window) {
    // The extra unit leaves room for the terminator GetWindowTextW writes. The resize keeps only
    // the characters actually copied, which can be fewer if the text changed meanwhile.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// EnumChildWindows lists all descendants, not just direct children, so the controls below are
// found at any depth.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

}  // namespace

std::vector<std::wstring> DialogTexts(const std::wstring& caption) {
    std::vector<std::wstring> texts;
    // Walks every top-level window of the dialog class with that caption. Hidden ones are skipped.
    for (HWND dialog = FindWindowExW(nullptr, nullptr, L"#32770", caption.c_str()); dialog;
         dialog = FindWindowExW(nullptr, dialog, L"#32770", caption.c_str())) {
        if (!IsWindowVisible(dialog)) continue;
        for (const HWND control : Children(dialog))
            texts.push_back(ClassOf(control) + L"\t" + TextOf(control));
    }
    return texts;
}

std::vector<std::wstring> StatusBarPanels(HWND window) {
    std::vector<std::wstring> panels;
    HWND bar = nullptr;
    for (const HWND child : Children(window))
        if (!bar && lstrcmpiW(ClassOf(child).c_str(), STATUSCLASSNAMEW) == 0) bar = child;
    if (!bar) return panels;
    const auto count = static_cast<int>(SendMessageW(bar, SB_GETPARTS, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The low word holds the length in characters.
        const std::size_t length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, i, 0));
        const RemoteMemory memory(bar, (length + 1) * sizeof(wchar_t));
        std::wstring text(length + 1, L'\0');
        // On any failed step the panel is kept as empty text, so line positions still match panel
        // indices.
        if (!memory || !SendMessageW(bar, SB_GETTEXTW, i, memory.At()) ||
            !memory.Read(text.data(), text.size() * sizeof(wchar_t)))
            text.clear();
        // Drops the terminator after a successful read; an emptied text stays empty.
        text.resize(text.empty() ? 0 : length);
        panels.push_back(text);
    }
    return panels;
}

std::vector<std::wstring> ListRows(HWND window) {
    std::vector<std::wstring> rows;
    HWND list = nullptr;
    for (const HWND child : Children(window))
        if (!list && lstrcmpiW(ClassOf(child).c_str(), WC_LISTVIEWW) == 0) list = child;
    if (!list) return rows;
    // One block holds the LVITEMW, then a text buffer of 1024 units, then a RECT, each at its own
    // offset.
    constexpr std::size_t kTextUnits = 1024;
    const std::size_t textOffset = sizeof(LVITEMW), rectOffset = textOffset + kTextUnits * sizeof(wchar_t);
    const RemoteMemory memory(list, rectOffset + sizeof(RECT));
    if (!memory) return rows;
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = row;
        item.pszText = reinterpret_cast<wchar_t*>(memory.At(textOffset));
        item.cchTextMax = static_cast<int>(kTextUnits);
        RECT label{};
        // LVM_GETITEMRECT takes the part to measure from rect.left; LVIR_LABEL asks for the
        // label's rectangle.
        label.left = LVIR_LABEL;
        std::wstring text(kTextUnits, L'\0');
        // Any failed step skips the row entirely, so fewer lines than items can come back.
        if (!memory.Write(&item, sizeof(item)) || !SendMessageW(list, LVM_GETITEMW, 0, memory.At()) ||
            !memory.Read(&item, sizeof(item)) || !memory.Read(text.data(), kTextUnits * sizeof(wchar_t), textOffset) ||
            !memory.Write(&label, sizeof(label), rectOffset) ||
            !SendMessageW(list, LVM_GETITEMRECT, row, memory.At(rectOffset)) || !memory.Read(&label, sizeof(label), rectOffset))
            continue;
        text.resize(wcsnlen(text.c_str(), kTextUnits));
        POINT middle{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
        // Turns the label's middle from list-client coordinates into screen coordinates.
        MapWindowPoints(list, nullptr, &middle, 1);
        // Each line holds the image index, the screen x and y of the label's middle, and the text,
        // separated by tabs.
        rows.push_back(std::to_wstring(item.iImage) + L"\t" + std::to_wstring(middle.x) + L"\t" +
                       std::to_wstring(middle.y) + L"\t" + text);
    }
    return rows;
}

}  // namespace orvelle::probe
