#pragma once
// KP_NoteBook, the notebook with its three book buttons (the mission book,
// the monster book and the star book), and KP_StarSysExit, the one button
// that leaves the star sky.
#include <array>
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace events {

class KP_NoteBook : public widgets::TQo_Form {
 public:
  KP_NoteBook();
  ~KP_NoteBook() override;

  // Book 1..3; other numbers do nothing. The notebook itself stays as it is.
  void Choose(int32_t book);
  // The house maid's menu is in use.
  static bool MaidBusy();

  std::array<widgets::TQo_FixedButton*, 3> BookButtons{};
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* SmallCloseButton = nullptr;
};

class KP_StarSysExit : public widgets::TQo_Form {
 public:
  KP_StarSysExit();
  ~KP_StarSysExit() override;
  void ExitClick();

  widgets::TQo_FixedButton* ExitButton = nullptr;
};

// A button of a three-state strip picture: its size a third of the picture.
widgets::TQo_FixedButton* StripButton(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                      const char* hint);

// The program's windows while they exist.
KP_NoteBook* NoteBook();
KP_StarSysExit* StarSysExit();

}  // namespace events
