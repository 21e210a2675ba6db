// The stored list: its exact plain text, loading it back, damaged records, and a long list.
#include "abgleich/orvelle_settings.h"
#include "test_data_object.h"
#include "watch_list_fixture.h"

#include <algorithm>
#include <cwctype>

namespace orvelle::watchlist::testing {
namespace {

class WatchListStoreTest : public WatchListFixture {
protected:
    // The names of the entries orvelle-abgleich.exe reads from the store, in stored order.
    static std::vector<std::wstring> CompanionNames() {
        std::vector<std::wstring> names;
        for (const core::WatchEntry& entry : abgleich::ReadOrvelleSettings().entries)
            names.push_back(runtime::ToWideText(entry.name));
        return names;
    }

    // A drop through the real drop target: an add and a save, as the user makes them.
    void DropText(const std::wstring& text) {
        IDropTarget* target = CreateWatchListDropTarget(editor);
        TestDataObject data;
        data.OfferUnicode(CF_UNICODETEXT, text);
        DWORD effect = DROPEFFECT_COPY;
        target->DragEnter(&data, MK_LBUTTON, POINTL{20, 30}, &effect);
        target->Drop(&data, 0, POINTL{20, 30}, &effect);
        target->Release();
    }
};

TEST_F(WatchListStoreTest, TwoEntriesAreStoredAsTwoRecordsInRowOrder) {
    AddWatchEntry(editor, L"zweite", L"http://zwei.example/", 2, 0, 1);
    AddWatchEntry(editor, L"Erste", L"ftp.example.net/pub", 4, 1, 2);

    SaveWatchList(model);

    EXPECT_EQ(StoredPlainList(),
              L"Erste\tftp.example.net/pub\t4\t1\t2\rzweite\thttp://zwei.example/\t2\t0\t1");
}

TEST_F(WatchListStoreTest, ALongNameAndAnEmojiSurviveSaveAndLoad) {
    const std::wstring longName(300, L'n');
    AddWatchEntry(editor, longName, L"http://lang.example/", 1, 1, 1);
    AddWatchEntry(editor, L"Bild \U0001F600 \u00e4", L"http://emoji.example/", 0, 0, 0);
    SaveWatchList(model);
    const std::wstring stored = StoredPlainList();

    ClearList();
    LoadWatchList(editor);

    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Bild \U0001F600 \u00e4", longName}));
    EXPECT_EQ(ListText(), stored);
}

// A value another program or a disk error damaged: whatever text it holds is read, and before the
// first save over it the old value is kept once, unchanged, as "TrackList.bak".
TEST_F(WatchListStoreTest, AValueThatDidNotReadCleanlyIsKeptBeforeItIsOverwritten) {
    const std::wstring plain = L"alt\thttp://alt.example/\t1\t1\t1";
    const std::wstring scrambled = settings::ScrambleText(plain);
    const std::string narrow(scrambled.begin(), scrambled.end());
    std::wstring multi = scrambled;
    multi.push_back(L'\0');  // REG_MULTI_SZ: the strings, then an empty one
    // "ä" is two bytes in UTF-8; without the group of the second, the first stands alone.
    const std::wstring umlaut = settings::ScrambleText(L"\u00e4");
    const std::wstring cutShort = umlaut.substr(0, 4) + umlaut.substr(8);
    using NameList = std::vector<std::wstring>;
    struct Case {
        const char* what;
        DWORD type;
        std::vector<BYTE> data;
        std::optional<NameList> loaded;  // the names read from it, where known
    };
    const auto bytesOf = [](const void* data, size_t size) {
        const auto* begin = static_cast<const BYTE*>(data);
        return std::vector<BYTE>(begin, begin + size);
    };
    const Case cases[] = {
        {"REG_MULTI_SZ", REG_MULTI_SZ, bytesOf(multi.c_str(), (multi.size() + 1) * 2), NameList{L"alt"}},
        {"REG_BINARY of UTF-16 digits", REG_BINARY, bytesOf(scrambled.data(), scrambled.size() * 2),
         NameList{L"alt"}},
        {"REG_BINARY of single-byte digits", REG_BINARY, bytesOf(narrow.data(), narrow.size()), NameList{L"alt"}},
        {"REG_DWORD", REG_DWORD, {1, 0, 0, 0}, NameList{}},
        // The key is read from the last four characters: the whole list reads as garbage.
        {"one stray character", REG_SZ,
         bytesOf((scrambled + L"7").c_str(), (scrambled.size() + 2) * 2), std::nullopt},
        {"cut inside a character", REG_SZ, bytesOf(cutShort.c_str(), (cutShort.size() + 1) * 2),
         NameList{L"\u00c3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSettings();
        ClearList();
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, settings::SettingsKeyPath().c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        RegSetValueExW(key, kTrackListKey, 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size()));

        LoadWatchList(editor);
        if (c.loaded) EXPECT_EQ(Names(), *c.loaded);
        if (c.loaded) EXPECT_EQ(CompanionNames(), *c.loaded) << "the companion reads what Orvelle reads";
        EXPECT_FALSE(settings::HasValue(kTrackListBackupKey)) << "loading stays silent and keeps nothing";

        DropText(L"http://neu.example/");
        DropText(L"http://noch.example/");

        DWORD type = 0;
        std::vector<BYTE> kept(c.data.size() + 16);
        DWORD size = static_cast<DWORD>(kept.size());
        ASSERT_EQ(RegQueryValueExW(key, kTrackListBackupKey, nullptr, &type, kept.data(), &size),
                  ERROR_SUCCESS);
        kept.resize(size);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(kept, c.data);
        RegCloseKey(key);
    }
}

TEST_F(WatchListStoreTest, ACleanValueAndAnExistingCopyAreLeftAlone) {
    StorePlainList(L"a\tx\t1\t1\t1");
    LoadWatchList(editor);
    DropText(L"http://neu.example/");
    EXPECT_FALSE(settings::HasValue(kTrackListBackupKey));

    settings::SaveValue(kTrackListBackupKey, L"frühere Kopie");
    settings::SaveValue(kTrackListKey, L"kaputt");
    ClearList();
    LoadWatchList(editor);
    DropText(L"http://neu.example/");
    EXPECT_EQ(settings::GetValue(kTrackListBackupKey, L""), L"frühere Kopie");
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
