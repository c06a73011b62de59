#pragma once
// The local player (TPlayer): the one object that carries the character's
// state between server messages. Every field group is an inline array, so
// the player is one block made once (and again at each logout); nothing in it
// is allocated per frame. The long-path grids are the actor manager's long
// walk (THumManage.LongWalk), made once for the whole run rather than with
// every new player.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/thing.h"
#include "net/messages/player/feature_messages.h"
#include "player/base_player.h"
#include "player/fighting/auto_fight_records.h"
#include "seams/navigation.h"
#include "seams/player_values.h"

namespace actors {
class THumManage;
}
namespace net {
class BodyReader;
struct ExperienceGained;
}  // namespace net
namespace media {
class TMLight;
}
namespace platform {
class FileSystem;
}

namespace player {

inline constexpr int32_t kBagSlots = 50;     // slots 1..50
inline constexpr int32_t kPartnerRows = 10;  // rows 1..10
inline constexpr int32_t kMarkEntries = 200;
inline constexpr int32_t kMarkFlagBytes = 500;
inline constexpr int32_t kSkillEntries = 500;  // skill index 0..500
inline constexpr int32_t kRouteEntries = 201;

struct TMarkEntry {
  uint16_t MarkId = 0;
  uint8_t Count = 0;
};
struct TSkillRecord {
  uint8_t Level = 0;
  int32_t Proficiency = 0;
};

// The automatic-play window's settings: bytes 1..11, the eight integers (HP
// and SP percentages of player and partner, the two limits and their
// counters), the searched bag range, the two 82-byte records (1..2) and the
// further settings.
struct TAutoPlaySettings {
  std::array<uint8_t, 12> Bytes{};    // 1..11
  std::array<int32_t, 8> Ints{};      // values 1..6, then the two death counters
  uint8_t BagFirst = 0, BagLast = 0;  // values 8 and 9
  int32_t TimeLimit = 0;              // value 7
  std::array<int32_t, 6> ThrowIds{};  // 1..5
  // The remote-play window's values 1..7 by their numbers (element 0 unused).
  std::array<int32_t, 8> Values() const { return {0, Ints[0], Ints[1], Ints[2], Ints[3], Ints[4], Ints[5], TimeLimit}; }
  void SetValue(int32_t n, int32_t value) {
    if (n >= 1 && n <= 6) Ints[static_cast<size_t>(n - 1)] = value;
    if (n == 7) TimeLimit = value;
  }
  std::array<RecAutoFightSetPlus, 3> Records{};  // 1 the player's, 2 the partners'
  std::array<uint8_t, 164> Further{};
};

// The automatic-play settings as the main form's supply tick reads them.
struct TAutoSupplySettings {
  // Switches 3 supply, 4 stop without supply, 5 fight limit, 6 second
  // limit, 7 weakest supply first, 9 worn equipment off, 10 throw away.
  std::array<uint8_t, 11> Switch{};
  int32_t PlayerHpPercent = 0, PlayerSpPercent = 0, PartnerHpPercent = 0, PartnerSpPercent = 0;
  int32_t FightLimit = 0, SecondLimit = 0, FightCount = 0, SecondCount = 0;
  uint8_t BagFirst = 1, BagLast = 50;  // the carried-bag range searched for supplies
  std::array<int32_t, 5> DiscardIds{};
};
TAutoSupplySettings SupplySettingsOf(const TAutoPlaySettings& settings);

// The supply tick's own state between frames (also known as the
// automatic-play flags).
struct TAutoPlayState {
  bool Applied = false, SupplyPending = false, Stopped = false, EquipRunning = false, EquipDone = false;
  uint8_t DiscardState = 0;  // 1 raised by the settings, 2 throw away now
  double StopTime = 0;
  friend bool operator==(const TAutoPlayState&, const TAutoPlayState&) = default;
};

class TPlayer : public TBasePlayer {
 public:
  // pickKey 0: the local player; -1: a window's private copy.
  explicit TPlayer(int32_t pickKey, media::TQo_CachePicDB* pictures = nullptr);
  ~TPlayer() override;

  // The eleven automatic-fight records cleared, bytes 73 and 74 of each := 1.
  void ResetAutoFightSets();
  // The per-scene state cleared (creation and every scene entry).
  void ResetSceneState();
  // The server's stop order (6/2): the lock kept; a walk in progress stops
  // where the player is and the server hears of it.
  void HaltWalk(uint8_t lock);
  // 6/sub (1 walk, 2 stopped) towards the player's target.
  void ReportWalk(uint8_t sub) const;
  // Walk reports end outside the city scenes.
  void UpdateMove() override;
  void PathAdvanced() override;

  // ---- the account (the password stays with the login code, in memory)
  std::string AccountText;  // Big5
  int32_t AccountNo = 0;

  // ---- identity and scene
  std::array<uint32_t, kPartnerRows + 1> SpecialPartnerPatterns{};  // kinds 1..9
  bool ClickedFlag = false;
  struct {
    int16_t A = 0, B = 0;
    uint8_t C = 0;
  } EventSceneValues;
  std::array<uint8_t, kPartnerRows + 1> PartnerBusy{};  // 1..10
  uint16_t SceneNo = 0;
  struct {
    uint16_t X = 0, Y = 0, Scene = 0;
  } GpsMark;
  uint32_t PreviousRoleId = 0;
  uint8_t WalkLocked = 0;
  std::array<TMarkEntry, kMarkEntries + 1> MarkTable{};  // entries 0..200
  uint16_t MarkUsed = 0;                                 // also known as MarkEntries
  std::array<uint8_t, kMarkFlagBytes + 1> MarkFlags{};   // 1..500; the first 255 also known as MarkDigits
  bool MarksChanged = false, MarkFlagsChanged = false;   // MarkFlagsChanged also known as DigitsChanged

