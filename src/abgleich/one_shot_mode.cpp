#include "abgleich/one_shot_mode.h"

#include "abgleich/check_pass.h"
#include "abgleich/data_folder.h"
#include "abgleich/orvelle_link.h"
#include "abgleich/orvelle_settings.h"
#include "abgleich/report_file.h"
#include "abgleich/shell_opens.h"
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

void ShowNotices(HINSTANCE instance, const PageStore& store, std::vector<Notice> notices) {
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
    if (!window.Create(instance)) return;
    for (Notice& notice : notices) window.ShowNotice(std::move(notice));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

int RunOnce(HINSTANCE instance, bool all) {
    const std::wstring folder = DataFolder();
    if (folder.empty()) {
        SayDataFolderMissing();
        return kExitNoDataFolder;
    }
    const PageStore store(folder);
    std::vector<Notice> notices;
    PassResult result;
    {
        UserMutex dataFolder(L"Daten");
        if (!dataFolder.Acquire(kDataFolderWaitMs)) return kExitDataFolderBusy;
        CheckPass pass(
            store, [&](const Notice& notice) { if (!LogNotice(notice)) notices.push_back(notice); },
            [](DWORD milliseconds) {
                Sleep(milliseconds);
                return true;
            });
        result = pass.Run(all);
        dataFolder.Release();
    }
    AskBackgroundToReread();
    // What could not be stored was said in a notice of its own, which ends up among these.
    if (!notices.empty()) ShowNotices(instance, store, std::move(notices));
    return result.unsaved.empty() && !result.reportFailed ? 0 : kExitNotStored;
}

}  // namespace orvelle::abgleich
