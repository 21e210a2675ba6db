#include "runtime/boundary_failure.h"

#include <cstdio>

namespace orvelle::runtime {

void ReportBoundaryFailure(const wchar_t* where, UINT message, const char* what) noexcept {
    wchar_t text[512];
    std::swprintf(text, 512, L"%ls failed in message 0x%04X: %hs\n", where, message, what ? what : "");
    OutputDebugStringW(text);
}

}  // namespace orvelle::runtime
