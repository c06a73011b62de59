#pragma once
// Group 22: the map NPCs of the scene moved, placed, timed and animated, and
// the developer panel's question about event NPCs. The shell handles 22/12.
#include <cstdint>
#include <span>
#include <string>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// Map NPC slots run 1..100; slot 0 never holds an NPC.
inline constexpr int kLastMapNpcSlot = 100;

// 22/1 (client to server: the byte is 0), 22/1, 22/6, 22/7 and 22/8: a slot
// and a byte, which must be there.
struct NpcByte {
  uint8_t Sub = 1;
  uint16_t Slot = 0;
  uint8_t Value = 0;
  static NpcByte Decode(const BodyReader& body);
  std::string Encode() const;
};

// 22/2 (with a speed factor, which must be there) and 22/5: a slot and a
// map pixel.
struct NpcPoint {
  uint8_t Sub = 5;
  uint16_t Slot = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  uint8_t Speed = 0;  // 22/2 only; 0 keeps the NPC's speed
  static NpcPoint Decode(const BodyReader& body);
  std::string Encode() const;
};

// 22/3, 22/10 and 22/11: a slot and seconds; bytes after the seconds are
// not read.
struct NpcSeconds {
  uint8_t Sub = 10;
  uint16_t Slot = 0;
  uint16_t Seconds = 0;
  std::string Unread;
  uint32_t Milliseconds() const { return uint32_t{Seconds} * 1000; }
  static NpcSeconds Decode(const BodyReader& body);
  std::string Encode() const;
};

// 22/12: the state byte of a map object: kind 1 a map NPC, 2 an event
// object, 3 a special event object; the index is the object's slot.
struct MapObjectState {
  uint8_t Kind = 0;
  uint16_t Index = 0;
  uint8_t Value = 0;
  static MapObjectState Decode(const BodyReader& body);
  std::string Encode() const;
};

// 22/9: a slot and two bytes.
struct NpcTwoBytes {
  uint16_t Slot = 0;
  uint8_t First = 0;
  uint8_t Second = 0;
  static NpcTwoBytes Decode(const BodyReader& body);
  std::string Encode() const;
};

// A map NPC as the developer question reads it, by slot from 1.
struct MapNpcState {
  uint16_t Id = 0;
  uint8_t State = 0;
};
// 22/1, the developer question: one body per event NPC (ids 20000..20999)
// whose state byte is 1, for the first kLastMapNpcSlot slots.
void SendEventNpcQuestions(std::span<const MapNpcState> npcs);

// The handlers of 22/2, 22/3, 22/5, 22/6, 22/10 and 22/11.
void RegisterNpcStateMessages(TFConnect& connect);

}  // namespace net
