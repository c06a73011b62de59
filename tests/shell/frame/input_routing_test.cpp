// The main form's input routing: who sees a press, a key and a character,
// with recording fakes behind the neighbours' seams.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "community/player_menu.h"
#include "fight/field/fight_manage.h"
#include "fight/fight_screen.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_form.h"
#include "items/role_window/role_window.h"
#include "main_form_fixture.h"
#include "minigames/minigame_seams.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/housing.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "seams/items.h"
#include "seams/shops.h"
#include "seams/widgets.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/own_fight_start.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"
#include "world/map_object.h"

namespace shelltest {
namespace {

using platform::InputEvent;
using platform::InputKind;
using platform::MouseButton;

using Log = std::vector<std::string>;

struct FakeChat : seams::Chat {
  explicit FakeChat(Log& log) : log_(log) {}
  uint32_t NameHitId() override { return nameHit; }
  void SetWhisperTarget(uint32_t id) override { log_.push_back("Whisper " + std::to_string(id)); }
  widgets::TQo_GrBasic* ChatInputEditor() override { return input; }
  uint32_t nameHit = 0;
  widgets::TQo_GrBasic* input = nullptr;
  Log& log_;
};

// The player menu the chat names open, noting whom it was opened on.
struct FakeCommunity final : community::TPlayerRBForm {
  explicit FakeCommunity(Log& log) : log_(log) {}
  void Show() override {
    log_.push_back("Menu " + std::to_string(TargetPlayerId) + " kind " + std::to_string(MenuKind));
  }
  Log& log_;
};

struct FakeHousing : seams::Housing, seams::HousingUtensils {
  explicit FakeHousing(Log& log) : log_(log) {}
  bool PlayerJobRunning() override { return jobRunning; }
  void AskWalkPausesJob() override { log_.push_back("AskWalkPausesJob"); }
  // A house's grid walks straight to the asked point.
  int32_t GridPath(bool, TPoint, TPoint to, std::span<TPoint> path) override {
    log_.push_back("GridPath " + std::to_string(to.X) + "," + std::to_string(to.Y));
    path[0] = to;
    return 1;
  }
  // Utensil 7 is the turning seat (item 39116); any other is another item.
  UtensilArea UtensilAreaOf(uint16_t id) override { return {0, 0, 0, 0, uint16_t(id == 7 ? 39116 : 39001)}; }
  bool jobRunning = false;
  Log& log_;
};

struct FakeItems : seams::Items {
  explicit FakeItems(Log& log) : log_(log) {}
  uint8_t TakePendingTargetSlot() override { return std::exchange(pendingTarget, 0); }
  uint8_t pendingTarget = 0;
  Log& log_;
};

struct FakeShops : seams::Shops {
  explicit FakeShops(Log& log) : log_(log) {}
  void ToggleMoneyMenu() override { log_.push_back("MoneyMenu"); }
  Log& log_;
};

struct FakeNotices {
  explicit FakeNotices(Log& log) : log_(log) {}
  void ShowText(const std::string& big5, int32_t ms) { log_.push_back("Notice " + big5 + " " + std::to_string(ms)); }
  Log& log_;
};

// What reaches the sender, as "group/sub".
struct RecordingSink : net::OutgoingSink {
  explicit RecordingSink(Log& log) : log_(log) {}
  void NB_AddSedQueue(std::string body) override {
    log_.push_back("Send " + std::to_string(uint8_t(body[0])) + "/" + std::to_string(uint8_t(body[1])));
  }
  Log& log_;
};

class InputRoutingTest : public MainFormTest {
 protected:
  void SetUp() override {
    CreateInWorld();
    installed_.emplace(*this);
    // The program's own local player, at (400, 300), on a map seen from
    // (1000, 2000).
    Me().Id = 7;
    Me().MapX = 400, Me().MapY = 300;
    Map().SetViewOrigin(1000, 2000);
    form_->Protocol().SetOutgoingSink(&sink_);
    net::ServerChosen = true;
  }
  void TearDown() override {
    net::ServerChosen = false;
    installed_.reset();
  }

