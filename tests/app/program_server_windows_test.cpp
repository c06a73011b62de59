// The windows the server opens over the loopback demo: with
// --server-question the question box asks, the third answer goes back and
// the verdict floats; with --prize-claim the claim window opens, the player
// types the account and password, and the server's answer closes it.
#include <gtest/gtest.h>

#include <string>

#include "base/big5_text.h"
#include "demo/demo_system.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "hud/server_requests/prize_claim_form.h"
#include "hud/server_requests/question_form.h"
#include "net/protocol.h"
#include "platform/devices/input.h"
#include "program_fixture.h"
#include "testkit/bytes.h"
#include "widgets/boxes/talk_msg_form.h"

namespace {

using testkit::Bytes;

class ProgramServerWindows : public app_tests::ProgramFixture {
 protected:
  void Enter(void (*set)(testkit::DemoOptions&)) {
    testkit::DemoOptions options;
    set(options);
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return Me().CloverOn; }, 4000)) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
  }
};

TEST_F(ProgramServerWindows, TheServersQuestionIsAnsweredAndJudged) {
  Enter([](testkit::DemoOptions& o) { o.ServerQuestion = true; });
  ASSERT_FALSE(HasFatalFailure());
  auto* box = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form_->Windows().AskBox());
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible != 0; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(Me().QuestionKind, 1);
  AwaitNoticeClosed();
  EXPECT_EQ(WindowAgainstGolden("server_question", *box), "");
  // Esc cannot put it away.
  Key(platform::VK_ESCAPE);
  Frames(2);
  EXPECT_TRUE(box->Visible);
  box->ChoiceClick(testkit::kDemoRightAnswer - 1);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({16, 1, 1, 3, 0, 0, 0})); }, 200)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("真聰明..恭喜你答對了!!"); }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(Me().QuestionKind, 0);
  EXPECT_FALSE(hud::QuestionForm()->Visible);
}

// In a fight the question is put by another player fighting among the first
// sixteen slots. In the demo fight the role fights alone with his partner:
// the question is asked again every frame, and the answer still goes back.
TEST_F(ProgramServerWindows, InAFightWithoutAnotherPlayerTheQuestionIsAskedEachFrame) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField* field = fight::FightManage()->Field();
  auto* box = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form_->Windows().AskBox());
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(net::FConnect().DispatchMsg(testkit::DemoServerQuestion()));
  hud::TQD_Question* question = hud::QuestionForm();
  ASSERT_NE(question, nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    EXPECT_TRUE(question->Pending) << "asked again on the next frame";
  }
  EXPECT_EQ(field->QuestionAsked, 0);
  box->ChoiceClick(testkit::kDemoRightAnswer - 1);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({16, 1, 1, 3, 0, 0, 0})); }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(Me().QuestionKind, 0);
  EXPECT_FALSE(question->Pending);
}

// In the team fight the second player fights on the role's side: the talk
// box takes him as its speaker and the field notes the question, once.
TEST_F(ProgramServerWindows, InATeamFightTheOtherPlayerSpeaksTheQuestion) {
  testkit::DemoOptions options;
  options.FightAfterMs = 200;
  options.TeamFight = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return fight::FightManage() && fight::FightManage()->Field(); }, 4000));
  fight::TFightField* field = fight::FightManage()->Field();
  ASSERT_TRUE(net::FConnect().DispatchMsg(testkit::DemoServerQuestion()));
  Frames(1);
  hud::TQD_Question* question = hud::QuestionForm();
  ASSERT_NE(question, nullptr);
  EXPECT_FALSE(question->Pending);
  EXPECT_EQ(field->QuestionAsked, 1);
  EXPECT_EQ(form_->Windows().TalkBox()->Speaker.Id, testkit::kDemoSecondPlayerId);
}

