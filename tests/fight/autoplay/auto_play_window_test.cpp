// The remote controller's window and its two settings files: what Start
// corrects and sends, stopping by the player and by the server, the
// throw-away units' refusals, and the adv and sd files read back from the
// user folder only, with their version rules and the checks on every sd item.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/autoplay/auto_play_form.h"
#include "fight/autoplay/auto_play_peers.h"
#include "fight/autoplay/auto_play_seams.h"
#include "fight/autoplay/role_files.h"
#include "fight/field/fight_manage.h"
#include "fight/fight_seams.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/items.h"
#include "items/windows/extra_bag_form.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "platform/system/text_codec.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/fight_autoplay.h"
#include "seams/hud.h"
#include "seams/items_role_window.h"
#include "seams/shell.h"
#include "seams/shell_files.h"
#include "seams/widgets.h"
#include "skill_world_fixture.h"
#include "testkit/auto_play_files_writer.h"
#include "testkit/bytes.h"
#include "testkit/golden_image.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/text/editor.h"

namespace fight_tests {
namespace {

// Both settings files are named from this id through SdFilePath and AdvFilePath, so the tests find
// what the window wrote by passing the same id.
constexpr int32_t kId = 4242;
enum : uint16_t { kAutoPlayWindowPotion = 24001, kFurniture = 24002, kBound = 24003, kRemote = 24004, kPetA = 31001 };
// Items the throw-away units refuse, one per rule.
enum : uint16_t { kClass30 = 24010, kClass39, kWide, kFlag1, kFlag128, kType104, kType152, kType153 };

// Stands in for the chat and keeps what it is told. The text arrives as Big5 and is stored as
// UTF-8, so that it compares equal to the literals in this source. Lines and Styles grow together,
// but a test may clear Lines alone, after which their indexes no longer match.
struct Chat final : seams::Chat {
  void AddTalkLine(int32_t, const std::string& big5, int kind, int colour) override {
    Lines.push_back(platform::Big5ToUtf8(big5));
    Styles.push_back({kind, colour});
  }
  std::vector<std::pair<int, int>> Styles;  // channel kind, colour
  std::vector<std::string> Lines;
};

using testkit::Bytes;

// Gives every test a level 20 player, the item table below, the message handlers of the window and
// a fresh window registered with the harness. Tests change the player or the files first, then
// call the window and look at the sent bodies, the files and the notices.
class AutoPlayWindow : public SkillWorldFixture {
 protected:
  void SetUp() override {
    // Each row after the first four breaks a single rule of the throw-away units, so a refusal
    // points at that rule. The potion's effect value 130 with kind 25 is what its hint later shows
    // as Hp+30.
    roots.Write(gamedb::kItemFormat.Path,
                testkit::TableFile(
                    gamedb::kItemFormat,
                    {testkit::ItemRow({.Id = kAutoPlayWindowPotion, .NameUtf8 = "藥水", .Picture = 501, .Kind = 6})
                         .Set(gamedb::ItemOffset::EffectKind1, 25)
                         .Set(gamedb::ItemOffset::EffectValue1, 130),
                     testkit::ItemRow({.Id = kFurniture, .NameUtf8 = "椅子", .Class = 29}),
                     testkit::ItemRow({.Id = kBound, .NameUtf8 = "信物", .Flags = 2}),
                     testkit::ItemRow({.Id = kRemote, .NameUtf8 = "遙控器", .Type = 105}),
                     testkit::ItemRow({.Id = kClass30, .NameUtf8 = "雜物", .Class = 30}),
                     testkit::ItemRow({.Id = kClass39, .NameUtf8 = "雜物", .Class = 39}),
                     testkit::ItemRow({.Id = kWide, .NameUtf8 = "雜物", .Width = 2}),
                     testkit::ItemRow({.Id = kFlag1, .NameUtf8 = "雜物", .Flags = 1}),
                     testkit::ItemRow({.Id = kFlag128, .NameUtf8 = "雜物", .Flags = 128}),
                     testkit::ItemRow({.Id = kType104, .NameUtf8 = "雜物", .Type = 104}),
                     testkit::ItemRow({.Id = kType152, .NameUtf8 = "雜物", .Type = 152}),
                     testkit::ItemRow({.Id = kType153, .NameUtf8 = "雜物", .Type = 153})}));
    // The table must be written to the test folder before this load, since the load reads it back
    // through the same file system.
    world.tables.Item.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(&world);
    MakePlayer(kId).Level = 20;
    StartFightManager();
    StartProtocol();
    net::RegisterPlayerStateMessages(connect);
    net::RegisterItemMessages(connect);
    fight::RegisterAutoPlayWindowMessages(connect);
    AddPictures();
    window = new fight::TVX_AutoPlayForm;
    // Both sources are functions, so the window asks for the player and the files when it needs
    // them and keeps working if a test changes the player after SetUp.
    window->PlayerSource = [this] { return player.get(); };
    window->FilesSource = [this] { return &roots.Files(); };
    h.UI.Register(window);
    // These plans are set through a free function, not through the window, so they are put back to
    // fresh here. The byte-for-byte test of the sd file counts on both plans being untouched.
    fight::SetTwoRolePlans({player::RecAutoFightSetPlus::Fresh(), player::RecAutoFightSetPlus::Fresh()});
  }
  // The names are the keys the pictures are looked up by. "501" has to equal the potion's Picture
  // value in the item table, or its unit has nothing to draw.
  void AddPictures() {
    h.AddSolid("form_autoPlay_1", 263, 489, 0x2104);
    for (const char* button : {"Btn_OK_2", "Btn_Stop_2", "Btn_Close_2"}) h.AddSolid(button, 67, 25, 0x8410);
    h.AddSolid("Btn_PlusSet", 88, 25, 0x0410);
    h.AddSolid("btn_Check_1", 16, 16, 0xFFE0);
    h.AddSolid("btn_UnCheck_1", 16, 16, 0x4208);
    h.AddSolid("Btn_Close_S_1", 17, 17, 0xF81F);
    h.AddSolid("rail_w4", 96, 4, 0x0000);
    h.AddSolid("bar_w3", 10, 16, 0xFFFF);
    h.AddSolid("Main_Hp", 96, 4, 0xF800);
    h.AddSolid("Main_Sp", 96, 4, 0x001F);
    h.AddSolid("501", 30, 30, 0xFBE0);
  }
  // Editors are numbered from 1 as in the window, so n runs from 1 to 9.
  void SetEditor(int n, const char* text) { window->Editors[static_cast<size_t>(n)]->SetText(text); }
  // A file that does not exist comes back as an empty vector, so a size or content check fails
  // plainly instead of reading a missing value. Use UserFileExists to tell a missing file from an
  // empty one.
  std::vector<uint8_t> UserFile(const std::string& path) {
    return roots.Files().ReadUserFile(path, 100000).value_or(std::vector<uint8_t>{});
  }
  // With a limit of 0 the content does not matter: having a value at all is the answer.
  bool UserFileExists(const std::string& path) { return roots.Files().ReadUserFile(path, 0).has_value(); }
  // Returns the first queued body that decodes as a start message and skips others, such as the
  // state message sent before it. Clear the queue between two starts, or the older one is found
  // again.
  std::optional<testkit::AutoPlayStartBody> SentStart() {
    for (const std::string& b : queue.Bodies)
      if (auto start = testkit::DecodeAutoPlayStart(b)) return start;
    return std::nullopt;
  }

