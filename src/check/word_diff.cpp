#include "check/word_diff.h"

#include "check/code_points.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace orvelle::check {
namespace {

// The words of one text between its common beginning and end with the other, as the offsets at
// which they start: 4 bytes a word, where a view would take 16 and a copy more. (A page's text is
// never near 4 G characters: a page is read up to 64 MB.)
class WordList {
public:
    WordList(std::u16string_view text, std::size_t from, std::size_t to) : text_(text) {
        for (std::size_t i = from; i < to;) {
            while (i < to && text[i] == u' ') ++i;
            if (i < to) starts_.push_back(static_cast<std::uint32_t>(i));
            while (i < to && text[i] != u' ') ++i;
        }
    }
    std::size_t size() const { return starts_.size(); }
    std::u16string_view operator[](std::size_t i) const {
        const std::size_t start = starts_[i];
        const std::size_t end = text_.find(u' ', start);
        return text_.substr(start, (end == std::u16string_view::npos ? text_.size() : end) - start);
    }

private:
    std::u16string_view text_;
    std::vector<std::uint32_t> starts_;
};

// Each distinct word becomes a small number, so that the comparison compares numbers.
struct NumberedWords {
    std::vector<std::uint32_t> before, after;
};

NumberedWords Number(const WordList& before, const WordList& after, std::size_t& distinct) {
    std::unordered_map<std::u16string_view, std::uint32_t> ids;
    NumberedWords numbered;
    const auto id = [&](std::u16string_view word) {
        return ids.try_emplace(word, static_cast<std::uint32_t>(ids.size())).first->second;
    };
    numbered.before.reserve(before.size());
    numbered.after.reserve(after.size());
    for (std::size_t i = 0; i < before.size(); ++i) numbered.before.push_back(id(before[i]));
    for (std::size_t i = 0; i < after.size(); ++i) numbered.after.push_back(id(after[i]));
    distinct = ids.size();
    return numbered;
}

class SegmentBuilder {
public:
    explicit SegmentBuilder(WordDiff& diff) : diff_(diff) {}
    // words: a run of words standing together in their text, after those added before of the
    // same kind.
    void AddSpan(DiffSegment::Kind kind, std::u16string_view words, std::size_t count) {
        if (count == 0) return;
        auto& segments = diff_.segments;
        if (!segments.empty() && segments.back().kind == kind) {
            DiffSegment& last = segments.back();
            last.text = std::u16string_view(last.text.data(), static_cast<std::size_t>(words.data() + words.size() - last.text.data()));
            last.words += count;
        } else {
            segments.push_back({kind, words, count});
        }
        if (kind != DiffSegment::Kind::Same) diff_.changeSize += WordCharacters(words);
    }
    void Add(DiffSegment::Kind kind, std::u16string_view word) { AddSpan(kind, word, 1); }
    void AddRange(DiffSegment::Kind kind, const WordList& words, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) Add(kind, words[i]);
    }

private:
    WordDiff& diff_;
};

// Myers' greedy comparison of a[0..n) and b[0..m), keeping the frontier of every step for the
// way back. Returns false, having built nothing, when a limit is reached.
bool ExactMiddle(const std::uint32_t* a, std::size_t n, const std::uint32_t* b, std::size_t m,
                 const WordList& aWords, const WordList& bWords, std::size_t aOffset, std::size_t bOffset,
                 const DiffLimits& limits, std::size_t& steps, SegmentBuilder& out) {
    const std::ptrdiff_t N = static_cast<std::ptrdiff_t>(n), M = static_cast<std::ptrdiff_t>(m);
    const std::ptrdiff_t maxD = std::min<std::ptrdiff_t>(N + M, static_cast<std::ptrdiff_t>(limits.maxEditedWords));
    // trace[d] holds x on diagonals k = -d..d (at index k + d) after step d: (d + 1)^2 numbers
    // in all, which the limit on edited words bounds.
    using Frontier = std::vector<std::int32_t>;
    std::vector<Frontier> trace;
    std::ptrdiff_t finalD = -1;
    Frontier previous;
    for (std::ptrdiff_t d = 0; d <= maxD && finalD < 0; ++d) {
        Frontier current(static_cast<std::size_t>(2 * d + 1));
        const auto at = [&](const Frontier& v, std::ptrdiff_t dd, std::ptrdiff_t k) -> std::ptrdiff_t {
            return v[static_cast<std::size_t>(k + dd)];
        };
        for (std::ptrdiff_t k = -d; k <= d; k += 2) {
            std::ptrdiff_t x;
            if (d == 0) x = 0;
            else if (k == -d || (k != d && at(previous, d - 1, k - 1) < at(previous, d - 1, k + 1)))
                x = at(previous, d - 1, k + 1);       // down: a word of b inserted
            else
                x = at(previous, d - 1, k - 1) + 1;   // right: a word of a deleted
            std::ptrdiff_t y = x - k;
            ++steps;
            while (x < N && y < M && a[x] == b[y]) { ++x; ++y; ++steps; }
            current[static_cast<std::size_t>(k + d)] = static_cast<std::int32_t>(x);
            if (x >= N && y >= M) { finalD = d; break; }
        }
        if (steps > limits.maxSteps) return false;
        trace.push_back(current);
        previous = std::move(current);
    }
    if (finalD < 0) return false;

    // Walk back from (N, M), collecting the moves in reverse.
    struct Move { DiffSegment::Kind kind; std::ptrdiff_t index; };
    std::vector<Move> moves;
    std::ptrdiff_t x = N, y = M;
    for (std::ptrdiff_t d = finalD; d > 0; --d) {
        const auto& v = trace[static_cast<std::size_t>(d - 1)];
        const auto at = [&](std::ptrdiff_t k) -> std::ptrdiff_t { return v[static_cast<std::size_t>(k + d - 1)]; };
        const std::ptrdiff_t k = x - y;
        const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
        const std::ptrdiff_t prevK = down ? k + 1 : k - 1;
        const std::ptrdiff_t prevX = at(prevK), prevY = prevX - prevK;
        const std::ptrdiff_t startX = down ? prevX : prevX + 1;
        while (x > startX) { --x; --y; moves.push_back({DiffSegment::Kind::Same, x}); }
        if (down) { --y; moves.push_back({DiffSegment::Kind::Inserted, y}); }
        else { --x; moves.push_back({DiffSegment::Kind::Deleted, x}); }
        x = prevX; y = prevY;
    }
    while (x > 0) { --x; --y; moves.push_back({DiffSegment::Kind::Same, x}); }

    for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
        const auto i = static_cast<std::size_t>(move->index);
        switch (move->kind) {
        case DiffSegment::Kind::Same: out.Add(move->kind, aWords[aOffset + i]); break;
        case DiffSegment::Kind::Deleted: out.Add(move->kind, aWords[aOffset + i]); break;
        case DiffSegment::Kind::Inserted: out.Add(move->kind, bWords[bOffset + i]); break;
        }
    }
    return true;
}