  // ---- items and money
  std::array<actors::TThing, kBagSlots + 1> Bag{};  // slot 0 holds no item
  std::array<actors::TThing, 21> TradeOffer{};
  std::array<actors::TThing, 21> TradePeerOffer{};
  std::array<actors::TBankThing, kBagSlots + 1> BankItems{};
  std::array<std::array<uint8_t, 120>, kPartnerRows + 1> InnPartners{};
  std::array<actors::TThing, kBagSlots + 1> CityStoreItems{};
  std::array<actors::TThing, kBagSlots + 1> SecondStoreItems{};
  std::array<actors::TThing, 11> SaleItems{};
  std::array<uint8_t, 33> IceBox{};
  std::array<uint8_t, 4> ExtraBagExpansions{};  // 1..3
  std::array<std::array<uint8_t, 78>, 3> ExtraBags{};
  std::array<uint8_t, 256> StallCase{};  // the housing's layout
  struct {
    uint16_t Word = 0;
    uint8_t Byte = 0;
    uint32_t Value = 0;
  } StatusRequest;
  std::array<TSkillRecord, kSkillEntries + 1> Skills{};  // the learned-skill table
  // Entry 0..500 of the learned-skill table: its level, 0 outside (entry 0
  // holds the levels of skills whose family is 0).
  uint8_t LearnedSkillLevel(int32_t position) const;
  // The skill of that key 1..500 is learned (TPlayer.LearnedSkill).
  bool LearnedSkill(int32_t key) const;
  std::array<int16_t, 2> EventValues{};
  uint8_t ItemConvertFlag = 0;  // also known as ConvertPending
  int32_t Gold = 0, BankGold = 0, SaleGold = 0, AtmGold = 0;
  // The status panel's power fan; no message the client reads sets it yet.
  // (The army rank 1..9 and the merit are attributes 67 and 69.)
  uint16_t Power = 0;
  struct {
    uint8_t Count = 0;
    std::array<uint16_t, 6> ItemIds{};
    std::array<uint16_t, 6> Counts{};
  } GainedItems;
  std::array<uint8_t, 3504> CollectionBook{};  // keys 1..3500; also known as CollectedFlags
  struct {
    std::array<int32_t, 3> Ints{};
    std::array<uint8_t, 3> Bytes{};
  } StallWindowValues;
  std::array<actors::TThing, kBagSlots + 1> GarageItems{};
  std::array<actors::TThing, 26> PackItems{};
  std::array<uint16_t, 11> BookcaseBooks{};  // 0..10
  std::array<uint16_t, 11> BookDeskBooks{};  // 1..10

  // ---- partners, fights and automatic play
  struct {
    uint8_t VictoryMark = 0, State = 0, Counter = 0, SkipOnce = 0;
  } FightHold;
  // While not 0 a freed fight field sends no fallen partner back.
  uint8_t RedeployGuard = 0;
  struct {
    bool On = false;
    double StartTime = 0;
    int32_t OriginX = 0, OriginY = 0;
    uint8_t Byte = 0;
    int32_t A = 0, B = 0;
  } AutoPlay;
  TAutoPlaySettings AutoPlaySettings;
  RecAutoFightSet AutoFightSet{};                                        // the player's own
  std::array<RecAutoFightSet, kPartnerRows + 1> PartnerAutoFightSets{};  // rows 1..10
  struct {
    int32_t A = 0, B = 0;
    uint8_t C = 0;
    int32_t D = 0;
    std::array<uint8_t, 11> Bytes{};
    std::array<int32_t, 11> Ints{};
  } FightRecord;
  uint8_t FightByte = 0;
  std::array<uint8_t, kPartnerRows + 1> PartnerFightBytes{};  // 1..10
  struct {
    std::array<uint8_t, 8> Bytes{};
    int32_t Value = 0;
    double Time = 0;
  } RemotePlay;
  uint8_t WatchingFight = 0;
  std::unique_ptr<media::TMLight> FightLight;  // none without pictures
  std::array<uint8_t, 5> Lineup{};             // places 1..4
  bool PartnerExpressRunning = false;
  std::array<std::array<uint8_t, 14>, 10> PartnerClassStats{};  // classes 1..9

  // ---- home, city and village. HomeFurniture (TWY_FurnitureMng) is the
  // housing's and HomeArchitecture (TArchitectureMng) the city's: made there.
  uint8_t HouseOpen = 0;
  std::array<uint16_t, 4> CampPlace{};
  struct {
    int32_t Utensil = 0;
    uint8_t Count = 0;
    int32_t A = 0, B = 0;
    double StartTime = 0, EndTime = 0;
  } MakingJob;
  int32_t MakingUtensil = 0;
  std::array<uint8_t, 6> ComputerSchedule{};  // 1..5
  uint8_t ComputerMaking = 0;
  // The making requests: a job of the player runs (set by the utensil
  // manager's replies); the maker's partner row (0 the player) and NPC id
  // that 64/1 and 64/2 carry; a request waits for its reply (the map takes
  // no clicks meanwhile; cleared at scene entry and with the session).
  uint32_t MakingInProgress = 0;
  uint32_t MakerRow = 0, MakerId = 0;
  uint8_t MakingReplyPending = 0;
  // Also the making panel's bonus bits: bits 0..3 shorten the making time
  // by 15, 2, 3 and 3 percent, as the production window reckons it.
  uint8_t FurnitureEffectBits = 0;
  bool FurnitureBitsCached = false;
  // A village job (kinds 1..5) or organisation work (1 recruiting, 2
  // making): the total experience and the level reached.
  struct TJobRecord {
    uint32_t JobExp = 0;
    uint8_t JobLevel = 0;
  };
  uint8_t VillageJobKind = 0;
  std::array<TJobRecord, 6> VillageJobs{};  // 1..5
  uint8_t WorkJobKind = 0;
  std::array<TJobRecord, 3> WorkJobs{};  // 1..2
  uint32_t JobStartTick = 0, JobDuration = 0;
  int32_t JobUnits = 0;
  uint8_t WorkerFigureCount = 0;
  uint32_t WorkerTick = 0;
  std::array<uint8_t, 3> VillageBytes{};
  struct {
    uint8_t Mode = 0;
    uint32_t Value = 0;
    uint8_t Byte = 0;
  } CityEditValues;
  uint8_t OrganRank = 0;
  // Set by the marriage lines of the community (45/1, 45/2, 45/3, 45/13).
  struct {
    uint32_t SpouseId = 0;  // 0: not married
    double WeddingTime = 0;
    uint8_t AnniversaryStage = 0;
  } MarriageInfo;
  uint32_t ProposerId = 0;
  uint8_t ProposalAnswer = 0;  // 1 accepted, 2 refused
  bool MakingFeather = false;

