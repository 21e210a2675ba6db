/*
 * Turns the arguments after the program's name into a RunMode. None gives Background, more than
 * one gives Unknown, and a single argument must name one of three switches after "/" or "-",
 * compared without regard to case.
 */
#include "check/run_mode.h"

#include "core/ordinal_case.h"

namespace orvelle::check {
namespace {

// The size test allows exactly one prefix character, so "--JETZT" is not a switch.
bool IsSwitch(std::u16string_view argument, std::u16string_view name) {
    return argument.size() == name.size() + 1 && (argument[0] == u'/' || argument[0] == u'-') &&
           core::EqualIgnoringCase(argument.substr(1), name);
}

}  // namespace

RunMode ParseRunMode(const std::vector<std::u16string>& arguments) {
    if (arguments.empty()) return RunMode::Background;
    if (arguments.size() > 1) return RunMode::Unknown;
    if (IsSwitch(arguments[0], u"EINMAL")) return RunMode::DueOnce;
    if (IsSwitch(arguments[0], u"JETZT")) return RunMode::AllNow;
    if (IsSwitch(arguments[0], u"EINSTELLUNGEN")) return RunMode::Settings;
    return RunMode::Unknown;
}

}  // namespace orvelle::check
