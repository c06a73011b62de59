// The chat side window in the running program over the loopback demo: the
// classic bar's switch detaches the chat into the second window with the
// demo lines, a line typed there goes out, and closing the window brings the
// chat back as it was left.
#include <gtest/gtest.h>

#include <string>

#include "base/big5_text.h"
#include "chat/hj_input_bar.h"
#include "chat/hj_talk_msg_form.h"
#include "chat/input_bar.h"
#include "chat/side_window.h"
#include "chat/talk_msg_form.h"
#include "demo/login_scripts.h"
#include "net/message_groups.h"
#include "platform/devices/input.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "program_fixture.h"
#include "testkit/golden_image.h"

namespace {

class ProgramSideWindow : public app_tests::ProgramFixture {
 protected:
  platform::HeadlessSideWindow& Side() { return backend_.Side(); }
  void SideInput(platform::InputEvent event, std::initializer_list<platform::InputKind> kinds) {
    for (platform::InputKind kind : kinds) {
      event.Kind = kind;
      Side().PushInput(event);
      Frames(1);
    }
  }
  void SideClick(const widgets::TQo_GrBasic& widget) {
    const TRect r = widget.GetScreenRect();
    platform::InputEvent e;
    e.X = (r.Left + r.Right) / 2;
    e.Y = (r.Top + r.Bottom) / 2;
    SideInput(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  }
  bool DemoLinesShown() {
    chat::TTalkMsgForm* talk = chat::TalkMsgForm();
    if (!talk || talk->List->Messages.empty()) return false;
    return talk->List->Messages.back().Text.find(base::Big5Text(testkit::kDemoWhisperUtf8)) != std::string::npos;
  }
};

TEST_F(ProgramSideWindow, TheSwitchDetachesTheChatTypingSendsAndClosingBringsItBack) {
  Side().SetDesktopWidth(1280);
  Side().SetMainWindowRect({0, 0, 810, 600});
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return DemoLinesShown(); }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  chat::TQo_InputBar& bar = *chat::InputBar();
  chat::TTalkMsgForm& talk = *chat::TalkMsgForm();
  chat::TForm6& side = *chat::SideForm();
  ASSERT_NE(chat::SideTalkMsgForm(), nullptr);
  ASSERT_NE(chat::NewerInputBar(), nullptr);
  chat::ThjTalkMsgForm& output = *chat::SideTalkMsgForm();
  chat::THJ_InputBar& newer = *chat::NewerInputBar();
  // State the switch hands over: a typed line, a blink, the light channel.
  bar.TextEditor->SetText("abc");
  bar.StartMailBlink();
  EXPECT_FALSE(side.Visible());

  Click(*bar.SwitchButton);
  ASSERT_TRUE(side.Visible());
  EXPECT_EQ(talk.FormMode, 2);
  // Beside the main window, as wide as the desktop leaves it.
  EXPECT_EQ(Side().ClientRect(), (platform::WindowRect{810, 0, 470 - 8, 600 - 34}));
  EXPECT_EQ(newer.TextEditor->Text, "abc");
  EXPECT_EQ(newer.MailBlink, 1);
  EXPECT_EQ(bar.MailBlink, 0);
  // Every line the classic window holds is in the side window too.
  ASSERT_EQ(output.List->Messages.size(), talk.List->Messages.size());
  for (size_t i = 0; i < talk.List->Messages.size(); ++i)
    EXPECT_EQ(output.List->Messages[i].Text, talk.List->Messages[i].Text);

  // Typing into the side window's editor sends on the light channel.
  SideClick(*newer.TextEditor);
  newer.TextEditor->Clear();
  platform::InputEvent typed;
  typed.Text = "hi";
  SideInput(typed, {platform::InputKind::Text});
  EXPECT_EQ(newer.TextEditor->Text, "hi");
  platform::InputEvent enter;
  enter.Key = platform::VK_RETURN;
  SideInput(enter, {platform::InputKind::KeyDown, platform::InputKind::KeyUp});
  ASSERT_TRUE(RunUntil(
      [&] {
        return Sent(std::string{char(net::MsgChat), 2, 'h', 'i'});
      },
      2000))
      << server_->TranscriptHex();
  const std::string parrot = base::Big5Text("(輕)") + base::Big5Text("月影") + ":hi";
  ASSERT_TRUE(
      RunUntil([&] { return !output.List->Messages.empty() && output.List->Messages.back().Text == parrot; }, 2000));

  // The side window's own picture, once redrawn with no ticker running.
  output.TickerText.clear();
  output.KeptLines.clear();
  newer.StopMailBlink();
  Frames(1);
  const std::vector<uint16_t>& frame = Side().Frame();
  EXPECT_EQ(testkit::CompareWithGolden("side_window_demo", frame.data(), Side().ClientRect().Width,
                                       Side().ClientRect().Height),
            "");

  // Not in the foreground it is redrawn once per 250 ms (30 ms frames: every
  // ninth); in the foreground every frame.
  Side().SetForeground(false);
  uint64_t presents = Side().PresentCount();
  Frames(18);
  EXPECT_EQ(Side().PresentCount() - presents, 2u);
  Side().SetForeground(true);
  presents = Side().PresentCount();
  Frames(5);
  EXPECT_EQ(Side().PresentCount() - presents, 5u);

  // Chat saving: switched on, two notices with the user directory's chat
  // folder; switched off, one.
  player::TPlayer& me = *player::LocalPlayer();
  ASSERT_FALSE(me.SaveChatMessage);
  const std::string system = base::Big5Text("(系統提醒您):");
  size_t before = output.List->Messages.size();
  SideClick(*newer.SaveChatButton);
  EXPECT_TRUE(me.SaveChatMessage);
  ASSERT_EQ(output.List->Messages.size(), before + 2);
  EXPECT_EQ(output.List->Messages[before].Text, system + base::Big5Text("對話存檔：開"));
  EXPECT_EQ(output.List->Messages[before + 1].Text,
            system + base::Big5Text("存檔位置：") + (files_.UserRoot() / "user" / "chat").string() + "/");
  EXPECT_EQ(talk.List->Messages.back().Text, output.List->Messages.back().Text);
  before = output.List->Messages.size();
  SideClick(*newer.SaveChatButton);
  EXPECT_FALSE(me.SaveChatMessage);
  ASSERT_EQ(output.List->Messages.size(), before + 1);
  EXPECT_EQ(output.List->Messages.back().Text, system + base::Big5Text("對話存檔：關"));

  // Closing the window: the chat returns with the typed line, the whisper
  // text, the channel and the blink.
  newer.TextEditor->SetText("back");
  newer.StartMailBlink();
  Side().RequestClose();
  Frames(2);
  EXPECT_FALSE(side.Visible());
  EXPECT_EQ(talk.FormMode, 1);
  EXPECT_EQ(bar.TextEditor->Text, "back");
  EXPECT_EQ(bar.WhisperEditor->Text, newer.WhisperEditor->Text);
  EXPECT_EQ(bar.Channel, 2);
  EXPECT_EQ(bar.MailBlink, 1);
  EXPECT_EQ(newer.MailBlink, 0);
}

}  // namespace
