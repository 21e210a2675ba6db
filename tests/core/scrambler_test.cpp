#include "core/scrambler.h"

#include "test_printing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace orvelle::core {
namespace {

using testing::Shown;

// The stored form written out independently of the scrambler: key byte
// round-half-even(K / 2^(i & 7)) & 0xFF for the byte at position i (from 1), the scrambled code
// in bits 11..4 of each word, noise in bits 15..12 and 3..0, the key group last.
unsigned ReferenceKeyByte(unsigned key, std::size_t position) {
    const double quotient = std::ldexp(static_cast<double>(key), -static_cast<int>(position & 7));
    return static_cast<unsigned>(std::nearbyint(quotient)) & 0xFF;  // FE_TONEAREST: ties to even
}

std::u16string HexWord(unsigned word) {
    std::u16string digits(4, u'0');
    for (int k = 3; k >= 0; --k, word >>= 4) digits[static_cast<std::size_t>(k)] = u"0123456789ABCDEF"[word & 0xF];
    return digits;
}

std::u16string ReferenceStoredForm(const std::string& bytes, unsigned key, unsigned noise) {
    std::u16string stored;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const unsigned code = static_cast<unsigned char>(bytes[index]);
        const unsigned scrambled = code ^ ReferenceKeyByte(key, index + 1);
        const unsigned first = (noise + index) & 0xF, second = (noise * 7 + index * 3) & 0xF;
        stored += HexWord((first << 12) | (scrambled << 4) | second);
    }
    return stored + HexWord(key);
}

