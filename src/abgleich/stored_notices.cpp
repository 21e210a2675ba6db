/*
 * Reads each page's pending notices from the store and turns them into notices to show. Where a
 * notice asks for it, the page is opened in the browser, and afterwards the outcome is written
 * back and the shown notices are removed. Callers go ReadStoredNotices, then NoticesToShow per
 * page, then StoreBrowserOpens and ClearShownNotices. The writes re-read each state, so notices
 * stored in the meantime survive.
 */
#include "abgleich/stored_notices.h"

#include "abgleich/shell_opens.h"
#include "check/pending_notices.h"
#include "runtime/wide_text.h"

namespace orvelle::abgleich {

std::vector<StoredNotices> ReadStoredNotices(const PageStore& store, const std::vector<PageWithNotices>& pages) {
    std::vector<StoredNotices> stored;
    for (const PageWithNotices& page : pages) {
        check::PageState state = store.LoadState(page.key);
        // Pages with no pending notices are left out of the result.
        if (!state.pendingNotices.empty()) stored.push_back({page, std::move(state.pendingNotices), std::nullopt});
    }
    return stored;
}

Notice NoticeOf(const StoredNotices& page, const check::PendingNotice& pending) {
    // Only Unreachable notices get the flag, and only Change notices get a changedPage.
    Notice notice{runtime::ToWideText(pending.title), runtime::ToWideText(pending.message), {},
                  pending.kind == check::PendingNotice::Kind::Unreachable, {}};
    if (pending.kind == check::PendingNotice::Kind::Change) notice.changedPage = page.page.key;
    return notice;
}

std::vector<NoticeToShow> NoticesToShow(StoredNotices& page) {
    std::vector<NoticeToShow> shown;
    for (const check::PendingNotice& pending : page.notices) {
        shown.push_back({NoticeOf(page, pending), pending});
        if (!pending.openBrowser) continue;
        // When several notices ask for the browser, browserOpened keeps the outcome of the last
        // open.
        page.browserOpened = OpenInBrowser(page.page.address);
        if (!*page.browserOpened) shown.push_back({BrowserNotOpenedNotice(page.page.name), std::nullopt});
    }
    return shown;
}

bool StoreBrowserOpens(const PageStore& store, const std::vector<StoredNotices>& pages, std::int64_t now) {
    bool changed = false;
    for (const StoredNotices& page : pages) {
        if (!page.browserOpened) continue;
        const StoredState stored = store.ReadState(page.page.key);
        if (!stored.readable) continue;
        check::PageState state = stored.state;
        // A failure stores now, and a success stores 0, which clears an earlier failure.
        state.browserOpenFailedAt = *page.browserOpened ? 0 : now;
        if (state.browserOpenFailedAt == stored.state.browserOpenFailedAt) continue;
        // Every page is tried even after a save fails. changed turns true only through saves that
        // succeeded.
        changed = store.SaveState(page.page.key, state) || changed;
    }
    return changed;
}

bool ClearShownNotices(const PageStore& store, const std::vector<StoredNotices>& shown) {
    bool allStored = true;
    for (const StoredNotices& page : shown) {
        const StoredState stored = store.ReadState(page.page.key);
        if (!stored.readable) continue;  // nothing of it reads: the next run starts the page afresh
        check::PageState state = stored.state;
        check::RemoveShownNotices(state.pendingNotices, page.notices);
        // An unchanged count means none of the shown notices was still stored, so nothing is
        // written.
        if (state.pendingNotices.size() == stored.state.pendingNotices.size()) continue;
        allStored = store.SaveState(page.page.key, state) && allStored;
    }
    return allStored;
}

}  // namespace orvelle::abgleich
