// The command line on any text: the arguments after the program's path, and the switch of a
// start at logon. The input is program path U+FFFF arguments; the whole input is also read as a
// command line as it is.
#include "core/command_line.h"
#include "core/ordinal_case.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

using namespace orvelle;

namespace {

bool HoldsAny(std::u16string_view text, std::u16string_view characters) {
    return text.find_first_of(characters) != std::u16string_view::npos;
}

bool EndsWith(std::u16string_view text, std::u16string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz::UnitsOf(data, size);
    const std::u16string raw = core::CommandLineArguments(fuzz::ExactText(units));
    FUZZ_CHECK(raw.size() < units.size() || raw.empty());
    FUZZ_CHECK(EndsWith(units, raw));
    if (core::IsAutostartSwitch(fuzz::ExactText(raw))) {
        const std::size_t first = raw.find_first_not_of(u" \t");
        FUZZ_CHECK(core::EqualIgnoringCase(std::u16string_view(raw).substr(first, core::kAutostartSwitch.size()),
                                           core::kAutostartSwitch));
    }

    // A program path, quoted or without blanks, is followed by the arguments exactly.
    const auto pieces = fuzz::Pieces(units, 2);
    const std::u16string& path = pieces[0];
    const std::u16string& arguments = pieces[1];
    if (!HoldsAny(path, u"\"")) {
        const std::u16string quoted = u"\"" + path + u"\" " + arguments;
        FUZZ_CHECK(core::CommandLineArguments(fuzz::ExactText(quoted)) == arguments);
        // The Run entry's command line: the switch, read back whatever its case.
        std::u16string switchText(core::kAutostartSwitch);
        for (std::size_t i = 0; i < switchText.size() && i < arguments.size(); ++i)
            if ((arguments[i] & 1) && switchText[i] >= u'A' && switchText[i] <= u'Z') switchText[i] += 0x20;
        const std::u16string runEntry = u"\"" + path + u"\" " + switchText;
        FUZZ_CHECK(core::IsAutostartSwitch(core::CommandLineArguments(fuzz::ExactText(runEntry))));
    }
    if (!path.empty() && !HoldsAny(path, u"\" \t")) {
        const std::u16string bare = path + u" " + arguments;
        FUZZ_CHECK(core::CommandLineArguments(fuzz::ExactText(bare)) == arguments);
    }
    // Blanks and TABs around the switch do not matter.
    if (core::IsAutostartSwitch(fuzz::ExactText(arguments)))
        FUZZ_CHECK(core::IsAutostartSwitch(u" \t" + arguments + u"\t "));
    return 0;
}
