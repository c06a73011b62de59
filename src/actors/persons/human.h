#pragma once
// The person (THuman): every figure the client draws on the map, in a window
// or on the fight field. The fields the sprite drawing shares live in
// TSpritePerson; this adds the rest of the record, its defaults and the
// operations of the person's own code.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/dress/equip_layers.h"
#include "actors/persons/sprite_person.h"
#include "base/types.h"
#include "gamedb/figures/sprite_sets.h"

namespace media {
class TMLight;
class TQo_CachePicDB;
}  // namespace media

namespace actors {

class TFollowNpc;
struct TThing;

inline constexpr int32_t kPathSize = 71;  // waypoints 1..70 in use
inline constexpr int32_t kStepWindowSize = 82;
inline constexpr double kDefaultSpeed = 0.16;  // pixels per millisecond

// The five effect slots of a person. A person made anew in the same storage
// takes its old ones back, so a player appearing in a reused slot allocates
// none.
struct TEffectSlots {
  TEffectSlots();
  TEffectSlots(TEffectSlots&&) noexcept;
  TEffectSlots& operator=(TEffectSlots&&) noexcept;
  ~TEffectSlots();
  std::unique_ptr<media::TMLight> SideLightR, SideLightL, Light3, Light4, Light5;
};

class TFigureDraw;
class TFigureInputs;

struct TQuietView;

class THuman : public TSpritePerson {
 public:
  // slotCode: -2 a figure of a window, -1 in no table, 0 the local player's
  // own record, 1..1500 a table slot, 1501..1600 an event NPC. Without a
  // picture database the bar pictures are -1 and the effect slots stay empty.
  // kept: effect slots of an earlier person over the same pictures, taken
  // over and started anew instead of allocated.
  THuman() : THuman(-1) {}
  explicit THuman(int32_t slotCode, media::TQo_CachePicDB* pictures = nullptr, TEffectSlots* kept = nullptr);
  // The overhead bars' pictures, -1 where missing (or without a database).
  void LookUpBarPictures(media::TQo_CachePicDB* pictures);
  ~THuman() override;
  THuman(const THuman&) = delete;
  THuman& operator=(const THuman&) = delete;

  // ---- Identity
  std::string Name;         // Big5, at most 16 bytes
  std::string ProfileText;  // Big5, at most 13 bytes
  uint16_t NpcRecordNo = 0;
  uint32_t OwnerId = 0;  // partners, pets and cabins: the owning player
  uint8_t BagRows = 0;
  uint8_t Present = 0;
  int16_t ExtraLookNo = 0;
  uint8_t SecondLookNo = 0;  // also the face of the previews
  // A player's look has been loaded: his own record, or the cached look
  // copied in. Only such a player leaves the view when he goes offline.
  bool LookLoaded = false;
  int16_t NpcWord1 = 0;
  uint16_t NpcWord2 = 0;
  std::array<int32_t, 3> EditDye{};  // EditDye1..3
  uint16_t NamePlateHeight = 0;
  uint8_t Picked = 0;

  // ---- Position and walk
  int32_t MapX = 0, MapY = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t RouteX = 0, RouteY = 0;
  int32_t StepX = 0, StepY = 0;
  uint8_t WalkFacing = 0;
  uint8_t Standing = 0;
  int32_t CellX = 0, CellY = 0;
  int32_t GoalCellX = 0, GoalCellY = 0;
  int32_t WindowX = 0, WindowY = 0;
  int32_t PathLen = 0;
  int32_t PathPos = 0;
  // The path search's step counts. Every fill writes the whole window and a
  // search reads only what its own fills wrote, so one window per thread
  // serves every walker instead of 6.7 KB in each.
  static thread_local std::array<std::array<uint8_t, kStepWindowSize>, kStepWindowSize> StepWindow;
  double Speed = 0;
  uint32_t LastMoveTick = 0;
  uint8_t TimedState = 0;
  double TimedStart = 0;
  uint32_t TimedLength = 0;
  uint8_t Shown = 0;
  uint8_t PartnerCount = 0;
  uint8_t TeamState = 0;  // 1 leader, 2 member
  int32_t LeaderId = 0;
  std::array<int32_t, 5> TeamSeatIds{};  // seats 1..4: the id of who sits there
  // The waypoints after the walk's fields: a frame reads those of every
  // person but one waypoint, so the fields share lines.
  std::array<TPoint, kPathSize> Path{};
  std::array<int32_t, kPathSize> PathTag{};
  // Rides a partner (RidingPartner); its mount link (THorse) is the player's.
  uint8_t Riding = 0;
  uint8_t Hopping = 0;
  uint16_t HopLength = 0;
  int32_t HopHeight = 0, HopBaseY = 0, HopY = 0;
  uint8_t HopHold = 0, HopSkip = 0;

