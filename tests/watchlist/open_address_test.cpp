// The double-click on the list hands web addresses to the shell and nothing else.
#include "runtime/open_with_shell.h"
#include "watch_list_fixture.h"

namespace orvelle::watchlist::testing {
namespace {

using OpenAddressTest = WatchListFixture;

// Each case puts an address into the source field and double-clicks. A non-null opened value must
// reach the shell exactly once, shown normally and with no message. A nullptr must produce no
// shell call and exactly one information box.
TEST_F(OpenAddressTest, OnlyWebAddressesReachTheShell) {
    struct Case {
        const wchar_t* address;
        const wchar_t* opened;  // nullptr: refused with the message
    };
    const Case cases[] = {
        {L"http://www.example.com/seite.html", L"http://www.example.com/seite.html"},
        {L"https://secure.example.org/", L"https://secure.example.org/"},
        {L"ftp://files.example.net/pub", L"ftp://files.example.net/pub"},
        {L"HTTP://WWW.EXAMPLE.COM/", L"HTTP://WWW.EXAMPLE.COM/"},
        {L"HtTpS://Mixed.Example/", L"HtTpS://Mixed.Example/"},
        {L"www.example.org/x", L"http://www.example.org/x"},
        {L"example.org", L"http://example.org"},
        {L"localhost:8080", L"http://localhost:8080"},
        {L"www.example.org:8080/x", L"http://www.example.org:8080/x"},
        {L"de.wikipedia.org/wiki/Spezial:Suche", L"http://de.wikipedia.org/wiki/Spezial:Suche"},
        // Encoded on the way to the shell: one argument, nothing filled in; the list keeps the
        // address as given.
        {L"http://example.com/\" --evil-flag \"file:///etc/passwd",
         L"http://example.com/%22%20%2D%2D%65%76%69%6C%2D%66%6C%61%67%20%22file:///etc/passwd"},
        {L"http://example.com/?u=%USERNAME%&h=%COMPUTERNAME%",
         L"http://example.com/?u=%25%55%53%45%52%4E%41%4D%45%25&h=%25%43%4F%4D%50%55%54%45%52%4E%41%4D%45%25"},
        {L"http://example.com/?d=%ABC%", L"http://example.com/?d=%AB%43%25"},
        {L"http://example.com/a%20b?q=%C3%A4", L"http://example.com/a%20%62?q=%C3%A4"},
        {L"http://example.com/a?q=%C3%A4", L"http://example.com/a?q=%C3%A4"},
        {L"http://example.com/<x>^`{|}\x01%", L"http://example.com/%3C%78%3E%5E%60%7B%7C%7D%01%25"},
        {L"https://example.com/straße?ü", L"https://example.com/straße?ü"},
        // Blanks and TABs around the address are no part of it; inside it they are encoded.
        {L"  www.example.com", L"http://www.example.com"},
        {L" http://example.com/a b ", L"http://example.com/a%20b"},
        {L"\thttps://example.org/\t \t", L"https://example.org/"},
        {L" \t ", nullptr},
        {L"host:80x/", nullptr},
        {L"host:", nullptr},
        {L"file:///C:/x", nullptr},
        {L"C:\\Windows\\notepad.exe", nullptr},
        {L"C:/Windows/notepad.exe", nullptr},
        {L"\\\\server\\share", nullptr},
        {L"\\Windows\\notepad.exe", nullptr},
        {L"javascript:alert(1)", nullptr},
        {L"mailto:", nullptr},
        {L"mailto:someone@example.com", nullptr},
        {L"http:example.com", nullptr},
        {L"", nullptr},
    };
    for (const Case& c : cases) {
        // The trace names the failing address, since every case runs inside this one test.
        SCOPED_TRACE("address " + ::testing::PrintToString(std::wstring(c.address)));
        // The records are cleared for each case so that the size checks count only this
        // double-click.
        seams.shellOpens.clear();
        seams.messages.clear();
        SetWindowTextW(editor.source, c.address);

        AdressSelectList_DblClick(editor);

        if (c.opened) {
            ASSERT_EQ(seams.shellOpens.size(), 1u);
            EXPECT_EQ(seams.shellOpens[0].target, c.opened);
            EXPECT_EQ(seams.shellOpens[0].showMode, SW_SHOWNORMAL);
            EXPECT_TRUE(seams.messages.empty());
        } else {
            EXPECT_TRUE(seams.shellOpens.empty());
            ASSERT_EQ(seams.messages.size(), 1u);
            EXPECT_EQ(seams.messages[0].text, L"Dies scheint keine Internet-Adresse zu sein.");
            EXPECT_EQ(seams.messages[0].title, L"Orvelle");
            EXPECT_EQ(seams.messages[0].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        }
    }
}

TEST_F(OpenAddressTest, AnAddressTooLongForACommandLineIsNotHandedOver) {
    // A path of kLongestWebAddress characters plus the scheme and host exceeds that limit. The
    // double-click must therefore refuse with the too-long message and open nothing.
    const std::wstring path(runtime::kLongestWebAddress, L'a');
    SetWindowTextW(editor.source, (L"http://example.com/" + path).c_str());

    AdressSelectList_DblClick(editor);

    EXPECT_TRUE(seams.shellOpens.empty());
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, L"Diese Adresse ist zu lang, um sie im Browser zu öffnen.");
}

TEST_F(OpenAddressTest, AnEmptyListOpensNothing) {
    // Loading from an empty store leaves no record, so the double-click must show exactly one
    // message and reach no shell.
    LoadWatchList(editor);  // nothing stored

    AdressSelectList_DblClick(editor);

    EXPECT_TRUE(seams.shellOpens.empty());
    EXPECT_EQ(seams.messages.size(), 1u);
}

TEST_F(OpenAddressTest, OpensTheAddressOfTheRowClicked) {
    // Records are separated by carriage returns and fields by tabs: name, address, then three
    // numbers.
    StorePlainList(L"a\thttp://a.example/\t1\t1\t1\rb\tb.example/seite\t1\t1\t1");
    LoadWatchList(editor);
    // After loading, the last record ("b") is current; "a" is chosen to show the click counts.
    ASSERT_EQ(CurrentName(), L"b");
    MakeCurrentByName(L"a");

    AdressSelectList_DblClick(editor);

    ASSERT_EQ(seams.shellOpens.size(), 1u);
    // The address goes out exactly as stored for the chosen row, and nothing from "b" reaches the
    // shell.
    EXPECT_EQ(seams.shellOpens[0].target, L"http://a.example/");
}

}  // namespace
}  // namespace orvelle::watchlist::testing
