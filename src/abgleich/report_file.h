#pragma once
// The report "bericht.htm" in the data folder, written from the watch list and the pages' data.
#include "abgleich/page_store.h"
#include "core/watch_entry.h"

#include <string>
#include <vector>

namespace orvelle::abgleich {

std::wstring ReportPath(const PageStore& store);
// Writes the report (atomically, UTF-8) and returns its path; empty when it could not be written.
std::wstring WriteReport(const PageStore& store, const std::vector<core::WatchEntry>& entries);

}  // namespace orvelle::abgleich
