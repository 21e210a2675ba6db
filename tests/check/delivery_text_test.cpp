#include "check/delivery_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

OutgoingAlarm Row(DeliveryChannel channel, OutgoingAlarm::State state, std::u16string error) {
    OutgoingAlarm row;
    row.channel = channel;
    if (channel == DeliveryChannel::Push) row.pushAddress = u"https://push.example.test/a";
    row.created = 1000;
    row.alarm = {Alarm::Kind::Change, 0, 5};
    row.entryName = u"Preise";
    row.state = state;
    row.lastError = std::move(error);
    row.droppedAt = 2000;
    return row;
}

std::u16string Time(std::int64_t t) { return u"T" + std::u16string(1, static_cast<char16_t>(u'0' + t / 1000 % 10)); }

TEST(DeliveryText, TheReportSaysWhatWaitsWhatWasDroppedAndWhy) {
    struct Case {
        OutgoingAlarm row;
        std::u16string note;
    };
    const Case cases[] = {
        // The client's text lacks a full stop; the note adds it, and names the last try's end.
        {Row(DeliveryChannel::Mail, OutgoingAlarm::State::Waiting, u"Der Mailserver antwortete nicht rechtzeitig"),
         u"Die E-Mail zur Änderung vom T1 ließ sich nicht senden: Der Mailserver antwortete nicht rechtzeitig. Sie wird "
         u"bei jeder Prüfung erneut gesendet, bis T7."},
        {Row(DeliveryChannel::Push, OutgoingAlarm::State::Expired, u"Fehler beim Empfänger (HTTP-Status 503)"),
         u"Die Push-Nachricht an https://push.example.test/a zur Änderung vom T1 ließ sich einen Tag lang nicht senden "
         u"und wurde am T2 verworfen: Fehler beim Empfänger (HTTP-Status 503)."},
        {Row(DeliveryChannel::Mail, OutgoingAlarm::State::Interrupted, u""),
         u"Das Senden der E-Mail zur Änderung vom T1 wurde am T2 unterbrochen; damit sie nicht doppelt ankommt, wird sie "
         u"nicht noch einmal gesendet."},
    };
    for (const Case& c : cases) EXPECT_EQ(DeliveryReportNote(c.row, Time), c.note);
}

TEST(DeliveryText, ANoticeNamesOneAlarmOrCountsMany) {
    OutgoingAlarm unreachable = Row(DeliveryChannel::Mail, OutgoingAlarm::State::Waiting, u"Keine Verbindung.");
    unreachable.alarm = {Alarm::Kind::Unreachable, 0, 0, false, false, u"x", true};
    EXPECT_EQ(FailedDeliveryNotice({unreachable}).message,
              u"Die E-Mail zur Meldung „nicht abrufbar“ von „Preise“ ließ sich nicht senden: Keine Verbindung. Sie wird "
              u"bei jeder Prüfung erneut gesendet, einen Tag lang.");
    const auto many = FailedDeliveryNotice({unreachable, unreachable});
    EXPECT_EQ(many.title, u"Alarme nicht gesendet");
    EXPECT_EQ(many.message.substr(0, 40), u"2 Alarme ließen sich nicht senden, zuers");
    EXPECT_EQ(DroppedDeliveryNotice({Row(DeliveryChannel::Mail, OutgoingAlarm::State::Interrupted, u"")}).title,
              u"Alarm vielleicht nicht gesendet");
    EXPECT_EQ(DroppedDeliveryNotice({Row(DeliveryChannel::Mail, OutgoingAlarm::State::Expired, u"x"),
                                     Row(DeliveryChannel::Mail, OutgoingAlarm::State::Expired, u"y")})
                  .message,
              u"2 Alarme ließen sich einen Tag lang nicht senden und wurden verworfen; der Bericht nennt sie.");
}

}  // namespace
}  // namespace orvelle::check
