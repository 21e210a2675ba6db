// GetField on any text, separator and field number: the fields of a text put back together with
// their separators give the text again. The first byte is the field number (signed), the second
// chooses case-insensitive separators, the rest is separator U+FFFF text.
#include "core/get_field.h"
#include "core/ordinal_case.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

using namespace orvelle;

namespace {

bool Same(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
    return ignoreCase ? core::EqualIgnoringCase(a, b) : a == b;
}

bool Holds(std::u16string_view text, std::u16string_view part, bool ignoreCase) {
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at)
        if (Same(text.substr(at, part.size()), part, ignoreCase)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int n = static_cast<std::int8_t>(data[0]);
    const bool ignoreCase = (data[1] & 1) != 0;
    const auto pieces = fuzz::Pieces(fuzz::UnitsOf(data + 2, size - 2), 2);
    const fuzz::ExactText separator(pieces[0]), text(pieces[1]);
    const std::u16string_view sep = pieces[0].empty() ? std::u16string_view(u" ") : pieces[0];

    const std::u16string field = core::GetField(text, n, separator, ignoreCase);
    FUZZ_CHECK(n >= 1 || field.empty());
    FUZZ_CHECK(!Holds(field, sep, ignoreCase));

    // Field by field, as long as the text has more: each field is the text up to the first
    // separator that begins after it, so no separator begins inside it.
    const std::u16string_view whole = text;
    std::size_t at = 0;
    for (int k = 1; k <= 256; ++k) {
        const std::u16string piece = core::GetField(text, k, separator, ignoreCase);
        if (k == n) FUZZ_CHECK(piece == field);
        FUZZ_CHECK(whole.substr(at, piece.size()) == piece);
        FUZZ_CHECK(!Holds(whole.substr(at, piece.size() + sep.size() - 1), sep, ignoreCase));
        at += piece.size();
        if (at == whole.size()) {
            FUZZ_CHECK(core::GetField(text, k + 1, separator, ignoreCase).empty());  // no more
            break;
        }
        FUZZ_CHECK(Same(whole.substr(at, sep.size()), sep, ignoreCase));
        at += sep.size();
    }
    return 0;
}
