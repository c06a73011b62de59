// A fighter picked as the target of the current fighter: the refusals in
// their order, the command sent for the player and then his partner, the
// reach failure that keeps the skill, the click on an enemy with nothing
// chosen, and the change of the fighter being commanded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "command_round_fixture.h"
#include "fight/commands/fighter_commands.h"
#include "fight/windows/retreat_buttons.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/protocol.h"
#include "platform/system/random.h"
#include "seams/guild.h"
#include "testkit/fight_tables.h"

namespace fight_tests {
namespace {

constexpr uint16_t kEnergetic = 12040, kClone = 21018, kItemSkill = 60021, kCapture = 10008, kNoMotion = 12041;
constexpr uint16_t kTargetPickPotion = 31001, kLostSkillItem = 31002, kStillSkillItem = 31003, kTool = 31004,
                   kSword = 31005;
constexpr uint32_t kStatueNpc = 8001, kDeviceNpc = 8002, kWildNpc = 7101, kTameNpc = 7102;

// The castle's answers: which NPC ids are its statue and defence devices.
struct FakeCastle final : seams::Guild {
  bool IsCastleStatue(uint32_t id) override { return id == kStatueNpc; }
  bool IsDefenceDevice(uint32_t id) override { return id == kDeviceNpc; }
};

class TargetPick : public CommandRound {
 protected:
  void SetUp() override {
    CommandRound::SetUp();
    LoadRows(RowsWith({kItemSkill, 0, 0, 0, 10}));
    LoadItems({{kTargetPickPotion},
               {kLostSkillItem, 24, 8, 0, 25, 9999},
               {kStillSkillItem, 24, 8, 0, 25, kNoMotion},
               {kTool, 140, 2},
               {kSword, 3, 2}});
    namespace NpcOff = gamedb::NpcOffset;
    std::vector<testkit::TableRow> npcs = {
        testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, kWildNpc}}),
        testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, kTameNpc}, {NpcOff::CaptureFlag, 1}})};
    roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, npcs));
    world.tables.Npc.LoadFromFile(roots.Files());
    roots.Write("Data\\Enter.dat", testkit::EnterFile(testkit::FightEntryFixture()));
    world.tables.FightEntries.LoadFromFile(roots.Files());
    net::RegisterFightActionMessages(connect);
    connect.SetOutgoingSink(&recorder);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
  }
  void TearDown() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    CommandRound::TearDown();
  }
  // The rows every pick reads, with the item command's own and `extra`.
  static std::vector<CheckedSkill> RowsWith(CheckedSkill extra) {
    std::vector<CheckedSkill> rows = DefaultRows();
    rows.push_back({kEnergetic, 0, 0, 0, 1, 0, 0, 0, 50});
    rows.push_back({kClone, 0, 3, 0, 1});
    rows.push_back({kCapture, 0, 0, 0, 1});
    rows.push_back({kNoMotion, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    rows.push_back(extra);
    return rows;
  }
  // The player, an enemy beside him, his partner and a far enemy, in an
  // entry whose safe zones cover (10, 20), (10, 21) and (11, 22).
  void StartPick() {
    StartWith({Record(6, kEnemy, 10, 41, 2), Record(4, kPartnerNpc, 10, 44, 1), Record(6, kEnemy + 1, 10, 30, 2)});
    At(10, 44).OwnerId = kOwnId;
    Field().EntryId = 59250;
    Field().EntryIndex = world.tables.FightEntries.IndexOf(59250);
    recorder.Sent.clear();
  }
  void PointAt(TPoint cell) {
    const TPoint p = Field().CellScreenPoint(cell.X, cell.Y);
    world.Pointer = Field().ScreenOf(p.X, p.Y);
  }
  void SameAsMine(fight::TFightHum& f) {
    f.Id = Mine().Id;
    f.OwnerId = Mine().OwnerId;
    f.Side = Mine().Side;
  }
  // The player defends; the enemy beside him becomes a castle object of his side.
  void DefendCastle(uint32_t npc) {
    Mine().Side = 2;
    Near().Kind = 7;
    Near().Id = static_cast<int32_t>(npc);
  }
  fight::TFightHum& Near() { return At(10, 41); }
  fight::TFightHum& Far() { return At(10, 30); }
  int32_t Partner() { return SlotAt(10, 44); }
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& n : recorder.Notices) out.push_back(n.first);
    return out;
  }
  net::TFConnect connect;
  FakeCastle castle;
  base::ScopedService<seams::Guild> castleSeam_{castle};
};

