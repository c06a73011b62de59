#include "shops/shop_context.h"

#include "base/big5_text.h"
#include "events/event_entry.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "media/text/text_writer.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/text/editor.h"

namespace shops {

player::TPlayer* ShopPlayer() {
  items::TItems* items = items::CurrentItems();
  player::TPlayer* p = items ? items->Player() : nullptr;
  return p ? p : player::LocalPlayer();
}

items::TItems* ShopItems() { return items::CurrentItems(); }

items::TItemCatalog ShopCatalog() {
  const items::TItems* items = items::CurrentItems();
  return items ? items->Catalog() : items::TItemCatalog();
}

int32_t CarriedCount(uint16_t itemId) {
  items::TItems* items = items::CurrentItems();
  return items ? items::CountItem(*items, itemId) : 0;
}

void ReleaseEventStep() {
  events::ContinueScript();
  events::ClearWaitingWindow();
}

void AnswerStepClosed() {
  events::AnswerStepClose();
  events::ClearWaitingWindow();
}

int64_t EditorNumber(const std::string& text) {
  if (text.empty() || text.size() > 10) return -1;
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace shops

namespace shops {

widgets::TQo_Editor* AmountEditor(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                  int32_t most, bool right, uint32_t colour, const char* text) {
  auto* editor = widgets::PlainEditor(parent, x, y, w, h, colour);
  editor->SetAlignment(right ? 2 : 0);
  editor->SetInputKind(1);
  editor->SetMaxLength(most);
  editor->Relayout();
  editor->SetText(text);
  return editor;
}

void DrawNumberText(const std::string& text, int32_t x, int32_t y, uint32_t colour, uint8_t effect) {
  media::TextWriter.TextOut(x, y, effect, colour, 0, 8 * static_cast<int32_t>(text.size()) + 8, 16, text, nullptr, 0,
                            0);
}

}  // namespace shops
