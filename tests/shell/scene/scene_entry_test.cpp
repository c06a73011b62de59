#include "shell/scene/scene_entry.h"
#include "seams/housing_goods.h"
#include "seams/housing_leisure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "chat/block_msg_list.h"
#include "community/letters/mailbox_forms.h"
#include "items/items.h"
#include "items/windows/park_form.h"
#include "media/pictures/archives/pack_directory.h"
#include "missions/dungeons.h"
#include "navigation_calls.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/road/small_group_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/actors_people.h"
#include "seams/chat.h"
#include "seams/chat_side.h"
#include "seams/community.h"
#include "seams/community_mail.h"
#include "seams/housing.h"
#include "seams/items.h"
#include "seams/shell.h"
#include "seams/shops.h"
#include "shell/frame/control_block.h"
#include "shell/login/login_hosts.h"
#include "shell/road/road_form.h"
#include "testkit/local_player_maker.h"
#include "testkit/map_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "trade/utensil_stall_form.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace shell {
namespace {

using Log = std::vector<std::string>;

#define REC(name) \
  void name() override { log.push_back(#name); }

// Every neighbour of scene entry at once, writing each call into one log so
// that the order across subsystems shows.
class Recorder final : public seams::MainForm,
                       public seams::RoadShell,
                       public shell::RoadForm,
                       public seams::Items,
                       public seams::Chat,
                       public seams::ChatSide,
                       public seams::People,
                       public seams::Housing,
                       public seams::HousingGoods,
                       public seams::HousingLeisure,
                       public seams::Community,
                       public seams::CommunityMail,
                       public seams::Shops,
                       public net::OutgoingSink {
 public:
  Log log;
  net::ControlFields* control = nullptr;
  net::ControlFields* Control() override { return control; }
  // Answers.
  bool soundOn = false, playerEnabled = false, smallMap = false;
  uint8_t memoryMode = 0;
  std::string throwIn;  // the call that faults

  // main form
  bool SoundOn() override { return soundOn; }
  void SetSystemVolume(uint8_t mode) override { log.push_back("SetSystemVolume " + std::to_string(mode)); }
  bool LoginMusicPlayerEnabled() override { return playerEnabled; }
  void StopLoginMusicPlayer() override {
    log.push_back("StopLoginMusicPlayer");
    throw std::runtime_error("player would not stop");  // ignored
  }
  REC(DisableLoginMusicPlayer)
  REC(StopLoginMusicStream)
  int32_t ChosenSlot() override { return 2; }
  void ClearSceneCounters() override { log.push_back("ClearSceneCounters"); }
  REC(FreeLoginBackground)
  void SetSceneTick(uint32_t tick) override { log.push_back("SetSceneTick " + std::to_string(tick)); }
  bool SmallMapChecked() override { return smallMap; }
  void StartTransition(uint8_t kind) override { log.push_back("StartTransition " + std::to_string(kind)); }
  void SetScreenRect(const TRect& r) override {
    log.push_back("SetScreenRect " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                  std::to_string(r.Right - r.Left) + "x" + std::to_string(r.Bottom - r.Top));
  }
  REC(ClearDelayedAction)
  REC(ClearSceneWindowFlag)
  uint8_t MemoryMode() override { return memoryMode; }
  void SetSceneStartTime(uint32_t tick) override { log.push_back("SetSceneStartTime " + std::to_string(tick)); }
  // homes' cabins and floor
  REC(ClearCabinsAndTowns)
  REC(CreateSpecialFloorHolder)
  // the dragged item
  REC(CancelDrag)
  // chat
  REC(ReloadTalkSettings)
  REC(RefreshInputBar)
  REC(RefreshChatWindows)
  // The blocked list asks for the login's server.
  net::LoginGate KeptLoginGate() override {
    log.push_back("KeptLoginGate");
    return gate;
  }
  platform::FileSystem* Files() override { return files; }
  net::LoginGate gate;
  platform::FileSystem* files = nullptr;
  void ResetOrganisationNotice() override {
    log.push_back("ResetOrganisationNotice");
    if (throwIn == "ResetOrganisationNotice") throw std::runtime_error("organisation notice");
  }
  REC(RedrawChatWindow)
  REC(HideInputBar)
  REC(HideChatWindow)
  void AddTalkLine(int32_t speaker, const std::string& big5, int channel, int colour) override {
    log.push_back("AddTalkLine " + std::to_string(speaker) + " " + std::to_string(channel) + " " +
                  std::to_string(colour) + " " + big5);
  }
  // people
  // The map tells its walk grid's size once it has read its member.
  void BuildCoarseGrid(int32_t columns, int32_t rows) override {
    log.push_back("people.BuildCoarseGrid " + std::to_string(columns) + "x" + std::to_string(rows));
    if (throwIn == "BuildCoarseGrid") throw std::runtime_error("bad map");
  }
  // homes
  void RenewFurnitureGrid(const seams::TFurnitureGridPlan& plan) override {
    log.push_back("RenewFurnitureGrid " + std::to_string(plan.CellWidth) + "x" + std::to_string(plan.CellHeight));
  }
  void CreateFurnitureDrawing(const std::string& picture) override {
    log.push_back("CreateFurnitureDrawing " + picture);
  }
  REC(PointDrawingAtFurniture)
  REC(PointDrawingAtBuildings)
  void ResetUtensils(uint32_t owner) override { log.push_back("ResetUtensils " + std::to_string(owner)); }
  REC(ClearPillars)
  REC(ClearInnFlag)
  REC(ClearStallCase)
  // community, boxes, shops
  REC(ResetEightTwelveCounter)
  REC(ResetItemMall)
  // the game connection's queue: group, sub-code, and the rest as text
  void NB_AddSedQueue(std::string body) override {
    log.push_back("send " + std::to_string(uint8_t(body[0])) + "/" + std::to_string(uint8_t(body[1])) +
                  (body.size() > 2 ? " " + body.substr(2) : ""));
  }
};

// The login's welcome mark and the connect answer's server text.
struct Welcome final : shell::TLoginHost {
  explicit Welcome(Log& log) : log_(log) {}
  bool WelcomeMarkSet() override { return mark; }
  net::LoginGate KeptLoginGate() override { return {0, 0, "Lake"}; }
  void ClearWelcomeMark() override {
    log_.push_back("ClearWelcomeMark");
    mark = false;
  }
  bool mark = false;
  Log& log_;
};

class SceneEntryMessageBoxLog final : public seams::MessageBox {
 public:
  void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

// Installs the recorder as every seam S for the life of the fixture.
template <class... S>
struct Installed {
  explicit Installed(Recorder& r) { (base::SetService<S>(&r), ...); }
  ~Installed() { (base::SetService<S>(nullptr), ...); }
};

class SceneEntry : public ::testing::Test {
 protected:
  SceneEntry() {
    roots.Write("sound\\soundtabel.txt", "header\r\nfirst\r\nsecond\r\n");
    ctrl.emplace(roots.Files());
    ctrl->PeerAddress = "10.1.2.3";
    rec.control = &*ctrl;
    net::SetFConnect(&protocol);
    net::RegisterSmallGroupMessages(protocol);
    for (int sub : {66, 52, 54}) {
      protocol.RegisterSender(net::MsgItem, sub, [](const net::SendCall& call) {
        net::BodyWriter body = call.NewBody();
        call.Queue(body);
      });
    }
    protocol.SetOutgoingSink(&rec);
    wasChosen = net::ServerChosen;
    net::ServerChosen = true;
    base::SetService<seams::MessageBox>(&boxes);
    // The maps the cases enter, told apart by the size of their walk grids.
    std::vector<testkit::PackMember> maps;
    for (const auto& [name, side] : {std::pair<const char*, uint16_t>{"10000.Map", 5}, {"7.Map", 7}})
      maps.emplace_back(name, testkit::WriteMap(testkit::MapDescription().WithGrid(side, side, 0)));
    roots.Write("Data\\Ground.MMG", testkit::WritePack(maps));
    ground.emplace(roots.Files(), "Data\\Ground.MMG");
    world::TMapResources resources;
    resources.Files = &roots.Files();
    resources.GroundPack = &*ground;
    world.CreateMap("", resources);
    world.SetViewOrigin(300, 200);
  }
  ~SceneEntry() override {
    base::SetService<seams::MessageBox>(nullptr);
    net::ServerChosen = wasChosen;
    net::SetFConnect(nullptr);
  }

  platform::TestClock clock{5000};
  platform::ScopedClock useClock{clock};
  testkit::TempRoots roots;
  // The local player 4242 in scene 10000, made before the recorder listens.
  testkit::LocalPlayerMaker maker;
  player::TPlayer& me = [this]() -> player::TPlayer& {
    player::TPlayer& p = maker.Player();
    p.Id = 4242;
    p.SceneNo = 10000;
    return p;
  }();
  Recorder rec;
  Installed<seams::MainForm, seams::RoadShell, shell::RoadForm, seams::Items, seams::Chat, seams::ChatSide,
            seams::People, seams::Housing, seams::HousingGoods, seams::HousingLeisure, seams::Community,
            seams::CommunityMail, seams::Shops>
      seams{rec};
  // Navigation is called directly: its owner notes the calls in the same log.
  navtest::NavigationCalls navigation{[this](const std::string& call) { rec.log.push_back(call); }};
  // The item managers, with no tables nor player: their bag grid and slot marks.
  items::TItems items{{}};
  platform::Surface surface{800, 600};
  std::optional<media::TNB_WmgData> ground;
  world::TWorld world{surface};
  Welcome welcome{rec.log};
  base::ScopedService<shell::TLoginHost> useWelcome{welcome};
  SceneEntryMessageBoxLog boxes;
  testkit::TalkBoxes talk;
  net::TFConnect protocol;
  missions::TDungeons dungeons{protocol, nullptr};
  bool wasChosen = false;
  std::optional<TFCtrl> ctrl;
  chat::TQo_BlockMsgList blocked;
};

// The whole entry on a plain scene: sound off, no welcome, small map unticked.
const Log kPlainEntry = {
    "StopLoginMusicStream",
    "people.BuildCoarseGrid 5x5",  // the map data\\10000.Map read
    "ReloadTalkSettings",
    "ClearSceneCounters",
    "FreeLoginBackground",
    "SetSceneTick 5000",
    "send 37/1 10.1.2.3",
    "RefreshWaymark",
    "RefreshInputBar",
    "RefreshChatWindows",
    "ClearMapFrame",
    "ClearSecondMapFrame",
    "HideWorldMiniMap",
    "KeptLoginGate",
    "StartTransition 2",
    "RenewFurnitureGrid 60x30",
    "CreateFurnitureDrawing \\Pic\\Grid.bmp",
    "PointDrawingAtFurniture",
    "PointDrawingAtBuildings",
    "ResetUtensils 4242",
    "ClearCabinsAndTowns",
    "ClearPillars",
    "SetScreenRect 730,500,49x49",
    "send 23/66",
    "send 23/52",
    "send 23/54",
    "ResetEightTwelveCounter",
    "ClearInnFlag",
    "ResetOrganisationNotice",
    "ClearDelayedAction",
    // the scene windows
    "RedrawChatWindow",
    "ClearSceneWindowFlag",
    "CreateSpecialFloorHolder",
    "ResetItemMall",
    "ClearStallCase",
    "SetSceneStartTime 5000",
};

TEST_F(SceneEntry, RunsEveryStepInOrderAndPutsThePlayerInTheWorld) {
  ctrl->Disconnected = 1;
  ctrl->SceneState = 2;
  me.ClickTarget = 7;  // a per-scene field of the player
  // The person manager's per-scene state.
  actors::THumManage& people = maker.Manager();
  people.Timers[50] = 1;
  people.SceneTableA[624] = people.SceneTableB[74] = people.SceneTable[261] = 1;
  people.SceneName = "old";
  uint8_t cell = 0;
  items.BagGrid.AddItem(30001, 1, cell);
  items.Things.SlotMarks[5].Express = 1;
  for (testkit::TalkBoxes::Box* box : {&talk.Ask, &talk.Talk})
    box->Ask(
        "?", 0, [] {}, [] {}, 0);
  ctrl->EnterScene();
  EXPECT_EQ(rec.log, kPlainEntry);
  EXPECT_EQ(world.ViewOrigin(), TPoint{}) << "the map is seen from its corner";
  EXPECT_EQ(me.LastScene, 10000);
  EXPECT_EQ(me.ClickTarget, 0) << "the player's per-scene state is reset";
  EXPECT_EQ(people.Timers[50], 0);
  EXPECT_EQ(people.SceneTableA[624] + people.SceneTableB[74] + people.SceneTable[261], 0);
  EXPECT_EQ(people.CurrentScene, 10000);
  EXPECT_EQ(people.SceneName, "") << "no scene table names the scene";
  EXPECT_EQ(items.BagGrid.Cell(cell).ItemId, 0) << "the item grids are emptied";
  EXPECT_EQ(items.Things.SlotMarks[5].Express, 0) << "the express marks are cleared";
  EXPECT_FALSE(talk.Ask.OnOk || talk.Talk.OnOk) << "the talk boxes were reset";
  EXPECT_EQ(ctrl->InWorld, 1);
  EXPECT_EQ(ctrl->Disconnected, 0);
  EXPECT_EQ(ctrl->SceneState, 0);
  EXPECT_EQ(ctrl->MusicTable[1], "first");
  EXPECT_EQ(ctrl->MusicTable[2], "second");
}

// The own utensil stall does not outlive the scene: the entry tells the
// server (23/66 above) and empties the stall window's slots.
TEST_F(SceneEntry, AnOpenUtensilStallIsWithdrawn) {
  trade::TVX_UtensilStallForm stall;
  stall.SlotBag[1] = 3;
  stall.Count = 1;
  stall.StallOpen = 1;
  stall.Income = 300;
  ctrl->EnterScene();
  EXPECT_EQ(stall.SlotBag[1], 0);
  EXPECT_EQ(stall.Count, 0);
  EXPECT_EQ(stall.StallOpen, 0);
  EXPECT_EQ(stall.Income, 0);
  EXPECT_NE(std::find(rec.log.begin(), rec.log.end(), "send 23/66"), rec.log.end());
}

// The house mailbox's writer does not outlive the scene: its editors empty
// and the mailbox's leave to write is withdrawn.
TEST_F(SceneEntry, TheHouseMailboxWriterIsEmptied) {
  community::TFurMailBoxForm mailbox;
  mailbox.AtMailbox = 1;
  mailbox.SendAllowed = true;
  mailbox.Recipient->SetText("friend");
  ctrl->EnterScene();
  EXPECT_EQ(mailbox.AtMailbox, 0);
  EXPECT_FALSE(mailbox.SendAllowed);
  EXPECT_TRUE(mailbox.Recipient->Text.empty());
}

// The car park's places of the last scene are not shown in the next.
TEST_F(SceneEntry, TheCarParkIsEmptied) {
  items::TParkForm park;
  park.ParkSlots[2]->ItemId = 40101;
  park.ParkSlots[2]->Visible = 1;
  ctrl->EnterScene();
  EXPECT_EQ(park.ParkSlots[2]->ItemId, 0);
  EXPECT_EQ(park.ParkSlots[2]->Visible, 0);
}

TEST_F(SceneEntry, EnteringAgainRepeatsEveryStepButMakesTheDrawingAndHolderOnce) {
  ctrl->EnterScene();
  rec.log.clear();
  ctrl->EnterScene();
  Log expected = kPlainEntry;
  std::erase(expected, "CreateFurnitureDrawing \\Pic\\Grid.bmp");
  std::erase(expected, "CreateSpecialFloorHolder");
  EXPECT_EQ(rec.log, expected);
}

TEST_F(SceneEntry, LoginMusicStopsAccordingToSoundAndPlayer) {
  struct Case {
    bool soundOn, playerEnabled;
    Log head;  // the calls before the map is read
  };
  const Case cases[] = {
      {false, true, {"StopLoginMusicStream"}},
      {true, false, {"SetSystemVolume 2", "StopLoginMusicStream"}},
      // the player's failure to stop is ignored and it is disabled all the same
      {true, true, {"SetSystemVolume 2", "StopLoginMusicPlayer", "DisableLoginMusicPlayer", "StopLoginMusicStream"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.soundOn) + std::to_string(c.playerEnabled));
    rec.log.clear();
    rec.soundOn = c.soundOn;
    rec.playerEnabled = c.playerEnabled;
    ctrl->EnterScene();
    ASSERT_GT(rec.log.size(), c.head.size());
    EXPECT_EQ(Log(rec.log.begin(), rec.log.begin() + c.head.size()), c.head);
    EXPECT_EQ(rec.log[c.head.size()], "people.BuildCoarseGrid 5x5");
  }
}

TEST_F(SceneEntry, DungeonSceneLoadsTheMapOfItsKind) {
  dungeons.AddDungeon(7, 1);
  me.SceneNo = missions::TDupMisManage::kFirstScene;
  ctrl->EnterScene();
  EXPECT_NE(std::find(rec.log.begin(), rec.log.end(), "people.BuildCoarseGrid 7x7"), rec.log.end())
      << "the map data\\7.Map read";
  // the scene number stays the scene's everywhere else
  EXPECT_EQ(me.LastScene, missions::TDupMisManage::kFirstScene);
}

// The entry loads the player's blocked list of the login's server (23 under
// the shared flag keeps its files in Server20); a second entry keeps the rows
// and never adds a second copy.
TEST_F(SceneEntry, TheBlockedListOfTheLoginsServerIsLoadedOnce) {
  rec.gate = {23, 1, "Lake"};
  rec.files = &roots.Files();
  const std::string line = chat::ScrambleBlockedLine("Moon=5002");
  roots.Write("user\\Server20\\BlkLst" + std::to_string(4242 ^ chat::kBlockedFileMask) + ".dat", line + "\r\n");
  for (int entry = 0; entry < 2; ++entry) {
    ctrl->EnterScene();
    ASSERT_EQ(blocked.List->Items, std::vector<std::string>{"Moon"});
    EXPECT_EQ(chat::BlockedIds(), std::vector<int32_t>{5002});
  }
  chat::ClearBlockedIds();
}

TEST_F(SceneEntry, SmallMapAndWelcomeComeInTheirPlaces) {
  rec.smallMap = true;
  welcome.mark = true;
  ctrl->EnterScene();
  const auto at = [&](const std::string& call) { return std::find(rec.log.begin(), rec.log.end(), call); };
  const auto small = at("ShowSmallMap");
  ASSERT_NE(small, rec.log.end());
  EXPECT_EQ(*(small - 1), "ClearMapFrame");
  EXPECT_EQ(*(small + 1), "ClearSecondMapFrame");
  const std::string greeting =
      "AddTalkLine 4242 0 255 " + base::Big5Text("歡迎來到[") + "Lake]" + base::Big5Text("伺服器");
  const auto line = at(greeting);
  ASSERT_NE(line, rec.log.end());
  EXPECT_EQ(*(line - 1), "HideWorldMiniMap");
  EXPECT_EQ(*(line + 1), "ClearWelcomeMark");
  EXPECT_EQ(*(line + 2), "KeptLoginGate");
  // the mark is cleared: the next entry greets no more
  rec.log.clear();
  ctrl->EnterScene();
  EXPECT_TRUE(std::none_of(rec.log.begin(), rec.log.end(),
                           [](const std::string& call) { return call.starts_with("AddTalkLine"); }));
}

TEST_F(SceneEntry, AGuardedResetFaultsAloneWhileOtherFaultsEndTheEntry) {
  testkit::LogCapture logs;
  rec.throwIn = "ResetOrganisationNotice";
  ctrl->EnterScene();
  // the organisation notice's reset faulted; everything after it still ran
  EXPECT_EQ(rec.log, kPlainEntry);
  EXPECT_EQ(
      std::count_if(logs.Lines().begin(), logs.Lines().end(),
                    [](const std::string& line) { return line.find("organisation notice") != std::string::npos; }),
      1);

  // a fault outside the guards leaves the entry: the receive queue logs it
  rec.throwIn = "BuildCoarseGrid";
  rec.log.clear();
  EXPECT_THROW(ctrl->EnterScene(), std::runtime_error);
  EXPECT_EQ(rec.log.back(), "people.BuildCoarseGrid 5x5");
}

TEST_F(SceneEntry, HideMainPanelsKeepsTheMiniMapsInShortMemory) {
  const Log common = {"HideInputBar", "HideChatWindow", "CancelDrag"};
  for (uint8_t mode : {0, 1, 2}) {
    SCOPED_TRACE(int(mode));
    rec.log.clear();
    rec.memoryMode = mode;
    ctrl->HideMainPanels();
    Log expected = common;
    if (mode != 2) expected.push_back("HideMiniMaps");
    expected.push_back("HideMapFrame");
    EXPECT_EQ(rec.log, expected);
  }
}

}  // namespace
}  // namespace shell
