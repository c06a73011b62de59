// The fight requests of the map (challenge, watch, join, a monster, one's own
// partner) and the fight manager's handlers of the fight-state messages that
// are not round results: 11/4, 11/5, 11/15, 11/249 and 22/4.
#include "fight/field/fight_requests.h"

#include <cstdlib>
#include <string>

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/human.h"
#include "actors/persons/map_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "gamedb/rules/staff_rights.h"
#include "gamedb/scenes/scene_table.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_field_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/guild.h"
#include "seams/hud_settings.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

// TeamState 2 marks a member here. PkCommon redirects to the leader only for that value, while
// watch and join redirect for any nonzero TeamState.
constexpr uint8_t kFightRequestsWatching = 4, kFightRequestsTeamMember = 2;
// The modes are a gate: each request method acts on one of these values and ignores the rest. The
// k...Pk, kWatch and kJoin values below are the kind byte put into the message, a separate
// numbering.
constexpr uint8_t kPkMode = 1, kWatchMode = 3, kJoinMode = 4, kRoyaleMode = 0;
constexpr uint8_t kPlayerPk = 2, kMonsterPk = 3, kWatch = 4, kJoin = 5, kPartnerPk = 21;
constexpr uint16_t kProtectedByte = 106;
constexpr int32_t kBusyMs = 2000;

const TRefusal kOwnFishing{"正在釣魚中，取消動作", kBusyMs};
const TRefusal kOwnBathing{"洗澡中，取消動作", kBusyMs};
const TRefusal kOwnGathering{"自動採集中，取消動作", kBusyMs};
const TRefusal kOwnDigging{"挖掘中，取消動作", kBusyMs};
const TRefusal kTargetBathing{"對方洗澡中，取消動作", kBusyMs};
const TRefusal kTargetBusy{"對方忙碌中，無法執行此項動作", 1500};
const TRefusal kTooFar{"距離太遠", 1500};

void FightRequestsShow(const TRefusal& r) { widgets::NoticeBoxes().ShowText(base::Big5Text(r.Text), r.Ms); }

// Each axis is measured by itself, so the reach is a square and its edge still counts as near.
// With reach 170, offsets of 170 and 170 pass, while 171 on either axis is too far.
bool TooFar(const TRequestParty& a, const TRequestParty& b, int32_t reach) {
  return std::abs(a.X - b.X) > reach || std::abs(a.Y - b.Y) > reach;
}

// The first busy state of the list that applies.
std::optional<TRefusal> FirstBusy(std::initializer_list<std::pair<bool, const TRefusal*>> checks) {
  // List order is priority: with two states on at once, only the earlier entry's notice is shown.
  // Callers order their lists differently, so reordering one changes which text the player sees.
  for (const auto& [on, refusal] : checks)
    if (on) return *refusal;
  return std::nullopt;
}

}  // namespace

// Copies what the rules need out of a live person, so PkRefusal can work on plain values without
// touching the actors.
TRequestParty PartyOf(const actors::THuman& person) {
  TRequestParty p;
  p.Id = person.Id;
  // Either of the two fishing fields being nonzero counts as fishing.
  p.Fishing = person.Fishing != 0 || person.FishState != 0;
  p.Gathering = person.AutoGathering != 0;
  p.Digging = person.Digging != 0;
  p.Busy = person.EventBusy != 0;
  p.Stall = person.StallFlag != 0;
  p.FightState = person.FightState;
  p.X = person.MapX, p.Y = person.MapY;
  p.TeamState = person.TeamState;
  p.LeaderId = person.LeaderId;
  // Only a TPlayer carries the hot spring state; for other kinds of person the cast gives null and
  // Bathing stays false.
  if (const auto* player = dynamic_cast<const player::TPlayer*>(&person)) p.Bathing = player->InHotSpring != 0;
  return p;
}