  // The program's fight with a field standing: the own player's fight has
  // started and its entry fade has run.
  fight::TFightManage& StandField() {
    fight::TFightManage& manager = *fight::FightManage();
    if (!manager.Field()) {
      const std::string body = testkit::OwnFightStartBody(7);
      manager.StartFight(net::BodyReader(body));
      EndTransition();
    }
    return manager;
  }
  void EndField() {
    fight::FreeFightField(*fight::FightManage());
    EndTransition();
  }
  // The running screen transition stepped to its end, as the frames would.
  void EndTransition() {
    for (int step = 0; step < 100 && form_->Transitions().TransitionKind != 0; ++step)
      form_->Transitions().Transition();
    ASSERT_EQ(form_->Transitions().TransitionKind, 0);
  }

  // The local player's walk command, which takes the pointer as its target,
  // is logged as "WalkCommand" after the calls the press made before it. While
  // a field stands, the fight's handling of a left press (it clears the
  // clicked fighter) is logged as "FightLeftClick", of a right press (it
  // leaves the lock mode) as "FightRightClick".
  void Press(MouseButton button, int32_t x = 120, int32_t y = 80) {
    actors::THuman& me = actors::HumManage()->LocalPlayer();
    constexpr int32_t kUntouched = -12345;
    me.TargetX = kUntouched;
    fight::TFightManage& manager = *fight::FightManage();
    const bool field = manager.Field() != nullptr;
    manager.Pending2Used = 1;
    manager.LockMode = button == MouseButton::Right ? 1 : 0;
    InputEvent move;
    move.Kind = InputKind::MouseMove;
    move.X = x, move.Y = y;
    form_->RouteInput(move);
    InputEvent press;
    press.Kind = InputKind::MouseDown;
    press.Button = button, press.X = x, press.Y = y;
    form_->RouteInput(press);
    if (field && button == MouseButton::Left && manager.Pending2Used == 0) log_.push_back("FightLeftClick");
    if (field && button == MouseButton::Right && manager.LockMode == 0) log_.push_back("FightRightClick");
    manager.Pending2Used = 0;
    manager.LockMode = 0;
    if (me.TargetX != kUntouched) log_.push_back("WalkCommand");
  }
  void Key(uint16_t key, uint8_t shift = 0) {
    InputEvent down;
    down.Kind = InputKind::KeyDown;
    down.Key = key, down.Shift = shift;
    form_->RouteInput(down);
  }
  void Type(const std::string& text) {
    InputEvent typed;
    typed.Kind = InputKind::Text;
    typed.Text = text;
    form_->RouteInput(typed);
  }

  static player::TPlayer& Me() { return *player::LocalPlayer(); }
  world::TMap& Map() { return *form_->World().Map(); }
  // The walk-grid cell under the local player.
  uint8_t& CellUnderMe() { return Map().Grid[400 / world::kCellPixels][300 / world::kCellPixels]; }
  // The vehicle the player rides, in bag slot 3: parking it asks the server (15/8).
  static void RideVehicle() {
    Me().RiddenBagSlot = 3;
    Me().Bag[3].VehicleState = 2;
  }
  // The program's own mini-games, with a game running or none.
  static void RunMiniGame(bool on) { minigames::MiniGameServices()->Manager.GameId = on ? 1 : 0; }

