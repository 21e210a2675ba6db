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

// Elements that never have content: a hidden one hides nothing after it.
constexpr std::u16string_view kVoidElements[] = {
    u"area", u"base", u"br", u"col", u"embed", u"hr", u"img", u"input", u"link", u"meta", u"param",
    u"source", u"track", u"wbr",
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

// A list's size attribute as a browser reads it: the digits it begins with (after blanks).
unsigned ListSize(std::u16string_view value) {
    std::size_t i = 0;
    while (i < value.size() && IsTagWhiteSpace(value[i])) ++i;
    unsigned size = 0;
    for (; i < value.size() && IsAsciiDigit(value[i]) && size < 1000; ++i) size = size * 10 + (value[i] - u'0');
    return size;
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
    case State::LiteralContent: FlushLiteralMatch(); break;
    default: break;  // a tag, comment or script left open takes the rest of the page
    }
    state_ = State::Text;
    return std::move(text_);
}

// A character of the page's text, shown unless an element around it hides it.
void VisibleTextBuilder::Character(char16_t c) {
    if (Shown()) ShownCharacter(c);
}

bool VisibleTextBuilder::Shown() const {
    if (skipCount_ > 0 && !(skips_[skipCount_ - 1].details && skips_[skipCount_ - 1].summary)) return false;
    return select_ == SelectKind::None || optionShown_;
}

// A visible character: every run of white space becomes one blank, none at either end.
void VisibleTextBuilder::ShownCharacter(char16_t c) {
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
    case State::LiteralContent: StepLiteralContent(c); return;
    case State::Reference: StepReference(c); return;
    case State::NumericReference: StepNumericReference(c); return;
    }
}

