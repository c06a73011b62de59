#include "demo/demo_fight.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "demo/demo_walk.h"
#include "mkdata/sample_item_tools.h"
#include "mkdata/sample_motions.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/trade/mall_messages.h"

namespace testkit {

namespace {

constexpr uint8_t kDemoFightHpCode = 25;
constexpr uint8_t kOwnSide = 1, kEnemySide = 2;
constexpr uint8_t kPartnerKind = 4;
constexpr uint8_t kEscapeOutcome = 3;
constexpr uint32_t kDemoVictoryExp = 120;
constexpr uint16_t kWaitSkill = 60021, kEscapeSkill = 60041;

constexpr DemoSkillRule kRules[] = {
    {kDemoBasicAttack, 100, false},
    {mkdata::kTripleStrikeSkill, 180, false},
    {mkdata::kPoisonStrikeSkill, 120, false},
    {mkdata::kHealSkill, 130, true},
};

uint16_t U16At(const std::array<uint8_t, net::FighterRecord::kAttributeSize>& a, size_t at) {
  return static_cast<uint16_t>(a[at] | a[at + 1] << 8);
}

void SetU16At(std::array<uint8_t, net::FighterRecord::kAttributeSize>& a, size_t at, uint16_t value) {
  a[at] = static_cast<uint8_t>(value & 0xFF);
  a[at + 1] = static_cast<uint8_t>(value >> 8);
}

// One target entry of a round result: the cell, a hit, no special reaction,
// and the HP change.
std::string HpEntry(net::FightGridCell cell, uint16_t amount, bool down) {
  net::BodyWriter entry(0, 0);
  entry.U8(cell.Column).U8(cell.Row).U8(1).U8(0).U8(1).U8(kDemoFightHpCode).U16(amount).U8(down ? 1 : 0);
  return entry.Take().substr(2);
}

// Whether `b` is one of the eight cells around `a` (diamond rows: an odd
// row stands half a column to the right).
bool Neighbours(net::FightGridCell a, net::FightGridCell b) {
  const int dc = b.Column - a.Column, dr = b.Row - a.Row;
  if (dr == 0) return dc == -1 || dc == 1;
  if (dr == -2 || dr == 2) return dc == 0;
  if (dr != -1 && dr != 1) return false;
  return a.Row % 2 == 1 ? dc == 0 || dc == 1 : dc == -1 || dc == 0;
}

uint16_t StrengthOf(const net::FighterRecord& r, uint32_t ownId) {
  if (r.Id == ownId) return kDemoRoleStrength;
  if (r.Kind == kPartnerKind && r.Value32 == ownId) return kDemoPartnerStrength;
  if (r.Id == mkdata::kDemoMonsterId) return kDemoMonsterStrength;
  if (r.Id == mkdata::kDemoBigMonsterId) return kDemoBigMonsterStrength;
  return kDemoAllyStrength;
}

}  // namespace

net::FightStart DemoAnsweredFightStart(uint32_t ownId, bool team) {
  net::FightStart start = team ? DemoTeamFightStart(ownId) : DemoFightStart(ownId);
  for (net::FighterRecord& r : start.Fighters) {
    const bool near = r.Id == mkdata::kDemoMonsterId, big = r.Id == mkdata::kDemoBigMonsterId;
    if (!near && !big) continue;
    const net::FightGridCell cell = near ? kDemoNearMonsterCell : kDemoNearBigMonsterCell;
    r.Column = cell.Column, r.Row = cell.Row;
  }
  return start;
}

net::FightStart DemoBusyFightStart(uint32_t ownId) {
  net::FightStart start = DemoFightStart(ownId);
  const net::FighterRecord player = start.Fighters[0], partner = start.Fighters[1], monster = start.Fighters[2];
  start.Fighters.resize(2);
  const auto at = [](net::FighterRecord r, uint32_t id, uint32_t owner, uint8_t col, uint8_t row) {
    r.Id = id;
    r.Value32 = owner;
    r.Column = col, r.Row = row;
    return r;
  };
  // The own side in two columns around the role (5, 40) and its partner (5, 44).
  constexpr uint8_t kAllyCells[][2] = {{3, 34}, {3, 38}, {3, 42}, {3, 46}, {5, 32}, {5, 36}, {5, 48}, {3, 50}};
  for (size_t k = 0; k < kDemoBusyAllyPlayers; ++k) {
    const uint32_t id = kDemoBusyAllyFirstId + static_cast<uint32_t>(k);
    const uint16_t pet = k % 2 == 0 ? mkdata::kDemoPartner2Id : mkdata::kDemoCoursePartnerId;
    net::FighterRecord ally = at(player, id, 0, kAllyCells[k][0], kAllyCells[k][1]);
    ally.Attributes[8] = DemoBusyAllyLevel(k);
    start.Fighters.push_back(ally);
    const auto& petCell = kAllyCells[kDemoBusyAllyPlayers + k];
    start.Fighters.push_back(at(partner, pet, id, petCell[0], petCell[1]));
  }
  for (size_t k = 0; k < kDemoBusyMonsters; ++k) {
    const uint8_t col = k % 2 == 0 ? 8 : 10, row = static_cast<uint8_t>(32 + 2 * k);
    net::FighterRecord r = at(monster, mkdata::kDemoMonsterId, 0, col, row);
    SetU16At(r.Attributes, 0, kDemoBusyMonsterHp);
    SetU16At(r.Attributes, 4, kDemoBusyMonsterHp);
    start.Fighters.push_back(r);
  }
  return start;
}

const DemoSkillRule& DemoSkillRuleOf(uint16_t skillId) {
  for (const DemoSkillRule& rule : kRules)
    if (rule.SkillId == skillId) return rule;
  return kRules[0];
}

DemoFight::DemoFight(uint32_t ownId, uint32_t thinkTimeMs, bool team, DemoRoleMemory role, bool busy)
    : ownId_(ownId),
      thinkTimeMs_(thinkTimeMs),
      team_(team),
      role_(role ? std::move(role) : NewDemoRoleMemory()),
      busy_(busy) {}

LoopbackTalk::Reply DemoFight::Hear(const std::vector<std::string>& frames, uint32_t tick) {
  if (phase_ == Phase::Starting) Start(tick);
  for (const std::string& frame : frames) HearFrame(frame, tick);
  if (phase_ == Phase::Commanding &&
      (AllCommanded() || static_cast<uint32_t>(tick - phaseStart_) >= thinkTimeMs_ + kDemoCommandGraceMs))
    PlayRound(tick);
  Reply reply;
  size_t due = 0;
  for (; due < queue_.size() && static_cast<int32_t>(tick - queue_[due].Due) >= 0; ++due) {
    reply.Bodies.push_back(std::move(queue_[due].Body));
    if (queue_[due].OpensCommands) {
      phase_ = Phase::Commanding;
      phaseStart_ = tick;
      commands_.clear();
      ++round_;
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(due));
  reply.Over = phase_ == Phase::Ended && queue_.empty();
  return reply;
}

void DemoFight::Queue(uint32_t at, std::string body, bool opensCommands) {
  queue_.push_back({at, std::move(body), opensCommands});
}

void DemoFight::Start(uint32_t tick) {
  net::FightStart start = busy_ ? DemoBusyFightStart(ownId_) : DemoAnsweredFightStart(ownId_, team_);
  for (net::FighterRecord& r : start.Fighters) {
    if (r.Id == ownId_) {
      // The role fights with the HP it has.
      SetU16At(r.Attributes, 0, role_->MaxHp);
      SetU16At(r.Attributes, 4, std::clamp<uint16_t>(role_->Hp, 1, role_->MaxHp));
    }
    Fighter f;
    f.Record = r;
    f.Cell = {r.Column, r.Row};
    f.MaxHp = U16At(r.Attributes, 0);
    f.Hp = U16At(r.Attributes, 4);
    f.Strength = busy_ && r.Attributes[12] == kEnemySide ? kDemoBusyMonsterStrength : StrengthOf(r, ownId_);
    f.Own = r.Id == ownId_ || (r.Kind == kPartnerKind && r.Value32 == ownId_);
    // The role first: the one whose fall is the defeat.
    fighters_.insert(r.Id == ownId_ ? fighters_.begin() : fighters_.end(), f);
  }
  Queue(tick, start.Encode());
  Queue(tick, net::AutoHealCount{kDemoHealPills, false}.Encode());
  for (std::string& body : DemoConditionBodies()) Queue(tick, std::move(body));
  Queue(tick, DemoFightTurnBody());
  Queue(tick, DemoFightStructuresBody());
  Queue(tick, net::FightCount{1}.Encode(), true);
  phase_ = Phase::Playing;
}

void DemoFight::HearFrame(const std::string& body, uint32_t tick) {
  if (body.size() < 2 || phase_ == Phase::Ended || phase_ == Phase::Starting) return;
  const uint8_t group = static_cast<uint8_t>(body[0]), sub = static_cast<uint8_t>(body[1]);
  if (group == net::MsgFight && sub == 1 && body.size() == 3 && static_cast<uint8_t>(body[2]) == kEscapeOutcome)
    return Leave(tick, Outcome::Fled);
  if (group == net::MsgItem && sub == 106 && body.size() == 4) return UseMedal(static_cast<uint8_t>(body[3]), tick);
  if (group != net::MsgFightAction) return;
  const bool move = sub == 3 && body.size() == 6, strike = (sub == 1 || sub == 2) && body.size() == 11,
             power = sub == 5 && body.size() == 4;
  if (!move && !strike && !power) return;
  const net::FightCommand c = net::FightCommand::Decode(net::BodyReader(body));
  const std::optional<size_t> actor = FighterAt(c.Fighter);
  if (!actor || fighters_[*actor].Fallen || fighters_[*actor].Cell != c.Fighter || !fighters_[*actor].Own) return;
  if (move) {
    // The standing answer relays the walk; the fighter strikes from there.
    fighters_[*actor].Cell = c.Target;
    return;
  }
  if (sub == 1 && c.Id == kEscapeSkill && *actor == RoleIndex()) return Leave(tick, Outcome::Fled);
  if (phase_ != Phase::Commanding) return;
  for (const Command& given : commands_)
    if (given.Actor == *actor) return;
  commands_.push_back({*actor, sub, c.Target, c.Id, c.Last});
}

bool DemoFight::AllCommanded() const {
  for (size_t i = 0; i < fighters_.size(); ++i) {
    if (!fighters_[i].Own || fighters_[i].Fallen) continue;
    if (std::none_of(commands_.begin(), commands_.end(), [i](const Command& c) { return c.Actor == i; })) return false;
  }
  return true;
}

void DemoFight::PlayRound(uint32_t tick) {
  phase_ = Phase::Playing;
  std::vector<Command> order = commands_;
  for (size_t actor : ScriptedStrikes()) order.push_back({actor, 1, {}, ScriptedSkill(actor), 0});
  uint32_t at = tick;
  bool any = false;
  std::vector<size_t> falling;
  const auto fallsAt = [&](uint32_t when) {
    // The role's fall takes it off the field at once, and the client holds
    // what follows until the field is gone: its HP goes first, for the
    // field's end to read.
    if (std::find(falling.begin(), falling.end(), RoleIndex()) != falling.end()) {
      role_->Hp = 1;
      Queue(when, DemoOwnStatus(*role_).Encode());
    }
    for (size_t i : falling) Queue(when, net::FightEvent{3, fighters_[i].Cell, 0, 0, {}, {}}.Encode());
    falling.clear();
  };
  for (const Command& command : order) {
    if (fighters_[command.Actor].Fallen) continue;
    std::vector<std::string> bodies = Act(command);
    if (bodies.empty()) continue;
    // The strike before has played: its fallen fall now.
    if (any) at += StrikeMs();
    fallsAt(at);
    for (std::string& body : bodies) Queue(at, std::move(body));
    any = true;
    for (size_t i = 0; i < fighters_.size(); ++i)
      if (fighters_[i].Hp == 0 && !fighters_[i].Fallen) {
        fighters_[i].Fallen = true;
        falling.push_back(i);
      }
  }
  if (any) at += StrikeMs();
  fallsAt(at);
  if (SideFallen(kEnemySide)) return Victory(at);
  if (fighters_[RoleIndex()].Fallen) {
    Queue(at, net::FightByte{12, kEnemySide}.Encode());
    return Leave(at + kDemoDefeatLeaveMs, Outcome::Defeat);
  }
  // The round count: round n shows as 2n - 1.
  Queue(at + kDemoRoundPlayMs - StrikeMs(), net::FightCount{static_cast<uint16_t>(2 * round_ + 1)}.Encode(), true);
}

std::vector<std::string> DemoFight::Act(const Command& command) {
  if (command.Sub == 2) return UseItem(command);
  if (command.Sub != 1 || command.Id == kWaitSkill || command.Id == kEscapeSkill) return {};
  return Strike(command.Actor, command.Id,
                command.Target == net::FightGridCell{} ? std::nullopt : FighterAt(command.Target));
}

std::vector<std::string> DemoFight::Strike(size_t actor, uint16_t skill, std::optional<size_t> target) {
  const DemoSkillRule& rule = DemoSkillRuleOf(skill);
  const Fighter& a = fighters_[actor];
  const auto fits = [&](size_t t) {
    const Fighter& f = fighters_[t];
    return !f.Fallen && (f.Record.Attributes[12] == a.Record.Attributes[12]) == rule.Heals;
  };
  // A fallen mark, or one of the wrong side, gives way to the striker's own.
  if (!target || !fits(*target)) target = rule.Heals ? std::optional<size_t>(actor) : Mark(actor);
  if (!target) return {};
  Fighter& t = fighters_[*target];
  const int32_t amount = std::max<int32_t>(1, a.Strength * rule.Percent / 100);
  const int32_t change = rule.Heals ? std::min(amount, t.MaxHp - t.Hp) : std::min(amount, t.Hp);
  t.Hp += rule.Heals ? change : -change;
  net::ActionResults::Record r;
  r.Actor = a.Cell;
  r.SkillId = skill;
  r.B = 1;
  r.Result = HpEntry(t.Cell, static_cast<uint16_t>(change), !rule.Heals);
  net::ActionResults results;
  results.Records = {r};
  if (!busy_ || skill != mkdata::kPoisonStrikeSkill) return {results.Encode()};
  // The busy fight's poison strike poisons its mark as it lands.
  net::RoundValue poison;
  poison.Sub = 10;
  poison.Cell = t.Cell;
  poison.Kind = mkdata::kPoisonKind;
  poison.SkillId = mkdata::kPoisonMistSkill;
  return {poison.Encode(), results.Encode()};
}

std::vector<std::string> DemoFight::UseItem(const Command& command) {
  // Only the potions, from a bag cell that holds them; anything else the
  // server declines.
  if (command.Id != mkdata::kDemoPotionId || !role_->Bag.Holds(command.Slot, mkdata::kDemoPotionId)) return {};
  const Fighter& user = fighters_[command.Actor];
  std::optional<size_t> target = FighterAt(command.Target);
  if (!target || fighters_[*target].Fallen || fighters_[*target].Record.Attributes[12] != user.Record.Attributes[12])
    target = command.Actor;
  Fighter& t = fighters_[*target];
  const int32_t gained = std::min<int32_t>(mkdata::kDemoPotionHp, t.MaxHp - t.Hp);
  t.Hp += gained;
  role_->Bag.Take(command.Slot, 1);
  net::FightEvent pass;
  pass.Sub = 4;
  pass.Value = command.Id;
  pass.Cell = user.Cell;
  pass.Cells = {t.Cell};
  net::RoundValue shown;
  shown.Sub = 8;
  shown.Cell = t.Cell;
  shown.Kind = kDemoFightHpCode;
  shown.Shown = static_cast<uint16_t>(gained);
  shown.Value = t.Hp;
  return {pass.Encode(), shown.Encode(), net::BagSlotChange{9, command.Slot, 1, 0}.Encode()};
}

// The fighters the player does not command strike by script: the allies,
// then the monsters.
std::vector<size_t> DemoFight::ScriptedStrikes() const {
  std::vector<size_t> strikers;
  for (uint8_t side : {kOwnSide, kEnemySide})
    for (size_t i = 0; i < fighters_.size(); ++i)
      if (!fighters_[i].Own && !fighters_[i].Fallen && fighters_[i].Record.Attributes[12] == side)
        strikers.push_back(i);
  return strikers;
}

// In the busy fight the allies strike with their skills in turns, the
// monsters with the basic attack.
uint16_t DemoFight::ScriptedSkill(size_t actor) const {
  if (!busy_ || fighters_[actor].Record.Attributes[12] != kOwnSide) return kDemoBasicAttack;
  return actor % 2 == 0 ? mkdata::kTripleStrikeSkill : mkdata::kPoisonStrikeSkill;
}

// The busy fight's mark: the striker's place among its own side picks the
// one standing at that place across the field, so the strikes spread.
std::optional<size_t> DemoFight::AcrossMark(size_t striker) const {
  const uint8_t side = fighters_[striker].Record.Attributes[12];
  size_t place = 0;
  std::vector<size_t> across;
  for (size_t i = 0; i < fighters_.size(); ++i) {
    const uint8_t s = fighters_[i].Record.Attributes[12];
    if (s == side && i < striker) ++place;
    if (s != side && !fighters_[i].Fallen) across.push_back(i);
  }
  if (across.empty()) return std::nullopt;
  return across[place % across.size()];
}

std::optional<size_t> DemoFight::Mark(size_t striker) const {
  if (busy_) return AcrossMark(striker);
  const Fighter& s = fighters_[striker];
  if (s.Record.Attributes[12] != kEnemySide) return FirstStanding(kEnemySide);
  // Monster 1 goes for the role, the others for its partner, then whoever stands.
  const bool forRole = s.Record.Id == mkdata::kDemoMonsterId;
  std::optional<size_t> role, partner;
  for (size_t i = 0; i < fighters_.size(); ++i) {
    if (fighters_[i].Fallen || !fighters_[i].Own) continue;
    (i == RoleIndex() ? role : partner) = i;
  }
  const std::optional<size_t> first = forRole ? role : partner, second = forRole ? partner : role;
  return first ? first : second ? second : FirstStanding(kOwnSide);
}

std::optional<size_t> DemoFight::FirstStanding(uint8_t side) const {
  for (size_t i = 0; i < fighters_.size(); ++i)
    if (!fighters_[i].Fallen && fighters_[i].Record.Attributes[12] == side) return i;
  return std::nullopt;
}

bool DemoFight::SideFallen(uint8_t side) const { return !FirstStanding(side); }

std::optional<size_t> DemoFight::FighterAt(net::FightGridCell cell) const {
  for (size_t i = 0; i < fighters_.size(); ++i)
    if (fighters_[i].Cell == cell) return i;
  // A click may name any cell of a large fighter's body.
  for (size_t i = 0; i < fighters_.size(); ++i)
    if (fighters_[i].Record.Id == mkdata::kDemoBigMonsterId && Neighbours(fighters_[i].Cell, cell)) return i;
  return std::nullopt;
}

// The medal (23/106 with its bag slot) wins the fight at once.
void DemoFight::UseMedal(uint8_t slot, uint32_t tick) {
  if (!role_->Bag.Holds(slot, mkdata::kDemoMedalId)) return;
  role_->Bag.Take(slot, 1);
  queue_.clear();
  Queue(tick, net::BagSlotChange{9, slot, 1, 0}.Encode());
  Victory(tick);
}

void DemoFight::Victory(uint32_t at) {
  // Every monster beaten drops, felled or won over by the medal.
  for (const Fighter& f : fighters_) {
    if (f.Record.Attributes[12] != kEnemySide) continue;
    role_->Bag.Gain(mkdata::kDemoHerbId, kDemoDropCount);
    Queue(at, net::ItemGained{203, mkdata::kDemoHerbId, kDemoDropCount, {}}.Encode());
  }
  // The experience the win brings floats over the role.
  const Fighter& role = fighters_[RoleIndex()];
  Queue(at, net::FightCell{18, role.Cell.Column, role.Cell.Row, kDemoVictoryExp}.Encode());
  Queue(at, net::FightByte{12, kOwnSide}.Encode());
  Queue(at, net::FightByte{248, 1}.Encode());
  GiveWinPrize(at + kDemoLeaveAfterEndMs - kDemoWinPrizeBeforeLeaveMs);
  Leave(at + kDemoLeaveAfterEndMs, Outcome::Victory);
}

// The connection's first win lays a prize into the first free place of the
// withdrawal area.
void DemoFight::GiveWinPrize(uint32_t at) {
  if (std::exchange(role_->WinPrizeGiven, true)) return;
  uint8_t place = 1;
  while (place <= net::ObtainedList::kMost &&
         std::any_of(role_->Obtained.begin(), role_->Obtained.end(),
                     [place](const net::ObtainedList::Entry& e) { return e.Place == place; }))
    ++place;
  if (place > net::ObtainedList::kMost) return;
  role_->Obtained.push_back({place, mkdata::kDemoPotionId, kDemoWinPrizeCount});
  Queue(at, net::ObtainedEntry{23, mkdata::kDemoPotionId, kDemoWinPrizeCount, place}.Encode());
}

void DemoFight::Leave(uint32_t at, Outcome outcome) {
  // An escape does not wait for the round under way.
  if (outcome == Outcome::Fled) queue_.clear();
  const Fighter& role = fighters_[RoleIndex()];
  role_->Hp = static_cast<uint16_t>(std::max(1, role.Hp));
  // The HP before the leave: the client holds what comes after it until the
  // field is gone, and the field's end reads the HP for its low-HP hint.
  Queue(at, DemoOwnStatus(*role_).Encode());
  Queue(at, net::FightCell{1, role.Cell.Column, role.Cell.Row, 0}.Encode());
  phase_ = Phase::Ended;
  outcome_ = outcome;
}

DemoFightAgain::DemoFightAgain(uint32_t ownId, uint32_t thinkTimeMs, bool team, DemoRoleMemory role, bool busy)
    : ownId_(ownId), thinkTimeMs_(thinkTimeMs), team_(team), role_(std::move(role)), busy_(busy) {}

LoopbackTalk::Reply DemoFightAgain::Hear(const std::vector<std::string>& frames, uint32_t tick) {
  const BodyPattern asks[] = {BodyPattern(net::MsgFight, 250).Size(2), DemoMonsterPkPattern()};
  std::vector<std::string> heard;
  for (const std::string& frame : frames) {
    if (fight_) {
      heard.push_back(frame);
      continue;
    }
    if (std::any_of(std::begin(asks), std::end(asks),
                    [&](const BodyPattern& p) { return p.Mismatch(frame).empty(); })) {
      fight_ = std::make_unique<DemoFight>(ownId_, thinkTimeMs_, team_, role_, busy_);
    }
  }
  if (!fight_) return {};
  Reply reply = fight_->Hear(heard, tick);
  if (reply.Over) fight_.reset();
  // This talk itself goes on: the next request starts the next fight.
  reply.Over = false;
  return reply;
}

}  // namespace testkit
