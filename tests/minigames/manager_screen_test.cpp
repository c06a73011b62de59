// The manager takes the screen for a game and gives it back: the main-screen
// windows hidden at the start and shown at the end, the shared windows the
// end hides per game, the start window's layout and buttons, the input
// routed to the running game, and the current game's object freed at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "shops/mall/mall_form.h"
#include "testkit/bytes.h"

namespace minigames {
namespace {

using testkit::Bytes;

// Stands in for a real game and writes each call it gets into a list owned by the test, so order
// and count can be compared as plain strings. It holds only a reference to that list, and its
// destructor writes too, so the list must outlive the object.
struct NotingGame : TSportGame {
  explicit NotingGame(std::vector<std::string>& calls, uint8_t kind = 0) : calls_(calls), kind_(kind) {}
  ~NotingGame() override { calls_.push_back("freed"); }
  void Update() override { calls_.push_back("update"); }
  void Draw() override { calls_.push_back("draw"); }
  // The second byte is left out of the note, so a test can't tell from calls_ what was passed
  // there.
  void MouseDown(uint8_t b, uint8_t, int32_t x, int32_t y) override { Note("down", b, x, y); }
  void MouseUp(uint8_t b, uint8_t, int32_t x, int32_t y) override { Note("up", b, x, y); }
  void Click() override { calls_.push_back("click"); }
  void KeyDown(uint16_t key) override { calls_.push_back("key " + std::to_string(key)); }
  void StartPlay() override { calls_.push_back("start"); }
  void Leave() override { calls_.push_back("leave"); }
  uint8_t LayoutKind() const override { return kind_; }
  void Note(const char* what, uint8_t b, int32_t x, int32_t y) {
    calls_.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  std::vector<std::string>& calls_;
  uint8_t kind_;
};

class ManagerScreenTest : public GameFixture {
 protected:
  ManagerScreenTest() {
    // Each game id gets the same maker. The start's Second value becomes the game's LayoutKind,
    // which lets a test pick a layout variant through the start message alone.
    for (uint8_t id = 1; id <= kGameCount; ++id)
      manager_.SetMaker(id, [this](const net::MiniGameStart& start) {
        return std::make_unique<NotingGame>(calls_, static_cast<uint8_t>(start.Second));
      });
    // The shell has to count these two as shown beforehand, because the tests look for their hide
    // and show entries.
    for (const char* name : {"TQo_InputBar", "TTalkMsgForm"}) shell_.Shown.insert(name);
  }
  // The games write into calls_ as they go: each one left behind is ended
  // while calls_ lives.
  ~ManagerScreenTest() override {
    // EndGame frees just the current game, so objects kept from earlier starts need the loop:
    // starting an id again makes its kept object current, and the next end frees it.
    manager_.EndGame();
    for (uint8_t id = 1; id <= kGameCount; ++id)
      if (manager_.Game(id)) {
        Start(id);
        manager_.EndGame();
      }
  }
  // Goes through the encoded message body rather than calling the manager, so decoding is
  // exercised too. The kind travels as Second: Start(3, 1) yields a game 3 whose LayoutKind is 1.
  void Start(uint8_t id, uint8_t kind = 0) { StartGame(net::MiniGameStart{id, 0, kind, 0}.Encode()); }
  std::vector<std::string> calls_;
  // The mini-map windows are navigation's to hide and show by their scene.
  GameMiniMaps maps_;
  // Declared after maps_ and therefore destroyed before it, so the registration doesn't outlast
  // the object it refers to.
  base::ScopedService<seams::Navigation> mapsScope_{maps_};
};

TEST_F(ManagerScreenTest, StartHidesTheMainScreenAndEndShowsItBack) {
  LocalPlayerScope player;
  Start(3);
  EXPECT_EQ(manager_.GameId, 3);
  EXPECT_TRUE(start_.Visible);
  // The list is searched and not compared whole, so the test doesn't depend on the order of the
  // hides or on other windows being hidden as well.
  const std::vector<std::string> hidden(shell_.Calls.begin(), shell_.Calls.end());
  for (const char* name : {"hide TQo_InputBar", "hide TTalkMsgForm"})
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), name), hidden.end()) << name;
  EXPECT_EQ(maps_.Calls, std::vector<std::string>{"hide"});
  // Emptied so that the checks after the end see only what the end itself did.
  shell_.Calls.clear();
  // Shown by hand, since otherwise the check that the end hides it could pass without the end
  // doing anything.
  explain_.SetVisible(1);
  manager_.EndGame();
  EXPECT_EQ(manager_.GameId, 0);
  EXPECT_FALSE(explain_.Visible) << "game 3 hides its exit window";
  EXPECT_TRUE(start_.Visible) << "but not the start window";
  EXPECT_EQ(calls_, std::vector<std::string>{"freed"});
  // Games 1 and 3 set nothing visible directly.
  for (const std::string& call : shell_.Calls) EXPECT_EQ(call.rfind("visible", 0), std::string::npos) << call;
  EXPECT_NE(std::find(shell_.Calls.begin(), shell_.Calls.end(), "show TQo_InputBar"), shell_.Calls.end());
  EXPECT_EQ(maps_.Calls, (std::vector<std::string>{"hide", "show"}));
}

