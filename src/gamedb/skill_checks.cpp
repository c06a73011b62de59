/*
 * Maps weapon classes to plain-attack skills and decides whether the local player may teleport.
 * The teleport check runs through nine conditions in a fixed order, one of which combines the
 * scene rules, the scene table and the guild's scenes. It stops at the first condition that holds
 * and shows that reason alone.
 */
#include "gamedb/skill_checks.h"

#include "base/big5_text.h"
#include "gamedb/rule_predicates.h"
#include "gamedb/scene_table.h"
#include "gamedb/table_format.h"
#include "seams/guild.h"
#include "seams/player.h"
#include "seams/trade.h"
#include "seams/widgets.h"

namespace gamedb {

uint16_t PlainAttackSkillFor(uint8_t WeaponClass, uint8_t Mode) {
  // Mode matters just for classes 4, 11 and 250, and a mode above 1 gives them 0. Class 11 gives
  // 10007 in mode 0 and 10018 in mode 1, while class 60 gives 10007 in either.
  const auto byMode = [Mode](uint16_t own, uint16_t other) -> uint16_t {
    return Mode == 0 ? own : Mode == 1 ? other : 0;
  };
  switch (WeaponClass) {
    case 0: return 10001;
    case 1: case 2: case 6: case 8: case 56: return 10002;
    case 7: case 9: case 57: return 10003;
    case 5: case 10: case 58: return 10004;
    case 3: return 10005;
    case 59: return 10006;
    case 60: return 10007;
    case 4: return byMode(10019, 10020);
    case 11: return byMode(10007, 10018);
    case 250: return byMode(10026, 10027);
    default: return 0;
  }
}

uint8_t WeaponClassOf(int32_t ItemId, uint8_t ItemClass) {
  return ItemId == 20037 || ItemId == 20038 ? 250 : ItemClass;
}

bool IsNoTeleportScene(const TFSceneData& Scenes, uint16_t Scene) {
  if (IsScene10004Group(Scene) || IsHomeScene(Scene)) return true;
  // A scene the table does not hold reads the header record.
  const uint16_t row = Scenes.IndexOf(Scene);
  // Tests the single bit of value 4, so flags 6 bar the scene and flags 3 do not.
  if (Scenes.Rows().U8(row <= Scenes.Count() ? row : 0, SceneOffset::Flags) & 4) return true;
  if (IsScene10073Group(Scene) || IsScene10041Group(Scene)) return true;
  seams::Guild& guild = base::Service<seams::Guild>();
  return guild.IsBattleRoyaleScene(Scene) || guild.IsCastleScene(Scene) || IsScene10079Or10095(Scene);
}

bool TeleportBlocked(const TFSceneData& Scenes) {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  struct TRefusal {
    bool Hit;
    const char* Text;
    uint32_t Ms;
  };
  // Tested lazily in this order; the first hit is the one shown.
  const auto refusal = [&](int step) -> TRefusal {
    switch (step) {
      case 0: return {player.FightState() != 0, "戰鬥中無法使用", 1500};
      case 1: return {IsNoTeleportScene(Scenes, player.Scene()), "此處無法傳送", 1500};
      case 2: return {player.EventRunning(), "執行事件中，無法傳送", 1500};
      case 3: return {player.StallOpen(), "擺攤中，無法傳送", 1500};
      case 4: return {player.UsingVehicle(), "交通工具使用中，無法傳送", 1500};
      case 5: return {player.Fishing(), "釣魚中，無法傳送", 2000};
      case 6: return {player.AutoGathering(), "自動採集中，無法傳送", 2000};
      case 7: return {player.Digging(), "挖掘中，無法傳送", 2000};
      default: return {base::Service<seams::Trade>().TradeWindowOpen(), "交易中，無法傳送", 2000};
    }
  };
  // The bound belongs to the switch above: steps 0 to 7 are its cases and step 8 falls to the
  // default. A new condition needs its own case and a higher bound, or the trade test is no longer
  // reached.
  for (int step = 0; step <= 8; ++step) {
    const TRefusal r = refusal(step);
    if (!r.Hit) continue;
    base::Service<seams::Notices>().ShowText(base::Big5Text(r.Text), r.Ms);
    return true;
  }
  return false;
}

}  // namespace gamedb
