/*
 * Runs a hidden window whose procedure drives the notification-area icon and a queue of balloon
 * notices. Notices enter through ShowNotice, or from other threads through PostNotice, which hands
 * a heap copy to the window's thread. Only one balloon, shown_, is with the shell at a time. When
 * the shell reports it gone (click, timeout, hide) or the fallback timer fires, BalloonGone moves
 * on through ShowNextBalloon. Notices beyond the queue's room are only counted and summed up in a
 * last balloon. TaskbarCreated re-adds the icon and retries a refused balloon.
 */
#include "abgleich/tray_window.h"

#include "abgleich_resource.h"

#include <memory>

#include <shellapi.h>

namespace orvelle::abgleich {
namespace {

constexpr wchar_t kWindowClass[] = L"OrvelleAbgleichTray";
constexpr wchar_t kTip[] = L"Orvelle-Abgleich";
constexpr UINT kIconId = 1;
constexpr UINT kIconMessage = WM_APP + 1;
constexpr UINT kPostedNoticeMessage = WM_APP + 2;
constexpr UINT kPostedTipMessage = WM_APP + 4;  // WM_APP + 3 is the link to Orvelle's
// A balloon that never reports its end (some shells do not) gives way after this time.
constexpr UINT_PTR kBalloonTimer = 0xBA11;
constexpr UINT kBalloonMilliseconds = 10'000;
// Room in queue_, not counting shown_. With one balloon showing and nothing else pending, five
// notices at once give four single balloons and then "1 weitere Meldung".
constexpr std::size_t kMaxQueuedNotices = 3;

UINT TaskbarCreatedMessage() {
    // Held in a function-local static, so the name is registered once per process. The result is a
    // runtime number, so OnMessage compares it after the switch rather than as a case.
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

template <std::size_t N>
void CopyCut(const std::wstring& text, wchar_t (&field)[N]) {
    // Copies at most N - 1 characters so the fixed shell field always ends in a terminator. A
    // 70-character title in szInfoTitle[64] keeps its first 63 characters.
    const std::size_t length = text.copy(field, N - 1);
    field[length] = L'\0';
}

}  // namespace

TrayWindow::TrayWindow(Handlers handlers) : handlers_(std::move(handlers)), tip_(kTip) {}

TrayWindow::~TrayWindow() {
    RemoveIcon();
    if (window_) DestroyWindow(window_);
    if (icon_) DestroyIcon(icon_);
}

void TrayWindow::RemoveIcon() {
    if (!window_) return;
    // Only hWnd and uID identify the icon to delete, so no flags are set.
    NOTIFYICONDATAW record = IconRecord(0);
    Shell_NotifyIconW(NIM_DELETE, &record);
}

bool TrayWindow::Create(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &TrayWindow::WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);  // a second window of the process finds it registered
    // A hidden top-level window rather than a message-only one: only top-level windows hear
    // "TaskbarCreated", the cue to put the icon back after Explorer restarts.
    window_ = CreateWindowExW(0, kWindowClass, kTip, WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, instance, this);
    if (!window_) return false;
    // Loaded at the small-icon size from the system metrics, which is the size the notification
    // area draws.
    icon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ABGLEICH), IMAGE_ICON,
                                          GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    AddIcon();  // at log-on the taskbar may not be there yet: "TaskbarCreated" adds it later
    return true;
}

NOTIFYICONDATAW TrayWindow::IconRecord(UINT flags) const {
    NOTIFYICONDATAW record{};
    record.cbSize = sizeof(record);
    record.hWnd = window_;
    record.uID = kIconId;
    record.uFlags = flags;
    return record;
}

