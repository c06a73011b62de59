#pragma once
// Fight 1 of the demo conversation as a player meets it: the server answers
// every round from the commands the client sends. Each command phase waits
// for the commands of the role and its partner (the client commands a
// fighter itself when the think time runs out); then the round plays, one
// strike at a time: the own commands in the order they came, the allies of a
// team fight, then the monsters by a fixed script (monster 1 strikes the
// role, monster 2 the partner, each the other when its mark has fallen). A
// fighter at 0 HP falls (53/3). Both monsters fallen is the victory: the
// items they drop (23/203), the winner (11/12) and the conditions' end
// (11/248) that shows the result panel, then the role leaves the field. The
// role fallen is the defeat; an escape (11/1 with outcome 3, or skill 60041)
// takes the role off the field at once. Either way the role's HP in the world
// is what the fight left of it (at least 1).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "testkit/loopback_server.h"

namespace testkit {

// The fight's start: as DemoFightStart (or DemoTeamFightStart), with the
// monsters a short walk away: monster 1 three steps up and right of the
// role, where two steps of a walk and a strike reach it; monster 2, a large
// one, beside the role and a step from the partner.
inline constexpr net::FightGridCell kDemoNearMonsterCell{6, 37}, kDemoNearBigMonsterCell{6, 41};
net::FightStart DemoAnsweredFightStart(uint32_t ownId, bool team);

// The busy fight, for measuring the program: ten against ten. The role and
// its partner stand where they do in fight 1, with eight allies around them
// (the four players of DemoBusyAllyBodies, each with a partner); ten small
// monsters, weaker than fight 1's, face them in two columns. The allies strike with the triple strike
// and the poison strike in turns (the poison strike puts the poison on its
// mark first, 50/10), each fighter not commanded by the player strikes its
// own mark across the field, and the strikes follow each other more closely.
// The auto-heal pills the role enters each fight with (11/9, no notice).
inline constexpr uint8_t kDemoHealPills = 5;
inline constexpr size_t kDemoBusyMonsters = 10;
inline constexpr uint16_t kDemoBusyMonsterHp = 200, kDemoBusyMonsterStrength = 10;
inline constexpr uint32_t kDemoBusyStrikeMs = 1000;
net::FightStart DemoBusyFightStart(uint32_t ownId);

// What a skill does by the demo server's rule: this share of the striker's
// strength off the target's HP, or given back when it heals. A skill the rule
// does not name strikes as the basic attack.
struct DemoSkillRule {
  uint16_t SkillId = 0;
  uint16_t Percent = 100;
  bool Heals = false;
};
const DemoSkillRule& DemoSkillRuleOf(uint16_t skillId);
// The striker's strength: the role's, the partner's, each monster's, an ally's.
inline constexpr uint16_t kDemoRoleStrength = 45, kDemoPartnerStrength = 35, kDemoAllyStrength = 30;
inline constexpr uint16_t kDemoMonsterStrength = 20, kDemoBigMonsterStrength = 28;

// A strike plays this long before the next one starts; after a round's last
// strike the round count opens the next command phase kDemoRoundPlayMs after
// it. A command phase whose commands do not all come plays this long after
// its think time with the ones that came.
inline constexpr uint32_t kDemoStrikeMs = 3000;
inline constexpr uint32_t kDemoCommandGraceMs = 5000;
// After a defeat the role leaves the field this long after it fell.
inline constexpr uint32_t kDemoDefeatLeaveMs = 3000;
// What each monster of a won fight drops.
inline constexpr uint16_t kDemoDropCount = 1;
// The first win of a connection also lays a prize into the withdrawal area:
// this many potions, told while the result panel stands, this long before
// the role leaves, so that its notice has gone before the drops' come.
inline constexpr uint8_t kDemoWinPrizeCount = 5;
inline constexpr uint32_t kDemoWinPrizeBeforeLeaveMs = 2000;

class DemoFight : public LoopbackTalk {
 public:
  enum class Outcome : uint8_t { Running, Victory, Defeat, Fled };
  // With `team`, the fight of DemoTeamFightStart; the role's HP comes from
  // `role` and goes back into it.
  // With `busy`, the busy fight (DemoBusyFightStart) instead.
  DemoFight(uint32_t ownId, uint32_t thinkTimeMs, bool team, DemoRoleMemory role, bool busy = false);
  Reply Hear(const std::vector<std::string>& frames, uint32_t tick) override;
  Outcome Result() const { return outcome_; }
  uint16_t Round() const { return round_; }

 private:
  struct Fighter {
    net::FighterRecord Record;
    net::FightGridCell Cell;
    int32_t Hp = 0, MaxHp = 0;
    uint16_t Strength = 0;
    bool Own = false;     // commanded by the player
    bool Fallen = false;  // 53/3 sent or due
  };
  struct Command {
    size_t Actor = 0;
    uint8_t Sub = 0;
    net::FightGridCell Target;
    uint16_t Id = 0;
    uint8_t Slot = 0;  // the item's bag slot
  };
  struct Timed {
    uint32_t Due = 0;
    std::string Body;
    bool OpensCommands = false;  // the round count: the next command phase
  };
  enum class Phase : uint8_t { Starting, Commanding, Playing, Ended };

  void Start(uint32_t tick);
  void HearFrame(const std::string& body, uint32_t tick);
  void UseMedal(uint8_t slot, uint32_t tick);
  bool AllCommanded() const;
  void PlayRound(uint32_t tick);
  // The bodies of one action; empty when the actor does nothing.
  std::vector<std::string> Act(const Command& command);
  std::vector<std::string> Strike(size_t actor, uint16_t skill, std::optional<size_t> target);
  std::vector<std::string> UseItem(const Command& command);
  std::vector<size_t> ScriptedStrikes() const;
  uint16_t ScriptedSkill(size_t actor) const;
  std::optional<size_t> AcrossMark(size_t striker) const;
  uint32_t StrikeMs() const { return busy_ ? kDemoBusyStrikeMs : kDemoStrikeMs; }
  void Leave(uint32_t at, Outcome outcome);
  void Victory(uint32_t at);
  void GiveWinPrize(uint32_t at);
  std::optional<size_t> FighterAt(net::FightGridCell cell) const;
  std::optional<size_t> FirstStanding(uint8_t side) const;
  std::optional<size_t> Mark(size_t striker) const;
  bool SideFallen(uint8_t side) const;
  size_t RoleIndex() const { return 0; }
  void Queue(uint32_t at, std::string body, bool opensCommands = false);

  uint32_t ownId_;
  uint32_t thinkTimeMs_;
  bool team_;
  DemoRoleMemory role_;
  bool busy_;
  std::vector<Fighter> fighters_;
  std::vector<Command> commands_;
  std::vector<Timed> queue_;
  Phase phase_ = Phase::Starting;
  Outcome outcome_ = Outcome::Running;
  uint32_t phaseStart_ = 0;
  uint16_t round_ = 0;
};

// Fight 1 again, for as long as the conversation lasts: after the first, each
// later request for it (the debug panel's fight request, the monster PK on
// the boar) starts a fresh DemoFight once the one before it is over.
class DemoFightAgain : public LoopbackTalk {
 public:
  DemoFightAgain(uint32_t ownId, uint32_t thinkTimeMs, bool team, DemoRoleMemory role, bool busy = false);
  Reply Hear(const std::vector<std::string>& frames, uint32_t tick) override;

 private:
  uint32_t ownId_;
  uint32_t thinkTimeMs_;
  bool team_;
  DemoRoleMemory role_;
  bool busy_;
  std::unique_ptr<DemoFight> fight_;
};

}  // namespace testkit