  Chat chat;
  base::ScopedService<seams::Chat> chatScope{chat};
  fight::TVX_AutoPlayForm* window = nullptr;
};

// Runs Start on a new window for each row and compares three results: the message sent, the texts
// left in the editors and the options in the window and the player.
TEST_F(AutoPlayWindow, StartCorrectsTheEditorsAndSendsTheSettings) {
  // Option n is bit n - 1 of the sent mask. All eleven on would be 0x7FF, and without option 7
  // (0x40) that is 0x7BF. A value of 0 takes its option along: value 5 clears 0x10 and gives
  // 0x7AF, value 6 clears 0x20 and gives 0x79F, value 7 clears option 8's 0x80 and gives 0x73F.
  struct Case {
    const char* Name;
    std::vector<std::pair<int, const char*>> Editors;
    // Position given to bar 1 before Start. It drives value 1: position 0 ends as 100 in editor 1
    // and in the message.
    int BarHp;
    // The mask, two packed pairs, then values 5 to 9. A pair is one percentage times 100000 plus
    // another, so 70 and 70 give 7000070. Value 1 is the upper part of the first pair, so 100
    // there gives 10000070.
    testkit::AutoPlayStartBody Sent;
    // Entry 0 is a filler that makes the index equal the editor's number. A corrected value is
    // written back into its editor, but the text "x" stays as typed although 0 is sent for it.
    std::array<const char*, 10> Shown;  // editors 1..9 afterwards
    bool Option5, Option8;
  };
  // Options 1..11 are on when the window is made, 7 off: mask 0x7BF.
  const std::vector<Case> cases = {
      {"defaults of the window",
       {},
       70,
       {0x7BF, 70 * 100000 + 70, 70 * 100000 + 70, 10, 10, 120, 1, 50},
       {"", "70", "70", "70", "70", "10", "10", "120", "1", "50"},
       true,
       true},
      {"value 5 empty: option 5 off, 0 sent",
       {{5, ""}},
       70,
       {0x7AF, 7000070, 7000070, 0, 10, 120, 1, 50},
       {"", "70", "70", "70", "70", "0", "10", "120", "1", "50"},
       false,
       true},
      {"value 9 below value 8 takes it",
       {{8, "20"}, {9, "10"}},
       70,
       {0x7BF, 7000070, 7000070, 10, 10, 120, 20, 20},
       {"", "70", "70", "70", "70", "10", "10", "120", "20", "20"},
       true,
       true},
      {"value 1 of 0 is 100",
       {},
       0,
       {0x7BF, 100 * 100000 + 70, 7000070, 10, 10, 120, 1, 50},
       {"", "100", "70", "70", "70", "10", "10", "120", "1", "50"},
       true,
       true},
      {"above 40000 is 40000",
       {{7, "99999"}},
       70,
       {0x7BF, 7000070, 7000070, 10, 10, 40000, 1, 50},
       {"", "70", "70", "70", "70", "10", "10", "40000", "1", "50"},
       true,
       true},
      {"value 7 of 0 switches option 8 off",
       {{7, "0"}},
       70,
       {0x73F, 7000070, 7000070, 10, 10, 0, 1, 50},
       {"", "70", "70", "70", "70", "10", "10", "0", "1", "50"},
       true,
       false},
      {"values 8 and 9 out of 1..50",
       {{8, "0"}, {9, "77"}},
       70,
       {0x7BF, 7000070, 7000070, 10, 10, 120, 1, 50},
       {"", "70", "70", "70", "70", "10", "10", "120", "1", "50"},
       true,
       true},
      {"a text that is not a number reads 0",
       {{6, "x"}},
       70,
       {0x79F, 7000070, 7000070, 10, 0, 120, 1, 50},
       {"", "70", "70", "70", "70", "10", "x", "120", "1", "50"},
       true,
       true},
  };
  for (const Case& c : cases) {
    // SentStart returns the first start it finds, so the one from the previous row has to go.
    queue.Bodies.clear();
    // A new window for each row brings back the default options and texts, so no row sees the
    // corrections of the one before. It is not registered with the harness, and the unique_ptr
    // frees it at the end of the pass.
    auto fresh = std::make_unique<fight::TVX_AutoPlayForm>();
    fresh->PlayerSource = [this] { return player.get(); };
    fresh->FilesSource = [this] { return &roots.Files(); };
    for (const auto& [n, text] : c.Editors) fresh->Editors[static_cast<size_t>(n)]->SetText(text);
    fresh->Bars[1]->SetPosition(c.BarHp);
    fresh->Start();
    // Has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(SentStart()) << c.Name;
    EXPECT_EQ(*SentStart(), c.Sent) << c.Name;
    for (int n = 1; n <= 9; ++n)
      EXPECT_EQ(fresh->Editors[static_cast<size_t>(n)]->Text, c.Shown[static_cast<size_t>(n)]) << c.Name << " " << n;
    EXPECT_EQ(fresh->Options[5] != 0, c.Option5) << c.Name;
    EXPECT_EQ(fresh->Options[8] != 0, c.Option8) << c.Name;
    // Start copies the corrected option to the player too, not just into the message and the
    // window.
    EXPECT_EQ(player->AutoPlaySettings.Bytes[5] != 0, c.Option5) << c.Name;
  }
}

TEST_F(AutoPlayWindow, StartSendsTheStateThenTheSettingsAndWritesBothFiles) {
  struct SystemWindow final : seams::Hud {
    void SaveSystemSettings() override { ++Saves; }
    int Saves = 0;
  } system;
  base::ScopedService<seams::Hud> systemScope{system};
  // Option 1 is on when the window is made, so one click switches it off. That is what makes the
  // last byte of the state message 7 here and 6 after the second click below.
  window->OptionClick(1);  // attack off
  window->Start();
  ASSERT_EQ(queue.Bodies.size(), 2u);
  // The order matters here: the state message is body 0 and the settings are body 1.
  EXPECT_EQ(queue.Bodies[0], Bytes({5, 18, 7}));
  EXPECT_EQ(queue.Bodies[1].size(), 20u);
  EXPECT_EQ(player->RemotePlay.Bytes[0], 1) << "automatic play is active";
  EXPECT_EQ(UserFile(testkit::SdFilePath(kId)).size(), 352u);
  EXPECT_EQ(UserFile(testkit::AdvFilePath(kId)).size(), 750u);
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(system.Saves, 1) << "the system settings, with the auto-reconnect switch, are saved";
  // Confirmed, the settings drive the supply tick: applied, the equipment
  // step ready to run, the listed items thrown away on its second frame.
  EXPECT_TRUE(player->AutoPlayFlags.Applied);
  EXPECT_EQ(player->AutoPlayFlags.DiscardState, 1);
  EXPECT_FALSE(player->AutoPlayFlags.EquipRunning || player->AutoPlayFlags.EquipDone);

  // Emptied so that Bodies[0] is the state message of the second start.
  queue.Bodies.clear();
  window->OptionClick(1);
  window->Start();
  EXPECT_EQ(queue.Bodies[0], Bytes({5, 18, 6})) << "6 while option 1 attacks";
}

// The refusal comes before anything else has an effect: no message is queued and no sd file is
// written.
TEST_F(AutoPlayWindow, RidingRefusesStart) {
  player->VehicleItemId = 1;
  window->Start();
  EXPECT_TRUE(queue.Bodies.empty());
  EXPECT_EQ(notices.Shown, (std::vector<std::string>{"使用交通工具中，不可使用遙控器 1500"}));
  EXPECT_FALSE(UserFileExists(testkit::SdFilePath(kId)));
}

TEST_F(AutoPlayWindow, OptionFourNeedsOptionThree) {
  // Options 3 and 4 both start on. Trace: click 3 gives 0 and 0, click 4 gives 1 and 1, click 2
  // changes neither.
  window->OptionClick(3);
  EXPECT_EQ(window->Options[3], 0);
  EXPECT_EQ(window->Options[4], 0) << "switching 3 off switches 4 off";
  window->OptionClick(4);
  EXPECT_EQ(window->Options[3], 1) << "switching 4 on switches 3 on";
  EXPECT_EQ(window->Options[4], 1);
  window->OptionClick(2);
  EXPECT_EQ(window->Options[3], 1) << "another option leaves both";
  // Written straight into the array, past OptionClick and its coupling of the two options. The
  // window now holds 4 on without 3, which Start has to correct by itself.
  window->Options[3] = 0;  // as a loaded file could leave it
  window->Start();
  EXPECT_EQ(player->AutoPlaySettings.Bytes[4], 0) << "Start forces 4 off without 3";
}

TEST_F(AutoPlayWindow, StoppingSendsTheStopAndTheServersStopSendsNothing) {
  window->Start();
  queue.Bodies.clear();
  window->StopAutoPlay();
  // Stopping sends 23/79 first and then the state message. Its last byte is 7 here although option
  // 1 is still on, unlike the 6 that Start sends with that option.
  EXPECT_EQ(queue.Bodies, (std::vector<std::string>{Bytes({23, 79}), Bytes({5, 18, 7})}));
  EXPECT_EQ(player->RemotePlay.Bytes[0], 0);

  window->Start();
  queue.Bodies.clear();
  // The server's stop carries the same two bytes as the player's. Answering it would send a stop
  // back for each one received, so the handler clears the active flag and sends nothing.
  ASSERT_TRUE(connect.DispatchMsg(Bytes({23, 79})));
  EXPECT_TRUE(queue.Bodies.empty()) << "the server's stop is not answered";
  EXPECT_EQ(player->RemotePlay.Bytes[0], 0);
}

// The controller's slot is busy while play runs, whether it was used from
// the bag or from the tool bag (slots 51..75 are its entries 1..25).
TEST_F(AutoPlayWindow, TheRemoteControllersToolBagEntryIsBusyWhilePlayRuns) {
  items::TItems items({[this] { return &world.tables; }, [] { return nullptr; }, [this] { return player.get(); }});
  items::TRW_Form tools(1);
  for (const uint8_t slot : {51, 53, 75}) {
    SCOPED_TRACE(slot);
    // Slot 51 is entry 1, slot 53 is entry 3 and slot 75 is entry 25, the last one.
    const size_t entry = slot - 50u;
    // Has to be set before Start, which marks the entry this slot points to. Stopping resets it to
    // 0, so each pass sets it again.
    items.Things.RemoteSlot = slot;
    window->Start();
    EXPECT_EQ(tools.Cells[entry]->BusyState, 10);
    window->StopAutoPlay();
    EXPECT_EQ(tools.Cells[entry]->BusyState, 0);
    EXPECT_EQ(items.Things.RemoteSlot, 0);
  }
  // 76 - 50 would be entry 26, one past the last, so Start must not touch a cell for it.
  items.Things.RemoteSlot = 76;  // beyond the tool bag: nothing is marked
  window->Start();
  for (size_t e = 1; e <= 25; ++e) EXPECT_EQ(tools.Cells[e]->BusyState, 0) << e;
}

TEST_F(AutoPlayWindow, LosingTheRemoteControllerStopsPlay) {
  base::ServiceSet installed;
  // The installer takes a connection as well. It gets one of its own here, so the handlers SetUp
  // registered on the fixture's connection stay as they are.
  net::TFConnect other;
  fight::InstallAutoPlaySeams(installed, other);
  window->Start();
  queue.Bodies.clear();
  // The stop is asked for through the installed service, as other parts of the game would do it,
  // and must send the same two messages as StopAutoPlay.
  base::Service<seams::FightAutoPlay>().StopRemotePlay();
  EXPECT_EQ(queue.Bodies, (std::vector<std::string>{Bytes({23, 79}), Bytes({5, 18, 7})}));
}

// The first world entry after a login (5/4, through the road) turns
// wandering off, except in the world an automatic reconnection entered:
// there play goes on as it was.
TEST_F(AutoPlayWindow, EnteringTheWorldStopsWanderingUnlessReconnecting) {
  struct Road final : seams::RoadShell {
    bool ReconnectRequested() override { return Requested; }
    bool Requested = false;
  } road;
  base::ScopedService<seams::RoadShell> roadScope{road};
  for (bool reconnecting : {false, true}) {
    SCOPED_TRACE(reconnecting ? "reconnecting" : "a plain entry");
    road.Requested = reconnecting;
    // OptionClick flips the option, so it is clicked only when wandering is off. Otherwise the
    // click would switch off what the test needs on.
    if (window->Options[2] == 0) window->OptionClick(2);
    // The player keeps a copy of the option apart from the window's, and ClearWander has to treat
    // both alike.
    player->AutoPlaySettings.Bytes[2] = 1;
    window->ClearWander();
    EXPECT_EQ(window->Options[2], reconnecting ? 1 : 0);
    EXPECT_EQ(player->AutoPlaySettings.Bytes[2], reconnecting ? 1 : 0);
  }
}

// The box shows and flips the shell's automatic-reconnection switch; while
// it is on, the shell writes its reconnection file, at the click and when
// the window shows.
TEST_F(AutoPlayWindow, TheReconnectBoxFlipsTheShellsSwitch) {
  struct Shell final : seams::ShellFiles {
    bool AutoReconnectOn() override { return On; }
    void SetAutoReconnect(bool on) override { On = on; }
    // Counts the call and reports success, since the count is above 0 from the first call on.
    bool SaveReconnectFile() override { return ++Saves > 0; }
    bool On = false;
    int Saves = 0;
  } shell;
  base::ScopedService<seams::ShellFiles> shellScope{shell};
  // The switch is off here, so showing the window must not write the file.
  window->Show();
  EXPECT_EQ(shell.Saves, 0);
  window->ReconnectBox->OnClick();
  EXPECT_TRUE(shell.On);
  EXPECT_EQ(shell.Saves, 1);
  window->ReconnectBox->OnClick();
  EXPECT_FALSE(shell.On);
  EXPECT_EQ(shell.Saves, 1) << "nothing is written while off";
  window->Hide();
  // Set directly and not by a click, so the rise from 1 to 2 saves can come only from Show.
  shell.On = true;
  window->Show();
  EXPECT_EQ(shell.Saves, 2);
}

TEST_F(AutoPlayWindow, ThrowAwayUnitsRefuseWhatTheyCannotTake) {
  struct Case {
    const char* Name;
    uint16_t Item;
    int Level;
    std::string Notice;  // empty: taken
  };
  const std::vector<Case> cases = {
      {"below level 10", kAutoPlayWindowPotion, 9, "等級未滿十級，無法使用該功能 2000"},
      {"furniture", kFurniture, 20, "該功能無法設定此項目 2000"},
      {"a flagged item", kBound, 20, "該功能無法設定此項目 2000"},
      {"item 34058", 34058, 20, "該功能無法設定此項目 2000"},
      {"class 30", kClass30, 20, "該功能無法設定此項目 2000"},
      {"class 39", kClass39, 20, "該功能無法設定此項目 2000"},
      {"more than one cell", kWide, 20, "該功能無法設定此項目 2000"},
      {"flag 1", kFlag1, 20, "該功能無法設定此項目 2000"},
      {"flag 128", kFlag128, 20, "該功能無法設定此項目 2000"},
      {"type 104", kType104, 20, "該功能無法設定此項目 2000"},
      {"type 152", kType152, 20, "該功能無法設定此項目 2000"},
      {"type 153", kType153, 20, "該功能無法設定此項目 2000"},
      {"level 10", kAutoPlayWindowPotion, 10, ""},
      {"a potion", kAutoPlayWindowPotion, 20, ""},
  };
  for (const Case& c : cases) {
    notices.Shown.clear();
    // Empties the unit first, so an id found in it afterwards was put there by this row and a
    // refusal leaves 0.
    window->ClearThrowUnit(1);
    player->Level = static_cast<uint16_t>(c.Level);
    window->DropThrowItem(1, c.Item);
    if (c.Notice.empty()) {
      EXPECT_TRUE(notices.Shown.empty()) << c.Name;
      EXPECT_EQ(window->ThrowIds[1], c.Item) << c.Name;
      EXPECT_EQ(platform::Big5ToUtf8(window->Units[1]->Hint), "藥水 Hp+30") << c.Name;
    } else {
      EXPECT_EQ(notices.Shown, (std::vector<std::string>{c.Notice})) << c.Name;
      EXPECT_EQ(window->ThrowIds[1], 0) << c.Name;
    }
  }
  // Unit 1 still holds the potion from the last row, and the level is still 20. An item may stand
  // in one unit only, so dropping it on unit 2 moves it.
  window->DropThrowItem(2, kAutoPlayWindowPotion);
  EXPECT_EQ(window->ThrowIds[1], 0) << "the same item leaves the other unit";
  EXPECT_EQ(window->ThrowIds[2], kAutoPlayWindowPotion);

  items::TItems items({[this] { return &world.tables; }, [] { return nullptr; }, [this] { return player.get(); }});
  items.Things.EnoughOnlineTime = false;
  notices.Shown.clear();
  // The level and the item are both acceptable here, so the refusal is due to the online time
  // alone. Unit 2 keeps its potion, which shows that a refused drop does not clear the other unit
  // first.
  window->DropThrowItem(3, kAutoPlayWindowPotion);
  EXPECT_EQ(notices.Shown, (std::vector<std::string>{"上線時間不足，無法使用該功能 2000"}));
  EXPECT_EQ(window->ThrowIds[3], 0) << "not enough time online";
  EXPECT_EQ(window->ThrowIds[2], kAutoPlayWindowPotion);
}

TEST_F(AutoPlayWindow, TheWindowAsDrawn) {
  // Entry n is option n and entry 0 is unused, so options 1, 3, 4, 6, 8 and 11 are on.
  player->AutoPlaySettings.Bytes = {0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1};
  player->AutoPlaySettings.SetValue(1, 80);
  player->AutoPlaySettings.SetValue(2, 40);
  player->AutoPlaySettings.SetValue(3, 250);  // above 100: shown as 70
  player->AutoPlaySettings.SetValue(4, 10);
  player->AutoPlaySettings.SetValue(5, 3);
  player->AutoPlaySettings.SetValue(6, 5);
  player->AutoPlaySettings.SetValue(7, 60);
  // Only the id is set, not the unit's own item. Show has to fill the unit from it, as checked
  // after the frame.
  window->ThrowIds[2] = kAutoPlayWindowPotion;
  window->Show();
  // The harness's 200 x 150 screen shows the bars, their percentages, the
  // range editors and boxes 4 and 5.
  window->SetPos(-20, -110);
  h.Frame();
  EXPECT_EQ(window->Units[2]->ItemId, kAutoPlayWindowPotion) << "the stored throw-away id is put back";
  // An empty string means the pixels match the stored picture. Any other text is printed by the
  // failed check.
  EXPECT_EQ(testkit::CompareWithGolden("auto_play_form", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()), "");
}

// ---- the files

TEST_F(AutoPlayWindow, StartWritesTheFilesByteForByte) {
  // Switches option 11 off, which takes bit 10 (0x400) out of the default 0x7BF and leaves the
  // 0x3BF expected in the file.
  window->OptionClick(11);
  SetEditor(5, "4");
  window->DropThrowItem(3, kAutoPlayWindowPotion);
  // The player's arrays count from 1 and the file's from 0: Options[1] is written as Options[0],
  // and HealThreshold[2] as Heals[1].
  player->AutoFightSet.Options[1] = 1;
  player->AutoFightSet.DefaultAction[1] = 10001;
  player->AutoFightSet.HealThreshold[2] = 55;
  window->Start();

  testkit::SdFile sd;
  sd.OptionMask = 0x3BF;
  // Entry n - 1 is editor n, so the 4 typed into editor 5 is the fifth value. The potion dropped
  // on unit 3 is likewise the third throw-away id.
  sd.Values = {70, 70, 70, 70, 4, 10, 120, 1, 50};
  sd.ThrowIds = {0, 0, kAutoPlayWindowPotion, 0, 0};
  for (testkit::SdFile::Plan& plan : sd.Plans) {
    // ProcTarget 1, HealTarget 4, 4, 0, ThresholdMode 1, FaintTarget 1.
    plan.Longs = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0, 1, 0, 0, 1};
  }
  EXPECT_EQ(UserFile(testkit::SdFilePath(kId)), sd.Bytes());

