#pragma once
// The organisation manager: what the client knows of the player's
// organisation and its alliance, kept from the server's group-39 and group-43
// bodies, and the values the organisation requests carry. Its handlers show
// the results as notices and ask the timed questions whose answers (time-out
// included) go back to the server.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "guild/guild_calls.h"
#include "guild/organ_emblems.h"
#include "guild/siege_manage.h"
#include "guild/text_colours.h"
#include "net/messages/community/organisation_messages.h"
#include "seams/guild.h"
#include "seams/guild_item_windows.h"

namespace seams {
struct TTalkPerson;
}

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace platform {
class FileSystem;
}

namespace media {
class TFrameSteps;
}

namespace guild {

// One organisation of the alliance list.
struct TQo_OrgData {
  int32_t AllyId = 0;  // 0: in no alliance
  int32_t OrgId = 0;
  uint32_t LeaderId = 0;
  std::string LeaderName;
  std::string Name;
  uint8_t Members = 0;
};

class TNB_OrganManage : public seams::Guild, public seams::GuildItemWindows {
 public:
  static constexpr std::size_t kMaxMembers = net::OrgInfo::kMaxMembers;
  // Right 2 lets a member invite players: the function-button bar shows the
  // invite button for it.
  static constexpr std::size_t kInviteRight = 2;
  // The invitation and the two offers stand this long; the alliance question
  // twice as long.
  static constexpr int32_t kQuestionMs = 5000;
  // The deputy offices are slots 2..5; the hand-over moves deputies within
  // 2..4 only (the server decides how many it fills).
  static constexpr std::size_t kLastDeputyOffice = 5;
  static constexpr std::size_t kLastHandOverOffice = 4;

  explicit TNB_OrganManage(platform::FileSystem* files = nullptr);
  ~TNB_OrganManage() override;
  TNB_OrganManage(const TNB_OrganManage&) = delete;
  TNB_OrganManage& operator=(const TNB_OrganManage&) = delete;

  // ---- what the requests carry: the target id and choice byte (the answer
  // of 39/3, 13, 14) and the alliance switch byte (not 0: off)
  uint32_t TargetId() const { return TargetPlayer; }
  uint8_t ChoiceByte() const { return Answer; }
  uint8_t AllianceSwitch() const { return AllySwitchOff; }
  uint32_t TextColour(uint8_t code) override { return guild::TextColour(code); }
  // ---- the emblem store
  int32_t IndexOfOrg(int32_t orgId) override { return Emblems.IndexOfOrg(orgId); }
  const media::TEnsign* OrgEmblem(int32_t index) override {
    const RecOrgEmblem* record = Emblems.GetOrgData(index);
    return record ? &record->Emblem : nullptr;
  }
  // The paced requests for missing emblems.
  void FrameTick() { Emblems.RequestEmblems(); }
  // The express window's name list: the members but the player and the
  // empty slots.
  std::vector<std::string> OrganisationNames() override;
  std::vector<MemberEntry> OrganisationMembers() override;
  // The logout reset: the emblem cache is written, the emblem records freed
  // (the queue of missing ids stays) and the organisation state dropped.
  void LogoutReset();
  TOrgEmblems Emblems;

