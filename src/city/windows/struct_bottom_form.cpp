/*
 * Prices a building that is about to be placed, shows it and hands it to the city manager. Entry
 * and Direction hold the choice; StartPlacing copies them into the manager's PlaceRecord and turns
 * on PlacingMode. The picture, price and durability are worked out on each paint, so they follow
 * changes in the city. PlacementLevel and PlacementCost use no window state, which lets other
 * windows ask for the same figures.
 */
#include "city/windows/struct_bottom_form.h"

#include <algorithm>
#include <string>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "city/structures/struct_manage.h"
#include "city/windows/city_windows.h"
#include "city/windows/struct_chg_form.h"
#include "city/windows/window_claim.h"
#include "gamedb/game_tables.h"
#include "seams/shell.h"

namespace city {

namespace {

TStructBottomForm* theBottom = nullptr;

}  // namespace

uint8_t PlacementLevel(const TStructManage& m, uint16_t kind) {
  // A WallLevel of 0 still gives 1, so a wall is never priced at level 0.
  return kind == kWall ? std::max<uint8_t>(1, m.WallLevel) : 1;
}

TStructCost PlacementCost(const TStructManage& m, uint16_t kind, uint8_t level, bool* free) {
  // Gold and ore mines are judged apart: a city with a gold mine still gets its first ore mine for
  // nothing.
  const bool none = (kind == kProducerGold || kind == kProducerOre) && m.CountOfKind(kind) == 0;
  // Set before the early return, so a caller can tell a free building from a kind without a table
  // entry, although both cost zero.
  if (free) *free = none;
  const gamedb::TFBuilding* t = StructWindowsTable();
  if (none || !t || t->IndexOf(kind) == 0) return {};
  const double factor = m.RecordOfKind(kCheapBuilding) != 0 ? 0.7 : 1.0;
  const auto price = [&](int32_t type) {
    // Each resource is rounded by itself after the discount: 250 becomes 175. The minutes below
    // skip the factor.
    return static_cast<int32_t>(base::Round(t->ValueOfKind(type, kind, level, 1) * factor));
  };
  return {t->ValueOfKind(kStructWindowsPriceMinutes, kind, level, 1), price(kStructWindowsPriceGold),
          price(kStructWindowsPriceFood), price(kStructWindowsPriceOre), price(kStructWindowsPricePopulation)};
}

TStructBottomForm* StructBottomForm() { return theBottom; }

TStructBottomForm::TStructBottomForm() {
  Name = "TStructBottomForm";
  widgets::SetUpForm(*this, {.Picture = "Form_StructBottom_1", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {StructWindowsShell().ScreenWidth() / 2 - 70, StructWindowsShell().ScreenHeight() / 2 - 81});
  Draggable = 0;
  EscClosable = 0;
  OkButton = widgets::PictureButton(this, "Btn_Ok_3", 15, 135, 56, 25);
  OkButton->OnClick = [this] { StartPlacing(); };
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_3", 78, 135, 56, 25);
  CancelButton->OnClick = [this] { CancelClick(); };
  TurnButton = widgets::PictureButton(this, "Btn_Redo_1", 104, 10, 33, 26);
  TurnButton->SetHint(base::Big5Text("轉方向"));
  TurnButton->OnClick = [this] { TurnClick(); };
  Clear();
  Claim(theBottom, this);
}

TStructBottomForm::~TStructBottomForm() { Release(theBottom, this); }

// Kind 0 in Entry means that nothing is chosen, and FramePass closes the panel on it.
void TStructBottomForm::Clear() {
  Entry = {};
  Direction = 1;
}

// Leaves the panel open and the manager untouched when the kind is unknown or has no element for
// this direction. Otherwise the record is complete before PlacingMode announces it.
void TStructBottomForm::StartPlacing() {
  TStructManage* m = StructWindowsCity();
  const uint16_t kind = Entry.Kind;
  if (!m || !StructWindowsKnown(kind) || !StructWindowsHasLevelZeroElement(kind, Direction)) return;
  m->PlaceRecord = {};
  m->PlaceRecord.SetKind(kind);
  m->PlaceRecord.SetOrientation(Direction);
  m->PlacingMode = 1;
  Hide();
}

// Before placing has begun, a turn changes only the direction and the prepared record. Once
// PlacingMode is set, StartPlacing runs again and rebuilds the record.
void TStructBottomForm::TurnClick() {
  Direction = Direction == 1 ? 0 : 1;
  TStructManage* m = StructWindowsCity();
  if (!m) return;
  m->PlaceRecord.SetOrientation(Direction);
  if (m->PlacingMode != 0) StartPlacing();
}

void TStructBottomForm::CancelClick() {
  Hide();
  if (TStructManage* m = StructWindowsCity()) m->CancelPlacing();
  // Cancelling leads back to the production list.
  if (TStructProduceForm* produce = StructProduceForm()) produce->Show();
}

bool TStructBottomForm::PictureHit(int32_t x, int32_t y) const {
  const TPoint at = GetScreenPos();
  // The edges count as inside, which gives an area of 96 by 81 pixels.
  return x >= at.X + 35 && x <= at.X + 130 && y >= at.Y + 20 && y <= at.Y + 100;
}

void TStructBottomForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseDown(Shift, AX, AY);
  TStructManage* m = StructWindowsCity();
  // If the prerequisites fail, the click ends here: no sound, no placing, and the panel stays
  // open.
  if (!m || !PictureHit(AX, AY) || !m->CheckPrerequisites(Entry.Kind, true, 0)) return;
  PlayCityPickSound();
  StartPlacing();
}

void TStructBottomForm::Show() {
  widgets::TQo_FixedForm::Show();
  // The change window's Show hides this panel in turn, so the two are not open side by side.
  if (TStructChgForm* change = StructChgForm(); change && change->Visible) change->Hide();
  StructWindowsKeepMapActive();
}

void TStructBottomForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (Visible && (!InPlayableCity() || Entry.Kind == 0)) return Hide();
  widgets::TQo_FixedForm::FramePass(Device);
}