  // ---- Animation
  double FrameTime = 0;
  uint8_t PosePhase = 0;  // 255 no pose; also the frame value of the previews
  uint8_t PoseOn = 0;
  uint8_t PoseKeep = 0;
  uint8_t EventBusy = 0;
  uint8_t DigFrame = 0;
  uint8_t TickCount = 0;
  uint8_t FightMotionFlag = 0;
  double FightMotionTime = 0;
  uint8_t AfterImageParity = 0;
  std::array<TPoint, 6> AfterImagePos{};
  uint8_t EmotionNo = 0, EmotionFrame = 0, EmotionStep = 0;
  int32_t EmotionPic = -1;
  double EmotionStart = 0;
  uint8_t OverlayOn = 0;

  // ---- Attributes (codes in the comments)
  uint8_t Attr24 = 0;
  uint16_t Hp = 0, Sp = 0;  // 25, 26
  uint16_t Stat27 = 0, Stat28 = 0, Stat29 = 0, Stat30 = 0;
  uint16_t Stat33 = 0;
  int16_t Bonus48 = 0, Bonus49 = 0;
  uint8_t Level = 0, Rebirths = 0;  // 35, 39
  uint8_t PotentialStage = 0;       // 0..10: the attributes' smallest value by stage
  uint8_t AuraNo = 0;
  uint16_t Mastery = 0;
  int32_t PiggyValue = 0;
  uint8_t Attr31 = 0;
  int32_t Attr36 = 0;
  uint16_t Attr37 = 0, Attr38 = 0;
  uint16_t MaxHp = 0, MaxSp = 0;  // 205, 206
  uint8_t Attr68 = 0, Attr67 = 0;
  uint16_t Attr66 = 0;
  uint8_t Lives = 0;  // 65
  uint8_t MercenaryRow = 0;
  int32_t Attr69 = 0;
  int32_t Equip210 = 0;
  uint32_t Equip210b = 0;
  int32_t Equip211 = 0;
  uint32_t Equip211b = 0;
  int32_t Equip214 = 0;
  uint32_t Equip214b = 0;
  int32_t Equip215 = 0;
  uint8_t Equip215b = 0;
  int32_t Equip216 = 0;
  int32_t HpBase = 0, SpBase = 0;  // 207, 208
  uint32_t Attr57 = 0, Attr51 = 0, Attr52 = 0, Attr54 = 0;
  std::array<uint16_t, 5> Sent{};  // Sent41..Sent45
  uint8_t Attr62 = 0;
  uint32_t Attr63 = 0;
  uint8_t Attr102 = 0;

  // ---- Contests, organisation, overhead
  int16_t TeamPkScore = 0;
  uint8_t TeamPkRank = 0;
  uint8_t ChallengeWins = 0;
  uint16_t RoyaleWins = 0;
  int32_t HpBarPic = -1, HpRailPic = -1, SpBarPic = -1, SpRailPic = -1;
  // Whether the fight field draws this person's overhead bars; set at
  // creation and never cleared by anything built so far.
  uint8_t BarsShown = 1;
  // The main form's target marks: the "Diamond" picture and 1 a candidate,
  // 2 the current choice.
  int32_t TargetMarkPic = -1;
  uint8_t TargetMark = 0;
  uint32_t OrganId = 0;
  std::string OrganName;
  // The index of the organisation's emblem in the emblem store; -1 none.
  int32_t EmblemIndex = -1;  // also known as the organisation number
  int16_t TitleNo = 0;
  uint32_t FloatNumber = 0;
  std::string FloatWord;
  double FloatStart = 0;
  uint8_t FloatStep = 0;
  // The bubble's text x (BubbleValue, also known as BubbleLeft) and the name
  // plate's top that DrawInfo keeps for it.
  int32_t BubbleValue = 0, BubbleY = 0;

