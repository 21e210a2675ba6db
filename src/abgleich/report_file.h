#pragma once
// The report "bericht.htm" in the data folder, written from the watch list, each page's state
// and its stored change (never the pages' texts: the report costs the same whatever their size).
#include "abgleich/page_store.h"
#include "core/watch_entry.h"

#include <string>
#include <vector>

namespace orvelle::abgleich {

struct WrittenReport {
    std::wstring path;    // empty when it could not be written
    std::wstring anchor;  // the entry to open it at when one page alone holds unseen changes
};

std::wstring ReportPath(const PageStore& store);
// Writes the report (atomically, UTF-8).
// unsaved: keys of the pages whose last result could not be stored, which the report names.
WrittenReport WriteReport(const PageStore& store, const std::vector<core::WatchEntry>& entries,
                          const std::vector<std::u16string>& unsaved = {});
// Writes "bericht-eintrag.htm" beside the report, a page that leads on to the report's entry with
// the anchor (see jump_page.h), and returns its path; empty when it could not be written.
std::wstring WriteJumpPage(const std::wstring& reportPath, const std::wstring& anchor);

}  // namespace orvelle::abgleich
