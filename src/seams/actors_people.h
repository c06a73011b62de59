#pragma once
// The persons: other players in view, the world-player cache and the people
// manager (THumManage), as the road's messages, the scene entry, the logout
// reset and the dialogue boxes see them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"
#include "net/messages/road_records.h"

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
  uint8_t Direction = 0;
  bool BasicLook = false;  // previews copy the reduced look (THuman.AssignBasic)
};

// A slot is 1..1500 in the other-players table; 0 means none.
class People {
 public:
  static constexpr std::string_view kOwner = "actors";
  virtual ~People() = default;

  // The world-player cache.
  virtual std::optional<std::string> CachedName(uint32_t /*id*/) { return std::nullopt; }
  virtual void RemoveFromCache(uint32_t /*id*/) {}
  // The record of a group 3 or 4 body after its group byte.
  virtual void StoreRecord(std::string_view /*rest*/) {}
  virtual void SetCachedScene(uint32_t /*id*/, uint16_t /*scene*/) {}
  // Answers false when the id is not cached.
  virtual bool SetCachedProfileText(uint32_t /*id*/, const std::string& /*big5*/) { return false; }
  // The local player's own cache entry.
  virtual void SetOwnCacheLook(uint8_t /*bodyKind*/, uint8_t /*lookByte*/) {}

  // The table of other players.
  virtual int FindPlayerSlot(uint32_t /*id*/) { return 0; }
  // The slot holding the id, else the first free slot, else 0.
  virtual int SlotForPlayer(uint32_t /*id*/) { return 0; }
  // A new player object for an empty slot.
  virtual void EnsurePlayer(int /*slot*/) {}
  virtual bool LookLoaded(int /*slot*/) { return false; }
  virtual void AddPlayerFromCache(uint32_t /*id*/) {}
  virtual void RemovePlayer(uint32_t /*id*/) {}
  // Frees the human of the slot and empties it.
  virtual void FreePlayer(int /*slot*/) {}
  virtual void CopyLook(uint32_t /*id*/, int /*slot*/) {}
  virtual void UpdateCount() {}
  virtual int32_t InViewCount() { return 0; }
  virtual void SetInViewCount(int32_t /*count*/) {}

  virtual void SetFirstProfileByte(int /*slot*/, uint8_t /*value*/) {}
  virtual void SetPosition(int /*slot*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void InitSpeed(int /*slot*/) {}
  virtual void PlaceWithPartners(int /*slot*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void ArmArrivalLight(int /*slot*/, bool /*alreadyShown*/) {}
  // Body kind 0 and look value C 206.
  virtual void ApplyStaffLook(int /*slot*/) {}
  virtual void ClearPath(int /*slot*/) {}
  virtual void SetHouseMode(int /*slot*/, uint8_t /*mode*/) {}
  // Kind byte cleared, action word 206.
  virtual void SetStaffAction(int /*slot*/) {}
  // Move target, action (when given), target cell (x div 20, y div 20), path
  // search and facing; the per-frame tick walks it.
  virtual void WalkTo(int /*slot*/, int32_t /*x*/, int32_t /*y*/, std::optional<uint8_t> /*action*/) {}

  // The human manager's per-scene state.
  virtual void ResetObjectListCount() {}
  virtual void SetSceneName(const std::string& /*big5*/) {}
  virtual void FreeAllPlayers() {}
  // The last step of the other player with the id and its ride state (2 =
  // riding a vehicle); none when it is not in the table.
  virtual TPoint StepOf(uint32_t /*id*/) { return {}; }
  virtual uint8_t RideStateOf(uint32_t /*id*/) { return 0; }
  // The local player's coarse walk grid for a map of that walk-grid extent.
  virtual void BuildCoarseGrid(int32_t /*columns*/, int32_t /*cellsPerColumn*/) {}
  virtual void SetLastScene(uint16_t /*scene*/) {}
  // The two per-scene flag bytes of the map background and the NPC filling.
  virtual void ClearSceneFlags() {}
  virtual void ClearObjectList() {}
  // The byte 41/1 carries.
  virtual uint8_t ReportByte() { return 0; }