  // ---- effects, walking and routes. Fishing itself is the person's.
  bool WarpHidden = false, WarpEffectOn = false, TeleportPending = false, TeleportEffectOn = false;
  bool EscapeEffectOn = false;  // the role shows its escape when it leaves a fight
  bool AuraActive = false;
  std::unique_ptr<media::TLight> WarpLight, TeleportLight, AuraLight;
  uint32_t WarpStartTick = 0, TeleportStartTick = 0, AuraStartTick = 0;
  uint32_t WarpDuration = 0, TeleportDuration = 0, AuraDuration = 0;
  uint8_t FishingRodSlot = 0, FishingRodState = 0, HotSpringScene = 0, InHotSpring = 0, HotSpringPackState = 0;
  bool Camping = false;  // also known as HaloFlag (23/41)
  uint8_t GuestWar = 0;
  std::array<uint8_t, 2> DreamPillFlags{};
  uint8_t PotionFlag = 0;
  uint8_t CornerNoticeOn = 0;
  int32_t CornerNoticePic = -1;
  double CornerNoticeTime = 0;
  bool VehicleWalk = false;
  int32_t VehicleTargetX = 0, VehicleTargetY = 0;
  bool WalkReport = false;
  bool AutoWalk = false;
  // The flag 20/33 sets; while it is 1 NPC 38010 keeps its state at placement.
  uint8_t SpotlightFlag = 0;
  // ---- multi-scene routes and guided walking (routes.cpp). A route step
  // keeps its fields; its size is no wire format.
  struct TRoutePoint {
    uint16_t Scene = 0;
    int32_t X = 0, Y = 0;
  };
  struct TRouteStep {
    uint32_t Value = 0;  // the step's first word, not used by the walking
    uint16_t PointCount = 0;
    std::array<TRoutePoint, 11> Points{};  // 1..10
    uint16_t NpcIndex = 0;                 // map NPC to talk to at the end; 0 none
    uint8_t Kind = 0;                      // 2: through the door route to the last point
  };
  static constexpr int32_t kRouteSteps = 200, kRoutePoints = 10, kDoorRouteEntries = 100;
  std::array<TRouteStep, kRouteEntries> Route{};  // 1..200
  uint8_t RouteStepCount = 0, RouteStep = 0, RouteFirstPoint = 0;
  bool RouteActive = false, RouteByDoors = false, RouteWalkIssued = false, RouteNoAutoRequest = false,
       RouteRetry = false;
  uint16_t RouteTargetScene = 0, RouteWalkScene = 0;
  int32_t RouteTargetX = 0, RouteTargetY = 0;
  int32_t AutoWalkLastX = 0, AutoWalkLastY = 0;
  uint8_t AutoWalkStill = 0;
  // Where the walk-to-point order goes (also the mini-map frame's walk target).
  int32_t AutoWalkTargetX = 0, AutoWalkTargetY = 0;
  int32_t TeleportTalkIndex = 0;  // 1..9; 0 none
  int32_t PendingTalkNpc = 0;     // map NPC to talk to on the next 20/8; 0 none
  uint16_t GuideItemId = 0;
  // The door route of the current leg, entries 1..DoorRouteCount as 0..count-1.
  std::vector<seams::Navigation::DoorStep> DoorRoute;
  int32_t DoorRouteCount = 0;
  // 88/13 (also known as TPlayer.RevRoute and RevRouteList).
  void RevRouteTable(const net::BodyReader& body);
  void RevRouteStep(uint8_t step, uint8_t firstPoint);      // 88/14
  void RevRouteStepOnly(uint8_t step);                      // 88/17 (also known as RevRouteNext)
  void RevPendingTalk(uint8_t index);                       // 88/21 (also known as RevEventNpc)
  void StartRouteTo(uint16_t scene, int32_t x, int32_t y);  // 88/22
  void StepRoute();
  void TickRoute();
  void TickDoorRoute();
  void WalkToMapPoint(int32_t x, int32_t y);
  void TickAutoWalk();
  void StopWalking();
  void StopRoute();
  void ClearRoute();
  void WalkToNpc(int32_t index);
  void TeleportTalk();
  void AskGuideItem(uint16_t itemId);
  // Talks to map NPC 1..100 when it exists (and, with stateTest, its state
  // byte is neither 2 nor 4); false when nothing was done.
  bool TalkToMapNpc(int32_t index, uint8_t showMessages, bool stateTest);
  seams::TMusicState MusicState;  // also known as MusicMemory
  uint8_t PackRows = 0;           // also known as PackSize (23/136 kind 11)
  // The inn window's extra space, and a storage-space contract running
  // (23/136); the item pack's flag is items::PackOpen.
  uint8_t InnSpaceFlag = 0;
  uint8_t ContractActive = 0;
  std::array<uint8_t, 4> CutSceneFlags{};
  // The byte before channel 1, then channels 1..7 (a chat ban clears all eight).
  std::array<uint8_t, 8> ChatChannelsClosed{};
  std::array<uint8_t, 82> MenuFlags{};  // read by the money and vendor menus
  double LastRadioTime = 0;
  uint8_t AutoHealCount = 0;  // the auto-heal pills left (11/9)
  bool ScriptFlag = false;
  int32_t ScriptValue = 0;
  struct {
    uint8_t State = 0;
    uint16_t Word = 0;
  } DungeonState;
  std::array<uint8_t, 4> CityFlags{};
  // The points (35/4) and the mall's bonus (35/12, 35/13 and 35/14) as the
  // server last told them; both are cleared at every scene entry.
  int32_t PointBalance = 0, GiftBalance = 0;
  // A balance the points scene held back; the next film that plays on in
  // the game shows it.
  uint8_t PointsNoticePending = 0;
  int32_t PointsNoticeValue = 0;
  std::string ChatLog;  // the collected lines, each ending in CR LF
  int32_t ChatLogChars = 0, ChatLogSavedChars = 0;
  double ChatLogSaveTime = 0;
  bool SaveChatMessage = false;
  uint16_t PlayerUtensilInUse = 0;
  uint16_t ClickTarget = 0;  // map NPC 1..100 walked to from afar
  // ---- states the timed-effect strip shows, set by their owners' messages
  bool HourglassOn = false;
  uint8_t HourglassSlots = 0;  // bits 0..4 production slots 1..5 sped up, bit 5 an effect still unused
  uint8_t ForageState = 0;
  bool MercenaryOn = false;
  bool CastleWarOn = false;
  uint8_t Item34210State = 0;
  bool Item34210Forbid = false;
  bool CastleWarEntry = false;
  net::MapItemUse PendingItemUse;  // what the last 23/144 carried

