#include "player/local_player_seam.h"

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "actors/follow_npc.h"
#include "actors/hum_manage.h"
#include "actors/look_pattern.h"
#include "actors/person_maker.h"
#include "actors/sprite_world.h"
#include "net/message_groups.h"
#include "net/messages/partner_messages.h"
#include "net/protocol.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "player/attr_regress_form.h"
#include "player/career_forms.h"
#include "player/fighter_reads.h"
#include "player/follower_draw.h"
#include "player/mounts_seam.h"
#include "player/npc_upgrade_form.h"
#include "player/pet_chose_form.h"
#include "player/pet_cls_menu.h"
#include "player/player.h"
#include "player/players.h"
#include "player/reborn_form.h"
#include "player/robot_style_form.h"
#include "player/traffic_manage.h"
#include "seams/fight_autoplay.h"
#include "seams/player.h"
#include "seams/player_developer.h"
#include "seams/world.h"

namespace player {
namespace {

// The players of the table are made once per slot: one the manager lets go
// is kept and made anew in place for the slot's next player.
class TPlayerMaker final : public actors::TPersonMaker {
 public:
  explicit TPlayerMaker(platform::FileSystem* files) : files_(files) {}
  std::unique_ptr<actors::THuman> MakeLocal(media::TQo_CachePicDB* pictures) override {
    auto local = std::make_unique<TPlayer>(0, pictures);
    local->ChatLogFiles = files_;
    return local;
  }
  std::unique_ptr<actors::THuman> MakePlayer(int32_t slot, media::TQo_CachePicDB* pictures) override {
    if (InPool(slot) && pool_[static_cast<std::size_t>(slot)]) {
      std::unique_ptr<TPlayers> kept = std::move(pool_[static_cast<std::size_t>(slot)]);
      kept->Renew(pictures);
      return kept;
    }
    return std::make_unique<TPlayers>(slot, pictures);
  }
  void Recycle(int32_t slot, std::unique_ptr<actors::THuman> person) override {
    if (!InPool(slot) || !dynamic_cast<TPlayers*>(person.get())) return;
    pool_[static_cast<std::size_t>(slot)].reset(static_cast<TPlayers*>(person.release()));
  }

 private:
  static bool InPool(int32_t slot) { return slot >= 1 && slot <= actors::kPlayerSlots; }
  platform::FileSystem* files_;
  std::array<std::unique_ptr<TPlayers>, actors::kPlayerSlots + 1> pool_;
};

bool InSkills(int position) { return position >= 1 && position <= kSkillEntries; }

class TLocalPlayerSeam final : public seams::LocalPlayer {
 public:
  TLocalPlayerSeam(actors::THumManage& manager, std::function<void()> renewTraffic)
      : manager_(manager), renewTraffic_(std::move(renewTraffic)) {}