TEST_F(ProgramServerWindows, ThePrizeClaimTakesTheAccountAndCloses) {
  Enter([](testkit::DemoOptions& o) { o.PrizeClaim = true; });
  ASSERT_FALSE(HasFatalFailure());
  hud::TWy_IdAndPwForm* claim = hud::PrizeClaimForm();
  ASSERT_NE(claim, nullptr) << "made by the window set-up";
  ASSERT_TRUE(RunUntil([&] { return claim->Visible != 0; }, 400)) << server_->TranscriptHex();
  AwaitNoticeClosed();
  Click(*claim->IdField);
  EXPECT_EQ(claim->Step, 1);
  EXPECT_EQ(form_->InputDevice().FFocusedObject, claim->IdField);
  Type("VZ1234");
  Key(platform::VK_RETURN);
  Type("secret9");
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("prize_claim", *claim), "");
  Key(platform::VK_RETURN);
  ASSERT_TRUE(RunUntil(
      [&] {
        return Sent(Bytes({21, 1, 6}) + "VZ1234" + Bytes({7}) + "secret9");
      },
      200))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return claim->Visible == 0; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(claim->PasswordField->Text, "");
}

// An account refused on Return floats its notice for a moment; what the
// player types meanwhile is the account again, never a chat line, and the
// password typed after the notice went lands in its own field. A box shown
// modally over the field keeps the keys instead.
TEST_F(ProgramServerWindows, TypingUnderANoticeStaysInTheClaimWindow) {
  Enter([](testkit::DemoOptions& o) { o.PrizeClaim = true; });
  ASSERT_FALSE(HasFatalFailure());
  hud::TWy_IdAndPwForm* claim = hud::PrizeClaimForm();
  ASSERT_NE(claim, nullptr);
  ASSERT_TRUE(RunUntil([&] { return claim->Visible != 0; }, 400)) << server_->TranscriptHex();
  AwaitNoticeClosed();
  auto* notice = dynamic_cast<widgets::TQo_ShortMsgPanel*>(form_->Windows().NoticeBox());
  ASSERT_NE(notice, nullptr);
  const auto nothingSentHolds = [&](size_t from, const std::string& text) {
    for (const std::string& body : SentSince(from))
      if (body.find(text) != std::string::npos) return false;
    return true;
  };

  Click(*claim->IdField);
  Type("AB12");
  Key(platform::VK_RETURN);
  ASSERT_TRUE(NoticeShown("帳號輸入不正確"));
  ASSERT_TRUE(notice->Visible);
  size_t from = server_->Frames().size();
  Type("VZ1001");
  Key(platform::VK_RETURN);
  EXPECT_TRUE(notice->Visible) << "typed while the notice is up";
  EXPECT_EQ(claim->IdField->Text, "VZ1001");
  EXPECT_EQ(claim->Step, 2) << "its Return took the account";
  EXPECT_EQ(form_->InputDevice().FFocusedObject, claim->PasswordField);
  AwaitNoticeClosed();
  EXPECT_EQ(form_->InputDevice().FFocusedObject, claim->PasswordField) << "the notice's close";
  Type("secret9");
  Key(platform::VK_RETURN);
  ASSERT_TRUE(RunUntil(
      [&] {
        return Sent(Bytes({21, 1, 6}) + "VZ1001" + Bytes({7}) + "secret9");
      },
      200))
      << server_->TranscriptHex();
  EXPECT_TRUE(nothingSentHolds(from, Bytes({2, 2}) + "VZ1001")) << server_->TranscriptHex();

  ASSERT_TRUE(RunUntil([&] { return claim->Visible == 0; }, 400)) << server_->TranscriptHex();
  claim->Open(1);
  Click(*claim->IdField);
  notice->ShowText(base::Big5Text("請稍候"), 1500, 1, 0);
  from = server_->Frames().size();
  Type("VZ2002");
  Key(platform::VK_RETURN);
  Frames(2);
  EXPECT_EQ(claim->IdField->Text, "") << "the modal box keeps the keys";
  EXPECT_TRUE(nothingSentHolds(from, "VZ2002")) << server_->TranscriptHex();
  AwaitNoticeClosed();
  EXPECT_EQ(form_->InputDevice().FFocusedObject, claim->IdField) << "and gives them back";
}

}  // namespace
