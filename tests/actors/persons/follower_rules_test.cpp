// Whether a follower is kept off the scene, one fact changed per case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/persons/follower_rules.h"

namespace actors {
namespace {

// One row of either table; both tests build their view from it in the same way.
struct Case {
  std::string name;
  // Copied into OthersFollower: false is the local player's own follower, true another player's.
  bool others;
  // Applied to a default view, so a row names only the facts that differ from a plain follower
  // standing in sight.
  std::function<void(TFollowerView&)> change;
  bool hidden;
};

// Rows come in local and other pairs where the owner matters. Terrain 8 hides another player's
// follower on foot but not the local one, and either swimming or a vehicle lifts the rule.
TEST(FollowerRules, HideTable) {
  // The first two rows prove that the default view is visible; without them a hidden result
  // further down could come from the defaults. Later rows add a second fact to test an exception:
  // the utensil hides a follower unless it is the working partner, and ShowOthersPartners turned
  // off hides another player's unless it is ridden. In scene 10072 riding also keeps another
  // player's follower visible, but SpecialFigure1 hides a ridden one whoever owns it.
  const std::vector<Case> cases = {
      {"plain local follower", false, [](TFollowerView&) {}, false},
      {"plain other follower", true, [](TFollowerView&) {}, false},
      {"other owner in deep water on foot", true, [](TFollowerView& v) { v.Terrain = 8; }, true},
      {"local owner in deep water", false, [](TFollowerView& v) { v.Terrain = 8; }, false},
      {"other owner swimming in deep water", true, [](TFollowerView& v) { v.Terrain = 8, v.Swimming = true; }, false},
      {"other owner in deep water on a vehicle", true, [](TFollowerView& v) { v.Terrain = 8, v.VehicleState = 1; },
       false},
      {"owner at a utensil", false, [](TFollowerView& v) { v.UsingUtensil = true; }, true},
      {"working partner at the utensil", false, [](TFollowerView& v) { v.UsingUtensil = v.WorkingPartner = true; },
       false},
      {"utensil holding the work item", true, [](TFollowerView& v) { v.UtensilHoldsWork = true; }, true},
      {"local fight state 4", false, [](TFollowerView& v) { v.FightState = 4; }, false},
      {"local fight state 1", false, [](TFollowerView& v) { v.FightState = 1; }, true},
      {"other fight state 4", true, [](TFollowerView& v) { v.FightState = 4; }, false},
      {"other fight state 1", true, [](TFollowerView& v) { v.FightState = 1; }, true},
      {"local stall", false, [](TFollowerView& v) { v.Busy = true; }, true},
      {"other stall", true, [](TFollowerView& v) { v.Busy = true; }, true},
      {"option off, not ridden", true, [](TFollowerView& v) { v.ShowOthersPartners = false; }, true},
      {"option off, ridden", true, [](TFollowerView& v) { v.ShowOthersPartners = false, v.RidesThis = true; }, false},
      {"option off, local", false, [](TFollowerView& v) { v.ShowOthersPartners = false; }, false},
      {"10072 other, not ridden", true, [](TFollowerView& v) { v.Scene = 10072; }, true},
      {"10072 other, ridden", true, [](TFollowerView& v) { v.Scene = 10072, v.RidesThis = true; }, false},
      {"10072 other, ridden, figure 1", true,
       [](TFollowerView& v) { v.Scene = 10072, v.RidesThis = true, v.SpecialFigure1 = 1; }, true},
      {"10072 local, not ridden", false, [](TFollowerView& v) { v.Scene = 10072, v.SpecialFigure1 = 1; }, false},
      {"10072 local, ridden, figure 1", false,
       [](TFollowerView& v) { v.Scene = 10072, v.RidesThis = true, v.SpecialFigure1 = 1; }, true},
      {"siege, figure 2, local", false, [](TFollowerView& v) { v.SiegeScene = true, v.SpecialFigure2 = 1; }, true},
      {"siege, figure 2, other", true, [](TFollowerView& v) { v.SiegeScene = true, v.SpecialFigure2 = 1; }, true},
      {"siege without figure 2", true, [](TFollowerView& v) { v.SiegeScene = true; }, false},
      {"short memory, other", true, [](TFollowerView& v) { v.ShortMemory = true; }, true},
      {"short memory, local", false, [](TFollowerView& v) { v.ShortMemory = true; }, false},
  };
  for (const Case& c : cases) {
    // A fresh view for each row, so no fact carries over from the row before.
    TFollowerView v;
    v.OthersFollower = c.others;
    // Runs after the owner is set, so a row could still override that as well.
    c.change(v);
    // The row's name is printed on failure, since the line number is the same for every row.
    EXPECT_EQ(FollowerHidden(v), c.hidden) << c.name;
  }
}

// The name plate reads more of the owner than the figure does: the
// person-information boxes, the display mode, and no riding scene for
// another player; the working partner's owner at his utensil shows none.
TEST(FollowerRules, NamePlateTable) {
  // Several rows repeat a view from the table above with the opposite answer, so the two functions
  // can't be merged. Terrain 8 on foot now hides the local plate too, the working partner at the
  // utensil loses its plate, and riding no longer rescues another player's follower in scene 10072
  // or with ShowOthersPartners off. ShortMemory works the other way round: it hides another
  // player's figure but leaves the plate. The own and names boxes each act on one side only:
  // ShowOwnPartners on the local follower, ShowOthersNames on those of others. Windowed hides only
  // another player's plate.
  const std::vector<Case> cases = {
      {"plain local follower", false, [](TFollowerView&) {}, false},
      {"plain other follower", true, [](TFollowerView&) {}, false},
      {"local owner in deep water on foot", false, [](TFollowerView& v) { v.Terrain = 8; }, true},
      {"owner swimming in deep water", false, [](TFollowerView& v) { v.Terrain = 8, v.Swimming = true; }, false},
      {"owner in deep water on a vehicle", true, [](TFollowerView& v) { v.Terrain = 8, v.VehicleState = 1; }, false},
      {"working partner at the utensil", false, [](TFollowerView& v) { v.UsingUtensil = v.WorkingPartner = true; },
       true},
      {"utensil holding the work item", false, [](TFollowerView& v) { v.UtensilHoldsWork = true; }, true},
      {"other fight state 4", true, [](TFollowerView& v) { v.FightState = 4; }, false},
      {"local fight state 1", false, [](TFollowerView& v) { v.FightState = 1; }, true},
      {"local stall", false, [](TFollowerView& v) { v.Busy = true; }, true},
      {"other stall", true, [](TFollowerView& v) { v.Busy = true; }, true},
      {"own box off, local", false, [](TFollowerView& v) { v.ShowOwnPartners = false; }, true},
      {"own box off, other", true, [](TFollowerView& v) { v.ShowOwnPartners = false; }, false},
      {"names box off, other", true, [](TFollowerView& v) { v.ShowOthersNames = false; }, true},
      {"names box off, local", false, [](TFollowerView& v) { v.ShowOthersNames = false; }, false},
      {"partners box off, ridden other", true,
       [](TFollowerView& v) { v.ShowOthersPartners = false, v.RidesThis = true; }, true},
      {"10072 other, ridden", true, [](TFollowerView& v) { v.Scene = 10072, v.RidesThis = true; }, true},
      {"10072 local, ridden, figure 1", false,
       [](TFollowerView& v) { v.Scene = 10072, v.RidesThis = true, v.SpecialFigure1 = 1; }, true},
      {"10072 local, not ridden, figure 1", false, [](TFollowerView& v) { v.Scene = 10072, v.SpecialFigure1 = 1; },
       false},
      {"siege, figure 2, local", false, [](TFollowerView& v) { v.SiegeScene = true, v.SpecialFigure2 = 1; }, true},
      {"siege, figure 2, other", true, [](TFollowerView& v) { v.SiegeScene = true, v.SpecialFigure2 = 1; }, true},
      {"windowed, other", true, [](TFollowerView& v) { v.Windowed = true; }, true},
      {"windowed, local", false, [](TFollowerView& v) { v.Windowed = true; }, false},
      {"short memory, other", true, [](TFollowerView& v) { v.ShortMemory = true; }, false},
  };
  // The loop matches the one in HideTable except for the function it asks, so a row can be moved
  // between the tables and only its expected answer needs another look.
  for (const Case& c : cases) {
    TFollowerView v;
    v.OthersFollower = c.others;
    c.change(v);
    EXPECT_EQ(FollowerInfoHidden(v), c.hidden) << c.name;
  }
}

}  // namespace
}  // namespace actors
