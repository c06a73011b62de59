// The forum panel: the topics of the web service's text, their read marks
// over the run, the click's page and report (88/20), 88/25 and 88/28.
#include "missions/forum_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/network/web_page.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"

namespace missions {
namespace {

// Stands in for the panel's surroundings and records what the panel asks of them: notices,
// outgoing bodies, button flashes and requests for the topic text. GetForumUrl only stores the
// callback, so a test decides when, in which order and whether an ask is answered. The fixture
// installs this object behind the service seams and the connection, and the tests then drive the
// panel by Show, OpenTopic and message bodies. Topics and their parallel arrays are numbered from
// 1, while the stored asks count from 0.
struct ForumFormNeighbours : seams::MainForm, seams::Navigation, net::OutgoingSink {
  void ShowText(const std::string& big5, int32_t ms) { Notices.emplace_back(big5, ms); }
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  void GetForumUrl(std::function<void(const std::string&)> done) override { Asks.push_back(std::move(done)); }
  void FlashForumButton() override { ++Flashes; }
  std::vector<std::pair<std::string, int32_t>> Notices;
  std::vector<std::string> Bodies;
  std::vector<std::function<void(const std::string&)>> Asks;
  int Flashes = 0;
};

// Every field ends in a carriage return, the last one too, so topics can be joined by plain
// concatenation without a separator between them.
std::string Topic(const std::string& link, const std::string& kind, const std::string& head, const std::string& title) {
  return link + "\r" + kind + "\r" + head + "\r" + title + "\r";
}

class Forum : public ::testing::Test {
 protected:
  Forum() {
    connect_.SetOutgoingSink(&seen_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    RegisterForumHandlers(connect_);
    // Replaces the start of a real program: the last argument is taken as the opened address, and
    // the true result reports a successful start to the panel.
    platform::SetProgramStarter([this](const std::vector<std::string>& argv) {
      Opened.push_back(argv.back());
      return true;
    });
  }
  ~Forum() override {
    // The starter holds a pointer to this fixture and writes into Opened, so it has to go before
    // the members are destroyed. The connection pointer and the server flag are global and would
    // otherwise leak into the next test.
    platform::SetProgramStarter({});
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  // Shows the panel and answers its ask with these titles, links by number.
  void ShowWith(const std::vector<std::string>& titles) {
    forum_.Show();
    std::string text;
    for (size_t i = 0; i < titles.size(); ++i)
      text += Topic("https://forum.example/t" + std::to_string(i + 1), "2", "head", titles[i]);
    // Answers the newest ask, the one that the Show above has just added; an answer to an older
    // one would be ignored.
    seen_.Asks.back()(text);
  }

  ForumFormNeighbours seen_;
  testkit::NoticeBoxes notices_{seen_};
  base::ScopedService<seams::MainForm> main_{seen_};
  base::ScopedService<seams::Navigation> frame_{seen_};
  net::TFConnect connect_;
  testkit::LocalPlayerMaker player_;
  THJ_ForumForm forum_;
  std::vector<std::string> Opened;
};

TEST_F(Forum, TopicsFromTheServiceText) {
  forum_.Show();
  EXPECT_TRUE(forum_.Visible);  // at once, empty, before any answer
  ASSERT_EQ(seen_.Asks.size(), 1u);
  // Titles of 22 and 23 bytes sit on both sides of the limit: the first stays whole, the second
  // becomes 20 bytes and three dots. The fifth topic breaks off after its kind, with no closing
  // carriage return, and that kind still counts.
  const std::string text = Topic("https://a.example/1", "1", "h1", std::string(22, 't')) +
                           Topic("https://a.example/2", "4", "h2", std::string(23, 'u')) +
                           Topic("https://a.example/3", "x", "h3", "ab" + base::Big5Text("一二三四五六七八九十")) +
                           Topic("https://a.example/4", "5", "h4", "") + "https://a.example/5\r3";
  seen_.Asks[0](text);
  EXPECT_EQ(forum_.TopicTitles[1], std::string(22, 't'));
  EXPECT_EQ(forum_.TopicTitles[2], std::string(20, 'u') + "...");
  // 22 bytes: a cut at 20 that ends on a whole character.
  EXPECT_EQ(forum_.TopicTitles[3], "ab" + base::Big5Text("一二三四五六七八九十"));
  // The digits 1, 3 and 4 are replaced by a word; a kind without a word, such as "x" or "5", is
  // kept as it was sent.
  EXPECT_EQ(forum_.TopicKinds[1], base::Big5Text("心得"));
  EXPECT_EQ(forum_.TopicKinds[2], base::Big5Text("問題"));
  EXPECT_EQ(forum_.TopicKinds[3], "x");
  EXPECT_EQ(forum_.TopicKinds[4], "5");
  EXPECT_EQ(forum_.TopicHeads[2], "h2");
  // Fields missing at the end stay empty; topics past the text too.
  EXPECT_EQ(forum_.TopicLinks[5], "https://a.example/5");
  EXPECT_EQ(forum_.TopicKinds[5], base::Big5Text("情報"));
  EXPECT_EQ(forum_.TopicTitles[5], "");
  EXPECT_EQ(forum_.TopicLinks[6], "");
}

TEST_F(Forum, OnlyTheNewestAskIsAppliedAndBadAnswersLeaveItEmpty) {
  forum_.Show();
  forum_.Hide();
  forum_.Show();
  ASSERT_EQ(seen_.Asks.size(), 2u);
  // The first Show's answer arrives after the second Show has asked again, so it must not fill the
  // panel although the panel is visible.
  seen_.Asks[0](Topic("https://a.example/old", "1", "h", "old"));
  EXPECT_EQ(forum_.TopicTitles[1], "");
  // In the second answer the title alone has kMaxAnswer bytes, so the other fields push the whole
  // text over the limit. It is dropped entirely and not cut, which is why the link stays empty as
  // well.
  const std::pair<const char*, std::string> answers[] = {
      {"none or failed", ""},
      {"over-size", Topic("https://a.example/1", "1", "h", std::string(THJ_ForumForm::kMaxAnswer, 'x'))},
  };
  for (const auto& [what, answer] : answers) {
    forum_.Show();
    seen_.Asks.back()(answer);
    EXPECT_EQ(forum_.TopicTitles[1], "") << what;
    EXPECT_EQ(forum_.TopicLinks[1], "") << what;
  }
  // The panel gone before the answer: nothing is touched.
  forum_.Show();
  auto late = seen_.Asks.back();
  { THJ_ForumForm other; }
  late(Topic("https://a.example/1", "1", "h", "t"));
}

TEST_F(Forum, AnOpenedTitleStaysReadForTheRun) {
  ShowWith({"first", "second"});
  forum_.OpenTopic(2);
  EXPECT_EQ(Opened, std::vector<std::string>{"https://forum.example/t2"});
  // The report carries the topic's number as a 16-bit value, not its link or title.
  EXPECT_EQ(seen_.Bodies, std::vector<std::string>{net::BodyWriter(net::MsgActivity, 20).U16(2).Take()});
  EXPECT_EQ(forum_.ClickedTopic, 2);
  EXPECT_EQ(forum_.TopicRead[2], 1);
  // Shown again with the titles moved: the mark follows the title.
  forum_.Hide();
  ShowWith({"second", "first"});
  EXPECT_EQ(forum_.TopicRead[1], 1);
  EXPECT_EQ(forum_.TopicRead[2], 0);
}

// The read list holds twenty titles; a twenty-first is marked only until the
// next fetch.
TEST_F(Forum, TheTwentyFirstTitleIsNeverRemembered) {
  std::vector<std::string> titles;
  for (int i = 1; i <= 20; ++i) titles.push_back("title " + std::to_string(i));
  // Nothing is clicked in these two fetches, yet they use up the list: a title takes its place
  // when it is fetched, not when it is opened.
  ShowWith({titles.begin(), titles.begin() + 10});
  ShowWith({titles.begin() + 10, titles.end()});
  ShowWith({"title 21"});
  forum_.OpenTopic(1);
  EXPECT_EQ(forum_.TopicRead[1], 1);
  ShowWith({"title 21"});
  EXPECT_EQ(forum_.TopicRead[1], 0);
}

TEST_F(Forum, LinksThatAreNoWebPagesOpenNothing) {
  forum_.Show();
  // One topic for each refusal: a scheme other than a web one, a script, an address longer than
  // kMaxWebAddress, and an address without a host. A refused click must leave no read mark and
  // send no report either.
  seen_.Asks.back()(Topic("ftp://a.example/1", "1", "h", "a") + Topic("javascript:alert(1)", "1", "h", "b") +
                    Topic("https://a.example/" + std::string(platform::kMaxWebAddress, 'x'), "1", "h", "c") +
                    Topic("https:///nohost", "1", "h", "d"));
  for (size_t n = 1; n <= 4; ++n) {
    forum_.OpenTopic(n);
    EXPECT_EQ(forum_.TopicRead[n], 0) << n;
  }
  EXPECT_TRUE(Opened.empty());
  EXPECT_TRUE(seen_.Bodies.empty());
}

// The title area: six pixels a byte from x + 104, twelve high; nothing beside it.
TEST_F(Forum, OnlyTheTitleAreaIsClickable) {
  ShowWith({"abcd", "x", "y", "z"});
  // "abcd" has 4 bytes, so it covers 24 pixels, left to left + 23. The next title starts 20 pixels
  // lower, which leaves 8 dead pixels between rows. The last case uses 306 in place of 33 as its
  // base, where no title was filled in.
  const int32_t left = forum_.X + 33 + 104, top = forum_.Y + 145;
  struct Case {
    int32_t x, y;
    size_t topic;
  } cases[] = {{left, top, 1},          {left + 23, top + 11, 1},
               {left + 24, top, 0},     {left - 1, top, 0},
               {left, top + 12, 0},     {left, top + 20, 2},
               {left + 6, top + 20, 0}, {forum_.X + 306 + 104, forum_.Y + 145, 0}};
  for (const Case& c : cases) EXPECT_EQ(forum_.TopicAt(c.x, c.y), c.topic) << c.x - left << "," << c.y - top;
}

TEST_F(Forum, NewsFlashesTheButtonAndExperienceIsAnnounced) {
  const std::string news0 = net::BodyWriter(net::MsgActivity, 25).U8(0).Take();
  const std::string news1 = net::BodyWriter(net::MsgActivity, 25).U8(1).Take();
  // The value 0 is the one that flashes the button; 1 is read and does nothing.
  forum_.RevForumNews(net::BodyReader(news1));
  EXPECT_EQ(seen_.Flashes, 0);
  forum_.RevForumNews(net::BodyReader(news0));
  EXPECT_EQ(seen_.Flashes, 1);
  player_.Player().Name = "Hero";
  const std::string none = net::BodyWriter(net::MsgActivity, 28).U32(0).Take();
  const std::string some = net::BodyWriter(net::MsgActivity, 28).U32(1234).Take();
  forum_.RevExperience(net::BodyReader(none));
  EXPECT_TRUE(seen_.Notices.empty());
  forum_.RevExperience(net::BodyReader(some));
  EXPECT_EQ(seen_.Notices,
            (std::vector<std::pair<std::string, int32_t>>{{"Hero" + base::Big5Text(" 得到經驗值:") + "1234", 2000}}));
  // Name and text are cut together to 29 bytes.
  seen_.Notices.clear();
  player_.Player().Name = std::string(20, 'n');
  forum_.RevExperience(net::BodyReader(some));
  // The 20-byte name and the 12-byte text make 32, over the limit of 29. The number is appended
  // after the cut, so the amount stays complete however long the name is.
  EXPECT_EQ(seen_.Notices.at(0).first,
            base::CutForDisplay(std::string(20, 'n') + base::Big5Text(" 得到經驗值:"), 29) + "1234");
}

}  // namespace
}  // namespace missions
