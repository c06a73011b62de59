#pragma once
// The hair and skin colour window (Thairdye_Form1): the player tries three
// colour digits of the look pattern on a preview of his own character, turning
// on the spot or as a zoomed head, before OK asks the server with 23/38. The
// preview figures live in the holder widget TGX_RoleImage.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace player {

inline constexpr int32_t kHairMode = 56, kSkinMode = 57;

// Holds the preview (action 4, body kind 1) and the zoom figure (action 0,
// body kind 0); draws nothing itself.
class TGX_RoleImage final : public widgets::TQo_GrBasic {
 public:
  explicit TGX_RoleImage(widgets::TQo_GrBasic* parent);
  void Paint() override {}
  std::unique_ptr<actors::THuman> Preview, Zoom;
};

class Thairdye_Form1 final : public widgets::TQo_Form {
 public:
  Thairdye_Form1();
  ~Thairdye_Form1() override;

  // Shows with the preview copied from the player and the three digits read
  // from its look pattern (bytes 3..5 for hair, 6..8 for skin).
  void Show() override;
  void Paint() override;
  void OkClick();
  void ZoomClick();
  // Digit 1..3 one step down or up, kept to 0..9, then stored.
  void StepDigit(int32_t digit, int32_t step);
  // The three digits into the preview's look pattern by Mode.
  void StoreDigits();
  // More than ms since the last stamp: stamps again and answers true.
  bool Elapsed(uint32_t ms);
  // Width of a digit's bar: 1 px at 0, 109 px at 9.
  static int32_t BarWidth(int32_t digit) { return digit * 108 / 9 + 1; }

  int32_t Mode = kHairMode;
  bool Zoom = true;
  uint8_t TextEffect = 0, TurnForwards = 0;
  int32_t LevelIcon = -1;
  std::array<int32_t, 5> ElementIcons{-1, -1, -1, -1, -1};  // 1..4
  std::array<int32_t, 4> BarPictures{-1, -1, -1, -1};       // 1..3
  int32_t BarFrame = -1;
  uint32_t LastTurn = 0;
  std::array<int32_t, 4> Digits{};  // 1..3
  TGX_RoleImage* Holder = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr, *CloseButton = nullptr, *ZoomButton = nullptr;
  std::array<widgets::TQo_FixedButton*, 7> DigitButtons{};  // 1..6: minus and plus of digits 1..3

 private:
  int32_t FirstByte() const { return Mode == kHairMode ? 3 : Mode == kSkinMode ? 6 : -1; }
};

// The program's window; none before the windows are made.
Thairdye_Form1* HairDyeForm();

}  // namespace player
