#pragma once
// Opening an entry's address in the browser. Only web addresses reach the shell: handed a
// program's path, a file: URL or a network path, ShellExecute would start or open it.
#include "watchlist/entry_editor.h"

#include <optional>
#include <string>

namespace orvelle::watchlist {

// What to hand to the shell for the address, less blanks and TABs around it (see
// core::WebTargetFor).
std::optional<std::wstring> WebTargetFor(const std::wstring& address);
// Double-click on the list: opens the address DolSourceTB shows, percent-encoded where a URL may
// not hold a character as it is (the list keeps it as the user gave it), or tells the user that
// it is no internet address, or one too long to be handed over. True when it was handed to the
// shell.
bool AdressSelectList_DblClick(const EntryEditor& editor);

}  // namespace orvelle::watchlist
