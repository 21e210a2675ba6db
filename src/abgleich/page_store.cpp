#include "abgleich/page_store.h"

#include "abgleich/atomic_file.h"
#include "abgleich/data_folder.h"
#include "runtime/wide_text.h"
#include "check/utf8_bytes.h"

namespace orvelle::abgleich {
namespace {

constexpr wchar_t kStateFile[] = L"zustand.txt";
constexpr wchar_t kFetchedFile[] = L"abgerufen.txt";
constexpr wchar_t kSeenFile[] = L"gesehen.txt";
constexpr wchar_t kChangeFile[] = L"aenderung.htm";

std::optional<std::u16string> ReadText(const std::wstring& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return check::FromUtf8(*bytes);
}

bool WriteText(const std::wstring& path, const std::u16string& text) {
    return WriteFileAtomically(path, check::ToUtf8(text));
}

}  // namespace

std::wstring PageStore::Folder(const std::u16string& key) const { return JoinPath(dataFolder_, runtime::ToWideText(key)); }

check::PageState PageStore::LoadState(const std::u16string& key) const {
    if (const auto state = ReadWholeFile(JoinPath(Folder(key), kStateFile))) {
        if (auto parsed = check::ParsePageState(*state)) return std::move(*parsed);
    }
    return {};
}

StoredPage PageStore::Load(const std::u16string& key) const {
    const std::wstring folder = Folder(key);
    StoredPage page;
    page.state = LoadState(key);
    page.texts.fetched = ReadText(JoinPath(folder, kFetchedFile));
    page.texts.seen = ReadText(JoinPath(folder, kSeenFile));
    check::DropUnconfirmedText(page.state, page.texts);
    return page;
}

bool PageStore::Save(const std::u16string& key, const check::PageCheck& check) const {
    const std::wstring folder = Folder(key);
    if (!CreateFolders(folder)) return false;
    if (check.newFetched && !WriteText(JoinPath(folder, kFetchedFile), *check.newFetched)) return false;
    if (check.newSeen && !WriteText(JoinPath(folder, kSeenFile), *check.newSeen)) return false;
    return WriteFileAtomically(JoinPath(folder, kStateFile), check::ComposePageState(check.state));
}

bool PageStore::MarkSeen(const std::u16string& key) const {
    StoredPage page = Load(key);
    if (!page.texts.fetched || page.texts.fetched == page.texts.seen) return false;
    const std::wstring folder = Folder(key);
    if (!WriteText(JoinPath(folder, kSeenFile), *page.texts.fetched)) return false;
    page.state.changeSize = 0;
    return WriteFileAtomically(JoinPath(folder, kStateFile), check::ComposePageState(page.state));
}

std::optional<std::u16string> PageStore::LoadChangeHtml(const std::u16string& key) const {
    return ReadText(JoinPath(Folder(key), kChangeFile));
}

}  // namespace orvelle::abgleich
