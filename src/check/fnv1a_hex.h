#pragma once
// FNV-1a (64 bits) of a text's UTF-8 bytes, as 16 lower-case hex digits: the name of a watched
// page's data folder (from its address; entries of one address share it), and the mark by which
// a page's state recognises the fetched text it belongs to.
#include <string>
#include <string_view>

namespace orvelle::check {

std::u16string Fnv1aHex(std::u16string_view text);
// Whether the text has the form Fnv1aHex gives (16 lower-case hex digits): a stored mark of
// another form was damaged.
bool IsFnv1aHex(std::u16string_view mark);

}  // namespace orvelle::check
