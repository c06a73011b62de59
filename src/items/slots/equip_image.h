#pragma once
// TNB_EquipImage: the item slot the bag, equipment and item-grid windows are
// made of. Over the item icon it keeps seven marks telling why an item may
// not be used now, draws the middle of a large item's picture at the size of
// its cells with a highlight behind a marked item, and refuses presses where
// items may not move. TComImage is the same slot that never starts a drag.
// (TNB_ItemImage, the class between, adds nothing: it is not a class here.)
#include <array>
#include <cstdint>
#include <string>

#include "items/slots/item_image.h"

namespace actors {
struct TEquip;
}
namespace media {
class TQo_CachePicDB;
}

namespace items {

// The source rectangle a slot widget draws of its picture.
struct TSourceRect {
  int32_t Left = 0, Top = 0, Width = 32, Height = 32;
  bool operator==(const TSourceRect&) const = default;
};

// "<w>x<h>Grid" for kind 1, "<w>x<h>Grid_2" for kind 2.
std::string GridPictureName(int32_t kind, int32_t width, int32_t height);

// GridPictures: the frame pictures by kind 1 ("<w>x<h>Grid", the grid
// window's frames) and 2 ("<w>x<h>Grid_2", the slot highlight), width and
// height 1..5; -1 where missing. Filled once by the window loading, and
// answered only for the database they were looked up in.
class TGridPictures {
 public:
  void Load(media::TQo_CachePicDB& pictures);
  // -1 outside kinds 1..2 and sizes 1..5, when the picture is missing, or
  // when Pictures is not (or no longer) the database of the last Load.
  int32_t At(const media::TQo_CachePicDB* Pictures, int32_t kind, int32_t width, int32_t height) const;

 private:
  std::array<int32_t, 2 * 5 * 5> pictures_ = Missing();
  uint64_t loadedFrom_ = 0;  // the database's generation; 0: none
  static std::array<int32_t, 2 * 5 * 5> Missing();
};
TGridPictures& GridPictures();

// The busy states of a bag cell (TNB_EquipImage.BusyState) as the busy
// check answers them: what it answers and the notice it shows.
struct TBusyAnswer {
  uint8_t Answer = 0;
  const char* Utf8 = "";
  int32_t Ms = 0;
};
TBusyAnswer BusyAnswer(uint8_t state);

// The colour-change, second GPS and purse windows, set by those windows when
// they are made; each clears Raised when it is shown (the GPS window: made).
struct TRaisedWindow {
  widgets::TQo_GrBasic* Window = nullptr;
  bool Raised = false;
};
std::array<TRaisedWindow, 3>& DropRaisedWindows();

class TNB_EquipImage : public TQo_ItemImage {
 public:
  explicit TNB_EquipImage(widgets::TQo_GrBasic* parent = nullptr);
  // The item box describes the item under the pointer.
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::ItemSlot; }

  void ClearMarks();
  // No item: id, count, picture, hint and every carried value cleared.
  void EmptyItem();
  void SetSlotKind(uint8_t kind, uint8_t subKind);
  // Picture, hint (the item's name), id, the instance values and look id of
  // a worn item.
  void LoadFromEquip(const actors::TEquip& equip);
  // The colour-change, second GPS and purse windows come to the top once
  // after they were shown (created, for the GPS window).
  void RaiseDropWindows();

  // The source rectangle for an item of W x H cells drawn from a picture of
  // PicW x PicH pixels (step 4..7 of the paint).
  TSourceRect SourceFor(int32_t cellsW, int32_t cellsH, int32_t picW, int32_t picH) const;

  void Paint() override;
  // "EquipItemImage" and "ExtraItemImage" are neither drawn nor hit while
  // the role window shows its status page.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void DblClick() override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

  // ---- the seven marks, in order; 0 after creation and ClearMarks
  uint8_t ItemFlagMark = 0;
  uint8_t UtensilMark = 0;
  uint8_t UtensilStallMark = 0;
  uint8_t ForageMark = 0;
  uint8_t VehicleMark = 0;  // 1 placed, 2 ridden
  uint8_t SelectMark = 0;   // 1 magnet, 2 express, 3 vehicle repair, 4 forging, 5 enhancement
  uint8_t BusyState = 0;    // the window holding the item (BusyAnswer)

 protected:
  // The look item's icon when a look is set; otherwise, with pictures loaded
  // on demand, the picture is looked up again by the item's picture number
  // when its name differs (the index may point elsewhere by now).
  void RefreshPicture();
  // Presses and releases go nowhere in the NPC trade menu and the partner
  // stall windows.
  bool InRefusingWindow() const;
  // In scene 10701 the notice "在此地本功能暫時無法使用" (1200 ms): true.
  bool RefusedHere() const;
};

class TComImage : public TNB_EquipImage {
 public:
  using TNB_EquipImage::TNB_EquipImage;
  void MouseDown(uint8_t, int32_t, int32_t) override {}
};

}  // namespace items
