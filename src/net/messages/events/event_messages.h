#pragma once
// Group 20: event triggers and the server's script steps, the end of an
// event, and the notices of the timed activities.
#include <cstdint>
#include <string>

#include "net/field_codec.h"
#include "net/messages/events/event_records.h"
#include "net/messages/simple_records.h"

namespace net {

class TFConnect;

// 20/1 to 20/4, client to server: a trigger kind and its NPC slot or object
// index. The kind stands where the sub-code would.
struct EventTrigger {
  uint8_t Kind = 1;
  uint16_t Index = 0;
  static EventTrigger Decode(const BodyReader& body);
  std::string Encode() const;
};

// 20/1 to 20/6, server to client: a script step. `Fields` tells how many
// fields the body held before it ended inside a byte field.
struct ScriptStepBody {
  uint8_t Sub = 6;
  ScriptStep Step;
  int Fields = ScriptStep::kFields;
  bool Whole() const { return Fields == ScriptStep::kFields; }
  static ScriptStepBody Decode(const BodyReader& body);
  std::string Encode() const;
};

// 20/26: a treasure-hunt winner.
struct HuntWinner {
  uint8_t Rank = 0;
  uint32_t WinnerId = 0;
  std::string Name;
  static HuntWinner Decode(const BodyReader& body);
  std::string Encode() const;
};

// 20/34: the previous scene and a second scene value.
struct EventScenes {
  uint16_t PreviousScene = 0;
  uint16_t SecondValue = 0;
  static EventScenes Decode(const BodyReader& body);
  std::string Encode() const;
};

// Bodies with a sub-sub byte at offset 2 and, for some, more after it
// (20/36 .. 20/61, the names of 20/55).
struct EventSubSub {
  uint8_t Sub = 0;
  uint8_t SubSub = 0;
  std::string Rest;  // from offset 3
  static EventSubSub Decode(const BodyReader& body);
  std::string Encode() const;
};

// The chat line of 20/31 for `count` ranks.
std::string HuntRanksLine(uint8_t count);

// 20/1..20/4: a trigger. A map NPC's or area's trigger carries the player's
// staff kind, and a game master's (kinds 105..107) sends nothing; an
// object's passes none. The event manager then awaits the answer.
void SendEventTrigger(const EventTrigger& trigger, uint8_t staffKind = 0);
// 20/9: the store request byte.
void SendStoreRequest(uint8_t request);

// The next-step request (20/6) and the handlers of every sub-code the
// protocol itself handles.
void RegisterEventMessages(TFConnect& connect);

}  // namespace net
