#pragma once
// The castle siege (group 70) and the battle royale (group 77): the event
// flags, the castle holder and the siege devices' labels, each kept for the
// whole run, with the notices and chat lines of their messages.
#include <array>
#include <cstdint>
#include <string>

#include "base/types.h"
#include "media/pictures/database/surface_cache.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace guild {

class TNB_OrganManage;

class TCastleManage {
 public:
  static constexpr int kCastles = 3, kLabels = 4;
  static constexpr std::size_t kLabelBytes = 17;
  // The scene whose grounds show the holder's emblem.
  static constexpr uint16_t kEmblemScene = 60002;
  static constexpr int32_t kEmblemX = 3655, kEmblemY = 2970;

  explicit TCastleManage(TNB_OrganManage& organs) : organs_(organs) {}

  uint8_t SiegeRunning = 0;
  std::string CastleOwnerOrgName;
  uint32_t CastleOwnerOrgId = 0;
  int32_t CastleOwnerEmblem = -1;  // index into the organisation manager's emblem store
  // [castle 1..3 - 1][label 1..4 - 1]
  std::array<std::array<std::string, kLabels>, kCastles> DeviceLabels{};

  static bool IsCastleScene(uint16_t scene);
  // No scene is a siege scene, so the siege's own rules never hold: no player
  // is open to attack and trade and stalls are never refused.
  static bool IsSiegeScene(uint16_t /*scene*/) { return false; }
  static bool CanAttackPlayer(int32_t playerId);
  // The notice "攻城戰場景不可交易" (or "...擺攤") and true in a siege scene.
  static bool RefuseTradeInSiege(uint16_t scene);
  static bool RefuseStallInSiege(uint16_t scene);
  static bool IsSiegeDevice(uint32_t npcId) { return npcId >= 20158 && npcId <= 20160; }
  static bool IsCastleStatue(uint32_t npcId) { return npcId >= 12083 && npcId <= 12085; }
  // The NPC names of the castle of a scene (10065, 10066, 10068); empty elsewhere.
  static std::string StatueName(uint16_t scene);
  static std::string SiegeDeviceName(uint16_t scene);
  // The n-th non-empty label (1-based) of the castle of a scene; empty when
  // there is none.
  std::string DeviceLabel(uint16_t scene, int n) const;
  // The holder's emblem at (3655, 2970) of the map in kEmblemScene; an index
  // still -1 is looked up again, so the emblem shows from the frame after
  // its record arrives.
  void DrawOwnerEmblem(uint16_t scene, const media::TDrawTarget& target, TPoint viewOrigin);

  void RevSiegeNotice(const net::BodyReader& body);       // 70/1
  void RevSiegeState(const net::BodyReader& body);        // 70/2
  void RevDeviceLabels(const net::BodyReader& body);      // 70/3 and 70/4 (also known as RevDefence, RevCastleTeam)
  void RevClearDeviceLabel(const net::BodyReader& body);  // 70/5 (also known as RevCastleSlot)
  void RevDeviceNotice(const net::BodyReader& body);      // 70/6 (also known as RevDeviceDestroyed)

 private:
  void SetHolder(uint32_t orgId);
  TNB_OrganManage& organs_;
};

class TBrManage {
 public:
  static constexpr uint16_t kArenaScene = 10072;
  uint8_t EventRunning = 0;

  static bool IsBattleRoyaleScene(uint16_t scene) { return scene == kArenaScene; }
  bool IsActiveInArena() const;
  // Another player in view may be attacked while the event runs in the arena
  // when he is out of fight and in a team led by someone else than himself
  // and than the local player's leader.
  bool CanAttackPlayer(int32_t playerId) const;

  void RevBattleRoyaleNotice(const net::BodyReader& body);  // 77/1
  void RevBattleRoyaleRanks(const net::BodyReader& body);   // 77/2 (also known as RevRanking)
  void RevWinCount(const net::BodyReader& body);            // 77/3 (also known as RevRoyaleValue)
};

void RegisterSiegeHandlers(net::TFConnect& connect, TCastleManage& castle, TBrManage& royale);

}  // namespace guild
