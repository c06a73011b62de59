#pragma once
// TQo_MainStatus: the player's status panel in the top left corner (panel
// picture, element, HP and SP bars, name, level, rank icon, numbers, the
// experience bar and the power fan). It slides out to the left when a fight
// starts, the battle bar taking its place, and back when the bar has gone.
// Its drawing operations take loose values so that other windows can reuse
// them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/types.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace media {
class TMLight;
}
namespace widgets {
class TWy_ElementIconPanel;
}

namespace hud {

// What the panel shows of the local player, read again every frame.
struct TStatusValues {
  uint16_t Hp = 0, Sp = 0, MaxHp = 0, MaxSp = 0;
  uint8_t Level = 0, Rebirths = 0;
  uint32_t Exp = 0;
  uint8_t Element = 0;
  uint16_t Power = 0;
  uint8_t ArmyRank = 0;
  int32_t Merit = 0;
  int32_t Gold = 0;
  std::string Name;  // Big5
  // The main partner: its partner row and its NPC id, 0 none.
  uint8_t CompanionSlot = 0;
  uint32_t CompanionId = 0;
};

// The rank titles, index 0 empty.
extern const std::array<const char*, 10> ArmyRankNames;

// The experience shown as progress in the level (never below 0) and the need
// of the next level; the callers cap Have / Need at 1.
struct TExpProgress {
  int64_t Have = 0, Need = 0;
  double Fraction() const;  // Have / Need at most 1; 1 when Need is 0
};
TExpProgress ExpProgress(uint8_t Level, uint8_t Rebirths, uint32_t Exp);

// Width of a bar cut to a fraction: nearest whole number, halves to even,
// within 0..Width.
int32_t BarCut(int32_t Width, double Fraction);
// The percentage and layers of the power fan for a power value.
struct TFanLayers {
  int32_t Percent = 0;
  int32_t Whole = -1;  // the layer drawn whole, -1 none
  int32_t Swept = -1;  // the layer swept to Percent
};
TFanLayers FanLayers(uint16_t Power, uint8_t Element, int32_t En100, int32_t En200, int32_t En300);

class TQo_MainStatus final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kSlideMs = 500;

  TQo_MainStatus();
  ~TQo_MainStatus() override;

  void Paint() override;
  bool IsMessageWindow() const override { return true; }
  void FramePass(widgets::TQo_HInputDevice& Device) override;

  // ---- what the fight and the scene entry drive
  // Nothing when Mode is the stored mode. 1: the panel slides out and the
  // function bar hides; 0: the battle bar slides out and the function bar shows.
  void SetFightMode(uint8_t Mode);
  // 0 none, 1 in, 2 out, 3 out and settled; above 3 ignored.
  void SetSlideMode(uint8_t Mode);
  void SetShown(bool Shown);
  void ResetForScene() { SetFightMode(0); }
  void RetireBattleBar();
  void SetOrganOfficer(uint8_t Flag) { OrganOfficer = Flag; }

  // ---- drawing operations, at screen points
  void DrawPanel(const TStatusValues& V);
  void DrawGauge(int32_t Max, int32_t Value, TPoint P);
  void DrawSpGauge(int32_t Max, int32_t Value, TPoint P);
  void DrawHpNumbers(uint16_t Hp, uint16_t MaxHp, TPoint P, bool Label);
  void DrawSpNumbers(uint16_t Sp, uint16_t MaxSp, TPoint P, bool Label);
  void DrawPowNumbers(uint16_t Power, TPoint P, bool Label);
  void DrawNumber(int32_t Value, TPoint P, bool Label);
  void DrawLevel(uint8_t Level, TPoint P, bool Label);
  void DrawExpBar(uint8_t Level, uint8_t Rebirths, uint32_t Exp, TPoint P, bool Label);
  void DrawPowFan(uint16_t Power, uint8_t Element, TPoint P);
  void DrawMeritIcon(int32_t Rank, TPoint P, uint8_t Flag, uint8_t Placement, int32_t Merit);
  // The local player's portrait standing at P (his transformation's look
  // while transformed).
  void DrawPortrait(TPoint P);

  // The panel's top left corner this frame.
  TPoint Origin() const;
  // The hover rectangle of the point: 3 the HP bar, 4 the SP bar, else 0.
  int32_t GaugeAt(int32_t X, int32_t Y) const;

  // ---- state
  uint8_t PanelShown = 0;
  TPoint Rest{2, 10};
  TPoint Offset{2, 10};
  double SlideStart = 0;
  uint8_t SlideMode = 0;
  uint8_t FightMode = 0;
  uint8_t OrganOfficer = 0;
  uint8_t InFight = 0;
  // Kept for the status windows; the panel draws neither.
  uint8_t RefreshFlag = 0;
  int32_t VehiclePicture = -1;
  std::array<TRect, 5> HoverRects{};
  int32_t BlinkInterval = 6000;
  double BlinkStamp = 0;
  uint8_t Blink = 0;
  // Read at the mouse for the tips.
  TPoint Mouse{-1, -1};
  widgets::TWy_ElementIconPanel* ElementIcon = nullptr;
  // The controlled-companion panel, a child placed below the panel while the
  // player has a main partner. Made at the first frame that has one, as the
  // fight manager it reads is made after the window set-up.
  widgets::TQo_GrBasic* CompanionPanel = nullptr;
  // The player's live portrait: a window figure that blinks.
  std::unique_ptr<actors::THuman> Portrait;
  // The glow sprites A..D of the fan.
  std::array<std::unique_ptr<media::TMLight>, 4> Glow;

  // Picture indices, -1 missing.
  int32_t PanelPic = -1, HpPic = -1, SpPic = -1, ExpPic = -1, EmptyPic = -1, HpFramePic = -1, SpFramePic = -1;
  int32_t WordLv = -1, WordHp = -1, WordSp = -1, WordExp = -1, WordGold = -1, WordPow = -1;
  int32_t DigitsPic = -1, LevelDigitsPic = -1;
  int32_t En100 = -1, En200 = -1, En300 = -1;
  std::array<int32_t, 10> RankPics{};  // 1..9

 private:
  void SlideStep();
  void SnapBack();
  void BlinkStep();
  void UpdateGaugeRects();
  void DrawGaugeWith(int32_t Frame, int32_t Bar, int32_t Max, int32_t Value, TPoint P);
  // Digits of a value from a strip, every Step pixels; returns the x after them.
  int32_t DrawDigits(int64_t Value, int32_t X, int32_t Y);
  void DrawCell(int32_t Cell, int32_t X, int32_t Y);
  void DrawPair(int32_t Word, int64_t Value, int64_t Max, TPoint P, bool Label);
  void DrawGlow(int32_t Sprite, int32_t X, int32_t Y);
  void PlaceCompanionPanel(const TStatusValues& V, TPoint At);
};

// The one panel, while it exists.
TQo_MainStatus* MainStatus();
// The local player's values; all 0 without a player.
TStatusValues LocalStatusValues();

}  // namespace hud
