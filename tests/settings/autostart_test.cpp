/*
 * Tests the autostart check box against the real registry and file system. The fixture builds a
 * hidden window whose procedure forwards button clicks to AutoStartChk_Click. It points the
 * per-user "Startup" shell folder value at a private temporary folder and removes the Run entry.
 * Each test calls ReadAutostartState and clicks, then checks the box, its tag, the Run value, the
 * shortcut file and the messages the recording seams caught. Clicks only write once
 * ReadAutostartState has run and set the tag to "OK". The SavedRegistryValue members put the
 * user's Startup and Run values back after every test.
 */
#include "settings/autostart.h"

#include "product.h"
#include "recording_seams.h"
#include "saved_registry_value.h"
#include "settings/registry_values.h"
#include "settings/run_entry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvelle::settings {
namespace {

// Registry path under HKEY_CURRENT_USER whose "Startup" value names the Startup folder; SetUp
// overwrites it and one test deletes it.
const wchar_t kShellFolders[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The form's part: a click on the box reaches AutoStartChk_Click.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // For WM_COMMAND from a control, lParam is that control's window handle, so the box itself is
    // what AutoStartChk_Click receives; every message still goes on to DefWindowProcW.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        AutoStartChk_Click(reinterpret_cast<HWND>(lParam));
    return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring ModulePath() {
    wchar_t path[MAX_PATH] = {};
    // Path of the running test executable; ExpectedRunData quotes it, so the Run value has to name
    // exactly this file.
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// A real check box in a hidden top-level window, a Startup folder of the test's own named by
// the "Startup" shell folder value, and no Run entry; all restored afterwards.
class AutostartTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = HostProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"AutostartTestHost";
        // The result is not checked: a later test in the same process gets a failure here, but the
        // class registered by the first test stays usable.
        RegisterClassW(&windowClass);
        host_ = CreateWindowExW(0, L"AutostartTestHost", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host_, nullptr);
        // BS_AUTOCHECKBOX makes a BM_CLICK toggle the check before the parent gets BN_CLICKED, so
        // the handler sees the new state.
        box_ = CreateWindowExW(0, L"BUTTON", L"&Autostart", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                               10, 10, 300, 20, host_, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(box_, nullptr);

        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps parallel test processes apart; GetTempPathW ends with a backslash,
        // giving for example "...\Temp\autostart_test_1234".
        folder_ = std::wstring(temp) + L"autostart_test_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder_.c_str(), nullptr);
        shortcut_ = folder_ + L"\\" + product::kName + L".lnk";
        // Startup now names the private folder, so no test ever looks into or deletes from the
        // user's real Startup folder.
        WriteRegValue(HKEY_CURRENT_USER, kShellFolders, L"Startup", folder_);
        RemoveRunEntry(product::kName);
    }
    void TearDown() override {
        // The tag is cleared while the box still exists, so no tag survives into the next test's
        // new box.
        ForgetAutostartTag(box_);
        DestroyWindow(host_);
        // A test may leave a read-only shortcut, which DeleteFileW would refuse; the directory can
        // only be removed once it is empty.
        SetFileAttributesW(shortcut_.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(shortcut_.c_str());
        RemoveDirectoryW(folder_.c_str());
    }

    void CreateShortcut(DWORD attributes) {
        // An empty file with the shortcut's name; the tests only need its name and attributes.
        const HANDLE file = CreateFileW(shortcut_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        ASSERT_TRUE(SetFileAttributesW(shortcut_.c_str(), attributes));
    }
    bool ShortcutPresent() const {
        // Any attributes count here, including hidden, so the test can tell whether a file was
        // left in place or merely not seen.
        return GetFileAttributesW(shortcut_.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    bool Checked() const { return SendMessageW(box_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Click() { SendMessageW(box_, BM_CLICK, 0, 0); }
    static std::optional<std::wstring> RunData() {
        // nullopt means no Run entry at all, which is kept apart from an entry whose data is
        // empty.
        if (!HasRunEntry(product::kName)) return std::nullopt;
        return ReadRegString(HKEY_CURRENT_USER, RunKeyPath(), product::kName);
    }
    // For example "\"C:\\t\\tests.exe\" /AUTOSTART": the quoted module path followed by the
    // switch.
    static std::wstring ExpectedRunData() { return L"\"" + ModulePath() + L"\" /AUTOSTART"; }
    static void ExpectRunDataIsThisProgram() {
        const auto data = RunData();
        ASSERT_TRUE(data.has_value());
        // The final TRUE makes the comparison ignore case, so a value that differs only in letter
        // case still matches.
        EXPECT_EQ(CompareStringOrdinal(data->c_str(), -1, ExpectedRunData().c_str(), -1, TRUE),
                  CSTR_EQUAL)
            << *data << " vs " << ExpectedRunData();
    }

    // Members are built before SetUp runs, so these capture the user's values before SetUp
    // overwrites them.
    testing::SavedRegistryValue startup_{kShellFolders, L"Startup"};
    testing::SavedRegistryValue run_{RunKeyPath(), product::kName};
    // Collects message boxes and beeps instead of showing them; most tests expect none.
    testing::RecordingSeams seams;
    HWND host_ = nullptr;
    HWND box_ = nullptr;
    std::wstring folder_;
    std::wstring shortcut_;
};

TEST_F(AutostartTest, ARunValueChecksTheBoxAndFollowsAMovedProgram) {
    const std::wstring upperCase = [] {
        std::wstring text = ExpectedRunData();
        // An upper-case copy of the expected data, to show that a match ignoring case is left as
        // stored rather than written again.
        CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
        return text;
    }();
    const struct {
        std::wstring stored;
        std::wstring after;
    } cases[] = {
        // Another program, or this one at its old place: written again for this executable.
        {L"\"C:\\Alter Ort\\orvelle.exe\" /AUTOSTART", ExpectedRunData()},
        {L"C:\\Anderes\\programm.exe", ExpectedRunData()},
        // Already this executable, in whatever case: left as it is.
        {ExpectedRunData(), ExpectedRunData()},
        {upperCase, upperCase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SetRunEntry(product::kName, c.stored);
        ReadAutostartState(box_);
        EXPECT_TRUE(Checked());
        EXPECT_EQ(AutostartTag(box_), L"OK");
        EXPECT_EQ(RunData(), c.after);
        EXPECT_TRUE(seams.messages.empty());
        // Tag and check are reset so each case starts like a fresh box; SetRunEntry at the top of
        // the loop replaces the previous case's value.
        ForgetAutostartTag(box_);
        SendMessageW(box_, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

TEST_F(AutostartTest, WithoutRunValueTheBoxStaysClearAndNothingIsWritten) {
    // A new box has no tag until ReadAutostartState runs, and reading sets it to "OK" even when
    // nothing is enabled.
    EXPECT_EQ(AutostartTag(box_), L"") << "a new box has no tag";
    ReadAutostartState(box_);
    EXPECT_FALSE(Checked());
    EXPECT_EQ(AutostartTag(box_), L"OK");
    EXPECT_EQ(RunData(), std::nullopt);
}

TEST_F(AutostartTest, ClicksBeforeTheStateIsReadWriteNothing) {
    // No state has been read, so the click only toggles the box and leaves the registry untouched.
    Click();
    ASSERT_TRUE(Checked());
    EXPECT_EQ(RunData(), std::nullopt);
}

TEST_F(AutostartTest, TickingWritesTheQuotedPathClearingDeletes) {
    ReadAutostartState(box_);
    Click();
    ASSERT_TRUE(Checked());
    ExpectRunDataIsThisProgram();
    Click();
    ASSERT_FALSE(Checked());
    EXPECT_EQ(RunData(), std::nullopt);
    // The handler is called again with the box already clear and no Run value, and must neither
    // write nor report anything.
    AutoStartChk_Click(box_);  // clearing without a value
    EXPECT_EQ(RunData(), std::nullopt);
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(AutostartTest, StartupShortcutIsReplacedByTheRunEntry) {
    struct Case {
        DWORD attributes;
        const wchar_t* oldRunData;  // nullptr: no Run entry before
        const char* what;
    } cases[] = {
        {FILE_ATTRIBUTE_NORMAL, nullptr, "plain shortcut"},
        {FILE_ATTRIBUTE_READONLY, nullptr, "read-only shortcut"},
        {FILE_ATTRIBUTE_ARCHIVE, L"C:\\alt\\orvelle.exe /AUTOSTART", "shortcut and old Run entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with a clear box and no tag; a Run entry exists only when oldRunData is
        // set.
        ForgetAutostartTag(box_);
        SendMessageW(box_, BM_SETCHECK, BST_UNCHECKED, 0);
        if (c.oldRunData) SetRunEntry(product::kName, c.oldRunData);
        CreateShortcut(c.attributes);

        ReadAutostartState(box_);
        EXPECT_FALSE(ShortcutPresent());
        EXPECT_TRUE(Checked());
        ExpectRunDataIsThisProgram();
        EXPECT_TRUE(seams.messages.empty());
        // Removed here so the next case starts with no Run entry unless it sets one.
        RemoveRunEntry(product::kName);
    }
}

TEST_F(AutostartTest, HiddenShortcutIsNotSeen) {
    // A hidden shortcut is not counted: it stays, the box stays clear and no Run entry is written.
    CreateShortcut(FILE_ATTRIBUTE_HIDDEN);
    ReadAutostartState(box_);
    EXPECT_TRUE(ShortcutPresent());
    EXPECT_FALSE(Checked());
    EXPECT_EQ(RunData(), std::nullopt);
}

TEST_F(AutostartTest, WithoutStartupFolderValueOnlyTheRunEntryCounts) {
    // Without the Startup value the shortcut is never looked at and stays; only the Run entry "x"
    // counts, and it is rewritten to this program.
    DeleteRegValue(HKEY_CURRENT_USER, kShellFolders, L"Startup");
    CreateShortcut(FILE_ATTRIBUTE_NORMAL);
    SetRunEntry(product::kName, L"x");
    ReadAutostartState(box_);
    EXPECT_TRUE(Checked());
    EXPECT_TRUE(ShortcutPresent());
    ExpectRunDataIsThisProgram();
}

TEST_F(AutostartTest, ShortcutThatCannotBeDeletedIsReportedAndTheBoxStillEndsChecked) {
    CreateShortcut(FILE_ATTRIBUTE_NORMAL);
    // Held open without sharing: the delete is refused.
    const HANDLE held = CreateFileW(shortcut_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ReadAutostartState(box_);
    CloseHandle(held);

    // Exactly one information message names the shortcut's full path, yet the box is still checked
    // and the Run entry still written.
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, L"Datei nicht l\u00f6schbar: " + shortcut_);
    EXPECT_EQ(seams.messages[0].title, product::kName);
    EXPECT_EQ(seams.messages[0].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_TRUE(ShortcutPresent());
    EXPECT_TRUE(Checked());
    ExpectRunDataIsThisProgram();
}

}  // namespace
}  // namespace orvelle::settings
