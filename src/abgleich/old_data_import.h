#pragma once
// Takes over the data an earlier version of the companion kept as one folder per watched page
// (zustand.txt, abgerufen.txt, gesehen.txt, aenderung.htm): once, on the first start with the
// database, every page in one transaction, then the old folders are moved into "Alte Daten"
// (never deleted). A damaged or missing file gives what still reads of it.
#include "store/page_database.h"

#include <cstddef>
#include <string>

namespace orvelle::abgleich {

inline constexpr wchar_t kOldDataFolderName[] = L"Alte Daten";

struct OldDataImport {
    bool stored = true;        // false: the database refused the pages; the old folders stay
    std::size_t folders = 0;   // page folders taken over now
};

OldDataImport ImportOldDataFolders(const std::wstring& dataFolder, store::PageDatabase& database);

// What one old page folder still holds, as the database takes it.
store::ImportedPage ReadOldPageFolder(const std::wstring& folder, const std::u16string& key);

}  // namespace orvelle::abgleich
