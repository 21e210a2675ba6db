/*
 * Makes the warning notice for a page the browser failed to open, and logs notices through the
 * test hook, calling shown only after the line was written.
 */
#include "abgleich/notice.h"

#include "abgleich/test_hooks.h"
#include "runtime/wide_text.h"

namespace orvelle::abgleich {

Notice BrowserNotOpenedNotice(const std::u16string& entryName) {
    return {L"Browser nicht geöffnet",
            runtime::ToWideText(u"Die Seite „" + entryName + u"“ ließ sich nicht im Browser öffnen."), {}, true};
}

bool LogNotice(const Notice& notice) {
    if (!NoticeLogActive()) return false;
    AppendToNoticeLog(L"Meldung", notice.title, notice.message);
    if (notice.shown) notice.shown();
    return true;
}

}  // namespace orvelle::abgleich
