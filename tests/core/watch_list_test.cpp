// The list model: where entries go, which one is current, and what reaches it from the store.
#include "core/scrambler.h"
#include "core/watch_list.h"
#include "core/watch_list_text.h"

#include "ordinal_name_order.h"
#include "test_printing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orvelle::core {
namespace {

using testing::OrdinalNameOrder;
using testing::Shown;

// In these tests an entry's address is its tag: it tells entries of equal names apart.
struct Named {
    const char16_t* name;
    const char16_t* tag;
};

// The interval and alarm fields are zero, so two entries built here compare equal only when name
// and tag match.
WatchEntry Entry(const Named& named) { return WatchEntry{named.name, named.tag, 0, 0, 0}; }

std::vector<WatchEntry> Entries(const std::vector<Named>& named) {
    std::vector<WatchEntry> entries;
    for (const Named& n : named) entries.push_back(Entry(n));
    return entries;
}

// The tags in list order, the current one in brackets: "a [b] c".
std::u16string Picture(const WatchList& list) {
    std::u16string picture;
    for (int i = 0; i < list.Count(); ++i) {
        if (i > 0) picture += u' ';
        const std::u16string& tag = list.At(i).address;
        // Current() is compared with each index, so an empty list or kNoEntry as current shows no
        // brackets.
        picture += i == list.Current() ? u"[" + tag + u"]" : tag;
    }
    return picture;
}

WatchList Loaded(const std::vector<Named>& named) {
    // OrdinalNameOrder is the comparison for every list built here, so names that differ only in
    // case count as equal.
    WatchList list(OrdinalNameOrder);
    list.Load(Entries(named));
    return list;
}

// Trace of the third case: b(1); B(2) lands after 1 as its equal; a(3) goes to the front; b(4)
// lands after both b's; C(5) goes last. The empty name sorts first because a shorter prefix orders
// before a longer one.
TEST(WatchListTest, AddPutsEachEntryAtItsSortedPlaceAfterItsEqualsAndMakesItCurrent) {
    struct Case {
        const char* what;
        std::vector<Named> added;
        const char16_t* picture;
    } cases[] = {
        {"into an empty list", {{u"b", u"1"}}, u"[1]"},
        {"at the end, the front and between",
         {{u"b", u"1"}, {u"d", u"2"}, {u"a", u"3"}, {u"c", u"4"}}, u"3 1 [4] 2"},
        {"after its equals, ignoring case",
         {{u"b", u"1"}, {u"B", u"2"}, {u"a", u"3"}, {u"b", u"4"}, {u"C", u"5"}}, u"3 1 2 4 [5]"},
        {"duplicates welcome", {{u"x", u"1"}, {u"x", u"2"}, {u"x", u"3"}}, u"1 2 [3]"},
        {"a shorter name first", {{u"ab", u"1"}, {u"a", u"2"}, {u"", u"3"}}, u"[3] 2 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatchList list(OrdinalNameOrder);
        for (const Named& named : c.added) {
            const int position = list.Add(Entry(named));
            // Add returns the index where the entry landed, and that index is also the new
            // current.
            ASSERT_EQ(position, list.Current());
            ASSERT_EQ(list.At(position).address, named.tag);
        }
        EXPECT_EQ(Picture(list), c.picture);
    }
}

// Load keeps stored order among equal names, and the last record becomes current wherever it
// sorts. For example, c a b loads as a(2) b(3) c(1), with 3 current.
TEST(WatchListTest, LoadSortsStablyAndMakesTheLastRecordCurrent) {
    struct Case {
        const char* what;
        std::vector<Named> stored;
        const char16_t* picture;
    } cases[] = {
        {"in order already", {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}}, u"1 2 [3]"},
        {"out of order", {{u"c", u"1"}, {u"a", u"2"}, {u"b", u"3"}}, u"2 [3] 1"},
        {"last record first in order", {{u"b", u"1"}, {u"c", u"2"}, {u"a", u"3"}}, u"[3] 1 2"},
        {"equal names keep their stored order",
         {{u"b", u"1"}, {u"a", u"2"}, {u"B", u"3"}, {u"b", u"4"}}, u"2 1 3 [4]"},
        {"equal names, the last one current in the middle",
         {{u"x", u"1"}, {u"a", u"2"}, {u"X", u"3"}, {u"x", u"4"}, {u"z", u"5"}, {u"x", u"6"}},
         u"2 1 3 4 [6] 5"},
        {"one entry", {{u"a", u"1"}}, u"[1]"},
        {"no entries", {}, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WatchList list = Loaded(c.stored);
        EXPECT_EQ(Picture(list), c.picture);
        // As if each record had been added in turn.
        WatchList added(OrdinalNameOrder);
        // Building a second list by adding each record in turn must give the same picture, so Load
        // matches repeated Add.
        for (const Named& named : c.stored) added.Add(Entry(named));
        EXPECT_EQ(Picture(added), c.picture);
    }
}

// Loading adds each stored entry as an add would, also into a list that already holds some; the
// entry given last is current. Loading nothing changes nothing.
TEST(WatchListTest, LoadJoinsTheEntriesThereWere) {
    WatchList list = Loaded({{u"b", u"1"}, {u"d", u"2"}});
    list.Load(Entries({{u"e", u"3"}, {u"B", u"4"}, {u"a", u"5"}, {u"c", u"6"}}));
    // Trace: b1 d2, then e3 goes last, B4 after b1, a5 to the front and c6 between B4 and d2.
    // Entry 6 was given last, so it is current.
    EXPECT_EQ(Picture(list), u"5 1 4 [6] 2 3");
    list.Load({});
    EXPECT_EQ(Picture(list), u"5 1 4 [6] 2 3");
    // CurrentEntry is null only because the list is empty; after the empty Load above, entry 6
    // stayed current.
    EXPECT_EQ(Loaded({}).CurrentEntry(), nullptr);
}

// Rename returns the entry's new index, and the current entry follows the entry, not its index.
// For example, with c(2) current at 1, renaming a to z moves a to the end and leaves 2 current,
// now at 0. When an entry moves onto an equal name it lands after that name.
TEST(WatchListTest, RenameMovesTheEntryAndTheCurrentEntryStaysTheSame) {
    struct Case {
        const char* what;
        int current;
        int index;
        const char16_t* name;
        int position;
        const char16_t* picture;
    } cases[] = {
        // The list before each case: a(1) c(2) e(3) g(4).
        {"current one, later", 0, 0, u"f", 2, u"2 3 [1] 4"},
        {"current one, earlier", 3, 3, u"b", 1, u"1 [4] 2 3"},
        {"current one, in place", 1, 1, u"d", 1, u"1 [2] 3 4"},
        {"another, over the current one", 1, 0, u"z", 3, u"[2] 3 4 1"},
        {"another, from behind the current one", 1, 3, u"a", 1, u"1 4 [2] 3"},
        {"another, not crossing", 0, 2, u"h", 3, u"[1] 2 4 3"},
        {"onto an equal name: after it", 0, 0, u"E", 2, u"2 3 [1] 4"},
        {"onto an equal name from behind: after it", 0, 3, u"c", 2, u"[1] 2 4 3"},
        {"same name in another case stays", 2, 2, u"E", 2, u"1 2 [3] 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatchList list = Loaded({{u"a", u"1"}, {u"c", u"2"}, {u"e", u"3"}, {u"g", u"4"}});
        list.MakeCurrent(c.current);
        // The returned position must hold the new name, which is checked next.
        EXPECT_EQ(list.Rename(c.index, c.name), c.position);
        EXPECT_EQ(list.At(c.position).name, c.name);
        EXPECT_EQ(Picture(list), c.picture);
    }
}

TEST(WatchListTest, RenameAmongEqualsKeepsItsPlace) {
    WatchList list = Loaded({{u"b", u"1"}, {u"b", u"2"}, {u"b", u"3"}});
    // Among equals, renaming to an equal name keeps the entry in place rather than moving it
    // behind the last equal. Renaming it to a smaller name does move it, here to 0.
    EXPECT_EQ(list.Rename(1, u"B"), 1);
    EXPECT_EQ(Picture(list), u"1 2 [3]");
    EXPECT_EQ(list.Rename(1, u"a"), 0);
    EXPECT_EQ(Picture(list), u"2 1 [3]");
}

// After deleting the current entry, the entry that followed takes its index and becomes current.
// If the last entry was deleted, the new last one becomes current, and an emptied list has none.
TEST(WatchListTest, DeleteCurrentMakesTheNextOrElseTheNewLastCurrent) {
    struct Case {
        const char* what;
        std::vector<Named> stored;
        int current;
        const char16_t* picture;
    } cases[] = {
        {"the first", {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}}, 0, u"[2] 3"},
        {"one between", {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}}, 1, u"1 [3]"},
        {"the last", {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}}, 2, u"1 [2]"},
        {"the only one", {{u"a", u"1"}}, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatchList list = Loaded(c.stored);
        list.MakeCurrent(c.current);
        EXPECT_TRUE(list.DeleteCurrent());
        EXPECT_EQ(Picture(list), c.picture);
    }
    WatchList empty(OrdinalNameOrder);
    // With nothing current, DeleteCurrent returns false and the list stays empty with kNoEntry.
    EXPECT_FALSE(empty.DeleteCurrent());
    EXPECT_EQ(empty.Current(), kNoEntry);
}

// Change sets the address, interval and alarm fields of the entry at an index and keeps its name,
// its place and the current entry. It returns true only when some field differs. An index outside
// the list returns false and adds nothing.
TEST(WatchListTest, ChangeKeepsNameAndPlaceAndTellsWhetherAnythingChanged) {
    WatchList list = Loaded({{u"a", u"1"}, {u"b", u"2"}});
    list.MakeCurrent(0);
    EXPECT_TRUE(list.Change(1, u"http://b.example/", 2, 1, 0));
    EXPECT_EQ(list.At(1), (WatchEntry{u"b", u"http://b.example/", 2, 1, 0}));
    EXPECT_EQ(list.Current(), 0);
    EXPECT_FALSE(list.Change(1, u"http://b.example/", 2, 1, 0));
    EXPECT_TRUE(list.Change(1, u"http://b.example/", 2, 1, 1));
    EXPECT_FALSE(list.Change(2, u"x", 0, 0, 0));
    EXPECT_FALSE(list.Change(-1, u"x", 0, 0, 0));
    EXPECT_EQ(list.Count(), 2);
}

TEST(WatchListTest, IndexesOutsideTheListChangeNothing) {
    WatchList list = Loaded({{u"a", u"1"}, {u"b", u"2"}});
    // Indexes 2 and -1 are outside a two-entry list, so the current entry stays at 0.
    list.MakeCurrent(0);
    list.MakeCurrent(2);
    list.MakeCurrent(-1);
    EXPECT_EQ(list.Rename(2, u"z"), kNoEntry);
    EXPECT_EQ(list.Rename(kNoEntry, u"z"), kNoEntry);
    EXPECT_EQ(Picture(list), u"[1] 2");
}

// A TAB or CR in a name or address would split the record when the list is read back.
TEST(WatchListTest, FieldBreaksBecomeBlanksWhereverTextEnters) {
    // Add, Rename, Change and Load each turn every tab, CR and LF into one blank, so "\r\n"
    // becomes two blanks.
    WatchList list(OrdinalNameOrder);
    list.Add({u"a\tb", u"x\ry\nz", 0, 0, 0});
    EXPECT_EQ(list.At(0).name, u"a b");
    EXPECT_EQ(list.At(0).address, u"x y z");
    list.Rename(0, u"c\r\nd");
    EXPECT_EQ(list.At(0).name, u"c  d");
    list.Change(0, u"p\tq", 0, 0, 0);
    EXPECT_EQ(list.At(0).address, u"p q");
    list.Load({{u"\t", u"\n", 1, 2, 3}});
    EXPECT_EQ(list.At(0), (WatchEntry{u" ", u" ", 1, 2, 3}));
}

TEST(WatchListTest, StoredListReadsBackThroughTheScrambler) {
    // Round trip: the entries are composed into text, scrambled, checked as well-formed,
    // unscrambled, parsed and loaded, and must come back equal and in the same order.
    WatchList list(OrdinalNameOrder);
    list.Add({u"Lachen \U0001F600", u"http://xn--lachen.example/\U0001F600", 1, 1, 1});
    list.Add({u"m\u00fcller", u"ftp://m\u00fcller.example/pub", 4, 0, 2});
    list.Add({u"\u4f8b\u3048", u"http://\u4f8b\u3048.example/", 0, 1, 0});
    // The fixed seed makes the scrambled text the same on every run.
    RandomGenerator random(7);
    const std::u16string stored = ScrambleText(ComposeWatchListText(list.Entries()), random);
    ASSERT_TRUE(IsWellFormedScrambledText(stored));

    WatchList read(OrdinalNameOrder);
    read.Load(ParseWatchListText(UnscrambleText(stored)));
    EXPECT_EQ(read.Entries(), list.Entries());
    // In ordinal upper-case order 'L' and 'M' sort before U+4F8B, so the CJK entry is the last
    // record written and becomes current on loading.
    EXPECT_EQ(read.CurrentEntry()->name, u"\u4f8b\u3048") << Shown(read.CurrentEntry()->name);
}

}  // namespace
}  // namespace orvelle::core
