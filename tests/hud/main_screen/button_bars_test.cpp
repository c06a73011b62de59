// The main button bar and the function button bar on the headless surface:
// their layouts at both screen sizes, the pick modes and cursors, the
// refusals in their order, the mall's goods list and the minimising.
#include <gtest/gtest.h>

#include "community/friends/icq_list.h"

#include <set>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "hud/main_screen/button_bars.h"
#include "missions/stage_form.h"
#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/player/pose_options_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/shops.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"

namespace hud {
namespace {

using Log = std::vector<std::string>;

// The shell's pointer modes and windows by class name, noted in one log.
struct RecordingShell final : testkit::FakeShell {
  explicit RecordingShell(Log& log) : log_(log) {}
  std::set<std::string, std::less<>> Shown;
  void SetupMouse(uint8_t mode) override { log_.push_back("mode " + std::to_string(mode)); }
  bool WindowShown(std::string_view name) override { return Shown.count(name) != 0; }
  void ShowWindow(std::string_view name) override {
    log_.push_back("show " + std::string(name));
    Shown.emplace(name);
  }
  void HideWindow(std::string_view name) override {
    log_.push_back("hide " + std::string(name));
    Shown.erase(std::string(name));
  }
  Log& log_;
};

struct Sink final : net::OutgoingSink {
  explicit Sink(Log& log) : log_(log) {}
  void NB_AddSedQueue(std::string body) override {
    std::string line = "send";
    for (char c : body) line += " " + std::to_string(uint8_t(c));
    log_.push_back(line);
  }
  Log& log_;
};

struct Mall final : seams::Shops {
  bool Listed = false;
  Log* log = nullptr;
  bool MallGoodsListed() override { return Listed; }
  void ToggleMoneyMenu() override { log->push_back("money menu"); }
};

// The mark table of the beginner mission: mark 13001's completion is flag 3.
class MarkTables final : public actors::TSpriteWorld {
 public:
  static constexpr uint16_t kBeginnerFlag = 3;
  MarkTables() {
    namespace MarkOff = gamedb::MarkOffset;
    roots.Write("Data/Mark.Dat",
                testkit::TableFile(
                    gamedb::kMarkFormat,
                    {testkit::TableRow(gamedb::kMarkFormat, {{MarkOff::Id, 13001}, {MarkOff::Key, kBeginnerFlag}})}));
    tables.Mark.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(this);
  }
  ~MarkTables() override { actors::SetSpriteWorld(nullptr); }
  const gamedb::TGameTables* Tables() override { return &tables; }
  testkit::TempRoots roots;
  gamedb::TGameTables tables;
};

class ButtonBars : public ::testing::Test {
 public:
  void ShowText(const std::string& big5, int32_t ms) { log.push_back(big5 + " " + std::to_string(ms)); }
  void ShowSecondText(const std::string& big5, int32_t ms) {
    log.push_back("second " + big5 + " " + std::to_string(ms));
  }

 protected:
  ButtonBars() {
    shell.Main = h.Shell.Main;
    protocol.SetOutgoingSink(&sink);
    net::RegisterItemMessages(protocol);
    net::RegisterPoseOptionsMessages(protocol);
    net::SetFConnect(&protocol);
    net::ServerChosen = true;
    mall.log = &log;
    me().Id = 100000;
  }
  ~ButtonBars() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    EXPECT_TRUE(h.Faults.empty());
  }
  player::TPlayer& me() { return player.Player(); }
  // The pointer's calls, each after the log's.
  Log Taken() {
    Log all = log;
    for (const std::string& c : h.Pointer.Calls) all.push_back(c);
    log.clear();
    h.Pointer.Calls.clear();
    return all;
  }

