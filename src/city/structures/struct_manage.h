#pragma once
// The loaded city (TStructManage): the building objects that mirror the
// records of the player's building grid, the running jobs, stocks, figures,
// war flags, fading ruins and the request being prepared. The server decides
// everything: the checks here only keep requests it would refuse unsent, and
// the tables change when its group-92 answers arrive.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/types.h"
#include "housing/furniture/architecture_grid.h"
#include "items/ground/item_object.h"
#include "media/effects/frame_lights.h"
#include "world/doors.h"
#include "world/set_scene_element.h"

namespace net {
class BodyReader;
}
namespace items {
class TQo_DragItem;
}
namespace widgets {
class TQo_HInputDevice;
}

namespace city {

class TResourceExchange;

inline constexpr int32_t kMaxSlots = 100, kMaxJobs = 10, kMaxRuins = 50, kMaxSoldierUnits = 20;
inline constexpr uint16_t kHandcart = 99, kFortress = 100, kProducerGold = 101, kProducerOre = 102, kTaxHall = 109,
                          kCheapUpgrades = 127, kCheapBuilding = 128, kGate = 117, kWall = 120, kRoad = 122,
                          kSchool = 124, kMarket = 108, kRepairYard = 130, kRadar = 132, kBarracks = 133,
                          kFireStation = 136, kFirstUnit = 137, kAirTower = 138, kFarm = 140, kRaisedUnit = 142;
// Building states (record byte 6).
inline constexpr uint8_t kStateNormal = 1, kStateBuilding = 2, kStateSecond = 4, kStateRepairing = 5,
                         kStateUpgrading = 6, kStateSortied = 7, kStateHidden = 8, kStateSortied2 = 9,
                         kStateSearching = 10;
// Record offsets the city reads beyond the grid's own.
inline constexpr size_t kMarkByte = 19, kFireByte = 20, kStockOffset = 22;
// Fire bytes: put out while the engine is out, and reached by the engine.
inline constexpr uint8_t kFireWaitingEngine = 99, kFireEngineThere = 98;

class TStructManage;

// One building object (TGdStruct): the scene widget the input device hovers
// and presses for a record, with the element the scene draws it by.
class TGdStruct : public items::TQo_itemObject {
 public:
  TGdStruct();
  ~TGdStruct() override;
  // Hit-tests the pointer on the current picture at the draw position.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override {}
  void Click() override {}
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
  widgets::TGroundKind GroundKind() const override { return widgets::TGroundKind::CityBuilding; }

  int32_t Kind = 0;  // 0: a free object
  int32_t Slot = 0;
  uint8_t Shown = 1;
  int32_t DrawX = 0, DrawY = 0;
  int32_t CellX = 0, CellY = 0;  // projected map point of the record's cell
  uint16_t RecordNo = 0;
  TPoint Press{};  // map point of the last left press
  uint8_t FootRows = 0, FootCols = 0;
  // Made at the first placing, when the pictures exist.
  std::unique_ptr<world::TSetSceElement> Element;
  std::array<std::unique_ptr<media::TcalamityLight>, 3> FireLights{};
  uint8_t FireTick = 0;
  int32_t BasePicture = -1;
  int16_t StrengthHP = -1, StrengthLevel = -1;
  int32_t CurrentStrength = 0, FullStrength = 0;
  bool Hover = false;
  TStructManage* Manager = nullptr;
  void Clear();
  // The picture its state shows (CurrentPicture), -1 for none.
  int32_t CurrentPicture() const;
};

// A running job (11 bytes as received): u16 kind, u16 record (low byte used).
struct RecJobSlot {
  std::array<uint8_t, 11> Bytes{};
  uint16_t Kind() const { return static_cast<uint16_t>(Bytes[0] | (Bytes[1] << 8)); }
  uint8_t Record() const { return Bytes[2]; }
};
struct TJobTime {
  uint32_t Minutes = 0;  // already elapsed when reported
  double At = 0;         // local date-time of the report
};

// A destroyed building's picture, fading out over 15 seconds.
struct TRuinMark {
  bool InUse = false;
  uint8_t X = 0, Y = 0, Width = 0, Height = 0;
  uint16_t Kind = 0;
  uint8_t Level = 0, Orientation = 0;
  int32_t Picture = -1;
  TPoint Screen{};  // map pixels of the picture's corner
  int32_t ElementWidth = 0, ElementHeight = 0;
  bool Started = false;  // the start tick is set at the first draw
  uint32_t StartTick = 0;
};

class TStructManage {
 public:
  TStructManage();
  ~TStructManage();
  TStructManage(const TStructManage&) = delete;
  TStructManage& operator=(const TStructManage&) = delete;

