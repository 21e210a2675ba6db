// Drops through the real drop target, the way OLE delivers them, onto real controls.
#include "test_data_object.h"
#include "watch_list_fixture.h"

namespace orvelle::watchlist::testing {
namespace {

// The message text the refusal tests expect when a drop holds no usable address.
const std::wstring kNoAddress = L"Dies scheint keine Internet-Adresse zu sein.";

class WatchListDropTest : public WatchListFixture {
protected:
    void SetUp() override {
        WatchListFixture::SetUp();
        // Each test gets its own drop target for the fixture's editor.
        target_ = CreateWatchListDropTarget(editor);
    }
    void TearDown() override {
        // Released before the fixture destroys the windows the target was made for.
        if (target_) target_->Release();
        WatchListFixture::TearDown();
    }

    // Returns the effect the target answered to DragEnter.
    DWORD Drop(TestDataObject& data, DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE |
                                                      DROPEFFECT_LINK) {
        // DragEnter and Drop start from the same allowed set, and Drop is expected to settle on
        // the effect DragEnter chose. The point (20, 30) lies inside the list view, which the
        // fixture places at (8, 20).
        DWORD entered = allowed;
        EXPECT_EQ(target_->DragEnter(&data, MK_LBUTTON, POINTL{20, 30}, &entered), S_OK);
        DWORD dropped = allowed;
        EXPECT_EQ(target_->Drop(&data, 0, POINTL{20, 30}, &dropped), S_OK);
        EXPECT_EQ(dropped, entered);
        return entered;
    }
    // Offers the text in CF_UNICODETEXT alone, with copy, move and link all allowed.
    DWORD DropText(const std::wstring& text) {
        TestDataObject data;
        data.OfferUnicode(CF_UNICODETEXT, text);
        return Drop(data);
    }

    IDropTarget* target_ = nullptr;
};

TEST_F(WatchListDropTest, DroppedTextBecomesTheCurrentEntryAndIsStored) {
    struct Case {
        const wchar_t* dropped;
        const wchar_t* name;
        const wchar_t* address;
    };
    // Each case gives the dropped text, the expected name and the stored address. The expected
    // name is the host in lower case, or the whole text when there is no scheme, as with
    // example.org. The address is the first line holding more than blanks, cut at its line break,
    // with a tab turned into a blank. Lines of blanks alone are skipped, yet the chosen line keeps
    // its own leading blank, which then shows in the name as well.
    const Case cases[] = {
        {L"HTTP://WWW.Example.COM/Seite.html", L"www.example.com",
         L"HTTP://WWW.Example.COM/Seite.html"},
        {L"ftp://files.example.net", L"files.example.net", L"ftp://files.example.net"},
        {L"example.org", L"example.org", L"example.org"},
        {L"https://secure.example.org/login", L"secure.example.org", L"https://secure.example.org/login"},
        {L"HTTPS://Shop.Example/Warenkorb", L"shop.example", L"HTTPS://Shop.Example/Warenkorb"},
        {L"\r\n\r\nhttps://spaet.example/x\r\nzweite", L"spaet.example", L"https://spaet.example/x"},
        {L" \t\nhttp://nach-leerzeile.example/", L"nach-leerzeile.example", L"http://nach-leerzeile.example/"},
        {L"http://example.com/a\r\nhttp://example.com/b", L"example.com", L"http://example.com/a"},
        {L"http://example.com/\nTitel der Seite", L"example.com", L"http://example.com/"},
        {L"http://example.com/a\tb", L"example.com", L"http://example.com/a b"},
        {L"Ftp://Mixed.Example/x", L"mixed.example", L"Ftp://Mixed.Example/x"},
        {L" http://blank.example/", L" blank.example", L" http://blank.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dropped " + ::testing::PrintToString(std::wstring(c.dropped)));
        // Every case starts from an empty list and no stored value, so exactly one row and one
        // record are expected.
        ClearList();
        ClearSettings();

        EXPECT_EQ(DropText(c.dropped), static_cast<DWORD>(DROPEFFECT_COPY));

        EXPECT_EQ(Names(), std::vector<std::wstring>{c.name});
        EXPECT_EQ(CurrentName(), c.name);
        EXPECT_TRUE(CurrentIsSelected());
        EXPECT_EQ(Address(), c.address);
        // A new entry gets the choices stored as 1, 1 and 1, the last three fields of the expected
        // record.
        EXPECT_EQ(ChoiceText(editor.interval), L"stündlich");
        EXPECT_EQ(ChoiceText(editor.alarmType), L"Eintrag und Seite sofort im Browser öffnen");
        EXPECT_EQ(ChoiceText(editor.alarmThreshold), L"geringen Änderungen");
        EXPECT_EQ(EditorEnabled(), std::optional<bool>(true));
        // Record fields, tab-separated: name, address, interval, alarm type, threshold.
        EXPECT_EQ(StoredPlainList(), std::wstring(c.name) + L"\t" + c.address + L"\t1\t1\t1");
        // seams.messages records every message box shown. An accepted drop shows none.
        EXPECT_TRUE(seams.messages.empty());
    }
}

// Adding does not look for an equal address. Records are joined by a bare CR with no trailing
// separator.
TEST_F(WatchListDropTest, TheSameAddressTwiceGivesTwoEntries) {
    DropText(L"http://example.com/");
    DropText(L"http://example.com/");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"example.com", L"example.com"}));
    EXPECT_EQ(StoredPlainList(),
              L"example.com\thttp://example.com/\t1\t1\t1\rexample.com\thttp://example.com/\t1\t1\t1");
}

