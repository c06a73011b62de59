#pragma once
// The local player (TPlayer), its partners and mounts, as the widgets, the
// game tables, the sound, the road's messages and the scene entry see it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"
#include "net/messages/feature_messages.h"
#include "net/messages/road_records.h"

namespace seams {

// Where the music was in the last two resuming scenes (the player's
// MusicState, also known as MusicMemory); only the music code reads it.
struct TMusicState {
  uint16_t LastScene = 0;
  int32_t LastPosition = 0;
  uint16_t SecondLastScene = 0;
  int32_t SecondLastPosition = 0;
};

class LocalPlayer {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~LocalPlayer() = default;

  // ---- identity and account
  virtual uint32_t Id() { return 0; }  // the login id; also known as PlayerId
  virtual void SetId(uint32_t /*id*/) {}
  // also known as the player's account id number
  virtual int32_t AccountNo() { return 0; }
  virtual void SetAccountNo(int32_t /*no*/) {}
  virtual void SetAccountName(const std::string& /*big5*/) {}
  // also known as the remembered-password field. Held in memory only; an empty
  // text is the explicit "no password" state.
  virtual std::string AccountPassword() { return {}; }
  virtual void SetAccountPassword(const std::string& /*password*/) {}
  virtual std::string PlayerName() { return ""; }  // Big5
  virtual void SetName(const std::string& /*big5*/) {}

  // ---- looks and equipment
  virtual uint8_t BodyKind() { return 0; }
  virtual void SetLookLoaded() {}
  virtual void SetLooks(const net::PlayerLooks& /*looks*/) {}
  // Splits both decimal look codes into the 45-byte look pattern (positions 1 and 5).
  virtual void SetLookCodes(uint32_t /*first*/, uint32_t /*second*/) {}
  virtual void SetEquip(uint8_t /*kind*/, uint16_t /*itemId*/, int32_t /*icon*/) {}
  virtual void SetSecondEquip(uint8_t /*position*/, uint16_t /*itemId*/, uint8_t /*kind*/, int32_t /*icon*/) {}
  virtual void SetWorldValues(uint16_t /*value*/, uint8_t /*byteA*/, uint8_t /*byteB*/) {}
  virtual std::string ProfileText() { return {}; }
  virtual void SetProfileText(const std::string& /*big5*/) {}
  // The five profile settings bytes, the first one first.
  virtual std::array<uint8_t, 5> ProfileSettings() { return {}; }
  // Values 2 to 5 of the profile settings.
  virtual void SetProfileSettings2To5(const std::array<uint8_t, 4>& /*values*/) {}
  // Four bytes cleared, the 45-byte look block set to 4.
  virtual void ResetLook() {}

  // ---- state
  virtual uint8_t FightState() { return 0; }  // non-zero while in a fight
  virtual bool PlayerInFight() { return false; }
  virtual bool InRobotForm() { return false; }
  virtual bool IsSwimming() { return false; }
  // Transformation byte 0 and standing on a cell of kind 2.
  virtual bool PlayerCanTalkToSelf() { return false; }
  // 205 maximum HP, 206 maximum SP (THuman.GetAttr)
  virtual int32_t GetAttr(int32_t /*attribute*/) { return 0; }
  virtual bool HasPartner() { return false; }
  virtual int32_t PartnerAttr(int32_t /*attribute*/) { return 0; }
  virtual uint8_t InTown() { return 0; }  // the in-town byte
  // Id of the utensil the player uses (UtensilInUse), 0 for none.
  virtual uint16_t UtensilInUse() { return 0; }

  // ---- account balances
  virtual void SetPoints(int32_t /*points*/) {}
  virtual bool HasMark(uint16_t /*markId*/) { return false; }
  // The player's own points display and its value.
  virtual void ShowOwnPoints(int32_t /*points*/) {}
  virtual void SetMallBonus(int32_t /*bonus*/) {}
  // False when the bonus would pass its limit or the player holds too little.
  virtual bool GainBonus(int32_t /*amount*/) { return false; }
  virtual bool LoseBonus(int32_t /*amount*/) { return false; }

