#pragma once
// The notification-area icon and the window-procedure hook that receives its mouse messages.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace orvelle::app::NI_Private {

inline constexpr UINT kNotifyIconMessage = WM_USER;  // 1024
inline constexpr DWORD kRequestAdd = NIM_ADD;        // 0
inline constexpr DWORD kRequestDelete = NIM_DELETE;  // 2

// The icon record as sent for every request (exposed for tests).
NOTIFYICONDATAW MakeNotifyIconRecord(HWND window, UINT id, HICON icon, const std::wstring& tip);

void NotifyIconRequest(DWORD request, UINT id, HICON icon, const std::wstring& tip);
void AddTrayIcon(UINT id, HICON icon, const std::wstring& tip);
void RemoveTrayIcon(UINT id);
void HookWindow(HWND window);
void UnhookWindow();
LRESULT CALLBACK TrayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
void ToggleMainWindow();
void ShowMainWindow();

}  // namespace orvelle::app::NI_Private
