#pragma once
// What a reader sees of a page: its text without scripts, styles, comments and tags, character
// references decoded, white space made single blanks. Changes are measured on this text, so
// that a new session id in a script or a reordered attribute raises no alarm.
//
// Hidden, as a browser hides them without style sheets: an element with the `hidden` attribute
// or an inline style "display: none" or "visibility: hidden" (with everything inside it); the
// content of a closed <details> but its <summary>; in a drop-down list (a <select> without
// `multiple` and without a size above 1) every option but the last one marked selected, or the
// first when none is (a list box shows all its options). Shown besides the text: the label of
// an <input type=button|submit|reset> from its value (a browser's default label when it has
// none is the browser's, not the page's, and is not counted); the content of <textarea> and
// <xmp> as it stands, markup included (a textarea's character references decoded).
#include "check/html_entity_table.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orvelle::check {

// Reads a page in pieces, as they arrive, one character at a time: besides the text it
// produces it keeps only a few characters of state (a character reference in progress, a tag's
// name), so a tag, comment or script that never ends costs no memory.
class VisibleTextBuilder {
public:
    // The page's HTML in pieces cut anywhere: inside a tag, a comment, a character reference,
    // a surrogate pair. The text is the same for every way of cutting it.
    void Append(std::u16string_view html);
    // The visible text of everything appended; the builder is spent afterwards.
    std::u16string Finish();

    // Longest tag name kept: no name the reader tells apart is longer.
    static constexpr std::size_t kMaxTagName = 10;
    // "&" and the longest reference name with its ';'.
    static constexpr std::size_t kMaxReference = 1 + kLongestReferenceName;

private:
    enum class State {
        Text,
        LessThan,          // "<"
        MarkupOpen,        // "<!", maybe "-"
        EndTagOpen,        // "</"
        TagName,
        Attributes,        // up to the tag's '>'
        BogusComment,      // <!DOCTYPE ...>, <?xml ...?>: up to the next '>'
        Comment,           // after "<!--"
        HiddenContent,     // a script's or style's content, up to its end tag
        LiteralContent,    // a textarea's or xmp's content: text up to its end tag
        Reference,         // after "&": a name in characterReference_
        NumericReference,  // after "&#", maybe "x"
    };
    enum class Attribute { Outside, Name, BeforeValue, Unquoted };
    // The attributes the reader acts on; every other one is passed over.
    enum class Known { Other, Style, Type, Value, Size };
    enum class SelectKind { None, DropDown, ListBox };
    // An element whose content is not shown, up to its end tag: the number of elements of the
    // same name open inside it, and for a closed <details> whether its <summary> is being read.
    struct Skip {
        char16_t name[kMaxTagName] = {};
        std::size_t length = 0;
        int depth = 1;
        bool details = false;
        bool summary = false;
        bool summaryRead = false;
    };
    static constexpr std::size_t kMaxSkips = 8;
    static constexpr std::size_t kMaxValue = 1024;  // characters of a button's label kept
    static constexpr std::size_t kMaxDeclaration = 32;

    void Step(char16_t c);
    void StepText(char16_t c);
    void StepLessThan(char16_t c);
    void StepMarkupOpen(char16_t c);
    void StartTagName(char16_t first);
    void StepTagName(char16_t c);
    void StepAttributes(char16_t c);
    void StepComment(char16_t c);
    void StepHiddenContent(char16_t c);
    void StepLiteralContent(char16_t c);
    void FlushLiteralMatch();
    void ResetAttributes();
    void AttributeNameEnded();
    void AttributeValueCharacter(char16_t c);
    void StyleDeclarationEnded();
    void UpdateVisibility(std::u16string_view name, bool start);
    void UpdateSelect(std::u16string_view name, bool start);
    void ShowButtonLabel();
    bool Shown() const;
    void StepReference(char16_t c);
    void StepNumericReference(char16_t c);
    void TagEnded();
    void EndReference();
    void EndNumericReference();
    void Character(char16_t c);
    void Break() { blankPending_ = true; }
    void ShownCharacter(char16_t c);

    std::u16string text_;
    bool blankPending_ = false;
    State state_ = State::Text;

    // The tag being read: its name in lower case (cut off beyond kMaxTagName, when it can no
    // longer name anything known), whether it closes an element, and where among its
    // attributes the reading stands.
    char16_t tagName_[kMaxTagName] = {};
    std::size_t tagNameLength_ = 0;
    bool tagNameTooLong_ = false;
    bool closingTag_ = false;
    bool endOfHiddenContent_ = false;
    Attribute attribute_ = Attribute::Outside;
    char16_t quote_ = 0;             // the quote of the attribute value being read, or 0
    int dashes_ = 0;                 // "-" in a row, in "<!-" and in comments
    bool bang_ = false;              // "--!" in a comment
    std::size_t endTagMatched_ = 0;  // characters of "</name" seen in hidden content
    char16_t literalMatch_[kMaxTagName + 2] = {};  // those characters as written, in literal content
    bool literalReferences_ = false; // a textarea's references are decoded, an xmp's are not
    State afterReference_ = State::Text;

    // The attribute being read, and what the tag's attributes said so far.
    char16_t attributeName_[kMaxTagName] = {};
    std::size_t attributeNameLength_ = 0;
    bool attributeNameTooLong_ = false;
    Known known_ = Known::Other;
    bool hiddenAttribute_ = false, selected_ = false, open_ = false, multiple_ = false, hasValue_ = false;
    bool displayNone_ = false, visibilityHidden_ = false;
    char16_t declaration_[kMaxDeclaration] = {};  // the style declaration being read, blanks left out
    std::size_t declarationLength_ = 0;
    bool declarationTooLong_ = false;
    std::u16string type_, size_, value_;

    Skip skips_[kMaxSkips];
    std::size_t skipCount_ = 0;
    SelectKind select_ = SelectKind::None;
    bool optionShown_ = false;
    std::size_t options_ = 0;
    std::size_t selectStart_ = 0;  // where the drop-down's text begins: a later selected option replaces it
    bool selectStartBlank_ = false;

    char16_t characterReference_[kMaxReference] = {};
    std::size_t characterReferenceLength_ = 0;
    char16_t hexMarker_ = 0;         // the 'x' or 'X' of "&#x", or 0
    bool numericDigits_ = false;
    char32_t numericCode_ = 0;
};

// Elements that stand apart in a browser (blocks, list items, table parts, line breaks, images,
// form controls) leave a blank; everything else (inline elements such as <b>, <a>, <acronym>,
// unknown ones, comments, scripts) joins what stands on either side, as on the screen. The
// result has no blank at either end and never two in a row.
std::u16string VisibleText(std::u16string_view html);

}  // namespace orvelle::check
