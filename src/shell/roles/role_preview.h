#pragma once
// Persons drawn off the map: the preview of a character being created and the
// figures of the role slots. A figure is the bare body, the face and the worn
// equipment, layered in an order the body garment chooses, drawn with the
// shared sprite sets of the male (kind 3) or female (kind 4) body; a portrait
// is one large shape of the same body's portrait set.
#include <array>
#include <cstdint>
#include <string_view>

#include "actors/persons/human.h"
#include "widgets/widget_base.h"

namespace actors {
class Trole_show;
}

namespace shell {

// One layer draw of a figure at the person's screen position. The default
// draws through the actors' sprite drawing; tests record instead.
class TFigureDrawer {
 public:
  virtual ~TFigureDrawer() = default;
  virtual void DrawLayer(actors::Trole_show& Set, int32_t Shape, uint8_t Row, uint8_t FrameValue,
                         actors::THuman& Person);
};
TFigureDrawer& SpriteFigureDrawer();

// The nine sets of a body kind (one of them unused here) and its portrait set.
struct TBodySets {
  int32_t ShapeBase;
  std::string_view Body, Face, Slot1, Slot1High, Unused, Slot2, Slot4, Slot5, Slot3, Portrait;
};
// Kinds 3 and 4; nullptr for every other kind.
const TBodySets* BodySetsOf(uint8_t BodyKind);

// Equipment slot drawn at each draw position 0..6.
using TDrawOrder = std::array<uint8_t, 7>;
const TDrawOrder& DrawOrderOf(uint8_t BodyKind, uint8_t LookClass);

// From the item table: the look id (shape) of an item for a body kind 1..4,
// and its look class; 0 when the table holds no row for the id.
uint16_t ItemLookId(uint16_t ItemId, uint8_t BodyKind);
uint8_t ItemLookClass(uint16_t ItemId);

// Body, face and worn equipment (MainEquip 1..6) with action row Row, frame
// value 255 and the person's frame counters. Kinds other than 3 and 4 draw
// nothing; a set that is missing or holds no data is skipped.
void DrawDressedFigure(actors::THuman& Person, uint8_t Row, TFigureDrawer& Drawer);
// The portrait shape (base + 601 + face) at frame 0 with the person's action
// row; nothing for kinds other than 3 and 4.
void DrawPortraitFigure(actors::THuman& Person, TFigureDrawer& Drawer);

class TZJ_RoleImage : public widgets::TQo_GrBasic {
 public:
  explicit TZJ_RoleImage(widgets::TQo_GrBasic* Parent = nullptr);

  // The body with its feet at (screen x + width div 2 - 2, screen y + height
  // - 8), then the portrait at its own position when ShowPortrait is set.
  void Paint() override;

  actors::THuman PreviewBody{-2};
  actors::THuman PreviewPortrait{-2};
  uint8_t ShowPortrait = 0;
  TFigureDrawer* Drawer = &SpriteFigureDrawer();
};

}  // namespace shell
