#pragma once
// The sprite drawing's view of the main form: the control block's state, the
// content level, the back buffer and pointer, the game tables' records and
// the start-up sprite sets, the mini-game in progress, the quiz window, the
// fight field's wait for a command, the information switches, the role
// window, the colour layout, the players' ridden partners, the scene's
// weather, the persons' ground shadows, whether a fight field exists and
// whether it takes the screen. The rest keeps the base's inert answers: the
// event manager keeps no display flag; the fight keeps no presentation or
// camera flag, no first phase and no manager mode.
#include <array>
#include <cstdint>

#include "actors/sprite_world.h"
#include "actors/sprites/set_answers.h"
#include "guild/guild_calls.h"

namespace actors {
class THuman;
}

namespace shell {

class TForm1;

class TFormSpriteWorld final : public actors::TSpriteWorld {
 public:
  static constexpr size_t kNpcRecordSize = 179, kItemRecordSize = 451, kRobotRecordSize = 78;

  explicit TFormSpriteWorld(TForm1& form) : form_(form) {}

  // The frame's tick once the frame timer has run, the clock before.
  uint32_t FrameTick() override;
  bool ClientBusy() override;
  uint8_t DataLevel() override;
  uint8_t MemoryMode() override;
  // The pictures' RGB555 flag: the figures' colours take the same layout.
  bool DisplayIs555() override;
  // The role window is up (its marked window figures are lit).
  bool RoleWindowShown() override;
  actors::TSpriteTarget MainSurface() override;
  actors::TSpriteTarget SideSurface() override;
  TPoint MainPointer() override;
  TPoint SidePointer() override;
  void SetMainPointer(TPoint point) override;
  const gamedb::TGameTables* Tables() override;
  // Valid until the next call of the same kind.
  std::span<const uint8_t> NpcRecord(int32_t npcId) override;
  std::span<const uint8_t> ItemRecord(int32_t itemId) override;
  uint8_t RobotByte43(int32_t robotId) override;
  std::span<const uint8_t> RobotRecord(int32_t robotId) override;
  int32_t RobotOfShape(int32_t shape) override;
  // A part worn over a mecha body is shifted by the pair's layer offsets.
  TPoint RobotPartOffset(int32_t robotItem, int32_t partItem, uint8_t row, uint8_t frame) override;
  // -1 before the pictures exist or for an id outside the item range.
  int32_t ItemIcon(int32_t itemId) override;
  actors::Trole_show* SetNamed(std::string_view name) override;
  actors::Trole_show* SelectRoleShow(int32_t shape) override;
  actors::Trole_show* SelectRoleShowOf(int32_t shape, std::string_view setName) override;
  // The actor manager's record of the local player, once the manager exists.
  actors::TSpritePerson* LocalPlayer() override;
  actors::TSpritePerson* PlayerById(int32_t id) override;
  // The local player's scene and its listed-scene rule.
  int32_t LocalScene() override;
  bool ListedScene(bool fightAllowed, bool anyState) override;
  // The weather's own rule; no effect before the weather is made.
  bool SceneHasEffect(uint8_t kind, int32_t scene) override;
  void SetHovered(int32_t slotCode) override;
  void SetPendingSlot(int32_t slotCode) override;
  // The persons' shared shadow pictures, in the actor manager's order:
  // "Shadow_B" is the small one, "Monster_Shadow" the medium and
  // "Robot_Shadow" the large one.
  void DrawShadow(actors::TShadowSize size, int32_t x, int32_t y) override;
  // The developer panel's "80%" and robot boxes and the path switch "徑".
  bool DebugTintBox() override;
  bool DebugRobotBox() override;
  bool PathOverlayOff() override;
  // A player's ridden partner is its ride follower while mounted; the
  // players' subsystem draws it, under the row its rider stands or walks in.
  actors::TSpritePerson* MountedPartner(const actors::TSpritePerson& owner) override;
  int32_t WorkingPartnerId() override;
  void DrawFollowNpc(actors::TSpritePerson& partner) override;
  int32_t RidingAction(const actors::TSpritePerson& partner) override;
  // The follower itself is the active or shown partner: partners of one
  // kind share an NPC id, so an id would name every partner of that kind.
  actors::TSpritePerson* PartnerOwner(const actors::TSpritePerson& partner) override;
  // The star system's view and the role-introduction page.
  uint8_t StarMapMode() override;
  bool PersonInfoShown() override;
  // The mini-game manager's game and the quiz window: either draws the
  // figures at their own scale (the claw's dolls at their 12/10).
  uint8_t MiniGame() override;
  bool ConundrumShown() override;
  // The fight field's wait for a command: its command phase is the wait flag
  // the highlight reads.
  bool FightAwaitsCommand() override;
  // A fight's field, while it lives: names, bars and the field's rows stand
  // by the fighters' plates.
  bool FightFieldExists() override;
  // The control block's flag while a fight takes the screen: the map's
  // people give way to the field.
  bool FightFieldShown() override;
  // The castle siege's rule (no player is open to attack outside a siege scene).
  bool CastleCanAttack(int32_t id) override;
  bool HidesPerson(int32_t id) override;
  // One the battle royale or the castle siege lets the player attack: the
  // same persons the scene hides.
  bool MarkedAttackable(int32_t id) override;
  // The person-information settings' switches: HumInfo4 and 5 the own
  // profile and organisation, 6 to 8 other players' names, profiles and
  // organisations, 10 and 11 the star marks of the own side and of others.
  bool ShowsInfo(TInfoBox box) override;
  // The system window's display byte the contest lines read is its
  // player-name mode: at 2 another player's line shows only under the pointer.
  uint8_t SystemDisplayByte() override;

 private:
  // The player a ride follower belongs to, by its owner id.
  actors::THuman* RiderOf(const actors::TSpritePerson& partner);

  TForm1& form_;
  // The weather's answers for the last scene asked, by kind: a figure's draw
  // asks a few of them, and but for kind 1 (the visited house's leaves, which
  // read the player's house) they follow from the scene's row alone, which
  // the tables read at start-up keep.
  static constexpr uint8_t kHouseEffect = 1, kKeptEffects = 16;
  int32_t effectsScene_ = -1;
  uint16_t sceneEffects_ = 0;  // bit k: kind k
  // The family choices by shape and set name, kept per load of the sets.
  actors::TSetAnswers choices_;
  std::array<uint8_t, kRobotRecordSize> robot_{};
  // The person-free part of the attack marks, kept for one pass over the people.
  uint64_t attackPass_ = 0;
  guild::TAttackScene attackScene_;
};

}  // namespace shell
