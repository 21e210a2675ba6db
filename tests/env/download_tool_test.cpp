/*
 * Tests the search for the download tool and the message shown when it is missing. SearchListIn
 * turns PATH entries into the semicolon list that BuildSearchList extends with the Windows, System
 * and application folders, and FindDownloadToolIn scans that list. The cases show three rules: all
 * three files must be found somewhere on the list; the folder reported is the one holding
 * wget.exe; and a later wget.exe wins over an earlier one. CheckDownloadTool and
 * CheckDownloadToolIn run under a ScopedVariable that replaces PATH. RecordingSeams collects their
 * message boxes and shell opens for checking, and hands out the answers pushed into it in advance.
 */
#include "env/download_tool.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "env/folders.h"
#include "env/help_launcher.h"
#include "product.h"
#include "recording_seams.h"
#include "temp_folder.h"

namespace orvelle::env {
namespace {

using orvelle::testing::TempFolder;

using File = TempFolder::Item;

// "win", "sys" and "app" below the temp folder play the Windows, System and application folders.
std::wstring SearchListIn(const TempFolder& root, const std::vector<std::wstring>& pathEntries) {
    std::wstring path;
    for (std::size_t i = 0; i < pathEntries.size(); ++i) {
        const std::wstring& entry = pathEntries[i];
        // The separator goes only between entries, so an empty first entry still leaves a leading
        // ";": {"", "p1"} gives ";<temp>p1".
        if (i) path += L';';
        // Entries with a drive or a leading blank are taken as written, the others lie below.
        const bool asWritten = entry.empty() || entry.find(L':') != std::wstring::npos ||
                               entry.front() == L' ';
        // Empty entries stay empty. " p1" keeps its blank and is not joined to the temp folder, so
        // that case names no folder below it and finds nothing.
        path += asWritten ? entry : root.path() + entry;
    }
    // The Windows, System and application folders come after PATH in that order, as
    // SearchListOrder checks. Being last, the application folder wins over any PATH folder holding
    // wget.exe.
    return BuildSearchList(path, root.path() + L"win\\", root.path() + L"sys\\",
                           root.path() + L"app\\");
}

TEST(FindDownloadTool, NeedsAllThreeFilesAndTakesTheLastWgetFolder) {
    // The one layout with every file in p1, shared by the cases that vary only the PATH entries.
    const std::vector<File> kAllIn1 = {{L"p1\\wget.exe"}, {L"p1\\libeay32.dll"},
                                       {L"p1\\ssleay32.dll"}};
    struct Case {
        const char* name;
        std::vector<File> files;
        std::vector<std::wstring> path;
        std::wstring expected;  // below the temp folder; empty: not found
    } cases[] = {
        {"all three in one PATH folder", kAllIn1, {L"p0", L"p1"}, L"p1\\"},
        {"PATH entry with its own backslash", kAllIn1, {L"p1\\"}, L"p1\\"},
        {"letter case of the names is the file system's",
         {{L"p1\\WGET.EXE"}, {L"p1\\LibEay32.dll"}, {L"p1\\SSLEAY32.DLL"}}, {L"p1"}, L"p1\\"},
        {"spread over PATH and the system folder",
         {{L"p1\\wget.exe"}, {L"sys\\libeay32.dll"}, {L"sys\\ssleay32.dll"}}, {L"p1"}, L"p1\\"},
        {"spread over three folders",
         {{L"win\\wget.exe"}, {L"p1\\libeay32.dll"}, {L"app\\ssleay32.dll"}}, {L"p1"}, L"win\\"},
        {"the application folder wins over PATH",
         {{L"p1\\wget.exe"}, {L"p1\\libeay32.dll"}, {L"p1\\ssleay32.dll"}, {L"app\\wget.exe"}},
         {L"p1"}, L"app\\"},
        {"the later PATH folder wins",
         {{L"p1\\wget.exe"}, {L"p2\\wget.exe"}, {L"sys\\libeay32.dll"}, {L"sys\\ssleay32.dll"}},
         {L"p2", L"p1"}, L"p1\\"},
        {"one library missing", {{L"p1\\wget.exe"}, {L"p1\\libeay32.dll"}}, {L"p1"}, L""},
        {"no wget", {{L"p1\\libeay32.dll"}, {L"p1\\ssleay32.dll"}}, {L"p1"}, L""},
        {"a hidden wget",
         {{L"p1\\wget.exe", FILE_ATTRIBUTE_HIDDEN}, {L"p1\\libeay32.dll"}, {L"p1\\ssleay32.dll"}},
         {L"p1"}, L""},
        {"a system wget",
         {{L"p1\\wget.exe", FILE_ATTRIBUTE_SYSTEM}, {L"p1\\libeay32.dll"}, {L"p1\\ssleay32.dll"}},
         {L"p1"}, L""},
        {"a folder named wget.exe",
         {{L"p1\\wget.exe", 0, true}, {L"p1\\libeay32.dll"}, {L"p1\\ssleay32.dll"}}, {L"p1"}, L""},
        {"a read-only wget counts",
         {{L"p1\\wget.exe", FILE_ATTRIBUTE_READONLY}, {L"p1\\libeay32.dll"},
          {L"p1\\ssleay32.dll"}},
         {L"p1"}, L"p1\\"},
        {"empty entries at start, middle and end", kAllIn1, {L"", L"", L"p0", L"", L"p1", L""},
         L"p1\\"},
        {"only empty entries", {{L"app\\wget.exe"}, {L"sys\\libeay32.dll"},
                                {L"win\\ssleay32.dll"}}, {L"", L""}, L"app\\"},
        {"a missing drive is passed over", kAllIn1, {L"p1", L"Q:\\nowhere"}, L"p1\\"},
        {"entries are not trimmed", kAllIn1, {L" p1"}, L""},
    };
    // A fresh temp folder for each case, so one case's files can never satisfy another.
    for (const auto& c : cases) {
        TempFolder root;
        root.Make(c.files);
        // "Not found" is the empty string, so an empty expectation must not be joined to the temp
        // folder's path.
        const std::wstring expected = c.expected.empty() ? L"" : root.path() + c.expected;
        EXPECT_EQ(FindDownloadToolIn(SearchListIn(root, c.path)), expected) << c.name;
    }
}

TEST(FindDownloadTool, SearchListOrder) {
    EXPECT_EQ(BuildSearchList(L"a;b", L"W\\", L"S\\", L"A\\"), L"a;b;W\\;S\\;A\\");
    // An empty PATH still gives a leading separator: "" becomes ";W\;S\;A\".
    EXPECT_EQ(BuildSearchList(L"", L"W\\", L"S\\", L"A\\"), L";W\\;S\\;A\\");
}

// Sets an environment variable for the lifetime of the object, then puts back the old value.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
        // A null buffer asks only for the size, which counts the terminator. Zero leaves old_
        // empty, and the destructor then removes the variable instead of setting it to an empty
        // text.
        const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
        if (size) {
            std::wstring old(size, L'\0');
            // The second call returns the length without the terminator, so the resize cuts the
            // trailing null off.
            old.resize(GetEnvironmentVariableW(name, old.data(), size));
            old_ = old;
        }
        SetEnvironmentVariableW(name, value);
    }
    // A null value deletes the variable, which restores an originally unset variable.
    ~ScopedVariable() { SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }
    // Without copies the old value is put back exactly once.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const wchar_t* name_;
    std::optional<std::wstring> old_;
};

