#pragma once
// Txw_GetTask: the developers' task editor, which changes the local player's
// held marks and completion flags directly, sending nothing. It shows only
// under DeveloperMode.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace events {

class Txw_GetTask : public widgets::TQo_Form {
 public:
  Txw_GetTask();
  void Show() override;
  void Paint() override;
  // "增加" and "減少": steps of the mark in the first editor added or taken,
  // then the completion flag of the third set or cleared; an editor that is
  // no number in its range stops the action there.
  void Change(bool add);

  widgets::TQo_Editor *MarkEditor = nullptr, *StepEditor = nullptr, *FlagEditor = nullptr;
  widgets::TQo_Button *AddButton = nullptr, *TakeButton = nullptr, *CloseButton = nullptr;
};

}  // namespace events
