/*
 * Checks that VisibleText and the incremental VisibleTextBuilder turn HTML into the words a reader
 * sees, with one blank between words. Every short case and every whole page is run three ways: in
 * one call, split once at every possible position, and fed one UTF-16 unit at a time. All three
 * must give the same text. The builder therefore has to carry a half-read tag, reference, comment
 * or surrogate pair across Append calls, and settle whatever is still open in Finish, as "a<" and
 * "a<script>never closed" show.
 */
#include "check/visible_text.h"

#include "check_test_text.h"
#include "visible_text_pages.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

// A fragment of HTML and the text expected from it. Both are pointers to literals, so the table
// needs no allocation.
struct Case {
    const char16_t* html;
    const char16_t* text;
};

// Numeric references that are zero, surrogates, or beyond the Unicode range become U+FFFD without
// wrapping at 32 bits, while 0x80 maps to the euro sign. Named references take the longest known
// name, and unknown names stay verbatim. A quote left open in an attribute swallows the rest of
// the input, so "<p class=\"x>y" gives nothing. A doctype, "<!" or "<?" ends at the first ">",
// which leaves "x\">y" and hides CDATA. A select shows only its last selected option, or else its
// first, unless it is multiple or sized above one.
const Case kCases[] = {
    {u"", u""},
    {u"  plain   text\n\tacross\r\nlines  ", u"plain text across lines"},
    {u"<p>one</p><p>two</p>", u"one two"},
    {u"<div>a<br>b<br/>c</div>", u"a b c"},
    {u"W<b>o</b>r<span class=\"x\">t</span>", u"Wort"},
    {u"<A HREF='x'>Link</A>text", u"Linktext"},
    {u"<td>1</td><td>2</td>", u"1 2"},
    {u"a<script>var s = '<p>not</p>';</script>b", u"ab"},
    {u"a<SCRIPT type=\"text/javascript\">if (x < y) y = 1;</SCRIPT >b", u"ab"},
    {u"a<style>p { color: red }</style> b", u"a b"},
    {u"a<!-- <p>hidden</p> -->b", u"ab"},
    {u"<!DOCTYPE html><html><head><title>T</title></head><body>B</body></html>", u"T B"},
    {u"<img alt=\"x > y\" src=a.png>after", u"after"},
    {u"5 < 6 and 7 > 3", u"5 < 6 and 7 > 3"},
    {u"<p>unclosed", u"unclosed"},
    {u"a<script>never closed", u"a"},
    {u"K&auml;se &Uuml;ber &ouml;l &szlig; &amp; &lt;b&gt;", u"Käse Über öl ß & <b>"},
    {u"a&nbsp;&nbsp;b", u"a b"},
    {u"&#228;&#xE4;&#XE4;&#228 x", u"ääää x"},
    {u"&#128512;", u"\U0001F600"},
    {u"&#x80;&#0;&#xD800;&#x110000;", u"€\uFFFD\uFFFD\uFFFD"},
    {u"AT&T &unknown; &amp &", u"AT&T &unknown; & &"},
    {u"&copy 2020 &copy2021 &notit; &AMP;&LT;&GT; &NotEqualTilde;", u"© 2020 ©2021 ¬it; &<> \u2242\u0338"},
    {u"&amp;amp; &ampamp &Afr; &hellip &hellip;", u"&amp; &amp \U0001D504 &hellip …"},
    {u"Silben&shy;trennung", u"Silbentrennung"},
    {u"&quot;zitiert&quot; &euro;5", u"\"zitiert\" €5"},
    // Ends and near misses of every construct.
    {u"a<", u"a<"},
    {u"a<1b", u"a<1b"},
    {u"a&#x;b&#;c&#", u"a&#x;b&#;c&#"},
    {u"&#00000000000000000000065;&#x0000000000000000041", u"AA"},
    {u"&#9999999999999999999999;", u"\uFFFD"},
    {u"&#x100000041;&#4294967361;&#x1000000000000041", u"\uFFFD\uFFFD\uFFFD"},  // no wrap past 32 bits
    {u"&CounterClockwiseContourIntegral;&CounterClockwiseContourIntegralX;&abcdefghijklmnopqrstuvwxyzABCDEFGHIJ;",
     u"\u2233&CounterClockwiseContourIntegralX;&abcdefghijklmnopqrstuvwxyzABCDEFGHIJ;"},
    {u"a<!-->b-->c<!--->d<!--x--!>e<!-- y --!-->f", u"ab-->cdef"},
    {u"a<!x>b<?xml version=\"1.0\"?>c", u"abc"},
    {u"a<scriptx>b</scriptx>c", u"abc"},
    {u"a<script>x</scrip t></scripty></script\n>b<style>c</style/>d", u"abd"},
    {u"a<script>x<</script>b", u"ab"},
    {u"a<style>x</STYLE foo='>'>b", u"ab"},
    {u"a<noscript>Bitte <b>JavaScript</b></noscript>b <i>c<iframe src=x>Rahmen</iframe>d</i>", u"ab c d"},
    {u"e<noembed>f</noembed>g<noframes>h</noframes>i<template><p>j</p></template>k", u"egik"},
    {u"<b title=\"a>b\" class = 'c>d'>x</b>y", u"xy"},
    {u"<p class=\"x>y", u""},
    {u"<a title = \"x>y\" b=c>t</a> <a title=x>y>u <a \"x>v", u"t y>u v"},
    {u"a</ x>b</>c</", u"abc</"},
    {u"<!DOCTYPE html PUBLIC \"-//W3C//DTD>x\">y<![CDATA[z]]>", u"x\">y"},
    {u"\U0001F600 <i>\U0001F601</i>", u"\U0001F600 \U0001F601"},
    // Inline elements, known or not, never split a word; blocks, cells, breaks and the boxes
    // of images and fields do.
    {u"ab<acronym>cd</acronym>ef (<acronym>XTS</acronym>)", u"abcdef (XTS)"},
    {u"ab<label>cd</label>ef<nobr>gh</nobr><my-widget>ij</my-widget><o:p>kl</o:p>", u"abcdefghijkl"},
    {u"a<li>b<dd>c<h6>d</h6>e<figcaption>f<blockquote>g<tr>h<th>i<hr>j<input>k<img>l", u"a b c d e f g h i j k l"},
    // What a browser hides without style sheets, and what it shows that is no text of the page.
    {u"a<div hidden>x<div>y</div>z</div>b<span HIDDEN=\"\">c</span>d<br hidden>e", u"a bd e"},
    {u"a<p style=\"display:none\">x</p>b<p style=\" Display : NONE !important;color:red\">y</p>c", u"a b c"},
    {u"a<i style='visibility:hidden'>x</i>b<i style=\"display:none;display:inline\">c</i>d<i style=display:block>e</i>", u"abcde"},
    {u"<select><option>A<option>B</select> <select><option>A<option selected>B<option>C</select>", u"A B"},
    {u"<select><option selected>A<option selected>B</select> <select multiple><option>C<option>D</select>"
     u"<select size=\" 3\"><option>E</select><select size=1><option>F<option>G</select>", u"B C D E F"},
    {u"<details><summary>Mehr</summary>verborgen<details open>x</details></details>"
     u"<details open><summary>S</summary>offen</details>", u"Mehr S offen"},
    {u"<details><summary>a<b hidden>x</b>b</summary><p>c<summary>d</summary></details>", u"ab"},
    {u"<input type=submit value=\"Senden &amp; gehen\"><input type=\"RESET\" value=Neu><input value=Feld>"
     u"<input type=button><input type=button value=\"Los\" hidden>", u"Senden & gehen Neu"},
    {u"<textarea><b>roh</b> &lt;&amp;</textarea><xmp><b>roh</b> &lt;</xmp><XMP>a</xmpx></XMP >", u"<b>roh</b> <& <b>roh</b> &lt; a</xmpx>"},
    {u"<textarea hidden>x</textarea>y<textarea>a</TEXTAREA\n>b", u"y a b"},
};

