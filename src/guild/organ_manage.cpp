/*
 * Holds the player's organisation as the server describes it and answers the windows that ask
 * about it. RegisterGuildMessages binds each server message to a Rev handler, which decodes the
 * body, changes the shared tables and then updates or closes the windows concerned. In OrgMembers
 * slot 1 is the leader, the deputy offices follow and ordinary members come after them, with
 * OfficerIds repeating the ids of the offices. Moves in one table must therefore be matched in the
 * other. Requests to the server change little here; the tables follow when the answer arrives.
 */
#include "guild/organ_manage.h"
#include "community/community_calls.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "actors/figures/talk_person.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "chat/chat_calls.h"
#include "gamedb/rules/staff_rights.h"
#include "guild/ally_list_form.h"
#include "guild/army/army_command.h"
#include "guild/army/army_create_form.h"
#include "guild/army/army_duty.h"
#include "guild/army/army_form.h"
#include "guild/army/army_list.h"
#include "guild/army/army_weapon_bank.h"
#include "guild/army/army_weapon_info.h"
#include "guild/change_declare_form.h"
#include "guild/donations/donate_form.h"
#include "guild/organ_work.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace guild {

namespace {

// The pointer the player menu's organisation invite puts up.
constexpr uint8_t kInvitePointer = 18;
constexpr uint8_t kOffline = 3;

// Presence is set after the reset, so a freed slot reads as offline. CloseDeputyGap clears with a
// plain {} instead, so the two are not interchangeable.
void FreeSlot(net::OrganMember& member) {
  member = {};
  member.Online = kOffline;
}

// What 39/2 writes of a slot: the member's profile and contribution; a right
// is granted by a 1 and otherwise stays as the slot had it. The slot's own
// marks stay.
void TakeRecord(net::OrganMember& slot, const net::OrganMember& read) {
  slot.Id = read.Id;
  slot.Name = PeerText(read.Name);
  slot.Values = read.Values;
  slot.LookCode1 = read.LookCode1;
  slot.LookCode5 = read.LookCode5;
  slot.Text = PeerText(read.Text);
  slot.Contribution = read.Contribution;
  for (std::size_t r = 0; r < slot.Rights.size(); ++r)
    if (read.Rights[r] == 1) slot.Rights[r] = 1;
}
constexpr int kSystemChannel = 0, kSystemColour = 255;

uint32_t OwnId() { return player::LocalPlayerId(); }

// The world-player table's name of an id, when it holds one.
std::optional<std::string> KnownName(uint32_t id) { return actors::CachedName(id); }

void Show(const std::string& big5, int32_t ms) { widgets::NoticeBoxes().ShowText(big5, ms); }
// No notice means nothing is shown, so handlers can pass on a decoder's answer without testing it.
void Show(const std::optional<net::TimedNotice>& notice) {
  if (notice) Show(base::Big5Text(notice->Utf8), static_cast<int32_t>(notice->Ms));
}

void SystemLine(const std::string& big5) { chat::AddTalkLine(0, big5, kSystemChannel, kSystemColour); }

// A date the calendar holds (years 1 to 9999, as the platform's dates do);
// anything else from the wire, not-a-number included, is no date.
double WholeDate(std::optional<double> date) {
  // Both bounds count days from 1899/12/30, the day DateText starts from; the upper one is the
  // first day no longer accepted.
  constexpr double kFirstDay = -693593, kPastLastDay = 2958466;
  // Written as a negated range because every comparison with not-a-number is false; two tests for
  // "outside" would let it through.
  if (!date || !(*date >= kFirstDay && *date < kPastLastDay)) return 0;
  return *date;
}

}  // namespace

// Strips control bytes from text that came over the wire. Big5 second bytes start at 0x40 and
// leave out 0x7F, so no half of a two-byte character is lost. The unsigned cast matters: with a
// signed char, bytes from 0x80 up would compare as negative and be dropped.
std::string PeerText(std::string_view big5) {
  std::string kept;
  kept.reserve(big5.size());
  for (const char c : big5)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept.push_back(c);
  return kept;
}

// Counts whole days from 1899/12/30 and ignores the time of day: 2.5 becomes day 2, "1900/1/1".
// Month and day are not padded. Callers pass dates through WholeDate or test for 0 first, since 0
// means no date here.
std::string DateText(double date) {
  using namespace std::chrono;
  const sys_days day = sys_days(year{1899} / December / 30) + days(static_cast<int64_t>(std::floor(date)));
  const year_month_day ymd(day);
  return std::to_string(static_cast<int>(ymd.year())) + "/" + std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
         std::to_string(static_cast<unsigned>(ymd.day()));
}

namespace {

void DissolutionLine(double date) {
  if (date != 0) {
    SystemLine(base::Big5Text(net::OrganDate::kDissolvingLine) + DateText(date) +
               base::Big5Text(net::OrganDate::kDissolvingEnd));
  } else {
    SystemLine(base::Big5Text(net::OrganDate::kNoDissolutionLine));
  }
}

// The usage text of the rules box, its lines ending in CR.
constexpr std::string_view kRulesHelpLines[] = {
    "各位組織長們, 規章的使用方式", "很簡單, 使用方式如下:", "1.字數限一百中文字", "2.點選修改規章",
    "3.將想要向全組織宣佈的話KEY",  "  在對話框內"};

std::string RulesHelpText() {
  std::string text;
  for (std::string_view line : kRulesHelpLines) {
    // The CR goes before each line but the first, so the text does not end in one.
    if (!text.empty()) text += '\r';
    text += base::Big5Text(line);
  }
  return text;
}

}  // namespace

// The one way to change the rules: it keeps the manager's copy, the army window and the community
// window on the same text. Writing Rules directly would leave the windows behind.
void TNB_OrganManage::SetRulesText(const std::string& big5) {
  Rules = big5;
  if (TQo_ArmyForm* form = ArmyForm()) form->SetRulesText(big5);
  community::SetOrgRulesText(big5);
}

namespace {
// Set by the constructor and not owning; it is null before a manager is made and after it is
// destroyed, hence the tests of OrganManage() throughout.
TNB_OrganManage* theOrganManage = nullptr;
}  // namespace

TNB_OrganManage* OrganManage() { return theOrganManage; }

void RefreshListsNaming(uint32_t playerId) {
  const TNB_OrganManage* m = OrganManage();
  // Id 0 marks an empty slot or an absent leader, so it must not be matched against the lists.
  if (!m || playerId == 0) return;
  if (TQo_ArmyList* list = ArmyList(); list && list->Visible && m->FindMemberSlot(playerId) != 0) list->Refresh();
  if (TQo_AllyListForm* allies = AllyListForm(); allies && allies->Visible && m->IsAllyLeader(playerId))
    allies->UpdateButtons();
}

void StoreMemberText(uint32_t playerId, const std::string& big5) {
  TNB_OrganManage* m = OrganManage();
  if (!m || playerId == 0) return;
  // Slot 0 is the answer for "not a member", so a stranger's text is dropped.
  if (const std::size_t slot = m->FindMemberSlot(playerId); slot != 0)
    m->OrgMembers[slot].Text = base::CutForWire(big5, static_cast<int>(net::OrganMember::kKeptText));
}

TNB_OrganManage::TNB_OrganManage(platform::FileSystem* files) : Emblems(files) { theOrganManage = this; }

