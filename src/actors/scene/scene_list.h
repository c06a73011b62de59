#pragma once
// The scene draw list of the actor manager: every object of the map scene
// that stands on the ground, named by kind and number and sorted by depth, and
// the draw operations its passes call for each entry (TSceneDrawer), which
// tests replace to see the order of the calls.
#include <array>
#include <cstdint>
#include <vector>

namespace actors {

class THuman;
class THumManage;

inline constexpr int32_t kMaxDrawItems = 6163;

// Kinds of list entries; 0 is nothing and never stored.
inline constexpr uint8_t kDrawLocalPlayer = 1, kDrawPlayer = 2, kDrawEventNpc = 3, kDrawPartner = 4,
                         kDrawGroundObject = 5, kDrawStructure = 17, kDrawUtensil = 18, kDrawVehicle = 19,
                         kDrawCabin = 20, kDrawGroundItem = 21;

struct RecSceneDrawItem {
  int32_t Ref = 0;
  uint8_t Kind = 0;
  int32_t Depth = 0;
};

using TSceneDrawItems = std::array<RecSceneDrawItem, kMaxDrawItems + 1>;  // 1..6163

// Sorts entries 1..count ascending by depth in the order the bubble sort of
// the list gives (equal depths keep their order), without allocating:
// scratch holds the merge's other half.
void SortDrawItems(TSceneDrawItems& items, int32_t count, TSceneDrawItems& scratch);
// The same order, worked out from the last sort's (SortByDepthFrom): order is
// kept from one sort of the list to the next.
void SortDrawItemsFrom(TSceneDrawItems& items, int32_t count, TSceneDrawItems& scratch, std::vector<uint16_t>& order);

// Vehicle kinds 6, 8, 9, 13 and 17 fly: their riders are drawn after the list.
bool IsFlyingVehicleKind(uint8_t kind);
// The person sits on a flying vehicle.
bool RidesFlyingVehicle(const THuman& person);
// Ids 100..500 (also of second characters) are the staff's, drawn last.
bool IsStaffId(int32_t id);

// The overhead pass's name modes (1..5 of the settings window; any other
// value shows names as mode 1 does).
bool PlayerNameShown(uint8_t mode, const THuman& player, const THuman& local);
bool PartnerNameShown(uint8_t mode, bool underPointer);
// Another player's shown partner: always in mode 1, under the pointer in
// modes 3 and 4, never in modes 2 and 5.
bool OtherPartnerNameShown(uint8_t mode, bool underPointer);

// What the scene passes do with an entry. The base draws; the draw-call log
// of the tests overrides every operation.
class TSceneDrawer {
 public:
  virtual ~TSceneDrawer() = default;
  // The manager whose map the ground objects and structures are on.
  THumManage* Manager = nullptr;
  // TPlayer.DrawInScene and TBasePlayer.UpdateOverlay: the person's figure
  // and its overhead information.
  virtual void DrawLocalPlayer(THuman& player);
  virtual void DrawPlayer(int32_t slot, THuman& player);
  // TMapNpc.FrameUpdate of an event NPC.
  virtual void DrawEventNpc(int32_t slot, THuman& npc);
  // DrawFollowNpc: 1..10 the local player's partner rows, above 10 the shown
  // partner of the player in slot ref - 10.
  virtual void DrawPartner(int32_t ref);
  virtual void PaintGroundObject(int32_t index);
  virtual void DrawStructure(int32_t entry);
  virtual void DrawVehicle(int32_t slot);
  virtual void DrawCabin(int32_t slot);
  virtual void DrawGroundItem(int32_t slot);
  virtual void DrawEmotion(THuman& person);
  // THuman.DrawInfo: the name plate over a person; of a partner row 1..10,
  // above 10 of the shown partner of the player in slot row - 10.
  virtual void DrawInfo(THuman& person);
  virtual void DrawPartnerInfo(int32_t row);
  // TBasePlayer.DrawStallSign, DrawBubble and DrawOrganEmblem.
  virtual void DrawStallSign(THuman& player);
  virtual void DrawBubble(THuman& player);
  virtual void DrawEmblem(THuman& player);
  virtual void DrawCabinLabel(int32_t slot);
  // The house room: the figure of a player's utensil (owner slot, 0 the
  // local player); the map's first background switched to a picture, false
  // when it cannot be found; the local player's making panel.
  virtual void DrawUtensilFigure(int32_t owner, THuman& figure);
  virtual bool SwitchBackground(int32_t picture);
  virtual void DrawMakingPanel();
  // TCastleManage.DrawOwnerEmblem: the castle holder's emblem on its grounds.
  virtual void DrawCastleEmblem(uint16_t scene);
};

}  // namespace actors
