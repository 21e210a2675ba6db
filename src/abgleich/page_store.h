#pragma once
// The watched pages' states, texts, notices and history, in the companion's database in the data
// folder (store::PageDatabase, file "abgleich.sqlite"). One check is one transaction: its state,
// its new texts, its unseen change, its notices and its entry in the history are stored together
// or not at all, so a text and its state always belong together.
#include "check/change_record.h"
#include "check/outgoing_alarm.h"
#include "check/page_check.h"
#include "check/page_state.h"
#include "store/page_database.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvelle::abgleich {

// What a check needs to know of a page before it asks the server: read without the texts.
struct PageRecord {
    check::PageState state;
    bool haveFetchedText = false;  // the last fetched text is there, so a 304 has something to keep
};

// What the database holds of a page's state, read once.
struct StoredState {
    check::PageState state;        // never checked when the page has no row
    bool present = false;          // the page has a row
    bool readable = false;         // and it was read: always so for a row; callers ask this one
    std::int64_t importedAt = 0;   // taken over from an old page folder then; 0 for never
    bool haveFetchedText = false;  // of the size the state says
    bool haveSeenText = false;
};

class PageStore {
public:
    // Opens the database in the data folder, creating it when missing, and takes over the page
    // folders an earlier version left there (once). Opened() tells whether it worked.
    explicit PageStore(std::wstring dataFolder);

    bool Opened() const { return database_ != nullptr; }
    // Why the database could not be opened, in German, for the user.
    const std::wstring& OpenProblem() const { return openProblem_; }
    // The old page folders taken over at opening; 0 when none (or they were taken over before).
    std::size_t ImportedFolders() const { return importedFolders_; }

    const std::wstring& DataFolder() const { return dataFolder_; }
    // The state alone, never checked when it is missing: enough to tell whether the page is due,
    // and for the report.
    check::PageState LoadState(const std::u16string& key) const { return ReadState(key).state; }
    StoredState ReadState(const std::u16string& key) const;
    // The state and whether its texts are there. A page whose texts are missing for its state
    // starts afresh (check::FreshStateAfterDamage).
    PageRecord LoadRecord(const std::u16string& key) const { return LoadRecord(key, ReadState(key)); }
    // The same from a state read just before.
    PageRecord LoadRecord(const std::u16string& key, const StoredState& stored) const;
    // The seen text alone, all a check compares with; no value when it is not there.
    std::optional<std::u16string> LoadSeenText(const std::u16string& key) const;
    // Stores the check whole (see above). False when it could not be stored; what was stored
    // before then stays.
    bool Save(const std::u16string& key, check::PageCheck& check,
              const std::vector<check::OutgoingAlarm>& outgoing = {}) const;
    // Writes the state and its notices alone (after its pending notices were raised).
    bool SaveState(const std::u16string& key, const check::PageState& state) const;
    // The last fetched text becomes the seen one: the change counts as seen. False when there
    // was nothing unseen.
    bool MarkSeen(const std::u16string& key) const;
    // The unseen change as the report shows it; none when there is none.
    std::optional<std::u16string> LoadChangeHtml(const std::u16string& key) const;
    // The page's changes before the unseen one, newest first, at most the limit of them.
    std::vector<check::ChangeRecord> LoadEarlierChanges(const std::u16string& key, std::size_t limit) const;
    std::size_t CountEarlierChanges(const std::u16string& key) const;
    // Drops history beyond its retention (the database's table "settings").
    bool Prune(std::int64_t now) const;

    // A page's messages that failed and still wait, and those dropped since the time.
    std::vector<check::OutgoingAlarm> DeliveryProblems(const std::u16string& key, std::int64_t droppedSince) const;
    // The keys of the pages that have such messages, sorted.
    std::vector<std::u16string> PagesWithDeliveryProblems(std::int64_t droppedSince) const;
    // The queue of alarms to send by e-mail and push (alarm_delivery.h); null when not opened.
    store::PageDatabase* Deliveries() const { return database_.get(); }

private:
    std::wstring dataFolder_;
    std::unique_ptr<store::PageDatabase> database_;
    std::wstring openProblem_;
    std::size_t importedFolders_ = 0;
};

}  // namespace orvelle::abgleich