  // ---- the castle siege and the battle royale, kept beside the organisation
  bool IsBattleRoyaleScene(uint16_t scene) override { return TBrManage::IsBattleRoyaleScene(scene); }
  bool IsCastleScene(uint16_t scene) override { return TCastleManage::IsCastleScene(scene); }
  bool RefuseTradeInSiege(uint16_t scene) override { return TCastleManage::RefuseTradeInSiege(scene); }
  bool RefuseStallInSiege(uint16_t scene) override { return TCastleManage::RefuseStallInSiege(scene); }
  bool InRoyaleArena() override { return Royale.IsActiveInArena(); }
  void DrawCastleEmblem(uint16_t scene, const media::TDrawTarget& target, TPoint viewOrigin) override {
    Castle.DrawOwnerEmblem(scene, target, viewOrigin);
  }
  bool IsCastleStatue(uint32_t npcId) override { return TCastleManage::IsCastleStatue(npcId); }
  bool IsDefenceDevice(uint32_t npcId) override { return TCastleManage::IsSiegeDevice(npcId); }
  // The person the scene does not draw: one the running battle royale or
  // the castle siege lets the player attack.
  bool HidesPerson(int32_t id) const {
    return (Royale.EventRunning != 0 && Royale.CanAttackPlayer(id)) || TCastleManage::CanAttackPlayer(id);
  }
  // A click on another player while the organisation-invite pointer is up:
  // the refusals in order, else 39/2 naming him.
  void InviteSelected(uint32_t playerId, bool menuTarget) override;
  // ---- the requests about one member: each carries the id in TargetId,
  // cleared once sent
  void ExpelMember(uint32_t memberId) override;           // 39/7
  void RequestAppointDeputy(uint32_t memberId);           // 39/10
  void RequestDismissDeputy(uint32_t deputyId) override;  // 39/11
  void RequestHandOver(uint32_t memberId) override;       // 39/12
  // 39/16 from the command window: the body is the rights request's (the
  // member's five rights as the table holds them), the kind and value kept
  // beside it while it goes out.
  void SendMemberCommand(uint32_t memberId, uint8_t kind, uint8_t value);
  // 39/17 with the switch's other state.
  void ToggleAllySwitch();
  // ---- the alliance requests and their questions
  void RequestAllyList();  // 43/4
  void LeaveAlliance();    // 43/3
  void AskLeaveAlliance();
  // Asks whether to invite the organisation; OK runs SendAllyInvite.
  void AskAllyInvite(int32_t orgId);
  // 43/1 to AllyTargetOrg while its leader is online, else a notice.
  void SendAllyInvite();
  void CancelAllyTarget() { AllyTargetOrg = 0; }
  // A member's view keeps only the own alliance (nothing when in none);
  // the organisations kept.
  std::size_t PruneAllyOrgs();
  // Whether the local player leads his organisation.
  bool LocalPlayerLeads() const;
  uint8_t CommandKind = 0;
  uint8_t CommandValue = 0;
  // The alliance list's entry of the organisation; nullptr when absent.
  const TQo_OrgData* FindAllyOrg(int32_t orgId) const { return FindOrg(orgId); }
  // Whether the player leads one of the listed organisations.
  bool IsAllyLeader(uint32_t playerId) const;
  // The emblem record of the organisation; nullptr when it has none.
  const RecOrgEmblem* FindEmblem(int32_t orgId) const { return Emblems.GetOrgData(Emblems.IndexOfOrg(orgId)); }
  OrgRoster Roster() override;
  OrgMemberRow MemberRow(int32_t record) override;
  // Every one of the 100 records, not only the counted ones.
  void SetMemberLevel(uint32_t id, uint8_t level) override;
  void SetMemberLookCode(uint32_t id, uint8_t part, uint32_t code) override;
  int32_t MemberSlotOf(uint32_t playerId) override;
  int32_t OwnAllianceId() override { return OwnOrg.AllyId; }
  std::vector<std::pair<uint32_t, std::string>> MemberNames() override;
  const net::OrganMember* MemberRecord(int32_t record) override;
  // Every record emptied and offline (3).
  void ClearMemberRecords() override;
  std::string CastleHolderName() override { return Castle.CastleOwnerOrgName; }
  void OpenRulesEditor(TPoint at) override;
  TCastleManage Castle{*this};
  TBrManage Royale;

  uint32_t TargetPlayer = 0;  // also known as TargetId
  uint8_t Answer = 0;
  int32_t AllyTargetOrg = 0;
  std::string OrgName;
  std::array<uint32_t, 6> OfficerIds{};  // [1] leader, [2..5] deputies; [0] unused
  uint8_t DeputyCount = 0;
  // Slots 1..100; slot 0 is never used; Id 0 is an empty slot.
  std::array<net::OrganMember, kMaxMembers + 1> OrgMembers{};
  std::size_t OrgMemberCount = 0;
  // The rules as the organisation window shows them: the organisation's
  // rules, or the usage text the server asks for (39/17).
  std::string Rules;
  double DissolveDate = 0;  // 0: no dissolution pending
  double FoundDate = 0;
  uint8_t AllySwitchOff = 0;  // 1: others cannot invite the organisation
  TQo_OrgData OwnOrg;
  std::vector<TQo_OrgData> AllyOrgs;
  // The status bar's officer mark (TQo_MainStatus.SetOrganOfficer).
  bool OfficerMark = false;
  // The local player's organisation leader id.
  uint32_t LeaderId = 0;
  // Resources[1..7] (39/21) and ArmyStock[1..11] (39/26 kinds 1..4, 39/27
  // kinds 1..7 after them); [0] unused.
  std::array<uint32_t, 8> Resources{};
  std::array<uint32_t, 12> ArmyStock{};
  // Drops all organisation state (leaving, dissolution).
  void Clear();
  // The function-button bar with its invite button exactly while the own
  // record holds the invite right.
  void FollowInviteRight();
  // The first slot 1..OrgMemberCount holding the id; 0 when none.
  std::size_t FindMemberSlot(uint32_t id) const;
  void RemoveMember(uint32_t id);
  void AddMember(uint32_t id);

