#pragma once
// What a text dropped on the list becomes.
#include "core/entry_name.h"
#include "core/watch_entry.h"

#include <optional>
#include <string_view>

namespace orvelle::core {

// The entry a dropped text adds: the text's first line that holds more than blanks (a link may
// come after line breaks), with its TABs as blanks, is the address, DeriveEntryName of it the
// name, and the choices are those of a drop (kDroppedInterval, kDroppedAlarmType,
// kDroppedAlarmThreshold). nullopt when the text has no such line: a drop without an address.
std::optional<WatchEntry> DroppedEntry(std::u16string_view droppedText,
                                       const LowerCaseMapping& lowerCase);

}  // namespace orvelle::core