  // ---- further per-scene values the scene reset clears
  uint8_t ExpressFlag = 0, ItemSearchFlag = 0;
  uint16_t ParkedPartnerScene = 0, ParkedPartnerNpc = 0;

  // ---- the scene step and the timed effects over the player
  // (player_scene.cpp, player_effects.cpp, rocket_firework.cpp)
  // Once per frame from the scene draw: leaves a seat walked out of, bobs and
  // shades the player in the water scenes, draws the figure, then the effects.
  void DrawInScene() override;
  // 23/38: the aura runs 60 s; each one received while it runs adds 60 s.
  void StartAura();
  // 23/148 over the local player or, by the manager's table, another player
  // in view; an unknown id is ignored. Also known as RevPartnerReport.
  void RevRocketFirework(actors::THumManage* others, uint32_t id, uint8_t kind, uint8_t burst);
  // The GPS window's teleport (false) and the scene change after its request
  // (true): the request 74/2 goes 1500 ms after the start, the effect ends at
  // 6000 ms.
  void BeginTeleportEffect(bool arrival);
  // The transmission window's warp, whose request goes 1500 ms after the
  // start; the figure is hidden from 900 to 4800 ms.
  void BeginWarpEffect();
  void DrawWarpEffect();
  void DrawTeleportEffect();
  // Also known as TPlayer.DrawAura: that name is the person's own aura
  // layer (THuman.DrawAura), which the figure draw calls.
  void DrawTimedAura();
  void DrawFightLight();
  // The castle count at (400, 50) while the person's castle flag is set.
  void DrawCountdown();
  // The New-Year count 1..9 at (400, 250), outside fights and mini-games;
  // the scene draw calls it.
  void DrawNewYearCountdown();
  // The GPS window's arrival flag; only the teleport effect reads it.
  bool TeleportArrival = false;

  // ---- fishing and hot springs (fishing.cpp). Fishing, FishSpot and
  // FishState are the person's; FishingRodSlot and FishingRodState are set
  // by the item use before StartFishing.
  void StartFishing();
  // The bag's rod: its level and bag slot are taken unless fishing already,
  // then StartFishing.
  void StartFishing(uint8_t rodLevel, uint8_t bagSlot);
  // Also the stop 23/54, and the fishing pose ends. ClearFishing alone where
  // the caller sends the stop; PutRodAway ends the fishing pose.
  void StopFishing();
  void ClearFishing();
  void PutRodAway();
  void CheckHotSpringScene();                          // on 5/4
  void TrackHotSpring();                               // every frame
  void LeaveHotSpring();                               // 23/121 (also known as RevLeaveZone)
  void RevHotSpringPack(const net::BodyReader& body);  // 5/16 (also known as RevHotSpringTime)
  // The walk-grid index (path cell + 1) of the player's position, and its
  // byte (an obstacle outside 1..900).
  TPoint OwnCell() const;
  uint8_t OwnCellValue() const;

  // ---- timed effects and their notices (timed_effects.cpp). CloverOn and
  // ExpPotionKind are the base player's.
  struct TTimedEffect {
    uint16_t EffectId = 0;
    double Seconds = 0;  // remaining
  };
  static constexpr int32_t kTimedEffectSlots = 30;
  static constexpr double kTimedEffectCap = 864000;  // ten days, in seconds
  bool DreamPillOn = false;
  uint8_t ExpBonusState = 0;
  bool RecordPointSaved = false;
  std::array<TTimedEffect, kTimedEffectSlots + 1> TimedEffects{};  // 1..30
  std::array<double, kTimedEffectSlots + 1> TimedEffectStamp{};    // 1..30
  uint8_t TimedEffectCount = 0;
  double TimedEffectTick = 0;
  // The same handlers are also known as RevLuckyCloverTime, RevProtection,
  // RevExpBonusTime, RevExpPotionTime, RevSwitch, RevRelaxResult and
  // RevRevival, in this order.
  void RevClover(uint8_t state, uint32_t minutes);     // 5/15
  void RevDreamPill(uint8_t state, uint16_t minutes);  // 74/3
  void RevExpBonus(const net::BodyReader& body);       // 5/14
  void RevExpPotion(const net::BodyReader& body);      // 5/17
  void RevRecordPoint(uint8_t r);                      // 5/21
  void RevRest(uint8_t r);                             // 5/22
  void RevTimedEffects(const net::BodyReader& body);   // 66/1, 66/2
  // Once a second while the list holds entries: each remaining time counts
  // down by the time since its stamp, kept within 0..864,000 s.
  void TickTimedEffects();

