#pragma once
// Opening an entry's address in the browser. Only web addresses reach the shell: handed a
// program's path, a file: URL or a network path, ShellExecute would start or open it.
#include "watchlist/entry_editor.h"

#include <optional>
#include <string>

namespace orvelle::watchlist {

// What to hand to the shell for the address: http://, https:// and ftp:// addresses (the scheme
// in any case) as they are; an address without a scheme (no ":" before the first "/") with
// "http://" in front, unless it is a drive, UNC or root path; nothing for anything else, the
// empty text included.
std::optional<std::wstring> WebTargetFor(const std::wstring& address);
// Double-click on the list: opens the address DolSourceTB shows, or tells the user that it is no
// internet address.
void AdressSelectList_DblClick(const EntryEditor& editor);

}  // namespace orvelle::watchlist
