#pragma once
// Folder texts; each ends in exactly one "\".
#include <string>

namespace orvelle::env {

std::wstring AddTrailingBackslash(const std::wstring& text);
std::wstring AppFolder();      // folder of the running executable
std::wstring ExePath();        // AppFolder + base name + ".exe"
std::wstring WindowsFolder();
std::wstring SystemFolder();

}  // namespace orvelle::env
