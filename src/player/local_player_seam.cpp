#include "player/local_player_seam.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "actors/hum_manage.h"
#include "actors/person_maker.h"
#include "player/events_seam.h"
#include "player/mounts_seam.h"
#include "player/partners_seam.h"
#include "player/player.h"
#include "player/players.h"
#include "player/scene_seam.h"
#include "player/skills_seam.h"
#include "player/traffic/traffic_manage.h"
#include "player/values_seam.h"
#include "player/vehicles_seam.h"
#include "seams/shops.h"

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

class TPlayerSeams;
// The seams installed last, whose vehicle manager the logout renews.
TPlayerSeams* g_installed = nullptr;

// The maker first, so the manager's local player is a TPlayer from now on;
// the seams after it.
class TPlayerSeams {
 public:
  TPlayerSeams(actors::THumManage& m, platform::FileSystem* files)
      : manager(m),
        maker(files),
        values(m),
        skills(m),
        scene(m),
        partners(m),
        vehicles(m),
        events(m),
        mounts(files),
        previous(g_installed) {
    manager.SetPersonMaker(&maker);
    RenewTraffic();
    g_installed = this;
  }
  ~TPlayerSeams() {
    if (g_installed == this) g_installed = previous;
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
  TPlayerValuesSeam values;
  TPlayerSkillsSeam skills;
  TPlayerSceneSeam scene;
  TPlayerPartnersSeam partners;
  TPlayerVehiclesSeam vehicles;
  TPlayerEventsSeam events;
  TMountsSeam mounts;
  std::unique_ptr<KP_TTrafficManage> traffic;
  TPlayerSeams* previous;
};

}  // namespace

TPlayer& LocalPlayerOf(actors::THumManage& manager) {
  if (auto* local = AsPlayer(&manager.LocalPlayer())) return *local;
  // Made before the maker was installed: made again by it.
  if (auto* local = AsPlayer(&manager.RenewLocalPlayer())) return *local;
  throw std::logic_error("the local player is not the player subsystem's");
}

// The old player goes; the new one keeps the account text, knows the old id
// and has its mark flags to show again.
void RenewLocalPlayer(actors::THumManage& manager) {
  TPlayer& old = LocalPlayerOf(manager);
  const std::string account = old.AccountText;
  const uint32_t oldId = static_cast<uint32_t>(old.Id);
  const bool saveChat = old.SaveChatMessage;
  old.WriteChatLog();
  manager.RenewLocalPlayer();
  TPlayer& fresh = LocalPlayerOf(manager);
  fresh.AccountText = account;
  fresh.PreviousRoleId = oldId;
  fresh.MarkFlagsChanged = true;
  fresh.SaveChatMessage = saveChat;
  // The bank money window shows the new player's (empty) amounts, not the old ones.
  base::Service<seams::Shops>().RefreshMoneyAmounts();
}

void RenewTrafficManager() {
  if (g_installed) g_installed->RenewTraffic();
}

TPlayer* LocalPlayer() {
  actors::THumManage* manager = actors::HumManage();
  return manager ? AsPlayer(&manager->LocalPlayer()) : nullptr;
}

uint32_t LocalPlayerId() {
  const TPlayer* local = LocalPlayer();
  return local ? static_cast<uint32_t>(local->Id) : 0;
}

uint16_t LocalPlayerScene() {
  const TPlayer* local = LocalPlayer();
  return local ? local->SceneNo : 0;
}

uint8_t LocalPlayerFightState() {
  const TPlayer* local = LocalPlayer();
  return local ? local->FightState : 0;
}

seams::TTalkPerson LocalPlayerSpeaker() {
  seams::TTalkPerson speaker;
  if (const TPlayer* me = LocalPlayer()) {
    speaker.Id = static_cast<uint32_t>(me->Id);
    speaker.PersonKind = 1;
    speaker.BodyKind = me->BodyKind;
    speaker.Name = me->Name;
  }
  return speaker;
}

void InstallPlayerSeams(base::ServiceSet& seams, actors::THumManage& manager, platform::FileSystem* files) {
  auto all = std::make_unique<TPlayerSeams>(manager, files);
  seams.Install<seams::PlayerValues>(all->values);
  seams.Install<seams::PlayerSkills>(all->skills);
  seams.Install<seams::PlayerScene>(all->scene);
  seams.Install<seams::PlayerPartners>(all->partners);
  seams.Install<seams::PlayerVehicles>(all->vehicles);
  seams.Install<seams::PlayerEvents>(all->events);
  seams.Install<seams::PlayerMounts>(all->mounts);
  seams.Own<>(std::move(all));
}

}  // namespace player