// The words of a[from..) and b[from..) both sides have in common at their start and end.
struct Range {
    std::size_t a, n, b, m;  // a[a..a+n) against b[b..b+m)
};

// Compares one range exactly when the limits allow, else counts it deleted and inserted as a
// whole; in both cases what it builds turns the old words into the new.
bool CompareRange(const NumberedWords& ids, const WordList& aWords, const WordList& bWords, Range r,
                  const DiffLimits& limits, std::size_t& steps, SegmentBuilder& out) {
    std::size_t prefix = 0;
    while (prefix < r.n && prefix < r.m && ids.before[r.a + prefix] == ids.after[r.b + prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < r.n - prefix && suffix < r.m - prefix &&
           ids.before[r.a + r.n - 1 - suffix] == ids.after[r.b + r.m - 1 - suffix])
        ++suffix;
    out.AddRange(DiffSegment::Kind::Same, aWords, r.a, r.a + prefix);
    const std::size_t a = r.a + prefix, b = r.b + prefix, n = r.n - prefix - suffix, m = r.m - prefix - suffix;
    const bool exact = steps <= limits.maxSteps &&
                       ExactMiddle(ids.before.data() + a, n, ids.after.data() + b, m, aWords, bWords, a, b, limits, steps, out);
    if (!exact) {
        out.AddRange(DiffSegment::Kind::Deleted, aWords, a, a + n);
        out.AddRange(DiffSegment::Kind::Inserted, bWords, b, b + m);
    }
    out.AddRange(DiffSegment::Kind::Same, aWords, a + n, a + n + suffix);
    return exact;
}

// The words that occur once in a range of each side, as pairs (position in a, position in b) in
// the order of a: the anchors a comparison too costly to make exactly can hold on to.
std::vector<std::pair<std::size_t, std::size_t>> UniquePairs(const NumberedWords& ids, std::size_t distinct, Range r) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1), kMany = kNone - 1;
    std::vector<std::size_t> inA(distinct, kNone), inB(distinct, kNone);
    for (std::size_t i = r.a; i < r.a + r.n; ++i) inA[ids.before[i]] = inA[ids.before[i]] == kNone ? i : kMany;
    for (std::size_t j = r.b; j < r.b + r.m; ++j) inB[ids.after[j]] = inB[ids.after[j]] == kNone ? j : kMany;
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = r.a; i < r.a + r.n; ++i) {
        const std::uint32_t id = ids.before[i];
        if (inA[id] == i && inB[id] < kMany) pairs.emplace_back(i, inB[id]);
    }
    return pairs;
}

// The longest run of pairs rising in b as well (patience sorting): the anchors kept in place.
std::vector<std::pair<std::size_t, std::size_t>> RisingAnchors(const std::vector<std::pair<std::size_t, std::size_t>>& pairs) {
    std::vector<std::size_t> tails, before(pairs.size());
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const auto pile = std::lower_bound(tails.begin(), tails.end(), pairs[k].second,
                                           [&](std::size_t t, std::size_t b) { return pairs[t].second < b; });
        before[k] = pile == tails.begin() ? static_cast<std::size_t>(-1) : *(pile - 1);
        if (pile == tails.end()) tails.push_back(k);
        else *pile = k;
    }
    std::vector<std::pair<std::size_t, std::size_t>> anchors;
    for (std::size_t k = tails.empty() ? static_cast<std::size_t>(-1) : tails.back(); k != static_cast<std::size_t>(-1); k = before[k])
        anchors.push_back(pairs[k]);
    std::reverse(anchors.begin(), anchors.end());
    return anchors;
}