  // ---- Vehicles, riding, water
  uint8_t SeatRow = 0;
  uint8_t StallFlag = 0;
  uint16_t VehicleItemId = 0;
  uint8_t FigureLayer = 0;
  uint16_t MountLift = 0;
  uint8_t DeepWater = 0;
  uint8_t RiddenRow = 0;
  // The travel kind 0..3 of the vehicle ridden (its TravelKind): 2 water, 3 air.
  uint8_t VehicleTravel = 0;
  // The vehicle object a rider owns: Vehicle points at it while he rides.
  // The players' subsystem makes it on boarding and frees it on getting off.
  std::unique_ptr<THuman> OwnVehicle;

  // ---- Fight presentation
  uint16_t TintSkillId = 0;
  uint16_t PlateOffset = 0;
  uint8_t FightSlot = 0;
  int32_t FightTotal1 = 0, FightTotal2 = 0;
  double FloatTick = 0;
  uint8_t FloatUp = 0;

  // ---- Transformation and special figures
  uint8_t ShapeBodyKind = 0, ShapeLookNo = 0;
  TLookPattern ShapePattern{};
  uint8_t SpecialFigure1 = 0, SpecialFigure2 = 0, MorphFigure = 0, DrawCounter = 0;

  // ---- Work, gathering, events
  uint8_t FishState = 0, FishSpot = 0;
  uint8_t UsingUtensil = 0;
  uint16_t UtensilNo = 0, WorkUtensilNo = 0;
  uint8_t RoomByte = 0;  // a player's room of the house: 0, 1, 5, 6 free rooms, 2..4 special
  uint8_t AutoGathering = 0;
  uint8_t GatherTarget = 0;
  double GatherTime = 0;
  uint8_t GatherNext = 0;
  uint8_t CastleFlag = 0;
  double CastleTime = 0;
  int32_t CastleValue = 0;
  uint8_t CountdownOn = 0;
  uint32_t CountdownValue = 0;
  double CountdownTime = 0;
  uint8_t Seated = 0;
  // The bath is a seat: a person seated in one bathes in it until he leaves
  // the seat (set by the seat message 23/73, which answers the bath request).
  uint8_t Bathing = 0;
  uint16_t BathUtensil = 0;
  void LeaveBath() { Bathing = 0, BathUtensil = 0; }
  uint8_t Silent = 0;
  // A player's first profile settings byte, his fate number (groups 3 and
  // 4, 10/2 and 10/3): the community window's fate heart matches it.
  uint8_t FateNumber = 0;
  std::string LevelUpText;
  uint8_t EventFlag1 = 0, EventFlag2 = 0;
  int32_t EquipGlow = 0;
  uint8_t RobotCopy = 0;
  uint8_t SpotState = 0;
  uint8_t SavedRow = 0, SavedFacing = 0, SavedAction = 0, EndFrame = 0;
  uint8_t NoVoice = 0;

  // ---- Effect slots (owned)
  std::unique_ptr<media::TMLight> SideLightR, SideLightL, Light3, Light4, Light5;
  // Hands the five slots over for the person made next in this storage.
  TEffectSlots TakeEffectSlots();

  // ---- Attributes by code (human_attr.cpp)
  // The stored value of a code, the total level (40) or a derived value of
  // the growth table (41..45); 0 for every other code.
  int32_t GetAttr(uint8_t code) const;
  // Stores a value by code with its clamps and side effects; other codes are
  // ignored. A value outside its field, an unknown skill, a learned-table
  // position above 500 or a skill slot above 6 changes nothing and raises
  // RangeFault.
  void SetAttr(uint8_t code, int32_t value, uint32_t extra = 0);

