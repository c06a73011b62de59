#pragma once
// The persons: other players in view, the world-player cache, the map NPCs
// and the people manager (THumManage), as the road's messages, the map, the
// game tables and the dialogue boxes see them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

// A person as the dialogue box reads it (THuman): the box keeps copies, the
// actors subsystem resolves them to figures when it draws.
struct TTalkPerson {
  uint32_t Id = 0;         // 0: nobody
  uint8_t PersonKind = 0;  // 1 the local player, 2 another player, 3 a map NPC
  uint8_t BodyKind = 0;    // 0 NPC, 3 and 4 players, 250 wears an item's shape
  uint8_t SubKind = 0;
  uint16_t NpcId = 0, DisguiseId = 0;
  std::string Name;  // Big5
  int32_t ScreenX = 0, ScreenY = 0;
  bool BasicLook = false;  // previews copy the reduced look (THuman.AssignBasic)
  // The look to draw a player in whom no person in view stands for (a
  // friend out of view): the 45-byte look pattern and the look number.
  std::optional<std::array<uint8_t, 45>> Look;
  uint8_t LookNo = 0;
};

// A slot is 1..1500 in the other-players table; 0 means none.
class People {
 public:
  static constexpr std::string_view kOwner = "actors";
  virtual ~People() = default;

  // The world-player cache.
  virtual std::optional<std::string> CachedName(uint32_t /*id*/) { return std::nullopt; }
  // Answers false when the id is not cached.
  virtual bool SetCachedProfileText(uint32_t /*id*/, const std::string& /*big5*/) { return false; }

  // The table of other players.
  virtual int FindPlayerSlot(uint32_t /*id*/) { return 0; }
  virtual void CopyLook(uint32_t /*id*/, int /*slot*/) {}
  // The last step of the other player with the id and its ride state (2 =
  // riding a vehicle); none when it is not in the table.
  virtual TPoint StepOf(uint32_t /*id*/) { return {}; }
  virtual uint8_t RideStateOf(uint32_t /*id*/) { return 0; }
  // The local player's coarse walk grid for a map of that walk-grid extent.
  virtual void BuildCoarseGrid(int32_t /*columns*/, int32_t /*cellsPerColumn*/) {}

  // The map NPCs of the scene (slots 1..100): the NPC id in a slot (0 for
  // none) and the slot the player clicked last.
  virtual uint16_t MapNpcId(int /*slot*/) { return 0; }
  virtual int ClickedNpcSlot() { return 0; }
  virtual void ClearClickedNpcSlot() {}
  // What group 22 does to a map NPC.
  virtual void SetMapNpcState(int /*slot*/, uint8_t /*state*/) {}
  virtual void SetNpcMoveTarget(int /*slot*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void SetNpcSpeed(int /*slot*/, double /*pixelsPerMs*/) {}
  virtual void SetNpcPosition(int /*slot*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void SetNpcDisplayState(int /*slot*/, uint8_t /*state*/) {}
  // TFollowNpc.SetTimedState and TBaseNpc.SetTimedState.
  virtual void SetFollowNpcTimedState(int /*slot*/, uint32_t /*ms*/) {}
  virtual void SetNpcTimedState(int /*slot*/, uint32_t /*ms*/) {}
  // THumManage.StartSpotLight at the NPC's map position.
  virtual void StartSpotLight(int /*slot*/) {}

  // ---- the persons of the dialogue boxes
  // The person wears its role kind's starting garment in its first slot.
  virtual bool WearsStartGarment(const TTalkPerson& /*person*/) { return false; }
  // Size of the person's current frame.
  virtual int32_t FigureWidth(const TTalkPerson& /*person*/) { return 0; }
  virtual int32_t FigureHeight(const TTalkPerson& /*person*/) { return 0; }
  // The small figure, foot point at (X, Y) (THuman.Draw).
  virtual void DrawFigure(const TTalkPerson& /*person*/, int32_t /*x*/, int32_t /*y*/) {}
  // The large portrait at (X, Y): Face 0 plain (BlinkFrame 1 while the eyes
  // close), 1..16 the expression (FacePose, FacePose2 for the second person).
  virtual void DrawPortrait(const TTalkPerson& /*person*/, int32_t /*x*/, int32_t /*y*/, uint8_t /*face*/,
                            uint8_t /*blinkFrame*/, bool /*second*/) {}
  // The local player's own portrait shape (DrawHumanPortrait).
  virtual void DrawSelfPortrait(const TTalkPerson& /*person*/, int32_t /*x*/, int32_t /*y*/) {}
  // The spare preview person in the local player's look, lying (action 26,
  // state 1) with its foot point at (X, Y) (THuman.Draw 1, 1, 0, 255): the
  // inn rest overlay.
  virtual void DrawRestingPlayer(int32_t /*x*/, int32_t /*y*/) {}
  // A role list row's small figure from its look record: body kind 3 or 4,
  // the look number and the two look codes (split into the look pattern as
  // parts 1 and 5), facing the viewer, placed at (X, Y).
  virtual void DrawListFigure(uint8_t /*bodyKind*/, uint8_t /*lookNumber*/, uint32_t /*lookA*/, uint32_t /*lookB*/,
                              int32_t /*x*/, int32_t /*y*/) {}
};

using ActorsPeopleSeams = base::ServiceList<People>;

}  // namespace seams
