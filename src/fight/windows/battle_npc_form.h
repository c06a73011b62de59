#pragma once
// The partner control panel (THJ_BattleNpcForm): a 75 x 35 picture panel, a
// child of the window that makes it, showing one own fighter or partner: its
// figure in the head frame, HP, SP and power gauges, the level, the
// experience bar with its percentage, the button that cancels automatic
// control and, in a fight, the icons of the skills lasting on the fighter.
// A click in a fight hands command input to that fighter.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/types.h"
#include "widgets/windows/panel.h"

namespace actors {
class THuman;
class TFollowNpc;
}  // namespace actors
namespace player {
class TPlayer;
}
namespace widgets {
class TQo_FixedButton;
}

namespace fight {

class TFightManage;
class TFightHum;

// What the panel asks of the battle bar that holds it and of the command
// input; the window that makes the panel fills them in. Empty ones answer
// 0 / false and do nothing.
struct TBattleNpcLinks {
  // TWY_BattleMainForm.SelectFighter, FighterPresetFlag, ClearFighterRow.
  std::function<void(int32_t slot)> SelectFighter;
  std::function<uint8_t(int32_t slot)> FighterPresetFlag;
  std::function<void(int32_t slot)> ClearFighterRow;
  // TFightField.CanCommandFighter.
  std::function<bool(int32_t slot)> CanCommandFighter;
  // TFightField.SetCurrentFighter (slot - 1), then AdvanceToNextFighter (true).
  std::function<void(int32_t slot)> CommandFighter;
};

class THJ_BattleNpcForm final : public widgets::TQo_panel {
 public:
  static constexpr int32_t kWidth = 75, kHeight = 35;
  THJ_BattleNpcForm(widgets::TQo_GrBasic* AParent, TFightManage& manager);
  ~THJ_BattleNpcForm() override;

  void Paint() override;
  // Hint, the panel pass (panel and children), then Paint again over the button.
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void Click() override;

  // A nonzero row is kept; 0 leaves it.
  void SetPartnerRow(uint16_t row);
  void AutoButtonClick();
  void UpdateAutoHint();
  void DrawGaugeTip();
  void DrawLastingSkills();

  // What the panel shows this frame; Shown false draws nothing past the frame.
  struct TValues {
    bool Shown = false;
    int32_t Id = 0;
    int32_t Hp = 0, MaxHp = 0, Sp = 0, MaxSp = 0;
    uint16_t Power = 0;
    uint8_t Level = 0;
    int64_t Have = 0, Need = 0;  // experience of this level, and its need
  };
  TValues Values() const;

  // ---- fields, in declaration order
  int32_t HeadPic = -1;
  int32_t HpPic = -1, SpPic = -1, PowPic = -1;
  int32_t Pow2Pic = -1;  // "Icon_Pow3", power above 100
  int32_t RailPic = -1;
  widgets::TQo_FixedButton* AutoButton = nullptr;
  int32_t Slot = 0;  // in a fight the fighter slot; outside, the partner row 0..10
  uint8_t PartnerRow = 0;
  std::unique_ptr<actors::TFollowNpc> Puppet;
  int32_t LevelPic = -1;
  int32_t WhiteDigitsPic = -1, BlackDigitsPic = -1;
  int32_t ExpFramePic = -1, ExpBarPic = -1;
  int32_t PercentPic = -1, BlackPercentPic = -1;
  std::array<TRect, 5> GaugeRects{};  // 1..4: HP, SP, power, experience (left, top, right, bottom)

  TBattleNpcLinks Links;

 private:
  bool InFight() const;
  TFightHum* ShownFighter() const;
  // The local player when it is the player kind; read once per paint.
  const player::TPlayer* LocalTPlayer() const;
  TValues ValuesOf(const player::TPlayer* p) const;
  void DrawGaugeTip(const TValues& v);
  // The gauge picture's size is the caller's, looked up once per paint.
  void DrawGauge(int32_t pic, int32_t w, int32_t h, int32_t x, int32_t y, int64_t value, int64_t max);
  void DrawFigure(TPoint at, const player::TPlayer* p, const TValues& v);
  void DrawDigits(int64_t value, int32_t x, int32_t y);

  TFightManage& manager_;
  TPoint mouse_{-1, -1};
};

}  // namespace fight
