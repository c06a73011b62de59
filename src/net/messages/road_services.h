#pragma once
// Seams from the messages of the road into the world (connecting, logging in,
// choosing a role, entering and changing scenes, walking) to the subsystems
// that own what those messages change. One interface per neighbour, each with
// inert defaults; the neighbour implements it when it is built and installs it
// with net::SetService. Tests install recording fakes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/services.h"

namespace platform {
class FileSystem;
}

namespace net {

struct MapPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const MapPoint&) const = default;
};

// Body kind and the three look values of a player figure.
struct PlayerLooks {
  uint8_t BodyKind = 0;
  uint16_t LookA = 0;
  uint8_t LookB = 0;
  uint16_t LookC = 0;
  bool operator==(const PlayerLooks&) const = default;
};

// The local player, its partners and mounts (player subsystem).
class LocalPlayerService {
 public:
  virtual ~LocalPlayerService() = default;

  virtual uint32_t Id() { return 0; }
  virtual void SetId(uint32_t /*id*/) {}
  // also known as the player's account id number
  virtual int32_t AccountNo() { return 0; }
  virtual void SetAccountNo(int32_t /*no*/) {}
  virtual void SetAccountName(const std::string& /*big5*/) {}
  // also known as the remembered-password field. Held in memory only; an empty
  // text is the explicit "no password" state.
  virtual std::string AccountPassword() { return {}; }
  virtual void SetAccountPassword(const std::string& /*password*/) {}

  // The own record of a scene entry.
  virtual void SetLookLoaded() {}
  virtual void SetLooks(const PlayerLooks& /*looks*/) {}
  // Splits both decimal look codes into the 45-byte look pattern (positions 1 and 5).
  virtual void SetLookCodes(uint32_t /*first*/, uint32_t /*second*/) {}
  virtual void SetEquip(uint8_t /*kind*/, uint16_t /*itemId*/, int32_t /*icon*/) {}
  virtual void SetSecondEquip(uint8_t /*position*/, uint16_t /*itemId*/, uint8_t /*kind*/, int32_t /*icon*/) {}
  virtual void SetWorldValues(uint16_t /*value*/, uint8_t /*byteA*/, uint8_t /*byteB*/) {}
  virtual void SetName(const std::string& /*big5*/) {}
  virtual std::string ProfileText() { return {}; }
  virtual void SetProfileText(const std::string& /*big5*/) {}
  // The five profile settings bytes, the first one first.
  virtual std::array<uint8_t, 5> ProfileSettings() { return {}; }
  // Values 2 to 5 of the profile settings.
  virtual void SetProfileSettings2To5(const std::array<uint8_t, 4>& /*values*/) {}

  // Scene and place.
  virtual uint16_t Scene() { return 0; }
  virtual void SetScene(uint16_t /*scene*/) {}
  virtual void SetPreviousScene(uint16_t /*scene*/) {}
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

  // Walking.
  virtual uint8_t Action() { return 0; }
  virtual MapPoint MoveTarget() { return {}; }
  // The state byte the move check byte is computed with.
  virtual uint8_t MoveCheckState() { return 0; }
  // Stops where it is when walking and answers with 6/2.
  virtual void HaltWalk(uint8_t /*mode*/) {}

  // Team and pose.
  virtual uint8_t TeamRole() { return 0; }  // 1 leader, 2 member
  virtual uint32_t TeamLeaderId() { return 0; }
  virtual bool IsTeamMember(uint32_t /*id*/) { return false; }
  virtual bool InPose() { return false; }
  virtual void EndPose() {}

  // What a scene change starts and clears.
  virtual uint16_t FuelItem() { return 0; }
  virtual bool WarpEffectFlag() { return false; }
  virtual bool TeleportEffectFlag() { return false; }
  virtual void BeginWarpEffect() {}
  virtual void BeginTeleportEffect(uint8_t /*a*/, uint8_t /*b*/) {}
  // Team role byte and the team block (leader, members, count).
  virtual void ForgetTeam() {}
  // The flag byte the chat input bars test.
  virtual void ClearChatBarFlag() {}
  virtual void FreeSceneObjects() {}
  virtual void ResetVehicles() {}

