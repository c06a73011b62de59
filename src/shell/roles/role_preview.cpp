#include "shell/roles/role_preview.h"

#include <span>

#include "actors/sprite_world.h"
#include "actors/sprites/person_sprite.h"
#include "actors/sprites/sprite_set.h"

namespace shell {

namespace {

constexpr std::size_t kLookIdOffset = 22;  // one word per body kind 1..4
constexpr std::size_t kLookClassOffset = 408;
constexpr uint16_t kNoLook = 1000;
constexpr int32_t kSlot1HighFrom = 232;  // look ids above this (mod 1000) use the second slot-1 set
constexpr int32_t kPortraitShape = 601;

// Body, face, slot 1 (two), unused, slots 2, 4, 5 and 3, portrait.
constexpr TBodySets kMaleSets{4000, "004", "004h", "004c", "004c_1", "004c_01", "004e", "004s", "004a", "004w", "004f"};
constexpr TBodySets kFemaleSets{5000,   "005",  "005h", "005c", "005c_1", "005c_01",
                                "005e", "005s", "005a", "005w", "005f"};

constexpr TDrawOrder kOrderA{0, 3, 1, 2, 4, 5, 6};
constexpr TDrawOrder kOrderB{0, 3, 1, 4, 2, 5, 6};
constexpr TDrawOrder kOrderC{0, 3, 1, 5, 2, 4, 6};
constexpr TDrawOrder kOrderD{0, 3, 1, 4, 5, 2, 6};

// A set that exists and holds data.
actors::Trole_show* LoadedSet(std::string_view name) {
  actors::Trole_show* set = actors::SpriteWorld().SetNamed(name);
  return set && !set->IsEmpty() ? set : nullptr;
}

// Draws one layer when its set is loaded.
void Layer(std::string_view setName, int32_t shape, uint8_t row, uint8_t frame, actors::THuman& person,
           TFigureDrawer& drawer) {
  if (actors::Trole_show* set = LoadedSet(setName)) drawer.DrawLayer(*set, shape, row, frame, person);
}

// The layers of a dressed figure, with the face drawn once: before the first
// hat or weapon layer, or at the end.
class FigureLayers {
 public:
  FigureLayers(actors::THuman& person, const TBodySets& sets, uint8_t row, TFigureDrawer& drawer)
      : person_(person), sets_(sets), row_(row), drawer_(drawer) {}

  void Body() { Draw(sets_.Body, sets_.ShapeBase + person_.LookNo); }
  void Face() {
    if (faceDrawn_) return;
    faceDrawn_ = true;
    Draw(sets_.Face, sets_.ShapeBase + 100 + person_.SecondLookNo);
  }
  void Equipment(uint8_t slot) {
    const uint16_t item = slot >= 1 && slot <= 6 ? person_.MainEquip[slot].ItemId : 0;
    const int32_t look = ItemLookId(item, person_.BodyKind);
    if (item == 0 || look == 0 || look == kNoLook) return;
    switch (slot) {
      case 1:
        Face();
        if (LoadedSet(sets_.Slot1)) Draw(look % 1000 > kSlot1HighFrom ? sets_.Slot1High : sets_.Slot1, look);
        break;
      case 2:
        Draw(sets_.Slot2, look);
        break;
      case 3:
        if (look <= sets_.ShapeBase) return;
        Face();
        Draw(sets_.Slot3, look - 1);
        break;
      case 4:
        Draw(sets_.Slot4, look);
        break;
      case 5:
        Draw(sets_.Slot5, look);
        break;
      default:
        break;  // slot 6 never shows on a figure
    }
  }

 private:
  void Draw(std::string_view set, int32_t shape) { Layer(set, shape, row_, 255, person_, drawer_); }

