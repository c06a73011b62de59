#pragma once
// What the selected building produces: the kinds built from it (with the
// road demolition beside the roads), or a troop building's attack and move,
// four to a page; a click starts the placing. Created hidden once and
// reached through its global.
#include <array>
#include <cstdint>
#include <vector>

#include "base/types.h"
#include "widgets/windows/form.h"

namespace city {

// One line of the production list.
struct TProduceEntry {
  uint16_t Kind = 0;
  uint8_t Type = 0;  // 0 build, 1 demolish road, 3 attack, 4 move
  uint8_t Spare = 0;
  int32_t Picture = -1;
  TRect Source{}, Target{};
  uint8_t Order = 0;
};

class TStructProduceForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 140, kHeight = 205, kMaxEntries = 20;
  TStructProduceForm();
  ~TStructProduceForm() override;
  void Clear();
  void Build(const std::vector<uint16_t>& kinds, int32_t recordNo);
  void AddEntry(uint16_t kind, uint8_t order, uint8_t type);
  void NextPage();
  void PrevPage();
  // The entry number under a window-relative point, 0 outside the cells.
  int32_t EntryAt(int32_t x, int32_t y) const;
  void ChooseEntry(int32_t number);
  uint16_t KindUnderMouse() const;
  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::CityWindow; }
  std::array<TProduceEntry, kMaxEntries + 1> Entries{};  // 1..20
  int32_t EntryCount = 0;
  int32_t Page = 1, PageCount = 1;
  int32_t ChosenEntry = 0;
};

TStructProduceForm* StructProduceForm();

}  // namespace city
