#include "abgleich/old_data_import.h"

#include "abgleich/atomic_file.h"
#include "abgleich/clock.h"
#include "abgleich/data_folder.h"
#include "check/fnv1a_hex.h"
#include "check/page_check.h"
#include "check/utf8_bytes.h"
#include "runtime/wide_text.h"

#include <windows.h>

#include <vector>

namespace orvelle::abgleich {
namespace {

constexpr const wchar_t* kOldFiles[] = {L"zustand.txt", L"abgerufen.txt", L"abgerufen.txt.bereit", L"gesehen.txt",
                                        L"aenderung.htm"};

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder the earlier version made for a page: it holds one of its files.
bool IsOldPageFolder(const std::wstring& folder) {
    for (const wchar_t* name : kOldFiles)
        if (IsFile(JoinPath(folder, name))) return true;
    return false;
}

std::vector<std::wstring> OldPageFolderNames(const std::wstring& dataFolder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(JoinPath(dataFolder, L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L".." ||
            name == kOldDataFolderName)
            continue;
        if (IsOldPageFolder(JoinPath(dataFolder, name))) names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool Matches(const std::optional<std::string>& text, const std::u16string& hash) {
    return text && check::Fnv1aHex(check::FromUtf8(*text)) == hash;
}

// Out of the way, kept: "Alte Daten\<name>", or "<name> (2)" there when that is taken.
void MoveAside(const std::wstring& dataFolder, const std::wstring& name) {
    const std::wstring aside = JoinPath(dataFolder, kOldDataFolderName);
    CreateDirectoryW(aside.c_str(), nullptr);
    const std::wstring from = JoinPath(dataFolder, name);
    for (int n = 1; n < 100; ++n) {
        const std::wstring to = JoinPath(aside, n == 1 ? name : name + L" (" + std::to_wstring(n) + L")");
        if (MoveFileExW(from.c_str(), to.c_str(), 0)) return;
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) return;
    }
}

}  // namespace

store::ImportedPage ReadOldPageFolder(const std::wstring& folder, const std::u16string& key) {
    store::ImportedPage page;
    page.key = key;
    const auto stateBytes = ReadWholeFile(JoinPath(folder, L"zustand.txt"));
    if (stateBytes) page.state = check::ParseDamagedPageState(*stateBytes);
    auto fetched = ReadWholeFile(JoinPath(folder, L"abgerufen.txt"));
    // A check that stored its state and ended before its new text took its place left it here.
    if (auto staged = ReadWholeFile(JoinPath(folder, L"abgerufen.txt.bereit"));
        staged && !page.state.fetchedHash.empty() && Matches(staged, page.state.fetchedHash))
        fetched = std::move(staged);
    const auto seen = ReadWholeFile(JoinPath(folder, L"gesehen.txt"));
    const bool noTexts = !fetched && !seen;
    const bool whole = page.state.fetchedHash.empty()
                           ? noTexts && stateBytes.has_value()
                           : check::IsFnv1aHex(page.state.fetchedHash) && seen && Matches(fetched, page.state.fetchedHash);
    if (!whole) {
        // The texts do not belong to the state (or there is none): the page starts afresh, as it
        // would have with its folder, but what was checked and what is still to be said stays.
        check::PageState fresh = check::FreshStateAfterDamage(page.state);
        fresh.history = std::move(page.state.history);
        fresh.pendingNotices = std::move(page.state.pendingNotices);
        page.state = std::move(fresh);
        return page;
    }
    if (fetched) page.state.fetchedBytes = fetched->size();
    page.fetchedUtf8 = std::move(fetched);
    page.seenUtf8 = seen;
    if (page.state.changeSize > 0)
        if (const auto change = ReadWholeFile(JoinPath(folder, L"aenderung.htm"))) page.changeHtml = check::FromUtf8(*change);
    return page;
}

OldDataImport ImportOldDataFolders(const std::wstring& dataFolder, store::PageDatabase& database) {
    OldDataImport result;
    if (database.OldFoldersImported()) return result;
    const std::vector<std::wstring> names = OldPageFolderNames(dataFolder);
    std::size_t read = 0;
    const auto next = [&](store::ImportedPage& page) {
        if (read == names.size()) return false;
        page = ReadOldPageFolder(JoinPath(dataFolder, names[read]), runtime::ToCoreText(names[read]));
        ++read;
        return true;
    };
    if (!database.Import(next, UnixNow())) {
        result.stored = false;
        return result;
    }
    // Stored: a folder that cannot be moved now stays where it is and is not read again.
    for (const std::wstring& name : names) MoveAside(dataFolder, name);
    result.folders = names.size();
    return result;
}

}  // namespace orvelle::abgleich
