/*
 * Writes the local time and date into two panels of a status bar and refreshes them on a
 * one-second timer. The constructor fills the panels and starts the timer. A WindowSubclass on the
 * status bar catches that timer's WM_TIMER and repeats the update, and the destructor kills the
 * timer.
 */
#include "runtime/status_bar_clock.h"

#include <commctrl.h>

namespace orvelle::runtime {
namespace {

std::wstring Formatted(int (*format)(LPCWSTR, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR, int),
                       DWORD flags, const SYSTEMTIME& time) {
    wchar_t buffer[128] = {};
    const int n = format(LOCALE_NAME_USER_DEFAULT, flags, &time, nullptr, buffer, 128);
    // A result of 0 means the formatting failed, and the panel then shows an empty text.
    return n > 0 ? std::wstring(buffer) : std::wstring();
}

int TimeFormat(LPCWSTR locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR fmt, LPWSTR out,
               int size) {
    return GetTimeFormatEx(locale, flags, time, fmt, out, size);
}
// Adapts GetDateFormatEx, with its extra calendar argument, to the signature that Formatted takes.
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

StatusBarClock::StatusBarClock(HWND statusBar, int timePanel, int datePanel)
    : statusBar_(statusBar),
      timePanel_(timePanel),
      datePanel_(datePanel),
      timer_(statusBar, [this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
          // Other messages, including other timers, pass on to the status bar unchanged.
          if (message != WM_TIMER || wParam != kTimerId) return std::nullopt;
          UpdatePanels();
          return 0;
      }) {
    UpdatePanels();
    // Once a second: the minute changes within a second of the real change.
    SetTimer(statusBar_, kTimerId, 1000, nullptr);
}

StatusBarClock::~StatusBarClock() {
    if (timer_.Installed()) KillTimer(statusBar_, kTimerId);
}

void StatusBarClock::UpdatePanels() const {
    SYSTEMTIME now;
    // One reading serves both panels, so the time and date agree at midnight.
    GetLocalTime(&now);
    SendMessageW(statusBar_, SB_SETTEXTW, timePanel_,
                 reinterpret_cast<LPARAM>(TimePanelText(now).c_str()));
    SendMessageW(statusBar_, SB_SETTEXTW, datePanel_,
                 reinterpret_cast<LPARAM>(DatePanelText(now).c_str()));
}

}  // namespace orvelle::runtime
