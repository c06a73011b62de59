#pragma once
// Items and gold lying on the map (TGdThing) and their manager
// (TGdThingManage): the 256-entry ground table, the ground messages 23/2,
// 23/3, 23/4 and 23/18, the pick-up request and the flights between the ground
// and a person.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/widget_base.h"

namespace media {
class TLight;
}

namespace items {

class TItems;
class TGdThingManage;

// A ground object. It lives in the map scene, drawn and hit by the scene
// draw's frame pass rather than by a window. (The item-object base that the
// drag item shares carries the blink of the same name.)
class TGdThing : public widgets::TQo_GrBasic {
 public:
  TGdThing(TGdThingManage& manager, int32_t tableIndex);
  ~TGdThing() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void DblClick() override {}
  void MouseUp(uint8_t shift, int32_t ax, int32_t ay) override;  // pick up
  void MouseDown(uint8_t shift, int32_t ax, int32_t ay) override;
  bool HitTest(int32_t px, int32_t py) override;
  // The name under the pointer: the item's name, or the amount and " 金".
  void ShowName(int32_t pointerX, int32_t pointerY);
  std::string GetName() const;
  // The tilted view's scale in percent at a draw y; objects above y 100 are
  // not drawn there.
  static int32_t TiltedScale(int32_t drawY);
  static bool TiltedDrawn(int32_t drawY) { return drawY >= 100; }

  uint8_t Kind = 0;  // 1 item, 2 gold
  int32_t ItemId = 0;
  int32_t Amount = 0;
  int32_t TableIndex = 0;
  int32_t ScreenX = 0, ScreenY = 0;
  int32_t MapX = 0, MapY = 0;
  uint8_t HalfWidth = 0, HalfHeight = 0;
  uint32_t Value = 0;
  int32_t BlinkPic = -1;
  uint8_t BlinkPhase = 0;
  uint8_t Pressed = 0;
  // The draw position and scale of the last frame pass.
  int32_t DrawX = 0, DrawY = 0;
  int32_t ScalePercent = 100;

 private:
  bool Sparkles() const;
  TGdThingManage& manager_;
};

class TGdThingManage {
 public:
  static constexpr int32_t kEntries = 256;  // 0 is the placeholder
  static constexpr int32_t kReach = 170;

  explicit TGdThingManage(TItems& owner);
  ~TGdThingManage();

  int32_t Count = 0;
  uint8_t PickIndex = 0;

  TGdThing* At(int32_t index) const;  // 1..255; nullptr otherwise
  // The highest index holding an object; 0 when none does.
  int32_t HighestIndex() const { return highest_; }
  int32_t FindFreeIndex() const;
  // 23/3: the item appears at a free index; 0 (full) adds nothing.
  void AddItem(uint16_t itemId, int32_t x, int32_t y, uint8_t appearKind, uint32_t value);
  // 23/18.
  void AddGold(int32_t amount, int32_t x, int32_t y, bool animated);
  // 23/4: the whole list replaces the table.
  struct TListEntry {
    uint8_t Kind = 0;
    int32_t Index = 0;
    uint32_t ItemOrGold = 0;
    int32_t X = 0, Y = 0;
    uint32_t Value = 0;
  };
  void SetList(const std::vector<TListEntry>& entries);
  // 23/2.
  void Remove(int32_t index, bool animated);
  void ClearAll();
  void FreeAll() { ClearAll(); }
  // Once per frame: screen = map - view origin.
  void UpdatePositions(int32_t viewX, int32_t viewY);
  // The scene draw's flights; nothing during a fight.
  void DrawFlights();
  void ShowHoveredName(widgets::TQo_HInputDevice& device);
  // The pick-up of a clicked object (its MouseUp).
  void PickUp(TGdThing& thing);
  // Gold pictures by amount: "GdMoney1".."GdMoney5".
  static std::string GoldPictureName(int32_t amount);

  TItems& Owner() const { return owner_; }
  size_t PickFlightCount() const { return pickFlights_.size(); }
  size_t DropFlightCount() const { return dropFlights_.size(); }

 private:
  struct TFlight {
    std::unique_ptr<media::TLight> Light;
    int32_t Index = 0;  // the object a drop flight reveals
  };
  TGdThing* Make(int32_t index);
  bool SetupItem(TGdThing& thing, uint16_t itemId, int32_t x, int32_t y, uint32_t value);
  void SetupGold(TGdThing& thing, int32_t amount, int32_t x, int32_t y);
  void StartFlight(std::vector<TFlight>& list, int32_t picture, int32_t index, int32_t fromX, int32_t fromY,
                   int32_t toX, int32_t toY);
  int32_t ItemIconOf(uint16_t itemId) const;
  // Appear kind 3 and list kind 4: hidden until the weather's drop lands.
  void StartAppearDrop(TGdThing& thing);

  TItems& owner_;
  std::array<std::unique_ptr<TGdThing>, kEntries> table_;
  int32_t highest_ = 0;
  std::vector<TFlight> pickFlights_, dropFlights_;
};

}  // namespace items
