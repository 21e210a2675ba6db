#include "abgleich/stored_notices.h"

#include "check/pending_notices.h"
#include "runtime/wide_text.h"

namespace orvelle::abgleich {

std::vector<StoredNotices> ReadStoredNotices(const PageStore& store, const std::vector<PageWithNotices>& pages) {
    std::vector<StoredNotices> stored;
    for (const PageWithNotices& page : pages) {
        check::PageState state = store.LoadState(page.key);
        if (!state.pendingNotices.empty()) stored.push_back({page, std::move(state.pendingNotices)});
    }
    return stored;
}

Notice NoticeOf(const StoredNotices& page, const check::PendingNotice& pending) {
    Notice notice{runtime::ToWideText(pending.title), runtime::ToWideText(pending.message), {},
                  pending.kind == check::PendingNotice::Kind::Unreachable};
    if (pending.kind == check::PendingNotice::Kind::Change) notice.changedPage = page.page.key;
    return notice;
}

bool ClearShownNotices(const PageStore& store, const std::vector<StoredNotices>& shown) {
    bool allStored = true;
    for (const StoredNotices& page : shown) {
        const StoredState stored = store.ReadState(page.page.key);
        if (!stored.readable) continue;  // nothing of it reads: the next run starts the page afresh
        check::PageState state = stored.state;
        check::RemoveShownNotices(state.pendingNotices, page.notices);
        if (state.pendingNotices.size() == stored.state.pendingNotices.size()) continue;
        allStored = store.SaveState(page.page.key, state) && allStored;
    }
    return allStored;
}

}  // namespace orvelle::abgleich
