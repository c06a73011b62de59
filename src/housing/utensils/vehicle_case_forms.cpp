/*
 * Shows the vehicles kept in a house's case slots in two windows that share one base form. The car
 * case puts vehicles in and takes them out, and the display platform picks which one is on show.
 * Both read the house's CaseItems and answer only while UtensilId names a placed piece of their
 * own item, so UtensilId must be set before Show. A request is first built in RequestText and then
 * sent by Send under its sub number.
 */
#include "housing/utensils/vehicle_case_forms.h"

#include "base/big5_text.h"
#include "gamedb/items/item_table.h"
#include "housing/housing_owner.h"
#include "housing/utensils/form_cells.h"
#include "items/items.h"
#include "items/slots/equip_image.h"
#include "media/pictures/database/picture_database.h"
#include "net/messages/housing/utensil_messages.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace housing {
namespace {

constexpr int32_t kW = 380, kH = 451, kSlotSide = 167;

TUseCarCaseForm* g_carCase = nullptr;
TUseApronForm* g_apron = nullptr;

using widgets::Notice;

// The picture number is kept by the caller and loaded on first use. A failed load leaves it
// negative, so the next paint tries again. A width of 0 draws the whole picture, a positive one
// clips it to w by h.
void DrawPart(int32_t& picture, const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (picture < 0) picture = widgets::LoadedPicture(name);
  if (!db || picture < 0) return;
  if (w <= 0)
    db->Draw(picture, x, y, 1, 0);
  else
    db->DrawClipped(picture, x, y, {0, 0, w, h}, 1, 0);
}

}  // namespace

TUseCarCaseForm* UseCarCaseForm() { return g_carCase; }
TUseApronForm* UseApronForm() { return g_apron; }

// Builds the frame, two close buttons and the slots that both windows share; the derived
// constructors add only the mouse handlers.
TVehicleCaseForm::TVehicleCaseForm(const char* name, uint16_t ownItem) : ownItem_(ownItem) {
  Name = name;
  widgets::SetUpCentredForm(*this, {.Picture = "Form_CarCase", .W = kW, .H = kH, .WholeRectangle = true});
  widgets::PictureButton(this, "Btn_Close_S_1", 330, 26, 18, 18)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_1", 162, 415, 56, 20)->OnClick = [this] { Hide(); };
  for (int32_t i = 1; i <= kSlots; ++i) {
    auto* slot = new items::TNB_EquipImage(this);
    slot->Name = "CarCase";
    slot->SetSlotKind(kCarCaseSlotKind, 255);
    slot->Tag = i;
    slot->SetColor(0);
    // Slots fill column by column: 1 and 2 on the left at x 19, 3 and 4 on the right at x 190.
    // Slot 3 gives (3 - 1) / 2 = 1 and a remainder of 0, so it lands at 190, 64.
    slot->SetPos(19 + 171 * ((i - 1) / 2), 64 + 171 * ((i - 1) % 2));
    slot->SetSize(kSlotSide, kSlotSide);
    slot->SrcW = slot->SrcH = kSlotSide;
    Slots[static_cast<size_t>(i)] = slot;
  }
}

TVehicleCaseForm::~TVehicleCaseForm() = default;

THousing* TVehicleCaseForm::Target() const { return House ? House : Housing(); }

// True only while the piece still stands in the house and is of this window's item. An unset
// UtensilId or a removed piece gives false.
bool TVehicleCaseForm::OwnUtensil() const {
  THousing* house = Target();
  if (!house || UtensilId == 0) return false;
  const TGdUtensil* u = house->Utensils.Utensil(house->Utensils.IndexOfUtensil(UtensilId));
  return u && u->ItemId == ownItem_;
}

bool TVehicleCaseForm::Holds(int32_t slot) const { return ItemOf(slot) != 0; }

// Slots count from 1; an index out of range or a missing house reads as empty.
uint16_t TVehicleCaseForm::ItemOf(int32_t slot) const {
  THousing* house = Target();
  if (!house || slot < 1 || slot > kSlots) return 0;
  return house->Utensils.CaseItems[static_cast<size_t>(slot)].ItemId();
}

void TVehicleCaseForm::Show() {
  if (OwnUtensil()) widgets::TQo_FixedForm::Show();
}

void TVehicleCaseForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  // Closing drops the restriction, so whoever opens the window again must set it after this.
  Restricted = 0;
}

void TVehicleCaseForm::Paint() {
  // The piece can be removed while its window is open; the next paint then closes it.
  if (!OwnUtensil()) return Hide();
  widgets::TQo_FixedForm::Paint();
  DrawRestrain();
}

void TVehicleCaseForm::DrawRestrain() {
  if (Restricted != 1) return;
  const TPoint at = GetScreenPos();
  // The panel starts at 190, 64, the corner of slot 3, and so marks the right column that PutIn
  // closes to new vehicles.
  DrawPart(restrainPicture_, "panel_restrainCarCase_1", at.X + 190, at.Y + 64, 0, 0);
}

