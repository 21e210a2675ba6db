// The word diff of any two small texts: the deleted and inserted words turn the old words into
// the new, the change is as small as a plain longest-common-subsequence comparison finds it,
// beyond the limits the size is still that of a true edit (never below the smallest), and texts
// whose words differ never give a size of 0.
#include "check/word_diff.h"

#include "fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using namespace orvelle;

namespace {

using Words = std::vector<std::u16string_view>;

// Each byte one word of few different ones, so that texts share words; the byte 0xFF ends the
// old text. With equalLength every word has two characters, else words of 1 to 4.
std::u16string TextOf(const std::uint8_t* data, std::size_t size, bool equalLength) {
    static constexpr std::u16string_view kWords[] = {u"a", u"bb", u"ccc", u"dddd", u"a", u"bb"};
    static constexpr std::u16string_view kPairs[] = {u"aa", u"bb", u"cc", u"dd", u"ee", u"ff"};
    std::u16string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (!text.empty()) text += (data[i] & 0x40) ? u"  " : u" ";  // blanks do not count
        text += (equalLength ? kPairs : kWords)[data[i] % 6];
    }
    return text;
}

// Characters of the words deleted and inserted by the best alignment, by dynamic programming:
// the words' characters less twice those of the heaviest common subsequence.
std::size_t MinimalChange(const Words& a, const Words& b) {
    std::vector<std::vector<std::size_t>> common(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
            common[i][j] = a[i - 1] == b[j - 1] ? common[i - 1][j - 1] + a[i - 1].size()
                                                : std::max(common[i - 1][j], common[i][j - 1]);
    std::size_t characters = 0;
    for (auto word : a) characters += word.size();
    for (auto word : b) characters += word.size();
    return characters - 2 * common[a.size()][b.size()];
}

// The old words are the kept and deleted ones in order, the new words the kept and inserted.
void CheckSegmentsRebuildBothTexts(const check::WordDiff& diff, const Words& a, const Words& b) {
    Words before, after;
    std::size_t changed = 0;
    for (const auto& segment : diff.segments) {
        const Words words = check::SplitWords(segment.text);
        FUZZ_CHECK(!words.empty() && words.size() == segment.words);
        for (auto word : words) {
            if (segment.kind != check::DiffSegment::Kind::Inserted) before.push_back(word);
            if (segment.kind != check::DiffSegment::Kind::Deleted) after.push_back(word);
            if (segment.kind != check::DiffSegment::Kind::Same) changed += word.size();
        }
    }
    FUZZ_CHECK(before == a);
    FUZZ_CHECK(after == b);
    FUZZ_CHECK(changed == diff.changeSize);
    FUZZ_CHECK((diff.changeSize == 0) == (a == b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 120) return 0;  // the reference costs old times new words
    const bool equalLength = data[0] & 1;
    const std::size_t limit = data[0] >> 1;  // a small limit of edited words forces the coarse measure
    ++data;
    --size;
    const std::size_t split = std::find(data, data + size, 0xFF) - data;
    const std::u16string before = TextOf(data, split, equalLength);
    const std::u16string after = TextOf(data + std::min(split + 1, size), size - std::min(split + 1, size), equalLength);
    const Words a = check::SplitWords(before), b = check::SplitWords(after);

    const check::WordDiff exact = check::DiffWords(before, after);
    FUZZ_CHECK(!exact.coarse);
    CheckSegmentsRebuildBothTexts(exact, a, b);
    const std::size_t minimal = MinimalChange(a, b);
    // Myers' comparison makes the fewest words change; with words of one length that is also the
    // fewest characters.
    FUZZ_CHECK(exact.changeSize >= minimal);
    if (equalLength) FUZZ_CHECK(exact.changeSize == minimal);

    const check::WordDiff limited = check::DiffWords(before, after, check::DiffLimits{limit, 1'000'000});
    CheckSegmentsRebuildBothTexts(limited, a, b);
    if (limited.coarse) FUZZ_CHECK(limited.changeSize >= minimal);
    else FUZZ_CHECK(limited.changeSize == exact.changeSize);
    return 0;
}
