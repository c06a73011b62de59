#pragma once
// What the program tests of the trades share: the demo world entered with
// the player's gold, the business menu opened with Ctrl+G, and a real click
// on the second player once he stands.
#include <gtest/gtest.h>

#include <utility>

#include "actors/hum_manage.h"
#include "demo/login_scripts.h"
#include "events/event_entry.h"
#include "platform/devices/input.h"
#include "program_fixture.h"
#include "shops/business/money_menu.h"

namespace app_tests {

class ProgramTradeFixture : public ProgramFixture {
 protected:
  void Enter(const testkit::DemoOptions& options = {}) { Enter(testkit::DemoServerScript(options)); }
  void Enter(testkit::LoopbackScript script) {
    EnterDemoWorld(std::move(script));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([this] { return Me().Bag[testkit::kDemoPotionSlot].Count != 0; })) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
    ASSERT_TRUE(RunUntil([this] { return Me().Gold != 0; })) << server_->TranscriptHex();
  }
  shops::TNB_MoneyMenu& OpenMenu() {
    shops::TNB_MoneyMenu* menu = shops::MoneyMenu();
    EXPECT_NE(menu, nullptr);
    Key('G', platform::kCtrlDown);
    EXPECT_TRUE(menu->Visible);
    return *menu;
  }
  // The pointer over the second player's figure, then a click.
  void ClickSecondPlayer() {
    actors::THumManage& persons = *actors::HumManage();
    actors::THuman* second = persons.Player(persons.FindPlayerSlot(int32_t(testkit::kDemoSecondPlayerId)));
    ASSERT_NE(second, nullptr);
    // He walks his relayed route first: the click waits until he stands.
    int32_t x = -1, y = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
          const bool still = second->MapX == x && second->MapY == y;
          x = second->MapX, y = second->MapY;
          Frames(10);
          return still && second->MapX == x && second->MapY == y;
        },
        300));
    ASSERT_TRUE(RunUntil([] { return !events::ScriptRunning() && !events::WaitingForReply(); }))
        << events::ScriptRunning() << events::WaitingForReply();
    platform::InputEvent pointer;
    bool over = false;
    for (int32_t dy = 10; dy <= 70 && !over; dy += 4)
      for (int32_t dx = -8; dx <= 8 && !over; dx += 4) {
        pointer.X = second->ScreenX + dx, pointer.Y = second->ScreenY - dy;
        Push(pointer, {platform::InputKind::MouseMove});
        // The ground herb lies over his left side: a press there takes it.
        over = persons.Hovered().Kind == 2 && form_->InputDevice().FStopObject == nullptr;
      }
    ASSERT_TRUE(over) << "the second player at " << second->ScreenX << "," << second->ScreenY;
    // A real press and release there, through the main form's routing.
    ClickAt(pointer.X, pointer.Y);
    Frames(2);
  }
};

}  // namespace app_tests
