#pragma once
// Where the companion keeps its own data: %LOCALAPPDATA%\Tamsel Software\Orvelle\Abgleich, one
// folder per watched page below it, and the report beside them.
#include <string>

namespace orvelle::abgleich {

// The folder, created when missing; empty when the user has no local application data folder.
std::wstring DataFolder();
// path\name, with one backslash between.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// Creates the folder and every missing folder above it; true when it exists afterwards.
bool CreateFolders(const std::wstring& path);

}  // namespace orvelle::abgleich
