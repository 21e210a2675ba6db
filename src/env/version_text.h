#pragma once
// The program's own version and the running Windows' version as texts.
#include <windows.h>

#include <string>

namespace orvelle::env {

// Flags: low 8 bits choose the form (0: " (V" number ")", 1: the number alone, else empty);
// bit 8 (256) chooses the short number "major.minor" instead of "major.minor.revision".
inline constexpr int kVersionFramed = 0;
inline constexpr int kVersionPlain = 1;
inline constexpr int kVersionShort = 256;

std::wstring VersionText(int flags);
// The same for any version number. A revision of 100 or more adds a letter to the short number:
// code 96 + revision / 100 rounded half to even ("a" for 100-149, "b" for 150-250, ...).
std::wstring VersionTextOf(int flags, int major, int minor, int revision);

// "major.minor.build" of the running Windows, as GetVersionExW reports it ("0.0.0" on failure).
std::wstring WindowsVersionText();
std::wstring WindowsVersionTextOf(const OSVERSIONINFOW& info);

}  // namespace orvelle::env