TNB_OrganManage::~TNB_OrganManage() {
  // Cleared only when it still points here; a manager made later keeps its place.
  if (theOrganManage == this) theOrganManage = nullptr;
}

// Goes through the refusals in order, each ending the call with its notice, and sends 39/2 only
// when none applies. Nothing happens at all unless the invite pointer is up.
void TNB_OrganManage::InviteSelected(uint32_t playerId, bool menuTarget) {
  if (base::Service<seams::MainForm>().PointerMode() != kInvitePointer) return;
  const uint16_t scene = player::LocalPlayerScene();
  if (scene == 10079 || scene == 10095) return Show(base::Big5Text("本場景無法邀請加入組織"), 1200);
  // The busy test needs a figure in view; a target chosen from the menu skips it, and so does a
  // player not found among the slots.
  if (const actors::THumManage* people = actors::HumManage(); people && !menuTarget) {
    const actors::THuman* other = people->Player(people->FindPlayerSlot(static_cast<int32_t>(playerId)));
    if (other && other->EventBusy) return Show(base::Big5Text("對方忙碌中，無法執行此項動作"), 1500);
  }
  TargetPlayer = playerId;
  const uint8_t kind = gamedb::StaffKindOf(static_cast<int32_t>(playerId));
  if (kind >= 105 && kind <= 107) return Show(base::Big5Text("你不能邀請邱比特加入"), 1500);
  net::SendOrganId(2, TargetPlayer);
}

namespace {

// The target is a reference to the manager's TargetPlayer: it holds the id only while the message
// goes out and is 0 afterwards.
void SendTargeted(uint32_t& target, uint8_t sub, uint32_t id) {
  target = id;
  net::SendOrganId(sub, target);
  target = 0;
}

}  // namespace

void TNB_OrganManage::ExpelMember(uint32_t memberId) { SendTargeted(TargetPlayer, 7, memberId); }
void TNB_OrganManage::RequestAppointDeputy(uint32_t memberId) { SendTargeted(TargetPlayer, 10, memberId); }
void TNB_OrganManage::RequestDismissDeputy(uint32_t deputyId) { SendTargeted(TargetPlayer, 11, deputyId); }
void TNB_OrganManage::RequestHandOver(uint32_t memberId) { SendTargeted(TargetPlayer, 12, memberId); }

void TNB_OrganManage::SendMemberCommand(uint32_t memberId, uint8_t kind, uint8_t value) {
  TargetPlayer = memberId;
  CommandKind = kind;
  CommandValue = value;
  net::RightsGrant grant{memberId, {}};
  // The grant carries the full set of rights as the slot holds them now, a 1 becoming true. A
  // caller changing a right has to write it to the slot first. For an unknown member no right is
  // granted.
  if (const std::size_t slot = FindMemberSlot(memberId); slot != 0)
    for (std::size_t r = 0; r < grant.Granted.size(); ++r) grant.Granted[r] = OrgMembers[slot].Rights[r] == 1;
  net::SendRightsGrant(grant);
  TargetPlayer = 0;
  CommandKind = CommandValue = 0;
}

void TNB_OrganManage::ToggleAllySwitch() {
  // Sends the state wanted, the opposite of the present one. AllySwitchOff itself changes only
  // when the server reports it, in RevAllianceSwitch or RevOrgInfo.
  Answer = AllySwitchOff == 0 ? 1 : 0;
  net::SendOrganByte(17, Answer);
  Answer = 0;
}

void TNB_OrganManage::RequestAllyList() { net::FConnect().SendMsg(net::MsgAlliance, 4, 0); }

void TNB_OrganManage::LeaveAlliance() { net::FConnect().SendMsg(net::MsgAlliance, 3, 0); }

void TNB_OrganManage::AskLeaveAlliance() {
  widgets::TalkBoxes().Ask(
      base::Big5Text("確定要脫離同盟?"), [this] { LeaveAlliance(); }, [this] { CancelAllyTarget(); });
}

// The target is stored before the question, because the box answers later and SendAllyInvite reads
// it from there. An organisation missing from the list is asked about without a name.
void TNB_OrganManage::AskAllyInvite(int32_t orgId) {
  AllyTargetOrg = orgId;
  const TQo_OrgData* org = FindOrg(orgId);
  const std::string name = org ? base::CutForDisplay(org->Name, 24) : std::string();
  widgets::TalkBoxes().Ask(
      base::Big5Text("是否要詢問") + name + base::Big5Text("願意成為同盟?"), [this] { SendAllyInvite(); },
      [this] { CancelAllyTarget(); });
}

void TNB_OrganManage::SendAllyInvite() {
  const TQo_OrgData* org = FindOrg(AllyTargetOrg);
  // The leader counts as online while the world-player table holds his name. The organisation is
  // looked up again here, since the list may have changed while the question stood open.
  if (org && KnownName(org->LeaderId)) {
    net::SendAllianceId(static_cast<uint32_t>(AllyTargetOrg));
  } else {
    Show(base::Big5Text("對方會長已離線"), 0);
    Answer = 0;
  }
  AllyTargetOrg = 0;
}

// Cuts the list down to the own alliance and returns how many organisations are left. Alliance 0
// means none: then the own record is emptied too, and without this case the filter would keep the
// organisations that have no alliance.
std::size_t TNB_OrganManage::PruneAllyOrgs() {
  const int32_t own = OwnOrg.AllyId;
  if (own == 0) {
    AllyOrgs.clear();
    OwnOrg = {};
    return 0;
  }
  std::erase_if(AllyOrgs, [own](const TQo_OrgData& org) { return org.AllyId != own; });
  return AllyOrgs.size();
}

bool TNB_OrganManage::LocalPlayerLeads() const {
  const uint32_t own = player::LocalPlayerId();
  // Without the test for 0, a player with no id would lead an organisation with no leader.
  return own != 0 && own == LeaderId;
}

bool TNB_OrganManage::IsAllyLeader(uint32_t playerId) const {
  return std::any_of(AllyOrgs.begin(), AllyOrgs.end(),
                     [playerId](const TQo_OrgData& org) { return org.LeaderId == playerId; });
}

void TNB_OrganManage::ClearMemberRecords() {
  for (net::OrganMember& member : OrgMembers) FreeSlot(member);
}

// Returns to the state of having no organisation. Emblems are left alone, as they belong to the
// server's whole list and not to this organisation.
void TNB_OrganManage::Clear() {
  OrgName.clear();
  OfficerIds = {};
  DeputyCount = 0;
  for (net::OrganMember& member : OrgMembers) FreeSlot(member);
  OrgMemberCount = 0;
  Rules.clear();
  DissolveDate = FoundDate = 0;
  OwnOrg = {};
  AllyOrgs.clear();
  LeaderId = 0;
  Answer = 0;
  CommandKind = CommandValue = 0;
  Resources = {};
  ArmyStock = {};
  OfficerMark = false;
  // FollowInviteRight could not do this: with no members it finds no own slot and returns before
  // touching the buttons.
  base::Service<seams::Hud>().ArrangeFuncButtons(0);
}

void TNB_OrganManage::FollowInviteRight() {
  const std::size_t slot = FindMemberSlot(OwnId());
  if (slot == 0) return;
  // Rights are numbered from 1 and stored from 0, hence the - 1.
  base::Service<seams::Hud>().ArrangeFuncButtons(OrgMembers[slot].Rights[kInviteRight - 1] == 1 ? 1 : 0);
}

