#include "player/handlers_seam.h"

#include <string>

#include "actors/follow_npc.h"
#include "player/player.h"
#include "player/traffic_manage.h"

namespace player {
namespace {

class THandlersSeam final : public seams::LocalPlayer, TOverLocalPlayer {
 public:
  using TOverLocalPlayer::TOverLocalPlayer;

  uint32_t Id() override { return static_cast<uint32_t>(P().Id); }
  void SetId(uint32_t id) override { P().Id = static_cast<int32_t>(id); }
  void SetAccountNo(int32_t no) override { P().AccountNo = no; }
  uint8_t CurrentPartnerSlot() override { return P().CurrentPartnerSlot; }
  uint16_t Scene() override { return P().SceneNo; }
  void SetScene(uint16_t scene) override { P().SceneNo = scene; }
  void HaltWalk(uint8_t lock) override { P().HaltWalk(lock); }

  // ---- the effects over the player and its work
  uint16_t FuelItem() override { return P().VehicleItemId; }
  bool TeleportEffectFlag() override { return P().TeleportPending; }
  // (1, 0): the scene change after the teleport's request.
  void BeginTeleportEffect(uint8_t arrival, uint8_t /*unused*/) override { P().BeginTeleportEffect(arrival != 0); }
  // ---- the mall bonus and the vehicles
  bool GainBonus(int32_t amount) override { return P().AddBonus(amount); }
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