  virtual void RevPlayerCounter(int32_t /*value*/) {}
};

// Arena ranking: the group numbers placed first, second and third.
using ArenaRanks = std::array<std::vector<uint32_t>, 3>;

// Other players in view and the world-player cache (actors subsystem). A slot
// is 1..1500 in the other-players table; 0 means none.
class OtherPlayersService {
 public:
  virtual ~OtherPlayersService() = default;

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
  virtual void SetLastScene(uint16_t /*scene*/) {}
  // The two per-scene flag bytes of the map background and the NPC filling.
  virtual void ClearSceneFlags() {}
  virtual void ClearObjectList() {}
  // The byte 41/1 carries.
  virtual uint8_t ReportByte() { return 0; }

  virtual void RevHumanWord(uint32_t /*id*/, uint16_t /*value*/) {}
  virtual void RevHumanByteA(uint32_t /*id*/, uint8_t /*value*/) {}
  virtual void RevHumanByteB(uint32_t /*id*/, uint8_t /*value*/) {}
  virtual void RevArenaNotice(uint8_t /*code*/) {}
  virtual void RevArenaNothing() {}
  virtual void RevArenaRank(const ArenaRanks& /*ranks*/) {}
};

// The game tables (gamedb subsystem).
class GameDataService {
 public:
  virtual ~GameDataService() = default;
  virtual uint8_t ItemKindOf(uint16_t /*itemId*/) { return 0; }
  virtual int32_t ItemIconOf(uint16_t /*itemId*/) { return -1; }
  virtual int FuelIndexOf(uint16_t /*itemId*/) { return 0; }
  // Record index in the scene table; the caller checks the range.
  virtual int32_t SceneIndexOf(uint16_t /*scene*/) { return 0; }
  virtual std::string SceneName(int32_t /*index*/) { return {}; }
  virtual bool IsHomeScene(uint16_t /*scene*/) { return false; }
  virtual int SceneKindOf(uint32_t /*number*/) { return 0; }
  virtual uint32_t NormalizeSceneId(uint32_t number) { return number; }
  // Size of Data\Item.Dat as measured when the item table was loaded;
  // nullopt when the file is missing.
  virtual std::optional<uint32_t> ItemDatFileSize() { return std::nullopt; }
};

