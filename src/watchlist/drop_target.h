#pragma once
// The list view's OLE drop target. The main window registers it with RegisterDragDrop(list,
// target) and revokes it in WM_DESTROY.
#include "watchlist/entry_editor.h"

#include <ole2.h>

namespace orvelle::watchlist {

// Every drop is offered a copy (a link when the source allows only that), whatever its formats,
// so that a drop without text still reaches the handler and the user hears why nothing was added.
// Logs the formats of every drop with OutputDebugStringW. Reference count 1; the caller releases.
IDropTarget* CreateWatchListDropTarget(const EntryEditor& editor);

}  // namespace orvelle::watchlist
