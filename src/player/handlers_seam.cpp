#include "player/handlers_seam.h"

#include <string>

#include "actors/follow_npc.h"
#include "actors/hum_manage.h"
#include "actors/look_pattern.h"
#include "platform/log.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "seams/fight_autoplay.h"

namespace player {
namespace {

class THandlersSeam final : public seams::LocalPlayer, TOverLocalPlayer {
 public:
  using TOverLocalPlayer::TOverLocalPlayer;

  uint32_t Id() override { return static_cast<uint32_t>(P().Id); }
  void SetId(uint32_t id) override { P().Id = static_cast<int32_t>(id); }
  int32_t AccountNo() override { return P().AccountNo; }
  void SetAccountNo(int32_t no) override { P().AccountNo = no; }
  void SetName(const std::string& big5) override { P().Name = big5; }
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
  uint8_t CurrentPartnerSlot() override { return P().CurrentPartnerSlot; }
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

  void HaltWalk(uint8_t lock) override { P().HaltWalk(lock); }
  void PlaceWithPartners(int32_t x, int32_t y) override { P().PlaceWithPartners(x, y); }
  bool InPose() override { return P().PoseOn != 0; }
  void EndPose() override { P().EndPose(); }
  void RevPlayerCounter(int32_t value) override { P().ArmyExp = value; }

  // Only the first world entry after a login prepares automatic play (the
  // window leaves wandering on when the login was an automatic reconnection).
  void EnteredWorld() override {
    if (manager_.EnteredWorldFlag != 0) return;
    base::Service<seams::FightAutoPlay>().ClearWander();  // also known as PrepareAfterLogin
    manager_.EnteredWorldFlag = 1;
  }

  // ---- the effects over the player and its work
  uint16_t FuelItem() override { return P().VehicleItemId; }
  bool WarpEffectFlag() override { return P().WarpHidden; }
  bool TeleportEffectFlag() override { return P().TeleportPending; }
  void BeginWarpEffect() override { P().BeginWarpEffect(); }
  // (1, 0): the scene change after the teleport's request.
  void BeginTeleportEffect(uint8_t arrival, uint8_t /*unused*/) override { P().BeginTeleportEffect(arrival != 0); }
  // ---- the mall bonus and the vehicles
  bool GainBonus(int32_t amount) override { return P().AddBonus(amount); }
  bool LoseBonus(int32_t amount) override { return P().TakeBonus(amount); }
  void SetMallBonus(int32_t bonus) override { P().MallBonus = bonus; }
  void ResetVehicles() override {
    if (KP_TTrafficManage* m = TrafficManage()) m->Reset();
  }
  uint32_t PartnerId(int row) override { return P().PartnerId(row); }
  std::string PartnerName(int row) override {
    const actors::TFollowNpc* f = P().PartnerFollower(row);
    return f && f->Present ? f->Name : std::string();
  }

  void ClearWebSaleState() override { P().WebSaleState = 0; }

  void StartCountdown(int count) override { P().StartNewYearCountdown(count); }
  void ShowLevelUp() override { P().ShowLevelUp(); }
  void StopFishing() override { P().ClearFishing(); }
  void CheckHotSpringScene() override { P().CheckHotSpringScene(); }
  void LeaveHotSpring() override { P().LeaveHotSpring(); }
  // ---- guided walking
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
};

}  // namespace

std::unique_ptr<seams::LocalPlayer> NewHandlersSeam(actors::THumManage& manager) {
  return std::make_unique<THandlersSeam>(manager);
}

}  // namespace player
