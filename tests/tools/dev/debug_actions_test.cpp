// The developer menu's actions: nothing without the developer switch or the
// button's right, the attribute commands' bodies for the player and his
// partners, the experience still needed, the number editor's reading, and
// the buttons that only flip a byte or keep a number.
#include "tools/dev/debug_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "base/user_settings.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/game_tables.h"
#include "net/messages/player/mark_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/local_player_maker.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace tools {
namespace {

using testkit::Bytes;

// Stands where the network queue would be and keeps each body whole and in sending order, so the
// tests can compare exact bytes.
struct Sink final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

constexpr uint32_t kDeveloperId = 5;  // staff kind 2: every right the menu asks for
constexpr uint32_t kPlayerId = 5000;  // no staff kind

// The fixture is itself the main form and the shell that the actions call. Bodies sent end up in
// the sink, and pointer and window requests in Calls, so between them a test sees what a button
// did.
class DebugActionsTest : public ::testing::Test, public seams::MainForm, public seams::RoadShell {
 protected:
  void SetUp() override {
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    net::RegisterMarkMessages(connect);
  }
  // The connection is a member of the fixture, while the pointer to it is global. It has to be
  // taken back here, or it would dangle once the test object is gone.
  void TearDown() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  // Signs in as the given staff or player id and writes that id's settings file. The settings
  // start empty each time, so a switch saved by an earlier call for the same id does not survive a
  // call with false.
  void Be(uint32_t id, bool developer) {
    player.Player().Id = static_cast<int32_t>(id);
    base::TUserSettings settings;
    if (developer) settings.SetValue("Developer", "DeveloperMode", "1");
    ASSERT_TRUE(settings.Save(roots.Files(), id));
  }
  std::vector<std::string> Click(TDebugButton button) {
    // Emptied first, so the result holds the bodies of this click only. Calls is not emptied and
    // grows over the whole test.
    sink.Bodies.clear();
    DebugClick(button, menu);
    return sink.Bodies;
  }

 public:
  platform::FileSystem* Files() override { return &roots.Files(); }
  void SetupMouse(uint8_t mode) override { Calls.push_back("mouse " + std::to_string(mode)); }
  // Every window is reported as hidden, so an action that toggles a window will ask for it to be
  // shown.
  bool WindowShown(std::string_view) override { return false; }
  void SetWindowVisible(std::string_view name, bool shown) override {
    Calls.push_back(std::string(name) + (shown ? " shown" : " hidden"));
  }
  void ShowWindow(std::string_view name) override { Calls.push_back(std::string(name) + " shown"); }

