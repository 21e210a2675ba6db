#include "abgleich/one_shot_mode.h"

#include "abgleich/alarm_delivery.h"
#include "abgleich/check_pass.h"
#include "abgleich/clock.h"
#include "abgleich/data_folder.h"
#include "abgleich/orvelle_link.h"
#include "abgleich/orvelle_settings.h"
#include "abgleich/report_file.h"
#include "abgleich/shell_opens.h"
#include "abgleich/stored_notices.h"
#include "abgleich/test_hooks.h"
#include "abgleich/tray_window.h"
#include "abgleich/user_mutex.h"
#include "check/report_html.h"
#include "runtime/wide_text.h"

#include <vector>

namespace orvelle::abgleich {
namespace {

// A pass of the background instance or another run may hold the data folder this long.
constexpr DWORD kDataFolderWaitMs = 10 * 60'000;
// After the last balloon the icon stays this long, so that a click can still open the report.
constexpr UINT kLingerMs = 8'000;
constexpr UINT_PTR kLingerTimer = 1;

// The notices as balloons of a short-lived icon; returns once they were shown (the icon's
// linger after the last one ended, or a click). False when the icon could not be made.
bool ShowBalloons(HINSTANCE instance, const PageStore& store, std::vector<Notice> notices) {
    TrayWindow* tray = nullptr;
    TrayWindow::Handlers handlers;
    handlers.onNoticeClick = [&](const Notice& notice) {
        const WrittenReport report = WriteReport(store, ReadOrvelleSettings().entries);
        if (!report.path.empty())
            OpenReport(report.path, notice.changedPage.empty() ? report.anchor
                                                               : runtime::ToWideText(check::EntryAnchor(notice.changedPage)));
        if (!notice.changedPage.empty()) store.MarkSeen(notice.changedPage);
        PostQuitMessage(0);
    };
    handlers.onDoubleClick = [&] {
        OpenReport(ReportPath(store));
        PostQuitMessage(0);
    };
    handlers.onNoticesShown = [&] { SetTimer(tray->Handle(), kLingerTimer, kLingerMs, nullptr); };
    handlers.onTimer = [](UINT_PTR timer) {
        if (timer == kLingerTimer) PostQuitMessage(0);
    };
    TrayWindow window(handlers);
    tray = &window;
    if (!window.Create(instance)) return false;
    for (Notice& notice : notices) window.ShowNotice(std::move(notice));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

// Shows the stored notices, opening a change's page in the browser where its entry asks, then
// the pass's own notices (what could not be stored). With the test hook each is a line of its
// log, at the point where it would be shown, so the hook keeps the order of storing and showing.
bool ShowNotices(HINSTANCE instance, const PageStore& store, std::vector<StoredNotices>& stored,
                 std::vector<Notice> others) {
    std::vector<Notice> balloons;
    const auto show = [&](const Notice& notice) {
        if (!LogNotice(notice)) balloons.push_back(notice);
    };
    for (StoredNotices& page : stored) {
        if (CrashRequestedWhileWriting(L"Meldung")) CrashNow();
        for (const NoticeToShow& notice : NoticesToShow(page)) show(notice.notice);
    }
    for (const Notice& notice : others) show(notice);
    return balloons.empty() || ShowBalloons(instance, store, std::move(balloons));
}

}  // namespace

int RunOnce(HINSTANCE instance, bool all) {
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
    std::vector<Notice> others;
    std::vector<StoredNotices> stored;
    PassResult result;
    {
        UserMutex dataFolder(L"Daten");
        if (!dataFolder.Acquire(kDataFolderWaitMs)) return kExitDataFolderBusy;
        // What could not be stored is said in a notice of its own, kept here until it is shown.
        CheckPass pass(
            store, [&](const Notice& notice) { others.push_back(notice); },
            [](DWORD milliseconds) {
                Sleep(milliseconds);
                return true;
            });
        result = pass.Run(all);
        stored = ReadStoredNotices(store, result.withNotices);
        dataFolder.Release();
    }
    AskBackgroundToReread();
    // Mail and push after the pass, not holding the data folder: a slow server keeps no other
    // run from its pages. Their failures join the notices.
    const DeliveryOutcome delivered = DeliverAlarms(store, [] { return true; });
    others.insert(others.end(), delivered.notices.begin(), delivered.notices.end());
    if (delivered.reportChanged) WriteReport(store, ReadOrvelleSettings().entries, result.unsaved);
    // Stored first, shown next, cleared last: a run ending in between shows them in the next run.
    if ((!stored.empty() || !others.empty()) && ShowNotices(instance, store, stored, std::move(others)) &&
        !stored.empty()) {
        UserMutex dataFolder(L"Daten");
        if (dataFolder.Acquire(kDataFolderWaitMs)) {
            ClearShownNotices(store, stored);
            // A failed open is said in the report too, where it outlasts the balloon.
            if (StoreBrowserOpens(store, stored, UnixNow())) WriteReport(store, ReadOrvelleSettings().entries);
            dataFolder.Release();
        }
    }
    return result.unsaved.empty() && !result.reportFailed ? 0 : kExitNotStored;
}

}  // namespace orvelle::abgleich
