#pragma once
// What the fuzz targets make of their bytes. Texts are UTF-16 units, two bytes each (low byte
// first), so that every unit value, lone surrogates included, reaches the readers; a target
// that takes several texts splits them at U+FFFF. Each text handed to a reader lies in a heap
// block of exactly its length, without terminator, so that AddressSanitizer stops any read past
// its end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::fuzz {

inline constexpr char16_t kPieceSeparator = 0xFFFF;

// The units of the bytes; an odd last byte is left out.
inline std::u16string UnitsOf(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    return units;
}

// The units split at kPieceSeparator into at most count pieces; the last keeps the rest, and
// missing pieces are empty.
inline std::vector<std::u16string> Pieces(std::u16string_view units, std::size_t count) {
    std::vector<std::u16string> pieces;
    while (pieces.size() + 1 < count) {
        const std::size_t end = units.find(kPieceSeparator);
        if (end == std::u16string_view::npos) break;
        pieces.emplace_back(units.substr(0, end));
        units.remove_prefix(end + 1);
    }
    pieces.emplace_back(units);
    pieces.resize(count);
    return pieces;
}

// A copy of a text in a heap block of exactly its length.
template <typename Unit>
class ExactCopy {
public:
    explicit ExactCopy(std::basic_string_view<Unit> text) : size_(text.size()), units_(new Unit[text.size()]) {
        std::copy(text.begin(), text.end(), units_.get());
    }
    std::basic_string_view<Unit> View() const { return {units_.get(), size_}; }
    operator std::basic_string_view<Unit>() const { return View(); }

private:
    std::size_t size_;
    std::unique_ptr<Unit[]> units_;
};
using ExactText = ExactCopy<char16_t>;
using ExactBytes = ExactCopy<char>;

}  // namespace orvelle::fuzz
