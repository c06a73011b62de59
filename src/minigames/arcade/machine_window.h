#pragma once
// The machine window (TTrunEggForm) the capsule machine and the three slot
// machines share: one play button (the handle, or the lever) and ten prize
// buttons that carry the prizes' hints over the icons the machine draws.
// The slot machines' payment answers run here on the running machine.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/types.h"
#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::arcade {

// A machine that plays through the window.
class TWindowMachine : public TSportGame {
 public:
  // TTrunEggForm.PlayClick of this machine.
  virtual void PlayClicked() = 0;
  // The capsule machine's handle is turning: its play button stays hidden.
  virtual bool HandleTurning() const { return false; }
};

// How a machine lays the window out (TTrunEggForm.Setup).
struct TWindowLayout {
  std::string PlayPicture;
  TPoint PlayAt;
  int32_t PlayRows = 1;               // the picture's rows: the button shows the top one
  std::array<uint16_t, 11> Prizes{};  // item ids of prizes 1..10
  std::array<TPoint, 11> PrizeAt{};   // the prize buttons' places
  std::function<std::string(uint16_t)> Hint;
};

class TTrunEggForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kPrizeButtons = 17;
  TTrunEggForm();
  ~TTrunEggForm() override;

  void Setup(const TWindowLayout& layout);
  // By the running game: the capsule or a slot machine plays.
  void PlayClick();
  // The capsule's play button shows again while its handle rests; then the
  // window's own paint.
  void Paint() override;
  // The slot machines' payment question: OK, Cancel (and the choice's
  // Close), and the test of the balance behind OK.
  void PayConfirmed();
  void PayCancelled();
  bool CheckBalance();

  widgets::TQo_FixedButton* PlayButton = nullptr;
  // 1..10 carry the prizes; 0 and 11..16 are never placed.
  std::array<widgets::TQo_FixedButton*, kPrizeButtons> PrizeButtons{};
};

// The window while it exists.
TTrunEggForm* TrunEggForm();
// The exit window's button shown or hidden directly (the slot machines hide
// it while a question is open or the reels of machine 10 spin).
void SetExitButtonVisible(bool visible);

}  // namespace minigames::arcade
