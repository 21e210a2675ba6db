/*
 * Builds a watch entry from dropped text. The first line with visible content, its field breaks
 * blanked, becomes the address, and the name is derived from it. The three choices take their drop
 * positions.
 */
#include "core/dropped_entry.h"

#include "core/choice_lists.h"
#include "core/field_breaks.h"

namespace orvelle::core {

std::optional<WatchEntry> DroppedEntry(std::u16string_view droppedText,
                                       const LowerCaseMapping& lowerCase) {
    const std::optional<std::u16string> line = FirstNonEmptyLine(droppedText);
    if (!line) return std::nullopt;
    WatchEntry entry;
    entry.address = BlankOutFieldBreaks(*line);
    entry.name = DeriveEntryName(entry.address, lowerCase);
    entry.interval = kDroppedInterval;
    entry.alarmType = kDroppedAlarmType;
    entry.alarmThreshold = kDroppedAlarmThreshold;
    return entry;
}

}  // namespace orvelle::core
