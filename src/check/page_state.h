#pragma once
// What the companion remembers of one watched page between checks (kept in its database), and
// the small text file an earlier version kept it in (UTF-8, one "key=value" line each, closed by
// "end=1"), read when such a data folder is taken over.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::check {

enum class CheckResult {
    Never,         // not checked yet
    First,         // fetched for the first time; its text is the base of later comparisons
    Unchanged,     // the same text as last time, or the server said 304
    Changed,       // a new text
    Failed,        // no text: the server, the network or the address failed
    NotCheckable,  // an ftp address or no internet address at all
};

// A notification that a check raised, stored with the check's state before it is shown, so that
// a run ending early leaves it to the next run instead of losing it.
struct PendingNotice {
    enum class Kind { Change, Unreachable, ReachableAgain };
    Kind kind = Kind::Change;
    bool openBrowser = false;
    std::u16string title;
    std::u16string message;

    bool operator==(const PendingNotice&) const = default;
};

// One check as the page's history keeps it.
struct CheckRecord {
    enum class Outcome { Unchanged, Changed, Failed };
    std::int64_t time = 0;         // seconds since 1970 (UTC)
    Outcome outcome = Outcome::Unchanged;
    std::size_t changeSize = 0;    // Changed: characters against the text the user saw then

    bool operator==(const CheckRecord&) const = default;
};

struct PageState {
    std::u16string address;        // the fetched address, for whoever looks into the database
    std::int64_t lastCheck = 0;    // seconds since 1970 (UTC); 0 for never
    CheckResult result = CheckResult::Never;
    std::u16string detail;         // why a check failed, in German
    std::size_t changeSize = 0;    // characters between the text the user saw and the last one fetched
    int failuresInRow = 0;
    bool unreachableReported = false;
    int jitterPermille = 0;        // how much earlier than its interval the next check falls due
    std::u16string etag;           // validators of the last fetched text, for a conditional request
    std::u16string lastModified;
    std::u16string fetchedHash;    // Fnv1aHex of the last fetched text this state belongs to
    std::uint64_t fetchedBytes = 0; // its size in UTF-8 bytes, to tell without reading it that it is whole
    bool truncated = false;        // the page was longer than what is read of it
    bool historyReset = false;     // the page's stored data were missing or damaged and it started afresh
    std::vector<PendingNotice> pendingNotices;
    std::size_t textLength = 0;    // characters of the last fetched text
    std::int64_t failingSince = 0; // when the failures in a row began; 0 while the page answers
    std::vector<CheckRecord> history;  // the last checks, oldest first (see check_history.h)
    std::int64_t browserOpenFailedAt = 0;  // when an alarm's browser open last failed; 0 for none since

    bool operator==(const PageState&) const = default;
};

// The names a state is written with ("never", "changed", ...; "change", "unreachable", ...),
// shared by the state file and the database, so that both read the same words.
std::string_view ResultName(CheckResult result);
std::optional<CheckResult> ResultNamed(std::string_view name);
std::string_view NoticeKindName(PendingNotice::Kind kind);
std::optional<PendingNotice::Kind> NoticeKindNamed(std::string_view name);

std::string ComposePageState(const PageState& state);
// No value for a text without its closing line: such a file was not written whole.
// Unknown keys are skipped; a missing key keeps its default. A damaged history keeps what of it
// still reads.
std::optional<PageState> ParsePageState(std::string_view text);
// What a file that was not written whole still holds: every line that ended, with or without
// the closing line. For taking over an old data folder, where the file is all there is.
PageState ParseDamagedPageState(std::string_view text);

}  // namespace orvelle::check