  // ---- the overlays over the player (player_overlay.cpp)
  // After the base lines: the village job, the organisation work, feather
  // making and the fishing skill.
  void DrawInfo(int32_t dx, int32_t dy, uint8_t side) override;
  // Called by the walk orders before the player moves: each sends its quit
  // request (39/50, 39/51) only while its work runs.
  void QuitVillageJob();
  void QuitWorkJob();
  void DrawFeatherMaking();

  // ---- keyboard walking, the reach test and the posing turn (key_walk.cpp)
  // The walk towards the target the arrow keys set (also known as
  // WalkToTarget): what holds the player ends first, then its refusals.
  void WalkByKeys();
  // Whether a path from the player ends in the cell of map point (x, y); the
  // path is emptied and the player stays either way.
  bool CanWalkTo(int32_t x, int32_t y);
  // A posing player turns towards the screen point (also known as FacePoint).
  void TurnPoseTo(int32_t x, int32_t y);
  // Off the seat: 23/56 goes with the seat's utensil, then both are cleared.
  void StandUp();
  // ---- seats and the NPC rest (furniture_seats.cpp)
  // 23/73: the human sits on the utensil (item a, utensil b) in mode d; c a
  // party member's id from the body.
  void SitOnUtensil(actors::THuman& human, uint16_t itemId, uint16_t utensilId, uint32_t c, uint8_t d);
  // A click on a map NPC while holding an item of type 117: 23/73 with its index.
  void StartNpcRest(uint8_t npcIndex);
  void EndNpcRest();
  // Every frame: the NPC is clicked again every 190 s.
  void TickNpcRest();
  bool IsMusicScene(uint16_t scene) const { return scene == 10118; }
  // The seasonal event runs (20/54): its scene plays its own music.
  uint8_t FestivalFlag = 0;
  // The music byte 1..3 of the event record a fight was started from.
  uint8_t FightMusicByte = 0;
  uint16_t SeatUtensil = 0;  // the seat's utensil while Seated
  uint8_t FeatureLock = 0;   // while set, many features refuse

  // ---- the status record's values kept for other uses (state_records.cpp)
  uint8_t StatusByte54 = 0, StatusByteTail = 0;
  uint16_t StatusWordTail = 0;
  uint32_t StatusValue59 = 0, StatusValueTail = 0;
  // Zeroed by every whole status record; no reader yet.
  std::array<int32_t, 4> StatusCleared{};
  uint8_t StatusFlag = 0;
  // 8/1: the attribute flag, sent only in a body of exactly 12 bytes.
  bool AttributeFlag = false;
  // 38/1: the army rank's experience (its handler RevPlayerCounter is also
  // known as RevArmyExp).
  int32_t ArmyExp = 0;
  // 19/2: the active partner walks back to the player and vanishes there;
  // in a fight the partners are only hidden. Nobody is active afterwards.
  void RevPartnerRecall();

 protected:
  // The partner at the home's making job.
  bool IsWorkingPartner(int32_t row) const override;

 private:
  void SetAutoPlayDefaults();
  void EndWalkReportOutsideCity();
  void LeaveSeatOutsideArea();
  void DrawInWater();
  void DrawOwnFigure();
  void DrawVillageJob();
  void DrawWorkJob();
  void DrawJobLines(const std::string& label, const TJobRecord& job);
  void DrawJobBar(int32_t step);
  void DrawFishingSkill();
  void BeginFishing();
  // The rod's bag cell takes the busy state; 0 clears only the fishing mark.
  void MarkRod(uint8_t state);
  void DrawSkillLines(const std::string& name, const TSkillRecord& skill, uint8_t maxLevel);
  // Seat, fishing, resting, digging, the piano (unless keepPiano) and the
  // furniture in use, left in that order.
  void EndWhatHoldsThePlayer(bool keepPiano);
  // The walk-grid cells of the position and the target; true when a walking
  // player stands on a cell that blocks it (the current leg is kept).
  bool StuckWhereItStands();
  void SearchKeyWalk();
  bool NearPoint(int32_t x, int32_t y) const;
  bool PlanDoorRoute(uint16_t toScene);
  void GiveRouteWalkOrder(int32_t x, int32_t y);
  void EndRouteWithRequest();
  void ClearRouteTarget();

 public:
  // Slot 8: the bag's stall marks cleared, then the base's close.
  void CloseItemStall() override;

