#include "runtime/status_bar_clock.h"

#include <commctrl.h>

namespace orvelle::runtime {
namespace {

constexpr UINT_PTR kClockSubclass = 0x434C;
constexpr UINT_PTR kClockTimer = 1;

struct ClockPanels {
    int time;
    int date;
};

void UpdatePanels(HWND statusBar, const ClockPanels& panels) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    SendMessageW(statusBar, SB_SETTEXTW, panels.time,
                 reinterpret_cast<LPARAM>(TimePanelText(now).c_str()));
    SendMessageW(statusBar, SB_SETTEXTW, panels.date,
                 reinterpret_cast<LPARAM>(DatePanelText(now).c_str()));
}

LRESULT CALLBACK ClockProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) noexcept {
    auto* panels = reinterpret_cast<ClockPanels*>(data);
    if (message == WM_TIMER && wParam == kClockTimer) {
        UpdatePanels(hwnd, *panels);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        KillTimer(hwnd, kClockTimer);
        RemoveWindowSubclass(hwnd, &ClockProc, kClockSubclass);
        delete panels;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

std::wstring Formatted(int (*format)(LPCWSTR, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR, int),
                       DWORD flags, const SYSTEMTIME& time) {
    wchar_t buffer[128] = {};
    const int n = format(LOCALE_NAME_USER_DEFAULT, flags, &time, nullptr, buffer, 128);
    return n > 0 ? std::wstring(buffer) : std::wstring();
}

int TimeFormat(LPCWSTR locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR fmt, LPWSTR out,
               int size) {
    return GetTimeFormatEx(locale, flags, time, fmt, out, size);
}
int DateFormat(LPCWSTR locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR fmt, LPWSTR out,
               int size) {
    return GetDateFormatEx(locale, flags, time, fmt, out, size, nullptr);
}

}  // namespace

std::wstring TimePanelText(const SYSTEMTIME& time) {
    return Formatted(&TimeFormat, TIME_NOSECONDS, time);
}

std::wstring DatePanelText(const SYSTEMTIME& time) {
    return Formatted(&DateFormat, DATE_SHORTDATE, time);
}

void AttachStatusBarClock(HWND statusBar, int timePanel, int datePanel) {
    auto* panels = new ClockPanels{timePanel, datePanel};
    SetWindowSubclass(statusBar, &ClockProc, kClockSubclass, reinterpret_cast<DWORD_PTR>(panels));
    UpdatePanels(statusBar, *panels);
    // Once a second: the minute changes within a second of the real change.
    SetTimer(statusBar, kClockTimer, 1000, nullptr);
}

}  // namespace orvelle::runtime
