#include "check/visible_text.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(VisibleTextTest, KeepsWhatAReaderSees) {
    struct Case {
        const char16_t* html;
        const char16_t* text;
    } cases[] = {
        {u"", u""},
        {u"  plain   text\n\tacross\r\nlines  ", u"plain text across lines"},
        {u"<p>one</p><p>two</p>", u"one two"},
        {u"<div>a<br>b<br/>c</div>", u"a b c"},
        {u"W<b>o</b>r<span class=\"x\">t</span>", u"Wort"},
        {u"<A HREF='x'>Link</A>text", u"Linktext"},
        {u"<td>1</td><td>2</td>", u"1 2"},
        {u"a<script>var s = '<p>not</p>';</script>b", u"a b"},
        {u"a<SCRIPT type=\"text/javascript\">if (x < y) y = 1;</SCRIPT >b", u"a b"},
        {u"a<style>p { color: red }</style>b", u"a b"},
        {u"a<!-- <p>hidden</p> -->b", u"a b"},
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
        {u"AT&T &unknown; &amp &", u"AT&T &unknown; &amp &"},
        {u"Silben&shy;trennung", u"Silbentrennung"},
        {u"&quot;zitiert&quot; &euro;5", u"\"zitiert\" €5"},
    };
    for (const Case& c : cases) EXPECT_EQ(VisibleText(c.html), c.text) << Printable(c.html);
}

}  // namespace
}  // namespace orvelle::check
