#pragma once
// The item debug windows: TNB_DebugGetItem asks the server for any item by
// number and count (23/4) and shows the two-value code the server reports of
// a bag item (23/82); TNB_ThingMenu lists item ids, one of which it drops
// from the bag; TWy_MiniGameDebugForm is a number field with buttons that do
// nothing.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace tools {

// One byte of two values -7..7: a in the high nibble, b in the low; 1..7 as
// themselves, -1..-7 as 9..15, 0 (and a value out of range) as 0. Both 10:
// two random values 0..-7 instead.
uint8_t EncodeTwoValueCode(int32_t a, int32_t b);
std::pair<int32_t, int32_t> DecodeTwoValueCode(uint8_t code);

class TNB_DebugGetItem : public widgets::TQo_Form {
 public:
  TNB_DebugGetItem();
  void Paint() override;
  // "確認" (mode 0) and "不重疊" (mode 1): 23/4 of the typed item and count;
  // a number that is none or above 65535 sends nothing.
  void Request(uint8_t mode);

  widgets::TQo_Editor *ItemEdit = nullptr, *CountEdit = nullptr;
  std::string CodeEdit1 = "0", CodeEdit2 = "0";  // the two code fields no one reaches
  uint8_t Mode = 0;
  widgets::TQo_Button *SeparateButton = nullptr, *ConfirmButton = nullptr, *CloseButton = nullptr;
};

class TNB_ThingMenu : public widgets::TQo_Form {
 public:
  static constexpr std::size_t kMaxItems = 50;
  TNB_ThingMenu();
  // The entry's item dropped from the first carried slot holding it.
  void Choose(int32_t index);
  std::vector<uint16_t> ItemIds;  // nothing fills it
  widgets::TQo_SelectText* List = nullptr;
  widgets::TQo_Button* CloseButton = nullptr;
};

class TWy_MiniGameDebugForm : public widgets::TQo_Form {
 public:
  TWy_MiniGameDebugForm();
  widgets::TQo_Editor* NumberEdit = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *SpareButton = nullptr;
};

}  // namespace tools
