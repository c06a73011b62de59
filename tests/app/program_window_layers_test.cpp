// The windows' kept layers in the running program over the loopback server:
// in the demo world the windows that stand still are copied from their
// layers, and a window's change (a new chat line, a move, the pointer over a
// button, a notice) shows in the very next frame exactly as a fresh draw of
// every window over the same scene shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "chat/chat_calls.h"
#include "chat/talk_msg_form.h"
#include "demo/login_scripts.h"
#include "hud/main_screen/button_bars.h"
#include "platform/devices/input.h"
#include "program_fixture.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/ui_handler.h"
#include "widgets/window_layer.h"

namespace {

class ProgramWindowLayers : public app_tests::ProgramFixture {
 protected:
  // The back buffer just before the windows' pass and just after it.
  void WatchTheWindowPass() {
    form_->FrameSteps().Add(media::TFrameCall::RoleIntroPage, [this] { under_ = Back(); });
    form_->FrameSteps().Add(media::TFrameCall::DragItemPass, [this] { over_ = Back(); });
  }
  std::vector<uint16_t> Back() {
    const platform::Surface& back = form_->Loop().BackBuffer();
    return {back.Pixels(), back.Pixels() + size_t(back.Width()) * size_t(back.Height())};
  }
  // Every window drawn afresh, none from a kept layer, over the scene the
  // last frame's windows were drawn over.
  std::vector<uint16_t> Fresh() {
    platform::Surface& back = form_->Loop().BackBuffer();
    std::copy(under_.begin(), under_.end(), back.Pixels());
    widgets::TQo_UIHandler& ui = form_->UIHandler();
    ui.KeepLayers = false;
    ui.DrawAll();
    ui.KeepLayers = true;
    return Back();
  }
  // The pointer moved there before the next frame.
  void MoveTo(int32_t x, int32_t y) {
    platform::InputEvent event;
    event.Kind = platform::InputKind::MouseMove;
    event.X = x, event.Y = y;
    backend_.Headless().PushInput(event);
  }
  // "" when the frames are the same, else the first pixel that differs.
  static std::string Difference(const std::vector<uint16_t>& ours, const std::vector<uint16_t>& fresh) {
    if (ours.size() != fresh.size()) return "sizes differ";
    const auto at = std::mismatch(ours.begin(), ours.end(), fresh.begin());
    if (at.first == ours.end()) return "";
    const size_t i = size_t(at.first - ours.begin());
    return "at (" + std::to_string(i % 800) + ", " + std::to_string(i / 800) + "): " + std::to_string(*at.first) +
           " for " + std::to_string(*at.second);
  }
  const widgets::TWindowLayer* LayerOf(const widgets::TQo_GrBasic* window) {
    return form_->UIHandler().LayerOf(window);
  }

  std::vector<uint16_t> under_, over_;
};

TEST_F(ProgramWindowLayers, EachWindowsChangeShowsInTheNextFrameAsAFreshDraw) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  chat::TTalkMsgForm* talk = chat::TalkMsgForm();
  ASSERT_NE(talk, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !talk->List->Messages.empty(); }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  // The ticker held still: a fresh draw runs the windows' steps a second time.
  talk->TickerText = std::string(20, ' ') + base::Big5Text(testkit::kDemoReminderUtf8);
  talk->LastTickerStep = clock_.TickCount();
  talk->TickerInterval = 100000;
  WatchTheWindowPass();
  widgets::TQo_GrBasic* buttons = nullptr;
  for (widgets::TQo_GrBasic* w : form_->UIHandler().ZOrder)
    if (w->WindowRole() == widgets::TWindowRole::MainButtonBar) buttons = w;
  ASSERT_NE(buttons, nullptr);
  const widgets::TQo_GrBasic* button = nullptr;
  for (const widgets::TQo_GrBasic* child : buttons->Children)
    if (!button && child->Visible && child->W > 0 && child->H > 0) button = child;
  ASSERT_NE(button, nullptr);

  const struct {
    const char* What;
    std::function<void()> Change;
    const widgets::TQo_GrBasic* Window;
  } cases[] = {
      {"a chat line", [] { chat::AddTalkLine(0, base::Big5Text("層的測試"), 0, 0); }, talk},
      {"the chat window moved", [talk] { talk->SetPos(talk->X + 40, talk->Y - 30); }, talk},
      {"the pointer over a button",
       [this, button] {
         const TRect r = button->GetScreenRect();
         MoveTo((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
       },
       buttons},
      {"the pointer gone", [this] { MoveTo(400, 300); }, buttons},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Frames(3);
    const widgets::TWindowLayer* layer = LayerOf(c.Window);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->Kept());
    const uint64_t copied = layer->Copied();
    Frames(1);
    EXPECT_GT(layer->Copied(), copied) << "the window stood still";
    c.Change();
    Frames(1);
    ASSERT_FALSE(over_.empty());
    EXPECT_EQ(Difference(over_, Fresh()), "");
  }
  // A notice box shown over the windows, then the frames after it.
  auto* notice = dynamic_cast<widgets::TWy_TalkMsgFormPlus_1*>(form_->Windows().NoticeBox());
  ASSERT_NE(notice, nullptr);
  notice->ShowText(base::Big5Text("層的通知"), 3000, 0, 0);
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    EXPECT_EQ(Difference(over_, Fresh()), "") << i;
  }
}

}  // namespace
