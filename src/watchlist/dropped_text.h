#pragma once
// The text of data dropped on the list. Windows browsers offer a dragged link as CF_UNICODETEXT
// (and "UniformResourceLocatorW"); under Wine a drop from a Linux program comes through the XDND
// bridge, which may turn the link into CF_HDROP and offer the text only under a registered
// format named after the X type.
#include <ole2.h>

#include <optional>
#include <string>

namespace orvelle::watchlist {

// The first non-empty text among CF_UNICODETEXT, CF_TEXT, "UniformResourceLocatorW",
// "UniformResourceLocator", "text/x-moz-url", "text/plain" and "UTF8_STRING", each up to its
// first NUL; the empty text when only empty texts are offered; nullopt when none of these is
// offered (files from a file manager: CF_HDROP only).
std::optional<std::wstring> ExtractDroppedText(IDataObject* data);
// The names of the formats the data offers, for the debug log ("CF_UNICODETEXT, CF_HDROP, ...").
std::wstring DescribeOfferedFormats(IDataObject* data);

}  // namespace orvelle::watchlist
