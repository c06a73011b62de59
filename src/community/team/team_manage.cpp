/*
 * Keeps the party teams of the players in view in step with the server, and puts the questions
 * that come before a team is formed. Asking or inviting only checks conditions on this side,
 * starts a walk and sends a request; teams change when the server's messages reach the receivers
 * bound in RegisterTeamMessages. A team's table lives with its leader: it is altered there first
 * and then copied to the members who can be found. Because a player out of view has no object
 * here, handlers look people up anew by id and slot and pass over those who are missing. The
 * manager must exist before team messages arrive, or most of them are logged and dropped, while
 * the two question boxes enter themselves in file-wide pointers when they are built.
 */
#include "community/team/team_manage.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>

#include "actors/figures/talk_person.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/persons/map_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "community/player_menu.h"
#include "community/team/partner_menus.h"
#include "community/team/team_form.h"
#include "events/event_entry.h"
#include "gamedb/game_tables.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/traffic/traffic_tool.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/text/message_markup.h"
#include "world/map_object.h"

namespace community {
namespace {

// Owns the manager that MakeTeamManage builds. currentManager below only points, and is what
// TeamManage() hands out, so it is nullptr until a manager has been constructed.
std::unique_ptr<TNB_TeamManage> theManager;
TNB_TeamManage* currentManager = nullptr;
// Both boxes are of one class; the constructor's flag decides which of these two pointers a box
// fills. Neither pointer owns its box.
TNB_AskTeamMenu* askMenu = nullptr;
TNB_AskTeamMenu* inviteMenu = nullptr;

constexpr uint8_t kTeamManageNoTeam = 0, kTeamManageLeader = 1, kTeamManageMember = 2;
constexpr uint8_t kOnVehicle = 2;
// A FightState of 4 is reported as watching; other values except 0 count as being in a fight.
constexpr uint8_t kWatching = 4;
// CheckTimeout closes the box once more than this has passed, so at 4999 ms it still stands and at
// 5000 ms it goes.
constexpr uint32_t kTimeoutMs = 4999;
constexpr int kChatKind = 10, kChatColour = 255;

using widgets::Notice;

actors::THumManage* People() { return actors::HumManage(); }

player::TPlayer* TeamManageLocal() {
  actors::THumManage* people = People();
  return people ? &player::LocalPlayerOf(*people) : nullptr;
}

// 0 means there is no local player. Callers therefore test an id for 0 before comparing it with
// this, or an empty id would pass for the player's own.
uint32_t TeamManageLocalId() {
  const player::TPlayer* me = TeamManageLocal();
  return me ? static_cast<uint32_t>(me->Id) : 0;
}

// Slot 0 is the local player and a negative slot is nobody, so the -1 from EntrySlot or
// SlotOfPlayer ends in nullptr here.
player::TBasePlayer* AtSlot(int32_t slot) {
  actors::THumManage* people = People();
  if (!people || slot < 0) return nullptr;
  if (slot == 0) return TeamManageLocal();
  return dynamic_cast<player::TBasePlayer*>(people->Player(slot));
}

// 0 stands for "not found" here although AtSlot reads 0 as the local player. A result must be
// tested for > 0 before it goes to AtSlot, as InView does.
int32_t SlotOf(uint32_t id) {
  actors::THumManage* people = People();
  return people && id != 0 ? people->FindPlayerSlot(static_cast<int32_t>(id)) : 0;
}

player::TBasePlayer* InView(uint32_t id) {
  const int32_t slot = SlotOf(id);
  return slot > 0 ? AtSlot(slot) : nullptr;
}

// The local player for his own id, else the player in view.
player::TBasePlayer* Present(uint32_t id) {
  if (id != 0 && id == TeamManageLocalId()) return TeamManageLocal();
  return InView(id);
}

// The way back from AtSlot: 0 for the local player and -1 for nullptr, which ClearTeam then
// ignores.
int32_t SlotOfPlayer(const player::TBasePlayer* p) {
  if (!p) return -1;
  if (p == TeamManageLocal()) return 0;
  return SlotOf(static_cast<uint32_t>(p->Id));
}

bool Fishing(const actors::THuman& p) { return p.Fishing != 0 || p.FishState != 0; }

// The first activity that applies supplies the text; nullopt means the person is free.
std::optional<const char*> TargetBusyText(const actors::THuman& p) {
  if (Fishing(p)) return "對方釣魚中";
  if (p.AutoGathering != 0) return "對方自動採集中";
  if (p.Digging != 0) return "對方挖掘中";
  return std::nullopt;
}

// A bath seat is known of every player in view; the hot spring only of the
// local player.
bool Bathing(const actors::THuman& p) {
  if (p.Bathing != 0) return true;
  const auto* player = dynamic_cast<const player::TPlayer*>(&p);
  return player && player->InHotSpring != 0;
}

bool OnVehicle(const actors::THuman& p) { return p.VehicleState == kOnVehicle; }

// nullptr unless the state says he is on a vehicle and the object really is a traffic tool, so
// callers need only this one test.
player::KP_TTrafficTool* VehicleOf(const actors::THuman& p) {
  return OnVehicle(p) ? dynamic_cast<player::KP_TTrafficTool*>(p.Vehicle) : nullptr;
}

// The capacity counts the owner too, which is why callers compare it with TeamMemberCount + 1.
// Without a vehicle it is 0.
uint8_t SeatsOf(const actors::THuman& p) {
  const player::KP_TTrafficTool* v = VehicleOf(p);
  return v ? v->RiderCapacity : 0;
}

// Ids from 4500001 to 9000000 are folded back before the range test: 4500150 becomes 150 and is
// reserved, while 9000000 becomes 0 and is not.
bool Reserved(uint32_t id) {
  uint32_t n = id;
  if (n >= 4500001 && n <= 9000000) n %= 4500000;
  return n >= 100 && n <= 500;
}

uint16_t Scene() {
  const actors::THumManage* people = People();
  return people ? static_cast<uint16_t>(people->CurrentScene) : 0;
}

std::string NameAtSlot(int32_t slot) {
  const player::TBasePlayer* p = slot >= 0 ? AtSlot(slot) : nullptr;
  return p ? p->Name : std::string();
}

// Takes text that is already Big5, so callers wrap their literals in Big5Text before joining them
// to a name.
void TeamLine(uint32_t speaker, const std::string& big5, int32_t ms) {
  Notice(big5, ms);
  chat::AddTalkLine(static_cast<int32_t>(speaker), big5, kChatKind, kChatColour);
}

// The block the members copy: leader id, table and count. The pending id
// stays with each player: only the server's 13/7 and 13/8 to him set it.
void CopyBlock(player::TBasePlayer& to, const player::TBasePlayer& from) {
  // TeamState is not part of the block. Someone new to a team must have it set by the caller as
  // well.
  to.LeaderId = from.LeaderId;
  to.TeamMembers = from.TeamMembers;
  to.TeamMemberCount = from.TeamMemberCount;
}

// Complements ClearTeam, which leaves the table and the pending id alone. This one leaves
// TeamState alone, so ending a membership fully takes both.
void ZeroBlock(player::TBasePlayer& p) {
  p.LeaderId = 0;
  p.TeamLinkId = 0;
  p.TeamMembers = {};
  p.TeamMemberCount = 0;
}

// The slot ClearTeam takes for a table entry: 0 only for the local player; a
// member listed while out of view has no slot and is left alone.
int32_t EntrySlot(const player::TTeamMember& entry) {
  if (entry.Id != 0 && entry.Id == TeamManageLocalId()) return 0;
  return entry.Slot != 0 ? static_cast<int32_t>(entry.Slot) : -1;
}

// A stored slot of 0 is ambiguous, so the id is looked at first: own id with slot 0 gives the
// local player, another id with slot 0 gives nullptr because he was out of view when listed.
player::TBasePlayer* EntryPlayer(const player::TTeamMember& entry) {
  if (entry.Id != 0 && entry.Id == TeamManageLocalId()) return TeamManageLocal();
  return entry.Slot != 0 ? AtSlot(static_cast<int32_t>(entry.Slot)) : nullptr;
}

// The walk towards the person; false when no path leads there.
bool WalkTowards(const actors::THuman& target) {
  player::TPlayer* me = TeamManageLocal();
  if (!me) return false;
  if (!me->CanWalkTo(target.TargetX, target.TargetY)) return false;
  me->WalkToMapPoint(target.TargetX, target.TargetY);
  return true;
}

// Holds is true when the action must be refused; Text and Ms are then handed to Notice.
struct TCheck {
  bool Holds;
  const char* Text;
  int32_t Ms;
};

// Shows one notice only, so the order of the list decides which reason the player reads. The whole
// list is evaluated before the loop starts: an entry cannot rely on an earlier one having stopped
// it, and every pointer used in it must be checked beforehand.
bool FirstRefusal(std::initializer_list<TCheck> checks) {
  for (const TCheck& check : checks) {
    if (!check.Holds) continue;
    Notice(check.Text, check.Ms);
    return true;
  }
  return false;
}

// Without the game tables no flag is set, so a scene is not barred on their account.
uint8_t SceneFlags(uint16_t scene) {
  const gamedb::TGameTables* tables = actors::Tables();
  return tables ? tables->SceneData.FlagsOf(scene) : 0;
}

}  // namespace

TNB_TeamManage* TeamManage() { return currentManager; }
TNB_AskTeamMenu* AskTeamMenu() { return askMenu; }
TNB_AskTeamMenu* InviteTeamMenu() { return inviteMenu; }

// Later calls return the same manager; it is built on the first call only.
TNB_TeamManage& MakeTeamManage() {
  if (!theManager) theManager = std::make_unique<TNB_TeamManage>();
  return *theManager;
}

TNB_TeamManage::TNB_TeamManage() { currentManager = this; }
TNB_TeamManage::~TNB_TeamManage() {
  // Compared first, so that destroying an older manager does not wipe the pointer to a newer one.
  if (currentManager == this) currentManager = nullptr;
}

// Asks to join the target's team. Only a player without a team may ask, and a target out of view
// ends the call without a notice.
void TNB_TeamManage::RequestTeam(uint32_t targetId) {
  player::TPlayer* me = TeamManageLocal();
  actors::THumManage* people = People();
  const int32_t slot = SlotOf(targetId);
  player::TBasePlayer* target = slot > 0 ? AtSlot(slot) : nullptr;
  if (!me || !people || !target || me->TeamState != kTeamManageNoTeam) return;
  const uint16_t scene = Scene();
  const bool targetOnVehicle = OnVehicle(*target);
  // The seat check adds 1 because TeamMemberCount leaves the leader out. With four seats, a leader
  // with two members gives 2 + 1 = 3 and passes; with three members it gives 4 and is refused.
  if (FirstRefusal({
          {(SceneFlags(scene) & 0x10) != 0, "此場景無法組隊", 1200},
          {scene == 10079 || scene == 10095, "此場景無法組隊", 1200},
          {me->StallOpen(), "擺攤中,不可組隊", 1500},
          {Fishing(*me), "正在釣魚中，取消動作", 2000},
          {me->AutoGathering != 0, "自動採集中，取消動作", 2000},
          {me->Digging != 0, "挖掘中，取消動作", 2000},
          {Bathing(*target), "對方洗澡中，取消動作", 2000},
          {Bathing(*me), "洗澡中，取消動作", 2000},
          {Fishing(*target), "對方釣魚中", 2000},
          {target->AutoGathering != 0, "對方自動採集中", 2000},
          {target->Digging != 0, "對方挖掘中", 2000},
          {target->EventBusy != 0, "對方忙碌中，無法執行此項動作", 1500},
          {target->StallOpen(), "擺攤中,不可組隊", 1500},
          {targetOnVehicle && me->Riding != 0, "騎乘夥伴無法使用交通工具", 1500},
          {targetOnVehicle && target->TeamMemberCount + 1 >= SeatsOf(*target), "乘載人數已達上限", 1500},
          {target->FightState == kWatching, "對方在觀戰中,無法加入", 1500},
          {target->FightState != 0 && target->FightState != kWatching, "對方在戰鬥中,無法加入", 1500},
          {me->Garrisoned, "駐紮中不能加入他人隊伍", 1500},
          {Reserved(targetId), "你不可以和祂組隊", 1500},
          {OnVehicle(*me), "請先取消交通工具", 1500},
      }))
    return;
  // Cleared before the walk is tried, so that when no path is found a late answer from an earlier
  // target no longer matches in RevRequestAnswer.
  TargetId = 0;
  const actors::THuman* goal = target;
  int32_t goalSlot = slot;
  if (target->TeamState == kTeamManageMember) {
    // A member's team is asked through its leader, who must be in view.
    goalSlot = SlotOf(static_cast<uint32_t>(target->LeaderId));
    goal = goalSlot > 0 ? AtSlot(goalSlot) : nullptr;
    if (!goal) return;
  }
  // The request goes out only when a path exists; the walk has then begun, and the message does
  // not wait for it to end.
  if (!WalkTowards(*goal)) return Notice("無法組隊!!", 1500);
  // Remembers the slot of the person really asked, the leader where the target was a member,
  // because RevRequestAnswer takes the name from it.
  AskedSlot = goalSlot;
  TargetId = static_cast<uint32_t>(goal->Id);
  if (TargetId != 0) net::SendTeamId(1, TargetId);
}

// A leader may invite and so may a player without a team, who has yet to get his first member; a
// member may not.
void TNB_TeamManage::InviteToTeam(uint32_t targetId) {
  player::TPlayer* me = TeamManageLocal();
  const int32_t slot = SlotOf(targetId);
  player::TBasePlayer* target = slot > 0 ? AtSlot(slot) : nullptr;
  if (!me || !target || me->TeamState == kTeamManageMember) return;
  const uint16_t scene = Scene();
  const std::optional<const char*> busy = TargetBusyText(*target);
  // busy.value_or is needed because the entry's text is built even when the target is not busy and
  // busy holds nothing. The seat check is made on the inviter's own vehicle here, since the target
  // would be the one to board.
  if (FirstRefusal({
          {scene == 10079 || scene == 10095, "此場景無法組隊", 1200},
          {Fishing(*me), "正在釣魚中，取消動作", 2000},
          {me->AutoGathering != 0, "自動採集中，取消動作", 2000},
          {me->Digging != 0, "挖掘中，取消動作", 2000},
          {Bathing(*target), "對方洗澡中，取消動作", 2000},
          {Bathing(*me), "洗澡中，取消動作", 2000},
          {me->StallOpen(), "擺攤中,不可組隊", 1500},
          {busy.has_value(), busy.value_or(""), 2000},
          {target->EventBusy != 0, "對方忙碌中，無法執行此項動作", 1500},
          {target->StallOpen(), "擺攤中,不可組隊", 1500},
          {OnVehicle(*target), "該玩家已乘坐交通工具", 1500},
          {OnVehicle(*me) && target->Riding != 0, "該玩家已騎乘夥伴", 1500},
          {target->FightState == kWatching, "對方在觀戰中,無法加入", 1500},
          {target->FightState != 0 && target->FightState != kWatching, "對方在戰鬥中,無法加入", 1500},
          {target->Garrisoned, "不能邀請駐紮中的玩家", 1500},
          {Reserved(targetId), "你不可以和祂組隊", 1500},
          {OnVehicle(*me) && me->TeamMemberCount + 1 >= SeatsOf(*me), "乘載人數已達上限", 1500},
      }))
    return;
  TargetId = 0;
  // A player with a team already gets nothing; the server's code 6 says why.
  if (target->TeamState != kTeamManageNoTeam) return;
  if (!WalkTowards(*target)) return Notice("無法組隊!!", 1500);
  AskedSlot = slot;
  TargetId = targetId;
  net::SendTeamId(7, TargetId);
}

// Ends the membership of one player. His table is left standing, as is the table of his leader, so
// RevLeave can call this for entry after entry while still reading the leader's list.
void TNB_TeamManage::ClearTeam(int32_t slot) {
  player::TBasePlayer* p = AtSlot(slot);
  if (!p) return;
  p->TeamState = kTeamManageNoTeam;
  p->LeaderId = 0;
  p->TeamMemberCount = 0;
  p->HideTeamSign();
  p->ShowMainPartnerOnly();
  // Partner numbers run from 1 and are turned into rows; row 0 means no such partner. The
  // followers are set on their owner's spot, so none stays behind where it last stood.
  for (uint8_t number = 1; number <= p->PartnerCount; ++number) {
    const uint8_t row = p->FindPartnerByNo(number);
    if (row == 0) continue;
    if (actors::TFollowNpc* follower = p->Followers[row].get()) {
      follower->MapX = p->MapX;
      follower->MapY = p->MapY;
    }
  }
}

// Adds one member to the leader's table and brings him to the leader. It needs both people to be
// present, unlike RevTeamList, which also lists members who are out of view.
void TNB_TeamManage::RevJoin(uint32_t leaderId, uint32_t memberId) {
  player::TBasePlayer* leader = Present(leaderId);
  player::TBasePlayer* member = nullptr;
  if (memberId != 0 && memberId == TeamManageLocalId()) {
    member = TeamManageLocal();
  } else if ((member = InView(memberId))) {
    if (const std::optional<const char*> busy = TargetBusyText(*member)) return Notice(*busy, 2000);
  }
  // Three members besides the leader is the limit, and the count is tested before it is raised.
  // With two members the new one gets entry 3; a further join is dropped without touching the
  // table.
  if (!leader || !member || leader->TeamMemberCount >= 3) return;
  const uint8_t count = ++leader->TeamMemberCount;
  leader->LeaderId = static_cast<int32_t>(leaderId);
  const int32_t memberSlot = SlotOfPlayer(member);
  // The local player is stored with slot 0, and EntryPlayer recognises him by his id instead.
  leader->TeamMembers[count] = {memberId, static_cast<uint32_t>(memberSlot > 0 ? memberSlot : 0)};
  leader->TeamState = kTeamManageLeader;
  leader->ShowMainPartnerOnly();
  // Runs over all members and not just the new one, because those who joined earlier hold copies
  // with the old count.
  for (uint8_t k = 1; k <= count; ++k) {
    player::TBasePlayer* p = EntryPlayer(leader->TeamMembers[k]);
    if (!p) continue;
    p->TeamState = kTeamManageMember;
    CopyBlock(*p, *leader);
  }
  member->ShowMainPartnerOnly();
  // Marks the current path as finished; otherwise the member would go on walking it from the
  // leader's position.
  member->PathPos = member->PathLen;
  member->MapX = member->TargetX = leader->MapX;
  member->MapY = member->TargetY = leader->MapY;
  actors::THumManage* people = People();
  world::TMap* map = people ? people->Map() : nullptr;
  // The view is centred before the screen position is worked out, since that position depends on
  // ViewX and ViewY. With the leader at MapX 1000 and ViewX at 600, the member is drawn at 400.
  if (member == TeamManageLocal() && map) map->CenterView(member->MapX, member->MapY);
  member->ScreenX = leader->MapX - (map ? map->ViewX : 0);
  member->ScreenY = leader->MapY - (map ? map->ViewY : 0);
  player::TPlayer* me = TeamManageLocal();
  // Comes after the copying, so the local player's LeaderId is already right when he is the one
  // who has just joined, and he gets the welcome line too.
  if (me && me->LeaderId == static_cast<int32_t>(leaderId)) {
    const std::string name = member == me ? me->Name : actors::CachedName(memberId).value_or(std::string());
    TeamLine(memberId, base::Big5Text("歡迎 [") + name + base::Big5Text("] 加入本隊伍中"), 2000);
  }
  // The leave receiver sets this back to 1 once the local player is without a team.
  if (leader == me) base::Service<seams::Hud>().SetTargetKind(2);
  // The leader boards his vehicle again, which seats his party.
  if (player::KP_TTrafficTool* vehicle = VehicleOf(*leader)) vehicle->BoardRider(*leader);
}

// Rebuilds whole teams from the server's list, replacing each table instead of adding to it. A
// team whose leader is not present is skipped entirely, because there is no one to hold its table.
void TNB_TeamManage::RevTeamList(const net::BodyReader& body) {
  const net::TeamList list = net::TeamList::Decode(body);
  player::TBasePlayer* last = nullptr;
  for (const net::TeamList::Team& team : list.Teams) {
    player::TBasePlayer* leader = Present(team.LeaderId);
    if (!leader) continue;
    last = leader;
    leader->TeamState = kTeamManageLeader;
    leader->LeaderId = static_cast<int32_t>(team.LeaderId);
    leader->TeamMembers = {};
    leader->TeamMemberCount = static_cast<uint8_t>(team.Members.size());
    for (size_t k = 0; k < team.Members.size(); ++k) {
      const uint32_t id = team.Members[k];
      const int32_t slot = id == TeamManageLocalId() ? 0 : SlotOf(id);
      // Entries start at 1, so the first id goes to entry 1. Slot 0 covers both the local player
      // and a member out of view; the id is kept in either case.
      leader->TeamMembers[k + 1] = {id, static_cast<uint32_t>(slot)};
    }
    leader->ShowMainPartnerOnly();
    // A second pass, because CopyBlock takes the whole table and it must be filled completely
    // before the first member copies it.
    for (uint32_t id : team.Members) {
      player::TBasePlayer* p = Present(id);
      if (!p) continue;
      p->TeamState = kTeamManageMember;
      CopyBlock(*p, *leader);
      for (auto& follower : p->Followers)
        if (follower) follower->Shown = 0;
    }
  }
  if (last)
    if (player::KP_TTrafficTool* vehicle = VehicleOf(*last)) vehicle->SeatRiders(*last);
  // A team of more than three, or a cut record, ends the list there: the
  // teams before it stay.
  if (list.Truncated) throw RangeFault("13/6: a team of more than three members or cut short");
}

// Handles two events with one message: if the id is the leader's the team is dissolved, otherwise
// one member is taken out and the rest are kept.
void TNB_TeamManage::RevLeave(uint32_t id) {
  player::TPlayer* me = TeamManageLocal();
  if (!me) return;
  const uint32_t own = TeamManageLocalId();
  player::TBasePlayer* leader = nullptr;
  if (id == own) {
    // Leaving lets the map take clicks again even while the order menu was open.
    if (TNB_FNpcTeamMenu* orders = FNpcTeamMenu()) orders->IsOpen = 0;
    // The leader has to be found first, as his table is the one to change. When the local player
    // leads, he is used directly without a search by id.
    leader = me->TeamState == kTeamManageLeader ? me : Present(static_cast<uint32_t>(me->LeaderId));
  } else if (player::TBasePlayer* h = InView(id)) {
    if (h->TeamState == kTeamManageLeader)
      leader = h;
    else if (static_cast<uint32_t>(h->LeaderId) == own && own != 0)
      leader = me;
    else
      leader = InView(static_cast<uint32_t>(h->LeaderId));
  }
  if (!leader) return;
  // Worked out now because ClearTeam and ZeroBlock below set LeaderId to 0, after which the
  // comparison would fail.
  const bool localInTeam = me->LeaderId != 0 && me->LeaderId == leader->Id;
  if (static_cast<uint32_t>(leader->Id) == id) {
    if (localInTeam) TeamLine(id, leader->Name + base::Big5Text("解散隊伍"), 1200);
    // The passengers get off while the team is still filled in, before the members are cleared.
    if (player::KP_TTrafficTool* vehicle = VehicleOf(*leader)) vehicle->UnseatPassengers(*leader);
    // Members go first and the leader last: the loop's bound is the leader's own count, which
    // ClearTeam sets to 0.
    for (uint8_t k = 1; k <= leader->TeamMemberCount && k <= 3; ++k) ClearTeam(EntrySlot(leader->TeamMembers[k]));
    ClearTeam(SlotOfPlayer(leader));
    if (localInTeam) ZeroBlock(*me);
    ZeroBlock(*leader);
    return;
  }
  // Everyone gets off, and those who remain are seated again at the end from the shortened table.
  if (player::KP_TTrafficTool* vehicle = VehicleOf(*leader)) vehicle->UnseatPassengers(*leader);
  if (me->TeamLinkId == id) me->TeamLinkId = 0;
  // Stays 0 when the table does not hold the id, which is unambiguous because entries start at 1.
  int index = 0;
  for (uint8_t k = 1; k <= leader->TeamMemberCount && k <= 3; ++k)
    if (leader->TeamMembers[k].Id == id) index = k;
  // The farewell is written before the table closes up, as the name is found through the slot
  // stored in the entry.
  if (localInTeam) {
    if (id == own)
      TeamLine(id, me->Name + base::Big5Text("離開隊伍"), 1200);
    else if (index != 0 && AtSlot(static_cast<int32_t>(leader->TeamMembers[index].Slot)))
      TeamLine(id, NameAtSlot(static_cast<int32_t>(leader->TeamMembers[index].Slot)) + base::Big5Text("離開隊伍"),
               1200);
  }
  // A member the leader's table does not hold lowers no count.
  if (index != 0) {
    // A copy, because the shift overwrites the entry. If B leaves A, B, C, then index is 2: C
    // moves from entry 3 to entry 2, entry 3 is emptied and the count falls from 3 to 2.
    const player::TTeamMember gone = leader->TeamMembers[index];
    ClearTeam(EntrySlot(gone));
    for (int k = index; k < 3; ++k) leader->TeamMembers[k] = leader->TeamMembers[k + 1];
    leader->TeamMembers[3] = {};
    --leader->TeamMemberCount;
    if (gone.Id == own) ZeroBlock(*me);
    // A leader without members has no team left, so he returns to the teamless state as well.
    if (leader->TeamMemberCount == 0) ClearTeam(SlotOfPlayer(leader));
  }
  for (uint8_t k = leader->TeamMemberCount + 1; k <= 3; ++k) leader->TeamMembers[k] = {};
  // The remaining members still hold the longer table, so the shortened one is copied to each who
  // can be found.
  for (uint8_t k = 1; k <= leader->TeamMemberCount; ++k)
    if (player::TBasePlayer* p = EntryPlayer(leader->TeamMembers[k])) CopyBlock(*p, *leader);
  if (leader->TeamMemberCount > 0)
    if (player::KP_TTrafficTool* vehicle = VehicleOf(*leader)) vehicle->SeatRiders(*leader);
  // Applies only when the local player himself has left as a member; a dissolved team returned
  // earlier. The flag is dropped before sending, so it cannot cause the two messages a second
  // time.
  if (id == own && (Scene() == 10136 || me->StageEventOn)) {
    me->StageEventOn = false;
    net::FConnect().SendMsg(net::MsgActivity, 5, 0);
    net::FConnect().SendMsg(net::MsgActivity, 6, 0);
  }
}

void TNB_TeamManage::RevFanMark(const net::BodyReader& body) {
  for (uint32_t id : net::IdList::Decode(body).Ids) {
    player::TBasePlayer* p = Present(id);
    if (!p || p->TeamState == kTeamManageNoTeam) continue;
    player::TBasePlayer* leader = Present(static_cast<uint32_t>(p->LeaderId));
    if (!leader) continue;
    // Signs on the leader's listed members are taken off before the new bearer gets his, so that
    // the mark moves from one member to another instead of being shown on both.
    for (uint8_t k = 1; k <= leader->TeamMemberCount && k <= 3; ++k)
      if (player::TBasePlayer* m = EntryPlayer(leader->TeamMembers[k])) m->HideTeamSign();
    p->ShowTeamSign();
  }
}

void TNB_TeamManage::RevClearFanMark(uint32_t id) {
  if (player::TBasePlayer* p = Present(id)) p->HideTeamSign();
}

// Codes 4 and 5 take their wording from the current scene and stay silent outside the two kinds of
// scene tested here. Unknown codes are ignored.
void TNB_TeamManage::RevRefusal(uint8_t code) {
  const uint16_t scene = Scene();
  const bool arena = scene == 10991, tower = scene >= 12921 && scene <= 12934;
  switch (code) {
    case 1:
      return Notice("對方對伍人數己滿", 1200);
    case 2:
      return Notice("本隊人數己滿", 1200);
    case 3:
      return Notice("該玩家忙碌中,暫無法組隊", 1200);
    case 4:
      if (arena) return Notice("不可與戰勝場次比自己多的玩家組隊喔!", 2000);
      if (tower) return Notice("你在試煉之塔挑戰的樓層低於此隊伍!無法與本隊伍組隊。", 2000);
      return;
    case 5:
      if (arena) return Notice("不可讓戰勝場次比自己低的人入隊喔!", 2000);
      if (tower) return Notice("對方在試煉之塔挑戰的樓層低於本隊伍，因此無法入隊。", 2000);
      return;
    case 6:
      return Notice("對方已有隊伍，無法邀請加入", 2000);
    default:
      return;
  }
}

void TNB_TeamManage::RevRequestAnswer(uint8_t answer, uint32_t id) {
  if (askMenu) askMenu->Answer = answer;
  // An answer from someone other than the person last asked brings up no notice. The values match
  // those SendAnswer uses: 1 agreed, 2 refused, 3 no reply in time.
  if (id != TargetId) return;
  const char* tail = answer == 1 ? "同意你的加入" : answer == 2 ? "拒絕你的加入" : answer == 3 ? "無回應" : nullptr;
  if (tail) Notice(NameAtSlot(AskedSlot) + base::Big5Text(tail), 1000);
}

void TNB_TeamManage::RevInviteAnswer(uint8_t answer, uint32_t id) {
  if (!InView(id)) return;
  const char* tail = answer == 1 ? "同意你的邀請" : answer == 2 ? "拒絕你的邀請" : answer == 3 ? "無回應" : nullptr;
  if (tail) Notice(NameAtSlot(AskedSlot) + base::Big5Text(tail), 1000);
}

// The pose is stored whatever happens next; the rest only decides on a sound, played when the pose
// goes from 0 to 1 in a scene that is ready.
void TNB_TeamManage::RevMapNpcState(uint16_t slot, uint8_t pose) {
  actors::TMapNpc* npc = events::MapNpcOfRole(slot);
  if (!npc) return;
  // Read before the new pose is written, or the change from 0 to 1 could not be seen.
  const uint8_t old = npc->PosePhase;
  npc->PosePhase = pose;
  const gamedb::TGameTables* tables = actors::Tables();
  if (!tables || tables->Npc.IndexOf(npc->Id) == 0) return;
  if (!base::Service<seams::MainForm>().SceneReady() || old != 0 || pose != 1) return;
  std::array<uint8_t, 179> record{};
  tables->Npc.GetRecord(npc->Id, record);
  // Two bytes, low one first: 44 and 1 give 44 + 256 = 300, hence sound\wav0300.wav. A value of 0
  // means the NPC has no sound.
  const uint16_t sound = static_cast<uint16_t>(record[102] | (record[103] << 8));
  if (sound == 0) return;
  char name[32];
  std::snprintf(name, sizeof name, "sound\\wav%04u.wav", static_cast<unsigned>(sound));
  media::PlaySoundEffect(name);
}

// ---- the question boxes

TNB_AskTeamMenu::TNB_AskTeamMenu(bool invitation) : invitation_(invitation) {
  // The flag is fixed for the box's lifetime. Beyond the name, it settles which checks Open and
  // Accept make and which answer is sent.
  Name = invitation ? "TNB_InviteTeamMenu" : "TNB_AskTeamMenu";
  Visible = 0;
  (invitation ? inviteMenu : askMenu) = this;
}

// A box may be in either pointer, so both are compared; a pointer that already names another box
// is left as it is.
TNB_AskTeamMenu::~TNB_AskTeamMenu() {
  if (askMenu == this) askMenu = nullptr;
  if (inviteMenu == this) inviteMenu = nullptr;
}

// Puts the question on behalf of the asker. If he is not in view no question is shown, and an
// invitation that arrives while the player is on a vehicle ends with a notice.
void TNB_AskTeamMenu::Open(uint32_t askerId, uint8_t kind) {
  player::TPlayer* me = TeamManageLocal();
  if (invitation_ && me && OnVehicle(*me)) return Notice("請先取消交通工具", 1200);
  if (!invitation_) {
    if (TNB_TeamManage* team = TeamManage()) team->AskerId = askerId;
    Kind = kind;
    // Starts at the player's own place on the screen; FramePass then keeps the box within the
    // edges.
    if (me) X = me->ScreenX, Y = me->ScreenY;
  }
  const player::TBasePlayer* asker = InView(askerId);
  if (!asker) return;
  AskerId = askerId;
  // The question takes the mouse: a dragged item is put back.
  if (items::TQo_DragItem* drag = items::DragItem()) drag->Cancel();
  seams::TTalkPerson speaker = actors::TalkPersonOf(*asker, 2);
  speaker.Id = askerId;
  SetSpeaker(&speaker, 0, 1);
  // Kind 2 changes the wording here and also the message that carries an acceptance, see
  // SendAnswer.
  const char* question =
      !invitation_ && kind == 2 ? "我有這個榮幸,加入你的隊伍嗎?" : "我有這個榮幸,請你加入我的隊伍嗎?";
  Ask(
      base::Big5Text(question), 0, [this] { Accept(); }, [this] { Refuse(); }, 0);
}

void TNB_AskTeamMenu::Show() {
  // Stamped at every showing, so that the time limit runs anew for each question.
  ShownTick = platform::GetClock().TickCount();
  widgets::TQo_TalkMsgFormPlus::Show();
}

// A refused OK answers nothing: the question stands until it is answered
// again or times out.
void TNB_AskTeamMenu::Accept() {
  // Leaves the question open through KeepAsked; a null text does so without a notice.
  const auto refuse = [this](const char* utf8, int32_t ms) {
    KeepAsked();
    if (utf8) Notice(utf8, ms);
  };
  player::TPlayer* me = TeamManageLocal();
  if (!me || me->TeamMemberCount >= 3) return refuse(nullptr, 0);
  // The asker may have gone out of view since the question was put. The checks on him are then
  // skipped, and the answer still goes out under the stored AskerId.
  const player::TBasePlayer* asker = InView(AskerId);
  if (invitation_) {
    if (OnVehicle(*me)) return refuse("請先取消交通工具", 1200);
    if (asker && OnVehicle(*asker) && me->Riding != 0) return refuse("邀請的玩家已乘坐交通工具", 1500);
  } else {
    // Here the asker would board this player's vehicle. With two seats and no members, 2 <= 1 is
    // false and he may join; with one member, 2 <= 2 refuses him.
    if (OnVehicle(*me) && SeatsOf(*me) <= me->TeamMemberCount + 1) return refuse("乘載人數已達上限", 1500);
    if (asker && OnVehicle(*asker)) return refuse("該玩家已乘坐交通工具", 1500);
    if (OnVehicle(*me) && asker && asker->Riding != 0) return refuse("該玩家已騎乘夥伴", 1500);
  }
  SendAnswer(1);
}

void TNB_AskTeamMenu::Refuse() { SendAnswer(2); }

// All three outcomes end here: OK with 1, refusal with 2 and the time limit with 3.
void TNB_AskTeamMenu::SendAnswer(uint8_t answer) {
  Hide();
  Answer = answer;
  uint8_t sub = 8;
  // An invitation is answered with 8. A request uses 3, except that accepting one of kind 2 uses
  // 10; refusing that same request goes back to 3.
  if (!invitation_) sub = answer == 1 && Kind == 2 ? 10 : 3;
  net::SendTeamAnswer({sub, Answer, AskerId});
  // Reset only after the message number has been chosen from it.
  if (!invitation_ && answer == 1) Kind = 0;
}

// Runs on each frame pass. SendAnswer hides the box, so the Visible test stops a second answer
// from following.
void TNB_AskTeamMenu::CheckTimeout() {
  if (!Visible) return;
  if (platform::GetClock().TickCount() - ShownTick <= kTimeoutMs) return;
  Notice("你太久沒有回應組隊訊息,己關閉", 1000);
  SendAnswer(3);
}

void TNB_AskTeamMenu::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!invitation_) {
    // Only the request box is moved. Within 10 of an edge it snaps to that edge of the 800 by 600
    // area: with W = 300 and X = 550 the right side is at 850, above 790, so X becomes 500.
    if (X < 10) X = 0;
    if (Y < 10) Y = 0;
    if (X + W > 790) X = 800 - W;
    if (Y + H > 590) Y = 600 - H;
  }
  widgets::TQo_TalkMsgFormPlus::FramePass(Device);
  // Comes after the base class's pass, so a box that was closed during it is not timed out as
  // well.
  CheckTimeout();
}