  actors::THuman& person_;
  const TBodySets& sets_;
  uint8_t row_;
  TFigureDrawer& drawer_;
  bool faceDrawn_ = false;
};

}  // namespace

void TFigureDrawer::DrawLayer(actors::Trole_show& Set, int32_t Shape, uint8_t Row, uint8_t FrameValue,
                              actors::THuman& Person) {
  actors::Draw(Set, Shape, Row, Person.FrameCount, Person.FrameNo, Person, 0, FrameValue, 1, 255, 0, 0, 0, 0);
}

TFigureDrawer& SpriteFigureDrawer() {
  static TFigureDrawer drawer;
  return drawer;
}

const TBodySets* BodySetsOf(uint8_t BodyKind) {
  if (BodyKind == 3) return &kMaleSets;
  if (BodyKind == 4) return &kFemaleSets;
  return nullptr;
}

const TDrawOrder& DrawOrderOf(uint8_t BodyKind, uint8_t LookClass) {
  // Male classes 5/6/7 and female 9/10/11, each also with 8 added (13/14/15).
  if (BodyKind != 3 && BodyKind != 4) return kOrderA;
  const int32_t first = BodyKind == 3 ? 5 : 9;
  const int32_t step = LookClass >= 13 && LookClass <= 15 ? LookClass - 13 : LookClass - first;
  switch (step) {
    case 0:
      return kOrderB;
    case 1:
      return kOrderC;
    case 2:
      return kOrderD;
    default:
      return kOrderA;
  }
}

uint16_t ItemLookId(uint16_t ItemId, uint8_t BodyKind) {
  if (BodyKind < 1 || BodyKind > 4) return 0;
  const std::span<const uint8_t> rec = actors::SpriteWorld().ItemRecord(ItemId);
  const std::size_t at = kLookIdOffset + 2u * (BodyKind - 1u);
  if (rec.size() < at + 2) return 0;
  return static_cast<uint16_t>(rec[at] | rec[at + 1] << 8);
}

uint8_t ItemLookClass(uint16_t ItemId) {
  const std::span<const uint8_t> rec = actors::SpriteWorld().ItemRecord(ItemId);
  return rec.size() > kLookClassOffset ? rec[kLookClassOffset] : 0;
}

void DrawDressedFigure(actors::THuman& Person, uint8_t Row, TFigureDrawer& Drawer) {
  const TBodySets* sets = BodySetsOf(Person.BodyKind);
  if (!sets) return;
  FigureLayers layers(Person, *sets, Row, Drawer);
  layers.Body();
  const uint16_t garment = Person.MainEquip[2].ItemId;
  const TDrawOrder& order = DrawOrderOf(Person.BodyKind, garment ? ItemLookClass(garment) : 0);
  for (int position = 6; position >= 1; --position) layers.Equipment(order[position]);
  layers.Face();
}

void DrawPortraitFigure(actors::THuman& Person, TFigureDrawer& Drawer) {
  const TBodySets* sets = BodySetsOf(Person.BodyKind);
  if (!sets) return;
  Person.PosePhase = 0;
  // The owner's action code in the person's facing (the creation pages give
  // 37, the role list its facing with code 0).
  Layer(sets->Portrait, sets->ShapeBase + kPortraitShape + Person.SecondLookNo, Person.FacedAction(Person.Action),
        Person.PosePhase, Person, Drawer);
}

TZJ_RoleImage::TZJ_RoleImage(widgets::TQo_GrBasic* Parent) : widgets::TQo_GrBasic(Parent) {
  Name = "TZJ_RoleImage";
  for (actors::THuman* person : {&PreviewBody, &PreviewPortrait}) person->LookPattern.fill(4);
  PreviewBody.BodyKind = 1;
  // The action code is the row the figure faces by: Paint draws the standing
  // action in that facing.
  PreviewBody.Action = PreviewBody.ActionRow = 4;
}

void TZJ_RoleImage::Paint() {
  widgets::TQo_GrBasic::Paint();
  const TPoint at = GetScreenPos();
  PreviewBody.ScreenX = at.X + W / 2 - 2;
  PreviewBody.ScreenY = at.Y + H - 8;
  if (!BodySetsOf(PreviewBody.BodyKind)) return;
  DrawDressedFigure(PreviewBody, PreviewBody.FacedAction(8), *Drawer);
  if (ShowPortrait) DrawPortraitFigure(PreviewPortrait, *Drawer);
}

}  // namespace shell
