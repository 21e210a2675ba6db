#pragma once
// Nothing thrown may cross into Windows: a window procedure or callback runs its work through
// GuardBoundary, which catches what is thrown and writes it, with the message it happened in,
// to the debugger output (OutputDebugStringW).
#include <windows.h>

#include <exception>
#include <string>

namespace orvelle::runtime {

// Writes "Orvelle: <where> failed in message 0x<message>: <what>" to the debugger output.
void ReportBoundaryFailure(const wchar_t* where, UINT message, const char* what) noexcept;

// A start-up call that failed in a way the user cannot act on: written to the debugger output.
void ReportStartupFailure(const wchar_t* call, long result) noexcept;

// Runs work; true when it returned, false when it threw (and the failure was reported).
template <typename Work>
bool GuardBoundary(const wchar_t* where, UINT message, Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        ReportBoundaryFailure(where, message, failure.what());
    } catch (...) {
        ReportBoundaryFailure(where, message, "unknown exception");
    }
    return false;
}

}  // namespace orvelle::runtime