void TVehicleCaseForm::FillSlot(int32_t slot, std::span<const uint8_t> data) {
  // Data shorter than 40 bytes is ignored and the slot keeps what it showed.
  if (!OwnUtensil() || slot < 1 || slot > kSlots || data.size() < 40) return;
  ShowStoredItemIn(*Slots[static_cast<size_t>(slot)], data);
}

void TVehicleCaseForm::EmptySlot(int32_t slot) {
  if (slot >= 1 && slot <= kSlots) ShowItemIn(*Slots[static_cast<size_t>(slot)], 0, 0);
}

void TVehicleCaseForm::Send(uint8_t sub) { net::SendUtensilText(sub, RequestText); }

// ---------------------------------------------------------------- car case

TUseCarCaseForm::TUseCarCaseForm() : TVehicleCaseForm("TUseCarCaseForm", kCarCaseItem) {
  for (int32_t i = 1; i <= kSlots; ++i)
    Slots[static_cast<size_t>(i)]->OnRightMouseDownTag = [this](int32_t tag) { TakeOut(tag); };
  // The first form built becomes the shared one. A later one leaves it alone, and the destructor
  // clears the pointer only if it is its own.
  if (!g_carCase) g_carCase = this;
}

TUseCarCaseForm::~TUseCarCaseForm() {
  if (g_carCase == this) g_carCase = nullptr;
}

int32_t TUseCarCaseForm::FirstFreeSlot() const {
  for (int32_t i = 1; i <= kSlots; ++i)
    if (!Holds(i)) return i;
  return 0;
}

// Sends a vehicle from the bag to the wanted slot, or to the first free one if that is taken. With
// slot 1 filled and 2 empty, a drop on 1 goes to 2. Under restriction, slots 3 and up take
// nothing: a direct drop gets a notice, a redirected one ends silently.
void TUseCarCaseForm::PutIn(uint8_t bagSlot, uint8_t caseSlot) {
  int32_t target = caseSlot;
  if (Holds(caseSlot)) {
    target = FirstFreeSlot();
    if (target == 0) return Notice("已經滿了，無法再放入了", 2000);
    if (target >= 3 && Restricted == 1) return;
  } else if (caseSlot >= 3 && Restricted == 1) {
    return Notice("該空間只具備提領功能", 2000);
  }
  if (target < 1 || target > kSlots) return;
  RequestText = Word(UtensilId) + std::string{static_cast<char>(bagSlot), static_cast<char>(target)};
  Send(47);
}

void TUseCarCaseForm::TakeOut(int32_t caseSlot) {
  if (caseSlot == 0 || !Holds(caseSlot)) return;
  if (!BagHasRoomFor(Target(), ItemOf(caseSlot))) return Notice("物品欄已滿", 2000);
  // A vehicle on show is first taken off the platform, so request 49 goes out before 48.
  if (TUseApronForm* apron = UseApronForm(); apron && apron->ShownSlot == caseSlot) apron->ClearShown();
  RequestText = Word(UtensilId) + std::string(1, static_cast<char>(caseSlot));
  Send(48);
}

// ---------------------------------------------------------------- display platform

TUseApronForm::TUseApronForm() : TVehicleCaseForm("TUseApronForm", kDisplayPlatform) {
  for (int32_t i = 1; i <= kSlots; ++i) {
    Slots[static_cast<size_t>(i)]->OnMouseDownTag = [this](int32_t tag) { ChooseShown(tag); };
    Slots[static_cast<size_t>(i)]->OnRightMouseDownTag = [this](int32_t tag) { UnchooseShown(tag); };
    // On the platform a left press chooses a vehicle, so the slots must not start a drag.
    Slots[static_cast<size_t>(i)]->Draggable = 0;
  }
  if (!g_apron) g_apron = this;
}

TUseApronForm::~TUseApronForm() {
  if (g_apron == this) g_apron = nullptr;
}

void TUseApronForm::Paint() {
  if (!OwnUtensil()) return Hide();
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  DrawPart(displayPicture_, "Form_Display", at.X + 151, at.Y + 11, 71, 40);
  DrawRestrain();
}

void TUseApronForm::ChooseShown(int32_t slot) {
  if (slot == 0 || !Holds(slot)) return;
  ShownSlot = slot;
  RequestText = Word(UtensilId) + Dword(static_cast<uint32_t>(slot)) + Dword(static_cast<uint32_t>(slot));
  Send(49);
}

void TUseApronForm::UnchooseShown(int32_t slot) {
  // Only the slot now on show can be cleared; a right press on another slot does nothing.
  if (slot == 0 || slot != ShownSlot) return;
  ClearShown();
}

void TUseApronForm::ClearShown() {
  // Kept before the reset, because the request has to name the slot being cleared.
  const int32_t slot = ShownSlot;
  ShownSlot = 0;
  // The cleared choice names the slot where the choice names the platform.
  RequestText = Word(static_cast<uint16_t>(slot)) + Dword(0) + Dword(0);
  Send(49);
}

}  // namespace housing
