#pragma once
// Everything the main window calls on the watch list.
#include "watchlist/add_watch_entry.h"
#include "watchlist/choice_lists.h"
#include "watchlist/drop_target.h"
#include "watchlist/dropped_text.h"
#include "watchlist/entry_editor.h"
#include "watchlist/open_address.h"
#include "watchlist/track_list_value.h"
#include "watchlist/user_text_rules.h"
#include "watchlist/watch_list_drop.h"
#include "watchlist/watch_list_editing.h"
#include "watchlist/watch_list_store.h"
#include "watchlist/watch_list_view.h"
