// The scrambler on any text: read as a stored value (the stored list and password come from the
// registry, where anything may stand), and scrambled as a plain text and read back.
#include "core/scrambler.h"
#include "core/utf8_text.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

using namespace orvelle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz::UnitsOf(data, size);
    const fuzz::ExactText text(units);

    // As a stored value: reading never fails, never reads past the text, and gives at most one
    // unit per group of four before the key.
    std::u16string plain;
    const bool readCleanly = core::UnscrambleTextInto(text, plain);
    const std::size_t groups = units.size() > 4 ? (units.size() - 5) / 4 + 1 : 0;
    FUZZ_CHECK(plain.size() <= groups);
    const bool wellFormed = core::IsWellFormedScrambledText(text);
    // The store decides from the reading alone whether to keep a copy before overwriting.
    FUZZ_CHECK(readCleanly == wellFormed);
    FUZZ_CHECK(!wellFormed || (units.size() >= 4 && units.size() % 4 == 0));

    // As a plain text: its stored form is what the layout says and reads back unchanged, also
    // into a buffer that held something longer.
    core::RandomGenerator random(size * 0x9E3779B97F4A7C15ull + (size ? data[0] : 0));
    std::u16string stored = plain + plain;
    core::ScrambleTextInto(text, random, stored);
    FUZZ_CHECK(stored.size() == 4 * (core::Utf8Length(units) + 1));
    FUZZ_CHECK(core::IsWellFormedScrambledText(fuzz::ExactText(stored)));
    std::u16string back = units + units + u"x";
    core::UnscrambleTextInto(fuzz::ExactText(stored), back);
    FUZZ_CHECK(back == units);

    // What reads well formed is written again in the same form.
    if (wellFormed) {
        const std::u16string again = core::ScrambleText(plain, random);
        FUZZ_CHECK(core::UnscrambleText(again) == plain);
    }
    return 0;
}
