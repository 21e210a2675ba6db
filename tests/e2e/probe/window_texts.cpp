#include "window_texts.h"

#include <commctrl.h>

#include "remote_memory.h"

namespace orvelle::probe {
namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// WM_GETTEXT is carried across processes, unlike the common controls' own messages.
std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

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
        const std::size_t length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, i, 0));
        const RemoteMemory memory(bar, (length + 1) * sizeof(wchar_t));
        std::wstring text(length + 1, L'\0');
        if (!memory || !SendMessageW(bar, SB_GETTEXTW, i, memory.At()) ||
            !memory.Read(text.data(), text.size() * sizeof(wchar_t)))
            text.clear();
        text.resize(text.empty() ? 0 : length);
        panels.push_back(text);
    }
    return panels;
}

}  // namespace orvelle::probe
