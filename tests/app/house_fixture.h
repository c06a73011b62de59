#pragma once
// What the program tests in the demo's houses share: standing by a map point
// and clicking a placed utensil from below it.
#include <cstdint>

#include "base/types.h"
#include "housing/housing_owner.h"
#include "platform/devices/input.h"
#include "program_fixture.h"
#include "world/map_object.h"

namespace app_tests {

class HouseFixture : public ProgramFixture {
 protected:
  // The role stands a little below the map point, with the view on it.
  void StandBelow(TPoint at) {
    const TPoint near{at.X, at.Y + 60};
    form_->World().CenterView(near.X, near.Y);
    Me().SetPosition(near.X, near.Y);
    Frames(2);
  }
  // A press and release on the utensil's foot, from below it.
  void ClickUtensil(uint16_t utensilId) {
    housing::THousing& house = *housing::Housing();
    const housing::TGdUtensil& u = *house.Utensils.Utensil(house.Utensils.IndexOfUtensil(utensilId));
    StandBelow({u.WorldX, u.WorldY});
    const world::TMap& map = *form_->World().Map();
    platform::InputEvent e;
    e.X = u.WorldX - map.ViewX;
    e.Y = u.WorldY - map.ViewY + 10;
    Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  }
};

}  // namespace app_tests
