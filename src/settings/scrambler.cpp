/*
 * Converts between wide strings and the core's text around the core scrambler. Scrambling reseeds
 * the shared generator from the clock first; unscrambling needs no randomness.
 */
#include "settings/scrambler.h"

#include "core/scrambler.h"
#include "runtime/wide_text.h"
#include "settings/random_generator.h"

namespace orvelle::settings {

std::wstring ScrambleText(const std::wstring& plain) {
    SeedRandomFromTimeOfDay();
    return runtime::ToWideText(core::ScrambleText(runtime::ToCoreText(plain), SharedRandom()));
}

std::wstring UnscrambleText(const std::wstring& stored) {
    return runtime::ToWideText(core::UnscrambleText(runtime::ToCoreText(stored)));
}

}  // namespace orvelle::settings
