// The yardstick of the start-up bench: the least a program with Orvelle's kind of window costs.
// One top-level window of the main window's outer size (620 x 408 pixels at 96 dpi) with a tab
// control of two tabs, a list view on its page and a status bar; nothing else is loaded.
#include "bare_window_main.h"

#include <windows.h>
#include <commctrl.h>

namespace {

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

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    bare::InitCommonControls();
    return bare::RunBareWindow(instance, show, CreateControls);
}
