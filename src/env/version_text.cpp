/*
 * Builds the program's and Windows' version texts. The functions ending in Of take the numbers as
 * arguments; the others take the product's numbers or the running system's.
 */
#include "env/version_text.h"

#include "product.h"

namespace orvelle::env {
namespace {

// Rounds half-even on whole hundreds: 149 gives 1, 250 gives 2, 350 gives 4 and 351 gives 4.
int HundredsRoundedHalfEven(int revision) {
    // Integer arithmetic: no dependence on the floating-point rounding mode.
    int hundreds = revision / 100;
    const int rest = revision % 100;
    if (rest > 50 || (rest == 50 && hundreds % 2 == 1)) ++hundreds;
    return hundreds;
}

std::wstring VersionNumber(bool shortForm, int major, int minor, int revision) {
    std::wstring number = std::to_wstring(major) + L'.' + std::to_wstring(minor);
    if (!shortForm) return number + L'.' + std::to_wstring(revision);
    // 96 lies just below 'a', so 1 hundred gives 'a' and 3 give 'c': revision 260 turns 2.5 into
    // 2.5c. Below 100 no letter follows.
    if (revision >= 100) number += static_cast<wchar_t>(96 + HundredsRoundedHalfEven(revision));
    return number;
}

}  // namespace

std::wstring VersionTextOf(int flags, int major, int minor, int revision) {
    const std::wstring number = VersionNumber((flags & kVersionShort) != 0, major, minor, revision);
    // Only the low byte picks the frame; any other value there gives the empty text.
    switch (flags & 0xFF) {
    case kVersionFramed: return L" (V" + number + L')';
    case kVersionPlain: return number;
    default: return {};
    }
}

std::wstring VersionText(int flags) {
    return VersionTextOf(flags, product::kVersionMajor, product::kVersionMinor,
                         product::kVersionRevision);
}

std::wstring WindowsVersionTextOf(const OSVERSIONINFOW& info) {
    DWORD major = info.dwMajorVersion & 0xFF;
    DWORD minor = info.dwMinorVersion & 0xFF;
    const DWORD build = info.dwBuildNumber & 0xFFFF;
    // Windows 95, 98 and Me carry major and minor again in the build number's upper half.
    if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
        major = (info.dwBuildNumber >> 24) & 0xFF;
        minor = (info.dwBuildNumber >> 16) & 0xFF;
    }
    return std::to_wstring(major) + L'.' + std::to_wstring(minor) + L'.' + std::to_wstring(build);
}

std::wstring WindowsVersionText() {
    // The manifest's supportedOS entries keep GetVersionExW from pretending to be Windows 8.
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    GetVersionExW(&info);
    return WindowsVersionTextOf(info);
}

}  // namespace orvelle::env
