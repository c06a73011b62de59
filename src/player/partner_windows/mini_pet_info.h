#pragma once
// The small partner panel (TWy_MiniPetInfo): one partner drawn as its figure
// with its level and its HP and SP gauges, read afresh every frame from the
// partner table and slot it points at: the carried partners (kind 0), the
// partners lodged at the inn (kind 2) or those resting in the bed the bed
// window shows (kind 3).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/persons/human.h"
#include "base/types.h"
#include "widgets/widget_base.h"

namespace player {

class TWy_MiniPetInfo : public widgets::TQo_GrBasic {
 public:
  // One picture the panel draws, at its offset from the information origin.
  struct TElement {
    int32_t Picture = -1;
    int32_t X = 0, Y = 0;
  };
  // The values a panel shows, gathered from its table.
  struct TShown {
    uint32_t NpcId = 0;
    int32_t Hp = 0, Sp = 0, MaxHp = 0, MaxSp = 0;
    uint8_t Level = 0, State = 0;
  };

  explicit TWy_MiniPetInfo(widgets::TQo_GrBasic* parent);
  ~TWy_MiniPetInfo() override;

  // While shown: the frame pass, then the partner.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // The figure, then (unless InfoOffset is (0, 0)) the level and the two
  // gauges. A fault (a slot out of range, a bed partner above 6, a maximum
  // of 0) ends the drawing for the frame.
  void DrawPartner();
  // 0 white level digits, 1 black; other values change nothing.
  void SetLevelDigits(uint8_t colour);
  // The partner in the table and slot, or a fault for a slot out of range.
  TShown Gather() const;

  std::array<TElement, 12> PanelElements{};  // 1..11
  uint8_t SourceKind = 0;
  uint8_t PartnerRow = 0;  // also known as SourceSlot
  TPoint FigureOffset{5, 0};
  TPoint InfoOffset{25, 0};  // (0, 0): the figure only
  std::unique_ptr<actors::THuman> Figure;

 private:
  void DrawFigure(const TShown& shown);
  void DrawInfo(const TShown& shown);
  void DrawGauge(int32_t fill, int32_t value, int32_t maximum, TPoint origin);
  std::string lastFault_;
};

}  // namespace player