// Only decides and changes no request field itself. The caller acts on `cleared`, which can be
// true together with a refusal, so both results have to be looked at.
std::optional<TRefusal> PkRefusal(const TRequestPlace& place, const TRequestParty& own, const TRequestParty& target,
                                  int32_t reach, bool& cleared) {
  cleared = false;
  if (place.PkForbidden) return TRefusal{"此場景不能PK", kBusyMs};
  if (auto r = FirstBusy({{own.Fishing, &kOwnFishing},
                          {own.Gathering, &kOwnGathering},
                          {own.Digging, &kOwnDigging},
                          {target.Bathing, &kTargetBathing},
                          {own.Bathing, &kOwnBathing}}))
    return r;
  // From here on a refusal also costs the previous target. The place and busy refusals above leave
  // RequestTargetId and RequestIndex as they were.
  cleared = true;
  if (target.Fishing) return TRefusal{"對方釣魚中", kBusyMs};
  if (target.Gathering) return TRefusal{"對方自動採集中", kBusyMs};
  if (target.Digging) return TRefusal{"對方挖掘中", kBusyMs};
  if (target.Busy) return kTargetBusy;
  if (TooFar(own, target, reach)) return kTooFar;
  if (target.FightState == kFightRequestsWatching) return TRefusal{"對方在觀戰中,無法PK", 1500};
  if (place.CupidTarget) return TRefusal{"不能Pk邱比特", 1000};
  // Being in the royale arena lifts the switch rule alone; the other rules still apply there.
  if (!place.RoyaleHere && place.PkSwitchOff) return TRefusal{"PK 開關關閉無法 PK 玩家", 1000};
  if (target.Stall) return TRefusal{"不可對擺攤者進行PK", 1000};
  if (place.TrainingScene) return TRefusal{"修行場景禁止PK", 1200};
  // Covers the player as leader challenging a member. Without it PkCommon would swap the member
  // for its leader, and the player would become the target of their own request.
  if (target.TeamState == kFightRequestsTeamMember && target.LeaderId == own.Id)
    return TRefusal{"不能pk自己的隊員", 1000};
  return std::nullopt;
}

// ---- the requests

TRequestPlace TFightManage::RequestPlace(int32_t targetId) const {
  // Fields start false, so without the game tables or a TPlayer as local player the matching rules
  // simply do not refuse.
  TRequestPlace place;
  const uint16_t scene = player::LocalPlayerScene();
  if (const gamedb::TGameTables* tables = Tables())
    place.PkForbidden = (tables->SceneData.FlagsOf(scene) & gamedb::kSceneNoPlayerFights) != 0;
  // The event running with the player in its arena, not merely its scene.
  place.RoyaleHere = base::Service<seams::Guild>().InRoyaleArena();
  place.PkSwitchOff = base::Service<seams::HudSettings>().PkSwitch() == 2;
  if (const auto* p = dynamic_cast<const player::TPlayer*>(LocalPlayer())) place.TrainingScene = p->IsTrainingScene();
  const uint8_t kind = gamedb::StaffKindOf(targetId);
  // Matches on the staff kind derived from the target's id, so the id passed in matters for this
  // field alone. Callers that only want PkForbidden pass 0.
  place.CupidTarget = kind == 105 || kind == 106 || kind == 107;
  return place;
}

// Sends whatever the Request fields hold now, so callers fill them first. Form 3 leaves
// RequestKind out, which is why RequestNpcJoin does not set it.
void TFightManage::SendRequest(uint8_t sub) {
  // 11/3 names the target alone; 11/2 and 11/10 the request's kind too.
  if (sub == 3)
    net::SendFightTargetRequest({sub, RequestTargetId, RequestIndex});
  else
    net::SendFightRequest({sub, RequestKind, RequestTargetId, RequestIndex});
  ++RequestsSent;
}

// Runs none of the busy, place or distance checks; a caller that needs them has to make them
// beforehand.
void TFightManage::RequestOfKind(uint32_t targetId, uint16_t index, uint8_t kind) {
  RequestTargetId = targetId;
  RequestIndex = index;
  RequestKind = kind;
  SendRequest(2);
}

// Shared path of the ordinary and the royale challenge, which differ in reach and in what happens
// when the target is already fighting.
void TFightManage::PkCommon(const actors::THuman& target, int32_t reach, bool royale) {
  const actors::THuman* local = LocalPlayer();
  if (!local) return;
  const TRequestParty own = PartyOf(*local), them = PartyOf(target);
  bool cleared = false;
  const std::optional<TRefusal> refusal = PkRefusal(RequestPlace(them.Id), own, them, reach, cleared);
  // Must come before the refusal returns, since a late refusal such as too far still drops the old
  // target. A request that goes out has always passed here, so its index is 0.
  if (cleared) RequestTargetId = 0, RequestIndex = 0;
  if (refusal) return FightRequestsShow(*refusal);
  // A member is challenged through its leader: target 500 with TeamState 2 and leader 300 sends
  // 300. A member with leader id 0 sends nothing.
  RequestTargetId = static_cast<uint32_t>(them.TeamState == kFightRequestsTeamMember ? them.LeaderId : them.Id);
  if (RequestTargetId == 0) return;
  // In the royale a target already in a fight is joined instead of challenged anew.
  RequestKind = royale && them.FightState != 0 ? kJoin : kPlayerPk;
  SendRequest(2);
}