  // ---- what the manager reaches
  // The player's building grid, replaced at every scene entry.
  std::function<housing::TArchitectureMng*()> GridSource;
  // A whole body for the server.
  std::function<void(const std::string& body)> Send;
  // A line for the town log at its date-time, and the log's new-message mark.
  std::function<void(const std::string& big5, double time)> OnTownLine;
  std::function<void()> OnNewTownLine;
  // The ground picture of the zone kind ("59250".."59252", "0" for others).
  std::function<void(const std::string& picture)> OnGround;
  // The player (and its riding partner) put at a map point, the view centred.
  std::function<void(TPoint mapPoint)> OnPlacePlayer;
  // The world map stores the level-two flag with the player's city and
  // redraws its site (the fortress reached level 2).
  std::function<void(uint8_t levelTwo)> MarkOwnCity;

  // ---- the loaded city
  uint32_t CityOwnerId = 0;
  std::array<TGdStruct, kMaxSlots + 1> Buildings{};  // slot 0 is never used
  int16_t BuildingCount = 0;
  std::array<uint8_t, kMaxSlots + 2> RecordSlots{};  // record -> slot, 0: not shown
  uint16_t ClickedSlot = 0;
  uint8_t CancelRecord = 0;
  std::array<RecJobSlot, kMaxJobs + 1> JobSlots{};
  std::array<TJobTime, kMaxJobs + 1> JobTimes{};
  std::array<TRuinMark, kMaxRuins + 1> RuinMarks{};
  float Gold = 0, Ore = 0, Food = 0, Population = 0;
  uint8_t LevelTwo = 0;
  // Gold, ore and food rates, storage cap, population cap, prosperity, a
  // spare figure, military power.
  std::array<uint16_t, 8> CityFigures{};
  std::array<uint8_t, 9> Training{};  // byte 0: soldiers in training
  TJobTime TrainingTime{};
  uint8_t ReserveSoldiers = 0;
  uint8_t CityByte = 0;
  uint8_t WarView = 0;
  uint8_t TaxBonus = 0;
  uint8_t HasFortress = 0;
  bool PublicShown = false;
  // 0 none, 1 build, 2 road, 3 move a soldier unit, 4 second road mode, 5 move, 6 finish at once.
  uint8_t PlacingMode = 0;
  uint8_t SelectionMode = 0;  // 5 choose a building to move, 6 to finish at once
  std::string OutText;        // appended to the next group-92 request
  uint8_t ModeRecord = 0;
  uint8_t ModeItem = 0;
  housing::RecBuilding PlaceRecord;  // kind, level (PlaceLevel), orientation (PlaceOrientation)
  int32_t HoveredSlot = 0;
  uint8_t WallLevel = 1;
  TPoint SavedPosition{};
  uint8_t FireReach = 0;
  uint8_t Defending = 0;
  uint8_t Attacking = 0;
  // The fire engine was sent out: a fire put out meanwhile waits for it.
  bool FireEngineOut = false;
  uint8_t Protected = 0, ProtectionShown = 0;
  // The current zone kind 1..3 (the city's ground), set by 92/8.
  uint8_t ZoneKind = 0;
  // The server's per-kind flags (92/26), byte i for the building table's record i, 1..100; cleared at login.
  std::array<uint8_t, kMaxSlots + 1> KindFlags{};
  // The resource trade, which the trade answers of 92/33 reach.
  TResourceExchange* Exchange = nullptr;

  // ---- reset and records
  void ResetCity();
  void ForgetCityInWindows();
  void ClearBuildings();
  uint16_t PlaceBuilding(const housing::RecBuilding& record, int32_t recordNo, int32_t slot);
  bool RemoveBuilding(int32_t recordNo, bool withRuin);
  bool ReplaceBuilding(int32_t recordNo, const housing::RecBuilding& record);
  void AddRuinMark(const housing::RecBuilding& record);
  // Every wall record takes the piece its neighbours give it.
  void RefreshWallPieces();
  void SetSlotElement(uint16_t slot, int32_t number);

