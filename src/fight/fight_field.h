#pragma once
// The fight in progress (TFightField): the battle grid, the fighters in their
// slots, their action performers, the structures and ground objects of the
// field, the camera, the depth-ordered draw list and the pictures the fight
// draws. Exactly one exists while a fight is shown, held by the fight
// manager (the fight-field global); nothing outside a fight.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/types.h"
#include "fight/attack.h"
#include "fight/battle_grid.h"
#include "fight/battle_ground.h"
#include "fight/fight_hum.h"
#include "fight/show_chip.h"

namespace media {
class TQo_CachePicDB;
class TDrawNumber;
class TMLight;
}  // namespace media
namespace world {
class TSetSceElement;
}
namespace gamedb {
struct rFightEnterInfo;
}

namespace fight {

class TFightManage;

inline constexpr int32_t kFighterSlots = 101;    // 0..100; 0 is the spare
inline constexpr int32_t kStructureSlots = 201;  // 0..200
inline constexpr int32_t kDrawListSize = 2401;   // entries 1..2399 are added
inline constexpr int32_t kMaxDrawEntries = 2399;
inline constexpr int32_t kViewOriginX = 1664, kViewOriginY = 832;
inline constexpr uint8_t kFieldFull = 255;

// One entry of the depth-ordered draw list.
struct TDrawEntry {
  int32_t Index = 0;  // fighter, structure, item or ground-object slot
  uint8_t Piece = 0;  // structure pieces
  uint8_t Kind = 0;
  int32_t Depth = 0;
};
enum TDrawKind : uint8_t { kDrawFighter = 2, kDrawMapObject = 5, kDrawFieldItem = 23, kDrawPiece = 29, kDrawFieldObject = 30 };

// What the field draws with and where; the program passes its own, tests a
// small surface.
struct TFieldContext {
  media::TQo_CachePicDB* Pictures = nullptr;
  media::TDrawNumber* Numbers = nullptr;
  int32_t ScreenWidth = 800, ScreenHeight = 600;
  // An editor or memo has the keyboard: the arrows are the text's.
  std::function<bool()> TextFocused;
};

class TFightField final : public TGroundField {
 public:
  // Event number, layout byte and wide-field byte of the fight-start body.
  TFightField(TFightManage& manager, const TFieldContext& context, uint8_t eventNumber, uint8_t layout,
              uint8_t wideField);
  ~TFightField() override;
  TFightField(const TFightField&) = delete;
  TFightField& operator=(const TFightField&) = delete;

  // ---- the record (fields of the fight field)
  uint8_t FightKind = 0;
  uint8_t LastTenSeconds = 0;
  uint8_t OwnPlacedAtStart = 0;
  uint8_t FixedLayout = 0;  // also known as Mode
  uint8_t NoPlate = 0;  // overhead names drawn without their plate
  uint8_t WideField = 0;
  std::string MusicFile;
  uint8_t ConditionNotices = 0;
  TBattleGrid Grid;  // Cells, LinkSources, BaseWalkMap; also known as Grid
  uint16_t StructureCount = 0;
  std::array<std::unique_ptr<world::TSetSceElement>, kStructureSlots> Structures;
  uint8_t StructureMapBuilt = 0;
  uint16_t ChipCount = 0;
  uint8_t CommandsSent = 0;
  uint8_t EntrySoundPlayed = 0;
  uint8_t SecondSoundPlayed = 0;
  int32_t RoundNumber = 0;  // also known as FightCount
  std::array<std::unique_ptr<TFightHum>, kFighterSlots> Fighters;
  std::array<std::unique_ptr<TAttack>, kFighterSlots> Attacks;
  uint8_t PlacedCount = 0;
  TPoint ShakeOffset;
  uint8_t ShakingOn = 0;  // also known as Shaking
  uint8_t ThinkTimeSeconds = 30;
  uint8_t CommandTimeLeft = 255;
  double PhaseStamp = 0;
  uint8_t ThinkTimeLeft = 255;
  double ThinkStamp = 0;
  int32_t EndStep = 5;
  int32_t CurrentSlot = 0;
  double BlinkStamp = 0;
  uint8_t CommandPhase = 0;
  int32_t CameraX = 0, CameraY = 0;
  uint8_t ScrollDirection = 0;
  std::unique_ptr<TShowChip> Chips;
  uint32_t TurnSide = 0;
  uint8_t WinnerSide = 0;
  int32_t RoundHeadPic = -1, RoundEndPic = -1;
  std::array<TDrawEntry, kDrawListSize> DrawList{};
  int32_t DrawCount = 0;
  uint8_t StageMotion = 0;
  int32_t EntryIndex = 0;
  uint32_t EntryId = 0;  // also known as SceneNumber
  std::array<int32_t, 4> ExitCells{};
  uint8_t FieldMode = 0;
  uint8_t PlayerMoved = 0;
  int16_t DeadCountSide2 = 0;
  int16_t GainedItemCount = 0;
  uint8_t FightOver = 0;
  uint8_t SideFacing = 0;
  uint8_t OwnSideAtSetUp = 0;
  uint8_t OwnsSiegeDevice = 0;
  uint8_t CameraPreset = 0;
  uint8_t ClickQueued = 0;
  int32_t LastCenteredSlot = 0;
  int32_t HintSlot = 0;
  uint8_t ClickCommandSent = 0;
  uint8_t CameraReturnPending = 0;
  double CameraReturnStamp = 0;  // frame-clock ticks
  uint32_t RedeployPartner = 0;
  uint32_t InfoSide = 0;
  uint8_t RemovedSlot = 0;
  uint8_t FreeCommand = 0;
  uint8_t ThinkTimeShown = 0;
  int32_t ViewBtnWidth = 0, ViewBtnFrameHeight = 0;  // "Btn_View_3", three frames
  // The end sequence's music was asked for; what it handed the result panel.
  uint8_t EndMusicStarted = 0;
  int16_t ResultDeadCount = 0, ResultGainedCount = 0;
  // The field waits for a fighter's entry or leave effect.
  uint8_t LightWait = 0, LeaveWait = 0;
  uint8_t ArenaSize = 0;  // 1 small, 2 middle, 3 large; 0 unknown

