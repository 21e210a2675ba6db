/*
 * Gives each watch-list test a window holding a list view, an address field, three choice lists
 * and two buttons, wired into an EntryEditor whose model is the fixture's own WatchList. SetUp
 * clears the settings key, marks start-up complete, and leaves the editor disabled with filled
 * choice lists. TearDown destroys the window and image list and clears the key again. The window
 * procedure forwards WM_NOTIFY to OnWatchListNotify, so label edits on the real list view reach
 * the code under test. The helpers read back rows, the current row, choices and the stored list as
 * plain text.
 */
#pragma once
// The controls of the watch-list page as real windows in a hidden top-level window, the recording
// seams, and a clean settings key before and after each test.
#include "recording_seams.h"
#include "startup_complete.h"
#include "settings/scrambler.h"
#include "core/watch_list_text.h"
#include "runtime/wide_text.h"
#include "settings/settings_store.h"
#include "watchlist/watchlist.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvelle::watchlist::testing {

// Kept apart from the empty string, which is what an empty stored list unscrambles to.
inline const std::wstring kAbsent = L"(absent)";

class WatchListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSettings();
        // Set before any code under test runs, since the editing tests show that write-backs store
        // nothing while it is false.
        StartupComplete = true;
        RegisterWindowClass();
        // Created without WS_VISIBLE, so the window stays hidden while its children are real
        // controls.
        window_ = CreateWindowExW(0, kClassName, L"watch list test", WS_OVERLAPPEDWINDOW, 0, 0,
                                  640, 480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        // The model is declared before the editor, so it exists for every use through the editor.
        editor.model = &model;
        // Placed at (8, 20) with size 193 by 241, so the drop point (20, 30) lies inside it.
        editor.list = CreateWindowExW(0, WC_LISTVIEWW, L"", WatchListViewStyle(), 8, 20, 193, 241,
                                      window_, nullptr, nullptr, nullptr);
        // The editor controls sit in one row at top 20, 36 pixels apart, each at the given left
        // edge.
        editor.source = Child(L"EDIT", ES_AUTOHSCROLL, 216);
        editor.interval = Child(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 252);
        editor.alarmType = Child(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 288);
        editor.alarmThreshold = Child(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 324);
        editor.manualCheckButton = Child(L"BUTTON", BS_PUSHBUTTON, 360);
        editor.deleteButton = Child(L"BUTTON", BS_PUSHBUTTON, 396);
        images_ = TwoImages();
        ConfigureWatchListView(editor.list, images_, 96);
        // WindowProc finds the editor through GWLP_USERDATA. Before this call, WM_NOTIFY goes to
        // DefWindowProcW.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&editor));
        // The state start-up leaves before loading the list.
        EnableEntryEditor(editor, false);
        FillChoiceLists(editor);
    }

    void TearDown() override {
        if (window_) DestroyWindow(window_);
        if (images_) ImageList_Destroy(images_);
        // Resets the global flag and the key, so nothing carries over into the next test.
        StartupComplete = false;
        ClearSettings();
    }

    static void ClearSettings() {
        // Deletes the whole key with its subkeys. The result is ignored, so a key that is already
        // missing does no harm.
        RegDeleteTreeW(HKEY_CURRENT_USER, settings::SettingsKeyPath().c_str());
    }

    // The stored list unscrambled; kAbsent when nothing is stored.
    static std::wstring StoredPlainList() {
        const std::wstring stored = settings::GetValue(kTrackListKey, kAbsent);
        // Compared before unscrambling, since kAbsent is not scrambled text.
        return stored == kAbsent ? kAbsent : settings::UnscrambleText(stored);
    }
    static void StorePlainList(const std::wstring& plain) {
        settings::SaveValue(kTrackListKey, settings::ScrambleText(plain));
    }

    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        // Each row's first column is read into 512 characters, so longer names come back cut.
        for (int row = 0; row < ListView_GetItemCount(editor.list); ++row) {
            wchar_t text[512] = {};
            ListView_GetItemText(editor.list, row, 0, text, 512);
            names.push_back(text);
        }
        return names;
    }
    // The focused row counts as current, or -1 when no row has the focus.
    int Current() const { return ListView_GetNextItem(editor.list, -1, LVNI_FOCUSED); }
    bool CurrentIsSelected() const {
        const int current = Current();
        // True only when the focused row is also the one and only selected row.
        return current >= 0 && ListView_GetItemState(editor.list, current, LVIS_SELECTED) != 0 &&
               ListView_GetSelectedCount(editor.list) == 1;
    }
    std::wstring CurrentName() const {
        const int current = Current();
        // Returns "(none)" when no row has the focus.
        return current < 0 ? L"(none)" : Names()[static_cast<size_t>(current)];
    }
    std::wstring Address() const { return EditorAddress(editor); }
    static int Choice(HWND choiceList) {
        return static_cast<int>(SendMessageW(choiceList, CB_GETCURSEL, 0, 0));
    }
    static std::wstring ChoiceText(HWND choiceList) {
        const int chosen = Choice(choiceList);
        if (chosen < 0) return L"(none)";
        // Sized to the item's length. The terminator CB_GETLBTEXT writes lands in the string's own
        // terminating slot.
        std::wstring text(static_cast<size_t>(SendMessageW(choiceList, CB_GETLBTEXTLEN, chosen, 0)),
                          L'\0');
        SendMessageW(choiceList, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(text.data()));
        return text;
    }
    // Whether the address field, the three lists and both buttons are all enabled (true), all
    // disabled (false), or mixed (nullopt).
    std::optional<bool> EditorEnabled() const {
        int enabled = 0;
        const HWND controls[] = {editor.source, editor.interval, editor.alarmType,
                                 editor.alarmThreshold, editor.manualCheckButton,
                                 editor.deleteButton};
        // Counts the six controls. Only all six or none give a definite answer.
        for (HWND control : controls) enabled += IsWindowEnabled(control) ? 1 : 0;
        if (enabled == 6) return true;
        if (enabled == 0) return false;
        return std::nullopt;
    }
    // What an empty list shows: no rows, the editor disabled with an empty address and the
    // first item of each choice list.
    void ExpectEmptyListShown() const {
        EXPECT_TRUE(Names().empty());
        EXPECT_EQ(EditorEnabled(), std::optional<bool>(false));
        EXPECT_EQ(Address(), L"");
        for (HWND choiceList : {editor.interval, editor.alarmType, editor.alarmThreshold}) {
            EXPECT_EQ(Choice(choiceList), 0) << "choice list " << choiceList;
        }
    }
    void MakeCurrentByName(const std::wstring& name) {
        const auto names = Names();
        for (size_t row = 0; row < names.size(); ++row) {
            if (names[row] != name) continue;
            // Marks the row as selected and focused, as a click would. Then it runs the click
            // handler, which takes the row shown from that state. Only the first row with that
            // name is used.
            constexpr UINT kCurrent = LVIS_SELECTED | LVIS_FOCUSED;
            ListView_SetItemState(editor.list, static_cast<int>(row), kCurrent, kCurrent);
            AdressSelectList_ItemClick(editor);
            return;
        }
        // A missing name fails the test but lets it go on.
        ADD_FAILURE() << "no row named " << ::testing::PrintToString(name);
    }

    HIMAGELIST Images() const { return images_; }

    // An empty list, as after start-up.
    void ClearList() {
        // Replaces the model with an empty one in the same name order and shows it. The store is
        // left untouched.
        model = core::WatchList(UserNameOrder());
        ShowWatchList(editor);
    }
    // The stored order of the entries, composed from the model as the store composes it.
    std::wstring ListText() const {
        // Built from the model rather than from the store or the control, so tests can compare it
        // with stored text.
        return runtime::ToWideText(core::ComposeWatchListText(model.Entries()));
    }

    core::WatchList model{UserNameOrder()};
    EntryEditor editor{};
    orvelle::testing::RecordingSeams seams;