  // ---- scene and place
  virtual uint16_t Scene() { return 0; }  // also known as SceneNumber, PlayerScene
  virtual void SetScene(uint16_t /*scene*/) {}
  virtual void SetPreviousScene(uint16_t /*scene*/) {}
  virtual void SetLastScene(int32_t /*scene*/) {}
  // Current place number; 10701 blocks window toggling.
  virtual uint16_t PlaceNumber() { return 0; }
  virtual uint8_t HouseMode() { return 0; }
  virtual void SetHouseMode(uint8_t /*mode*/) {}
  // Places at the map pixel, target := position, standing.
  virtual void SetPosition(int32_t /*x*/, int32_t /*y*/) {}
  virtual void SetMapPosition(int32_t /*x*/, int32_t /*y*/) {}
  virtual void SetMoveTarget(int32_t /*x*/, int32_t /*y*/) {}
  virtual void InitSpeed() {}
  virtual void ArmArrivalLight() {}
  virtual void PlaceWithPartners(int32_t /*x*/, int32_t /*y*/) {}
  virtual bool Moving() { return false; }
  virtual void ClearPath() {}
  virtual void ResumeGuideTarget() {}
  // The 11 entries of the position history take the current position.
  virtual void FillPositionHistory() {}

  // ---- what the map reads and moves
  // The home kind: 5 makes scene 10000 load map 10186, below 5 chooses the
  // background of scene 10000.
  virtual uint8_t HomeKind() { return 0; }
  virtual void ClearMapLoaded() {}
  virtual TPoint MapPosition() { return {}; }  // MapX, MapY
  virtual TPoint ScreenPoint() { return {}; }  // ScreenX, ScreenY
  virtual void ShiftScreenPoint(int32_t /*dx*/, int32_t /*dy*/) {}
  virtual TPoint LastStep() { return {}; }  // StepX, StepY
  virtual void SetLastStep(TPoint /*step*/) {}
  // The screen shake: its flag and its counter, stepped by 5.
  virtual bool Shaking() { return false; }
  virtual uint8_t ShakeCounter() { return 0; }
  virtual void SetShakeCounter(uint8_t /*counter*/) {}

  // ---- walking
  // The action code; the fight's action report carries it.
  virtual uint8_t Action() { return 0; }
  // The facing of the walk, byte 2 of the walk report (where the reports are
  // described also known as its action byte).
  virtual uint8_t WalkFacing() { return 0; }
  virtual net::MapPoint MoveTarget() { return {}; }
  // The state byte the move check byte is computed with.
  virtual uint8_t MoveCheckState() { return 0; }
  // Stops where it is when walking and answers with 6/2.
  virtual void HaltWalk(uint8_t /*mode*/) {}
  // AutoWalk (also known as WalkToPending): a walk-to order is under way; a
  // manual walk clears it.
  virtual bool AutoWalk() { return false; }
  virtual void SetAutoWalk(bool /*on*/) {}
  // WalkReport (also known as LegMessages): the mover sends 6/1 at every leg
  // instead of the walk command.
  virtual bool WalkReport() { return false; }
  virtual void SetWalkReport(bool /*on*/) {}
  // WalkLocked (also known as HaltByte): non-zero blocks walking.
  virtual uint8_t WalkLocked() { return 0; }
  // TargetOnlyMode: a walk only stores its target.
  virtual bool TargetOnlyMode() { return false; }
  // CancelOrgSelection and CancelOrgSelection2; each sends only when set.
  virtual void CancelOrgSelections() {}
  // What a walk in the home ends: the utensil in use (23/56), the piano, the
  // furniture worked at (23/72).
  virtual void ReleaseUtensil() {}
  virtual bool PianoPlaying() { return false; }
  virtual void StopPiano() {}
  virtual void LeaveFurniture() {}
  // ---- boarding and leaving a water vehicle at the shore
  // 1 after a vehicle request was sent, until the server answers.
  virtual bool VehicleRequestPending() { return false; }
  // The first bag slot 1..50 whose vehicle item boards a water vehicle now
  // (class 2, seats for the riders, not worn out, not already out); 0 none.
  virtual int BoardingItemSlot() { return 0; }
  // The request pending, its slot and item noted: what 15/14 carries.
  virtual void RequestVehicle(int /*slot*/) {}
  // The bag slot holding the item of the vehicle ridden; 0 none.
  virtual int RiddenVehicleSlot() { return 0; }
  // Landing from the ridden water vehicle at the shore: the vehicle item's
  // bag slot is held and 15/10 asks to land. (The bag's use of a vehicle item
  // is KP_TTrafficManage.UseVehicleItem, reached without this seam.)
  virtual void UseVehicleItem(int /*slot*/) {}
  // The walk-grid index of the water or shore cell picked (LandingX, LandingY).
  virtual void SetLanding(int32_t /*i*/, int32_t /*j*/) {}

