// The main screen's show and hide and the window groups against a shell that
// notes which windows it shows and hides by class name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/service.h"
#include "crafting/tools/material_query_form.h"
#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/main_screen.h"
#include "player/player.h"
#include "seams/shell.h"
#include "testkit/local_player_maker.h"
#include "testkit/talk_boxes.h"

namespace hud {
namespace {

using Names = std::vector<std::string>;

struct MainScreenRecordingShell final : seams::MainForm {
  std::set<std::string, std::less<>> Shown;
  Names Calls;
  bool WindowShown(std::string_view name) override { return Shown.count(name) != 0; }
  void HideWindow(std::string_view name) override {
    Calls.push_back("hide " + std::string(name));
    Shown.erase(std::string(name));
  }
  void ShowWindow(std::string_view name) override { Calls.push_back("show " + std::string(name)); }
  void SetWindowVisible(std::string_view name, bool visible) override {
    Calls.push_back((visible ? "visible " : "invisible ") + std::string(name));
  }
  void HideAllWindows() override { Calls.push_back("hide all"); }
};

class MainScreen : public ::testing::Test {
 protected:
  MainScreenRecordingShell shell;
  base::ScopedService<seams::MainForm> scope{shell};
  testkit::LocalPlayerMaker player;
};

TEST_F(MainScreen, ModeOneShowsTheMainWindowsInZOrderAndModeTwoHidesEverything) {
  const Names all{"show TQo_InputBar",          "show TWY_MainBtnForm", "show TWY_FuncBtnForm", "show TQo_MainStatus",
                  "show TTimeEffectStatusForm", "show TQo_HotKeyForm",  "show TTalkMsgForm"};
  ShowMainHud(1);
  EXPECT_EQ(shell.Calls, all);

  shell.Calls.clear();
  ShowMainHud(1, true);
  Names aside = all;
  aside.erase(aside.begin() + 2);
  EXPECT_EQ(shell.Calls, aside) << "the function bar is kept aside";

  struct Case {
    uint8_t Mode;
    Names Calls;
  } others[] = {{2, {"hide all"}}, {0, {}}, {3, {}}, {255, {}}};
  for (const Case& c : others) {
    shell.Calls.clear();
    ShowMainHud(c.Mode);
    EXPECT_EQ(shell.Calls, c.Calls) << int{c.Mode};
  }
}

TEST_F(MainScreen, TheFightGroupKeepsTheMallDuringAutomaticPlayOrARouteWalk) {
  const Names mall{"hide TZK_ShoppingForm", "hide TZK_ShoppingCarForm"};
  struct Case {
    bool Auto, Route, MallCloses;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    shell.Calls.clear();
    shell.Shown = {"KP_NoteBook", "TZK_ShoppingForm", "TZK_ShoppingCarForm", "TBeerForm", "TExchange"};
    player.Player().AutoPlay.On = c.Auto;
    player.Player().RouteActive = c.Route;
    AllFormManager().HideForFight();
    Names want{"hide KP_NoteBook"};
    if (c.MallCloses) want.insert(want.end(), mall.begin(), mall.end());
    want.insert(want.end(), {"hide TExchange", "hide TBeerForm"});
    EXPECT_EQ(shell.Calls, want) << c.Auto << c.Route;
  }
}

// Only the question's own box goes and comes back: the other talk boxes of
// its class (the NPC's talk among them) keep their visibility.
TEST_F(MainScreen, TheChoiceBoxHidesAndComesBackOnlyWhileAQuestionIsOpen) {
  testkit::TalkBoxes boxes;
  boxes.Ask.SetVisible(0);
  boxes.Ask.AskChoice("Q", "a\rb\r", nullptr, nullptr, 0, 0);
  const std::string choices = boxes.Ask.Choices();
  struct Case {
    uint8_t Question;
    bool AskShown, TalkShown;
    bool AskAfterFight, AskAfterRestore;
  } cases[] = {
      {0, true, false, true, true},    {3, true, false, false, true}, {3, false, false, false, true},
      {0, false, false, false, false}, {3, true, true, false, true},  {3, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int{c.Question} << c.AskShown << c.TalkShown);
    player.Player().QuestionKind = c.Question;
    boxes.Ask.SetVisible(c.AskShown ? 1 : 0);
    boxes.Talk.SetVisible(c.TalkShown ? 1 : 0);
    shell.Shown.clear();
    if (c.AskShown || c.TalkShown) shell.Shown.insert("TQo_TalkMsgFormPlus");
    shell.Calls.clear();
    AllFormManager().HideForFight();
    EXPECT_EQ(boxes.Ask.Visible != 0, c.AskAfterFight);
    EXPECT_EQ(boxes.Talk.Visible != 0, c.TalkShown);
    AllFormManager().RestoreMessageDialog();
    EXPECT_EQ(boxes.Ask.Visible != 0, c.AskAfterRestore);
    EXPECT_EQ(boxes.Talk.Visible != 0, c.TalkShown);
    EXPECT_EQ(boxes.Ask.Choices(), choices) << "only the visibility changes";
    for (const std::string& call : shell.Calls) EXPECT_EQ(call.find("TalkMsgFormPlus"), std::string::npos) << call;
  }
}

TEST_F(MainScreen, TheOtherGroupsCloseTheirListsInOrder) {
  shell.Shown = {"TZK_ShoppingCarForm", "Tqo_MapFrame",   "TQo_SystemForm",  "TKV_RepairForm",
                 "TPianoForm",          "TfirstBookForm", "TZK_ShoppingForm"};
  AllFormManager().CloseForMiniGame();
  EXPECT_EQ(shell.Calls, (Names{"hide TKV_RepairForm", "hide TQo_SystemForm", "hide TZK_ShoppingForm",
                                "hide TZK_ShoppingCarForm", "hide TfirstBookForm", "hide Tqo_MapFrame"}));
  shell.Calls.clear();
  shell.Shown = {"TPianoForm", "TfirstBookForm", "TWy_RetainFurForm", "TZK_ShoppingForm"};
  AllFormManager().HideAll();
  EXPECT_EQ(shell.Calls,
            (Names{"hide TWy_RetainFurForm", "hide TPianoForm", "hide TZK_ShoppingForm", "hide TfirstBookForm"}));
  shell.Calls.clear();
  shell.Shown = {"TZK_ShoppingCarForm", "TQo_TalkMsgFormPlus"};
  testkit::TalkBoxes boxes;
  boxes.Ask.SetVisible(1);
  player.Player().QuestionKind = 1;
  AllFormManager().HideForEvent();
  EXPECT_EQ(shell.Calls, (Names{"hide TZK_ShoppingCarForm"}));
  EXPECT_FALSE(boxes.Ask.Visible) << "then the question's box";
}

// The material query a fight, a mini-game or a map change finds open closes
// as its own close button does: the item placed in it goes with it.
TEST_F(MainScreen, EveryGroupClosesTheMaterialQueryWithItsItem) {
  crafting::TReferToMaterial query;
  ASSERT_EQ(crafting::MaterialQueryForm(), &query);
  struct Case {
    const char* Group;
    void (TAllFormManager::*Close)();
  } cases[] = {{"fight", &TAllFormManager::HideForFight},
               {"mini-game", &TAllFormManager::CloseForMiniGame},
               {"map change", &TAllFormManager::HideAll}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Group);
    query.Visible = 1;
    query.QueryItemId = 21001;
    query.QuerySlot = 3;
    (AllFormManager().*c.Close)();
    EXPECT_FALSE(query.Visible);
    EXPECT_EQ(query.QueryItemId, 0);
    EXPECT_EQ(query.QuerySlot, 0);
  }
}

// A mini-game takes the main bar's furniture button away, not the bar.
TEST_F(MainScreen, AMiniGameHidesOnlyTheMainBarsFurnitureButton) {
  TWY_MainBtnForm bar;
  ASSERT_EQ(MainButtonBar(), &bar);
  bar.Visible = 1;
  bar.FurnitureButton->Visible = 1;
  AllFormManager().CloseForMiniGame();
  EXPECT_EQ(bar.FurnitureButton->Visible, 0);
  EXPECT_EQ(bar.Visible, 1);
}

}  // namespace
}  // namespace hud
