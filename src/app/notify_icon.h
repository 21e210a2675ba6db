#pragma once
// The notification-area icon and the window-procedure hook that receives its mouse messages: one
// object, owned by the main window. The hook replaces the main window's procedure from start-up
// to shut-down; every message but the icon's passes on unchanged.
#include "runtime/window_subclass.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

namespace orvelle::app::NI_Private {

inline constexpr UINT kNotifyIconMessage = WM_USER;  // 1024
inline constexpr DWORD kRequestAdd = NIM_ADD;        // 0
inline constexpr DWORD kRequestDelete = NIM_DELETE;  // 2

// The icon record as sent for every request (exposed for tests).
NOTIFYICONDATAW MakeNotifyIconRecord(HWND window, UINT id, HICON icon, const std::wstring& tip);

class TrayIcon {
public:
    TrayIcon() = default;
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Puts the hook before the window's procedure; the icon's messages go to this window.
    void HookWindow(HWND window);
    // Gives the window its procedure back.
    void UnhookWindow();
    bool Hooked() const { return hook_ && hook_->Installed(); }

    // Sends one request for the hooked window's icon; true when the shell took it. A refusal is
    // written to the debugger output.
    bool NotifyIconRequest(DWORD request, UINT id, HICON icon, const std::wstring& tip);
    // Adds the icon and remembers it, so that it comes back when the taskbar is created anew
    // (Explorer restarted, or the taskbar appeared only after a start at log-on, when the first
    // add may fail).
    bool AddTrayIcon(UINT id, HICON icon, const std::wstring& tip);
    void RemoveTrayIcon(UINT id);
    // Shows another picture for the added icon (its alarm form and back); it is the picture put
    // back when the taskbar is created anew.
    bool ChangeTrayIcon(UINT id, HICON icon);

    // A press on the icon: hides the shown window, shows the hidden or minimised one.
    void ToggleMainWindow();
    void ShowMainWindow();

private:
    // The hook: the icon's presses and the taskbar's re-creation; nothing else is answered.
    std::optional<LRESULT> TrayWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    struct AddedIcon {
        bool present = false;
        UINT id = 0;
        HICON icon = nullptr;
        std::wstring tip;
    };

    HWND window_ = nullptr;
    std::unique_ptr<runtime::WindowSubclass> hook_;
    AddedIcon added_;
};

}  // namespace orvelle::app::NI_Private
