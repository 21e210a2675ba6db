#pragma once
// A hidden window with the companion's icon in the notification area (tip "Orvelle-Abgleich").
// It shows notices as balloons of the icon, one after the other, and reports clicks on the icon
// and on a balloon (NIN_BALLOONUSERCLICK). A balloon stays about ten seconds, so of many notices
// at once (a network down for every page) only the first few are shown, then one that counts the
// rest and points to the report. A notice is reported shown (Notice::shown) only once the shell
// took its balloon; one the shell refused (no taskbar yet at log-on) is tried again.
#include "abgleich/notice.h"

#include <windows.h>
#include <shellapi.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvelle::abgleich {

class TrayWindow {
public:
    struct Handlers {
        std::function<void(POINT)> onContextMenu;          // right click on the icon
        std::function<void()> onDoubleClick;               // left double-click on the icon
        std::function<void(const Notice&)> onNoticeClick;  // click on a balloon
        std::function<void()> onNoticesShown;              // the last queued balloon went away
        std::function<void(UINT_PTR)> onTimer;             // timers the owner set on Handle()
        std::function<void(WORD)> onCommand;               // menu commands
        // Any other message; a value when it was answered.
        std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> onOtherMessage;
    };

    explicit TrayWindow(Handlers handlers);
    ~TrayWindow();
    TrayWindow(const TrayWindow&) = delete;
    TrayWindow& operator=(const TrayWindow&) = delete;

    // Creates the window and adds the icon; false when the window could not be created.
    bool Create(HINSTANCE instance);
    HWND Handle() const { return window_; }
    // Takes the icon out of the notification area (the destructor does it too).
    void RemoveIcon();
    // Queues the notice; from the window's thread only.
    void ShowNotice(Notice notice);
    // Queues the notice from any thread.
    void PostNotice(const Notice& notice);
    // The icon's tip below the program's name (lines apart by "\n"), from any thread.
    void PostTip(const std::wstring& details);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnIconMessage(UINT mouse);
    void ShowNextBalloon();
    void BalloonGone();
    bool AddIcon();
    NOTIFYICONDATAW IconRecord(UINT flags) const;

    Handlers handlers_;
    HWND window_ = nullptr;
    HICON icon_ = nullptr;
    std::deque<Notice> queue_;
    std::size_t moreNotices_ = 0;  // notices beyond the queue's room, summed up in one balloon
    std::vector<std::function<void()>> summedUpShown_;  // their callbacks, called with that balloon
    std::optional<Notice> shown_;
    bool onScreen_ = false;  // shown_ reached the shell; else it is tried again
    std::wstring tip_;
};

}  // namespace orvelle::abgleich