// The pieces a page arrives in change nothing: cut once anywhere, or into single units
// (splitting surrogate pairs, references and tags).
void ExpectTheSameTextForEveryCut(std::u16string_view html, std::u16string_view text) {
    // The cut runs from 0 to the full size inclusive, so at each end one of the two pieces is
    // empty and Append must accept an empty view.
    for (std::size_t cut = 0; cut <= html.size(); ++cut) {
        // A fresh builder for each cut, so no state carries over from the previous split.
        VisibleTextBuilder builder;
        builder.Append(html.substr(0, cut));
        builder.Append(html.substr(cut));
        // ASSERT returns only from this helper at the first failing cut, so a broken case reports
        // one cut and the caller goes on with the next case.
        ASSERT_EQ(builder.Finish(), text) << Printable(html) << " cut at " << cut;
    }
    VisibleTextBuilder unitByUnit;
    // Each view points at the loop variable and is gone after its call. A surrogate pair therefore
    // arrives in two calls, and the builder cannot keep a view of the high half for the next one.
    for (const char16_t unit : html) unitByUnit.Append(std::u16string_view(&unit, 1));
    EXPECT_EQ(unitByUnit.Finish(), text) << Printable(html) << " unit by unit";
}

TEST(VisibleTextTest, KeepsWhatAReaderSeesInWhateverPiecesThePageArrives) {
    for (const Case& c : kCases) {
        // The one-call function must match the table before the split runs compare the builder
        // against the same text.
        EXPECT_EQ(VisibleText(c.html), c.text) << Printable(c.html);
        ExpectTheSameTextForEveryCut(c.html, c.text);
    }
}

// The same three-way check over whole pages; a failure names the page instead of printing its
// markup.
TEST(VisibleTextTest, WholePagesGiveTheTextABrowserShows) {
    for (const PageWithText& page : kPagesWithText) {
        EXPECT_EQ(VisibleText(page.html), page.text) << page.name;
        ExpectTheSameTextForEveryCut(page.html, page.text);
    }
}

}  // namespace
}  // namespace orvelle::check
