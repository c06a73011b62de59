#pragma once
// A crowd in the demo's first scene, for measuring the program in a full
// world: players appear around the entry point (group 4, a person coming into
// view), each in a mix of the sample items, every fourth riding a partner
// (15/16); then, on the clock, each walks a short route there and back over
// and over, and now and then one of them greets everyone (2/1, a bubble).
// The role back in the first scene from another (its ready answer 12/1)
// finds them again where their last walks took them. It runs beside the
// rest of the conversation (LoopbackScript::Alongside).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/types.h"
#include "testkit/loopback_server.h"

namespace testkit {

struct DemoWhereabouts;

// The crowd's ids: kDemoCrowdFirstId, and the ones after it.
inline constexpr uint32_t kDemoCrowdFirstId = 50001;
inline constexpr uint16_t kDemoMaxCrowd = 500;
// Each walks a leg of its route this often; the crowd's walks are spread
// evenly over the interval. One of them greets this often.
inline constexpr uint32_t kDemoCrowdWalkMs = 4000, kDemoCrowdGreetMs = 3000;
// The first walks and the first greeting come this long after the crowd appeared.
inline constexpr uint32_t kDemoCrowdFirstWalkMs = 500;
// A route's far end lies this far to the side of where its walker stands.
inline constexpr int32_t kDemoCrowdRouteDx = 60;
inline constexpr size_t kDemoCrowdRideEvery = 4;

// Where member n (from 0) stands: places on a grid over the first scene,
// nearest the entry point first, clear of the pond, the maze corner, the hot
// spring and the entry point itself.
std::vector<TPoint> DemoCrowdPlaces(size_t count);
// Member n's group-4 record, standing at `at`.
std::string DemoCrowdRecord(size_t n, TPoint at);

class DemoCrowd : public LoopbackTalk {
 public:
  // `where` is the role's scene as the doors keep it; none: the crowd
  // appears once.
  explicit DemoCrowd(uint16_t count, std::shared_ptr<DemoWhereabouts> where = nullptr);
  Reply Hear(const std::vector<std::string>& frames, uint32_t tick) override;

 private:
  void Place(Reply& reply) const;
  std::shared_ptr<DemoWhereabouts> where_;
  std::vector<TPoint> places_;
  bool placed_ = false;
  uint32_t start_ = 0;
  uint64_t walks_ = 0, greetings_ = 0;
};

}  // namespace testkit