// Each drop lands at its place in name order, where names are lower-cased and case is ignored, and
// becomes current. So beta, dropped last, is current though it ends up second.
TEST_F(WatchListDropTest, NewEntryLandsAtItsSortedPlaceAndIsCurrent) {
    for (const wchar_t* dropped : {L"http://mitte.example/", L"http://Zeta.example/",
                                   L"http://alpha.example/", L"http://Beta.example/"}) {
        DropText(dropped);
        EXPECT_EQ(Address(), dropped);
        EXPECT_TRUE(CurrentIsSelected()) << "after dropping " << ::testing::PrintToString(std::wstring(dropped));
    }
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"alpha.example", L"beta.example",
                                                  L"mitte.example", L"zeta.example"}));
    EXPECT_EQ(CurrentName(), L"beta.example");
}

// Formats are expected to be tried in the reader's own order, not the offering order. Unicode text
// wins though the link format came first, and an empty Unicode text falls through to the link
// format.
TEST_F(WatchListDropTest, TextIsTakenFromTheFirstFormatThatHoldsOne) {
    // RegisterClipboardFormatW returns the same number for the same name, so registering here and
    // inside the lambdas reaches the same format.
    const CLIPFORMAT urlW = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"UniformResourceLocatorW"));
    const CLIPFORMAT utf8 = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"UTF8_STRING"));
    struct Case {
        const char* what;
        void (*offer)(TestDataObject&, CLIPFORMAT, CLIPFORMAT);
        std::optional<std::wstring> expected;
    };
    const Case cases[] = {
        {"unicode text before the others",
         [](TestDataObject& d, CLIPFORMAT url, CLIPFORMAT) {
             d.OfferUnicode(url, L"http://url.example/");
             d.OfferUnicode(CF_UNICODETEXT, L"http://unicode.example/");
             d.OfferAnsi(CF_TEXT, "http://ansi.example/");
         },
         L"http://unicode.example/"},
        {"ANSI text alone",
         [](TestDataObject& d, CLIPFORMAT, CLIPFORMAT) { d.OfferAnsi(CF_TEXT, "http://ansi.example/"); },
         L"http://ansi.example/"},
        {"link format beside files",
         [](TestDataObject& d, CLIPFORMAT url, CLIPFORMAT) {
             d.OfferFiles(L"C:\\users\\Public\\link.url");
             d.OfferUnicode(url, L"http://url.example/");
         },
         L"http://url.example/"},
        {"empty unicode text, link format holds the address",
         [](TestDataObject& d, CLIPFORMAT url, CLIPFORMAT) {
             d.OfferUnicode(CF_UNICODETEXT, L"");
             d.OfferUnicode(url, L"http://url.example/");
         },
         L"http://url.example/"},
        {"UTF-8 from X with an umlaut",
         [](TestDataObject& d, CLIPFORMAT, CLIPFORMAT x) {
             // The expected text shows these bytes read as UTF-8 (one umlaut), not as two ANSI
             // characters.
             d.OfferAnsi(x, "http://m\xC3\xBCller.example/");
         },
         L"http://müller.example/"},
        {"Mozilla's link type alone: address LF title, as UTF-16",
         [](TestDataObject& d, CLIPFORMAT, CLIPFORMAT) {
             d.OfferUnicode(static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"text/x-moz-url")),
                            L"https://moz.example/seite\nTitel");
         },
         L"https://moz.example/seite\nTitel"},
        {"plain X text alone, as UTF-8",
         [](TestDataObject& d, CLIPFORMAT, CLIPFORMAT) {
             d.OfferAnsi(static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"text/plain")),
                         "https://plain.example/gr\xC3\xBC\xC3\x9F");
         },
         L"https://plain.example/grüß"},
        {"only an empty text", [](TestDataObject& d, CLIPFORMAT, CLIPFORMAT) { d.OfferUnicode(CF_UNICODETEXT, L""); },
         L""},
        {"files only", [](TestDataObject& d, CLIPFORMAT, CLIPFORMAT) { d.OfferFiles(L"C:\\windows\\notepad.exe"); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        TestDataObject data;
        c.offer(data, urlW, utf8);
        EXPECT_EQ(ExtractDroppedText(&data), c.expected) << c.what;
    }
}

