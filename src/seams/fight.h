#pragma once
// The fight field, fight control, the fight windows, skills and automatic play.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace net {
class BodyReader;
}

namespace seams {

// A floating damage number of the battle presentation (TNumber), as a fight
// obstacle queues it.
class FloatingNumber {
 public:
  virtual ~FloatingNumber() = default;
  // Text, style, start and end points, the field's camera, three more values.
  virtual void Start(const std::string& text, int32_t style, TPoint from, TPoint to, TPoint camera, int32_t e,
                     int32_t f, int32_t g) = 0;
  // Milliseconds before it starts moving.
  virtual void SetPause(uint16_t ms) = 0;
  // May raise RangeFault; the number is dropped then.
  virtual void Update(TPoint camera) = 0;
  virtual bool Finished() const = 0;
  virtual void Draw() = 0;
};

class Fight {
 public:
  static constexpr std::string_view kOwner = "fight";
  virtual ~Fight() = default;
  // The fight manager's "pointer over a widget" byte; nothing while no fight
  // manager exists.
  virtual void SetPointerOverWidget(bool /*over*/) {}
  virtual bool FightFieldExists() { return false; }
  // A soldier unit of the local player's city with this fighter NPC stands
  // on the field of a city fight.
  virtual bool OwnTroopOnField(uint16_t /*fighterNpc*/) { return false; }
  // 32/1 while the local player fights (not watching): the emotion of a
  // player fighter on the field (TFightField.RevFighterEmotion).
  virtual void RevFighterEmotion(const net::BodyReader& /*body*/) {}
  // TFightField.UseItemInFight: the fighting person uses the bag slot.
  virtual void UseItemInFight(uint8_t /*bagSlot*/) {}
  // An item gained in the fight (23/203): the field's gained-items counter
  // rises by one; nothing without a field.
  virtual void CountFightGain() {}
  // The automatic-play window shown (the remote controller is in use).
  virtual void ShowAutoPlayWindow() {}
  virtual bool BattleGroundExists() { return false; }  // KP_TBattleGround
  virtual bool InFight() { return false; }
  // The battle skill and skill windows.
  virtual void RefreshSkillWindows() {}
  // The kind of the fight field's current fighter (1 a player, 4 a partner);
  // nothing without a field or a current fighter.
  virtual std::optional<uint8_t> CurrentFighterKind() { return std::nullopt; }
  // The fighter being ordered: his kind, whether his order is already taken
  // (commanded or confirmed), whether he has moved this round.
  struct CurrentFighterState {
    uint8_t Kind = 0;
    bool Locked = false;
    bool Moved = false;
  };
  virtual std::optional<CurrentFighterState> CurrentFighter() { return std::nullopt; }
  virtual void AdvanceToNextFighter() {}
  // The battle organisation's partners that must fight and that may not
  // (IsForcedFighter, IsForbiddenFighter).
  virtual bool IsForcedFighter(uint32_t /*npcId*/) { return false; }
  virtual bool IsForbiddenFighter(uint32_t /*npcId*/) { return false; }
  // ---- the battle organisation window as the partner team window offers it
  // TBattleOrganForm.OpenedByServer: its button may show in a fight.
  virtual bool BattleOrganOffered() { return false; }
  // The player's fighter slot is the current one (TFightField.FindHumanSlot).
  virtual bool IsCurrentFighter(uint32_t /*playerId*/) { return false; }
  // The settings reloaded (LoadSettings) and the window shown.
  virtual void OpenBattleOrgan() {}
  // ---- the skill motion records, as the skill checks read them
  virtual uint16_t SkillMotionCount() { return 0; }
  // The record of a motion id, numbered from 1; 0 for none.
  virtual uint16_t SkillMotionIndex(uint16_t /*motionId*/) { return 0; }
  // The five weapon-group bytes of a record (1 = allowed).
  virtual std::array<uint8_t, 5> MotionWeaponGroups(uint16_t /*index*/) { return {}; }
  // The fight field's flag byte is set.
  virtual bool FieldFlagSet() { return false; }
  // ---- what the effects read of the fight field
  // The fight view's shake offset.
  virtual TPoint ShakeOffset() { return {}; }
  // A scene element of the field (1..200): destroyed, and whether its
  // explosion has started.
  virtual bool ElementDestroyed(int32_t /*element*/) { return false; }
  virtual bool ElementExplosionStarted(int32_t /*element*/) { return false; }
  virtual void SetElementExplosionStarted(int32_t /*element*/) {}
  // The field's shape walk of a skill area kind in test mode: true when the
  // walk from the user's cell over the range reaches the target cell.
  virtual bool ShapeWalkHits(uint8_t /*areaKind*/, TPoint /*user*/, int32_t /*range*/, TPoint /*target*/) {
    return false;
  }
  // ---- what the field's obstacles read
  // The field's camera (the battle ground's scroll); (0, 0) without a field.
  virtual TPoint FieldCamera() { return {}; }
  // A battle-grid cell's height offset (level x -50); 0 outside the grid.
  virtual int32_t CellHeightOffset(int32_t /*column*/, int32_t /*row*/) { return 0; }
  // The battle ground's horizontal origin.
  virtual int32_t BattleGroundOriginX() { return 0; }
  // The hit time (ms from the start of the motion, may be negative) of the
  // motion of the skill the fighter in the slot uses; record 0's when the
  // skill or the motion is unknown.
  virtual int32_t MotionHitTime(int32_t /*slot*/) { return 0; }
  // A new floating number; nullptr without the fight's seams.
  virtual std::unique_ptr<FloatingNumber> NewFloatingNumber() { return nullptr; }

