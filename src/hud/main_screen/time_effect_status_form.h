#pragma once
// TTimeEffectStatusForm: the strip of timed-effect icons and fight buttons
// over the bottom of the screen. Every frame each kind is placed while its
// condition holds and removed otherwise; the icons line up leftwards from
// x 750, 20 pixels above the strip (60 while a fight button stands), and the
// context buttons line up leftwards from the right edge. Clicks turn into
// requests or open the windows of their owners.
#include <array>
#include <cstdint>
#include <optional>

#include "base/types.h"
#include "hud/main_screen/main_panels.h"
#include "widgets/windows/form.h"

namespace widgets {
class TQo_panel;
}

namespace hud {

// Which context buttons stand this frame; the layout gives their places.
struct TContextButtons {
  bool LeaveSpectating = false, A = false, B = false, C = false, Retreat = false, Tactic = false, QuickFinish = false;
};

class TTimeEffectStatusForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kSlots = 18;  // slots 1..18; slot 0 is made but never used
  static constexpr int32_t kKinds = 24;
  static constexpr int32_t kRemoteController = 1;

  TTimeEffectStatusForm();
  ~TTimeEffectStatusForm() override;
  // Fight button A in its dimmed ("Btn_Battle_3_2") or normal face.
  void SetEscapeDimmed(bool dimmed);

  void FramePass(widgets::TQo_HInputDevice& device) override;
  bool PassesWhileHidden() const override { return true; }
  // Every slot emptied and hidden, every kind's shown flag cleared.
  void ClearEffects();
  // The kind takes the first free slot (none free: nothing is placed).
  void AddEffect(int32_t kind);
  void RemoveEffect(int32_t kind);
  // Production slot n (1..5) sped up by the hourglass.
  static bool IsEffectOn(int32_t n);
  // The map's places for the exits of kinds 21 and 22, relative to the strip.
  // The map's tick runs before the strip's pass, whose "show" would undo a
  // hide at once: the map's verdict is kept until its next tick.
  void PlaceMapAnchored(TPoint kind21, bool hide21, std::optional<TPoint> kind22);
  // Shows the given buttons at their places, hides the others.
  void LayoutButtons(const TContextButtons& shown);

  std::array<widgets::TQo_panel*, kSlots + 1> Slots{};
  std::array<uint8_t, kKinds + 1> ShownFlags{};
  widgets::TQo_panel* ButtonA = nullptr;
  widgets::TQo_panel* ButtonB = nullptr;
  widgets::TQo_panel* ButtonC = nullptr;
  widgets::TQo_panel* TacticButton = nullptr;
  widgets::TQo_panel* RetreatButton = nullptr;
  widgets::TQo_panel* LeaveSpectatingButton = nullptr;
  widgets::TQo_panel* QuickFinishButton = nullptr;
  int32_t ForbidPicture = -1;
  std::array<bool, 2> MapHidden{};  // kinds 21 and 22, as the map last placed them

  // ---- the clicks
  void SlotClick(int32_t kind);
  void SlotRightClick(int32_t kind);
  void ChooseForAll(uint16_t skill);  // buttons A and C
  void ClearFighterRecords();         // button B

 private:
  void EmptySlot(widgets::TQo_panel& slot);
  widgets::TQo_panel* MakeButton(const std::string& picture, int32_t w, int32_t h, int32_t x);
  void UpdateKinds();
  void PlaceIcons(int32_t x, int32_t y);
  void DrawForbidMarks();
  void HourglassNotices();
  void AskItemSwitch();
  void AskLeaveBattleship();
  void LeaveCitySystem();
  bool FightButtonShown() const;
};

// The one strip, while it exists.
TTimeEffectStatusForm* TimeEffectStatus();

// Which context buttons the fight, the spectating and the home production
// call for now.
TContextButtons ContextButtonsNow();

// The picture of the bonus icon for a bonus level: an item's icon, or the
// picture "1672" for a level outside the table (item 0).
uint16_t BonusIconItem(uint8_t level);

}  // namespace hud