// Text with no line holding more than blanks still gets COPY. The drop adds nothing, stores
// nothing and shows the no-address message once.
TEST_F(WatchListDropTest, ATextWithoutANonEmptyLineIsRefusedLikeNoText) {
    for (const wchar_t* text : {L"", L"\r\n", L"  \t\r\n \n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(text)));
        // Cleared for each case, so the size check counts only this drop's message.
        seams.messages.clear();
        EXPECT_EQ(DropText(text), static_cast<DWORD>(DROPEFFECT_COPY));
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].text, kNoAddress);
        EXPECT_TRUE(Names().empty());
        EXPECT_EQ(StoredPlainList(), kAbsent);
    }
}

// The user typed a new address, switched to the browser (no field was left inside the window)
// and dragged a link onto the list: the typed address is stored for its entry before the new
// entry is shown.
TEST_F(WatchListDropTest, ADropKeepsAnEditThatWasNotYetStored) {
    // The stored entry has choices 0, 0 and 0. The typed address and interval 3 below exist only
    // in the controls, so the expected record can only come from a write-back done by the drop.
    StorePlainList(L"alt\thttp://alt.example/\t0\t0\t0");
    LoadWatchList(editor);
    SetWindowTextW(editor.source, L"http://neu.example/");
    SendMessageW(editor.interval, CB_SETCURSEL, 3, 0);

    DropText(L"http://gezogen.example/seite");

    // The earlier entry now holds the typed address and interval 3, stored together with the new
    // record.
    EXPECT_EQ(StoredPlainList(), L"alt\thttp://neu.example/\t3\t0\t0\r"
                                 L"gezogen.example\thttp://gezogen.example/seite\t1\t1\t1");
    EXPECT_EQ(CurrentName(), L"gezogen.example");
    EXPECT_EQ(Address(), L"http://gezogen.example/seite");
}

TEST_F(WatchListDropTest, FilesFromAFileManagerAreRefusedWithAMessage) {
    TestDataObject files;
    files.OfferFiles(L"C:\\windows\\notepad.exe");

    // Files still get COPY as the effect. The refusal shows only as the message and the unchanged,
    // disabled editor.
    EXPECT_EQ(Drop(files), static_cast<DWORD>(DROPEFFECT_COPY));

    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, kNoAddress);
    EXPECT_EQ(seams.messages[0].title, L"Orvelle");
    EXPECT_EQ(seams.messages[0].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(StoredPlainList(), kAbsent);
    EXPECT_EQ(EditorEnabled(), std::optional<bool>(false));
}

TEST_F(WatchListDropTest, OffersALinkWhenTheSourceAllowsNoCopy) {
    TestDataObject data;
    data.OfferUnicode(CF_UNICODETEXT, L"http://example.com/");
    // With only LINK allowed, the target answers LINK.
    EXPECT_EQ(Drop(data, DROPEFFECT_LINK), static_cast<DWORD>(DROPEFFECT_LINK));
    DWORD moveOnly = DROPEFFECT_MOVE;
    // With only MOVE allowed, the target offers nothing.
    target_->DragOver(MK_LBUTTON, POINTL{20, 30}, &moveOnly);
    EXPECT_EQ(moveOnly, static_cast<DWORD>(DROPEFFECT_NONE));
}

}  // namespace
}  // namespace orvelle::watchlist::testing
