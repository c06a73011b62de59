// The script's answers, walks and held NPCs as the windows and persons below
// reach them.
#include <memory>

#include "events/event_manage.h"
#include "seams/events_scripts.h"

namespace events {

namespace {

// Looks up the event manager on each call and keeps no pointer to it, so it can be installed
// before the manager exists. Without a manager the answers do nothing and the queries return
// false, 0 or no point.
class TScriptSeams final : public seams::EventsScripts {
 public:
  void AnswerOk() override {
    if (EventManage()) EventManage()->AnswerOk();
  }
  void AnswerCancel() override {
    if (EventManage()) EventManage()->AnswerCancel();
  }
  void AnswerClose() override {
    if (EventManage()) EventManage()->AnswerClose();
  }
  // Reads the flag and not the slot count, so it stays true until the walks are cleared.
  bool WalkActive() override { return EventManage() && EventManage()->Walks.WalkActive != 0; }
  int FindWalk(uint16_t npc) override { return EventManage() ? EventManage()->FindWalk(npc) : 0; }
  std::optional<TPoint> NextWalkPoint(int slot) override {
    return EventManage() ? EventManage()->NextWalkPoint(slot) : std::nullopt;
  }
  bool ReleaseHeldNpc(uint16_t npc) override { return EventManage() && EventManage()->ReleaseHeldNpc(npc); }
};

}  // namespace

// The service set takes ownership of the object.
void InstallScriptSeams(base::ServiceSet& seams) { seams.Own<seams::EventsScripts>(std::make_unique<TScriptSeams>()); }

}  // namespace events
