#pragma once
// A status bar's time panel and date panel kept current, in the user's regional format, by a
// timer of the status bar's own: an object owned by the window that shows the status bar; the
// timer stops when the object goes.
#include "runtime/window_subclass.h"

#include <windows.h>

#include <string>

namespace orvelle::runtime {

class StatusBarClock {
public:
    static constexpr UINT_PTR kTimerId = 1;

    StatusBarClock(HWND statusBar, int timePanel, int datePanel);
    ~StatusBarClock();
    StatusBarClock(const StatusBarClock&) = delete;
    StatusBarClock& operator=(const StatusBarClock&) = delete;

private:
    void UpdatePanels() const;

    HWND statusBar_;
    int timePanel_;
    int datePanel_;
    WindowSubclass timer_;
};

std::wstring TimePanelText(const SYSTEMTIME& time);
std::wstring DatePanelText(const SYSTEMTIME& time);

}  // namespace orvelle::runtime
