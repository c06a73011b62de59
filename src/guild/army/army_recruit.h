#pragma once
// The recruit picker (TQo_ArmyRecruit): a titled list of army kinds, each
// with a picture, showing the selected kind's five costs. Picking a row or
// closing the window calls back its user, who fills it before Show.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace guild {

class TQo_ArmyRecruit : public widgets::TQo_Form {
 public:
  static constexpr int32_t kLeft = 572, kTop = 0, kWidth = 228, kHeight = 430;

  TQo_ArmyRecruit();
  ~TQo_ArmyRecruit() override;

  struct TEntry {
    uint8_t Kind = 1;  // army kind 1..11
    std::string Caption;
    std::string Picture;
  };
  // The user's set-up: the title, the rows and the callbacks.
  void Fill(std::string title, const std::vector<TEntry>& entries, std::function<void(int32_t)> onPick,
            std::function<void()> onClose);
  // Scrolled to the top with the first row selected.
  void Show() override;
  void PickRow(int32_t row);
  void CloseClick();
  void Paint() override;

  std::string Title;
  std::vector<uint8_t> EntryKinds;
  std::vector<int32_t> EntryPictures;
  widgets::TQo_panel* ListPanel = nullptr;
  widgets::TQo_SelectText* KindList = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  std::function<void(int32_t)> OnPick;
  std::function<void()> OnClose;
};

TQo_ArmyRecruit* ArmyRecruit();

}  // namespace guild
