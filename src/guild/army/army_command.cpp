/*
 * Lets the player change two marks of one member through two buttons. OpenFor stores the
 * member-table slot, UpdateButtons pictures that member's present marks, and CommandClick turns a
 * click into a member command sent through the manager. The member is looked up again from the
 * slot at each click, so a command goes to whoever occupies the slot then.
 */
#include "guild/army/army_command.h"

#include <string>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "guild/form_drawing.h"
#include "guild/organ_manage.h"
#include "player/local_player_seam.h"
#include "widgets/boxes/notice_box.h"

namespace guild {
namespace {

TQo_ArmyCommand* g_armyCommandForm = nullptr;

// Request kind 1 is the task-master mark, kinds 2..5 the army types 1..4.
constexpr uint8_t kTaskMasterKind = 1, kFirstArmyTypeKind = 2;
constexpr uint8_t kLastArmyType = 4;

// Gives null without a manager or for a slot outside 0..kMaxMembers. The upper bound is included
// because members are numbered from 1.
const net::OrganMember* MemberAt(int32_t slot) {
  const TNB_OrganManage* m = OrganManage();
  if (!m || slot < 0 || slot > static_cast<int32_t>(TNB_OrganManage::kMaxMembers)) return nullptr;
  return &m->OrgMembers[static_cast<std::size_t>(slot)];
}

void SetButtonPicture(widgets::TQo_FixedButton& b, const std::string& name) {
  b.SetPicture(name, b.X, b.Y, b.W, b.H, 1, 0, 0, b.W, b.H);
}

bool InWorld(uint32_t id) {
  const actors::TWHumManage* table = actors::WHumManage();
  return table && id != 0 && table->FindSlot(static_cast<int32_t>(id)) != 0;
}

}  // namespace

TQo_ArmyCommand::TQo_ArmyCommand() {
  Name = "TQo_ArmyCommand";
  SetUpModuleWindow(*this, {.Title = "", .X = kLeft, .Y = kTop, .W = kWidth, .H = kHeight, .CloseY = kHeight - 44});
  for (int32_t i = 0; i < 2; ++i) {
    auto* b = widgets::PictureButton(this, "Btn_cmd1_", 80, 42 + 35 * i, 70, 25);
    b->Tag = i;
    b->OnClick = [this, i] { CommandClick(i); };
    CommandButtons[static_cast<std::size_t>(i)] = b;
  }
  g_armyCommandForm = this;
}

TQo_ArmyCommand::~TQo_ArmyCommand() {
  if (g_armyCommandForm == this) g_armyCommandForm = nullptr;
}

TQo_ArmyCommand* ArmyCommand() { return g_armyCommandForm; }

void TQo_ArmyCommand::OpenFor(int32_t slot) {
  // Stored before UpdateButtons, which reads it to find the member.
  Slot = slot;
  UpdateButtons();
  Show();
}

void TQo_ArmyCommand::UpdateButtons() {
  const net::OrganMember* member = MemberAt(Slot);
  const bool office = Slot >= 1 && Slot <= kLastOfficeSlot;
  // Office slots 1..4 lose the task-master button; the army type button stays for them.
  CommandButtons[0]->Visible = !office;
  if (!office) SetButtonPicture(*CommandButtons[0], member && member->TaskMaster ? "Btn_cmd1" : "Btn_cmd1_");
  const uint8_t type = member ? FirstArmyType(*member) : 0;
  // Type 3 shows "btn_ArmyType3"; type 0 or a missing member shows the unmarked picture.
  SetButtonPicture(*CommandButtons[1], type != 0 ? "btn_ArmyType" + std::to_string(type) : "Btn_cmd1_");
}

void TQo_ArmyCommand::CommandClick(int32_t Tag) {
  TNB_OrganManage* m = OrganManage();
  const net::OrganMember* member = MemberAt(Slot);
  if (!m || !member) return;
  // The task-master mark needs the member to be present, with the local player exempt from the
  // look-up. The army type is sent without this test.
  if (Tag == 0 && member->Id != player::LocalPlayerId() && !InWorld(member->Id))
    return widgets::NoticeBoxes().ShowText(base::Big5Text("此人不在線上"), kAbsentMs);
  if (Tag == 0) return m->SendMemberCommand(member->Id, kTaskMasterKind, member->TaskMaster ? 0 : 1);
  const uint8_t type = FirstArmyType(*member);
  // Steps through the types: type 0 sends kind 2, type 3 sends kind 5, each with value 1. Type 4
  // is the last, so it sends kind 2 with value 0 instead.
  if (type < kLastArmyType)
    m->SendMemberCommand(member->Id, static_cast<uint8_t>(type + kFirstArmyTypeKind), 1);
  else
    m->SendMemberCommand(member->Id, kFirstArmyTypeKind, 0);
}

void TQo_ArmyCommand::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  for (std::size_t i = 0; i < CommandButtons.size(); ++i) {
    const widgets::TQo_FixedButton& b = *CommandButtons[i];
    // Icons are placed relative to their button, and a hidden button's icon is left out.
    if (b.Visible) DrawNamed("icon_ArmyCmd" + std::to_string(i + 1), at.X + b.X - 50, at.Y + b.Y + 3);
  }
}

}  // namespace guild