  Log log_;
  RecordingSink sink_{log_};
  FakeChat chat_{log_};
  FakeHousing housing_{log_};
  FakeItems items_{log_};
  FakeShops shops_{log_};
  FakeNotices notices_{log_};
  // Installed over the program's own seams, after the form installed them.
  struct Installed {
    explicit Installed(InputRoutingTest& t)
        : s2(t.chat_),
          menu(t.log_),
          s6(t.housing_),
          s6Utensils(t.housing_),
          s9(t.items_),
          s10(t.shops_),
          s12(t.notices_) {}
    base::ScopedService<seams::Chat> s2;
    // Made after the program's own menu, so the chat names open this one.
    FakeCommunity menu;
    base::ScopedService<seams::Housing> s6;
    base::ScopedService<seams::HousingUtensils> s6Utensils;
    base::ScopedService<seams::Items> s9;
    base::ScopedService<seams::Shops> s10;
    testkit::NoticeBoxes s12;
  };
  std::optional<Installed> installed_;
};

const std::string kNoParking = "Notice " + base::Big5Text("此地無法取消交通工具") + " 2000";

// Each situation: what a press leads to, in order.
TEST_F(InputRoutingTest, APressReachesItsReceivers) {
  struct Case {
    const char* name;
    MouseButton button;
    uint32_t nameHit = 0;
    bool riding = false;
    uint8_t vehicle = 0, cell = 0, fight = 0;
    bool game = false, job = false;
    uint8_t pointerMode = 0, sceneState = 0;
    uint16_t scene = 0;
    bool busy = false;
    Log expected;
  };
  const MouseButton left = MouseButton::Left, right = MouseButton::Right;
  const Case cases[] = {
      {.name = "open ground walks", .button = left, .expected = {"WalkCommand"}},
      {.name = "a right click walks too", .button = right, .expected = {"WalkCommand"}},
      {.name = "a left click on a chat name whispers", .button = left, .nameHit = 9, .expected = {"Whisper 9"}},
      {.name = "a right click on a chat name opens the menu",
       .button = right,
       .nameHit = 9,
       .expected = {"Menu 9 kind 4"}},
      {.name = "a right click on the own name does nothing", .button = right, .nameHit = 7, .expected = {}},
      {.name = "riding gets off and goes on",
       .button = right,
       .riding = true,
       .expected = {"Send 15/5", "WalkCommand"}},
      {.name = "a vehicle on water 8 parks",
       .button = right,
       .vehicle = 2,
       .cell = 8,
       .expected = {"Send 15/8", "WalkCommand"}},
      {.name = "a vehicle on open ground parks",
       .button = right,
       .vehicle = 2,
       .cell = 0,
       .expected = {"Send 15/8", "WalkCommand"}},
      {.name = "a vehicle on water 2 refuses", .button = right, .vehicle = 2, .cell = 2, .expected = {kNoParking}},
      {.name = "a fight takes the left click", .button = left, .fight = 1, .expected = {"FightLeftClick"}},
      // The game windows that take the press are not built: nothing else does.
      {.name = "a mini-game takes the press", .button = left, .game = true, .expected = {}},
      {.name = "a running job asks instead of walking", .button = left, .job = true, .expected = {"AskWalkPausesJob"}},
      {.name = "an armed item is used, no walk", .button = left, .pointerMode = 20, .expected = {"Send 23/144"}},
      {.name = "a cut-scene takes nothing", .button = left, .sceneState = 1, .expected = {}},
      {.name = "the piano seat scene does not walk", .button = left, .scene = 10136, .expected = {}},
      {.name = "a busy player gets no world click", .button = left, .busy = true, .expected = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fight) StandField();
    log_.clear();
    chat_.nameHit = c.nameHit;
    Me().Riding = c.riding ? 1 : 0, Me().VehicleState = c.vehicle, Me().FightState = c.fight;
    Me().SceneNo = c.scene;
    Me().Busy = c.busy;
    RideVehicle();
    items_.pendingTarget = 4;
    CellUnderMe() = c.cell;
    RunMiniGame(c.game);
    housing_.jobRunning = c.job;
    form_->SetupMouse(c.pointerMode);
    form_->Ctrl().SceneState = c.sceneState;
    Press(c.button);
    EXPECT_EQ(log_, c.expected);
    EndField();
  }
}

// While a fight field stands a press keeps the pointer the fight chose (the
// target lock's); without one the press puts the normal pointer back.
TEST_F(InputRoutingTest, APressKeepsTheFightsPointerWhileAFieldStands) {
  widgets::TMouseInfo& mouse = form_->MouseInfo();
  StandField();
  Me().FightState = 1;
  for (const auto& [inFight, want] : {std::pair<uint8_t, int32_t>{1, 7}, std::pair<uint8_t, int32_t>{0, 0}}) {
    SCOPED_TRACE(inFight ? "in a fight" : "no fight field");
    mouse.SetInFight(inFight);
    mouse.SetCursor(7);
    Press(MouseButton::Left);
    EXPECT_EQ(mouse.PrimaryKind, want);
  }
  mouse.SetInFight(0);
}

// A right click turns a posing player (the turned pose is reported) only at
// the turning seat, whose utensil is found by its id; either way nobody walks.
// The utensil is the furniture in use: a seat's copy of an id alone is none.
// At the furniture the pose turns on the spot, unreported (a pose is not
// started while furniture is in use).
TEST_F(InputRoutingTest, APosingPlayerTurnsOnlyAtTheTurningSeat) {
  struct Case {
    const char* what;
    uint16_t furniture, seat;
    uint8_t row;
    Log expected;
  };
  for (const Case& c : {Case{"another utensil", 5, 0, 26, {}}, Case{"the turning seat", 7, 7, 27, {}},
                        Case{"the seat's copy alone", 0, 5, 27, {"Send 32/2"}}}) {
    SCOPED_TRACE(c.what);
    Me().ScreenX = 100, Me().ScreenY = 80;
    Me().WorkUtensilNo = 0;
    Me().StartPose(26, 255);
    log_.clear();
    Me().WorkUtensilNo = c.furniture, Me().PlayerUtensilInUse = c.seat;
    Press(MouseButton::Right, 200, 80);
    EXPECT_EQ(Me().ActionRow, c.row);
    EXPECT_EQ(log_, c.expected);
  }
  Me().WorkUtensilNo = 0, Me().PlayerUtensilInUse = 0;
}

TEST_F(InputRoutingTest, AWalkingClickSetsTheTargetAndStartsTheArrow) {
  Press(MouseButton::Left, 120, 80);
  EXPECT_EQ(log_, Log{"WalkCommand"});
  EXPECT_EQ(form_->Input.ClickTargetX, 1120);
  EXPECT_EQ(form_->Input.ClickTargetY, 2080);
  EXPECT_TRUE(form_->Input.ClickArrowShown);
  EXPECT_EQ(form_->Input.ArrowFrame, 1);
  EXPECT_EQ(form_->MouseInfo().Walk.ButtonHeld, 1);
}

// While a making request awaits its reply the world takes no click.
TEST_F(InputRoutingTest, AMakingRequestAwaitingItsReplyHoldsTheWorld) {
  Me().MakingReplyPending = 1;
  Press(MouseButton::Left, 120, 80);
  EXPECT_TRUE(log_.empty());
  Me().MakingReplyPending = 0;
  Press(MouseButton::Left, 120, 80);
  EXPECT_EQ(log_, Log{"WalkCommand"});
}

// A click that walks in the house takes the player off the piano: its window
// stops once and the flag goes with it, with or without the furniture use
// that seated him there.
TEST_F(InputRoutingTest, AWalkInTheHouseStopsThePianoOnceAndClearsItsFlag) {
  struct Piano final : seams::HousingLeisure {
    void StopPiano() override { ++Stopped; }
    int Stopped = 0;
  } piano;
  base::ScopedService<seams::HousingLeisure> scope{piano};
  Me().SceneNo = 63501;
  struct Case {
    const char* What;
    uint16_t Furniture;
  } cases[] = {{"seated at the piano", 9}, {"flag alone", 0}};
  for (const Case& c : cases) {
    piano.Stopped = 0;
    Me().PlayingPiano = true, Me().WorkUtensilNo = c.Furniture;
    Me().MapX = 400, Me().MapY = 300;
    Press(MouseButton::Left, 120, 80);
    EXPECT_FALSE(Me().PlayingPiano) << c.What;
    EXPECT_EQ(Me().WorkUtensilNo, 0) << c.What;
    EXPECT_EQ(piano.Stopped, 1) << c.What;
  }
}

// A click that walks in the house gets the player up from his seat, and the
// server hears it (23/56) as from a walk by the keys.
TEST_F(InputRoutingTest, AWalkInTheHouseGetsThePlayerUpFromHisSeat) {
  Me().SceneNo = 63501;
  Me().Seated = 1, Me().SeatUtensil = 12, Me().PlayerUtensilInUse = 12;
  Me().MapX = 400, Me().MapY = 300;
  log_.clear();
  Press(MouseButton::Left, 120, 80);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "Send 23/56"), log_.end()) << testing::PrintToString(log_);
  EXPECT_EQ(Me().Seated, 0);
  EXPECT_EQ(Me().SeatUtensil, 0);
  // Standing, the next walk says nothing of a seat.
  log_.clear();
  Press(MouseButton::Left, 160, 80);
  EXPECT_EQ(std::find(log_.begin(), log_.end(), "Send 23/56"), log_.end());
}

