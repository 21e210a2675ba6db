#include "check/visible_text.h"

#include "check/html_entities.h"

#include <algorithm>
#include <iterator>

namespace orvelle::check {
namespace {

// Tags inside a line of text: they neither start nor end a word.
constexpr std::u16string_view kInlineTags[] = {
    u"a",   u"abbr", u"b",    u"bdi",    u"bdo",  u"big", u"cite", u"code", u"data", u"del",
    u"dfn", u"em",   u"font", u"i",      u"ins",  u"kbd", u"mark", u"q",    u"s",    u"samp",
    u"small", u"span", u"strike", u"strong", u"sub", u"sup", u"time", u"tt", u"u", u"var", u"wbr",
};

// Elements whose content no reader sees.
constexpr std::u16string_view kHiddenContent[] = {u"script", u"style", u"template"};

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetterOrDigit(char16_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

bool IsWhiteSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' ||
           c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

template <std::size_t N>
bool IsOneOf(std::u16string_view name, const std::u16string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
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
    case State::Text:
        if (c == u'<') {
            state_ = State::LessThan;
            Remember(c);
        } else if (c == u'&') {
            state_ = State::Reference;
            characterReference_[0] = c;
            characterReferenceLength_ = 1;
        } else {
            Character(c);
        }
        return;
    case State::LessThan:
        tagNameLength_ = 0;
        tagNameTooLong_ = false;
        closingTag_ = c == u'/';
        endOfHiddenContent_ = false;
        quote_ = 0;
        if (c == u'!') {
            state_ = State::MarkupOpen;
            dashes_ = 0;
        } else if (c == u'/' || IsAsciiLetter(c)) {
            state_ = State::TagName;
            if (c != u'/') tagName_[tagNameLength_++] = LowerAscii(c);
        } else if (c == u'?') {
            state_ = State::TagBody;
        } else {
            Character(u'<');  // a '<' that opens nothing is text
            state_ = State::Text;
            Step(c);
            return;
        }
        Remember(c);
        return;
    case State::MarkupOpen:
        if (c == u'-' && ++dashes_ == 2) {
            state_ = State::Comment;
            dashes_ = 0;
            Remember(c);
        } else if (c != u'-') {
            state_ = State::TagBody;  // <!DOCTYPE ...> and the like
            StepTagBody(c);
        } else {
            Remember(c);
        }
        return;
    case State::TagName:
        if (IsAsciiLetterOrDigit(c)) {
            if (tagNameLength_ < kMaxTagName) tagName_[tagNameLength_++] = LowerAscii(c);
            else tagNameTooLong_ = true;
            Remember(c);
        } else {
            state_ = State::TagBody;
            StepTagBody(c);
        }
        return;
    case State::TagBody: StepTagBody(c); return;
    case State::Comment:
        if (c == u'>' && dashes_ >= 2) {
            state_ = State::Text;
            Break();
        }
        dashes_ = c == u'-' ? dashes_ + 1 : 0;
        return;
    case State::HiddenContent: {
        // Looking for "</" and the element's name, letters in any case.
        const char16_t needed = endTagMatched_ < 2 ? (endTagMatched_ == 0 ? u'<' : u'/')
                                                      : tagName_[endTagMatched_ - 2];
        if (LowerAscii(c) == needed) ++endTagMatched_;
        else endTagMatched_ = c == u'<' ? 1 : 0;
        Remember(c);
        if (endTagMatched_ == tagNameLength_ + 2) {
            state_ = State::TagBody;
            endOfHiddenContent_ = true;
            quote_ = 0;
        }
        return;
    }
    case State::Reference:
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
        return;
    case State::NumericReference: {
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
        return;
    }
    }
}

void VisibleTextBuilder::StepTagBody(char16_t c) {
    if (quote_) {
        if (c == quote_) quote_ = 0;
    } else if (c == u'"' || c == u'\'') {
        // Only a quote that opens an attribute value counts, so a stray one cannot hide the rest
        // of the page.
        if (last_ == u'=' || (last_ == u' ' && beforeLast_ == u'=')) quote_ = c;
    } else if (c == u'>') {
        TagEnded();
        return;
    }
    Remember(c);
}

void VisibleTextBuilder::TagEnded() {
    const std::u16string_view name =
        tagNameTooLong_ ? std::u16string_view() : std::u16string_view(tagName_, tagNameLength_);
    if (!endOfHiddenContent_ && !closingTag_ && IsOneOf(name, kHiddenContent)) {
        state_ = State::HiddenContent;
        endTagMatched_ = 0;
        return;
    }
    if (!IsOneOf(name, kInlineTags)) Break();
    state_ = State::Text;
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