TEST_F(TargetPick, ACommandGoesOutForThePlayerThenThePartner) {
  StartPick();
  fight::TFightField& f = Field();
  platform::ScriptRandom({7, 9});
  f.ChooseSkill(kBasic, false);
  ASSERT_EQ(Mine().ChosenSkill, kBasic);
  f.ClickAsTarget(Near());
  ASSERT_EQ(recorder.Sent.size(), 1u);
  const net::FightCommand sent = net::FightCommand::Decode(net::BodyReader(recorder.Sent[0]));
  EXPECT_EQ(sent.Sub, 1);
  EXPECT_EQ(sent.Fighter.Column, 10);
  EXPECT_EQ(sent.Fighter.Row, 40);
  EXPECT_EQ(sent.Target.Column, 10);
  EXPECT_EQ(sent.Target.Row, 41);
  EXPECT_EQ(sent.Id, kBasic);
  EXPECT_EQ(sent.Last, 0) << "no crystal";
  EXPECT_EQ(Mine().Commanded, 1);
  EXPECT_EQ(f.PickedCellX, 0) << "the command cell is cleared after sending";
  EXPECT_EQ(sounds.Heard().back(), "sound\\wav0151.wav");
  EXPECT_EQ(f.CurrentSlot, Partner()) << "the partner is next";
  EXPECT_EQ(Mine().CommandMemory[1].Mode, 11) << "remembered for the next round";

  // The partner's command ends the input (its skill set as the bar restores it).
  const int32_t partner = Partner();
  Move(*f.Fighter(partner), {10, 42});
  f.Fighter(partner)->ChosenSkill = kPlainClass;
  f.ClickAsTarget(Near());
  ASSERT_EQ(recorder.Sent.size(), 2u);
  const net::FightCommand second = net::FightCommand::Decode(net::BodyReader(recorder.Sent[1]));
  EXPECT_EQ(second.Fighter.Row, 42);
  EXPECT_EQ(second.Id, kPlainClass);
  EXPECT_EQ(f.CurrentSlot, 0);
  EXPECT_EQ(f.CommandTimeLeft, 255);
  platform::ScriptRandom({});
}

// A target picked while the fighter walked is picked again on arrival: the
// command goes out from the cell it reached.
TEST_F(TargetPick, ArrivingAfterAWalkPicksTheRememberedTargetAgain) {
  StartPick();
  fight::TFightField& f = Field();
  f.ChooseSkill(kBasic, false);
  ASSERT_EQ(Mine().ChosenSkill, kBasic);
  f.LastTargetSlot = SlotAt(10, 41);
  // A one-cell path: the fighter arrives at once.
  Mine().PathCells[1] = {Mine().CellX, Mine().CellY};
  Mine().PathCount = Mine().MovePoints = 1;
  Mine().Walking = 1;
  Mine().WalkTick(false);
  EXPECT_EQ(Mine().Walking, 0);
  ASSERT_EQ(recorder.Sent.size(), 1u);
  const net::FightCommand sent = net::FightCommand::Decode(net::BodyReader(recorder.Sent[0]));
  EXPECT_EQ(sent.Sub, 1);
  EXPECT_EQ(sent.Target.Column, 10);
  EXPECT_EQ(sent.Target.Row, 41);
  EXPECT_EQ(sent.Id, kBasic);
  EXPECT_EQ(Mine().Commanded, 1);
}