// A blocking window of the set-up's list keeps the world from the press while
// it is shown; the scene entry's closing of the feature windows hides them.
TEST_F(InputRoutingTest, ABlockingWindowKeepsTheWorldFromThePress) {
  std::vector<widgets::TQo_GrBasic*> study = form_->WindowsOf("TSkillStudyForm");
  ASSERT_EQ(study.size(), 1u);
  study[0]->Show();
  Press(MouseButton::Left);
  EXPECT_TRUE(log_.empty());
  study[0]->Hide();
  Press(MouseButton::Left);
  EXPECT_EQ(log_, Log{"WalkCommand"});

  seams::MainForm& seam = base::Service<seams::MainForm>();
  std::vector<widgets::TQo_GrBasic*> mail = form_->WindowsOf("TQo_ReadMailForm");
  ASSERT_EQ(mail.size(), 2u);  // both instances count
  mail[1]->Show();
  EXPECT_TRUE(seam.WindowShown("TQo_ReadMailForm"));
  seam.HideWindow("TQo_ReadMailForm");
  EXPECT_FALSE(mail[1]->Visible);
  EXPECT_FALSE(seam.WindowShown("TNoSuchForm"));
}

// A Ctrl+left click on a list row: the row's click reads the press's shift
// (Ctrl with the left button), over the world and while a window that holds
// the world back is shown; the release's shift (Ctrl alone) follows it.
TEST_F(InputRoutingTest, ARowsClickReadsTheShiftOfItsPress) {
  auto* window = new widgets::TQo_FixedForm();
  window->SetPicture("", 100, 100, 200, 150, 0, 0, 0, 0, 0);
  window->Draggable = 0;
  auto* list = new widgets::TQo_SelectText(window);
  list->SetBounds(10, 10, 180, 100);
  list->AddLine("row");
  std::vector<int> seen;
  list->OnClickItem = [&seen](int32_t) { seen.push_back(widgets::MouseInfo()->ShiftState); };
  form_->UIHandler().Register(window);
  window->Show();
  std::vector<widgets::TQo_GrBasic*> study = form_->WindowsOf("TSkillStudyForm");
  ASSERT_EQ(study.size(), 1u);
  const auto route = [this](InputKind kind, uint8_t shift) {
    InputEvent e;
    e.Kind = kind;
    e.X = 150, e.Y = 115, e.Shift = shift;
    form_->RouteInput(e);
  };
  for (const bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "a blocking window shown" : "over the world");
    if (blocked) study[0]->Show();
    seen.clear();
    route(InputKind::MouseMove, platform::kCtrlDown);
    form_->UIHandler().DrawAll();
    ASSERT_EQ(form_->InputDevice().FStopObject, list);
    route(InputKind::MouseDown, platform::kCtrlDown | platform::kLeftDown);
    route(InputKind::MouseUp, platform::kCtrlDown);
    EXPECT_EQ(seen, std::vector<int>{platform::kCtrlDown | platform::kLeftDown});
    EXPECT_EQ(form_->MouseInfo().ShiftState, platform::kCtrlDown);
    study[0]->Hide();
  }
  form_->UIHandler().Unregister(window);
  delete window;
}

