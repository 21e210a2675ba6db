#pragma once
// A word-level comparison of two visible texts: which words were deleted from the first and
// which inserted into the second, and how many characters that makes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::check {

// A run of words of one kind. Its words stand together in one of the texts (the old one for
// kept and deleted words, the new one for inserted words), so the run is a view of that text
// from its first word's start to its last word's end: a diff holds no copy of any word.
struct DiffSegment {
    enum class Kind { Same, Deleted, Inserted };
    Kind kind;
    std::u16string_view text;  // the words and the blanks between them (SplitWords gives the words)
    std::size_t words = 0;

    bool operator==(const DiffSegment&) const = default;
};

struct WordDiff {
    // In reading order; where words were replaced, the deleted ones come first.
    std::vector<DiffSegment> segments;
    // Characters (code points) of all deleted and inserted words, the blanks between words not
    // counted: always the sum over the segments.
    std::size_t changeSize = 0;
    // True when the texts differed too much for an exact comparison: they are then held together
    // by the words each has once, in the longest order both share, and what lies between two of
    // them is compared exactly where the limits allow, else deleted and inserted as a whole. The
    // segments are still a true edit of the old words into the new, so changeSize is an upper
    // bound of the exact one, and never 0 for texts whose words differ.
    bool coarse = false;
};

// Bounds on the exact comparison. Beyond them the comparison falls back to the anchored one,
// so a page of any size costs bounded time and memory.
struct DiffLimits {
    std::size_t maxEditedWords = 1000;   // deleted plus inserted words: 4 MB of frontiers at most
    std::size_t maxSteps = 50'000'000;   // words compared along the way
};

// The words of a text: its runs of characters between blanks.
std::vector<std::u16string_view> SplitWords(std::u16string_view text);
// The characters (code points) of a text's words, its blanks not counted.
std::size_t WordCharacters(std::u16string_view text);

// The texts stay owned by the caller; the segments point into them. Only the words between the
// texts' common beginning and end are listed, as offsets into the texts.
WordDiff DiffWords(std::u16string_view before, std::u16string_view after, const DiffLimits& limits = {});

}  // namespace orvelle::check
