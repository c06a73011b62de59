#pragma once
// The fish tank's windows: the aquarium (TFishBoxForm), which runs the
// simulation one step a frame while it is shown and reports what happens in
// it; the window to choose a fish to buy or to remove (TFishBuyForm); and the
// explanation page (TFishAnnotate).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "housing/fish_tank/fish_tank.h"
#include "widgets/windows/form.h"

namespace widgets {
class TQo_Button;
class TQo_FixedButton;
}  // namespace widgets

namespace housing {

class THousing;

// A fish drawn at origin (x, y) of a window clipWidth wide: its frame of the
// row it faces, keyed; a fish past the right edge is drawn shifted back in,
// facing right. The frame advances every 500 ms.
void DrawFish(TFish& fish, int32_t x, int32_t y, int32_t clipWidth, uint32_t now);

class TFishBoxForm final : public widgets::TQo_FixedForm {
 public:
  TFishBoxForm();
  ~TFishBoxForm() override;

  // Keeps the window on the screen while dragged, the window's pass, then
  // one simulation step.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override;
  // A press while feeding is on asks for food where it was (23/97).
  void MouseDown(uint8_t shift, int32_t ax, int32_t ay) override;

  // A 23/160 tank reply; a reply cut short faults (RangeFault).
  void Reply(std::string_view body);
  // 23/98 with the action and, when index is not -1, the new event index.
  void Report(uint8_t action, int32_t index);
  void BuyClick();
  void RemoveClick();

  // The aquarium, made at its first use: its fish take their starting points
  // from the one random source then, not while the windows are set up.
  TFishTank& Tank();

  THousing* House = nullptr;  // unset: the installed one
  widgets::TQo_FixedButton* MinimizeButton = nullptr;
  widgets::TQo_Button* BuyButton = nullptr;
  widgets::TQo_Button* RemoveButton = nullptr;
  widgets::TQo_Button* HelpButton = nullptr;

 private:
  bool OwnHouse() const;
  void DrawFood(uint32_t now);
  void DrawBubbles(uint32_t now);
  void DrawIcons();
  int32_t foodPicture_ = -1, foodHeight_ = 0, foodWidth_ = 0;
  int32_t bubblePicture_ = -1, bubbleHeight_ = 0;
  int32_t foodIcon_ = -1, moneyIcon_ = -1;
  std::optional<TFishTank> tank_;
};

class TFishBuyForm final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kW = 243, kH = 252;
  TFishBuyForm();
  ~TFishBuyForm() override;

  // Beside the tank, in the mode the reply asked for; an empty tank opens no
  // removal.
  void Open(uint8_t mode);
  void Confirm();
  void Previous();
  void Next();
  void Paint() override;

  TFishChoice Choice;
  // One fish of each kind 0..7, set from the tank's pictures at the first
  // opening.
  std::array<TFish, 8> Previews{};
  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_FixedButton* LeftArrow = nullptr;
  widgets::TQo_FixedButton* RightArrow = nullptr;

 private:
  void SetPreviews(const TFishManage& fish);
  int32_t moneyIcon_ = -1;
  bool previewsSet_ = false;
};

class TFishAnnotate final : public widgets::TQo_FixedForm {
 public:
  TFishAnnotate();
  ~TFishAnnotate() override;
};

TFishBoxForm* FishBoxForm();
TFishBuyForm* FishBuyForm();
TFishAnnotate* FishAnnotate();

}  // namespace housing
