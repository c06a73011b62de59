#pragma once
// TEquipManage: the one equip engine. It is the client's referee for changing
// the equipment of the role the role window shows (the player, page 0, or a
// partner, pages 1..10): each operation checks the rules in a fixed order,
// shows the first refusal as a floating notice, or snapshots the role's stats
// and sends its request of group 23 from the registers below.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "net/messages/items/equipment_messages.h"

namespace items {

// The role window's pages: the one shown and the one under control in a fight.
struct TRolePages {
  uint8_t Shown = 0;
  uint8_t Controlled = 0;
};

// What the rules read of a partner row 1..10.
struct TPartnerFacts {
  uint16_t NpcId = 0;
  bool NpcKnown = false;  // the NPC table holds it
  uint8_t Level = 0;
  uint8_t NpcBody = 0;  // NPC record byte 35
  uint8_t NpcByte89 = 0;
  uint8_t Form = 0;        // 4: the form body code 12 needs
  bool OnSale = false;     // offered in the partner stall
  bool Mercenary = false;  // NPC record word 116 non-zero
};

// The current fighter of a fight, as the fight-command check reads it.
struct TFighterFacts {
  uint8_t Kind = 0;  // 32: a clone
  bool Locked = false;
  bool Moved = false;
};

// What discarding a worn item reads of the player and the scene.
struct TDiscardFacts {
  uint8_t FightState = 0;  // not 0: in a fight or watching one
  bool HomeScene = false;
  int32_t Level = 0;  // attribute code 40
  bool OnlineTimeEnough = false;
  int32_t GroundItems = 0;  // items lying on the ground
};

// A worn item as the discard rules read it.
struct TWornFacts {
  uint16_t ItemId = 0;
  uint8_t AttrByte2 = 0;
  uint16_t LookItemId = 0;
};

// The player, his partners, the fight and the screen as the rules see them;
// the program's answers are in equip_context.cpp, tests give their own.
class TEquipContext {
 public:
  virtual ~TEquipContext() = default;
  virtual uint8_t FightState() = 0;
  virtual bool AutoGathering() = 0;
  virtual uint8_t PlayerLevel() = 0;
  virtual uint8_t PlayerBody() = 0;
  virtual uint8_t PlayerForm() = 0;
  virtual uint16_t BagItem(int32_t slot) = 0;
  // The item worn by the player (row 0) or a partner row in a main slot
  // 0..6 or an extra slot 0..12; 0 when empty.
  virtual uint16_t Worn(uint8_t row, bool extra, int32_t slot) = 0;
  // TBasePlayer.FindPartnerByNo: the partner row of a page, 0 when none.
  virtual uint8_t PartnerRow(uint8_t page) = 0;
  virtual TPartnerFacts Partner(uint8_t row) = 0;
  // The role window's shown partner figure is ready (its ready byte is 1).
  virtual bool FigureReady() = 0;
  // The owner NPC of a robot (a mech's link), 0 when none.
  virtual uint16_t RobotOwner(uint16_t robotId) = 0;
  virtual std::optional<TFighterFacts> CurrentFighter() = 0;
  // The current fighter is marked commanded and the next one becomes current.
  virtual void CommandAndAdvance() = 0;
  virtual void HideRoleWindow() = 0;
  // The role's seven stats into the change snapshot (row 0 the player).
  virtual void Snapshot(uint8_t row) = 0;
  virtual void Notice(const std::string& big5, int32_t ms) = 0;
  virtual void Ask(const std::string& big5, std::function<void()> onOk) = 0;
  // The equipment request of that sub-code with the engine's registers.
  virtual void Send(uint8_t sub, const net::EquipRequest& request) = 0;
  virtual TDiscardFacts DiscardFacts() = 0;
  virtual TWornFacts WornFacts(uint8_t row, bool extra, int32_t slot) = 0;
};

class TEquipManage {
 public:
  explicit TEquipManage(TEquipContext& context) : context_(context) {}

