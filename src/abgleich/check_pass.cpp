#include "abgleich/check_pass.h"

#include "abgleich/alarm_delivery.h"
#include "abgleich/clock.h"
#include "abgleich/orvelle_settings.h"
#include "abgleich/page_fetch.h"
#include "abgleich/page_text_budget.h"
#include "abgleich/proxy_setting.h"
#include "abgleich/report_file.h"
#include "runtime/wide_text.h"
#include "check/alarm_text.h"
#include "check/due_rule.h"
#include "check/german_number.h"
#include "check/page_scheduler.h"
#include "check/pending_notices.h"

#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace orvelle::abgleich {
namespace {

// How often the pass asks whether the program is ending while its requests are under way.
constexpr DWORD kStopPollMs = 100;

std::int64_t Milliseconds() { return static_cast<std::int64_t>(GetTickCount64()); }

check::PendingNotice::Kind NoticeKind(check::Alarm::Kind kind) {
    switch (kind) {
    case check::Alarm::Kind::Change: return check::PendingNotice::Kind::Change;
    case check::Alarm::Kind::Unreachable: return check::PendingNotice::Kind::Unreachable;
    case check::Alarm::Kind::ReachableAgain: return check::PendingNotice::Kind::ReachableAgain;
    }
    return check::PendingNotice::Kind::Change;
}

std::vector<check::PendingNotice> NoticesOf(const check::WatchedPage& page, const std::vector<core::WatchEntry>& entries,
                                            const std::vector<check::Alarm>& alarms) {
    std::vector<check::PendingNotice> notices;
    for (const check::Alarm& alarm : alarms) {
        const check::AlarmText text = check::TextOfAlarm(alarm, entries[page.entries[alarm.entry]].name);
        notices.push_back({NoticeKind(alarm.kind), alarm.openBrowser, text.title, text.message});
    }
    return notices;
}

// Pages that are no web address never reach the network: each gets a host of its own, so that
// none waits for another.
std::u16string SchedulingHost(const check::WatchedPage& page) {
    return page.address.kind == check::AddressKind::Web ? page.address.host : u"\n" + page.key;
}

}  // namespace

// The threads of one pass: each owns its fetcher and takes the next page the scheduler allows.
class CheckPass::Workers {
public:
    Workers(CheckPass& pass, const std::vector<Job>& jobs, const ProxySetting& proxy)
        : pass_(pass), jobs_(jobs), proxy_(proxy), scheduler_(Hosts(jobs), check::kRequestsAtOnce, check::kHostGapMilliseconds) {}

    // True when every page was checked; false when the program is ending.
    bool Run() {
        std::vector<std::thread> threads;
        const std::size_t count = std::min(check::kRequestsAtOnce, jobs_.size());
        for (std::size_t i = 0; i < count; ++i) threads.emplace_back([this] { Main(); });
        bool stopped = false;
        for (;;) {
            {
                // The last worker to end wakes this at once; until then it asks every poll
                // whether the program is ending. (Waiting in the pause instead cost up to a poll's
                // length of every pass after its last page.)
                std::unique_lock lock(mutex_);
                if (changed_.wait_for(lock, std::chrono::milliseconds(kStopPollMs),
                                      [&] { return running_ == 0 && started_ == count; }))
                    break;
            }
            if (!stopped && !pass_.pause_(0)) {
                stopped = true;
                Stop();
            }
        }
        for (std::thread& thread : threads) thread.join();
        return !stopped;
    }

private:
    static std::vector<std::u16string> Hosts(const std::vector<Job>& jobs) {
        std::vector<std::u16string> hosts;
        for (const Job& job : jobs) hosts.push_back(SchedulingHost(*job.page));
        return hosts;
    }

