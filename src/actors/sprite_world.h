#pragma once
// What the sprite drawing reads of the rest of the program: the shell's state
// and surfaces, the local player, the fight field, mini-games, the game tables
// and the actor manager. The shell installs its implementation at start-up;
// until then the inert defaults answer "none", and tests install fakes.
#include <cstdint>
#include <span>
#include <string_view>

#include "base/types.h"

namespace gamedb {
struct TGameTables;
}

namespace actors {

class Trole_show;
class TSpritePerson;

// A 16-bit drawing surface; Pitch in bytes.
struct TSpriteTarget {
  uint16_t* Pixels = nullptr;
  int32_t Width = 0, Height = 0, Pitch = 0;
};

enum class TShadowSize : uint8_t { Small, Medium, Large };

class TSpriteWorld {
 public:
  virtual ~TSpriteWorld() = default;

  // ---- Shell
  // The millisecond tick count the sprite sets age their cache slots by: the
  // shell's tick of the frame being drawn, so that a frame reads the clock
  // once and not at every look-up; the clock itself by default.
  virtual uint32_t FrameTick();
  virtual bool ClientBusy() { return false; }  // control-block state 1, 3 or 4
  virtual uint8_t DataLevel() { return 3; }
  virtual uint8_t MemoryMode() { return 0; }  // 2: "ShortMemory"
  virtual bool DisplayIs555() { return false; }
  virtual TSpriteTarget MainSurface() { return {}; }
  virtual TSpriteTarget SideSurface() { return {}; }
  virtual TPoint MainPointer() { return {-1, -1}; }
  virtual TPoint SidePointer() { return {-1, -1}; }
  virtual bool EventDisplayFlag() { return false; }
  virtual bool RoleWindowShown() { return false; }

  // ---- Local player and scene
  virtual TSpritePerson* LocalPlayer() { return nullptr; }
  virtual int32_t LocalScene() { return 0; }
  // IsListedSceneUsable for the local player's scene.
  virtual bool ListedScene(bool /*fightAllowed*/, bool /*anyState*/) { return false; }
  virtual bool SceneHasEffect(uint8_t /*kind*/, int32_t /*scene*/) { return false; }
  // The other-players table entry of a player id (THumManage.FindPlayerSlot).
  virtual TSpritePerson* PlayerById(int32_t /*id*/) { return nullptr; }

  // ---- Mini-games
  virtual uint8_t MiniGame() { return 0; }  // the current game; 0 none
  virtual bool ConundrumShown() { return false; }

  // ---- Fight field
  virtual bool FightFieldExists() { return false; }
  virtual bool FightPresentation() { return false; }
  virtual bool FightCameraFlag() { return false; }
  // Waits for a command while neither the command is ready nor the input open.
  virtual bool FightAwaitsCommand() { return false; }

  // ---- Game tables: the loaded tables (none before they exist), and whole
  // records, empty when the id has none
  virtual const gamedb::TGameTables* Tables() { return nullptr; }
  virtual std::span<const uint8_t> NpcRecord(int32_t /*npcId*/) { return {}; }    // 179 bytes
  virtual std::span<const uint8_t> ItemRecord(int32_t /*itemId*/) { return {}; }  // 451 bytes
  virtual uint8_t RobotByte43(int32_t /*robotId*/) { return 1; }
  // Robot.Dat: the record of a robot id (78 bytes), empty when none; the
  // first robot with a figure (TFRobot.IndexOfShape), 0 none.
  virtual std::span<const uint8_t> RobotRecord(int32_t /*robotId*/) { return {}; }
  virtual int32_t RobotOfShape(int32_t /*shape*/) { return 0; }
  // RobotPartOffsetX and RobotPartOffsetY of a part on a robot.
  virtual TPoint RobotPartOffset(int32_t /*robotItem*/, int32_t /*partItem*/, uint8_t /*row*/, uint8_t /*frame*/) {
    return {};
  }
  // The main form's debug tint box.
  virtual bool DebugTintBox() { return false; }
  // The member of the shared family that holds the shape (SelectRoleShow).
  virtual Trole_show* SelectRoleShow(int32_t /*shape*/) { return nullptr; }
  // The same with the family named by one of its sets ("004c").
  virtual Trole_show* SelectRoleShowOf(int32_t /*shape*/, std::string_view /*setName*/) { return nullptr; }