  // Also known as EquipMain (bag slot).
  void PutOn(const TRolePages& pages, int32_t bagSlot);
  // Also known as UnequipMainTo (main slot 0..6, bag slot).
  void TakeOff(const TRolePages& pages, int32_t slot, int32_t bagSlot);
  // Also known as EquipExtra (bag slot, 0); Confirmed skips the mech question.
  void PutOnExtra(const TRolePages& pages, int32_t bagSlot, bool confirmed);
  // Also known as UnequipExtraTo (extra slot 0..11, bag slot); extra slot 12
  // is refused silently.
  void TakeOffExtra(const TRolePages& pages, int32_t slot, int32_t bagSlot);
  // Also known as EquipSpecial (bag slot, kind-32 slot 7..11).
  void PutOnSlotted(const TRolePages& pages, int32_t bagSlot, uint8_t target);
  // Also known as UnequipSpecialTo: TakeOffExtra for the kind-32 slots.
  void TakeOffSlotted(const TRolePages& pages, int32_t slot, int32_t bagSlot) { TakeOffExtra(pages, slot, bagSlot); }
  // Also known as MoveSpecial (from, to).
  void MoveSlotted(const TRolePages& pages, uint8_t from, uint8_t to);

  // Discarding a worn item of the player (partner number 0) or of a
  // partner: the recycle bin (23/125..128) or the ground (23/13, 19, 113,
  // 119), each after its refusals and, mostly, a question. The slot and row
  // are taken with the question, so a later request cannot change what OK
  // destroys. Built here rather than on TPlayer (TPlayer.RecycleMainEquip,
  // RecycleExtraEquip, DropMainEquip, DropExtraEquip); also known as
  // DiscardMain, DiscardExtra, DropMain and DropExtra.
  void RecycleMainEquip(int32_t slot, uint8_t partnerNo);
  void RecycleExtraEquip(int32_t slot, uint8_t partnerNo);
  void DropMainEquip(int32_t slot, uint8_t partnerNo);
  void DropExtraEquip(int32_t slot, uint8_t partnerNo);

  // The registers as the request senders read them.
  net::EquipRequest Request() const;

  uint8_t PartnerIdx = 0;  // also known as Member, RequestRow
  int32_t BagSlot = 0;
  int32_t EquipSlot = 0;   // also known as RequestSlot
  uint8_t TargetSlot = 0;  // also known as ExtraTarget
  uint8_t FromSlot = 0;    // also known as ExtraSource
  int32_t PendingBagSlot = 0;

 private:
  enum class Fit : uint8_t { Yes, No, Mercenary };
  enum class Variant : uint8_t { S, M, N };
  bool InFight();
  bool ControlledRole(const TRolePages& pages);
  bool FightCommand(Variant variant);
  // The shown page's partner row into PartnerIdx; 0 when none.
  uint8_t ChoosePartner(const TRolePages& pages);
  Fit PlayerFits(uint16_t item);
  Fit PartnerFits(uint16_t item, const TPartnerFacts& partner);
  // The player's put-on rules before the fight check: auto-gathering, level,
  // suitability.
  bool PlayerMayWear(uint16_t item);
  // The partner's level and suitability rules with their notices.
  bool PartnerMayWear(uint16_t item, const TPartnerFacts& partner);
  bool NotOnSale(const TPartnerFacts& partner);
  void Refuse(const char* utf8, int32_t ms);
  void Send(uint8_t row, uint8_t sub);
  // The shared steps of the four discards.
  void Recycle(bool extra, int32_t slot, uint8_t partnerNo);
  void Drop(bool extra, int32_t slot, uint8_t partnerNo);
  // The partner row of a partner number (0 for the player); false, with
  // nothing sent, when the number finds none or the slot is outside its row.
  bool DiscardTarget(bool extra, int32_t slot, uint8_t partnerNo, uint8_t& row);
  void SendDiscard(uint8_t row, int32_t slot, uint8_t sub);

  TEquipContext& context_;
};

}  // namespace items
