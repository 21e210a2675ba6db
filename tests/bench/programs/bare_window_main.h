#pragma once
// What both yardsticks of the start-up bench share: the common controls, one top-level window of
// the main window's outer size (620 x 408 pixels at 96 dpi) and style, whose controls are made
// at WM_CREATE, and the message loop. WM_CLOSE destroys the window and ends the program.
#include <windows.h>
#include <commctrl.h>

namespace bare {

inline constexpr int kWidth = 620;
inline constexpr int kHeight = 408;

using ControlMaker = void (*)(HWND window);

inline ControlMaker& Maker() {
    static ControlMaker maker = nullptr;
    return maker;
}

inline LRESULT CALLBACK BareWindowProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept {
    switch (message) {
    case WM_CREATE: Maker()(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

inline void InitCommonControls() {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
}

// Shows the window with its controls and runs the loop; the exit code.
inline int RunBareWindow(HINSTANCE instance, int show, ControlMaker makeControls) {
    Maker() = makeControls;
    WNDCLASSEXW wc{sizeof(wc)};
    wc.lpfnWndProc = BareWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"BareBenchWindow";
    if (!RegisterClassExW(&wc)) return 1;

    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Bare window",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                                      WS_CLIPCHILDREN,
                                  CW_USEDEFAULT, CW_USEDEFAULT, kWidth, kHeight, nullptr, nullptr,
                                  instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace bare
