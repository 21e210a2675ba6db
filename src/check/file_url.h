#pragma once
// A local file as a URL for the browser, so that it opens at an anchor: "file:///C:/…#anchor".
#include <string>
#include <string_view>

namespace orvelle::check {

// path: a Windows path ("C:\Users\…\bericht.htm"). Every byte of its UTF-8 form but letters,
// digits, "-._~", the drive's ":" and the separators is percent-encoded, so a "#", "%" or blank
// in a folder's name stays part of the path. anchor: added after "#" when not empty.
std::u16string FileUrl(std::u16string_view path, std::u16string_view anchor);

}  // namespace orvelle::check
