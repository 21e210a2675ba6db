#include "check/change_html.h"

#include "check/german_number.h"
#include "check/report_html.h"

#include <algorithm>

namespace orvelle::check {
namespace {

// Words of unchanged text shown on either side of a change; the rest of it is left out.
constexpr std::size_t kContextWords = 12;
// Words of one deletion or insertion shown at most: the fragment stays small whatever the page.
constexpr std::size_t kMaxChangedWords = 400;

using Segments = std::vector<DiffSegment>;

void AppendWords(const std::vector<std::u16string_view>& words, std::size_t from, std::size_t to, std::u16string& html) {
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) html += u' ';
        html += EscapeHtml(words[i]);
    }
}

// Unchanged words: only those next to a change, the rest as an ellipsis. The text's first
// segment keeps only its end, its last segment only its beginning.
void AppendSame(const DiffSegment& segment, bool first, bool last, std::u16string& html) {
    const auto& words = segment.words;
    const std::size_t keepStart = first ? 0 : kContextWords, keepEnd = last ? 0 : kContextWords;
    if (words.size() <= keepStart + keepEnd + 1) {
        AppendWords(words, 0, words.size(), html);
        return;
    }
    AppendWords(words, 0, keepStart, html);
    if (keepStart) html += u' ';
    html += u"<span class=\"aus\">…</span>";
    if (keepEnd) html += u' ';
    AppendWords(words, words.size() - keepEnd, words.size(), html);
}

void AppendChanged(const DiffSegment& segment, std::u16string& html) {
    const bool deleted = segment.kind == DiffSegment::Kind::Deleted;
    html += deleted ? u"<del>" : u"<ins>";
    const std::size_t shown = std::min(segment.words.size(), kMaxChangedWords);
    AppendWords(segment.words, 0, shown, html);
    if (shown < segment.words.size())
        html += u" <span class=\"aus\">… (" + GroupedNumber(segment.words.size() - shown) + u" weitere Wörter)</span>";
    html += deleted ? u"</del>" : u"</ins>";
}

std::size_t Characters(const DiffSegment& segment) {
    std::size_t characters = 0;
    for (auto word : segment.words) characters += word.size();
    return characters;
}

// "120 Wörter gelöscht (834 Zeichen), 98 eingefügt (701 Zeichen)": what a folded run holds.
std::u16string RunSize(Segments::const_iterator from, Segments::const_iterator to) {
    std::size_t words[2] = {}, characters[2] = {};
    for (auto it = from; it != to; ++it) {
        const int side = it->kind == DiffSegment::Kind::Deleted ? 0 : 1;
        words[side] += it->words.size();
        characters[side] += Characters(*it);
    }
    const auto part = [&](int side, std::u16string_view verb) {
        return GroupedNumber(words[side]) + (words[side] == 1 ? u" Wort " : u" Wörter ") + std::u16string(verb) + u" (" +
               GroupedNumber(characters[side]) + u" Zeichen)";
    };
    if (words[0] && words[1]) return part(0, u"gelöscht") + u", " + part(1, u"eingefügt");
    return words[0] ? part(0, u"gelöscht") : part(1, u"eingefügt");
}

// One run of deleted and inserted segments between unchanged text, folded when it is long.
void AppendRun(Segments::const_iterator from, Segments::const_iterator to, std::u16string& html) {
    std::size_t words = 0;
    for (auto it = from; it != to; ++it) words += it->words.size();
    const bool folded = words > kFoldedRunWords;
    if (folded) html += u"<details class=\"lang\"><summary>" + RunSize(from, to) + u"</summary>";
    for (auto it = from; it != to; ++it) {
        if (it != from) html += u' ';
        AppendChanged(*it, html);
    }
    if (folded) html += u"</details>";
}

}  // namespace

std::u16string ChangeHtml(const WordDiff& diff) {
    // A <div>, not a <p>: a <details> inside a paragraph would end it.
    std::u16string html = u"<div class=\"unterschied\">";
    const Segments& segments = diff.segments;
    for (auto it = segments.begin(); it != segments.end();) {
        if (it != segments.begin()) html += u' ';
        if (it->kind == DiffSegment::Kind::Same) {
            AppendSame(*it, it == segments.begin(), it + 1 == segments.end(), html);
            ++it;
            continue;
        }
        const auto end = std::find_if(it, segments.end(), [](const DiffSegment& s) { return s.kind == DiffSegment::Kind::Same; });
        AppendRun(it, end, html);
        it = end;
    }
    html += u"</div>\n";
    if (diff.coarse)
        html += u"<p class=\"hinweis\">Die Seite hat sich so stark geändert, dass der Abschnitt zwischen dem "
                u"gleich gebliebenen Anfang und Ende als Ganzes gelöscht und eingefügt erscheint.</p>\n";
    return html;
}

}  // namespace orvelle::check
