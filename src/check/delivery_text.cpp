/*
 * Builds the German notices and report notes about alarms that could not be delivered, were given
 * up, or whose sending was interrupted. FailedDeliveryNotice and DroppedDeliveryNotice sum up a
 * list, naming only its first alarm and otherwise the count; DeliveryReportNote describes a single
 * alarm, with times formatted by the caller's timeText. The helpers below build phrases such as
 * "E-Mail zur Änderung von „Name“", so the notices and the notes share their wording.
 */
#include "check/delivery_text.h"

#include "check/german_number.h"

namespace orvelle::check {
namespace {

// "E-Mail" / "Push-Nachricht an <Adresse>", after "Die" or "der".
std::u16string MessageName(const OutgoingAlarm& alarm) {
    // A mail is named without its recipients; a push names the address it goes to.
    return alarm.channel == DeliveryChannel::Mail ? std::u16string(u"E-Mail") : u"Push-Nachricht an " + alarm.pushAddress;
}

// "zur Änderung", "zur Meldung „nicht erreichbar“", ...
std::u16string EventName(const Alarm& alarm) {
    switch (alarm.kind) {
    case Alarm::Kind::Change: return u"zur Änderung";
    case Alarm::Kind::Unreachable:
        return alarm.serverAnswered ? u"zur Meldung „nicht abrufbar“" : u"zur Meldung „nicht erreichbar“";
    case Alarm::Kind::ReachableAgain: return u"zur Meldung „wieder erreichbar“";
    }
    // Reached only for a kind outside the three listed.
    return u"zum Alarm";
}

std::u16string OfEntry(const OutgoingAlarm& alarm) {
    return MessageName(alarm) + u" " + EventName(alarm.alarm) + u" von „" + alarm.entryName + u"“";
}

// A reason as the end of a sentence: the mail client's and the push sender's texts may lack the
// full stop.
std::u16string Sentence(const std::u16string& reason) {
    // An empty reason reads "unbekannter Grund."; "Zeitüberschreitung" gains a full stop, while
    // "Abgelehnt!" is kept as it is.
    if (reason.empty()) return u"unbekannter Grund.";
    const char16_t last = reason.back();
    return last == u'.' || last == u'!' || last == u'?' ? reason : reason + u".";
}

// The singular is used only for exactly one: "1 Alarm", but "0 Alarme" and "3 Alarme".
std::u16string Alarms(std::size_t count) { return GroupedNumber(count) + (count == 1 ? u" Alarm" : u" Alarme"); }

}  // namespace

DeliveryNoticeText FailedDeliveryNotice(const std::vector<OutgoingAlarm>& failed) {
    // An empty list yields an empty title and text.
    if (failed.empty()) return {};
    // Only the first alarm's error is quoted, even when several failed.
    const std::u16string& reason = failed.front().lastError;
    if (failed.size() == 1)
        return {u"Alarm nicht gesendet", u"Die " + OfEntry(failed.front()) + u" ließ sich nicht senden: " + Sentence(reason) +
                                             u" Sie wird bei jeder Prüfung erneut gesendet, einen Tag lang."};
    return {u"Alarme nicht gesendet",
            Alarms(failed.size()) + u" ließen sich nicht senden, zuerst " + u"die " + OfEntry(failed.front()) + u": " +
                Sentence(reason) + u" Sie werden bei jeder Prüfung erneut gesendet, einen Tag lang; der Bericht nennt sie."};
}

DeliveryNoticeText DroppedDeliveryNotice(const std::vector<OutgoingAlarm>& dropped) {
    if (dropped.empty()) return {};
    const OutgoingAlarm& first = dropped.front();
    // The first alarm's state chooses the wording for the whole list, so the others are described
    // as interrupted too.
    if (first.state == OutgoingAlarm::State::Interrupted) {
        if (dropped.size() == 1)
            return {u"Alarm vielleicht nicht gesendet",
                    u"Das Senden der " + OfEntry(first) +
                        u" wurde unterbrochen. Damit sie nicht doppelt ankommt, wird sie nicht noch einmal gesendet."};
        return {u"Alarme vielleicht nicht gesendet",
                u"Das Senden von " + Alarms(dropped.size()) +
                    u" wurde unterbrochen. Damit nichts doppelt ankommt, werden sie nicht noch einmal gesendet; der "
                    u"Bericht nennt sie."};
    }
    if (dropped.size() == 1)
        return {u"Alarm verworfen", u"Die " + OfEntry(first) + u" ließ sich einen Tag lang nicht senden und wurde verworfen: " +
                                        Sentence(first.lastError)};
    // With several expired alarms no reason is given; the report lists them.
    return {u"Alarme verworfen", Alarms(dropped.size()) +
                                     u" ließen sich einen Tag lang nicht senden und wurden verworfen; der Bericht nennt sie."};
}

std::u16string DeliveryReportNote(const OutgoingAlarm& alarm, const TimeText& timeText) {
    // Names the alarm by its channel, its event and the time it was created, as timeText writes
    // it.
    const std::u16string what = MessageName(alarm) + u" " + EventName(alarm.alarm) + u" vom " + timeText(alarm.created);
    switch (alarm.state) {
    case OutgoingAlarm::State::Waiting:
    case OutgoingAlarm::State::Sending:
        return u"Die " + what + u" ließ sich nicht senden: " + Sentence(alarm.lastError) +
               u" Sie wird bei jeder Prüfung erneut gesendet, bis " + timeText(alarm.created + kDeliveryRetrySeconds) + u".";
    case OutgoingAlarm::State::Expired:
        return u"Die " + what + u" ließ sich einen Tag lang nicht senden und wurde am " + timeText(alarm.droppedAt) +
               u" verworfen: " + Sentence(alarm.lastError);
    case OutgoingAlarm::State::Interrupted:
        return u"Das Senden der " + what + u" wurde am " + timeText(alarm.droppedAt) +
               u" unterbrochen; damit sie nicht doppelt ankommt, wird sie nicht noch einmal gesendet.";
    }
    // Reached only for a state outside the four listed, giving an empty note.
    return {};
}

}  // namespace orvelle::check
