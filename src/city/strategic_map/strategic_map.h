#pragma once
// The strategic map (TVillageStrategicMap): the 50 x 50 world with every
// city, NPC base and colony, the incoming attack waves, the overview with
// its view frame, and the popups from which the player acts on a city. The
// world-village manager holds the data; the window owns the pictures, the
// view, the markers and the waves.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "city/strategic_map/strategic_terrain.h"
#include "city/strategic_map/village_attacker.h"
#include "city/world_village/world_village_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
}

namespace city {

class TVillageStrategicMap;

// A city's marker on the map view (also the base of the NPC-base marker).
class TMapVillage : public widgets::TQo_GrBasic {
 public:
  static constexpr int32_t kW = 79, kH = 63;
  TMapVillage(TVillageStrategicMap& map, uint32_t number);
  void SetCell(int32_t x, int32_t y);
  void Paint() override;
  // Placed, hit-tested against the pointer, then painted.
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void Click() override;
  void DblClick() override;
  virtual void DrawInfo();
  void DrawLabel(int32_t x, int32_t y, const std::string& text, bool large, bool small);
  // Seconds of an attack from the player's city to this marker; 0 for none.
  int32_t TravelTime(bool toBase) const;
  // The organisation's emblem in the marker's corner; false when none drawn.
  bool DrawEmblem();
  virtual bool IsBase() const { return false; }

  uint32_t Number = 0;
  uint8_t Attacked = 0;
  uint16_t MapX = 0, MapY = 0, MiniX = 0, MiniY = 0;
  int32_t ConstructionPic = -1, OwnCityPic = -1;
  uint8_t Hovered = 0, Pressed = 0;

 protected:
  void DrawHoverHighlight(int32_t picture, int32_t x, int32_t y, int32_t w, int32_t h);
  void DrawUnderAttack();
  TVillageStrategicMap& map_;
};

// An NPC base's marker; its picture follows the base's destroyed flag.
class TGdNpcTownBase : public TMapVillage {
 public:
  TGdNpcTownBase(TVillageStrategicMap& map, uint32_t number);
  void Paint() override;
  void Click() override;
  void DrawInfo() override;
  bool IsBase() const override { return true; }
  int32_t CurrentPic = -1;
};

// The flag of a colony, a reserved city site or an occupiable site.
class TOccupyImage : public widgets::TQo_GrBasic {
 public:
  TOccupyImage(TVillageStrategicMap& map, int32_t x, int32_t y);
  void SetCell(int32_t x, int32_t y);
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void Click() override;
  void DrawText(int32_t x, int32_t y, const std::string& text);
  void DrawInfo();

  int32_t CellX = 0, CellY = 0;
  uint16_t MapX = 0, MapY = 0, MiniX = 0, MiniY = 0;
  uint8_t Hovered = 0;

 private:
  TVillageStrategicMap& map_;
};

// The city markers, each made at its first use, as the map would have made
// it with itself: a map that never shows its cities holds none of the 2,000.
class TCityMarkers {
 public:
  explicit TCityMarkers(TVillageStrategicMap& map) : map_(map) {}
  // The city's marker, made when missing.
  std::unique_ptr<TMapVillage>& operator[](size_t city);
  // The city's marker when made; null before.
  TMapVillage* Find(size_t city) const;
  size_t Made() const { return markers_.size(); }
  template <class Fn>
  void EachMade(Fn&& fn) {
    for (auto& [city, marker] : markers_) fn(*marker);
  }

 private:
  TVillageStrategicMap& map_;
  std::map<size_t, std::unique_ptr<TMapVillage>> markers_;
};

class TVillageStrategicMap : public widgets::TQo_Form, public TVillageMapView {
 public:
  static constexpr int32_t Scale = 16;
  static constexpr int32_t ViewWidth = 448, ViewHeight = 464;
  static constexpr TPoint ViewPos{27, 53};
  static constexpr TPoint OverviewPos{496, 47};
  static constexpr int32_t kWidth = 763, kHeight = 558;
  static constexpr int32_t kPopupW = 67, kPopupH = 25;
  static constexpr uint16_t kFortressKind = 100;
  static constexpr uint16_t kCityWaveItem = 19043, kBaseWaveItem = 19009;
  static constexpr int32_t kWaveTravelTime = 5000;
  static constexpr const char* kHornSound = "sound\\SEB0036.WAV";