// The middle held by its unique words: the stretches between anchors compared each on its own,
// exactly where the limits allow, as a whole where not. Every word is deleted, inserted or kept
// once, so the size is that of a true edit of the old words into the new: never below the
// exact comparison's, never 0 for texts that differ.
void AnchoredMiddle(const NumberedWords& ids, std::size_t distinct, const WordList& aWords, const WordList& bWords, Range r,
                    const DiffLimits& limits, std::size_t& steps, SegmentBuilder& out) {
    std::size_t a = r.a, b = r.b;
    for (const auto& [i, j] : RisingAnchors(UniquePairs(ids, distinct, r))) {
        CompareRange(ids, aWords, bWords, {a, i - a, b, j - b}, limits, steps, out);
        out.Add(DiffSegment::Kind::Same, aWords[i]);
        a = i + 1;
        b = j + 1;
    }
    CompareRange(ids, aWords, bWords, {a, r.a + r.n - a, b, r.b + r.m - b}, limits, steps, out);
}

// Where the common beginning of two texts ends in each, word by word, and how many words it has.
struct CommonEnd {
    std::size_t a = 0, b = 0, words = 0;
};

CommonEnd CommonBeginning(std::u16string_view a, std::u16string_view b, std::size_t& firstWord) {
    CommonEnd end;
    firstWord = 0;
    for (;;) {
        const std::size_t sa = a.find_first_not_of(u' ', end.a), sb = b.find_first_not_of(u' ', end.b);
        if (sa == std::u16string_view::npos || sb == std::u16string_view::npos) return end;
        const std::size_t ea = std::min(a.find(u' ', sa), a.size()), eb = std::min(b.find(u' ', sb), b.size());
        if (a.substr(sa, ea - sa) != b.substr(sb, eb - sb)) return end;
        if (end.words++ == 0) firstWord = sa;
        end.a = ea;
        end.b = eb;
    }
}

// The same from the texts' ends, never reaching into their common beginning (up to from.a, from.b).
CommonEnd CommonEnding(std::u16string_view a, std::u16string_view b, CommonEnd from, std::size_t& lastWordEnd) {
    CommonEnd start{a.size(), b.size(), 0};
    lastWordEnd = 0;
    const auto previousWord = [](std::u16string_view text, std::size_t limit, std::size_t before, std::size_t& wordStart) {
        std::size_t e = before;
        while (e > limit && text[e - 1] == u' ') --e;
        if (e == limit) return std::u16string_view::npos;
        wordStart = e;
        while (wordStart > limit && text[wordStart - 1] != u' ') --wordStart;
        return e;
    };
    for (;;) {
        std::size_t sa = 0, sb = 0;
        const std::size_t ea = previousWord(a, from.a, start.a, sa), eb = previousWord(b, from.b, start.b, sb);
        if (ea == std::u16string_view::npos || eb == std::u16string_view::npos) return start;
        if (a.substr(sa, ea - sa) != b.substr(sb, eb - sb)) return start;
        if (start.words++ == 0) lastWordEnd = ea;
        start.a = sa;
        start.b = sb;
    }
}

}  // namespace

std::vector<std::u16string_view> SplitWords(std::u16string_view text) {
    std::vector<std::u16string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == u' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != u' ') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::size_t WordCharacters(std::u16string_view text) {
    return CodePointCount(text) - static_cast<std::size_t>(std::count(text.begin(), text.end(), u' '));
}

WordDiff DiffWords(std::u16string_view before, std::u16string_view after, const DiffLimits& limits) {
    // The common beginning and end are found on the texts themselves: a large page with a small
    // change lists only the few words between them.
    std::size_t firstWord = 0, lastWordEnd = 0;
    const CommonEnd beginning = CommonBeginning(before, after, firstWord);
    const CommonEnd ending = CommonEnding(before, after, beginning, lastWordEnd);
    const WordList a(before, beginning.a, ending.a), b(after, beginning.b, ending.b);
    std::size_t distinct = 0;
    const NumberedWords ids = Number(a, b, distinct);

    WordDiff diff;
    SegmentBuilder out(diff);
    out.AddSpan(DiffSegment::Kind::Same, before.substr(firstWord, beginning.a - firstWord), beginning.words);
    std::size_t steps = 0;
    const Range middle{0, a.size(), 0, b.size()};
    if (!ExactMiddle(ids.before.data(), a.size(), ids.after.data(), b.size(), a, b, 0, 0, limits, steps, out)) {
        // Held by the words each side has once: the size stays that of a true edit.
        steps = 0;
        AnchoredMiddle(ids, distinct, a, b, middle, limits, steps, out);
        diff.coarse = true;
    }
    out.AddSpan(DiffSegment::Kind::Same, before.substr(ending.a, lastWordEnd - ending.a), ending.words);
    return diff;
}

}  // namespace orvelle::check
