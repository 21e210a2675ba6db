#pragma once
// The notices a pass of /EINMAL or /JETZT left stored in the pages' states: read back after the
// pass, shown, and only then taken out of the states. A run that ends before (a kill, a crash, a
// log-off) leaves them to the next run; one that ends after showing them shows none twice.
#include "abgleich/check_pass.h"
#include "abgleich/notice.h"
#include "abgleich/page_store.h"

#include <vector>

namespace orvelle::abgleich {

struct StoredNotices {
    PageWithNotices page;
    std::vector<check::PendingNotice> notices;
};

// The pending notices of the pages, as their states hold them now.
std::vector<StoredNotices> ReadStoredNotices(const PageStore& store, const std::vector<PageWithNotices>& pages);
// The notice as the icon shows it; a change's notice knows its page (a click marks it seen).
Notice NoticeOf(const StoredNotices& page, const check::PendingNotice& pending);
// Takes the shown notices out of each page's state; notices stored since stay. False when a
// state could not be written (its notices then come once more).
bool ClearShownNotices(const PageStore& store, const std::vector<StoredNotices>& shown);

}  // namespace orvelle::abgleich
