/*
 * Reads and writes the route table body, in which steps of varying length follow each other
 * without offsets. Each step's size therefore has to be worked out from its point count before the
 * next one can be found. Decode does not fault on an oversized or cut table: it keeps what it
 * could read and sets a flag for what it left out.
 */
#include "net/messages/missions/route_messages.h"

namespace net {

namespace {

// Scene, X and Y, 16 bits each.
constexpr std::size_t kPointBytes = 6;

}  // namespace

// Walks the steps with at on the first byte of the current one. Encode writes only what was kept,
// so a table with a flag set does not encode back to the body it came from.
RouteTable RouteTable::Decode(const BodyReader& body) {
  RouteTable table;
  std::size_t count = body.U8(2);
  if (count > kMaxSteps) {
    table.StepsDropped = true;
    count = kMaxSteps;
  }
  std::size_t at = 3;
  for (std::size_t n = 0; n < count; ++n) {
    // The value and the point count, the points, the NPC index and the kind.
    if (at + 3 > body.Size()) {
      table.Truncated = true;
      break;
    }
    Step step;
    step.Value = body.U16(at);
    const std::size_t points = body.U8(at + 2);
    // Uses the count as sent, not the kept maximum, so that the next step is found even when
    // points are skipped. With at = 3 and 2 points, end is 3 + 3 + 12 + 3 = 21, the NPC index
    // stands at 18 and the kind at 20.
    const std::size_t end = at + 3 + points * kPointBytes + 3;
    if (end > body.Size()) {
      table.Truncated = true;
      break;
    }
    for (std::size_t i = 0; i < points && i < kMaxPoints; ++i) {
      const std::size_t p = at + 3 + i * kPointBytes;
      step.Points.push_back({body.U16(p), body.U16(p + 2), body.U16(p + 4)});
    }
    if (points > kMaxPoints) table.PointsSkipped = true;
    step.NpcIndex = body.U16(end - 3);
    step.Kind = body.U8(end - 1);
    table.Steps.push_back(std::move(step));
    at = end;
  }
  return table;
}

std::string RouteTable::Encode() const {
  BodyWriter body(MsgActivity, 13);
  body.U8(static_cast<uint32_t>(Steps.size()));
  for (const Step& step : Steps) {
    body.U16(step.Value).U8(static_cast<uint32_t>(step.Points.size()));
    for (const Point& p : step.Points) body.U16(p.Scene).U16(p.X).U16(p.Y);
    body.U16(step.NpcIndex).U8(step.Kind);
  }
  return body.Take();
}

}  // namespace net
