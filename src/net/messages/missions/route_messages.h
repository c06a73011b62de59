#pragma once
// The guided routes of group 88 as the server sends them: the route table
// (88/13, steps with their points), the step to walk (88/14, 88/17), the
// teleport talk (88/16), the NPC to talk to after an event (88/21) and a
// single target (88/22). Offsets count from the group byte.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/simple_records.h"

namespace net {

// 88/13: a step count byte, then each step: a 16-bit value, a point count
// byte, the points {16-bit scene, x, y}, the 16-bit map NPC index and the
// kind byte. At most kMaxSteps steps are read; of a step's points the first
// kMaxPoints are kept and the rest passed over; a step the body cuts is not
// read, the complete ones before it are.
struct RouteTable {
  static constexpr std::size_t kMaxSteps = 200, kMaxPoints = 10;
  struct Point {
    uint16_t Scene = 0, X = 0, Y = 0;
    bool operator==(const Point&) const = default;
  };
  struct Step {
    uint16_t Value = 0;
    std::vector<Point> Points;
    uint16_t NpcIndex = 0;
    uint8_t Kind = 0;
    bool operator==(const Step&) const = default;
  };
  std::vector<Step> Steps;
  bool StepsDropped = false;   // the count named more than kMaxSteps
  bool PointsSkipped = false;  // a step named more than kMaxPoints points
  bool Truncated = false;      // the body ended inside a step
  static RouteTable Decode(const BodyReader& body);
  std::string Encode() const;
};

// 88/22: the single target.
struct RouteTarget {
  uint16_t Scene = 0, X = 0, Y = 0;
  static RouteTarget Decode(const BodyReader& body) { return {body.U16(2), body.U16(4), body.U16(6)}; }
  std::string Encode() const { return BodyWriter(MsgActivity, 22).U16(Scene).U16(X).U16(Y).Take(); }
};

// 88/14: the step and its first point; both bytes must be there.
using RouteStepOrder = ByteFields<2>;
// 88/16 (teleport talk entry), 88/17 (step), 88/21 (map NPC index).
using RouteByte = ByteBody;

}  // namespace net
