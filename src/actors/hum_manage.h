#pragma once
// The manager of the persons of the map scene (THumManage): the local
// player's record, the table of other players (slots 1..1500), the map NPCs
// it ticks (slots 1..100, owned by the event manager), the hovered and
// pointed pick codes and the per-frame tick.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/first_slot_table.h"
#include "actors/person_maker.h"
#include "actors/persons/human.h"
#include "actors/scene/scene_city.h"
#include "actors/scene/scene_house.h"
#include "actors/scene/scene_list.h"
#include "actors/walks/long_walk.h"

namespace media {
class TLight;
}
namespace world {
class TMap;
}

namespace actors {

inline constexpr int32_t kPlayerSlots = 1500;
inline constexpr int32_t kEventNpcSlots = 100;
inline constexpr int32_t kMapNpcCodeLast = kPlayerSlots + kEventNpcSlots;  // pick codes 1501..1600

// A pick code decoded: what it names and its index there.
struct TPick {
  uint8_t Valid = 0;
  int32_t Code = -1;
  int32_t Index = 0;
  uint8_t Kind = 0;  // 1 local player, 2 player, 3 event NPC, 4 partner, 5 ground object, ...
};

class THumManage {
 public:
  // Persons are made with the pictures the source answers at that time (the
  // manager may exist before the picture database).
  explicit THumManage(std::function<media::TQo_CachePicDB*()> pictures = {});
  ~THumManage();
  THumManage(const THumManage&) = delete;
  THumManage& operator=(const THumManage&) = delete;

  // The map the persons stand on; none: view origin and offsets 0. The map
  // is renewed at logout, so it is asked for each time.
  std::function<world::TMap*()> MapSource;
  world::TMap* Map() const { return MapSource ? MapSource() : nullptr; }
  media::TQo_CachePicDB* Pictures() const { return pictures_ ? pictures_() : nullptr; }

  // The local player's own record: kind 1, slot code 0; made at first use.
  // Asked many times a frame, so the made one is answered inline.
  THuman& LocalPlayer() { return local_ ? *local_ : MakeLocalPlayer(); }
  // The local player's long-walk grid and windows, made with it.
  TLongWalk& LongWalk();

  // ---- the table of other players
  // The player of a slot 1..1500; nullptr for an empty slot or one outside.
  THuman* Player(int32_t slot) const { return slot >= 1 && slot <= kPlayerSlots ? slots_[slot].get() : nullptr; }
  // The first slot 1..HighSlot holding the id; 0 when none.
  int32_t FindPlayerSlot(int32_t id) const;
  // The slot 1..1500 holding the id, else the first empty one, else 0.
  // Also known as SlotForPlayer.
  int32_t FindOrFreeSlot(int32_t id) const;
  // A new other player (kind 2) in an empty slot; the slot's player otherwise.
  THuman& EnsurePlayer(int32_t slot);
  // A table player's id changes only through here, so the index stays exact.
  void SetPlayerId(int32_t slot, int32_t id);
  // Frees the slot's player and lowers the count; HighSlot follows.
  void RemovePlayer(int32_t slot);
  // HighSlot := the highest occupied slot; 0 when none.
  void UpdateCount();
  // Frees every player. Also known as FreeAllPlayers.
  void ClearPlayers();
  int32_t HighSlot() const { return highSlot_; }
  int32_t PresentCount() const { return presentCount_; }

  // ---- map NPCs the tick moves; the event manager owns them
  void SetEventNpc(int32_t slot, THuman* npc);
  THuman* EventNpc(int32_t slot) const;

  // ---- per-scene state that the scene entry resets
  std::array<int32_t, 51> Timers{};  // 1..50
  std::array<uint8_t, 625> SceneTableA{};
  std::array<uint8_t, 75> SceneTableB{};
  std::array<uint8_t, 262> SceneTable{};
  int32_t CurrentScene = 0;
  // The show-people switch: clear, the persons are not shown and the
  // building scenes take no walk.
  uint8_t ShowActors = 1;
  std::string SceneName;  // Big5
  // The other players the scene records brought into view, less those gone
  // offline; nothing reads it back yet.
  int32_t InViewCount = 0;

  // ---- the selection the main form's input routing reads: the selection
  // flag, the targeted-person flag, the walk-allowed flag and the city-walk
  // flag. Nothing sets them yet: nobody is selected and walking is allowed.
  bool PersonSelected = false;
  bool PersonTargeted = false;
  bool WalkAllowed = true;
  bool CityWalk = false;

  // ---- pick codes. SetHovered is also known as SetMarkedHuman.
  void SetHovered(int32_t code);
  void SetPointed(int32_t code);
  // No pick, no kind and no target left (SetPointed(-1) keeps the target).
  void ClearPointed() { pointed_ = {}; }
  const TPick& Hovered() const { return hovered_; }
  const TPick& Pointed() const { return pointed_; }
  static void Decode(int32_t code, TPick& pick);

