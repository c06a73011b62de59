#pragma once
// The table games' rules windows. TWY_Readme stands against the right edge
// of the screen (the board game's, which shows no text, and the dice
// table's); the wider TGX_HelpForm serves the lotto and the three-dice
// table. Each game's help button shows and hides its window.
#include <string_view>

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace minigames {

class TWY_Readme : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWidth = 400, kHeight = 360;
  // The window of that class name, with no text (TWY_SGHelp).
  explicit TWY_Readme(const char* className = "TWY_SGHelp");
  ~TWY_Readme() override;
  void Close() { Hide(); }
  // Out of its window manager and freed.
  void Release();

  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_Memo* Text = nullptr;
  widgets::TQo_panel* Frame = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
};

// The dice table's rules.
class TWY_BiDaXiaoHelp : public TWY_Readme {
 public:
  TWY_BiDaXiaoHelp();
  ~TWY_BiDaXiaoHelp() override;
};

// TGX_LottoHelp and TGX_ShiBaDouHelp: the same layout, their own text.
class TGX_HelpForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWidth = 450, kHeight = 300;
  TGX_HelpForm(const char* className, std::string_view rulesUtf8);
  // The panel, then the title icon at the window's own place.
  void Paint() override;

  int32_t HelpIcon = -1;
  widgets::TQo_Memo* Text = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_panel* Frame = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *SmallClose = nullptr;
};

class TGX_LottoHelp : public TGX_HelpForm {
 public:
  TGX_LottoHelp();
  ~TGX_LottoHelp() override;
};

class TGX_ShiBaDouHelp : public TGX_HelpForm {
 public:
  TGX_ShiBaDouHelp();
  ~TGX_ShiBaDouHelp() override;
};

// The windows while they exist.
TWY_Readme* BoardHelp();  // TWY_SGHelp
TWY_BiDaXiaoHelp* DiceHelp();
TGX_LottoHelp* LottoHelp();
TGX_ShiBaDouHelp* ThreeDiceHelp();

}  // namespace minigames