TEST_F(InputRoutingTest, ARightClickInAFightOrWatchingClearsTheBattleArrow) {
  const auto showArrow = [this](int32_t column, int32_t row) {
    form_->BattleArrow.Shown = true;
    form_->BattleArrow.Column = column, form_->BattleArrow.Row = row;
  };
  StandField();
  Me().FightState = 1;
  showArrow(3, 5);
  Press(MouseButton::Left);
  EXPECT_TRUE(form_->BattleArrow.Shown);
  Press(MouseButton::Right);
  EXPECT_EQ(log_, (Log{"FightLeftClick", "FightRightClick"}));
  EXPECT_FALSE(form_->BattleArrow.Shown);
  Me().FightState = 4;  // watching
  showArrow(2, 2);
  Press(MouseButton::Left);
  EXPECT_FALSE(form_->BattleArrow.Shown);
}

TEST_F(InputRoutingTest, APressBeforeTheWindowsOnlyStoresIt) {
  form_->WindowsLoaded = 0;
  InputEvent press;
  press.Kind = InputKind::MouseDown;
  press.X = 33, press.Y = 44;
  form_->RouteInput(press);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(form_->MouseInfo().X, 33);
  EXPECT_EQ(form_->MouseInfo().ButtonHeld, 1);
  // A pending delayed action keeps even that.
  form_->DelayedAction = 3;
  press.X = 55;
  form_->RouteInput(press);
  EXPECT_EQ(form_->MouseInfo().X, 33);
}

