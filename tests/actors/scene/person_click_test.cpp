// The left click on a person: the near and far rule for event NPCs, the
// pending choices a clicked player is offered, and the refusals of riding,
// vehicles and cabins, each seen as one line in a log of the neighbours' calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/text_codec.h"
#include "seams/chat.h"
#include "seams/chat_side.h"
#include "seams/community.h"
#include "seams/community_team.h"
#include "seams/events.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/housing_leisure.h"
#include "seams/hud_hotkeys.h"
#include "seams/minigames.h"
#include "seams/navigation.h"
#include "seams/player_partners.h"
#include "seams/player_scene.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"
#include "seams/player_vehicles.h"
#include "seams/shell.h"
#include "seams/tools.h"
#include "seams/trade.h"
#include "seams/widgets.h"
#include "testkit/named_tables.h"
#include "testkit/notice_boxes.h"
#include "testkit/talk_boxes.h"
#include "testkit/widget_harness.h"
#include "widgets/pointer/pointer.h"
#include "world/map_object.h"

namespace actors {
namespace {

using Lines = std::vector<std::string>;

// Drives the manager's single click, double click and join question against fakes of the
// neighbouring services, which write their calls into one shared log. A test sets the state of the
// player, the fakes and the map, sends a pick code, and compares the log line by line, so both the
// calls and their order are fixed. Refusal tests switch on several reasons at once and remove them
// one after another, which shows which reason is checked first. Marks, the pointed code and the
// remembered NPC leave no log line and are read from the objects directly.
constexpr uint16_t kRidingSkillId = 14023, kRidingSkillKey = 37;

// The game's texts are Big5; they are converted here so that the log can be compared with the
// UTF-8 literals in the tests.
std::string Utf8Notice(const std::string& big5) { return "notice " + platform::Big5ToUtf8(big5); }

// One log shared by reference among the fakes. Calls to different services land in a single
// sequence, which is what lets a test check the order between, say, a skill and a trade.
struct Neighbours {
  Lines Log;
  void Add(std::string line) { Log.push_back(std::move(line)); }
  std::string Num(uint32_t n) { return std::to_string(n); }
};

// One object answers for five player services, so a value set once in a test, such as the scene or
// the partner rows, is seen the same through each of them.
struct FakePlayer final : seams::PlayerValues,
                          seams::PlayerSkills,
                          seams::PlayerScene,
                          seams::PlayerPartners,
                          seams::PlayerVehicles {
  explicit FakePlayer(Neighbours& n) : n(n) {}
  Neighbours& n;
  uint16_t SceneNo = 10101, Target = 0;
  uint8_t Room = 0;
  bool Stall = false, Locked = false, Remote = false, PoseWaits = false, Talked = true, RidingSkill = true;
  uint32_t MainPartner = 0;
  // Rows is keyed by the local player's partner row, OthersPartners by the slot of the other
  // player who owns the partner.
  std::map<int, MenuPerson> Rows, OthersPartners;
  std::vector<uint32_t> Team;
  std::vector<uint32_t> PartnerIds;  // rows 1..
  // A row left empty (0) counts no partner: rows keep their partners when one leaves.
  uint8_t PartnerCount() override {
    return static_cast<uint8_t>(PartnerIds.size() - std::count(PartnerIds.begin(), PartnerIds.end(), 0u));
  }
  // Rows count from 1, so row 1 reads index 0. A row outside the list gives 0, the same answer as
  // an empty row.
  uint32_t PartnerId(int row) override {
    return row >= 1 && row <= static_cast<int>(PartnerIds.size()) ? PartnerIds[static_cast<size_t>(row - 1)] : 0;
  }
  uint16_t Scene() override { return SceneNo; }
  uint8_t HouseMode() override { return Room; }
  bool StallOpen() override { return Stall; }
  bool EventLocked() override { return Locked; }
  bool RemoteControl() override { return Remote; }
  bool PosePending() override { return PoseWaits; }
  uint16_t ClickTarget() override { return Target; }
  // Stored without a log line; tests read Target to see whether an NPC is remembered or forgotten.
  void SetClickTarget(uint16_t slot) override { Target = slot; }
  void WalkToNpc(int slot) override { n.Add("walk to npc " + std::to_string(slot)); }
  void StartAutoGather(uint8_t slot) override { n.Add("gather " + std::to_string(slot)); }
  void StartNpcRest(int slot) override { n.Add("rest with npc " + std::to_string(slot)); }
  bool FirstTalkDone() override { return Talked; }
  void SetFirstTalkDone() override { Talked = true; }
  uint32_t MainPartnerId() override { return MainPartner; }
  // The riding skill (14023) is number kRidingSkillKey of the skill table.
  bool LearnedSkill(uint16_t key) override { return RidingSkill && key == kRidingSkillKey; }
  void FaceActivePartner() override { n.Add("face partner"); }
  // The id is built from the row, so a window's speaker tells which row was asked for: row 2
  // speaks as 7002.
  std::optional<seams::TTalkPerson> PartnerSpeaker(int row) override {
    n.Add("speaker " + std::to_string(row));
    seams::TTalkPerson speaker;
    speaker.Id = speaker.NpcId = static_cast<uint16_t>(7000 + row);
    speaker.PersonKind = 3;
    return speaker;
  }
  void BoardVehicle(int slot) override { n.Add("board " + std::to_string(slot)); }
  uint8_t CurrentPartnerSlot() override { return 1; }
  bool IsTeamMember(uint32_t id) override { return std::find(Team.begin(), Team.end(), id) != Team.end(); }
  // An unset row gives no person. The count is checked first because operator[] on the map would
  // otherwise create an entry for it.
  std::optional<MenuPerson> PartnerMenuPerson(int row) override {
    return Rows.count(row) ? std::optional(Rows[row]) : std::nullopt;
  }
  std::optional<MenuPerson> ActivePartnerOf(int slot) override {
    return OthersPartners.count(slot) ? std::optional(OthersPartners[slot]) : std::nullopt;
  }
  void MarkPartnerPicked(int row) override { n.Add("picked row " + std::to_string(row)); }
  void MarkOtherPartnerPicked(int slot) override { n.Add("picked partner of " + std::to_string(slot)); }
  void MarkVehiclePicked(int slot) override { n.Add("picked vehicle " + std::to_string(slot)); }
};

struct FakeFight final : seams::Fight {
  explicit FakeFight(Neighbours& n) : n(n) {}
  Neighbours& n;
  // Set by the tests alone: neither picking a target nor cancelling resets it, so a skill stays
  // pending over several clicks until the test turns it off.
  bool SkillWaits = false;
  bool SkillUsePending() override { return SkillWaits; }
  void CancelPendingSkill() override { n.Add("skill cancelled"); }
  // The mode and the owner are logged as well as the target: a player is picked with mode 2 and
  // owner 0, a partner with mode 4 and its owner's id.
  void PickSkillTarget(uint8_t mode, uint32_t id, uint32_t owner) override {
    n.Add("skill mode " + std::to_string(mode) + " on " + n.Num(id) + "/" + n.Num(owner));
  }
  void OfferFightTarget(uint32_t id) override { n.Add("pk join watch " + n.Num(id)); }
  void OfferNpcFightTarget(int slot, uint32_t id) override {
    n.Add("npc pk " + std::to_string(slot) + " " + n.Num(id));
  }
  void RequestPartnerPk(uint32_t id, uint32_t owner) override { n.Add("partner pk " + n.Num(id) + "/" + n.Num(owner)); }
  bool Locked = false;
  bool FightRequestLocked() override { return Locked; }
  void RequestPointedPk(uint32_t playerId) override { n.Add("pointed pk " + n.Num(playerId)); }
};

struct FakeRest final : seams::Community,
                        seams::CommunityTeam,
                        seams::Trade,
                        seams::Tools,
                        seams::Guild,
                        seams::HudHotKeys,
                        seams::Navigation,
                        seams::MiniGames,
                        seams::Chat,
                        seams::ChatSide {
  explicit FakeRest(Neighbours& n) : n(n) {}
  Neighbours& n;
  // The mode and the running flag are separate answers, so a test can switch on either one without
  // the other.
  uint8_t GameMode = 0;
  bool Game = false, Quiz = false, Arena = false;
  bool ConundrumShown() override { return Quiz; }
  bool InRoyaleArena() override { return Arena; }
  void SetWhisperTarget(uint32_t id) override { n.Add("whisper " + n.Num(id)); }
  void SetNewerWhisperTarget(uint32_t id) override { n.Add("side whisper " + n.Num(id)); }
  void OpenNpcJoinQuestion(int32_t target, const std::string& big5) override {
    n.Add("join " + std::to_string(target) + " " + platform::Big5ToUtf8(big5));
  }
  void OfferFriendTarget(uint32_t id) override { n.Add("friend " + n.Num(id)); }
  void OfferTeamTarget(uint32_t id) override { n.Add("team " + n.Num(id)); }
  void SetRidingPartner(int row) override { n.Add("riding menu " + std::to_string(row)); }
  void RideChosenPartner() override { n.Add("ride"); }
  void RidingMenuDefault() override { n.Add("no ride"); }
  void OfferTradeTarget(uint32_t id) override { n.Add("trade " + n.Num(id)); }
  void OfferGmPick(uint32_t id) override { n.Add("gm " + n.Num(id)); }
  void InviteSelected(uint32_t id, bool) override { n.Add("invite " + n.Num(id)); }
  void ApplyPendingToSelf() override { n.Add("hot key on self"); }
  void ApplyPendingToPartner(int32_t row) override { n.Add("hot key on partner row " + std::to_string(row)); }
  void DropPending() override { n.Add("hot key dropped"); }
  void OpenTransmission(uint8_t fuel) override { n.Add("transmission " + std::to_string(fuel)); }
  // The usual 1500 ms is left out of the line; another duration is appended, as in "notice X
  // 3000", so a notice with an unexpected time fails the comparison.
  void ShowText(const std::string& big5, int32_t ms) {
    n.Add(Utf8Notice(big5) + (ms == 1500 ? "" : " " + std::to_string(ms)));
  }
  bool MiniGameRunning() override { return Game; }
  uint8_t MiniGameMode() override { return GameMode; }
};

struct FakeEvents final : seams::Events {
  explicit FakeEvents(Neighbours& n) : n(n) {}
  Neighbours& n;
  // AddNpc raises this to the highest slot in use, so it is an upper bound for slots and not the
  // number of NPCs when slots are skipped: a lone NPC in slot 7 gives 7.
  int Count = 0;
  bool Script = false, Busy2 = false;
  int NpcCount() override { return Count; }
  void TalkToClickedNpc() override { n.Add("talk"); }
  bool ScriptRunning() override { return Script; }
  bool SecondBusy() override { return Busy2; }
  void SetBusy() override { n.Add("event busy"); }
};

struct FakeHousing final : seams::HousingLeisure {
  explicit FakeHousing(Neighbours& n) : n(n) {}
  Neighbours& n;
  // Keyed by cabin slot; a slot without an entry answers that there is no cabin.
  std::map<int32_t, CabinPlace> Cabins;
  std::optional<CabinPlace> Cabin(int32_t slot) override {
    return Cabins.count(slot) ? std::optional(Cabins[slot]) : std::nullopt;
  }
  void ClearCabinPicks() override { n.Add("cabin picks cleared"); }
  void MarkCabinPicked(int32_t slot) override { n.Add("picked cabin " + std::to_string(slot)); }
  void EnterCabin(uint32_t owner, uint16_t id) override { n.Add("enter cabin " + n.Num(owner) + " " + n.Num(id)); }
};

struct FakeForm final : seams::MainForm {
  // Entered starts as true because a click does nothing at all before the role has entered.
  bool Entered = true, Side = false;
  bool SideFormVisible() override { return Side; }
  uint8_t Cursor = 0;
  bool RoleEntered() override { return Entered; }
  uint8_t PointerMode() override { return Cursor; }
};

// Starts from a state in which an ordinary click goes through: standing, normal body, open ground,
// role entered, riding skill known. Each test then changes just what it is about.
class PersonClick : public ::testing::Test {
 protected:
  PersonClick() {
    net::SetFConnect(&connect);
    SetHumManage(&manager);
    manager.MapSource = [this] { return &map; };
    map.Grid.resize(world::kGridCells + 1);
    // With open ground in each cell the terrain refuses nothing until a test changes a cell.
    for (auto& column : map.Grid) column.fill(world::kOpenGround);
    THuman& me = manager.LocalPlayer();
    me.Id = 5000;  // ids 100..200 are game masters
    me.MapX = 1000, me.MapY = 1000;
    // Standing is needed for an NPC talk and body kind 3 for riding; tests set either to 0 to get
    // the other outcome.
    me.Standing = 1;
    me.BodyKind = 3;
    // Links the skill's id to its table number, because LearnedSkill is asked by number: 14023 is
    // found as 37, the one key the fake player knows.
    tables.LoadSkills({{kRidingSkillId, kRidingSkillKey}});
  }
  // Both globals point at members of this fixture, so they are cleared here, before those members
  // are destroyed.
  ~PersonClick() override {
    SetHumManage(nullptr);
    net::SetFConnect(nullptr);
  }

