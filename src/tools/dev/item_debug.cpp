/*
 * Implements three item test windows and the packing of two small signed values into one byte. The
 * request window turns its typed texts into numbers, adds the packed code and sends a single
 * message; the list window maps a chosen row to an item id, finds a bag slot holding it and drops
 * from there. Both check the staff right at the moment of the action, not when the window opens.
 * The number form only lays out its controls.
 */
#include "tools/dev/item_debug.h"

#include <optional>

#include "base/big5_text.h"
#include "base/service.h"
#include "items/items.h"
#include "net/messages/items/bag_messages.h"
#include "platform/system/random.h"
#include "seams/shell.h"
#include "tools/gm/console_text.h"
#include "tools/tool_widgets.h"
#include "tools/tools_seams.h"

namespace tools {

namespace {

// Negative values land above 8: -1 gives 8 + 1 = 9 and -7 gives 15. The pattern 8 is never
// produced, and anything outside -7..7 becomes 0.
uint8_t Nibble(int32_t value) {
  if (value >= 1 && value <= 7) return static_cast<uint8_t>(value);
  if (value <= -1 && value >= -7) return static_cast<uint8_t>(8 - value);
  return 0;
}

// Undoes Nibble: 11 gives 8 - 11 = -3. The unused pattern 8 reads as 0.
int32_t Value(uint8_t nibble) {
  if (nibble >= 1 && nibble <= 7) return nibble;
  if (nibble >= 9) return 8 - nibble;
  return 0;
}

// A whole decimal number 0..65535, as the request's 16-bit fields take it.
std::optional<uint16_t> Word(const std::string& text) {
  const std::optional<int64_t> value = WholeNumber(text);
  if (!value || *value > 65535) return std::nullopt;
  return static_cast<uint16_t>(*value);
}

}  // namespace

uint8_t EncodeTwoValueCode(int32_t a, int32_t b) {
  if (a == 10 && b == 10) {
    a = -platform::Random(8);
    b = -platform::Random(8);
  }
  // For a = 3 and b = -2 the nibbles are 3 and 10, so the byte is 0x3A.
  return static_cast<uint8_t>(Nibble(a) << 4 | Nibble(b));
}

std::pair<int32_t, int32_t> DecodeTwoValueCode(uint8_t code) { return {Value(code >> 4), Value(code & 0x0F)}; }

TNB_DebugGetItem::TNB_DebugGetItem() {
  Name = "TNB_DebugGetItem";
  SetPicture("panel15", 300, 80, 250, 110, 1, 0, 0, 50, 50);
  SetBorders(15, 15, 15, 15);
  Visible = 0;
  ItemEdit = TextEditor(this, 70, 25, 60, 20, "10008", 1, 5);
  CountEdit = TextEditor(this, 70, 50, 30, 20, "1", 1, 5);
  SeparateButton = TextButton(this, "不重疊", 150, 20);
  SeparateButton->OnClick = [this] { Request(1); };
  ConfirmButton = TextButton(this, "確認", 150, 50);
  ConfirmButton->OnClick = [this] { Request(0); };
  CloseButton = TextButton(this, "關閉", W / 2 - 28, 80);
  CloseButton->OnClick = [this] { Hide(); };
}

void TNB_DebugGetItem::Paint() {
  TQo_Form::Paint();
  DrawLabel(*this, 15, 27, "物品ID");
  DrawLabel(*this, 15, 52, "數量");
}

// Mode is stored before the texts are checked, so it changes even when a bad number stops the
// request. Code texts that are no number count as 0 instead of stopping it.
void TNB_DebugGetItem::Request(uint8_t mode) {
  TGameMasterTools* tools = GameMasterTools();
  if (!tools || !tools->Allowed(70)) return;
  Mode = mode;
  const std::optional<uint16_t> item = Word(ItemEdit->Text), count = Word(CountEdit->Text);
  if (!item || !count) return;
  net::SendDebugItemRequest({*item, *count, Mode,
                             EncodeTwoValueCode(static_cast<int32_t>(WholeNumber(CodeEdit1).value_or(0) & 0xFFFF),
                                                static_cast<int32_t>(WholeNumber(CodeEdit2).value_or(0) & 0xFFFF))});
}

TNB_ThingMenu::TNB_ThingMenu() {
  Name = "TNB_ThingMenu";
  SetPicture("form_module", 570, 60, 140, 130, 1, 0, 0, 200, 180);
  Visible = 0;
  List = new widgets::TQo_SelectText(this);
  List->SetBounds(10, 30, 120, 90);
  List->OnSelect = [this](int32_t index) { Choose(index); };
  CloseButton = TextButton(this, "關閉", W / 2 - 25, 130, 50);
  CloseButton->OnClick = [this] { Hide(); };
}

// The row must exist in ItemIds, which is separate from the visible list; while it is empty, every
// index is refused. A slot outside 1..50 counts as not found and nothing is dropped.
void TNB_ThingMenu::Choose(int32_t index) {
  TGameMasterTools* tools = GameMasterTools();
  if (!tools || !tools->Allowed(105)) return;
  if (index < 0 || static_cast<std::size_t>(index) >= ItemIds.size()) return;
  items::TItems* items = items::CurrentItems();
  if (!items) return;
  const uint8_t slot = items->Things.FindItemSlot(ItemIds[static_cast<std::size_t>(index)], false, 0);
  if (slot >= 1 && slot <= 50) items->Things.DropItem(slot, 1);
}

TWy_MiniGameDebugForm::TWy_MiniGameDebugForm() {
  Name = "TWy_MiniGameDebugForm";
  SetPicture("Form_Module_1", base::Service<seams::MainForm>().ScreenWidth() - 223, 100, 223, 150, 1, 0, 0, 218, 218);
  Visible = 0;
  NumberEdit = TextEditor(this, 60, 50, 100, 22, "0", 1, 9, "Panel27");
  OkButton = widgets::PictureButton(this, "btn_Module_1", W / 2 - 28, H - 40, 56, 20);
  OkButton->SetCaption(base::Big5Text("確定"));
  // Starts at 111 + 10 = 121 while OkButton spans 83 to 139, so the two would overlap if both were
  // shown.
  SpareButton = widgets::PictureButton(this, "btn_Module_1", W / 2 + 10, H - 40, 56, 20);
  SpareButton->SetVisible(0);
}

}  // namespace tools
