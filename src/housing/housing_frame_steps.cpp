/*
 * Hooks the special floor's item and the inn's resting state into the frame's steps.
 */
#include "housing/housing_seams.h"

#include "housing/inns/inn_forms.h"
#include "housing/utensils/special_floor.h"
#include "media/frame/frame_steps.h"

namespace housing {

void AddHousingFrameSteps(media::TFrameSteps& steps, std::function<widgets::TQo_HInputDevice&()> device) {
  // The device getter is stored by copy and called only while an item exists, so the device is
  // looked up anew at each such step.
  steps.Add(media::TFrameCall::SpecialFloorStep, [device] {
    if (TGdThingInSpecFloor* item = SpecialFloorItem()) item->FramePass(device());
  });
  // The scene's labels are drawn: the special floor's item names itself.
  steps.Add(media::TFrameCall::FurnitureDraw, [] {
    if (TGdThingInSpecFloor* item = SpecialFloorItem()) item->DrawHint();
  });
  steps.AddAnswer(media::TFrameQuery::InnWaiting, [] { return InnResting(); });
}

}  // namespace housing
