/*
 * Tests that FileExists answers true only for a path that names an ordinary file: not a folder,
 * not hidden and not system, whether read-only or archived. Letter case is ignored, and a missing
 * drive or an invalid name gives false. With wildcards, one ordinary match among other matches is
 * enough. A second test checks that calls leave the thread's error mode as they found it.
 */
#include "env/file_exists.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace orvelle::env {
namespace {

using orvelle::testing::TempFolder;

TEST(FileExists, CountsOrdinaryFilesOnly) {
    TempFolder folder;
    folder.MakeFile(L"plain.txt");
    folder.MakeFile(L"readonly.txt", FILE_ATTRIBUTE_READONLY);
    folder.MakeFile(L"archive.txt", FILE_ATTRIBUTE_ARCHIVE);
    folder.MakeFile(L"hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    folder.MakeFile(L"system.txt", FILE_ATTRIBUTE_SYSTEM);
    folder.MakeFile(L"hidden_readonly.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    folder.MakeFolder(L"sub");
    // A folder that "*.log" also matches, so the wildcard cases must look past it.
    folder.MakeFolder(L"folder.log");
    // The hidden and system .log files sort before the plain one, so a search that stopped at the
    // first match would answer wrongly.
    folder.MakeFile(L"x_hidden.log", FILE_ATTRIBUTE_HIDDEN);
    folder.MakeFile(L"y_system.log", FILE_ATTRIBUTE_SYSTEM);
    folder.MakeFile(L"z_plain.log");

    const std::wstring& root = folder.path();
    struct Case { std::wstring path; bool exists; } cases[] = {
        {root + L"plain.txt", true},
        {root + L"readonly.txt", true},
        {root + L"archive.txt", true},
        {root + L"PLAIN.TXT", true},  // the file system ignores letter case
        {root + L"hidden.txt", false},
        {root + L"system.txt", false},
        {root + L"hidden_readonly.txt", false},
        {root + L"sub", false},
        {root + L"sub\\", false},
        {root + L"missing.txt", false},
        {root + L"sub\\missing.txt", false},
        {L"", false},
        {L"Q:\\nowhere\\x.txt", false},  // a drive that does not exist
        {root + L"bad<|>name.txt", false},
        // Wildcards: one ordinary match among folders and hidden or system files is enough.
        {root + L"*.log", true},
        {root + L"?_plain.log", true},
        {root + L"*.txt", true},
        {root + L"h*", false},
        {root + L"s*", false},
        {root + L"x_*", false},
        {root + L"*.none", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

TEST(FileExists, LeavesTheThreadErrorModeAsItWas) {
    const DWORD before = GetThreadErrorMode();
    // A missing drive and an existing file both pass through FileExists before the mode is
    // compared.
    FileExists(L"Q:\\nowhere\\x.txt");
    FileExists(L"C:\\windows\\win.ini");
    EXPECT_EQ(GetThreadErrorMode(), before);
}

}  // namespace
}  // namespace orvelle::env
