/*
 * Shows one army kind at a time from a copy of its NPC record. OpenKind and the two arrows change
 * Kind and then call LoadKind, which copies the picture number, name, level and values into the
 * fields; Paint draws from those fields and does not look at the table. Code that sets Kind
 * directly must therefore call LoadKind too, or the old kind stays on screen.
 */
#include "guild/army/army_weapon_info.h"

#include "actors/sprite_world.h"
#include "gamedb/game_tables.h"
#include "guild/form_drawing.h"
#include "media/pictures/database/picture_database.h"
#include "widgets/widget_state.h"

namespace guild {
namespace {

TQo_ArmyWeaponInfo* g_armyWeaponInfoForm = nullptr;

// The record bytes of the six values, in row order (the third and fourth
// rows show the same word).
constexpr std::array<uint16_t, 6> kValueOffsets = {50, 46, 48, 48, 52, 54};
constexpr uint16_t kLevelOffset = 37;

}  // namespace

TQo_ArmyWeaponInfo::TQo_ArmyWeaponInfo() {
  Name = "TQo_ArmyWeaponInfo";
  SetUpModuleWindow(*this, {.Title = "", .X = kLeft, .Y = kTop, .W = kWidth, .H = kHeight, .CloseY = kHeight - 44});
  LeftArrow = widgets::PictureButton(this, "Arrow_L2", 40, 140, 27, 19);
  LeftArrow->OnClick = [this] { PreviousKind(); };
  RightArrow = widgets::PictureButton(this, "Arrow_R2", 161, 140, 27, 19);
  RightArrow->OnClick = [this] { NextKind(); };
  g_armyWeaponInfoForm = this;
}

TQo_ArmyWeaponInfo::~TQo_ArmyWeaponInfo() {
  if (g_armyWeaponInfoForm == this) g_armyWeaponInfoForm = nullptr;
}

TQo_ArmyWeaponInfo* ArmyWeaponInfo() { return g_armyWeaponInfoForm; }

void TQo_ArmyWeaponInfo::OpenKind(uint8_t kind) {
  // Kind indexes the twelve entries of kWeaponNpcIds, so a number outside 1..11 is dropped: the
  // window is not opened and the current kind stays.
  if (kind < 1 || kind > kLastKind) return;
  Kind = kind;
  LoadKind();
  Show();
}

void TQo_ArmyWeaponInfo::NextKind() {
  if (Kind >= kLastKind) return;
  ++Kind;
  LoadKind();
}

void TQo_ArmyWeaponInfo::PreviousKind() {
  if (Kind <= 1) return;
  --Kind;
  LoadKind();
}

void TQo_ArmyWeaponInfo::LoadKind() {
  const uint16_t npc = kWeaponNpcIds[Kind];
  KindPicture = npc != 0 ? widgets::PictureOf("icon_" + std::to_string(npc ^ kWeaponIconKey)) : -1;
  // Cleared before the lookup, so a kind without a record, or tables not yet there, cannot show
  // the previous kind's figures.
  KindName.clear();
  KindLevel = 0;
  KindValues.fill(0);
  const gamedb::TGameTables* tables = actors::Tables();
  const uint16_t row = tables && npc != 0 ? tables->Npc.IndexOf(npc) : 0;
  // Row 0 stands for no record.
  if (row == 0) return;
  KindName = tables->Npc.NameOf(npc);
  KindLevel = tables->Npc.Rows().U8(row, kLevelOffset);
  for (std::size_t i = 0; i < kValueOffsets.size(); ++i)
    KindValues[i + 1] = tables->Npc.Rows().U16(row, kValueOffsets[i]);
}

void TQo_ArmyWeaponInfo::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  const uint8_t effect = TextEffectOf(Color);
  WindowText(at.X + 20, at.Y + 44, effect, Color, KindName);
  DrawNamed("icon_LV", at.X + 20, at.Y + 66);
  WindowText(at.X + 40, at.Y + 65, effect, Color, std::to_string(KindLevel));
  DrawNamedPart("form_status", at.X + 52, at.Y + 221, 52, 283, 117, 79);
  // Entry 0 is unused. Value 1 is written at Y 208 + 13 = 221, level with the top of the status
  // picture, and value 6 at 286.
  for (std::size_t i = 1; i < KindValues.size(); ++i)
    WindowText(at.X + 90, at.Y + 208 + 13 * static_cast<int32_t>(i), effect, Color, std::to_string(KindValues[i]));
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && KindPicture >= 0)
    db->Draw(KindPicture, at.X + (kWidth - db->GetPicWidth(KindPicture)) / 2,
             at.Y + 150 - db->GetPicHeight(KindPicture) / 2, 1, 0);
}

}  // namespace guild