  // The terrain comes from the program's files (none: black and free).
  TVillageStrategicMap(TWorldVillageManage& village, const platform::FileSystem* files);
  ~TVillageStrategicMap() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  void Show() override;
  void Hide() override;
  void Click() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;

  // ---- TVillageMapView
  void PlaceAllCities() override;
  void PlaceCity(uint16_t city) override;
  void PlaceNpcBase(uint8_t base, std::string_view picture, uint8_t x, uint8_t y) override;
  void SetBaseAttacked(uint8_t base, uint8_t on) override;
  void StopCityWaves(uint16_t city) override;
  void EndWave(uint16_t city, uint8_t wave) override;
  void OwnCityFounded() override;
  void SetCityAttacked(uint16_t city, uint8_t on) override;
  void StartCityWave(uint16_t source, uint16_t target, bool toBase, uint8_t kind, uint8_t wave) override;

  void BeginCityMarch(uint16_t ownCity, uint16_t target, uint8_t troops, uint8_t kind, uint8_t slot) override;
  void BeginBaseMarch(uint16_t ownCity, uint16_t target, uint8_t troops, uint8_t kind, uint8_t slot) override;
  void StartBaseWave(uint8_t base, uint16_t targetCity) override;
  // Only a city target can be the player's own city and warn him: a base
  // number is never looked up as a city.
  void ResumeCityWave(uint16_t source, uint16_t target, bool toBase, uint8_t troops, uint8_t wave, int32_t y,
                      int32_t x) override;
  void ResumeBaseWave(uint8_t base, uint16_t targetCity, uint8_t wave, int32_t y, int32_t x) override;
  // A march in progress after a reconnection, the figure at map (x, y). Each
  // sets the slot's target kind, so a city march on a slot that last marched
  // on a base is not taken for one.
  void ResumeCityMarch(uint8_t slot, uint16_t ownCity, uint8_t troops, int32_t y, int32_t x, uint16_t target);
  void ResumeBaseMarch(uint8_t slot, uint16_t ownCity, uint8_t troops, int32_t y, int32_t x, uint16_t target);
  // The warning lines of the announced waves into the chat window.
  void ReportCityWaves();
  void ReportBaseWaves();
  // The warning of an announced wave of a city, or of a base.
  std::string CityWaveWarning(const TVillageAttacker& wave) const;
  std::string BaseWaveWarning(uint8_t base, const TVillageAttacker& wave) const;

  // ---- the own armies (strategic_armies.cpp)
  // One own-army slot 1..3: its march, its route and its figure.
  struct TArmySlot {
    uint8_t InUse = 0;
    uint16_t Target = 0;
    uint8_t TargetIsBase = 0;
    uint8_t Kind = 0;
    uint8_t Troops = 0;
    double PosX = 0, PosY = 0, Step = 0;
    int32_t TotalSteps = 0, StepsDone = 0, ArrivedTicks = 0;
    int32_t ScreenX = 0, ScreenY = 0;
    TWaveFigure Figure;  // Arrived: it stands at the target
  };
  void StartMarch(uint8_t slot, bool keepPosition);
  void ResumeMarch(uint8_t slot, uint16_t ownCity, uint8_t troops, int32_t y, int32_t x, uint16_t target, bool toBase);
  void SetRoute(uint8_t slot, bool keepPosition);
  void StepArmies();
  void UpdateArmyScreenPos();
  void DrawArmies();
  // A cleared slot is free and no longer reserved.
  void ClearAttackSlot(uint8_t slot) override;
  // The countdown of a slot's march as the map writes it.
  std::string ArmyCountdown(uint8_t slot) const;

  // ---- the orders (strategic_orders.cpp)
  // What the send-soldier window hands the orders.
  struct TSoldierChoice {
    uint8_t InPerson = 0;
    uint8_t OrderType = 1;  // 1 attack, 2 defend
    uint8_t TargetIsBase = 0;
    uint32_t TotalSoldiers = 0;
    std::array<TWorldVillageManage::TroopGroup, 5> Entries{};
  };
  TSoldierChoice SendChoice;
  // In place of the program's send-soldier window: shows it, hides it, and
  // whether it is shown.
  std::function<void()> ShowSendMenu, HideSendMenu;
  std::function<bool()> SendMenuShown;
  // The player carries a usable, idle battle token; the carried bag by default.
  std::function<bool()> BattleTokenCheck;
  uint8_t DefendFromMenu = 0;
  bool HasSendMenu() const;
  void OpenSendMenu();
  void CloseSendMenu();
  bool SendMenuVisible() const;
  // The program's send-soldier window, when the map got above it (a press on
  // the map), becomes the active window again; a box shown above both stays.
  void KeepSendMenuAbove();

