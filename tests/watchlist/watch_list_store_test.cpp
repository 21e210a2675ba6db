// The stored list: its exact plain text, loading it back, damaged records, and a long list.
#include "watch_list_fixture.h"

#include <algorithm>
#include <cwctype>

namespace orvelle::watchlist::testing {
namespace {

using WatchListStoreTest = WatchListFixture;

TEST_F(WatchListStoreTest, TwoEntriesAreStoredAsTwoRecordsInRowOrder) {
    AddWatchEntry(editor, L"zweite", L"http://zwei.example/", 2, 0, 1);
    AddWatchEntry(editor, L"Erste", L"ftp.example.net/pub", 4, 1, 2);

    SaveWatchList(model);

    EXPECT_EQ(StoredPlainList(),
              L"Erste\tftp.example.net/pub\t4\t1\t2\rzweite\thttp://zwei.example/\t2\t0\t1");
}

TEST_F(WatchListStoreTest, AnEmptyListIsStoredAndLoadsBackEmpty) {
    SaveWatchList(model);
    EXPECT_EQ(StoredPlainList(), L"");

    LoadWatchList(editor);

    ExpectEmptyListShown();
}

TEST_F(WatchListStoreTest, TheLastStoredRecordIsCurrentAfterLoading) {
    // Stored out of name order, as a list stored under another sort order would be.
    StorePlainList(L"mitte\thttp://mitte.example/\t0\t0\t0\r"
                   L"Ende\thttp://ende.example/\t3\t0\t2\r"
                   L"anfang\thttp://anfang.example/\t4\t1\t0");

    LoadWatchList(editor);

    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"anfang", L"Ende", L"mitte"}));
    EXPECT_EQ(CurrentName(), L"anfang");
    EXPECT_TRUE(CurrentIsSelected());
    EXPECT_EQ(Address(), L"http://anfang.example/");
    EXPECT_EQ(ChoiceText(editor.interval), L"einmal jeden Monat");
    EXPECT_EQ(ChoiceText(editor.alarmType), L"Eintrag und Seite sofort im Browser öffnen");
    EXPECT_EQ(ChoiceText(editor.alarmThreshold), L"jeglichen Änderungen");
    EXPECT_EQ(EditorEnabled(), std::optional<bool>(true));
}

TEST_F(WatchListStoreTest, DamagedRecordsLoadAsEntries) {
    StorePlainList(L"lang\thttp://lang.example/\t2\t1\t0\textra\tfelder\r"
                   L"kurz\thttp://kurz.example/\r"
                   L"nur-name\r"
                   L"zahlen\tz.example\t2abc\t\t-1");

    LoadWatchList(editor);

    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"kurz", L"lang", L"nur-name", L"zahlen"}));
    EXPECT_EQ(CurrentName(), L"zahlen");
    EXPECT_EQ(Choice(editor.interval), 2);
    EXPECT_EQ(Choice(editor.alarmType), 0);
    EXPECT_EQ(Choice(editor.alarmThreshold), -1);
    // Storing again writes every entry with its five fields; nothing was lost.
    SaveWatchList(model);
    EXPECT_EQ(StoredPlainList(),
              L"kurz\thttp://kurz.example/\t0\t0\t0\r"
              L"lang\thttp://lang.example/\t2\t1\t0\r"
              L"nur-name\t\t0\t0\t0\r"
              L"zahlen\tz.example\t2\t0\t-1");
}

TEST_F(WatchListStoreTest, LoadedRowsJoinRowsAlreadyInTheList) {
    AddWatchEntry(editor, L"b", L"b1", 0, 0, 0);
    AddWatchEntry(editor, L"d", L"d1", 0, 0, 0);
    StorePlainList(L"e\te2\t0\t0\t0\rB\tb2\t0\t0\t0\ra\ta2\t0\t0\t0\rc\tc2\t0\t0\t0");

    LoadWatchList(editor);

    EXPECT_EQ(ListText(),
              L"a\ta2\t0\t0\t0\rb\tb1\t0\t0\t0\rB\tb2\t0\t0\t0\rc\tc2\t0\t0\t0\r"
              L"d\td1\t0\t0\t0\re\te2\t0\t0\t0");
    EXPECT_EQ(CurrentName(), L"c");
    EXPECT_EQ(Address(), L"c2");
}

TEST_F(WatchListStoreTest, LoadingDoesNotStoreTheList) {
    StorePlainList(L"a\tx\t1\t1\t1");
    const std::wstring stored = settings::GetValue(kTrackListKey, kAbsent);
    LoadWatchList(editor);
    EXPECT_EQ(settings::GetValue(kTrackListKey, kAbsent), stored);
}

// Names from a fixed pseudo-random sequence with random capitals, every hundredth one a
// repeat of an earlier name in other capitals, stored in no order.
std::vector<std::wstring> ManyNames(size_t count) {
    std::vector<std::wstring> names;
    unsigned state = 12345;
    const auto next = [&state] { return state = state * 1103515245u + 12345u, state >> 8; };
    for (size_t i = 0; i < count; ++i) {
        if (i % 100 == 99) {
            std::wstring repeat = names[next() % names.size()];
            for (wchar_t& c : repeat) c = static_cast<wchar_t>(std::towupper(c));
            names.push_back(repeat);
            continue;
        }
        std::wstring name;
        for (int letter = 0; letter < 7; ++letter) {
            const auto c = static_cast<wchar_t>(L'a' + next() % 26);
            name += next() % 4 == 0 ? static_cast<wchar_t>(std::towupper(c)) : c;
        }
        names.push_back(name);
    }
    return names;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

TEST_F(WatchListStoreTest, TenThousandEntriesLoadInSortedOrder) {
    const auto names = ManyNames(10000);
    std::wstring plain;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) plain += L'\r';
        plain += names[i] + L"\thttp://" + std::to_wstring(i) + L".example/\t1\t1\t1";
    }
    StorePlainList(plain);

    LoadWatchList(editor);

    // Letters only, so ignoring case is comparing the lower-case forms; equal names keep their
    // stored order, as a stable re-sort would.
    std::vector<size_t> order(names.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return Lower(names[a]) < Lower(names[b]); });
    std::wstring expected;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i) expected += L'\r';
        expected += names[order[i]] + L"\thttp://" + std::to_wstring(order[i]) + L".example/\t1\t1\t1";
    }
    EXPECT_EQ(ListText(), expected);
    EXPECT_EQ(CurrentName(), names.back());
    EXPECT_EQ(Address(), L"http://9999.example/");
}

}  // namespace
}  // namespace orvelle::watchlist::testing
