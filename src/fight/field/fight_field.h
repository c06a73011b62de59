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
#include <optional>
#include <string>
#include <vector>

#include "base/types.h"
#include "fight/field/attack.h"
#include "fight/field/auto_command.h"
#include "fight/field/command_marks.h"
#include "fight/field/command_phase.h"
#include "fight/field/fight_conditions.h"
#include "fight/field/fight_round.h"
#include "fight/field/flying_items.h"
#include "fight/field/skill_lights.h"
#include "fight/field/state/field_attack_hint.h"
#include "fight/field/state/field_bar_states.h"
#include "fight/field/state/field_camera.h"
#include "fight/field/state/field_draw_list.h"
#include "fight/field/state/field_effect_waits.h"
#include "fight/field/state/field_entry_sounds.h"
#include "fight/field/state/field_ground_objects.h"
#include "fight/field/state/field_kept_chips.h"
#include "fight/field/state/field_round_counter.h"
#include "fight/field/state/field_structure_slots.h"
#include "fight/field/state/fight_end_state.h"
#include "fight/field/target_pick.h"
#include "fight/fighters/angle_marker.h"
#include "fight/fighters/fight_hum.h"
#include "fight/fighters/fighter_overlays.h"
#include "fight/grid/area_shapes.h"
#include "fight/grid/battle_grid.h"
#include "fight/grid/field_search.h"
#include "fight/grid/field_slots.h"
#include "fight/grid/field_structures.h"
#include "fight/grid/path_preview.h"
#include "fight/grid/show_chip.h"
#include "fight/presentation/battle_ground.h"

namespace media {
class TQo_CachePicDB;
class TDrawNumber;
class TMLight;
class TExplodeLight;
}  // namespace media
namespace world {
class TSetSceElement;
class TSwmData;
class TGroundObj;
class TMap;
}  // namespace world
namespace gamedb {
struct rFightEnterInfo;
struct rFightSceInfo;
}  // namespace gamedb
namespace net {
class BodyReader;
}
namespace player {
struct RecAutoFightSet;
}