  uint32_t Id() override { return static_cast<uint32_t>(P().Id); }
  void SetId(uint32_t id) override { P().Id = static_cast<int32_t>(id); }
  int32_t AccountNo() override { return P().AccountNo; }
  void SetAccountNo(int32_t no) override { P().AccountNo = no; }
  void SetAccountName(const std::string& big5) override { P().AccountText = big5; }
  std::string PlayerName() override { return P().Name; }
  void SetName(const std::string& big5) override { P().Name = big5; }
  uint8_t BodyKind() override { return P().BodyKind; }
  // Look values A, B and C are the look number, the second look (hair and
  // window figures) and the extra look.
  void SetLooks(const net::PlayerLooks& looks) override {
    P().BodyKind = looks.BodyKind;
    P().LookNo = looks.LookA;
    P().SecondLookNo = looks.LookB;
    P().ExtraLookNo = static_cast<int16_t>(looks.LookC);
  }
  void SetLookCodes(uint32_t first, uint32_t second) override {
    actors::SeparatePatt(P().LookPattern, static_cast<int32_t>(first), 1, 255);
    actors::SeparatePatt(P().LookPattern, static_cast<int32_t>(second), 5, 255);
  }
  // The item's kind names its equipment position 1..6.
  void SetEquip(uint8_t kind, uint16_t itemId, int32_t icon) override {
    if (kind < 1 || kind >= P().MainEquip.size()) {
      platform::LogWarning("equipment item " + std::to_string(itemId) + " of kind " + std::to_string(kind) +
                           " has no position; skipped");
      return;
    }
    P().MainEquip[kind].ItemId = itemId;
    P().MainEquip[kind].PicIndex = icon;
  }
  void SetSecondEquip(uint8_t position, uint16_t itemId, uint8_t /*kind*/, int32_t icon) override {
    if (position < 1 || position >= P().ExtraEquip.size()) {
      platform::LogWarning("second equipment position " + std::to_string(position) + " outside 1..12; skipped");
      return;
    }
    P().ExtraEquip[position].ItemId = itemId;
    P().ExtraEquip[position].PicIndex = icon;
  }
  uint8_t FightState() override { return P().FightState; }
  bool PlayerInFight() override { return P().FightState != 0; }
  bool IsSwimming() override { return P().IsSwimming(); }
  int32_t GetAttr(int32_t code) override {
    return code >= 0 && code <= 255 ? P().GetAttr(static_cast<uint8_t>(code)) : 0;
  }
  // Entry 0 holds the levels of skills whose family is 0.
  uint8_t LearnedSkillLevel(int position) override {
    return position == 0 || InSkills(position) ? P().Skills[position].Level : 0;
  }
  bool LearnedSkill(uint16_t key) override { return InSkills(key) && P().Skills[key].Level > 0; }
  uint8_t EquipSkillLevel(uint8_t row, uint16_t skillId) override { return player::EquipSkillLevel(P(), row, skillId); }
  uint8_t PartnerSkillLevel(uint8_t row, uint16_t skillId) override {
    return player::PartnerSkillLevel(P(), row, skillId);
  }
  std::optional<MountData> MountOf(uint32_t playerId) override { return player::MountOf(P(), manager_, playerId); }
  uint8_t FindPartnerById(uint32_t npcId) override { return P().FindPartnerById(npcId); }
  uint16_t PartnerRowSp(uint8_t row) override {
    const actors::TFollowNpc* f = row >= 1 && row <= kPartnerRows ? P().Followers[row].get() : nullptr;
    return f ? f->Sp : 0;
  }
  uint16_t PartnerRowEnergy(uint8_t row) override {
    const actors::TFollowNpc* f = row >= 1 && row <= kPartnerRows ? P().Followers[row].get() : nullptr;
    return f ? f->Attr66 : 0;
  }
  void SetLearnedSkillLevel(int position, uint8_t level) override {
    if (InSkills(position)) P().Skills[position].Level = level;
  }
  void SetLearnedSkillValue(int position, uint32_t value) override {
    if (InSkills(position)) P().Skills[position].Proficiency = static_cast<int32_t>(value);
  }
  uint16_t Scene() override { return P().SceneNo; }
  void SetScene(uint16_t scene) override { P().SceneNo = scene; }
  uint8_t HouseMode() override { return P().RoomByte; }
  void SetHouseMode(uint8_t mode) override { P().RoomByte = mode; }

  void SetPosition(int32_t x, int32_t y) override { P().SetPosition(x, y); }
  void SetMapPosition(int32_t x, int32_t y) override { P().MapX = x, P().MapY = y; }
  void SetMoveTarget(int32_t x, int32_t y) override { P().TargetX = x, P().TargetY = y; }
  void InitSpeed() override { P().InitSpeed(); }
  bool Moving() override { return P().Standing == 0; }
  void ClearPath() override { P().PathLen = P().PathPos = 0; }
  TPoint MapPosition() override { return {P().MapX, P().MapY}; }
  TPoint ScreenPoint() override { return {P().ScreenX, P().ScreenY}; }
  void ShiftScreenPoint(int32_t dx, int32_t dy) override { P().ScreenX += dx, P().ScreenY += dy; }
  TPoint LastStep() override { return {P().StepX, P().StepY}; }
  void SetLastStep(TPoint step) override { P().StepX = step.X, P().StepY = step.Y; }

