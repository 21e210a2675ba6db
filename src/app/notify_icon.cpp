#include "app/notify_icon.h"

#include <shellapi.h>

#include <cstddef>

namespace orvelle::app::NI_Private {
namespace {

HWND g_hookedWindow = nullptr;
WNDPROC g_previousWindowProc = nullptr;

// What the one icon was added with, so it can be added again when the taskbar is re-created
// (Explorer restarted, or the taskbar appeared only after a start at logon).
struct AddedIcon {
    bool present = false;
    UINT id = 0;
    HICON icon = nullptr;
    std::wstring tip;
} g_addedIcon;

UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

}  // namespace

NOTIFYICONDATAW MakeNotifyIconRecord(HWND window, UINT id, HICON icon, const std::wstring& tip) {
    NOTIFYICONDATAW record{};
    // The record's first layout: the fields up to a 64-character tip.
    record.cbSize = static_cast<DWORD>(offsetof(NOTIFYICONDATAW, szTip) + 64 * sizeof(WCHAR));
    record.hWnd = window;
    record.uID = id;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;  // 7
    record.uCallbackMessage = kNotifyIconMessage;
    record.hIcon = icon;
    tip.copy(record.szTip, 63);  // the rest of the field stays NUL
    return record;
}

void NotifyIconRequest(DWORD request, UINT id, HICON icon, const std::wstring& tip) {
    NOTIFYICONDATAW record = MakeNotifyIconRecord(g_hookedWindow, id, icon, tip);
    Shell_NotifyIconW(request, &record);
}

void AddTrayIcon(UINT id, HICON icon, const std::wstring& tip) {
    g_addedIcon = AddedIcon{true, id, icon, tip};
    NotifyIconRequest(kRequestAdd, id, icon, tip);
}

void RemoveTrayIcon(UINT id) {
    g_addedIcon.present = false;
    NotifyIconRequest(kRequestDelete, id, nullptr, L"");
}

void HookWindow(HWND window) {
    g_hookedWindow = window;
    g_previousWindowProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrayWindowProc)));
}

void UnhookWindow() {
    if (g_hookedWindow && g_previousWindowProc)
        SetWindowLongPtrW(g_hookedWindow, GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(g_previousWindowProc));
    g_previousWindowProc = nullptr;
}

LRESULT CALLBACK TrayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == kNotifyIconMessage) {
        const auto mouse = static_cast<UINT>(lParam);
        if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN) ToggleMainWindow();
        return 0;
    }
    if (message == TaskbarCreatedMessage() && g_addedIcon.present)
        NotifyIconRequest(kRequestAdd, g_addedIcon.id, g_addedIcon.icon, g_addedIcon.tip);
    if (!g_previousWindowProc) return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(g_previousWindowProc, window, message, wParam, lParam);
}

void ToggleMainWindow() {
    if (IsWindowVisible(g_hookedWindow))
        ShowWindow(g_hookedWindow, SW_HIDE);
    else
        ShowMainWindow();
}

void ShowMainWindow() {
    // A window hidden while minimised comes back as a window, not as a taskbar button.
    ShowWindow(g_hookedWindow, IsIconic(g_hookedWindow) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(g_hookedWindow);
}

}  // namespace orvelle::app::NI_Private
