#pragma once
// The town tactics window (TTownTacticForm): one row per troop kind of the
// city, each with the order the player gives it (forward, hold, fall back,
// retreat), sent to the server at once. In a fight only the kinds on the
// field are listed, four rows a page.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace city {

class TTownTacticForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kRows = 5, kRowStep = 83, kRowTop = 78, kRowX = 125;
  static constexpr uint8_t kForward = 1, kHold = 2, kFallBack = 3, kRetreat = 4;

  TTownTacticForm();
  ~TTownTacticForm() override;

  void Reset();
  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void CloseClick();
  void RowClick(int32_t row);
  void ChooseTactic(uint8_t tactic);
  void ConfirmRetreat();
  void NextPage();
  void PrevPage();
  // Marks the rows whose kind the player has on the field of the fight.
  void MarkFightKinds();
  bool RowVisible(int32_t row) const;
  void CountPages();
  void PlaceRowButtons();

  // The whole 90/33 body; without one the program's connection queues it.
  std::function<void(const std::string& body)> Send;
  // Whether the fighter slots hold a fighter of the player of this troop kind;
  // by default the fight's field is asked for the kind's fighter NPC.
  std::function<bool(uint16_t kind)> KindOnField;

  int32_t CurrentRow = 0;
  int32_t ChoiceX = 0, ChoiceY = 0;
  uint8_t ChoicesOpen = 0;
  std::array<uint16_t, kRows + 1> RowKinds{};
  std::array<uint8_t, kRows + 1> Tactics{}, SavedTactics{}, PresentKinds{};
  std::array<widgets::TQo_FixedButton*, kRows + 1> RowButtons{};
  std::array<widgets::TQo_FixedButton*, 5> ChoiceButtons{};
  widgets::TQo_FixedButton* NextButton = nullptr;
  widgets::TQo_FixedButton* PrevButton = nullptr;
  std::string SendText;
  uint8_t RowsPerPage = 4;
  int32_t Page = 1, PageCount = 1;

 private:
  void OpenChoices();
  void CloseChoices();
  void SendTactic(uint8_t tactic);
  void DrawRows();
};

TTownTacticForm* TownTacticForm();

}  // namespace city
