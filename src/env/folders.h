#pragma once
// Folder texts; each ends in exactly one "\".
#include <string>

namespace orvelle::env {

std::wstring AddTrailingBackslash(const std::wstring& text);
std::wstring AppFolder();      // folder of the running executable
std::wstring ExePath();        // AppFolder + base name + ".exe"
std::wstring WindowsFolder();
std::wstring SystemFolder();

// The same rules on a given module path, so that every shape of path (a drive root among them)
// can be checked without moving the executable.
std::wstring AppFolderOf(const std::wstring& modulePath);
std::wstring ExePathOf(const std::wstring& modulePath);

}  // namespace orvelle::env
