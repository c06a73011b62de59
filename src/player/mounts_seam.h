#pragma once
// The mount table as the sprite drawing reaches it (seams::PlayerMounts):
// built from the NPC table the first time it is asked once that table holds
// rows, with the rider offsets file when one is given.
#include <memory>

#include "player/partners/ride_pet.h"
#include "seams/player_mounts.h"

namespace platform {
class FileSystem;
}

namespace player {

class TMountsSeam final : public seams::PlayerMounts {
 public:
  explicit TMountsSeam(const platform::FileSystem* files) : files_(files) {}

  int32_t FigureOf(int32_t npcId) override { return Table().FigureOf(npcId); }
  bool IsFrameZeroType(int32_t figure) override { return Table().IsFrameZeroType(figure); }
  bool IsTallMount(int32_t figure) override { return Table().IsTallMount(figure); }
  TPoint RiderOffset(uint8_t bodyKind, uint8_t actionRow, int32_t figure) override {
    return Table().RiderOffset(bodyKind, actionRow, figure);
  }
  TPoint MoveOffset(uint8_t bodyKind, uint8_t actionRow, int32_t figure) override {
    return Table().MoveOffset(bodyKind, actionRow, figure);
  }

 private:
  const KP_TRidePet& Table();
  const platform::FileSystem* files_;
  std::unique_ptr<KP_TRidePet> table_ = std::make_unique<KP_TRidePet>();
  bool built_ = false;
};

}  // namespace player