// Every refusal of a pick, in the order the checks are made: each case sets
// up only what its own check needs, so an earlier check would show its own
// text instead.
TEST_F(TargetPick, RefusalsComeInTheirOrder) {
  struct Case {
    const char* What;
    uint16_t Skill, Item;
    std::function<void()> Set;
    const char* Notice;
    int32_t Ms;
    std::function<fight::TFightHum&()> Target = {};
  };
  const Case cases[] = {
      {"user in a safe zone", kBasic, 0,
       [this] {
         Move(Mine(), {10, 21});
       },
       "無法在安全區攻擊", 2000},
      {"target in a safe zone", kBasic, 0,
       [this] {
         PointAt({10, 21});
       },
       "無法攻擊安全區的目標", 2000},
      {"waiting target", kBasic, 0, [this] { Near().WaitingForRound = 1; }, "此人物尚未就緒,無法點選", 2000},
      {"energy", kCostly, 0, [this] { player.P.Attr66 = 0, Field().Fighter(1)->Sp = 100; }, nullptr, 0},
      {"energy short", kEnergetic, 0, [this] { player.P.Attr66 = 10; }, "能量不足", 1200},
      {"sp", kCostly, 0, [this] { player.P.Sp = 10; }, "SP不足", 1200},
      {"revive a living", kRevive, 0, [] {}, "無法使用此技能", 1200},
      {"a clone stands", kClone, 0, [this] { SameAsMine(*Field().Fighter(90)); }, "戰場已有分身，無法使用此技能", 1200},
      {"side full", kClone, 0,
       [this] {
         for (int32_t s = 50; s <= 99; ++s) Field().Fighter(s)->Side = 1;
       },
       "戰場人數已滿，無法使用此技能", 1200},
      {"status 53", kClone, 0, [this] { Mine().Status53 = 1; }, "無法使用此特技", 1200},
      {"guard a monster", kRoundGuard, 0, [] {}, "無法對該目標使用", 1200},
      {"sealed", kLearned, 0, [this] { Mine().Statuses[3].Kind = 178; }, "該技能封印中,無法使用", 1200},
      {"no crystal", kWaterSkill, 0, [] {}, "沒有水琉璃無法使用該特技", 2000},
      {"defender on the statue", kSupportA, 0, [this] { DefendCastle(kStatueNpc); }, "守方不可對聖像使用輔助技能",
       1200},
      {"defender on a device", kSupportA, 0, [this] { DefendCastle(kDeviceNpc); }, "守方不可對守城器具使用輔助技能",
       1200},
      {"item skill unknown", 0, kLostSkillItem, [] {}, "找不到特技資料", 1200},
      {"item skill without motion", 0, kStillSkillItem, [] {}, "找不到特技檔案", 1200},
      {"item on the own side", 0, kTargetPickPotion, [] {}, "不可對我方進行攻擊", 1200,
       [this]() -> fight::TFightHum& { return At(10, 44); }},
      {"item on an enemy", 0, kTargetPickPotion,
       [this] {
         LoadRows(RowsWith({kItemSkill, 0, 1, 0, 10}));
       },
       "不可對敵方施展", 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    LoadRows(RowsWith({kItemSkill, 0, 0, 0, 10}));
    StartPick();
    player.P.Sp = 100, player.P.Attr66 = 100;
    recorder.Notices.clear();
    c.Set();
    Mine().ChosenSkill = c.Skill;
    Mine().ChosenItem = c.Item;
    Field().ClickAsTarget(c.Target ? c.Target() : Near());
    if (c.Notice) {
      EXPECT_EQ(recorder.Notices, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.Notice), c.Ms}}));
      EXPECT_TRUE(recorder.Sent.empty());
      EXPECT_EQ(Field().CurrentSlot, Own()) << "the input stays";
    }
    world.Pointer = {-1, -1};
  }
}

// An item is used whatever safe zone the user or the target stands in.
TEST_F(TargetPick, AnItemIgnoresSafeZones) {
  LoadRows(RowsWith({kItemSkill, 0, 1, 0, 10}));
  StartPick();
  Move(Mine(), {10, 21});
  Move(At(10, 44), {11, 22});
  PointAt({11, 22});
  // As the bag's item command leaves it: the item chosen, no skill.
  Mine().ChosenSkill = 0;
  Mine().ChosenItem = kTargetPickPotion;
  Field().ClickAsTarget(At(11, 22));
  EXPECT_TRUE(recorder.Notices.empty());
  ASSERT_EQ(recorder.Sent.size(), 1u);
  const net::FightCommand sent = net::FightCommand::Decode(net::BodyReader(recorder.Sent[0]));
  EXPECT_EQ(sent.Sub, 2);
  EXPECT_EQ(sent.Target.Column, 11);
  EXPECT_EQ(sent.Target.Row, 22);
  EXPECT_EQ(sent.Id, kTargetPickPotion);
}

