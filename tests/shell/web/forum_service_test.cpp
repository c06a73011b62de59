// The forum topics: the reading of the SOAP answer, the cutting into four
// lines per topic, and the call through the main form's seam against a
// responder on the loopback address.
#include "shell/web/forum_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/big5_text.h"
#include "testkit/http_responder.h"

namespace shell {
namespace {

using Strings = std::vector<std::string>;

// The items go in as raw XML, so a test that wants a literal angle bracket inside a topic has to
// write it as an entity or in CDATA.
std::string Answer(const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
         "<GetForumTopicsResponse xmlns=\"http://tempuri.org/\"><GetForumTopicsResult>" +
         items + "</GetForumTopicsResult></GetForumTopicsResponse></soap:Body></soap:Envelope>";
}

const std::string kTopic1 = "<a href='http://forum.example/t?id=1'>[公告] 新版本 開放</a>";
const std::string kTopic2 = "<a href='http://forum.example/t?id=2'>[活動] 12/24 聖誕活動</a>";

TEST(ForumAnswer, Reader) {
  struct Case {
    const char* name;
    std::string xml;
    std::optional<Strings> want;
  };
  // nullopt means the answer could not be read, while an empty list is a valid answer without
  // topics; the two must stay apart. The Latin-1 byte E9 comes out as the UTF-8 pair C3 A9. The
  // cut answer loses 80 bytes: 76 of closing tags and 4 of the item's own end tag. The entity b
  // would grow to sixteen letters if its document type were followed; the answer is refused
  // instead.
  const Case cases[] = {
      {"no strings", Answer(""), Strings{}},
      {"an empty result element", "<r><GetForumTopicsResult/></r>", Strings{}},
      {"entities and CDATA", Answer("<string>&lt;a&gt; &amp; &#x5B;&#93;</string><string><![CDATA[<b>]]></string>"),
       Strings{"<a> & []", "<b>"}},
      {"prefixed, blank and empty items", Answer(" <q:string>x</q:string>\n <string/> <string xsi:nil=\"true\"/>"),
       Strings{"x", "", ""}},
      {"a SOAP fault", "<soap:Envelope><soap:Body><soap:Fault><faultcode>x</faultcode></soap:Fault></soap:Body>",
       std::nullopt},
      {"no result element", "<soap:Envelope></soap:Envelope>", std::nullopt},
      {"not XML", "HTTP error", std::nullopt},
      {"an unknown entity", Answer("<string>&nbsp;</string>"), std::nullopt},
      {"a zero character", Answer("<string>&#0;</string>"), std::nullopt},
      {"a surrogate", Answer("<string>&#xD800;</string>"), std::nullopt},
      {"another element among the items", Answer("<int>1</int>"), std::nullopt},
      {"an element inside an item", Answer("<string>a<b/></string>"), std::nullopt},
      {"a cut answer", Answer("<string>abc</string>").substr(0, Answer("<string>abc</string>").size() - 80),
       std::nullopt},
      {"a wrong end tag", Answer("<string>abc</strin>"), std::nullopt},
      {"a declared prefix", Answer("<q:string xmlns:q=\"urn:q\">y</q:string>"), Strings{"y"}},
      {"another declared encoding",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><GetForumTopicsResult><string>\xE9</string>"
       "</GetForumTopicsResult></r>",
       Strings{"\xC3\xA9"}},
      {"a comment among the items", Answer("<!-- x --><string>a</string>"), std::nullopt},
      {"bytes after the envelope", Answer("<string>a</string>") + "<more/>", std::nullopt},
      {"a document type with its own entities",
       "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
       "<r><GetForumTopicsResult><string>&b;</string></GetForumTopicsResult></r>",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadForumAnswer(c.xml), c.want);
  }
}

TEST(ForumAnswer, TopicsGiveFourCarriageReturnLinesEach) {
  // A topic is cut into its address, the bracketed word, the text up to the next space and the
  // rest, so the second topic gives 12/24 as its third line. The topics go in as UTF-8 and the
  // lines come out as Big5, each ended by a carriage return, the last one included.
  const std::optional<std::string> text = CutForumTopics({kTopic1, kTopic2});
  const std::string cr = "\r";
  EXPECT_EQ(text, "http://forum.example/t?id=1" + cr + base::Big5Text("公告") + cr + base::Big5Text("新版本") + cr +
                      base::Big5Text("開放") + cr + "http://forum.example/t?id=2" + cr + base::Big5Text("活動") + cr +
                      "12/24" + cr + base::Big5Text("聖誕活動") + cr);
  // No topics is a success with empty text, unlike nullopt, which stands for a topic that could
  // not be cut.
  EXPECT_EQ(CutForumTopics({}), "");
  // A topic missing a part, or with a character Big5 lacks, spoils the whole text.
  for (const std::string& bad : {std::string("<a href='ftp://x'>[a] b c</a>"), std::string("[a] http://x'> b c<"),
                                 std::string("<a href='http://x'>[a]b</a>"), std::string("<a href='http://x'>[a] bc"),
                                 std::string("<a href='http://x'>[a] b c\xF0\x9F\x98\x80</a>")}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(CutForumTopics({kTopic1, bad}), std::nullopt);
  }
  // Entities are decoded by the reader before the cutting, so the cutter sees real angle brackets.
  EXPECT_EQ(ForumTextOf(Answer("<string>" + std::string("&lt;a href='http://x'&gt;[a] b c&lt;/a&gt;") + "</string>")),
            "http://x\ra\rb\rc\r");
  // At this level an unreadable answer becomes empty text, no longer distinct from an answer
  // without topics.
  EXPECT_EQ(ForumTextOf("garbage"), "");
}

TEST(ForumAnswer, OnlyWebAddressesServe) {
  EXPECT_FALSE(SetForumService("ftp://forum.example/"));
  EXPECT_FALSE(SetForumService("javascript:alert(1)"));
  EXPECT_TRUE(SetForumService("https://forum.example/service.asmx"));
  EXPECT_EQ(ForumService(), "https://forum.example/service.asmx");
  // The address outlives the test, and the empty string takes it away. The next test's first
  // question counts on finding no service.
  EXPECT_TRUE(SetForumService(""));
}

// Polls as the frame would until the answer came (or 10 s of real time pass).
std::optional<std::string> AskAndPoll(TGetUrl& url) {
  // Stays without a value on a timeout, so a caller can tell no answer from an empty one.
  std::optional<std::string> got;
  url.GetForumUrl([&got](const std::string& text) { got = text; });
  // The steady clock does not move with changes to the system time, so the ten seconds hold.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!got && std::chrono::steady_clock::now() < deadline) {
    url.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

TEST(ForumService, TheCallAndItsFailures) {
  TGetUrl url;
  // Without a service the answer is empty at once.
  std::optional<std::string> none;
  // The callback has run by the time this returns, with no Poll in between.
  url.GetForumUrl([&none](const std::string& text) { none = text; });
  EXPECT_EQ(none, "");

  {
    // The item ends in a lone opening bracket instead of a full closing tag: that bracket is
    // enough to end the last part.
    testkit::HttpResponder server(
        200, Answer("<string>" + std::string("&lt;a href='http://x'&gt;[a] b c&lt;") + "</string>"));
    ASSERT_TRUE(SetForumService(server.Url("/Service1.asmx")));
    EXPECT_EQ(AskAndPoll(url), "http://x\ra\rb\rc\r");
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string sent = server.Requests()[0];
    EXPECT_NE(sent.find("SOAPAction: \"http://tempuri.org/GetForumTopics\""), std::string::npos);
    EXPECT_NE(sent.find("<GetForumTopics xmlns=\"http://tempuri.org/\"/>"), std::string::npos);
  }
  {
    testkit::HttpResponder failing(500, "<soap:Fault/>");
    ASSERT_TRUE(SetForumService(failing.Url()));
    // A failed status gives empty text as well, and the callback still runs, so a waiting caller
    // gets its answer.
    EXPECT_EQ(AskAndPoll(url), "");
  }
  // Both responders are gone with their blocks, so their address must not stay set for later
  // tests.
  SetForumService("");
}

}  // namespace
}  // namespace shell
