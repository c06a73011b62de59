#pragma once
// What every shop and money window reads and does alike: the local player,
// the item table and pictures, a notice, and the answer to the script step
// that opened the window.
#include <cstdint>
#include <string>

#include "items/item_catalog.h"
#include "shops/shop_calls.h"
#include "widgets/boxes/notice_box.h"

namespace player {
class TPlayer;
}
namespace items {
class TItems;
}

namespace shops {

player::TPlayer* ShopPlayer();
items::TItems* ShopItems();
items::TItemCatalog ShopCatalog();
using widgets::Notice;
// The count of an item over the bag (TPlayer.CountItem); 0 without managers.
int32_t CarriedCount(uint16_t itemId);
// A window the step opened has closed: the step is done and the script no
// longer waits (TEventManage.ContinueScript and the waiting flag).
void ReleaseEventStep();
// The step's close answer: code 40 in 20/9, and the waiting flag cleared.
void AnswerStepClosed();
// The number in an editor's text: digits only, at most 10 of them; -1 for
// anything else (an empty text included).
int64_t EditorNumber(const std::string& text);

}  // namespace shops

namespace widgets {
class TQo_GrBasic;
class TQo_Editor;
}  // namespace widgets

namespace shops {

// A decimal number drawn at the window's point with the double-byte writer.
void DrawNumberText(const std::string& text, int32_t x, int32_t y, uint32_t colour, uint8_t effect = 0);

}  // namespace shops