  void OnCityOrderButton(int32_t tag);
  void SeizeCity();
  void OnBaseOrderButton(int32_t tag);
  void OrderOnCity(uint8_t orderType, uint8_t fromMenu);
  void ConfirmDefendCity();
  void OrderOnColony(uint8_t orderType, uint8_t fromMenu);
  void AttackNpcBase(uint8_t fromMenu);
  void VisitNpcBase(uint16_t base);
  void AskCancelSlot();
  void AskCancelCityAttacks();
  void AskCancelBaseAttacks();
  void ConfirmCancelSlot();
  void ConfirmCancelCityAttacks();
  void ConfirmCancelBaseAttacks();
  uint8_t FirstFreeSlot() const;
  bool IsMarchingInPerson() const;
  bool HasBattleToken() const;
  // The city's food less what the marching troops hold.
  uint16_t AvailableFood() const;
  // The soldier-count and food checks of a march, with their notices.
  bool TroopsAllow(uint8_t kind, uint8_t fromMenu, bool inPersonKind);
  void SendCityMarch(uint8_t slot, uint8_t kind, uint8_t fromMenu);
  std::array<TWorldVillageManage::TroopGroup, 5> MarchEntries(uint8_t fromMenu) const;
  // The slot's march stops and the slot is free; its reservation is left.
  void FreeSlot(uint8_t slot);
  // A slot counts only for the kind of target asked (city or base): a city's
  // cancel leaves a march on the base of the same number alone.
  bool AnySlotTargets(uint16_t target, bool base) const;

  void LeaveSiteChoosing() override { FoundingCity = 0; }
  void StopBaseWaves(uint8_t base) override;
  void StartFoundCity(uint16_t buildingId, uint8_t recordIndex);
  void ConfirmNewCity();
  void ClosePopup() { ShowPopup(0, 0); }
  // Every wave's frame step, the map shown or not.
  void TickWaves();
  void ArrowKeyDown(uint16_t key);
  void ArrowKeyUp(uint16_t key);
  void ScrollStep();
  void ShowPopup(int32_t kind, int32_t index);
  void ShowColonyPopup(int32_t x, int32_t y);
  void CenterOnOwnCity();
  void ClearAttackMarks();
  // While the map is hidden, what only its drawing uses (the terrain picture,
  // 26 MB once read, and the colony flags) is let go until it shows again:
  // a scene that does not show the map does not hold it.
  void ReleaseHiddenParts();
  // The flag of cell (x, y), 0..50; the flags are made at the first call.
  TOccupyImage& ColonyFlag(int32_t x, int32_t y);
  void WatchCity();
  void MailOwner();
  // The fight window's whole retreat while a fight runs: 90/14.
  void SendFightRetreat();
  void ResetSiege();
  void ResetCityAttackers();
  void ToggleManagerMode() { ManagerMode = ManagerMode ? 0 : 1; }
  bool BringToFront();
  bool CanFoundCityAt(int32_t x, int32_t y);
  // The founding mode's click: the cell under the pointer asked for the new
  // city (modal), or the notice to click on the map.
  void ClickToFound();
  // Every city number is taken, the player owns none, and the city has an
  // owner and its fortress at level two.
  bool CanSeizeCity(uint16_t city) const;
  uint8_t IsObstacle(int32_t x, int32_t y) const { return Terrain->IsObstacle(x, y); }
  // The lowest city number the player owns; 0 without one.
  uint16_t OwnCityNumber() const;
  // The view's map origin (the frame's left and top times the scale).
  TPoint ViewOrigin() const { return {ViewFrame.Left * Scale, ViewFrame.Top * Scale}; }
  TPoint ViewScreen() const;
  TPoint OverviewScreen() const;
  TVillageAttacker& CityWave(uint16_t city, uint8_t wave) { return CityAttackers[city][wave]; }
  std::array<TArmySlot, 4> Slots{};  // 1..3
  uint16_t OwnCity = 0;
  uint32_t LastStepTime = 0;