bool TrayWindow::AddIcon() {
    NOTIFYICONDATAW record = IconRecord(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    record.uCallbackMessage = kIconMessage;
    record.hIcon = icon_;
    CopyCut(tip_, record.szTip);
    return Shell_NotifyIconW(NIM_ADD, &record) != FALSE;
}

void TrayWindow::ShowNotice(Notice notice) {
    // A notice that finds the queue full is kept only as its shown callback, to run with the
    // summary balloon.
    if (queue_.size() < kMaxQueuedNotices) {
        queue_.push_back(std::move(notice));
    } else {
        ++moreNotices_;
        if (notice.shown) summedUpShown_.push_back(std::move(notice.shown));
    }
    // While a balloon is pending nothing starts here; BalloonGone moves on when that balloon
    // leaves.
    if (!shown_) ShowNextBalloon();
}

void TrayWindow::PostNotice(const Notice& notice) {
    // The posted message owns the copy, and OnMessage frees it on the window's thread. If posting
    // fails, no message will ever carry the copy, so it is deleted here.
    auto* copy = new Notice(notice);
    if (!PostMessageW(window_, kPostedNoticeMessage, 0, reinterpret_cast<LPARAM>(copy))) delete copy;
}

void TrayWindow::PostTip(const std::wstring& details) {
    // Empty details leave the program name alone. Details L"a\nb" give a tip of three lines: the
    // name, "a" and "b".
    auto* copy = new std::wstring(details.empty() ? std::wstring(kTip) : std::wstring(kTip) + L"\n" + details);
    if (!PostMessageW(window_, kPostedTipMessage, 0, reinterpret_cast<LPARAM>(copy))) delete copy;
}

void TrayWindow::ShowNextBalloon() {
    // Nothing showing, queued or counted: the last balloon is gone, so the owner is told.
    if (!shown_ && queue_.empty() && moreNotices_ == 0) {
        if (handlers_.onNoticesShown) handlers_.onNoticesShown();
        return;
    }
    if (shown_) {
        // the shell refused it before: the same balloon again
    } else if (queue_.empty()) {
        Notice summary{L"Weitere Meldungen",
                       std::to_wstring(moreNotices_) + (moreNotices_ == 1 ? L" weitere Meldung" : L" weitere Meldungen") +
                           L" – Einzelheiten im Bericht.",
                       {}, false};
        // The summary carries a single callback that runs every counted notice's callback, so
        // those notices count as shown only once this balloon reaches the shell.
        summary.shown = [callbacks = std::move(summedUpShown_)] {
            for (const auto& shown : callbacks) shown();
        };
        // A moved-from vector is left in an unspecified state; clearing it makes it empty for the
        // next overflow.
        summedUpShown_.clear();
        shown_ = std::move(summary);
        moreNotices_ = 0;
    } else {
        shown_ = std::move(queue_.front());
        queue_.pop_front();
    }
    NOTIFYICONDATAW record = IconRecord(NIF_INFO);
    CopyCut(shown_->title, record.szInfoTitle);
    CopyCut(shown_->message, record.szInfo);
    record.dwInfoFlags = shown_->warning ? NIIF_WARNING : NIIF_INFO;
    // A refusal, such as no taskbar yet, leaves onScreen_ false, so BalloonGone keeps shown_ and
    // the same notice is offered again.
    onScreen_ = Shell_NotifyIconW(NIM_MODIFY, &record) != FALSE;
    if (onScreen_ && shown_->shown) {
        // The callback is moved out and cleared before it runs, so it runs at most once for this
        // notice.
        const std::function<void()> shown = std::move(shown_->shown);
        shown_->shown = nullptr;
        shown();
    }
    // Set even after a refusal, so a refused balloon is retried every ten seconds through
    // BalloonGone. A new SetTimer with the same id restarts the count.
    SetTimer(window_, kBalloonTimer, kBalloonMilliseconds, nullptr);
}

void TrayWindow::BalloonGone() {
    KillTimer(window_, kBalloonTimer);
    // Only a balloon the shell took is finished; a refused one stays in shown_ so that
    // ShowNextBalloon offers it again.
    if (onScreen_) shown_.reset();
    onScreen_ = false;
    ShowNextBalloon();
}

void TrayWindow::OnIconMessage(UINT mouse) {
    switch (mouse) {
    case WM_RBUTTONUP:
        if (handlers_.onContextMenu) {
            POINT cursor{};
            GetCursorPos(&cursor);
            handlers_.onContextMenu(cursor);
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (handlers_.onDoubleClick) handlers_.onDoubleClick();
        break;
    case NIN_BALLOONUSERCLICK:
        if (shown_ && onScreen_ && handlers_.onNoticeClick) {
            const Notice clicked = *shown_;
            shown_.reset();  // a second report of the same click finds nothing
            handlers_.onNoticeClick(clicked);
        }
        // shown_ was already emptied by a click on a balloon the shell had shown, so BalloonGone
        // only moves on to the next one.
        BalloonGone();
        break;
    case NIN_BALLOONTIMEOUT:
    case NIN_BALLOONHIDE:
        BalloonGone();
        break;
    default: break;
    }
}

LRESULT TrayWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kIconMessage: OnIconMessage(static_cast<UINT>(lParam)); return 0;
    case kPostedNoticeMessage: {
        // Takes ownership of the copy PostNotice made, so the copy is freed even if ShowNotice
        // throws.
        std::unique_ptr<Notice> notice(reinterpret_cast<Notice*>(lParam));
        ShowNotice(std::move(*notice));
        return 0;
    }
    case kPostedTipMessage: {
        std::unique_ptr<std::wstring> tip(reinterpret_cast<std::wstring*>(lParam));
        tip_ = std::move(*tip);
        NOTIFYICONDATAW record = IconRecord(NIF_TIP);
        CopyCut(tip_, record.szTip);
        Shell_NotifyIconW(NIM_MODIFY, &record);
        return 0;
    }
    case WM_TIMER:
        // The balloon fallback and the owner's timers share WM_TIMER. An owner timer with this id
        // would be taken as the end of a balloon.
        if (wParam == kBalloonTimer) BalloonGone();
        else if (handlers_.onTimer) handlers_.onTimer(wParam);
        return 0;
    case WM_COMMAND:
        if (handlers_.onCommand) handlers_.onCommand(LOWORD(wParam));
        return 0;
    case WM_CLOSE:
        // From outside (the uninstaller, the task manager): the program ends, its icon with it.
        PostQuitMessage(0);
        return 0;
    default: break;
    }
    // Owner handlers see a message before the TaskbarCreated check below, so a handler that
    // answers TaskbarCreated keeps the icon from being re-added.
    if (handlers_.onOtherMessage)
        if (const auto answer = handlers_.onOtherMessage(message, wParam, lParam)) return *answer;
    if (message == TaskbarCreatedMessage()) {
        // A balloon the missing taskbar refused is shown at once.
        if (AddIcon() && shown_ && !onScreen_) BalloonGone();
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK TrayWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // The pointer passed to CreateWindowExW is stored at WM_NCCREATE, so window_ is set before
    // CreateWindowExW returns. Messages that arrive before WM_NCCREATE find no pointer and go to
    // DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TrayWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TrayWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return self->OnMessage(message, wParam, lParam);
    } catch (...) {
        return 0;  // nothing thrown may cross into Windows
    }
}

}  // namespace orvelle::abgleich
