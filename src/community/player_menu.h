#pragma once
// The small right-click menu on another person (TPlayerRBForm): PK,
// friendship, the party team, an organisation invitation, watching or joining
// a fight, a PK on an own partner or a monster. Two exist: one on the main
// surface, one on the side window's surface that holds the detached chat.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"
#include "community/community_calls.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace community {

class TPlayerRBForm : public widgets::TQo_FixedForm {
 public:
  explicit TPlayerRBForm(bool side = false);
  ~TPlayerRBForm() override;

  void PlaceAt(int32_t x, int32_t y);
  void SetMenuKind(int32_t kind);
  bool IsEntryEnabled(int entry) const;
  // TargetPlayerId, kind, open flag, place, shown.
  void Open(uint32_t targetId, int32_t kind, TPoint pointer);
  void Close();
  void EntryClicked(int entry);
  void Paint() override;
  widgets::TWindowRole WindowRole() const override {
    return side_ ? widgets::TWindowRole::SidePlayerMenu : widgets::TWindowRole::Plain;
  }
  // The entries shown now, in their order (the layout Paint gave them).
  std::vector<int> ShownEntries() const;

  // ---- fields, in declaration order
  std::array<widgets::TQo_FixedButton*, 9> Entries{};  // 1..8
  int32_t MenuKind = 0;
  uint8_t IsOpen = 0;
  int32_t PlaceX = 0, PlaceY = 0;
  // Read only while an entry runs; cleared when the menu closes.
  uint32_t TargetPlayerId = 0;
  uint8_t Acting = 0;

 private:
  void RunEntry(int entry);
  bool side_;
};

// The two instances; nullptr before the set-up made them.
TPlayerRBForm* PlayerMenu();
TPlayerRBForm* SidePlayerMenu();
// The target of the first menu that holds one while its entry runs; 0 none.
uint32_t PlayerMenuTarget();
// The party's leader and members in view, without the player.
std::vector<std::string> TeamNamesInView();

}  // namespace community
