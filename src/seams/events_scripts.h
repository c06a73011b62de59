#pragma once
// Event scripts: the answers of the windows a script step asked with, the
// NPCs a talk holds and a script walks, and the arrival title of a scene
// change.
#include <cstdint>
#include <string_view>

#include "base/service.h"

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
  // A pose took a held NPC (map NPC index 1..100) over: it is let go; true
  // when it was held.
  virtual bool ReleaseHeldNpc(uint16_t /*npc*/) { return false; }
  // The walk slot 1..10 a map NPC follows a script's route in; 0 none.
  virtual int FindWalk(uint16_t /*npc*/) { return 0; }
  // The place's name or title after a scene change (0: the pending scene).
  virtual void ShowArrival(uint16_t /*scene*/) {}
};

using EventsScriptSeams = base::ServiceList<EventsScripts>;

}  // namespace seams
