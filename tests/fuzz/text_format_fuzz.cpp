// Text templates on any template and arguments: template U+FFFF argument 1 U+FFFF ... (up to
// eleven arguments, one more than there are placeholders).
#include "core/text_format.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

#include <algorithm>

using namespace orvelle;

namespace {

bool Holds(std::u16string_view text, char16_t c) { return text.find(c) != std::u16string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz::UnitsOf(data, size);
    std::vector<std::u16string> pieces = fuzz::Pieces(units, 12);
    const fuzz::ExactText tmpl(pieces[0]);
    std::vector<std::u16string> args(pieces.begin() + 1, pieces.end());
    while (!args.empty() && args.back().empty()) args.pop_back();
    // Later passes fill placeholders inside earlier arguments: with long arguments that hold
    // placeholders the text grows by a power of ten passes. The program's arguments hold none;
    // only short inputs keep them here.
    if (units.size() > 48) {
        for (std::u16string& arg : args) std::replace(arg.begin(), arg.end(), u'%', u'#');
    }

    // Escapes: never longer, and a text without backslashes stays as it is.
    const std::u16string expanded = core::ExpandEscapes(tmpl);
    FUZZ_CHECK(expanded.size() <= pieces[0].size());
    if (!Holds(pieces[0], u'\\')) FUZZ_CHECK(expanded == pieces[0]);

    const std::u16string substituted = core::SubstitutePlaceholders(tmpl, args);
    const std::u16string formatted = core::FormatText(tmpl, args);
    FUZZ_CHECK(formatted == core::ExpandEscapes(substituted));
    // Without placeholders there is nothing to fill; without arguments placeholders only go.
    if (!Holds(pieces[0], u'%')) FUZZ_CHECK(substituted == pieces[0]);
    if (args.empty()) FUZZ_CHECK(substituted.size() <= pieces[0].size());
    // An argument holding neither "%" nor "\" appears as it is wherever its lone placeholder
    // stood: "%1" alone as the template gives argument 1.
    if (!args.empty() && !Holds(args[0], u'%') && !Holds(args[0], u'\\'))
        FUZZ_CHECK(core::FormatText(u"%1", args) == args[0]);
    return 0;
}
