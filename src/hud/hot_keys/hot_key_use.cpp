/*
 * Turns the use of a hot-key slot into an action in three steps: GatherUseFacts copies the state
 * of the player, fight, bag and tables into a plain struct, a decide function picks an outcome
 * from it, and ApplyUseOutcome carries that out. A use that needs a target is not sent at once. It
 * waits in the one shared PendingUse record, with the target cursor showing, until a figure is
 * clicked or the use is dropped. The ApplyPending functions end that wait whether or not anything
 * was sent.
 */
#include "hud/hot_keys/hot_key_use.h"

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/fight_calls.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/skills/skill_checks.h"
#include "gamedb/table_files/table_format.h"
#include "guild/guild_calls.h"
#include "hud/hot_keys/hot_key_bar.h"
#include "hud/hot_keys/hot_keys.h"
#include "items/item_fields.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "navigation/navigation_seams.h"
#include "net/message_groups.h"
#include "net/messages/items/item_use_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/pointer/pointer.h"

namespace hud {

namespace {

constexpr int32_t kTargetCursor = 7;

const gamedb::TGameTables* HotKeyUseTables() { return actors::Tables(); }

void SetPointer(int32_t kind) {
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kind);
}
int32_t PointerKind() {
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  return mouse ? mouse->PrimaryKind : 0;
}

// Only Kind and Id are cleared. Caster and the target fields keep their old values, so the apply
// functions set them again before sending.
void EndPending() {
  PendingUse().Kind = 0;
  PendingUse().Id = 0;
  SetPointer(0);
}

// Reads the record as it stands, so the caller must fill in the target fields first.
void SendPending() {
  const TPendingUse& p = PendingUse();
  net::SendHotKeyTargetUse({p.Kind, p.Id, p.Caster, p.TargetKind, p.TargetIndex, p.TargetId});
}

// A record of any kind but 1 takes the skill branch, an empty one included; Kind is passed along
// so that the rule can tell them apart.
TPendingFacts PendingFacts(const player::TPlayer& me) {
  TPendingFacts f;
  const TPendingUse& p = PendingUse();
  f.InFight = me.FightState != 0;
  f.Cursor = PointerKind();
  f.Kind = p.Kind;
  f.Id = p.Id;
  f.Caster = p.Caster;
  if (p.Kind == 1) {
    items::TItems* carried = items::CurrentItems();
    // Asked at the click and not at the pick, since the item may have left the bag while the use
    // waited for its target.
    f.ItemCarriedAndKnown = carried && carried->Things.FindItemSlot(p.Id, false, 0) != 0 && items::ItemKnown(p.Id);
    f.Effect1 = items::ItemWord(p.Id, gamedb::ItemOffset::EffectKind1);
    f.Effect2 = items::ItemWord(p.Id, gamedb::ItemOffset::EffectKind2);
  } else if (const gamedb::TGameTables* t = HotKeyUseTables()) {
    f.TargetKind = t->Skill.Byte29Of(p.Id);
  }
  return f;
}

// An empty text means no notice, so callers can pass on an outcome's text without testing it.
void ShowNotice(const std::string& text, int32_t ms) {
  if (!text.empty()) widgets::NoticeBoxes().ShowText(text, ms);
}

}  // namespace

// Built on the first call and shared by all callers, so a reference to it stays valid while the
// program runs.
TPendingUse& PendingUse() {
  static TPendingUse pending;
  return pending;
}

