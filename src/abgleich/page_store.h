#pragma once
// A watched page's folder in the data folder: the last fetched text ("abgerufen.txt"), the text
// the user last saw ("gesehen.txt"), both UTF-8, and the state ("zustand.txt"). Every file is
// written atomically; texts before the state, so that a state never names a text that is not
// there (see DropUnconfirmedText).
#include "check/page_check.h"
#include "check/page_state.h"

#include <optional>
#include <string>
#include <vector>

namespace orvelle::abgleich {

struct StoredPage {
    check::PageState state;
    check::StoredTexts texts;
};

class PageStore {
public:
    explicit PageStore(std::wstring dataFolder) : dataFolder_(std::move(dataFolder)) {}

    const std::wstring& DataFolder() const { return dataFolder_; }
    // A page never stored, or whose state file is unreadable, reads as never checked.
    StoredPage Load(const std::u16string& key) const;
    // The state alone, as Load reads it but without looking at the texts: enough to tell
    // whether the page is due.
    check::PageState LoadState(const std::u16string& key) const;
    // Stores the new texts, then the state. False when a file could not be written.
    bool Save(const std::u16string& key, const check::PageCheck& check) const;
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
