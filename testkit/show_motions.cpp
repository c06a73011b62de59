/*
 * Fills motion and light records from a few arguments, giving every facing the same offsets or
 * path.
 */
#include "testkit/show_motions.h"

namespace testkit {

MotionDesc StatusMotion(uint16_t id, uint8_t moveMode, const std::vector<uint8_t>& poses,
                        const std::vector<TPoint>& offsets) {
  MotionDesc m;
  m.Id = id;
  m.ApproachStyle = moveMode;
  // Step i carries its own index and a value growing by 0.25: three poses give 0.25, 0.5 and 0.75.
  for (size_t i = 0; i < poses.size(); ++i)
    m.Steps.push_back({poses[i], static_cast<uint8_t>(i), 0.25 * static_cast<double>(i + 1), 30});
  for (auto& facing : m.PathOffsets) facing = offsets;
  return m;
}

MotionLightDesc StepLight(int32_t picture, int32_t step, uint8_t variant, const std::vector<TPoint>& path) {
  MotionLightDesc light;
  light.Picture = picture;
  light.Trigger = step;
  light.Variant = variant;
  for (auto& facing : light.Paths) facing = path;
  return light;
}

}  // namespace testkit
