#pragma once
// The scrambling of stored values (the watch list and the password) on wide strings, seeded
// from the time of day as every scramble is. The stored form is the core's.
#include <string>

namespace orvelle::settings {

std::wstring ScrambleText(const std::wstring& plain);
std::wstring UnscrambleText(const std::wstring& stored);

}  // namespace orvelle::settings
