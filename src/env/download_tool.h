#pragma once
// The console download tool wget (wget.exe with libeay32.dll and ssleay32.dll), which the user
// installs: found on the PATH or in the Windows, System or application folder, or else explained.
#include <windows.h>

#include <string>

namespace orvelle::env {

// The files that make up the tool; position 0 is the tool itself.
inline constexpr wchar_t kDownloadToolFiles[] = L"wget.exe;libeay32.dll;ssleay32.dll";
inline constexpr wchar_t kDownloadToolInstaller[] = L"/?dl=wget-installer.exe";

// PATH, then the Windows, System and application folders, joined by ";".
std::wstring BuildSearchList(const std::wstring& path, const std::wstring& windows,
                             const std::wstring& system, const std::wstring& app);

// The folder (ending in "\") of wget.exe when all three files are found somewhere in the search
// list, else the empty text. Every folder is searched for every file; when wget.exe lies in more
// than one folder, the last of them wins (so a copy beside the program wins over the PATH).
// Empty entries are skipped; other entries are used as they stand (not trimmed, not unquoted).
std::wstring FindDownloadToolIn(const std::wstring& searchList);
// The same on the real PATH, Windows and System folders and the given application folder.
std::wstring FindDownloadTool(const std::wstring& appFolder);

// The folder that the last CheckDownloadTool found, empty when it found none or never ran.
const std::wstring& DownloadToolFolder();

// The message that explains the missing tool and offers the installer (Yes) or the help (No).
std::wstring MissingToolMessage();

// True when the tool is there (nothing is shown). Otherwise explains it over the owner window,
// opens the installer's address or the help as the user answers, and returns false: the caller
// then ends the program.
bool CheckDownloadTool(HWND owner);
// The same with the given folder (ending in "\") in the place of the application folder: one of
// the tool's places, and where the help pages are looked for.
bool CheckDownloadToolIn(HWND owner, const std::wstring& appFolder);

}  // namespace orvelle::env
