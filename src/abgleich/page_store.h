#pragma once
// A watched page's folder in the data folder: the last fetched text ("abgerufen.txt"), the text
// the user last saw ("gesehen.txt"), both UTF-8, and the state ("zustand.txt"). Every file is
// written atomically. The state is the commit of a check: a new fetched text is first written
// beside the old one ("abgerufen.txt.bereit") and takes its place only once the state that
// names it is stored, so that a text and its state always belong together, and a text that does
// not match its state was damaged, not left by a check that ended early.
#include "check/page_check.h"
#include "check/page_state.h"

#include <optional>
#include <string>

namespace orvelle::abgleich {

// What a check needs to know of a page before it asks the server: read without the texts.
struct PageRecord {
    check::PageState state;
    bool haveFetchedText = false;  // the last fetched text is there, so a 304 has something to keep
};

// What a page's state file holds, read once.
struct StoredState {
    check::PageState state;  // never checked when the file is missing or unreadable
    bool present = false;    // there is a file
    bool readable = false;   // and it was written whole
};

class PageStore {
public:
    explicit PageStore(std::wstring dataFolder) : dataFolder_(std::move(dataFolder)) {}

    const std::wstring& DataFolder() const { return dataFolder_; }
    // The state alone, never checked when it is missing or unreadable: enough to tell whether
    // the page is due, and for the report.
    check::PageState LoadState(const std::u16string& key) const { return ReadState(key).state; }
    StoredState ReadState(const std::u16string& key) const;
    // The state and whether its texts are there, finishing a check that stored its state but
    // ended before its text took its place. A page whose files are missing or damaged starts
    // afresh (check::FreshStateAfterDamage).
    PageRecord LoadRecord(const std::u16string& key) const { return LoadRecord(key, ReadState(key)); }
    // The same from a state file read just before.
    PageRecord LoadRecord(const std::u16string& key, const StoredState& stored) const;
    // The seen text alone, all a check compares with; no value when it is not there.
    std::optional<std::u16string> LoadSeenText(const std::u16string& key) const;
    // The texts of a page whose state is whole; no value when they do not match it (damaged).
    std::optional<check::StoredTexts> LoadTexts(const std::u16string& key, const check::PageState& state) const;
    // Stores the new texts and then the state, which learns the stored text's size. False when
    // a file could not be written; the state as before then stays.
    bool Save(const std::u16string& key, check::PageCheck& check) const;
    // Writes the state alone (after its pending notices were raised).
    bool SaveState(const std::u16string& key, const check::PageState& state) const;
    // The last fetched text becomes the seen one: the change counts as seen. False when there
    // was nothing unseen.
    bool MarkSeen(const std::u16string& key) const;
    // The unseen change as the report shows it ("aenderung.htm", UTF-8); none when not stored.
    std::optional<std::u16string> LoadChangeHtml(const std::u16string& key) const;

private:
    std::wstring Folder(const std::u16string& key) const;

    std::wstring dataFolder_;
};

}  // namespace orvelle::abgleich
