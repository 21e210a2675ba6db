/*
 * Keeps one status per distinct watch-list address, each tied to its page key, and pushes that
 * list to Orvelle's window as a WM_COPYDATA message. Refresh rebuilds the list from the watch list
 * and loads every page's state, while PageChecked and SeenAtOnce update items in place. Each
 * update calls PostSend, which posts one cue to the sender window; Send, run when that cue
 * arrives, encodes the items under the mutex and sends them outside it. ReadRequest decodes
 * incoming requests and takes a Hello from a window of Orvelle's class as the window to send to.
 * mutex_ guards items_, read_ and sendPosted_.
 */
#include "abgleich/orvelle_link.h"

#include "abgleich/orvelle_settings.h"
#include "check/watched_pages.h"
#include "runtime/wide_text.h"

#include <algorithm>

namespace orvelle::abgleich {
namespace {

namespace msg = core::companion;

// Orvelle's window may be inside a modal box; it answers then too. A hung one is not waited for.
constexpr UINT kSendTimeoutMs = 2000;

// Maps each check result onto the message enum of the same name; a value outside the listed cases
// falls back to Never.
msg::LastResult ResultOf(check::CheckResult result) {
    switch (result) {
    case check::CheckResult::Never: return msg::LastResult::Never;
    case check::CheckResult::First: return msg::LastResult::First;
    case check::CheckResult::Unchanged: return msg::LastResult::Unchanged;
    case check::CheckResult::Changed: return msg::LastResult::Changed;
    case check::CheckResult::Failed: return msg::LastResult::Failed;
    case check::CheckResult::NotCheckable: return msg::LastResult::NotCheckable;
    }
    return msg::LastResult::Never;
}

void Describe(const check::PageState& state, msg::EntryStatus& status) {
    status.lastCheck = state.lastCheck;
    status.result = ResultOf(state.result);
    status.reason = state.detail;
    // An unseen change counts against the text the user saw; once seen, the last check's own size.
    status.changeSize = 0;
    // Example: Changed with changeSize 40 sends 40; Changed with changeSize 0 (already seen) and a
    // last history entry of 120 sends 120; any other result sends 0.
    if (state.result == check::CheckResult::Changed)
        status.changeSize = state.changeSize > 0 ? state.changeSize : (state.history.empty() ? 0 : state.history.back().changeSize);
    // Set from changeSize alone, whatever the result.
    status.unseen = state.changeSize > 0;
}

// Compares the class name, read into 64 wide characters, with name; a null window or a failed read
// gives false.
bool HasClass(HWND window, const char16_t* name) {
    wchar_t found[64] = {};
    return window && GetClassNameW(window, found, 64) > 0 && runtime::ToCoreText(found) == name;
}

}  // namespace

// Reads the watch list anew on each call and returns the first grouped page holding an entry with
// exactly this address.
std::u16string PageKeyOfListAddress(const std::u16string& address) {
    const auto entries = ReadOrvelleSettings().entries;
    for (const check::WatchedPage& page : check::GroupByPage(entries))
        for (std::size_t entry : page.entries)
            if (entries[entry].address == address) return page.key;
    return {};
}

// Sends a Hello with empty text to every top-level window of the companion's class; answers are
// ignored.
void AskBackgroundToReread() {
    const auto payload = msg::EncodeRequest({msg::RequestKind::Hello, u""});
    const std::wstring windowClass = runtime::ToWideText(msg::kCompanionWindowClass);
    COPYDATASTRUCT data{msg::kRequestTag, static_cast<DWORD>(payload->size()), const_cast<std::uint8_t*>(payload->data())};
    // Passing the last found window as the start walks all windows of the class until
    // FindWindowExW returns null.
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, windowClass.c_str(), nullptr));) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_NORMAL,
                            kSendTimeoutMs, &answer);
    }
}

void OrvelleLink::Refresh(bool changedOnly) {
    const auto entries = ReadOrvelleSettings().entries;
    std::vector<Item> items;
    for (const check::WatchedPage& page : check::GroupByPage(entries)) {
        for (std::size_t entry : page.entries) {
            const std::u16string& address = entries[entry].address;
            // An address listed more than once keeps only its first item, under the first page
            // that holds it.
            if (std::none_of(items.begin(), items.end(), [&](const Item& i) { return i.status.address == address; }))
                items.push_back({page.key, {address, 0, core::companion::LastResult::Never, 0, u"", false}});
        }
    }
    {
        std::lock_guard lock(mutex_);
        // read_ makes the first call always load; the comparison is by order, so a reordered list
        // also counts as changed.
        const bool same = read_ && std::equal(items.begin(), items.end(), items_.begin(), items_.end(),
                                              [](const Item& a, const Item& b) { return a.key == b.key && a.status.address == b.status.address; });
        if (changedOnly && same) return;
    }
    // States load without the mutex, so Summarize and Send are not held while every page is read.
    for (Item& item : items) Describe(store_.LoadState(item.key), item.status);
    {
        std::lock_guard lock(mutex_);
        items_ = std::move(items);
        read_ = true;
    }
    PostSend();
}

