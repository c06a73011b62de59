/*
 * Builds and tears down the common part of a person and maps action rows to a base row and a
 * facing. The five light slots can outlive their person: TakeEffectSlots moves them out, and the
 * constructor accepts such a set and rebuilds the lights in place. The row helpers all rest on
 * ActionBaseOf, so the groups must agree between them.
 */
#include "actors/persons/human.h"

#include <memory>

#include "actors/sprites/figure_cache.h"
#include "actors/sprites/plate_cache.h"
#include "media/effects/frame_lights.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"

namespace actors {
namespace {

constexpr uint8_t kNoPose = 255;
constexpr int32_t kCountdownStart = 10;
constexpr uint8_t kSideLightFrames = 20;
constexpr uint16_t kSideLightIntervalMs = 70;
constexpr int16_t kSideLightScale = 60;

int32_t PictureIndex(media::TQo_CachePicDB* pictures, const char* name) {
  // Without a picture database the index is -1.
  return pictures ? pictures->GetPicIndex(name) : -1;
}

// A kept slot is made anew in its own storage; a missing one is allocated.
std::unique_ptr<media::TMLight> Slot(media::TQo_CachePicDB& pictures, std::unique_ptr<media::TMLight> kept) {
  if (!kept) return std::make_unique<media::TMLight>(pictures);
  std::destroy_at(kept.get());
  std::construct_at(kept.get(), pictures);
  return kept;
}

std::unique_ptr<media::TMLight> SideLight(media::TQo_CachePicDB& pictures, const char* prefix,
                                          std::unique_ptr<media::TMLight> kept) {
  auto light = Slot(pictures, std::move(kept));
  light->Start(prefix, kSideLightFrames, 1, kSideLightIntervalMs);
  light->Scale = kSideLightScale;
  return light;
}

// Eight-facing groups take eight rows, the others pairs; 99 stands alone.
uint8_t ActionBaseOf(uint8_t row) {
  if (row <= 15) return row < 8 ? 0 : 8;
  if (row <= 17) return 16;
  if (row <= 25) return 18;
  // Pairs begin on even rows, so row 33 has base 32.
  if (row <= 45) return static_cast<uint8_t>(row - row % 2);
  if (row <= 61) return row < 54 ? 46 : 54;
  if (row <= 65) return static_cast<uint8_t>(row - row % 2);
  if (row <= 73) return 66;
  if (row == 99) return 99;
  return 0;
}

}  // namespace

// One window shared by all persons on a thread, with a separate copy for each thread.
thread_local std::array<std::array<uint8_t, kStepWindowSize>, kStepWindowSize> THuman::StepWindow{};

THuman::THuman(int32_t slotCode, media::TQo_CachePicDB* pictures, TEffectSlots* kept) {
  platform::Clock& clock = platform::GetClock();
  const uint32_t tick = clock.TickCount();
  const double now = clock.Now();
  SetClass(TPersonClass::Human);
  SlotCode = slotCode;
  MoveOn = 0;  // the sprite record's stand-in default; InitSpeed sets it
  BagRows = 1;
  LookUpBarPictures(pictures);
  DrawScale = 10;
  DrawScaleY = 10;
  Speed = kDefaultSpeed;
  // Each entry stores its own index as its slot number.
  for (size_t i = 0; i < MainEquip.size(); ++i) MainEquip[i].SlotNo = static_cast<uint8_t>(i);
  for (size_t i = 0; i < ExtraEquip.size(); ++i) ExtraEquip[i].SlotNo = static_cast<uint8_t>(i);
  Standing = 1;
  LastMoveTick = tick;
  Shown = 1;
  PosePhase = kNoPose;
  ShadowOn = 1;
  ShapePattern.fill(4);
  GatherTime = now;
  CountdownValue = kCountdownStart;
  FloatTick = tick;
  // Without pictures no light is made and a kept set is left untouched.
  if (pictures) {
    TEffectSlots none;
    // An empty set stands in when nothing was kept, so Slot finds null pointers and allocates.
    TEffectSlots& k = kept ? *kept : none;
    SideLightR = SideLight(*pictures, "S10452R", std::move(k.SideLightR));
    SideLightL = SideLight(*pictures, "S10452L", std::move(k.SideLightL));
    Light3 = Slot(*pictures, std::move(k.Light3));
    Light4 = Slot(*pictures, std::move(k.Light4));
    Light5 = Slot(*pictures, std::move(k.Light5));
  }
}

THuman::~THuman() {
  // Both caches know the person by its address, which a later person may get again, so its entries
  // must go now.
  TFigureCache::Forget(this);
  TPlateCache::Forget(this);
}

void THuman::LookUpBarPictures(media::TQo_CachePicDB* pictures) {
  HpBarPic = PictureIndex(pictures, "icon_HP2");
  HpRailPic = PictureIndex(pictures, "icon_rail2");
  SpBarPic = PictureIndex(pictures, "icon_SP2");
  SpRailPic = PictureIndex(pictures, "icon_rail2");
}

// Defined here, where the light type is complete, as destroying the owned lights requires.
TEffectSlots::TEffectSlots() = default;
TEffectSlots::TEffectSlots(TEffectSlots&&) noexcept = default;
TEffectSlots& TEffectSlots::operator=(TEffectSlots&&) noexcept = default;
TEffectSlots::~TEffectSlots() = default;

// Leaves this person's five light pointers null.
TEffectSlots THuman::TakeEffectSlots() {
  TEffectSlots slots;
  slots.SideLightR = std::move(SideLightR);
  slots.SideLightL = std::move(SideLightL);
  slots.Light3 = std::move(Light3);
  slots.Light4 = std::move(Light4);
  slots.Light5 = std::move(Light5);
  return slots;
}

uint8_t THuman::ActionBase(uint8_t row) const { return ActionBaseOf(row); }

uint8_t THuman::ActionDirection(uint8_t row) {
  const uint8_t base = ActionBaseOf(row);
  // Row 50 gives 50 - 46 = 4. Rows outside the groups, such as 80, also get base 0, and the test
  // turns them into facing 0 instead of 80.
  return base == 0 && row > 7 ? 0 : static_cast<uint8_t>(row - base);
}

// True for the base rows of the eight-facing groups only: 46 passes, 47 does not. Keep the list in
// step with ActionBaseOf.
bool THuman::ActionGroup(uint8_t action) const {
  switch (action) {
    case 0:
    case 8:
    case 18:
    case 46:
    case 54:
    case 66:
      return true;
    default:
      return false;
  }
}

uint8_t THuman::FacedAction(uint8_t base) const {
  // A running pose keeps its row. Otherwise the facing carries over to the new group: row 50 with
  // base 18 gives 22.
  if (PoseOn) return ActionRow;
  return static_cast<uint8_t>(base + ActionDirection(ActionRow));
}

}  // namespace actors