  // ---- look-ups
  housing::TArchitectureMng* Grid() const { return GridSource ? GridSource() : nullptr; }
  const housing::RecBuilding* Record(int32_t recordNo) const;
  uint16_t SlotOfRecord(int32_t recordNo) const;
  uint16_t FreeSlot() const;
  int32_t CountOfKind(uint16_t kind) const;  // also known as CountKind
  bool HasKind(uint16_t kind) const { return CountOfKind(kind) > 0; }
  uint8_t RecordOfKind(uint16_t kind) const;
  uint8_t FortressLevel() const;
  bool AnyFire() const;
  int32_t CountReadyUnits(uint16_t kind) const;
  int32_t CountSoldierUnits() const;
  uint16_t JobSlotOf(uint16_t kind, int32_t recordNo) const;
  uint16_t FreeJobSlot() const;
  int32_t JobCount() const;
  bool WallJobPending() const;
  bool IsOwnCity() const;
  static bool InCityScene();
  static bool KeepsPlacing(uint16_t kind) { return kind == kWall || kind == kRoad || kind == kFarm; }
  static bool MovesWalkers(uint16_t kind) { return kind == 105 || kind == 108 || kind == kFireStation; }
  static bool LeavesRuin(uint16_t kind) { return kind != kFarm; }
  static bool IsSoldierKind(uint16_t kind);
  // The building at a grid cell, 0 when none.
  uint8_t BuildingAt(TPoint cell) const;
  // A wave from building a's cells over open ground (roads and gates open)
  // reaches a cell of building b within 250 rings.
  bool BuildingsConnected(int32_t recordA, int32_t recordB) const;

  // ---- walls
  // The scene element the wall record takes from its neighbours.
  int32_t ChooseWallPiece(int32_t recordNo) const;
  // The element number of a record: a wall's piece, else the table's look.
  int32_t ElementOf(int32_t recordNo) const;

  // ---- messages (city_messages.cpp)
  void RevCityMessage(const net::BodyReader& body);
  void RevStructMessage(const net::BodyReader& body);
  void SendRequest(uint8_t sub, std::string_view payload);
  void SendOutText(uint8_t sub) { SendRequest(sub, OutText); }

  // ---- placing, moving, deleting and jobs (building_rules.cpp)
  void BuildClick(TPoint cell);
  void PlaceUnitClick(TPoint cell);
  void MoveBuildingClick(TPoint cell);
  void FinishNowClick(TPoint cell);
  void CancelPlacing();
  bool RefuseAtWar() const;
  bool CheckGatesAndPath(const housing::RecBuilding& record);
  bool PathStaysOpen(const housing::RecBuilding& record);
  bool CanAfford(uint16_t kind, uint8_t level, bool fortressText, int32_t count, bool show, bool upgrade) const;
  bool CanAffordRepair(uint16_t kind, uint8_t level, bool show, uint16_t hp) const;
  bool HasGoldReserve(uint16_t kind, uint8_t level, bool show) const;
  bool BelowKindLimit(uint16_t kind, int32_t count) const;
  bool CheckPrerequisites(uint16_t kind, bool show, int32_t recordNo) const;
  bool CheckLevelTwo(bool show) const;
  uint8_t GateSupportedBy(int32_t recordNo) const;
  void RemoveDependentGates(int32_t recordNo, int32_t side);
  void DeleteBuilding();
  void DeleteWithGates();
  void CancelJob();
  int64_t JobTiming(int32_t slot, int32_t answer) const;
  int32_t JobProgressPercent(int32_t slot) const { return static_cast<int32_t>(JobTiming(slot, 0) * 2); }
  int32_t BuildingJobProgress(uint16_t kind, int32_t recordNo) const;

  // ---- repair yards (building_hot_keys.cpp)
  // A building of the repair yard's square of ring 0..4 around its cell.
  bool InRepairReach(int32_t recordNo, TPoint yard, int32_t ring) const;
  bool Damaged(int32_t recordNo) const;
  bool CanRepairAround(int32_t yardRecord) const;
  // Prices the repair of the damaged buildings in reach and asks.
  void AskRepairAll(uint8_t yardRecord);
  void RepairAllOk();
  uint8_t RepairRecord = 0;
  // The repair-all question while it may still be open (its ticket).
  uint32_t RepairQuestion = 0;

  // ---- clicks (building_clicks.cpp)
  // A building chosen for the move or finish the windows asked; true when
  // the war notice was shown.
  bool PickForMode(uint8_t recordNo);
  // A right press on a building of the own city: the cancel, gate, reset or
  // delete question; false when none was asked.
  bool AskAboutBuilding(uint8_t recordNo);