// The exact text the first message box must show, with "\r\r" between its paragraphs and the
// product's name put in at the start.
std::wstring ExpectedMessage() {
    return L"Wie Sie sicher wissen basiert " + std::wstring(product::kName) +
           L" auf dem Konsolen-Tool wGet, welches auf diesem System jedoch nicht gefunden wurde. "
           L"WGet (Das sind die Dateien wget.exe, libeay32.dll und ssleay32.dll) muss VOR der "
           L"Verwendung von Orvelle geladen und in einem über den Systempfad erreichbaren "
           L"Verzeichnis abgelegt werden.\r\r"
           L"Um an diese Dateien zu gelangen und diese zu installieren haben Sie 2 "
           L"Möglichkeiten:\r\r"
           L"a) Sie laden ein speziell für diesen Zweck erstelltes Installerpaket, welches für "
           L"Sie Entpacken und Installation der nötigen Dateien übernimmt (Empfohlen, drücken "
           L"Sie hierfür anschließend ''Ja'').\r\r"
           L"b) Sie verwenden die Original-Dateien der wGet-Entwickler - nähere Informationen "
           L"hierzu entnehmen Sie bitte der Hilfe unter ''Installation'', ganz am Ende des "
           L"Textes (Drücken Sie hierfür anschließend ''Nein'').\r\r";
}

