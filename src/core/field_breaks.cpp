#include "core/field_breaks.h"

namespace orvelle::core {

std::u16string BlankOutFieldBreaks(std::u16string text) {
    for (char16_t& c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    }
    return text;
}

std::u16string CutAtLineBreak(std::u16string_view text) {
    return std::u16string(text.substr(0, text.find_first_of(u"\r\n")));
}

bool HoldsFieldBreak(std::u16string_view text) {
    return text.find_first_of(u"\t\r\n") != std::u16string_view::npos;
}

}  // namespace orvelle::core
