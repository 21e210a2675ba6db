#include "check/visible_text.h"

#include "check/html_entities.h"

#include <algorithm>
#include <iterator>

namespace orvelle::check {
namespace {

// Elements that stand apart from the text around them, after the HTML rendering rules: those
// displayed as blocks, list items and the parts of a table, line breaks and rules, and the boxes
// that take a place in the line (images and other embedded content, form controls). The head and
// its title count as a block of their own. Every other element (<b>, <a>, <span>, <acronym>,
// <label>, <nobr>, unknown ones) is inline and never splits a word; nor do comments, and nor do
// scripts and styles, which are not displayed at all. Sorted, for the binary search.
constexpr std::u16string_view kBreakingElements[] = {
    u"address", u"article", u"aside", u"audio", u"blockquote", u"body", u"br", u"button", u"canvas",
    u"caption", u"center", u"col", u"colgroup", u"dd", u"details", u"dialog", u"dir", u"div", u"dl",
    u"dt", u"embed", u"fieldset", u"figcaption", u"figure", u"footer", u"form", u"frame",
    u"frameset", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"head", u"header", u"hgroup", u"hr",
    u"html", u"iframe", u"img", u"input", u"legend", u"li", u"listing", u"main", u"menu", u"meter",
    u"nav", u"object", u"ol", u"optgroup", u"option", u"p", u"plaintext", u"pre", u"progress",
    u"search", u"section", u"select", u"summary", u"svg", u"table", u"tbody", u"td", u"textarea",
    u"tfoot", u"th", u"thead", u"title", u"tr", u"ul", u"video", u"xmp",
};
static_assert(std::is_sorted(std::begin(kBreakingElements), std::end(kBreakingElements)));

// Elements whose content no reader sees: it is not even read as tags. (A browser runs scripts, so
// it shows no <noscript>; an <iframe> shows another page, not its content.)
constexpr std::u16string_view kHiddenContent[] = {
    u"iframe", u"noembed", u"noframes", u"noscript", u"script", u"style", u"template",
};

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetterOrDigit(char16_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

// White space between a tag's attributes.
bool IsTagWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

bool IsWhiteSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' ||
           c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

template <std::size_t N>
bool IsOneOf(std::u16string_view name, const std::u16string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

bool BreaksTheText(std::u16string_view name) {
    return std::binary_search(std::begin(kBreakingElements), std::end(kBreakingElements), name);
}

int DigitValue(char16_t c, int base) {
    int value = -1;
    if (IsAsciiDigit(c)) value = c - u'0';
    else if (c >= u'a' && c <= u'f') value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') value = c - u'A' + 10;
    return value < base ? value : -1;
}

}  // namespace

void VisibleTextBuilder::Append(std::u16string_view html) {
    for (const char16_t c : html) Step(c);
}

std::u16string VisibleTextBuilder::Finish() {
    switch (state_) {
    case State::LessThan: Character(u'<'); break;
    case State::EndTagOpen:
        Character(u'<');
        Character(u'/');
        break;
    case State::Reference: EndReference(); break;
    case State::NumericReference: EndNumericReference(); break;
    default: break;  // a tag, comment or script left open takes the rest of the page
    }
    state_ = State::Text;
    return std::move(text_);
}

// A visible character: every run of white space becomes one blank, none at either end.
void VisibleTextBuilder::Character(char16_t c) {
    if (IsWhiteSpace(c)) {
        Break();
    } else if (c != 0xAD) {  // a soft hyphen shows only where a line happens to end
        if (blankPending_ && !text_.empty()) text_ += u' ';
        blankPending_ = false;
        text_ += c;
    }
}

void VisibleTextBuilder::Step(char16_t c) {
    switch (state_) {
    case State::Text: StepText(c); return;
    case State::LessThan: StepLessThan(c); return;
    case State::MarkupOpen: StepMarkupOpen(c); return;
    case State::EndTagOpen:
        if (IsAsciiLetter(c)) StartTagName(c);
        else state_ = c == u'>' ? State::Text : State::BogusComment;  // "</>" is nothing at all
        return;
    case State::TagName: StepTagName(c); return;
    case State::Attributes: StepAttributes(c); return;
    case State::BogusComment:
        if (c == u'>') state_ = State::Text;
        return;
    case State::Comment: StepComment(c); return;
    case State::HiddenContent: StepHiddenContent(c); return;
    case State::Reference: StepReference(c); return;
    case State::NumericReference: StepNumericReference(c); return;
    }
}

void VisibleTextBuilder::StepText(char16_t c) {
    if (c == u'<') {
        state_ = State::LessThan;
    } else if (c == u'&') {
        state_ = State::Reference;
        characterReference_[0] = c;
        characterReferenceLength_ = 1;
    } else {
        Character(c);
    }
}

void VisibleTextBuilder::StepLessThan(char16_t c) {
    closingTag_ = false;
    endOfHiddenContent_ = false;
    if (c == u'!') {
        state_ = State::MarkupOpen;
        dashes_ = 0;
    } else if (c == u'/') {
        state_ = State::EndTagOpen;
        closingTag_ = true;
    } else if (IsAsciiLetter(c)) {
        StartTagName(c);
    } else if (c == u'?') {
        state_ = State::BogusComment;  // <?xml ...?>
    } else {
        Character(u'<');  // a '<' that opens nothing is text
        state_ = State::Text;
        Step(c);
    }
}

// After "<!": a comment when "--" follows, else (<!DOCTYPE ...>, <![CDATA[...]]>) nothing up to
// the next '>'.
void VisibleTextBuilder::StepMarkupOpen(char16_t c) {
    if (c == u'-' && ++dashes_ == 2) {
        state_ = State::Comment;
        dashes_ = 2;  // "<!-->" and "<!--->" end at once
        bang_ = false;
    } else if (c != u'-') {
        state_ = c == u'>' ? State::Text : State::BogusComment;
    }
}

void VisibleTextBuilder::StartTagName(char16_t first) {
    state_ = State::TagName;
    tagNameLength_ = 0;
    tagNameTooLong_ = false;
    attribute_ = Attribute::Outside;
    quote_ = 0;
    StepTagName(first);
}

void VisibleTextBuilder::StepTagName(char16_t c) {
    if (IsTagWhiteSpace(c) || c == u'/') {
        state_ = State::Attributes;
    } else if (c == u'>') {
        TagEnded();
    } else if (tagNameLength_ < kMaxTagName) {
        tagName_[tagNameLength_++] = LowerAscii(c);
    } else {
        tagNameTooLong_ = true;
    }
}

// Up to the tag's '>', which a quoted attribute value may hold.
void VisibleTextBuilder::StepAttributes(char16_t c) {
    if (quote_) {
        if (c == quote_) quote_ = 0;
        return;
    }
    if (c == u'>') {
        TagEnded();
        return;
    }
    switch (attribute_) {
    case Attribute::Outside:
        if (c == u'=') attribute_ = Attribute::BeforeValue;
        break;
    case Attribute::BeforeValue:
        if (c == u'"' || c == u'\'') {
            quote_ = c;
            attribute_ = Attribute::Outside;
        } else if (!IsTagWhiteSpace(c)) {
            attribute_ = Attribute::Unquoted;
        }
        break;
    case Attribute::Unquoted:
        if (IsTagWhiteSpace(c)) attribute_ = Attribute::Outside;
        break;
    }
}

// Up to "-->", or "--!>".
void VisibleTextBuilder::StepComment(char16_t c) {
    if (c == u'>' && dashes_ >= 2) {
        state_ = State::Text;
    } else if (c == u'-') {
        dashes_ = bang_ ? 1 : dashes_ + 1;
        bang_ = false;
    } else if (c == u'!' && dashes_ >= 2 && !bang_) {
        bang_ = true;
    } else {
        dashes_ = 0;
        bang_ = false;
    }
}

// Up to "</" and the element's name, in any case, followed by white space, '/' or '>'.
void VisibleTextBuilder::StepHiddenContent(char16_t c) {
    const std::size_t endTagLength = tagNameLength_ + 2;
    if (endTagMatched_ == endTagLength) {
        if (IsTagWhiteSpace(c) || c == u'/' || c == u'>') {
            state_ = State::Attributes;
            endOfHiddenContent_ = true;
            attribute_ = Attribute::Outside;
            quote_ = 0;
            StepAttributes(c);
            return;
        }
        endTagMatched_ = 0;
    }
    const char16_t needed = endTagMatched_ == 0 ? u'<' : endTagMatched_ == 1 ? u'/' : tagName_[endTagMatched_ - 2];
    if (LowerAscii(c) == needed) ++endTagMatched_;
    else endTagMatched_ = c == u'<' ? 1 : 0;
}

void VisibleTextBuilder::StepReference(char16_t c) {
    if (characterReferenceLength_ == 1 && c == u'#') {
        state_ = State::NumericReference;
        hexMarker_ = 0;
        numericDigits_ = false;
        numericCode_ = 0;
    } else if (IsAsciiLetterOrDigit(c) && characterReferenceLength_ + 1 < kMaxReference) {
        characterReference_[characterReferenceLength_++] = c;
    } else if (c == u';') {
        characterReference_[characterReferenceLength_++] = c;
        EndReference();
    } else {
        EndReference();
        Step(c);
    }
}

void VisibleTextBuilder::StepNumericReference(char16_t c) {
    const int base = hexMarker_ ? 16 : 10;
    if (!numericDigits_ && !hexMarker_ && (c == u'x' || c == u'X')) {
        hexMarker_ = c;
    } else if (const int digit = DigitValue(c, base); digit >= 0) {
        numericDigits_ = true;
        // Saturate: any number beyond U+10FFFF reads as the replacement character anyway.
        numericCode_ = std::min<char32_t>(numericCode_ * base + static_cast<char32_t>(digit), 0x110000);
    } else {
        const bool semicolonTaken = c == u';' && numericDigits_;
        EndNumericReference();
        if (!semicolonTaken) Step(c);
    }
}

void VisibleTextBuilder::TagEnded() {
    state_ = State::Text;
    const std::u16string_view name =
        tagNameTooLong_ ? std::u16string_view() : std::u16string_view(tagName_, tagNameLength_);
    if (!endOfHiddenContent_ && !closingTag_ && IsOneOf(name, kHiddenContent)) {
        state_ = State::HiddenContent;
        endTagMatched_ = 0;
    } else if (BreaksTheText(name)) {
        Break();
    }
}

// The name after '&' ends: its characters, or the '&' and the name as they stand when no known
// reference begins there.
void VisibleTextBuilder::EndReference() {
    state_ = State::Text;
    const std::u16string_view reference(characterReference_, characterReferenceLength_);
    std::u16string decoded;
    const std::size_t used = DecodeCharacterReference(reference, 0, decoded);
    for (const char16_t d : decoded) Character(d);
    for (const char16_t c : reference.substr(used)) Character(c);
}

void VisibleTextBuilder::EndNumericReference() {
    state_ = State::Text;
    if (!numericDigits_) {
        Character(u'&');
        Character(u'#');
        if (hexMarker_) Character(hexMarker_);
        return;
    }
    std::u16string decoded;
    AppendCodePoint(numericCode_, decoded);
    for (const char16_t d : decoded) Character(d);
}

std::u16string VisibleText(std::u16string_view html) {
    VisibleTextBuilder builder;
    builder.Append(html);
    return builder.Finish();
}

}  // namespace orvelle::check
