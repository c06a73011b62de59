#pragma once
// Organisations and armies.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/service.h"
#include "base/types.h"
#include "media/pictures/emblems/ensign.h"
#include "net/messages/community/organisation_messages.h"

namespace seams {

class Guild {
 public:
  static constexpr std::string_view kOwner = "guild";
  virtual ~Guild() = default;
  // The battle-royale and castle managers count the scene as theirs.
  virtual bool IsBattleRoyaleScene(uint16_t /*scene*/) { return false; }
  virtual bool IsCastleScene(uint16_t /*scene*/) { return false; }
  // A siege scene refuses trades and stalls, with its own notice; true then.
  virtual bool RefuseTradeInSiege(uint16_t /*scene*/) { return false; }
  virtual bool RefuseStallInSiege(uint16_t /*scene*/) { return false; }
  // TNB_OrganManage.InviteSelected on a clicked player, or on the target of
  // the player menu shown (which no busy flag refuses).
  virtual void InviteSelected(uint32_t /*playerId*/, bool /*menuTarget*/) {}
  // TBrManage.InArena: the battle royale runs and the player is in scene 10072.
  virtual bool InRoyaleArena() { return false; }
  // TCastleManage: whether an NPC is a castle's holy statue or one of its
  // defence devices (the fight's support-skill rules ask, per fighter).
  virtual bool IsCastleStatue(uint32_t /*npcId*/) { return false; }
  virtual bool IsDefenceDevice(uint32_t /*npcId*/) { return false; }
  // A player's level into every member record of that id.
  virtual void SetMemberLevel(uint32_t /*id*/, uint8_t /*level*/) {}
  // A look code of part kind 1 or 5 into the first member record 0..100 of
  // that id.
  virtual void SetMemberLookCode(uint32_t /*id*/, uint8_t /*part*/, uint32_t /*code*/) {}
  // The own organisation's alliance id (0: in no alliance).
  virtual int32_t OwnAllianceId() { return 0; }
  // The first member slot 0..100 that holds the player; -1 for none.
  virtual int32_t MemberSlotOf(uint32_t /*playerId*/) { return -1; }
  // The organisation's members 1..count in order: id and name (Big5).
  virtual std::vector<std::pair<uint32_t, std::string>> MemberNames() { return {}; }
  // The members a wedding invites: in table order, without the local player
  // and empty slots; none while the organisation has two members or fewer.
  struct MemberEntry {
    uint32_t Id = 0;
    std::string Name;
  };
  virtual std::vector<MemberEntry> OrganisationMembers() { return {}; }

  // ---- the member table as the friends window lists it
  struct OrgRoster {
    std::string Name;
    int32_t MemberCount = 0;  // OrgMemberCount, the four deputy places included
    uint8_t DeputyCount = 0;
    std::string FoundDate;               // "yyyy/m/d"
    std::array<uint32_t, 5> Officers{};  // [1] the leader, [2..4] deputies; [0] unused
  };
  struct OrgMemberRow {
    uint32_t Id = 0;  // 0: an empty record
    std::string Name;
    uint8_t Level = 0, Element = 0, BodyKind = 0;
    uint32_t LookCode1 = 0, LookCode5 = 0;
    uint8_t Look = 0;
  };
  virtual OrgRoster Roster() { return {}; }
  // Member record 0..100; an empty row past the table.
  virtual OrgMemberRow MemberRow(int32_t /*record*/) { return {}; }

  // The text colour table: the colour value of a chat colour code 0..11; 0
  // for code 11 and past the table.
  virtual uint32_t TextColour(uint8_t /*code*/) { return 0; }

  // ---- the emblem store (TNB_OrganManage's Emblems)
  // TNB_OrganManage.IndexOfOrg: the store index of the organisation's
  // emblem; -1 when it has none (and for ids below 0).
  virtual int32_t IndexOfOrg(int32_t /*orgId*/) { return -1; }
  // The emblem at a store index (GetOrgData); nullptr for -1 and past the end.
  virtual const media::TEnsign* OrgEmblem(int32_t /*index*/) { return nullptr; }
  // TCastleManage.DrawOwnerEmblem: in the scene of the castle grounds the
  // holder's emblem at its map point less the view origin.
  virtual void DrawCastleEmblem(uint16_t /*scene*/, const media::TDrawTarget& /*target*/, TPoint /*viewOrigin*/) {}

  // ---- the community window's organisation page
  // Member record 0..100 as the table holds it; nullptr past the table.
  virtual const net::OrganMember* MemberRecord(int32_t /*record*/) { return nullptr; }
  // The scene entry's reset: every member record emptied, the count kept.
  virtual void ClearMemberRecords() {}
  // Each request names the member as the manager's target: 39/7, 39/12 and
  // 39/11.
  virtual void ExpelMember(uint32_t /*memberId*/) {}
  virtual void RequestHandOver(uint32_t /*memberId*/) {}
  virtual void RequestDismissDeputy(uint32_t /*deputyId*/) {}
  // The name of the organisation that holds the castle; empty when none.
  virtual std::string CastleHolderName() { return {}; }
  // TQo_ChangeDeclareForm placed at the screen point and shown.
  virtual void OpenRulesEditor(TPoint /*at*/) {}
};

using GuildSeams = base::ServiceList<Guild>;

}  // namespace seams