  // The skill window's pending skill use (TWy_SkillForm), cancelled with the
  // cursor restored.
  virtual bool SkillUsePending() { return false; }
  virtual void CancelPendingSkill() {}
  // ---- what a click on a person offers (HumanClicked); each choice does
  // nothing unless it is the one pending
  // TWy_SkillForm.PickTarget: mode 2 a player, 4 a partner.
  virtual void PickSkillTarget(uint8_t /*mode*/, uint32_t /*id*/, uint32_t /*ownerId*/) {}
  // TFightManage.RequestPk, RequestJoin and RequestWatch, in that order.
  virtual void OfferFightTarget(uint32_t /*playerId*/) {}
  // TFightManage.RequestNpcPk, then RequestNpcJoin, on a map NPC slot.
  virtual void OfferNpcFightTarget(int /*slot*/, uint32_t /*npcId*/) {}
  virtual void RequestPartnerPk(uint32_t /*partnerId*/, uint32_t /*ownerId*/) {}
  // The fight manager's request fields set to (target, index, kind), then 11/2.
  virtual void SendKindRequest(uint32_t /*targetId*/, uint16_t /*index*/, uint8_t /*kind*/) {}
  // The double click in the battle-royale arena: the fight-request lock byte,
  // and a fight request against the pointed player with its own refusals.
  virtual bool FightRequestLocked() { return false; }
  virtual void RequestPointedPk(uint32_t /*playerId*/) {}
  // A worn item copied onto the fighter that shows a person: the player's
  // fighter (TFightField.FindHumanSlot of its id) or a partner's
  // (FindPartnerSlot of its id and owner); nothing without such a fighter.
  struct FighterEquip {
    bool Partner = false;
    uint32_t PersonId = 0, OwnerId = 0;
    bool Extra = false;  // the extra row, else the main row
    uint8_t Slot = 0;
    uint16_t ItemId = 0;
    int16_t LookItemId = 0;
    int32_t PicIndex = -1;
    std::array<uint8_t, 45> LookPattern{};
  };
  virtual void CopyFighterEquip(const FighterEquip& /*equip*/) {}
  // An equipment position of the fighter in a slot marked as changed during
  // the fight, with the new item id (main positions 0..6, extra 0..12);
  // nothing without a field or such a fighter. A partner's fighter is found
  // by his NPC id and the owner's id when the slot is 0.
  struct EquipChangeMark {
    int FighterSlot = 0;
    uint32_t PartnerId = 0, OwnerId = 0;
    bool Extra = false;
    uint8_t Position = 0;
    uint16_t ItemId = 0;
  };
  virtual void MarkFighterEquipChanged(const EquipChangeMark& /*mark*/) {}
  // A player's HP (25) or SP (26) into the field's per-fighter HP and SP
  // tables, when his fighter stands on fighter 1's side.
  virtual void CopyFighterVital(uint32_t /*playerId*/, uint8_t /*code*/, int32_t /*value*/) {}
  // 8/1 and 8/2 in a fight: the attribute of the player (ownerId 0) or of
  // his partner, whose changed values are given, onto its fighter.
  struct AttributeOnFighter {
    uint32_t Id = 0, OwnerId = 0;
    uint8_t Code = 0;
    int32_t Value = 0;
    uint16_t MaxHp = 0, MaxSp = 0;
  };
  virtual void ApplyAttributeOnFighter(const AttributeOnFighter& /*change*/) {}
  // TAutoSlgPlayForm.ForgetPartner: the automatic-battle settings forget a
  // partner that left.
  virtual void ForgetAutoFightPartner(uint32_t /*npcId*/) {}
  // After the partner list of an automatic re-login: the automatic-battle
  // settings window takes the player's id, copies his automatic-fight records
  // and refreshes its slots, and the remote controller's remembered slot
  // comes back (also known as the automatic-play window's mode byte);
  // applying the automatic-play settings.
  virtual void TakeAutoBattleRecords(uint32_t /*playerId*/) {}
  virtual void ApplyAutoPlaySettings() {}
  // A renamed partner's fighter (FindPartnerSlot of its id and owner) takes
  // the new name; nothing without such a fighter.
  virtual void RenamePartnerFighter(uint32_t /*npcId*/, uint32_t /*ownerId*/, const std::string& /*big5*/) {}
  // ---- the battle bar's rows as the player's helpers set them
  // TWY_BattleMainForm.RefreshFighterRow (kind 1 the player, 4 the main
  // partner, 24 the partner of a row 1..10) and SetRowOption.
  virtual void RefreshFighterRow(uint8_t /*kind*/, uint8_t /*row*/) {}
  virtual void SetRowOption(uint8_t /*kind*/, uint8_t /*row*/, uint8_t /*option*/) {}
  // The field's current fighter is marked as having acted.
  virtual void MarkCurrentFighterActed() {}
  // 11/7: the field's hold flag set, while a field exists.
  virtual void SetFieldHold() {}
  // ---- the fight actions the chat bar offers
  // The outcome panel's choice becomes 3 (escape) and 11/1 goes out with it.
  virtual void SendQuitOutcome() {}
  // The outcome panel's choice as it stands (1 win, 2 lose, 3 escape, 0 none).
  virtual uint8_t OutcomeChoice() { return 0; }
  // The army retreat buttons' whole-retreat mark, and their whole-retreat
  // action.
  virtual bool WholeRetreatOrdered() { return false; }
  virtual void RetreatWholeArmy() {}
  // The overhead names of a fight: a siege swaps the side colours and plates;
  // the no-plate flag draws names without their plate.
  virtual bool IsSiegeFight() { return false; }
  virtual bool NamePlatesOff() { return false; }
};

using FightSeams = base::ServiceList<Fight>;

}  // namespace seams