  // The walk's facing and target, as the move messages carry them.
  uint8_t Action() override { return P().Action; }
  uint8_t WalkFacing() override { return P().WalkFacing; }
  net::MapPoint MoveTarget() override { return {P().TargetX, P().TargetY}; }
  uint8_t ActionRow() override { return P().ActionRow; }
  void HaltWalk(uint8_t lock) override { P().HaltWalk(lock); }
  void PlaceWithPartners(int32_t x, int32_t y) override { P().PlaceWithPartners(x, y); }
  bool AutoWalk() override { return P().AutoWalk; }
  void SetAutoWalk(bool on) override { P().AutoWalk = on; }
  bool WalkReport() override { return P().WalkReport; }
  void SetWalkReport(bool on) override { P().WalkReport = on; }
  uint8_t WalkLocked() override { return P().WalkLocked; }
  bool Standing() override { return P().Standing != 0; }
  bool AtLastWaypoint() override { return P().PathPos >= P().PathLen; }
  uint16_t ClickTarget() override { return P().ClickTarget; }
  void SetClickTarget(uint16_t slot) override { P().ClickTarget = slot; }
  bool InPose() override { return P().PoseOn != 0; }
  uint8_t PoseByte() override { return P().ActionRow; }
  void EndPose() override { P().EndPose(); }
  void WalkToTarget() override { P().WalkByKeys(); }
  void FacePoint(int32_t x, int32_t y) override { P().TurnPoseTo(x, y); }
  void RevPlayerCounter(int32_t value) override { P().ArmyExp = value; }
  uint32_t ProposerId() override { return P().ProposerId; }
  uint8_t ProposalAnswer() override { return P().ProposalAnswer; }

  AutoPlaySettings AutoPlay() override {
    const TAutoPlaySettings& s = P().AutoPlaySettings;
    AutoPlaySettings out;
    for (size_t i = 0; i < out.Switch.size(); ++i) out.Switch[i] = s.Bytes[i + 1];
    out.PlayerHpPercent = s.Ints[0];
    out.PlayerSpPercent = s.Ints[1];
    out.PartnerHpPercent = s.Ints[2];
    out.PartnerSpPercent = s.Ints[3];
    out.FightLimit = s.Ints[4];
    out.SecondLimit = s.Ints[5];
    out.FightCount = s.Ints[6];
    out.SecondCount = s.Ints[7];
    out.BagFirst = s.BagFirst;
    out.BagLast = s.BagLast;
    return out;
  }

  // Only the first world entry after a login prepares automatic play (the
  // window leaves wandering on when the login was an automatic reconnection).
  void EnteredWorld() override {
    if (manager_.EnteredWorldFlag != 0) return;
    base::Service<seams::FightAutoPlay>().ClearWander();  // also known as PrepareAfterLogin
    manager_.EnteredWorldFlag = 1;
  }

  // The enter-map routine's chat-log reset follows the scene reset.
  void ResetSceneState() override {
    P().ResetSceneState();
    P().ResetChatLog();
  }
  // The old player goes; the new one keeps the account text, knows the old
  // id and has its mark flags to show again.
  void RenewLocalPlayer() override {
    const std::string account = P().AccountText;
    const uint32_t oldId = static_cast<uint32_t>(P().Id);
    const bool saveChat = P().SaveChatMessage;
    P().WriteChatLog();
    manager_.RenewLocalPlayer();
    TPlayer& fresh = P();
    fresh.AccountText = account;
    fresh.PreviousRoleId = oldId;
    fresh.MarkFlagsChanged = true;
    fresh.SaveChatMessage = saveChat;
  }

  seams::TMusicState MusicState() override { return P().MusicState; }
  void SetMusicState(const seams::TMusicState& state) override { P().MusicState = state; }