  // ---- team and pose
  virtual uint8_t TeamRole() { return 0; }  // 1 leader, 2 member
  virtual uint32_t TeamLeaderId() { return 0; }
  virtual bool IsTeamMember(uint32_t /*id*/) { return false; }
  // The team of the player linked by 13/7 (0 for none).
  virtual void SetLinkedTeamId(uint32_t /*id*/) {}
  virtual bool InPose() { return false; }
  // The pose the player starts, sent with 32/2.
  virtual uint8_t PoseByte() { return 0; }
  virtual void EndPose() {}

  // ---- what a scene change starts and clears
  virtual uint16_t FuelItem() { return 0; }
  virtual bool WarpEffectFlag() { return false; }
  // The player's own role shows the escape effect when it leaves a fight.
  virtual bool EscapeEffectFlag() { return false; }
  virtual bool TeleportEffectFlag() { return false; }
  virtual void BeginWarpEffect() {}
  virtual void BeginTeleportEffect(uint8_t /*a*/, uint8_t /*b*/) {}
  // Team role byte and the team block (leader, members, count).
  virtual void ForgetTeam() {}
  // The flag byte the chat input bars test.
  virtual void ClearChatBarFlag() {}
  virtual void FreeSceneObjects() {}
  // KP_TTrafficManage.Reset (also known as ResetVehicles).
  virtual void ResetVehicles() {}
  virtual void RevPlayerCounter(int32_t /*value*/) {}

  // Entering the world (5/4). StopFishing clears the rod's busy mark and the
  // fishing state and sends nothing: the handler sends the one fishing stop.
  virtual void StopFishing() {}
  // TPlayer.StopFishing as the bag asks for it: the stop 23/54 goes, then the
  // same clearing.
  virtual void QuitFishing() {}
  // TPlayer.CheckHotSpringScene (on 5/4) and TPlayer.LeaveHotSpring (23/121).
  virtual void CheckHotSpringScene() {}
  virtual void LeaveHotSpring() {}
  // The rest of the entry: the entry time, the pointer, the scene flag, the
  // first entry after a login, the event manager's scene refresh and the
  // home furniture bits.
  virtual void EnteredWorld() {}
  // The current action row, reported with the action byte by 11/7.
  virtual uint8_t ActionRow() { return 0; }
  // 1 or 199 while the server's question waits; 0 after an answer.
  virtual uint8_t QuestionSource() { return 0; }
  // Clears the 8-byte chat mute block.
  virtual void ClearMute() {}

  // ---- what the scene entry resets
  // Set by the connect answer; ConnectServerText is that answer's server text.
  virtual bool WelcomeMarkSet() { return false; }
  virtual std::string ConnectServerText() { return ""; }
  virtual void ClearWelcomeMark() {}
  // Two counters.
  virtual void ClearCounters() {}
  // The two refresh procedures.
  virtual void RefreshAfterEntry() {}
  // Between the two leaving messages: three fields.
  virtual void ClearTradeFields() {}
  // The web-sale request waiting for its answer (1..3), 0 none; the web-sale
  // windows send nothing while it is not 0.
  virtual void ClearWebSaleState() {}
  // The trade permission the stall and trade windows test.
  virtual void SetTradePermission(bool /*allowed*/) {}
  // The further per-scene fields and flags.
  virtual void ClearSceneFields() {}
  // 40 bytes of state and one more byte.
  virtual void ClearStateBlock() {}
  virtual void ClearSceneByte() {}
  virtual void ResetParkingLot() {}
  // The fishing rod's bag slot and the bait byte.
  virtual std::array<uint8_t, 2> FishingGear() { return {}; }
  virtual uint8_t GatherSpot() { return 0; }
  // The parking window's prepared request: a parking's 16-bit value and two
  // chosen bytes, or a take-out's 16-bit slot index.
  virtual std::string ParkRequest() { return {}; }
  // The mech-armour window's three choices (23/121: item slot, style,
  // colour) and the player's mech form (23/132: 0 human, 1 mech).
  virtual std::array<uint8_t, 3> RobotStyle() { return {}; }
  virtual uint8_t MechLook() { return 0; }
  // The bag slot of the item used in a fight.
  virtual uint8_t FightItemSlot() { return 0; }
  virtual net::PartnerClassRequest PartnerClassRequest() { return {}; }
  // The item of the class waited for, used at the map point under the mouse.
  virtual net::MapItemUse MapItemUse() { return {}; }
  virtual void ResetSceneState() {}
  // The two procedures after the scene music.
  virtual void RunEntryProcedures() {}

