/*
 * Hooks the item passes into the frame; managers and device are looked up when a step runs, so
 * steps may be added before the item objects exist.
 */
#include "items/items_seams.h"

#include "items/item_objects.h"
#include "media/frame/frame_steps.h"

namespace items {

void AddItemsFrameSteps(media::TFrameSteps& steps, std::function<widgets::TQo_HInputDevice&()> device) {
  steps.Add(media::TFrameCall::GroundItemsStep, [] { GroundItemsStep(); });
  steps.Add(media::TFrameCall::GroundItemsDraw, [device] { GroundItemsDraw(device()); });
  steps.Add(media::TFrameCall::DragItemPass, [] {
    if (TItemObjects* objects = CurrentItemObjects()) objects->DragItemPass();
  });
}

}  // namespace items