  // ---- drawing (strategic_map_drawing.cpp)
  void DrawOverview();
  void DrawMapView();
  void DrawViewFrame();
  void DrawGrid();
  void DrawObstacles();
  void DrawCities();
  void DrawColonies();
  void DrawBases();
  void DrawLabels();
  void DrawWaves();
  // Whether a marching figure is drawn. The test measures its map point
  // against the view's map origin moved by the window's screen position and
  // the view's place in the window, as the original does.
  bool FigureInView(const TWaveFigure& figure) const;

  TWorldVillageManage& Village;
  std::unique_ptr<TStrategicTerrain> Terrain;
  int32_t ViewCenterX = 98, ViewCenterY = 62;
  TRect ViewFrame{};
  uint8_t DraggingOverview = 0;
  uint8_t ScrollDirection = 0;
  uint8_t ShowGrid = 0, ShowObstacles = 0, ThirdBox = 0;
  uint8_t ManagerMode = 0;
  uint8_t FoundingCity = 0;
  uint16_t FoundBuildingId = 0;
  uint8_t FoundRecordIndex = 0;
  uint16_t ChosenSiteX = 0, ChosenSiteY = 0;
  uint16_t SelectedCity = 0, SelectedBase = 0;
  uint8_t SelectedColonyX = 0, SelectedColonyY = 0;
  uint8_t SelectedSlot = 0, SendFromBuilding = 0;
  uint8_t CityBlink = 0, BaseBlink = 0;
  uint32_t BlinkStamp = 0;
  // The pictures every marker starts with, looked up once for all of them.
  struct TMarkerPictures {
    int32_t Construction = -1, OwnCity = -1, Village = -1;
  } MarkerPictures;
  // Index 0 of each is never shown.
  TCityMarkers Cities{*this};                          // 1..2000
  std::vector<std::unique_ptr<TGdNpcTownBase>> Bases;  // 0..10
  // [x * 51 + y]; made when the map first draws them (ColonyFlag), let go
  // with the terrain picture by ReleaseHiddenParts.
  std::vector<std::unique_ptr<TOccupyImage>> ColonyFlags;
  TCityWaves CityAttackers;                                    // [city][wave 1..3]
  std::vector<std::array<TVillageAttacker, 4>> BaseAttackers;  // [base][wave 1..3]
  int32_t SmallOtherPic = -1, SmallOwnPic = -1, SmallBasePic = -1, AttackerPic = -1, BlockPic = -1;
  // The figure whose frame counters run the under-attack animation, drawn at
  // each marked marker's centre in turn.
  std::shared_ptr<actors::THuman> EffectAnchor;
  void DrawAttackMark(int32_t x, int32_t y);
  int32_t VillagePic = -1, FlagPic = -1, SubTownPic = -1;
  widgets::TQo_FixedButton* GridBox = nullptr;
  widgets::TQo_FixedButton* ObstacleBox = nullptr;
  widgets::TQo_FixedButton* ThirdBoxButton = nullptr;
  widgets::TQo_FixedButton *BtnSeize = nullptr, *BtnAttack = nullptr, *BtnDefend = nullptr, *BtnVisit = nullptr,
                           *BtnWatch = nullptr, *BtnMail = nullptr, *BtnCancel = nullptr;
  widgets::TQo_FixedButton *BtnBaseAttack = nullptr, *BtnBaseVisit = nullptr, *BtnBaseCancel = nullptr;
  // The pointer device of the last pass: the markers' passes and the popups
  // read it (the device lives as long as the program).
  widgets::TQo_HInputDevice* PassDevice = nullptr;
  TPoint LastPointer{};

 private:
  void HidePopupButtons();
  void PlaceButton(widgets::TQo_FixedButton* button, int32_t x, int32_t y);
  void ToggleBox(uint8_t& state, widgets::TQo_FixedButton* box);
  bool InOverview(int32_t x, int32_t y) const;
  void CentreFromOverview(int32_t x, int32_t y, int32_t maxX, int32_t maxY);
  TVillageAttacker::TContext WaveContext(bool toBase);
};

TVillageStrategicMap* StrategicMap();
// The program's map over the installed world village and files.
widgets::TQo_GrBasic* MakeStrategicMap();

}  // namespace city