  // ---- kinds
  bool IsSiegeFight() const;    // 5, 12, 18
  bool IsSiegeFightEx() const;  // 5, 12, 13, 17, 18
  bool IsSiegeFightNo13() const;
  bool IsActive() const override { return true; }
  bool IsSiegeDevice(int32_t slot) const;

  // ---- fighters
  TFightHum* Fighter(int32_t slot) const;  // nullptr outside 0..100
  // The slot 1..100 of a used fighter with the id (and kind when not 0); 0 none.
  int32_t FindHumanSlot(int32_t id, uint8_t kind = 0) const;
  uint8_t CountSameFighter(int32_t slot) const;
  uint8_t OriginalOfClone(int32_t slot) const;  // 100 when none matches
  int32_t FirstUsedFighterOf(uint32_t side) const;

  // ---- placing and removing fighters
  uint8_t FindFreeSlot(int32_t id, uint8_t kind);
  static uint8_t SideOfColumn(int32_t column);
  // The person's looks and identity copied into a free slot, set up on the
  // cell; the slot, or 255 when the field is full.
  uint8_t AddFighterFromPerson(const actors::THuman& person, int32_t x, int32_t y, uint32_t ownerId, bool enter,
                               const TFighterBlock& block, uint8_t& state);
  uint8_t AddFighterById(uint32_t npcId, int32_t x, int32_t y, uint32_t ownerId, bool enter, uint8_t kind,
                         const TFighterBlock& block, uint8_t& state);
  void SetUpFighter(TFightHum& fighter, const actors::THuman& source, int32_t x, int32_t y, uint32_t ownerId,
                    bool enter, const TFighterBlock& block, uint8_t& state);
  void PlaceFighter(TFightHum& fighter, int32_t x, int32_t y);
  // The pose of a fighter while the layout is fixed (Mode).
  void ModePose(TFightHum& fighter, uint8_t side) const;

  // ---- move ranges (fight_hum_move.cpp)
  // A standing structure lists the cell among its covered cells (also known
  // as IsObstacleCell).
  bool CoveredByStructure(int32_t col, int32_t row) const;
  // The base map of free (0) and blocked (255) cells for a fighter, with the
  // structures, the living enemies' bodies and, for a fighter outside them,
  // the safe zones blocked.
  void InitMoveMap(int32_t slot, TFightHum::TMoveMap& map) const;
  // Every body cell on the grid and not blocked; with checkOccupant none
  // held by another fighter.
  bool BodyFits(int32_t slot, int32_t col, int32_t row, bool checkOccupant, const TFightHum::TMoveMap& map) const;
  // The four diagonal neighbours take value + cost + climb when lower; a
  // climb of more than one level is never made.
  void RelaxNeighbours(TFightHum::TMoveMap& map, int32_t col, int32_t row, int32_t slot) const;
  // One cell more on the fighter's path back towards its own cell.
  void TraceBackStep(TFightHum& fighter) const;

  // ---- the arena's size class (fight_arena.cpp)
  // The grid has the shape of class 1, 2 or 3.
  bool MatchesArena(uint8_t arenaClass) const;
  // Class 2, then 1, then 3; an unknown grid of a tutorial fight (WideField)
  // is middle unless its background is 832 x 640; otherwise kept.
  void DetectArenaSize();
  // The class's fixed view origin; nothing for class 0.
  void ArenaViewOrigin(int32_t& x, int32_t& y) const;
  uint8_t ArenaSizeClass() const { return ArenaSize; }
  void RemoveFighter(int32_t slot);
  // A fighter leaves the field (LeaveFight, also known as LeaveField).
  void LeaveFight(int32_t slot);