// UTF-8 of well-formed UTF-16, written out independently of the scrambler's encoder.
std::string Utf8Of(const std::u16string& text) {
    std::string bytes;
    const auto put = [&](unsigned byte) { bytes.push_back(static_cast<char>(byte)); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size())
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00u);
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | code >> 6), put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | code >> 12), put(0x80 | (code >> 6 & 0x3F)), put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | code >> 18), put(0x80 | (code >> 12 & 0x3F)), put(0x80 | (code >> 6 & 0x3F)),
                put(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

bool IsUpperHex(const std::u16string& text) {
    return text.find_first_not_of(u"0123456789ABCDEF") == std::u16string::npos;
}

unsigned HexAt(const std::u16string& text, std::size_t at, std::size_t count) {
    unsigned value = 0;
    for (const char16_t digit : text.substr(at, count))
        value = value * 16 + static_cast<unsigned>(digit <= u'9' ? digit - u'0' : digit - u'A' + 10);
    return value;
}

std::u16string AllCodesTo255() {
    std::u16string text;
    for (char16_t c = 0; c < 256; ++c) text.push_back(c);
    return text;
}

class ScramblerTest : public ::testing::Test {
protected:
    std::u16string Scramble(std::u16string_view plain) { return ScrambleText(plain, random); }

    RandomGenerator random{20240611};
};

// Stored data written once must read forever: this value pins the key-byte cycle and the
// position of the code and noise fields.
TEST_F(ScramblerTest, ReadsAValueStoredInTheFixedLayout) {
    EXPECT_EQ(UnscrambleText(u"A39537FCF7A00E6FA15537ECFD200E2FBEEF"), u"A\u00e4\t\u20ac\r");
}

TEST_F(ScramblerTest, EveryKeyUnscramblesAndEveryCodeAppears) {
    for (unsigned key = 0; key <= 0xFFFF; ++key) {
        std::u16string text;
        for (unsigned j = 0; j < 12; ++j) text.push_back(static_cast<char16_t>((key + j * 23) & 0xFF));
        const std::u16string stored = ReferenceStoredForm(Utf8Of(text), key, key);
        ASSERT_EQ(UnscrambleText(stored), text) << "key " << key;
    }
}

TEST_F(ScramblerTest, ScrambledFormFollowsTheLayout) {
    const std::u16string text = AllCodesTo255() + u"M\u00fcller \u4f8b\U0001F600";
    const std::string bytes = Utf8Of(text);
    for (int round = 0; round < 50; ++round) {
        const std::u16string stored = Scramble(text);
        ASSERT_EQ(stored.size(), 4 * (bytes.size() + 1));
        ASSERT_TRUE(IsUpperHex(stored));
        const unsigned key = HexAt(stored, stored.size() - 4, 4);
        for (std::size_t index = 0; index < bytes.size(); ++index) {
            const unsigned code = static_cast<unsigned char>(bytes[index]);
            ASSERT_EQ(HexAt(stored, 4 * index + 1, 2), code ^ ReferenceKeyByte(key, index + 1))
                << "key " << key << ", byte " << index;
        }
        ASSERT_EQ(UnscrambleText(stored), text) << "key " << key;
    }
}

TEST_F(ScramblerTest, EmptyTextIsTheKeyGroupAlone) {
    const std::u16string stored = Scramble(u"");
    EXPECT_EQ(stored.size(), 4u);
    EXPECT_TRUE(IsUpperHex(stored)) << Shown(stored);
    EXPECT_EQ(UnscrambleText(stored), u"");
}

TEST_F(ScramblerTest, TextsRoundTripWhateverTheirCharacters) {
    const std::u16string texts[] = {
        u"geheim",
        u"  Passwort mit Blanks  ",
        u"M\u00fcller-L\u00fcdenscheidt \u00df \u20ac",               // umlauts, sharp s, euro
        u"\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444",         // Cyrillic host name
        u"\u4f8b\u3048.\u30c6\u30b9\u30c8",                           // CJK host name
        u"\U0001F600 surrogate pair",
        std::u16string(u"lone \xD800 high and \xDC00 low surrogate"),
        std::u16string(u"\xDBFF\xDBFF\xDFFF\xDC00"),                  // high before a pair, low after
        std::u16string(u"nul\0inside", 10),
        u"name\thttp://www.tamsel.example/\t1\t2\t3\rzweiter\tftp://x\t0\t0\t0",
    };
    for (const std::u16string& text : texts) {
        const std::u16string stored = Scramble(text);
        EXPECT_EQ(UnscrambleText(stored), text) << Shown(text);
        EXPECT_TRUE(IsWellFormedScrambledText(stored)) << Shown(text);
    }
}

TEST_F(ScramblerTest, AsciiTakesFourDigitsPerCharacterOthersPerUtf8Byte) {
    EXPECT_EQ(Scramble(u"abc").size(), 16u);
    EXPECT_EQ(Scramble(u"\u00e4").size(), 12u);    // two UTF-8 bytes
    EXPECT_EQ(Scramble(u"\u4f8b").size(), 16u);    // three
    EXPECT_EQ(Scramble(u"\U0001F600").size(), 20u);  // four for the pair
}

TEST_F(ScramblerTest, KeyAndNoiseComeFromTheGenerator) {
    const std::u16string first = Scramble(u"geheim");
    const std::u16string second = Scramble(u"geheim");
    EXPECT_NE(first, second);
    EXPECT_EQ(UnscrambleText(first), u"geheim");
    EXPECT_EQ(UnscrambleText(second), u"geheim");
    RandomGenerator same{20240611};
    EXPECT_EQ(ScrambleText(u"geheim", same), first);
}

TEST_F(ScramblerTest, ReadsLowerCaseDigits) {
    const std::u16string text = u"Stra\u00dfe 12";
    std::u16string stored = Scramble(text);
    for (char16_t& c : stored)
        if (c >= u'A' && c <= u'F') c = static_cast<char16_t>(c - u'A' + u'a');
    EXPECT_EQ(UnscrambleText(stored), text);
}

TEST_F(ScramblerTest, ShortOrMalformedStoredTextsReadLeniently) {
    struct Case {
        std::u16string stored;
        std::u16string plain;
        const char* why;
    } cases[] = {
        {u"", u"", "empty, as for an absent key"},
        {u"7", u"", "one character"},
        {u"BEEF", u"", "the key group alone"},
        {u"zz!?", u"", "four characters of anything"},
        // Noise digits carry nothing: any value there reads the same.
        {u"039007FC07A0FE60015507EC0D20FE2FBEEF", u"A\u00e4\t\u20ac\r", "other noise"},
        // One digit beyond a group: the group "A395" overlaps the key group "3950"; with
        // K 0x3950 the key byte is 0xA8, 0x39 ^ 0xA8 = 0x91, read as Windows-1252.
        {u"A3950", u"\u2018", "partial group overlaps the key"},
        // A group not beginning with a hex digit reads 0, so the byte is the key byte itself
        // (0x78 for K 0xBEEF at position 1): "x".
        {u"ZZZZBEEF", u"x", "non-hex group"},
        // Leading hex digits only: "G123" reads 0, "1G23" reads 0x1, "12G3" reads 0x12.
        {u"12G3BEEF", std::u16string(1, static_cast<char16_t>(0x01 ^ 0x78)), "hex digits, then not"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnscrambleText(c.stored), c.plain) << c.why;
}

// Single-byte values stored by older versions (Windows-1252) still read.
TEST_F(ScramblerTest, InvalidUtf8ReadsAsWindows1252) {
    const std::string bytes = "M\xFCller \x80 \xC3";
    EXPECT_EQ(UnscrambleText(ReferenceStoredForm(bytes, 0x8421, 3)), u"M\u00fcller \u20ac \u00c3");
}

TEST_F(ScramblerTest, OnlyWhatTheScramblerWritesIsWellFormed) {
    struct Case {
        std::u16string stored;
        bool wellFormed;
        const char* why;
    } cases[] = {
        {u"BEEF", true, "the empty text"},
        {u"A39537FCF7A00E6FA15537ECFD200E2FBEEF", true, "a stored value"},
        {u"a39537fcf7a00e6fa15537ecfd200e2fbeef", true, "in lower case"},
        {u"", false, "empty"},
        {u"BEE", false, "shorter than the key group"},
        {u"A39537FCF7A00E6FA15537ECFD200E2FBEEF0", false, "one digit too many"},
        {u"A39537FCF7A00E6FA15537ECFD200E2FBEEG", false, "not a hex digit"},
        {ReferenceStoredForm("M\xFCller", 0x8421, 3), false, "Windows-1252, not UTF-8"},
        {ReferenceStoredForm("\xE4\xBE", 0x1234, 5), false, "a sequence cut short"},
        {ReferenceStoredForm("\xC0\xAF", 0x1234, 5), false, "an overlong form"},
        {ReferenceStoredForm("\xF4\x90\x80\x80", 0x1234, 5), false, "beyond U+10FFFF"},
        {ReferenceStoredForm("\xED\xA0\x80", 0x1234, 5), true, "a lone surrogate, as written"},
        {ReferenceStoredForm("\xF0\x9F\x98\x80", 0xFFFF, 9), true, "a character beyond the BMP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWellFormedScrambledText(c.stored), c.wellFormed) << c.why;
        std::u16string plain;
        EXPECT_EQ(UnscrambleTextInto(c.stored, plain), c.wellFormed) << c.why << ", while reading";
    }
    // A value with one to three hex digits more or fewer, at either end, is damaged whatever the
    // digits: the list that held it is kept aside, never taken as sound.
    for (const std::u16string& sound : {ReferenceStoredForm("", 0xBEEF, 0), ReferenceStoredForm("Liste", 0x8421, 3),
                                        ReferenceStoredForm("\xC3\xA4\xF0\x9F\x98\x80", 0x0000, 7)}) {
        for (std::size_t extra = 1; extra <= 3; ++extra) {
            for (char16_t digit : {u'0', u'8', u'F'}) {
                const std::u16string digits(extra, digit);
                for (const std::u16string& damaged : {sound + digits, digits + sound, sound.substr(extra),
                                                      sound.substr(0, sound.size() - extra)}) {
                    std::u16string plain;
                    EXPECT_FALSE(IsWellFormedScrambledText(damaged)) << Shown(damaged);
                    EXPECT_FALSE(UnscrambleTextInto(damaged, plain)) << Shown(damaged) << ", while reading";
                }
            }
        }
    }
}

TEST_F(ScramblerTest, GarbageNeverFails) {
    std::mt19937 generator(12345);
    const std::u16string alphabet = u"0123456789ABCDEFabcdefGz!\u00e4\u4f8b \t\r";
    for (int round = 0; round < 5000; ++round) {
        std::u16string stored(generator() % 41, u' ');
        for (char16_t& c : stored) c = alphabet[generator() % alphabet.size()];
        const std::u16string plain = UnscrambleText(stored);
        ASSERT_LE(plain.size(), stored.size() / 4 + 1) << Shown(stored);
    }
}

TEST(HexPaddedTest, PadsButNeverCuts) {
    struct Case {
        unsigned long value;
        int width;
        const char16_t* hex;
    } cases[] = {
        {0, 4, u"0000"},     {0xBEEF, 4, u"BEEF"}, {0xAB, 4, u"00AB"},
        {0x12345, 4, u"12345"}, {255, 0, u"FF"},   {10, 1, u"A"},
        {0, 0, u"0"},        {0xFFFFFFFFul, 10, u"00FFFFFFFF"}, {7, -3, u"7"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexPadded(c.value, c.width), c.hex) << c.value << "/" << c.width;
}

}  // namespace
}  // namespace orvelle::core
