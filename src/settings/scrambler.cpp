#include "settings/scrambler.h"

#include "settings/random_generator.h"
#include "settings/utf8_text.h"

#include <array>
#include <string>

// The stored form, fixed for good: every stored watch list and password depends on it.
//
//   Plain text    the UTF-8 bytes of the text; each byte is one character code 0..255.
//   Key K         16 bits, drawn afresh for every scrambling.
//   Key byte      for the byte at position i (counted from 1):
//                     round-half-even(K / 2^e(i)) & 0xFF   with   e(i) = i & 7,
//                 so the exponent runs 1, 2, ..., 7, 0, 1, ... (a cycle of eight).
//   Word          16 bits per byte, written as four upper-case hex digits:
//                     bits 15..12  first noise value (0..15)
//                     bits 11..4   character code XOR key byte
//                     bits  3..0   second noise value (0..15)
//                 so the two middle digits carry the scrambled code.
//   Stored form   the words in the order of the bytes, then K itself as four hex digits.
//
// Random draws per scrambling, in order: K, then the first and second noise value of each byte.

namespace orvelle::settings {
namespace {

constexpr unsigned kExponentMask = 7;
constexpr unsigned kCodeShift = 4;
constexpr unsigned kFirstNoiseShift = 12;
constexpr unsigned kSecondNoiseShift = 0;

constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";

// Key bytes for each exponent 0..7, indexed by e(i).
std::array<unsigned char, kExponentMask + 1> KeyBytes(unsigned key) {
    std::array<unsigned char, kExponentMask + 1> bytes{};
    for (unsigned exponent = 0; exponent <= kExponentMask; ++exponent) {
        unsigned quotient = key >> exponent;
        if (exponent > 0) {
            const unsigned remainder = key & ((1u << exponent) - 1);
            const unsigned half = 1u << (exponent - 1);
            if (remainder > half || (remainder == half && (quotient & 1))) ++quotient;
        }
        bytes[exponent] = static_cast<unsigned char>(quotient & 0xFF);
    }
    return bytes;
}

void WriteHexWord(wchar_t* out, unsigned word) noexcept {
    out[0] = kHexDigits[(word >> 12) & 0xF];
    out[1] = kHexDigits[(word >> 8) & 0xF];
    out[2] = kHexDigits[(word >> 4) & 0xF];
    out[3] = kHexDigits[word & 0xF];
}

// Value of each hex digit in either case; -1 for every other character below 128.
constexpr std::array<signed char, 128> HexDigitValues() {
    std::array<signed char, 128> values{};
    for (auto& value : values) value = -1;
    for (int digit = 0; digit < 10; ++digit) values['0' + digit] = static_cast<signed char>(digit);
    for (int digit = 0; digit < 6; ++digit) {
        values['A' + digit] = static_cast<signed char>(10 + digit);
        values['a' + digit] = static_cast<signed char>(10 + digit);
    }
    return values;
}
constexpr auto kHexDigitValues = HexDigitValues();

int HexDigitValue(wchar_t c) {
    return static_cast<unsigned>(c) < kHexDigitValues.size() ? kHexDigitValues[c] : -1;
}

// A group read as a hexadecimal number: the hex digits it begins with, up to the first
// character that is not one. A group that begins with any other character reads as 0.
unsigned ReadHexGroup(const wchar_t* group, std::size_t length) {
    unsigned value = 0;
    for (std::size_t k = 0; k < length; ++k) {
        const int digit = HexDigitValue(group[k]);
        if (digit < 0) break;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

}  // namespace

std::wstring ScrambleText(const std::wstring& plain) {
    SeedRandomFromTimeOfDay();
    const unsigned key = DrawRandom(0x10000);
    const auto keyBytes = KeyBytes(key);

    std::wstring stored(4 * (Utf8Length(plain) + 1), L'0');
    wchar_t* out = stored.data();
    std::size_t position = 0;
    ForEachUtf8Byte(plain, [&](unsigned code) {
        const unsigned scrambled = code ^ keyBytes[++position & kExponentMask];
        const unsigned firstNoise = DrawRandom(16);
        const unsigned secondNoise = DrawRandom(16);
        WriteHexWord(out, (firstNoise << kFirstNoiseShift) | (scrambled << kCodeShift) |
                              (secondNoise << kSecondNoiseShift));
        out += 4;
    });
    WriteHexWord(out, key);
    return stored;
}

std::wstring UnscrambleText(const std::wstring& stored) {
    const std::size_t length = stored.size();
    const std::size_t keyLength = length < 4 ? length : 4;
    const auto keyBytes = KeyBytes(ReadHexGroup(stored.data() + length - keyLength, keyLength));

    // Groups start at every fourth character as long as four characters follow the start
    // (1-based start <= length - 4); with a length that is not a multiple of four the last
    // group overlaps the key group.
    const std::size_t groups = length > 4 ? (length - 5) / 4 + 1 : 0;
    return DecodeUtf8Leniently(groups, [&](std::size_t index) {
        const unsigned scrambled = (ReadHexGroup(stored.data() + 4 * index, 4) >> kCodeShift) & 0xFF;
        return scrambled ^ keyBytes[(index + 1) & kExponentMask];
    });
}

std::wstring HexPadded(unsigned long value, int width) {
    std::wstring digits;
    do {
        digits.insert(digits.begin(), kHexDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (width > 0 && digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), L'0');
    return digits;
}

}  // namespace orvelle::settings
