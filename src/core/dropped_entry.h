#pragma once
// What a text dropped on the list becomes.
#include "core/entry_name.h"
#include "core/watch_entry.h"

#include <string_view>

namespace orvelle::core {

// The entry a dropped text adds: the text cut at its first line break with its TABs as blanks
// is the address, DeriveEntryName of it the name, and the choices are those of a drop
// (kDroppedInterval, kDroppedAlarmType, kDroppedAlarmThreshold).
WatchEntry DroppedEntry(std::u16string_view droppedText, const LowerCaseMapping& lowerCase);

}  // namespace orvelle::core
