// The visible text of any page: the same for every way the page is cut into pieces, never
// longer than the page, free of what scripts and styles hold, with no reference left that the
// table knows, and unchanged when read again where it holds no markup.
#include "check/html_entities.h"
#include "check/visible_text.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

#include <cstddef>
#include <string>

using namespace orvelle;

namespace {

std::u16string Without(std::u16string text, std::u16string_view units) {
    std::erase_if(text, [&](char16_t c) { return units.find(c) != std::u16string_view::npos; });
    return text;
}

// The page in pieces of 1 to 7 units, their lengths drawn from the page itself.
std::u16string InPieces(std::u16string_view html) {
    check::VisibleTextBuilder builder;
    std::size_t at = 0;
    for (std::size_t step = 0; at < html.size(); ++step) {
        const std::size_t length = 1 + (html[step % html.size()] + step) % 7;
        builder.Append(fuzz::ExactText(html.substr(at, length)));
        at += length;
    }
    return builder.Finish();
}

void CheckCuts(std::u16string_view html, const std::u16string& text) {
    FUZZ_CHECK(text.size() <= html.size());
    FUZZ_CHECK(InPieces(html) == text);
    check::VisibleTextBuilder halves;
    halves.Append(fuzz::ExactText(html.substr(0, html.size() / 2)));
    halves.Append(fuzz::ExactText(html.substr(html.size() / 2)));
    FUZZ_CHECK(halves.Finish() == text);
}

// Plain text before it (no '<': the reader is in the text when the element opens), anything
// without '/' inside it (so its end tag cannot occur early), anything after it: the element's
// content never shows.
void CheckHiddenContent(const std::u16string& before, const std::u16string& inside, const std::u16string& after,
                        bool style) {
    const std::u16string plain = Without(before, u"<");
    const std::u16string open = style ? u"<STYLE media=\"x>y\">" : u"<script type=text/javascript>";
    const std::u16string close = style ? u"</style >" : u"</SCRIPT>";
    FUZZ_CHECK(check::VisibleText(plain + open + Without(inside, u"/") + close + after) ==
               check::VisibleText(plain + open + close + after));
}

// In plain text that cannot make a reference's start ('&', '#', ';' and "fj" come from "amp",
// "num", "semi", "fjlig") nor hide what follows one (a soft hyphen), every '&' left in the
// text begins no name the table knows.
void CheckNoKnownReferenceLeft(std::u16string html) {
    html = Without(html, u"<\u00AD");
    for (const std::u16string_view name : {u"amp", u"AMP", u"num", u"semi", u"fjlig"}) {
        for (std::size_t at = html.find(name); at != std::u16string::npos; at = html.find(name, at)) html[at] = u'_';
    }
    const std::u16string text = check::VisibleText(fuzz::ExactText(html));
    for (std::size_t at = text.find(u'&'); at != std::u16string::npos; at = text.find(u'&', at + 1)) {
        std::u16string decoded;
        FUZZ_CHECK(text.substr(at, 2) == u"&#" || check::DecodeCharacterReference(text, at, decoded) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz::UnitsOf(data, size);
    const std::u16string text = check::VisibleText(fuzz::ExactText(units));
    CheckCuts(units, text);
    if (text.find_first_of(u"<&") == std::u16string::npos) FUZZ_CHECK(check::VisibleText(text) == text);

    const auto pieces = fuzz::Pieces(units, 3);
    CheckHiddenContent(pieces[0], pieces[1], pieces[2], size % 2 == 0);
    CheckNoKnownReferenceLeft(units);
    return 0;
}