  // ---- the effects over the player and its work
  uint16_t FuelItem() override { return P().VehicleItemId; }
  bool WarpEffectFlag() override { return P().WarpHidden; }
  bool EscapeEffectFlag() override { return P().EscapeEffectOn; }
  bool TeleportEffectFlag() override { return P().TeleportPending; }
  void BeginWarpEffect() override { P().BeginWarpEffect(); }
  // (1, 0): the scene change after the teleport's request.
  void BeginTeleportEffect(uint8_t arrival, uint8_t /*unused*/) override { P().BeginTeleportEffect(arrival != 0); }
  void DrawNewYearCountdown() override { P().DrawNewYearCountdown(); }
  bool Camping() override { return P().Camping; }
  uint8_t GuestWar() override { return P().GuestWar; }
  // The village job and the organisation work end when the player walks.
  void CancelOrgSelections() override {
    P().QuitVillageJob();
    P().QuitWorkJob();
  }
  // ---- the mall bonus, the vehicle request and the making panel
  bool GainBonus(int32_t amount) override { return P().AddBonus(amount); }
  bool LoseBonus(int32_t amount) override { return P().TakeBonus(amount); }
  void SetMallBonus(int32_t bonus) override { P().MallBonus = bonus; }
  bool VehicleRequestPending() override { return P().VehicleRequestPending != 0; }
  // ---- boarding and leaving a water vehicle at the shore
  int BoardingItemSlot() override { return P().BoardingItemSlot(); }
  void RequestVehicle(int slot) override {
    P().VehicleRequestPending = 1;
    HoldVehicleItem(slot);
  }
  VehicleItem HeldVehicleItem() override { return {P().VehicleItemSlot, P().VehicleItemRequested}; }
  int RiddenVehicleSlot() override {
    const TPlayer& p = P();
    for (int n = 1; n <= kBagSlots && p.VehicleItemId != 0; ++n)
      if (p.Bag[static_cast<std::size_t>(n)].ItemId == p.VehicleItemId) return n;
    return 0;
  }
  // ---- the vehicle manager (KP_TTrafficManage)
  // The landing from a water vehicle: 15/10 with the item's slot and id.
  // (The bag's double click goes to KP_TTrafficManage.UseVehicleItem.)
  void UseVehicleItem(int slot) override {
    HoldVehicleItem(slot);
    net::SendVehicleItem(kLandingRequest, P().VehicleItemSlot, P().VehicleItemRequested);
  }
  void ResetVehicles() override {
    if (KP_TTrafficManage* m = TrafficManage()) m->Reset();
  }
  void RenewTrafficManager() override { renewTraffic_(); }
  bool HasPlacedVehicle(uint16_t itemId) override {
    KP_TTrafficManage* m = TrafficManage();
    return m && m->HasVehicle(static_cast<uint32_t>(P().Id), itemId);
  }
  bool SameVehiclePlaced() override { return HasPlacedVehicle(P().VehicleItemRequested); }
  int PlacedVehicleCount() override {
    KP_TTrafficManage* m = TrafficManage();
    return m ? m->PlacedCount : 0;
  }
  std::optional<int32_t> PlacedVehicleY(int slot) override {
    const KP_TTrafficTool* v = Placed(slot);
    return v ? std::optional<int32_t>(v->PlacedY) : std::nullopt;
  }
  void DrawVehicle(int slot) override {
    if (KP_TTrafficTool* v = Placed(slot)) v->DrawParked();
  }
  // 15/7 names the bag slot and item of the vehicle chosen.
  VehicleChoice ChosenVehicle() override {
    KP_TTrafficManage* m = TrafficManage();
    const KP_TTrafficTool* v = m ? m->Slot(m->SelectedSlot) : nullptr;
    return v ? VehicleChoice{v->BagSlot, static_cast<uint32_t>(v->Id)} : VehicleChoice{};
  }
  int32_t VehicleValue() override {
    KP_TTrafficManage* m = TrafficManage();
    return m ? static_cast<int32_t>(m->RecallOwnerId) : 0;
  }
  void MarkVehiclePicked(int slot) override {
    KP_TTrafficManage* m = TrafficManage();
    if (KP_TTrafficTool* v = m ? m->Slot(slot) : nullptr) v->Picked = 1;
  }
  void BoardVehicle(int slot) override {
    if (KP_TTrafficManage* m = TrafficManage()) m->ClickVehicle(slot);
  }
  void ParkVehicle() override {
    if (KP_TTrafficManage* m = TrafficManage()) m->PutDownRidden();
  }
  // The right-click menu's ride (15/10) carries the chosen vehicle's bag
  // slot and item.
  bool SelectVehicleForRide(int slot) override {
    KP_TTrafficManage* m = TrafficManage();
    const KP_TTrafficTool* v = Placed(slot);
    if (v == nullptr) return false;
    m->SelectedSlot = static_cast<uint8_t>(slot);
    P().VehicleItemSlot = v->BagSlot;
    P().VehicleItemRequested = static_cast<uint16_t>(v->Id);
    return true;
  }
  void ClearPartnerAndVehiclePicks() override {
    for (int row = 1; row <= kPartnerRows; ++row)
      if (actors::TFollowNpc* f = P().PartnerFollower(row)) f->Picked = 0;
    KP_TTrafficManage* m = TrafficManage();
    for (int slot = 1; m && slot <= kVehicleSlots; ++slot) m->Slot(slot)->Picked = 0;
  }
  std::string ParkRequest() override { return P().ParkRequest; }
  // The sent 23/73 is the NPC rest's index (also known as GatherSpot).
  uint8_t GatherSpot() override { return P().NpcRestIndex; }
  void SetLanding(int32_t i, int32_t j) override { P().LandingX = i, P().LandingY = j; }
  void VehicleRequestAnswered() override { P().VehicleRequestPending = 0; }
  void DrawMakingPanel() override { P().DrawMakingPanel(); }
  // DrawFollowNpc of a partner row; above 10 another player's shown partner.
  void DrawPartner(int row) override {
    if (row > kPartnerRows) {
      actors::TFollowNpc* f = ShownFollower(row - kPartnerRows);
      if (auto* owner = dynamic_cast<TBasePlayer*>(manager_.Player(row - kPartnerRows)); f && owner)
        DrawFollowNpc(P(), *owner, *f);
      return;
    }
    TPlayer& p = P();
    if (actors::TFollowNpc* f = p.PartnerFollower(row)) DrawFollowNpc(p, p, *f);
  }
  std::optional<PartnerPlace> Partner(int row) override {
    TPlayer& p = P();
    const actors::TFollowNpc* f = p.PartnerFollower(row);
    if (!f || !f->Present) return std::nullopt;
    PartnerPlace place;
    // A ridden partner is drawn just before its rider.
    place.ScreenY = f->Mounted ? p.ScreenY - 1 : f->ScreenY;
    place.NpcId = static_cast<uint16_t>(f->Id);
    place.Shown = f->Shown != 0 || f->Mounted != 0;
    place.Terrain = f->Terrain;
    place.UnderPointer = f->UnderPointer != 0;
    place.Ground = {f->MapX, f->MapY};
    return place;
  }
  // Another player shows its partner row 1.
  std::optional<PartnerPlace> ShownPartnerOf(int slot) override {
    const actors::TFollowNpc* f = ShownFollower(slot);
    if (!f) return std::nullopt;
    PartnerPlace place;
    place.ScreenY = f->ScreenY;
    place.NpcId = static_cast<uint16_t>(f->Id);
    place.Shown = f->Shown != 0;
    place.Terrain = f->Terrain;
    place.UnderPointer = f->UnderPointer != 0;
    place.Ground = {f->MapX, f->MapY};
    return place;
  }
  uint8_t PartnerCount() override { return P().PartnerCount; }
  // A click on one of the player's own partner rows.
  std::optional<MenuPerson> PartnerMenuPerson(int row) override {
    const actors::TFollowNpc* f = P().PartnerFollower(row);
    if (!f || !f->Present) return std::nullopt;
    return MenuPerson{static_cast<uint32_t>(f->Id), f->OwnerId, f->FightState, f->NpcKind, f->Mounted != 0};
  }
  void MarkPartnerPicked(int row) override {
    if (actors::TFollowNpc* f = P().PartnerFollower(row)) f->Picked = 1;
  }
  uint8_t ActivePartnerNo() override { return P().MainPartnerRow; }
  uint32_t MainPartnerId() override { return P().MainPartnerId; }
  uint32_t PartnerId(int row) override {
    const actors::TFollowNpc* f = P().PartnerFollower(row);
    return f && f->Present ? static_cast<uint32_t>(f->Id) : 0;
  }
  std::string PartnerName(int row) override {
    const actors::TFollowNpc* f = P().PartnerFollower(row);
    return f && f->Present ? f->Name : std::string();
  }

