// The codes quoted in the mail messages: SChannel's negative SECURITY_STATUS values and the chain
// engine's flags alike as eight hex digits, as Windows documents them.
#include "abgleich/hex_code.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace orvelle::abgleich {
namespace {

TEST(HexCodeTest, QuotesEveryCodeAsEightHexDigits) {
    const struct {
        std::uint32_t code;
        const wchar_t* text;
    } cases[] = {
        {0, L"0x00000000"},
        {0x20, L"0x00000020"},                                            // a chain flag
        {static_cast<std::uint32_t>(SEC_E_UNTRUSTED_ROOT), L"0x80090325"},  // negative as a LONG
        {0xFFFFFFFF, L"0xFFFFFFFF"},
    };
    for (const auto& one : cases) EXPECT_EQ(HexCode(one.code), one.text);
}

}  // namespace
}  // namespace orvelle::abgleich
