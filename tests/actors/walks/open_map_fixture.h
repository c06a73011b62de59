#pragma once
// The ground of the search tests: an 18000-pixel map of open ground with the
// actor manager installed through its people seams, on a test clock.
#include <gtest/gtest.h>

#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/service.h"
#include "local_record_fake.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace actors {

class OpenMapTest : public ::testing::Test {
 protected:
  OpenMapTest() : clock(1000, 46000.0), scoped(clock), world(surface) {
    world.CreateMap("", {});
    Map().Width = Map().Height = 18000;
    for (auto& column : Map().Grid) column.fill(world::kOpenGround);
    InstallPeopleWithLocalRecord(seams_, world, [] { return nullptr; });
    manager = HumManage();
  }
  world::TMap& Map() { return *world.Map(); }
  THuman& Local() { return manager->LocalPlayer(); }
  // The waypoints after the start point.
  static std::vector<TPoint> Waypoints(const THuman& p) { return {p.Path.begin() + 1, p.Path.begin() + 1 + p.PathLen}; }

  platform::TestClock clock;
  platform::ScopedClock scoped;
  platform::Surface surface{800, 600};
  world::TWorld world;
  base::ServiceSet seams_;
  THumManage* manager = nullptr;
};

}  // namespace actors
