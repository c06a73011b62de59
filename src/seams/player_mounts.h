#pragma once
// Players, partners and mounts: the mount table and the rider offsets
// (KP_TRidePet) as the sprite drawing reads them while someone rides a
// partner.
#include <cstdint>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class PlayerMounts {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~PlayerMounts() = default;
  // The mount figure of a partner's NPC id (also known as MountTypeOf); 0
  // without an entry.
  virtual int32_t FigureOf(int32_t /*npcId*/) { return 0; }
  // The mount's frames are loaded at frame 0 (also known as StillMount).
  virtual bool IsFrameZeroType(int32_t /*figure*/) { return false; }
  // A rider on this figure uses the second riding rows (46..53).
  virtual bool IsTallMount(int32_t /*figure*/) { return false; }
  // Where the rider sits on the mount, added to his screen position.
  virtual TPoint RiderOffset(uint8_t /*bodyKind*/, uint8_t /*actionRow*/, int32_t /*figure*/) { return {}; }
  // Added while the mount moves (also known as RiderOffset2).
  virtual TPoint MoveOffset(uint8_t /*bodyKind*/, uint8_t /*actionRow*/, int32_t /*figure*/) { return {}; }
};

using PlayerMountSeams = base::ServiceList<PlayerMounts>;

}  // namespace seams
