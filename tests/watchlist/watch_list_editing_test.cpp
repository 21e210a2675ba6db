// Editing the entries on real controls: the write-back on leaving an editor control, deleting,
// renaming in place.
#include "watch_list_fixture.h"

namespace orvelle::watchlist::testing {
namespace {

// Three records in name order with different choice numbers, so a write-back to the wrong entry
// shows in the stored text.
const std::wstring kThree =
    L"alpha\thttp://alpha.example/\t0\t0\t0\r"
    L"beta\thttp://beta.example/\t1\t1\t1\r"
    L"gamma\thttp://gamma.example/\t2\t0\t2";

class WatchListEditingTest : public WatchListFixture {
protected:
    void LoadThree() {
        StorePlainList(kThree);
        LoadWatchList(editor);
    }
};

TEST_F(WatchListEditingTest, LeavingTheIntervalListStoresTheChoiceForTheEntryShown) {
    LoadThree();
    MakeCurrentByName(L"beta");
    SendMessageW(editor.interval, CB_SETCURSEL, 2, 0);  // "täglich"
    ASSERT_EQ(ChoiceText(editor.interval), L"täglich");

    // Writes the controls back to the entry shown, beta, and saves the whole list. Only beta's
    // interval field is expected to change.
    WriteBackEditor(editor);

    EXPECT_EQ(StoredPlainList(),
              L"alpha\thttp://alpha.example/\t0\t0\t0\r"
              L"beta\thttp://beta.example/\t2\t1\t1\r"
              L"gamma\thttp://gamma.example/\t2\t0\t2");
}

TEST_F(WatchListEditingTest, NothingIsStoredBeforeStartupIsComplete) {
    LoadThree();
    // Cleared after loading, so any value found afterwards could only come from the write-back.
    ClearSettings();
    // With start-up marked incomplete, the write-back is expected neither to store nor to change
    // the entry.
    StartupComplete = false;
    SendMessageW(editor.interval, CB_SETCURSEL, 4, 0);

    WriteBackEditor(editor);

    EXPECT_EQ(StoredPlainList(), kAbsent);
    // Nor does the entry change: choosing another row and back shows its stored choice.
    MakeCurrentByName(L"alpha");
    MakeCurrentByName(L"gamma");
    // gamma's stored interval is 2. Choice 4, made before the write-back, did not reach it.
    EXPECT_EQ(Choice(editor.interval), 2);
}

TEST_F(WatchListEditingTest, APastedTabInTheAddressIsStoredAsABlank) {
    LoadThree();
    // The tab reaches the write-back as it is. It is expected as a blank both in the field and in
    // the store.
    SetWindowTextW(editor.source, L"http://gamma.example/a\tb");

    WriteBackEditor(editor);

    EXPECT_EQ(Address(), L"http://gamma.example/a b");
    EXPECT_EQ(StoredPlainList(),
              L"alpha\thttp://alpha.example/\t0\t0\t0\r"
              L"beta\thttp://beta.example/\t1\t1\t1\r"
              L"gamma\thttp://gamma.example/a b\t2\t0\t2");
}

TEST_F(WatchListEditingTest, ANumberOutsideItsListShowsNoChoiceAndSurvivesAWriteBack) {
    StorePlainList(L"odd\thttp://odd.example/\t7\t1\t-3");
    LoadWatchList(editor);
    // Numbers 7 and -3 fit no choice list, so those lists show no choice (-1). A write-back keeps
    // the numbers as read, and only a choice actually made replaces one, as 0 for the interval
    // below.
    EXPECT_EQ(Choice(editor.interval), -1);
    EXPECT_EQ(ChoiceText(editor.alarmType), L"Eintrag und Seite sofort im Browser öffnen");
    EXPECT_EQ(Choice(editor.alarmThreshold), -1);

    SetWindowTextW(editor.source, L"http://odd.example/neu");
    WriteBackEditor(editor);
    EXPECT_EQ(StoredPlainList(), L"odd\thttp://odd.example/neu\t7\t1\t-3");

    SendMessageW(editor.interval, CB_SETCURSEL, 0, 0);
    WriteBackEditor(editor);
    EXPECT_EQ(StoredPlainList(), L"odd\thttp://odd.example/neu\t0\t1\t-3");
}

TEST_F(WatchListEditingTest, DeletingMakesTheFollowingOrTheNewLastRowCurrent) {
    struct Case {
        const wchar_t* deleted;
        std::vector<std::wstring> remaining;
        const wchar_t* current;
        const wchar_t* stored;
    };
    // After a delete, the row that followed becomes current. Deleting the last row makes the new
    // last row current instead.
    const Case cases[] = {
        {L"alpha", {L"beta", L"gamma"}, L"beta",
         L"beta\thttp://beta.example/\t1\t1\t1\rgamma\thttp://gamma.example/\t2\t0\t2"},
        {L"beta", {L"alpha", L"gamma"}, L"gamma",
         L"alpha\thttp://alpha.example/\t0\t0\t0\rgamma\thttp://gamma.example/\t2\t0\t2"},
        {L"gamma", {L"alpha", L"beta"}, L"beta",
         L"alpha\thttp://alpha.example/\t0\t0\t0\rbeta\thttp://beta.example/\t1\t1\t1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("deleting " + ::testing::PrintToString(std::wstring(c.deleted)));
        // Each case clears the list first, because loading joins loaded rows to rows already
        // shown, so the deletions do not add up.
        ClearList();
        LoadThree();
        MakeCurrentByName(c.deleted);

        DeleteCurrentEntry(editor);

        EXPECT_EQ(Names(), c.remaining);
        EXPECT_EQ(CurrentName(), c.current);
        EXPECT_TRUE(CurrentIsSelected());
        EXPECT_EQ(Address(), L"http://" + std::wstring(c.current) + L".example/");
        EXPECT_EQ(EditorEnabled(), std::optional<bool>(true));
        EXPECT_EQ(StoredPlainList(), c.stored);
    }
}

TEST_F(WatchListEditingTest, DeletingTheOnlyEntryEmptiesAndDisablesTheEditor) {
    StorePlainList(L"solo\thttp://solo.example/\t3\t1\t2");
    LoadWatchList(editor);
    ASSERT_EQ(EditorEnabled(), std::optional<bool>(true));

    DeleteCurrentEntry(editor);

    ExpectEmptyListShown();
    // Stored as the scrambled empty text, which is not itself empty.
    EXPECT_EQ(StoredPlainList(), L"");
    EXPECT_NE(settings::GetValue(kTrackListKey, kAbsent), L"");
}

TEST_F(WatchListEditingTest, ARenameIsStoredAtOnceWithTheNewName) {
    LoadThree();
    MakeCurrentByName(L"alpha");
    const int row = Current();

    // An accepted rename is expected to return false. The entry moves to its sorted place (zulu,
    // last), stays current, keeps its address and choices, and is stored at once.
    EXPECT_FALSE(AdressSelectList_AfterLabelEdit(editor, row, L"zulu"));

    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"beta", L"gamma", L"zulu"}));
    EXPECT_EQ(CurrentName(), L"zulu");
    EXPECT_TRUE(CurrentIsSelected());
    EXPECT_EQ(Address(), L"http://alpha.example/");
    EXPECT_EQ(StoredPlainList(),
              L"beta\thttp://beta.example/\t1\t1\t1\r"
              L"gamma\thttp://gamma.example/\t2\t0\t2\r"
              L"zulu\thttp://alpha.example/\t0\t0\t0");