  // ---- what the logout reset renews
  // Releases the local player's parts and makes a new, marked-new player
  // holding the old account text and the default test-account password.
  virtual void RenewLocalPlayer() {}
  // Frees the vehicle and mount manager and makes a new one.
  virtual void RenewTrafficManager() {}
  // The star-point table and its three counters.
  virtual void ClearStarPoints() {}
  // ---- partners and vehicles as the partner messages read and set them
  // The partner table, slots 0..10 (slot 0 holds no partner).
  virtual uint32_t PartnerId(int /*slot*/) { return 0; }
  virtual std::string PartnerName(int /*slot*/) { return {}; }
  virtual uint8_t CurrentPartnerSlot() { return 0; }
  virtual void SetMercenary(bool /*on*/) {}
  // PartnerBusy of a slot 1..10.
  virtual void SetPartnerBusy(int /*slot*/, bool /*busy*/) {}
  // The vehicle manager's chosen vehicle, its vehicle item (bag slot 0..50
  // and item id) and its 32-bit value.
  struct VehicleChoice {
    uint8_t Kind = 0;
    uint32_t Id = 0;
  };
  virtual VehicleChoice ChosenVehicle() { return {}; }
  struct VehicleItem {
    int BagSlot = 0;
    uint16_t ItemId = 0;
  };
  virtual VehicleItem HeldVehicleItem() { return {}; }
  virtual int32_t VehicleValue() { return 0; }
  // The vehicle of the held item is placed already.
  virtual bool SameVehiclePlaced() { return false; }
  // ---- what the event messages read and set
  virtual void ClearEventLock() {}  // the event-lock byte, when it is 1
  virtual uint16_t EventSceneValue() { return 0; }
  virtual uint16_t StoredPartnerId() { return 0; }
  virtual void SetPartnerFollowing() {}
  virtual void ClearTalkByte() {}
  virtual void ShowLevelUp() {}
  virtual bool HasPendingNpcTalk() { return false; }
  virtual void ResumeNpcTalk() {}
  virtual void SetEventFlag(bool /*on*/) {}
  virtual void SetSecondSceneValue(uint16_t /*value*/) {}
  virtual void SetFestivalFlag(bool /*on*/) {}
  virtual void SetEightTwelveFlag(bool /*on*/) {}
  // The ten-second countdown from now.
  virtual void StartCountdown(int /*count*/) {}
  // ---- what the weather reads
  // The winter-event flag, and TPlayer.IsMusicScene: snow falls in such a scene.
  virtual bool WinterEvent() { return false; }
  virtual bool IsMusicScene(uint16_t /*scene*/) { return false; }

