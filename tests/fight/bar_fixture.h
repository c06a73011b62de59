#pragma once
// The command bar over the running fight of the command fixture, on an
// 800 x 600 widget harness whose pictures are made before the bar looks them
// up; the command input and the skill-choice window are recording fakes, and
// the command input reaches no bar.
#include <memory>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "fight/field/fight_manage.h"
#include "fight/windows/battle_main_form.h"
#include "net/messages/player/player_state_messages.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"

namespace fight_tests {

struct FakeBarRound final {
  void Wire(fight::TBarLinks& l) {
    l.FighterRowClass = [this](int32_t slot) -> uint8_t { return slot >= 1 ? RowClass : 0; };
    l.ChooseSkill = [this](uint16_t skill) {
      Calls.push_back("choose " + std::to_string(skill));
      return ChooseSets;
    };
    l.ClickAsTarget = [this](int32_t slot) { Calls.push_back("target " + std::to_string(slot)); };
    l.SetCurrentFighter = [this](int32_t slot) { Calls.push_back("current " + std::to_string(slot)); };
    l.FinishCommandInput = [this] { Calls.push_back("finish"); };
    l.WatchedSide = [this] { return Watched; };
    l.SendPowerForm = [this] { Calls.push_back("power form"); };
    l.ToggleBattleSkillWindow = [this] { Calls.push_back("skill window"); };
    l.HideBattleSkillWindow = [this] { Calls.push_back("hide skill window"); };
    l.RememberedSkill = [this](int32_t) { return Remembered; };
  }
  uint8_t RowClass = 1;
  bool ChooseSets = true;
  std::optional<uint8_t> Watched;
  uint16_t Remembered = 0;
  std::vector<std::string> Calls;
};

struct FakeRoad final : seams::RoadShell {
  platform::FileSystem* Files() override { return files; }
  platform::FileSystem* files = nullptr;
};

inline constexpr uint16_t kBarBack = testkit::Rgb565(2, 4, 2);

class BarFixture : public CommandFixture {
 protected:
  void SetUp() override {
    h.Background = kBarBack;
    h.Shell.ControlBlock = &form.Fields;
    for (int32_t i = 1; i <= 14; ++i) {
      const bool small = i == 1 || i == 4 || i == 5 || i == 6 || i == 7 || i == 12 || i == 13;
      const int32_t w = small ? 38 : 62, ht = small ? (i == 13 ? 28 : 26) : 48;
      const auto shade = static_cast<uint16_t>(i * 4);
      h.AddSolid("Btn_Battle_" + std::to_string(i) + "_1", w, ht, testkit::Rgb565(31, shade, 4));
      h.AddSolid("Btn_Battle_" + std::to_string(i) + "_2", w, ht, testkit::Rgb565(8, shade, 8));
    }
    h.AddSolid("Btn_Battle_13_3", 38, 28, testkit::Rgb565(0, 63, 31));
    h.AddSolid("main_Status_1", 200, 95, testkit::Rgb565(6, 20, 14));
    h.AddSolid("Main_Hp", 60, 6, testkit::Rgb565(28, 8, 4));
    h.AddSolid("Main_Sp", 60, 6, testkit::Rgb565(4, 12, 28));
    h.AddSolid("Main_Empty", 60, 6, testkit::Rgb565(4, 4, 4));
    h.AddSolid("Btn_auto_s", 42, 16, testkit::Rgb565(31, 63, 0));
    h.AddSolid("Form_PetStatus", 90, 150, testkit::Rgb565(10, 10, 10));
    for (const char* name : {"Btn_AutoNormal", "Btn_StandOrigin", "Btn_LockTarget", "Btn_AllAuto", "Btn_AdvSet",
                             "Btn_Cancel_5", "Btn_FollowPlayer"})
      h.AddSolid(name, 80, 72, testkit::Rgb565(20, 40, 20));
    playerMenu = new fight::TFieldPlayerMoveWay;
    petMenu = new fight::TFieldPetMoveWay;
    bar = new fight::TWY_BattleMainForm;
    round.Wire(bar->Links);
    for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{playerMenu, petMenu, bar})
      h.UI.Register(w);
    CommandFixture::SetUp();
    net::RegisterPlayerStateMessages(Connect());
    fight::SetFightManage(manager.get());
    road.files = &roots.Files();
  }
  void ManagerMade(fight::TFightManage& m) override { m.RoundWindows = fight::TRoundWindows{}; }
  void TearDown() override {
    fight::SetFightManage(nullptr);
    CommandFixture::TearDown();
  }
  widgets::TQo_FixedButton& Button(int32_t i) { return *bar->Buttons[static_cast<size_t>(i)]; }
  using RoundFixture::At;
  TPoint At(int32_t i) { return {Button(i).X, Button(i).Y}; }
  // The own fighter becomes current and the bar is set up for it; without a
  // command yet it has the normal pointer, as the round's input gives it.
  void SelectOwn() {
    flightStart = clock.TickCount();
    Field().CurrentSlot = Own().Slot;
    h.Pointer.SetCursor(0);
    bar->SelectFighter(Own().Slot);
  }
  // The flight ms milliseconds after it started.
  void FlyTo(uint32_t ms) {
    clock.SetTick(flightStart + ms);
    bar->AnimateButtons();
  }
  // The player has learned the skills of one family (level 3), or none (0).
  void LearnOnly(int32_t family) {
    for (player::TSkillRecord& skill : Player().Skills) skill.Level = 0;
    if (family != 0) Player().Skills[static_cast<size_t>(family)].Level = 3;
  }
  TPoint OwnScreen() { return Field().ScreenOf(Own().TargetX, Own().TargetY); }
  // The view moved so that the own fighter stands at the screen's centre.
  void CentreOwn() {
    const TPoint at = OwnScreen();
    Field().View.CameraX += at.X - 400;
    Field().View.CameraY += at.Y - 300;
  }

  testkit::WidgetHarness h{800, 600};
  FakeBarRound round;
  FakeRoad road;
  base::ScopedService<seams::RoadShell> roadScope{road};
  fight::TWY_BattleMainForm* bar = nullptr;
  fight::TFieldPlayerMoveWay* playerMenu = nullptr;
  fight::TFieldPetMoveWay* petMenu = nullptr;
  uint32_t flightStart = 0;
};

}  // namespace fight_tests
