// The targets of the win and lose conditions on the field: the monsters and
// structures a condition names, and the "Win_Target" flag drawn over each.
#include <algorithm>
#include <exception>
#include <string>

#include "fight/field/fight_field.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/system/log.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

constexpr int32_t kWinKind = 2;
constexpr int32_t kFallSubKind = 2, kHpSubKind = 5, kBrokenSubKind = 3, kWornSubKind = 7;
constexpr uint8_t kHpAttr = 25;
// Two frames stacked in the picture.
constexpr int32_t kWinTargetFrames = 2;
constexpr const char* kWinTargetName = "Win_Target";

bool OwnSideKind(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 24; }

}  // namespace

uint8_t TFightField::IsConditionFighter(int32_t slot) const {
  const TFightHum* f = slot >= 0 && slot < kFighterSlots ? Fighter(slot) : nullptr;
  if (!f || f->GetAttr(kHpAttr) <= 0 || OwnSideKind(f->Kind)) return 0;
  const int32_t last = std::min(ConditionCount, kConditionSlots - 1);
  for (int32_t i = 1; i <= last; ++i) {
    const TJudgeCdn& c = Conditions[static_cast<size_t>(i)];
    if (c.Kind == kWinKind && (c.SubKind == kFallSubKind || c.SubKind == kHpSubKind) && c.Value1 == 1 &&
        c.NpcId == f->Id)
      return 1;
  }
  return 0;
}

uint8_t TFightField::IsConditionStructure(int32_t slot) const {
  const world::TSetSceElement* s = StructureSlots.Structure(slot);
  if (!s || s->Destroyed) return 0;
  const int32_t last = std::min(ConditionCount, kConditionSlots - 1);
  for (int32_t i = 1; i <= last; ++i) {
    const TJudgeCdn& c = Conditions[static_cast<size_t>(i)];
    if (c.Kind == kWinKind && (c.SubKind == kBrokenSubKind || c.SubKind == kWornSubKind) && c.ObjectId >= 0 &&
        StructureSlots.NameIs(*s, static_cast<uint32_t>(c.ObjectId)))
      return 1;
  }
  return 0;
}

// Looked up once: a flag no skin holds is read from the "pic\" folder, or
// else from the archives.
int32_t TFightField::WinTargetPicture() {
  if (WinTargetPic != -2) return WinTargetPic;
  media::TQo_CachePicDB* pictures = context_.Pictures;
  WinTargetPic = pictures ? pictures->GetPicIndex(kWinTargetName) : -1;
  if (pictures && WinTargetPic < 0) {
    media::LoadPictureFile(*pictures, "pic\\", kWinTargetName, 0, 1);
    WinTargetPic = pictures->GetPicIndex(kWinTargetName);
  }
  // Searched in the archives only when the folder has no file of it: a flag
  // found there is not reported missing from them.
  if (pictures && WinTargetPic < 0) {
    media::LoadPicture(*pictures, kWinTargetName, media::PictureKindBmp, 0, 1);
    WinTargetPic = pictures->GetPicIndex(kWinTargetName);
  }
  return WinTargetPic;
}

void TFightField::DrawWinTargetOverFighter(int32_t slot) {
  media::TQo_CachePicDB* pictures = context_.Pictures;
  TFightHum* f = Fighter(slot);
  const int32_t pic = WinTargetPicture();
  if (!pictures || !f || pic < 0) return;
  const int32_t w = pictures->GetPicWidth(pic), h = pictures->GetPicHeight(pic) / kWinTargetFrames;
  const int32_t frame = MarkFrame % kWinTargetFrames;
  const int32_t x = f->FightScreenX() - w / 2, y = f->FightScreenY() - f->FigureHeightOrDefault() - h;
  pictures->DrawClipped(pic, x, y, {0, frame * h, w, (frame + 1) * h}, 1, 0);
}

void TFightField::DrawWinTargetOverFighters() {
  if (ConditionCount < 1) return;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum& f = *Fighters[static_cast<size_t>(slot)];
    if (f.Used && f.Shown && IsConditionFighter(slot) && !IsFighterHidden(slot)) DrawWinTargetOverFighter(slot);
  }
}

void TFightField::DrawWinTargetOverStructures() {
  media::TQo_CachePicDB* pictures = context_.Pictures;
  const int32_t pic = ConditionCount < 1 ? -1 : WinTargetPicture();
  if (!pictures || pic < 0) return;
  const int32_t w = pictures->GetPicWidth(pic), h = pictures->GetPicHeight(pic) / kWinTargetFrames;
  const int32_t frame = MarkFrame % kWinTargetFrames;
  for (int32_t slot = 1; slot <= std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1); ++slot) {
    try {
      if (!IsConditionStructure(slot)) continue;
      const world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(slot)];
      const TPoint cell = CellScreenPoint(s.CellCol, s.CellRow);
      const TPoint p = ScreenOf(cell.X, cell.Y + CellHeightOffset(s.CellCol, s.CellRow));
      pictures->DrawClipped(pic, p.X + s.Width / 2 - w / 2, p.Y - h, {0, frame * h, w, (frame + 1) * h}, 1, 0);
    } catch (const std::exception& fault) {
      platform::LogWarning(std::string("fight win target: ") + fault.what());
    }
  }
}

}  // namespace fight
