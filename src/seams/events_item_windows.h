#pragma once
// Events and scripts: a window a script step opened (the item bank, the
// career windows) closes.
#include <string_view>

#include "base/service.h"

namespace seams {

class EventsItemWindows {
 public:
  static constexpr std::string_view kOwner = "events";
  virtual ~EventsItemWindows() = default;
  // TEventManage.ContinueScript: the script goes on.
  virtual void ContinueScript() {}
  // TEventManage.WaitingWindow cleared: the script's window has closed.
  virtual void ClearWaitingWindow() {}
};

using EventsItemWindowSeams = base::ServiceList<EventsItemWindows>;

}  // namespace seams