// The table pins which windows the end touches for each id. Game 2, for example, leaves the
// explain window up, hides the start window and sets the input bar visible directly.
TEST_F(ManagerScreenTest, EndHidesTheSharedWindowsPerGame) {
  struct Case {
    uint8_t Id;
    bool ExplainHidden, StartHidden, SetVisible;
  };
  for (const Case& c : {Case{1, true, true, false}, Case{2, false, true, true}, Case{13, true, true, true},
                        Case{24, false, false, true}}) {
    Start(c.Id);
    // Both windows are forced visible after the start, because a start may itself hide one, as
    // game 24 does with the start window. What is hidden later is then the end's work.
    start_.SetVisible(1);
    explain_.SetVisible(1);
    shell_.Calls.clear();
    manager_.EndGame();
    EXPECT_EQ(!explain_.Visible, c.ExplainHidden) << int(c.Id);
    EXPECT_EQ(!start_.Visible, c.StartHidden) << int(c.Id);
    // A "visible" entry is distinct from the "show" entry that an ordinary end leaves for the same
    // window, so this tells the two ways of bringing it back apart.
    const bool direct =
        std::find(shell_.Calls.begin(), shell_.Calls.end(), "visible TQo_InputBar") != shell_.Calls.end();
    EXPECT_EQ(direct, c.SetVisible) << int(c.Id);
  }
}

TEST_F(ManagerScreenTest, IdsOutsideTheGamesAndCutBodiesLeaveTheScreenAlone) {
  // The ids lie just below and just above the valid range 1 to 29. The order matters: 30 comes
  // last, and the GameId check after the loop expects it.
  for (const std::string& body : {net::MiniGameStart{0, 0, 0, 0}.Encode(), net::MiniGameStart{30, 0, 0, 0}.Encode()}) {
    StartGame(body);
    EXPECT_TRUE(shell_.Calls.empty());
    EXPECT_FALSE(start_.Visible);
  }
  EXPECT_EQ(manager_.GameId, 30) << "the id is still taken, as the rest of the program reads it";
  // Brings GameId back to 0 first, so the last check proves that the cut body's id 3 was never
  // taken.
  manager_.EndGame();
  shell_.Calls.clear();
  // After the message bytes 57 and 1 and the id 3 there is a single byte where a 16-bit value is
  // due, so decoding throws before the manager changes anything.
  EXPECT_THROW(StartGame(Bytes({57, 1, 3, 0})), std::exception);
  EXPECT_TRUE(shell_.Calls.empty());
  EXPECT_EQ(manager_.GameId, 0);
}

TEST_F(ManagerScreenTest, ShortMemoryKeepsTheMiniMaps) {
  LocalPlayerScope player;
  // Has to be set before the start. The input bar is still hidden in this state; only the mini-map
  // calls fall away, at the end as well as at the start.
  shell_.Memory = 2;
  Start(3);
  EXPECT_FALSE(shell_.WindowShown("TQo_InputBar"));
  manager_.EndGame();
  EXPECT_TRUE(maps_.Calls.empty()) << "neither window exists";
}

