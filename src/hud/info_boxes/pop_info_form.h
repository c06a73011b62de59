#pragma once
// TQo_PopInfoForm: the text box beside the hovered item slot, and the boxes
// of the skill study windows; Tqo_SkillInfoForm: the skill tree view's box
// with the skill's two range pictures. The window manager's per-frame choice
// asks them to refresh; they take no input.
#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"
#include "widgets/windows/form.h"

namespace gamedb {
class TFItem;
class TFCompound2;
class TFBuilding;
}  // namespace gamedb
namespace widgets {
class TWy_TreeList;
}
namespace items {
class TQo_ItemImage;
}
namespace seams {
struct StallGoodsInfo;
}

namespace hud {

// What the box reads of the hovered slot and its container.
struct TItemInfoState {
  uint16_t ItemId = 0;
  uint8_t Wear = 0;
  uint8_t Enhancement = 0;  // the "+強" level
  uint16_t InlaidId = 0;
  double ValidFrom = 0;  // date-time
  uint8_t Upgrade = 0;
  uint8_t Modifiers = 0;  // high nibble effect 1, low nibble effect 2
  uint16_t LookId = 0;
  int32_t SetCount = 0;  // worn items of one group with this one
  int32_t Used = 0;      // a bottle's used amount
  int32_t Charge = 0;    // a capacity item's charge
  // Goods on a furniture stall may come without their validity start.
  bool ValidFromKnown = true;
};

// Which box: an item slot's, or that of goods on a furniture stall (no quest,
// set, material, bottle or charge line; equipment kinds have no condition).
enum class TInfoSource { ItemSlot, StallGoods };

// The box's lines for an item the table holds, the description last.
std::vector<std::string> ItemInfoLines(const gamedb::TFItem& items, const TItemInfoState& s, double serverNow,
                                       TInfoSource source = TInfoSource::ItemSlot);
// The box's lines for a line of the making window's recipe tree: the
// product of recipe row `row`; none for a row the tables lack.
std::vector<std::string> RecipeLineInfoLines(const gamedb::TFItem& items, const gamedb::TFCompound2& recipes,
                                             uint16_t row);
// A city building kind's box: its name and its description; a kind the
// table lacks gives the table header's texts.
std::vector<std::string> StructureInfoLines(const gamedb::TFBuilding& buildings, uint16_t building);
// 20 per line, 20 more, and 20 per further row the description wraps onto
// at `wrap` pixels a row.
int32_t InfoBoxHeight(size_t lines, size_t descriptionBytes, int32_t wrap);

class TQo_PopInfoForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWidth = 164, kLinePitch = 20, kAreaW = 800, kAreaH = 600;

  TQo_PopInfoForm();
  ~TQo_PopInfoForm() override;

  void Paint() override;
  // The inherited Hide; the lines and the remembered widget are forgotten.
  void Hide() override;
  void ShowItemInfo(items::TQo_ItemImage& slot);
  // Goods on a furniture stall: built every frame while they are hovered,
  // placed 37 pixels further right than a slot's box.
  void ShowStallGoodsInfo(const seams::StallGoodsInfo& goods);
  // The skill-tree button's box: the tree view's lines, no range pictures.
  void ShowSkillTreeInfo(widgets::TQo_GrBasic& button);
  void ShowSkillStudyInfo(widgets::TQo_GrBasic& button);
  void ShowPartnerSkillInfo(widgets::TQo_GrBasic& button);
  // The tree line under the pointer whose hidden key names a recipe row;
  // a line without one hides the box.
  void ShowRecipeLineInfo(widgets::TWy_TreeList& list);
  // The building kind a city window points at, beside its anchor (the
  // window's place; anchorW its width): kind 0 hides the box, the kind shown
  // last keeps it as it is.
  void ShowStructureInfo(uint16_t building, TPoint anchor, int32_t anchorW);

  // Which slot the lines describe: its address, never read through, with
  // the slot's own marks, so that a widget freed since is never reached and
  // another made at its address is told apart by its place.
  struct TWidgetKey {
    uintptr_t Address = 0;
    int32_t Tag = 0, SlotNo = 0;
    std::string Name;
    bool operator==(const TWidgetKey&) const = default;
  };

  std::vector<std::string> Lines;
  TWidgetKey LastWidget;
  uint16_t LastBuilding = 0;

 protected:
  // Sized for the lines and placed beside the button of its owner window.
  void PlaceBesideButton(widgets::TQo_GrBasic& button, int32_t height);
  // Sized and shown at (x, y), at leftX when the box would pass the right
  // edge of the 800 x 600 area, and lifted to rest on its bottom edge.
  void ShowPlaced(int32_t x, int32_t leftX, int32_t y, int32_t height);
  void DrawLines();
};

class Tqo_SkillInfoForm : public TQo_PopInfoForm {
 public:
  Tqo_SkillInfoForm();
  ~Tqo_SkillInfoForm() override;

  void Paint() override;
  void ShowSkillInfo(widgets::TQo_GrBasic& button);

  int32_t RangePicture1 = -1, RangePicture2 = -1;
  int32_t MarkPicture = -1;
};

// The windows, while they exist.
TQo_PopInfoForm* PopInfoForm();
Tqo_SkillInfoForm* SkillInfoForm();

}  // namespace hud