TEST_F(InputRoutingTest, HotKeys) {
  struct Case {
    uint16_t key;
    uint8_t shift;
    uint8_t fight;
    bool consumed;
    Log expected;
  };
  const uint8_t alt = platform::kAltDown, ctrl = platform::kCtrlDown;
  const std::string noTask = "Notice " + base::Big5Text("你沒有任務事件記錄，無法執行這個動作") + " 1200";
  const Case cases[] = {
      // The hot-key bar that F1..F8 fire is not built.
      {platform::VK_F1, 0, 0, false, {}},
      {platform::VK_F1 + 7, 0, 0, false, {}},
      {platform::VK_F1, alt, 0, false, {}},
      {'A', alt, 1, true, {}},
      {'S', alt, 2, true, {}},
      {'H', alt, 4, false, {}},
      {'R', alt, 12, false, {}},
      {'C', alt, 0, false, {}},
      {'B', alt, 1, false, {}},
      {'A', ctrl, 0, true, {}},
      {'F', ctrl, 0, true, {}},
      // The community window is not built: Ctrl+E is taken, nothing opens.
      {'E', ctrl, 0, true, {}},
      {'G', ctrl, 0, true, {"MoneyMenu"}},
      {'I', ctrl, 0, true, {}},  // the role window toggles: below
      {'M', ctrl, 0, true, {noTask}},
      {'S', ctrl, 0, true, {"SkillWindow"}},
      // The partner team window is not built: Ctrl+T is taken, nothing opens.
      {'T', ctrl, 0, true, {}},
      {'B', ctrl, 0, false, {}},
  };
  const fight::TWy_SkillForm* skills = fight::SkillWindow();
  ASSERT_NE(skills, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " shift " + std::to_string(c.shift));
    log_.clear();
    Me().FightState = c.fight;
    const bool skillsShown = skills->Visible;
    Key(c.key, c.shift);
    if (skills->Visible != skillsShown) log_.push_back("SkillWindow");
    EXPECT_EQ(form_->Input.KeyConsumed, c.consumed);
    EXPECT_EQ(log_, c.expected);
  }
  // Ctrl+I shows the program's role window and hides it again.
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_NE(role, nullptr);
  const auto shown = role->Visible;
  Key('I', ctrl);
  EXPECT_NE(role->Visible, shown);
  Key('I', ctrl);
  EXPECT_EQ(role->Visible, shown);
  // A task-record item (type 100) in the bag: the task view opens.
  roots_.Write("Data\\Item.Dat", testkit::ItemTableFile({{.Id = 30500, .NameUtf8 = "任務記錄", .Type = 100}}));
  form_->Tables().Item.LoadFromFile(roots_.Files());
  Me().Bag[4].ItemId = 30500;
  Me().Bag[4].Count = 1;
  log_.clear();
  Key('M', ctrl);
  EXPECT_TRUE(form_->Input.KeyConsumed);
  EXPECT_EQ(log_, Log{}) << "the task view is the events' own: no notice";
  // Outside the game no key is a hot key.
  form_->Ctrl().InWorld = 0;
  Key('E', ctrl);
  EXPECT_FALSE(form_->Input.KeyConsumed);
}

