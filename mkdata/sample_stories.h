#pragma once
// The picture story of the first scene's guard (Data\CGEve.cmg): its
// background, its talk texts and the help-mode hot spots of the first scene
// (data\CgEve.dat).
#include <cstdint>
#include <filesystem>

#include "base/types.h"

namespace mkdata {

// The story scene the guard's second event opens, over background "bgp1".
inline constexpr int32_t kStoryScene = 1;
inline constexpr int32_t kStoryBackground = 1;
// Its talk texts: the guard's line, the question with its two answers, the
// player's two replies and the guard's word on the well.
inline constexpr uint16_t kStoryTalkGuard = 1101, kStoryTalkQuestion = 1102, kStoryTalkYes = 1103, kStoryTalkNo = 1104,
                          kStoryReplyYes = 1105, kStoryReplyNo = 1106, kStoryTalkWell = 1107;
// The choice surface and the lump (the well, screen pixels).
inline constexpr uint16_t kStorySurface = 1;
inline constexpr TPoint kStoryLumpFrom{560, 120}, kStoryLumpTo{680, 240};
// The help page whose spots lead to the guard and to the lit door.
inline constexpr uint8_t kHelpPage = 1;

int WriteSampleStories(const std::filesystem::path& dataDir);

}  // namespace mkdata