// A raised cell is drawn over the cells above it on the ground: a click on
// its picture picks it, not the ground cell under the pointer.
TEST_F(TargetPick, AClickOnARaisedCellPicksThatCell) {
  struct Case {
    const char* What;
    TPoint Stand;
    const char* Notice;
  };
  const Case cases[] = {
      {"drawn over a safe zone, standing outside", {10, 23}, nullptr},
      {"standing in a safe zone, drawn outside it", {11, 22}, "無法攻擊安全區的目標"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    StartPick();
    recorder.Notices.clear();
    Move(Mine(), {c.Stand.X - 1 + (c.Stand.Y % 2), c.Stand.Y + 1});
    Move(Near(), c.Stand);
    fight::TFightHum& enemy = At(c.Stand.X, c.Stand.Y);
    Field().Grid.Cells[c.Stand.X][c.Stand.Y].Height = 1;
    const TPoint p = Field().CellScreenPoint(c.Stand.X, c.Stand.Y);
    world.Pointer = Field().ScreenOf(p.X, p.Y + Field().CellHeightOffset(c.Stand.X, c.Stand.Y));
    Mine().ChosenSkill = kBasic;
    Field().ClickAsTarget(enemy);
    if (c.Notice) {
      EXPECT_EQ(recorder.Notices, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.Notice), 2000}}));
      EXPECT_TRUE(recorder.Sent.empty());
    } else {
      EXPECT_TRUE(recorder.Notices.empty());
      ASSERT_EQ(recorder.Sent.size(), 1u);
      const net::FightCommand sent = net::FightCommand::Decode(net::BodyReader(recorder.Sent[0]));
      EXPECT_EQ(sent.Target.Column, c.Stand.X);
      EXPECT_EQ(sent.Target.Row, c.Stand.Y);
    }
    Field().Grid.Cells[c.Stand.X][c.Stand.Y].Height = 0;
    world.Pointer = {-1, -1};
  }
}

// A fighter outside the safe zones may not walk into one: a move to a
// safe-zone cell is refused like one to a cell beside it; from inside a zone
// any move goes out.
TEST_F(TargetPick, AMoveIntoASafeZoneIsRefused) {
  struct Case {
    const char* What;
    TPoint From, To;
    bool Sent;
  };
  for (const Case& c :
       {Case{"into a zone cell", {10, 40}, {10, 21}, false}, Case{"to a plain cell", {10, 40}, {12, 36}, true},
        Case{"from inside a zone", {11, 22}, {10, 21}, true}}) {
    SCOPED_TRACE(c.What);
    StartPick();
    manager->CommandGrid.CanMoveTo = [](int32_t, TPoint) { return true; };
    Move(Mine(), c.From);
    Field().CurrentSlot = Own();
    Mine().MoveGiven = 0;
    recorder.Notices.clear();
    EXPECT_EQ(manager->MoveCommand(true, c.To.X, c.To.Y), c.Sent);
    EXPECT_EQ(recorder.Sent.size(), c.Sent ? 1u : 0u);
    EXPECT_EQ(Notices(), c.Sent ? std::vector<std::string>{} : std::vector{base::Big5Text("無法再進入安全區")});
  }
}