TEST_F(InputRoutingTest, ACharacterLandsInTheChatInputAndAConsumedKeyDropsOne) {
  widgets::TQo_Editor input;
  chat_.input = &input;
  Type("a");
  EXPECT_EQ(form_->InputDevice().FFocusedObject, &input);
  Key('E', platform::kCtrlDown);
  Type("e");
  Type(base::Big5Text("你"));
  EXPECT_EQ(input.Text, "a" + base::Big5Text("你"));
}

TEST_F(InputRoutingTest, AMiniGameGetsArrowsQAndSpaceAndNoOtherKey) {
  // The game windows that take the keys are not built: no key reaches anyone else.
  RunMiniGame(true);
  Key(platform::VK_LEFT);
  Key('Q');
  Key(platform::VK_SPACE);
  Key('E', platform::kCtrlDown);
  EXPECT_EQ(log_, Log{});
  EXPECT_FALSE(form_->Input.KeyConsumed);
}

// The arrows held walk 80 pixels a step, at most once per 400 ms. In a house
// the walk asks the house's grid for its path; the player is fast enough to
// reach each target in the frame after.
TEST_F(InputRoutingTest, ArrowsWalkDiagonallyAtMostEvery400Ms) {
  constexpr uint16_t kHouseScene = 63501;
  Me().SceneNo = kHouseScene;
  Me().SetSpeed(100);
  auto hold = [this](uint16_t key, InputKind kind) {
    InputEvent event;
    event.Kind = kind;
    event.Key = key;
    backend_.Headless().PushInput(event);
  };
  auto path = [](int32_t x, int32_t y) { return "GridPath " + std::to_string(x) + "," + std::to_string(y); };
  hold(platform::VK_LEFT, InputKind::KeyDown);
  hold(platform::VK_DOWN, InputKind::KeyDown);
  clock_.Advance(400);
  loop_.RunStepped(1);
  log_.clear();
  form_->Ctrl().StartTick = clock_.TickCount() - 400;
  form_->Input.KeyConsumed = false;
  // The frame's own step: 80 pixels left and down of the target reached.
  const int32_t x = Me().TargetX, y = Me().TargetY;
  loop_.RunStepped(1);
  EXPECT_EQ(log_, (Log{path(x - 80, y + 80), "Send 6/1"}));
  EXPECT_EQ(Me().TargetX, x - 80);
  EXPECT_EQ(Me().TargetY, y + 80);
  log_.clear();
  clock_.Advance(100);
  loop_.RunStepped(1);
  EXPECT_TRUE(log_.empty()) << "not before 400 ms";
  clock_.Advance(300);
  loop_.RunStepped(1);
  EXPECT_EQ(log_, (Log{path(x - 160, y + 160), "Send 6/1"}));
}

}  // namespace
}  // namespace shelltest