    // A later delete reaches the renamed entry and keeps the others' details.
    DeleteCurrentEntry(editor);
    EXPECT_EQ(StoredPlainList(),
              L"beta\thttp://beta.example/\t1\t1\t1\rgamma\thttp://gamma.example/\t2\t0\t2");
}

TEST_F(WatchListEditingTest, ARenameWithTabsAndLineBreaksGetsBlanks) {
    LoadThree();
    MakeCurrentByName(L"gamma");

    // A tab, a CR and an LF each become one blank, so "\r\n" gives two blanks. "a b  c" then sorts
    // before "alpha", since a blank comes before a letter.
    AdressSelectList_AfterLabelEdit(editor, Current(), L"a\tb\r\nc");

    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a b  c", L"alpha", L"beta"}));
    EXPECT_EQ(CurrentName(), L"a b  c");
    EXPECT_EQ(StoredPlainList(),
              L"a b  c\thttp://gamma.example/\t2\t0\t2\r"
              L"alpha\thttp://alpha.example/\t0\t0\t0\r"
              L"beta\thttp://beta.example/\t1\t1\t1");
}

TEST_F(WatchListEditingTest, ACancelledRenameChangesNothing) {
    LoadThree();
    ClearSettings();
    MakeCurrentByName(L"beta");

    // A null text is a cancelled edit. The store stays absent, so nothing was written.
    EXPECT_FALSE(AdressSelectList_AfterLabelEdit(editor, Current(), nullptr));

    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"alpha", L"beta", L"gamma"}));
    EXPECT_EQ(CurrentName(), L"beta");
    EXPECT_EQ(StoredPlainList(), kAbsent);
}

TEST_F(WatchListEditingTest, ARenameTypedIntoTheListViewKeepsTheNewName) {
    LoadThree();
    MakeCurrentByName(L"alpha");
    SetFocus(editor.list);
    // ListView_EditLabel needs the list to have the focus, and returns the edit control it opens.
    HWND edit = ListView_EditLabel(editor.list, Current());
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(edit, L"omega");

    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);  // ends the edit, keeping the text

    // The end of the edit reaches the watch list as WM_NOTIFY through the fixture's window. The
    // result is the same as calling AdressSelectList_AfterLabelEdit directly.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"beta", L"gamma", L"omega"}));
    EXPECT_EQ(CurrentName(), L"omega");
    EXPECT_EQ(Address(), L"http://alpha.example/");
    EXPECT_EQ(StoredPlainList(),
              L"beta\thttp://beta.example/\t1\t1\t1\r"
              L"gamma\thttp://gamma.example/\t2\t0\t2\r"
              L"omega\thttp://alpha.example/\t0\t0\t0");
}

}  // namespace
}  // namespace orvelle::watchlist::testing
