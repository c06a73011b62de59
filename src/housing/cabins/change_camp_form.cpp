/*
 * Lets the player leaf through the cabin styles of one set with a live preview and sends the
 * chosen one to the server. Request only asks; Open then marks the bag slot busy and resets the
 * choice, and Confirm or Cancel releases the slot and hides the window. The style tables are also
 * used by the cabins on the map, which turn their style numbers into looks here.
 */
#include "housing/cabins/change_camp_form.h"

#include <array>

#include "items/bag/bag_busy.h"
#include "items/role_window/role_window.h"
#include "items/slots/equip_image.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/housing/house_feature_messages.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace housing {
namespace {

// Styles are sent and stored as 1-based positions in these tables, so reordering or inserting
// entries changes the look of cabins already styled.
constexpr std::array<int32_t, 11> kFirstSet{9001, 9018, 9020, 9022, 9024, 9026, 9028, 9030, 9032, 9034, 9036};
constexpr std::array<int32_t, 8> kSecondSet{9001, 9039, 9041, 9043, 9045, 9047, 9049, 9051};
constexpr int32_t kScreenW = 800, kScreenMargin = 20;

TChangeCampForm* g_form = nullptr;

}  // namespace

TChangeCampForm* ChangeCampForm() { return g_form; }

int32_t TChangeCampForm::StyleCount(uint8_t set) {
  return set == 1 ? static_cast<int32_t>(kFirstSet.size()) : set == 2 ? static_cast<int32_t>(kSecondSet.size()) : 0;
}

// Style 1 is the first entry: set 1, style 2 gives 9018. A style or set out of range gives 0,
// which DrawLook leaves undrawn and Confirm refuses.
int32_t TChangeCampForm::StyleLook(uint8_t set, int32_t style) {
  if (style < 1 || style > StyleCount(set)) return 0;
  return set == 1 ? kFirstSet[static_cast<size_t>(style - 1)] : kSecondSet[static_cast<size_t>(style - 1)];
}

TChangeCampForm::TChangeCampForm() {
  Name = "TChangeCampForm";
  widgets::SetUpCentredForm(*this, {.Picture = "ChangCamp_Form", .W = kW, .H = kH, .WholeRectangle = true});
  widgets::PictureButton(this, "Btn_Close_S_1", 193, 26, 18, 18)->OnClick = [this] { Cancel(); };
  widgets::PictureButton(this, "Btn_Close_1", 130, 301, 56, 20)->OnClick = [this] { Cancel(); };
  widgets::PictureButton(this, "Btn_ok_1", 54, 301, 56, 20)->OnClick = [this] { Confirm(); };
  widgets::PictureButton(this, "Arrow_L3", 28, 176, 21, 21)->OnClick = [this] { StepStyle(-1); };
  widgets::PictureButton(this, "Arrow_R3", 191, 176, 21, 21)->OnClick = [this] { StepStyle(1); };
  auto* frame = new items::TNB_EquipImage(this);
  frame->Name = "CampKind";
  frame->SetColor(0);
  frame->SetPos(50, 50);
  frame->SetSize(167, 167);
  // The first window built is the one ChangeCampForm() hands out; a later one does not replace it.
  if (!g_form) g_form = this;
}

TChangeCampForm::~TChangeCampForm() {
  if (g_form == this) g_form = nullptr;
}

void TChangeCampForm::ReleaseSlot() const {
  // Clears the mark only while it is still this window's own, so a slot that became busy for
  // another reason keeps its state.
  if (SlotValid() && items::BagBusy(ItemSlot) == kStyleBusy) items::SetBagBusy(ItemSlot, 0);
}

void TChangeCampForm::Request(uint8_t bagSlot, uint8_t set) {
  // The old slot must be released before ItemSlot is overwritten, or its mark could no longer be
  // found. The new slot is not marked until Open.
  ReleaseSlot();
  ItemSlot = bagSlot;
  StyleSet = set;
  net::SendCabinItem(ItemSlot, StyleSet);
}

void TChangeCampForm::Open() {
  if (!SlotValid()) return;
  items::SetBagBusy(ItemSlot, kStyleBusy);
  if (items::TQo_EquipForm2* role = items::CurrentRoleWindow()) {
    // Goes to the left of the role window, or to its right when there is no room. If the right
    // edge then reaches the screen's, both windows move left together: an edge at 850 gives a
    // shift of 70 and ends at 780.
    int32_t x = role->X - W;
    if (x < 0) x = role->X + role->W;
    if (x + W >= kScreenW) {
      const int32_t shift = x + W - kScreenW + kScreenMargin;
      x -= shift;
      role->SetPos(role->X - shift, role->Y);
    }
    SetPos(x, role->Y);
  }
  Style = 1;
  Look = kPlainLook;
  Show();
}

void TChangeCampForm::StepStyle(int32_t step) {
  const int32_t count = StyleCount(StyleSet);
  if (count == 0) return;
  Style += step;
  // Wraps at both ends: in set 1 a step back from style 1 gives 11 with look 9036, and a step
  // forward from 11 gives 1 again.
  if (Style < 1) Style = count;
  if (Style > count) Style = 1;
  Look = StyleLook(StyleSet, Style);
}

void TChangeCampForm::Confirm() {
  // With an invalid slot or style the window stays open and nothing is sent.
  if (!SlotValid() || StyleLook(StyleSet, Style) == 0) return;
  net::SendCabinStyle({static_cast<uint8_t>(Style), ItemSlot, StyleSet});
  // Must run while ItemSlot still names the slot that Open marked.
  ReleaseSlot();
  Style = 1;
  Hide();
}

void TChangeCampForm::Cancel() {
  Style = 1;
  Look = kPlainLook;
  ReleaseSlot();
  Hide();
}

void TChangeCampForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  Preview.ScreenX = at.X + 125;
  Preview.ScreenY = at.Y + 220;
  Preview.DrawLook(Look, 0);
  if (StyleSet != 2) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // A negative index means the picture is not found yet. It is first sought among the loaded
  // pictures, then loaded from file; once found, the index is kept, otherwise the next paint tries
  // again.
  if (patternPicture_ < 0) patternPicture_ = widgets::LoadedPicture("Form_Pattern");
  if (patternPicture_ < 0 && db) {
    media::LoadPictureFile(*db, "default\\", "Form_Pattern", 0, 1);
    patternPicture_ = db->GetPicIndex("Form_Pattern");
  }
  if (db && patternPicture_ >= 0) db->DrawClipped(patternPicture_, at.X + 80, at.Y + 28, {0, 0, 77, 22}, 1, 0);
}

}  // namespace housing
