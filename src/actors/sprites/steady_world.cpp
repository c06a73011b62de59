/*
 * Takes the snapshot that draws read in place of the world while steadyWorld points at one.
 */
#include "actors/sprites/steady_world.h"

namespace actors {

const TSteadyWorld* detail::steadyWorld = nullptr;

void TSteadyWorld::Read(TSpriteWorld& w) {
  Local = w.LocalPlayer();
  Screen = w.MainSurface();
  Pointer = w.MainPointer();
  Tick = w.FrameTick();
  Is555 = w.DisplayIs555();
  Busy = w.ClientBusy();
  Conundrum = w.ConundrumShown();
  MiniGame = w.MiniGame();
  ListedAnyState = w.ListedScene(true, true);
  // Unset bits make GroupLeader ask again, whatever Leaders still holds.
  LeadersAsked = 0;
}

}  // namespace actors
