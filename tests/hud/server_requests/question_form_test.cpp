// The server question: the body read into the question box's text and
// choices, the reply each kind sends for an answer and for giving up, the
// verdict, and what a closed game sends.
#include "hud/server_requests/question_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/tools/game_master_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace hud {
namespace {

using testkit::Bytes;

struct QuestionFormSink final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

std::string QuestionBody(uint8_t kind) {
  net::ServerQuestion q;
  q.Source = kind;
  q.Question = "Q?";
  q.Answers = {"a1", "b22", "c", "d4"};
  return q.Encode();
}

class QuestionFormTest : public testkit::WidgetFixture, public seams::MainForm {
 protected:
  void SetUp() override {
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterQuestionMessages(connect);
    form = new TQD_Question;
    h.UI.Register(form);
  }
  void TearDown() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    testkit::WidgetFixture::TearDown();
  }

 public:
  void ShowText(const std::string& big5, int32_t ms) { Notices.push_back(big5 + " " + std::to_string(ms)); }
  bool InWorld() override { return inWorld; }
  // As the program's shell answers: any of the talk boxes of that class.
  bool WindowShown(std::string_view name) override {
    return name == "TQo_TalkMsgFormPlus" && (boxes.Ask.Visible || boxes.Talk.Visible);
  }

 protected:
  // The question arrives and the frame hands it to the box.
  void Arrive(const std::string& body) {
    ASSERT_TRUE(connect.DispatchMsg(body));
    EXPECT_TRUE(form->Visible);
    form->Paint();
  }
  uint8_t Kind() { return player.Player().QuestionKind; }

  testkit::TempRoots roots;
  QuestionFormSink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker player{&roots.Files()};
  testkit::TalkBoxes boxes;
  testkit::NoticeBoxes notices{*this};
  base::ScopedService<seams::MainForm> shell{*this};
  std::vector<std::string> Notices;
  bool inWorld = true;
  TQD_Question* form = nullptr;
};

TEST_F(QuestionFormTest, TheBodyBecomesTheBoxsQuestionAndChoices) {
  struct Case {
    const char* Name;
    std::string Body;
    std::string Text, Choices;
  };
  const Case cases[] = {
      {"whole", QuestionBody(1), "Q?", "a1\rb22\rc\rd4\r"},
      // Cut after the third answer: the fourth is empty.
      {"cut after the third", Bytes({16, 1, 1, 1, 'Q', 1, 'a', 1, 'b', 1, 'c'}), "Q", "a\rb\rc\r\r"},
      // Line breaks and control bytes in an answer would split the list.
      {"control bytes", Bytes({16, 1, 1, 0, 2, 'x', '\r', 1, '\n', 1, 'c', 'd', 1, '\t', 'e'}), "", "x\r\rc\rde\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    testkit::LogCapture log;
    Arrive(c.Body);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(boxes.Ask.Text(), c.Text);
    EXPECT_EQ(boxes.Ask.Choices(), c.Choices);
    EXPECT_EQ(Kind(), 1);
    EXPECT_FALSE(form->Pending) << "outside a fight it is asked once";
  }
}

// Cut before the second answer's length: the question is not asked, and the
// dispatcher reports the fault.
TEST_F(QuestionFormTest, AQuestionCutInsideItsAnswersIsNotAsked) {
  testkit::LogCapture log;
  EXPECT_FALSE(connect.DispatchMsg(Bytes({16, 1, 1, 1, 'Q', 1, 'a'})));
  EXPECT_FALSE(log.Lines().empty());
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(boxes.Ask.Text(), "");
  EXPECT_EQ(Kind(), 0);
}

TEST_F(QuestionFormTest, AnsweringAndGivingUpSendTheKindsReply) {
  const std::string gaveUp = base::Big5Text("玩家放棄回答問題") + " 1200";
  struct Case {
    uint8_t Kind;
    int32_t Choice;  // -1 gives up
    std::string Sent;
    std::vector<std::string> Notices;
  };
  const Case cases[] = {
      {1, 2, Bytes({16, 1, 1, 3, 0, 0, 0}), {}},
      {199, 0, Bytes({16, 1, 2, 1, 0, 0, 0}), {}},
      {1, -1, Bytes({16, 1, 1, 255, 0, 0, 0}), {gaveUp}},
      {199, -1, Bytes({16, 1, 2, 255, 0, 0, 0}), {}},
      // Other kinds are shown and answered, and nothing goes back.
      {7, 3, "", {}},
      {7, -1, "", {gaveUp}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind) << " choice " << c.Choice);
    sink.Bodies.clear();
    Notices.clear();
    Arrive(QuestionBody(c.Kind));
    EXPECT_EQ(Kind(), c.Kind);
    c.Choice < 0 ? boxes.Ask.CloseClick() : boxes.Ask.ChoiceClick(c.Choice);
    EXPECT_EQ(sink.Bodies, c.Sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Sent});
    EXPECT_EQ(Notices, c.Notices);
    EXPECT_EQ(Kind(), 0);
    EXPECT_FALSE(form->Visible);
  }
}

TEST_F(QuestionFormTest, OutOfTheGameNothingIsSentYetTheQuestionCloses) {
  for (bool giveUp : {false, true}) {
    Arrive(QuestionBody(1));
    inWorld = false;
    giveUp ? boxes.Ask.CloseClick() : boxes.Ask.ChoiceClick(1);
    inWorld = true;
    EXPECT_TRUE(sink.Bodies.empty());
    EXPECT_TRUE(Notices.empty());
    EXPECT_EQ(Kind(), 0);
    EXPECT_FALSE(form->Visible);
  }
}

TEST_F(QuestionFormTest, TheVerdictShowsOnlyWithItsFirstByteOne) {
  struct Case {
    std::string Body;
    std::vector<std::string> Notices;
  };
  const Case cases[] = {
      {Bytes({16, 2, 1, 1}), {base::Big5Text("真聰明..恭喜你答對了!!") + " 1200"}},
      {Bytes({16, 2, 1, 0}), {base::Big5Text("喔喔~~你答錯了喔") + " 1200"}},
      {Bytes({16, 2, 1, 9}), {base::Big5Text("喔喔~~你答錯了喔") + " 1200"}},
      {Bytes({16, 2, 2, 1}), {}},
      {Bytes({16, 2, 0, 1}), {}},
      // Cut: a fault, told nothing.
      {Bytes({16, 2, 1}), {}},
      {Bytes({16, 2}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Body));
    Notices.clear();
    Arrive(QuestionBody(1));
    connect.DispatchMsg(c.Body);
    EXPECT_EQ(Notices, c.Notices);
    EXPECT_EQ(form->Visible, c.Notices.empty()) << "a verdict hides the window";
    EXPECT_EQ(Kind(), 1) << "the verdict leaves the question open";
  }
}

TEST_F(QuestionFormTest, EscIsHeldOnlyWhileTheQuestionsBoxIsUp) {
  EXPECT_FALSE(QuestionHoldsEsc());
  Arrive(QuestionBody(1));
  EXPECT_TRUE(QuestionHoldsEsc());
  boxes.Ask.Visible = 0;  // as the window groups hide it for another activity
  EXPECT_FALSE(QuestionHoldsEsc());
  boxes.Talk.Visible = 1;  // an NPC's talk is not the question
  EXPECT_FALSE(QuestionHoldsEsc());
  boxes.Talk.Visible = 0;
  boxes.Ask.Visible = 1;
  boxes.Ask.ChoiceClick(0);
  EXPECT_FALSE(QuestionHoldsEsc());
}

}  // namespace
}  // namespace hud
