// The list's usual keys on the real main window, pressed through the program's keyboard handling:
// each does exactly what a click, a double-click or a drop already does.
#include "form1_fixture.h"
#include "settings/scrambler.h"
#include "settings/settings_store.h"
#include "watchlist/watchlist.h"

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <optional>

namespace orvelle::testing {
namespace {

using app::kAdressSelectList;

// Each case starts the real main window with a stored list of three entries, focuses the list,
// presses one key and then checks the stored list, the current entry, any shell opens, any
// messages and any rename edit.
class WatchListKeysTest : public Form1Test {
protected:
    void StartWithThree() {
        // Records are separated by \r and their fields by tabs; the list is scrambled because the
        // program unscrambles it when it loads. After the start, gamma, the last entry, is the
        // current one.
        settings::SaveValue(watchlist::kTrackListKey,
                            settings::ScrambleText(L"alpha\thttp://alpha.example/\t0\t0\t0\r"
                                                   L"beta\thttp://beta.example/\t1\t1\t1\r"
                                                   L"gamma\thttp://gamma.example/\t2\t0\t2"));
        Start();
        // The key presses go to the focused window, so the list needs the focus for its keys to be
        // handled.
        SetFocus(List());
    }
    HWND List() const { return Ctl(kAdressSelectList); }
    std::wstring StoredPlainList() const {
        return settings::UnscrambleText(settings::GetValue(watchlist::kTrackListKey, L""));
    }
    // Passing nullopt still empties the clipboard, which leaves no text there; that is the Ctrl+V
    // case that gets the "not an address" message.
    static void SetClipboard(const std::optional<std::wstring>& text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        if (text) {
            // Adding one to the size copies the terminating null, which CF_UNICODETEXT requires.
            const size_t bytes = (text->size() + 1) * sizeof(wchar_t);
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
            std::memcpy(GlobalLock(memory), text->c_str(), bytes);
            GlobalUnlock(memory);
            // Once SetClipboardData succeeds the clipboard owns the memory, so it is not freed
            // here.
            SetClipboardData(CF_UNICODETEXT, memory);
        }
        CloseClipboard();
    }
};

TEST_F(WatchListKeysTest, KeysOnTheListDoWhatTheirClickOrDropDoes) {
    const std::wstring three = L"alpha\thttp://alpha.example/\t0\t0\t0\r"
                               L"beta\thttp://beta.example/\t1\t1\t1\r"
                               L"gamma\thttp://gamma.example/\t2\t0\t2";
    struct Case {
        const char* what;
        WPARAM key;
        bool control;
        std::optional<std::wstring> clipboard;
        std::wstring stored;           // the stored list afterwards
        std::wstring current;          // the current entry's name afterwards
        const wchar_t* opened;         // what reached the shell, if anything
        const wchar_t* message;        // the message shown, if any
        bool renaming;                 // an in-place rename started
    };
    // Del on gamma leaves alpha and beta, and beta becomes current. Ctrl+V drops the clipboard's
    // trailing \r\n, names the new entry after the host, adds the record with fields 1, 1, 1 after
    // a \r and makes it current.
    const Case cases[] = {
        {"F2 renames the current entry", VK_F2, false, std::nullopt, three, L"gamma", nullptr,
         nullptr, true},
        {"Del deletes it", VK_DELETE, false, std::nullopt,
         L"alpha\thttp://alpha.example/\t0\t0\t0\rbeta\thttp://beta.example/\t1\t1\t1", L"beta",
         nullptr, nullptr, false},
        {"Enter opens it", VK_RETURN, false, std::nullopt, three, L"gamma",
         L"http://gamma.example/", nullptr, false},
        {"Ctrl+V adds the clipboard's address", 'V', true, L"https://kopiert.example/seite\r\n",
         three + L"\rkopiert.example\thttps://kopiert.example/seite\t1\t1\t1", L"kopiert.example",
         nullptr, nullptr, false},
        {"Ctrl+V without text is a drop without text", 'V', true, std::nullopt, three, L"gamma",
         nullptr, L"Dies scheint keine Internet-Adresse zu sein.", false},
    };
    // Each case starts a fresh program on freshly stored settings and shuts it down at the end, so
    // no case sees another's list, clipboard or rename.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithThree();
        SetClipboard(c.clipboard);
        // Cleared after the start, so only what the key press caused is counted.
        seams.shellOpens.clear();
        seams.messages.clear();

        PressKey(List(), c.key, false, c.control);

        EXPECT_EQ(StoredPlainList(), c.stored);
        const core::WatchEntry* current = form->WatchList().CurrentEntry();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->name, std::u16string(c.current.begin(), c.current.end()));
        // The list view's focused row must be the watch list's current index, so the key moved the
        // view and the model together.
        EXPECT_EQ(ListView_GetNextItem(List(), -1, LVNI_FOCUSED), form->WatchList().Current());
        if (c.opened) {
            ASSERT_EQ(seams.shellOpens.size(), 1u);
            EXPECT_EQ(seams.shellOpens[0].target, c.opened);
        } else {
            EXPECT_TRUE(seams.shellOpens.empty());
        }
        if (c.message) {
            ASSERT_EQ(seams.messages.size(), 1u);
            EXPECT_EQ(seams.messages[0].text, c.message);
        } else {
            EXPECT_TRUE(seams.messages.empty());
        }
        const HWND edit = ListView_GetEditControl(List());
        EXPECT_EQ(edit != nullptr, c.renaming);
        if (edit) {
            wchar_t text[64] = {};
            GetWindowTextW(edit, text, 64);
            EXPECT_STREQ(text, L"gamma");
            // The rename is cancelled so an open edit does not carry into the shutdown that
            // follows.
            ListView_CancelEditLabel(List());
        }
        // Shutdown runs in this order: end the program, pump its remaining messages, release the
        // form, remove the settings key and clear StartupComplete, so the next case's Start runs
        // like a first start.
        form->EndProgram();
        PumpMessages();
        form.reset();
        DeleteSettingsKey();
        StartupComplete = false;
    }
}

}  // namespace
}  // namespace orvelle::testing