// The capture warnings, given only while the commanded fighter holds a
// capture tool (class 140) in its hand slot; the capture is sent all the same.
TEST_F(TargetPick, ACaptureWithAToolWarnsWhenItWouldFail) {
  struct Case {
    const char* What;
    uint16_t Hand;
    uint32_t Npc;
    uint32_t PartnerNpc;
    const char* Notice;
  };
  const Case cases[] = {
      {"no tool", 0, kWildNpc, 0, nullptr},
      {"a sword is no tool", kSword, kTameNpc, 0, nullptr},
      {"may not be captured", kTool, kTameNpc, 0, "該角色不可捕捉"},
      {"unknown NPC", kTool, kEnemy, 0, "該角色不可捕捉"},
      {"same partner", kTool, kWildNpc, kWildNpc, "身上有相同夥伴，將導致補捉失敗喔"},
      {"capturable", kTool, kWildNpc, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    StartPick();
    Near().Id = static_cast<int32_t>(c.Npc);
    player.Partner(1, c.PartnerNpc);
    Mine().MainEquip[6].ItemId = c.Hand;
    recorder.Notices.clear();
    Mine().ChosenSkill = kCapture;
    Field().ClickAsTarget(Near());
    ASSERT_EQ(recorder.Sent.size(), 1u) << "the capture goes out first";
    if (c.Notice)
      EXPECT_EQ(recorder.Notices, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.Notice), 3000}}));
    else
      EXPECT_TRUE(recorder.Notices.empty());
  }
  // Asked before a target is chosen: a full team warns, one free row does not.
  StartPick();
  Mine().MainEquip[6].ItemId = kTool;
  for (uint8_t row = 1; row <= 10; ++row) player.Partner(row, 3100u + row);
  recorder.Notices.clear();
  Field().WarnCapture(0, 0);
  EXPECT_EQ(recorder.Notices,
            (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("隊伍已滿，將導致補捉失敗喔"), 3000}}));
  player.Partner(7, 0);
  recorder.Notices.clear();
  Field().WarnCapture(0, 0);
  EXPECT_TRUE(recorder.Notices.empty());
}

TEST_F(TargetPick, AReachFailureKeepsTheSkillSilently) {
  StartPick();
  Mine().ChosenSkill = kDirect;
  Field().ClickAsTarget(Far());
  EXPECT_EQ(Mine().ChosenSkill, kDirect);
  EXPECT_TRUE(recorder.Notices.empty());
  EXPECT_TRUE(recorder.Sent.empty());
}

TEST_F(TargetPick, NothingHappensWhileWalkingOrUnderAutomaticCommand) {
  StartPick();
  Mine().ChosenSkill = kBasic;
  Mine().Walking = 1;
  Field().ClickAsTarget(Near());
  Mine().Walking = 0;
  manager->WatchOnly = 1;
  Field().ClickAsTarget(Near());
  EXPECT_TRUE(recorder.Sent.empty());
  EXPECT_TRUE(recorder.Notices.empty());
  EXPECT_EQ(Mine().ChosenSkill, kBasic);
}

TEST_F(TargetPick, AClickOnAnOwnFighterChangesTheFighterCommanded) {
  StartPick();
  fight::TFightField& f = Field();
  Mine().ChosenSkill = 0;
  round.Selected.clear();
  f.ClickAsTarget(Mine());
  EXPECT_EQ(round.Selected, std::vector<int32_t>{Own()}) << "the current fighter only selects its row";
  EXPECT_EQ(f.CurrentSlot, Own());
  f.ClickAsTarget(At(10, 44));
  EXPECT_EQ(f.CurrentSlot, Partner());
  struct Case {
    const char* What;
    std::function<void()> Set;
    const char* Notice;
  };
  const Case cases[] = {
      {"moved", [this] { Mine().HasMoved = 1; }, "角色尚未行動完無法切換操縱"},
      {"cannot act", [this] { At(10, 44).Commanded = 1; }, "該角色無法操縱"},
      {"preset", [this] { round.Presets[Partner()] = 1; }, "該角色目前設定為自動控制"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    StartPick();
    Mine().ChosenSkill = 0;
    recorder.Notices.clear();
    c.Set();
    Field().ClickAsTarget(At(10, 44));
    EXPECT_EQ(recorder.Notices, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.Notice), 1500}}));
    EXPECT_EQ(Field().CurrentSlot, Own());
    round.Presets.clear();
  }
}