void TNB_OrganManage::LogoutReset() {
  // Saved before clearing: SaveEmblemCache writes nothing for an empty list, so the other order
  // would lose the pictures received since the last save.
  Emblems.SaveEmblemCache();
  Emblems.ClearEmblems();
  Clear();
  if (TQo_ArmyCreateForm* form = ArmyCreateForm()) form->ClearName();
  if (TQo_ArmyForm* form = ArmyForm()) form->ResetEmblemEditor();
  Feather() = {};  // the character's own: the next one starts without it
  MainWork() = {};
}

std::vector<std::string> TNB_OrganManage::OrganisationNames() {
  std::vector<std::string> names;
  const uint32_t own = OwnId();
  // The second bound guards the table. Deputy places can stand empty inside the count, which is
  // why id 0 is tested too.
  for (std::size_t i = 1; i <= OrgMemberCount && i <= kMaxMembers; ++i) {
    const net::OrganMember& member = OrgMembers[i];
    if (member.Id != 0 && member.Id != own) names.push_back(member.Name);
  }
  return names;
}

std::vector<seams::Guild::MemberEntry> TNB_OrganManage::OrganisationMembers() {
  std::vector<MemberEntry> members;
  // A count of two or less gives an empty list, whatever the slots hold; OrganisationNames has no
  // such limit.
  if (OrgMemberCount <= 2) return members;
  const uint32_t own = OwnId();
  for (std::size_t i = 1; i <= OrgMemberCount && i <= kMaxMembers; ++i)
    if (OrgMembers[i].Id != 0 && OrgMembers[i].Id != own) members.push_back({OrgMembers[i].Id, OrgMembers[i].Name});
  return members;
}

seams::Guild::OrgRoster TNB_OrganManage::Roster() {
  OrgRoster roster;
  roster.Name = OrgName;
  roster.MemberCount = static_cast<int32_t>(OrgMemberCount);
  roster.DeputyCount = DeputyCount;
  // An unset founding date becomes an empty text, since DateText would print 0 as a day in 1899.
  roster.FoundDate = FoundDate != 0 ? DateText(FoundDate) : std::string();
  for (std::size_t k = 1; k < roster.Officers.size(); ++k) roster.Officers[k] = OfficerIds[k];
  return roster;
}

seams::Guild::OrgMemberRow TNB_OrganManage::MemberRow(int32_t record) {
  // Record 0 is accepted though members start at 1; anything past the table gives an empty row.
  if (record < 0 || record > static_cast<int32_t>(kMaxMembers)) return {};
  const net::OrganMember& m = OrgMembers[static_cast<std::size_t>(record)];
  return {m.Id, m.Name, m.Values[0], m.Values[3], m.Values[4], m.LookCode1, m.LookCode5, m.Values[5]};
}

void TNB_OrganManage::SetMemberLevel(uint32_t id, uint8_t level) {
  for (std::size_t slot = 1; slot <= kMaxMembers; ++slot)
    if (OrgMembers[slot].Id == id) OrgMembers[slot].Values[0] = level;
}

void TNB_OrganManage::SetMemberLookCode(uint32_t id, uint8_t part, uint32_t code) {
  // Searches with MemberSlotOf, where none is -1 and not 0. Part 1 selects the first look code,
  // any other part the second.
  const int32_t slot = MemberSlotOf(id);
  if (slot < 0) return;
  net::OrganMember& member = OrgMembers[static_cast<std::size_t>(slot)];
  (part == 1 ? member.LookCode1 : member.LookCode5) = code;
}

// Unlike FindMemberSlot it starts at slot 0, looks past OrgMemberCount to the end of the table,
// and answers -1 for none. The two results must not be tested alike.
int32_t TNB_OrganManage::MemberSlotOf(uint32_t playerId) {
  if (playerId == 0) return -1;
  for (std::size_t slot = 0; slot <= kMaxMembers; ++slot)
    if (OrgMembers[slot].Id == playerId) return static_cast<int32_t>(slot);
  return -1;
}

std::vector<std::pair<uint32_t, std::string>> TNB_OrganManage::MemberNames() {
  std::vector<std::pair<uint32_t, std::string>> names;
  // Empty deputy places inside the count come along with id 0; the callers see them as they stand.
  for (std::size_t slot = 1; slot <= OrgMemberCount && slot <= kMaxMembers; ++slot)
    names.emplace_back(OrgMembers[slot].Id, OrgMembers[slot].Name);
  return names;
}

std::size_t TNB_OrganManage::FindMemberSlot(uint32_t id) const {
  if (id == 0) return 0;  // an empty slot is nobody's
  for (std::size_t slot = 1; slot <= OrgMemberCount; ++slot)
    if (OrgMembers[slot].Id == id) return slot;
  return 0;
}

// The deputies after the office and their ids move down one; the last
// deputy office empties.
void TNB_OrganManage::CloseDeputyGap(std::size_t office, std::size_t lastOffice) {
  // Deputies fill slots 2 to 1 + DeputyCount. With three of them last is 4: freeing office 2
  // copies 3 to 2 and 4 to 3, clears 4 and leaves DeputyCount at 2. Slots and office ids move
  // together, and OrgMemberCount stays, because empty offices remain part of it.
  const std::size_t last = 1 + static_cast<std::size_t>(DeputyCount);
  for (std::size_t s = office; s < last && s + 1 <= lastOffice; ++s) {
    OrgMembers[s] = OrgMembers[s + 1];
    OfficerIds[s] = OfficerIds[s + 1];
  }
  // The freed office is all zero, its presence too. With a fourth deputy
  // past the offices moved, the last of them is the one freed.
  if (const std::size_t freed = std::min(last, lastOffice); freed >= 2) {
    OrgMembers[freed] = {};
    OfficerIds[freed] = 0;
  }
  if (DeputyCount > 0) --DeputyCount;
}

// Callers first shift the members after a gap down by one, so the last slot is a leftover copy.
// The count must be at least 1.
void TNB_OrganManage::FreeLastSlot() {
  FreeSlot(OrgMembers[OrgMemberCount]);
  --OrgMemberCount;
}

namespace {

// The windows of an office the player no longer holds, or of an
// organisation he left, close.

void HideShown(std::initializer_list<widgets::TQo_GrBasic*> windows) {
  // A null entry is a window not made yet, and a hidden one is left alone so its Hide does not run
  // twice.
  for (widgets::TQo_GrBasic* w : windows)
    if (w && w->Visible) w->Hide();
}

}  // namespace

void TNB_OrganManage::RemoveMember(uint32_t id) {
  const std::size_t slot = FindMemberSlot(id);
  if (slot == 0) return;
  // The notice reads the name before the slot is overwritten.
  Show(base::Big5Text("玩家 ") + OrgMembers[slot].Name + base::Big5Text("退出組員名單"), 2000);
  OrgMembers[slot].Id = 0;
  if (slot >= 2 && slot <= kLastDeputyOffice) {
    // A deputy: the deputies after him and their offices move down one.
    CloseDeputyGap(slot, kLastDeputyOffice);
    // OrgMemberCount is unchanged here: the emptied office stays a place of the table, and only an
    // ordinary member's leaving shortens it.
    return;
  }
  // Closes the gap from the left, so each record is read before it is overwritten; the last slot
  // is then a duplicate to free.
  for (std::size_t s = slot; s < OrgMemberCount; ++s) OrgMembers[s] = OrgMembers[s + 1];
  FreeLastSlot();
}

