/*
 * Writes and reads the text form of a page's state. ComposePageState turns each field into a
 * "key=value" line, packs the notices and the history into one value each with their own
 * composers, and closes with "end=1". ParseLines reads back every line that ended; ParsePageState
 * keeps the result only when the closing line was among them, while ParseDamagedPageState keeps it
 * either way. Line breaks are taken out of values on writing, and TABs too inside a notice, so
 * that each line splits back the way it was written.
 */
#include "check/page_state.h"

#include "check/check_history.h"
#include "check/pending_notices.h"
#include "check/utf8_bytes.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace orvelle::check {
namespace {

// ResultName and ResultNamed both search this one table, so a name changed here changes what the
// file and the database write and read.
constexpr std::pair<CheckResult, std::string_view> kResultNames[] = {
    {CheckResult::Never, "never"},         {CheckResult::First, "first"},
    {CheckResult::Unchanged, "unchanged"}, {CheckResult::Changed, "changed"},
    {CheckResult::Failed, "failed"},       {CheckResult::NotCheckable, "not_checkable"},
};

// A value stays on its line: line breaks in it (a server's odd header) become blanks.
std::string OneLine(std::u16string_view value) {
    // Converting first and replacing bytes afterwards cannot split a character: CR and LF are
    // ASCII and never occur inside a multi-byte UTF-8 sequence.
    std::string bytes = ToUtf8(value);
    for (char& c : bytes)
        if (c == '\r' || c == '\n') c = ' ';
    return bytes;
}

// NoticeKindName and NoticeKindNamed both search this one table, as the result functions do with
// kResultNames.
constexpr std::pair<PendingNotice::Kind, std::string_view> kNoticeKinds[] = {
    {PendingNotice::Kind::Change, "change"},
    {PendingNotice::Kind::Unreachable, "unreachable"},
    {PendingNotice::Kind::ReachableAgain, "reachable_again"},
};

// A value that is one field of several: TABs become blanks as well.
std::string OneField(std::u16string_view value) {
    std::string bytes = OneLine(value);
    for (char& c : bytes)
        if (c == '\t') c = ' ';
    return bytes;
}

std::string ComposeNotice(const PendingNotice& notice) {
    // Four fields in a fixed order, split by TABs, with TABs taken out of the title and message so
    // that ParseNotice can split on the first three. A change notice that opens the browser,
    // titled "A" with message "B", gives "change<TAB>1<TAB>A<TAB>B".
    return std::string(NoticeKindName(notice.kind)) + "\t" + (notice.openBrowser ? "1" : "0") + "\t" + OneField(notice.title) + "\t" + OneField(notice.message);
}

// A field's text as ComposeNotice writes it: a TAB or a CR the file holds (written by hand or
// damaged) reads as the blank it would be written as, so that what is read writes back the same.
std::u16string FieldText(std::string_view bytes) {
    // LF needs no replacing, since ParseLines has already split the file on it and a field cannot
    // hold one.
    std::u16string text = FromUtf8(bytes);
    for (char16_t& c : text)
        if (c == u'\t' || c == u'\r') c = u' ';
    return text;
}

// "kind<TAB>open<TAB>title<TAB>message"; no value for a line of another form.
std::optional<PendingNotice> ParseNotice(std::string_view line) {
    std::string_view fields[4];
    // Only the first three TABs split. Whatever follows the third, TABs included, is the message,
    // and FieldText then turns those TABs into blanks.
    for (int i = 0; i < 3; ++i) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        fields[i] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[3] = line;
    PendingNotice notice;
    // An unknown kind rejects the whole line, but the open flag never fails: only exactly "1"
    // reads as true, and any other value reads as false.
    const auto kind = NoticeKindNamed(fields[0]);
    if (!kind) return std::nullopt;
    notice.kind = *kind;
    notice.openBrowser = fields[1] == "1";
    notice.title = FieldText(fields[2]);
    notice.message = FieldText(fields[3]);
    return notice;
}

template <typename Number>
Number ReadNumber(std::string_view text) {
    Number value{};
    // The parse error is ignored: text that does not start with a number leaves the value at 0,
    // and "12x" reads as 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A count never below 0, and one too large for its type stays at the largest.
int ReadCount(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves the value untouched when the number is out of range, so the sign decides:
    // "-99999999999999999999" gives 0 and "99999999999999999999" gives the largest int.
    if (error == std::errc::result_out_of_range) return text.starts_with('-') ? 0 : std::numeric_limits<int>::max();
    // A value that fits a long long is clamped instead: "-3" gives 0 and "5000000000" gives the
    // largest int. Text that is no number leaves 0.
    return static_cast<int>(std::clamp<long long>(value, 0, std::numeric_limits<int>::max()));
}

// The letter that follows the colon in a history record, one for each outcome.
constexpr std::pair<CheckRecord::Outcome, char> kOutcomeLetters[] = {
    {CheckRecord::Outcome::Unchanged, 'u'}, {CheckRecord::Outcome::Changed, 'c'}, {CheckRecord::Outcome::Failed, 'f'}};

// "1700000000:u 1700003600:c1234 1700007200:f": time, outcome and, for a change, its size.
std::string ComposeHistory(const std::vector<CheckRecord>& history) {
    std::string text;
    for (const CheckRecord& record : history) {
        if (!text.empty()) text += ' ';
        // A Changed record at time 1700003600 with changeSize 1234 gives "1700003600:c1234"; any
        // other outcome ends right after its letter.
        text += std::to_string(record.time) + ':';
        for (const auto& [outcome, letter] : kOutcomeLetters)
            if (outcome == record.outcome) text += letter;
        if (record.outcome == CheckRecord::Outcome::Changed) text += std::to_string(record.changeSize);
    }
    return text;
}

template <typename Number>
bool ReadWholeNumber(std::string_view text, Number& value) {
    // Both conditions must hold: the parse succeeded and it used the whole text. So "12x" and ""
    // fail here, unlike with ReadNumber.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A record that does not read whole is left out; the others stay.
std::optional<CheckRecord> ParseRecord(std::string_view token) {
    const std::size_t colon = token.find(':');
    // A token needs at least one character after its colon, the outcome letter. "1700000000:" and
    // a token without a colon are both dropped.
    if (colon == std::string_view::npos || colon + 1 >= token.size()) return std::nullopt;
    CheckRecord record;
    if (!ReadWholeNumber(token.substr(0, colon), record.time) || record.time < 0) return std::nullopt;
    const char letter = token[colon + 1];
    // colon + 2 may equal the token's size, which gives the empty view that an Unchanged or Failed
    // record needs.
    const std::string_view size = token.substr(colon + 2);
    bool known = false;
    for (const auto& [outcome, name] : kOutcomeLetters)
        if (name == letter) record.outcome = outcome, known = true;
    if (!known) return std::nullopt;
    // A Changed record must carry a whole number after its letter, and the other outcomes must
    // carry nothing, so "1700000000:u5" is rejected.
    if (record.outcome == CheckRecord::Outcome::Changed ? !ReadWholeNumber(size, record.changeSize) : !size.empty())
        return std::nullopt;
    return record;
}

std::vector<CheckRecord> ParseHistory(std::string_view text) {
    std::vector<CheckRecord> history;
    while (!text.empty()) {
        // With no blank left, substr(0, npos) takes the rest. Two blanks in a row give an empty
        // token, which ParseRecord drops because it has no colon.
        const std::size_t blank = text.find(' ');
        if (const auto record = ParseRecord(text.substr(0, blank))) history.push_back(*record);
        text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    }
    // Only the newest kHistoryLength records stay; since the history is oldest first, the extra
    // ones are dropped from the front.
    if (history.size() > kHistoryLength) history.erase(history.begin(), history.end() - kHistoryLength);
    return history;
}

}  // namespace

std::string_view ResultName(CheckResult result) {
    for (const auto& [known, name] : kResultNames)
        if (known == result) return name;
    // A value missing from the table falls back to the first name, "never".
    return kResultNames[0].second;
}

std::optional<CheckResult> ResultNamed(std::string_view name) {
    for (const auto& [result, known] : kResultNames)
        if (known == name) return result;
    return std::nullopt;
}

std::string_view NoticeKindName(PendingNotice::Kind kind) {
    for (const auto& [known, name] : kNoticeKinds)
        if (known == kind) return name;
    // A value missing from the table falls back to the first kind's name, "change".
    return kNoticeKinds[0].second;
}

std::optional<PendingNotice::Kind> NoticeKindNamed(std::string_view name) {
    for (const auto& [kind, known] : kNoticeKinds)
        if (known == name) return kind;
    return std::nullopt;
}

std::string ComposePageState(const PageState& state) {
    std::string text;
    // Every value handed in here is free of line breaks (a number, a fixed name, or text passed
    // through OneLine or ComposeNotice), so each key keeps to one line.
    const auto line = [&](std::string_view key, const std::string& value) {
        text.append(key).append("=").append(value).append("\n");
    };
    line("address", OneLine(state.address));
    line("last_check", std::to_string(state.lastCheck));
    line("result", std::string(ResultName(state.result)));
    line("detail", OneLine(state.detail));
    line("change_size", std::to_string(state.changeSize));
    line("failures", std::to_string(state.failuresInRow));
    line("unreachable_reported", state.unreachableReported ? "1" : "0");
    line("jitter", std::to_string(state.jitterPermille));
    line("etag", OneLine(state.etag));
    line("last_modified", OneLine(state.lastModified));
    line("fetched_hash", OneLine(state.fetchedHash));
    line("fetched_bytes", std::to_string(state.fetchedBytes));
    // These two lines are written only when true. A file without them reads back false, their
    // default.
    if (state.truncated) line("truncated", "1");
    if (state.historyReset) line("history_reset", "1");
    // One "pending" line per notice; on reading, each goes back in through AddPendingNotice.
    for (const PendingNotice& notice : state.pendingNotices) line("pending", ComposeNotice(notice));
    line("text_length", std::to_string(state.textLength));
    line("failing_since", std::to_string(state.failingSince));
    line("browser_open_failed_at", std::to_string(state.browserOpenFailedAt));
    line("history", ComposeHistory(state.history));
    // Written last, so a file cut off at any earlier point lacks it and ParsePageState rejects it.
    line("end", "1");
    return text;
}

namespace {

// The lines that ended; complete when the closing line was among them.
PageState ParseLines(std::string_view text, bool& complete) {
    PageState state;
    complete = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) break;  // a last line without its break is cut off
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // Only the first '=' splits, so a value may itself hold '='. A line without any '=' is
        // skipped.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        // When a key repeats, the last line wins, except "pending", where notices of different
        // kinds add up. A key matching no branch is skipped.
        if (key == "address") state.address = FromUtf8(value);
        else if (key == "last_check") state.lastCheck = ReadNumber<std::int64_t>(value);
        else if (key == "result") state.result = ResultNamed(value).value_or(state.result);
        else if (key == "detail") state.detail = FromUtf8(value);
        else if (key == "change_size") state.changeSize = ReadNumber<std::size_t>(value);
        else if (key == "failures") state.failuresInRow = ReadCount(value);
        else if (key == "unreachable_reported") state.unreachableReported = value == "1";
        else if (key == "jitter") state.jitterPermille = ReadNumber<int>(value);
        else if (key == "etag") state.etag = FromUtf8(value);
        else if (key == "last_modified") state.lastModified = FromUtf8(value);
        else if (key == "fetched_hash") state.fetchedHash = FromUtf8(value);
        else if (key == "fetched_bytes") state.fetchedBytes = ReadNumber<std::uint64_t>(value);
        else if (key == "truncated") state.truncated = value == "1";
        else if (key == "history_reset") state.historyReset = value == "1";
        else if (key == "pending") {
            // AddPendingNotice keeps at most one notice of each kind, so several pending lines of
            // one kind leave only the last.
            if (auto notice = ParseNotice(value)) AddPendingNotice(state.pendingNotices, std::move(*notice));
        }
        else if (key == "text_length") state.textLength = ReadNumber<std::size_t>(value);
        else if (key == "failing_since") state.failingSince = ReadNumber<std::int64_t>(value);
        else if (key == "browser_open_failed_at") state.browserOpenFailedAt = ReadNumber<std::int64_t>(value);
        else if (key == "history") state.history = ParseHistory(value);
        else if (key == "end") complete = value == "1";
    }
    return state;
}

}  // namespace

std::optional<PageState> ParsePageState(std::string_view text) {
    bool complete = false;
    PageState state = ParseLines(text, complete);
    if (!complete) return std::nullopt;
    return state;
}

// The completeness flag is read and then dropped: the state holds whatever lines ended.
PageState ParseDamagedPageState(std::string_view text) {
    bool complete = false;
    return ParseLines(text, complete);
}

}  // namespace orvelle::check
