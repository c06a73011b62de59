#pragma once
// Homes: the goods on display and what goes with them (production jobs,
// arranging and stored furniture, inns, the grid overlay, beds and the
// special floors), as the folders below the housing reach them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class HousingGoods {
 public:
  static constexpr std::string_view kOwner = "housing";
  virtual ~HousingGoods() = default;
  // The special-floor holder, made once.
  virtual void CreateSpecialFloorHolder() {}
  virtual void HideFurnitureButton() {}
  // ---- the house's production (TUtensilManage): the item made in production
  // slot 1..5 (0 none), and the quick-finish question.
  virtual uint16_t ProductionItem(int32_t /*slot*/) { return 0; }
  virtual void AskQuickFinish() {}

  // The house's bed window, refreshed when it is shown.
  virtual void RefreshBedWindow() {}
  // The bed the bed window shows: the partner number (0..6 when well formed)
  // its entry for a panel slot keeps, and that partner's 120-byte stored
  // record; none without a bed.
  virtual std::optional<uint8_t> BedPartnerNumber(uint8_t /*slot*/) { return std::nullopt; }
  virtual std::optional<std::array<uint8_t, 120>> BedPartnerRecord(uint8_t /*number*/) { return std::nullopt; }
  // ---- what the scene entry resets: the grid overlay's drawing
  virtual void CreateFurnitureDrawing(const std::string& /*gridPicture*/) {}
  virtual void PointDrawingAtFurniture() {}
  virtual void PointDrawingAtBuildings() {}
  virtual void ClearInnFlag() {}
  // ---- the inn
  // The night's rest begins: the answer window's two rest flags, which draw
  // the rest overlay each frame. True when the rest's screen change will run
  // and release the receive hold; without it the queue is not held.
  virtual bool StartInnRest() { return false; }
  // The answer window holds a night's rest still running.
  virtual bool InnResting() { return false; }
  // The special-floor item list clears itself (the player's scene reset).
  virtual void ClearSpecialFloorItems() {}
  // The special-floor list shown or hidden, and its object given the value,
  // the spot's map point and the scene (the special-floor spot message).
  virtual void SetSpecialFloorShown(bool /*shown*/) {}
  virtual void PlaceSpecialFloorSpot(uint16_t /*value*/, TPoint /*spot*/, uint16_t /*scene*/) {}
  // The developer panel's button: the furniture adjusting window (TWY_FurAdjust).
  virtual void ShowFurnitureAdjust() {}
  // The inn manager's current partner row, written by a partner joining.
  virtual void SetInnCurrentRow(uint8_t /*row*/) {}
  // TWy_InnForm.RefreshPartnerLists while the inn window is shown.
  virtual void RefreshInnPartnerLists() {}
  // A stored partner's record (rows 1..10): its name and its worn items
  // (slots 1..6), which an item's expiry replaces.
  virtual std::string StoredPartnerName(uint8_t /*row*/) { return {}; }
  virtual uint16_t StoredPartnerEquip(uint8_t /*row*/, uint8_t /*slot*/) { return 0; }
  virtual void SetStoredPartnerEquip(uint8_t /*row*/, uint8_t /*slot*/, uint16_t /*id*/) {}
};

using HousingGoodsSeams = base::ServiceList<HousingGoods>;

}  // namespace seams