  void ClearWebSaleState() override { P().WebSaleState = 0; }

  // ---- automatic play, the fight hold, the capture question and the
  // countdowns
  bool AutoPlayOn() override { return P().AutoPlay.On; }
  // The remote controller's play runs.
  bool RemoteControl() override { return P().RemotePlay.Bytes[0] != 0; }
  void StopAutoPlay() override { P().StopAutoPlay(); }
  void PlayerStatusOverlay() override { P().DrawStatusTexts(); }
  void TickFightHold() override { P().TickFightHold(); }
  uint8_t RedeployGuard() override { return P().RedeployGuard; }
  void SetFightHoldSkipOnce() override { P().FightHold.SkipOnce = 1; }
  void AskCapture(uint16_t npcId) override { P().AskCapture(npcId); }
  bool Riding() override { return P().Riding != 0; }
  void RefreshBattleHeads() override { P().RefreshBattleHeads(); }
  std::array<uint8_t, 75> AutoFightSet(uint8_t number) override { return P().GetAutoFightSet(number).ToBytes(); }
  bool IsAutoFightOn() override { return P().IsAutoFightOn(); }
  std::array<uint8_t, 75> AutoFightSetOfRow(uint8_t row) override {
    if (row == 0) return P().AutoFightSet.ToBytes();
    return row <= kPartnerRows ? P().PartnerAutoFightSets[row].ToBytes() : RecAutoFightSet::Bytes{};
  }
  uint8_t RoyaleTicketSlot() override { return P().LeaveFightSlot; }
  uint8_t FightItemSlot() override { return P().ReturnItemSlot; }
  void StartCountdown(int count) override { P().StartNewYearCountdown(count); }
  void TickNewYearCountdown() override { P().TickNewYearCountdown(); }
  void TickCountdown() override { P().TickCountdown(); }
  void DrawCountdown() override { P().DrawCountdown(); }
  void DrawCornerNotice() override { P().DrawCornerNotice(); }
  void ShowCornerNotice(int32_t picture) override {
    TPlayer& p = P();
    p.CornerNoticeOn = 1;
    p.CornerNoticePic = picture;
    p.CornerNoticeTime = platform::GetClock().TickCount();
  }
  void ShowLevelUp() override { P().ShowLevelUp(); }
  // ---- fishing and the hot springs
  bool Fishing() override { return P().Fishing != 0; }
  std::array<uint8_t, 2> FishingGear() override { return {P().FishingRodSlot, P().FishingRodState}; }
  void StartFishing(uint8_t rodLevel, uint8_t bagSlot) override {
    TPlayer& p = P();
    if (p.Fishing == 0) {
      p.FishingRodSlot = bagSlot;
      p.FishingRodState = rodLevel;
    }
    p.StartFishing();
  }
  void StopFishing() override { P().ClearFishing(); }
  void QuitFishing() override { P().StopFishing(); }
  void CheckHotSpringScene() override { P().CheckHotSpringScene(); }
  void LeaveHotSpring() override { P().LeaveHotSpring(); }
  // The two per-frame checks: the hot-spring water under the player, then
  // the guided walks (the route tickers and the walk-to-point order).
  void PlayerChecks() override {
    TPlayer& p = P();
    p.TrackHotSpring();
    p.TickRoute();
    p.TickAutoWalk();
  }
  // ---- guided walking
  uint16_t GuideItemId() override { return P().GuideItemId; }
  uint8_t RouteStep() override { return P().RouteStep; }
  void AskGuideItem(uint16_t itemId) override { P().AskGuideItem(itemId); }
  // The player's own click or arrow key ends a guided walk (TPlayer.StopRoute);
  // with none running nothing changes, so a held arrow keeps its walk.
  void StopWalking() override {
    TPlayer& p = P();
    if (p.RouteActive || p.AutoWalk) p.StopRoute();
  }
  void WalkToNpc(int slot) override { P().WalkToNpc(slot); }
  void StartNpcRest(int slot) override {
    if (slot >= 1 && slot <= 100) P().StartNpcRest(static_cast<uint8_t>(slot));
  }
  // After the player is placed by a teleport.
  void ResumeGuideTarget() override { P().TeleportTalk(); }
  bool HasPendingNpcTalk() override { return P().PendingTalkNpc != 0; }
  // The event talk ends: the NPC the server named is talked to, its state untested.
  void ResumeNpcTalk() override {
    TPlayer& p = P();
    const int32_t npc = p.PendingTalkNpc;
    p.PendingTalkNpc = 0;
    p.TalkToMapNpc(npc, 0, false);
  }
  uint8_t TeamRole() override { return P().TeamState; }
  // ---- the speech bubble, the chat log and the far NPC click
  void SetOwnBubble(const std::string& big5) override { P().SetBubbleText(big5, 0); }
  void AddChatLine(const std::string& big5) override { P().AddChatLine(big5); }
  bool SaveChatMessage() override { return P().SaveChatMessage; }
  void SetSaveChatMessage(bool on) override { P().SaveChatMessage = on; }
  void UseArmedItem(int32_t x, int32_t y) override {
    const TPoint view = base::Service<seams::World>().ViewOrigin();
    P().UsePendingItem({x + view.X, y + view.Y});
  }
  // The player emblem pass, between the scene and the labels.
  void PlayerOverlayStep() override { manager_.DrawPlayerEmblems(); }
  void PlayerPeriodicSteps() override {
    TPlayer& p = P();
    p.RetryClickTarget();
    p.CheckChatLogTime(platform::GetClock().TickCount());
  }