struct TeleportTarget {
  uint16_t Scene = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

// The map, the scene's clouds and effects, items on the ground (world, media
// and items subsystems).
class WorldService {
 public:
  virtual ~WorldService() = default;
  virtual void CenterView(int32_t /*x*/, int32_t /*y*/) {}
  // The floating clouds over the current map: lay out, level 32, drift 3.
  virtual void CloudsPrepare() {}
  virtual void CloudsSetLevel(uint8_t /*level*/) {}
  virtual void CloudsRandomizeDrift(int /*n*/) {}
  virtual void ResetEffects() {}
  virtual void FreeGroundItems() {}
  // The holder the teleport list fills before asking for group 7.
  virtual TeleportTarget Twinkle() { return {}; }
};

// The event manager (events subsystem).
class EventService {
 public:
  virtual ~EventService() = default;
  virtual bool SceneChangePending() { return false; }
  virtual void SetSceneChangePending(bool /*pending*/) {}
  virtual void ClearSceneValues() {}
  // Index 0..6, checked by the caller.
  virtual void SetSceneValue(int /*index*/, uint8_t /*value*/) {}
  // The mode byte of a row of the scene-mode table (rows 0..300).
  virtual uint8_t SceneModeOfRow(int /*row*/) { return 0; }
  virtual void StoreSceneEntry(const std::string& /*name*/, uint16_t /*scene*/, int32_t /*x*/, int32_t /*y*/,
                               uint8_t /*modeByte*/) {}
  // The music an event script chose, and its flag.
  virtual void ClearScriptMusic() {}
  virtual void LoadNewScene() {}
  virtual void ReplaySceneMusic() {}
  virtual void ClearEventCheckSuspension() {}
  virtual void GmNoteHumanAppear(uint32_t /*id*/) {}
};

struct LoginGate {
  uint16_t Value = 0;
  uint8_t Flag = 0;
  std::string Text;
};

// The main form, the control object's scene entry and the server table (shell).
class ShellService {
 public:
  virtual ~ShellService() = default;
  // The program's files; nullptr while there are none (nothing is deleted).
  virtual platform::FileSystem* Files() { return nullptr; }
  virtual void EnterScene() {}
  virtual void StartTransition(uint8_t /*kind*/) {}
  virtual bool DrawingSuspended() { return false; }
  virtual void ClearDrawingSuspended() {}
  virtual bool SmallMapChecked() { return false; }
  virtual void RevLoginGate(const LoginGate& /*gate*/) {}
  // The server state table, numbers 0..9999.
  virtual void SetServerState(uint16_t /*number*/, uint8_t /*state*/) {}
  virtual void CountGroundStep() {}
};

// The values of the character-creation window and its preview figure.
struct CreationValues {
  uint8_t BodyKind = 0;
  uint8_t LookB = 0;
  uint16_t LookC = 0;
  uint32_t LookCode1 = 0;
  uint32_t LookCode2 = 0;
  uint8_t Element = 0;
  std::array<uint8_t, 5> Points{};  // ability rows 1..5
  uint8_t Personality = 0;
};

// One role of the role list.
struct RoleRecord {
  uint8_t Slot = 0;
  std::string Name;
  uint8_t Level = 0;
  uint8_t Element = 0;
  int32_t MaxHp = 0;
  int32_t Hp = 0;
  int32_t MaxSp = 0;
  int32_t Sp = 0;
  int32_t Experience = 0;
  int32_t Money = 0;
  uint8_t BodyKind = 0;
  std::array<uint8_t, 3> LookBytes{};
  int32_t LookPattern1 = 0;
  int32_t LookPattern2 = 0;
  uint8_t ExpClass = 0;
  uint8_t Rank = 0;
  int32_t Merit = 0;
  std::array<uint16_t, 6> Equipment{};
  bool operator==(const RoleRecord&) const = default;
};

// The login screens (shell): account login, role selection, character
// creation and its password window, the test-account window, the phone lock.
class LoginWindowsService {
 public:
  virtual ~LoginWindowsService() = default;
  // Account login window.
  virtual std::string AccountText() { return {}; }
  virtual std::string PasswordText() { return {}; }
  virtual void ClearPasswordBox() {}
  // The password the login window keeps for a creation without passwords.
  virtual std::string KeptLoginPassword() { return {}; }
  virtual void ShowLogin() {}
  virtual void ClearLoginEditors() {}
  // Role selection window.
  virtual void HideRoleSelection() {}
  virtual uint8_t CurrentRoleIndex() { return 0; }
  virtual void ClearRoleSlots() {}
  virtual void SetRoleSlot(const RoleRecord& /*role*/) {}
  virtual void ShowRoleList() {}
  // Character creation.
  virtual CreationValues Creation() { return {}; }
  virtual bool NoPasswordFlag() { return false; }
  virtual void SetNoPassword(bool /*flag*/, std::optional<uint8_t> /*secondValue*/) {}
  virtual std::string CreationName() { return {}; }
  virtual std::string CreationPassword() { return {}; }
  virtual std::string CreationSecondPassword() { return {}; }
  virtual void SetWaitingForAnswer(bool /*waiting*/) {}
  virtual void SetNameAccepted(bool /*accepted*/) {}
  virtual void GoToStep(int /*step*/) {}
  virtual void ShowCreation() {}
  virtual void StartOpening() {}
  // Test-account window.
  virtual bool TestAccountShown() { return false; }
  virtual void HideTestAccount() {}
  virtual std::string TestAccountPassword() { return {}; }
  virtual void RevAccountName(const std::string& /*accountId*/) {}
  virtual void RevAccountCreated(int32_t /*accountNo*/) {}
  virtual void RevCancelled() {}
  virtual void RevIpLimit() {}
  virtual void RevServerBusy() {}
  // Phone lock.
  virtual bool PhoneLockShown() { return false; }
  virtual void SetPhoneLockShown(bool /*shown*/) {}
};

enum class DisconnectButton { PrePage, Exit, Update, Over };  // Btn_PrePage_2, btn_exit_3, btn_Update, Btn_Over

struct HotKeyEntry {
  uint8_t Kind = 0;  // 0 empty, 1 and 2 the two kinds
  uint16_t Id = 0;
  uint8_t Page = 0;
  uint8_t Slot = 0;
  bool operator==(const HotKeyEntry&) const = default;
};

// Windows closed when the scene changes, in the order they are closed.
enum class SceneWindow {
  Inter,
  ArmyRecruit,
  MoneyAccount,
  WareMenu,
  ThingSale,
  InnAsk,
  InnFNpc,
  RetainFur,
};

// Main screen panels, menus, mini-map and teleporter (hud and navigation),
// homes and furniture (housing).
class PanelsService {
 public:
  virtual ~PanelsService() = default;
  // The disconnect window.
  virtual void SetDisconnectText(const std::string& /*big5*/) {}
  virtual void SetDisconnectButton(DisconnectButton /*button*/, bool /*shown*/) {}
  virtual void ShowDisconnect() {}
  // The hot-key bar.
  virtual HotKeyEntry PreparedHotKey() { return {}; }
  virtual void SetHotKey(const HotKeyEntry& /*entry*/) {}
  // The system window keeps the password in memory; its connection file leaves
  // the password line empty.
  virtual void RememberRole(uint8_t /*roleIndex*/, const std::string& /*password*/) {}
  virtual void SaveConnectFile() {}
  // Teleporter window.
  virtual int32_t TeleporterFuelKind() { return 0; }
  virtual void SetTeleporterUsed() {}
  // Small map.
  virtual void LoadSmallMap() {}
  // Homes and furniture.
  virtual std::optional<uint32_t> CampRecordId() { return std::nullopt; }
  virtual void PlaceFurnitureGrid(bool /*secondOrigin*/) {}
  virtual bool HomeOwnedByLocalPlayer() { return false; }
  virtual void HideFurnitureButton() {}
  virtual void HideIfShown(SceneWindow /*window*/) {}
};

// Friends, team, army and alliance lists, the emotion window, the chat input
// bar (community, guild and chat subsystems).
class CommunityService {
 public:
  virtual ~CommunityService() = default;
  virtual bool IsInFriendList(uint32_t /*id*/) { return false; }
  virtual bool FriendsWindowShown() { return false; }
  virtual void RedrawFriendsTab() {}
  virtual bool IsInArmyList(uint32_t /*id*/) { return false; }
  virtual bool ArmyWindowShown() { return false; }
  virtual void RefreshArmyWindow() {}
  virtual bool IsInAllianceList(uint32_t /*id*/) { return false; }
  virtual bool AllianceWindowShown() { return false; }
  virtual void RefreshAllianceWindow() {}
  virtual void SetFriendProfileText(uint32_t /*id*/, const std::string& /*big5*/) {}
  virtual void SetArmyMemberProfileText(uint32_t /*id*/, const std::string& /*big5*/) {}
  virtual void RevLeaveTeam(uint32_t /*id*/) {}
  virtual void SetEmotionProfileText(const std::string& /*big5*/) {}
  virtual void RefreshEmotionWindow() {}
  // Chat input bar.
  virtual int InputBarChannel() { return 0; }
  virtual std::string WhisperTargetText() { return {}; }
  virtual void RemoveWhisperName(const std::string& /*big5*/) {}
};

inline LocalPlayerService& LocalPlayer() { return Service<LocalPlayerService>(); }
inline OtherPlayersService& OtherPlayers() { return Service<OtherPlayersService>(); }
inline GameDataService& GameData() { return Service<GameDataService>(); }
inline WorldService& World() { return Service<WorldService>(); }
inline EventService& Events() { return Service<EventService>(); }
inline ShellService& Shell() { return Service<ShellService>(); }
inline LoginWindowsService& LoginWindows() { return Service<LoginWindowsService>(); }
inline PanelsService& Panels() { return Service<PanelsService>(); }
inline CommunityService& Community() { return Service<CommunityService>(); }
// The floating notice box and the chat output, seams of the protocol core.
inline NoticeService& NoticeBox() { return Service<NoticeService>(); }
inline ChatService& TalkMsg() { return Service<ChatService>(); }

}  // namespace net
