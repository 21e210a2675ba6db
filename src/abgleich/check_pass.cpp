#include "abgleich/check_pass.h"

#include "abgleich/clock.h"
#include "abgleich/orvelle_settings.h"
#include "abgleich/page_fetch.h"
#include "abgleich/report_file.h"
#include "abgleich/shell_opens.h"
#include "runtime/wide_text.h"
#include "check/alarm_text.h"
#include "check/due_rule.h"
#include "check/watched_pages.h"
#include "core/port_rules.h"

namespace orvelle::abgleich {
namespace {

ProxySetting HttpProxyOf(const core::ConnectionSettings& connection) {
    ProxySetting proxy;
    const std::u16string host = core::TrimBlanks(connection.proxyName[core::kHttpRow]);
    if (host.empty()) return proxy;
    // The port as Orvelle's own field keeps it: 1..32767, anything else 8080.
    proxy.server = runtime::ToWideText(host) + L":" + runtime::ToWideText(core::ValidatedPortText(connection.proxyPort[core::kHttpRow]));
    proxy.loginName = runtime::ToWideText(connection.loginName);
    proxy.password = runtime::ToWideText(connection.password);
    return proxy;
}

}  // namespace

CheckPass::CheckPass(const PageStore& store, NoticeSink notify, Pause pause)
    : store_(store), notify_(std::move(notify)), pause_(std::move(pause)),
      random_(GetTickCount64() ^ (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) ^
              static_cast<std::uint64_t>(UnixNow())) {}

bool CheckPass::Run(bool all) {
    const OrvelleSettings settings = ReadOrvelleSettings();
    HttpFetcher fetcher(HttpProxyOf(settings.connection));
    bool completed = true, checkedAny = false;
    for (const check::WatchedPage& page : check::GroupByPage(settings.entries)) {
        if (!all && !check::IsDue(store_.LoadState(page.key), page.interval, UnixNow())) continue;
        checkedAny = true;
        if (!WaitForHost(page)) {
            completed = false;
            break;
        }
        CheckPage(page, settings.entries, fetcher);
        if (!pause_(0)) {
            completed = false;
            break;
        }
    }
    // Only after a pass that checked something: an idle minute costs no comparison of every page.
    if (checkedAny || all) WriteReport(store_, settings.entries);
    return completed;
}

bool CheckPass::WaitForHost(const check::WatchedPage& page) {
    if (page.address.kind != check::AddressKind::Web) return true;  // nothing goes out
    const auto delay = spacing_.DelayBefore(page.address.host, static_cast<std::int64_t>(GetTickCount64()));
    if (delay > 0 && !pause_(static_cast<DWORD>(delay))) return false;
    spacing_.RecordRequest(page.address.host, static_cast<std::int64_t>(GetTickCount64()));
    return true;
}

void CheckPass::CheckPage(const check::WatchedPage& page, const std::vector<core::WatchEntry>& entries,
                          HttpFetcher& fetcher) {
    StoredPage stored = store_.Load(page.key);
    stored.state.address = page.address.url;
    const check::FetchOutcome outcome = FetchPage(fetcher, page.address, stored.state, stored.texts.fetched.has_value());
    const check::PageCheck result = check::EvaluateCheck(stored.state, stored.texts, outcome, page.choices, UnixNow(),
                                                         static_cast<int>(random_.Draw(check::kMaxJitterPermille + 1)));
    // Alarms only for what is stored: a change that could not be stored is found again.
    if (store_.Save(page.key, result)) RaiseAlarms(page, entries, result.alarms);
}

void CheckPass::RaiseAlarms(const check::WatchedPage& page, const std::vector<core::WatchEntry>& entries,
                            const std::vector<check::Alarm>& alarms) {
    for (const check::Alarm& alarm : alarms) {
        const check::AlarmText text = check::TextOfAlarm(alarm, entries[page.entries[alarm.entry]].name);
        Notice notice{runtime::ToWideText(text.title), runtime::ToWideText(text.message), {}, alarm.kind == check::Alarm::Kind::Unreachable};
        if (alarm.kind == check::Alarm::Kind::Change) notice.changedPage = page.key;
        notify_(notice);
        if (alarm.openBrowser) OpenInBrowser(page.address);
    }
}

}  // namespace orvelle::abgleich
