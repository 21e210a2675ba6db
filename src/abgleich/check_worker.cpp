#include "abgleich/check_worker.h"

#include "abgleich/alarm_delivery.h"
#include "abgleich/clock.h"
#include "abgleich/orvelle_link.h"
#include "abgleich/orvelle_settings.h"
#include "abgleich/report_file.h"
#include "abgleich/shell_opens.h"
#include "abgleich/stored_notices.h"
#include "abgleich/user_mutex.h"
#include "check/pass_outcome_text.h"
#include "check/report_html.h"
#include "check/watched_pages.h"
#include "runtime/wide_text.h"

#include <objbase.h>

#include <algorithm>

namespace orvelle::abgleich {
namespace {

// A pass of another process (/EINMAL, /JETZT) may hold the data folder; waited for this long
// in steps, then the job is given up.
constexpr DWORD kDataFolderWaitStepMs = 500;
constexpr int kDataFolderWaitSteps = 240;

}  // namespace

CheckWorker::CheckWorker(const PageStore& store, NoticeSink notify)
    : store_(store), notify_(std::move(notify)), pass_(store_, notify_, [this](DWORD ms) { return Pause(ms); }) {}

CheckWorker::~CheckWorker() {
    if (thread_) CloseHandle(thread_);
}

bool CheckWorker::Start() {
    thread_ = CreateThread(nullptr, 0, &CheckWorker::ThreadMain, this, 0, nullptr);
    return thread_ != nullptr;
}

void CheckWorker::Post(Job job, std::u16string page) {
    {
        std::lock_guard lock(mutex_);
        const bool dueWaiting = std::any_of(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.job == Job::CheckDue; });
        if (job == Job::CheckDue && dueWaiting) return;
        tasks_.push_back({job, std::move(page)});
    }
    wake_.notify_one();
}

bool CheckWorker::Stop(DWORD milliseconds) {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    return !thread_ || WaitForSingleObject(thread_, milliseconds) == WAIT_OBJECT_0;
}

bool CheckWorker::Pause(DWORD milliseconds) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
    return !stopping_;
}

DWORD WINAPI CheckWorker::ThreadMain(void* self) {
    // The shell opens (report, browser) want COM on the calling thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    static_cast<CheckWorker*>(self)->Loop();
    CoUninitialize();
    return 0;
}

void CheckWorker::Loop() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        UserMutex dataFolder(L"Daten");
        bool acquired = false;
        for (int step = 0; step < kDataFolderWaitSteps && !acquired; ++step) {
            acquired = dataFolder.Acquire(kDataFolderWaitStepMs);
            if (!acquired && !Pause(0)) return;
        }
        if (!acquired) continue;
        Do(task);
        if (jobDone_) jobDone_(task.job);
        dataFolder.Release();
    }
}

void CheckWorker::Do(const Task& task) {
    switch (task.job) {
    case Job::CheckDue: RunPass(false); break;
    case Job::CheckAll: {
        // Asked for by the user, so said when done, also when nothing changed.
        const PassResult result = RunPass(true);
        if (result.completed)
            notify_({L"Prüfung beendet", runtime::ToWideText(check::PassOutcomeText(result.counts)), {}, false, {}});
        break;
    }
    case Job::NoticesShown: ClearShownNotices(); break;
    case Job::ShowReport: {
        const WrittenReport report = WriteReport(store_, ReadOrvelleSettings().entries);
        if (!report.path.empty()) OpenReport(report.path, report.anchor);
        break;
    }
    case Job::MarkAllSeen: {
        const auto entries = ReadOrvelleSettings().entries;
        std::size_t marked = 0;
        for (const auto& page : check::GroupByPage(entries)) marked += store_.MarkSeen(page.key) ? 1 : 0;
        WriteReport(store_, entries);
        notify_({L"Als gesehen markiert", runtime::ToWideText(check::MarkedSeenText(marked)), {}, false, {}});
        break;
    }
    case Job::CheckEntry:
    case Job::EntrySeen: OrvelleAsked(task); break;
    case Job::ReadStates: break;
    case Job::ShowChange: {
        // The report shows the change before it counts as seen; it is written again by the next
        // check, when the change is the base.
        const WrittenReport report = WriteReport(store_, ReadOrvelleSettings().entries);
        if (!report.path.empty()) OpenReport(report.path, runtime::ToWideText(check::EntryAnchor(task.page)));
        store_.MarkSeen(task.page);
        break;
    }
    }
}

void CheckWorker::OrvelleAsked(const Task& task) {
    const std::u16string key = PageKeyOfListAddress(task.page);
    if (key.empty()) return;
    if (task.job == Job::CheckEntry) {
        RunPass(true, key);
    } else if (store_.MarkSeen(key)) {
        WriteReport(store_, ReadOrvelleSettings().entries);
    }
}

PassResult CheckWorker::RunPass(bool all, const std::u16string& onlyPage) {
    PassResult result = pass_.Run(all, onlyPage);
    ShowStoredNotices(result.withNotices);
    // Mail and push once the icon has the pass's notices: a slow server delays no balloon.
    const DeliveryOutcome delivered = DeliverAlarms(store_, [this] { return Pause(0); });
    for (const Notice& notice : delivered.notices) notify_(notice);
    if (delivered.reportChanged) WriteReport(store_, ReadOrvelleSettings().entries, result.unsaved);
    return result;
}

void CheckWorker::ShowStoredNotices(const std::vector<PageWithNotices>& pages) {
    std::vector<StoredNotices> stored = ReadStoredNotices(store_, pages);
    for (StoredNotices& page : stored) {
        // A notice still on its way to the screen (the balloons take turns) is not handed on twice.
        std::erase_if(page.notices, [&](const check::PendingNotice& notice) {
            return std::find(inFlight_.begin(), inFlight_.end(), PageNotice{page.page.key, notice}) != inFlight_.end();
        });
        for (NoticeToShow& shown : NoticesToShow(page)) {
            if (shown.stored) {
                inFlight_.push_back({page.page.key, *shown.stored});
                shown.notice.shown = [this, key = page.page.key, notice = *shown.stored] { NoticeShown(key, notice); };
            }
            notify_(shown.notice);
        }
    }
    // A failed open is said in the report too, where it outlasts the balloon.
    if (StoreBrowserOpens(store_, stored, UnixNow())) WriteReport(store_, ReadOrvelleSettings().entries);
}

void CheckWorker::NoticeShown(const std::u16string& key, const check::PendingNotice& notice) {
    {
        std::lock_guard lock(mutex_);
        shown_.push_back({key, notice});
    }
    Post(Job::NoticesShown);
}

void CheckWorker::ClearShownNotices() {
    std::vector<PageNotice> shown;
    {
        std::lock_guard lock(mutex_);
        shown.swap(shown_);
    }
    std::vector<StoredNotices> pages;
    for (const PageNotice& notice : shown) {
        auto page = std::find_if(pages.begin(), pages.end(), [&](const StoredNotices& p) { return p.page.key == notice.key; });
        if (page == pages.end()) page = pages.insert(pages.end(), StoredNotices{{notice.key, {}, {}}, {}, std::nullopt});
        page->notices.push_back(notice.notice);
    }
    abgleich::ClearShownNotices(store_, pages);
    // Out of the states (or, where a state could not be written, to be shown once more).
    for (const PageNotice& notice : shown) std::erase(inFlight_, notice);
}

}  // namespace orvelle::abgleich
