/*
 * Runs two dialogs over the organisation roster: one edits the rights and vice-leader place of the
 * members ticked in the community window, the other shows the player's own. Ticks and own rights
 * come from that window, member records and posts from the guild service. In the editing dialog
 * Show loads one member's rights into local states, the toggles change only those states and their
 * pictures, and Confirm sends them and clears the ticks. Nothing goes to the server before
 * Confirm.
 */
#include "community/window/rights_forms.h"

#include <algorithm>
#include <string>

#include "base/service.h"
#include "community/window/emotion_form.h"
#include "community/window/emotion_parts.h"
#include "net/messages/community/organisation_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/guild.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/widget_state.h"

namespace community {
namespace {

TVX_setauthorityForm* theSetRights = nullptr;
TVX_MYauthorityForm* theMyRights = nullptr;

// Upper bound for the record scans, whatever member count the roster reports.
constexpr int32_t kRecords = 100;

seams::Guild& Guild() { return base::Service<seams::Guild>(); }

const net::OrganMember* Record(int32_t m) { return Guild().MemberRecord(m); }

uint32_t RecordId(int32_t m) {
  const net::OrganMember* r = Record(m);
  return r ? r->Id : 0;
}

bool LocalLeads() {
  const uint32_t own = player::LocalPlayerId();
  // Post 1 is the leader's. An own id of 0 is refused first, so it cannot match a post that holds
  // 0.
  return own != 0 && Guild().Roster().Officers[1] == own;
}

bool OwnRight(int32_t right) {
  const TQo_EmotiomForm* window = EmotiomForm();
  return window && window->OwnRight(right);
}

bool MayChange(int32_t right) { return right == 1 ? LocalLeads() : OwnRight(right); }

void SetBox(widgets::TQo_FixedButton& box, bool ticked) {
  SetIconPicture(box, ticked ? "btn_Check_1" : "btn_UnCheck_1");
}

widgets::TQo_Editor* NameLabel(widgets::TQo_GrBasic* parent, TColor colour) {
  widgets::TQo_Editor* label = RowLabel(parent, 20, 40, 146, 20);
  label->Color = colour;
  label->ReadOnly = 1;
  return label;
}

// The closing buttons every dialog has: the small cross and the Close at
// the bottom.
template <class Form>
void CloseButtons(Form& form) {
  widgets::PictureButton(&form, "Btn_Close_s_1", 164, 20, 17, 17)->OnClick = [&form] { form.Hide(); };
  widgets::TQo_FixedButton* close = widgets::PictureButton(&form, "Btn_Close_s", 96, 304, 67, 25);
  close->SetHint("[ESC]");
  close->OnClick = [&form] { form.Hide(); };
}

// Counts the ticks afresh, record by record, instead of reading CheckedMembers. Without the window
// the count is 0.
int32_t TickedRecords() {
  const TQo_EmotiomForm* window = EmotiomForm();
  if (!window) return 0;
  const int32_t count = std::min(Guild().Roster().MemberCount, kRecords);
  int32_t ticked = 0;
  for (int32_t m = 1; m <= count; ++m)
    if (window->MemberTicked(m)) ++ticked;
  return ticked;
}

}  // namespace

TVX_setauthorityForm* SetRightsForm() { return theSetRights; }
TVX_MYauthorityForm* MyRightsForm() { return theMyRights; }

TVX_setauthorityForm::TVX_setauthorityForm() {
  Name = "TVX_setauthorityForm";
  widgets::SetUpForm(*this, {.Picture = "Form_setauthority_1", .W = 186, .H = 333, .WholeRectangle = true}, {150, 100});
  TitleIcon = widgets::LoadedPicture("Icon_Organ_1");
  NameBox = NameLabel(this, 0xFFFFFF);
  CloseButtons(*this);
  widgets::PictureButton(this, "Btn_OK_s", 28, 304, 67, 25)->OnClick = [this] { Confirm(); };
  // Entry 0 is filler for the 1-based index. Boxes 3 and 5 share one spot, as do box 4 and the
  // vice-leader box, so 3 and 4 are hidden below.
  constexpr TPoint kBoxes[] = {{}, {16, 79}, {19, 107}, {19, 137}, {19, 167}, {19, 137}};
  for (int32_t k = 1; k <= 5; ++k) {
    widgets::TQo_FixedButton* box = widgets::PictureButton(this, "btn_UnCheck_1", kBoxes[k].X, kBoxes[k].Y, 16, 16);
    box->OnClick = [this, k] { ToggleRight(k); };
    RightBoxes[static_cast<size_t>(k)] = box;
  }
  RightBoxes[3]->Visible = RightBoxes[4]->Visible = 0;
  ViceLeaderBox = widgets::PictureButton(this, "btn_UnCheck_1", 19, 167, 16, 16);
  ViceLeaderBox->OnClick = [this] { ToggleViceLeader(); };
  if (!theSetRights) theSetRights = this;
}

TVX_setauthorityForm::~TVX_setauthorityForm() {
  // Only the instance that claimed the pointer clears it, so a second dialog going away leaves the
  // first reachable.
  if (theSetRights == this) theSetRights = nullptr;
}

void TVX_setauthorityForm::Show() {
  widgets::TQo_Form::Show();
  // A Selection of 0 or below names no single member, so the dialog opens blank with its states at
  // 0.
  const net::OrganMember* member = Selection > 0 ? Record(Selection) : nullptr;
  if (!member) {
    NameBox->SetText("");
    RightStates.fill(0);
    ViceLeader = 0;
    for (int32_t k = 1; k <= 5; ++k) SetBox(*RightBoxes[static_cast<size_t>(k)], false);
    SetBox(*ViceLeaderBox, false);
    return;
  }
  NameBox->SetText(member->Name);
  // Records 2 to 5 are the vice leaders' places.
  ViceLeader = Selection >= 2 && Selection <= 5 ? 1 : 0;
  SetBox(*ViceLeaderBox, ViceLeader != 0);
  for (int32_t k = 1; k <= 5; ++k) {
    uint8_t& state = RightStates[static_cast<size_t>(k)];
    widgets::TQo_FixedButton& box = *RightBoxes[static_cast<size_t>(k)];
    const bool allowed = MayChange(k);
    // Rights are 0-based in the record and 1-based here. Hidden rights are loaded too, because
    // Confirm sends all five: an allowed right 3 goes out as it came in.
    state = allowed ? member->Rights[static_cast<size_t>(k - 1)] : uint8_t{0};
    // Only rights 2 and 5 are ever offered.
    box.Visible = (k == 2 || k == 5) && allowed ? 1 : 0;
    SetBox(box, state != 0);
  }
}

void TVX_setauthorityForm::Paint() {
  widgets::TQo_Form::Paint();
  const TQo_EmotiomForm* window = EmotiomForm();
  // Set at each paint because the ticks can change while the dialog is open.
  ViceLeaderBox->Visible = window && window->CheckedMembers == 1 ? 1 : 0;
}

void TVX_setauthorityForm::Toggle() {
  if (Visible) {
    Hide();
  } else {
    Show();
  }
}

void TVX_setauthorityForm::ToggleRight(int32_t right) {
  if (right < 1 || right > 5 || !MayChange(right)) return;
  uint8_t& state = RightStates[static_cast<size_t>(right)];
  state ^= 1;
  SetBox(*RightBoxes[static_cast<size_t>(right)], state != 0);
}

void TVX_setauthorityForm::ToggleViceLeader() {
  const int32_t ticked = TickedRecords();
  if (ticked >= 2) {
    // Only the picture changes. ViceLeader keeps its value, which Confirm reads only when one
    // member is ticked.
    SetBox(*ViceLeaderBox, false);
    return;
  }
  if (ticked != 1 || !LocalLeads()) return;
  ViceLeader ^= 1;
  SetBox(*ViceLeaderBox, ViceLeader != 0);
}

void TVX_setauthorityForm::Confirm() {
  TQo_EmotiomForm* window = EmotiomForm();
  if (!window) return Hide();
  net::RightsGrant grant;
  // One grant is filled once and reused; the loop below changes just its member id.
  for (int32_t k = 1; k <= 5; ++k) grant.Granted[static_cast<size_t>(k - 1)] = RightStates[static_cast<size_t>(k)] != 0;
  const int32_t count = std::min(Guild().Roster().MemberCount, kRecords);
  int32_t ticked = 0, last = 0;
  uint32_t lastId = 0;
  for (int32_t m = 1; m <= count; ++m) {
    if (!window->MemberTicked(m)) continue;
    grant.MemberId = RecordId(m);
    net::SendRightsGrant(grant);
    // Each tick goes as its grant is sent, so a second Confirm would not send it again.
    window->SetMemberTicked(m, false);
    window->CheckedMembers = std::max(0, window->CheckedMembers - 1);
    last = m;
    lastId = grant.MemberId;
    ++ticked;
  }
  window->ClearMemberRowTicks();
  // Works from the record and id saved in the loop, since the ticks are gone by now. Record 7 with
  // the box on asks for an appointment, record 3 with it off for a dismissal; a choice that
  // matches the present post sends nothing.
  if (ticked == 1 && LocalLeads()) {
    const bool deputy = last >= 2 && last <= 5;
    if (ViceLeader != 0 && !deputy) net::SendOrganAnswer(14, lastId, 1);
    if (ViceLeader == 0 && deputy) Guild().RequestDismissDeputy(lastId);
  }
  Hide();
}

TVX_MYauthorityForm::TVX_MYauthorityForm() {
  Name = "TVX_MYauthorityForm";
  widgets::SetUpForm(*this, {.Picture = "Form_MYauthority_1", .W = 186, .H = 333, .WholeRectangle = true}, {150, 100});
  TitleIcon = widgets::LoadedPicture("Icon_Organ_1");
  NameBox = NameLabel(this, 0);
  CloseButtons(*this);
  widgets::PictureButton(this, "Btn_OK_s", 28, 304, 67, 25)->OnClick = [this] { Hide(); };
  // Marks 3 and 4 share their spots with mark 5 and the vice-leader mark, so they stay hidden.
  constexpr TPoint kMarks[] = {{}, {17, 80}, {19, 107}, {19, 137}, {19, 167}, {19, 137}};
  for (int32_t k = 1; k <= 5; ++k) {
    RightMarks[static_cast<size_t>(k)] = widgets::PictureButton(this, "Btn_check_2", kMarks[k].X, kMarks[k].Y, 15, 15);
  }
  RightMarks[3]->Visible = RightMarks[4]->Visible = 0;
  ViceLeaderMark = widgets::PictureButton(this, "Btn_check_2", 19, 167, 15, 15);
  if (!theMyRights) theMyRights = this;
}

TVX_MYauthorityForm::~TVX_MYauthorityForm() {
  if (theMyRights == this) theMyRights = nullptr;
}

void TVX_MYauthorityForm::Show() {
  widgets::TQo_Form::Show();
  const player::TPlayer* me = player::LocalPlayer();
  NameBox->SetText(me ? me->Name : std::string());
  // Clears all marks first so that nothing remains from an earlier showing.
  for (int32_t k = 1; k <= 5; ++k) RightMarks[static_cast<size_t>(k)]->Visible = 0;
  ViceLeaderMark->Visible = 0;
  RightMarks[2]->Visible = OwnRight(2) ? 1 : 0;
  RightMarks[5]->Visible = OwnRight(5) ? 1 : 0;
  const TQo_EmotiomForm* window = EmotiomForm();
  // Without the window the record is 0, which lies outside 2 to 5 and shows no mark.
  const int32_t own = window ? window->OwnMemberRecord() : 0;
  ViceLeaderMark->Visible = own >= 2 && own <= 5 ? 1 : 0;
}

void TVX_MYauthorityForm::Toggle() {
  if (Visible) {
    Hide();
  } else {
    Show();
  }
}

}  // namespace community