// ---- the partners sent into the fight

void TNB_TeamManage::RevBattlePartner(uint32_t npcId) {
  player::TPlayer* me = TeamManageLocal();
  if (!me) return;
  me->MainPartnerId = npcId;
  if (const uint8_t row = me->FindPartnerById(npcId)) {
    // A partner that cannot fight is called back at once.
    if (me->PartnerCannotFight(row, true)) return net::FConnect().SendMsg(net::MsgPartnerDeploy, 2, 0);
    me->MainPartnerRow = row;
  }
  me->ShowMainPartnerOnly();
  if (actors::TFollowNpc* main = me->ActivePartner()) main->Shown = 1;
}

void TNB_TeamManage::RevLineup(const net::BodyReader& body) {
  const net::PartnerLineup lineup = net::PartnerLineup::Decode(body);
  // Checked before anything is placed, so a record cut short changes no place at all.
  if (lineup.Truncated) throw RangeFault("19/9: more partners counted than the body holds");
  player::TPlayer* me = TeamManageLocal();
  if (!me) return;
  // Places are only filled here, never emptied.
  for (uint16_t npcId : lineup.PartnerIds) {
    const uint8_t row = me->FindPartnerById(npcId);
    // Asked again in every round, because each partner placed uses up a free position. A partner
    // who already has a place is skipped, so an id sent twice takes only one.
    const uint8_t place = me->FreeLineupPos();
    if (row == 0 || place == 0 || me->LineupPos(row) != 0) continue;
    me->Lineup[place] = row;
  }
}

