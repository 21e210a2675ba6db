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

void AppendWords(std::u16string_view words, std::u16string& html) {
    bool first = true;
    for (const auto word : SplitWords(words)) {
        if (!first) html += u' ';
        first = false;
        html += EscapeHtml(word);
    }
}

// The text of a segment's first count words, or of its last ones: found from that end, so a
// segment of a whole page costs no more than the words taken.
std::u16string_view FirstWords(std::u16string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t start = text.find_first_not_of(u' ', end);
        if (start == std::u16string_view::npos) break;
        end = std::min(text.find(u' ', start), text.size());
    }
    return text.substr(0, end);
}

std::u16string_view LastWords(std::u16string_view text, std::size_t count) {
    std::size_t start = text.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = text.find_last_not_of(u' ', start == 0 ? 0 : start - 1);
        if (start == 0 || end == std::u16string_view::npos) break;
        const std::size_t blank = text.find_last_of(u' ', end);
        start = blank == std::u16string_view::npos ? 0 : blank + 1;
    }
    return text.substr(start);
}

// Unchanged words: only those next to a change, the rest as an ellipsis. The text's first
// segment keeps only its end, its last segment only its beginning.
void AppendSame(const DiffSegment& segment, bool first, bool last, std::u16string& html) {
    const std::size_t keepStart = first ? 0 : kContextWords, keepEnd = last ? 0 : kContextWords;
    if (segment.words <= keepStart + keepEnd + 1) {
        AppendWords(segment.text, html);
        return;
    }
    AppendWords(FirstWords(segment.text, keepStart), html);
    if (keepStart) html += u' ';
    html += u"<span class=\"aus\">…</span>";
    if (keepEnd) html += u' ';
    AppendWords(LastWords(segment.text, keepEnd), html);
}

void AppendChanged(const DiffSegment& segment, std::u16string& html) {
    const bool deleted = segment.kind == DiffSegment::Kind::Deleted;
    html += deleted ? u"<del>" : u"<ins>";
    const std::size_t shown = std::min(segment.words, kMaxChangedWords);
    AppendWords(FirstWords(segment.text, shown), html);
    if (shown < segment.words)
        html += u" <span class=\"aus\">… (" + GroupedNumber(segment.words - shown) + u" weitere Wörter)</span>";
    html += deleted ? u"</del>" : u"</ins>";
}

std::size_t Characters(const DiffSegment& segment) { return WordCharacters(segment.text); }

// "120 Wörter gelöscht (834 Zeichen), 98 eingefügt (701 Zeichen)": what a folded run holds.
std::u16string RunSize(Segments::const_iterator from, Segments::const_iterator to) {
    std::size_t words[2] = {}, characters[2] = {};
    for (auto it = from; it != to; ++it) {
        const int side = it->kind == DiffSegment::Kind::Deleted ? 0 : 1;
        words[side] += it->words;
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
    for (auto it = from; it != to; ++it) words += it->words;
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
        html += u"<p class=\"hinweis\">Die Seite hat sich so stark geändert, dass sie nur an den Wörtern verglichen "
                u"wurde, die auf beiden Seiten einmal vorkommen; was dazwischen anders ist, erscheint als Ganzes "
                u"gelöscht und eingefügt. Die gezählten Zeichen sind daher höchstens so viele wie angegeben.</p>\n";
    return html;
}

}  // namespace orvelle::check
