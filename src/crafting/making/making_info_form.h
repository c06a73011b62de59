#pragma once
// The making information window (TWy_MakeThingInfoForm): what the recipe
// picked in the making window needs, one line per material with the amount
// owned (bag and home furniture) and needed, marked enough or lacking; the
// product, the making time and, with furniture 38052 at home, a quantity.
// OK sends the making request (64/1), or for a recipe that takes time opens
// the partner making window; "Icon_Acquire" buys the lacking basic
// resources for mall points (23/152), whose result (88/30 kind 4) it prints.
#include <array>
#include <cstdint>
#include <string>

#include "crafting/making/making_materials.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace crafting {

inline constexpr uint16_t kQuantityFurniture = 38052;
inline constexpr uint16_t kPairedUtensil1 = 39075, kPairedUtensil2 = 39082;
inline constexpr uint16_t kPairHelper = 39077, kPairBooster = 39098;
inline constexpr int32_t kPairCells = 6;

class TWy_MakeThingInfoForm final : public widgets::TQo_FixedForm {
 public:
  TWy_MakeThingInfoForm();
  ~TWy_MakeThingInfoForm() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Show() override;
  void Hide() override;  // the partner making window hides too

  void ShowRecipe(uint16_t row);
  // Needs and holdings of the recipe into the request's tail; false when a
  // material lacks (with showRefusal "原料不足" then) or nothing can be
  // checked.
  bool CheckMaterials(bool showRefusal, bool markLines);
  // The extra products of the paired utensils 39075 and 39082 (0..30).
  static int32_t ExtraCount(uint16_t id, bool byUtensil);
  void OkClick();
  void AcquireClick();
  // 88/30 kind 4: the bought resources as the player's chat line.
  static void RevAcquireResult(const net::BodyReader& body);  // the body from the sub byte
  // The request: 64, 1, the utensil's furniture record, the row, the tail.
  std::string RequestHead() const;
  int32_t Quantity() const;

  widgets::TQo_FixedButton *OkButton = nullptr, *CloseButton = nullptr, *SmallCloseButton = nullptr;
  widgets::TWy_ImgListItem* Materials = nullptr;
  uint16_t RecipeRow = 0;
  std::string RequestTail;  // also known as MakeText's tail
  int32_t EnoughPicture = -1, LackPicture = -1;
  std::array<uint16_t, 6> Owned{};  // 1..5
  int32_t GridPicture = -1, PlusPicture = -1;
  widgets::TQo_Editor* QuantityEdit = nullptr;
  int32_t QuantityPicture1 = -1, QuantityPicture2 = -1;
  uint8_t QuantityFurniture = 0;
  std::array<std::pair<uint16_t, int32_t>, 6> Lacking{};  // 1..5: item id, amount still lacking
  widgets::TQo_FixedButton* AcquireButton = nullptr;
  std::string AcquireBody;

 private:
  TMakingRecipe Recipe() const;
  bool QuantityEditable() const;
  TMakingNeeds needs_;
};

TWy_MakeThingInfoForm* MakeThingInfoForm();
// The instant purchase message (88/30): kinds 1..3 the building, item or
// resources line, kind 4 the information window's.
void RegisterMakingHandlers(net::TFConnect& connect);

}  // namespace crafting