private:
    static constexpr wchar_t kClassName[] = L"OrvelleWatchListTest";

    // Passes the list view's notifications to the watch list, as the main window does.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept {
        const auto* editorOfWindow =
            reinterpret_cast<const EntryEditor*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Until SetUp stores the editor, the user data is 0, so WM_NOTIFY goes to the default
        // procedure. Notifications the watch list leaves unhandled go there too.
        if (message == WM_NOTIFY && editorOfWindow) {
            bool handled = false;
            const LRESULT result =
                OnWatchListNotify(*editorOfWindow, *reinterpret_cast<const NMHDR*>(lParam), handled);
            if (handled) return result;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static void RegisterWindowClass() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);  // fails harmlessly when already registered
    }

    HWND Child(const wchar_t* windowClass, DWORD style, int left) {
        // Each child is 30 wide and 120 high. For a drop-down combo box, that height includes its
        // list.
        return CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                               left, 20, 30, 120, window_, nullptr, nullptr, nullptr);
    }

    static HIMAGELIST TwoImages() {
        HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
        // One 32 by 16 strip that the image list splits into two 16 by 16 images.
        HBITMAP strip = CreateBitmap(32, 16, 1, 32, nullptr);
        // RGB(192, 192, 192) is the colour treated as transparent when the mask is built.
        ImageList_AddMasked(images, strip, RGB(192, 192, 192));
        // The image list keeps its own copy, so the strip is deleted at once.
        DeleteObject(strip);
        return images;
    }

    HWND window_ = nullptr;
    HIMAGELIST images_ = nullptr;
};

}  // namespace orvelle::watchlist::testing
