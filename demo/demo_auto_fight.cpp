/*
 * Builds a two-fighter fight and queues it on the loopback script as one ordered run of awaits,
 * waits and sends. The start record, the awaited command, the strike and the closing rise take
 * their cells from the same two constants, so moving a fighter there moves it in every body. The
 * start is cut down from the login script's fight, and its turn body is sent right after it,
 * before the first round.
 */
#include "demo/demo_auto_fight.h"

#include "demo/login_scripts.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_action_messages.h"

namespace testkit {

namespace {

uint8_t Byte(int32_t v) { return static_cast<uint8_t>(v); }

std::string StrikeBody() {
  net::ActionResults::Record r;
  r.Actor = {Byte(kDemoAutoOwnCell.X), Byte(kDemoAutoOwnCell.Y)};
  r.SkillId = kDemoBasicAttack;
  r.B = 1;
  // The target's cell, a hit, no reaction, one HP entry.
  net::BodyWriter entry(0, 0);
  entry.U8(Byte(kDemoAutoMonsterCell.X)).U8(Byte(kDemoAutoMonsterCell.Y)).U8(1).U8(0).U8(1);
  entry.U8(25).U16(kDemoAutoStrikeDamage).U8(1);
  // The writer puts two leading message bytes before the entry; a record's result carries the
  // entry alone, so they are cut off.
  r.Result = entry.Take().substr(2);
  net::ActionResults results;
  results.Records = {r};
  return results.Encode();
}

}  // namespace

// Everything but the fighter list stays as DemoFightStart fills it, which must hold at least three
// fighters: index 0 becomes the role and index 2 the monster.
net::FightStart DemoAutoFightStart(uint32_t ownId) {
  const net::FightStart first = DemoFightStart(ownId);
  net::FightStart start = first;
  net::FighterRecord own = first.Fighters[0], monster = first.Fighters[2];
  own.Column = Byte(kDemoAutoOwnCell.X), own.Row = Byte(kDemoAutoOwnCell.Y);
  monster.Column = Byte(kDemoAutoMonsterCell.X), monster.Row = Byte(kDemoAutoMonsterCell.Y);
  start.Fighters = {own, monster};
  return start;
}

BodyPattern DemoAutoCommandPattern() {
  // Bytes 2 and 3 name the acting cell, here 9 and 31, so a command for another cell does not
  // match.
  return BodyPattern(net::MsgFightAction, 1).U8(2, Byte(kDemoAutoOwnCell.X)).U8(3, Byte(kDemoAutoOwnCell.Y)).Size(11);
}

LoopbackScript& DemoAutoFightSteps(LoopbackScript& script, uint32_t ownId, uint32_t thinkTimeMs) {
  script.Await(BodyPattern(net::MsgItem, 78).Size(20)).Wait(kDemoAutoFightAfterMs);
  script.Send(DemoAutoFightStart(ownId).Encode()).Send(DemoFightTurnBody());
  // Round n opens with count 2n - 1; its strike plays once the role has
  // commanded itself (or the think time ran out).
  for (uint32_t round = 1; round <= kDemoAutoFightRounds; ++round) {
    script.Send(net::FightCount{static_cast<uint16_t>(2 * round - 1)}.Encode());
    script.AwaitFor({DemoAutoCommandPattern()}, thinkTimeMs);
    script.Send(StrikeBody()).Wait(kDemoRoundPlayMs);
  }
  // The role rises out of the field.
  return script.Send(net::FightCell{1, Byte(kDemoAutoOwnCell.X), Byte(kDemoAutoOwnCell.Y), 0}.Encode());
}

LoopbackScript& AnswerAutoPlayStop(LoopbackScript& script) {
  return script.Answer(BodyPattern::Exact(std::string{char(net::MsgItem), char(79)}),
                       {net::BodyWriter(net::MsgItem, 79).Take()});
}

}  // namespace testkit