  // ---- grid and camera
  TPoint CellScreenPoint(int32_t col, int32_t row) const;  // the cell centre, field pixels
  int32_t CellHeightOffset(int32_t col, int32_t row) const { return Grid.CellHeightOffset(col, row); }
  // The occupant of a cell whose fighter has an id (CellTag); 0 none.
  uint8_t FighterAtCell(int32_t col, int32_t row) const;
  void ResetCamera();
  void ComputeCellPoints();
  struct TLimits {
    int32_t MaxX = 0, MaxY = 0, MinX = 0, MinY = 0;
  };
  TLimits ScrollLimits() const;
  void KeyDown(uint16_t key);
  void KeyUp(uint16_t key);
  void KeyScroll() override;
  uint8_t CenterCameraOn(uint8_t force, uint32_t slot);
  // Centres the view on a field point within the scroll limits.
  void CenterCameraOnPoint(TPoint point);
  bool NearBackEdge(int32_t slot) const;
  void TickCameraReturn(uint32_t frameTicks);
  // A field position's point on the screen.
  TPoint ScreenOf(int32_t x, int32_t y) const;

  // ---- the frame
  void Frame();
  void BuildDrawList();
  void DrawDrawList();
  void DrawRoundCounter();
  void RunEndSequence();
  // The fighters' frame step: their effect modes and walks.
  void TickFighters();
  // The late overlays, after the scene: the fighters' information, the think
  // time, the attack hint text.
  void DrawLateOverlays();
  bool AttackHintShown() const;

  // ---- the battle ground as the field reads it
  KP_TBattleGround* Ground() const;
  bool GroundReady() const;
  TPoint GroundOrigin() const;
  int32_t GroundMode() const;  // 1 a map, 2 and 3 picture layers; 0 none

  // ---- what the battle ground reads
  TPoint Camera() const override { return {CameraX, CameraY}; }
  bool Shaking() const override { return ShakingOn != 0; }
  TPoint Shake() const override { return ShakeOffset; }
  bool FixedLayoutOn() const override { return FixedLayout != 0; }
  bool WideFieldOn() const override { return WideField != 0; }
  const std::string& Music() const override { return MusicFile; }
  void DrawNoneChip(int32_t x, int32_t y) override;

  // ---- round playback
  // Two per-slot tables of the round's totals (shown HP and SP).
  std::array<std::array<uint16_t, kFighterSlots>, 2> ResultTables{};
  uint16_t SummonSkill = 0;
  uint32_t SummonedId = 0;
  uint8_t SummonedSlot = 0;
  uint8_t SpecialSlotCount = 0;
  std::array<uint8_t, 6> SpecialSlots{};  // 1..5
  std::array<uint8_t, 5> BlinkCounters{};
  uint8_t Paused = 0;
  uint8_t FlashOn = 0;
  uint8_t FlashLevel = 255;  // 255: no flash
  uint8_t StageMotionB = 0;
  uint8_t LeaveStyle = 0;
  uint8_t OtherFormSeen = 0;
  // Clears the round state of the field and of every fighter (every
  // LeadAttacker flag too).
  void ResetRoundState();
  void ClearResultTables();
  // Writes a fighter's HP and SP to the result tables.
  void NoteResult(const TFightHum& fighter);
  // The performers' and fighters' frame step of a running fight.
  void TickPerformers();
  // A light of the fighter, made on first use; nullptr without pictures.
  media::TMLight* FighterLight(TFightHum& fighter, std::unique_ptr<media::TMLight>& light);
  // Draws a fighter's entry and effect lights over it.
  void DrawFighterLights(TFightHum& fighter);
  // The view the fighters' floating numbers are placed against: a field
  // point less this view is its point on the screen.
  TPoint NumberView() const;
  // The fighters' numbers and the running skills' lights, over the scene.
  void DrawRoundOverlays();

  TFightManage& Manager() { return manager_; }
  const TFieldContext& Context() const { return context_; }

 private:
  void LookUpPictures();
  void AddDrawEntry(int32_t index, uint8_t piece, uint8_t kind, int32_t depth);
  void AddFighterEntries();
  void AddStructureEntries();
  void DrawFighterEntry(int32_t slot);
  void DrawPieceEntry(int32_t slot, uint8_t piece);
  void StepEndSequence();
  int32_t Pic(const char* name, bool load);
  void CenterAxis(int32_t& camera, int32_t view, int32_t half, int32_t screen, int32_t min, int32_t max) const;

  TFightManage& manager_;
  TFieldContext context_;
};

}  // namespace fight
