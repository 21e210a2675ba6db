#pragma once
// Templates with numbered placeholders "%1" to "%10" and backslash escapes, for the texts and
// addresses of the About dialog.
#include <initializer_list>
#include <string>

namespace orvelle::env {

// SubstitutePlaceholders, then ExpandEscapes. Arguments after the tenth are not used; a
// placeholder without an argument is removed.
std::wstring FormatText(const std::wstring& tmpl, std::initializer_list<std::wstring> args = {});

// Replaces "%1", then "%2", ... "%10", each pass over the text the previous pass left. Note that
// the pass for "%1" also takes the start of "%10", so "%10" becomes argument 1 followed by "0".
std::wstring SubstitutePlaceholders(const std::wstring& tmpl,
                                    std::initializer_list<std::wstring> args = {});

// "\t" tab, "\n" CR (no LF), "\l" LF, "\h" quotation mark, in either case; a backslash before any
// other character yields that character; a backslash at the very end is dropped.
std::wstring ExpandEscapes(const std::wstring& text);

}  // namespace orvelle::env
