#pragma once
// Motion records of the fighters on show: status animations that place the
// fighter (move mode 0) or move and lift it (move mode 1), lights named for
// a step (the step trigger), with a colour variant and a path.
#include <cstdint>
#include <vector>

#include "testkit/motion_pack_writer.h"

namespace testkit {

// A status animation: one step per pose code, each step's point offset on
// every facing; the move mode is the record's approach-style byte.
MotionDesc StatusMotion(uint16_t id, uint8_t moveMode, const std::vector<uint8_t>& poses,
                        const std::vector<TPoint>& offsets = {});

// A light of one frame started at a step, on the same path for every facing.
MotionLightDesc StepLight(int32_t picture, int32_t step, uint8_t variant = 0,
                          const std::vector<TPoint>& path = {{0, 0}});

}  // namespace testkit