 protected:
  // Must stay above player, which is built from these files; members are constructed in the order
  // they are declared and destroyed in reverse.
  testkit::TempRoots roots;
  Sink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker player{&roots.Files()};
  base::ScopedService<seams::MainForm> shell{*this};
  base::ScopedService<seams::RoadShell> road{*this};
  TDebugMenuState menu;
  std::vector<std::string> Calls;
};

TEST_F(DebugActionsTest, RestoreSendsThePlayersCommand) {
  Be(kDeveloperId, true);
  player.Player().MaxHp = 1200;
  player.Player().MaxSp = 300;
  // After 8/2 come the row, 0 for the player himself, the number of pairs, and for each pair an
  // attribute number with a four-byte value, low byte first. 0x19 is 25 with 0x04B0 = 1200, 0x1A
  // is 26 with 0x012C = 300, and 0x42 is 66 with 200.
  EXPECT_EQ(Click(TDebugButton::Restore), std::vector<std::string>{Bytes({8, 2, 0, 3, 0x19, 0xB0, 0x04, 0, 0, 0x1A,
                                                                          0x2C, 0x01, 0, 0, 0x42, 0xC8, 0, 0, 0})});
  // The kept command leaves out the leading 8 and 2: row and pair count make 2 bytes, and three
  // pairs of 5 make 15.
  EXPECT_EQ(menu.AttrCommand.size(), 17u);
  // Partners in rows 2 and 5 follow the player's command, in row order; an
  // empty row (no NPC id) and an absent one are passed over.
  const struct {
    int32_t Row;
    int32_t NpcId;
    uint8_t Present;
    uint16_t MaxHp, MaxSp;
  } rows[] = {{5, 2002, 1, 500, 40}, {2, 2001, 1, 300, 20}, {3, 0, 1, 9, 9}, {7, 2003, 0, 9, 9}};
  // Row 5 is filled before row 2, so the order of the bodies below must come from the row numbers
  // and not from the order of filling.
  for (const auto& r : rows) {
    actors::TFollowNpc* f = player.Player().FollowerRow(r.Row);
    ASSERT_NE(f, nullptr);
    f->Id = r.NpcId;
    f->Present = r.Present;
    f->MaxHp = r.MaxHp;
    f->MaxSp = r.MaxSp;
  }
  const std::vector<std::string> sent = Click(TDebugButton::Restore);
  // One body for the player and one for each of the two partners that have both an id and the
  // present mark.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1], Bytes({8, 2}) + AttrCommand(2, {{25, 300}, {26, 20}, {66, 200}}));
  EXPECT_EQ(sent[2], Bytes({8, 2}) + AttrCommand(5, {{25, 500}, {26, 40}, {66, 200}}));
  // The experience command carries a negative need as it is.
  EXPECT_EQ(Bytes({8, 2}) + AttrCommand(0, {{36, -50}}), Bytes({8, 2, 0, 1, 0x24, 0xCE, 0xFF, 0xFF, 0xFF}));
}

TEST_F(DebugActionsTest, NothingWithoutTheSwitchOrTheRight) {
  struct Case {
    const char* Name;
    uint32_t Id;
    bool Developer;
    TDebugButton Button;
    bool Acts;
  };
  // The switch and the right are separate gates. TestMix needs no right, yet the switch still
  // holds it back; Restore needs both, so the switch alone is not enough for a plain player.
  const Case cases[] = {
      {"no switch", kDeveloperId, false, TDebugButton::Restore, false},
      {"no switch, no right needed", kDeveloperId, false, TDebugButton::TestMix, false},
      {"no right", kPlayerId, true, TDebugButton::Restore, false},
      {"no right needed", kPlayerId, true, TDebugButton::TestMix, true},
      {"both", kDeveloperId, true, TDebugButton::TestMix, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Be(c.Id, c.Developer);
    EXPECT_EQ(!Click(c.Button).empty(), c.Acts);
  }
  Be(kPlayerId, true);
  EXPECT_EQ(DebugRight(TDebugButton::Gold), 73);
  EXPECT_EQ(DebugRight(TDebugButton::GainExp), 71);
  EXPECT_EQ(DebugRight(TDebugButton::StarsOpen), 0);
}

// The experience still needed for the next level, from the formula table:
// E0 + L^X per level with E0 10 and X 1, so 221 up to level 13.
class ExpTables final : public actors::TSpriteWorld {
 public:
  // The formula file has to be written before it is loaded, and the world is published last, when
  // its tables are filled. An exponent of 1 keeps the sums easy to work out by hand.
  explicit ExpTables(testkit::TempRoots& roots) {
    testkit::FormulaValues values;
    values.Doubles = {{gamedb::TFormula::kExpExponentAt, 1.0}};
    values.ExpBase = 10;
    roots.Write("Data/Formula.Dat", testkit::FormulaFile(values));
    tables.Formula.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(this);
  }
  // Withdraws the global pointer before the tables it leads to are destroyed.
  ~ExpTables() override { actors::SetSpriteWorld(nullptr); }
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

TEST_F(DebugActionsTest, TheExperienceStillNeededComesFromTheTables) {
  ExpTables world(roots);
  Be(kDeveloperId, true);
  struct Case {
    uint8_t Level;
    int32_t Total;
    std::vector<std::string> Sent;
  };
  // Reaching level 13 takes 13 * 10 + (1 + ... + 13) = 130 + 91 = 221. At level 12 a total of 121
  // leaves 100 to go, and 271 is 50 past it, sent as -50 (0xFFFFFFCE). From level 0 the need is 10
  // + 1 = 11. At level 255 nothing is sent.
  const Case cases[] = {
      {12, 121, {Bytes({8, 2, 0, 1, 0x24, 100, 0, 0, 0})}},
      {12, 271, {Bytes({8, 2, 0, 1, 0x24, 0xCE, 0xFF, 0xFF, 0xFF})}},
      {0, 0, {Bytes({8, 2, 0, 1, 0x24, 11, 0, 0, 0})}},
      {255, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << int(c.Level) << " total " << c.Total);
    player.Player().Level = c.Level;
    // Attribute 36 is the running experience total, and the same number, 0x24, names it in the
    // command.
    player.Player().Attr36 = c.Total;
    EXPECT_EQ(Click(TDebugButton::GainExp), c.Sent);
  }
}

TEST_F(DebugActionsTest, TheNumberEditorsReading) {
  struct Case {
    const char* Text;
    // Empty means the text is no number, which keeps it apart from a typed 0.
    std::optional<int32_t> Value;
  };
  // Blanks may lead but not trail, and "$", "0x" or "X" starts a hex number. Hex may fill all 32
  // bits, so $FFFFFFFF reads as -1, and leading zeros do not count against its length, while
  // $100000000 needs a 33rd bit and is refused. Decimals must fit a signed 32-bit value, so
  // 2147483648 fails and -2147483648 passes.
  const Case cases[] = {
      {"001", 1},         {"255", 255},       {"$FF", 255},
      {"0xff", 255},      {"Xff", 255},       {"  -5", -5},
      {"+7", 7},          {"$FFFFFFFF", -1},  {"$000000001", 1},
      {"$100000000", {}}, {"256", 256},       {"1 ", {}},
      {"abc", {}},        {"", {}},           {"$", {}},
      {"-", {}},          {"2147483648", {}}, {"-2147483648", INT32_MIN},
      {"0", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadMenuNumber(c.Text), c.Value) << '"' << c.Text << '"';

  // The forced disconnection takes 1..255 only.
  Be(kDeveloperId, true);
  struct Code {
    const char* Text;
    std::string Sent;
  };
  // 0 and 256 are valid numbers to the reader above but outside what this button accepts, so they
  // send nothing, just like text that is no number.
  const Code codes[] = {{"001", Bytes({67, 1, 1})},
                        {"255", Bytes({67, 1, 255})},
                        {"$FF", Bytes({67, 1, 255})},
                        {"0", ""},
                        {"256", ""},
                        {"1 ", ""},
                        {"abc", ""},
                        {"", ""}};
  for (const Code& c : codes) {
    menu.ScriptEdit = c.Text;
    EXPECT_EQ(Click(TDebugButton::ForceDisconnect),
              c.Sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Sent})
        << c.Text;
  }
  // The test fight keeps a non-zero number and sends nothing.
  for (const char* text : {"0", "abc", "", "-5"}) {
    menu.ScriptEdit = text;
    EXPECT_TRUE(Click(TDebugButton::TestFight).empty());
  }
  EXPECT_EQ(menu.TestFightNo, -5);
}

TEST_F(DebugActionsTest, BytesFlippedAndPickModes) {
  Be(kDeveloperId, true);
  player::TPlayer& me = player.Player();
  // All eight bits are inverted, which is more than a switch between two values: 3 becomes 255 - 3
  // = 252. The stars button below differs, going between 0 and 1.
  for (auto [before, after] : {std::pair<uint8_t, uint8_t>{0, 255}, {255, 0}, {3, 252}}) {
    me.FightHold.Counter = before;
    Click(TDebugButton::Mining);
    EXPECT_EQ(me.FightHold.Counter, after);
  }
  Click(TDebugButton::StarsOpen);
  EXPECT_EQ(me.ShowAllStars, 1);
  Click(TDebugButton::StarsOpen);
  EXPECT_EQ(me.ShowAllStars, 0);
  Click(TDebugButton::Trade);
  Click(TDebugButton::PartnerTrade);
  Click(TDebugButton::BankGold);
  // These four send no body, and the exact list below shows that they ask nothing of the pointer
  // or the windows either.
  for (TDebugButton nothing : {TDebugButton::Skin, TDebugButton::BankItem, TDebugButton::Car, TDebugButton::Carpet})
    EXPECT_TRUE(Click(nothing).empty());
  EXPECT_EQ(Calls, (std::vector<std::string>{"mouse 9", "mouse 10", "TMoneyAccountForm shown"}));
}

}  // namespace
}  // namespace tools