  // ---- the career windows and the mech style window
  CareerChoice ChosenCareer() override {
    const TCareerForm* form = CareerForm();
    if (!form) return {};
    return {form->SelectedCareer, form->CapeSlot, form->MirrorSlot};
  }
  std::array<uint8_t, 3> RobotStyle() override {
    const TQK_RobotStyle* form = RobotStyleForm();
    if (!form) return {};
    return {static_cast<uint8_t>(form->ItemSlot), form->Style, static_cast<uint8_t>(form->Colour)};
  }
  // The form the player is in when asking to switch (23/132).
  uint8_t MechLook() override { return P().InMechForm; }
  bool InRobotForm() override { return P().InMechForm != 0; }
  void ToggleRobotStyle(uint8_t bagSlot) override {
    if (TQK_RobotStyle* form = RobotStyleForm()) {
      form->ItemSlot = bagSlot;
      form->Toggle();
    }
  }
  bool RobotStyleLocked() override {
    const TQK_RobotStyle* form = RobotStyleForm();
    return form && form->EffectPlaying;
  }
  void RobotStyleStep() override {
    if (TQK_RobotStyle* form = RobotStyleForm()) form->PlayEffect();
  }

  // ---- the partner services' windows
  net::MapItemUse MapItemUse() override { return P().PendingItemUse; }
  net::PartnerClassRequest PartnerClassRequest() override {
    const TQK_PetClsMenu* menu = PetClsMenu();
    return menu ? menu->Request() : net::PartnerClassRequest{};
  }
  uint8_t RebirthSlot() override {
    const TQo_NPCUpgradeForm* form = NpcUpgradeForm();
    return form ? form->RebirthRow : 0;
  }
  uint16_t RevivalChosenPartner() override {
    const TWy_RebornForm* form = RebornForm();
    return form ? form->ChosenPartnerId : 0;
  }
  uint16_t RevivalTarget() override {
    const TWy_RebornForm* form = RebornForm();
    return form ? form->PrayerPartnerId : 0;
  }
  void RefreshAttrRegression() override {
    if (TVH_AttrRegressForm* form = AttrRegressForm(); form && form->Visible) form->Clear();
  }
  void DrawPrayerEffect() override {
    if (TWy_RebornForm* form = RebornForm()) form->PrayerTick();
  }

