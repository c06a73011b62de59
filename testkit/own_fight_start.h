#pragma once
// The smallest fight start: the own player alone on cell (5, 40) of a
// variant-1 field, fighting (setup 1) or watching (setup 4).
#include <cstdint>
#include <string>

#include "net/messages/fight/fight_messages.h"

namespace testkit {

inline std::string OwnFightStartBody(uint32_t ownId, uint8_t setup = 1) {
  net::FighterRecord own;
  own.Setup = setup;
  own.Kind = 2;
  own.Id = ownId;
  own.Column = 5;
  own.Row = 40;
  net::FightStart start;
  start.Variant = 1;
  start.Fighters = {own};
  return start.Encode();
}

}  // namespace testkit