  // ---- clicks and guidance (building_clicks.cpp)
  // The drop of a dragged building: it becomes the selected one and the
  // windows that fit its kind and state open.
  virtual void BuildingClicked(items::TQo_DragItem& drag);
  // A left press with no placing mode: a building under construction at the
  // pointer's cell is picked up.
  bool GrabBuildingClick(uint8_t shift, TPoint pointer, TPoint cell);
  // A right press with no placing mode: the cancel question of a running job.
  bool AskCancelJob(TPoint cell);
  // A building's press and right press (TGdStruct.MouseDown, RightMouseDown).
  void PressBuilding(TGdStruct& b, uint8_t shift, int32_t x, int32_t y);
  void RightPressBuilding(TGdStruct& b);
  // A press on a road: the role's walk command towards the pointer, the walk
  // kept pending until the role is put at its end.
  void WalkOntoRoad();
  std::optional<TPoint> PendingWalk;
  // 0 none; 1 click the handcart, 2 choose the kind, 3 choose the place.
  int32_t GuideStep() const;
  // The selected building: a slot 1..100 (the selected-building window's).
  uint16_t SelectedSlot = 0;
  // The windows the clicks open; none in tests.
  std::function<void(bool show)> ShowHotKeyBar;
  std::function<void(bool show)> ShowSoldierInfo;
  uint8_t RepairSwitch = 0;

