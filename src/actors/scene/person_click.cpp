// The left click on the thing under the pointer and the click on a person
// (THumManage.ClickHovered, HumanClicked): a pending choice takes the person
// first, then the person's own reaction: talk, ride, board, enter a cabin.
#include <cstdlib>
#include <optional>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "actors/walks/walk_grid.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "gamedb/unanswered_lookups.h"
#include "seams/community.h"
#include "seams/community_team.h"
#include "seams/events.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/housing_leisure.h"
#include "seams/hud_hotkeys.h"
#include "seams/minigames.h"
#include "seams/navigation.h"
#include "seams/player_partners.h"
#include "seams/player_scene.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"
#include "seams/player_vehicles.h"
#include "seams/shell.h"
#include "seams/tools.h"
#include "seams/trade.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/pointer/pointer.h"

namespace actors {
namespace {

// Turns a left click on the hovered code into the reaction of the thing clicked. ClickHovered
// clears the earlier choice, stores the new one through SetPointed and branches by code range;
// persons go on through HumanClicked, which chooses by pointed_.Kind, while vehicles, partners and
// cabins have their own methods. pointed_ is the shared state: ClickNpc and ClickPartner read
// their index from it, so it must be set before they run. A skill waiting for a target can be
// handed a clicked player or partner, while clicks on NPCs, vehicles and cabins cancel it once
// their first checks pass.
constexpr uint8_t kPickLocal = 1, kPickPlayer = 2, kPersonClickPickNpc = 3;
constexpr int32_t kNoticeMs = 1500;
constexpr int32_t kNearPx = 170, kNearPx10991 = 250;
constexpr uint16_t kWideScene = 10991, kAnyDistanceScene = 12064, kTalkOnlyScene = 10136;
constexpr uint16_t kRidingSkill = 14023;
constexpr uint8_t kMountKind = 9;
constexpr uint8_t kPersonClickOnVehicle = 2, kLeader = 1;
constexpr uint8_t kSkillOnPlayer = 2, kSkillOnPartner = 4;

using widgets::Notice;

seams::Fight& FightSeam() { return base::Service<seams::Fight>(); }

// A skill of the skill window waits for a target outside fights.
bool SkillWaits() { return !FightSeam().FightFieldExists() && FightSeam().SkillUsePending(); }

// SkillWaits is false while a fight field exists, so a skill pending inside a fight is left alone
// here.
void CancelWaitingSkill() {
  if (SkillWaits()) FightSeam().CancelPendingSkill();
}

// Eight ids in three groups; a click on one of them can go on to start automatic gathering at the
// end of ClickNpc.
bool IsGatheringNpc(int32_t id) { return id == 19052 || (id >= 19058 && id <= 19061) || (id >= 19069 && id <= 19071); }

}  // namespace

// Nearness is a square, not a circle: dx 170 with dy 170 is near, dx 171 with dy 0 is not. Scene
// 10991 widens the square to 250, while scene 12064 and a home scene in a free house mode accept
// any distance.
bool THumManage::NpcNear(const THuman& npc) {
  const THuman& me = LocalPlayer();
  const int32_t dx = std::abs(npc.MapX - me.MapX), dy = std::abs(npc.MapY - me.MapY);
  if (dx <= kNearPx && dy <= kNearPx) return true;
  const uint16_t scene = base::Service<seams::PlayerValues>().Scene();
  if (scene == kWideScene && dx <= kNearPx10991 && dy <= kNearPx10991) return true;
  return scene == kAnyDistanceScene ||
         (gamedb::IsHomeScene(scene) && gamedb::IsPlayerModeFree(base::Service<seams::PlayerValues>().HouseMode()));
}

void THumManage::ClickHovered() {
  if (!base::Service<seams::MainForm>().RoleEntered()) return;
  // The old choice goes before the hover is tested, so a click on nothing still deselects what was
  // picked. Before the role has entered, nothing is touched at all.
  SetPointed(-1);
  ClearPicked();
  base::Service<seams::HousingLeisure>().ClearCabinPicks();
  if (!hovered_.Valid || base::Service<seams::MiniGames>().MiniGameMode() == 1) return;
  const int32_t code = hovered_.Code;
  SetPointed(code);
  if (code == 0) {
    HumanClicked(LocalPlayer(), 1);
  } else if (code <= kPlayerSlots) {
    if (THuman* p = Player(code)) HumanClicked(*p, 1);
  } else if (code <= kMapNpcCodeLast) {
    THuman* npc = EventNpc(code - kPlayerSlots);
    if (!npc) return;
    // Such an NPC takes no click in this phase. Clearing Valid undoes the SetPointed above, so
    // that code testing pointed_, such as AskNpcJoin, does not act on it.
    if (IsKind10Npc(npc->Id) && npc->PosePhase == 1) {
      pointed_.Valid = 0;
      return;
    }
    HumanClicked(*npc, 1);
  } else if (code >= 3400 && code <= 3449) {
    // Persons get this check inside HumanClicked; the other kinds must make it here. Slots count
    // from 1: code 3400 is vehicle 1 and 3449 vehicle 50, and below, code 4960 is cabin 1 and 5259
    // cabin 300.
    if (ClickBegins()) ClickVehicle(code - 3399);
  } else if (code >= 3450 && code <= 4959) {
    if (ClickBegins()) ClickPartner(code);
  } else if (code >= 4960 && code <= 5259) {
    if (ClickBegins()) ClickCabin(code - 4959);
  }
}

// Besides answering whether a click may act, it ends a walk held by the mouse button, so call it
// once the click is really going to be handled. A refused click leaves the hold as it was.
bool THumManage::ClickBegins() {
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  if (games.MiniGameRunning() || games.ConundrumShown()) return false;
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->ReleaseHoldToWalk();
  return true;
}

// The branch comes from pointed_.Kind and not from the person passed in, so the caller must have
// pointed at this same person first. showMessages matters to the NPC branch alone, where 1 allows
// the notice about distance.
void THumManage::HumanClicked(THuman& person, uint8_t showMessages) {
  if (!ClickBegins()) return;
  person.Picked = 1;
  switch (pointed_.Kind) {
    case kPickLocal:
      ClickLocal(person);
      break;
    case kPickPlayer:
      ClickPlayer(person);
      break;
    case kPersonClickPickNpc:
      ClickNpc(person, showMessages);
      break;
    default:
      break;
  }
}

void THumManage::ClickLocal(const THuman& me) {
  if (SkillWaits()) FightSeam().PickSkillTarget(kSkillOnPlayer, static_cast<uint32_t>(me.Id), 0);
  if (me.VehicleState == kPersonClickOnVehicle) {
    const gamedb::TGameTables* tables = Tables();
    // Index 0 stands for no fuel entry, and missing tables give the same answer, so the
    // transmission stays closed in both cases.
    const int fuel = tables ? tables->Item.FuelIndexOf(me.VehicleItemId) : 0;
    if (fuel != 0) base::Service<seams::Navigation>().OpenTransmission(static_cast<uint8_t>(fuel));
  }
  base::Service<seams::HudHotKeys>().ApplyPendingToSelf();
}

// Each pending right-click choice is offered the player, in this order.
void THumManage::ClickPlayer(const THuman& other) {
  const uint32_t id = static_cast<uint32_t>(other.Id);
  if (SkillWaits()) FightSeam().PickSkillTarget(kSkillOnPlayer, id, 0);
  base::Service<seams::Trade>().OfferTradeTarget(id);
  base::Service<seams::Community>().OfferFriendTarget(id);
  base::Service<seams::Tools>().OfferGmPick(id);
  base::Service<seams::Guild>().InviteSelected(id, false);
  // A pending hot-key use is dropped only when the other player's FightState is 0; otherwise it
  // stays pending.
  if (other.FightState == 0) base::Service<seams::HudHotKeys>().DropPending();
  base::Service<seams::Community>().OfferTeamTarget(id);
  FightSeam().OfferFightTarget(id);
}

void THumManage::ClickNpc(const THuman& npc, uint8_t showMessages) {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  seams::Events& events = base::Service<seams::Events>();
  const int slot = pointed_.Index;
  // In this scene the NPC can do nothing but talk, and in pose phase 1 not even that: distance,
  // fights and gathering are never looked at.
  if (values.Scene() == kTalkOnlyScene) {
    if (npc.PosePhase != 1) events.TalkToClickedNpc();
    return;
  }
  // While an event holds the lock, the click goes straight to the talk, ahead of the staff and
  // distance checks, so a running event can still receive it.
  if (values.EventLocked()) {
    events.TalkToClickedNpc();
    return;
  }
  CancelWaitingSkill();
  THuman& me = LocalPlayer();
  const uint8_t staff = gamedb::StaffKindOf(me.Id);
  if (staff >= gamedb::kStaffGmFirst && staff <= gamedb::kStaffGmLast) return;
  // Near, the NPC is offered as a fight target and then spoken to if the pointer is in mode 0 and
  // the player stands. Far, the first click stores the slot and starts the walk; a second far
  // click, finding a stored slot, gives the notice and clears it, so a third starts walking again.
  if (NpcNear(npc)) {
    FightSeam().OfferNpcFightTarget(slot, static_cast<uint32_t>(npc.Id));
    if (base::Service<seams::MainForm>().PointerMode() == 0 && me.Standing) {
      events.TalkToClickedNpc();
      if (values.PosePending()) me.EndPose();
      playerScene.SetClickTarget(0);
    }
    playerScene.StartNpcRest(slot);
  } else if (playerScene.ClickTarget() == 0) {
    playerScene.SetClickTarget(static_cast<uint16_t>(slot));
    playerScene.WalkToNpc(slot);
  } else {
    if (showMessages == 1) Notice("距離太遠", kNoticeMs);
    playerScene.SetClickTarget(0);
  }
  if (!IsGatheringNpc(npc.Id)) return;
  // One activity at a time: gathering does not start over another gathering, fishing, digging, a
  // remote control, an open stall or a partner being ridden.
  if (me.AutoGathering || me.Fishing || me.Digging || values.RemoteControl() || values.StallOpen() || me.RidePartner)
    return;
  const uint16_t hand = me.MainEquip[6].ItemId;
  if (!gamedb::IsGatheringTool(hand, static_cast<uint16_t>(npc.Id))) return;
  me.GatherNext = static_cast<uint8_t>(slot);
  playerScene.StartAutoGather(me.GatherNext);
}

// A partner: the local player's row (codes 3450..3459) or the active partner
// of another player (3460..4959).
void THumManage::ClickPartner(int32_t code) {
  seams::PlayerPartners& partners = base::Service<seams::PlayerPartners>();
  seams::PlayerSkills& skills = base::Service<seams::PlayerSkills>();
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  // ownRow goes by the code range and own by the owner's id. They are kept apart because the local
  // player's active partner may also be reached through the second range; riding below asks for
  // both.
  const bool ownRow = code <= 3459;
  const int index = pointed_.Index;
  const std::optional<seams::PlayerPartners::MenuPerson> partner =
      ownRow ? partners.PartnerMenuPerson(index) : partners.ActivePartnerOf(index);
  // Nothing is marked as picked when the row or the other player's partner has gone since the
  // hover.
  if (!partner) return;
  ownRow ? partners.MarkPartnerPicked(index) : partners.MarkOtherPartnerPicked(index);
  THuman& me = LocalPlayer();
  const bool own = partner->OwnerId == static_cast<uint32_t>(me.Id);
  // The pending use goes to the row clicked, not to the first partner of its
  // kind; another player's partner takes none.
  if (partner->FightState == 0) {
    seams::HudHotKeys& hotKeys = base::Service<seams::HudHotKeys>();
    ownRow ? hotKeys.ApplyPendingToPartner(index) : hotKeys.DropPending();
  }
  // In pointer mode 0 a click on one's own partner is a talk, so a waiting skill takes the partner
  // only in another mode or when the owner is someone else. The first talk line is shown until its
  // flag is set, right after it.
  if (own && base::Service<seams::MainForm>().PointerMode() == 0) {
    partners.FaceActivePartner();
    if (const auto speaker = partners.PartnerSpeaker(skills.CurrentPartnerSlot()))
      widgets::TalkBoxes().SetTalkSpeaker(*speaker);
    if (!partners.FirstTalkDone()) {
      widgets::TalkBoxes().ShowAdventureNotice(base::Big5Text("隊長..."), kNoticeMs);
      partners.SetFirstTalkDone();
    }
  } else if (SkillWaits()) {
    FightSeam().PickSkillTarget(kSkillOnPartner, partner->Id, partner->OwnerId);
  }
  if (own) FightSeam().RequestPartnerPk(partner->Id, partner->OwnerId);
  // Only a row of one's own can be named to the riding menu.
  const gamedb::TGameTables* tables = Tables();
  // The learned-skill table is kept by the skill's number, not its id.
  const bool rides = tables && skills.LearnedSkill(tables->Skill.Word97Of(kRidingSkill));
  // Where riding is not on offer the click ends silently; from here on the player could expect to
  // ride, so each refusal gives its reason, and only the first that applies is shown.
  if (!ownRow || !own || partner->NpcKind != kMountKind || partner->Mounted || !rides) return;
  if (me.Riding) return Notice("請先下馬!再騎乘!", kNoticeMs);
  if (partner->Id == partners.MainPartnerId()) return Notice("設出戰時不能騎乘!", kNoticeMs);
  if (me.BodyKind == 0) return Notice("變身時不可騎乘!", kNoticeMs);
  if (values.StallOpen()) return Notice("擺攤時不可騎乘!", kNoticeMs);
  // The two answers capture nothing and act on the row stored here, so it must be stored before
  // the question opens.
  base::Service<seams::CommunityTeam>().SetRidingPartner(index);
  // The question shows the partner offered as its speaker.
  const auto ride = [] { base::Service<seams::CommunityTeam>().RideChosenPartner(); };
  const auto stay = [] { base::Service<seams::CommunityTeam>().RidingMenuDefault(); };
  const std::string question = base::Big5Text("是否要騎乘？");
  if (const auto speaker = partners.PartnerSpeaker(index)) {
    widgets::TalkBoxes().AskWithSpeaker(*speaker, question, ride, stay);
  } else {
    widgets::TalkBoxes().Ask(question, ride, stay);
  }
}

void THumManage::ClickVehicle(int32_t slot) {
  seams::PlayerVehicles& vehicles = base::Service<seams::PlayerVehicles>();
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  // Marked before the refusals, so a vehicle that cannot be boarded still shows as picked. The
  // waiting skill, in contrast, is cancelled only once boarding goes ahead.
  vehicles.MarkVehiclePicked(slot);
  THuman& me = LocalPlayer();
  if (values.RemoteControl()) return Notice("使用遙控器，不可使用交通工具中", kNoticeMs);
  if (me.RidePartner == 1) return Notice("騎乘夥伴無法使用交通工具", kNoticeMs);
  if (me.TeamState == kLeader && TeamMemberRidesPartner()) return Notice("隊員騎乘夥伴不能使用交通工具", kNoticeMs);
  CancelWaitingSkill();
  vehicles.BoardVehicle(slot);
}

// Slots may be empty up to highSlot_, hence the null test. ClickVehicle asks this for a team
// leader only; other players board whatever their team mates ride.
bool THumManage::TeamMemberRidesPartner() const {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  for (int32_t slot = 1; slot <= highSlot_; ++slot) {
    const THuman* p = slots_[slot].get();
    if (p && p->RidePartner && values.IsTeamMember(static_cast<uint32_t>(p->Id))) return true;
  }
  return false;
}

void THumManage::ClickCabin(int32_t slot) {
  seams::HousingLeisure& housing = base::Service<seams::HousingLeisure>();
  const std::optional<seams::HousingLeisure::CabinPlace> cabin = housing.Cabin(slot);
  if (!cabin) return;
  housing.MarkCabinPicked(slot);
  CancelWaitingSkill();
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  seams::Events& events = base::Service<seams::Events>();
  // A running script or event refuses without a notice, unlike the player's own activities below.
  if (events.ScriptRunning() || values.EventLocked() || events.SecondBusy()) return;
  const THuman& me = LocalPlayer();
  if (values.StallOpen()) return Notice("擺攤中，無法使用小木屋", kNoticeMs);
  if (me.Fishing) return Notice("釣魚中，無法使用小木屋", kNoticeMs);
  if (me.AutoGathering) return Notice("自動採集中，無法使用小木屋", kNoticeMs);
  if (me.Digging) {
    const gamedb::TGameTables* tables = Tables();
    const std::string name = tables ? tables->Item.NameOf(cabin->Id) : std::string();
    widgets::NoticeBoxes().ShowText(base::Big5Text("挖掘中，無法使用") + name, kNoticeMs);
    return;
  }
  // The cell under the player's screen point, by walk-grid index: his
  // CellX / CellY are kept only while he walks.
  const TWalkGrid grid = TWalkGrid::Current();
  const TPoint view = grid.View();
  const TPoint cell = grid.PathCell(view.X + me.ScreenX, view.Y + me.ScreenY);
  // PathCell counts cells from one lower than At does: cell (4, 7) is read as At(5, 8). Both the
  // player's own Terrain and the grid value must be 0 for the cabin to open.
  if (me.Terrain != 0 || grid.At(cell.X + 1, cell.Y + 1) != 0) return Notice("不在平地上，無法使用小木屋", kNoticeMs);
  housing.EnterCabin(cabin->OwnerId, cabin->Id);
  // Set only after the entry has been asked for; a refused click leaves the busy state untouched.
  events.SetBusy();
}

}  // namespace actors
