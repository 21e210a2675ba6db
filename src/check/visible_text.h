#pragma once
// What a reader sees of a page: its text without scripts, styles, comments and tags, character
// references decoded, white space made single blanks. Changes are measured on this text, so
// that a new session id in a script or a reordered attribute raises no alarm.
#include <string>
#include <string_view>

namespace orvelle::check {

// Tags that break the text (blocks, line breaks, cells, images) leave a blank; inline tags
// (<b>, <a>, <span>, ...) join what stands on either side. The result has no blank at either
// end and never two in a row.
std::u16string VisibleText(std::u16string_view html);

}  // namespace orvelle::check
