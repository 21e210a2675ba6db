/*
 * Whole HTML pages, each paired with the exact text that VisibleText must produce from it, so the
 * visible-text tests can run each page in one piece and cut into pieces. One page uses current
 * markup, one uses old upper-case markup with unclosed elements and loose ampersands, and one
 * packs inline and block elements into the middle of words. The expected strings are spelled out
 * literally, so any change in how a construct is treated shows up as a mismatch on a named page.
 */
#pragma once
// Whole pages of hard cases for the visible text, each with the text a browser shows of it
// (its title, then what it displays; every run of white space one blank, soft hyphens left out).
#include <string_view>

namespace orvelle::check {

// The name is printed when a page's text does not match, html is the markup, and text is the
// expected result. Both views refer to string literals with static storage, so the table owns no
// strings and can be constexpr.
struct PageWithText {
    const char* name;
    std::u16string_view html;
    std::u16string_view text;
};

// Each html is a raw string ending at )page", so quotes, backslashes and "</" inside scripts need
// no escaping. The expected texts are adjacent literals that the compiler joins, so a blank at the
// end of one piece is the separator between words. The pages cover what must vanish (scripts,
// style and JSON blocks, comments, conditional comments, title attributes). They cover references
// with and without a semicolon, where known names and legacy prefixes like "&notit;" decode but
// "&unbekannt;" stays as written. They also cover ruby text joining its base, and elements inside
// words, which split a word only when they are blocks.
inline constexpr PageWithText kPagesWithText[] = {
    // A news page of today: scripts holding tags, a JSON block, a comment, a table, references.
    {"nachrichten",
     uR"page(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<title>Wasserstand &ndash; Pegel K&ouml;ln</title>
<style>
  body > p::before { content: "<b>nicht</b>"; }
</style>
<script>
  var html = '<p>Werbung</p>'; if (a < b && c > d) { document.write("</div>"); }
  // </scripts are not the end, nor is </script-like
</script>
<script type="application/ld+json">{"name": "Pegel </p> K&ouml;ln"}</script>
</head>
<body>
<nav><ul><li><a href="/">Start</a></li><li><a href="/pegel?ort=koeln&amp;tag=1">Pegel</a></li></ul></nav>
<main>
<h1>Pegel K&ouml;ln: <abbr title="Normalnull">NN</abbr>&#8209;Stand</h1>
<p>Der Rhein stand am Morgen bei 4,<span class="n">12</span>&nbsp;m &ndash; das sind
<strong>12&thinsp;cm</strong> mehr als ges<em>tern</em>. Die <acronym title="Hochwassermarke">HWM</acronym>&#160;I
(<acronym>HSW</acronym>) liegt bei 6,20&#x20;m.</p>
<!-- Anzeige <p>Kaufen Sie jetzt!</p> -->
<p>Stand&shy;ort: Pegel&shy;haus, Frankenwerft&nbsp;&nbsp;&nbsp;35<br>Messung alle 15&nbsp;Minuten.</p>
<table>
<thead><tr><th>Zeit</th><th>Pegel</th></tr></thead>
<tbody>
<tr><td>06:00</td><td>4,05&nbsp;m</td></tr>
<tr><td>07:00</td><td>4,<b>12</b>&nbsp;m</td></tr>
</tbody>
</table>
<blockquote>&bdquo;Kein Grund zur Sorge&ldquo;, sagt die Stadt&hellip;</blockquote>
<ol><li>Deich&shy;schutz</li><li>Sand&shy;s&auml;cke</li></ol>
</main>
<footer><small>&copy; 2026 Pegel&shy;dienst &middot; <a href="/impressum">Impressum</a></small></footer>
<script>window.dataLayer = [{"session": "a8f3c2"}];</script>
</body>
</html>
)page",
     u"Wasserstand – Pegel Köln Start Pegel Pegel Köln: NN‑Stand Der Rhein stand am Morgen bei "
     u"4,12 m – das sind 12 cm mehr als gestern. Die HWM I (HSW) liegt bei 6,20 m. Standort: "
     u"Pegelhaus, Frankenwerft 35 Messung alle 15 Minuten. Zeit Pegel 06:00 4,05 m 07:00 4,12 m"
     u" „Kein Grund zur Sorge“, sagt die Stadt… Deichschutz Sandsäcke © 2026 Pegeldienst · "
     u"Impressum"},
    // A page of the last century: capitals, unclosed paragraphs, <font> inside words, bare "&" and "<".
    {"altbau",
     uR"page(<HTML>
<HEAD><TITLE>Vereinsheim  Termine</TITLE>
<!--[if IE]><SCRIPT>alert("<B>alt</B>")</SCRIPT><![endif]-->
</HEAD>
<BODY BGCOLOR=#ffffff TEXT="#000000">
<CENTER><FONT FACE="Arial" SIZE=+2><B>Termine</B></FONT></CENTER>
<P>Ver<FONT COLOR=red>ein</FONT>s<I>abend</I> am <U>Fr</U>eitag, 19&nbsp;Uhr
<P>Eintritt: 5 &euro; &amp; Getr&auml;nke &lt;frei&gt; &amp &copy 1999 &notit; &AMP;co.
<P>Anmeldung <A HREF="mailto:x@y.de" onclick='return confirm("Sicher? >")'>hier</A>.
<DIV ALIGN=center>Zeile eins<BR>Zeile zwei<BR CLEAR=all>Zeile drei</DIV>
<DL><DT>Ort<DD>Saal&nbsp;2<DT>Leitung<DD>Frau M&uuml;ller</DL>
<p>Preise  3 < 5 und 7 > 6, AT&T, R&D, &unbekannt; &#65;&#x42;&#0067 &#128512;</p>
<noframes></noframes>
<UL><LI>eins<LI>zwei</UL>
<HR NOSHADE>
<ADDRESS>Vereinsheim, Am&nbsp;Markt&nbsp;1</ADDRESS>
</BODY>
</HTML>
)page",
     u"Vereinsheim Termine Termine Vereinsabend am Freitag, 19 Uhr Eintritt: 5 € & Getränke "
     u"<frei> & © 1999 ¬it; &co. Anmeldung hier. Zeile eins Zeile zwei Zeile drei Ort Saal 2 "
     u"Leitung Frau Müller Preise 3 < 5 und 7 > 6, AT&T, R&D, &unbekannt; ABC 😀 eins zwei "
     u"Vereinsheim, Am Markt 1"},
    // Inline elements, known and unknown, inside words; blocks between them.
    {"inline",
     uR"page(<!doctype html>
<title>Wörter</title>
<p>ab<acronym>cd</acronym>ef (<acronym>XTS</acronym>) <label for=x>Na</label>me <nobr>un</nobr>getrennt
<my-widget>Kom</my-widget>ponente <o:p>Wo</o:p>rd <time datetime="2026-12-13">13.</time>12.
<ruby>漢<rt>kan</rt></ruby> <q>zi</q>tiert<sup>2</sup> H<sub>2</sub>O
<span>ei</span><span>n</span> <bdi>Wo</bdi><bdo dir=ltr>rt</bdo> <mark>ma</mark>rk<wbr>iert <s>alt</s>neu
<p>Absatz<div>Block</div><section>Ab</section>schnitt<article>Ar</article>tikel<aside>Ne</aside>ben
<h2>Kopf</h2>zeile<pre>vor   formatiert</pre>text<figure>Bild<figcaption>Unter</figcaption></figure>schrift
<dialog open>Dia</dialog>log<center>mit</center>te<header>kopf</header>fuss
)page",
     u"Wörter abcdef (XTS) Name ungetrennt Komponente Word 13.12. 漢kan zitiert2 H2O ein Wort "
     u"markiert altneu Absatz Block Ab schnitt Ar tikel Ne ben Kopf zeile vor formatiert text "
     u"Bild Unter schrift Dia log mit te kopf fuss"},
};

}  // namespace orvelle::check
