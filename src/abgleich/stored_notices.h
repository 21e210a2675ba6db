#pragma once
// The notices a pass left stored in the pages' states: read back after the pass, shown, and only
// then taken out of the states. A run that ends before (a kill, a crash, a log-off) leaves them to
// the next run; one that ends after showing them shows none twice. The browser open a change's
// notice asks for goes with showing it, and its outcome is stored for the report.
#include "abgleich/check_pass.h"
#include "abgleich/notice.h"
#include "abgleich/page_store.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvelle::abgleich {

struct StoredNotices {
    PageWithNotices page;
    std::vector<check::PendingNotice> notices;
    std::optional<bool> browserOpened;  // set by NoticesToShow when a notice asked for the browser
};

// A notice to put before the user, with the stored notice it shows (none for what a failed open
// adds).
struct NoticeToShow {
    Notice notice;
    std::optional<check::PendingNotice> stored;
};

// The pending notices of the pages, as their states hold them now.
std::vector<StoredNotices> ReadStoredNotices(const PageStore& store, const std::vector<PageWithNotices>& pages);
// The notice as the icon shows it; a change's notice knows its page (a click marks it seen).
Notice NoticeOf(const StoredNotices& page, const check::PendingNotice& pending);
// The page's notices to show, in order; opens the page in the browser where a notice asks for it
// (one start at a time: the call returns once the browser was started) and says a failed open
// in a notice of its own.
std::vector<NoticeToShow> NoticesToShow(StoredNotices& page);
// Stores when a browser open of these pages failed (or that one succeeded since), so that the
// report can say it. True when any page's stored outcome changed.
bool StoreBrowserOpens(const PageStore& store, const std::vector<StoredNotices>& pages, std::int64_t now);
// Takes the shown notices out of each page's state; notices stored since stay. False when a
// state could not be written (its notices then come once more).
bool ClearShownNotices(const PageStore& store, const std::vector<StoredNotices>& shown);

}  // namespace orvelle::abgleich
