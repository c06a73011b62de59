/*
 * Gives the table windows their shared drawing and their common way in and out of the main screen.
 * The main screen is taken by the first visible table and returned after the last, so callers must
 * show or hide their window before reporting it opened or closed.
 */
#include "minigames/table/table_window.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "media/text/text_writer.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/table/dice_windows.h"
#include "minigames/table/lotto_windows.h"
#include "net/messages/minigames/minigame_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/ui_handler.h"

namespace minigames {

namespace {

constexpr int32_t kFaces = 6;

}  // namespace

TMiniGameServices* TableServices() { return MiniGameServices(); }

void KeepAtBottom(widgets::TQo_GrBasic& window) {
  auto* component = dynamic_cast<widgets::TQo_Component*>(&window);
  // A window that has no manager yet is left as it is.
  if (component && component->Handler) component->Handler->SetZIndex(&window, 0);
}

void TableText(int32_t x, int32_t y, const std::string& big5, TColor colour, int32_t wrap) {
  // Without a given width the text gets 8 pixels a byte and 8 to spare, so five bytes take 48 and
  // stay on one line.
  if (wrap <= 0) wrap = 8 * static_cast<int32_t>(big5.size()) + 8;
  media::TextWriter.TextOut(x, y, 0, colour, 0, wrap, 16, big5, nullptr, 0, 0);
}

void DrawDieFace(uint8_t value, int32_t x, int32_t y) {
  if (value < 1 || value > kFaces) return;
  const int32_t strip = GamePicture("L10252");
  // The six faces are stacked in one strip: at 20 pixels a face, value 3 takes rows 40 to 60.
  const int32_t w = PictureWidth(strip), h = PictureHeight(strip) / kFaces;
  if (h <= 0) return;
  DrawPictureRect(strip, x - w / 2, y - h, {0, (value - 1) * h, w, value * h});
}

int32_t CarriedGold() {
  const player::TPlayer* me = player::LocalPlayer();
  return me ? me->Gold : 0;
}

namespace {

// Tables that do not exist are null here and count as hidden.
std::ptrdiff_t TableWindowsShown() {
  const widgets::TQo_GrBasic* tables[] = {DiceTable(), ThreeDiceTable(), LottoTable(), LottoMachine()};
  return std::count_if(std::begin(tables), std::end(tables),
                       [](const widgets::TQo_GrBasic* t) { return t && t->Visible; });
}

}  // namespace

bool TableGameShown() { return TableWindowsShown() > 0; }

void TableOpened() {
  // A second table over the first finds the screen taken already: taking it
  // again would forget the mini-maps the first one hid.
  if (TableWindowsShown() > 1) return;
  if (TMiniGameServices* games = TableServices()) games->Manager.HideMainScreen();
}

void TableClosed() {
  if (TableWindowsShown() > 0) return;
  if (TMiniGameServices* games = TableServices()) games->Manager.RestoreMainScreen(0);
}

void SendTableLeave() {
  const TMiniGameServices* games = TableServices();
  net::SendMiniGameByte(games ? games->Manager.ResultCode : 0);
}

}  // namespace minigames
