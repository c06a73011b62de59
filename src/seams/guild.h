#pragma once
// Organisations and armies.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "base/types.h"
#include "media/pictures/ensign.h"

namespace seams {

class Guild {
 public:
  static constexpr std::string_view kOwner = "guild";
  virtual ~Guild() = default;
  virtual void ClearSceneValues() {}
  // The battle-royale and castle managers count the scene as theirs.
  virtual bool IsBattleRoyaleScene(uint16_t /*scene*/) { return false; }
  virtual bool IsCastleScene(uint16_t /*scene*/) { return false; }

  // ---- what the organisation requests carry, set by the windows and the
  // organisation manager before they send
  // The manager's target id and choice byte (the answer of 39/3, 13, 14).
  virtual uint32_t TargetId() { return 0; }
  virtual uint8_t ChoiceByte() { return 0; }
  // The organisation asked to join an alliance (43/1).
  virtual uint32_t AllianceTarget() { return 0; }
  // The manager's alliance switch byte (not 0: off).
  virtual uint8_t AllianceSwitch() { return 0; }
  virtual std::string CreationName() { return {}; }
  virtual std::string RulesText() { return {}; }
  // The donation window: the money box's number (0 when it holds none) and
  // the bag slots chosen, ascending.
  virtual int32_t DonationMoney() { return 0; }
  virtual std::vector<uint8_t> DonationSlots() { return {}; }
  // The authority window's five rights of the target member.
  virtual std::array<bool, 5> GrantedRights() { return {}; }
  // The community window's emblem editor: the drawn emblem's bytes.
  virtual std::string EmblemDrawing() { return {}; }
  // Takes up to `max` ids off the list of organisations whose emblems the
  // player's emblem store lacks.
  virtual std::vector<uint32_t> TakeMissingEmblems(std::size_t /*max*/) { return {}; }
  // The weapon bank window's seven amount boxes as typed, then reset to "0";
  // and the slots chosen, ascending.
  virtual std::array<std::string, 7> WeaponBankBoxes() { return {}; }
  virtual void ResetWeaponBankBoxes() {}
  virtual std::vector<uint8_t> WeaponBankSlots() { return {}; }
  // TNB_OrganManage.InviteSelected on a clicked player.
  virtual void InviteSelected(uint32_t /*playerId*/) {}
  // TBrManage.InArena: the battle royale runs and the player is in scene 10072.
  virtual bool InRoyaleArena() { return false; }
  // TCastleManage: whether an NPC is a castle's holy statue or one of its
  // defence devices (the fight's support-skill rules ask, per fighter).
  virtual bool IsCastleStatue(uint32_t /*npcId*/) { return false; }
  virtual bool IsDefenceDevice(uint32_t /*npcId*/) { return false; }

  // ---- the emblem store (TNB_OrganManage's Emblems)
  // TNB_OrganManage.IndexOfOrg: the store index of the organisation's
  // emblem; -1 when it has none (and for ids below 0).
  virtual int32_t IndexOfOrg(int32_t /*orgId*/) { return -1; }
  // The emblem at a store index (GetOrgData); nullptr for -1 and past the end.
  virtual const media::TEnsign* OrgEmblem(int32_t /*index*/) { return nullptr; }
  // TNB_OrganManage.FrameTick: the paced requests for missing emblems.
  virtual void FrameTick() {}
  // TCastleManage.DrawOwnerEmblem: in the scene of the castle grounds the
  // holder's emblem at its map point less the view origin.
  virtual void DrawCastleEmblem(uint16_t /*scene*/, const media::TDrawTarget& /*target*/, TPoint /*viewOrigin*/) {}
};

using GuildSeams = base::ServiceList<Guild>;

}  // namespace seams
