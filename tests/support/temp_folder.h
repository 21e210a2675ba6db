#pragma once
// A fresh folder under the user's temp folder for one test, removed with everything in it (read-
// only, hidden and system files included) when the test ends.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/handles.h"

namespace orvelle::testing {

class TempFolder {
public:
    TempFolder() {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        static unsigned counter = 0;
        path_ = std::wstring(temp) + L"orvelle_env_" + std::to_wstring(GetCurrentProcessId()) +
                L"_" + std::to_wstring(++counter) + L"\\";
        EXPECT_TRUE(CreateDirectoryW(path_.c_str(), nullptr)) << "could not create the folder";
    }
    ~TempFolder() { RemoveTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in "\".
    const std::wstring& path() const { return path_; }

    // Creates a file (and its folders) below the folder, with the given attributes.
    std::wstring MakeFile(const std::wstring& relative, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
        const std::wstring full = path_ + relative;
        MakeParents(relative);
        const HANDLE file = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << "could not create the file";
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        EXPECT_TRUE(SetFileAttributesW(full.c_str(), attributes));
        // The file system must really keep the attributes that the tests are about.
        constexpr DWORD kChecked =
            FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        EXPECT_EQ(GetFileAttributesW(full.c_str()) & kChecked, attributes & kChecked)
            << "attributes did not stick";
        return full;
    }

    // Creates a folder (and its parents) below the folder.
    std::wstring MakeFolder(const std::wstring& relative) {
        MakeParents(relative + L"\\");
        return path_ + relative;
    }

    // One file or folder of a test's layout.
    struct Item {
        std::wstring relative;
        DWORD attributes = FILE_ATTRIBUTE_NORMAL;
        bool folder = false;
    };
    void Make(const std::vector<Item>& items) {
        for (const auto& item : items) {
            if (item.folder) MakeFolder(item.relative);
            else MakeFile(item.relative, item.attributes);
        }
    }

private:
    void MakeParents(const std::wstring& relative) {
        for (auto slash = relative.find(L'\\'); slash != std::wstring::npos;
             slash = relative.find(L'\\', slash + 1)) {
            CreateDirectoryW((path_ + relative.substr(0, slash)).c_str(), nullptr);
        }
    }

    static void RemoveTree(const std::wstring& folder) {
        WIN32_FIND_DATAW entry;
        const HANDLE first = FindFirstFileW((folder + L"*").c_str(), &entry);
        if (first != INVALID_HANDLE_VALUE) {
            const runtime::UniqueFindHandle find(first);
            do {
                const std::wstring name = entry.cFileName;
                if (name == L"." || name == L"..") continue;
                const std::wstring full = folder + name;
                // Read-only files and folders refuse deletion until their attributes are cleared.
                SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(full + L"\\");
                } else {
                    DeleteFileW(full.c_str());
                }
            } while (FindNextFileW(find.get(), &entry));
        }
        RemoveDirectoryW(folder.c_str());
    }

    std::wstring path_;
};

}  // namespace orvelle::testing
