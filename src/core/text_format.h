#pragma once
// Templates with numbered placeholders "%1" to "%10" and backslash escapes, for the texts and
// addresses of the About dialog.
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::core {

// SubstitutePlaceholders, then ExpandEscapes. Arguments after the tenth are not used; a
// placeholder without an argument is removed.
std::u16string FormatText(std::u16string_view tmpl, const std::vector<std::u16string>& args = {});

// Replaces "%1", then "%2", ... "%10", each pass over the text the previous pass left. Note that
// the pass for "%1" also takes the start of "%10", so "%10" becomes argument 1 followed by "0".
std::u16string SubstitutePlaceholders(std::u16string_view tmpl,
                                      const std::vector<std::u16string>& args = {});

// "\t" tab, "\n" CR (no LF), "\l" LF, "\h" quotation mark, in either case; a backslash before any
// other character yields that character; a backslash at the very end is dropped.
std::u16string ExpandEscapes(std::u16string_view text);

}  // namespace orvelle::core
