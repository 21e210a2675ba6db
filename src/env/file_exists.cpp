#include "env/file_exists.h"

#include <windows.h>

#include "runtime/handles.h"

namespace orvelle::env {
namespace {

constexpr DWORD kNotOrdinary =
    FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// A listing of an empty floppy or card drive would otherwise make Windows ask the user to
// insert a disk; the question belongs to the caller's "no such file".
class CriticalErrorsSilenced {
public:
    CriticalErrorsSilenced() {
        SetThreadErrorMode(GetThreadErrorMode() | SEM_FAILCRITICALERRORS, &previous_);
    }
    ~CriticalErrorsSilenced() { SetThreadErrorMode(previous_, nullptr); }
    CriticalErrorsSilenced(const CriticalErrorsSilenced&) = delete;
    CriticalErrorsSilenced& operator=(const CriticalErrorsSilenced&) = delete;

private:
    DWORD previous_ = 0;
};

bool IsOrdinaryFile(const WIN32_FIND_DATAW& entry) {
    return (entry.dwFileAttributes & kNotOrdinary) == 0;
}

}  // namespace

bool FileExists(const std::wstring& path) {
    if (path.empty()) return false;
    const CriticalErrorsSilenced silenced;
    WIN32_FIND_DATAW entry;
    const HANDLE first = FindFirstFileW(path.c_str(), &entry);
    if (first == INVALID_HANDLE_VALUE) return false;
    const runtime::UniqueFindHandle find(first);
    // A wildcard may match folders or hidden files first; any ordinary match further on counts.
    do {
        if (IsOrdinaryFile(entry)) return true;
    } while (FindNextFileW(find.get(), &entry));
    return false;
}

}  // namespace orvelle::env