void TFightManage::RequestPk(uint8_t mode, const actors::THuman& target) {
  if (mode == kPkMode) PkCommon(target, kPkReach, false);
}

void TFightManage::RequestRoyalePk(uint8_t mode, const actors::THuman& target) {
  if (mode == kRoyaleMode) PkCommon(target, kRoyaleReach, true);
}

// Has no distance check, unlike a challenge or a join, and a target that is not fighting is passed
// over without a notice.
void TFightManage::RequestWatch(uint8_t mode, const actors::THuman& target) {
  const actors::THuman* local = LocalPlayer();
  if (mode != kWatchMode || target.FightState == 0 || !local) return;
  const TRequestParty own = PartyOf(*local), them = PartyOf(target);
  if (auto r = FirstBusy({{them.Bathing, &kTargetBathing},
                          {own.Bathing, &kOwnBathing},
                          {own.Fishing, &kOwnFishing},
                          {own.Gathering, &kOwnGathering},
                          {own.Digging, &kOwnDigging}}))
    return FightRequestsShow(*r);
  RequestTargetId = static_cast<uint32_t>(them.TeamState != 0 ? them.LeaderId : them.Id);
  RequestIndex = 0;
  RequestKind = kWatch;
  // Set before the answer is known; ClearWatchRequest puts it back to 0 when the request is
  // refused.
  InFightByte = 1;
  SendRequest(2);
}

void TFightManage::RequestJoin(uint8_t mode, const actors::THuman& target) {
  const actors::THuman* local = LocalPlayer();
  if (mode != kJoinMode || !local) return;
  const TRequestParty own = PartyOf(*local), them = PartyOf(target);
  if (auto r = FirstBusy({{own.Fishing, &kOwnFishing},
                          {own.Gathering, &kOwnGathering},
                          {own.Digging, &kOwnDigging},
                          {them.Bathing, &kTargetBathing},
                          {own.Bathing, &kOwnBathing},
                          {them.Busy, &kTargetBusy}}))
    return FightRequestsShow(*r);
  // Comes after the busy list, so a busy state is reported even when there is no fight to join.
  // Distance is checked last, for real fights only.
  if (them.FightState == 0) return;
  if (TooFar(own, them, kPkReach)) return FightRequestsShow(kTooFar);
  RequestTargetId = static_cast<uint32_t>(them.TeamState != 0 ? them.LeaderId : them.Id);
  RequestIndex = 0;
  RequestKind = kJoin;
  SendRequest(2);
}

void TFightManage::RequestPartnerPk(uint8_t mode, int32_t partnerRow, uint32_t partnerId) {
  const actors::THuman* local = LocalPlayer();
  if (!local || RequestPlace(0).PkForbidden) return;
  const TRequestParty own = PartyOf(*local);
  // Fishing and bathing are reported whatever the mode, gathering and digging only once the mode
  // is known to be a challenge. Merging the two lists would change which clicks raise a notice.
  if (auto r = FirstBusy({{own.Fishing, &kOwnFishing}, {own.Bathing, &kOwnBathing}})) return FightRequestsShow(*r);
  if (mode != kPkMode) return;
  if (auto r = FirstBusy({{own.Gathering, &kOwnGathering}, {own.Digging, &kOwnDigging}})) return FightRequestsShow(*r);
  if (partnerRow <= 0 || partnerId == 0) return;
  RequestTargetId = partnerId;
  // The row is known to be above 0 here, and it travels as the index beside the partner's id.
  RequestIndex = static_cast<uint16_t>(partnerRow);
  RequestKind = kPartnerPk;
  SendRequest(10);
}

// Follows the same check order as RequestPartnerPk. A null npc is tolerated, but the player's own
// busy notices still come first.
void TFightManage::RequestNpcPk(uint8_t mode, const actors::THuman* npc, int32_t slot) {
  const actors::THuman* local = LocalPlayer();
  if (!local || RequestPlace(0).PkForbidden) return;
  const TRequestParty own = PartyOf(*local);
  if (auto r = FirstBusy({{own.Fishing, &kOwnFishing}, {own.Bathing, &kOwnBathing}})) return FightRequestsShow(*r);
  if (mode != kPkMode) return;
  if (auto r = FirstBusy({{own.Gathering, &kOwnGathering}, {own.Digging, &kOwnDigging}})) return FightRequestsShow(*r);
  if (!npc) return;
  // Read from the NPC's table data by its id, so the protection holds for every NPC sharing that
  // id.
  if (NpcByte(npc->Id, kProtectedByte) == 1) return FightRequestsShow(TRefusal{"不可PK", 1200});
  // The id is sent together with the map slot as index, so NPCs with the same id stay
  // distinguishable.
  RequestTargetId = static_cast<uint32_t>(npc->Id);
  RequestIndex = static_cast<uint16_t>(slot);
  RequestKind = kMonsterPk;
  SendRequest(2);
}

