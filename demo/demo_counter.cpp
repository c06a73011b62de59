/*
 * Builds the bodies of one scripted fight round and queues them on a loopback script. The
 * fighters' cells come from the demo fight's start, statuses and strikes are encoded around those
 * cells, and the steps function sends the three groups in order with waits between them.
 */
#include "demo/demo_counter.h"

#include "demo/login_scripts.h"
#include "mkdata/sample_motions.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_action_messages.h"

namespace testkit {

namespace {

constexpr uint8_t kHpCode = 25, kCounterMode = 1;

net::RoundValue StatusOf(const net::FighterRecord& fighter, uint8_t kind, uint16_t skill) {
  net::RoundValue status;
  status.Sub = 10;
  status.Cell = {fighter.Column, fighter.Row};
  status.Kind = kind;
  status.SkillId = skill;
  return status;
}

// One action of one target entry: the cell, a hit without a reaction and at
// most one HP entry.
std::string Strike(const net::FighterRecord& actor, uint16_t skill, const net::FighterRecord& target, uint16_t damage) {
  net::ActionResults::Record r;
  r.Actor = {actor.Column, actor.Row};
  r.SkillId = skill;
  r.B = 1;
  // The writer starts with two placeholder bytes, which substr(2) drops again, since the entry
  // sits inside a record and carries no message header.
  net::BodyWriter entry(0, 0);
  entry.U8(target.Column).U8(target.Row).U8(1).U8(0).U8(damage ? 1 : 0);
  // Damage 15 adds one HP entry of 25, 15, 1; damage 0 ends the entry at its zero count.
  if (damage) entry.U8(kHpCode).U16(damage).U8(1);
  r.Result = entry.Take().substr(2);
  net::ActionResults results;
  results.Records = {r};
  return results.Encode();
}

}  // namespace

DemoCounterRound DemoCounterRoundBodies() {
  // Only cells are read from these records, so the own id 0 reaches no body. The indices rely on
  // the role standing first and monster 1 third.
  const net::FightStart start = DemoFightStart(0);
  const net::FighterRecord &own = start.Fighters[0], &monster = start.Fighters[2];
  net::RoundValue armed;
  armed.Sub = 4;
  armed.Cell = {monster.Column, monster.Row};
  armed.Kind = kCounterMode;
  armed.Value = kDemoCounterDamage;
  DemoCounterRound round;
  // The counter is armed before the strike that sets it off; that strike carries damage 0 because
  // the loss travels in the armed value.
  round.Counter = {StatusOf(own, mkdata::kCounterStanceKind, mkdata::kCounterStanceSkill).Encode(),
                   StatusOf(monster, mkdata::kPoisonKind, mkdata::kPoisonMistSkill).Encode(), armed.Encode(),
                   Strike(monster, kDemoBasicAttack, own, 0)};
  round.PoisonStrike = Strike(own, mkdata::kPoisonStrikeSkill, monster, kDemoPoisonDamage);
  round.Close = {StatusOf(own, 0, 0).Encode(), net::FightCount{kDemoRoundFourCount}.Encode()};
  return round;
}

LoopbackScript& DemoCounterRoundSteps(LoopbackScript& script) {
  DemoCounterRound round = DemoCounterRoundBodies();
  script.Wait(kDemoCounterRoundMs);
  for (std::string& body : round.Counter) script.Send(std::move(body));
  script.Wait(kDemoPoisonStrikeMs).Send(std::move(round.PoisonStrike)).Wait(kDemoRoundPlayMs);
  for (std::string& body : round.Close) script.Send(std::move(body));
  return script;
}

}  // namespace testkit
