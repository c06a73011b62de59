#pragma once
// The two career windows: the series window (TBeforeCareerForm) offers the
// warrior and mage series, the career window (TCareerForm) the three careers
// of a series. Both show a copy of the player and previews dressed as the
// offered careers. The same pair joins a first career (asked by the server
// with 79/1) and changes career (the career-change mirror used with the
// career cape in the bag). The player's career-choice entry (OpenCareerChoice)
// and the mirror's use live here beside them.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"
#include "base/types.h"
#include "player/careers/show_model.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}

namespace player {

class TPlayer;

inline constexpr uint8_t kCareerCapeType = 142;
inline constexpr uint16_t kCareerMirror = 34018;

// What both windows share: the player's copy and the previews, the slot
// rectangles, the hover and the choice, the buttons and the mode.
template <int32_t kSlots>
class TCareerChoiceForm : public widgets::TQo_Form {
 public:
  // Clears the choice and the hover.
  void ClearSelection() { ClickedSlot = HoverSlot = 0; }
  // False joins a first career, true changes career.
  void SetChangeMode(bool change) { ChangeMode = change; }
  // The first slot rectangle (ascending) holding the pointer, else 0.
  uint8_t SlotAt() const;

  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  void RightMouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;

  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr, *CloseButton = nullptr;
  std::array<TRect, kSlots + 1> SlotRects{};  // window coordinates, 1..kSlots
  std::unique_ptr<actors::THuman> PlayerFigure;
  std::array<std::unique_ptr<TShowModel>, kSlots + 1> Models;  // 1..kSlots
  uint8_t ClickedSlot = 0, HoverSlot = 0;
  bool ChangeMode = false;

 protected:
  // Size and skin centred on the screen, the three buttons, the figures.
  TCareerChoiceForm(int32_t width, const char* skin, int32_t okX, int32_t cancelX, int32_t closeX);
  // The player figure takes the player, every preview the player's body.
  void CopyPlayer(const TPlayer& player);
  // Steps 1 and 2 of both paints: a fight hides the window, the covered
  // windows hide; false when the window went away.
  bool PaintGuard();
  void DrawHighlight(const TRect& screenRect);
  TPoint pointer_{-1, -1};
};

class TBeforeCareerForm final : public TCareerChoiceForm<2> {
 public:
  TBeforeCareerForm();
  ~TBeforeCareerForm() override;

  // Model 1 dressed as career 1 ("戰士"), model 2 as career 4 ("法師").
  void SetupModels();
  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  // Opens the career window of the chosen series, or refuses with a notice.
  void OkClick();
  // Cancel and Close: the event script goes on and walking is free again.
  void CloseClick();
  void CloseByEsc() override { CloseClick(); }
};

class TCareerForm final : public TCareerChoiceForm<3> {
 public:
  TCareerForm();
  ~TCareerForm() override;

  // The figures take the player and the series' three careers (1 warrior:
  // 1..3, 2 mage: 4..6); the priest's preview wears the priest's colours.
  void SetupModels(int32_t series);
  void SetChangeMode(bool change);
  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void RightMouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  // The refusals, else the yes/no question.
  void OkClick();
  // Cancel and Close. While joining, the event script that asked for the
  // choice goes on and walking is free again, as in the series window.
  void CloseClick();
  void CloseByEsc() override { CloseClick(); }
  // The question's OK: 79/1 while joining; 79/2 after looking the cape and
  // the mirror up again.
  void ConfirmJoin();
  void ConfirmChange();
  // 79/2 received: result 1 tells that the bag has no room; others nothing.
  static void RevCareerResult(uint8_t result);

  int32_t TotemPictures[3] = {-1, -1, -1};  // 1 "Icon_WarTotem", 2 "Icon_MagicTotem"
  int32_t Series = 0;
  uint8_t SelectedCareer = 0;
  uint8_t CapeSlot = 0, MirrorSlot = 0;
};

// The program's windows; none before the windows are made.
TBeforeCareerForm* BeforeCareerForm();
TCareerForm* CareerForm();

// TPlayer.OpenCareerChoice (mode 0 join, 1 change): strength (28) above
// intelligence (27) opens the warrior careers, below the mage careers, equal
// the series window.
void OpenCareerChoice(TPlayer& player, uint8_t mode);
// TPlayer.UseCareerChangeItem: the mirror used from the bag.
void UseCareerChangeItem(TPlayer& player);
// The carried-bag slot 1..50 of a career cape, and the slot 1..125 of the
// mirror in any bag; 0 when there is none.
uint8_t FindCareerCape(const TPlayer& player);
uint8_t FindCareerMirror(const TPlayer& player);

// 79/1 received (the server asks for a first career) and 79/2 (the answer).
void RegisterCareerMessages(net::TFConnect& connect);

}  // namespace player