  // ---- drawing and hit testing (struct_drawing.cpp)
  // The scene's per-frame calls, in their order.
  void HoverPass();
  void DrawRuinMarks();
  // The alpha a ruin is drawn at this long after its first draw; 0 once gone.
  static uint8_t RuinAlpha(uint32_t age);
  void ClearHighlights();
  void HighlightUnderCursor();
  void HighlightDiagonal(TPoint cell, int32_t n);
  void DrawBuildingSlice(int32_t recordNo, uint8_t slice, TPoint screen);
  void DrawOverlays(std::optional<TPoint> selected);
  void DrawLabels();
  void DrawModeHints();
  // A building's scene point: GridCellToScreen of its record cell spanned by
  // the element's first footprint cell; none without an element.
  std::optional<TPoint> BasePoint(const TGdStruct& b) const;
  // The element a record is drawn with; none for a free slot.
  world::TSetSceElement* ElementOfRecord(int32_t recordNo);
  void PlaceFireLights(TGdStruct& b);
  // A fire that starts in the player's own city lights its building at once.
  void LightFire(uint8_t recordNo);
  void TickFireLights(TGdStruct& b);
  void DrawJobProgress(int32_t slot, int32_t x, int32_t y);
  void PlayWorkSound();
  // (full, current) strength of a soldier unit.
  std::pair<int32_t, int32_t> UnitStrength(uint16_t kind, uint8_t level, uint16_t hp) const;
  void UpdateUnitStrength(TGdStruct& b);
  void DrawUnitBar(TGdStruct& b, int32_t x, int32_t y);
  void DrawLabel(const TGdStruct& b, int32_t x, int32_t y);
  void DrawTargetMarker();
  void DrawGuideArrow();
  // The placing preview's map point (PreviewPosition) and element.
  std::optional<TPoint> PreviewPoint();
  world::TSetSceElement* PreviewElement();
  // BuildingIcon: picture, source and the target scaled into the box.
  struct TIcon {
    int32_t Picture = -1;
    TRect Source{}, Target{};
  };
  TIcon BuildingIcon(uint16_t kind, uint8_t level, uint8_t orientation, int32_t boxW, int32_t boxH);
  // The map's view origin and the pointer on the screen.
  std::function<TPoint()> ViewSource;
  std::function<widgets::TQo_HInputDevice*()> DeviceSource;
  TPoint View() const { return ViewSource ? ViewSource() : TPoint{}; }
  widgets::TQo_HInputDevice* Device() const { return DeviceSource ? DeviceSource() : nullptr; }
  TPoint Pointer() const;
  // The grid cell under the pointer.
  TPoint PointerCell() const;
  std::array<uint8_t, kMaxSlots + 1> FoundMarks{}, VisitedMarks{};
  std::optional<TPoint> GuidePoint;  // the handcart's draw position this frame
  TPoint GuidePosition{};
  uint8_t GuideFrame = 0, GuideDelay = 0;
  bool WorkSoundOn = false, WorkSoundPlayed = false;
  uint32_t WorkSoundStart = 0;
  world::TNB_DoorLight DoorLight;
  bool DoorLightSet = false;
  // The explosion light of each ruin mark and the auxiliary elements of the
  // placing preview, the icons and the ruins; made on first use.
  std::array<std::unique_ptr<media::TExplodeLight>, kMaxRuins + 1> RuinLights{};
  std::unique_ptr<world::TSetSceElement> PreviewEl, IconEl, RuinEl;
  std::unique_ptr<media::TtyphoonLight> Tornado;
  // The typhoon crosses the map from one cell to another; it is made on its
  // first use, and not without pictures.
  void StartTyphoon(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
  // Run after the city's overlays, before the labels: the hot-key bar's layout.
  std::function<void()> OnOverlays;
  // The scene element number of a kind at a level and orientation; 0 for none.
  static int32_t ElementNumber(uint16_t kind, uint8_t level, uint8_t orientation);
  void StepGate(world::TSetSceElement& e);
  int32_t TargetPicture = -1;
  // The fire-station reach (CountReachable): burning buildings the station's
  // roads lead to; the fire engine's target cell.
  int32_t CountReachable(uint8_t stationRecord);
  TPoint FireEngineTarget{};

  // ---- resources, soldiers, war and disasters (city_resources.cpp)
  // The food, less what the strategic map's marches carry.
  uint16_t AvailableFood() const;
  // The population growth per hour the info bar shows is base x factor.
  float GrowthBase() const;
  float GrowthFactor() const;
  bool CheckSoldierRoom(bool show) const;
  int64_t TrainingTiming(int32_t answer) const;
  // The walk map: 35 x 23 cells over occupancy columns 0..34 and rows 0..22.
  static constexpr int32_t kWalkColumns = 35, kWalkRows = 23;
  std::array<uint8_t, kWalkColumns * kWalkRows> WalkMap{};

 private:
  void TownLine(const std::string& big5, double time);
  void WalkMapWithGates();
  void MarkWalkFootprint(const housing::RecBuilding& record, uint8_t value);
  uint8_t& Walk(int32_t x, int32_t y) { return WalkMap[static_cast<size_t>(x * kWalkRows + y)]; }
  bool WalkCellInZone(int32_t x, int32_t y) const;
  housing::RecBuilding WorkRecord(TPoint cell) const;
  bool UnderAttack() const;
  void DeleteRecord(uint8_t recordNo, uint16_t kind);
  bool RefuseMoveByState(uint8_t state, bool unit) const;

  // Handlers (city_messages.cpp).
  void RevCityLoad(const net::BodyReader& body);
  void RevBuildingSet(const net::BodyReader& body);
  void RevJobList(const net::BodyReader& body);
  void RevJobSet(const net::BodyReader& body);
  void RevJobTimes(const net::BodyReader& body);
  void RevBuildingUpdate(const net::BodyReader& body);
  void RevJobDone(const net::BodyReader& body);
  void RevCityZone(const net::BodyReader& body);
  void RevBuildingRemoved(const net::BodyReader& body);
  void RevResources(const net::BodyReader& body);
  void RevBuildingsRemoved(const net::BodyReader& body);
  void RevBuildingLost(const net::BodyReader& body);
  void RevBuildingMark(const net::BodyReader& body);
  void RevProductionStock(const net::BodyReader& body);
  void RevKindFlags(const net::BodyReader& body);
  void RevBuildingState(const net::BodyReader& body);
  void RevBuildingMoved(const net::BodyReader& body);

  // Handlers (city_resources.cpp).
  void RevDisaster(const net::BodyReader& body);
  void RevReserveSoldiers(const net::BodyReader& body);
  void RevResourceBought(const net::BodyReader& body);
  void RevProtection(const net::BodyReader& body);
  void RevWarViewStart();
  void RevWarViewEnd();
  void RevWarSpoils(const net::BodyReader& body);
  void RevTaxIncome(const net::BodyReader& body);
  void RevCitizenIncome(const net::BodyReader& body);
  void RevWarUpkeep(const net::BodyReader& body);
  void RevTownEvent(const net::BodyReader& body);
};

// The scene element of a number from the current world's list; none when
// the list does not hold it.
const world::TSceElement* SceneElement(int32_t number);
// The map point of an element standing on a building-grid cell: the cell's
// corner spanned by the element's first footprint cell.
TPoint SpanPoint(const housing::TArchitectureMng& grid, TPoint cell, const world::TSceElement& e);
// The kind's name from the building table (Big5), empty without a row.
std::string KindName(uint16_t kind);
// The town-log line of a 15-byte town event record and the name it carries.
std::string FormatTownEvent(const uint8_t* event, const std::string& name);

}  // namespace city
