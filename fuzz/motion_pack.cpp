// Skill motion packs from untrusted bytes: every id the index names has a slot,
// and every record reached through the index keeps its lists at their counts.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "fight/presentation/skill_motion.h"
#include "platform/system/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SetLogSink([](platform::LogLevel, const std::string&) {});
  fight::KP_TMotionSkill table;
  if (!table.LoadFromBytes(std::span<const uint8_t>(data, size))) return 0;
  if (table.Motions.size() != size_t{table.MotionCount} + 1) std::abort();
  for (uint32_t id = 0; id < 65536; ++id) {
    const uint16_t slot = table.IndexOfMotion(static_cast<uint16_t>(id));
    if (slot > table.MotionCount) std::abort();
    if (slot == 0) continue;
    const fight::KP_TMotionInfo_RunTime& m = table.Motion(slot);
    if (m.StepPoses.size() != size_t{m.StepCount} + 1 || m.HitMarks.size() != size_t{m.LightCount} + 2 ||
        m.LightScales.size() != size_t{m.LightCount} + 1)
      std::abort();
    for (const auto& facing : m.PathOffsets)
      if (facing.size() != size_t{std::max(m.StepCount, m.PathPointCount)} + 1) std::abort();
    if (m.SoundEntries.size() != size_t{m.SoundCount} + 1 || m.CameraPoints.size() != size_t{m.CameraPointCount} + 1)
      std::abort();
  }
  return 0;
}
