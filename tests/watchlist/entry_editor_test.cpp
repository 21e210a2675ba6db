// The list view's set-up and the editor's choice lists, on real controls.
#include "watch_list_fixture.h"

namespace orvelle::watchlist::testing {
namespace {

using EntryEditorTest = WatchListFixture;

// Reads back every item of a combo box. Each string is sized to the reported text length, so no
// trailing null ends up in the returned text.
std::vector<std::wstring> Items(HWND choiceList) {
    std::vector<std::wstring> items;
    const auto count = SendMessageW(choiceList, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(choiceList, CB_GETLBTEXTLEN, i, 0)), L'\0');
        SendMessageW(choiceList, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(text);
    }
    return items;
}

TEST_F(EntryEditorTest, ChoiceListsHoldTheirItemsWithTheFirstSelected) {
    EXPECT_EQ(Items(editor.interval),
              (std::vector<std::wstring>{L"jede Minute", L"stündlich", L"täglich",
                                         L"einmal die Woche", L"einmal jeden Monat"}));
    EXPECT_EQ(Items(editor.alarmType),
              (std::vector<std::wstring>{L"nur Eintrag in Überwachungsliste",
                                         L"Eintrag und Seite sofort im Browser öffnen"}));
    EXPECT_EQ(Items(editor.alarmThreshold),
              (std::vector<std::wstring>{L"jeglichen Änderungen", L"geringen Änderungen",
                                         L"großen Änderungen"}));
    // Choice gives the selected index, and each list must start on its first entry.
    for (HWND choiceList : {editor.interval, editor.alarmType, editor.alarmThreshold}) {
        EXPECT_EQ(Choice(choiceList), 0);
    }
}

TEST_F(EntryEditorTest, ListViewHasOneColumnAndRowsShowTheSecondImage) {
    wchar_t header[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = header;
    column.cchTextMax = 64;
    ASSERT_TRUE(ListView_GetColumn(editor.list, 0, &column));
    EXPECT_STREQ(header, L"eintragsname (invis)");
    // The width is 2800 twips at 96 dpi: 2800 × 96 / 1440 = 186.67, which MulDiv rounds to 187
    // pixels.
    EXPECT_EQ(column.cx, MulDiv(2800, 96, 1440));
    // Asking for a second column must fail, so only one column exists.
    EXPECT_FALSE(ListView_GetColumn(editor.list, 1, &column));

    AddWatchEntry(editor, L"b", L"b.example", 1, 1, 1);
    AddWatchEntry(editor, L"a", L"a.example", 1, 1, 1);
    // Every row, whatever its order, must show image index 1, the second image of the list.
    for (int row = 0; row < 2; ++row) {
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ASSERT_TRUE(ListView_GetItem(editor.list, &item));
        EXPECT_EQ(item.iImage, 1) << "row " << row;
    }
    // The list view must hold the shared image list itself, not a copy.
    EXPECT_EQ(ListView_GetImageList(editor.list, LVSIL_SMALL), Images());
}

TEST_F(EntryEditorTest, TheImageListOutlivesAListViewCreatedWithoutSharing) {
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 100, 100,
                                GetParent(editor.list), nullptr, nullptr, nullptr);
    // Without LVS_SHAREIMAGELISTS, a list view destroys its image lists along with itself. A count
    // of 2 after DestroyWindow shows that ConfigureWatchListView keeps the shared list alive.
    ConfigureWatchListView(list, Images(), 96);
    DestroyWindow(list);
    EXPECT_EQ(ImageList_GetImageCount(Images()), 2);
}

}  // namespace
}  // namespace orvelle::watchlist::testing