  // ---- Movement and facing
  // The local player's own record: slot code 0 and the local player's id.
  // Its screen position is primary; every other person's map position is.
  bool IsOwnRecord() const;
  // Facing code 0..7 from (x, y) towards (tx, ty); the current row when the
  // point is the position itself.
  uint8_t FacingTo(int32_t x, int32_t y, int32_t tx, int32_t ty) const;
  void FaceTarget();
  // One of the diagonal facings 1, 3, 5, 7; on the same row or column the
  // current facing part.
  uint8_t DiagonalFacing(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  bool InitSpeed();
  // The per-tick movement towards the target; subclasses pick their
  // waypoint first.
  virtual void UpdateMove();
  void ApplyStep();
  // Once per frame: UpdateMove, then ApplyStep.
  void Tick();
  uint8_t UpdateTerrain() override;
  // 18 riding (not on water), 8 standing, 0 walking.
  uint8_t IdleAction() const;
  // More than period milliseconds since FrameTime: stamps it and answers true.
  bool FrameDue(int32_t period);
  // The milliseconds between the frames of the person's action.
  int32_t FramePeriod();
  // The milliseconds since FrameTime, as FrameDue counts them.
  int64_t FrameAge() const;
  uint8_t NextFrame(uint8_t& counter, uint8_t forced, int32_t shape) override;
  // The frame stepped to frameNo as a walk that finds it due steps it:
  // stamped now and counted, for a walk put again without its layers.
  void StepFrameAsWalked(uint8_t frameNo);
  // Where the count of a frame stepped from count goes.
  static uint8_t SteppedTickCount(uint8_t count) { return count >= 3 ? 0 : static_cast<uint8_t>(count + 1); }
  // Applies the hop height to the screen position.
  void HopStep();
  // Places the person at a map point: target there, standing.
  void SetPosition(int32_t x, int32_t y);
  // The riding row of the kind of the Vehicle: 18, or 18 + 28 for kinds
  // 2..12 and 15..17; nothing without a vehicle or for kind 0 or above 18.
  void SetRidePose();
  // Pixels per millisecond added by the partner the person (or a follower's
  // owner) rides outside a fight; 0 otherwise and on any fault.
  virtual double MountSpeedBonus() const;
  // The RideSpeed of the vehicle that carries the person: his own, or as a
  // member of a team his leader's. Another player counts only when in view,
  // and a member of another team than the local player's gets nothing.
  double VehicleSpeed() const;
  // A vehicle object's speed bonus (RideSpeed, also known as SpeedBonus); the
  // plain person is no vehicle.
  virtual double RideSpeed() const { return 0; }

  // ---- Path search (path_search.cpp). Cells are path cells, indexes of the
  // walk grid path cell + 1, window indexes 1..81 around the last fill's
  // origin (41, 41).
  // Also known as SetMoveTarget.
  void SetTarget(int32_t x, int32_t y);
  // The walker rules on the walk-grid byte at (i, j).
  bool IsCellBlocked(int32_t i, int32_t j) const;
  // No cell of the thick line between two walk-grid indexes is blocked.
  bool IsLineWalkable(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  // Step counts from path cell (sx, sy) into StepWindow (99 unreached); with
  // onScreen only the cells on screen are entered. Nothing for a negative cell.
  void FillStepWindow(int32_t sx, int32_t sy, bool onScreen);
  bool IsLineReached(int32_t a1, int32_t b1, int32_t a2, int32_t b2) const;
  // Moves cell b along the line towards a, the last fill's origin, onto the
  // first cell the fill reached.
  void PullToReached(TPoint a, TPoint& b) const;
  // The back-traces from window index (a, b) to step 0, a waypoint at every
  // turn: the local player's prefers turning, the others' draw ties at random.
  void TraceTurning(int32_t a, int32_t b, int32_t offX, int32_t offY);
  void TraceRandom(int32_t a, int32_t b, int32_t offX, int32_t offY);
  // Appends a path cell while fewer than 70 are held.
  void AddWaypoint(int32_t cx, int32_t cy);
  // One straight-line shortcut over the fill from (ox, oy); false when none.
  bool ShortcutPass(int32_t ox, int32_t oy);
  // Another person's search towards its target (also known as SearchPath).
  void FindPath();
  // A player's walk along its waypoints: from waypoint 2 (1 is the start
  // cell), the next one on arrival at each.
  void FollowPath();

  // ---- Actions, poses and emotions
  // Sets Action and ActionRow, carrying the facing part over.
  void SetAction(uint8_t code);
  // A fight row on a person drawn in its own figure (converted), or as it is.
  void DoAction(uint8_t row);
  // frame 255 lets the row run; another value holds that frame.
  void StartPose(uint8_t code, uint8_t frame);
  virtual void EndPose();
  // Turns towards a map point keeping the action. Also known as TurnTowards.
  void FacePoint(int32_t x, int32_t y);
  void FaceDiagonalPoint(int32_t x, int32_t y);
  void ShowEmotion(uint8_t number);
  // Draws the running emotion over the person and advances it.
  void DrawEmotion();
  void SetSpeed(double pixelsPerMs) { Speed = pixelsPerMs; }
  void SetEventBusy() { EventBusy = 1; }
  void ClearEventBusy() { EventBusy = 0; }
  virtual void Clicked() {}
  // Drawn in its own figure rather than its robot form; forFight non-zero
  // also counts robot-like NPCs as robots.
  virtual bool DrawsOwnFigure(uint8_t forFight) const;
  // The robot form stands in for the figure (its byte argument is not read).
  bool ShowsRobotForm(uint8_t ignored = 0) const;

  // ---- Drawing
  // The person's figure in its current state. scene 1: a draw of the map
  // scene, 0: one that also runs while the fight field is shown; mode 1
  // normal, 2 fading copies, 3 translucent; alpha 0..255; extra goes on to
  // the sprite draw.
  void Draw(uint8_t scene, uint8_t mode, int32_t extra, int32_t alpha);
  // So far past the screen's edge that Draw shows nothing of the figure; the
  // second on a screen of that size.
  bool FigureOutOfView() const;
  bool FigureOutOfView(int32_t screenWidth, int32_t screenHeight) const {
    constexpr int32_t kMargin = 100;
    return ScreenX < -kMargin || ScreenX > screenWidth + kMargin || ScreenY < -kMargin ||
           ScreenY > screenHeight + kMargin;
  }
  // Name, profile, organisation and contest lines over the person; the
  // fight field passes an offset and the fighter's side (1, 2 or 4).
  virtual void DrawInfo(int32_t dx, int32_t dy, uint8_t side);
  // The composed figure of the scene, the fight field and window previews.
  void DrawFigure(const TDrawArgs& args);
  // The body with its equipment layers.
  void DrawBody(const TDrawArgs& args);
  // The standing portrait of the organisation battle window and of the
  // battle line-up's figures (also known as DrawPreview, weaponFlag as Large).
  void DrawPortrait(int32_t x, int32_t y, uint8_t weaponFlag);
  // The body shape's frame size in row ActionRow; 1 for other body kinds,
  // 0 for an NPC without record or set.
  int32_t FigureWidth();
  int32_t FigureHeight();
  // The equipment and look bytes as the layer painters read them.
  TLayerLook LayerLook() const;
  // Copies the look of another person (a preview, a partner's owner). Of the
  // attribute block, which the copy's readers leave unnamed, it takes what a
  // copy is drawn with: the element, the level and rebirths, the aura.
  virtual void Assign(const THuman& other);
  // Identity and a reduced look: the body's colours only, no wear.
  virtual void AssignBasic(const THuman& other);
  // The local player's identity, whole look and map point; no wear.
  void CopyLocalPlayerLook();

  // One shape of a set with the person's row counters; nothing without a set.
  void DrawSprite(Trole_show* set, int32_t shape, uint8_t row, const TDrawArgs& args);

  // Layers drawn by the players' subsystem over and under the figure; the
  // plain person has none.
  virtual void DrawMount() {}
  virtual void DrawAura() {}
  // The word rising over the person (THuman.StartFloatWord keeps it), 10 px
  // every 100 ms, gone once it has risen more than 100 px.
  void DrawFloatWord();
  // The walk path of the debug overlay: each waypoint's number and the
  // lines between them.
  void DrawPathOverlay();
  // A vehicle object's layers for its rider: the body under the riders and
  // the front layer over them (KP_TTrafficTool.DrawBody, HasFrontLayer,
  // DrawFront). The plain person is no vehicle and has neither.
  virtual void DrawVehicleBody(const TDrawArgs& /*args*/) {}
  virtual bool HasFrontLayer() { return false; }
  virtual void DrawVehicleFront(const TDrawArgs& /*args*/) {}

  // ---- After-images and fight overlays (fights; the fight code keeps the
  // mode, step and positions)
  // Copies drawn before (true) and the screen place put back after (false)
  // each frame of the person; nothing inside a copy.
  void DrawAfterImages(bool before) override;
  // The HP bar over a fighter, moved by (dx, dy) while a fight field exists.
  void DrawFightHpBar(int32_t dx, int32_t dy);
  // Its filled width: 40 px at the maximum, 0 at 0.
  int32_t HpBarWidth() const;

  // ---- Draw helpers: the states of Draw
  void DrawInFight(const TDrawArgs& args);
  void DrawAtPeace(const TDrawArgs& args);
  // The composed figure inside its kept-picture scope: put on the screen from
  // the last walk of its layers when that stands for this one, else walked.
  void DrawKeptFigure(TFigureDraw& kept, const TDrawArgs& args);
  // The figure's walk reads nothing of other persons, nor of the clock this
  // frame: a player on foot or a partner no player leads, no after-images,
  // hop, digging or robot.
  bool FigureWalkReplayable();
  // What the walk reads of the person and the world, the place aside.
  void FigureInputs(TFigureInputs& inputs, const TDrawArgs& args) const;
  void DrawOnVehicle(const TDrawArgs& args);
  // False when the person has no mounted partner to sit on.
  bool DrawOnPartner(const TDrawArgs& args);
  void DrawOnDeepWater(const TDrawArgs& args);
  // KP_TRidePet.RidePose: the riding action on a partner of that picture
  // word, 46 on a tall mount.
  static uint8_t RidePoseAction(int32_t pictureWord);

  // ---- After-image helpers
  // One copy of the whole figure at a screen point.
  virtual void DrawCopy(TPoint at, uint8_t mode, int32_t alpha);
  void DrawTrailImages();
  void DrawBlinkImages(bool before);
  void DrawGhostImage();
  void DrawDashImages();
  void DrawTwinImages();
  void KeepHopY(bool before);
  void LiftHopY(bool before);

  // ---- Overhead helpers
  // An NPC's name-plate height from its current frame and record.
  int32_t NpcPlateHeight();
  // From the contest lines on, inside DrawInfo; true when nothing more is drawn.
  bool DrawInfoTexts(int32_t x, int32_t y, int32_t dx, int32_t dy, uint8_t side);
  void DrawContestLines(int32_t x, int32_t y);

  // ---- Figure helpers
  // The owner drawn in place of a partner it rides (ride mode 2, NPC kind 11).
  void DrawOwnerInPlace(const TDrawArgs& args);
  // A partner takes its owner's pose with its own side while drawn.
  void AlignPartnerRow();
  // The body shape's set with the frame information of frame 0 loaded.
  Trole_show* BodySet();

  // ---- Attribute helpers
  // RoundHalfUp of total level, value and bonus by group 1..5's
  // coefficients; never below 0.
  int32_t DerivedAttr(int group, int32_t value, int32_t bonus) const;
  void RecomputeMaxHp(int32_t totalLevel);
  void RecomputeMaxSp(int32_t totalLevel);
  // A follower of the local player (its partner rows).
  bool OwnerSlotIsLocal() const;
  void SetLives(uint8_t lives);
  void SetSkillLevel(uint32_t skillId, int32_t value);
  void SetSkillValue(uint32_t skillId, int32_t value);

  // ---- Action codes: a row is a base plus a facing part
  uint8_t ActionBase(uint8_t row) const override;
  // The row minus its base.
  static uint8_t ActionDirection(uint8_t row);
  // An eight-facing action (0, 8, 18, 46, 54, 66).
  bool ActionGroup(uint8_t action) const override;
  // The row of base in the person's facing; the current row while a pose runs.
  uint8_t FacedAction(uint8_t base) const;

  // The scene draw's call for the person: a player-like person adds its
  // signs and lights (TBasePlayer.UpdateOverlay); the plain one its figure.
  virtual void UpdateOverlay() { Draw(1, 1, 0, 255); }

  // ---- Filling from the NPC table (npc_dress.cpp)
  uint8_t NpcData = 0;  // set once the person was filled from its NPC record
  uint8_t Element = 0;  // the record's byte 57 (2: water, which picks the star marks' water pictures)
  // Identity, name, figure, lifts and plate heights from the record of the
  // NPC, and the default dress for persons that are neither players nor
  // followers. An id the table lacks leaves the person as it was; a fault
  // part-way keeps what was written before it.
  void SetNpcData(uint32_t npcId);
  // The partner class's default main items and the special partners' extra
  // items, written straight into the slots (no window is refreshed).
  void DressFromNpcData(uint32_t npcId);

  // ---- Worn equipment (worn_equip.cpp). The item id and the eight values
  // travel in `worn` (ItemId, Wear, ExtByteA, ExtByteB, ExtWordB, ExpireTime,
  // PlusLevel, ExtByteC, ExtWordC); its Kind, SlotNo and PicIndex are not read.
  // Main slot = the item's kind; a kind outside 1..6 raises RangeFault.
  void PutOnEquip(const TEquip& worn, bool notify);
  // Kinds 11..16 and 18 into their extra slot; anything else changes nothing.
  void PutOnExtraEquip(const TEquip& worn, bool notify);
  // A kind-17 item into extra slot 0..12 (another slot raises RangeFault);
  // any other kind changes nothing.
  void PutOnExtraEquipAt(const TEquip& worn, uint8_t slot, bool notify);
  // Exchanges two extra slots 0..12 but for their slot numbers.
  void SwapExtraEquip(uint8_t slotA, uint8_t slotB);
  // Every item may go into the bag: its room is the bag's own search.
  bool BagAcceptsItem() const { return true; }

  // ---- Drawing extras (draw_extras.cpp). The effect slots Light3, Light4
  // and Light5 are StarLight, StarLight2 and ActionLight.
  uint8_t StarLevel = 0;   // 0..10: the six main items' average strengthening level
  uint8_t StarLevel2 = 0;  // 0..10, set by the server
  uint8_t HandGlowOn = 0, HandGlowFrame = 0;
  int32_t HandGlowLift = 0;
  uint16_t HumanTag = 0;  // 25/15
  // Hand slot 6 holds item 25002 or 25019, or the vehicle ridden floats.
  bool IsOnWater() const override;
  bool IsSwimming() const override;
  // No person has a special look.
  static int32_t SpecialLookId() { return -1; }
  // False for the body kind's x331 costume (lookId) on slots 0..2, 4, 5.
  bool CanWearPose(int32_t lookId, uint8_t slot) const;
  // Ids 38001..38006 show no level.
  bool ShowsLevel() const;
  // The figure of the mannequin NPC 19314 in the hand-item set. Also known
  // as SpecialNpcLook.
  int32_t MannequinShape() const;
  // The "shadow3_b" under an NPC of fight class 3 during the local player's
  // fight; true when drawn.
  bool FightShadow();
  // The shadow step asks it: that mark stands in place of the person's shadow.
  bool DrawFightMark() override { return FightShadow(); }
  // The two star marks (also known as DrawEquipGlow) and the light of fight
  // actions 40..43 (also known as DrawFightRowLight).
  void DrawStarMark();
  void DrawStarMark2();
  void DrawActionLight();
  // The figure with the item of extra slot 12 in its hand, in place of the
  // plain figure draw.
  void DrawHandItem();
  // The riders of a vehicle in seat order (VehicleState 2).
  virtual void DrawVehicleRiders(uint8_t mode, uint8_t alpha);
  // Party member m (1..3) behind a leader: TBasePlayer's TeamMembers; 0 none.
  virtual uint32_t TeamMemberId(uint8_t /*m*/) const { return 0; }
  // The partner follower in MainPartnerRow (TBasePlayer's); none here.
  virtual THuman* MainPartnerFollower() { return nullptr; }
  // The figure of the partner at work on the player's utensil (TBasePlayer's
  // seat figure); none here.
  virtual THuman* UtensilFigure() { return nullptr; }
  // The scene draw's call for the local player (TPlayer.DrawInScene).
  virtual void DrawInScene() { UpdateOverlay(); }
  // The speech bubble over a player-like person; others have none.
  virtual void DrawBubble() {}
  // The organisation emblem over a player-like person (DrawOrganEmblem).
  virtual void DrawEmblem() {}

  // ---- A quiet person: out of view, with nothing over him that keeps time.
  // The scene passes leave his draws out and keep only what those would set
  // (THumManage's quiet people). Both ask with an overhead pass open.
  // True when nothing of him can show this frame (player-like people only).
  virtual bool QuietOffView(const TQuietView& /*view*/) const { return false; }
  // What the overhead pass's draws would leave on him: the bubble's place,
  // when his name is shown, and his empty bubble's clock.
  virtual void KeepQuietOverhead(bool /*nameShown*/) {}
  // DrawInfo's share of the test, in a view that allows it: another player
  // outside a fight, none of whose lines can reach the screen; DrawInfo would
  // only set the bubble's place, OffViewBubbleY.
  bool InfoOffView() const;
  int32_t OffViewBubbleY() const;

  // ---- What the riding and partner messages change on a player: the
  // players' subsystem keeps the followers and the bag; a plain person has
  // none of them.
  // The follower kept for the partner or vehicle ridden (also known as the
  // ride follower, RideFigure); with make set one is made with the slot code
  // when none is kept.
  virtual TFollowNpc* RideFollower(bool /*make*/, int32_t /*slotCode*/) { return nullptr; }
  // Frees the ride follower and forgets it.
  virtual void FreeRideFollower() {}
  // The follower of partner row 1..10; none outside.
  virtual TFollowNpc* PartnerFollower(int32_t /*row*/) { return nullptr; }
  // The local player's stored look number of pet type 1..9.
  virtual uint32_t PetLookNo(uint8_t /*petType*/) const { return 444444444; }
  // The local player's carried-bag slot 1..50; none outside and for others.
  virtual TThing* BagSlot(int32_t /*slot*/) { return nullptr; }
  // FollowPath has taken the next waypoint; the local player reports it.
  virtual void PathAdvanced() {}

 private:
  void CopyBasicIdentity(const THuman& other);
  void CopyEquipment(const THuman& other, bool withState);
};

// The person as a THuman, by its class tag; null for a bare sprite part.
inline THuman* AsHuman(TSpritePerson* p) {
  return p && p->Class() != TPersonClass::Sprite ? static_cast<THuman*>(p) : nullptr;
}
inline const THuman* AsHuman(const TSpritePerson* p) {
  return p && p->Class() != TPersonClass::Sprite ? static_cast<const THuman*>(p) : nullptr;
}

// Whether a person the view does not show skips what it would draw off the
// screen, keeping only the states those draws step (on; off draws it all).
void SetOffViewShortcut(bool on);
bool OffViewShortcut();

// What the quiet test asks the world once a pass: whether nothing over the
// whole scene (a window, the star map, a fight, the path overlay) draws where
// people stand off the screen, and the screen's size. Needs an open overhead
// pass.
struct TQuietView {
  bool Possible = false;
  int32_t Width = 0, Height = 0;
  // The people's own scene test (a scene that tilts or shades them), asked
  // at the first person's: -1 not yet.
  mutable int8_t SceneQuiet = -1;
};
TQuietView QuietViewOfPass();

// The scope of a pass that lays the scene's overhead lines: the world's
// answers every person's lines ask first (the local player, the windows and
// the fight field over the map, the scene), which no person's lines change,
// are read once at its start, not once a person. Passes nest.
class TOverheadPass {
 public:
  TOverheadPass();
  ~TOverheadPass();
  TOverheadPass(const TOverheadPass&) = delete;
  TOverheadPass& operator=(const TOverheadPass&) = delete;
};

// Fight rows come in plain groups of eight (codes 0..87): base plus the
// facing part of code; codes above 87 face 0.
uint8_t AddDirection8(uint8_t base, uint8_t fightCode);
// A row built by the fight code from two parts; a sum past 255 raises RangeFault.
uint8_t AddActionOffset(uint8_t a, uint8_t b);

// The vehicle seat table: the party member slot (1..3) a leader's seat 1..4
// holds for the vehicle kind and the leader's riding row; 0 the leader.
uint8_t RiderSeatMember(uint8_t vehicleKind, uint8_t leaderRow, uint8_t seat);

// The hand item's offset for the person's action (after the riding and
// carrying rows are folded onto 0..15): hand kind 1 or 0, whether extra slot
// 4 is empty, and whether the item is shown at all (a hand item, no outfit
// 25002).
TPoint HandItemOffset(uint8_t action, uint8_t handKind, bool noSlot4Item, bool itemShown);

// The local player's own search towards the target the walk command set
// (CellX, CellY the start).
void FindWalkPath(THuman& player);

// The person as the game tables' sprite-set choice reads it.
class THumanRolePerson final : public gamedb::TRolePerson {
 public:
  explicit THumanRolePerson(const THuman& person) : person_(person) {}
  int32_t Id() const override { return person_.Id; }
  int32_t TransformNpcId() const override { return person_.ShapeId; }
  uint8_t BodyKind() const override { return person_.BodyKind; }
  uint8_t Look() const override { return static_cast<uint8_t>(person_.LookNo); }
  int32_t ActionRow() const override { return person_.ActionRow; }
  int32_t Frame() const override { return person_.FrameNo; }

 private:
  const THuman& person_;
};

}  // namespace actors
