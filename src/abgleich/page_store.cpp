#include "abgleich/page_store.h"

#include "abgleich/atomic_file.h"
#include "abgleich/data_folder.h"
#include "runtime/wide_text.h"
#include "check/fnv1a_hex.h"
#include "check/utf8_bytes.h"

#include <windows.h>

namespace orvelle::abgleich {
namespace {

constexpr wchar_t kStateFile[] = L"zustand.txt";
constexpr wchar_t kFetchedFile[] = L"abgerufen.txt";
constexpr wchar_t kStagedFetchedFile[] = L"abgerufen.txt.bereit";
constexpr wchar_t kSeenFile[] = L"gesehen.txt";
constexpr wchar_t kChangeFile[] = L"aenderung.htm";

// The file's size; no value when it is not there (or is a folder).
std::optional<std::uint64_t> FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Decoded as it is read, a piece at a time: a page's text is never held as bytes and as text at
// once.
std::optional<std::u16string> ReadText(const std::wstring& path) {
    std::u16string text;
    // Never more units than bytes: one allocation for the whole text.
    if (const auto size = FileSize(path); size && *size < (1ull << 30)) text.reserve(static_cast<std::size_t>(*size));
    std::string carry;  // a character cut off at a piece's end
    const bool read = ReadFileInPieces(path, [&](std::string_view piece) {
        carry.append(piece);
        const std::size_t whole = check::CompleteUtf8Prefix(carry);
        text += check::FromUtf8(std::string_view(carry).substr(0, whole));
        carry.erase(0, whole);
    });
    if (!read) return std::nullopt;
    text += check::FromUtf8(carry);
    return text;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool TextMatches(const std::wstring& path, const check::PageState& state) {
    const auto text = ReadText(path);
    return text && check::Fnv1aHex(*text) == state.fetchedHash;
}

// A staged text is the check's new text once its state names it; otherwise that check ended
// before its state was stored, and the text is dropped.
void FinishStagedText(const std::wstring& folder, const check::PageState& state) {
    const std::wstring staged = JoinPath(folder, kStagedFetchedFile);
    if (!Exists(staged)) return;
    if (!state.fetchedHash.empty() && TextMatches(staged, state))
        MoveFileExW(staged.c_str(), JoinPath(folder, kFetchedFile).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    else
        DeleteFileW(staged.c_str());
}

}  // namespace

std::wstring PageStore::Folder(const std::u16string& key) const { return JoinPath(dataFolder_, runtime::ToWideText(key)); }

StoredState PageStore::ReadState(const std::u16string& key) const {
    StoredState stored;
    const auto bytes = ReadWholeFile(JoinPath(Folder(key), kStateFile));
    stored.present = bytes.has_value();
    if (auto parsed = bytes ? check::ParsePageState(*bytes) : std::nullopt) {
        stored.state = std::move(*parsed);
        stored.readable = true;
    }
    return stored;
}

PageRecord PageStore::LoadRecord(const std::u16string& key, const StoredState& stored) const {
    const std::wstring folder = Folder(key);
    PageRecord record;
    if (!stored.readable) {
        // No state: never checked, unless texts lie there that it would have vouched for.
        const bool texts = Exists(JoinPath(folder, kFetchedFile)) || Exists(JoinPath(folder, kSeenFile));
        if (stored.present || texts) record.state = check::FreshStateAfterDamage({});
        return record;
    }
    record.state = stored.state;
    // A mark that is not a hash, or none beside stored texts, was damaged: compared with it, the
    // text notified last would count as a change once more, or an unseen change would become
    // the base without a word. The page starts afresh and the report says so.
    const bool textsThere = Exists(JoinPath(folder, kFetchedFile)) || Exists(JoinPath(folder, kSeenFile));
    if (record.state.fetchedHash.empty() ? textsThere : !check::IsFnv1aHex(record.state.fetchedHash)) {
        record.state = check::FreshStateAfterDamage(record.state);
        return record;
    }
    if (record.state.fetchedHash.empty()) return record;  // no text stored yet
    FinishStagedText(folder, record.state);
    const std::wstring fetched = JoinPath(folder, kFetchedFile);
    const auto size = FileSize(fetched);
    bool whole = size && Exists(JoinPath(folder, kSeenFile));
    if (whole && record.state.fetchedBytes == 0 && *size != 0) {
        // Written before states kept the size: the text's hash tells, once.
        whole = TextMatches(fetched, record.state);
        if (whole) record.state.fetchedBytes = *size;
    } else if (whole) {
        whole = *size == record.state.fetchedBytes;
    }
    if (!whole) {
        record.state = check::FreshStateAfterDamage(record.state);
        return record;
    }
    record.haveFetchedText = true;
    return record;
}

std::optional<std::u16string> PageStore::LoadSeenText(const std::u16string& key) const {
    return ReadText(JoinPath(Folder(key), kSeenFile));
}

std::optional<check::StoredTexts> PageStore::LoadTexts(const std::u16string& key, const check::PageState& state) const {
    check::StoredTexts texts;
    if (state.fetchedHash.empty()) return texts;
    const std::wstring folder = Folder(key);
    texts.fetched = ReadText(JoinPath(folder, kFetchedFile));
    texts.seen = ReadText(JoinPath(folder, kSeenFile));
    if (!texts.fetched || !texts.seen || check::Fnv1aHex(*texts.fetched) != state.fetchedHash) return std::nullopt;
    return texts;
}

bool PageStore::Save(const std::u16string& key, check::PageCheck& check) const {
    const std::wstring folder = Folder(key);
    // Made when missing only: one look costs less than making every folder of the path again.
    if (!Exists(folder) && !CreateFolders(folder)) return false;
    check::PageState& state = check.state;
    const std::wstring staged = JoinPath(folder, kStagedFetchedFile);
    if (check.newFetched) {
        const std::string bytes = check::ToUtf8(*check.newFetched);
        if (!WriteFileAtomically(staged, bytes)) return false;
        state.fetchedBytes = bytes.size();
    }
    if (check.newSeen && !WriteFileAtomically(JoinPath(folder, kSeenFile), check::ToUtf8(*check.newSeen))) return false;
    // The change against the seen text as the report shows it, made now while the diff is at
    // hand, so that the report never needs the texts.
    const std::wstring change = JoinPath(folder, kChangeFile);
    if (check.changeHtml && state.changeSize > 0) {
        if (!WriteFileAtomically(change, check::ToUtf8(*check.changeHtml))) return false;
    } else if (check.newFetched) {
        DeleteFileW(change.c_str());
    }
    if (!WriteFileAtomically(JoinPath(folder, kStateFile), check::ComposePageState(state))) {
        if (check.newFetched) DeleteFileW(staged.c_str());
        return false;
    }
    // Stored: a failed move is finished by the next LoadRecord.
    if (check.newFetched)
        MoveFileExW(staged.c_str(), JoinPath(folder, kFetchedFile).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return true;
}

bool PageStore::SaveState(const std::u16string& key, const check::PageState& state) const {
    return WriteFileAtomically(JoinPath(Folder(key), kStateFile), check::ComposePageState(state));
}

bool PageStore::MarkSeen(const std::u16string& key) const {
    const PageRecord record = LoadRecord(key);
    if (!record.haveFetchedText) return false;
    const auto texts = LoadTexts(key, record.state);
    if (!texts || texts->fetched == texts->seen) return false;
    DeleteFileW(JoinPath(Folder(key), kChangeFile).c_str());
    if (!WriteFileAtomically(JoinPath(Folder(key), kSeenFile), check::ToUtf8(*texts->fetched))) return false;
    check::PageState state = record.state;
    state.changeSize = 0;
    return SaveState(key, state);
}

std::optional<std::u16string> PageStore::LoadChangeHtml(const std::u16string& key) const {
    return ReadText(JoinPath(Folder(key), kChangeFile));
}

}  // namespace orvelle::abgleich
