#pragma once
// The win/lose conditions and the turn banner as the fight field keeps them:
// the condition records of 86/3, the two lists of texts the condition panel
// shows, and the sliding banner of 53/13.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"

namespace fight {

struct TFightConditions {
  // One win/lose condition record; records 1..ConditionCount are in use.
  struct TJudgeCdn {
    int32_t Kind = 0;  // 2 win, 3 lose (any other kind is listed with the lose lines)
    int32_t SubKind = 0;
    int32_t Value1 = 0;
    uint8_t GroupKey = 0;
    std::string Text;  // Big5, at most 40 bytes
    uint8_t Listed = 0;
    int32_t ObjectId = 0;
    uint16_t NpcId = 0;
    int32_t ZoneX = 0, ZoneY = 0, ZoneRows = 0, ZoneCols = 0;
  };
  static constexpr int32_t kConditionSlots = 11, kMaxConditions = 9;
  static constexpr size_t kConditionTextBytes = 40;
  std::array<TJudgeCdn, kConditionSlots> Conditions{};
  int32_t ConditionCount = 0;
  std::vector<std::string> WinTexts, LoseTexts;
  uint8_t BannerOn = 0;
  int32_t BannerHold = 0;
  int32_t BannerX = 0, BannerY = 275;
  int32_t MySidePic = -1, EnemySidePic = -1, MissionFailPic = -1;

  void AddCondition(const TJudgeCdn& record);
  void ClearConditions();
  // Each record's text once, those of one group key and kind on one line.
  void GroupConditions();
  bool HasBothConditionLists() const;
  // The cells of a record's red target zone, in visit order; none without a zone.
  std::vector<TPoint> ZoneCells(const TJudgeCdn& record) const;
  void ResetTurnBanner();
};

}  // namespace fight
