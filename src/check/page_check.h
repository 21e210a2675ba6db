#pragma once
// The decision after one check of a page: its new state, which texts to keep, and which alarms
// the entries watching it raise.
#include "check/entry_choices.h"
#include "check/page_state.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvelle::check {

inline constexpr int kFailuresBeforeUnreachable = 3;

struct FetchOutcome {
    enum class Kind { Fetched, NotModified, Failed, NotCheckable };
    Kind kind = Kind::Failed;
    std::u16string text;      // Fetched: the page's visible text
    std::u16string detail;    // Failed, NotCheckable: why, in German
    std::u16string etag;      // Fetched: the validators the server sent with it
    std::u16string lastModified;
    bool truncated = false;   // Fetched: the page was longer than the fetch reads; the text is of its beginning
    bool serverAnswered = false;  // Failed: the server was reached and answered with an error status
};

// The texts kept from earlier checks; no value when there is none yet.
struct StoredTexts {
    std::optional<std::u16string> fetched;  // the last fetched text
    std::optional<std::u16string> seen;     // the text the user last saw: the comparison's base
};

struct Alarm {
    enum class Kind { Change, Unreachable, ReachableAgain };
    Kind kind;
    std::size_t entry;            // position in the entries handed to EvaluateCheck
    std::size_t changeSize = 0;   // Change: characters deleted and inserted
    bool openBrowser = false;     // Change: this entry opens the page (at most one per check)
    bool partialPage = false;     // Change: only the page's beginning was read
    std::u16string reason{};      // Unreachable: why the last check failed, in German
    bool serverAnswered = false;  // Unreachable: the server answered, with an error (a 404 is no network fault)

    bool operator==(const Alarm&) const = default;
};

struct PageCheck {
    PageState state;
    std::optional<std::u16string> newFetched;  // to store as the last fetched text
    std::optional<std::u16string> newSeen;     // to store as the seen text (the first fetch)
    std::vector<Alarm> alarms;
    // A change against the seen text as the report shows it (ChangeHtml), made while both texts
    // are at hand: nothing of the diff outlives the check.
    std::optional<std::u16string> changeHtml;
};

// entries: the choices of every entry that watches this page. jitterPermille: a fresh draw
// (0..100) for the page's next due time.
//  - The first text fetched becomes the seen text; it raises no alarm.
//  - A text that differs from the last fetched one is compared word by word with the seen text;
//    every entry whose threshold the change reaches raises a change alarm, and the first entry
//    with "Eintrag und Seite sofort im Browser öffnen" opens the page.
//  - A 304 or the same text again (by the hash the state keeps) is "unchanged" and raises nothing.
//  - Every failure counts (up to the largest count, where it stays); the third in a row raises
//    one "unreachable" per entry, the first success after that one "reachable again". A failure
//    drops the stored validators.
// The outcome's text is moved into newFetched, not copied: a big page is held once.
PageCheck EvaluateCheck(const PageState& before, const StoredTexts& texts, FetchOutcome outcome,
                        const std::vector<EntryChoices>& entries, std::int64_t now, int jitterPermille);

// The state a page starts afresh from when its files were missing or damaged: no texts, no
// validators, no counts; the report says its history was reset. Its next text is taken as a
// first one, without an alarm, so that a change already notified is never notified again.
PageState FreshStateAfterDamage(const PageState& damaged);

}  // namespace orvelle::check
