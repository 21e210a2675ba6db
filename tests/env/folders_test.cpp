/*
 * Tests the folder helpers. AddTrailingBackslash must end a text in exactly one backslash without
 * doubling one that is already there. AppFolderOf and ExePathOf split a module path into its
 * folder, kept with its trailing backslash, and the program's path, whose extension is written
 * ".exe". The remaining tests check the running program's own folder and path, and the Windows and
 * System folders, against the file system.
 */
#include "env/folders.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "env/file_exists.h"

namespace orvelle::env {
namespace {

// The size test comes first, so the offset handed to compare cannot wrap below zero.
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(Folders, AddTrailingBackslash) {
    struct Case { std::wstring text, expected; } cases[] = {
        {L"C:\\Programme\\Orvelle", L"C:\\Programme\\Orvelle\\"},
        {L"C:\\Programme\\Orvelle\\", L"C:\\Programme\\Orvelle\\"},
        {L"C:\\", L"C:\\"},
        {L"", L"\\"},
        {L"a\\\\", L"a\\\\"},
        {L"C:", L"C:\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(AddTrailingBackslash(c.text), c.expected) << c.text;
}

TEST(Folders, AppFolderAndExePathFromModulePath) {
    struct Case { std::wstring module, folder, exe; } cases[] = {
        {L"C:\\Programme\\Orvelle\\orvelle.exe", L"C:\\Programme\\Orvelle\\",
         L"C:\\Programme\\Orvelle\\orvelle.exe"},
        // A drive root keeps its one backslash, and the path gets no second one.
        {L"C:\\orvelle.exe", L"C:\\", L"C:\\orvelle.exe"},
        // The extension is always written ".exe", the base name keeps its case.
        {L"D:\\Tools\\Orvelle.EXE", L"D:\\Tools\\", L"D:\\Tools\\Orvelle.exe"},
        {L"D:\\Tools\\orvelle", L"D:\\Tools\\", L"D:\\Tools\\orvelle.exe"},
        {L"D:\\my.tools\\app.v2.exe", L"D:\\my.tools\\", L"D:\\my.tools\\app.v2.exe"},
        {L"D:\\my.tools\\app", L"D:\\my.tools\\", L"D:\\my.tools\\app.exe"},
        {L"\\\\server\\share\\orvelle.exe", L"\\\\server\\share\\",
         L"\\\\server\\share\\orvelle.exe"},
        {L"C:\\Mein Ordner\\orvelle.exe", L"C:\\Mein Ordner\\", L"C:\\Mein Ordner\\orvelle.exe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppFolderOf(c.module), c.folder) << c.module;
        EXPECT_EQ(ExePathOf(c.module), c.exe) << c.module;
    }
}

TEST(Folders, AppFolderAndExePathOfThisProgram) {
    const std::wstring folder = AppFolder();
    const std::wstring exe = ExePath();
    EXPECT_TRUE(EndsWith(folder, L"\\")) << folder;
    EXPECT_FALSE(EndsWith(folder, L"\\\\")) << folder;
    EXPECT_EQ(exe.substr(0, folder.size()), folder);
    // Exactly one file name follows the folder, with no further backslash.
    EXPECT_EQ(exe.find(L'\\', folder.size()), std::wstring::npos) << exe;
    EXPECT_TRUE(EndsWith(exe, L".exe")) << exe;
    EXPECT_TRUE(FileExists(exe)) << exe;
}

TEST(Folders, WindowsAndSystemFoldersEndInOneBackslash) {
    for (const std::wstring& folder : {WindowsFolder(), SystemFolder()}) {
        // Longer than "C:\", so a bare drive root would fail.
        EXPECT_GT(folder.size(), 3u) << folder;
        EXPECT_TRUE(EndsWith(folder, L"\\")) << folder;
        EXPECT_FALSE(EndsWith(folder, L"\\\\")) << folder;
        // No terminator from the system buffer may be left inside the string.
        EXPECT_EQ(folder.find(L'\0'), std::wstring::npos) << folder;
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << folder;
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << folder;
    }
    // The two folders must differ, which rules out one call answering for both.
    EXPECT_NE(WindowsFolder(), SystemFolder());
}

}  // namespace
}  // namespace orvelle::env