  // ---- Sets and the actor manager
  virtual Trole_show* SetNamed(std::string_view /*name*/) { return nullptr; }
  virtual void SetHovered(int32_t /*slotCode*/) {}
  virtual void SetPendingSlot(int32_t /*slotCode*/) {}
  // The small shadow is its rectangle (49, 88)-(80, 105) at alpha 90, the others whole and keyed.
  virtual void DrawShadow(TShadowSize /*size*/, int32_t /*x*/, int32_t /*y*/) {}

  // ---- What the person drawing reads of its neighbours
  virtual bool PersonInfoShown() { return false; }  // the person-information window
  virtual bool FightFieldShown() { return false; }  // the control block's flag: the field over the map
  virtual bool FightFirstPhase() { return false; }
  virtual uint8_t FightManagerMode() { return 0; }
  virtual bool DebugRobotBox() { return false; }  // HJ_ShowRobot
  // The battle royale or the castle siege hides the player.
  virtual bool HidesPerson(int32_t /*id*/) { return false; }
  // TCastleManage.CanAttackPlayer.
  virtual bool CastleCanAttack(int32_t /*id*/) { return false; }
  // The partner's owner when it is the local player's active partner (the
  // local player not riding it) or another player's shown one; else none.
  virtual TSpritePerson* PartnerOwner(const TSpritePerson& /*partner*/) { return nullptr; }
  virtual int32_t WorkingPartnerId() { return 0; }
  // The owner's active partner while it is mounted.
  virtual TSpritePerson* MountedPartner(const TSpritePerson& /*owner*/) { return nullptr; }
  // DrawFollowNpc: a partner drawn under its rider.
  virtual void DrawFollowNpc(TSpritePerson& /*partner*/) {}
  // THumManage.RidingAction of a ridden partner; -1 keeps its own row.
  virtual int32_t RidingAction(const TSpritePerson& /*partner*/) { return -1; }
  // The star map's mode (2..4 hide the overhead information).
  virtual uint8_t StarMapMode() { return 0; }
  // The person-information settings' boxes; on unless the user turned them off.
  enum class TInfoBox : uint8_t { OwnProfile, OwnOrgan, OtherNames, OtherProfiles, OtherOrgans, OwnStars, OtherStars };
  virtual bool ShowsInfo(TInfoBox /*box*/) { return true; }
  // The battle royale or the castle siege marks the player attackable.
  virtual bool MarkedAttackable(int32_t /*id*/) { return false; }
  virtual uint8_t SystemDisplayByte() { return 0; }
  // The control block's switch that hides the walk-path overlay.
  virtual bool PathOverlayOff() { return false; }
  // TFItem.IconOf; -1 none.
  virtual int32_t ItemIcon(int32_t /*itemId*/) { return -1; }
  // The input device's logical pointer moved (never the system cursor): a
  // walk order given for the player reads it through MainPointer.
  virtual void SetMainPointer(TPoint /*point*/) {}
};

namespace detail {
extern TSpriteWorld* installedWorld;  // never null: the inert default when none is installed
}
// Inline: a figure's draw asks for the world a few dozen times.
inline TSpriteWorld& SpriteWorld() { return *detail::installedWorld; }
// The game tables of the installed world; none before they are loaded.
inline const gamedb::TGameTables* Tables() { return SpriteWorld().Tables(); }
// nullptr puts the inert default back. The caller keeps ownership.
void SetSpriteWorld(TSpriteWorld* world);

}  // namespace actors
