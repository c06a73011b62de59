#pragma once
// Two windows that decorate a fight without taking input: the win/lose
// condition panel (THJ_BattleJudgeCdnForm), whose two pictures slide in from
// the screen's edges at the first command round, rest about three seconds and
// slide out, once per fight; and the result panel (THJ_BattleResultForm) over
// the whole screen at the end of a fight: the victory banner and up to two
// result lines. One instance of each, made hidden by the window set-up.
#include <cstdint>

#include "widgets/windows/form.h"

namespace fight {

class TFightField;

class THJ_BattleJudgeCdnForm final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWinTop = 179, kLoseTop = 382;
  THJ_BattleJudgeCdnForm();
  ~THJ_BattleJudgeCdnForm() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void Show() override;
  void Hide() override;

  // 1 starts the slide-in, 2 the slide-out; refused while hidden, while a
  // slide runs or when the state is above 3.
  void SetBlink(uint8_t Value);
  void SlideStep();
  void CountSeconds();
  void DrawConditions();
  // The fight field shows the panel when it is hidden and starts its slide.
  void OpenForRound();
  // A new fight may show the panel again.
  void NewFight();

  // ---- fields, in declaration order
  double SlideStart = 0;
  uint8_t SlideState = 0;  // 0 idle, 1 in, 2 out
  int32_t SlideOffset = 0;
  int32_t WinTop = kWinTop;
  int32_t LoseTop = kLoseTop;
  int32_t WinPicture = -1;   // "Form_WinCdn"
  int32_t LosePicture = -1;  // "Form_LoseCdn"
  double SecondStamp = 0;
  int32_t SecondCount = 0;
  uint8_t Closed = 0;
  uint8_t Sliding = 0;

 private:
  TFightField* Field() const;
};

class THJ_BattleResultForm final : public widgets::TQo_FixedForm {
 public:
  THJ_BattleResultForm();
  ~THJ_BattleResultForm() override;

  void Paint() override;
  void Show() override;
  void Hide() override;
  void SetDefeated(uint16_t Value);
  void SetReceived(uint16_t Value);

  // ---- fields, in declaration order
  int32_t BannerPicture = -1;                       // "BattleVictory"
  int32_t LabelPictures[5] = {-1, -1, -1, -1, -1};  // 1..4
  int32_t IconPictures[3] = {-1, -1, -1};           // 1..2
  uint8_t DefeatedShown = 0;
  uint8_t ReceivedShown = 0;
  uint16_t DefeatedValue = 0;
  uint16_t ReceivedValue = 0;
};

// The one instance of each, while it exists; nullptr otherwise.
THJ_BattleJudgeCdnForm* JudgePanel();
THJ_BattleResultForm* ResultPanel();

}  // namespace fight