void TFightManage::RequestNpcJoin(uint8_t mode, const actors::THuman* npc, int32_t slot) {
  const actors::THuman* local = LocalPlayer();
  if (mode != kJoinMode || !local || !npc || npc->FightState == 0) return;
  const TRequestParty own = PartyOf(*local);
  if (auto r = FirstBusy({{own.Fishing, &kOwnFishing},
                          {own.Gathering, &kOwnGathering},
                          {own.Digging, &kOwnDigging},
                          {own.Bathing, &kOwnBathing}}))
    return FightRequestsShow(*r);
  RequestTargetId = static_cast<uint32_t>(npc->Id);
  RequestIndex = static_cast<uint16_t>(slot);
  SendRequest(3);
}

void TFightManage::FightTalkClosed() {
  const actors::THuman* local = LocalPlayer();
  // The nonzero test on TalkReaderId keeps an unset reader from matching a local player whose id
  // is still 0. Only the reader's own client reports the talk closed.
  if (field_ && local && TalkReaderId != 0 && TalkReaderId == static_cast<uint32_t>(local->Id))
    net::FConnect().SendMsg(net::MsgBattleOrgan, 2, 0);
}

// ---- 11/3: a refusal clears the watch request's in-fight byte again

void TFightManage::ClearWatchRequest() { InFightByte = 0; }

// ---- 11/4

void TFightManage::RevFightStates(const net::BodyReader& body) {
  actors::THumManage* people = People();
  if (!people) return;
  for (const net::FightStates::Record& r : net::FightStates::Decode(body).Records) {
    // Records of another kind are skipped, and so are ids with no player slot on this map.
    if (r.Kind != 2) continue;
    if (const int32_t slot = people->FindPlayerSlot(static_cast<int32_t>(r.Id)); slot > 0)
      people->Player(slot)->FightState = r.State;
  }
}

// ---- 11/5

// ---- 11/15 and 11/249

void TFightManage::RevReturnTransition(const net::BodyReader& body) {
  const uint8_t kind = net::FightByte::DecodeOr(body, 2).Value;
  const uint8_t running = base::Service<seams::RoadShell>().TransitionKind();
  // A running transition of kind 2 or 16 keeps the stored value; the message is read but its kind
  // dropped.
  if (running != 2 && running != 16) ReturnTransition = kind;
}

void TFightManage::RevFieldMode(const net::BodyReader& body) {
  if (field_) field_->FieldMode = net::FightByte::DecodeOr(body, 0).Value;
}

// ---- 22/4

void TFightManage::RevNpcStates(const net::BodyReader& body) {
  actors::THumManage* people = People();
  const gamedb::TGameTables* tables = Tables();
  if (!people) return;
  for (const net::NpcFightStates::Record& r : net::NpcFightStates::Decode(body).Records) {
    // Slots count from 1 and come from the message, so they are bounded before the lookup.
    if (r.Slot < 1 || r.Slot > actors::kEventNpcSlots) continue;
    auto* npc = dynamic_cast<actors::TMapNpc*>(people->EventNpc(r.Slot));
    if (!npc) continue;
    // At most one branch applies. NPCs of these kinds only turn, those with both exempt values
    // above 0 play action 11 or 13 at random, and the rest take the pose sent, with 0 meaning
    // none. Without tables the first branch is never taken.
    if (tables && tables->Npc.IsKind6Or9Or10(npc->Id)) {
      npc->WalkFacing = r.Facing;
    } else if (npc->BlockExemptA > 0 && npc->BlockExemptB > 0) {
      npc->SetAction(platform::Random(2) == 0 ? 11 : 13);
    } else if (r.Pose != 0) {
      npc->StartPose(r.Pose, r.Facing);
    }
    // Position is applied in every case, whereas a flag other than 1 or 2 and a duration of 0
    // leave the present values alone.
    npc->PlaceAt(r.X, r.Y);
    if (r.Flag == 1 || r.Flag == 2) npc->FightFlag = r.Flag;
    if (r.DurationMs != 0) npc->SetTimedState(r.DurationMs);
  }
}

}  // namespace fight