    void Main() {
        // The browser opens of the alarms want COM on the calling thread.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        {
            HttpFetcher fetcher(proxy_);
            {
                std::lock_guard lock(mutex_);
                ++started_;
                ++running_;
                fetchers_.push_back(&fetcher);
                if (stopping_) fetcher.Cancel();
            }
            while (const auto index = Next()) {
                // A big page waits for room among the texts under way before it is fetched.
                const std::size_t bytes = ExpectedTextBytes(jobs_[*index].record.state.textLength);
                if (!budget_.Acquire(bytes, [this] { return Stopping(); })) {
                    RequestEnded(*index);
                    continue;
                }
                pass_.CheckJob(jobs_[*index], fetcher, [this, index] { return RequestEnded(*index); });
                budget_.Release(bytes);
                if (pass_.pageChecked_) pass_.pageChecked_(jobs_[*index].page->key);
            }
            {
                std::lock_guard lock(mutex_);
                fetchers_.erase(std::find(fetchers_.begin(), fetchers_.end(), &fetcher));
                --running_;
            }
            changed_.notify_all();
        }
        CoUninitialize();
    }

    std::optional<std::size_t> Next() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (stopping_) return std::nullopt;
            const std::int64_t now = Milliseconds();
            if (const auto page = scheduler_.Take(now)) return page;
            if (scheduler_.AllTaken()) return std::nullopt;
            if (const auto wait = scheduler_.WaitBeforeNext(now))
                changed_.wait_for(lock, std::chrono::milliseconds(*wait));
            else
                changed_.wait(lock);
        }
    }

    // False when the pass is stopping.
    bool RequestEnded(std::size_t index) {
        bool stopping;
        {
            std::lock_guard lock(mutex_);
            scheduler_.Finish(index, Milliseconds());
            stopping = stopping_;
        }
        changed_.notify_all();
        return !stopping;
    }

    bool Stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            for (HttpFetcher* fetcher : fetchers_) fetcher->Cancel();
        }
        changed_.notify_all();
    }

    CheckPass& pass_;
    const std::vector<Job>& jobs_;
    const ProxySetting& proxy_;
    check::PageScheduler scheduler_;
    PageTextBudget budget_{kPageTextBudgetBytes};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::size_t started_ = 0, running_ = 0;
    std::vector<HttpFetcher*> fetchers_;
};

CheckPass::CheckPass(const PageStore& store, NoticeSink notify, Pause pause)
    : store_(store), notify_(std::move(notify)), pause_(std::move(pause)),
      random_(GetTickCount64() ^ (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) ^
              static_cast<std::uint64_t>(UnixNow())) {}

PassResult CheckPass::Run(bool all, const std::u16string& onlyPage) {
    const OrvelleSettings settings = ReadOrvelleSettings();
    entries_ = &settings.entries;
    // Read once: the pass's threads only read it, and a change in the window counts from the next pass.
    alarmSettings_ = LoadAlarmSettings();
    unsaved_.clear();
    unsavedNames_.clear();
    withNotices_.clear();
    counts_ = {};
    const std::vector<check::WatchedPage> pages = check::GroupByPage(settings.entries);
    const std::vector<Job> jobs = DueJobs(pages, all, UnixNow(), onlyPage);
    PassResult result;
    if (!jobs.empty()) result.completed = Workers(*this, jobs, HttpProxyOf(settings.connection)).Run();
    result.unsaved = std::move(unsaved_);
    result.withNotices = std::move(withNotices_);
    result.counts = counts_;
    if (!unsavedNames_.empty()) {
        const std::u16string first = u"„" + unsavedNames_.front() + u"“";
        const std::u16string more = unsavedNames_.size() > 1
                                        ? u" und " + check::GroupedNumber(unsavedNames_.size() - 1) + u" weitere"
                                        : u"";
        notify_({L"Abgleich nicht gespeichert",
                 runtime::ToWideText(u"Das Ergebnis für " + first + more +
                                     u" ließ sich nicht im Datenordner speichern; die Seiten werden erneut geprüft."),
                 {}, true});
    }
    // Only after a pass that checked something: an idle minute costs no look at every page.
    if (!jobs.empty() || all) {
        // Housekeeping: a failure here costs only room, and the next pass tries again.
        store_.Prune(UnixNow());
        result.reportFailed = WriteReport(store_, settings.entries, result.unsaved).path.empty();
        if (result.reportFailed)
            notify_({L"Bericht nicht gespeichert", L"Der Bericht ließ sich nicht im Datenordner speichern.", {}, true});
    }
    entries_ = nullptr;
    return result;
}

