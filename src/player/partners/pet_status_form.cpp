/*
 * Runs the small bar of duty buttons beside a partner's slot in the team window. A button click
 * ends in PartnerCommand, which notes the duty with the team service and then has that service act
 * on the slot. Code elsewhere reaches the one bar through a file-wide pointer that the constructor
 * sets and the destructor clears. TeamSlot must be set before a command is given, since it picks
 * the partner concerned.
 */
#include "player/partners/pet_status_form.h"

#include <optional>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/community_team.h"
#include "seams/housing_utensils.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace player {
namespace {

KP_PetStatusForm* g_bar = nullptr;

constexpr uint16_t kPetStatusFormPartnerTraining = 39105, kPetStatusFormPlayerTraining = 39100;

struct TDutyButton {
  int32_t Tag;
  const char* Picture;
  const char* Hint;
  int32_t Y;
};
constexpr TDutyButton kButtons[] = {
    {1, "Btn_Await", "夥伴休息", 2},
    {2, "Btn_MainPet", "夥伴跟隨", 32},
    {3, "Btn_AssignRide_1", "夥伴騎乘", 62},
};
// Entry 0 only pads the index. Command 3 gives duty 2; duty 4 belongs to command 4, which has no
// button in kButtons.
constexpr uint8_t kDuties[] = {0, 0, 1, 2, 4};  // by command 1..4

TPlayer* PetStatusFormLocal() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

// At home on a training utensil: no partner may be changed.
bool TrainingAtHome() {
  TPlayer* p = PetStatusFormLocal();
  if (p == nullptr || p->WorkUtensilNo == 0) return false;
  seams::HousingUtensils& house = base::Service<seams::HousingUtensils>();
  // In someone else's house the partner may still be changed, whatever utensil is in use.
  if (house.HouseOwnerId() != static_cast<uint32_t>(p->Id)) return false;
  const std::optional<seams::HousingUtensils::UtensilPlace> u = house.Utensil(house.UtensilSlotOf(p->WorkUtensilNo));
  return u && (u->ItemId == kPetStatusFormPartnerTraining || u->ItemId == kPetStatusFormPlayerTraining);
}

// The widget takes its picture's size; a button's picture holds its three
// looks one below the other.
void SizedPicture(widgets::TQo_GrBasic& w, const char* name, int32_t x, int32_t y, int32_t looks) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t index = db ? db->GetPicIndex(name) : -1;
  // Without a database or the picture the size is 0 by 0. With three looks, a picture 90 high
  // makes a button 30 high.
  const int32_t width = index >= 0 ? db->GetPicWidth(index) : 0;
  const int32_t height = index >= 0 ? db->GetPicHeight(index) / looks : 0;
  w.SetPicture(name, x, y, width, height, 0, 0, 0, 0, 0);
}

}  // namespace

KP_PetStatusForm::KP_PetStatusForm() {
  SizedPicture(*this, "Form_PetStatus_1", 0, 0, 1);
  Visible = 0;
  for (const TDutyButton& b : kButtons) {
    auto* button = new widgets::TQo_FixedButton(this);
    SizedPicture(*button, b.Picture, 3, b.Y, 3);
    button->Tag = b.Tag;
    button->SetHint(base::Big5Text(b.Hint));
    button->OnClickTag = [this](int32_t tag) { PartnerCommand(tag); };
    // Tags start at 1, so Buttons[0] stays null.
    Buttons[b.Tag] = button;
  }
  g_bar = this;
}

KP_PetStatusForm::~KP_PetStatusForm() {
  // A bar made later has taken over the pointer, and destroying an older one must not clear it.
  if (g_bar == this) g_bar = nullptr;
}

void KP_PetStatusForm::PartnerCommand(int32_t command) {
  if (TrainingAtHome()) {
    Hide();
    widgets::NoticeBoxes().ShowText(base::Big5Text("目前正在訓練中，不可置換夥伴"), 1000);
    return;
  }
  seams::CommunityTeam& team = base::Service<seams::CommunityTeam>();
  // The duty has to be noted before the click on the slot, which carries it out. Command 0 skips
  // this and goes straight to the click.
  if (command >= 1 && command <= 4) team.SetPartnerDutyChoice(TeamSlot, kDuties[command]);
  team.ClickPartnerSlot(TeamSlot);
  Hide();
}

void KP_PetStatusForm::Paint() {
  const std::optional<seams::CommunityTeam::TeamWindowPlace> team = base::Service<seams::CommunityTeam>().TeamWindow();
  if (!team) return;
  if (!team->Shown) {
    Hide();
    return;
  }
  // The window shows five slots at a time, so 1..5 and 6..10 share the same places. Slot 7 gives k
  // = 2 and Y = team Y + 74 - 69, 5 below the window's top; slot 10 gives k = 5, not 0.
  const int32_t k = TeamSlot % 5 == 0 ? 5 : TeamSlot % 5;
  X = team->X + team->W - 130;
  Y = team->Y + 37 * k - 69;
  widgets::TQo_Form::Paint();
}

KP_PetStatusForm* PetStatusForm() { return g_bar; }

void PutOffRiddenPartner() {
  TPlayer* p = PetStatusFormLocal();
  KP_PetStatusForm* bar = g_bar;
  if (p == nullptr || bar == nullptr || p->Riding == 0) return;
  const uint8_t row = p->RiddenPartnerRow();
  actors::TFollowNpc* f = row != 0 ? p->PartnerFollower(row) : nullptr;
  if (f == nullptr) return;
  bar->PartnerRow = row;
  // The command works on TeamSlot, which is the partner's number and may differ from its row. A
  // player in training at home gets the notice instead and stays mounted.
  bar->TeamSlot = f->PartnerNo;
  bar->PartnerCommand(0);
}

}  // namespace player
