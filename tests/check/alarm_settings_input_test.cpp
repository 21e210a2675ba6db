#include "check/alarm_settings_input.h"

#include "check/mail_address.h"
#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

std::optional<std::u16string> AsciiOnly(std::u16string_view host) {
    for (char16_t c : host)
        if (c >= 0x80) return std::nullopt;
    return std::u16string(host);
}


TEST(AlarmSettingsInputTest, PortsFromOneTo65535) {
    EXPECT_EQ(ParsePortNumber(u"1"), 1u);
    EXPECT_EQ(ParsePortNumber(u" 587 "), 587u);
    EXPECT_EQ(ParsePortNumber(u"65535"), 65535u);
    for (std::u16string_view bad : {u"0", u"65536", u"99999", u"", u"-1", u"58 7", u"5a", u"000001"})
        EXPECT_FALSE(ParsePortNumber(bad)) << Printable(bad);
}

TEST(AlarmSettingsInputTest, PushAddressesOnePerLine) {
    EXPECT_EQ(PushAddressLines(u"  http://a.example/x \r\n\r\n\thttps://b.example\n"),
              (std::vector<std::u16string>{u"http://a.example/x", u"https://b.example"}));
    EXPECT_EQ(PushAddressProblem(u"https://push.example/alarm", AsciiOnly), u"");
    EXPECT_EQ(PushAddressProblem(u"HTTP://127.0.0.1:8080/a", AsciiOnly), u"");
    for (std::u16string_view bad : {u"push.example/alarm", u"ftp://push.example/", u"file:///c:/x", u"http://",
                                    u"http://host:0/", u"https://name:secret@push.example/"})
        EXPECT_NE(PushAddressProblem(bad, AsciiOnly), u"") << Printable(bad);
}

TEST(AlarmSettingsInputTest, TheFirstProblemNamesItsField) {
    const AlarmSettingsTexts good{u"smtp.example.org", u"587", u"orvelle@example.org", u"a@example.org; b@example.org",
                                  u"https://push.example/a\r\nhttp://127.0.0.1:9/b"};
    EXPECT_FALSE(CheckAlarmSettingsTexts(good, AsciiOnly));
    // Nothing of e-mail given: only the port must be right, unless a test e-mail needs the rest.
    EXPECT_FALSE(CheckAlarmSettingsTexts({u"", u"587", u"", u"", u""}, AsciiOnly));
    const auto forTest = CheckAlarmSettingsTexts({u"", u"587", u"", u"", u""}, AsciiOnly, true);
    ASSERT_TRUE(forTest);
    EXPECT_EQ(forTest->field, InputField::Server);

    struct Case {
        AlarmSettingsTexts texts;
        InputField field;
        std::u16string_view message;
    } cases[] = {
        {{u"", u"587", u"o@example.org", u"a@example.org", u""}, InputField::Server,
         u"Bitte den SMTP-Server angeben, über den die E-Mails gehen."},
        {{u"smtp://x.org", u"587", u"o@example.org", u"a@example.org", u""}, InputField::Server, u""},
        {{u"", u"70000", u"", u"", u""}, InputField::Port, u"Der Port muss eine ganze Zahl von 1 bis 65535 sein."},
        {{u"smtp.example.org", u"0", u"o@example.org", u"a@example.org", u""}, InputField::Port, u""},
        {{u"smtp.example.org", u"587", u"", u"a@example.org", u""}, InputField::Sender, u""},
        {{u"smtp.example.org", u"587", u"orvelle", u"a@example.org", u""}, InputField::Sender,
         u"Der Absender „orvelle“ ist keine gültige E-Mail-Adresse."},
        {{u"smtp.example.org", u"587", u"o@example.org", u" ; ", u""}, InputField::Recipients,
         u"Bitte mindestens einen Empfänger angeben."},
        {{u"smtp.example.org", u"587", u"o@example.org", u"a@example.org b@example.org", u""}, InputField::Recipients, u""},
        {{u"", u"587", u"", u"", u"https://ok.example/\nntfy.example/topic"}, InputField::PushAddresses, u""},
    };
    for (const Case& c : cases) {
        const auto problem = CheckAlarmSettingsTexts(c.texts, AsciiOnly);
        ASSERT_TRUE(problem) << Printable(c.texts.server) << " " << Printable(c.texts.port);
        EXPECT_EQ(problem->field, c.field) << Printable(problem->message);
        if (!c.message.empty()) EXPECT_EQ(problem->message, c.message);
    }
}

}  // namespace
}  // namespace orvelle::check
