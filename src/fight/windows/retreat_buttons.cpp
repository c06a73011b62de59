/*
 * Runs a small menu that orders soldiers to retreat and remembers which ones already do. OpenFor
 * picks the soldier and shows the menu; a click hides it and sends the soldier's cell to the
 * server. The marks are not set by the click but by the server's notices, which the Rev methods
 * turn from a cell back into a fighter slot. The clicks for one soldier and for its army kind read
 * those marks to refuse a repeated order.
 */
#include "fight/windows/retreat_buttons.h"

#include <string>

#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "city/city_manage.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "net/protocol.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"

namespace fight {

namespace {

constexpr int32_t kNoticeMs = 2000;
constexpr uint8_t kRetreatOneSub = 15, kRetreatArmySub = 16;

THJ_SoldierRetreatBtnAry* g_buttons = nullptr;

// Guards the indexing of RetreatMarks, whose 101 entries leave index 0 unused.
bool SoldierSlot(int32_t slot) { return slot >= 1 && slot <= 100; }

using widgets::Notice;

}  // namespace

uint8_t ArmyKind(int32_t id) {
  switch (id) {
    case 11528:
      return 1;
    case 11529:
      return 2;
    case 11530:
      return 3;
    case 11531:
      return 4;
    case 11535:
      return 5;
    default:
      return 0;
  }
}

THJ_SoldierRetreatBtnAry* RetreatButtons() { return g_buttons; }

THJ_SoldierRetreatBtnAry::THJ_SoldierRetreatBtnAry() {
  Name = "THJ_SoldierRetreatBtnAry";
  // Five buttons fit in four rows because RetreatAll and Tactic share the row at y 50.
  SetSize(kButtonW, 4 * kButtonH);
  struct Row {
    // A reference to the member pointer, so the loop below fills in the form's own field.
    widgets::TQo_FixedButton*& Button;
    const char* Picture;
    int32_t Y;
    const char* Hint;  // UTF-8; none when empty
    bool Shown;
    void (THJ_SoldierRetreatBtnAry::*Click)();
  };
  // RetreatAll is made hidden since Tactic occupies the same place; showing it means hiding the
  // other.
  const Row rows[] = {
      {RetreatOne, "btn_RetreatOne", 0, "個別撤退", true, &THJ_SoldierRetreatBtnAry::RetreatOneClick},
      {RetreatArmy, "btn_Retreatarmy", 25, "軍種撤退", true, &THJ_SoldierRetreatBtnAry::RetreatArmyClick},
      {RetreatAll, "btn_Retreat", 50, "全體撤退", false, &THJ_SoldierRetreatBtnAry::RetreatAllClick},
      {Tactic, "Btn_Tactic", 50, "", true, &THJ_SoldierRetreatBtnAry::TacticClick},
      {Cancel, "Btn_Cancel_6", 75, "取消", true, &THJ_SoldierRetreatBtnAry::Hide},
  };
  for (const Row& r : rows) {
    r.Button = widgets::PictureButton(this, r.Picture, 0, r.Y, kButtonW, kButtonH);
    if (*r.Hint) r.Button->SetHint(base::Big5Text(r.Hint));
    r.Button->SetVisible(r.Shown ? 1 : 0);
    // Copied out because rows ends with the constructor while the handler lives on with the
    // button.
    const auto click = r.Click;
    r.Button->OnClick = [this, click] { (this->*click)(); };
  }
  Reset();
  g_buttons = this;
}

THJ_SoldierRetreatBtnAry::~THJ_SoldierRetreatBtnAry() {
  // A later instance may have taken over the pointer; it must not be cleared then.
  if (g_buttons == this) g_buttons = nullptr;
}

TFightField* THJ_SoldierRetreatBtnAry::Field() const {
  const TFightManage* manager = FightManage();
  return manager ? manager->Field() : nullptr;
}

// Slot numbers are used again in the next fight, so marks left standing would make the clicks
// refuse soldiers that have no order yet. Soldier is not cleared, as OpenFor sets it before
// showing the menu.
void THJ_SoldierRetreatBtnAry::Reset() {
  RetreatMarks.fill(0);
  ArmyMarks.fill(0);
  AllRetreat = 0;
}

void THJ_SoldierRetreatBtnAry::OpenFor(int32_t Slot) {
  if (!SoldierSlot(Slot)) return;
  Soldier = static_cast<uint8_t>(Slot);
  // The pointer is read once, so the menu stays where it opened.
  const TPoint mouse = actors::SpriteWorld().MainPointer();
  SetPos(mouse.X, mouse.Y);
  Show();
}

void THJ_SoldierRetreatBtnAry::Paint() {
  if (!Field()) {
    Hide();
    return;
  }
  widgets::TQo_FixedForm::Paint();
}

// Field() must exist and Soldier must be a valid slot, since neither is tested here; both callers
// check them first.
void THJ_SoldierRetreatBtnAry::SendRetreat(uint8_t sub) {
  const TFightHum& f = *Field()->Fighter(Soldier);
  net::FConnect().QueueDirect(
      net::SoldierRetreat{sub, static_cast<uint8_t>(f.CellX), static_cast<uint8_t>(f.CellY)}.Encode());
}

void THJ_SoldierRetreatBtnAry::RetreatOneClick() {
  // Hidden before the checks, so the menu closes even when the order is refused.
  Hide();
  if (!Field() || !SoldierSlot(Soldier)) return;
  if (RetreatMarks[Soldier] == 1) return Notice("此士兵已設定撤退", kNoticeMs);
  SendRetreat(kRetreatOneSub);
}

void THJ_SoldierRetreatBtnAry::RetreatArmyClick() {
  Hide();
  if (!Field() || !SoldierSlot(Soldier)) return;
  // An id without an army kind reads ArmyMarks[0], which RevArmyRetreat does not set, so such a
  // soldier's order goes through to the server.
  if (ArmyMarks[ArmyKind(Field()->Fighter(Soldier)->Id)] == 1) return Notice("此軍種已設定撤退", kNoticeMs);
  SendRetreat(kRetreatArmySub);
}

void THJ_SoldierRetreatBtnAry::RetreatAllClick() {
  Hide();
  if (Field()) city::RetreatAllSoldiers();
  Hide();
}

void THJ_SoldierRetreatBtnAry::TacticClick() {
  city::ShowTownTactic();
  Hide();
}

void THJ_SoldierRetreatBtnAry::RevSoldierRetreat(const net::BodyReader& body) {
  const net::SoldierRetreat notice = net::SoldierRetreat::Decode(body);
  TFightField* field = Field();
  if (!field) return;
  // The notice names a cell, not a slot, so the mark goes to whichever fighter stands there when
  // it arrives. Slots outside 1 to 100 are ignored.
  const uint8_t slot = field->FighterAtCell(notice.Column, notice.Row);
  if (SoldierSlot(slot)) RetreatMarks[slot] = 1;
}

void THJ_SoldierRetreatBtnAry::RevArmyRetreat(const net::BodyReader& body) {
  const net::SoldierRetreat notice = net::SoldierRetreat::Decode(body);
  TFightField* field = Field();
  if (!field) return;
  const uint8_t slot = field->FighterAtCell(notice.Column, notice.Row);
  if (!SoldierSlot(slot)) return;
  const TFightHum& soldier = *field->Fighter(slot);
  if (const uint8_t kind = ArmyKind(soldier.Id); kind != 0) ArmyMarks[kind] = 1;
  for (int32_t s = 1; s <= 100; ++s) {
    const TFightHum& f = *field->Fighter(s);
    // The id is compared and not the army kind, so soldiers whose kind is 0 are marked as well.
    // Side and owner must match too: the same troops of another owner stay unmarked.
    if (f.Id == soldier.Id && f.Side == soldier.Side && f.OwnerId == soldier.OwnerId)
      RetreatMarks[static_cast<size_t>(s)] = 1;
  }
}

void THJ_SoldierRetreatBtnAry::RevAllRetreat(const net::BodyReader& body) {
  (void)net::SoldierRetreat::Decode(body);
  TFightField* field = Field();
  const TFightManage* manager = FightManage();
  const actors::THuman* local = manager ? manager->LocalPlayer() : nullptr;
  // Set before the checks, so the order is remembered even without a field or local player.
  AllRetreat = 1;
  if (!field || !local) return;
  for (int32_t s = 1; s <= 100; ++s)
    if (field->IsSiegeDevice(s) && field->Fighter(s)->OwnerId == static_cast<uint32_t>(local->Id))
      RetreatMarks[static_cast<size_t>(s)] = 1;
}

void RegisterRetreatMessages(net::TFConnect& connect) {
  using Handler = void (THJ_SoldierRetreatBtnAry::*)(const net::BodyReader&);
  const auto on = [&connect](uint8_t sub, Handler handler) {
    // The buttons are looked up when a message arrives, so registration may come before they are
    // made.
    connect.RegisterReceiver(net::MsgWorldVillage, sub, [handler](const net::BodyReader& body) {
      if (THJ_SoldierRetreatBtnAry* buttons = RetreatButtons()) (buttons->*handler)(body);
    });
  };
  on(26, &THJ_SoldierRetreatBtnAry::RevSoldierRetreat);
  on(27, &THJ_SoldierRetreatBtnAry::RevArmyRetreat);
  on(28, &THJ_SoldierRetreatBtnAry::RevAllRetreat);
}

}  // namespace fight