  // ---- gold, marks and the mall bonus as the server changes them
  // (gold_marks.cpp). Gold and bonus stay within 0..9,999,999: an amount
  // that would leave that answers false and changes nothing. A change of
  // gold shows in the bank money window.
  bool AddGold(int32_t amount);
  bool TakeGold(int32_t amount);
  bool AddBankGold(int32_t amount);
  bool TakeBankGold(int32_t amount);
  // 26/4 and 29/4: the carried and the banked gold as the server holds them
  // (also known as RevMoney and RevBankMoney).
  void RevGold(const net::BodyReader& body);
  void RevBankGold(const net::BodyReader& body);
  // 24/6: records of index, mark id and count. Index 0 counts; an index above
  // 200 ends the list there and MarksChanged stays as it was.
  void RevMarkList(const net::BodyReader& body);
  // 24/7: pairs of index and value; index 0 is no digit and is skipped.
  void RevMarkDigits(const net::BodyReader& body);
  // 35/13 and 35/14 (also known as GainBonus and LoseBonus).
  bool AddBonus(int32_t amount);
  bool TakeBonus(int32_t amount);
  // 0 idle; 1, 2 or 3 while a web-sale request (23/44, 23/42, 23/43) waits
  // for its answer; the windows send nothing further meanwhile.
  uint8_t WebSaleState = 0;
  // Set when a vehicle request (15/14) goes out, cleared by its answer.
  uint8_t VehicleRequestPending = 0;
  // The bag slot and item a vehicle request (15/14) or a vehicle item's use
  // (15/10) carries (also known as the vehicle manager's request slot and
  // request item id).
  uint8_t VehicleItemSlot = 0;
  uint16_t VehicleItemRequested = 0;
  // The bag slot of the vehicle item ridden (VehicleBagSlot).
  uint8_t RiddenBagSlot = 0;
  // The car park window's next request body (TParkForm.ParkRequest), read
  // by the senders of 23/92 and 23/93.
  std::string ParkRequest;
  // Resting with a map NPC (23/73 sent): the NPC's index 1..100 and the
  // date-time of the last click on it.
  bool NpcRestOn = false;
  uint8_t NpcRestIndex = 0;
  double NpcRestTime = 0;
  // The walk-grid index of the water or shore cell picked for boarding or landing.
  int32_t LandingX = 0, LandingY = 0;
  // At the shore: the first bag slot whose vehicle item boards a water
  // vehicle now (class 2, a seat for every rider, not worn out, not the
  // vehicle ridden, not out already); 0 none.
  int32_t BoardingItemSlot() const;

  // ---- the training table the server keeps for the player (entries
  // 0..50, furniture_seats.cpp). The server's whole-table report carries
  // the entries in order from its offset 3; a short one leaves the rest.
  std::array<uint8_t, 51> TrainingTable{};
  void RevTraining(std::string_view entries);

  // ---- the making panel (making_panel.cpp)
  int32_t MakingJobNo = 0;        // the utensil manager's job 1..5; 0 none
  double MakingStart = 0;         // date-time the current stretch began
  int32_t WorkingPartnerRow = 0;  // 1..10; 0: the player makes the items himself
  uint32_t WorkingPartnerId = 0;
  uint8_t WorkingPartnerRoom = 0;
  int32_t MakingTotalSeconds = 0, MakingLeftSeconds = 0;
  // Once per frame after the house-room passes: the job's panel under the
  // player while no partner works for him; the two times are kept either way.
  int32_t DrawMakingPanel();
  // The same panel under the working partner.
  void DrawMakeThingPanel(actors::THuman& partner);
  // The follower draw's last step: the panel over partner row 1..10 while it
  // works for the player in his own house and in his room.
  void DrawWorkingPartnerPanel(int32_t row);

  // ---- the person's hooks for the riding and bag messages
  actors::TThing* BagSlot(int32_t slot) override;
  uint32_t PetLookNo(uint8_t petType) const override;

  // ---- marks (marks.cpp): MarkTable entries 1..200 with a count each, and
  // one flag per flag number 1..4000 in MarkFlags
  uint16_t FindMark(uint16_t markId) const;  // 0 when absent
  uint8_t MarkCount(uint16_t markId) const;
  uint16_t FreeMarkEntry() const;
  // The entry, or 0 when refused: past 255 units, a 201st mark, removing
  // more than held. A refusal changes nothing.
  uint16_t AddMark(uint16_t markId, uint8_t n);
  uint16_t RemoveMark(uint16_t markId, uint8_t n);
  uint16_t ClearMark(uint16_t markId);  // also known as DeleteMark
  uint8_t GetMarkDigit(uint16_t flag) const;
  // 24/5 with the matching notices. A flag number outside 1..4000 changes
  // nothing; a value above 1 counts as 0.
  void ChangeMark(uint16_t flag, uint8_t value);
  bool Mark13001Set() const;
  // The main partner's own mark, sent once as [24, 6, mark id, 1] straight
  // into the send queue; false when there is none to report.
  bool ReportPartnerMark();

  // ---- partner, fight and capture helpers (fight_helpers.cpp)
  uint16_t CaptureNpcId = 0;    // may be captured in this fight; 0 none
  uint16_t CaptureAskedId = 0;  // last asked about
  // The capture question waiting for its one answer: its number, 0 none.
  uint32_t CaptureQuestion = 0;
  // The open question of the question window; 0 none.
  uint8_t QuestionKind = 0;
  // The figures of a partner walking away or coming (25/8) and the second
  // such figure (25/14).
  std::unique_ptr<actors::THuman> LeavingFigure, ArrivingFigure;
  uint8_t LeavingFigureMode = 0, ArrivingFigureMode = 0;
  void AskCapture(uint16_t npcId);
  // 87/11: an NPC the table does not know is ignored (also known as
  // RevSightseeQuestion).
  void RevCaptureTarget(uint16_t npcId);
  void RevLeavingFigure(uint32_t npcId, uint8_t mode);   // 25/8
  void RevArrivingFigure(uint32_t npcId, uint8_t mode);  // 25/14
  void TickLeavingFigure();
  void TickArrivingFigure();
  // who 1 the player, otherwise partner row 1..10. FightValues are
  // FightRecord.Ints (0 the player's), FightTargets FightByte and
  // PartnerFightBytes.
  int32_t GetFightValue(uint8_t who, int32_t row) const;
  void SetFightTarget(uint8_t who, uint8_t value, int32_t row);
  void ClearFightTargets();
  bool FightTargetTaken(uint8_t who, uint8_t value, int32_t row) const;
  bool IsAutoFightOn() const;
  // The battle bar's rows of the player and of each partner present, with
  // their automatic-fight option while remote automatic play runs.
  void RefreshBattleHeads();
  // Number 0 the player's record, else the partner's of that number; zeroed
  // when no partner has the number.
  RecAutoFightSet GetAutoFightSet(uint8_t number) const;
  // Row 0 the player's record, a partner row 1..10 that row's; zeroed for
  // any other row.
  RecAutoFightSet AutoFightSetOfRow(uint8_t row) const;
  // 23/231: mode 1 the player's, mode 2 the partner's of that id (also known
  // as RevStatChange).
  void RevEquipSnapshot(uint32_t id, uint8_t mode);
  bool KnowsSkill14023() const;
  bool IsTrainingScene() const { return false; }
  void CancelReturnItem();

