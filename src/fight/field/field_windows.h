#pragma once
// What the field's making and end ask of the fight's windows, which sit above
// the field: the judge panel, the retreat buttons, the fighter menus and the
// partner skill window. The manager holds the links; they start on the
// program's windows (each doing nothing while its window is not made), and a
// test may put its own in.
#include <functional>

namespace fight {

struct TFieldWindows {
  // A new field: the judge panel hidden.
  std::function<void()> FieldMade = [] {};
  // The field's end, before its summary: the retreat buttons hidden and the
  // judge panel's blink stopped.
  std::function<void()> FieldEnding = [] {};
  // The in-fight player and enemy menus put away.
  std::function<void()> HideFighterMenus = [] {};
  // The judge panel and the retreat buttons ready for the next fight.
  std::function<void()> FieldEnded = [] {};
  // The partner skill window hidden when it shows.
  std::function<void()> HidePartnerSkills = [] {};
  // The local player waits for the round: the judge panel opens for it.
  std::function<void()> OpenJudgeForRound = [] {};
};

// The links over the program's fight windows.
TFieldWindows ProgramFieldWindows();

}  // namespace fight
