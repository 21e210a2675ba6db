#include "core/dropped_entry.h"

#include "core/choice_lists.h"
#include "core/field_breaks.h"

namespace orvelle::core {

WatchEntry DroppedEntry(std::u16string_view droppedText, const LowerCaseMapping& lowerCase) {
    WatchEntry entry;
    entry.address = BlankOutFieldBreaks(CutAtLineBreak(droppedText));
    entry.name = DeriveEntryName(entry.address, lowerCase);
    entry.interval = kDroppedInterval;
    entry.alarmType = kDroppedAlarmType;
    entry.alarmThreshold = kDroppedAlarmThreshold;
    return entry;
}

}  // namespace orvelle::core
