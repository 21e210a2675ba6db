/*
 * Wraps the page database for the rest of the companion. The constructor opens the database file
 * in the data folder, applies the test hook's size limit and then takes over old page folders; any
 * failure leaves database_ empty and a readable problem text in openProblem_. Every other method
 * checks database_ first and gives false, nullopt, zero or an empty list when it is missing.
 * ReadState returns the stored page as it is, and LoadRecord then judges whether its texts fit its
 * state, resetting a damaged page.
 */
#include "abgleich/page_store.h"

#include "abgleich/data_folder.h"
#include "abgleich/old_data_import.h"
#include "abgleich/test_hooks.h"
#include "check/fnv1a_hex.h"
#include "check/utf8_bytes.h"
#include "runtime/wide_text.h"

namespace orvelle::abgleich {
namespace {

std::wstring OpenProblemText(store::PageDatabase::OpenProblem problem, const std::string& detail, const std::wstring& path) {
    std::wstring text = L"Die Datenbank des Abgleichs „" + path + L"“ ";
    switch (problem) {
    case store::PageDatabase::OpenProblem::ReadOnly: text += L"ist schreibgeschützt."; break;
    case store::PageDatabase::OpenProblem::TooNew:
        text += L"stammt von einer neueren Version des Abgleichs; diese Version ändert sie nicht.";
        break;
    case store::PageDatabase::OpenProblem::CannotOpen: text += L"lässt sich nicht öffnen."; break;
    // Any problem not named above reads as "cannot be set up"; a non-empty detail follows in
    // parentheses.
    default: text += L"lässt sich nicht einrichten."; break;
    }
    if (!detail.empty()) text += L" (" + runtime::ToWideText(check::FromUtf8(detail)) + L")";
    return text;
}

}  // namespace

PageStore::PageStore(std::wstring dataFolder) : dataFolder_(std::move(dataFolder)) {
    // The database name is a UTF-8 constant, widened to join the path and turned back into UTF-8
    // for Open.
    const std::wstring path = JoinPath(dataFolder_, runtime::ToWideText(check::FromUtf8(store::kDatabaseName)));
    store::PageDatabase::OpenProblem problem;
    std::string detail;
    database_ = store::PageDatabase::Open(check::ToUtf8(runtime::ToCoreText(path)), problem, detail);
    if (!database_) {
        openProblem_ = OpenProblemText(problem, detail, path);
        return;
    }
    // The hook shows a full disk without filling one.
    if (const auto pages = TestDatabasePageLimit()) database_->LimitSize(*pages);
    const OldDataImport imported = ImportOldDataFolders(dataFolder_, *database_);
    // ImportOldDataFolders returns before moving any folder when storing failed, so the old
    // folders remain for a later start.
    if (!imported.stored) {
        openProblem_ = L"Die Daten der früheren Version des Abgleichs ließen sich nicht in die Datenbank „" + path +
                       L"“ übernehmen; die alten Ordner bleiben unverändert. (" +
                       runtime::ToWideText(check::FromUtf8(database_->LastError())) + L")";
        // Reset only after LastError was read from it; afterwards Opened reports false and every
        // method takes its empty path.
        database_.reset();
        return;
    }
    importedFolders_ = imported.folders;
}

StoredState PageStore::ReadState(const std::u16string& key) const {
    StoredState stored;
    if (!database_) return stored;
    // A missing page leaves present and readable false with a default state.
    if (auto page = database_->LoadPage(key)) {
        stored.state = std::move(page->state);
        stored.present = stored.readable = true;
        stored.importedAt = page->importedAt;
        stored.haveFetchedText = page->haveFetchedText;
        stored.haveSeenText = page->haveSeenText;
    }
    return stored;
}

// The key is not used; the result rests on stored alone. An unreadable stored state gives a
// default record.
PageRecord PageStore::LoadRecord(const std::u16string& /*key*/, const StoredState& stored) const {
    PageRecord record;
    if (!stored.readable) return record;
    record.state = stored.state;
    // A check stores its texts with their state, so texts without a mark, a mark that is not a
    // hash, or one without its texts were damaged by hand: compared with it, the text notified
    // last would count as a change once more, or an unseen change would become the base without
    // a word. The page starts afresh and the report says so.
    const bool texts = stored.haveFetchedText || stored.haveSeenText;
    if (record.state.fetchedHash.empty() && !texts) return record;  // no text stored yet
    // Cases: no hash and no texts returns the state with haveFetchedText false; a valid hash with
    // both texts sets it true; a valid hash missing the seen text, or no hash but a stored text,
    // resets the state.
    if (!check::IsFnv1aHex(record.state.fetchedHash) || !stored.haveFetchedText || !stored.haveSeenText) {
        record.state = check::FreshStateAfterDamage(record.state);
        return record;
    }
    record.haveFetchedText = true;
    return record;
}

std::optional<std::u16string> PageStore::LoadSeenText(const std::u16string& key) const {
    return database_ ? database_->LoadSeenText(key) : std::nullopt;
}

bool PageStore::Save(const std::u16string& key, check::PageCheck& check,
                     const std::vector<check::OutgoingAlarm>& outgoing) const {
    // False both without a database and when the database refuses the check.
    return database_ && database_->SaveCheck(key, check, outgoing);
}

bool PageStore::SaveState(const std::u16string& key, const check::PageState& state) const {
    return database_ && database_->SaveState(key, state);
}

bool PageStore::MarkSeen(const std::u16string& key) const { return database_ && database_->MarkSeen(key); }

std::optional<std::u16string> PageStore::LoadChangeHtml(const std::u16string& key) const {
    return database_ ? database_->LoadChangeHtml(key) : std::nullopt;
}

std::vector<check::ChangeRecord> PageStore::LoadEarlierChanges(const std::u16string& key, std::size_t limit) const {
    return database_ ? database_->LoadEarlierChanges(key, limit) : std::vector<check::ChangeRecord>{};
}

std::size_t PageStore::CountEarlierChanges(const std::u16string& key) const {
    return database_ ? database_->CountEarlierChanges(key) : 0;
}

bool PageStore::Prune(std::int64_t now) const { return database_ && database_->Prune(now); }

std::vector<check::OutgoingAlarm> PageStore::DeliveryProblems(const std::u16string& key, std::int64_t droppedSince) const {
    return database_ ? database_->DeliveryProblems(key, droppedSince) : std::vector<check::OutgoingAlarm>{};
}

std::vector<std::u16string> PageStore::PagesWithDeliveryProblems(std::int64_t droppedSince) const {
    return database_ ? database_->PagesWithDeliveryProblems(droppedSince) : std::vector<std::u16string>{};
}

}  // namespace orvelle::abgleich
