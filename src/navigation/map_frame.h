#pragma once
// Tqo_MapFrame: the small window at the top right that shows the visible
// part of a small map inside its border. The world's instance
// (WorldMapFrame) follows the player, and a click on its map walks him there
// (any pointer movement between press and release drags the window
// instead); the battle's (BattleMapFrame) follows the fight view, whose
// rectangle the player can pick up and drop to move the view.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/types.h"
#include "media/pictures/database/kept_run.h"

#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace widgets {
class TQo_FixedButton;
}

namespace navigation {

class TNavigation;
class TQo_SmallMap;
struct TMarkView;

class Tqo_MapFrame : public widgets::TQo_Form {
 public:
  static constexpr int32_t kNoMapScene = 10136;

  Tqo_MapFrame(TNavigation& owner, bool battle);
  ~Tqo_MapFrame() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  void Show() override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;

  // After the small map has loaded: the frame takes the size the map's rules
  // gave and docks at the right edge.
  void Dock(int32_t width, int32_t height);
  // The size rules' result applied; the right edge stays put unless oldWidth is 0.
  void ApplyFrameSize(int32_t oldWidth);
  void LayoutButtons();
  void ToggleMinimise();
  void ToggleEnlarge();
  // The view follows the player, clamped to the buffer.
  void CentreOnPlayer();
  void ClampView();
  // The walk to the pointer's point, when every condition holds.
  void WalkToClickedPoint(int32_t pointerX, int32_t pointerY);
  bool VillageMapShown() const;
  // The activity and forum buttons' flashing (they move 2 pixels up and
  // left while it runs) and their clicks.
  void FlashButton(widgets::TQo_FixedButton& button);
  void StopFlash(widgets::TQo_FixedButton& button);
  void KeepFlashOffsets();
  void GuideStoryClick();
  void ActivityClick();
  void ForumClick();

  bool IsBattle() const { return battle_; }
  TQo_SmallMap& Small() const;
  // The view rectangle on the screen (DrawOverlay's R before the small-map rule).
  TRect ViewRectOnScreen() const;

  int32_t ViewW = 194, ViewH = 178;
  int32_t ViewX = 0, ViewY = 0;
  uint8_t Follow = 1;
  uint8_t Minimised = 0;
  uint8_t Enlarged = 0;
  int32_t RestoreW = 0, RestoreH = 0;
  int32_t WalkTargetX = 0, WalkTargetY = 0;
  int32_t MoveFlag = 0;
  uint8_t PendingClick = 0;
  int32_t Docked = 0;
  bool BattleMapLoaded = false;
  // Off, the border's sides are drawn tile by tile (their kept pictures stay
  // as they are); for comparing the two.
  bool KeepsBorder = true;

  widgets::TQo_FixedButton* MinimiseButton = nullptr;
  widgets::TQo_FixedButton* EnlargeButton = nullptr;
  // "btn_GuideStory", "btn_Top100", "btn_Activity", "btn_forum".
  std::array<widgets::TQo_FixedButton*, 4> FunctionButtons{};
  widgets::TQo_FixedButton* WinLoseButton = nullptr;
  widgets::TQo_FixedButton* Forum2Button = nullptr;

 private:
  void DrawSmallMap(const std::vector<uint16_t>& buf);
  void DrawBorder();
  // The world frame's marks (world_frame_marks.cpp).
  TMarkView MarkView() const;
  void DrawSigns();
  void DrawEventSigns(const TMarkView& view);
  void DrawDoorMarks(const TMarkView& view);
  void DrawVillageDoors(const TMarkView& view);
  void DrawPlayerFigure();
  // The battle frame's share (battle_frame.cpp).
  void PaintBattle();
  void DrawViewRect();
  void DrawFighterMarks();
  bool BattleMouseDown(int32_t AX, int32_t AY);
  bool BattleMouseMove(int32_t AX, int32_t AY);
  bool BattleMouseUp();
  int32_t Pic(const char* name) const;
  bool Large() const;
  // The enlarged scale of a map with ready-made pictures: the map's width
  // over its first picture's, rounded.
  int32_t MiniPicScale() const;

  TNavigation& owner_;
  bool battle_ = false;
  // The player's marker figure, made at its first drawing.
  std::unique_ptr<actors::THuman> figure_;
  // The border's four tiled sides: top, bottom, right, left.
  std::array<media::TKeptRun, 4> borderRuns_;
};

}  // namespace navigation
