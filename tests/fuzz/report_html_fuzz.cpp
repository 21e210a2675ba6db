// The report on any names, addresses, failure details, notes, keys and histories, with the
// change fragment made by ChangeHtml from any two texts: name U+FFFF address U+FFFF detail U+FFFF
// note U+FFFF text seen U+FFFF text fetched U+FFFF key U+FFFF numbers (each unit one: the result,
// the sizes, then one check of the history each). Whatever they hold, the report holds only the
// elements and attributes its template writes, no control character, and no id twice.
#include "check/change_html.h"
#include "check/check_history.h"
#include "check/report_html.h"
#include "check/web_address.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

#include <set>

using namespace orvelle;

namespace {

const std::set<std::u16string_view> kElements = {
    u"!DOCTYPE", u"html", u"head", u"meta", u"title", u"style", u"body", u"h1", u"h2", u"p", u"ul", u"li",
    u"a", u"div", u"section", u"table", u"thead", u"tbody", u"tr", u"th", u"td", u"strong", u"span", u"br",
    u"del", u"ins", u"details", u"summary", u"svg", u"rect"};
const std::set<std::u16string_view> kAttributes = {
    u"lang", u"charset", u"name", u"content", u"id", u"class", u"href", u"colspan", u"role", u"width",
    u"height", u"viewBox", u"aria-label", u"x", u"y",
    u"html"};  // the doctype's word

// An address the report links to: http or https, the scheme in any case.
bool IsWebLink(std::u16string_view value) {
    std::u16string scheme(value.substr(0, value.find(u':')));
    for (char16_t& c : scheme)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return scheme == u"http" || scheme == u"https";
}

bool NameCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'!';
}

// Every "<" opens a tag of the template: its name and its attributes' names are known, and each
// value is quoted and free of quotes. Returns the ids.
std::vector<std::u16string> CheckTags(std::u16string_view html) {
    std::vector<std::u16string> ids;
    for (std::size_t at = html.find(u'<'); at != std::u16string_view::npos; at = html.find(u'<', at)) {
        std::size_t i = at + 1;
        if (i < html.size() && html[i] == u'/') ++i;
        const std::size_t nameStart = i;
        while (i < html.size() && NameCharacter(html[i])) ++i;
        FUZZ_CHECK(kElements.count(html.substr(nameStart, i - nameStart)) == 1);
        for (;;) {
            while (i < html.size() && html[i] == u' ') ++i;
            FUZZ_CHECK(i < html.size());
            if (html[i] == u'>') break;
            if (html[i] == u'/' && i + 1 < html.size() && html[i + 1] == u'>') { ++i; break; }
            const std::size_t attributeStart = i;
            while (i < html.size() && NameCharacter(html[i])) ++i;
            const std::u16string_view attribute = html.substr(attributeStart, i - attributeStart);
            FUZZ_CHECK(kAttributes.count(attribute) == 1);
            if (i < html.size() && html[i] == u'=') {
                FUZZ_CHECK(i + 1 < html.size() && html[i + 1] == u'"');
                const std::size_t end = html.find(u'"', i + 2);
                FUZZ_CHECK(end != std::u16string_view::npos);
                const std::u16string_view value = html.substr(i + 2, end - i - 2);
                FUZZ_CHECK(value.find(u'<') == std::u16string_view::npos);
                if (attribute == u"id") ids.emplace_back(value);
                if (attribute == u"href") FUZZ_CHECK(value.substr(0, 1) == u"#" || IsWebLink(value));
                i = end + 1;
            }
        }
        at = i + 1;
    }
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz::UnitsOf(data, size);
    const std::vector<std::u16string> pieces = fuzz::Pieces(units, 8);
    const std::u16string_view numbers = pieces[7];
    const auto number = [&](std::size_t i) -> std::size_t { return i < numbers.size() ? numbers[i] : 0; };

    check::ReportEntry entry;
    entry.name = pieces[0];
    entry.address = pieces[1];
    const check::WebAddress address = check::ParseWebAddress(pieces[1]);
    if (address.kind == check::AddressKind::Web) entry.link = address.url;
    entry.state.result = static_cast<check::CheckResult>(number(0) % 6);
    entry.state.detail = pieces[2];
    entry.notes = {pieces[3]};
    entry.key = pieces[6];
    entry.state.changeSize = number(1);
    entry.state.textLength = number(2);
    entry.state.failuresInRow = static_cast<int>(number(3));
    entry.state.lastCheck = static_cast<std::int64_t>(number(4)) * 1000;
    for (std::size_t i = 5; i < numbers.size() && i < 5 + check::kHistoryLength; ++i) {
        const auto outcome = static_cast<check::CheckRecord::Outcome>(numbers[i] % 3);
        // Only a change has a size.
        const std::size_t changeSize = outcome == check::CheckRecord::Outcome::Changed ? numbers[i] : 0;
        entry.state.history.push_back({static_cast<std::int64_t>(numbers[i]) * 60, outcome, changeSize});
    }
    const fuzz::ExactText before(pieces[4]), after(pieces[5]);
    entry.changeHtml = check::ChangeHtml(check::DiffWords(before, after));

    // The history reads back as it was written.
    const auto state = check::ParsePageState(check::ComposePageState(entry.state));
    FUZZ_CHECK(state && state->history == entry.state.history);

    // The same page twice (two entries of one address), and another that failed.
    check::ReportEntry failed = entry;
    failed.state.result = check::CheckResult::Failed;
    failed.state.changeSize = 0;
    const std::u16string html =
        check::ComposeReport({entry, entry, failed}, 1'800'000'000, [](std::int64_t t) { return std::u16string(u"t") + (t % 2 ? u"1" : u"0"); });

    for (char16_t c : html) FUZZ_CHECK(c == u'\n' || (c >= 0x20 && c != 0x7F && (c < 0x80 || c > 0x9F)));
    const std::vector<std::u16string> ids = CheckTags(html);
    FUZZ_CHECK(std::set<std::u16string>(ids.begin(), ids.end()).size() == ids.size());
    if (!entry.name.empty()) FUZZ_CHECK(html.find(check::EscapeHtml(entry.name)) != std::u16string::npos);
    return 0;
}
