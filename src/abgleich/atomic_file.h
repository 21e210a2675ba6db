#pragma once
// Files written whole or not at all: the new content goes to a file of its own, which then
// replaces the old one in a single rename. A crash at any moment leaves the previous file as it
// was (and at worst a stray "*.neu" beside it, which the next write replaces).
#include <optional>
#include <string>
#include <string_view>

namespace orvelle::abgleich {

bool WriteFileAtomically(const std::wstring& path, std::string_view bytes);
// The whole file; no value when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::wstring& path);

}  // namespace orvelle::abgleich
