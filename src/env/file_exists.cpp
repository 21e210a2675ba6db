#include "env/file_exists.h"

#include <windows.h>

namespace orvelle::env {
namespace {

constexpr DWORD kNotOrdinary =
    FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// A listing of an empty floppy or card drive would otherwise make Windows ask the user to
// insert a disk; the question belongs to the caller's "no such file".
class CriticalErrorsSilenced {
public:
    CriticalErrorsSilenced() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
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
    const FindHandle find(FindFirstFileW(path.c_str(), &entry));
    if (!find.valid()) return false;
    // A wildcard may match folders or hidden files first; any ordinary match further on counts.
    do {
        if (IsOrdinaryFile(entry)) return true;
    } while (FindNextFileW(find.get(), &entry));
    return false;
}

}  // namespace orvelle::env