TEST_F(TargetPick, AnOwnSoldierInASiegeOpensItsRetreatButtonsInstead) {
  StartPick();
  fight::SetFightManage(manager.get());
  auto buttons = std::make_unique<fight::THJ_SoldierRetreatBtnAry>();
  Field().FightKind = 12;
  fight::TFightHum& soldier = At(10, 44);
  soldier.Kind = 7;
  Mine().ChosenSkill = 0;
  round.Selected.clear();
  Field().ClickAsTarget(soldier);
  EXPECT_TRUE(buttons->Visible);
  EXPECT_EQ(buttons->Soldier, soldier.Slot);
  EXPECT_TRUE(round.Selected.empty()) << "the pick stops at the menu";
  buttons->Hide();
  Mine().ChosenSkill = kBasic;
  Field().ClickAsTarget(soldier);
  EXPECT_FALSE(buttons->Visible) << "with a command chosen the soldier is a target";
  buttons.reset();
  fight::SetFightManage(nullptr);
}

TEST_F(TargetPick, AnEnemyOutOfReachIsApproachedFirst) {
  StartPick();
  fight::TFightField& f = Field();
  Mine().ChosenSkill = 0;
  f.ClickAsTarget(Far());
  ASSERT_EQ(recorder.Sent.size(), 1u);
  const net::FightCommand move = net::FightCommand::Decode(net::BodyReader(recorder.Sent[0]));
  EXPECT_EQ(move.Sub, 3) << "a walk towards the enemy";
  EXPECT_EQ(Mine().ChosenSkill, 0);
  EXPECT_EQ(f.CurrentSlot, Own()) << "the input stays with the walker";
  // Once moved beside the enemy, a click takes the quick skill, no move.
  Move(Mine(), {10, 31});
  Mine().HasMoved = 1;
  f.ClickAsTarget(Far());
  ASSERT_EQ(recorder.Sent.size(), 2u);
  const net::FightCommand attack = net::FightCommand::Decode(net::BodyReader(recorder.Sent[1]));
  EXPECT_EQ(attack.Sub, 1);
  EXPECT_EQ(attack.Fighter.Row, 31);
  EXPECT_EQ(attack.Target.Row, 30);
  EXPECT_EQ(attack.Id, kBasic);
}

