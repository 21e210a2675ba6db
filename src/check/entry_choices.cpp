/*
 * Turns an entry's stored interval, alarm type and alarm threshold into positions inside their
 * choice lists. Chosen keeps a stored number that indexes its list. Otherwise it returns the
 * fallback and appends a German sentence naming the number and the fallback's text.
 */
#include "check/entry_choices.h"

#include "core/choice_lists.h"

namespace orvelle::check {
namespace {

template <typename Items>
int Chosen(int stored, const Items& items, int fallback, const char16_t* what, std::vector<std::u16string>& notes) {
    if (stored >= 0 && static_cast<std::size_t>(stored) < items.size()) return stored;
    std::u16string note = what;
    note += u" ";
    // The characters from to_string are ASCII, so each one widens unchanged; a negative number
    // keeps its minus sign.
    for (char c : std::to_string(stored)) note += static_cast<char16_t>(c);
    note += u" gibt es nicht; es gilt „";
    note += items[static_cast<std::size_t>(fallback)];
    note += u"“.";
    notes.push_back(std::move(note));
    return fallback;
}

}  // namespace

EntryChoices ChoicesOf(const core::WatchEntry& entry) {
    EntryChoices choices;
    choices.interval = Chosen(entry.interval, core::kIntervalItems, kHourly, u"Prüfabstand", choices.notes);
    choices.alarmType = Chosen(entry.alarmType, core::kAlarmTypeItems, kListEntryOnly, u"Art des Alarms", choices.notes);
    choices.alarmThreshold =
        Chosen(entry.alarmThreshold, core::kAlarmThresholdItems, kAnyChange, u"Alarm bei", choices.notes);
    return choices;
}

}  // namespace orvelle::check
