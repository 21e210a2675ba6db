// The yardstick of the start-up bench: the least a program with Orvelle's kind of window costs.
// One top-level window of the main window's outer size (620 x 408 pixels at 96 dpi) with a tab
// control of two tabs, a list view on its page and a status bar; nothing else is loaded.
#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int kWidth = 620;
constexpr int kHeight = 408;
constexpr int kMargin = 4;

void AddTab(HWND tabs, int index, const wchar_t* caption) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(caption);
    SendMessageW(tabs, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
}

void CreateControls(HWND window) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND status = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP,
                                  0, 0, 0, 0, window, nullptr, instance, nullptr);
    RECT statusRect{};
    GetWindowRect(status, &statusRect);
    RECT client{};
    GetClientRect(window, &client);
    const int tabsHeight = client.bottom - (statusRect.bottom - statusRect.top) - 2 * kMargin;

    HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                kMargin, kMargin, client.right - 2 * kMargin, tabsHeight, window,
                                nullptr, instance, nullptr);
    AddTab(tabs, 0, L"Tracker");
    AddTab(tabs, 1, L"Optionen");

    // The list view lies on the tab's page area, as a sibling above the tab control.
    RECT page{0, 0, client.right - 2 * kMargin, tabsHeight};
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                    kMargin + page.left, kMargin + page.top, page.right - page.left,
                    page.bottom - page.top, window, nullptr, instance, nullptr);
}

LRESULT CALLBACK BareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    case WM_CREATE: CreateControls(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);  // WM_CLOSE destroys
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);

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