  // Offsets are relative to the local player. The person gets number 1500 + slot, which is also
  // its pick code: slot 4 is clicked as 1504. The manager is handed a raw pointer while the
  // fixture owns the object; the unique_ptr keeps its address fixed when the vector grows, and an
  // NPC replaced in its slot lives on until the test ends.
  THuman& AddNpc(int32_t slot, int32_t dx, int32_t dy, int32_t id = 12345) {
    auto& npc = npcs.emplace_back(std::make_unique<THuman>(1500 + slot));
    npc->Id = id;
    npc->Kind = 3;
    npc->MapX = manager.LocalPlayer().MapX + dx;
    npc->MapY = manager.LocalPlayer().MapY + dy;
    manager.SetEventNpc(slot, npc.get());
    events.Count = std::max(events.Count, slot);
    return *npc;
  }
  // The player object belongs to the manager, and the id is set through it rather than on the
  // returned person. The count is refreshed last, after the slot has its id.
  THuman& AddPlayer(int32_t slot, int32_t id) {
    THuman& p = manager.EnsurePlayer(slot);
    manager.SetPlayerId(slot, id);
    manager.UpdateCount();
    return p;
  }
  // A press with the pick code under the pointer; the log from there on.
  Lines Click(int32_t code) {
    n.Log.clear();
    manager.SetHovered(code);
    manager.ClickHovered();
    // The clearing of the cabin marks is housekeeping; it is left out so that the expected logs
    // show just what the clicked target led to.
    Lines seen;
    for (const std::string& line : n.Log)
      if (line != "cabin picks cleared") seen.push_back(line);
    return seen;
  }

