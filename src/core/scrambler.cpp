#include "core/scrambler.h"

#include "core/utf8_text.h"

#include <array>
#include <cstdint>
#include <cstring>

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
// Reading is lenient: a group is read as the hex digits it begins with (a group that begins
// with any other character reads 0); the key is the last four characters (all of them when
// fewer); groups start at every fourth character while four characters follow, so with a length
// that is not a multiple of four the last group overlaps the key group.

namespace orvelle::core {
namespace {

constexpr unsigned kExponentMask = 7;
constexpr unsigned kCodeShift = 4;

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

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

inline int HexDigitValue(char16_t c) {
    return c < kHexDigitValues.size() ? kHexDigitValues[c] : -1;
}

// A group read as a hexadecimal number: the hex digits it begins with, up to the first
// character that is not one.
unsigned ReadHexGroup(const char16_t* group, std::size_t length) {
    unsigned value = 0;
    for (std::size_t k = 0; k < length; ++k) {
        const int digit = HexDigitValue(group[k]);
        if (digit < 0) break;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// The scrambled code of the group: its two middle digits when all four are hex digits (the
// common case: one test that all four units lie below 128, then a look-up each without bounds
// checks), else the lenient reading.
// allHex is cleared when the group holds anything but four hex digits.
inline unsigned ScrambledCode(const char16_t* group, bool& allHex) {
    std::uint64_t units;
    std::memcpy(&units, group, sizeof units);
    if ((units & 0xFF80FF80FF80FF80ull) == 0) {
        const int first = kHexDigitValues[group[0]], high = kHexDigitValues[group[1]],
                  low = kHexDigitValues[group[2]], last = kHexDigitValues[group[3]];
        if ((first | high | low | last) >= 0) return static_cast<unsigned>(high << 4 | low);
    }
    allHex = false;
    return (ReadHexGroup(group, 4) >> kCodeShift) & 0xFF;
}

inline unsigned ScrambledCode(const char16_t* group) {
    bool allHex = true;
    return ScrambledCode(group, allHex);
}

bool AllHexDigits(std::u16string_view text) {
    for (const char16_t c : text) {
        if (HexDigitValue(c) < 0) return false;
    }
    return true;
}

// The four UTF-16 units of a word as one 64-bit store, in memory order.
struct WordWriter {
    std::array<std::uint32_t, 256> middlePairs{};  // the two middle digits of a code
    WordWriter() {
        for (unsigned code = 0; code < 256; ++code) {
            const char16_t pair[2] = {kHexDigits[code >> 4], kHexDigits[code & 0xF]};
            std::memcpy(&middlePairs[code], pair, sizeof pair);
        }
    }
    void Write(char16_t* out, unsigned firstNoise, unsigned code, unsigned secondNoise) const {
        out[0] = kHexDigits[firstNoise];
        std::memcpy(out + 1, &middlePairs[code], sizeof(std::uint32_t));
        out[3] = kHexDigits[secondNoise];
    }
};

void WriteHexWord(char16_t* out, unsigned word) {
    for (int k = 3; k >= 0; --k, word >>= 4) out[k] = kHexDigits[word & 0xF];
}

}  // namespace

void ScrambleTextInto(std::u16string_view plain, RandomGenerator& random, std::u16string& out) {
    static const WordWriter writer;
    const unsigned key = random.Draw(0x10000);
    const auto keyBytes = KeyBytes(key);

    out.resize(4 * (Utf8Length(plain) + 1));
    char16_t* at = out.data();
    std::size_t position = 0;
    // One 64-bit draw gives the two noise values of eight bytes, first and second in turn.
    std::uint64_t noise = 0;
    ForEachUtf8Byte(plain, [&](unsigned code) {
        if ((position & 7) == 0) noise = random.Next64();
        const unsigned scrambled = code ^ keyBytes[++position & kExponentMask];
        writer.Write(at, static_cast<unsigned>(noise & 0xF), scrambled,
                     static_cast<unsigned>((noise >> 4) & 0xF));
        noise >>= 8;
        at += 4;
    });
    WriteHexWord(at, key);
}

std::u16string ScrambleText(std::u16string_view plain, RandomGenerator& random) {
    std::u16string stored;
    ScrambleTextInto(plain, random, stored);
    return stored;
}

bool UnscrambleTextInto(std::u16string_view stored, std::u16string& out) {
    const std::size_t length = stored.size();
    const std::size_t keyLength = length < 4 ? length : 4;
    const auto keyBytes = KeyBytes(ReadHexGroup(stored.data() + length - keyLength, keyLength));
    const std::size_t groups = length > 4 ? (length - 5) / 4 + 1 : 0;
    const char16_t* data = stored.data();
    bool allHex = true;
    const bool wellFormedUtf8 = DecodeUtf8Leniently(
        groups,
        [&](std::size_t index) {
            return ScrambledCode(data + 4 * index, allHex) ^ keyBytes[(index + 1) & kExponentMask];
        },
        out);
    return length >= 4 && length % 4 == 0 && allHex && wellFormedUtf8 &&
           AllHexDigits(stored.substr(length - 4));
}

std::u16string UnscrambleText(std::u16string_view stored) {
    std::u16string plain;
    UnscrambleTextInto(stored, plain);
    return plain;
}

bool IsWellFormedScrambledText(std::u16string_view stored) {
    if (stored.size() < 4 || stored.size() % 4 != 0 || !AllHexDigits(stored)) return false;
    const std::size_t groups = stored.size() / 4 - 1;
    const auto keyBytes = KeyBytes(ReadHexGroup(stored.data() + stored.size() - 4, 4));
    const auto byteAt = [&](std::size_t index) {
        return ScrambledCode(stored.data() + 4 * index) ^ keyBytes[(index + 1) & kExponentMask];
    };
    for (std::size_t at = 0; at < groups;) {
        const std::size_t length = utf8_detail::SequenceLength(
            byteAt(at), groups - at, [&](std::size_t k) { return byteAt(at + k); });
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::u16string HexPadded(unsigned long value, int width) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), kHexDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (width > 0 && digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), u'0');
    return digits;
}

}  // namespace orvelle::core
