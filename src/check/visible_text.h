#pragma once
// What a reader sees of a page: its text without scripts, styles, comments and tags, character
// references decoded, white space made single blanks. Changes are measured on this text, so
// that a new session id in a script or a reordered attribute raises no alarm.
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
        Reference,         // after "&": a name in characterReference_
        NumericReference,  // after "&#", maybe "x"
    };
    enum class Attribute { Outside, BeforeValue, Unquoted };

    void Step(char16_t c);
    void StepText(char16_t c);
    void StepLessThan(char16_t c);
    void StepMarkupOpen(char16_t c);
    void StartTagName(char16_t first);
    void StepTagName(char16_t c);
    void StepAttributes(char16_t c);
    void StepComment(char16_t c);
    void StepHiddenContent(char16_t c);
    void StepReference(char16_t c);
    void StepNumericReference(char16_t c);
    void TagEnded();
    void EndReference();
    void EndNumericReference();
    void Character(char16_t c);
    void Break() { blankPending_ = true; }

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