  // Declared first because the fakes below bind a reference to it; members are built in this order
  // and destroyed in reverse.
  Neighbours n;
  net::TFConnect connect;
  THumManage manager;
  platform::Surface surface{800, 600};
  world::TMap map{surface, "", world::TMapResources{}};
  std::vector<std::unique_ptr<THuman>> npcs;
  FakePlayer player{n};
  FakeFight fight{n};
  FakeRest rest{n};
  FakeEvents events{n};
  FakeHousing housing{n};
  FakeForm form;
  // The registrations come after the fakes, so they are destroyed before the objects they refer
  // to. The same player is registered once for each interface it implements.
  base::ScopedService<seams::PlayerValues> s1Values{player};
  base::ScopedService<seams::PlayerSkills> s1Skills{player};
  base::ScopedService<seams::PlayerScene> s1Scene{player};
  base::ScopedService<seams::PlayerPartners> s1Partners{player};
  base::ScopedService<seams::PlayerVehicles> s1Vehicles{player};
  base::ScopedService<seams::Fight> s2{fight};
  base::ScopedService<seams::Community> s3{rest};
  base::ScopedService<seams::CommunityTeam> s3Team{rest};
  base::ScopedService<seams::Trade> s4{rest};
  base::ScopedService<seams::Tools> s5{rest};
  base::ScopedService<seams::Guild> s6{rest};
  base::ScopedService<seams::HudHotKeys> s7{rest};
  base::ScopedService<seams::Navigation> s8{rest};
  testkit::NoticeBoxes s9{rest};
  testkit::TalkBoxes boxes;
  // The transmission's fuel item (fuel 1) and the cabin, by name.
  testkit::NamedTables tables{{{48013, ""}, {36002, "小木屋"}}, {}};
  widgets::TMouseInfo mouse;
  testkit::UsePointer s12{mouse};
  base::ScopedService<seams::MiniGames> s13{rest};
  base::ScopedService<seams::Events> s14{events};
  base::ScopedService<seams::HousingLeisure> s15{housing};
  base::ScopedService<seams::MainForm> s16{form};
  base::ScopedService<seams::Chat> s17{rest};
  base::ScopedService<seams::ChatSide> s17Side{rest};
};

TEST_F(PersonClick, AnNpcIsNearWithin170PixelsOnBothAxes) {
  struct Case {
    int32_t Dx, Dy;
    uint16_t Scene;
    uint8_t Room;
    bool Near;
  };
  // The limit is inclusive: 170 is near and 171 on one axis is far. Scene 10991 widens it to 250.
  // In scene 12064, and in scene 63600 with house mode 5, an NPC at 900 is still near, while house
  // mode 2 in that same scene keeps it far.
  const Case cases[] = {
      {170, 170, 10101, 0, true}, {-170, -170, 10101, 0, true}, {171, 0, 10101, 0, false},
      {0, -171, 10101, 0, false}, {250, 250, 10991, 0, true},   {251, 0, 10991, 0, false},
      {900, 900, 12064, 0, true}, {900, 900, 63600, 5, true},   {900, 900, 63600, 2, false},
  };
  for (const Case& c : cases) {
    player.SceneNo = c.Scene;
    player.Room = c.Room;
    const THuman& npc = AddNpc(1, c.Dx, c.Dy);
    EXPECT_EQ(manager.NpcNear(npc), c.Near) << c.Dx << "," << c.Dy << " in " << c.Scene;
  }
}

TEST_F(PersonClick, AFarNpcIsWalkedToAndAsecondClickSaysItIsTooFar) {
  // 171 is one pixel past the limit, the smallest distance that makes the click a walk.
  AddNpc(4, 171, 0, 777);
  EXPECT_EQ(Click(1504), (Lines{"walk to npc 4"}));
  EXPECT_EQ(player.Target, 4);
  EXPECT_EQ(npcs.back()->Picked, 1);
  // The first click stored slot 4 as the target. Clicking the same far NPC again finds it there,
  // reports the distance instead of walking once more, and forgets it.
  EXPECT_EQ(Click(1504), (Lines{"notice 距離太遠"}));
  EXPECT_EQ(player.Target, 0);
  // Asked again without messages (a retry after the walk): silent.
  player.Target = 4;
  n.Log.clear();
  mouse.Walk.ButtonHeld = 1;
  // The second argument 0 asks for no messages, so the same refusal that gave a notice above
  // leaves the log empty.
  manager.HumanClicked(*npcs.back(), 0);
  EXPECT_TRUE(n.Log.empty());
  EXPECT_EQ(mouse.Walk.ButtonHeld, 0) << "the hold-to-walk ends";
  EXPECT_EQ(player.Target, 0);

  // Near, standing, with the normal cursor: the pending NPC choices, then the
  // talk, the pending pose ended and the remembered NPC forgotten; an NPC in
  // reach is offered the rest (the player refuses it without a resting item).
  AddNpc(5, 170, -170, 778);
  // The remembered NPC is 4 while 5 is clicked, so the later check for 0 shows that a talk forgets
  // the earlier target too.
  player.Target = 4;
  player.PoseWaits = true;
  manager.LocalPlayer().PoseOn = 1;
  EXPECT_EQ(Click(1505), (Lines{"npc pk 5 778", "talk", "rest with npc 5"}));
  EXPECT_EQ(manager.LocalPlayer().PoseOn, 0);
  EXPECT_EQ(player.Target, 0);
  // Walking, or with another cursor, it is only offered to the fight choices.
  manager.LocalPlayer().Standing = 0;
  EXPECT_EQ(Click(1505), (Lines{"npc pk 5 778", "rest with npc 5"}));
}

TEST_F(PersonClick, AnNpcClickGoesByTheSceneTheLockAndTheCaller) {
  // At 500 pixels this NPC is out of reach in an ordinary scene, so a talk here can only come from
  // the scene or the lock.
  AddNpc(1, 500, 0, 19052);
  // Scene 10136 talks at any distance, unless the NPC holds its pose.
  player.SceneNo = 10136;
  EXPECT_EQ(Click(1501), (Lines{"talk"}));
  npcs.back()->PosePhase = 1;
  EXPECT_EQ(Click(1501), Lines{});
  npcs.back()->PosePhase = 0;
  player.SceneNo = 10101;
  // While an event locks the player the click talks at once, without the distance check that would
  // start a walk.
  player.Locked = true;
  EXPECT_EQ(Click(1501), (Lines{"talk"}));
  player.Locked = false;
  // A waiting skill is cancelled; a game master's character does nothing more.
  fight.SkillWaits = true;
  // 150 lies in the game-master range. The log stops after the cancelled skill: there is no walk,
  // although the NPC is far.
  manager.LocalPlayer().Id = 150;
  EXPECT_EQ(Click(1501), (Lines{"skill cancelled"}));
  fight.SkillWaits = false;
  manager.LocalPlayer().Id = 5000;
  // A gathering NPC with a tool in hand: no tool counts as a gathering tool
  // until the gathering rules are built, so no gathering starts.
  manager.LocalPlayer().MainEquip[6].ItemId = 555;
  EXPECT_EQ(Click(1501), (Lines{"walk to npc 1"}));
  EXPECT_EQ(manager.LocalPlayer().GatherNext, 0);
  manager.LocalPlayer().Fishing = 1;
  // The click before left slot 1 as the target. Without this reset the next one would count as a
  // second click and give the distance notice instead of a walk.
  player.Target = 0;
  EXPECT_EQ(Click(1501), (Lines{"walk to npc 1"}));
}

TEST_F(PersonClick, AnotherPlayerIsOfferedToEveryPendingChoiceInOrder) {
  THuman& other = AddPlayer(3, 4242);
  fight.SkillWaits = true;
  // The skill comes first and the fight watch last. The pending hot key is dropped between the
  // invitation and the team offer, since it is not used on another player.
  EXPECT_EQ(Click(3), (Lines{"skill mode 2 on 4242/0", "trade 4242", "friend 4242", "gm 4242", "invite 4242",
                             "hot key dropped", "team 4242", "pk join watch 4242"}));
  EXPECT_EQ(other.Picked, 1);
  EXPECT_EQ(manager.Pointed().Kind, 2);
  // Fighting, the pending hot key stays.
  fight.SkillWaits = false;
  // It is the clicked player who fights, not the local one.
  other.FightState = 1;
  EXPECT_EQ(Click(3),
            (Lines{"trade 4242", "friend 4242", "gm 4242", "invite 4242", "team 4242", "pk join watch 4242"}));
}

TEST_F(PersonClick, TheLocalPlayerTakesTheSkillTheTransmissionAndTheHotKey) {
  THuman& me = manager.LocalPlayer();
  // The transmission opens for vehicle state 2 with item 48013, which the name table lists. With
  // 48001 below, the state is the same and only the hot key is left.
  me.VehicleState = 2;
  me.VehicleItemId = 48013;
  fight.SkillWaits = true;
  EXPECT_EQ(Click(0), (Lines{"skill mode 2 on 5000/0", "transmission 1", "hot key on self"}));
  me.VehicleItemId = 48001;
  fight.SkillWaits = false;
  EXPECT_EQ(Click(0), (Lines{"hot key on self"}));
  EXPECT_EQ(me.Picked, 1);
}

TEST_F(PersonClick, ClickingNothingOrDuringAGameOnlyClearsTheMarks) {
  THuman& other = AddPlayer(3, 4242);
  // Marked beforehand, so that the click on a ground object can be seen to clear the mark.
  other.Picked = 1;
  // Ground objects and tile structures are pointed at, nothing more.
  EXPECT_EQ(Click(1700), Lines{});
  EXPECT_EQ(other.Picked, 0);
  EXPECT_EQ(manager.Pointed().Code, 1700);
  EXPECT_EQ(Click(3000), Lines{});
  // Mode 1 of a mini-game stops before pointing; any game before the person.
  rest.GameMode = 1;
  EXPECT_EQ(Click(3), Lines{});
  // The pointed code was 3000 after the previous click; it is invalid now, so mode 1 clears the
  // old one and sets no new one.
  EXPECT_EQ(manager.Pointed().Valid, 0);
  rest.GameMode = 0;
  rest.Game = true;
  EXPECT_EQ(Click(3), Lines{});
  // A running game in mode 0 still allows pointing, but the player under the pointer is neither
  // marked nor offered to the pending choices.
  EXPECT_EQ(other.Picked, 0);
  rest.Game = false;
  form.Entered = false;
  other.Picked = 1;
  EXPECT_EQ(Click(3), Lines{});
  EXPECT_EQ(other.Picked, 1) << "nothing at all before the role has entered";
}

TEST_F(PersonClick, RidingAnOwnPartnerIsRefusedInOrder) {
  THuman& me = manager.LocalPlayer();
  // The partner's id, then its owner's, which is the local player; the last value says whether
  // someone rides it. Pick code 3451 means row 2, as 3450 means row 1.
  player.Rows[2] = {7002, 5000, 0, 9, false};
  player.MainPartner = 7002;
  // Four reasons to refuse hold at once: already riding, the partner set as the fighting one, a
  // changed body and an open stall. Each step below removes the one just reported, and the next in
  // order shows up.
  me.Riding = 1;
  player.Stall = true;
  me.BodyKind = 0;
  // These calls come before the riding checks, so they appear in full whether riding is refused or
  // asked about.
  const Lines head{"picked row 2", "hot key on partner row 2", "face partner", "speaker 1", "partner pk 7002/5000"};
  const auto clicked = [&](const std::string& last) {
    Lines expected = head;
    expected.push_back(last);
    return expected;
  };
  EXPECT_EQ(Click(3451), clicked("notice 請先下馬!再騎乘!"));
  me.Riding = 0;
  EXPECT_EQ(Click(3451), clicked("notice 設出戰時不能騎乘!"));
  player.MainPartner = 0;
  EXPECT_EQ(Click(3451), clicked("notice 變身時不可騎乘!"));
  me.BodyKind = 3;
  EXPECT_EQ(Click(3451), clicked("notice 擺攤時不可騎乘!"));
  player.Stall = false;
  // With no reason left, the row is stored for the riding menu before the question opens, so that
  // the answer applies to the partner that was clicked.
  Lines asked = head;
  asked.insert(asked.end(), {"riding menu 2", "speaker 2"});
  EXPECT_EQ(Click(3451), asked);
  EXPECT_EQ(boxes.Ask.Text(), base::Big5Text("是否要騎乘？"));
  EXPECT_EQ(boxes.Ask.Speaker.Id, 7002u) << "the partner offered speaks";
  EXPECT_EQ(boxes.Talk.Speaker.Id, 7001u) << "the talk window shows the active partner";
  n.Log.clear();
  // The answer is what rides: until the button is pressed the log holds the question's preparation
  // and no "ride".
  boxes.Ask.OkClick();
  EXPECT_EQ(n.Log, Lines{"ride"});
  EXPECT_EQ(Click(3451), asked) << "asked again";
  n.Log.clear();
  boxes.Ask.CancelClick();
  EXPECT_EQ(n.Log, Lines{"no ride"});

  // The first greeting, a partner someone rides, no riding skill: no question.
  player.Talked = false;
  player.Rows[2].Mounted = true;
  // The earlier question is still recorded in the boxes; it is wiped so that an empty list proves
  // no new one was opened.
  boxes.Clear();
  EXPECT_EQ(Click(3451), head);
  EXPECT_EQ(boxes.Adventure.Text(), base::Big5Text("隊長..."));
  EXPECT_EQ(boxes.Adventure.TimeOut, 1500u);
  EXPECT_TRUE(boxes.Ask.Shown.empty());
  player.Rows[2].Mounted = false;
  // Nobody rides the partner any more, and the first greeting has been given, so the missing skill
  // alone holds the question back.
  player.RidingSkill = false;
  EXPECT_EQ(Click(3451), head);
}

TEST_F(PersonClick, AnotherPlayersPartnerTakesOnlyTheSkill) {
  // The key 5 is the owner's slot, and the second value, 4242, is the owner's id that the skill
  // line reports after the partner's.
  player.OthersPartners[5] = {8001, 4242, 0, 9, false};
  fight.SkillWaits = true;
  // The hot key's pending use is not for another player's partner.
  EXPECT_EQ(Click(3464), (Lines{"picked partner of 5", "hot key dropped", "skill mode 4 on 8001/4242"}));
  // The own partner with a game-master cursor takes the skill too.
  player.Rows[1] = {7001, 5000, 1, 0, false};
  form.Cursor = 6;
  // With this cursor the hot key, the turn to the partner and the talk are all absent from the
  // log; the skill and the fight request remain.
  EXPECT_EQ(Click(3450), (Lines{"picked row 1", "skill mode 4 on 7001/5000", "partner pk 7001/5000"}));
}

TEST_F(PersonClick, BoardingAVehicleIsRefusedInOrder) {
  THuman& me = manager.LocalPlayer();
  THuman& member = AddPlayer(2, 555);
  player.Remote = true;
  me.RidePartner = 1;
  me.TeamState = 1;
  // This counts only while 555 is in the team list. Emptying the list further down lifts the
  // refusal although the member is still riding.
  member.RidePartner = 1;
  player.Team = {555};
  // The skill is pending through all four clicks but is cancelled only by the one that boards; a
  // refused click leaves it waiting.
  fight.SkillWaits = true;
  EXPECT_EQ(Click(3405), (Lines{"picked vehicle 6", "notice 使用遙控器，不可使用交通工具中"}));
  player.Remote = false;
  EXPECT_EQ(Click(3405), (Lines{"picked vehicle 6", "notice 騎乘夥伴無法使用交通工具"}));
  me.RidePartner = 0;
  EXPECT_EQ(Click(3405), (Lines{"picked vehicle 6", "notice 隊員騎乘夥伴不能使用交通工具"}));
  player.Team.clear();
  EXPECT_EQ(Click(3405), (Lines{"picked vehicle 6", "skill cancelled", "board 6"}));
}

TEST_F(PersonClick, EnteringACabinIsRefusedInOrder) {
  THuman& me = manager.LocalPlayer();
  // The first value is the cabin's item id and the last its owner, as the entry line shows: "enter
  // cabin 4242 36002".
  housing.Cabins[3] = {36002, 900, 4242};
  player.Stall = true;
  // Set together with the stall and the terrain; the notices come in the order stall, fishing,
  // gathering, digging, ground.
  me.Fishing = me.AutoGathering = me.Digging = 1;
  me.Terrain = 1;
  // The walk-grid index (50, 50) under his screen point; his walk's cell is
  // stale, as it stays while he stands.
  me.ScreenX = 49 * 20 + 5 + map.OffsetX - map.ViewX;
  // Cells are 20 pixels wide and indexed from 1: map point 49 x 20 + 5 = 985 lies in the 50th
  // cell, since 985 / 20 is 49 and one is added. The offset and the view are applied so that
  // turning the screen point back into a map point gives 985.
  me.ScreenY = 49 * 20 + 5 + map.OffsetY - map.ViewY;
  // A lookup by these cells would read (0, 0), which is open ground, and miss the water placed at
  // (50, 50) below.
  me.CellX = me.CellY = 0;
  const std::string picked = "picked cabin 3";
  EXPECT_EQ(Click(4962), (Lines{picked, "notice 擺攤中，無法使用小木屋"}));
  player.Stall = false;
  EXPECT_EQ(Click(4962), (Lines{picked, "notice 釣魚中，無法使用小木屋"}));
  me.Fishing = 0;
  EXPECT_EQ(Click(4962), (Lines{picked, "notice 自動採集中，無法使用小木屋"}));
  me.AutoGathering = 0;
  EXPECT_EQ(Click(4962), (Lines{picked, "notice 挖掘中，無法使用小木屋"}));
  me.Digging = 0;
  EXPECT_EQ(Click(4962), (Lines{picked, "notice 不在平地上，無法使用小木屋"}));
  me.Terrain = 0;
  // The person's own terrain value is back to 0, so the same notice now comes from the map cell
  // under him; both are checked.
  map.Grid[50][50] = world::kWater;
  EXPECT_EQ(Click(4962), (Lines{picked, "notice 不在平地上，無法使用小木屋"}));
  map.Grid[50][50] = world::kOpenGround;
  // The cabin is entered first and the event is marked busy after it.
  EXPECT_EQ(Click(4962), (Lines{picked, "enter cabin 4242 36002", "event busy"}));
  // While an event holds the player nothing is refused or entered.
  events.Busy2 = true;
  EXPECT_EQ(Click(4962), (Lines{picked}));
}

// ---- the double click

TEST_F(PersonClick, ADoubleClickWhispersToAnotherPlayerOrAsksForAFightInTheArena) {
  THuman& other = AddPlayer(3, 4242);
  THuman& npc = AddNpc(2, 0, 0, 777);
  // Unlike Click, this returns the log unfiltered, so an empty result also means that the cabin
  // marks were not touched.
  const auto dbl = [&](int32_t code) {
    n.Log.clear();
    manager.SetHovered(code);
    manager.PickPointed();
    return n.Log;
  };
  EXPECT_EQ(dbl(3), (Lines{"whisper 4242"}));
  EXPECT_EQ(manager.Pointed().Code, 3);
  form.Side = true;
  EXPECT_EQ(dbl(3), (Lines{"side whisper 4242"}));
  // The side form is still visible, so this also shows that the arena's fight request takes the
  // place of either whisper.
  rest.Arena = true;
  EXPECT_EQ(dbl(3), (Lines{"pointed pk 4242"}));
  fight.Locked = true;
  EXPECT_EQ(dbl(3), Lines{});
  // Only other players react, and nobody is marked.
  other.Picked = npc.Picked = 1;
  EXPECT_EQ(dbl(1502), Lines{});
  EXPECT_EQ(dbl(0), Lines{});
  EXPECT_EQ(dbl(3450), Lines{});
  EXPECT_EQ(other.Picked + npc.Picked + manager.LocalPlayer().Picked, 0);
  // On empty ground nothing is pointed; during a game or the quiz nothing at all.
  EXPECT_EQ(dbl(-1), Lines{});
  EXPECT_EQ(manager.Pointed().Valid, 0);
  // Marked again, because the quiz and the game must leave the mark alone, unlike the double
  // clicks above that cleared it.
  other.Picked = 1;
  rest.Quiz = true;
  EXPECT_EQ(dbl(3), Lines{});
  rest.Quiz = false;
  rest.GameMode = 2;
  EXPECT_EQ(dbl(3), Lines{});
  EXPECT_EQ(other.Picked, 1) << "the marks stay";
}

// ---- the join question of an event script

TEST_F(PersonClick, TheJoinQuestionOpensOnlyForANewNpcWithARowFree) {
  // Slot 7 is pointed at as 1507 and appears as 7 in the join line; the id 17162 is what the
  // partner rows are searched for.
  THuman& npc = AddNpc(7, 0, 0, 17162);
  npc.Name = "0123456789abcdef";  // 16 bytes: never cut
  const auto ask = [&] {
    n.Log.clear();
    manager.AskNpcJoin();
    return n.Log;
  };
  EXPECT_EQ(ask(), Lines{}) << "nothing clicked yet";
  manager.SetPointed(1507);
  EXPECT_EQ(ask(), (Lines{"join 7 是否讓0123456789abcdef加入?"})) << "no partner: no row searched";
  player.PartnerIds = {11000, 11003, 17162};
  EXPECT_EQ(ask(), Lines{}) << "already a partner, in the last row";
  // The empty first row makes the count 1 while the partner stands in row 2. A search that stopped
  // at the count would miss it and ask again.
  player.PartnerIds = {0, 17162};
  EXPECT_EQ(ask(), Lines{}) << "already a partner, in a row past the count";
  player.PartnerIds = {11000, 11003, 11006};
  EXPECT_EQ(ask(), (Lines{"join 7 是否讓0123456789abcdef加入?"}));
  // Ten filled rows, none of them this NPC, so the missing free row alone keeps the question
  // closed.
  player.PartnerIds.assign(10, 11000);
  EXPECT_EQ(ask(), Lines{}) << "ten partners";
  player.PartnerIds.clear();
  // The pointed code still says 1507 and the partner rows are empty, so only the emptied slot can
  // stop the question.
  manager.SetEventNpc(7, nullptr);
  EXPECT_EQ(ask(), Lines{}) << "the NPC left the scene since the click";
  manager.SetPointed(3);
  EXPECT_EQ(ask(), Lines{}) << "a player is no event NPC";
}

}  // namespace
}  // namespace actors
