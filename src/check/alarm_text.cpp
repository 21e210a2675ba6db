/*
 * Turns an alarm into the German title and message of its notification, with one case for each
 * alarm kind and the entry name in German quotation marks. A change states its size through
 * GroupedNumber and notes a cut page; an unreachable page is worded by whether the server
 * answered, with the last reason appended when one is given.
 */
#include "check/alarm_text.h"

#include "check/german_number.h"

namespace orvelle::check {

AlarmText TextOfAlarm(const Alarm& alarm, std::u16string_view entryName) {
    const std::u16string name = u"„" + std::u16string(entryName) + u"“";
    switch (alarm.kind) {
    case Alarm::Kind::Change:
        return {u"Seite geändert",
                name + u" hat sich geändert: " + GroupedNumber(alarm.changeSize) + u" Zeichen neu oder entfernt." +
                    (alarm.partialPage ? u" Die Seite ist länger: nur die ersten 64 MB geprüft." : u"")};
    case Alarm::Kind::Unreachable:
        // A server that answers with an error is reached: the page is there, but cannot be had.
        return {alarm.serverAnswered ? u"Seite nicht abrufbar" : u"Seite nicht erreichbar",
                name + (alarm.serverAnswered ? u" ist nicht abrufbar" : u" ist nicht erreichbar") +
                    u": drei Prüfungen nacheinander sind fehlgeschlagen" +
                    (alarm.reason.empty() ? u"." : u", zuletzt: " + alarm.reason + u".")};
    case Alarm::Kind::ReachableAgain:
        return {u"Seite wieder erreichbar", name + u" ist wieder erreichbar."};
    }
    // Reached only for a kind outside the three listed, giving an empty title and text.
    return {};
}

}  // namespace orvelle::check
