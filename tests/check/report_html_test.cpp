#include "check/report_html.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

ReportEntry Entry(std::u16string name, CheckResult result) {
    ReportEntry entry;
    entry.name = std::move(name);
    entry.address = u"http://example.org/";
    entry.link = u"http://example.org/";
    entry.lastCheck = u"13.12.2026 14:05";
    entry.state.result = result;
    return entry;
}

bool Contains(const std::u16string& html, std::u16string_view part) { return html.find(part) != std::u16string::npos; }

TEST(ReportHtmlTest, EscapesEverythingThePagesAndTheListBring) {
    ReportEntry hostile = Entry(u"<script>alert('x')</script>", CheckResult::Changed);
    hostile.address = u"http://e.org/\"><img src=x onerror=alert(1)>";
    hostile.link = u"http://e.org/%22%3E%3Cimg";
    hostile.state.changeSize = 9;
    hostile.seenText = u"alt <b>";
    hostile.fetchedText = u"alt <i>&amp;";
    const std::u16string html = ComposeReport({hostile}, u"jetzt");
    EXPECT_FALSE(Contains(html, u"<script")) << Printable(html);
    EXPECT_FALSE(Contains(html, u"<img")) << Printable(html);
    EXPECT_FALSE(Contains(html, u"<b>")) << Printable(html);
    EXPECT_TRUE(Contains(html, u"&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"));
    EXPECT_TRUE(Contains(html, u"alt <del>&lt;b&gt;</del> <ins>&lt;i&gt;&amp;amp;</ins>")) << Printable(html);
    ReportEntry quoted = Entry(u"Zitat", CheckResult::Unchanged);
    quoted.link = u"http://e.org/?q=\"x\"&y=1";
    EXPECT_TRUE(Contains(ComposeReport({quoted}, u"jetzt"), u"href=\"http://e.org/?q=&quot;x&quot;&amp;y=1\""));
}

TEST(ReportHtmlTest, ShowsEveryEntryAndTheDiffOnlyOfUnseenChanges) {
    ReportEntry changed = Entry(u"Geändert", CheckResult::Changed);
    changed.state.changeSize = 4;
    std::u16string before, after;
    for (int i = 0; i < 40; ++i) before += FromUtf8("w" + std::to_string(i) + " ");
    after = before + u"neu";
    before += u"alt";
    changed.seenText = before;
    changed.fetchedText = after;
    ReportEntry seen = Entry(u"Gesehen", CheckResult::Unchanged);
    seen.seenText = seen.fetchedText = u"gleich";
    ReportEntry failed = Entry(u"Kaputt", CheckResult::Failed);
    failed.state.detail = u"HTTP-Status 500";
    failed.state.failuresInRow = 3;
    failed.notes = {u"Prüfabstand 9 gibt es nicht; es gilt „stündlich“."};
    ReportEntry never = Entry(u"Neu", CheckResult::Never);
    never.lastCheck.clear();

    const std::u16string html = ComposeReport({changed, seen, failed, never}, u"13.12.2026 14:06");
    EXPECT_TRUE(Contains(html, u"<td>Geändert</td>"));
    EXPECT_TRUE(Contains(html, u"<td>Gesehen</td>"));
    EXPECT_TRUE(Contains(html, u"Fehler: HTTP-Status 500 (3-mal nacheinander)"));
    EXPECT_TRUE(Contains(html, u"Prüfabstand 9 gibt es nicht"));
    EXPECT_TRUE(Contains(html, u"<td>nie</td>"));
    EXPECT_TRUE(Contains(html, u"4 Zeichen"));
    EXPECT_TRUE(Contains(html, u"<h2>Geändert</h2>"));
    EXPECT_FALSE(Contains(html, u"<h2>Gesehen</h2>"));
    // Only the words next to the change, the rest left out.
    EXPECT_TRUE(Contains(html, u"<span class=\"aus\">…</span> w28 w29")) << Printable(html);
    EXPECT_FALSE(Contains(html, u"w27"));
    EXPECT_TRUE(Contains(html, u"<del>alt</del> <ins>neu</ins>"));
    EXPECT_FALSE(Contains(html, u"<script"));
}

}  // namespace
}  // namespace orvelle::check