  testkit::AdvFile adv;
  adv.Roles[0].Options[0] = 1;
  adv.Roles[0].DefaultAction[0] = 10001;
  adv.Roles[0].Heals[1].Threshold = 55;
  // The test sets neither mode, so both 1s come from the player's fresh settings.
  adv.Roles[0].TargetMode = adv.Roles[0].StandMode = 1;
  EXPECT_EQ(UserFile(testkit::AdvFilePath(kId)), adv.Bytes());
}

TEST_F(AutoPlayWindow, TheSdFileIsReadBack) {
  testkit::SdFile sd;
  // 0x005 is bits 0 and 2, and option n is bit n - 1.
  sd.OptionMask = 0x005;  // options 1 and 3
  // The first seven become the player's values 1 to 7, and the last two become BagFirst and
  // BagLast.
  sd.Values = {40, 30, 20, 10, 5, 6, 300, 2, 40};
  sd.ThrowIds = {kAutoPlayWindowPotion, 0, 0, 0, 0};
  // Plan 1 of the file is the player's record 2, again a shift by one. The untouched plan 0 must
  // come back as record 1 with Active 0.
  sd.Plans[1].OptionMask = 0x1;
  sd.Plans[1].Longs[0] = 10001;
  roots.Write(testkit::SdFilePath(kId), sd.Bytes());
  window->LoadSdFile();
  const player::TAutoPlaySettings& s = player->AutoPlaySettings;
  EXPECT_EQ(s.Bytes[1], 1);
  EXPECT_EQ(s.Bytes[2], 0);
  EXPECT_EQ(s.Bytes[3], 1);
  EXPECT_EQ(s.Values(), (std::array<int32_t, 8>{0, 40, 30, 20, 10, 5, 6, 300}));
  EXPECT_EQ(s.BagFirst, 2);
  EXPECT_EQ(s.BagLast, 40);
  EXPECT_EQ(s.ThrowIds[1], kAutoPlayWindowPotion);
  EXPECT_EQ(s.Records[2].DefaultAction[1], 10001);
  EXPECT_EQ(s.Records[2].Active, 1);
  EXPECT_EQ(s.Records[1].Active, 0);
}

// The load fills the window while it reads and hands the settings to the player only once the
// whole file has proved good. A file that breaks midway therefore shows in the window but leaves
// the player's defaults in place.
TEST_F(AutoPlayWindow, AnSdFileCutOrBrokenStopsTheLoad) {
  testkit::SdFile sd;
  sd.OptionMask = 0x005;
  sd.Values = {40, 30, 20, 10, 5, 6, 300, 2, 40};
  std::vector<testkit::SdItem> badLength = sd.Items();
  badLength[3].Length = 3;
  std::vector<testkit::SdItem> bigByte = sd.Items();
  bigByte[16 + 9].Value = 256;  // the player's first ProcTarget
  struct Case {
    const char* Name;
    std::vector<uint8_t> File;
    bool ItemsShown;      // the window shows the options and editors read
    const char* Editor1;  // what editor 1 shows afterwards
  };
  auto oversize = sd.Bytes();
  // One byte above the limit of 360. Such a file is turned down before any item is read, so editor
  // 1 keeps its 70.
  oversize.resize(361, 0);
  const std::vector<Case> cases = {
      {"cut after item 40", sd.Bytes(41), true, "40"},
      {"a length of 3 at item 3 (value 1 read)", testkit::SdItemBytes(badLength), true, "40"},
      {"a byte field of 256", testkit::SdItemBytes(bigByte), true, "40"},
      {"longer than 360 bytes", oversize, false, "70"},
  };
  for (const Case& c : cases) {
    roots.Write(testkit::SdFilePath(kId), c.File);
    // Put back to 70 for each row, so a 40 seen afterwards was read from this row's file.
    window->Editors[1]->SetText("70");
    window->LoadSdFile();
    // The oversize row expects 0 although the row before it left option 1 on: the load clears the
    // options even when it then rejects the file.
    EXPECT_EQ(window->Options[1], c.ItemsShown ? 1 : 0) << c.Name;
    EXPECT_EQ(window->Editors[1]->Text, c.Editor1) << c.Name;
    EXPECT_EQ(player->AutoPlaySettings.Bytes[1], 0) << c.Name << ": the player keeps the defaults";
    EXPECT_EQ(player->AutoPlaySettings.Values()[1], 50) << c.Name;
    EXPECT_TRUE(UserFileExists(testkit::SdFilePath(kId))) << c.Name << ": a broken file is left alone";
  }
}

TEST_F(AutoPlayWindow, AdvFilesOfOtherVersionsAreDeleted) {
  struct Case {
    uint16_t Version;
    bool Notice;
  };
  for (const Case c : {Case{7, true}, Case{9, false}}) {
    chat.Lines.clear();
    testkit::AdvFile adv;
    adv.Version = c.Version;
    // An option that differs from the fresh settings, so the comparison with Fresh below proves
    // that nothing was taken from the rejected file.
    adv.Roles[0].Options[0] = 1;
    roots.Write(testkit::AdvFilePath(kId), adv.Bytes());
    window->LoadSettings();
    EXPECT_FALSE(UserFileExists(testkit::AdvFilePath(kId))) << c.Version;
    EXPECT_EQ(player->AutoFightSet, player::RecAutoFightSet::Fresh()) << c.Version;
    // The notice waits for the window to be shown. Showing it a second time must not repeat it,
    // hence the single line expected.
    window->Show();
    window->Hide();
    window->Show();
    const std::vector<std::string> once{"(系統提醒您):遙控器版本更新"};
    EXPECT_EQ(chat.Lines, c.Notice ? once : std::vector<std::string>{}) << c.Version;
    // A plain line (kind 10) in the default colour: the text carries its own
    // reminder prefix.
    if (c.Notice) {
      // Looks at the last style because the loop clears Lines but not Styles.
      EXPECT_EQ(chat.Styles.back(), (std::pair{10, 255})) << c.Version;
    }
  }
}

TEST_F(AutoPlayWindow, AShortAdvFileReadsZerosAndPartnerBlocksFindTheirRows) {
  // The partner stands in follower row 3, while its block in the file is number 2. The load must
  // match them by partner id: the block goes to PartnerAutoFightSets[3], and the block with id
  // 39999 finds no row and is dropped.
  actors::TFollowNpc& f = *player->Followers[3];
  f.Id = kPetA;
  f.Present = 1;
  f.PartnerNo = 2;
  testkit::AdvFile adv;
  adv.Roles[0].Options[0] = 1;
  adv.Roles[0].TargetMode = 2;
  adv.Roles[0].StandMode = 2;
  adv.Roles[2].PartnerId = kPetA;
  adv.Roles[2].ProcAction[0] = 20101;
  adv.Roles[5].PartnerId = 39999;  // a partner who left
  adv.Roles[5].ProcAction[0] = 20101;
  roots.Write(testkit::AdvFilePath(kId), adv.Bytes());
  window->LoadSettings();
  EXPECT_EQ(player->AutoFightSet.Options[1], 1);
  EXPECT_EQ(player->PartnerAutoFightSets[3].ProcAction[1], 20101);
  EXPECT_EQ(player->PartnerAutoFightSets[3].PartnerId, kPetA);
  // The rows other than 3 must stay fresh, row 2 and row 5 above all, since those are the block
  // numbers used in the file.
  for (size_t row : {1u, 2u, 4u, 5u}) EXPECT_EQ(player->PartnerAutoFightSets[row], player::RecAutoFightSet::Fresh());

  // 2 bytes of version and 67 of the first block make 69, which ends just before that block's last
  // byte, StandMode. The 2 written there is cut off and reads as 0, while TargetMode keeps its 2.
  roots.Write(testkit::AdvFilePath(kId), adv.Bytes(2 + 67));
  window->LoadSettings();
  EXPECT_EQ(player->AutoFightSet.Options[1], 1);
  EXPECT_EQ(player->AutoFightSet.TargetMode, 2);
  EXPECT_EQ(player->AutoFightSet.StandMode, 0) << "the missing last byte reads 0";
}

TEST_F(AutoPlayWindow, FilesInTheDataFolderAreNotRead) {
  testkit::SdFile sd;
  sd.OptionMask = 0x001;
  testkit::AdvFile adv;
  adv.Roles[0].Options[0] = 1;
  // The folder has to exist first, because an ofstream does not create directories.
  std::filesystem::create_directories(roots.Files().DataRoot() / "user");
  for (const auto& [path, bytes] :
       {std::pair{testkit::SdFilePath(kId), sd.Bytes()}, std::pair{testkit::AdvFilePath(kId), adv.Bytes()}}) {
    // The paths use a backslash after the folder name. What follows it is the bare file name,
    // which is then put under the data folder's own "user" directory.
    const std::string name = path.substr(path.find('\\') + 1);
    std::ofstream(roots.Files().DataRoot() / "user" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  window->LoadSdFile();
  window->LoadSettings();
  // Both options are 1 in the files, so a 0 shows that neither file was picked up.
  EXPECT_EQ(player->AutoPlaySettings.Bytes[1], 0);
  EXPECT_EQ(player->AutoFightSet.Options[1], 0);
}

TEST_F(AutoPlayWindow, DeletingARoleRemovesOnlyThatCharactersSdFile) {
  constexpr uint32_t kBase = 1000;
  // The second role's id is the base id plus 4500000, so base 1000 gives 4501000.
  const std::string first = testkit::SdFilePath(kBase), second = testkit::SdFilePath(kBase + 4500000);
  for (const std::string& path : {first, second, testkit::AdvFilePath(kBase + 4500000)})
    roots.Write(path, std::vector<uint8_t>{1, 2});
  // These two calls run while both files still exist, so the check after them shows that role
  // number 3 and a base id of 0 delete nothing here.
  window->DeleteRoleFile(kBase, 3);
  window->DeleteRoleFile(0, 2);
  EXPECT_TRUE(UserFileExists(first) && UserFileExists(second));
  window->DeleteRoleFile(kBase, 2);
  EXPECT_TRUE(UserFileExists(first));
  EXPECT_FALSE(UserFileExists(second));
  EXPECT_TRUE(UserFileExists(testkit::AdvFilePath(kBase + 4500000))) << "the adv file stays";
}

// 35/2's deletion reaches the window with the account's base id: an account
// number that is no id deletes nothing.
TEST_F(AutoPlayWindow, ARoleDeletionNamesTheFileByTheAccountsBaseId) {
  constexpr int32_t kBase = 1000;
  const std::string second = testkit::SdFilePath(kBase + 4500000);
  // 4501000 is brought back to its base 1000 before role 2 is worked out, so it names the same
  // file as 1000 does. Zero and the negative number must leave the file alone.
  for (int32_t no : {0, -kBase, kBase, kBase + 4500000}) {
    SCOPED_TRACE(no);
    // Written again for each number, since a pass that deletes it would otherwise leave nothing
    // for the next to check.
    roots.Write(second, std::vector<uint8_t>{1, 2});
    fight::DeleteRoleFiles(no, 2);
    EXPECT_EQ(UserFileExists(second), no <= 0);
  }
}

TEST_F(AutoPlayWindow, AfterAReconnectionTheRememberedSlotComesBack) {
  window->RememberedSlot = 7;
  // The test does not call Start itself, so the start message found below can come only from these
  // two seam calls.
  fightSeam->TakeAutoBattleRecords(kId);
  fightSeam->ApplyAutoPlaySettings();
  ASSERT_TRUE(SentStart()) << "the restart runs Start";
}

}  // namespace
}  // namespace fight_tests