namespace {

// A nine-digit look code from single-digit bytes of a look pattern (1-based).
uint32_t OrganLookCode(const actors::TLookPattern& pattern, std::initializer_list<int> digits) {
  // Each byte gives one decimal digit, its value modulo 10: bytes 1, 2 and 13 make 123. Nine
  // digits stay below one thousand million and fit 32 bits.
  uint32_t code = 0;
  for (int digit : digits) code = code * 10 + pattern[static_cast<std::size_t>(digit - 1)] % 10;
  return code;
}

}  // namespace

void TNB_OrganManage::AddMember(uint32_t id) {
  // A table already full: the server's message is wrong, and nothing changes.
  if (OrgMemberCount >= kMaxMembers) throw RangeFault("organisation member table full");
  // The count grows first, so the new member lands in the slot just past the old last one.
  net::OrganMember& member = OrgMembers[++OrgMemberCount];
  member = {};
  member.Id = id;
  const actors::TWHumManage* cache = actors::WHumManage();
  const actors::TWorldPlayer* record = cache ? cache->FindPlayer(static_cast<int32_t>(id)) : nullptr;
  // An id the world-player cache does not know still takes its place, without a name, until
  // RevMemberUpdate or RevOrgInfo fills it.
  if (!record) return;
  // The new member's face comes from the world-player record; his rebirths,
  // rights and contribution wait for the next full information.
  member.Name = record->Name;
  member.Values[0] = record->Level;
  member.Values[3] = record->Attr24;  // the element
  member.Values[4] = record->BodyKind;
  member.Values[5] = record->LookNo;
  member.Text = base::CutForWire(record->ProfileText, static_cast<int>(net::OrganMember::kKeptText));
  // The look codes are read from the record's look pattern at the digits the
  // friends list reads them from, so both show the same figure.
  member.LookCode1 = OrganLookCode(record->LookPattern, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  member.LookCode5 = OrganLookCode(record->LookPattern, {10, 11, 12, 40, 41, 42, 25, 26, 27});
}

namespace {

// Without an organisation the shown community window goes back to its
// friend tab.
void LeaveCommunityOrgTab() { community::LeaveOrganPage(); }

}  // namespace

const net::OrganMember* TNB_OrganManage::MemberRecord(int32_t record) {
  if (record < 0 || record > static_cast<int32_t>(kMaxMembers)) return nullptr;
  return &OrgMembers[static_cast<std::size_t>(record)];
}

void TNB_OrganManage::OpenRulesEditor(TPoint at) {
  TQo_ChangeDeclareForm* editor = ChangeDeclareForm();
  if (!editor) return;
  editor->SetPos(at.X, at.Y);
  editor->Show();
}

// Value 0 is success. The player becomes leader at once, without waiting for 39/2; any other value
// only brings its notice.
void TNB_OrganManage::RevCreateResult(const net::BodyReader& body) {
  const net::OrganByte result = net::OrganByte::Decode(body);
  if (result.Value == 0) {
    LeaderId = OwnId();
    OfficerIds[1] = LeaderId;
    // The leader and the deputy places; the members come with 39/2.
    OrgMemberCount = 4;
    OfficerMark = true;
    if (TQo_ArmyCreateForm* form = ArmyCreateForm()) {
      // The name is taken from the creation form, so it must be read before ClearName.
      OrgName = form->NameText();
      form->ClearName();
    }
    chat::ResetOrganisationNotice();
    community::OpenOrganPage();
  }
  Show(net::OrganByteNotice(result));
}

// Full information on the own organisation. The member table is filled first, because the office,
// invite right and list updates below read it. The rules, dates and windows come after the size
// check.
void TNB_OrganManage::RevOrgInfo(const net::BodyReader& body) {
  const net::OrgInfo info = net::OrgInfo::Decode(body);
  OrgName = PeerText(info.Name);
  DeputyCount = info.DeputyCount;
  OrgMemberCount = info.Entries.size();
  // A deputy place past the deputy count only loses its id.
  for (std::size_t i = 0; i < info.Entries.size(); ++i) {
    // Entries count from 0 and slots from 1.
    net::OrganMember& slot = OrgMembers[i + 1];
    if (info.Entries[i]) {
      TakeRecord(slot, *info.Entries[i]);
    } else {
      slot.Id = 0;
    }
  }
  const std::array<uint32_t, 5> officers = info.OfficerIds();
  const uint32_t own = OwnId();
  for (std::size_t i = 0; i < officers.size(); ++i) {
    OfficerIds[i + 1] = officers[i];
    // The mark is only ever set here; losing an office is handled by the handlers for dismissal,
    // hand-over and leaving.
    if (officers[i] != 0 && officers[i] == own) OfficerMark = true;
  }
  LeaderId = OfficerIds[1];
  FollowInviteRight();
  // Entries 1 to 100 are kept; the count above them is the body's fault.
  if (info.Truncated) throw RangeFault("39/2: more than 100 members");
  SetRulesText(info.Rules);
  // Dates outside the calendar become 0, so the last line of this handler announces only a real
  // dissolution date.
  DissolveDate = WholeDate(info.DissolveDate);
  FoundDate = WholeDate(info.FoundDate);
  AllySwitchOff = info.AllySwitchOff;
  if (TQo_AllyListForm* allies = AllyListForm(); allies && allies->Visible) allies->UpdateButtons();
  if (actors::THumManage* people = actors::HumManage()) people->LocalPlayer().OrganName = OrgName;
  community::ShowOrganButton();
  // A shown compact friends window gains the organisation tab.
  community::ShowOrganTabIfListShown();
  chat::SetInputButton5Shown(true);
  if (DissolveDate != 0) DissolutionLine(DissolveDate);
}

void TNB_OrganManage::AskAnswered(const std::string& question, uint32_t id, uint8_t sub,
                                  const seams::TTalkPerson* speaker) {
  TargetPlayer = id;
  // Builds one callback per answer value. Each captures the id and sub number by value, because
  // another question may have changed TargetPlayer by the time it runs, and clears the pending
  // state after sending.
  const auto answer = [this, id, sub](uint8_t value) {
    return [this, id, sub, value] {
      net::SendOrganAnswer(sub, id, value);
      TargetPlayer = 0;
      Answer = 0;
    };
  };
  widgets::TalkBoxes().AskTimedBy(speaker, question, kQuestionMs, answer(1), answer(2), answer(3), speaker ? 1 : 0);
}

void TNB_OrganManage::RevInvite(const net::BodyReader& body) {
  const uint32_t inviter = net::OrganId::Decode(body).Id;
  // An unknown inviter gives an empty name; the question is still asked.
  const std::string name = KnownName(inviter).value_or(std::string());
  // The inviter in view stands beside the question.
  const actors::THumManage* people = actors::HumManage();
  const actors::THuman* figure =
      people ? people->Player(people->FindPlayerSlot(static_cast<int32_t>(inviter))) : nullptr;
  seams::TTalkPerson speaker = figure ? actors::TalkPersonOf(*figure, 2) : seams::TTalkPerson{};
  speaker.Id = inviter;
  AskAnswered(base::Big5Text("玩家 ") + name + " " + base::Big5Text("請你加入我的組織吧"), inviter, 3,
              figure ? &speaker : nullptr);
}

void TNB_OrganManage::RevInviteAnswer(const net::BodyReader& body) {
  const net::OrganAnswer answer = net::OrganAnswer::Decode(body);
  const std::string_view text = net::InviteAnswerText(answer.Value);
  // An answer value without a text of its own stays silent.
  if (text.empty()) return;
  Show(base::Big5Text("玩家 ") + KnownName(answer.Id).value_or(std::string()) + base::Big5Text(text), 1200);
}

void TNB_OrganManage::RevMemberLeft(const net::BodyReader& body) {
  const uint32_t id = net::OrganId::Decode(body).Id;
  // The member goes first, so the friend tab is refreshed from the shortened table.
  RemoveMember(id);
  community::RefreshShownFriendTab(true);
  // Below here the player himself was taken out, so the officer mark and the windows that need
  // membership go.
  if (id != OwnId()) return;
  OfficerMark = false;
  HideShown({ArmyForm(), ArmyCommand(), AllyListForm(), DonateForm(), ArmyWeaponBank()});
}

void TNB_OrganManage::RevLeaveResult(const net::BodyReader& body) {
  const net::OrganLeaveResult result = net::OrganLeaveResult::Decode(body);
  const uint32_t own = OwnId();
  Show(result.Notice(own));
  // Only a successful leave of the player himself empties the tables. The notice is built before
  // that.
  if (result.Result == 0 && result.Id == own) {
    Clear();
    chat::SetInputButton5Shown(true);
    HideShown({ArmyForm(), ArmyList()});
    community::LeaveFriendOrganTab();
    LeaveCommunityOrgTab();
  }
}

void TNB_OrganManage::RevMemberJoined(const net::BodyReader& body) {
  AddMember(net::OrganId::Decode(body).Id);
  community::RefreshShownFriendTab(false);
}

void TNB_OrganManage::RevDissolveResult(const net::BodyReader& body) {
  const net::OrganByte result = net::OrganByte::Decode(body);
  Show(net::OrganByteNotice(result));
  // Value 0 means dissolved; after any other answer the organisation stands as before.
  if (result.Value != 0) return;
  Clear();
  HideShown({ArmyForm(), ArmyList(), ArmyDuty(), ArmyWeaponInfo(), AllyListForm()});
  LeaveCommunityOrgTab();
  community::LeaveFriendOrganTab();
}

void TNB_OrganManage::RevRules(const net::BodyReader& body) { SetRulesText(net::OrganText::Decode(body).Data); }

void TNB_OrganManage::RevRulesHelp(const net::BodyReader&) { SetRulesText(RulesHelpText()); }

// A date the body does not hold whole is no date (0); the mail is kept.
void TNB_OrganManage::RevOrganMail(const net::BodyReader& body) {
  const net::OrganMail mail = net::OrganMail::Decode(body);
  community::AddOrganLetter(mail.SenderId, mail.Sent.value_or(0.0), mail.Text);
}

// A cut record at the end is not handed on.
void TNB_OrganManage::RevOrgPage(const net::BodyReader& body) {
  // The manager keeps none of these states; they are handed straight to the community window.
  const net::IdByteList states = net::IdByteList::Decode(body);
  community::RevMemberStates(states);
}

void TNB_OrganManage::RevDeputyAppointed(const net::BodyReader& body) {
  const uint32_t id = net::OrganId::Decode(body).Id;
  // Finds the first free office by its id. The slot of a free office is empty too, so the record
  // can be copied in without losing anyone.
  std::size_t office = 2;
  while (office <= kLastDeputyOffice && OfficerIds[office] != 0) ++office;
  if (office > kLastDeputyOffice) return;  // every deputy office is held
  OfficerIds[office] = id;
  // The new deputy's record leaves the ordinary places for his office.
  for (std::size_t slot = kLastDeputyOffice + 1; slot <= OrgMemberCount; ++slot) {
    // With the new deputy in slot 8 of 10, his record goes to the office, 9 and 10 move down to 8
    // and 9, slot 10 is freed and the count becomes 9.
    if (OrgMembers[slot].Id != id) continue;
    OrgMembers[office] = OrgMembers[slot];
    for (std::size_t s = slot; s < OrgMemberCount; ++s) OrgMembers[s] = OrgMembers[s + 1];
    FreeLastSlot();
    ++DeputyCount;
    break;
  }
  if (id != 0 && id == OwnId()) OfficerMark = true;
  Show(base::Big5Text("[ ") + base::CutForDisplay(OrgMembers[office].Name, 16) + base::Big5Text(" ]被任用為副組織長"),
       2500);
}

void TNB_OrganManage::RevDeputyDismissed(const net::BodyReader& body) {
  const uint32_t id = net::OrganId::Decode(body).Id;
  // An empty office also has id 0, so the search below would take it for the dismissed deputy.
  if (id == 0) return;
  std::size_t place = 2;
  while (place <= kLastDeputyOffice && OrgMembers[place].Id != id) ++place;
  if (place > kLastDeputyOffice) return;
  // The dismissed deputy becomes the last ordinary member.
  if (OrgMemberCount >= kMaxMembers) throw RangeFault("organisation member table full");
  // He is copied to the end before CloseDeputyGap overwrites his office slot; in the other order
  // his record would be lost.
  OrgMembers[++OrgMemberCount] = OrgMembers[place];
  CloseDeputyGap(place, kLastDeputyOffice);
  if (id != OwnId()) return;
  OfficerMark = false;
  HideShown({ArmyCommand(), AllyListForm()});
}

// Moves the leadership to another member. Post says where the old leader goes: 2 gives him a
// deputy office, 3 an ordinary place. The member, office and count changes must end with each
// person in one slot.
void TNB_OrganManage::RevHandOver(const net::BodyReader& body) {
  const net::OrganPost post = net::OrganPost::Decode(body);
  const uint32_t id = post.Id;
  std::size_t from = 0;
  // The search starts at 2, so a hand-over to the present leader finds nobody and changes nothing.
  for (std::size_t slot = 2; slot <= OrgMemberCount && from == 0; ++slot)
    if (id != 0 && OrgMembers[slot].Id == id) from = slot;
  if (from == 0) return;  // not a member: nothing to hand over
  // A copy, not a reference: slot 1 is overwritten two steps on and the old leader is placed only
  // later.
  const net::OrganMember oldLeader = OrgMembers[1];
  const uint32_t own = OwnId();
  OrgMembers[1] = OrgMembers[from];
  OfficerIds[1] = id;
  LeaderId = id;
  // The new leader leaves his deputy office, the deputies after him move down.
  for (std::size_t office = 2; office <= kLastHandOverOffice; ++office) {
    if (OfficerIds[office] != id) continue;
    // Say A leads and B and C hold offices 2 and 3. When B takes over with post 2, C moves to 2,
    // office 3 empties and A takes it; DeputyCount goes from 2 to 1 and back to 2.
    CloseDeputyGap(office, kLastHandOverOffice);
    break;
  }
  if (post.Post == 2) {
    // The old leader takes the first free deputy office.
    for (std::size_t office = 2; office <= kLastHandOverOffice; ++office) {
      if (OfficerIds[office] != 0) continue;
      OfficerIds[office] = oldLeader.Id;
      OrgMembers[office] = oldLeader;
      ++DeputyCount;
      break;
    }
    if (oldLeader.Id == own) HideShown({AllyListForm(), ArmyCommand()});
    // The new leader came from the ordinary members, so his old slot is now a duplicate and is
    // closed. A former deputy's slot was already closed with his office.
    if (from > kLastHandOverOffice) {
      for (std::size_t s = from; s < OrgMemberCount; ++s) OrgMembers[s] = OrgMembers[s + 1];
      FreeLastSlot();
    }
  } else if (post.Post == 3) {
    // The old leader becomes an ordinary member.
    if (from <= kLastHandOverOffice) {
      if (OrgMemberCount >= kMaxMembers) throw RangeFault("organisation member table full");
      // His successor came from an office, which leaves no ordinary slot free, so the old leader
      // is appended.
      OrgMembers[++OrgMemberCount] = oldLeader;
    } else {
      // Here the two simply change places and the count stays.
      OrgMembers[from] = oldLeader;
    }
    if (oldLeader.Id == own) {
      OfficerMark = false;
      HideShown({ArmyList(), ArmyCommand(), AllyListForm(), ArmyWeaponBank()});
    }
  }
  if (id == own) OfficerMark = true;
}

void TNB_OrganManage::RevResource(const net::BodyReader& body) {
  const net::OrganIndexValue value = net::OrganIndexValue::Decode(body);
  // Index 0 is unused; an index outside the table is ignored.
  if (value.Index >= 1 && value.Index < Resources.size()) Resources[value.Index] = value.Value;
}

void TNB_OrganManage::RevMemberValue(const net::BodyReader& body) {
  const net::MemberValue value = net::MemberValue::Decode(body);
  // Only flag 1 carries a contribution to store.
  if (value.Flag != 1) return;
  if (const std::size_t slot = FindMemberSlot(value.MemberId); slot != 0) OrgMembers[slot].Contribution = value.Value;
}

void TNB_OrganManage::RevArmyStock(const net::BodyReader& body) {
  const net::OrganIndexValue value = net::OrganIndexValue::Decode(body);
  // Two messages fill one table: 39/26 writes kinds 1 to 4 at 1 to 4, and 39/27 writes its 1 to 7
  // at 5 to 11. Index 3 of 39/27 therefore lands at 7. Other indexes are dropped.
  const std::size_t kinds = value.Sub == 26 ? 4 : 7;
  const std::size_t offset = value.Sub == 26 ? 0 : 4;
  if (value.Index >= 1 && value.Index <= kinds) ArmyStock[offset + value.Index] = value.Value;
}

void TNB_OrganManage::RevOrgName(const net::BodyReader& body) {
  OrgName = PeerText(net::OrganText::Decode(body).Data);
  // The own organisation's alliance record carries the name too and has to follow.
  OwnOrg.Name = OrgName;
  actors::THumManage* people = actors::HumManage();
  if (!people) return;
  // The fellow members on screen take the new name; without an own
  // organisation id the players of no organisation are not renamed.
  const uint32_t own = people->LocalPlayer().OrganId;
  if (own == 0) return;
  for (int32_t slot = 1; slot <= people->HighSlot(); ++slot)
    if (actors::THuman* other = people->Player(slot); other && other->OrganId == own) other->OrganName = OrgName;
}

void TNB_OrganManage::RevMemberUpdate(const net::BodyReader& body) {
  const net::MemberUpdate update = net::MemberUpdate::Decode(body);
  const std::size_t slot = FindMemberSlot(update.MemberId);
  if (slot == 0) return;
  // Only the profile is replaced; contribution, rights and army types are kept.
  net::OrganMember& member = OrgMembers[slot];
  member.Name = PeerText(update.Profile.Name);
  member.Values = update.Profile.Values;
  member.LookCode1 = update.Profile.LookCode1;
  member.LookCode5 = update.Profile.LookCode5;
  member.Text = PeerText(update.Profile.Text);
}

void TNB_OrganManage::RevByteNotice(const net::BodyReader& body) {
  Show(net::OrganByteNotice(net::OrganByte::Decode(body)));
}

void TNB_OrganManage::RevDissolveDate(const net::BodyReader& body) {
  // A date the body does not hold whole, or out of the calendar, is no date.
  DissolveDate = WholeDate(net::OrganDate::Decode(body).Date);
  DissolutionLine(DissolveDate);
}

void TNB_OrganManage::RevDeputyOffer(const net::BodyReader& body) {
  const uint32_t id = net::OrganId::Decode(body).Id;
  const std::optional<std::string> name = KnownName(id);
  // Without a known name there is nobody to show as asking, so the offer is dropped unanswered.
  if (!name) return;
  AskAnswered(*name + base::Big5Text("邀請你擔任副組織長?"), id, 14);
}

void TNB_OrganManage::RevLeaderOffer(const net::BodyReader& body) {
  const uint32_t id = net::OrganId::Decode(body).Id;
  // The name comes from the member table, so an offer from a non-member is ignored.
  const std::size_t slot = FindMemberSlot(id);
  if (slot == 0) return;
  AskAnswered(OrgMembers[slot].Name + base::Big5Text("邀請你擔任組織長?"), id, 13);
}

void TNB_OrganManage::RevMemberFlags(const net::BodyReader& body) {
  const net::MemberFlags flags = net::MemberFlags::Decode(body);
  const std::size_t slot = FindMemberSlot(flags.MemberId);
  if (slot == 0) return;
  // Kept from before the changes, so the buttons are rearranged only when the player's own invite
  // right really changed.
  const uint8_t invite = OrgMembers[slot].Rights[kInviteRight - 1];
  for (const net::MemberFlags::Pair& pair : flags.Pairs)
    if (pair.Number >= 1 && pair.Number <= 5) OrgMembers[slot].Rights[pair.Number - 1] = pair.Value == 1 ? 1 : 0;
  if (flags.MemberId == OwnId() && OrgMembers[slot].Rights[kInviteRight - 1] != invite) FollowInviteRight();
}

void TNB_OrganManage::RevPostAccepted(const net::BodyReader& body) {
  const net::OrganPost post = net::OrganPost::Decode(body);
  const std::optional<std::string> name = KnownName(post.Id);
  // Both the name and a text for the post are needed, otherwise nothing is shown.
  if (!name || post.AcceptedText().empty()) return;
  Show(*name + base::Big5Text(post.AcceptedText()), 1500);
}

void TNB_OrganManage::RevAllianceSwitch(const net::BodyReader& body) {
  const net::OrganByte value = net::OrganByte::Decode(body);
  // Any non-zero value is stored as 1, which ToggleAllySwitch relies on when it picks the
  // opposite.
  AllySwitchOff = value.Value != 0 ? 1 : 0;
  Show(net::OrganByteNotice(value));
}

void TNB_OrganManage::RevWelcome(const net::BodyReader& body) {
  if (net::OrganByte::Decode(body).Value != 1) return;
  Show(base::Big5Text("歡迎加入[ ") + OrgName + base::Big5Text(" ]"), 1500);
}

void TNB_OrganManage::RevNewLeader(const net::BodyReader& body) {
  const std::size_t slot = FindMemberSlot(net::OrganId::Decode(body).Id);
  if (slot == 0) return;
  // The two records change places, so the old leader takes the new one's slot and the count stays.
  std::swap(OrgMembers[1], OrgMembers[slot]);
  LeaderId = OrgMembers[1].Id;
  Show(base::Big5Text("組織長更新為[ ") + OrgMembers[1].Name + base::Big5Text(" ]"), 2500);
}

// Searches the other organisations only; the own one is kept apart in OwnOrg and is not found
// here. The pointer is good until AllyOrgs is changed or sorted.
const TQo_OrgData* TNB_OrganManage::FindOrg(int32_t orgId) const {
  for (const TQo_OrgData& org : AllyOrgs)
    if (org.OrgId == orgId) return &org;
  return nullptr;
}

void TNB_OrganManage::SortAllies() {
  // The own alliance's organisations first, then the larger ones; ties keep
  // the order the server gave.
  const int32_t own = OwnOrg.AllyId;
  // With own alliance 7, organisations of (alliance 7, 3 members), (none, 50) and (7, 9) come out
  // as 9, 3, 50. Without an alliance only the size counts.
  std::stable_sort(AllyOrgs.begin(), AllyOrgs.end(), [own](const TQo_OrgData& a, const TQo_OrgData& b) {
    if (own != 0 && (a.AllyId == own) != (b.AllyId == own)) return a.AllyId == own;
    return a.Members > b.Members;
  });
}

void TNB_OrganManage::RevAllianceAsk(const net::BodyReader& body) {
  const uint32_t org = net::AllianceId::Decode(body).Id;
  AllyTargetOrg = static_cast<int32_t>(org);
  const TQo_OrgData* known = FindOrg(AllyTargetOrg);
  const std::string question =
      base::Big5Text("請問是否願意與") + (known ? known->Name : std::string()) + base::Big5Text("締結同盟");
  // The answer names the asking organisation in the target id the request
  // carries; it goes out only while that organisation's leader is online.
  const auto answer = [this, org](uint8_t value) {
    return [this, org, value] {
      // Looked up anew when the answer is given, as 43/4 may have replaced the list since; a
      // pointer kept from the question could dangle.
      const TQo_OrgData* asking = FindOrg(static_cast<int32_t>(org));
      if (asking && KnownName(asking->LeaderId)) {
        net::SendAllianceAnswer(org, value);
      } else {
        Show(base::Big5Text("對方會長已離線"), 0);
      }
      TargetPlayer = 0;
      Answer = 0;
      AllyTargetOrg = 0;
    };
  };
  widgets::TalkBoxes().AskTimed(question, static_cast<int32_t>(net::kAllianceQuestionMs), 0, answer(1), answer(2),
                                answer(3), 1);
}

// Builds the notice first, because the sort below moves the entries and known would then point at
// another organisation.
void TNB_OrganManage::RevAllianceAnswer(const net::BodyReader& body) {
  const net::AllianceResult result = net::AllianceResult::Decode(body);
  if (result.AnswerText().empty()) return;
  const int32_t org = static_cast<int32_t>(result.OrganId);
  const TQo_OrgData* known = FindOrg(org);
  std::string text = known ? known->Name : std::string();
  text += " " + (known ? KnownName(known->LeaderId).value_or(std::string()) : std::string());
  text += " " + base::Big5Text(result.AnswerText());
  if (result.Answer == 1) {
    // The own number is set before the entry copies it and before SortAllies, which ranks by it.
    OwnOrg.AllyId = static_cast<int32_t>(result.AllianceNo);
    for (TQo_OrgData& entry : AllyOrgs)
      if (entry.OrgId == org && org != OwnOrg.OrgId) entry.AllyId = OwnOrg.AllyId;
    SortAllies();
  }
  Show(text, 6000);
}

void TNB_OrganManage::RevAllianceLeft(const net::BodyReader& body) {
  const net::AllianceByte result = net::AllianceByte::Decode(body);
  if (result.Value == 0 && OwnOrg.AllyId != 0) {
    // The old number is kept, since OwnOrg.AllyId is cleared before the entries are compared with
    // it. AllyOrgs leaves out the own organisation, so remaining counts the others alone.
    const int32_t ally = OwnOrg.AllyId;
    const auto remaining =
        std::count_if(AllyOrgs.begin(), AllyOrgs.end(), [ally](const TQo_OrgData& org) { return org.AllyId == ally; });
    OwnOrg.AllyId = 0;
    // The one organisation left alone ends the alliance.
    if (remaining == 1)
      for (TQo_OrgData& org : AllyOrgs)
        if (org.AllyId == ally) org.AllyId = 0;
    SortAllies();
  }
  Show(net::AllianceByteNotice(result));
}

void TNB_OrganManage::RevAllianceList(const net::BodyReader& body) {
  const net::AllianceList list = net::AllianceList::Decode(body);
  // The list replaces what was known, so an own organisation missing from it ends up with no
  // alliance.
  AllyOrgs.clear();
  OwnOrg = {};
  for (const net::AllianceList::Entry& entry : list.Entries) {
    TQo_OrgData org;
    org.AllyId = static_cast<int32_t>(entry.First);
    org.OrgId = static_cast<int32_t>(entry.Second);
    // The records read so far stay, unsorted.
    if (org.AllyId < 0 || org.OrgId < 0) throw RangeFault("43/4: a negative alliance or organisation id");
    org.LeaderId = entry.PlayerId;
    // The name in the record wins; an empty one is looked up in the world-player table and may
    // stay empty.
    org.LeaderName =
        PeerText(entry.PlayerName.empty() ? KnownName(entry.PlayerId).value_or(std::string()) : entry.PlayerName);
    // The first 14 bytes, as a member record keeps them.
    org.Name = PeerText(base::CutForWire(entry.OrganName, static_cast<int>(net::OrganMember::kKeptText)));
    org.Members = entry.Value;
    // The own organisation is known by its leader.
    if (OfficerIds[1] != 0 && org.LeaderId == OfficerIds[1]) {
      // Recognised through OfficerIds[1], so the leader must be known before this list arrives, or
      // the own organisation ends up among the others.
      OwnOrg = std::move(org);
    } else {
      AllyOrgs.push_back(std::move(org));
    }
  }
  // The whole records are kept; a cut one is the body's fault.
  if (list.Truncated) throw RangeFault("43/4: a cut alliance record");
  SortAllies();
}

void TNB_OrganManage::RevAllianceRemoved(const net::BodyReader& body) {
  const int32_t org = static_cast<int32_t>(net::AllianceId::Decode(body).Id);
  // The entry stays in the list without an alliance, and the sort then moves it behind the allies.
  for (TQo_OrgData& entry : AllyOrgs)
    if (entry.OrgId == org) entry.AllyId = 0;
  SortAllies();
}

void TNB_OrganManage::RevAllianceRefusal(const net::BodyReader& body) {
  Show(net::AllianceByteNotice(net::AllianceByte::Decode(body)));
}

// Binds the organisation and alliance messages to their handlers. The receivers keep a reference
// to the manager, so it must live as long as they can be called.
void RegisterGuildMessages(net::TFConnect& connect, TNB_OrganManage& manager) {
  using Handler = void (TNB_OrganManage::*)(const net::BodyReader&);
  const auto on = [&connect, &manager](uint8_t group, int sub, Handler handler) {
    connect.RegisterReceiver(group, sub,
                             [&manager, handler](const net::BodyReader& body) { (manager.*handler)(body); });
  };
  // The member list follows the table's changes while it is shown.
  const auto listed = [&connect, &manager](int sub, Handler handler) {
    connect.RegisterReceiver(net::MsgOrganization, sub, [&manager, handler](const net::BodyReader& body) {
      (manager.*handler)(body);
      // Runs after the handler, so the windows read the changed table. A handler that throws skips
      // it.
      if (TQo_ArmyList* list = ArmyList(); list && list->Visible) list->Refresh();
      if (TQo_ArmyForm* form = ArmyForm(); form && form->Visible) form->UpdateMainButtons();
    });
  };
  on(net::MsgOrganization, 1, &TNB_OrganManage::RevCreateResult);
  connect.RegisterReceiver(net::MsgOrganization, 2, [&manager](const net::BodyReader& body) {
    manager.RevOrgInfo(body);
    // The buttons depend on offices and dates that RevOrgInfo has just stored.
    if (TQo_ArmyForm* form = ArmyForm(); form && form->Visible) form->UpdateMainButtons();
    community::LoadOrganUnread();
  });
  on(net::MsgOrganization, 3, &TNB_OrganManage::RevInvite);
  on(net::MsgOrganization, 4, &TNB_OrganManage::RevInviteAnswer);
  on(net::MsgOrganization, 5, &TNB_OrganManage::RevOrganMail);
  listed(6, &TNB_OrganManage::RevMemberLeft);
  on(net::MsgOrganization, 7, &TNB_OrganManage::RevLeaveResult);
  listed(8, &TNB_OrganManage::RevMemberJoined);
  on(net::MsgOrganization, 10, &TNB_OrganManage::RevDissolveResult);
  on(net::MsgOrganization, 11, &TNB_OrganManage::RevRules);
  listed(12, &TNB_OrganManage::RevDeputyAppointed);
  listed(13, &TNB_OrganManage::RevDeputyDismissed);
  listed(14, &TNB_OrganManage::RevHandOver);
  on(net::MsgOrganization, 21, &TNB_OrganManage::RevResource);
  listed(23, &TNB_OrganManage::RevMemberValue);
  for (int sub : {26, 27}) listed(sub, &TNB_OrganManage::RevArmyStock);
  on(net::MsgOrganization, 33, &TNB_OrganManage::RevOrgName);
  on(net::MsgOrganization, 60, &TNB_OrganManage::RevMemberUpdate);
  for (int sub : {15, 22, 29}) on(net::MsgOrganization, sub, &TNB_OrganManage::RevByteNotice);
  connect.RegisterReceiver(net::MsgOrganization, 16, [&manager](const net::BodyReader& body) {
    manager.RevDissolveDate(body);
    if (TQo_ArmyForm* form = ArmyForm()) form->UpdateMainButtons();
  });
  on(net::MsgOrganization, 17, &TNB_OrganManage::RevRulesHelp);
  connect.RegisterReceiver(net::MsgOrganization, 40, [](const net::BodyReader&) {
    if (TQo_ArmyCreateForm* form = ArmyCreateForm()) form->Show();
  });
  on(net::MsgOrganization, 61, &TNB_OrganManage::RevOrgPage);
  on(net::MsgOrganization, 18, &TNB_OrganManage::RevDeputyOffer);
  on(net::MsgOrganization, 19, &TNB_OrganManage::RevLeaderOffer);
  connect.RegisterReceiver(net::MsgOrganization, 20,
                           [](const net::BodyReader&) { Show(base::Big5Text("組織信箱已滿!!"), 1200); });
  on(net::MsgOrganization, 24, &TNB_OrganManage::RevMemberFlags);
  on(net::MsgOrganization, 25, &TNB_OrganManage::RevPostAccepted);
  on(net::MsgOrganization, 62, &TNB_OrganManage::RevWelcome);
  on(net::MsgOrganization, 63, &TNB_OrganManage::RevNewLeader);
  const auto emblems = [&connect, &manager](int sub, void (TOrgEmblems::*handler)(const net::BodyReader&)) {
    connect.RegisterReceiver(net::MsgOrganization, sub,
                             [&manager, handler](const net::BodyReader& body) { (manager.Emblems.*handler)(body); });
  };
  connect.RegisterReceiver(net::MsgOrganization, 9, [&manager](const net::BodyReader& body) {
    // The emblem store has no access to the manager, so the own organisation's name is passed in
    // for it to write.
    manager.Emblems.RevHumanOrgs(body, manager.OrgName);
  });
  emblems(30, &TOrgEmblems::RevOwnEmblem);
  emblems(31, &TOrgEmblems::RevEmblemVersions);
  emblems(32, &TOrgEmblems::RevEmblems);
  emblems(34, &TOrgEmblems::RevForcedEmblem);
  // The alliance window follows the list while it is shown.
  const auto allied = [&connect, &manager](uint8_t group, int sub, Handler handler, bool refill) {
    connect.RegisterReceiver(group, sub, [&manager, handler, refill](const net::BodyReader& body) {
      (manager.*handler)(body);
      TQo_AllyListForm* allies = AllyListForm();
      if (!allies || !allies->Visible) return;
      // A handler that changes the list needs its rows rebuilt; the switch only affects the
      // buttons.
      if (refill) {
        allies->FillList();
      } else {
        allies->UpdateButtons();
      }
    });
  };
  allied(net::MsgOrganization, 28, &TNB_OrganManage::RevAllianceSwitch, false);
  on(net::MsgAlliance, 1, &TNB_OrganManage::RevAllianceAsk);
  for (const auto& [sub, handler] :
       {std::pair{2, &TNB_OrganManage::RevAllianceAnswer}, std::pair{3, &TNB_OrganManage::RevAllianceLeft},
        std::pair{4, &TNB_OrganManage::RevAllianceList}, std::pair{5, &TNB_OrganManage::RevAllianceRemoved}})
    allied(net::MsgAlliance, sub, handler, true);
  on(net::MsgAlliance, 6, &TNB_OrganManage::RevAllianceRefusal);
  // Only leaving the alliance moves the input bar off its channel: a list
  // that misses the own organisation holds no alliance either.
  connect.RegisterEpilogue(net::MsgAlliance, 3, [&manager] {
    // The handler of 43/3 clears AllyId only on success, so a refused leave keeps the channel.
    if (manager.OwnOrg.AllyId == 0) chat::LeaveAllianceChannel();
  });
}

TNB_OrganManage& InstallGuildSeams(base::ServiceSet& seams, net::TFConnect& connect, platform::FileSystem* files) {
  // The set owns the manager and offers it under both interfaces. It is made before the
  // registrations, which take references to it and to its castle and royale parts.
  TNB_OrganManage& manager = seams.Own<seams::Guild, seams::GuildItemWindows>(std::make_unique<TNB_OrganManage>(files));
  RegisterGuildMessages(connect, manager);
  RegisterSiegeHandlers(connect, manager.Castle, manager.Royale);
  RegisterOrganWorkMessages(connect);
  return manager;
}

uint8_t FirstArmyType(const net::OrganMember& member) {
  // The lowest of the four types with a non-zero entry wins; 0 means the member has none.
  for (uint8_t k = 1; k <= 4; ++k)
    if (member.ArmyType[k] != 0) return k;
  return 0;
}

}  // namespace guild
