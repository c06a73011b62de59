/*
 * Builds human figures owned by the caller and draws them at a screen point. A figure comes from
 * PlayerFigure or NpcFigure, both of which fall back to the plain body of DressPlain, and is then
 * placed, given a sprite row and drawn.
 */
#include "minigames/framework/game_figures.h"

#include "actors/sprite_world.h"
#include "gamedb/game_tables.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace minigames {

namespace {

constexpr uint8_t kPlayerKind = 2, kNpcKind = 3, kPlainBody = 3;

}  // namespace

void DressPlain(actors::THuman& figure) {
  figure.Kind = kPlayerKind;
  figure.BodyKind = kPlainBody;
  figure.LookNo = 0;
  figure.LookPattern.fill(4);
}

std::unique_ptr<actors::THuman> PlayerFigure() {
  auto figure = std::make_unique<actors::THuman>(-1);
  if (player::TPlayer* me = player::LocalPlayer()) {
    figure->Assign(*me);
  } else {
    DressPlain(*figure);
  }
  return figure;
}

void DressAsNpc(actors::THuman& figure, uint16_t npc) {
  const gamedb::TGameTables* tables = actors::Tables();
  // An index of 0 is treated as not found, so the figure is dressed even when the tables are
  // absent.
  if (!tables || tables->Npc.IndexOf(npc) == 0) return DressPlain(figure);
  figure.SetNpcData(npc);
  figure.Kind = kNpcKind;
  figure.BodyKind = 0;
}

std::unique_ptr<actors::THuman> NpcFigure(uint16_t npc) {
  auto figure = std::make_unique<actors::THuman>(-1);
  DressAsNpc(*figure, npc);
  return figure;
}

void PlaceFigure(actors::THuman& figure, int32_t x, int32_t y) {
  figure.ScreenX = figure.MapX = figure.TargetX = x;
  figure.ScreenY = figure.MapY = figure.TargetY = y;
}

void SetFigureRow(actors::THuman& figure, uint8_t row, uint8_t heldFrame) {
  figure.ActionRow = row;
  figure.Action = figure.ActionBase(row);
  figure.PosePhase = heldFrame;
  // The person drawing holds PosePhase only on a kept pose.
  figure.PoseKeep = 1;
}

void DrawFigure(actors::THuman& figure) {
  // Copied again at each draw, so a game may move a figure by changing only ScreenX and ScreenY.
  figure.MapX = figure.ScreenX;
  figure.MapY = figure.ScreenY;
  figure.Draw(1, 1, 0, 255);
}

}  // namespace minigames
