#include "check/page_check.h"

#include "check/change_html.h"
#include "check/change_threshold.h"
#include "check/check_history.h"
#include "check/code_points.h"
#include "check/fnv1a_hex.h"
#include "check/word_diff.h"

#include <algorithm>
#include <limits>

namespace orvelle::check {
namespace {

void AlarmEveryEntry(Alarm::Kind kind, std::size_t entries, std::vector<Alarm>& alarms) {
    for (std::size_t i = 0; i < entries; ++i) alarms.push_back({kind, i});
}

void CompareWithSeen(const std::u16string& seen, const FetchOutcome& outcome,
                     const std::vector<EntryChoices>& entries, PageCheck& check) {
    const std::u16string& text = outcome.text;
    const WordDiff diff = DiffWords(seen, text);
    check.state.changeSize = diff.changeSize;
    if (diff.changeSize > 0) check.changeHtml = ChangeHtml(diff);
    check.state.result = check.state.changeSize > 0 ? CheckResult::Changed : CheckResult::Unchanged;
    const std::size_t textLength = std::max(CodePointCount(seen), CodePointCount(text));
    // The report's share of the page is taken of the same length the thresholds are.
    check.state.textLength = textLength;
    bool browserOpened = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!ReachesThreshold(entries[i].alarmThreshold, check.state.changeSize, textLength)) continue;
        const bool open = entries[i].alarmType == kOpenInBrowser && !browserOpened;
        browserOpened = browserOpened || open;
        check.alarms.push_back({Alarm::Kind::Change, i, check.state.changeSize, open, outcome.truncated});
    }
}

void EvaluateText(const StoredTexts& texts, FetchOutcome& outcome,
                  const std::vector<EntryChoices>& entries, PageCheck& check) {
    check.state.etag = outcome.etag;
    check.state.lastModified = outcome.lastModified;
    check.state.truncated = outcome.truncated;
    check.state.textLength = CodePointCount(outcome.text);
    if (!texts.seen) {
        check.state.result = CheckResult::First;
        check.state.changeSize = 0;
        check.newSeen = outcome.text;
        check.newFetched = std::move(outcome.text);
    } else if (!check.state.fetchedHash.empty() && check.state.fetchedHash == Fnv1aHex(outcome.text)) {
        // The same text as last time, told by its hash: the last text itself need not be read.
        check.state.result = CheckResult::Unchanged;
    } else {
        CompareWithSeen(*texts.seen, outcome, entries, check);
        check.newFetched = std::move(outcome.text);
    }
}

}  // namespace

PageCheck EvaluateCheck(const PageState& before, const StoredTexts& texts, FetchOutcome outcome,
                        const std::vector<EntryChoices>& entries, std::int64_t now, int jitterPermille) {
    PageCheck check{before, std::nullopt, std::nullopt, {}, std::nullopt};
    PageState& state = check.state;
    state.lastCheck = now;
    // A reset is shown with the check that follows it, then forgotten.
    state.historyReset = before.historyReset && before.result == CheckResult::Never;
    state.jitterPermille = jitterPermille;
    state.detail.clear();

    switch (outcome.kind) {
    case FetchOutcome::Kind::NotCheckable:
        state.result = CheckResult::NotCheckable;
        state.detail = outcome.detail;
        state.etag.clear();
        state.lastModified.clear();
        return check;
    case FetchOutcome::Kind::Failed:
        state.result = CheckResult::Failed;
        state.detail = outcome.detail;
        state.etag.clear();
        state.lastModified.clear();
        if (state.failuresInRow < std::numeric_limits<int>::max()) ++state.failuresInRow;
        if (state.failuresInRow >= kFailuresBeforeUnreachable && !state.unreachableReported) {
            state.unreachableReported = true;
            AlarmEveryEntry(Alarm::Kind::Unreachable, entries.size(), check.alarms);
            for (Alarm& alarm : check.alarms) {
                alarm.reason = outcome.detail;
                alarm.serverAnswered = outcome.serverAnswered;
            }
        }
        RecordCheck(state);
        return check;
    case FetchOutcome::Kind::NotModified:
    case FetchOutcome::Kind::Fetched:
        break;
    }

    state.failuresInRow = 0;
    if (state.unreachableReported) {
        state.unreachableReported = false;
        AlarmEveryEntry(Alarm::Kind::ReachableAgain, entries.size(), check.alarms);
    }
    if (outcome.kind == FetchOutcome::Kind::NotModified)
        state.result = CheckResult::Unchanged;
    else
        EvaluateText(texts, outcome, entries, check);
    if (check.newFetched) state.fetchedHash = Fnv1aHex(*check.newFetched);
    RecordCheck(state);
    return check;
}

PageState FreshStateAfterDamage(const PageState& damaged) {
    PageState fresh;
    fresh.address = damaged.address;
    fresh.historyReset = true;
    return fresh;
}

}  // namespace orvelle::check
