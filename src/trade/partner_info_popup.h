#pragma once
// TNB_PopFNpcInfoForm: the small box beside the mouse that lists a partner's
// name, level, points, attributes, element and skills while its figure in a
// trade or stall window is pointed at. The owner window fills it from the
// partner's 120-byte information block and paints it itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace gamedb {
class TFNpc;
class TFSkill;
}  // namespace gamedb

namespace trade {

class TNB_PopFNpcInfoForm : public widgets::TQo_Form {
 public:
  static constexpr std::size_t kRecordBytes = 120;
  static constexpr int32_t kWidth = 150, kLinePitch = 20;

  TNB_PopFNpcInfoForm();

  // Replaces the lines from the information block (a shorter block reads 0
  // past its end); the maximum HP and SP come from Partner.
  void Fill(std::string_view record, const gamedb::TFNpc* npcs, const gamedb::TFSkill* skills);
  // Sizes the box to its lines and places it at the mouse, kept inside the
  // 800 x 600 screen.
  void PlaceAt(int32_t mouseX, int32_t mouseY);
  // PlaceAt, then the shade, the skin and the lines.
  void PaintAt(int32_t mouseX, int32_t mouseY);

  std::vector<std::string> Lines;
  actors::THuman* Partner = nullptr;
};

}  // namespace trade
