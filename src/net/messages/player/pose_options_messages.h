#pragma once
// Group 32, emotion icons and poses; group 33, the system window's switches
// and the chat channel choice; group 34, the points request and its notice.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// 32/1 and 32/2 sent, 33/1..4 sent and 33/1 received: one byte.
struct OneByte {
  uint8_t Group = 32;
  uint8_t Sub = 1;
  uint8_t Value = 0;
  static OneByte Decode(const BodyReader& body);
  std::string Encode() const;
};

// 32/1 received: a human shows an emotion icon.
struct EmotionShown {
  uint32_t HumanId = 0;
  uint8_t Icon = 0;
  static EmotionShown Decode(const BodyReader& body);
  std::string Encode() const;
};

// 32/2 received: {human id, pose} records of 5 bytes. An incomplete last
// record leaves Cut set; its handler applies the records, then faults.
struct Poses {
  struct Record {
    uint32_t HumanId = 0;
    uint8_t Pose = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  bool Cut = false;
  static Poses Decode(const BodyReader& body);
  std::string Encode() const;
};

// 33/2 received: switches 1, 2 and 6 and the channel mask.
struct Switches {
  uint8_t Fight = 0, JoinFight = 0, Trade = 0, Channels = 0;
  static Switches Decode(const BodyReader& body);
  std::string Encode() const;
};

// 34/1 received: the account's points.
struct PointsNotice {
  uint16_t Points = 0;
  static PointsNotice Decode(const BodyReader& body);
  std::string Encode() const;
  std::string Text() const;
};

// 32/1: the emotion icon chosen; 32/2: the pose the player holds.
void SendEmotion(uint8_t icon);
void SendPose(uint8_t pose);
// 33/1, 33/2 and 33/4 carry switches 1, 2 and 6; 33/3 the chat channel mask.
void SendSwitch(uint8_t sub, uint8_t value);

// The bare pose end (32/3), the points request (34/1), the switch refusals
// and the points notice.
void RegisterPoseOptionsMessages(TFConnect& connect);

}  // namespace net
