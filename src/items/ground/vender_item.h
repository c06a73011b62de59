#pragma once
// TVenderItem: the sign over a player who keeps a stall. A double click opens
// the stall: the player's own stall windows, or for another player a request
// for each kind of stall he keeps (23/32 items, 23/62 partners, 23/67
// utensils).
#include <cstdint>
#include <functional>
#include <optional>

#include "items/ground/item_object.h"

namespace items {

// What a double click on a sign reaches: the player's own stall windows and
// the stall flags of another player in view.
class TStallContext {
 public:
  virtual ~TStallContext() = default;
  virtual int32_t LocalId() = 0;
  // The stall flags (item, partner, utensil) of the local player, or of
  // another player in view; none when that player is gone.
  struct Stalls {
    bool Items = false, Partners = false, Utensils = false;
  };
  virtual Stalls OwnStalls() = 0;
  virtual std::optional<Stalls> PlayerStalls(int32_t id) = 0;
  // The item, partner or utensil stall window of the player (kind 1, 2, 3).
  virtual void ShowOwnStall(uint8_t kind) = 0;
  // TVenderManage's current seller := id, then the browse request of sub.
  virtual void Browse(uint32_t sellerId, uint8_t sub) = 0;
  // The other player's information window (TVX_SHowHumInfoForm) is shown.
  virtual bool InfoWindowShown() = 0;
};

class TVenderItem : public TQo_itemObject {
 public:
  explicit TVenderItem(TStallContext& context);

  // The picture "panel_VenderName_1" with its size and half sizes, and the
  // keeper. Without the picture the sign keeps no size and draws nothing.
  void Setup(int32_t ownerId);

  // Nothing while the information window is shown; else the picture.
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void DblClick() override;
  widgets::TGroundKind GroundKind() const override { return widgets::TGroundKind::StallItem; }

  int32_t OwnerId = 0;
  uint8_t HalfWidth = 0, HalfHeight = 0;

 private:
  TStallContext& context_;
};

}  // namespace items