// Without a local player or tables only the kind, id and disabled flag are filled in, and the rest
// keep their defaults. The item part returns before the skill part, so an item's facts leave the
// skill-only fields at their defaults too.
THotKeyUseFacts GatherUseFacts(uint8_t slotKind, uint16_t id, bool disabled) {
  THotKeyUseFacts f;
  f.SlotKind = slotKind;
  f.Id = id;
  f.Disabled = disabled;
  player::TPlayer* me = player::LocalPlayer();
  const gamedb::TGameTables* t = HotKeyUseTables();
  if (!me || !t) return f;
  namespace ItemOff = gamedb::ItemOffset;
  f.Scene = me->SceneNo;
  f.FightRole = me->FightState;
  const bool field = fight::FightFieldExists();
  f.FieldExists = field;
  f.HotSpring = me->InHotSpring;
  f.CityUnderAttack = me->CityUnderAttack;
  f.Riding = me->Riding != 0;
  f.QuestionKind = me->QuestionKind;
  f.TeamRole = me->TeamState;
  f.TeamLeaderId = static_cast<uint32_t>(me->LeaderId);
  f.BarredScene =
      gamedb::IsScene10004Group(f.Scene) || gamedb::IsScene10079Or10095(f.Scene) || guild::IsCastleScene(f.Scene);
  f.Spectator = guild::CastleCanAttackPlayer(me->Id);
  // Index 0 means the scene has no record; the flag then keeps its default.
  if (const uint16_t scene = t->SceneData.IndexOf(f.Scene)) f.SceneFlag4 = (t->SceneData.FlagsOf(f.Scene) & 4) != 0;
  if (field) {
    f.FightKind = fight::FightKind();
    const std::optional<fight::FighterValues> current = fight::CurrentFighter();
    f.HasCurrentFighter = current.has_value();
    f.CurrentCommanded = current && current->Commanded;
    f.Sealed = current && current->Sealed;
    actors::THumManage* people = actors::HumManage();
    // Empty slots are skipped, so an entry's place in the list is not its slot number: fighters in
    // slots 3 and 7 alone become entries 0 and 1.
    for (int32_t slot = 1; slot <= 100; ++slot) {
      const std::optional<fight::FighterValues> fighter = fight::Fighter(slot);
      if (!fighter) continue;
      // The role stays -1 when the fighter has no id or is not found among the players, which
      // keeps it apart from a player whose FightState is 0.
      THotKeyFighter entry{static_cast<uint32_t>(fighter->Id), fighter->Kind, fighter->Hp, -1};
      if (fighter->Id != 0 && people) {
        const int32_t other = people->FindPlayerSlot(fighter->Id);
        if (const actors::THuman* player = other > 0 ? people->Player(other) : nullptr)
          entry.OtherPlayerRole = player->FightState;
      }
      f.Fighters.push_back(entry);
    }
  }
  if (slotKind == 1) {
    items::TItems* carried = items::CurrentItems();
    f.BagSlot = carried ? carried->Things.FindItemSlot(id, false, 0) : 0;
    f.Class = items::ItemByte(id, ItemOff::Class);
    f.Type = items::ItemByte(id, ItemOff::Type);
    f.Effect1 = items::ItemWord(id, ItemOff::EffectKind1);
    f.Effect2 = items::ItemWord(id, ItemOff::EffectKind2);
    f.Name = items::ItemName(id);
    f.VehicleCoupon = t->Item.IsId30045Group(id);
    f.GiftBox = t->Item.Word425IfClass17(id) != 0;
    f.PickCode = t->Item.CodeOfId34245Group(id);
    f.UsedByRole = t->Item.LevelIfType107(id) != 0;
    f.ExchangeItem = t->Item.MapTo48000Item(id);
    // Room is looked for only when the item maps to another one, and then for that other item, not
    // for the one being used.
    f.ExchangeRoom = f.ExchangeItem != 0 && carried && carried->Things.FindFreeBagCell(f.ExchangeItem) != 0;
    if (carried)
      for (int32_t cell = 1; cell <= player::kBagSlots; ++cell)
        if (carried->BagGrid.Cells[static_cast<size_t>(cell)].ItemId == 0) f.BagGridHasRoom = true;
    f.VehicleItem = me->VehicleItemId;
    // A vehicle item the table does not know gives index 0, and both fuel values keep their
    // defaults.
    if (const uint16_t record = t->Item.IndexOf(f.VehicleItem)) {
      f.VehicleFuel1 = t->Item.Rows().I32(record, ItemOff::EffectValue1);
      f.VehicleFuel2 = t->Item.Rows().I32(record, ItemOff::EffectValue2);
    }
    // A slot past the carried bag lies in an extra bag, found holding the item.
    if (f.BagSlot >= 1 && f.BagSlot <= player::kBagSlots)
      f.ItemInBagSlot = me->Bag[f.BagSlot].ItemId;
    else if (f.BagSlot != 0)
      f.ItemInBagSlot = id;
    return f;
  }
  // Ids 65501 to 65513 share the learned record of 65535: 65505 is looked up as 65535, but 65514
  // as itself. Target kind, cost and name still go by the slot's own id.
  const uint16_t shown = id >= 65501 && id <= 65513 ? 65535 : id;
  f.TargetKind = t->Skill.Byte29Of(id);
  f.LearnedKey = t->Skill.Word97Of(shown);
  f.LearnedLevel = f.LearnedKey != 0 ? me->LearnedSkillLevel(f.LearnedKey) : 0;
  f.Cost = t->Skill.CostOf(id, me->MaxSp);
  f.Sp = me->Sp;
  f.MainWeapon = me->MainEquip[2].ItemId;
  const uint8_t role = gamedb::RoleKindOf(me->BodyKind, static_cast<uint8_t>(me->LookNo));
  f.RoleWeapon = gamedb::RoleWeaponOf(role);
  f.RoleWeaponName = items::ItemName(f.RoleWeapon);
  f.SkillName = t->Skill.NameOf(id);
  return f;
}

