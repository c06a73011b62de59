#pragma once
// A person used only for drawing in the career windows (TShowModel): a copy of
// the player dressed as one of the six careers. It keeps the player's body,
// name and dye, never his worn look.
#include <array>
#include <cstdint>
#include <string>

#include "actors/persons/human.h"

namespace player {

inline constexpr uint8_t kCareerCount = 6;
inline constexpr uint8_t kIdlePose = 16, kHoverPose = 58;

// One career: its name, series (1 warrior, 2 mage), the five items its
// preview wears (in this order) and the pose of a chosen preview.
struct TCareerRow {
  const char* Name;  // UTF-8
  uint8_t Series;
  std::array<uint16_t, 5> Items;
  uint8_t ChosenPose;
};
// Careers 1..6; nullptr for any other value.
const TCareerRow* CareerRow(uint8_t career);
// The career's name in Big5; empty outside 1..6.
std::string CareerName(uint8_t career);
// The series' description (1 warrior, 2 mage), Big5; empty for another series.
std::string SeriesDescription(int32_t series);

class TShowModel : public actors::THuman {
 public:
  // Pick key -2, standing pose, placed on no map (-1, -1).
  TShowModel();

  // The item's equipment part (1..6) takes its id; an item missing from the
  // table or of another part changes nothing.
  void Wear(uint16_t itemId);
  // THuman.Assign, then the hand slot and every slot's look item emptied and
  // the look pattern reset to 4.
  void Assign(const actors::THuman& other) override;
  // The name, the Career byte and the career's five items.
  void DressAs(uint8_t career);
  void SetHoverPose() { SetAction(kHoverPose); }
  // The career's chosen pose; 16 for another career.
  void SetChosenPose();
  // Big5 texts of the career; empty for another career. Every bullet of the
  // bonus text fills exactly 44 bytes, so that a 352-pixel wrap starts each
  // on a line of its own.
  std::string GetDescription() const;
  std::string GetBonusText() const;
  // The name in a one-line text box below and left of the figure's feet.
  void DrawNameLabel();

  uint8_t Career = 0;  // 0 none, 1..6
};

}  // namespace player
