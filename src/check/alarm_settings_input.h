#pragma once
// The checks of the settings window's texts before they are stored, each with the German
// message the window shows and the field it puts the cursor in.
#include "check/url_parts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::check {

struct AlarmSettingsTexts {
    std::u16string server;
    std::u16string port;
    std::u16string sender;
    std::u16string recipients;      // separated by commas or semicolons
    std::u16string pushAddresses;   // one per line
};

enum class InputField { Server, Port, Sender, Recipients, PushAddresses };

struct InputProblem {
    InputField field;
    std::u16string message;
};

// 1..65535 in decimal digits, blanks around them allowed; none otherwise.
std::optional<unsigned> ParsePortNumber(std::u16string_view text);
// The non-empty lines, blanks around each dropped.
std::vector<std::u16string> PushAddressLines(std::u16string_view text);
// Why the line is no address a push may go to (empty when it is one): http or https written
// out, as ParseHttpUrl reads it, and without a login (which a push would hand to any server
// that asks for one).
std::u16string PushAddressProblem(std::u16string_view line, const HostToAscii& toAscii);
// The first problem, field by field in the window's order; none when everything may be stored.
// E-mail is wanted once a server or a recipient is given, or when mailRequired (a test e-mail):
// then the server, a valid sender and at least one valid recipient are needed.
std::optional<InputProblem> CheckAlarmSettingsTexts(const AlarmSettingsTexts& texts, const HostToAscii& toAscii,
                                                    bool mailRequired = false);

}  // namespace orvelle::check
