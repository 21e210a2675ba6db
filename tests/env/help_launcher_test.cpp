/*
 * Checks the help launcher against real folders. Each case builds a fresh temporary tree of pages,
 * then checks two things: FindHelpFileIn must return the first candidate that exists as an
 * ordinary file, and OpenHelpFrom must pass that file, or a given document, to the shell through
 * the recording seams and show the expected message boxes. Expected paths in the tables are
 * relative to the folder and are joined to its path, so the tables work wherever the temporary
 * folder lands.
 */
#include "env/help_launcher.h"

#include <vector>

#include <gtest/gtest.h>

#include "product.h"
#include "recording_seams.h"
#include "temp_folder.h"

namespace orvelle::env {
namespace {

using orvelle::testing::TempFolder;

using Page = TempFolder::Item;

TEST(FindHelpFile, TakesTheFirstCandidateThatIsAnOrdinaryFile) {
    // The rows fix the search order. Pages beside the exe come before pages under hilfe\, index
    // comes before hilfe, and .htm comes before .html. For example, with hilfe\index.htm,
    // hilfe.html and index.htm all present, index.htm is returned. A folder or a hidden file with
    // a candidate's name is skipped, while a read-only file still counts.
    struct Case { const char* name; std::vector<Page> pages; std::wstring expected; } cases[] = {
        {"only the last candidate", {{L"hilfe\\hilfe.html"}}, L"hilfe\\hilfe.html"},
        {"beside the exe wins over hilfe\\",
         {{L"hilfe\\index.htm"}, {L"hilfe.html"}, {L"index.htm"}}, L"index.htm"},
        {"index before hilfe, .htm before .html",
         {{L"hilfe.htm"}, {L"index.html"}}, L"index.html"},
        {"in hilfe\\ in order", {{L"hilfe\\hilfe.htm"}, {L"hilfe\\index.html"}},
         L"hilfe\\index.html"},
        {"a folder named like a page",
         {{L"index.htm", 0, true}, {L"hilfe\\index.htm"}}, L"hilfe\\index.htm"},
        {"a hidden page", {{L"index.htm", FILE_ATTRIBUTE_HIDDEN}, {L"hilfe.htm"}}, L"hilfe.htm"},
        {"a read-only page", {{L"index.htm", FILE_ATTRIBUTE_READONLY}}, L"index.htm"},
        {"other pages only", {{L"help.htm"}, {L"hilfe\\start.htm"}, {L"index.txt"}}, L""},
        {"none", {}, L""},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so pages made for an earlier case cannot be found.
        TempFolder root;
        root.Make(c.pages);
        // An empty expectation means no file was found. It must stay empty, because joining it to
        // the folder path would expect the folder itself.
        const std::wstring expected = c.expected.empty() ? L"" : root.path() + c.expected;
        EXPECT_EQ(FindHelpFileIn(root.path()), expected) << c.name;
    }
}

TEST(OpenHelp, OpensTheDocumentOrTheFirstPageOrSaysNoneWasFound) {
    struct Case {
        const char* name;
        std::vector<Page> pages;
        std::wstring document;  // below the folder; empty: none given
        // When true, a confirmation message follows a successful open. The rows show that the
        // not-found message appears whether or not confirm is set, and the confirmation never
        // appears without an open.
        bool confirm;
        std::wstring opened;    // below the folder; empty: nothing opened
        std::vector<std::wstring> messages;
    } cases[] = {
        {"default page", {{L"hilfe\\index.htm"}}, L"", false, L"hilfe\\index.htm", {}},
        {"default page, confirmed", {{L"index.htm"}}, L"", true, L"index.htm",
         {kHelpSentMessage}},
        {"no page", {}, L"", false, L"", {kHelpNotFoundMessage}},
        {"no page, confirm is not shown", {}, L"", true, L"", {kHelpNotFoundMessage}},
        {"given document", {{L"index.htm"}, {L"seite.htm"}}, L"seite.htm", false, L"seite.htm",
         {}},
        {"missing document falls back silently", {{L"index.htm"}}, L"fehlt.htm", false,
         L"index.htm", {}},
        {"missing document and no page", {}, L"fehlt.htm", false, L"", {kHelpNotFoundMessage}},
        {"hidden document falls back", {{L"geheim.htm", FILE_ATTRIBUTE_HIDDEN}, {L"index.html"}},
         L"geheim.htm", true, L"index.html", {kHelpSentMessage}},
    };
    for (const auto& c : cases) {
        TempFolder root;
        root.Make(c.pages);
        // The seams are created before the call so that the shell open and the message boxes it
        // triggers are recorded instead of performed.
        orvelle::testing::RecordingSeams seams;
        // A document that is missing or hidden is not an error: the rows show a fallback to the
        // default page with no extra message.
        OpenHelpFrom(root.path(), c.document.empty() ? L"" : root.path() + c.document, c.confirm);

        if (c.opened.empty()) {
            EXPECT_TRUE(seams.shellOpens.empty()) << c.name;
        } else {
            // ASSERT rather than EXPECT, so that the check on shellOpens[0] below never reads past
            // an empty list.
            ASSERT_EQ(seams.shellOpens.size(), 1u) << c.name;
            EXPECT_EQ(seams.shellOpens[0].target, root.path() + c.opened) << c.name;
            EXPECT_EQ(seams.shellOpens[0].showMode, SW_SHOWNORMAL) << c.name;
        }
        ASSERT_EQ(seams.messages.size(), c.messages.size()) << c.name;
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(seams.messages[i].text, c.messages[i]) << c.name;
            EXPECT_EQ(seams.messages[i].title, product::kName) << c.name;
            // Every message, found or not found, is a task-modal information box with only an OK
            // button, titled with the product name.
            EXPECT_EQ(seams.messages[i].flags, UINT{MB_OK | MB_ICONINFORMATION | MB_TASKMODAL}) << c.name;
        }
    }
}

}  // namespace
}  // namespace orvelle::env
