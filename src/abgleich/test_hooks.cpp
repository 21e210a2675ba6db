/*
 * Test hooks driven by environment variables. One is a notice log that records shell opens instead
 * of making them; another forces a crash while a named file is written; a third sets a database
 * page limit. The log path and the crash file name are read once per process, while the page limit
 * is read on every call.
 */
#include "abgleich/test_hooks.h"

#include "runtime/wide_text.h"
#include "check/utf8_bytes.h"
#include "runtime/handles.h"

#include <windows.h>

#include <cwchar>

namespace orvelle::abgleich {
namespace {

std::wstring EnvironmentValue(const wchar_t* name) {
    // The first call returns the size including the terminator. The second returns the length
    // without it, so resize drops the trailing NUL. An unset variable gives an empty string.
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

const std::wstring& NoticeLogPath() {
    static const std::wstring path = EnvironmentValue(L"ORVELLE_ABGLEICH_LOG");
    return path;
}

}  // namespace

bool NoticeLogActive() { return !NoticeLogPath().empty(); }

void AppendToNoticeLog(std::wstring_view kind, std::wstring_view first, std::wstring_view second) {
    if (!NoticeLogActive()) return;
    std::wstring line(kind);
    line += L'\t';
    line += first;
    if (!second.empty()) {
        line += L'\t';
        line += second;
    }
    line += L'\n';
    const std::string bytes = check::ToUtf8(runtime::ToCoreText(line));
    // FILE_APPEND_DATA: every line lands whole at the end, even from two processes at once.
    HANDLE opened = CreateFileW(NoticeLogPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return;
    runtime::UniqueKernelHandle file(opened);
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool CrashRequestedWhileWriting(const std::wstring& fileName) {
    static const std::wstring name = EnvironmentValue(L"ORVELLE_ABGLEICH_TEST_CRASH");
    // The file name is compared ordinally and ignoring case.
    return !name.empty() && CompareStringOrdinal(name.c_str(), -1, fileName.c_str(), -1, TRUE) == CSTR_EQUAL;
}

void CrashNow() {
    TerminateProcess(GetCurrentProcess(), 3);
    // The process exits with code 3, and the loop keeps this call from ever returning.
    for (;;) Sleep(INFINITE);
}

std::optional<std::int64_t> TestDatabasePageLimit() {
    const std::wstring value = EnvironmentValue(L"ORVELLE_ABGLEICH_TEST_DB_PAGES");
    if (value.empty()) return std::nullopt;
    // Text that is not a number parses as 0 rather than as no limit.
    return static_cast<std::int64_t>(std::wcstoll(value.c_str(), nullptr, 10));
}

}  // namespace orvelle::abgleich