// The cursor reset comes before the switch, so an act that sets a cursor of its own, such as
// Pending, still ends with that one.
void ApplyUseOutcome(const THotKeyOutcome& o) {
  using A = THotKeyAct;
  if (o.CursorReset) {
    base::Service<seams::MainForm>().SetupMouse(0);
    SetPointer(0);
  }
  items::TItems* carried = items::CurrentItems();
  switch (o.Act) {
    case A::None:
      return;
    case A::WorldMap:
      if (navigation::TNavigation* maps = navigation::Navigation()) maps->OpenWorldMapFromItem(o.Slot);
      return;
    case A::Notice:
      return ShowNotice(o.Text, o.Ms);
    // With a role window the use ends there; without one it falls through and goes straight to the
    // bag.
    case A::RoleBagUse:
      // The role window's use has its own checks (locks, the fighter shown).
      if (items::TQo_EquipForm2* role = items::CurrentRoleWindow()) return role->UseItem(o.Slot);
      [[fallthrough]];
    case A::UseFromBag:
      if (carried) carried->Things.UseItem(o.Slot, 1, 0, 0, false);
      return;
    case A::ItemManagerPick:
      // The next click on a figure takes the item of this code from the bag.
      if (carried) carried->Things.TargetCode = o.Code;
      base::Service<seams::MainForm>().SetupMouse(20);
      SetPointer(18);
      return;
    case A::FightItem:
      fight::UseItemInFight(o.Id, o.Slot);
      return;
    // The slot is stored before the question is asked, because the answer handlers capture nothing
    // and can find it only on the player.
    case A::AskRoyaleLeave:
      // The player keeps the slot; his own answers send and forget it.
      if (player::TPlayer* me = player::LocalPlayer()) me->LeaveFightSlot = o.Slot;
      widgets::TalkBoxes().AskModal(
          o.Text,
          [] {
            if (player::TPlayer* me = player::LocalPlayer()) me->ConfirmLeaveFight();
          },
          [] {
            if (player::TPlayer* me = player::LocalPlayer()) me->CancelLeaveFight();
          });
      return;
    case A::AskFightLeave:
      if (player::TPlayer* me = player::LocalPlayer()) me->ReturnItemSlot = o.Slot;
      widgets::TalkBoxes().AskModal(
          o.Text,
          [] {
            if (player::TPlayer* me = player::LocalPlayer()) me->ConfirmReturnItem();
          },
          [] {
            if (player::TPlayer* me = player::LocalPlayer()) me->CancelReturnItem();
          });
      return;
    case A::AskVictory:
      // The outcome panel keeps the slot and answers, as its own buttons do;
      // the one question box asks.
      fight::RememberMedalSlot(o.Slot);
      widgets::TalkBoxes().AskModal(
          o.Text, [] { fight::ConfirmVictory(); }, [] { fight::CancelVictory(); });
      return;
    case A::SendCityItem:
      net::FConnect().SendMsg(net::MsgItem, 123, o.Slot);
      return;
    // The use is sent first; the cursor goes back to normal only when SpendTurnInPlace reports
    // true.
    case A::Item34166:
      net::FConnect().SendMsg(net::MsgItem, 107, o.Slot);
      if (fight::SpendTurnInPlace()) SetPointer(0);
      return;
    case A::FightSkill:
      fight::ChooseHotKeySkill(o.Id);
      return;
    // Nothing is sent yet. ApplyPendingToSelf or ApplyPendingToPartner decides again and sends
    // once a figure is clicked.
    case A::Pending:
      SetPointer(kTargetCursor);
      PendingUse().Id = o.Id;
      PendingUse().Kind = o.Kind;
      return;
  }
}