  // ---- automatic wandering, the status texts, the fight hold and the
  // fight-leaving items (auto_play.cpp). AutoPlay.On is the running flag,
  // AutoPlay.Byte the wander step 1..8.
  void StartAutoPlay();  // 23/39
  void StopAutoPlay();
  void WanderStep();
  void DrawStatusTexts();
  void DrawAutoPlayPanel();                     // while remote play runs with setting 11
  void SetFightHold(uint8_t state, uint8_t n);  // 11/7
  void TickFightHold();
  void ConfirmLeaveFight();
  void CancelLeaveFight();
  void ConfirmReturnItem();
  uint8_t LeaveFightSlot = 0;  // item 34164; also known as RoyaleTicketSlot
  uint8_t ReturnItemSlot = 0;  // item 33030; also known as FightItemSlot
  bool ReturnItemUsed = false;

  // ---- notices, refusals and countdowns (notices.cpp). The countdowns use
  // the person's fields: New-Year CountdownOn, CountdownValue, CountdownTime;
  // castle CastleFlag, CastleValue, CastleTime.
  bool CityUnderAttack = false;
  // No message of the tree sets it yet: the action block (its low byte
  // refuses the function buttons).
  uint32_t ActionBlock = 0;
  bool CityMapHold = false;
  uint32_t CityMapHoldTick = 0;
  // The earthquake's screen shake: the flag with its start tick, and the
  // counter the map steps by 5. No message ends it, so it stops by itself
  // kShakeMs after its start.
  static constexpr uint32_t kShakeMs = 2000;
  bool ShakeOn = false;
  uint32_t ShakeStart = 0;
  uint8_t ShakeCounter = 0;
  void StartShake();
  bool ShakeRunning();
  // Set by the fight manager at the end of a fight, shown once.
  bool LevelUpPending = false, PlayerLevelledUp = false, PartnerLevelledUp = false;
  // The first-talk flag: a click on the active partner greeted the leader once.
  bool PartnerGreeted = false;
  uint8_t LevelUpPartnerRow = 0;
  void ClearLevelUpPending();
  // The fight results count lost experience (kind 5) and merit gained or lives
  // lost (kind 6); kinds 0..7.
  std::array<int32_t, 8> EventCounters{};
  void RaiseEventCounter(uint8_t kind, int32_t by);
  void RevPackRows(uint8_t rows);      // 5/34 (also known as RevBagSize)
  void RevMastery(uint16_t value);     // 5/33 (also known as RevValue16)
  void RevCityAttack(uint16_t value);  // 92/31
  void StartNewYearCountdown(int32_t count);
  void PlayFireworks();  // 23/151
  void RevExperienceGained(const net::ExperienceGained& gained);
  void TickCountdown();
  void TickNewYearCountdown();
  void TickCityMapHold();
  void DrawCornerNotice();
  // The corner notice shown with a picture for its 3000 ms (the fight's "MissionFail").
  void ShowCornerNotice(int32_t picture);
  void ShowLevelUp();
  // ---- partner class values and readiness (partner_class_stats.cpp).
  // PartnerClassStats is also known as PartnerAffinity.
  // 100/1: records 1..9 from the body's byte 1 on, as far as it reaches.
  void RevPartnerClassStats(const net::BodyReader& body);
  // 100/2 [2, K, v, c, show]: value K of kind c, at most 100; show 1 tells a change.
  void RevPartnerClassStat(const net::BodyReader& body);
  // Value K (1..12) of the partner kind of an NPC id; 0 for another id.
  uint8_t PartnerClassStat(uint32_t npcId, uint8_t k) const;
  // A partner out of lives or disliking its owner (80 or more) stays out of
  // the fight; show tells why.
  bool PartnerCannotFight(int32_t row, bool show) const;
  // Also known as CheckFreeToAct: the function bar's service request may go.
  bool IsFreeForAction() const;
  // The function bar's eighth button: 23/122 when the player is free.
  void RequestService() const;
  // Scene 12002 while the event manager's stage byte is 2.
  bool InPartnerEventScene() const;

