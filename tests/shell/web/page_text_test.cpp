/*
 * Checks how a page's HTML bytes become the lines of text shown for it. The tests feed PageText
 * small pages, two of them from tables of input and expected lines, and compare the whole result,
 * so a stray blank line fails a case. Text is expected in Big5 unless the caller passes
 * TPageCode::Gb2312, and the result then comes back in GB2312 too.
 */
#include "shell/web/page_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "platform/system/text_codec.h"

namespace {

using Lines = std::vector<std::string>;
using shell::PageText;

TEST(PageText, ThePageIsShownAsText) {
  struct Case {
    std::string html;
    Lines lines;
  };
  // 5C is also the ASCII backslash, so reading the text byte by byte could mistake half of this
  // character for one.
  const std::string trailBackslash = base::Big5Text("許");  // trail byte 0x5C
  // One empty line sets two paragraphs apart, a br just starts a new line, and empty paragraphs
  // add nothing, so a and b stay one blank line apart. Unfinished markup at the end is dropped
  // with the space before it.
  const Case cases[] = {
      // The head (its title too) is not part of the page's text.
      {"<html><head><title>x</title></head><body><p>One</p><p>Two<br>Three</p></body>", {"One", "", "Two", "Three"}},
      {"a &amp; b &lt;c&gt; &quot;d&quot;&nbsp;e", {"a & b <c> \"d\" e"}},
      {"line\r\n  wraps", {"line wraps"}},
      {"<p>a</p><p></p><p></p><p>b</p>", {"a", "", "b"}},
      {trailBackslash + "<br/>" + trailBackslash, {trailBackslash, trailBackslash}},
      {"unclosed <b", {"unclosed"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PageText(c.html), c.lines) << c.html;
}

// What a browser would not show is left out, and what it would show of
// markup, entities and layout is shown.
TEST(PageText, ScriptsStylesAndCommentsAreLeftOutAndEntitiesDecoded) {
  struct Case {
    const char* what;
    std::string html;
    Lines lines;
  };
  // Ordinary runs of spaces shrink to one, but each nbsp counts, so two stay two. Characters
  // without a Big5 code become a question mark. Even in pre, three line ends leave a single blank
  // line, and breaks at the end of a page leave none.
  const Case cases[] = {
      {"script, style and comment",
       "<script>document.write('<p>no</p>'); if (a < b) {}</script><style>p { color: red }</style>"
       "Be<!-- a <p>hidden</p> note -->fore<p>After</p>",
       {"Before", "", "After"}},
      {"a comment that is never closed", "shown<!-- <p>the rest", {"shown"}},
      {"numeric entities, decimal and hex", "&#25105;&#x4F60; &#39;q&#39; &#X41;", {base::Big5Text("我你 'q' A")}},
      {"named entities", "&lt;&amp;&gt; &quot;x&quot; 1&nbsp;&nbsp;2", {"<&> \"x\" 1  2"}},
      {"a character Big5 lacks", "a&#128512;b &eacute;", {"a?b ?"}},
      {"blocks break lines, paragraphs stand apart",
       "<div>one</div><div>two</div><ul><li>three</li><li>four</li></ul><h1>five</h1>six",
       {"one", "two", "", "three", "four", "", "five", "", "six"}},
      {"table cells side by side, rows on their own lines",
       "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th></tr></table>",
       {"a b", "c"}},
      {"pre keeps its spaces and line ends", "<pre>  a  b\nc\n\n\nd</pre>e", {"  a  b", "c", "", "d", "", "e"}},
      {"breaks make at most one blank line", "a<br><br><br><br>b<br><br>", {"a", "", "b"}},
      {"the page's own charset is not followed",
       "<meta charset=\"utf-8\">" + base::Big5Text("公告"),
       {base::Big5Text("公告")}},
      {"Big5 text keeps its bytes", base::Big5Text("<p>功能  說明</p>"), {base::Big5Text("功能 說明")}},
  };
  for (const Case& c : cases) EXPECT_EQ(PageText(c.html), c.lines) << c.what;
}

TEST(PageText, TheSimplifiedPageIsReadAndShownInGb2312) {
  // The entity 20320 is U+4F60, which is C4 E3 in GB2312; entities have to follow the page's code
  // just as its plain text does.
  const std::string gb = *platform::Utf8ToGb2312("<p>公告</p>&#20320;");  // 你
  EXPECT_EQ(PageText(gb, shell::TPageCode::Gb2312), (Lines{*platform::Utf8ToGb2312("公告"), "", "\xC4\xE3"}));
}

// The parser stops at its depth limit (256 elements): a page nested deeper
// shows what came before, and nothing worse happens.
TEST(PageText, NestingPastTheParsersLimitEndsTheText) {
  std::string html;
  for (int i = 0; i < 200; ++i) html += "<span>";
  html += "deep";
  // The 200 spans stay under the limit of 256, so "deep" is kept; the divs soon pass it, and
  // "deeper" is not reached.
  for (int i = 0; i < 20000; ++i) html += "<div>";
  html += "deeper";
  EXPECT_EQ(PageText(html), Lines{"deep"});
}

}  // namespace
