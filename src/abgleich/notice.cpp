#include "abgleich/notice.h"

#include "abgleich/test_hooks.h"

namespace orvelle::abgleich {

bool LogNotice(const Notice& notice) {
    if (!NoticeLogActive()) return false;
    AppendToNoticeLog(L"Meldung", notice.title, notice.message);
    return true;
}

}  // namespace orvelle::abgleich