// ---- the receivers

void RegisterTeamMessages(net::TFConnect& connect) {
  using net::BodyReader;
  // Looks the manager up when a message arrives and not at registration, so the receivers can be
  // bound before the manager is made. Until then their messages are dropped with a warning.
  const auto onTeam = [](auto action) {
    return [action](const BodyReader& body) {
      if (TNB_TeamManage* team = TeamManage()) return action(*team, body);
      platform::LogWarning("team line dropped: the team manager is not made");
    };
  };
  connect.RegisterReceiver(net::MsgTeam, 0, [](const BodyReader&) {});
  connect.RegisterReceiver(net::MsgTeam, 1, [](const BodyReader& body) {
    // The asker's id fills bytes 2 to 5 and the kind follows at 6.
    if (TNB_AskTeamMenu* box = AskTeamMenu()) box->Open(body.U32(2), body.U8(6));
  });
  connect.RegisterReceiver(net::MsgTeam, 2, [](const BodyReader& body) {
    if (net::ByteBody::Decode(body).Value == 1) Notice("對方忙碌中", 2000);
  });
  connect.RegisterReceiver(net::MsgTeam, 3, onTeam([](TNB_TeamManage& team, const BodyReader& body) {
                             const net::TeamAnswer answer = net::TeamAnswer::Decode(body);
                             team.RevRequestAnswer(answer.Answer, answer.PlayerId);
                           }));
  connect.RegisterReceiver(net::MsgTeam, 4, onTeam([](TNB_TeamManage& team, const BodyReader& body) {
                             const uint32_t id = net::IdBody::Decode(body).Id;
                             team.RevLeave(id);
                             // Read after RevLeave, so it also catches a team dissolved by its
                             // leader and a leader whose last member has gone, not just the
                             // player's own departure.
                             const player::TPlayer* me = TeamManageLocal();
                             if (id == TeamManageLocalId() || (me && me->TeamState == kTeamManageNoTeam))
                               base::Service<seams::Hud>().SetTargetKind(1);
                             if (THJ_TeamForm* form = TeamForm()) form->RefreshTeamButtons();
                           }));
  connect.RegisterReceiver(net::MsgTeam, 5, onTeam([](TNB_TeamManage& team, const BodyReader& body) {
                             // The leader's id comes first and the member's second; swapped, the
                             // wrong player would receive the table.
                             team.RevJoin(body.U32(2), body.U32(6));
                           }));
  connect.RegisterReceiver(net::MsgTeam, 6,
                           onTeam([](TNB_TeamManage& team, const BodyReader& body) { team.RevTeamList(body); }));
  connect.RegisterReceiver(net::MsgTeam, 7, [](const BodyReader& body) {
    if (player::TPlayer* me = TeamManageLocal()) me->TeamLinkId = net::IdBody::Decode(body).Id;
  });
  connect.RegisterReceiver(net::MsgTeam, 8, [](const BodyReader&) {
    if (player::TPlayer* me = TeamManageLocal()) me->TeamLinkId = 0;
  });
  connect.RegisterReceiver(net::MsgTeam, 9, [](const BodyReader& body) {
    // The 0 is only a filler: Open does not store the kind for an invitation.
    if (TNB_AskTeamMenu* box = InviteTeamMenu()) box->Open(net::IdBody::Decode(body).Id, 0);
  });
  connect.RegisterReceiver(net::MsgTeam, 10, onTeam([](TNB_TeamManage& team, const BodyReader& body) {
                             const net::TeamAnswer answer = net::TeamAnswer::Decode(body);
                             team.RevInviteAnswer(answer.Answer, answer.PlayerId);
                           }));
  connect.RegisterReceiver(net::MsgTeam, 11,
                           onTeam([](TNB_TeamManage& team, const BodyReader& body) { team.RevFanMark(body); }));
  connect.RegisterReceiver(net::MsgTeam, 12, onTeam([](TNB_TeamManage& team, const BodyReader& body) {
                             team.RevClearFanMark(net::IdBody::Decode(body).Id);
                           }));
  connect.RegisterReceiver(net::MsgTeam, 13, onTeam([](TNB_TeamManage& team, const BodyReader& body) {
                             team.RevRefusal(net::ByteBody::Decode(body).Value);
                           }));
  connect.RegisterReceiver(net::MsgPartnerDeploy, 4, onTeam([](TNB_TeamManage& team, const BodyReader& body) {
                             team.RevBattlePartner(net::IdBody::Decode(body).Id);
                           }));
  connect.RegisterReceiver(net::MsgPartnerDeploy, 9,
                           onTeam([](TNB_TeamManage& team, const BodyReader& body) { team.RevLineup(body); }));
  connect.RegisterReceiver(net::MsgNpcState, 1, onTeam([](TNB_TeamManage& team, const BodyReader& body) {
                             const uint16_t slot = body.U16(2);
                             // Tested before the slot is used, so a number out of range stops here
                             // without touching an NPC.
                             if (slot > 100) throw RangeFault("22/1: map NPC slot above 100");
                             team.RevMapNpcState(slot, body.U8(4));
                           }));
}

// Names of the teammates in view, leader first; empty without a team. The leader is added
// separately because the member table does not include him, and the player's own entry is left
// out.
std::vector<std::string> TeamNamesInView() {
  std::vector<std::string> names;
  const player::TPlayer* me = TeamManageLocal();
  if (!me || me->TeamState == kTeamManageNoTeam) return names;
  if (const player::TBasePlayer* leader = InView(static_cast<uint32_t>(me->LeaderId))) names.push_back(leader->Name);
  for (uint8_t k = 1; k <= me->TeamMemberCount && k <= 3; ++k)
    if (me->TeamMembers[k].Id != TeamManageLocalId())
      if (const player::TBasePlayer* p = InView(me->TeamMembers[k].Id)) names.push_back(p->Name);
  return names;
}

}  // namespace community