namespace fight {

class TFightManage;
class TbattleFieldItemManager;
class TWY_Skill;

inline constexpr int32_t kViewOriginX = 1664, kViewOriginY = 832;
inline constexpr uint8_t kFieldFull = 255;

// What the field draws with and where; the program passes its own, tests a
// small surface.
struct TFieldContext {
  media::TQo_CachePicDB* Pictures = nullptr;
  media::TDrawNumber* Numbers = nullptr;
  int32_t ScreenWidth = 800, ScreenHeight = 600;
  // The scene-element definitions the structures are made from.
  world::TSwmData* Elements = nullptr;
  // An editor or memo has the keyboard: the arrows are the text's.
  std::function<bool()> TextFocused;
};

// The field's parts keep their state in the structs of their own folders
// and the field holds them all; the operations stay here, where they reach
// the whole field.
class TFightField final : public TGroundField,
                          public TFightConditions,
                          public TCommandPhase,
                          public TCommandMarks,
                          public TTargetPick,
                          public TAutoCommand,
                          public TPathPreview,
                          public TAreaSearch,
                          public TAutoSearch,
                          public TStructureGrid,
                          public TAreaPictures,
                          public TRoundPlayback,
                          public TFlyingItems,
                          public TSkillShow,
                          public TFighterTitles,
                          public TAngleMarks {
 public:
  // Event number, layout byte and wide-field byte of the fight-start body.
  TFightField(TFightManage& manager, const TFieldContext& context, uint8_t eventNumber, uint8_t layout,
              uint8_t wideField);
  ~TFightField() override;
  TFightField(const TFightField&) = delete;
  TFightField& operator=(const TFightField&) = delete;

  // ---- the state groups, each in its own struct
  TFieldCamera View;        // the camera
  TFightEndState EndState;  // the fight over, the end sequence and its counts
  TFieldDrawList Drawing;   // the frame's draw list
  TFieldKeptChips KeptChips;
  TFieldGroundObjects Scenery;          // the fight scene's ground objects
  TFieldBarStates BarStates;            // the battle bar's states, as the messages set them
  TFieldStructureSlots StructureSlots;  // the structures standing on the field
  TFieldRoundCounter RoundCounter;      // the round shown over the fight
  TFieldEntrySounds EntrySounds;        // the once-a-fight entry sounds played
  TFieldEffectWaits EffectWaits;        // the waits for the fighters' entry and leave lights
  TFieldAttackHint AttackHint;          // the hint to click a monster to attack it

  // ---- the record (fields of the fight field)
  uint8_t FightKind = 0;
  uint8_t OwnPlacedAtStart = 0;
  uint8_t FixedLayout = 0;  // also known as Mode
  uint8_t NoPlate = 0;      // overhead names drawn without their plate
  uint8_t HoldFlag = 0;     // the fight hold (11/7); the chat bar's heal pills move right
  uint8_t WideField = 0;
  std::string MusicFile;
  uint8_t ConditionNotices = 0;  // also known as ShowJudge
  uint8_t QuestionAsked = 0;     // a server question was put to a player fighter
  TBattleGrid Grid;              // Cells, LinkSources, BaseWalkMap; also known as Grid
  uint8_t CommandsSent = 0;      // also known as PlaybackStarted
  std::array<std::unique_ptr<TFightHum>, kFighterSlots> Fighters;
  std::array<std::unique_ptr<TAttack>, kFighterSlots> Attacks;
  uint8_t PlacedCount = 0;
  TPoint ShakeOffset;
  uint8_t ShakingOn = 0;  // also known as Shaking
  int32_t CurrentSlot = 0;
  std::unique_ptr<TShowChip> Chips;
  // False: the frame draws every cell chip afresh.
  bool KeepsChips = true;
  uint32_t TurnSide = 0;  // also known as WatchedSide
  uint8_t WinnerSide = 0;
  uint8_t StageMotion = 0;
  int32_t EntryIndex = 0;
  uint32_t EntryId = 0;  // also known as SceneNumber
  std::array<int32_t, 4> ExitCells{};
  uint8_t FieldMode = 0;
  uint8_t PlayerMoved = 0;
  uint8_t SideFacing = 0;
  uint8_t OwnSideAtSetUp = 0;
  uint8_t OwnsSiegeDevice = 0;  // also known as OwnSiegeDevice
  uint8_t ClickQueued = 0;
  uint32_t RedeployPartner = 0;
  uint32_t InfoSide = 0;
  uint8_t RemovedSlot = 0;
  // Set at every creation: the player keeps no free-command setting of his
  // own, so the setting counts as on.
  uint8_t FreeCommand = 0;
  uint8_t ThinkTimeShown = 0;
  uint8_t ArenaSize = 0;  // 1 small, 2 middle, 3 large; 0 unknown

  // ---- fight-field messages and win/lose conditions (fight_conditions.cpp;
  // the conditions' records in TFightConditions)
  int8_t LastTargetSlot = 0;  // also known as PickedSlot
  // The command target cell of the current fighter (50/1, 50/2).
  uint8_t PickedCellX = 0, PickedCellY = 0;
  // Items the server dropped on the field (TbattleFieldItemManager).
  std::unique_ptr<TbattleFieldItemManager> FieldItems;

  void LookUpConditionPictures();
  // 86/3 and the texts of the condition panel.
  void RevConditionMsg(const net::BodyReader& body);
  void BuildJudgeTexts();
  std::string StructureLabel(int32_t id) const;
  void ShowFailNotice(uint8_t side);
  // 11/12, 11/248, 53/12, 53/13, 86/4.
  void RevWinnerSide(const net::BodyReader& body);
  void RevConditionEnd(const net::BodyReader& body);
  void RevKnockBack(const net::BodyReader& body);
  void RevTurnStart(const net::BodyReader& body);
  void RevNpcFacings(const net::BodyReader& body);
  void ComputeSideFacing();
  // 86/1, 86/2, 86/5: the fight dialogue.
  void RevFightTalk(const net::BodyReader& body);
  void ShowFightTalk(uint16_t mode, uint16_t first, uint16_t second);
  void RevTalkReader(const net::BodyReader& body);
  void RevCloseTalk(const net::BodyReader& body);
  // A living monster (not a player, partner or mercenary) that a win
  // condition names: its fall (sub-kind 2) or its HP (5). 0 or 1.
  uint8_t IsConditionFighter(int32_t slot) const;
  // A standing structure a win or lose condition names (sub-kinds 3, 7).
  uint8_t IsConditionStructure(int32_t slot) const;
  // The "Win_Target" flag over those fighters and structures.
  void DrawWinTargetOverFighter(int32_t slot);
  void DrawWinTargetOverFighters();
  void DrawWinTargetOverStructures();
  int32_t WinTargetPicture();
  // The sliding turn banner, once per frame.
  int32_t TurnBannerPic() const;
  void DrawTurnBanner();
  // The own player carries a usable fight item (kind 8).
  bool HasKind8Item() const;
  // ---- the command input (fighter_commands.cpp)
  // The cell under the pointer (PointerCell, also known as CursorCell). With
  // Heights, a raised cell drawn over the pointer is the one picked: the
  // highest level first, as the cell lowest on the ground is drawn in front.
  TPoint PointerCell(bool Heights = false) const;
  TFightHum* CurrentFighter() const;
  bool OwnsFighter(const TFightHum& f) const;
  // The next own fighter to command becomes current, or the input finishes;
  // with `any` presets are ignored and the search may wrap to slot 1.
  void AdvanceToNextFighter(bool any = false);
  bool CurrentCommandReady() const;
  // The current fighter waits, standing, for the cell it shall move to: its
  // move mode armed and no move given, with the command buttons put away.
  bool CurrentMoveArmed() const;
  bool SafeZoneCell(int32_t x, int32_t y) const;

  // ---- the command phase and its clocks (command_phase.cpp; the clocks in
  // TCommandPhase). The command countdown is CommandTimeLeft stepped from
  // PhaseStamp; the second counter is ThinkTimeLeft from ThinkStamp.
  // 52/1: the round's commands begin.
  void StartCommandPhase();
  void PlayBattleCry();
  // Every frame: the countdown, the second counter and the blink (also known
  // as TickCountdowns and TickBlink).
  void TickCommandClocks();
  void DrawCountdown();
  // Every frame the end-of-fight countdown counts and is drawn while it runs.
  void TickEndCountdown();

  // ---- the command marks (command_marks.cpp; their pictures in TCommandMarks)
  void LookUpMarkPictures();
  void DrawMarkFrame(int32_t kind, int32_t frame, int32_t x, int32_t y);
  void TickMarkFrames();
  void DrawHurryMarks();
  void DrawCommandedMarks();
  void DrawSideMarks();
  // In the wider siege set: the retreat mark over each chosen siege device.
  void DrawSiegeDeviceMarks();
  // A siege device the retreat buttons have chosen (selection byte 1).
  bool RetreatChosen(int32_t slot) const;
  // Once a frame, before the grid's marks: whether the current fighter's
  // skill has a target under the pointer; the reach test leaves its mark kind
  // on each fighter it would strike.
  void UpdateCurrentTargetFlag();
  // On the grid: the commanded fighter's cells (kind 1), and the cells of
  // each fighter its skill would strike, with that fighter's mark kind.
  void DrawCurrentAreaMarks();
  void DrawAutoAreaMarks();
  // The cells under a fighter, marked with the cell chip of the kind.
  void MarkTargetArea(int32_t slot, uint8_t kind);
  // The frame's pass of the marks over the fighters.
  void DrawCommandMarks();

  // ---- skill usability and command checks (skill_usability.cpp)
  // 1 when the fighter could use the skill on some target now. The answer is
  // cached per fighter and cell, but asked afresh for the direct kinds and in
  // the siege kinds 5, 12, 17 and 18.
  uint8_t IsSkillUsable(int32_t slot, uint16_t skill);
  // Some fighter, its footprint or a structure cell in the skill's area from
  // the user's cell is a valid target.
  bool SkillReachScan(int32_t slot, uint16_t skill);
  // The current fighter's (a clone's: its original's) answer: 0 usable, 254
  // none chosen, 255 refused, else CheckSkillUsable's code. Every refusal but
  // 254 sets the skill to 0.
  uint8_t ValidateSkillChoice(uint16_t& skill, bool showMessages);
  // The general skill test of the fighter in the slot, without a notice:
  // 0 usable, else its refusal code.
  uint8_t GeneralSkillCheck(int32_t slot, uint16_t skill) const;
  // 0, 255 (the partner the skill needs cannot act) or 256 (it stands too far).
  int32_t CheckPartnerSkill(int32_t slot, uint16_t skill, bool showMessages);
  // True, with its notice, when an element skill lacks its crystal; the
  // crystal's bag slot goes to the current fighter's CrystalSlot.
  bool CheckCrystalSkill(uint16_t skill);
  bool CanUseSkillNow(uint16_t skill) const;
  bool CanGuardPlayer(int32_t slot) const;
  // The command just given, kept per battle-bar row class for the next round.
  void RememberCommand(int32_t userSlot, int32_t targetSlot, uint16_t skill, uint16_t itemId);
  int32_t FindPartnerSlot(uint32_t id, uint32_t ownerId) const;
  int32_t NearestPartnerSlot(int32_t slot, uint32_t ownerId) const;
  TFightHum* FighterById(uint32_t id, uint32_t ownerId) const;
  uint8_t CountSide(uint8_t side) const;
  // 1 the player, 2 a partner, 3 a mercenary, 4 a clone; 0 any other kind.
  uint8_t FighterRowClass(int32_t slot) const;
  static bool IsFighterDisabled(const TFightHum& f);
  // The only writer of CurrentSlot; the battle bar shows the fighter's row.
  void SetCurrentFighter(int32_t slot);

  // ---- the command input loop (command_loop.cpp)
  bool CanCommandFighter(int32_t slot) const;
  int32_t NextCommandableAfter(int32_t slot) const;
  int32_t NextCommandableFighter(int32_t from, bool any) const;
  int32_t FirstPlayerSlot() const;
  void UpdateOwnFighterFlag();
  void ShowRolePageOf(const TFightHum& f);
  // The partner's slot when it can act, else 0 (with the reason's notice
  // when asked).
  int32_t CheckPartnerOnField(uint32_t ownerId, uint32_t npcId, int32_t hint, bool requireFresh, bool show);
  bool PartnerInReach(const TFightHum* partner, int32_t slot, bool show);
  void FinishCommandInput();

  // ---- the target pick (target_pick.cpp; its flags in TTargetPick)
  // The fighter picked as the current fighter's target (TFightHum.ClickAsTarget).
  void ClickAsTarget(TFightHum& target);
  // After a command was sent: the sound, the bar, the cursor, the next fighter.
  void FinishPick(TFightHum& current);
  // The castle object (kind 7, a holy statue or a defence device) standing on
  // a cell: 1 statue, 2 device, 0 none (TCastleManage.IsCastleObjectAt; also
  // known as IsStatueOnCell, IsSiegeDeviceOnCell and IsCastleNpcOnCell). Any
  // other castle object reads 0: the defenders' pick refuses only those two.
  uint8_t CastleObjectAt(int32_t column, int32_t row) const;
  // Before a capture (skill 10008) with a capture tool in hand: mode 1 warns
  // about the target in the slot, another mode about a full partner list.
  // Also known as TBasePlayer.WarnCapture; built here, on the fighters.
  void WarnCapture(uint8_t mode, int32_t targetSlot);
  // The power form: the fighter in the slot is done, 50/5 goes out with the
  // current fighter's cell and the input moves on. Also known as CommandWait.
  void PowerFormCommand(int32_t slot);

  // ---- skill choice, default command, item command, sending (skill_choice.cpp)
  // 65535 is the player's weapon attack (-1).
  void ChooseSkill(uint16_t skill, bool confirm);
  void SelectDefaultCommand();
  // The n-th living fighter of the line-up columns of a side type (1: columns
  // 4, 3; 2: columns 1, 2), else the last one found.
  int32_t NthFighterInRows(uint8_t type, int32_t n) const;
  // Measure 0 living, 1 hurt HP, 2 low SP, 3 fallen; 1 and 2 count each
  // fighter below the falling minimum.
  int32_t NthWeakestFighter(uint8_t side, int32_t n, bool keep, uint16_t skill, uint8_t measure) const;
  void UseItemInFight(uint16_t itemId, int32_t bagSlot);
  // 50/1 (SendSkillCommand) or 50/2 (SendItemCommand) for the fighter with
  // the target cell, then the input moves on.
  void SendCommand(uint8_t sub, int32_t slot, int32_t column, int32_t row);

  // ---- kinds
  bool IsSiegeFight() const;    // 5, 12, 18
  bool IsSiegeFightEx() const;  // 5, 12, 13, 17, 18
  bool IsSiegeFightNo13() const;
  bool IsActive() const override { return true; }
  bool IsSiegeDevice(int32_t slot) const;
  // A soldier unit of the local player's city, of this fighter NPC, placed
  // on the field of slots 1..100.
  bool OwnTroopOnField(uint16_t fighterNpc) const;

  // ---- fighters
  TFightHum* Fighter(int32_t slot) const;  // nullptr outside 0..100
  // The slot 1..100 of the player fighter (kind 1 or 2) with the id; 0 none,
  // and 0 while the local player is not in a fight. Partners are not found.
  int32_t FindHumanSlot(int32_t id) const;
  // The slot 1..100 of a used fighter of any kind with the id (and kind when
  // not 0); 0 none.
  int32_t FindFighterSlot(int32_t id, uint8_t kind = 0) const;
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
  // An NPC fighter's look part (the block's override, else its record's look
  // word) in extra slot 12, and its lent side and name on a structure.
  void DressNpcFighter(TFightHum& fighter, const TFighterBlock& block);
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
  // The same over any path record traced on a move-range map.
  void TraceBackStep(const TFightHum::TMoveMap& map, std::array<TPoint, 51>& cells, int32_t& count) const;

  // ---- the arena's size class (fight_arena.cpp)
  // The grid has the shape of class 1, 2 or 3.
  bool MatchesArena(uint8_t arenaClass) const;
  // Class 2, then 1, then 3; an unknown grid of a tutorial fight (WideField)
  // is middle unless its background is 832 x 640; otherwise kept. A wide
  // field then takes the class as its camera preset.
  void DetectArenaSize();
  void DetectArenaClass();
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
  // The slot's fighter stands inside the screen's margin as the camera shows
  // it now: where an unforced centring leaves the camera.
  bool FighterInView(int32_t slot) const;
  TPoint FighterViewPoint(const TFightHum& fighter) const;
  // CenterCameraOn for a field point, judged for the slot's fighter (0 the
  // current one); 1 when the camera moved.
  uint8_t CenterCameraOnPoint(TPoint point, uint32_t slot);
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
  void DrawFighterInfos();
  // Not drawn: a fighter the current attack summons until it arrives, a
  // summoned one gone at 0 HP, and while a skill holds the stage every
  // fighter that neither acts nor is hit.
  bool IsFighterHidden(int32_t slot) const;
  // The hovered cell the current fighter's move ghost stands on, when the
  // move preview shows one (see TFightHum::DrawMoveGhost).
  std::optional<TPoint> MoveGhostCell() const;
  bool AttackHintShown() const;
  // The fighters' overhead HP bars, from the field's drawing (fighter_bars.cpp).
  void DrawFighterBars();
  bool HidesFighterBars(int32_t slot) const;

  // ---- the battle ground as the field reads it
  KP_TBattleGround* Ground() const;
  bool GroundReady() const;
  TPoint GroundOrigin() const;
  int32_t GroundMode() const;  // 1 a map, 2 and 3 picture layers; 0 none

  // ---- what the battle ground reads
  TPoint Camera() const override { return {View.CameraX, View.CameraY}; }
  bool Shaking() const override { return ShakingOn != 0; }
  TPoint Shake() const override { return ShakeOffset; }
  bool FixedLayoutOn() const override { return FixedLayout != 0; }
  bool WideFieldOn() const override { return WideField != 0; }
  const std::string& Music() const override { return MusicFile; }
  void DrawNoneChip(int32_t x, int32_t y) override;
  int32_t NoneChipPicture() const override { return Chips ? Chips->Pics[0] : -1; }

  // ---- round playback (fight_round.cpp; its tables in TRoundPlayback)
  // Clears the round state of the field and of every fighter (every
  // LeadAttacker flag too).
  void ResetRoundState();
  // A fighter's HP and SP change not shown yet is forced at the round reset.
  void ForcePendingChange(TFightHum& fighter);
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

  // ---- structures on the grid (field_structures.cpp; their map in TStructureGrid,
  // their slots in StructureSlots)
  // The structure slot covering a cell; 0 outside the grid, on a kind-0
  // cell, for a destroyed one and, with skipFull, for one whose pending hit
  // has met a full value. Also known as ObstacleAt.
  uint8_t StructureAtCell(int32_t col, int32_t row, bool skipFull) const;
  uint8_t StructureMapSlot(int32_t col, int32_t row) const;  // the raw map entry
  void BuildStructureMap();
  void SetStructure(int32_t slot, int32_t elementNumber, uint16_t unitId, int32_t posX, int32_t posY, int32_t value,
                    uint8_t side, uint16_t maxValue, int32_t buildingKind);
  void ReplaceStructureElement(int32_t slot, int32_t elementNumber);
  void JoinKind122();
  void JoinKind120();
  void StepOnTreads(int32_t col, int32_t row);
  bool IsTreadCell(int32_t col, int32_t row) const;
  void ReleaseUntrodden();
  void MarkHoveredStructure(TPoint pointerCell);
  void MarkCoveringStructures(TPoint cell, int32_t depth);
  // ---- a struck structure (structure_hits.cpp)
  // The anchor cell on the screen, with its jitter and cell height.
  TPoint StructureScreenPoint(const world::TSetSceElement& s) const;
  // The hit cycle: shown once the striker's motion reaches it, 500 ms of
  // jitter and its number, then the explosion when it is at its limit.
  void StepStructureHit(int32_t slot);
  void ShowStructureHitNumber(world::TSetSceElement& s);
  // The slot's explosion, made the first time it is asked for.
  media::TExplodeLight* ExplosionOf(int32_t slot);
  void DrawExplosions();
  // The "Target" chip on the cell under the pointer (DrawPointerMarker);
  // nothing while a click waits for its record.
  void DrawPointerMarker();
  // The damage popups and floating texts, after the draw list.
  void DrawStructureNumbers();

  // How many cells below a cell a structure covering it may stand.
  static constexpr int32_t kCoverReach = 10;
  // The frame's marks: both cleared, then the pointer's cell marks what
  // covers it and the standing structure on it as hovered.
  void ClearStructureMarks();
  void MarkPointerStructure();

  // ---- the fight scene's ground objects (field_ground_objects.cpp), on the
  // battle ground's map: made by the first scene that places them there.
  // The placed object p (1..ChipCount, at most 50); nullptr when none.
  world::TGroundObj* GroundObject(int32_t p) const;
  // Those below the standing layer, under the fighters.
  void DrawFlatGroundObjects();

  // ---- area shapes (area_shapes.cpp; their pictures in TAreaPictures)
  void MarkCell(int32_t col, int32_t row, uint8_t chip);
  // A picture at the cell's point raised by its height, drawn with the grid
  // (nothing outside the fight area). Also known as DrawCellPicture.
  void MarkCellPicture(int32_t col, int32_t row, int32_t picture);
  // Mode 0 marks every cell of the range shape with the chip; mode 1 answers
  // whether the target is one of its cells and marks nothing.
  bool RangeShape(uint8_t kind, uint8_t mode, TPoint centre, int32_t n, TPoint target, uint8_t chip = kChipRange,
                  int32_t minRange = 0, int32_t size = 1);
  bool InSideWedges(TPoint centre, TPoint target) const;
  // Whether the target lies in the skill's range seen from the user
  // (SkillTargetInArea, answered here for the shapes the field walks).
  bool SkillTargetInArea(int32_t size, TPoint user, int32_t range, uint16_t skillId, TPoint target) const;
  // The fighter's range for a skill (TFightHum.SkillLevel) and the effect
  // radius of its chosen skill.
  int32_t SkillRange(int32_t slot, uint16_t skillId) const;
  int32_t EffectRadius(int32_t slot) const;
  // The range area around the fighter and the effect area around the
  // pointed cell.
  void ShowSkillAreas(int32_t slot, uint16_t skillId, TPoint pointed);
  void MarkEffectArea(int32_t slot, uint16_t skillId, TPoint target, bool inRange, TPoint user, int32_t radius,
                      uint8_t effectKind);
  void LookUpOddRowChips();

  // ---- the area overlays drawn over the cell chips each frame (area_displays.cpp)
  void ShowAreaOverlays();
  // The red target zones of the win conditions, with their "Win_Target" flag.
  void ShowWinZones();
  // The cells the current fighter can move to, while its move range shows.
  void ShowMoveArea();
  // The chosen skill's range and effect areas of a current fighter not yet commanded.
  void ShowChosenSkillAreas();
  // The basic attack's areas for a chosen target (60021's while the
  // basic-attack flag is clear).
  void ShowAttackAreas();

  // ---- area search and target lock (area_search.cpp; its state in TAreaSearch)
  // Mode 1 apply, 2 mark the hit fighters, 3 any target, 4 count. Also known
  // as AreaSearch.
  bool SearchSkillArea(uint8_t mode, int32_t slot, uint16_t skillId, TPoint user, TPoint target);
  void MarkHitFighter(TPoint cell, uint16_t skillId);
  // The cell is the pointer's (or the selected fighter's, FixedLayout);
  // whether LockMode was armed.
  bool LockTargetUnderPointer(TPoint pointerCell);
  void CacheSkillCheck(uint32_t slot, uint32_t key, uint8_t value);
  bool HasSkillCheck(uint32_t slot, uint32_t key);
  TPresetRow PresetRow(int32_t slot) const;

  // ---- grid search of automatic fighters (auto_search.cpp; its state in TAutoSearch)
  void BuildAutoBlockMap(int32_t slot, TGridMap<uint8_t>& map);
  void BuildMoveMap(int32_t slot, TPoint start, bool always20, TGridMap<uint8_t>& map);
  void RelaxNeighbours(TGridMap<uint8_t>& map, int32_t col, int32_t row, int32_t height, int32_t slot);
  void TraceStep(int32_t slot, TPoint& current, int32_t value, TFighterSearch& path, const TGridMap<uint8_t>& map);
  bool FootprintFits(int32_t slot, int32_t col, bool checkOccupants, const TGridMap<uint8_t>& map, int32_t row) const;
  bool IsValidTarget(int32_t slot, int32_t index, bool isFighter) const;
  bool IsSurrounded(int32_t slot) const;
  // Also known as PickAutoTarget.
  void ChooseTarget(int32_t slot, uint16_t skillId);
  void ChooseStructureTarget(int32_t slot, uint16_t skillId);
  bool PresetTarget(int32_t slot, uint16_t skillId);
  bool TargetCellInArea(int32_t slot, TPoint cell, int32_t target, bool givenTarget, uint16_t skillId, TPoint& out);
  void SearchApproachCell(int32_t slot, TPoint goal, uint16_t skillId, bool fighterMode, bool preset, bool goalFlag,
                          TPoint& out);
  void TrimPathToRange(int32_t slot, TPoint goal, TPoint& out, bool rebuild);
  void NearestReachableCell(int32_t slot, TPoint goal, TPoint& out);
  uint16_t PickPresetSkill(int32_t slot);
  void TargetRefusal(int32_t slot, int32_t target, bool isFighter);
  // Also known as IsObstacleTarget.
  bool StructureTargetCheck(uint8_t mode, int32_t slot, uint16_t skillIndex, int32_t row, int32_t col) const;
  // Also known as IsValidSkillTarget.
  bool FighterTargetCheck(uint8_t mode, uint8_t targetKind, int32_t row, int32_t col, int32_t slot) const;
  int32_t MoveBudget(int32_t slot) const;
  int32_t SweepCount(int32_t slot) const;

  // ---- flying item pictures (flying_items.cpp; the pictures in TFlyingItems)
  // One item picture flying from a cell to a cell (the same cell: it drops
  // from 100 px above).
  void AddItemLight(uint8_t toX, uint8_t toY, uint8_t fromX, uint8_t fromY, uint16_t itemId);
  void TickItemLights();
  void DrawItemLights();

  // ---- fighters on show: skill lights and the cut-in (skill_lights.cpp),
  // overlays (fighter_overlays.cpp), status animations and reaction lights
  // (status_animations.cpp), the dimming (hover_portrait.cpp); the figures
  // in TSkillShow, the titles in TFighterTitles
  // The figure of the special-skill cut-in, made on first use.
  actors::THuman& CutInFigure();
  // A figure light: the fighter of its special slot drawn as a figure over
  // the fight, the main-screen windows hidden meanwhile. The figure wears
  // the fighter's own look (copied from its player when it joined).
  void DrawFigureLight(const KP_TLight& light);
  // The lights of the frames before (StartSkillLights) and after
  // (StartSkillLightsFrom) each performer's current frame.
  void StartSkillLights();
  void StartSkillLightsFrom();
  bool SkillLightsOf(int32_t slot, TFightHum*& fighter, const TWY_Skill*& performer) const;
  void DrawFighterTitles();
  void LookUpSideMarkers();
  void DrawStatusLights();
  void DrawReactionLightsBefore();
  void DrawReactionLightsAfter();
  void DrawReactionLights(bool before);
  // Only while sound effects are on.
  void PlayReactionSounds();
  const TWY_Skill* RunningPerformerOf(const TFightHum& fighter) const;
  // The screen darkened by 255 - FlashLevel while FlashOn is set; from the
  // main frame after the scene.
  void DrawDimming();

  // ---- the move path preview (path_preview.cpp; the path in TPathPreview)
  void LookUpPathPictures();
  void BuildPath(int32_t slot, int32_t x, int32_t y);
  void DrawPath();
  // The frame's chip of each cell on the screen, or the picture kept of them
  // while the camera, the cells' kinds and the chips' pictures stand.
  void DrawCellChips();
  // The current fighter's move preview is on show: no fixed layout, the
  // fighter standing with its range shown and not moved, the command
  // buttons put away.
  bool MovePreviewShows(const TFightHum& c) const;

  // ---- field services (field_services.cpp)
  // 32/1 while the player fights: the emotion picture of a player fighter.
  void RevFighterEmotion(const net::BodyReader& body);
  // Every frame: a trap object of the other side that went off is spent.
  void RestoreSiegeObjects();
  // The view moves with an own walking fighter by its last camera step.
  void FollowCamera(const TFightHum& walker);

  // ---- automatic commands of own fighters (auto_command.cpp; the cycles in TAutoCommand)
  // Every frame: the current fighter, when it is the player's own and its
  // battle-bar row is automatic, picks its action and target, walks into
  // reach or sends its command. Faults end it silently.
  void BuildAutoCommand();
  // The behaviour rules: true when the fighter's round is settled.
  bool TryFollowPlayer(int32_t slot);
  bool TryPartnerStand(int32_t slot);
  bool TryPlayerStand(int32_t slot);
  // The role's healing rows, conditional and default actions (row state 5).
  void AutoUseItems(int32_t slot, const player::RecAutoFightSet& plan, uint8_t role);
  void AutoChooseSkill(int32_t slot);
  void AutoAttack(int32_t slot, uint16_t skill, bool fighterTarget);
  void AutoUseItemOnTarget(int32_t slot, uint16_t itemId);
  bool AutoCanHitFighter(int32_t slot, uint16_t skill, bool flag, int32_t target);
  bool AutoCanHitObject(int32_t slot, uint16_t skill, bool flag, int32_t object);
  // The partner row 1..10 of the current fighter (a clone: of its original);
  // 0 when it is not a partner, mercenary or clone of the local player.
  uint8_t OwnPartnerRow() const;
  // The first usable bag slot 1..50 holding the item becomes the current
  // fighter's item choice.
  bool SetItemFromBag(uint16_t itemId);
  // The skill used from the cell reaches the fighter's automatic target (a
  // fighter, or a structure by its cells); the cell to aim at.
  bool CanReachTarget(int32_t slot, TPoint from, bool fighterTarget, uint16_t skill, TPoint& aimed);
  // The cell within the move budget to act on the automatic target from; the
  // fighter's own cell when it cannot get closer.
  TPoint ApproachCell(int32_t slot, bool fighterTarget, uint16_t skill);

  // ---- clicks on fighters and the angle marks (field_clicks.cpp,
  // angle_marker.cpp; the marks' pictures in TAngleMarks)
  // The army-unit test of a click: a siege device of the player's opens the
  // retreat buttons at its slot; true when they opened.
  bool OpenRetreatButtons(const TFightHum& f);
  void LookUpAnglePictures();
  // Colour 1..4 over the fighter in the slot, while the player fights.
  void DrawAngleMarker(int32_t slot, int32_t colour);
  // The blue mark over the fighter waiting for the player's command.
  void DrawCurrentAngleMark();
  // Kind-122 structures, drawn whole under everything that stands.
  void DrawFlatBuildings();

  TFightManage& Manager() { return manager_; }
  const TFieldContext& Context() const { return context_; }

 private:
  template <class Visit>
  void EachChipCell(Visit&& visit) const;
  void NoteChipInputs(std::vector<int64_t>& into) const;
  void LookUpPictures();
  void AddDrawEntry(int32_t index, uint8_t piece, uint8_t kind, int32_t depth);
  void AddFighterEntries();
  // In a wide field every fighter not of the own side shows its panel; the
  // own side is remembered on the first such frame.
  void DrawOtherSidesPanels();
  // The own player's fighter, or a partner or mercenary of his.
  static bool CoversOwnFighter(const TFightHum& f, const actors::THuman& local);
  void AddStructureEntries();
  void AddFieldItemEntries();
  void AddGroundObjectEntries();
  // A battle ground showing a map: the map's standing objects join the list.
  void AddMapObjectEntries();
  void DrawMapObjectEntry(int32_t index);
  void DrawGroundObject(world::TGroundObj& object);
  void DrawFieldItemEntry(int32_t place);
  void DrawFighterEntry(int32_t slot);
  void DrawPieceEntry(int32_t slot, uint8_t piece);
  void StepEndSequence();
  int32_t Pic(const char* name, bool load);
  void CenterAxis(int32_t& camera, int32_t view, int32_t half, int32_t screen, int32_t min, int32_t max) const;

  TFightManage& manager_;
  TFieldContext context_;
};

}  // namespace fight
