/*
 * Formats failure reports into fixed stack buffers and writes them to the debugger output, without
 * allocating and without throwing.
 */
#include "runtime/boundary_failure.h"

#include <cstdio>

namespace orvelle::runtime {

void ReportBoundaryFailure(const wchar_t* where, UINT message, const char* what) noexcept {
    wchar_t text[512];
    // A null what is printed as empty text.
    std::swprintf(text, 512, L"%ls failed in message 0x%04X: %hs\n", where, message, what ? what : "");
    OutputDebugStringW(text);
}

void ReportStartupFailure(const wchar_t* call, long result) noexcept {
    wchar_t text[256];
    // The cast makes a negative result print as eight hex digits.
    std::swprintf(text, 256, L"%ls failed with 0x%08lX\n", call, static_cast<unsigned long>(result));
    OutputDebugStringW(text);
}

}  // namespace orvelle::runtime
