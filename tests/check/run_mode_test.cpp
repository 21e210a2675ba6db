/*
 * Checks how the command line picks the program's run mode.
 */
#include "check/run_mode.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

// No argument means Background. A single switch, in any case and starting with one slash or dash,
// must match a whole word. Anything else is Unknown: a missing prefix, a doubled slash, a
// shortened or extended word, an empty argument, or two switches, even when both are the same.
TEST(RunModeTest, TheSwitchesInAnyCaseWithSlashOrDash) {
    struct Case {
        std::vector<std::u16string> arguments;
        RunMode mode;
    } cases[] = {
        {{}, RunMode::Background},
        {{u"/EINMAL"}, RunMode::DueOnce},
        {{u"-einmal"}, RunMode::DueOnce},
        {{u"/JETZT"}, RunMode::AllNow},
        {{u"/jetzt"}, RunMode::AllNow},
        {{u"-JeTzT"}, RunMode::AllNow},
        {{u"/EINSTELLUNGEN"}, RunMode::Settings},
        {{u"-einstellungen"}, RunMode::Settings},
        {{u"/EINSTELLUNG"}, RunMode::Unknown},
        {{u"JETZT"}, RunMode::Unknown},
        {{u"/JETZT2"}, RunMode::Unknown},
        {{u"/JETZ"}, RunMode::Unknown},
        {{u"//JETZT"}, RunMode::Unknown},
        {{u"/"}, RunMode::Unknown},
        {{u""}, RunMode::Unknown},
        {{u"/EINMAL", u"/JETZT"}, RunMode::Unknown},
        {{u"/JETZT", u"/JETZT"}, RunMode::Unknown},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& argument : c.arguments) shown += Printable(argument) + " ";
        EXPECT_EQ(ParseRunMode(c.arguments), c.mode) << shown;
    }
}

}  // namespace
}  // namespace orvelle::check
