/*
 * Trims blanks, tabs, carriage returns and line feeds from both ends by narrowing the view,
 * without copying the text.
 */
#include "check/white_space.h"

namespace orvelle::check {
namespace {

bool IsWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

std::u16string_view TrimWhiteSpace(std::u16string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace orvelle::check
