#pragma once
// What using a hot-key slot means (THotKeyImage.Use): one ordered list of
// rules from the slot, the player, the item or skill and the fight to a
// notice, a use from the bag, a question, a fight command or a use waiting
// for a target. The rules read only these facts and send nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace hud {

// One fighter slot of the fight field, in slot order.
struct THotKeyFighter {
  uint32_t Id = 0;
  uint8_t Kind = 0;  // 1 the player's own, 2 another player's character
  uint16_t Hp = 0;
  int16_t OtherPlayerRole = -1;  // the fight role of the other player with that id; -1 none
};

struct THotKeyUseFacts {
  uint8_t SlotKind = 0;  // 1 item, 2 skill
  uint16_t Id = 0;
  bool Disabled = false;
  uint16_t Scene = 0;
  uint8_t FightRole = 0;  // 0 none, 4 watching
  bool FieldExists = false;
  // ---- an item
  uint8_t BagSlot = 0;  // B: 0 when not carried
  uint8_t Class = 0, Type = 0;
  uint16_t Effect1 = 0, Effect2 = 0;
  std::string Name;  // Big5
  bool VehicleCoupon = false;
  bool GiftBox = false;
  uint8_t PickCode = 0;     // the item manager's pick code of the item, 0 none
  bool UsedByRole = false;  // a type-107 item with a level
  uint16_t ExchangeItem = 0;
  bool ExchangeRoom = false;
  bool BagGridHasRoom = false;
  uint8_t QuestionKind = 0;
  uint16_t VehicleItem = 0;
  int32_t VehicleFuel1 = 0, VehicleFuel2 = 0;
  uint16_t ItemInBagSlot = 0;
  uint8_t HotSpring = 0;
  bool CityUnderAttack = false;
  bool Riding = false;
  uint8_t FightKind = 0;
  uint8_t TeamRole = 0;
  uint32_t TeamLeaderId = 0;
  bool BarredScene = false;  // the 10004 group, 10079 or 10095, or a castle scene
  bool Spectator = false;    // the siege lets the player be attacked: he watches it
  bool SceneFlag4 = false;
  bool HasCurrentFighter = false;
  bool CurrentCommanded = false;
  std::vector<THotKeyFighter> Fighters;
  // ---- a skill
  bool Sealed = false;       // the current fighter carries status 178
  uint8_t TargetKind = 0;    // K(S), byte 29
  uint16_t LearnedKey = 0;   // word 97 of S'
  uint8_t LearnedLevel = 0;  // the player's entry at that key
  uint16_t Cost = 0, Sp = 0;
  uint16_t MainWeapon = 0;
  uint16_t RoleWeapon = 0;  // 21001 or 21002 for the role kind
  std::string SkillName, RoleWeaponName;
};

enum class THotKeyAct : uint8_t {
  None,
  Notice,           // Text for Ms
  UseFromBag,       // TThingManage.UseItem (Slot, 1, 0, 0, 0)
  RoleBagUse,       // TQo_EquipForm2.UseBagSlot (Slot)
  WorldMap,         // TZK_WorldMapForm.OpenFromItem (Slot)
  ItemManagerPick,  // the item manager's pick code Code, cursors 20 and 18
  FightItem,        // TFightField.UseItemInFight (Id, Slot)
  AskRoyaleLeave,   // Text asked; OK sends 77 with Slot
  AskFightLeave,    // Text asked; OK sends 23/136 with Slot
  AskVictory,       // Text asked; OK sends 23/106 with Slot
  SendCityItem,     // 23/123 with Slot
  Item34166,        // 23/107, 50/2 and the next fighter
  FightSkill,       // the fight skill steps with Id
  Pending,          // target cursor 7; the pending use {Kind, Id}
};

struct THotKeyOutcome {
  THotKeyAct Act = THotKeyAct::None;
  std::string Text;  // Big5
  int32_t Ms = 0;
  uint8_t Kind = 0;
  uint16_t Id = 0;
  uint8_t Slot = 0;
  uint8_t Code = 0;
  bool CursorReset = false;  // the pointer went back to normal before the rules
  bool operator==(const THotKeyOutcome&) const = default;
};

THotKeyOutcome DecideHotKeyUse(const THotKeyUseFacts& facts);
// The victory medal (34165) and item 34166 used from the role window's bag:
// the bar's fight rules, refused outside a fight and to the siege's watchers.
THotKeyOutcome DecideBagFightItemUse(const THotKeyUseFacts& facts);

// The target a pending use is applied to: the player, or a partner row.
struct TPendingTarget {
  bool Partner = false;
  uint16_t Hp = 0, MaxHp = 0, Sp = 0, MaxSp = 0;
  uint8_t Loyalty = 0;
  uint8_t PickedIndex = 0;  // 0 the player, the partner row
};

struct TPendingFacts {
  bool InFight = false;
  int32_t Cursor = 0;
  uint8_t Kind = 0;  // 1 item, 2 skill
  uint16_t Id = 0;
  bool ItemCarriedAndKnown = false;
  uint16_t Effect1 = 0, Effect2 = 0;
  uint8_t TargetKind = 0;  // K(pending id)
  uint8_t Caster = 0;
};

// Empty Text and Send false: nothing happens; Text: the notice (ms in Ms).
struct TPendingOutcome {
  bool Send = false;
  std::string Text;
  int32_t Ms = 0;
  bool operator==(const TPendingOutcome&) const = default;
};

TPendingOutcome DecidePendingUse(const TPendingFacts& facts, const TPendingTarget& target);

}  // namespace hud
