#pragma once
// The mech style window (TQK_RobotStyle): a player wearing a mech armour of
// the style table changes its style and colour (23/121) or switches between
// the human and the mech look (23/121 then 23/132) with a short effect over
// the player. The server tells every player's mech form with 23/239.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"
#include "base/types.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace media {
class TMLight;
}
namespace net {
class TFConnect;
}

namespace player {

class TPlayer;

inline constexpr uint16_t kStyleChangeItem = 34031;
inline constexpr int32_t kStyles = 5, kColours = 6;
inline constexpr int32_t kSlideStep = 8, kSlideEnd = 87;

// MechStyleTable: the mech armour of a style 1..5 and colour 1..6; 0 outside.
// (The game tables' kMechArmourSets; TFItem.IsInSlotTable asks the same.)
uint16_t MechStyleItem(int32_t style, int32_t colour);
// The player's extra slot 12 holds a mech of the style table.
bool WearsStyledMech(const actors::THuman& person);

class TQK_RobotStyle final : public widgets::TQo_FixedForm {
 public:
  TQK_RobotStyle();
  ~TQK_RobotStyle() override;

  // Hides when shown, else shows. Callers set ItemSlot first.
  void Toggle();
  void Show() override;
  // When a script step opened it (and no fight runs), the step is done.
  void Hide() override;
  void Paint() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;

  // The left arrow turns the carousel up a style, the right one down; both
  // are ignored while a slide runs.
  void PrevPageClick();
  void NextPageClick();
  void ReplaceClick();
  void TransformClick();
  // Every frame (the main frame's robot style step): the three effects over
  // the player, one after another, while EffectPlaying.
  void PlayEffect();
  // 23/239 and 23/232.
  static void RevMechForm(uint32_t playerId, uint8_t form);
  void RevTransformEffect();

  // The swatch 1..6 under a window point, else 0.
  static int32_t SwatchAt(TPoint windowPoint);

  widgets::TQo_FixedButton *CloseCorner = nullptr, *CloseButton = nullptr, *ReplaceButton = nullptr,
                           *TransformButton = nullptr, *RightArrow = nullptr, *LeftArrow = nullptr;
  int32_t Colour = 1;
  int32_t SlideOffset = 0;
  int32_t MarkerPicture = -1;
  std::array<int32_t, kStyles + 1> StylePictures{-1, -1, -1, -1, -1, -1};   // 1..5
  std::array<int32_t, 9> GreyPictures{-1, -1, -1, -1, -1, -1, -1, -1, -1};  // 6..8
  int32_t ItemSlot = 0;
  // The carousel: the centre is Style; its copies from before the last slide.
  uint8_t Left = 1, Right = 3, Style = 2, Left2 = 5, Right2 = 4;
  uint8_t PrevLeft = 1, PrevRight = 3, PrevCentre = 2, PrevLeft2 = 5, PrevRight2 = 4;
  uint8_t OpenStyle = 2, OpenColour = 1;
  bool Sliding = false, SlidingPrev = false, SlidingNext = false;
  bool EffectPlaying = false;
  std::unique_ptr<actors::THuman> Figure;
  std::array<std::unique_ptr<media::TMLight>, 4> Effects;  // 1..3
  uint32_t EffectTime1 = 0, EffectTime2 = 0;

 private:
  // 23/121: the mech armour's bag slot and the style and colour chosen.
  void SendStyle() const;
  void CreateEffects();
  void FollowCentre();
  void StartSlide(bool previousPage);
  void DrawStyle(uint8_t style, int32_t x, int32_t y);
  void DrawStyleColumns(uint8_t style, int32_t x, int32_t y, int32_t first, int32_t last);
  void DrawGrey(int32_t which, int32_t x, int32_t y);
  TPoint pointer_{-1, -1};
};

// The program's window; none before the windows are made.
TQK_RobotStyle* RobotStyleForm();
// The bag's use of the mech item: the window takes the bag slot and toggles.
void ToggleRobotStyle(uint8_t bagSlot);

// The server's script step (88/11): the first carried-bag slot holding the
// style-change item opens the window as the step's, or tells that a styled
// mech must be worn. Without the item nothing happens.
void RevRobotStyleStep(TPlayer& player);

// 23/232, 23/239 and 88/11 received.
void RegisterMechStyleMessages(net::TFConnect& connect);

}  // namespace player
