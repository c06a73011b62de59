#pragma once
// The small partner panel (TWy_MiniPetInfo) as the partner chooser hosts it:
// one of the player's partner rows drawn as its figure only, read afresh
// every frame from the row it points at.
#include <cstdint>
#include <memory>

#include "actors/human.h"
#include "base/types.h"
#include "widgets/widget_base.h"

namespace player {

class TWy_MiniPetInfo : public widgets::TQo_GrBasic {
 public:
  explicit TWy_MiniPetInfo(widgets::TQo_GrBasic* parent);
  ~TWy_MiniPetInfo() override;

  // While shown: the frame pass, then the partner's figure.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // The figure of the partner in PartnerRow at the panel's screen position
  // plus FigureOffset, dressed by its NPC record; greyed without lives. A
  // fault ends the drawing for the frame.
  void DrawPartner();

  uint8_t PartnerRow = 0;  // 1..10; also known as SourceSlot (SourceKind 0)
  TPoint FigureOffset{5, 0};
  std::unique_ptr<actors::THuman> Figure;
};

}  // namespace player
