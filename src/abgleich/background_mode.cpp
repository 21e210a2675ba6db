#include "abgleich/background_mode.h"

#include "abgleich/autostart_entry.h"
#include "abgleich/check_worker.h"
#include "abgleich/clock.h"
#include "core/companion_status_text.h"
#include "runtime/wide_text.h"
#include "abgleich/data_folder.h"
#include "abgleich/orvelle_link.h"
#include "abgleich/settings_mode.h"
#include "abgleich/tray_window.h"
#include "abgleich/user_mutex.h"

namespace orvelle::abgleich {
namespace {

constexpr UINT_PTR kMinuteTimer = 1;
constexpr UINT kMinuteMs = 60'000;
// How long "Beenden" waits for a check under way to store what it finished and cancel its
// requests; the program ends within a second either way, and the files stay whole.
constexpr DWORD kStopWaitMs = 800;

enum Command : WORD {
    kCheckNow = 100,
    kShowReport,
    kMarkAllSeen,
    kStartWithWindows,
    kQuit,
    kSettings,
};

void ShowMenu(HWND window, POINT where) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kCheckNow, L"Jetzt prüfen");
    AppendMenuW(menu, MF_STRING, kShowReport, L"Bericht anzeigen");
    AppendMenuW(menu, MF_STRING, kMarkAllSeen, L"Alle Änderungen als gesehen markieren");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | (StartsWithWindows() ? MF_CHECKED : MF_UNCHECKED), kStartWithWindows,
                L"Mit Windows starten");
    AppendMenuW(menu, MF_STRING, kSettings, L"Einstellungen…");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kQuit, L"Beenden");
    SetMenuDefaultItem(menu, kShowReport, FALSE);
    // The menu closes on a click elsewhere only when its window is in the foreground, and the
    // message after it lets the menu go away at once.
    SetForegroundWindow(window);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, where.x, where.y, 0, window, nullptr);
    PostMessageW(window, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

// "Zuletzt geprüft 14.12.2026 09:05" and "2 ungesehene Änderungen", each on a line of its own.
std::wstring TipDetails(const OrvelleLink::Summary& summary) {
    std::u16string details = summary.lastCheck ? u"Zuletzt geprüft " + LocalTimeText(summary.lastCheck) : u"Noch nichts geprüft";
    if (summary.unseenPages) details += u"\n" + core::companion::UnseenCountText(summary.unseenPages);
    return runtime::ToWideText(details);
}

}  // namespace

int RunInBackground(HINSTANCE instance) {
    UserMutex single(L"Hintergrund");
    if (!single.CreatedFirst()) return 0;  // this user's background instance runs already
    const std::wstring folder = DataFolder();
    if (folder.empty()) {
        SayDataFolderMissing();
        return kExitNoDataFolder;
    }
    const PageStore store(folder);
    if (!store.Opened()) {
        SayDatabaseProblem(store.OpenProblem());
        return kExitNoDatabase;
    }

    TrayWindow* tray = nullptr;
    const NoticeSink notify = [&tray](const Notice& notice) {
        if (!LogNotice(notice)) tray->PostNotice(notice);
    };
    CheckWorker worker(store, notify);
    // Orvelle's window learns every stored check and every seen change (see orvelle_link.h).
    OrvelleLink orvelle(store);
    worker.OnPageChecked([&orvelle](const std::u16string& key) { orvelle.PageChecked(key); });
    worker.OnJobDone([&orvelle, &tray](CheckWorker::Job job) {
        const bool listOnly = job == CheckWorker::Job::CheckDue || job == CheckWorker::Job::ShowReport ||
                              job == CheckWorker::Job::NoticesShown;
        orvelle.Refresh(listOnly);
        tray->PostTip(TipDetails(orvelle.Summarize()));
    });

    TrayWindow::Handlers handlers;
    handlers.onContextMenu = [&](POINT where) { ShowMenu(tray->Handle(), where); };
    handlers.onDoubleClick = [&] { worker.Post(CheckWorker::Job::ShowReport); };
    handlers.onNoticeClick = [&](const Notice& notice) {
        if (notice.changedPage.empty())
            worker.Post(CheckWorker::Job::ShowReport);
        else
            worker.Post(CheckWorker::Job::ShowChange, notice.changedPage);
    };
    handlers.onTimer = [&](UINT_PTR timer) {
        if (timer == kMinuteTimer) worker.Post(CheckWorker::Job::CheckDue);
    };
    handlers.onCommand = [&](WORD command) {
        switch (command) {
        case kCheckNow: worker.Post(CheckWorker::Job::CheckAll); break;
        case kShowReport: worker.Post(CheckWorker::Job::ShowReport); break;
        case kMarkAllSeen: worker.Post(CheckWorker::Job::MarkAllSeen); break;
        case kStartWithWindows: SetStartWithWindows(!StartsWithWindows()); break;
        case kQuit: PostQuitMessage(0); break;
        case kSettings: StartSettingsProcess(); break;
        default: break;
        }
    };
    handlers.onOtherMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == OrvelleLink::SendMessageId()) {
            orvelle.Send();
            return 0;
        }
        if (message != WM_COPYDATA) return std::nullopt;
        if (!lParam) return FALSE;
        const auto request = orvelle.ReadRequest(reinterpret_cast<HWND>(wParam), *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        if (!request) return FALSE;
        // Only queued here: Orvelle's window waits for this answer.
        if (request->kind == core::companion::RequestKind::CheckNow) {
            worker.Post(CheckWorker::Job::CheckEntry, request->address);
        } else if (request->kind == core::companion::RequestKind::Seen) {
            orvelle.SeenAtOnce(request->address);
            worker.Post(CheckWorker::Job::EntrySeen, request->address);
        } else {
            worker.Post(CheckWorker::Job::ReadStates);  // Orvelle has started, or a run of its own ended
        }
        return TRUE;
    };
    TrayWindow window(handlers);
    tray = &window;
    if (!window.Create(instance)) return 1;
    orvelle.SetSender(window.Handle());
    if (!worker.Start()) return 1;
    // What Orvelle's window shows comes first; it also tells a running Orvelle that this one is here.
    worker.Post(CheckWorker::Job::ReadStates);
    worker.Post(CheckWorker::Job::CheckDue);
    SetTimer(window.Handle(), kMinuteTimer, kMinuteMs, nullptr);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (!worker.Stop(kStopWaitMs)) {
        // A fetch that hangs until its time-out: end without it. A check is stored in one
        // transaction, so none is left half written.
        window.RemoveIcon();
        ExitProcess(0);
    }
    return 0;
}

}  // namespace orvelle::abgleich
