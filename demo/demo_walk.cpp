/*
 * Builds the bodies of the demo fight's last round and of the player's leave after it. The
 * starting cells come from DemoFightStart, and the walk's end and the leave both use
 * kDemoWalkTarget, so the player leaves from the cell he walked to.
 */
#include "demo/demo_walk.h"

#include "demo/login_scripts.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/player/pose_options_messages.h"

namespace testkit {

namespace {

constexpr uint8_t kHpCode = 25;
constexpr uint16_t kPlayerHp = 180;

}  // namespace

std::vector<std::string> DemoRoundThreeBodies(uint32_t ownId) {
  const net::FightStart start = DemoFightStart(ownId);
  // The places in the list matter: DemoFightStart has to put the player first and this monster
  // third. Both names refer into start, which must stay alive while they are used.
  const net::FighterRecord &own = start.Fighters[0], &monster = start.Fighters[2];
  // The item lies on the walk: its HP float up when the player arrives.
  net::RoundValue pickup;
  pickup.Sub = 8;
  pickup.Cell = {own.Column, own.Row};
  pickup.Kind = kHpCode;
  pickup.Shown = kDemoPickupHp;
  pickup.Value = kPlayerHp;
  net::FightEvent walk;
  walk.Sub = 12;
  walk.Cell = {own.Column, own.Row};
  walk.Cells = {{static_cast<uint8_t>(kDemoWalkTarget.X), static_cast<uint8_t>(kDemoWalkTarget.Y)}};
  const net::EmotionShown emotion{ownId, kDemoEmotion};
  const net::FightCell escape{1, monster.Column, monster.Row, 0};
  return {pickup.Encode(), walk.Encode(), emotion.Encode(), escape.Encode()};
}

std::string DemoPlayerLeaveBody() {
  return net::FightCell{1, static_cast<uint8_t>(kDemoWalkTarget.X), static_cast<uint8_t>(kDemoWalkTarget.Y), 0}
      .Encode();
}

}  // namespace testkit
