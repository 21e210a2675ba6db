#include "check/alarm_text.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(AlarmTextTest, EachAlarmSaysWhatHappenedToWhichEntry) {
    struct Case {
        Alarm alarm;
        const char16_t* name;
        const char16_t* title;
        const char16_t* message;
    } cases[] = {
        {{Alarm::Kind::Change, 0, 1234}, u"Preise", u"Seite geändert", u"„Preise“ hat sich geändert: 1.234 Zeichen neu oder entfernt."},
        {{Alarm::Kind::Change, 0, 1}, u"A", u"Seite geändert", u"„A“ hat sich geändert: 1 Zeichen neu oder entfernt."},
        {{Alarm::Kind::Change, 2, 7, true, true}, u"Groß", u"Seite geändert",
         u"„Groß“ hat sich geändert: 7 Zeichen neu oder entfernt. Die Seite ist länger: nur die ersten 64 MB geprüft."},
        {{Alarm::Kind::Unreachable, 0}, u"Shop", u"Seite nicht erreichbar",
         u"„Shop“ ist nicht erreichbar: drei Prüfungen nacheinander sind fehlgeschlagen."},
        {{Alarm::Kind::Unreachable, 0, 0, false, false, u"keine Verbindung zum Server"}, u"Shop", u"Seite nicht erreichbar",
         u"„Shop“ ist nicht erreichbar: drei Prüfungen nacheinander sind fehlgeschlagen, zuletzt: keine Verbindung zum Server."},
        {{Alarm::Kind::Unreachable, 0, 0, false, false, u"die Seite wurde nicht gefunden (HTTP-Status 404)", true}, u"Alt",
         u"Seite nicht abrufbar",
         u"„Alt“ ist nicht abrufbar: drei Prüfungen nacheinander sind fehlgeschlagen, zuletzt: die Seite wurde nicht gefunden "
         u"(HTTP-Status 404)."},
        {{Alarm::Kind::ReachableAgain, 0}, u"", u"Seite wieder erreichbar", u"„“ ist wieder erreichbar."},
    };
    for (const Case& c : cases) {
        const AlarmText text = TextOfAlarm(c.alarm, c.name);
        EXPECT_EQ(text.title, c.title) << Printable(c.message);
        EXPECT_EQ(text.message, c.message) << Printable(text.message);
    }
}

}  // namespace
}  // namespace orvelle::check