  // TPlayer.LearnedSkill: the skill of that Key is learned.
  virtual bool LearnedSkill(uint16_t /*key*/) { return false; }
  // Entry 1..500 of the learned-skill table: its level byte and second value.
  virtual uint8_t LearnedSkillLevel(int /*position*/) { return 0; }
  virtual void SetLearnedSkillLevel(int /*position*/, uint8_t /*level*/) {}
  virtual void SetLearnedSkillValue(int /*position*/, uint32_t /*value*/) {}
  // The active partner row (ActivePartnerNo), 0 for none.
  virtual uint8_t ActivePartnerNo() { return 0; }
  // ---- what the skill checks read
  // TPlayer.EquipSkillLevel: the level at which the equipment grants the skill
  // to row 0 (the player) or a partner row 1..10; 0 when it does not.
  virtual uint8_t EquipSkillLevel(uint8_t /*row*/, uint16_t /*skillId*/) { return 0; }
  // The weapon of a partner row 1..10, and whether its skill switch of a
  // slot 1..6 is on.
  virtual uint16_t PartnerWeapon(uint8_t /*row*/) { return 0; }
  virtual bool PartnerSkillOn(uint8_t /*row*/, uint8_t /*slot*/) { return false; }
  // The level byte the follower of a partner row 0..10 holds for a skill:
  // its skill-level entry 1..6 when the skill is one of its NPC record's six
  // (TFollowNpc.SkillIndex), else entry 0.
  virtual uint8_t PartnerSkillLevel(uint8_t /*row*/, uint16_t /*skillId*/) { return 0; }
  // ---- what the fight's command checks read
  // TBasePlayer.FindPartnerById: the row 1..10 of the present partner with
  // that NPC id; 0 none.
  virtual uint8_t FindPartnerById(uint32_t /*npcId*/) { return 0; }
  // The current SP and energy of the partner in a row 1..10; 0 without one.
  virtual uint16_t PartnerRowSp(uint8_t /*row*/) { return 0; }
  virtual uint16_t PartnerRowEnergy(uint8_t /*row*/) { return 0; }
  // ---- what a fighter copies from the player it is made from
  struct MountData {
    int16_t Id = 0;
    uint8_t Kind = 0;
    std::array<uint8_t, 44> Dyes{};
    uint8_t Last = 0;
  };
  // The mount of the local player (his own id) or of another player in the
  // players' table; none without one or for a player who is not there.
  virtual std::optional<MountData> MountOf(uint32_t /*playerId*/) { return std::nullopt; }
  // The item in the first main-equipment slot.
  virtual uint16_t FirstMainEquip() { return 0; }
  virtual uint8_t ClassByte() { return 0; }
  // ---- what the teleport check reads
  virtual bool EventRunning() { return false; }  // either of the two event flags
  virtual bool StallOpen() { return false; }     // any of the three stall flags
  virtual bool UsingVehicle() { return false; }
  virtual bool Fishing() { return false; }
  virtual bool AutoGathering() { return false; }
  virtual bool Digging() { return false; }
  // ---- what a double click on a bag item asks and starts (vehicles,
  // fishing, guides and the mech style belong to the player)
  // KP_TTrafficManage.HasVehicle: a vehicle of this player with the item.
  virtual bool HasPlacedVehicle(uint16_t /*itemId*/) { return false; }
  // TPlayer.StartFishing with the rod's level and bag slot; the role window hides.
  virtual void StartFishing(uint8_t /*rodLevel*/, uint8_t /*bagSlot*/) {}
  virtual void AskGuideItem(uint16_t /*itemId*/) {}  // TPlayer.AskGuideItem
  // The mech style window takes the slot and toggles (TQK_RobotStyle.Toggle).
  virtual void ToggleRobotStyle(uint8_t /*bagSlot*/) {}

  // ---- what the partner rebirth and the proposal answer carry
  // The rebirth window's chosen partner slot.
  virtual uint8_t RebirthSlot() { return 0; }
  // The proposal being answered: the proposer and the answer, 1 accept, 2 decline.
  virtual uint32_t ProposerId() { return 0; }
  virtual uint8_t ProposalAnswer() { return 0; }
  // The bag slot of the battle royale entry ticket chosen (1..50; 0 none).
  virtual uint8_t RoyaleTicketSlot() { return 0; }
  // ---- what the castle siege and the battle royale tell the player
  // The castle-siege state byte (70/2).
  virtual void SetCastleSiegeState(uint8_t /*state*/) {}
  // The siege's fight wait: seconds to wait, started at a date-time, flag 1;
  // cleared: flag and seconds 0.
  virtual void StartFightWait(uint32_t /*seconds*/, double /*start*/) {}
  virtual void ClearFightWait() {}
  // The battle-royale win count shown over the player in the arena.
  virtual void SetRoyaleWins(uint16_t /*wins*/) {}
  // The marriage record: the spouse and the wedding date-time (0 none), and
  // its state byte.
  virtual void SetSpouse(uint32_t /*spouseId*/, double /*weddingTime*/) {}
  virtual void SetMarriageState(uint8_t /*state*/) {}
  // Who makes an item: partner row 1..10, 0 for the player, and the maker's id.
  struct Maker {
    uint8_t Slot = 0;
    uint32_t Id = 0;
  };
  virtual Maker ChosenMaker() { return {}; }
  // The item whose guide the player accepted (88/12) and the current step of
  // a multi-scene route (88/13).
  virtual uint16_t GuideItemId() { return 0; }
  virtual uint8_t RouteStep() { return 0; }
  // The revival window's chosen partner (66/11) and the partner NPC to be
  // revived (66/23, 66/24).
  virtual uint16_t RevivalChosenPartner() { return 0; }
  virtual uint16_t RevivalTarget() { return 0; }
  // The career window's choice and the bag slots of the two items a career
  // change uses (79/1, 79/2): A the career cape, B the career-change mirror.
  struct CareerChoice {
    uint8_t Career = 0;
    uint8_t ItemSlotA = 0;
    uint8_t ItemSlotB = 0;
  };
  virtual CareerChoice ChosenCareer() { return {}; }