void OrvelleLink::PageChecked(const std::u16string& key) {
    const check::PageState state = store_.LoadState(key);
    {
        std::lock_guard lock(mutex_);
        // Several addresses can share one page key, so every matching item is updated.
        for (Item& item : items_)
            if (item.key == key) Describe(state, item.status);
    }
    PostSend();
}

void OrvelleLink::SeenAtOnce(const std::u16string& address) {
    {
        std::lock_guard lock(mutex_);
        const auto seen = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.status.address == address; });
        // An unknown address changes nothing and sends nothing; changeSize and result stay until
        // the next load of the page.
        if (seen == items_.end()) return;
        // Every address checked as the same page shares its change.
        for (Item& item : items_)
            if (item.key == seen->key) item.status.unseen = false;
    }
    PostSend();
}

void OrvelleLink::PostSend() {
    {
        std::lock_guard lock(mutex_);
        // sendPosted_ merges updates: any number of them before Send runs cost one posted message;
        // with no sender nothing is posted.
        if (sendPosted_ || !sender_) return;
        sendPosted_ = true;
    }
    if (!PostMessageW(sender_, SendMessageId(), 0, 0)) {
        std::lock_guard lock(mutex_);
        // A failed post clears the flag so a later update can try again.
        sendPosted_ = false;
    }
}

std::optional<msg::Request> OrvelleLink::ReadRequest(HWND from, const COPYDATASTRUCT& data) {
    if (data.dwData != msg::kRequestTag) return std::nullopt;
    auto request = msg::DecodeRequest(static_cast<const std::uint8_t*>(data.lpData), data.cbData);
    // Any request with the right tag and a valid decoding is returned; only a Hello from Orvelle's
    // class replaces orvelle_ and triggers a send.
    if (request && request->kind == msg::RequestKind::Hello && HasClass(from, msg::kOrvelleWindowClass)) {
        orvelle_ = from;
        PostSend();
    }
    return request;
}

HWND OrvelleLink::OrvelleWindow() {
    // Keeps the remembered window while it still has Orvelle's class, otherwise looks one up,
    // which may give null.
    if (!orvelle_ || !HasClass(orvelle_, msg::kOrvelleWindowClass))
        orvelle_ = FindWindowW(runtime::WideView(std::u16string(msg::kOrvelleWindowClass)), nullptr);
    return orvelle_;
}

void OrvelleLink::Send() {
    msg::Bytes payload;
    {
        std::lock_guard lock(mutex_);
        // Cleared before encoding, so an update arriving during the send posts a new cue.
        sendPosted_ = false;
        // Nothing is sent before the first Refresh has filled items_.
        if (!read_) return;
        std::vector<msg::EntryStatus> entries;
        for (const Item& item : items_) entries.push_back(item.status);
        payload = msg::EncodeStatus(entries);
    }
    const HWND orvelle = OrvelleWindow();
    if (!orvelle) return;
    COPYDATASTRUCT data{msg::kStatusTag, static_cast<DWORD>(payload.size()), payload.data()};
    DWORD_PTR answer = 0;
    // Sent outside the mutex, so the wait of up to two seconds holds no other thread; wParam names
    // the sender window.
    SendMessageTimeoutW(orvelle, WM_COPYDATA, reinterpret_cast<WPARAM>(sender_), reinterpret_cast<LPARAM>(&data),
                        SMTO_ABORTIFHUNG | SMTO_NORMAL, kSendTimeoutMs, &answer);
}

OrvelleLink::Summary OrvelleLink::Summarize() {
    std::lock_guard lock(mutex_);
    Summary summary;
    std::vector<std::u16string> unseen;  // keys: two addresses of one page are one change
    for (const Item& item : items_) {
        summary.lastCheck = std::max(summary.lastCheck, item.status.lastCheck);
        // Counted by distinct key: two unseen addresses of one page plus one other unseen page
        // give 2; lastCheck stays 0 when items_ is empty.
        if (item.status.unseen && std::find(unseen.begin(), unseen.end(), item.key) == unseen.end()) unseen.push_back(item.key);
    }
    summary.unseenPages = unseen.size();
    return summary;
}

}  // namespace orvelle::abgleich
