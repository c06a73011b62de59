#pragma once
// The world's answers that no figure's draw changes, as a draw reads them:
// while a pass of the scene's people is open (TFigureWorldPass) those read
// once at its start, otherwise the world's own. A draw reads each of them,
// and every call to the world in its midst makes it keep its own values in
// memory across the call.
#include <array>
#include <cstdint>
#include <string_view>

#include "actors/sprite_world.h"
#include "base/types.h"

namespace actors {

struct TSteadyWorld {
  TSpritePerson* Local = nullptr;
  TSpriteTarget Screen;
  TPoint Pointer{-1, -1};
  uint32_t Tick = 0;
  bool Is555 = false, Busy = false, Conundrum = false;
  uint8_t MiniGame = 0;
  // ListedScene(true, true), which asks nothing of the local player's state:
  // only the scene and whether a mini-game runs.
  bool ListedAnyState = false;
  // The sets of the figure groups' leaders, each asked of the world the
  // first time a draw of the pass wants it: no draw opens or frees a set.
  static constexpr std::size_t kGroups = 8;
  mutable std::array<Trole_show*, kGroups> Leaders{};
  mutable uint8_t LeadersAsked = 0;

  // Every field, from the world's answers now.
  void Read(TSpriteWorld& w);
};

namespace detail {
extern const TSteadyWorld* steadyWorld;  // the open pass's; null outside a pass
}

// The answers of the open pass; none outside a pass.
inline const TSteadyWorld* SteadyWorld() { return detail::steadyWorld; }

// Each as the open pass read it, else as the world answers now.
namespace steady {
inline TSpritePerson* LocalPlayer() {
  const TSteadyWorld* s = SteadyWorld();
  return s ? s->Local : SpriteWorld().LocalPlayer();
}
// The local player is in a fight (fighting or watching it).
inline bool LocalFights() {
  const TSpritePerson* local = LocalPlayer();
  return local != nullptr && local->FightState != 0;
}
inline TSpriteTarget MainSurface() {
  const TSteadyWorld* s = SteadyWorld();
  return s ? s->Screen : SpriteWorld().MainSurface();
}
inline TPoint MainPointer() {
  const TSteadyWorld* s = SteadyWorld();
  return s ? s->Pointer : SpriteWorld().MainPointer();
}
inline uint32_t FrameTick() {
  const TSteadyWorld* s = SteadyWorld();
  return s ? s->Tick : SpriteWorld().FrameTick();
}
inline bool DisplayIs555() {
  const TSteadyWorld* s = SteadyWorld();
  return s ? s->Is555 : SpriteWorld().DisplayIs555();
}
inline bool ClientBusy() {
  const TSteadyWorld* s = SteadyWorld();
  return s ? s->Busy : SpriteWorld().ClientBusy();
}
inline bool ConundrumShown() {
  const TSteadyWorld* s = SteadyWorld();
  return s ? s->Conundrum : SpriteWorld().ConundrumShown();
}
inline uint8_t MiniGame() {
  const TSteadyWorld* s = SteadyWorld();
  return s ? s->MiniGame : SpriteWorld().MiniGame();
}
inline bool ListedAnyState() {
  const TSteadyWorld* s = SteadyWorld();
  return s ? s->ListedAnyState : SpriteWorld().ListedScene(true, true);
}
// The answers the scale rules ask, read together so that a pass's are
// found once. Still: a mini-game or a conundrum shows.
struct TScaleAnswers {
  bool Busy, ListedAnyState, Still;
};
inline TScaleAnswers ScaleAnswers() {
  if (const TSteadyWorld* s = SteadyWorld()) return {s->Busy, s->ListedAnyState, s->MiniGame != 0 || s->Conundrum};
  TSpriteWorld& w = SpriteWorld();
  const bool busy = w.ClientBusy();
  return {busy, w.ListedScene(true, true), w.MiniGame() != 0 || w.ConundrumShown()};
}
// SetNamed(name) of the leader of figure group `group` (below kGroups).
inline Trole_show* GroupLeader(std::size_t group, std::string_view name) {
  const TSteadyWorld* s = SteadyWorld();
  if (!s) return SpriteWorld().SetNamed(name);
  const auto bit = static_cast<uint8_t>(1u << group);
  if ((s->LeadersAsked & bit) == 0) {
    s->Leaders[group] = SpriteWorld().SetNamed(name);
    s->LeadersAsked |= bit;
  }
  return s->Leaders[group];
}
}  // namespace steady

}  // namespace actors
