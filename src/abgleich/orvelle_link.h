#pragma once
// The companion's side of the messages to Orvelle's window (see core/companion_messages.h): it
// keeps the last check of every address of the watch list, sends it to Orvelle whenever a check
// was stored or a change was seen, and reads Orvelle's requests. Orvelle never looks into the data
// folder; this is all it learns of it.
#include "abgleich/page_store.h"
#include "core/companion_messages.h"

#include <windows.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orvelle::abgleich {

class OrvelleLink {
public:
    explicit OrvelleLink(const PageStore& store) : store_(store) {}

    // The window whose thread sends to Orvelle (the notification-area window).
    void SetSender(HWND window) { sender_ = window; }

    // With the data folder held: reads every page's state anew and sends. changedOnly: only when
    // the watch list's addresses differ from the last read (an idle minute costs no look at
    // every page).
    void Refresh(bool changedOnly);
    // From any pass thread: the page's check was stored.
    void PageChecked(const std::u16string& key);
    // The address's change counts as seen at once, before the data folder learns it.
    void SeenAtOnce(const std::u16string& address);

    // On the sender's thread. A WM_COPYDATA that holds a valid request; Hello also makes the
    // window (when it is Orvelle's) the one to send to.
    std::optional<core::companion::Request> ReadRequest(HWND from, const COPYDATASTRUCT& data);
    // The posted cue to send (kSendMessage): sends the status to Orvelle's window, if there is one.
    static UINT SendMessageId() { return WM_APP + 3; }
    void Send();

    // What the icon's tip tells: the latest check of any page and how many pages hold an unseen
    // change, as last read.
    struct Summary {
        std::int64_t lastCheck = 0;  // 0: none yet
        std::size_t unseenPages = 0;
    };
    Summary Summarize();

private:
    struct Item {
        std::u16string key;  // the page's folder name
        core::companion::EntryStatus status;
    };
    void PostSend();
    HWND OrvelleWindow();

    const PageStore& store_;
    HWND sender_ = nullptr;
    HWND orvelle_ = nullptr;  // the window that said Hello last; touched by the sender's thread only
    std::mutex mutex_;        // guards what follows
    std::vector<Item> items_;
    bool read_ = false;
    bool sendPosted_ = false;
};

// After a run of its own (/EINMAL, /JETZT): the background instance, if one runs, reads the
// pages' states anew and tells Orvelle.
void AskBackgroundToReread();

// The key of the page that the watch list's address is checked as; empty when the list holds no
// such address (a request names only what the list holds).
std::u16string PageKeyOfListAddress(const std::u16string& address);

}  // namespace orvelle::abgleich