void VisibleTextBuilder::StepText(char16_t c) {
    if (c == u'<') {
        state_ = State::LessThan;
    } else if (c == u'&') {
        state_ = State::Reference;
        afterReference_ = State::Text;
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
    ResetAttributes();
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

void VisibleTextBuilder::ResetAttributes() {
    attribute_ = Attribute::Outside;
    quote_ = 0;
    known_ = Known::Other;
    hiddenAttribute_ = selected_ = open_ = multiple_ = hasValue_ = false;
    displayNone_ = visibilityHidden_ = false;
    declarationLength_ = 0;
    declarationTooLong_ = false;
    type_.clear();
    size_.clear();
    value_.clear();
}

// Up to the tag's '>', which a quoted attribute value may hold.
void VisibleTextBuilder::StepAttributes(char16_t c) {
    if (quote_) {
        if (c == quote_) {
            quote_ = 0;
            if (known_ == Known::Style) StyleDeclarationEnded();
        } else {
            AttributeValueCharacter(c);
        }
        return;
    }
    if (c == u'>') {
        if (attribute_ == Attribute::Name) AttributeNameEnded();
        if (attribute_ == Attribute::Unquoted && known_ == Known::Style) StyleDeclarationEnded();
        TagEnded();
        return;
    }
    switch (attribute_) {
    case Attribute::Outside:
        if (c == u'=') {
            attribute_ = Attribute::BeforeValue;
        } else if (!IsTagWhiteSpace(c) && c != u'/') {
            attribute_ = Attribute::Name;
            attributeNameLength_ = 0;
            attributeNameTooLong_ = false;
            StepAttributes(c);
        }
        break;
    case Attribute::Name:
        if (c == u'=' || IsTagWhiteSpace(c) || c == u'/') {
            AttributeNameEnded();
            attribute_ = c == u'=' ? Attribute::BeforeValue : Attribute::Outside;
        } else if (attributeNameLength_ < kMaxTagName) {
            attributeName_[attributeNameLength_++] = LowerAscii(c);
        } else {
            attributeNameTooLong_ = true;
        }
        break;
    case Attribute::BeforeValue:
        if (c == u'"' || c == u'\'') {
            quote_ = c;
            attribute_ = Attribute::Outside;
        } else if (!IsTagWhiteSpace(c)) {
            attribute_ = Attribute::Unquoted;
            AttributeValueCharacter(c);
        }
        break;
    case Attribute::Unquoted:
        if (IsTagWhiteSpace(c)) {
            attribute_ = Attribute::Outside;
            if (known_ == Known::Style) StyleDeclarationEnded();
        } else {
            AttributeValueCharacter(c);
        }
        break;
    }
}

// A name read whole: a flag such as `hidden` counts with any value or none; the value of the
// others is read as it comes.
void VisibleTextBuilder::AttributeNameEnded() {
    const std::u16string_view name =
        attributeNameTooLong_ ? std::u16string_view() : std::u16string_view(attributeName_, attributeNameLength_);
    known_ = Known::Other;
    if (name == u"hidden") hiddenAttribute_ = true;
    else if (name == u"selected") selected_ = true;
    else if (name == u"open") open_ = true;
    else if (name == u"multiple") multiple_ = true;
    else if (name == u"style") known_ = Known::Style, displayNone_ = visibilityHidden_ = false;
    else if (name == u"type") known_ = Known::Type, type_.clear();
    else if (name == u"size") known_ = Known::Size, size_.clear();
    else if (name == u"value") known_ = Known::Value, value_.clear(), hasValue_ = true;
}

void VisibleTextBuilder::AttributeValueCharacter(char16_t c) {
    switch (known_) {
    case Known::Other: return;
    case Known::Style:
        if (c == u';') StyleDeclarationEnded();
        else if (IsTagWhiteSpace(c)) return;
        else if (declarationLength_ < kMaxDeclaration) declaration_[declarationLength_++] = LowerAscii(c);
        else declarationTooLong_ = true;
        return;
    case Known::Type:
        if (type_.size() < kMaxTagName) type_ += LowerAscii(c);
        return;
    case Known::Size:
        if (size_.size() < kMaxTagName) size_ += c;
        return;
    case Known::Value:
        if (value_.size() < kMaxValue) value_ += c;
        return;
    }
}

// One declaration of an inline style, read without its blanks and in lower case: the last one
// about display or visibility decides, and "!important" changes nothing in a style of its own.
void VisibleTextBuilder::StyleDeclarationEnded() {
    std::u16string_view declaration(declaration_, declarationLength_);
    const bool tooLong = declarationTooLong_;
    declarationLength_ = 0;
    declarationTooLong_ = false;
    if (tooLong) return;
    if (declaration.ends_with(u"!important")) declaration.remove_suffix(10);
    if (declaration.starts_with(u"display:")) displayNone_ = declaration == u"display:none";
    else if (declaration.starts_with(u"visibility:"))
        visibilityHidden_ = declaration == u"visibility:hidden" || declaration == u"visibility:collapse";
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
            ResetAttributes();
            StepAttributes(c);
            return;
        }
        endTagMatched_ = 0;
    }
    const char16_t needed = endTagMatched_ == 0 ? u'<' : endTagMatched_ == 1 ? u'/' : tagName_[endTagMatched_ - 2];
    if (LowerAscii(c) == needed) ++endTagMatched_;
    else endTagMatched_ = c == u'<' ? 1 : 0;
}

// As hidden content, but every character that does not end the element is text as it stands.
void VisibleTextBuilder::StepLiteralContent(char16_t c) {
    const std::size_t endTagLength = tagNameLength_ + 2;
    if (endTagMatched_ == endTagLength) {
        if (IsTagWhiteSpace(c) || c == u'/' || c == u'>') {
            endTagMatched_ = 0;
            state_ = State::Attributes;
            endOfHiddenContent_ = true;
            ResetAttributes();
            StepAttributes(c);
            return;
        }
        FlushLiteralMatch();
    }
    const char16_t needed = endTagMatched_ == 0 ? u'<' : endTagMatched_ == 1 ? u'/' : tagName_[endTagMatched_ - 2];
    if (LowerAscii(c) == needed) {
        literalMatch_[endTagMatched_++] = c;
        return;
    }
    FlushLiteralMatch();
    if (c == u'<') {
        literalMatch_[endTagMatched_++] = c;
    } else if (c == u'&' && literalReferences_) {
        state_ = State::Reference;
        afterReference_ = State::LiteralContent;
        characterReference_[0] = c;
        characterReferenceLength_ = 1;
    } else {
        Character(c);
    }
}