// A pick that cannot be sent yet keeps its target on the commanded fighter,
// marked as the plain attack's or the item's, so the field shows that
// command's areas; a sent command, a new choice and a new round drop it.
TEST_F(TargetPick, APickNotSentYetKeepsItsTarget) {
  struct Case {
    const char* What;
    std::function<void()> Set;
    std::function<fight::TFightHum&()> Target;
    uint8_t Kept, Basic;
    size_t Sent;
  };
  const Case cases[] = {
      {"an enemy out of reach: the walk towards it", [] {}, [this]() -> fight::TFightHum& { return Far(); }, 1, 1, 1},
      {"moved and still out of reach", [this] { Mine().HasMoved = Mine().MoveGiven = 1; },
       [this]() -> fight::TFightHum& { return Far(); }, 1, 1, 0},
      {"an enemy in reach: attacked", [] {}, [this]() -> fight::TFightHum& { return Near(); }, 0, 0, 1},
      {"an item out of reach",
       [this] {
         LoadRows(RowsWith({kItemSkill, 0, 0, 0, 1}));
         Mine().ChosenItem = kTargetPickPotion;
       },
       [this]() -> fight::TFightHum& { return Far(); }, 1, 0, 0},
      {"an item in reach: used", [this] { Mine().ChosenItem = kTargetPickPotion; },
       [this]() -> fight::TFightHum& { return Near(); }, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    StartPick();
    Mine().ChosenSkill = 0;
    Mine().KeepTarget(SlotAt(10, 44), true);  // left over from an earlier pick
    c.Set();
    fight::TFightHum& target = c.Target();
    Field().ClickAsTarget(target);
    EXPECT_EQ(recorder.Sent.size(), c.Sent);
    EXPECT_EQ(Mine().ChosenTarget, c.Kept ? target.Slot : 0);
    EXPECT_EQ(Mine().BasicAttack, c.Basic);
    LoadRows(RowsWith({kItemSkill, 0, 0, 0, 10}));
  }
  const std::pair<const char*, std::function<void()>> drops[] = {
      {"a skill chosen", [this] { Field().ChooseSkill(kBasic, false); }},
      {"an item chosen", [this] { Field().UseItemInFight(kTargetPickPotion, 1); }},
      {"a new round", [this] { Mine().ResetRound(); }},
  };
  for (const auto& [what, drop] : drops) {
    SCOPED_TRACE(what);
    StartPick();
    Mine().KeepTarget(SlotAt(10, 30), true);
    drop();
    EXPECT_EQ(Mine().ChosenTarget, 0);
    EXPECT_EQ(Mine().BasicAttack, 0);
  }
  // The default command chooses nothing: the target stays.
  StartPick();
  Mine().KeepTarget(SlotAt(10, 30), true);
  Field().SelectDefaultCommand();
  EXPECT_EQ(Mine().ChosenTarget, SlotAt(10, 30));
}

// Once a frame: whether the commanded fighter's skill has a target under the
// pointer. An item command never has one, though its 60021 reaches.
TEST_F(TargetPick, TheSkillUnderThePointerHasATargetOnlyForASkillInReach) {
  struct Case {
    const char* What;
    uint16_t Skill;
    TPoint Pointer;
    std::function<void()> Set;
    uint8_t Has;
  };
  const Case cases[] = {
      {"in reach", kBasic, {10, 41}, [] {}, 1},
      {"an item command", kItemSkill, {10, 41}, [] {}, 0},
      {"out of reach", kBasic, {10, 30}, [] {}, 0},
      {"commanded", kBasic, {10, 41}, [this] { Mine().Commanded = 1; }, 0},
      {"results playing", kBasic, {10, 41}, [this] { Field().CommandsSent = 1; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    StartPick();
    Field().CommandPhase = 1;
    Mine().ChosenSkill = c.Skill;
    PointAt(c.Pointer);
    c.Set();
    Field().UpdateCurrentTargetFlag();
    EXPECT_EQ(Field().CurrentHasTarget, c.Has);
  }
}

// The power form sends the current fighter's cell alone and moves on.
TEST_F(TargetPick, ThePowerFormSendsTheFightersCellAndMovesOn) {
  StartPick();
  Field().PowerFormCommand(Own());
  ASSERT_EQ(recorder.Sent.size(), 1u);
  EXPECT_EQ(recorder.Sent[0], (std::string{char(net::MsgFightAction), 5, 10, 40}));
  EXPECT_EQ(Mine().Commanded, 1);
  EXPECT_EQ(Field().CurrentSlot, Partner());
  Field().PowerFormCommand(0);
  EXPECT_EQ(recorder.Sent.size(), 1u) << "no fighter, nothing sent";
}

// What pays for an own fighter's skill is the player's own energy and SP,
// or the partner row's: never the fighter's copy of them.
TEST_F(TargetPick, AnOwnFightersSkillIsPaidFromThePlayerOrItsPartnerRow) {
  StartPick();
  fight::TFightHum& mine = Mine();
  mine.Sp = 500, mine.Attr66 = 500;
  player.P.Sp = 10, player.P.Attr66 = 100;
  EXPECT_EQ(fight::OwnSkillCost(mine, 50, 20), fight::TSkillCost::NoSp);
  player.P.Sp = 100, player.P.Attr66 = 10;
  EXPECT_EQ(fight::OwnSkillCost(mine, 50, 20), fight::TSkillCost::NoEnergy);
  player.P.Attr66 = 100;
  EXPECT_EQ(fight::OwnSkillCost(mine, 50, 20), fight::TSkillCost::Paid);
  fight::TFightHum& mate = *Field().Fighter(90);
  mate.Kind = 4, mate.Id = 3107, mate.Sp = 500, mate.Attr66 = 500;
  EXPECT_EQ(fight::OwnSkillCost(mate, 50, 20), fight::TSkillCost::NoRow);
  player.Partner(7, 3107, 10, 100);
  EXPECT_EQ(fight::OwnSkillCost(mate, 50, 20), fight::TSkillCost::NoSp);
}

}  // namespace
}  // namespace fight_tests
