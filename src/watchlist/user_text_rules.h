#pragma once
// The two text rules of the watch list that belong to the user's locale: the order of names and
// the lower case of a dropped address.
#include "core/entry_name.h"
#include "core/watch_list.h"

namespace orvelle::watchlist {

// Names in ascending order regardless of case, as the user's locale sorts them.
core::NameOrder UserNameOrder();
core::LowerCaseMapping UserLowerCase();

}  // namespace orvelle::watchlist
