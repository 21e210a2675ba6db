/*
 * Builds the shell's notification-icon record and keeps one icon present for the hooked window.
 * HookWindow has to come first: it sets the window every request names, and its subclass routes
 * the icon's mouse messages and the shell's TaskbarCreated broadcast to TrayWindowProc.
 * AddTrayIcon records id, icon and tip in added_, ChangeTrayIcon updates only that recorded icon,
 * and TrayWindowProc sends the recorded add again when the taskbar is created anew. The destructor
 * removes a present icon, then unhooks.
 */
#include "app/notify_icon.h"

#include <cstddef>
#include <cstdio>

namespace orvelle::app::NI_Private {
namespace {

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
    // At most 63 characters are copied, so a 70-character tip is cut to 63 and the 64th slot keeps
    // the terminator.
    tip.copy(record.szTip, 63);  // the rest of the field stays NUL
    return record;
}

TrayIcon::~TrayIcon() {
    if (added_.present) RemoveTrayIcon(added_.id);
    UnhookWindow();
}

void TrayIcon::HookWindow(HWND window) {
    window_ = window;
    hook_ = std::make_unique<runtime::WindowSubclass>(
        window, [this](UINT message, WPARAM wParam, LPARAM lParam) {
            return TrayWindowProc(message, wParam, lParam);
        });
}

void TrayIcon::UnhookWindow() { hook_.reset(); }

bool TrayIcon::NotifyIconRequest(DWORD request, UINT id, HICON icon, const std::wstring& tip) {
    NOTIFYICONDATAW record = MakeNotifyIconRecord(window_, id, icon, tip);
    if (Shell_NotifyIconW(request, &record)) return true;
    wchar_t text[96];
    std::swprintf(text, 96, L"Orvelle: the shell refused icon request %lu (error %lu)\n",
                  static_cast<unsigned long>(request), GetLastError());
    OutputDebugStringW(text);
    return false;
}

bool TrayIcon::AddTrayIcon(UINT id, HICON icon, const std::wstring& tip) {
    // The icon is recorded before the request, so an add the shell refused is still sent again
    // when TaskbarCreated arrives.
    added_ = AddedIcon{true, id, icon, tip};
    return NotifyIconRequest(kRequestAdd, id, icon, tip);
}

void TrayIcon::RemoveTrayIcon(UINT id) {
    added_.present = false;
    NotifyIconRequest(kRequestDelete, id, nullptr, L"");
}

bool TrayIcon::ChangeTrayIcon(UINT id, HICON icon) {
    // A change for an id never added, or already removed, fails without any request to the shell.
    if (!added_.present || added_.id != id) return false;
    added_.icon = icon;
    return NotifyIconRequest(NIM_MODIFY, id, icon, added_.tip);
}

std::optional<LRESULT> TrayIcon::TrayWindowProc(UINT message, WPARAM, LPARAM lParam) {
    if (message == kNotifyIconMessage) {
        const auto mouse = static_cast<UINT>(lParam);
        // Either button pressed toggles the window; every callback is answered with 0, whatever
        // mouse event it carries.
        if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN) ToggleMainWindow();
        return 0;
    }
    if (message == TaskbarCreatedMessage() && added_.present)
        NotifyIconRequest(kRequestAdd, added_.id, added_.icon, added_.tip);
    return std::nullopt;
}

void TrayIcon::ToggleMainWindow() {
    if (IsWindowVisible(window_))
        ShowWindow(window_, SW_HIDE);
    else
        ShowMainWindow();
}

void TrayIcon::ShowMainWindow() {
    // A window hidden while minimised comes back as a window, not as a taskbar button.
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
}

}  // namespace orvelle::app::NI_Private
