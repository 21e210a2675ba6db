#pragma once
// A value read back from a page's state (an ETag, a Last-Modified) before it goes into a request
// header: the state file is outside data, and a CR or LF in it would end the header line and let
// the rest become headers of its own.
#include <string_view>

namespace orvelle::check {

// True when the value can be sent as a header's value as it is: no control character (CR, LF,
// TAB, NUL, ...), no DEL, nothing beyond one byte (Latin-1). A value that cannot is dropped, not
// mended: the request is then unconditional, which costs one full answer, never a wrong one.
bool IsSendableHeaderValue(std::u16string_view value);

}  // namespace orvelle::check