  void RevCreateResult(const net::BodyReader& body);     // 39/1
  void RevOrgInfo(const net::BodyReader& body);          // 39/2
  void RevInvite(const net::BodyReader& body);           // 39/3
  void RevInviteAnswer(const net::BodyReader& body);     // 39/4
  void RevMemberLeft(const net::BodyReader& body);       // 39/6
  void RevLeaveResult(const net::BodyReader& body);      // 39/7
  void RevMemberJoined(const net::BodyReader& body);     // 39/8
  void RevDissolveResult(const net::BodyReader& body);   // 39/10
  void RevOrganMail(const net::BodyReader& body);        // 39/5
  void RevRules(const net::BodyReader& body);            // 39/11 (TQo_ChangeDeclareForm.RevRules)
  void RevRulesHelp(const net::BodyReader& body);        // 39/17 (also known as ShowRulesHelp)
  void RevOrgPage(const net::BodyReader& body);          // 39/61 (TQo_EmotiomForm.RevOrgPage)
  void RevDeputyAppointed(const net::BodyReader& body);  // 39/12 (also known as AddOfficer)
  void RevDeputyDismissed(const net::BodyReader& body);  // 39/13 (also known as RemoveOfficer)
  void RevHandOver(const net::BodyReader& body);         // 39/14 (also known as SetOfficer)
  void RevResource(const net::BodyReader& body);         // 39/21 (also known as RevOrgValue)
  void RevMemberValue(const net::BodyReader& body);      // 39/23
  void RevArmyStock(const net::BodyReader& body);        // 39/26, 27 (also known as RevStockA, RevStockB)
  void RevOrgName(const net::BodyReader& body);          // 39/33
  void RevMemberUpdate(const net::BodyReader& body);     // 39/60
  void RevByteNotice(const net::BodyReader& body);       // 39/15, 22, 29 (also known as RevOrgNotice, RevDonateResult)
  void RevDissolveDate(const net::BodyReader& body);     // 39/16
  void RevDeputyOffer(const net::BodyReader& body);      // 39/18
  void RevLeaderOffer(const net::BodyReader& body);      // 39/19
  void RevMemberFlags(const net::BodyReader& body);      // 39/24
  void RevPostAccepted(const net::BodyReader& body);     // 39/25
  void RevAllianceSwitch(const net::BodyReader& body);   // 39/28
  void RevWelcome(const net::BodyReader& body);          // 39/62
  void RevNewLeader(const net::BodyReader& body);        // 39/63

  void RevAllianceAsk(const net::BodyReader& body);      // 43/1 (also known as RevAllyInvite)
  void RevAllianceAnswer(const net::BodyReader& body);   // 43/2 (also known as RevAllyAnswer)
  void RevAllianceLeft(const net::BodyReader& body);     // 43/3 (also known as RevAllyLeave)
  void RevAllianceList(const net::BodyReader& body);     // 43/4
  void RevAllianceRemoved(const net::BodyReader& body);  // 43/5 (also known as RevAllyOrgLeft)
  void RevAllianceRefusal(const net::BodyReader& body);  // 43/6

 private:
  // The five-second question whose OK, Cancel and time-out send `sub` with
  // the answer 1, 2 or 3 about `id`.
  // A timed question whose three answers go out as `sub`; the speaker, when
  // given, stands beside it with his portrait.
  void AskAnswered(const std::string& question, uint32_t id, uint8_t sub, const seams::TTalkPerson* speaker = nullptr);
  void SortAllies();
  // Both rules displays show the text (TQo_ArmyForm.SetRulesText and the
  // community window's).
  void SetRulesText(const std::string& big5);
  // The deputies after the office (up to lastOffice) and their offices move
  // down one; the freed office is all zero.
  void CloseDeputyGap(std::size_t office, std::size_t lastOffice);
  // The slot after the last one goes, cleared offline.
  void FreeLastSlot();
  const TQo_OrgData* FindOrg(int32_t orgId) const;
};

// A name or text another player chose, as the organisation keeps it: its
// control bytes dropped.
std::string PeerText(std::string_view big5);

// A date as the chat and the organisation windows show it: year/month/day,
// without leading zeros.
std::string DateText(double date);

// The manager, while one exists.
TNB_OrganManage* OrganManage();

// The member's army type: the first of 1..4 whose mark is set, 0 for none.
uint8_t FirstArmyType(const net::OrganMember& member);

// The handlers of the organisation's and the alliance's lines.
void RegisterGuildMessages(net::TFConnect& connect, TNB_OrganManage& manager);
// The manager, installed as the guild seam, with its handlers registered;
// the emblem cache is kept in the files' user root.
TNB_OrganManage& InstallGuildSeams(base::ServiceSet& seams, net::TFConnect& connect,
                                   platform::FileSystem* files = nullptr);

// The frame steps and answers this folder does.
void AddGuildFrameSteps(media::TFrameSteps& steps);

}  // namespace guild
