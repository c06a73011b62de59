#pragma once
// The items' seams and message handlers, installed once at start-up: the
// item managers are made here and owned by the set of seams.
#include <functional>
#include "base/service.h"
#include "items/items.h"

namespace seams {
class Items;
}
namespace net {
class TFConnect;
}
namespace widgets {
class TQo_HInputDevice;
}

namespace media {
class TFrameSteps;
}

namespace items {

// Makes the item managers, installs seams::Items and registers the handlers
// of the item lines (groups 23 and 30). Answers the managers.
TItems& InstallItemsSeams(base::ServiceSet& seams, net::TFConnect& connect, TItemsContext context,
                          std::function<widgets::TQo_HInputDevice*()> device);

// The items' answers to seams::Items over these managers (the program's, or a test's).
std::unique_ptr<seams::Items> NewItemsSeam(TItems& items, std::function<widgets::TQo_HInputDevice*()> device);

// The frame loop's steps of the ground items (nothing before the managers exist).
void GroundItemsStep();
void GroundItemsDraw(widgets::TQo_HInputDevice& device);

// The frame steps and answers this folder does.
void AddItemsFrameSteps(media::TFrameSteps& steps, std::function<widgets::TQo_HInputDevice&()> device);

}  // namespace items
