#pragma once
// A word-level comparison of two visible texts: which words were deleted from the first and
// which inserted into the second, and how many characters that makes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::check {

struct DiffSegment {
    enum class Kind { Same, Deleted, Inserted };
    Kind kind;
    std::vector<std::u16string_view> words;  // views into the two compared texts

    bool operator==(const DiffSegment&) const = default;
};

struct WordDiff {
    // In reading order; where words were replaced, the deleted ones come first.
    std::vector<DiffSegment> segments;
    // Characters of all deleted and inserted words (the blanks between words not counted).
    std::size_t changeSize = 0;
    // True when the texts differed too much for an exact comparison: the part between the
    // common beginning and end then counts as deleted and inserted as a whole, and changeSize is
    // the characters of the words that one text holds more often than the other (never more
    // than an exact comparison would give).
    bool coarse = false;
};

// Bounds on the exact comparison. Beyond them the comparison falls back to the coarse measure,
// so a page of any size costs bounded time and memory.
struct DiffLimits {
    std::size_t maxEditedWords = 1000;   // deleted plus inserted words: 4 MB of frontiers at most
    std::size_t maxSteps = 50'000'000;   // words compared along the way
};

// The words of a text: its runs of characters between blanks.
std::vector<std::u16string_view> SplitWords(std::u16string_view text);

// The texts stay owned by the caller; the segments point into them.
WordDiff DiffWords(std::u16string_view before, std::u16string_view after, const DiffLimits& limits = {});

}  // namespace orvelle::check