  // The per-frame movement of every person, in the fixed order; nothing while
  // the main form holds its receive queue. Also known as UpdateAll.
  void TickAll();

  // ---- the scene draw list (scene_list.cpp) and the passes over it
  // (scene_draw.cpp, scene_overlay.cpp). BuildDrawList is also known as
  // BuildSceneList, DrawOverheadInfo as DrawSceneOverlay.
  void BuildDrawList();
  void DrawScene();
  void DrawOverheadInfo();
  // The player emblem pass, between the scene and the overhead pass: the
  // emblems over the players of the world and city lists (a house room's
  // come with its labels).
  void DrawPlayerEmblems();
  TSceneDrawItems DrawItems{};
  uint16_t DrawCount = 0;
  // The players the list leaves out, quiet this frame (THuman::QuietOffView):
  // the passes keep what their draws would set on them.
  struct TQuietPlayer {
    int32_t Slot = 0;
    TPoint At;  // his screen point when the list was made
  };
  const std::vector<TQuietPlayer>& QuietPlayers() const { return quiet_; }
  // 23/249: the thrower plays its throwing row and the thrown effect flies to
  // the map point, leaving a spot. StepReaction (slot 0 the local player)
  // ends a running throw or spot reaction and starts one in a spot. RevThrow
  // is also known as RevActorEffect and RevThrowEffect.
  void RevThrow(uint8_t kind, int32_t throwerId, int32_t targetX, int32_t targetY);
  void StepReaction(int32_t slot);
  // The right click on the scene: Picked marks cleared, the hovered person's
  // menu opened, or a standing vehicle asked for (15/10).
  void RightClick();
  void OpenPersonMenu(THuman& person);
  // The left click on the thing under the pointer: Picked marks cleared, the
  // hovered code pointed, its person clicked. Also known as SelectUnderPointer.
  void ClickHovered();
  // The click on a person by the pointed kind; showMessages 0 keeps the
  // distance notice back. Also known as performing the cursor mode.
  void HumanClicked(THuman& person, uint8_t showMessages);
  // An event NPC within talking distance of the local player.
  bool NpcNear(const THuman& npc);
  // The double click on the thing under the pointer (person_pick.cpp):
  // marks cleared, the hovered code pointed, the person's click reaction.
  void PickPointed();
  // An event script's step: the NPC last clicked is asked to join as a
  // partner (npc_join.cpp). Also known as OfferNpcPartner.
  void AskNpcJoin();
  // Map NPCs of Npc.Dat kind 10, slots 1..100 up to the first 0, in the event
  // manager's order; drawn by map y in their own layer.
  std::array<uint8_t, kEventNpcSlots + 1> MapNpcLayer{};
  void DrawMapNpcs();
  // The row a ridden partner shows under its rider.
  uint8_t RidingAction(const THuman& rider);
  // The passes' draw operations; tests put a draw-call log in their place.
  void SetSceneDrawer(TSceneDrawer* drawer) {
    drawer_ = drawer ? drawer : &ownDrawer_;
    drawer_->Manager = this;
  }
  TSceneDrawer& SceneDrawer() { return *drawer_; }
  // ---- the house room (scene_house.cpp) and the player city (scene_city.cpp),
  // the scene forms DrawScene takes in those scenes
  THouseRoomState House;
  void DrawHouseRoom();
  // The figure of a player's partner at work on a utensil; slot 0 the local
  // player's. Made at first use.
  THuman& UtensilFigure(int32_t slot);
  TCityState City;
  void BuildCityList();
  void DrawCityScene();
  // The maker of the local player and the table's players (the player
  // subsystem's classes); none: plain persons. A local player made before a
  // maker is installed is made again by it.
  void SetPersonMaker(TPersonMaker* maker);
  // The logout's new local player: the old one is freed first, and the next
  // world entry is again the first after a login.
  THuman& RenewLocalPlayer();
  // Set by the first world entry (5/4) after a login.
  uint8_t EnteredWorldFlag = 0;
  // ---- scene lights (scene_lights.cpp): the light at NPC 38010 (22/3; also
  // known as StartSpotLight), the camp light over a camping player, the
  // guest-war icon and the fireworks of 23/54
  void StartNpcEffect(int32_t mapX, int32_t mapY);
  void DrawNpcEffect();
  // The flash over a partner joining in the partner scene, at its screen
  // point; played once.
  void StartPartnerJoinLight(int32_t screenX, int32_t screenY);
  void DrawPartnerJoinLight();
  void DrawCampLight();
  void DrawGuestWarIcon();
  // A rocket and a flash at the map point; nothing once the list is full.
  void StartFirework(int32_t x, int32_t y);
  void DrawFireworks();
  bool NpcEffectOn = false;
  uint32_t NpcEffectTick = 0;
  int32_t NpcEffectX = 0, NpcEffectY = 0;
  std::unique_ptr<media::TLight> NpcEffectLight;
  std::unique_ptr<media::TLight> CampLight;         // made at first use
  std::unique_ptr<media::TLight> PartnerJoinLight;  // made at first use
  // A rocket bursts again while its counter is above 76, one lower each time.
  struct TFirework {
    std::unique_ptr<media::TLight> Light;
    bool Rocket = false;
    uint8_t Counter = 0;
    int32_t MapX = 0, MapY = 0;
  };
  std::vector<TFirework> Fireworks;
  // The one figure the vehicle riders are copied into to be drawn (slot code -2).
  THuman& SeatFigure();

