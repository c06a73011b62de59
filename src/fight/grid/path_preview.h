#pragma once
// The move path preview as the fight field keeps it: the arrows from the
// current fighter to the cell under the pointer, traced over its move range.
// The trace and the drawing are the field's.
#include <array>
#include <cstdint>

#include "base/types.h"

namespace fight {

struct TPathPreview {
  static constexpr int32_t kLongestPath = 50;
  enum TPathPicture : uint8_t {
    kPathStartNode,
    kPathEndNode,
    kPathShortLt,
    kPathShortRt,
    kPathShortRb,
    kPathShortLb,
    kPathLineR,
    kPathLineL,
    kPathCrossL,
    kPathCrossR,
    kPathCrossB,
    kPathCrossT,
    kPathHeadLt,
    kPathHeadLb,
    kPathHeadRb,
    kPathHeadRt,
    kPathPictureCount
  };
  static const std::array<const char*, kPathPictureCount> kPathPictureNames;
  std::array<int32_t, kPathPictureCount> PathPictureIds{};  // looked up when the field is made
  int32_t PathOwner = 0;
  uint8_t PathFromX = 0, PathFromY = 0, PathToX = 0, PathToY = 0;
  int32_t PathLen = 0;
  std::array<TPoint, kLongestPath + 1> PathCells{};  // 1 the target, PathLen next to the fighter
  std::array<int32_t, kLongestPath + 1> PathPictures{};

  void ClearPath();
  void ClearPathIfChanged(int32_t slot, int32_t x, int32_t y);
  void ComputePathPictures();
};

}  // namespace fight