std::vector<CheckPass::Job> CheckPass::DueJobs(const std::vector<check::WatchedPage>& pages, bool all, std::int64_t now,
                                               const std::u16string& onlyPage) {
    std::vector<Job> jobs;
    for (const check::WatchedPage& page : pages) {
        if (!onlyPage.empty() && page.key != onlyPage) continue;
        StoredState stored = store_.ReadState(page.key);
        // and they stay in the state this page's check starts from
        if (!stored.state.pendingNotices.empty()) NoteNotices(page);
        if (!all && !check::IsDue(stored.state, page.interval, now)) continue;
        PageRecord record = store_.LoadRecord(page.key, stored);
        // Notices not shown yet are kept also where the page starts afresh.
        record.state.pendingNotices = stored.state.pendingNotices;
        jobs.push_back({&page, std::move(record)});
    }
    return jobs;
}

void CheckPass::CheckJob(const Job& job, HttpFetcher& fetcher, const std::function<bool()>& requestEnded) {
    const check::WatchedPage& page = *job.page;
    check::PageState state = job.record.state;
    state.address = page.address.url;
    check::FetchOutcome outcome = FetchPage(fetcher, page.address, state, job.record.haveFetchedText);
    // A request cut short because the program ends says nothing about the page: nothing is stored.
    if (!requestEnded()) return;
    // Only the seen text, and only when there is a new text to compare with it: the last fetched
    // one is known by its hash, and a page's texts are the largest thing a pass holds.
    check::StoredTexts texts;
    if (outcome.kind == check::FetchOutcome::Kind::Fetched && !state.fetchedHash.empty()) {
        texts.seen = store_.LoadSeenText(page.key);
        if (!texts.seen) state = check::FreshStateAfterDamage(state);
    }
    check::PageCheck check = check::EvaluateCheck(state, texts, std::move(outcome), page.choices, UnixNow(), DrawJitter());
    texts = {};  // the seen text is not needed to store the check
    Finish(job, std::move(check));
}

void CheckPass::Finish(const Job& job, check::PageCheck check) {
    const check::WatchedPage& page = *job.page;
    // Notices not shown yet stay beside the new ones, one of each kind.
    std::vector<check::PendingNotice> pending = job.record.state.pendingNotices;
    for (check::PendingNotice& notice : NoticesOf(page, *entries_, check.alarms))
        check::AddPendingNotice(pending, std::move(notice));
    check.state.pendingNotices = std::move(pending);
    std::vector<check::OutgoingAlarm> outgoing;
    for (const check::Alarm& alarm : check.alarms) {
        const core::WatchEntry& entry = (*entries_)[page.entries[alarm.entry]];
        for (check::OutgoingAlarm& row : OutgoingAlarmsOf(alarmSettings_, page.key, alarm, entry.name, entry.address,
                                                          check.state.lastCheck))
            outgoing.push_back(std::move(row));
    }
    if (!store_.Save(page.key, check, outgoing)) {
        // Nothing is raised for what is not stored: the next pass finds it again.
        std::lock_guard lock(mutex_);
        unsaved_.push_back(page.key);
        unsavedNames_.push_back((*entries_)[page.entries.front()].name);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (check.state.result != check::CheckResult::NotCheckable) ++counts_.checked;
        if (check.state.result == check::CheckResult::Changed) ++counts_.changed;
        if (check.state.result == check::CheckResult::Failed) ++counts_.failed;
    }
    // Noted once: a page whose old notices were noted before its check is noted already.
    if (!check.state.pendingNotices.empty() && job.record.state.pendingNotices.empty()) NoteNotices(page);
}

void CheckPass::NoteNotices(const check::WatchedPage& page) {
    std::lock_guard lock(mutex_);
    withNotices_.push_back({page.key, page.address, (*entries_)[page.entries.front()].name});
}

int CheckPass::DrawJitter() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(random_.Draw(check::kMaxJitterPermille + 1));
}

}  // namespace orvelle::abgleich