 private:
  TPlayer& P() { return player::LocalPlayerOf(manager_); }
  static constexpr int kPartnerRows = 10;
  static constexpr uint8_t kLandingRequest = 10;  // 15/10
  KP_TTrafficTool* Placed(int slot) {
    KP_TTrafficManage* m = TrafficManage();
    KP_TTrafficTool* v = m ? m->Slot(slot) : nullptr;
    return v && v->Placed ? v : nullptr;
  }
  void HoldVehicleItem(int slot) {
    TPlayer& p = P();
    const bool inBag = slot >= 1 && slot <= kBagSlots;
    p.VehicleItemSlot = static_cast<uint8_t>(inBag ? slot : 0);
    p.VehicleItemRequested = inBag ? p.Bag[static_cast<std::size_t>(slot)].ItemId : 0;
  }
  actors::TFollowNpc* ShownFollower(int slot) {
    actors::THuman* owner = manager_.Player(slot);
    actors::TFollowNpc* f = owner ? owner->PartnerFollower(1) : nullptr;
    return f && f->Present && f->Id != 0 ? f : nullptr;
  }
  actors::THumManage& manager_;
  std::function<void()> renewTraffic_;
};

// The developer panel's "排課". The figure number and the two test values
// keep their inert answers: the player holds no such fields yet.
class TPlayerDeveloperSeam final : public seams::PlayerDeveloper {
 public:
  void TogglePartnerChooser() override {
    TQK_PetChoseForm* chooser = PetChoseForm();
    if (!chooser) return;
    chooser->Visible != 0 ? chooser->Hide() : chooser->Show();
  }
};

// The maker first, so the manager's local player is a TPlayer from now on;
// the seam after it.
class TPlayerSeams {
 public:
  TPlayerSeams(actors::THumManage& m, platform::FileSystem* files)
      : manager(m), maker(files), local(m, [this] { RenewTraffic(); }), mounts(files) {
    manager.SetPersonMaker(&maker);
    RenewTraffic();
  }
  ~TPlayerSeams() {
    SetTrafficManage(nullptr);
    manager.SetPersonMaker(nullptr);
  }
  // The log-out frees the vehicle manager and makes a new one.
  void RenewTraffic() {
    traffic = std::make_unique<KP_TTrafficManage>();
    SetTrafficManage(traffic.get());
  }
  actors::THumManage& manager;
  TPlayerMaker maker;
  TLocalPlayerSeam local;
  TMountsSeam mounts;
  TPlayerDeveloperSeam developer;
  std::unique_ptr<KP_TTrafficManage> traffic;
};

}  // namespace

TPlayer& LocalPlayerOf(actors::THumManage& manager) {
  if (auto* local = dynamic_cast<TPlayer*>(&manager.LocalPlayer())) return *local;
  // Made before the maker was installed: made again by it.
  if (auto* local = dynamic_cast<TPlayer*>(&manager.RenewLocalPlayer())) return *local;
  throw std::logic_error("the local player is not the player subsystem's");
}

void InstallPlayerSeams(base::ServiceSet& seams, actors::THumManage& manager, platform::FileSystem* files) {
  auto all = std::make_unique<TPlayerSeams>(manager, files);
  seams.Install<seams::LocalPlayer>(all->local);
  seams.Install<seams::PlayerMounts>(all->mounts);
  seams.Install<seams::PlayerDeveloper>(all->developer);
  seams.Own<>(std::move(all));
}

}  // namespace player
