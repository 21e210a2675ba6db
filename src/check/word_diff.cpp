#include "check/word_diff.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace orvelle::check {
namespace {

using Words = std::vector<std::u16string_view>;

// Each distinct word becomes a small number, so that the comparison compares numbers.
struct NumberedWords {
    std::vector<std::uint32_t> before, after;
};

NumberedWords Number(const Words& before, const Words& after) {
    std::unordered_map<std::u16string_view, std::uint32_t> ids;
    NumberedWords numbered;
    const auto id = [&](std::u16string_view word) {
        return ids.try_emplace(word, static_cast<std::uint32_t>(ids.size())).first->second;
    };
    numbered.before.reserve(before.size());
    numbered.after.reserve(after.size());
    for (auto word : before) numbered.before.push_back(id(word));
    for (auto word : after) numbered.after.push_back(id(word));
    return numbered;
}

class SegmentBuilder {
public:
    explicit SegmentBuilder(WordDiff& diff) : diff_(diff) {}
    void Add(DiffSegment::Kind kind, std::u16string_view word) {
        if (diff_.segments.empty() || diff_.segments.back().kind != kind) diff_.segments.push_back({kind, {}});
        diff_.segments.back().words.push_back(word);
        if (kind != DiffSegment::Kind::Same) diff_.changeSize += word.size();
    }
    void AddRange(DiffSegment::Kind kind, const Words& words, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) Add(kind, words[i]);
    }

private:
    WordDiff& diff_;
};

// Myers' greedy comparison of a[0..n) and b[0..m), keeping the frontier of every step for the
// way back. Returns false, having built nothing, when a limit is reached.
bool ExactMiddle(const std::uint32_t* a, std::size_t n, const std::uint32_t* b, std::size_t m,
                 const Words& aWords, const Words& bWords, std::size_t aOffset, std::size_t bOffset,
                 const DiffLimits& limits, SegmentBuilder& out) {
    const std::ptrdiff_t N = static_cast<std::ptrdiff_t>(n), M = static_cast<std::ptrdiff_t>(m);
    const std::ptrdiff_t maxD = std::min<std::ptrdiff_t>(N + M, static_cast<std::ptrdiff_t>(limits.maxEditedWords));
    // trace[d] holds x on diagonals k = -d..d (at index k + d) after step d: (d + 1)^2 numbers
    // in all, which the limit on edited words bounds.
    using Frontier = std::vector<std::int32_t>;
    std::vector<Frontier> trace;
    std::size_t steps = 0;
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

// The characters of the words one side holds more often than the other: a lower bound of the
// exact change that costs one pass over each side.
std::size_t WordCountDifference(const std::uint32_t* a, std::size_t n, const std::uint32_t* b, std::size_t m,
                                const Words& aWords, const Words& bWords, std::size_t aOffset, std::size_t bOffset) {
    std::unordered_map<std::uint32_t, std::pair<std::int64_t, std::size_t>> balance;  // count, length
    for (std::size_t i = 0; i < n; ++i) {
        auto& entry = balance[a[i]];
        ++entry.first;
        entry.second = aWords[aOffset + i].size();
    }
    for (std::size_t i = 0; i < m; ++i) {
        auto& entry = balance[b[i]];
        --entry.first;
        entry.second = bWords[bOffset + i].size();
    }
    std::size_t characters = 0;
    for (const auto& [id, entry] : balance)
        characters += static_cast<std::size_t>(entry.first < 0 ? -entry.first : entry.first) * entry.second;
    return characters;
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

WordDiff DiffWords(std::u16string_view before, std::u16string_view after, const DiffLimits& limits) {
    const Words a = SplitWords(before), b = SplitWords(after);
    const NumberedWords numbered = Number(a, b);
    const auto& x = numbered.before;
    const auto& y = numbered.after;

    // The common beginning and end cost nothing to find and shrink the exact comparison.
    std::size_t prefix = 0;
    while (prefix < x.size() && prefix < y.size() && x[prefix] == y[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < x.size() - prefix && suffix < y.size() - prefix &&
           x[x.size() - 1 - suffix] == y[y.size() - 1 - suffix])
        ++suffix;

    WordDiff diff;
    SegmentBuilder out(diff);
    out.AddRange(DiffSegment::Kind::Same, a, 0, prefix);
    const std::size_t n = x.size() - prefix - suffix, m = y.size() - prefix - suffix;
    if (!ExactMiddle(x.data() + prefix, n, y.data() + prefix, m, a, b, prefix, prefix, limits, out)) {
        out.AddRange(DiffSegment::Kind::Deleted, a, prefix, prefix + n);
        out.AddRange(DiffSegment::Kind::Inserted, b, prefix, prefix + m);
        diff.changeSize = WordCountDifference(x.data() + prefix, n, y.data() + prefix, m, a, b, prefix, prefix);
        diff.coarse = true;
    }
    out.AddRange(DiffSegment::Kind::Same, a, a.size() - suffix, a.size());
    return diff;
}

}  // namespace orvelle::check