  // ---- local player services (player_services.cpp)
  // 45/7: the proposal question, asked when the proposer is in view and the
  // speaking map NPC is one of 1..100. Its answers send 45/3.
  void RevProposal(uint32_t proposerId, uint16_t npcNumber);
  void AcceptProposal();
  void RefuseProposal();
  // 45/11 (also known as RevWedding and RevWeddingNews) and 45/15 (also
  // known as RevWeddingAnnounce).
  void RevMarried(uint32_t id1, uint32_t id2);
  void RevWeddingNotice(uint32_t id1, uint32_t id2);
  // SaleGold stays within 0..2,000,000,000: an amount that would leave it
  // answers false and changes nothing. AddSaleGold is also known as
  // AddSecondMoney.
  bool AddSaleGold(int32_t amount);
  bool TakeSaleGold(int32_t amount);
  // 53/9: the NPC's collection key is owned; 53/10: pairs of a group and its
  // eight key bits. Keys outside 1..3500 are skipped; the collection window
  // is filled again after either. Also known as RevCollectNpc and
  // RevFightEvent9, RevCollectFlags and RevFightEvent10.
  void RevCollectionEntry(uint16_t npcId);
  void RevCollectionBook(const net::BodyReader& body);
  // The NPC table indexes of the owned keys 1..3500 in key order.
  std::vector<uint16_t> CollectionEntries() const;
  // Line-up places 1..4; 0 answers none.
  uint8_t FreeLineupPos() const;
  uint8_t LineupPos(uint8_t row) const;
  uint8_t LineupRowOfNpc(uint32_t npcId) const;
  // The partner stall's marks of rows 1..4 cleared and its window emptied.
  void ClearPartnerStallRows();
  // TEquip.Clear on main slot 1..6, or extra slot 1..12, of partner row
  // 1..10. A row without a partner or a slot outside faults.
  void ClearPartnerEquip(uint8_t row, uint8_t slot);
  void ClearPartnerExtraEquip(uint8_t row, uint8_t slot);
  // Once a frame: the far map NPC is clicked again once the walk to it is over.
  void RetryClickTarget();
  // The pressed map point with pointer mode 20: the target item waited for
  // is used there (23/144), outside a fight and off the piano.
  void UsePendingItem(TPoint mapPoint);

  // ---- the chat log (chat_log.cpp): collected lines appended as one block
  // to user\chat\<name>_<yyyymmdd>.txt.
  platform::FileSystem* ChatLogFiles = nullptr;
  // The day file last appended to: it exists, so its next block needs no look-up.
  std::string ChatLogWrittenPath;
  // The chat window's line: kept (without line breaks) while logging is on.
  void AddChatLine(const std::string& big5);
  void AddChatChars(int32_t n);
  // frameClock: milliseconds of the frame step's clock.
  void CheckChatLogTime(uint32_t frameClock);
  // Scene entry: what was collected is written first, then the count starts anew.
  void ResetChatLog();
  // False when nothing could be written; the lines stay for the next try.
  bool WriteChatLog();

  // ---- the frame's steps of the local player (player.cpp)
  // The hot-spring water under the player, then the guided walks (the route
  // tickers and the walk-to-point order).
  void FrameChecks();
  // The far NPC clicked again, and the chat log's time check.
  void PeriodicSteps();
  // The player's own click or arrow key ends a guided walk (the input
  // routing's StopWalking, not the route's); with none running nothing
  // changes, so a held arrow keeps its walk.
  void EndGuidedWalk();

  // ---- what the folders above the player read and set that nothing in the
  // player changes yet: each keeps its default in the running program.
  // The remembered-password field: memory only; empty is the explicit "no
  // password" state.
  std::string AccountPassword;
  int32_t LastScene = 0;  // the scene the last scene entry recorded
  // The row of the current partner: the main partner the server last sent
  // into the fight (19/4), the one that follows, fights and trains; the
  // ridden row is apart.
  uint8_t CurrentPartnerSlot() const { return MainPartnerRow; }
  // The hide-scene flag a server message sets: no scene is drawn.
  bool SceneHidden = false;
  // Riding a vehicle: seated on it (a parked one is not used).
  bool UsingVehicle() const { return VehicleState == 2; }
  // Either of the two event flags.
  bool EventRunning() const { return EventFlag1 != 0 || EventFlag2 != 0; }
  bool Busy = false;  // the busy flag the blocking-window test reads
  // Set by 88/2, cleared by 88/3 (also known as the activity flag): a stage
  // event holds the player; leaving the party team ends it.
  bool StageEventOn = false;
  // The supply tick's state.
  TAutoPlayState AutoPlayFlags;
  // Each partner row's skill switches of its slots 1..6.
  std::array<std::array<uint8_t, 7>, kPartnerRows + 1> PartnerSkillSwitches{};
  // What the main form's input routing tests before a click or a key walks:
  // the production count, the utensil job, the move lock, either item-use
  // lock, the photo book, the piano-seat / photo-book / guide-book / story
  // flag, and the story lock.
  int32_t ProductionCount = 0;
  bool UtensilJobState = false, MoveLock = false, ItemUseLocked = false, PhotoBookOpen = false, SeatedOrReading = false,
       StoryLock = false;
  // The developers' star display: the star sky shows stars 1..28 as owned
  // (the developer menu's "星座開" flips it); cleared at every scene entry.
  uint8_t ShowAllStars = 0;
  // The castle-siege state byte (70/2), and the siege's fight wait: seconds
  // to wait from a date-time while On.
  uint8_t CastleSiegeState = 0;
  struct {
    bool On = false;
    uint32_t Seconds = 0;
    double Start = 0;
  } FightWait;
  // The developer panel's figure number and its two test values 0..10.
  uint16_t DeveloperFigureNo = 0;
  std::array<uint8_t, 2> DeveloperTestValues{};
  // The own online state the community window's state boxes choose (0
  // online, 1 away, 2 busy), which the own member row shows.
  uint8_t OnlineState = 0;

 protected:
  // ---- the partner rows' hooks (partner_rows.cpp)
  bool ParkedHere(uint32_t npcId) const override;
  void SeatMainPartner(const actors::TFollowNpc& partner) override;
};

// The person as the local player's class, by its class tag; null for any other.
inline TPlayer* AsPlayer(actors::TSpritePerson* p) {
  return p && p->Class() == actors::TPersonClass::Player ? static_cast<TPlayer*>(p) : nullptr;
}

}  // namespace player
