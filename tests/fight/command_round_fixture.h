/*
 * Builds a running fight around the own player and gives tests short ways to drive it. SetUp puts
 * the fight seam over the manager and loads the default skills; a test then calls StartWith to
 * place the fighters, and after that may begin rounds, advance the clocks or move fighters. Skill
 * and item rows are written as table files and read back by the tables' own loader. Mine, At and
 * Move work on the current field, so they need a started fight.
 */
#pragma once
// A fight of the own player (slot 1 on (10, 40)) with the skill table the
// command checks read, the fight's seam over its manager, a skill motion
// table, the player's bag and recording fakes of the battle bar and the
// skill-choice window.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/fight_seams.h"
#include "grid_fixture.h"
#include "net/messages/fight/fight_action_messages.h"
#include "round_fakes.h"
#include "seams/fight.h"

namespace fight_tests {
namespace SkillOff = gamedb::SkillOffset;

constexpr uint16_t kBasic = 10001, kDirect = 12001, kRevive = 12008, kAnyLife = 12013, kPartnerSkill = 12020;
constexpr uint16_t kWaterSkill = 17011, kSupportA = 12010, kSupportB = 12011, kSupportC = 12012;
constexpr uint16_t kLearned = 12030, kPlainClass = 12031, kCostly = 12032, kRoundGuard = 25012;
constexpr uint32_t kEnemy = 7001, kPartnerNpc = 3001;

// Rows are filled by position, so a new field belongs at the end; one put in the middle would
// shift the values of the rows in DefaultRows and in the tests. Several names differ from their
// columns: Kind goes to Category, Family to Key and Energy to Word122.
struct CheckedSkill {
  uint16_t Id;
  uint8_t Kind = 0, TargetKind = 0, Class = 0, MaxRange = 1;
  uint16_t Partner = 0, Family = 0, Cost = 0, Energy = 0, Motion = 1;
};

class CommandRound : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    fightSeam_ = fight::NewFightSeam(*manager);
    // Made here and not with the members, because the seam needs the manager that the base SetUp
    // has created.
    fightScope_.emplace(*fightSeam_);
    LoadRows(DefaultRows());
  }
  // A derived fixture that overrides this replaces the fake round windows, as the automatic
  // command tests do with their own bar.
  void ManagerMade(fight::TFightManage& m) override { round.Wire(m.RoundWindows); }
  static std::vector<CheckedSkill> DefaultRows() {
    // Left-out fields keep their defaults, so this row has range 1, motion 1 and zeros elsewhere.
    // The partner skill's row reads kind 0, target kind 0, class 8, range 1, partner 3001, family
    // 20.
    return {{kBasic},
            {kDirect, 1},
            {kRevive, 8, 5},
            {kAnyLife, 13, 5},
            {kPartnerSkill, 0, 0, 8, 1, uint16_t(kPartnerNpc), 20},
            {kWaterSkill, 0, 0, 8, 1, 0, 21},
            {kSupportA, 10, 1},
            {kSupportB, 11, 1},
            {kSupportC, 12, 1},
            {kLearned, 0, 0, 1, 1, 0, 22},
            {kPlainClass, 0, 0, 0, 1},
            {kCostly, 0, 0, 0, 1, 0, 0, 50},
            {kRoundGuard, 0, 1, 0, 1}};
  }
  void LoadRows(const std::vector<CheckedSkill>& skills) {
    std::vector<testkit::TableRow> rows;
    for (const CheckedSkill& s : skills)
      rows.push_back(testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, s.Id},
                                                              {SkillOff::Byte21, s.Class},
                                                              {SkillOff::Category, s.Kind},
                                                              {SkillOff::TargetKind, s.TargetKind},
                                                              {SkillOff::Word56, s.Partner},
                                                              {SkillOff::Key, s.Family},
                                                              {SkillOff::FixedCost, s.Cost},
                                                              {SkillOff::Word120, s.Motion},
                                                              {SkillOff::Word122, s.Energy},
                                                              {SkillOff::Byte105, 1},
                                                              {SkillOff::Byte115, s.MaxRange}}));
    // The file must be written before the load below, which reads it from the same roots.
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
    // The skills of no family at level 1 of 1: the player's whole range.
    Player().Skills[0].Level = 1;
  }
  struct ItemRow {
    uint16_t Id;
    uint8_t Class = 0, Kind = 8, Type = 0;
    uint16_t Effect = 25, Skill = 0;
  };
  // SetUp loads no items; a test that puts one into the bag calls this first.
  void LoadItems(const std::vector<ItemRow>& items) {
    namespace ItemOff = gamedb::ItemOffset;
    std::vector<testkit::TableRow> rows;
    for (const ItemRow& i : items)
      rows.push_back(testkit::TableRow(gamedb::kItemFormat, {{ItemOff::Id, i.Id},
                                                             {ItemOff::Class, i.Class},
                                                             {ItemOff::Kind, i.Kind},
                                                             {ItemOff::Type, i.Type},
                                                             {ItemOff::EffectKind1, i.Effect},
                                                             {ItemOff::Skill, i.Skill}}));
    roots.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, rows));
    world.tables.Item.LoadFromFile(roots.Files());
  }
  // 52/1: a round's command phase begins.
  void BeginRound(uint16_t count = 1) {
    // The count passes through an encoded body, the way a server message arrives.
    const std::string body = net::FightCount{count}.Encode();
    manager->RevRoundNumber(net::BodyReader(body));
  }
  // One second of frames.
  void Second() {
    // The clock jumps a full second and the command clocks tick once, so several seconds need
    // several calls.
    clock.Advance(1000);
    Field().TickCommandClocks();
  }
  // The second counter's ticks heard so far.
  int Ticks() {
    // The matches are added to a member, so the total carries over from one call to the next.
    for (const std::string& s : sounds.Heard()) ticks += s == "sound\\wav0145.wav";
    return ticks;
  }
  // The player on (10, 40), the others placed by their records.
  void StartWith(std::vector<net::FighterRecord> more) {
    // The player's record comes first, ahead of the test's own fighters.
    std::vector<net::FighterRecord> all{Record(2, kOwnId, 10, 40, 1)};
    all.insert(all.end(), more.begin(), more.end());
    Start(StartBody(std::move(all)));
    FloorEverywhere();
    // The player becomes the current fighter; a test that wants nobody current sets the slot back
    // to 0 afterwards.
    Field().CurrentSlot = Own();
    Mine().Sp = 100;
    Mine().MaxSp = 100;
  }
  int32_t Own() { return Field().FindHumanSlot(kOwnId); }
  // Looks the player up on each call and dereferences the result, so he must be in the fight.
  fight::TFightHum& Mine() { return *Field().Fighter(Own()); }
  fight::TFightHum& At(int32_t col, int32_t row) { return *Field().Fighter(SlotAt(col, row)); }
  // The fighter stands on another cell, as a walk leaves it.
  void Move(fight::TFightHum& f, TPoint to) {
    fight::TBattleCell& from = Field().Grid.Cells[f.CellX][f.CellY];
    // The old cell is cleared before the new one is marked; in the other order, a move onto the
    // same cell would leave it empty. Only one cell is handled, and the drawn position stays as it
    // was.
    from.OccupantSlot = 0, from.OccupantId = 0;
    fight::TBattleCell& cell = Field().Grid.Cells[to.X][to.Y];
    cell.OccupantSlot = f.Slot, cell.OccupantId = f.Id;
    f.CellX = to.X, f.CellY = to.Y;
  }

  OwnPlayer player{Player()};
  OneMotionTable motions;
  PlayerBag bag{Player()};
  FakeRound round;
  int ticks = 0;
  std::unique_ptr<seams::Fight> fightSeam_;
  // Declared after the seam it refers to, so it is destroyed first.
  std::optional<base::ScopedService<seams::Fight>> fightScope_;
};

}  // namespace fight_tests
