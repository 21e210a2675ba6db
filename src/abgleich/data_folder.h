#pragma once
// Where the companion keeps its own data: %LOCALAPPDATA%\Tamsel Software\Orvelle\Abgleich, the
// database and the report in it.
#include <string>

namespace orvelle::abgleich {

// The folder, created when missing; empty when the user has no local application data folder.
std::wstring DataFolder();
// path\name, with one backslash between.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// Tells the user that DataFolder() could not make the folder (a message box; the test hook's log
// when that is on).
void SayDataFolderMissing();
// Exit codes of /EINMAL and /JETZT beside 0 for success.
inline constexpr int kExitNoDataFolder = 1;
inline constexpr int kExitDataFolderBusy = 2;   // another pass held the data folder too long
inline constexpr int kExitNotStored = 4;        // a page's result or the report could not be stored
inline constexpr int kExitNoDatabase = 5;       // the database could not be opened or set up
// Tells the user why the database cannot be used (PageStore::OpenProblem), like
// SayDataFolderMissing.
void SayDatabaseProblem(const std::wstring& text);
// Creates the folder and every missing folder above it; true when it exists afterwards.
bool CreateFolders(const std::wstring& path);

}  // namespace orvelle::abgleich
