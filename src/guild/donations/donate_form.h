#pragma once
// The donation window (TQo_DonateForm): gold typed in its editor and items
// picked from the carried bag go to the organisation (39/15). It shows what
// the donation adds to each of the five resources and the contribution it
// earns; it forgets everything when hidden.
#include <array>
#include <cstdint>
#include <string>

#include "guild/donations/donate_item.h"
#include "guild/donations/donation.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace guild {

class TQo_DonateForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kLeft = 378, kTop = 0, kWidth = 422, kHeight = 325;
  static constexpr uint16_t kJailScene = 10701;
  static constexpr std::size_t kSlots = 50;

  TQo_DonateForm();
  ~TQo_DonateForm() override;

  // Shown only when a donation is allowed now.
  void Show() override;
  // Forgets the selections, the gold typed and the sums.
  void Hide() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void Paint() override;
  void SetColor(TColor AColor) override;

  // The refusals, in order, each a notice of 2000 ms; true when allowed.
  bool CanDonate() const;
  // Slot n shows an organisation weapon, or a material the organisation
  // takes that is not busy elsewhere.
  void LoadBag();
  void ToggleSlot(int32_t n);
  void MoneyChanged();
  // OK: 39/15 with the gold and the selected slots, then hidden.
  void Donate();

  std::array<TQo_DonateItem*, kSlots + 1> Slots{};  // 0 unused
  widgets::TQo_Editor* MoneyEditor = nullptr;
  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_FixedButton* CancelButton = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  int64_t EnteredGold = 0;
  TDonationSums Sums;
  // The own member's contribution, set by the organisation window.
  int32_t ContributionShown = 0;

 private:
  void Recount();
};

TQo_DonateForm* DonateForm();

}  // namespace guild