// With all three files in the one PATH folder, the check succeeds. It records that folder with its
// trailing backslash and neither shows a message nor opens anything.
TEST(CheckDownloadTool, FoundOnThePathShowsNothing) {
    TempFolder root;
    for (const wchar_t* name : {L"wget.exe", L"libeay32.dll", L"ssleay32.dll"}) {
        root.MakeFile(std::wstring(L"tools\\") + name);
    }
    const ScopedVariable path(L"PATH", (root.path() + L"tools").c_str());
    orvelle::testing::RecordingSeams seams;
    EXPECT_TRUE(CheckDownloadTool(nullptr));
    EXPECT_EQ(DownloadToolFolder(), root.path() + L"tools\\");
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_TRUE(seams.shellOpens.empty());
}

// Each case has an application folder of its own, with or without a help page in "hilfe\", so
// that both ways of "Nein" are taken whatever lies beside the test program.
TEST(CheckDownloadTool, MissingToolAsksAndActsOnTheAnswer) {
    const std::wstring download =
        L"https://" + std::wstring(product::kMakerHost) + L"/?dl=wget-installer.exe";
    struct Case {
        const char* name;
        int answer;
        bool helpPage;
        std::wstring opened;  // "help": the help page; empty: nothing opened
        std::vector<std::wstring> laterMessages;
    } cases[] = {
        {"Ja opens the installer's address", IDYES, true, download, {}},
        {"Nein opens the help page", IDNO, true, L"help", {}},
        {"Nein without a help page says so", IDNO, false, L"", {kHelpNotFoundMessage}},
        {"Abbrechen does nothing more", IDCANCEL, true, L"", {}},
    };
    for (const auto& c : cases) {
        TempFolder root;
        // ssleay32.dll is left out, so the check fails and the message appears in every case.
        root.MakeFile(L"tools\\wget.exe");
        root.MakeFile(L"tools\\libeay32.dll");
        root.MakeFolder(L"app");
        if (c.helpPage) root.MakeFile(L"app\\hilfe\\index.htm");
        const std::wstring appFolder = root.path() + L"app\\";
        const ScopedVariable path(L"PATH", (root.path() + L"tools").c_str());
        orvelle::testing::RecordingSeams seams;
        // The one answer is taken by the first message box; whatever follows decides from it.
        seams.answers.push_back(c.answer);

        EXPECT_FALSE(CheckDownloadToolIn(nullptr, appFolder)) << c.name;
        // A failed check leaves no folder behind.
        EXPECT_EQ(DownloadToolFolder(), L"") << c.name;
        ASSERT_FALSE(seams.messages.empty()) << c.name;
        EXPECT_EQ(seams.messages[0].text, ExpectedMessage()) << c.name;
        EXPECT_EQ(seams.messages[0].title, product::kName) << c.name;
        EXPECT_EQ(seams.messages[0].flags,
                  UINT{MB_YESNOCANCEL | MB_ICONERROR | MB_DEFBUTTON1 | MB_APPLMODAL})
            << c.name;

        if (c.opened.empty()) {
            EXPECT_TRUE(seams.shellOpens.empty()) << c.name;
        } else {
            ASSERT_EQ(seams.shellOpens.size(), 1u) << c.name;
            // The marker "help" stands for the application folder's hilfe\index.htm.
            const std::wstring expected =
                c.opened == L"help" ? appFolder + L"hilfe\\index.htm" : c.opened;
            EXPECT_EQ(seams.shellOpens[0].target, expected) << c.name;
            EXPECT_EQ(seams.shellOpens[0].showMode, SW_SHOWNORMAL) << c.name;
        }
        // The prompt plus exactly the listed later messages. Example: "Nein without a help page"
        // expects two, the prompt and kHelpNotFoundMessage.
        ASSERT_EQ(seams.messages.size(), 1 + c.laterMessages.size()) << c.name;
        for (std::size_t i = 0; i < c.laterMessages.size(); ++i)
            EXPECT_EQ(seams.messages[1 + i].text, c.laterMessages[i]) << c.name;
    }
}

}  // namespace
}  // namespace orvelle::env