  Log log;
  testkit::WidgetHarness h{1024, 748};
  RecordingShell shell{log};
  base::ScopedService<seams::MainForm> shellScope{shell};
  Sink sink{log};
  net::TFConnect protocol;
  community::TQD_ICQList friends;
  Mall mall;
  base::ScopedService<seams::Shops> mallScope{mall};
  testkit::NoticeBoxes notices{*this};
  testkit::LocalPlayerMaker player;
};

std::string Big5(const char* utf8) { return base::Big5Text(utf8); }

TEST_F(ButtonBars, BothModesAtBothScreenSizes) {
  struct Case {
    int32_t W, H;
    uint8_t Mode;
    std::vector<int32_t> MainX;  // tags 1..7, then the city button (8)
    int32_t CityVisible;
    int32_t FirstFuncX, MiningX, InviteX, MinimiseX;
  } cases[] = {
      {800, 600, 0, {499, 542, 585, 628, 671, 714, 757}, 0, 513, 759, 0, 493},
      {800, 600, 1, {456, 499, 542, 628, 671, 714, 757, 585}, 1, 472, 718, 759, 453},
      {1024, 748, 0, {723, 766, 809, 852, 895, 938, 981}, 0, 737, 983, 0, 717},
      {1024, 748, 1, {680, 723, 766, 852, 895, 938, 981, 809}, 1, 696, 942, 983, 677},
  };
  for (const Case& c : cases) {
    shell.Width = c.W, shell.Height = c.H;
    TWY_MainBtnForm main;
    TWY_FuncBtnForm func;
    main.ArrangeButtons(c.Mode);
    func.ArrangeButtons(c.Mode);
    main.Paint();
    func.Paint();
    for (size_t i = 0; i < c.MainX.size(); ++i) {
      EXPECT_EQ(main.Buttons[i + 1]->X, c.MainX[i]) << c.W << " mode " << int{c.Mode} << " tag " << i + 1;
      EXPECT_EQ(main.Buttons[i + 1]->Y, c.H - 58);
    }
    EXPECT_EQ(main.Buttons[8]->Visible, c.CityVisible);
    for (int32_t tag = 1; tag <= 6; ++tag) EXPECT_EQ(func.Buttons[tag]->X, c.FirstFuncX + (tag - 1) * 41) << tag;
    EXPECT_EQ(func.Buttons[8]->X, c.MiningX) << c.W << " mode " << int{c.Mode};
    EXPECT_EQ(func.Buttons[8]->Hint, Big5("挖礦"));
    EXPECT_EQ(func.Buttons[7]->Visible, c.Mode);
    if (c.Mode == 1) {
      EXPECT_EQ(func.Buttons[7]->X, c.InviteX);
    }
    EXPECT_EQ(func.MinimiseButton->X, c.MinimiseX);
    // The last button ends at the screen's edge.
    EXPECT_EQ(func.Buttons[c.Mode ? 7 : 8]->Right(), c.W);
    // Back to mode 0: the city button hides and the gap closes.
    main.ArrangeButtons(0);
    EXPECT_EQ(main.Buttons[8]->Visible, 0);
    EXPECT_EQ(main.Buttons[4]->X, c.W - 301 + 3 * 43);
  }
}

TEST_F(ButtonBars, EachFunctionButtonEntersItsPickModeWithItsCursor) {
  TWY_FuncBtnForm func;
  struct Case {
    int32_t Tag;
    uint8_t TargetKind;
    Log Want;
  } cases[] = {
      {1, 1, {"mode 1", "cursor 1"}}, {2, 1, {"mode 4", "cursor 4"}},  {3, 1, {"mode 3", "cursor 3"}},
      {4, 1, {"mode 2", "cursor 2"}}, {4, 2, {"mode 16", "cursor 2"}}, {5, 1, {"mode 5", "cursor 5"}},
      {6, 1, {"money menu"}},         {7, 1, {"mode 18", "cursor 2"}}, {8, 1, {"send 23 122"}},
  };
  for (const Case& c : cases) {
    func.SetTargetKind(c.TargetKind);
    func.ButtonClick(c.Tag);
    EXPECT_EQ(Taken(), c.Want) << c.Tag << " kind " << int{c.TargetKind};
  }
}

TEST_F(ButtonBars, RefusalsComeInTheirOrderWithTheirTextsAndTimes) {
  TWY_FuncBtnForm func;
  struct Case {
    const char* What;
    uint32_t Id;
    uint16_t Scene;
    uint32_t Block;
    uint8_t Team;
    int32_t Tag;
    Log Want;
  } cases[] = {
      // The scene comes before the staff id, the staff id before the block.
      {"scene 10701", 150, 10701, 1, 0, 5, {Big5("在此地本功能暫時無法使用") + " 1200"}},
      {"staff", 150, 0, 1, 0, 1, {Big5("禁止使用該功能") + " 1200"}},
      {"staff watches", 150, 0, 0, 0, 3, {"mode 3", "cursor 3"}},
      {"block", 100000, 0, 0x101, 0, 2, {Big5("禁止使用該功能") + " 1200"}},
      {"block's high byte", 100000, 0, 0x100, 0, 2, {"mode 4", "cursor 4"}},
      {"member pk", 100000, 0, 0, 2, 1, {Big5("隊員不可以pk,只有隊長才可以PK") + " 2000"}},
      {"member joins", 100000, 0, 0, 2, 2, {Big5("隊員不可以參戰") + " 1000"}},
      {"member watches", 100000, 0, 0, 3, 3, {Big5("隊員不可以觀戰") + " 1000"}},
      {"member asks", 100000, 0, 0, 2, 4, {Big5("請先離隊,才能加入其他人的隊伍") + " 1000"}},
      {"leader pk", 100000, 0, 0, 1, 1, {"mode 1", "cursor 1"}},
      {"scene 10072 friend", 100000, 10072, 0, 0, 5, {Big5("本場景無法使用此功能") + " 1000"}},
      {"scene 10072 money", 100000, 10072, 0, 0, 6, {Big5("本場景無法使用此功能") + " 1000"}},
      {"scene 10072 invite", 100000, 10072, 0, 0, 7, {Big5("本場景無法使用此功能") + " 1000"}},
      {"scene 10072 pk", 100000, 10072, 0, 0, 1, {"mode 1", "cursor 1"}},
  };
  for (const Case& c : cases) {
    me().Id = c.Id, me().SceneNo = c.Scene, me().ActionBlock = c.Block, me().TeamState = c.Team;
    func.ButtonClick(c.Tag);
    EXPECT_EQ(Taken(), c.Want) << c.What;
  }
}

TEST_F(ButtonBars, TheFriendButtonIsSilentAtFifty) {
  TWY_FuncBtnForm func;
  for (auto [count, want] : {std::pair{49, Log{"mode 5", "cursor 5"}}, std::pair{50, Log{}}, std::pair{80, Log{}}}) {
    friends.Table.FriendCount = count;
    func.ButtonClick(5);
    EXPECT_EQ(Taken(), want) << count;
  }
}

TEST_F(ButtonBars, TheMallOpensOnlyWithItsGoodsListAndThenAsksThePoints) {
  TWY_MainBtnForm main;
  main.ButtonClick(6);
  EXPECT_EQ(Taken(), Log{Big5("未取得商品清單") + " 1000"}) << "no window, no 34/1";
  mall.Listed = true;
  main.ButtonClick(6);
  EXPECT_EQ(Taken(), (Log{"show TZK_ShoppingForm", "send 34 1 0"}));
  main.ButtonClick(6);
  EXPECT_EQ(Taken(), Log{"hide TZK_ShoppingForm"}) << "closing asks nothing";
}

TEST_F(ButtonBars, MainButtonsRefuseStaffAndTheStageBeforeTheNoviceMission) {
  TWY_MainBtnForm main;
  MarkTables marks;
  // The information window is made first, the mission window second.
  missions::TPF_StageForm info, mission;
  struct Case {
    uint32_t Id;
    bool Novice;
    int32_t Tag;
    Log Want;
    bool StageShown;
  } cases[] = {
      {150, true, 4, {Big5("禁止使用該功能") + " 1200"}, false},
      {150, true, 7, {"show TQo_SystemForm"}, false},
      {100000, false, 5, {"second " + Big5("初心者任務尚未完成無法使用") + " 1500"}, false},
      {100000, true, 5, {}, true},
      {100000, true, 4, {"show TQo_EmotiomForm"}, true},
      // Shown, the stage button closes it and opens nothing.
      {100000, true, 5, {}, false},
  };
  for (const Case& c : cases) {
    me().Id = c.Id;
    me().MarkFlags[(MarkTables::kBeginnerFlag + 7) / 8] = c.Novice ? 1 << (MarkTables::kBeginnerFlag - 1) % 8 : 0;
    main.ButtonClick(c.Tag);
    EXPECT_EQ(Taken(), c.Want) << c.Id << " tag " << c.Tag;
    EXPECT_EQ(mission.Visible, c.StageShown) << c.Id << " tag " << c.Tag;
    EXPECT_FALSE(info.Visible);
  }
  EXPECT_EQ(mission.Mode, missions::TPF_StageForm::kMission);
}

TEST_F(ButtonBars, OnlyAnAutomaticMinimiseIsUndone) {
  TWY_FuncBtnForm func;
  func.ArrangeButtons(0);
  h.UI.Register(&func);
  func.Show();
  struct Step {
    const char* What;
    bool PlayerToggles;
    uint16_t Scene;
    uint8_t Minimised;
  } runs[][3] = {
      {{"enter", false, 61001, 1}, {"stay", false, 61501, 1}, {"leave", false, 100, 0}},
      {{"player", true, 100, 1}, {"enter", false, 61200, 1}, {"leave", false, 100, 1}},
  };
  for (const auto& run : runs) {
    for (const Step& s : run) {
      if (s.PlayerToggles) func.ToggleMinimised();
      me().SceneNo = s.Scene;
      h.Frame();
      EXPECT_EQ(func.Minimised, s.Minimised) << s.What;
      EXPECT_EQ(func.Buttons[1]->Visible, !s.Minimised) << s.What;
      EXPECT_EQ(func.MinimiseButton->X, s.Minimised ? 780 : 493) << s.What;
    }
    if (func.Minimised) func.ToggleMinimised();
  }
  h.UI.Unregister(&func);
}

TEST_F(ButtonBars, TheFunctionBarShowsOnlyOutOfAFightOrWatching) {
  TWY_FuncBtnForm func;
  for (auto [state, shown] : {std::pair{0, 1}, std::pair{4, 1}, std::pair{1, 0}, std::pair{3, 0}}) {
    func.Visible = 0;
    me().FightState = static_cast<uint8_t>(state);
    func.Show();
    EXPECT_EQ(func.Visible, shown) << state;
  }
}

TEST_F(ButtonBars, TheStatusAndCityFlashesRunTheirStrips) {
  h.AddSolid("Btn_11_1", 42, 43 * 3, 0x07E0);
  // The town report's strip has frames of 40 lines: six of them.
  h.AddSolid("Icon_MainBtnFlash", 42, 40 * 6, 0x001F);
  TWY_MainBtnForm main;
  main.SetStatusButtonFlash(false);
  EXPECT_EQ(main.Buttons[1]->Animating, 1);
  EXPECT_EQ(main.Buttons[1]->AnimFrameCount, 3);
  main.SetStatusButtonFlash(true);
  EXPECT_EQ(main.Buttons[1]->Animating, 0);
  main.SetCityButtonFlash(true);
  EXPECT_EQ(main.Buttons[8]->Animating, 1);
  EXPECT_EQ(main.Buttons[8]->AnimFrameCount, 6);
  EXPECT_EQ(main.Buttons[8]->AnimFrameH, 40);
  main.SetCityButtonFlash(false);
  EXPECT_EQ(main.Buttons[8]->Animating, 0);
}

TEST_F(ButtonBars, TheBusinessHintFollowsTheGoldAndTheMasteryBarIsCut) {
  h.AddSolid("MasteryBar_s", 100, 4, 0xF800);
  h.Background = 0;
  TWY_MainBtnForm main;
  TWY_FuncBtnForm func;
  struct Case {
    uint16_t Mastery;
    int32_t Lit;
  } cases[] = {{0, 0}, {1, 1}, {5000, 50}, {9999, 100}, {10000, 100}, {65535, 100}};
  for (const Case& c : cases) {
    h.Main.Fill(0);
    me().Mastery = c.Mastery;
    main.Paint();
    int32_t lit = 0;
    for (int32_t x = 0; x < 120; ++x) lit += h.Main.At(800 - 307 + 47 + x, 600 - 59 + 48) == 0xF800;
    EXPECT_EQ(lit, c.Lit) << c.Mastery;
  }
  me().Gold = 1234;
  func.Paint();
  EXPECT_EQ(func.Buttons[6]->Hint, Big5("商業 金錢 ") + "1234");
}

}  // namespace
}  // namespace hud
