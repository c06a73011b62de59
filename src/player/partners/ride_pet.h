#pragma once
// The mount table and the rider offsets (KP_TRidePet): which partners can be
// ridden and with which figure, where a rider sits on each mount figure, and
// the riding pose. Built once at start-up, read-only afterwards.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "base/types.h"
#include "player/partners/rider_offsets.h"

namespace actors {
class THuman;
}
namespace gamedb {
class TFNpc;
}
namespace platform {
class FileSystem;
}

namespace player {

class KP_TRidePet {
 public:
  static constexpr int32_t kMaxEntries = 3000;

  struct TEntry {
    uint16_t NpcId = 0, Figure = 0;
  };

  // Also known as BuildMountTable: the NPC records of ridable kinds in record
  // order; a later record of the same id wins. Records past 3000 entries are
  // left out with a log line.
  void Build(const gamedb::TFNpc& npcs);
  // The rider offsets file; without it (or when it is broken, with a log
  // line) every figure answers as one without a block.
  void LoadOffsets(const platform::FileSystem& files);
  void SetOffsets(TRiderOffsets offsets) {
    offsets_ = std::move(offsets);
    facts_ = {};
  }
  const TRiderOffsets& Offsets() const { return offsets_; }

  // 0 for an id outside 1..65535 or without an entry.
  int32_t IndexOf(int32_t npcId) const;
  // Also known as MountTypeOf.
  int32_t FigureOf(int32_t npcId) const;
  int32_t EntryCount() const { return count_; }
  TPoint RiderOffset(uint8_t bodyKind, uint8_t actionRow, int32_t figure) const;
  // Also known as RiderOffset2.
  TPoint MoveOffset(uint8_t bodyKind, uint8_t actionRow, int32_t figure) const;
  // Also known as StillMount.
  bool IsFrameZeroType(int32_t figure) const;
  bool IsTallMount(int32_t figure) const;

  // The rider takes the riding action 18, on a tall mount in its second row
  // set (row + 28) as the installed mount table tells; the row he had before.
  static uint8_t SetRidePose(actors::THuman& rider, int32_t figure);

 private:
  // What the offsets hold for a figure, found in them once: every riding
  // figure is asked about several times a frame.
  static constexpr int32_t kNoBlock = -1;
  struct TFigureFacts {
    int32_t Figure = -1;  // -1: no figure held here
    int32_t Block = kNoBlock, Moving = kNoBlock;
    bool Tall = false, FrameZero = false;
  };
  const TFigureFacts& FactsOf(uint16_t figure) const;
  static std::optional<TPoint> BlockValue(const TRiderBlock& block, uint8_t bodyKind, int32_t index);
  std::array<TEntry, kMaxEntries + 1> entries_{};  // 1..count_
  std::array<int32_t, 65536> index_{};
  int32_t count_ = 0;
  TRiderOffsets offsets_;
  mutable std::array<TFigureFacts, 64> facts_{};  // by the figure's low bits
};

}  // namespace player
