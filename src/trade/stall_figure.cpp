/*
 * Draws one figure at a screen point for a single frame. KindOf looks the figure's Id up in the
 * NPC table, and PoseFigure chooses the drawing path from that kind.
 */
#include "trade/stall_figure.h"

#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/scenes/npc_table.h"
#include "trade/trade_common.h"

namespace trade {
namespace {

constexpr uint8_t kDefaultAction = 13;

uint8_t KindOf(int32_t npcId) {
  const gamedb::TGameTables* tables = TradeTables();
  // Without loaded tables the kind is 0, which leads to the plain Draw.
  return tables ? tables->Npc.KindOf(npcId) : 0;
}

}  // namespace

void PoseFigure(actors::THuman& figure, int32_t x, int32_t y, uint8_t action) {
  figure.MapX = figure.ScreenX = x;
  figure.MapY = figure.ScreenY = y;
  figure.ActionRow = figure.Action = action == 0 ? kDefaultAction : action;
  const uint8_t kind = KindOf(figure.Id);
  try {
    if (kind == 11 || kind == 12) {
      // A LookNo of 5 asks for shape 2005; when no set is found, the return below still skips the
      // plain Draw.
      const int32_t shape = figure.LookNo + 2000;
      if (actors::Trole_show* set = actors::SpriteWorld().SelectRoleShow(shape))
        figure.DrawSprite(set, shape, figure.ActionRow, actors::TDrawArgs{});
      return;
    }
    figure.Draw(0, 1, 0, 255);
  } catch (const std::exception&) {
    // A figure that cannot be drawn leaves its place empty this frame.
  }
}

}  // namespace trade