  // ---- what the main form's input routing reads and asks
  virtual bool Riding() { return false; }      // the mount flag
  virtual uint8_t VehicleMode() { return 0; }  // 2 driving
  virtual void ParkVehicle() {}                // TPlayer.ParkVehicle, its own refusals
  virtual int32_t ProductionCount() { return 0; }
  virtual bool UtensilJobState() { return false; }
  virtual bool MoveLock() { return false; }
  virtual bool AutoPlayOn() { return false; }
  // Either of the two item-use locks.
  virtual bool ItemUseLocked() { return false; }
  virtual bool PhotoBookOpen() { return false; }
  // The piano-seat, photo-book, guide-book or story flag: a click does not walk.
  virtual bool SeatedOrReading() { return false; }
  virtual bool StoryLock() { return false; }
  // The mech style window (TQK_RobotStyle) holds its input lock.
  virtual bool RobotStyleLocked() { return false; }
  // TQK_RobotStyle.PlayEffect: the main frame's step of the transform effect.
  virtual void RobotStyleStep() {}
  virtual void StopWalking() {}  // ends an automatic walk
  virtual void ClearPendingTeleport() {}
  // TPlayer.FacePoint: the posing player turns towards the screen point.
  virtual void FacePoint(int32_t /*x*/, int32_t /*y*/) {}
  // TPlayer.WalkToTarget (also known as WalkByKeys): walks towards the move
  // target the arrow keys set.
  virtual void WalkToTarget() {}
  // TPlayer.UseArmedItem (also known as UsePendingItem): the target item
  // waited for (pointer mode 20) used at the pressed screen point.
  virtual void UseArmedItem(int32_t /*x*/, int32_t /*y*/) {}
  // The busy flag the blocking-window test reads.
  virtual bool Busy() { return false; }
  // The standing flag, and the walk has passed the last waypoint of its path.
  virtual bool Standing() { return false; }
  virtual bool AtLastWaypoint() { return false; }