 private:
  void IndexAdd(int32_t slot, int32_t id);
  void IndexRemove(int32_t slot, int32_t id);
  // The slot's player goes to the maker (which may keep it) or is freed.
  void ReleaseSlot(int32_t slot);
  THuman& MakeLocalPlayer();

  std::function<media::TQo_CachePicDB*()> pictures_;
  std::unique_ptr<THuman> local_;
  std::unique_ptr<TLongWalk> longWalk_;
  std::array<std::unique_ptr<THuman>, kPlayerSlots + 1> slots_;
  std::array<THuman*, kEventNpcSlots + 1> eventNpcs_{};
  // The id each occupied slot was indexed under, and the slots of each id in
  // ascending order: FindPlayerSlot answers what a scan of 1..HighSlot would.
  std::array<int32_t, kPlayerSlots + 1> indexedId_{};
  std::unordered_map<int32_t, std::vector<int32_t>> slotsOfId_;
  TFirstSlotTable firstSlotOfId_;  // the front of each id's slots
  int32_t highSlot_ = 0;
  int32_t presentCount_ = 0;
  TPick hovered_, pointed_;
  struct TSceneCall;
  void PaintGroundObjects(bool upper);
  void DrawListEntry(const RecSceneDrawItem& item, TSceneCall& call);
  THuman* ScenePlayerEntry(int32_t slot, const TSceneCall& call);
  void StepQuietPlayer(int32_t slot, const TSceneCall& call);
  void DrawLocalEntry(TSceneCall& call);
  void DrawEventNpcEntry(int32_t slot, THuman& npc, const TSceneCall& call);
  void DrawSky();
  void DrawFlyingRiders();
  void DrawStaff();
  bool SeatedInLeadersVehicle(const THuman& member) const;
  bool LocalSeatedInLeadersVehicle();
  struct TOverheadCall;
  void DrawInfoEntry(const RecSceneDrawItem& item, const TOverheadCall& call);
  THuman* InfoPlayerEntry(int32_t slot, const TOverheadCall& call);
  void KeepQuietInfo(const TQuietPlayer& quiet, const TOverheadCall& call);
  void ClearPicked();
  bool ClickBegins();
  void ClickLocal(const THuman& me);
  void ClickPlayer(const THuman& other);
  void ClickNpc(const THuman& npc, uint8_t showMessages);
  void ClickPartner(int32_t code);
  void ClickVehicle(int32_t slot);
  void ClickCabin(int32_t slot);
  bool TeamMemberRidesPartner() const;
  // TPlayers.Clicked: the other players' click reaction.
  void OtherPlayerClicked(const THuman& other);
  bool PersonMenuAllowed() const;
  void OpenPartnerMenu(int32_t row);

  TSceneDrawItems sortScratch_{};
  std::vector<uint16_t> sortOrder_;  // the draw list's last order, where the next sort starts
  std::vector<TQuietPlayer> quiet_;
  TQuietView quietView_;  // the list's
  std::unordered_map<int32_t, std::unique_ptr<THuman>> utensilFigures_;
  TCityItems citySortScratch_{};
  TSceneDrawer ownDrawer_;
  TSceneDrawer* drawer_ = &ownDrawer_;
  TPersonMaker* maker_ = nullptr;
  std::unique_ptr<THuman> seatFigure_;
  // The label passes of the house room and the city (player_labels.cpp).
  bool LabelsHidden(uint16_t scene);
  void DrawHouseLabels();
  void DrawHouseLabelPass(const TRect& zone, bool secondPass);
  void DrawCityLabels();  // also known as DrawCityOverheadInfo
  // The house room's labels carry the emblem too.
  void DrawPersonLabels(THuman& person, bool withEmblem = false);
  // The scene draw's lights: NPC effect, guest-war icon, fireworks.
  void DrawSceneLights();
};

// Npc.Dat kind byte 10: the NPC is drawn in the kind-10 layer.
bool IsKind10Npc(int32_t npcId);

// The table's player in a slot a body or a caller names: 1..1500, else the
// slot is logged with what asked for it and nullptr answered.
THuman* CheckedPlayer(THumManage& people, int32_t slot, const char* what);

// The manager of the running program, which the persons' own code reaches;
// nullptr until installed.
namespace detail {
inline THumManage* runningManager = nullptr;
}
inline THumManage* HumManage() { return detail::runningManager; }
inline void SetHumManage(THumManage* manager) { detail::runningManager = manager; }

}  // namespace actors
