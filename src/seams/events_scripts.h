#pragma once
// Event scripts: the answers of the windows a script step asked with, the
// NPCs a script walks along a route and holds still during a talk, and the
// arrival title of a scene change.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class EventsScripts {
 public:
  static constexpr std::string_view kOwner = "events";
  virtual ~EventsScripts() = default;
  // The interaction window's answers: the first (20), the second (21) and
  // its close (40), each sent with 20/9; the code is 0 again afterwards.
  virtual void AnswerOk() {}
  virtual void AnswerCancel() {}
  virtual void AnswerClose() {}
  // A script walk runs (TEventManage.WalkActive).
  virtual bool WalkActive() { return false; }
  // The walk slot 1..10 of a map NPC (index 1..100), 0 when it walks none.
  virtual int FindWalk(uint16_t /*npc*/) { return 0; }
  // The NPC of a walk slot stands on its move target: the next route point,
  // none when it stands on the last one (or the slot is not in use).
  virtual std::optional<TPoint> NextWalkPoint(int /*slot*/) { return std::nullopt; }
  // A held NPC goes free (its talking flag and hold cleared, turned to its
  // move target); false when it was not held.
  virtual bool ReleaseHeldNpc(uint16_t /*npc*/) { return false; }
};

using EventsScriptSeams = base::ServiceList<EventsScripts>;

}  // namespace seams