  // ---- the automatic-play record, as the settings window fills it and the
  // main form's supply tick reads and writes it
  struct AutoPlaySettings {
    // Switches 3 supply, 4 stop without supply, 5 fight limit, 6 second
    // limit, 7 weakest supply first, 9 worn equipment off, 10 throw away.
    std::array<uint8_t, 11> Switch{};
    int32_t PlayerHpPercent = 0, PlayerSpPercent = 0, PartnerHpPercent = 0, PartnerSpPercent = 0;
    int32_t FightLimit = 0, SecondLimit = 0, FightCount = 0, SecondCount = 0;
    uint8_t BagFirst = 1, BagLast = 50;  // the carried-bag range searched for supplies
    std::array<int32_t, 5> DiscardIds{};
  };
  struct AutoPlayState {
    bool Applied = false, SupplyPending = false, Stopped = false, EquipRunning = false, EquipDone = false;
    uint8_t DiscardState = 0;  // 1 raised by the settings, 2 throw away now
    double StopTime = 0;
    friend bool operator==(const AutoPlayState&, const AutoPlayState&) = default;
  };
  virtual AutoPlaySettings AutoPlay() { return {}; }
  virtual AutoPlayState AutoPlayFlags() { return {}; }
  virtual void SetAutoPlayFlags(const AutoPlayState& /*state*/) {}
  // TPlayer.StopAutoPlay: the automatic-play flag cleared.
  virtual void StopAutoPlay() {}
  // Current and maximum HP and SP of the player, and of the current partner
  // (its slot byte is CurrentPartnerSlot) when there is one.
  struct Vitals {
    int32_t Hp = 0, Sp = 0, MaxHp = 0, MaxSp = 0;
  };
  virtual Vitals PlayerVitals() { return {}; }
  virtual std::optional<Vitals> PartnerVitals() { return std::nullopt; }
  // The item worn at an equipment position 1..6 by the player or the current partner.
  struct WornItem {
    uint16_t ItemId = 0;
    uint8_t Durability = 0;
  };
  virtual WornItem WornAt(bool /*partner*/, int /*position*/) { return {}; }
  // ---- what the scene draw reads
  // The hide-scene flag a server message sets: no scene is drawn.
  virtual bool SceneHidden() { return false; }
  // A partner row 1..10 in use (Present): where it stands and its NPC id.
  struct PartnerPlace {
    int32_t ScreenY = 0;
    uint16_t NpcId = 0;
    bool Shown = false;
    uint8_t Terrain = 0;
    bool UnderPointer = false;
    TPoint Ground{};          // its map point
    uint8_t WorkPercent = 0;  // how far its work at an exhibit stand has come
  };
  virtual std::optional<PartnerPlace> Partner(int /*row*/) { return std::nullopt; }
  // The shown partner of the other player in a table slot (its partner row
  // named by the player's shown-partner row byte); none when it has none.
  virtual std::optional<PartnerPlace> ShownPartnerOf(int /*slot*/) { return std::nullopt; }
  // TPlayer.DrawMakingPanel: the production panel with its remaining time.
  virtual void DrawMakingPanel() {}
  virtual uint8_t PartnerCount() { return 0; }
  // DrawFollowNpc of a partner row, and its THuman.DrawInfo.
  virtual void DrawPartner(int /*row*/) {}
  virtual void DrawPartnerInfo(int /*row*/) {}
  // The three state flags that keep the partners' labels off.
  virtual bool PartnerLabelsOff() { return false; }
  // The vehicle manager's slots 1..50: the map y of a placed vehicle, the
  // placed count, KP_TTrafficTool.Draw.
  virtual std::optional<int32_t> PlacedVehicleY(int /*slot*/) { return std::nullopt; }
  virtual int PlacedVehicleCount() { return 0; }
  virtual void DrawVehicle(int /*slot*/) {}
  // The right click's share: Picked := 0 on the partner rows and the standing
  // vehicles; a partner row's person as the menu reads it; the vehicle
  // manager's selection of a standing vehicle with its seat value and id, for
  // 15/10 (false when the vehicle does not stand on the map).
  virtual void ClearPartnerAndVehiclePicks() {}
  struct MenuPerson {
    uint32_t Id = 0, OwnerId = 0;
    uint8_t FightState = 0;
    uint8_t NpcKind = 0;   // 9: a partner that can be ridden
    bool Mounted = false;  // someone rides it already
  };
  virtual std::optional<MenuPerson> PartnerMenuPerson(int /*row*/) { return std::nullopt; }
  virtual bool SelectVehicleForRide(int /*slot*/) { return false; }
  // ---- what a click on a person reads and starts (HumanClicked)
  // The active partner of the other player in a table slot 1..1500.
  virtual std::optional<MenuPerson> ActivePartnerOf(int /*slot*/) { return std::nullopt; }
  // Picked := 1 on a partner row 1..10, on the active partner of a table
  // slot, on a vehicle 1..50.
  virtual void MarkPartnerPicked(int /*row*/) {}
  virtual void MarkOtherPartnerPicked(int /*slot*/) {}
  virtual void MarkVehiclePicked(int /*slot*/) {}
  virtual bool EventLocked() { return false; }    // the event-lock flag
  virtual bool RemoteControl() { return false; }  // the remote-control flag
  virtual bool PosePending() { return false; }    // the pending pose flag
  // The map NPC 1..100 clicked from too far away, kept while the walk there
  // runs; 0 none. Also known as the walk-to-NPC slot.
  virtual uint16_t ClickTarget() { return 0; }
  virtual void SetClickTarget(uint16_t /*slot*/) {}
  // TPlayer.WalkToNpc and TPlayer.StartAutoGather (on the NPC GatherNext names).
  virtual void WalkToNpc(int /*slot*/) {}
  virtual void StartAutoGather(uint8_t /*npcSlot*/) {}
  // TPlayer.StartNpcRest: the map NPC 1..100 clicked in reach; the player
  // stays with it while holding a resting item, with its own refusals.
  virtual void StartNpcRest(int /*slot*/) {}
  // The first-talk flag: the partner greets its leader once.
  virtual bool FirstTalkDone() { return false; }
  virtual void SetFirstTalkDone() {}
  // The main fighting partner's NPC id (ActivePartnerId); 0 none.
  virtual uint32_t MainPartnerId() { return 0; }
  // The player and its active partner turn towards each other.
  virtual void FaceActivePartner() {}
  // The talk window shows a partner row as the speaker.
  virtual void ShowPartnerSpeaking(int /*row*/) {}
  // The vehicle manager's chosen vehicle := slot, and it boards it.
  virtual void BoardVehicle(int /*slot*/) {}