  // The map NPCs of the scene (slots 1..100): the NPC id in a slot (0 for
  // none) and the slot the player clicked last.
  virtual uint16_t MapNpcId(int /*slot*/) { return 0; }
  virtual int ClickedNpcSlot() { return 0; }
  virtual void ClearClickedNpcSlot() {}
  // A map NPC's state byte and what group 22 does to it.
  virtual uint8_t MapNpcState(int /*slot*/) { return 0; }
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
  virtual void RevHumanWord(uint32_t /*id*/, uint16_t /*value*/) {}
  virtual void RevHumanByteA(uint32_t /*id*/, uint8_t /*value*/) {}
  virtual void RevHumanByteB(uint32_t /*id*/, uint8_t /*value*/) {}
  virtual void RevArenaNotice(uint8_t /*code*/) {}
  // 37/4, which changes nothing (also known as RevWorld4).
  virtual void RevArenaNothing() {}
  virtual void RevArenaRank(const net::ArenaRanks& /*ranks*/) {}

  // ---- what the scene entry resets
  // Its 50 timers.
  virtual void ClearTimers() {}
  // The two per-scene tables of 625 and 75 bytes.
  virtual void ClearSceneTables() {}
  virtual void SetCurrentScene(int32_t /*scene*/, const std::string& /*name*/) {}
  // The 262-byte scene table.
  virtual void ClearSceneTable() {}

  // ---- the frame's steps
  // Every person's movement (THumManage.TickAll).
  virtual void UpdateAll() {}
  // The pick code under the pointer (THumManage.SetHovered); -1 clears it.
  virtual void SetMarkedHuman(int32_t /*code*/) {}
  // The scene draw list, the scene drawn in its order and the overhead
  // information over it (THumManage.BuildDrawList, DrawScene, DrawOverheadInfo).
  virtual void BuildSceneList() {}
  virtual void DrawScene() {}
  virtual void DrawOverheadInfo() {}
  // Persons, partners, vehicles and cabins are drawn (ShowActors): cleared at
  // a scene change and on leaving the game, set by the entered-world message.
  virtual void SetShowActors(bool /*on*/) {}
  // The right mouse button pressed on the scene (THumManage.RightClick).
  virtual void RightClick() {}

  // ---- the logout reset: other players, the world-player cache, the people
  // manager's scene tables
  virtual void FreeOtherPlayers() {}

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

  // ---- the selection, as the main form's input routing reads and makes it
  virtual bool PersonSelected() { return false; }  // the selection flag
  virtual bool PersonTargeted() { return false; }
  // The manager's walk-allowed flag; nothing forbids walking without one.
  virtual bool WalkAllowed() { return true; }
  virtual bool CityWalk() { return false; }
  // THumManage.ClickHovered: the left click on the person under the pointer.
  virtual void SelectUnderPointer() {}
  // The right-click kinds; true when a selection results.
  virtual bool RightSelectUnderPointer() { return false; }
  // THumManage.PickPointed: the double click on the person under the pointer.
  virtual void DblClickSelect() {}
  // ---- the main form's target marks: the map position of a map NPC slot
  // 1..100 or an other-player slot 1..1500 in use, and its marker picture
  // and mark (1 a candidate, 2 the current choice)
  virtual std::optional<TPoint> MapNpcPosition(int /*slot*/) { return std::nullopt; }
  virtual std::optional<TPoint> PlayerPosition(int /*slot*/) { return std::nullopt; }
  virtual void SetMapNpcMark(int /*slot*/, int32_t /*picture*/, uint8_t /*mark*/) {}
  virtual void SetPlayerMark(int /*slot*/, int32_t /*picture*/, uint8_t /*mark*/) {}
  // THumManage.AskNpcJoin (also known as OfferNpcPartner): the event script's
  // question whether the NPC last clicked joins as a partner.
  virtual void OfferNpcPartner() {}
};

using ActorsPeopleSeams = base::ServiceList<People>;

}  // namespace seams
