// Test helper: registered as the http command, it notes how Windows splits its command line.
// Each start appends one UTF-8 line to the file named by ORVELLE_COMMAND_LOG: the number of
// arguments after the program, then each of them, TAB-separated, as CommandLineToArgvW reads
// them (the rules a browser's start-up code follows).
#include <windows.h>
#include <shellapi.h>

#include <string>

int wmain() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"ORVELLE_COMMAND_LOG", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 2;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) return 3;
    std::wstring line = std::to_wstring(count > 0 ? count - 1 : 0);
    for (int i = 1; i < count; ++i) line += L'\t' + std::wstring(arguments[i]);
    line += L'\n';
    LocalFree(arguments);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), utf8.data(), bytes, nullptr, nullptr);
    // FILE_APPEND_DATA: each start's line lands whole, also when several run at once.
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 4;
    DWORD written = 0;
    WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
