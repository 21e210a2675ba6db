/*
 * Tests the HTML report built from a list of ReportEntry values and a current time. A summary list
 * links to sections for unseen changes, failures and the remaining entries. Each entry gets its
 * own tbody, anchored by its key, with row text for its last check, a history column and folded
 * earlier changes. Times are formatted by a function the caller passes, and all outside text is
 * escaped. ReportOrder gives the order shown, and SingleChangeAnchor, EntryAnchor and JumpPage
 * give where the report opens.
 */
#include "check/report_html.h"

#include "check/change_html.h"
#include "check/earlier_changes_html.h"
#include "check/german_number.h"
#include "check/entry_choices.h"
#include "check/jump_page.h"
#include "check_test_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvelle::check {
namespace {

// Prints a time as "t" plus its raw seconds, so each test can find exact times such as t900 in the
// HTML.
std::u16string Time(std::int64_t t) { return u"t" + FromUtf8(std::to_string(t)); }

// The default lastCheck of 100 marks the entry as checked. A Never entry passes 0.
ReportEntry Entry(std::u16string name, std::u16string key, CheckResult result, std::int64_t lastCheck = 100) {
    ReportEntry entry;
    entry.name = std::move(name);
    entry.key = std::move(key);
    entry.address = u"http://example.org/";
    entry.link = u"http://example.org/";
    entry.state.result = result;
    entry.state.lastCheck = lastCheck;
    return entry;
}

// An unseen change found at the given time.
ReportEntry Changed(std::u16string name, std::u16string key, std::int64_t foundAt, std::size_t size = 10) {
    // The last check at 500 found nothing new, but the history still holds a change at foundAt, so
    // the report shows an unseen change found then.
    ReportEntry entry = Entry(std::move(name), std::move(key), CheckResult::Unchanged, 500);
    entry.state.changeSize = size;
    entry.state.history = {{foundAt, CheckRecord::Outcome::Changed, size}, {500, CheckRecord::Outcome::Unchanged, 0}};
    return entry;
}

// failuresInRow and failingSince feed the "(n-mal nacheinander, seit tX)" text.
ReportEntry Failing(std::u16string name, std::u16string key, std::int64_t since, int failuresInRow = 3) {
    ReportEntry entry = Entry(std::move(name), std::move(key), CheckResult::Failed, 500);
    entry.state.detail = u"HTTP-Status 500";
    entry.state.failuresInRow = failuresInRow;
    entry.state.failingSince = since;
    return entry;
}

bool Contains(const std::u16string& html, std::u16string_view part) { return html.find(part) != std::u16string::npos; }

TEST(ReportHtmlTest, ShowsUnseenChangesNewestFirstThenFailuresThenTheRestInListOrder) {
    const std::vector<ReportEntry> entries = {
        Entry(u"Ruhig", u"k1", CheckResult::Unchanged), Failing(u"Kaputt", u"k2", 50),
        Changed(u"Alt geändert", u"k3", 200),           Entry(u"Neu", u"k4", CheckResult::Never, 0),
        Changed(u"Frisch geändert", u"k5", 400),        Failing(u"Auch kaputt", u"k6", 80),
        Changed(u"Auch alt", u"k7", 200),
    };
    // Changes come newest first, so 400 (index 4) leads, and the two at 200 keep list order (2,
    // then 6). Failures follow (1, 5), then the rest in list order (0, 3).
    const std::vector<std::size_t> expected = {4, 2, 6, 1, 5, 0, 3};
    EXPECT_EQ(ReportOrder(entries), expected);

    const std::u16string html = ComposeReport(entries, 900, Time);
    std::size_t previous = 0;
    // Each entry's bold name must appear after the one before it.
    for (std::size_t i : expected) {
        const std::size_t at = html.find(u"<strong>" + entries[i].name + u"</strong>");
        ASSERT_NE(at, std::u16string::npos) << Printable(entries[i].name);
        EXPECT_GT(at, previous) << Printable(entries[i].name) << " out of order";
        previous = at;
    }
    EXPECT_LT(html.find(u"<section id=\"aenderungen\">"), html.find(u"<section id=\"fehler\">"));
    EXPECT_LT(html.find(u"<section id=\"fehler\">"), html.find(u"<section id=\"uebrige\">"));

    // The summary comes first and links to each part.
    EXPECT_LT(html.find(u"Stand: t900"), html.find(u"<ul class=\"uebersicht\">"));
    EXPECT_LT(html.find(u"<ul class=\"uebersicht\">"), html.find(u"<section"));
    // Six of seven are counted as checked, because the Never entry does not count.
    EXPECT_TRUE(Contains(html, u"<a href=\"#eintraege\">6 von 7 Einträgen geprüft</a>")) << Printable(html);
    EXPECT_TRUE(Contains(html, u"<a href=\"#aenderungen\">3 ungesehene Änderungen</a>"));
    // The oldest failure is reported as the smallest failingSince, here t50.
    EXPECT_TRUE(Contains(html, u"<a href=\"#fehler\">2 Einträge mit Fehler beim Abruf</a>, der älteste seit t50"));
    EXPECT_TRUE(Contains(html, u"Fehler: HTTP-Status 500 (3-mal nacheinander, seit t80)"));

    // However many entries a section holds, equals keep their list order.
    std::vector<ReportEntry> many;
    std::vector<std::size_t> sections[3];
    // Twenty-five entries per section all share one time, so only list order can separate them,
    // and any reordering of equals would show.
    for (std::size_t i = 0; i < 75; ++i) {
        const std::u16string name = u"E" + FromUtf8(std::to_string(i));
        many.push_back(i % 3 == 0 ? Changed(name, name, 300) : i % 3 == 1 ? Failing(name, name, 50) : Entry(name, name, CheckResult::Unchanged));
        sections[i % 3].push_back(i);
    }
    std::vector<std::size_t> listOrder = sections[0];
    listOrder.insert(listOrder.end(), sections[1].begin(), sections[1].end());
    listOrder.insert(listOrder.end(), sections[2].begin(), sections[2].end());
    EXPECT_EQ(ReportOrder(many), listOrder);
}

// What an entry's row says of its last check and its history, kind by kind.
TEST(ReportHtmlTest, EachEntrysRowSaysWhatItsChecksFound) {
    // The row reports the newest change (7 characters, t200), not the older one of 5.
    ReportEntry twoChanges = Changed(u"Zweimal", u"k", 200, 7);
    twoChanges.state.history = {{100, CheckRecord::Outcome::Changed, 5}, {200, CheckRecord::Outcome::Changed, 7},
                                {500, CheckRecord::Outcome::Unchanged, 0}};
    // Failing twice since 450 while the change at 400 is still unseen, so both are shown.
    ReportEntry changedThenFailing = Failing(u"Geändert, dann kaputt", u"k", 450, 2);
    changedThenFailing.state.changeSize = 9;
    changedThenFailing.state.history = {{400, CheckRecord::Outcome::Changed, 9}, {450, CheckRecord::Outcome::Failed, 0},
                                        {500, CheckRecord::Outcome::Failed, 0}};
    ReportEntry notCheckable = Entry(u"FTP", u"k", CheckResult::NotCheckable);
    notCheckable.state.detail = u"ftp-Adressen kann der Abgleich nicht abrufen.";
    // Even with a failed record in its history, a not-checkable entry shows a dash in the history
    // column.
    notCheckable.state.history = {{90, CheckRecord::Outcome::Failed, 0}};
    ReportEntry failingWithHistory = Failing(u"Kaputt", u"k", 500, 1);
    failingWithHistory.state.history = {{500, CheckRecord::Outcome::Failed, 0}};
    struct Case {
        ReportEntry entry;
        std::u16string_view shown;
    } cases[] = {
        {Failing(u"Einmal kaputt", u"k", 50, 1), u"<span class=\"fehler\">Fehler: HTTP-Status 500 (seit t50)</span>"},
        {Failing(u"Zweimal kaputt", u"k", 50, 2), u"Fehler: HTTP-Status 500 (2-mal nacheinander, seit t50)</span>"},
        {twoChanges, u"7 Zeichen ungesehen geändert</span>, gefunden t200<"},
        {changedThenFailing, u"9 Zeichen ungesehen geändert</span>, gefunden t400<br><span class=\"fehler\">letzte Prüfung: Fehler: "
                             u"HTTP-Status 500 (2-mal nacheinander, seit t450)</span>"},
        {notCheckable, u"<span>nicht prüfbar: ftp-Adressen kann der Abgleich nicht abrufen.</span></td><td class=\"verlauf\">"
                       u"<span class=\"aus\">–</span></td>"},
        {failingWithHistory, u"<td class=\"verlauf\"><svg class=\"streifen\""},
        {Entry(u"Neu", u"k", CheckResult::Never, 0), u"<td class=\"zeit\">nie</td><td class=\"ergebnis\"><span>noch nicht "
                                                     u"geprüft</span></td><td class=\"verlauf\"><span class=\"aus\">noch "
                                                     u"keine Prüfung</span></td>"},
    };
    for (const Case& c : cases) {
        // Each case is rendered alone. On failure the HTML is printed from the table body onwards.
        const std::u16string html = ComposeReport({c.entry}, 900, Time);
        EXPECT_TRUE(Contains(html, c.shown)) << Printable(c.entry.name) << "\n" << Printable(html.substr(html.find(u"<tbody")));
    }
}

TEST(ReportHtmlTest, SummarySaysWhenThereIsNothingToSee) {
    // With nothing unseen and nothing failing, the summary says so in words and links to no
    // section. The remaining entries are headed "Alle Einträge", and the count uses the singular
    // "Eintrag".
    const std::u16string html = ComposeReport({Entry(u"Ruhig", u"k1", CheckResult::Unchanged)}, 900, Time);
    EXPECT_TRUE(Contains(html, u"1 von 1 Eintrag geprüft"));
    EXPECT_TRUE(Contains(html, u"<li>keine ungesehene Änderung</li>"));
    EXPECT_TRUE(Contains(html, u"<li>kein Abruf fehlgeschlagen</li>"));
    EXPECT_TRUE(Contains(html, u"<h2>Alle Einträge</h2>"));
    EXPECT_FALSE(Contains(html, u"#aenderungen"));
}

TEST(ReportHtmlTest, AChangeShowsItsSizeShareAndStoredWords) {
    ReportEntry changed = Changed(u"Preise", u"k1", 300, 1234);
    // 1234 of 36000 is 3.43 %, shown as "3,4" with a no-break space before the percent sign.
    changed.state.textLength = 36'000;
    changed.changeHtml = ChangeHtml(DiffWords(u"Preis 10 Euro", u"Preis 12 Euro"));
    // No changeHtml, so the row says the words are not available.
    ReportEntry lost = Changed(u"Ohne Wörter", u"k2", 200, 3);  // its fragment went missing
    const std::u16string html = ComposeReport({changed, lost}, 900, Time);
    EXPECT_TRUE(Contains(html, u"1.234 Zeichen ungesehen geändert</span> (3,4\u00a0% der Seite), gefunden t300"))
        << Printable(html);
    // The stored diff goes into its own row spanning the table's four columns.
    EXPECT_TRUE(Contains(html, u"<td colspan=\"4\"><div class=\"unterschied\">Preis <del>10</del> <ins>12</ins> Euro</div>"));
    EXPECT_TRUE(Contains(html, u"3 Zeichen ungesehen geändert</span>, gefunden t200"));
    EXPECT_TRUE(Contains(html, u"liegen nicht vor"));
}

// A share is cut off, never rounded up to a threshold it missed; a change below its entry's
// threshold is marked so and counted apart from those that raised an alarm.
TEST(ReportHtmlTest, SharesAndThresholdsAgree) {
    // Shares are cut off, not rounded: 403/2017 is 19.98 % and shows as 19,9, below the
    // large-change threshold. 404/2017 is 20.03 % and shows as 20,0, so it is not below. 32/1609
    // is 1.99 % and shows as 1,9. 1/20000 shows as "unter 0,1".
    struct Case {
        std::size_t size, length;
        int threshold;
        const char16_t* share;
        bool below;
    } cases[] = {
        {403, 2017, kLargeChanges, u"(19,9\u00a0% der Seite)", true},
        {32, 1609, kSmallChanges, u"(1,9\u00a0% der Seite)", true},
        {404, 2017, kLargeChanges, u"(20,0\u00a0% der Seite)", false},
        {1, 20000, kAnyChange, u"(unter 0,1\u00a0% der Seite)", false},
    };
    for (const Case& c : cases) {
        ReportEntry entry = Changed(u"Seite", u"k1", 300, c.size);
        entry.state.textLength = c.length;
        entry.alarmThreshold = c.threshold;
        const std::u16string html = ComposeReport({entry}, 900, Time);
        EXPECT_TRUE(Contains(html, c.share)) << c.size << " of " << c.length;
        // Only a change below its threshold carries the note, and it does not count as an unseen
        // change in the summary.
        EXPECT_EQ(Contains(html, u"<span class=\"hinweis\">unter der Schwelle „Alarm bei"), c.below) << c.size;
        EXPECT_EQ(Contains(html, u"<a href=\"#aenderungen\">1 ungesehene Änderung</a></li>"), !c.below) << c.size;
        EXPECT_EQ(Contains(html, u"keine ungesehene Änderung über der Schwelle, 1 Änderung unter der Schwelle ihres Eintrags"),
                  c.below)
            << c.size;
    }
    // The note names the entry's threshold setting with its limits, grouped and with a no-break
    // space before the percent sign.
    EXPECT_TRUE(Contains(ComposeReport({[] {
                                           ReportEntry e = Changed(u"Groß", u"k1", 300, 403);
                                           e.state.textLength = 2017;
                                           e.alarmThreshold = kLargeChanges;
                                           return e;
                                       }()},
                                       900, Time),
                         u"unter der Schwelle „Alarm bei großen Änderungen“ (ab 1.000 Zeichen oder 20\u00a0% der Seite)"));
}

// The last check under an unseen change, the order of changes found in the same minute, an
// address that cannot be checked.
TEST(ReportHtmlTest, WhatARowSaysReadsWithoutContradiction) {
    std::vector<ReportEntry> entries = {Changed(u"Früher", u"k1", 130), Changed(u"Später", u"k2", 170),
                                        Changed(u"Neuer", u"k3", 200), Entry(u"Ftp", u"k4", CheckResult::NotCheckable)};
    entries[3].state.detail = u"ftp-Adressen kann der Abgleich nicht abrufen";
    // A not-checkable entry has no link.
    entries[3].link.clear();
    const std::vector<std::size_t> order = {2, 0, 1, 3};  // 130 and 170 show the same minute
    EXPECT_EQ(ReportOrder(entries), order);
    const std::u16string html = ComposeReport(entries, 900, Time);
    // Under an unseen change, the last check reads "keine weitere Änderung" rather than "zuletzt
    // unverändert".
    EXPECT_TRUE(Contains(html, u"gefunden t130<br><span>letzte Prüfung: keine weitere Änderung</span>")) << Printable(html);
    EXPECT_FALSE(Contains(html, u"zuletzt unverändert"));
    // The not-checkable entry is counted apart from the entries checked, giving 3 of 4.
    EXPECT_TRUE(Contains(html, u"<a href=\"#eintraege\">3 von 4 Einträgen geprüft</a>, 1 nicht prüfbar</li>"));
}

TEST(ReportHtmlTest, EveryEntryHasAStableAnchorAndOneChangedPageIsWhereTheReportOpens) {
    // A and B share key 00ff. B is shown first as a change but still gets the "-2" suffix, because
    // anchors are numbered in list order.
    std::vector<ReportEntry> entries = {Entry(u"A", u"00ff", CheckResult::Unchanged), Changed(u"B", u"00ff", 300),
                                        Entry(u"C", u"beef", CheckResult::Unchanged)};
    const std::u16string html = ComposeReport(entries, 900, Time);
    // Anchors follow the list, not the order shown.
    EXPECT_TRUE(Contains(html, u"<tbody id=\"e-00ff\">\n<tr><td class=\"eintrag\"><strong>A</strong>"));
    EXPECT_TRUE(Contains(html, u"<tbody id=\"e-00ff-2\">\n<tr><td class=\"eintrag\"><strong>B</strong>"));
    EXPECT_TRUE(Contains(html, u"<tbody id=\"e-beef\">"));

    struct Case {
        std::vector<ReportEntry> entries;
        std::u16string anchor;
    } cases[] = {
        {{Entry(u"A", u"1", CheckResult::Unchanged)}, u""},
        {{Entry(u"A", u"1", CheckResult::Unchanged), Changed(u"B", u"2", 300)}, u"e-2"},
        {{Changed(u"A", u"1", 300), Changed(u"B", u"1", 300)}, u"e-1"},  // one page, two entries
        {{Changed(u"A", u"1", 300), Changed(u"B", u"2", 300)}, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(SingleChangeAnchor(c.entries), c.anchor) << Printable(c.anchor);
    // Here the quote, the angle brackets and the hyphen are dropped from the key.
    EXPECT_EQ(EntryAnchor(u"ab\"<c>-1"), u"e-abc1");
}

// Gives record i the time newest − 100·i, a size of 1000 + i and a fragment W<i>, so the tests can
// predict each line.
std::vector<ChangeRecord> EarlierChanges(std::size_t count, std::int64_t newest = 10'000) {
    std::vector<ChangeRecord> changes;
    for (std::size_t i = 0; i < count; ++i) {
        const std::u16string n = FromUtf8(std::to_string(i));
        changes.push_back({newest - static_cast<std::int64_t>(i) * 100, 1000 + i, u"<div class=\"unterschied\">W" + n + u"</div>"});
    }
    return changes;
}

// Counts non-overlapping matches.
std::size_t Count(const std::u16string& html, std::u16string_view part) {
    std::size_t count = 0;
    for (std::size_t at = html.find(part); at != std::u16string::npos; at = html.find(part, at + part.size())) ++count;
    return count;
}

// An entry's earlier changes: one fold, newest first, each change folded again with its time and
// size, at most kReportedEarlierChanges of them and a line for the rest the history keeps.
TEST(ReportHtmlTest, EarlierChangesAreFoldedNewestFirstAndBounded) {
    // n is the most earlier changes the report shows.
    const std::size_t n = kReportedEarlierChanges;
    std::vector<ChangeRecord> shuffled = EarlierChanges(3);
    // Swapping the first and last records makes the report sort by time itself.
    std::swap(shuffled[0], shuffled[2]);
    // kept is the total the history holds. When it is below the number passed, the number passed
    // is shown, as in 2 against 1. With 1300 kept and 4 shown, the line reads 1.296 older ones. n
    // + 1 gives the singular sentence.
    struct Case {
        const char* what;
        std::vector<ChangeRecord> changes;
        std::size_t kept;
        std::u16string summary;
        std::size_t shown;
        std::u16string more;  // empty: no line for more
    } cases[] = {
        {"none", {}, 0, {}, 0, {}},
        {"three, out of order", shuffled, 0, u"Frühere Änderungen (3)", 3, {}},
        {"exactly the bound", EarlierChanges(n), 0, u"Frühere Änderungen (" + FromUtf8(std::to_string(n)) + u")", n, {}},
        {"one more than the bound", EarlierChanges(n + 1), 0, u"Frühere Änderungen (" + FromUtf8(std::to_string(n + 1)) + u")", n,
         u"Eine ältere Änderung ist im Verlauf der Seite gespeichert; der Bericht zeigt die " + FromUtf8(std::to_string(n)) +
             u" neuesten."},
        {"the newest few of 1,300 kept", EarlierChanges(4), 1300, u"Frühere Änderungen (1.300)", 4,
         u"1.296 ältere Änderungen sind im Verlauf der Seite gespeichert; der Bericht zeigt die 4 neuesten."},
        {"a count below what was passed", EarlierChanges(2), 1, u"Frühere Änderungen (2)", 2, {}},
    };
    for (const Case& c : cases) {
        ReportEntry entry = Entry(u"Seite", u"k1", CheckResult::Unchanged);
        entry.earlierChanges = c.changes;
        entry.earlierChangesKept = c.kept;
        const std::u16string html = ComposeReport({entry}, 900, Time);
        SCOPED_TRACE(c.what);
        // At most one outer fold per entry, and none when there are no earlier changes.
        EXPECT_EQ(Count(html, u"<details class=\"frueher\"><summary>"), c.summary.empty() ? 0u : 1u);
        if (!c.summary.empty()) EXPECT_TRUE(Contains(html, u"<summary>" + c.summary + u"</summary>")) << Printable(html);
        EXPECT_EQ(Count(html, u"<li><details><summary>"), c.shown);
        EXPECT_EQ(Contains(html, u"ältere Änderung"), !c.more.empty());
        if (!c.more.empty()) EXPECT_TRUE(Contains(html, u"<p class=\"hinweis\">" + c.more + u"</p>")) << Printable(html);
        // Newest first: the times shown fall from each to the next, the newest change leads.
        std::size_t previous = 0;
        for (std::size_t i = 0; i < c.shown; ++i) {
            // Record i must show time 10000 − 100·i and its grouped size, followed by its
            // fragment.
            const std::u16string line = u"<summary><span class=\"zeit\">t" + FromUtf8(std::to_string(10'000 - 100 * i)) +
                                        u"</span> <span class=\"groesse\">" + GroupedNumber(1000 + i) + u" Zeichen geändert</span>"
                                        u"</summary><div class=\"unterschied\">W" + FromUtf8(std::to_string(i)) + u"</div></details>";
            const std::size_t at = html.find(line);
            ASSERT_NE(at, std::u16string::npos) << i << "\n" << Printable(html);
            EXPECT_GT(at, previous) << i;
            previous = at;
        }
        // The oldest beyond the bound are not in the page.
        for (std::size_t i = c.shown; i < c.changes.size(); ++i)
            EXPECT_FALSE(Contains(html, u">W" + FromUtf8(std::to_string(i)) + u"<")) << i;
    }
}

// The fragments go in as the check made them (escaped once, never twice); what the report adds
// around them is escaped; a change whose words were lost still shows its time and size; two
// entries of one page each show the page's history, and every id stays unique.
TEST(ReportHtmlTest, EarlierChangesKeepTheirFragmentsAndEveryEntryOfThePageShowsThem) {
    ReportEntry first = Changed(u"Erster Eintrag", u"00ff", 300);
    // The diff of markup yields a fragment that is already escaped. The second earlier change has
    // no fragment.
    first.changeHtml = ChangeHtml(DiffWords(u"a <b> c", u"a <i> c"));
    first.earlierChanges = {{200, 5, ChangeHtml(DiffWords(u"x & y", u"x && y"))}, {100, 2, {}}};
    // Same key as first, so it is anchored e-00ff-2 and shows the same history.
    ReportEntry second = first;
    second.name = u"Zweiter Eintrag";
    ReportEntry other = Entry(u"Andere", u"beef", CheckResult::Failed);
    other.earlierChanges = {{50, 1, u"<div class=\"unterschied\">z</div>"}};
    // Time text containing markup must itself be escaped by the report.
    const TimeText hostileTime = [](std::int64_t t) { return u"<t" + FromUtf8(std::to_string(t)) + u">"; };
    const std::u16string html = ComposeReport({first, other, second}, 900, hostileTime);

    const std::u16string& fragment = first.earlierChanges[0].html;
    // ChangeHtml already escaped the ampersand, so finding it unchanged in the report proves it
    // was not escaped a second time.
    EXPECT_TRUE(Contains(fragment, u"&amp;")) << Printable(fragment);
    EXPECT_EQ(Count(html, u"<span class=\"groesse\">5 Zeichen geändert</span></summary>" + fragment + u"</details>"), 2u)
        << Printable(html);
    EXPECT_FALSE(Contains(html, u"&amp;amp;"));
    EXPECT_FALSE(Contains(html, u"<t200>"));
    EXPECT_TRUE(Contains(html, u"<span class=\"zeit\">&lt;t200&gt;</span>"));
    // A record without words still shows its time and size, once for each of the two entries.
    EXPECT_EQ(Count(html, u"<li class=\"ohne\"><span class=\"zeit\">&lt;t100&gt;</span> <span class=\"groesse\">2 Zeichen geändert</span> "
                          u"<span class=\"hinweis\">(die Wörter dieser Änderung liegen nicht vor)</span></li>"),
              2u);
    EXPECT_EQ(Count(html, u"<summary>Frühere Änderungen (2)</summary>"), 2u);
    EXPECT_EQ(Count(html, u"<summary>Frühere Änderungen (1)</summary>"), 1u);
    // Each entry's history lies within its own entry.
    const std::size_t secondAt = html.find(u"<tbody id=\"e-00ff-2\">");
    ASSERT_NE(secondAt, std::u16string::npos);
    // The fold counted inside the second entry's tbody shows that each history stays within its
    // own entry.
    EXPECT_EQ(Count(html.substr(secondAt, html.find(u"</tbody>", secondAt) - secondAt), u"<summary>Frühere Änderungen (2)</summary>"),
              1u);

    std::vector<std::u16string> ids;
    // Collects every id attribute value, so any duplicate would show after sorting.
    for (std::size_t at = html.find(u" id=\""); at != std::u16string::npos; at = html.find(u" id=\"", at + 1))
        ids.push_back(html.substr(at + 5, html.find(u'"', at + 5) - at - 5));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    // Three tbody anchors, three section ids and the entry list's id.
    EXPECT_EQ(ids.size(), 3u + 3u);  // the three entries, the sections holding them and the list of entries
}

TEST(ReportHtmlTest, EscapesEverythingFromOutsideAndDropsControlCharacters) {
    ReportEntry hostile = Failing(u"<script>alert('x')</script>\u0001\u0085", u"k", 10);
    hostile.address = u"http://e.org/\"><img src=x onerror=alert(1)>\t";
    hostile.link = u"http://e.org/%22%3E%3Cimg";
    hostile.state.detail = u"<b>kaputt</b>\r\n\u001b[31m";
    hostile.notes = {u"<i>Hinweis</i>", u"gelöscht\u007f"};
    const std::u16string html = ComposeReport({hostile}, 900, Time);
    // None of these raw markups or control characters may survive.
    for (std::u16string_view raw : {u"<script", u"<img", u"<b>", u"<i>", u"\u0001", u"\u007f", u"\u0085", u"\u001b", u"\t", u"\r"})
        EXPECT_FALSE(Contains(html, raw)) << Printable(raw);
    // The apostrophe becomes &#39;, and U+0001 and U+0085 each become U+FFFD.
    EXPECT_TRUE(Contains(html, u"&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;\uFFFD\uFFFD"));
    // CR and LF become two spaces, and ESC becomes U+FFFD.
    EXPECT_TRUE(Contains(html, u"Fehler: &lt;b&gt;kaputt&lt;/b&gt;  \uFFFD[31m"));
}

TEST(ReportHtmlTest, TheJumpPageLeadsOnToTheEntryWithoutScript) {
    // The anchor carries markup and the file name a space.
    const std::u16string page = JumpPage(u"bericht neu.htm", u"e-00ff\"><script>");
    // The space is percent-encoded, and the quote and angle brackets are dropped from the anchor.
    // The redirect uses a meta refresh, with a plain link as well.
    EXPECT_TRUE(Contains(page, u"<meta http-equiv=\"refresh\" content=\"0; url=bericht%20neu.htm#e-00ffscript\">"))
        << Printable(page);
    EXPECT_TRUE(Contains(page, u"<a href=\"bericht%20neu.htm#e-00ffscript\">"));
    EXPECT_FALSE(Contains(page, u"<script"));
}

}  // namespace
}  // namespace orvelle::check