// The start of an end tag that turned out to be text.
void VisibleTextBuilder::FlushLiteralMatch() {
    for (std::size_t i = 0; i < endTagMatched_; ++i) Character(literalMatch_[i]);
    endTagMatched_ = 0;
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
    const bool start = !endOfHiddenContent_ && !closingTag_;
    UpdateVisibility(name, start);
    UpdateSelect(name, start);
    if (start && IsOneOf(name, kHiddenContent)) {
        state_ = State::HiddenContent;
        endTagMatched_ = 0;
        return;
    }
    if (BreaksTheText(name)) Break();
    if (start && name == u"input") ShowButtonLabel();
    if (start && (name == u"textarea" || name == u"xmp")) {
        state_ = State::LiteralContent;
        literalReferences_ = name == u"textarea";
        endTagMatched_ = 0;
    }
}

// Elements that hide their content: one that begins where the text is shown is skipped up to
// its end tag, counting the elements of its name opened and closed inside it.
void VisibleTextBuilder::UpdateVisibility(std::u16string_view name, bool start) {
    Skip* top = skipCount_ > 0 ? &skips_[skipCount_ - 1] : nullptr;
    const bool sameName = top && name == std::u16string_view(top->name, top->length);
    if (!start) {
        if (!top) return;
        if (sameName) {
            if (--top->depth == 0) --skipCount_;
        } else if (top->details && top->depth == 1 && name == u"summary") {
            top->summary = false;
        }
        return;
    }
    const bool hiddenByItself = hiddenAttribute_ || displayNone_ || visibilityHidden_;
    const bool closedDetails = name == u"details" && !open_;
    if (Shown() && (hiddenByItself || closedDetails) && !IsOneOf(name, kVoidElements) && !name.empty() &&
        skipCount_ < kMaxSkips) {
        Skip& skip = skips_[skipCount_++];
        std::copy(name.begin(), name.end(), skip.name);
        skip.length = name.size();
        skip.depth = 1;
        skip.details = !hiddenByItself;
        skip.summary = skip.summaryRead = false;
    } else if (sameName) {
        ++top->depth;
    } else if (top && top->details && top->depth == 1 && name == u"summary" && !top->summaryRead) {
        // Only the first is the summary a closed <details> shows.
        top->summary = top->summaryRead = true;
    }
}

// Which options of a list are shown. A drop-down shows one: the first until a selected one
// comes, which then takes its place, as a later selected one takes that one's.
void VisibleTextBuilder::UpdateSelect(std::u16string_view name, bool start) {
    if (name == u"select") {
        select_ = SelectKind::None;
        optionShown_ = false;
        if (!start) return;
        select_ = multiple_ || ListSize(size_) > 1 ? SelectKind::ListBox : SelectKind::DropDown;
        options_ = 0;
        selectStart_ = text_.size();
        selectStartBlank_ = blankPending_;
        return;
    }
    if (select_ == SelectKind::None || (name != u"option" && name != u"optgroup")) return;
    optionShown_ = false;
    if (!start || name != u"option") return;
    if (select_ == SelectKind::ListBox) {
        optionShown_ = true;
    } else if (selected_) {
        text_.resize(selectStart_);
        blankPending_ = selectStartBlank_;
        optionShown_ = true;
    } else {
        optionShown_ = ++options_ == 1;
    }
}

// A button of a form shows the value it is given as its label.
void VisibleTextBuilder::ShowButtonLabel() {
    if (!hasValue_ || hiddenAttribute_ || displayNone_ || visibilityHidden_) return;
    if (type_ != u"button" && type_ != u"submit" && type_ != u"reset") return;
    std::u16string label;
    for (std::size_t i = 0; i < value_.size();) {
        const std::size_t used = value_[i] == u'&' ? DecodeCharacterReference(value_, i, label) : 0;
        if (used == 0) label += value_[i++];
        else i += used;
    }
    for (const char16_t c : label) Character(c);
    Break();
}

// The name after '&' ends: its characters, or the '&' and the name as they stand when no known
// reference begins there.
void VisibleTextBuilder::EndReference() {
    state_ = afterReference_;
    const std::u16string_view reference(characterReference_, characterReferenceLength_);
    std::u16string decoded;
    const std::size_t used = DecodeCharacterReference(reference, 0, decoded);
    for (const char16_t d : decoded) Character(d);
    for (const char16_t c : reference.substr(used)) Character(c);
}

void VisibleTextBuilder::EndNumericReference() {
    state_ = afterReference_;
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