// The gathered BagSlot is whichever cell the search found, perhaps another copy of the item, so
// the cell that was picked replaces it before deciding.
void UseFightItemFromBag(uint16_t id, uint8_t bagSlot) {
  THotKeyUseFacts facts = GatherUseFacts(1, id, false);
  facts.BagSlot = bagSlot;
  ApplyUseOutcome(DecideBagFightItemUse(facts));
}

// A new use displaces one still waiting for a target, even when the new one ends in a mere notice.
void UseHotKey(uint8_t slotKind, uint16_t id, bool disabled) {
  PendingUse().Kind = 0;
  PendingUse().Id = 0;
  PendingUse().Caster = 0;
  ApplyUseOutcome(DecideHotKeyUse(GatherUseFacts(slotKind, id, disabled)));
}

// Skill holds the id for both slot kinds, an item's as well, and is cut to 16 bits here.
void THotKeyImage::Fire() { UseHotKey(Kind, static_cast<uint16_t>(Skill), Disabled != 0); }

// The target is written only when the rule allows the use, and before SendPending reads it. Target
// kind 2 is the player, with index and id 0. A refusal also ends the wait, so one pick gives one
// try.
void ApplyPendingToSelf() {
  if (const player::TPlayer* me = player::LocalPlayer()) {
    TPendingTarget target{false, me->Hp, me->MaxHp, me->Sp, me->MaxSp, 0, 0};
    PendingUse().Caster = 0;
    const TPendingOutcome o = DecidePendingUse(PendingFacts(*me), target);
    if (o.Send) {
      PendingUse().TargetId = 0;
      PendingUse().TargetKind = 2;
      PendingUse().TargetIndex = 0;
      SendPending();
    }
    ShowNotice(o.Text, o.Ms);
  }
  EndPending();
}

// A row out of range or without a follower sends nothing and shows no notice, but still ends the
// pending use. A partner goes out as target kind 4, with both his id and his row.
void ApplyPendingToPartner(int32_t row) {
  player::TPlayer* me = player::LocalPlayer();
  if (me && row >= 1 && row <= player::kPartnerRows) {
    if (const actors::TFollowNpc* p = me->PartnerFollower(row)) {
      TPendingTarget target{true, p->Hp, p->MaxHp, p->Sp, p->MaxSp, p->Friendliness, static_cast<uint8_t>(row)};
      PendingUse().Caster = 0;
      const TPendingOutcome o = DecidePendingUse(PendingFacts(*me), target);
      if (o.Send) {
        PendingUse().TargetId = static_cast<uint32_t>(p->Id);
        PendingUse().TargetKind = 4;
        PendingUse().TargetIndex = static_cast<uint8_t>(row);
        SendPending();
      }
      ShowNotice(o.Text, o.Ms);
    }
  }
  EndPending();
}

void DropPending() { EndPending(); }

// Leaves the same state as a Pending outcome for an item, but without asking DecideHotKeyUse; the
// check comes at the click, in DecidePendingUse.
void PendItemUse(uint16_t itemId) {
  PendingUse().Kind = 1;
  PendingUse().Id = itemId;
  PendingUse().Caster = 0;
  SetPointer(kTargetCursor);
}

}  // namespace hud
