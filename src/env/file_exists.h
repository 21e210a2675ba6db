#pragma once
#include <string>

namespace orvelle::env {

// True when the path (wildcards allowed in its last component) names at least one ordinary file:
// read-only and archive files count; hidden and system files, folders and volume labels do not.
// Every error gives false.
bool FileExists(const std::wstring& path);

}  // namespace orvelle::env