  // ---- the background music's memory (MusicState)
  virtual TMusicState MusicState() { return {}; }
  virtual void SetMusicState(const TMusicState& /*state*/) {}
  // ---- the frame's steps of the local player, in frame order. The
  // timed-effect step (run while its flag is set) and the light drawn at the
  // inn are named by the frame but given no behaviour: they stay inert, and
  // the flag stays clear.
  virtual bool PlayerTimedEffectSet() { return false; }
  virtual void PlayerTimedEffect() {}
  virtual void PlayerChecks() {}
  // The player emblem pass (THumManage.DrawPlayerEmblems).
  virtual void PlayerOverlayStep() {}
  virtual void PlayerLight() {}
  virtual void PlayerPeriodicSteps() {}
  virtual void PlayerStatusOverlay() {}
  // ---- what the actor manager's labels and scene lights read
  virtual bool Camping() { return false; }  // set by 23/41
  virtual uint8_t GuestWar() { return 0; }  // the guest-war byte
  // ---- what the scene draw asks of the local player after the persons
  // TPlayer.DrawNewYearCountdown: the New-Year count over the scene.
  virtual void DrawNewYearCountdown() {}
  // ---- what the riding messages answer
  // The server answered the vehicle request (15/14): VehicleRequestPending := 0.
  virtual void VehicleRequestAnswered() {}
  // ---- the fight's and the frame's calls into the player's countdowns,
  // fight hold and capture question
  // The frame's festival countdown: the New-Year count, once a second.
  virtual void TickNewYearCountdown() {}
  // The castle countdown, from the fight field's draw and the mini-games.
  virtual void TickCountdown() {}
  virtual void DrawCountdown() {}
  // The fight field's corner notice picture, from the scene and the field.
  virtual void DrawCornerNotice() {}
  // The corner notice shown with a picture for its 3000 ms (the fight's "MissionFail").
  virtual void ShowCornerNotice(int32_t /*picture*/) {}
  // The battle bar and the freeing of the fight field count the hold down.
  virtual void TickFightHold() {}
  // While not 0 a freed fight field sends no fallen partner back (19/1).
  virtual uint8_t RedeployGuard() { return 0; }
  // A capturable NPC's turn: the capture question, once per NPC id.
  virtual void AskCapture(uint16_t /*npcId*/) {}
  // The fight start: the skip-once flag of the fight hold (modes 4 and 7).
  virtual void SetFightHoldSkipOnce() {}
  // TPlayer.RefreshBattleHeads: the battle bar's rows of the player and
  // his partners.
  virtual void RefreshBattleHeads() {}
  // TPlayer.GetAutoFightSet: the 75-byte automatic-fight record of the
  // player (0) or of a partner number; zeroed without such a partner.
  virtual std::array<uint8_t, 75> AutoFightSet(uint8_t /*number*/) { return {}; }
  // ---- what the fight's automatic commands read
  // TPlayer.IsAutoFightOn: remote automatic play runs with automatic attack on.
  virtual bool IsAutoFightOn() { return false; }
  // The automatic-fight record of the player (row 0) or of a partner row
  // 1..10; zeroed for any other row.
  virtual std::array<uint8_t, 75> AutoFightSetOfRow(uint8_t /*row*/) { return {}; }
  // ---- the partner services' windows as the persons and the scene reach them
  // TVH_AttrRegressForm.Clear while the attribute give-back window is shown
  // (a change of a person's attributes 27..30).
  virtual void RefreshAttrRegression() {}
  // TWy_RebornForm.PrayerTick with the prayer effect over the priest, once
  // per scene draw.
  virtual void DrawPrayerEffect() {}
  // ---- the speech bubble and the chat log
  // TBasePlayer.SetBubbleText over the local player (colour 0): the line it
  // said on the all-area, light, team or organisation channel.
  virtual void SetOwnBubble(const std::string& /*big5*/) {}
  // The chat window's line for the chat log (ChatLog and AddChatChars).
  virtual void AddChatLine(const std::string& /*big5*/) {}
  // SaveChatMessage: the settings window reads it, the input bar toggles it.
  virtual bool SaveChatMessage() { return false; }
  virtual void SetSaveChatMessage(bool /*on*/) {}
};

using PlayerSeams = base::ServiceList<LocalPlayer>;

}  // namespace seams
