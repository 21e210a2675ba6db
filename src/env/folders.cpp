#include "env/folders.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace orvelle::env {
namespace {

std::wstring ModulePath() {
    // GetModuleFileNameW truncates silently when the buffer is short (it returns the buffer's
    // size then), and a path may be longer than MAX_PATH.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(),
                                                static_cast<DWORD>(buffer.size()));
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring::size_type NameStart(const std::wstring& modulePath) {
    const auto slash = modulePath.find_last_of(L'\\');
    return slash == std::wstring::npos ? 0 : slash + 1;
}

std::wstring FolderFrom(UINT(WINAPI* query)(LPWSTR, UINT)) {
    // A zeroed buffer: after a failing call the text is empty and the folder becomes "\".
    wchar_t buffer[1024] = {};
    query(buffer, 1024);
    return AddTrailingBackslash(std::wstring(buffer, wcsnlen(buffer, 1024)));
}

}  // namespace

std::wstring AddTrailingBackslash(const std::wstring& text) {
    if (!text.empty() && text.back() == L'\\') return text;
    return text + L'\\';
}

std::wstring AppFolderOf(const std::wstring& modulePath) {
    // The folder part keeps its own "\": a drive root ("C:\") then stays as it is, and every
    // other folder gets the one "\" that its text lacks.
    return AddTrailingBackslash(modulePath.substr(0, NameStart(modulePath)));
}

std::wstring ExePathOf(const std::wstring& modulePath) {
    const std::wstring name = modulePath.substr(NameStart(modulePath));
    const auto dot = name.find_last_of(L'.');
    return AppFolderOf(modulePath) + name.substr(0, dot) + L".exe";
}

std::wstring AppFolder() { return AppFolderOf(ModulePath()); }

std::wstring ExePath() { return ExePathOf(ModulePath()); }

std::wstring WindowsFolder() { return FolderFrom(GetWindowsDirectoryW); }

std::wstring SystemFolder() { return FolderFrom(GetSystemDirectoryW); }

}  // namespace orvelle::env
