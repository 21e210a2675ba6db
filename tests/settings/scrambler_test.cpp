#include "settings/scrambler.h"
#include "core/scrambler.h"
#include "runtime/wide_text.h"

#include "recording_seams.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>
#include <random>
#include <set>
#include <string>

namespace orvelle::settings {
namespace {

// The stored form written out independently of the scrambler: key byte
// round-half-even(K / 2^(i & 7)) & 0xFF for the byte at position i (from 1), the scrambled code
// in bits 11..4 of each word, noise in bits 15..12 and 3..0, the key group last.
unsigned ReferenceKeyByte(unsigned key, std::size_t position) {
    const double quotient = std::ldexp(static_cast<double>(key), -static_cast<int>(position & 7));
    return static_cast<unsigned>(std::nearbyint(quotient)) & 0xFF;  // FE_TONEAREST: ties to even
}

std::wstring ReferenceStoredForm(const std::string& bytes, unsigned key, unsigned noise) {
    std::wstring stored;
    wchar_t group[8];
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const unsigned code = static_cast<unsigned char>(bytes[index]);
        const unsigned scrambled = code ^ ReferenceKeyByte(key, index + 1);
        const unsigned first = (noise + index) & 0xF, second = (noise * 7 + index * 3) & 0xF;
        swprintf(group, 8, L"%04X", (first << 12) | (scrambled << 4) | second);
        stored += group;
    }
    swprintf(group, 8, L"%04X", key);
    return stored + group;
}

std::string Utf8Of(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

bool IsUpperHex(const std::wstring& text) {
    return text.find_first_not_of(L"0123456789ABCDEF") == std::wstring::npos;
}

unsigned HexAt(const std::wstring& text, std::size_t at, std::size_t count) {
    return static_cast<unsigned>(std::stoul(text.substr(at, count), nullptr, 16));
}

std::wstring AllCodesTo255() {
    std::wstring text;
    for (wchar_t c = 0; c < 256; ++c) text.push_back(c);
    return text;
}

class ScramblerTest : public ::testing::Test {
protected:
    testing::RecordingSeams seams;  // its clock advances at every read, as a real clock does
};

// Stored data written once must read forever: this value pins the key-byte cycle and the
// position of the code and noise fields.
TEST_F(ScramblerTest, ReadsAValueStoredInTheFixedLayout) {
    EXPECT_EQ(UnscrambleText(L"A39537FCF7A00E6FA15537ECFD200E2FBEEF"), L"A\u00e4\t\u20ac\r");
}

TEST_F(ScramblerTest, EveryKeyUnscramblesAndEveryCodeAppears) {
    for (unsigned key = 0; key <= 0xFFFF; ++key) {
        std::wstring text;
        for (unsigned j = 0; j < 12; ++j) text.push_back(static_cast<wchar_t>((key + j * 23) & 0xFF));
        const std::wstring stored = ReferenceStoredForm(Utf8Of(text), key, key);
        ASSERT_EQ(UnscrambleText(stored), text) << "key " << key;
    }
}

TEST_F(ScramblerTest, ScrambledFormFollowsTheLayout) {
    const std::wstring text = AllCodesTo255() + L"M\u00fcller \u4f8b\U0001F600";
    const std::string bytes = Utf8Of(text);
    for (int round = 0; round < 50; ++round) {
        const std::wstring stored = ScrambleText(text);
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
    const std::wstring stored = ScrambleText(L"");
    EXPECT_EQ(stored.size(), 4u);
    EXPECT_TRUE(IsUpperHex(stored)) << stored;
    EXPECT_EQ(UnscrambleText(stored), L"");
}

TEST_F(ScramblerTest, TextsRoundTripWhateverTheirCharacters) {
    const std::wstring texts[] = {
        L"geheim",
        L"  Passwort mit Blanks  ",
        L"M\u00fcller-L\u00fcdenscheidt \u00df \u20ac",               // umlauts, sharp s, euro
        L"\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444",         // Cyrillic host name
        L"\u4f8b\u3048.\u30c6\u30b9\u30c8",                           // CJK host name
        L"\U0001F600 surrogate pair",
        std::wstring(L"lone \xD800 high and \xDC00 low surrogate"),
        std::wstring(L"nul\0inside", 10),
        L"name\thttp://www.tamsel.example/\t1\t2\t3\rzweiter\tftp://x\t0\t0\t0",
    };
    for (const std::wstring& text : texts)
        EXPECT_EQ(UnscrambleText(ScrambleText(text)), text) << text;
}

TEST_F(ScramblerTest, AsciiTakesFourDigitsPerCharacterOthersPerUtf8Byte) {
    EXPECT_EQ(ScrambleText(L"abc").size(), 16u);
    EXPECT_EQ(ScrambleText(L"\u00e4").size(), 12u);    // two UTF-8 bytes
    EXPECT_EQ(ScrambleText(L"\u4f8b").size(), 16u);    // three
}

TEST_F(ScramblerTest, TwoScramblesDifferAndReadTheSame) {
    const std::wstring text = L"geheim";
    const std::wstring first = ScrambleText(text);
    const std::wstring second = ScrambleText(text);
    EXPECT_NE(first, second);
    EXPECT_EQ(UnscrambleText(first), text);
    EXPECT_EQ(UnscrambleText(second), text);
}

// With the real clock: scrambles in quick succession are told apart by its fine fraction.
TEST(ScramblerClockTest, ScramblesInQuickSuccessionDiffer) {
    std::set<std::wstring> seen;
    for (int i = 0; i < 20; ++i) seen.insert(ScrambleText(L"geheim"));
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(ScramblerTest, ReadsLowerCaseDigits) {
    const std::wstring text = L"Stra\u00dfe 12";
    std::wstring stored = ScrambleText(text);
    for (wchar_t& c : stored) c = static_cast<wchar_t>(std::towlower(c));
    EXPECT_EQ(UnscrambleText(stored), text);
}

TEST_F(ScramblerTest, ShortOrMalformedStoredTextsReadLeniently) {
    struct Case {
        std::wstring stored;
        std::wstring plain;
        const char* why;
    } cases[] = {
        {L"", L"", "empty, as for an absent key"},
        {L"7", L"", "one character"},
        {L"BEEF", L"", "the key group alone"},
        {L"zz!?", L"", "four characters of anything"},
        // Noise digits carry nothing: any value there reads the same.
        {L"039007FC07A0FE60015507EC0D20FE2FBEEF", L"A\u00e4\t\u20ac\r", "other noise"},
        // One digit beyond a group: the group "A395" overlaps the key group "3950"; with
        // K 0x3950 the key byte is 0xA8, 0x39 ^ 0xA8 = 0x91, read as Windows-1252.
        {L"A3950", L"\u2018", "partial group overlaps the key"},
        // A group not beginning with a hex digit reads 0, so the byte is the key byte itself
        // (0x78 for K 0xBEEF at position 1): "x".
        {L"ZZZZBEEF", L"x", "non-hex group"},
        // Leading hex digits only: "G123" reads 0, "1G23" reads 0x1, "12G3" reads 0x12.
        {L"12G3BEEF", std::wstring(1, static_cast<wchar_t>(0x01 ^ 0x78)), "hex digits, then not"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnscrambleText(c.stored), c.plain) << c.why;
}

// Single-byte values stored by older versions (Windows-1252) still read.
TEST_F(ScramblerTest, InvalidUtf8ReadsAsWindows1252) {
    const std::string bytes = "M\xFCller \x80 \xC3";
    EXPECT_EQ(UnscrambleText(ReferenceStoredForm(bytes, 0x8421, 3)), L"M\u00fcller \u20ac \u00c3");
}

TEST_F(ScramblerTest, GarbageNeverFails) {
    std::mt19937 random(12345);
    const std::wstring alphabet = L"0123456789ABCDEFabcdefGz!\u00e4\u4f8b \t\r";
    for (int round = 0; round < 5000; ++round) {
        std::wstring stored(random() % 41, L' ');
        for (wchar_t& c : stored) c = alphabet[random() % alphabet.size()];
        const std::wstring plain = UnscrambleText(stored);
        ASSERT_LE(plain.size(), stored.size() / 4 + 1) << stored;
    }
}

TEST(HexPaddedTest, PadsButNeverCuts) {
    struct Case {
        unsigned long value;
        int width;
        const wchar_t* hex;
    } cases[] = {
        {0, 4, L"0000"},     {0xBEEF, 4, L"BEEF"}, {0xAB, 4, L"00AB"},
        {0x12345, 4, L"12345"}, {255, 0, L"FF"},   {10, 1, L"A"},
        {0, 0, L"0"},        {0xFFFFFFFFul, 10, L"00FFFFFFFF"}, {7, -3, L"7"},
    };
    for (const Case& c : cases) EXPECT_EQ(runtime::ToWideText(core::HexPadded(c.value, c.width)), c.hex) << c.value << "/" << c.width;
}

}  // namespace
}  // namespace orvelle::settings