// Objects are kept per id. Had the third start replaced game 5's object, the old one would have
// written an extra "freed" before the end, so the single entry also proves that the object was
// reused.
TEST_F(ManagerScreenTest, ALaterStartKeepsTheEarlierObjectUntilItsOwnEnd) {
  Start(5);
  Start(13);
  Start(5);
  EXPECT_EQ(manager_.GameId, 5);
  manager_.EndGame();
  EXPECT_EQ(calls_, std::vector<std::string>{"freed"}) << "only the current game goes";
  EXPECT_NE(manager_.Game(13), nullptr);
  // Makes the object left behind current again, which is what allows the next end to free it.
  Start(13);
  manager_.EndGame();
  EXPECT_EQ(calls_, (std::vector<std::string>{"freed", "freed"}));
  EXPECT_EQ(manager_.Game(13), nullptr);
  manager_.EndGame();  // no game: nothing
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(ManagerScreenTest, InputAndFramesReachTheRunningGameOnly) {
  Start(3);
  manager_.Update();
  manager_.Draw();
  manager_.MouseDown(1, 0, 10, 20);
  manager_.MouseUp(0, 0, 30, 40);
  manager_.Click();      // game 1 only
  manager_.KeyDown(32);  // game 2 only
  EXPECT_EQ(calls_, (std::vector<std::string>{"update", "draw", "down 1 10,20", "up 0 30,40"}));
  calls_.clear();
  // Starting 2 and then 3 leaves game 2's object in place while GameId is 3, which separates "its
  // object exists" from "it is the current game".
  Start(2);
  Start(3);
  manager_.KeyDown(37);
  EXPECT_EQ(calls_, std::vector<std::string>{"key 37"}) << "game 2's object takes keys whichever game runs";
  // Game 2's object still exists after this end, so the empty list below shows that frames and
  // mouse input follow the current id and not whichever objects are left.
  manager_.EndGame();
  calls_.clear();
  manager_.Update();
  manager_.MouseUp(0, 0, 1, 1);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(ManagerScreenTest, StartWindowLaysOutPerGameAndActsOnItsGame) {
  Start(3);
  EXPECT_EQ((TPoint{start_.X, start_.Y}), (TPoint{206, 44}));
  EXPECT_EQ(start_.W, 388);
  EXPECT_EQ(start_.StartButton->X, 123);
  EXPECT_EQ(start_.StartButton->W, 67);
  // Its own end frees game 3: the next start of 3 is laid out afresh.
  manager_.EndGame();
  Start(1);
  EXPECT_EQ((TPoint{start_.X, start_.Y}), (TPoint{225, 60}));
  EXPECT_EQ(start_.CloseButton->X, 338);
  manager_.EndGame();
  // Drops the "freed" notes of the two ended games, so the later comparison holds the button
  // actions alone.
  calls_.clear();

  // The same id with kind 1 moves the window from 206,44 to 245,60, so the layout depends on the
  // game's LayoutKind as well as on its id.
  Start(3, 1);  // the rabbits
  EXPECT_EQ((TPoint{start_.X, start_.Y}), (TPoint{245, 60}));
  EXPECT_EQ(start_.LeaveButton->X, 175);
  start_.ButtonClicked(KP_GameStartForm::kStartTag);
  EXPECT_FALSE(start_.Visible);
  // The start button has just hidden the window, so it is shown again before the close button is
  // tried.
  start_.Show();
  start_.ButtonClicked(KP_GameStartForm::kCloseTag);
  EXPECT_EQ(calls_, (std::vector<std::string>{"start", "leave"}));
  manager_.EndGame();
  calls_.clear();
  start_.Show();
  start_.ButtonClicked(KP_GameStartForm::kLeaveTag);
  EXPECT_TRUE(start_.Visible) << "no game object: the window stays";

  Start(24);
  EXPECT_FALSE(start_.Visible) << "the telescope hides it at once";
}

TEST_F(ManagerScreenTest, TheExitButtonTakesItsGamesPlaceAndLeaves) {
  Start(3);
  PrepareExitButton(3);
  EXPECT_EQ((TPoint{explain_.ExitButton->X, explain_.ExitButton->Y}), (TPoint{700, 500}));
  explain_.Show();
  // The click hides the window and tells the game to leave, but no "freed" follows: the object
  // stays until EndGame.
  explain_.ExitClicked();
  EXPECT_FALSE(explain_.Visible);
  EXPECT_EQ(calls_, std::vector<std::string>{"leave"});
}

TEST_F(ManagerScreenTest, AReportSendsTheResultAndKeepsTheGame) {
  Start(3);
  // Reporting only sends 57/1 with the result byte and stores the code. It doesn't end the game,
  // so the object must still be there afterwards.
  manager_.ReportResult(1);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 1})});
  EXPECT_NE(manager_.Game(3), nullptr);
  EXPECT_EQ(manager_.ResultCode, 1);
}

// A machine the mall started: its end sends the result again, shows the
// mall (which clears the flag) and asks for the points; other ends send nothing.
TEST_F(ManagerScreenTest, TheEndOfAGameFromTheMallGivesTheMallItsResult) {
  shops::TZK_ShoppingForm mall;
  // The false pass must run first: the true pass leaves the mall visible, which would break the
  // other pass's check that it stays hidden.
  for (const bool fromMall : {false, true}) {
    mall.StartedFromMall = fromMall ? 1 : 0;
    Start(8);
    manager_.ReportResult(1);
    // Discards the body sent by the report itself, so what is compared next was sent by the end.
    Taken();
    manager_.EndGame();
    const std::vector<std::string> expected =
        fromMall ? std::vector<std::string>{Bytes({57, 1, 1}), Bytes({34, 1, 0})} : std::vector<std::string>{};
    EXPECT_EQ(Taken(), expected) << fromMall;
    EXPECT_EQ(mall.StartedFromMall, 0) << fromMall;
    EXPECT_EQ(mall.Visible, fromMall ? 1 : 0) << fromMall;
    // A second end finds GameId 0 and must not send the result or the points request again.
    manager_.EndGame();
    EXPECT_TRUE(Taken().empty()) << "no game, nothing: " << fromMall;
  }
}

}  // namespace
}  // namespace minigames
