/*
 * Keeps at most one unshown notice of each kind: adding one replaces any older notice of its kind.
 */
#include "check/pending_notices.h"

#include <algorithm>

namespace orvelle::check {

void AddPendingNotice(std::vector<PendingNotice>& pending, PendingNotice notice) {
    std::erase_if(pending, [&](const PendingNotice& old) { return old.kind == notice.kind; });
    pending.push_back(std::move(notice));
}

void RemoveShownNotices(std::vector<PendingNotice>& pending, const std::vector<PendingNotice>& shown) {
    // Whole equality decides, so a notice of the same kind stored after the shown one, with
    // another text, stays.
    std::erase_if(pending, [&](const PendingNotice& notice) {
        return std::find(shown.begin(), shown.end(), notice) != shown.end();
    });
}

}  // namespace orvelle::check