void TStructBottomForm::Paint() {
  // Moves the panel first, so the screen position read below is already the new one.
  StructWindowsPlaceUnderProduction(*this, -3, 190);
  widgets::TQo_FixedForm::Paint();
  TStructManage* m = StructWindowsCity();
  const uint16_t kind = Entry.Kind;
  if (!m || kind == 0) return;
  const TPoint at = GetScreenPos();
  const TStructManage::TIcon icon = m->BuildingIcon(kind, 0, Direction, 60, 60);
  if (icon.Picture >= 0) DrawCityIcon(icon.Picture, at.X + 48, at.Y + 13, icon.Target, icon.Source, 2);
  const std::string name = KindName(kind);
  // Centres the name on x 78 at 6 pixels a byte: a name of 8 bytes starts 24 pixels further left.
  StructWindowsSmall(at.X + 78 - static_cast<int32_t>(name.size()) * 6 / 2, at.Y + 13, name);
  const uint8_t level = PlacementLevel(*m, kind);
  bool free = false;
  const TStructCost cost = PlacementCost(*m, kind, level, &free);
  if (free) StructWindowsRegular(at.X + 11, at.Y + 48, "Free");
  StructWindowsRegular(at.X + 10, at.Y + 10, "LV:" + std::to_string(level));
  StructWindowsDrawCostBlock(at, cost);
  StructWindowsDrawPic(StructWindowsPic("Main_Word_Hp"), at.X + 78, at.Y + 74);
  int32_t durability = StructWindowsMaxDurability(kind, level);
  // Soldier kinds show the first of their unit strength figures in place of the table's
  // durability.
  if (TStructManage::IsSoldierKind(kind)) durability = m->UnitStrength(kind, level, 0).first;
  StructWindowsSmall(at.X + 103, at.Y + 74, std::to_string(durability));
}

}  // namespace city
