#pragma once
// The local player's values as the folders below read them (seams::PlayerValues).
#include "player/local_player_seam.h"
#include "seams/player_values.h"

namespace player {

class TPlayerValuesSeam final : public seams::PlayerValues, TOverLocalPlayer {
 public:
  using TOverLocalPlayer::TOverLocalPlayer;

  uint32_t Id() override;
  void SetId(uint32_t id) override;
  void SetAccountNo(int32_t no) override;
  std::string PlayerName() override;
  uint8_t BodyKind() override;
  uint8_t FightState() override;
  bool PlayerInFight() override;
  bool InRobotForm() override;
  uint8_t MechLook() override;
  int32_t GetAttr(int32_t code) override;
  uint16_t FirstMainEquip() override;
  uint16_t Scene() override;
  void SetScene(uint16_t scene) override;
  uint16_t PlaceNumber() override;
  uint8_t HouseMode() override;
  bool IsSwimming() override;
  // In its own shape and standing on a walk-grid cell of kind 2 (water, kept
  // in the person's terrain byte): afloat, so the boxes show its portrait.
  bool PlayerCanTalkToSelf() override;
  bool WinterEvent() override;
  bool IsMusicScene(uint16_t scene) override;
  void SetFestivalFlag(bool on) override;
  bool SceneHidden() override;
  bool Camping() override;
  uint8_t GuestWar() override;
  seams::TMusicState MusicState() override;
  void SetMusicState(const seams::TMusicState& state) override;
  uint8_t TeamRole() override;
  uint16_t UtensilInUse() override;
  bool EventRunning() override;
  bool StallOpen() override;
  bool IsTeamMember(uint32_t id) override;
  bool UsingVehicle() override;
  bool Fishing() override;
  bool AutoGathering() override;
  bool Digging() override;
  bool Busy() override;
  bool RemoteControl() override;
  bool GainBonus(int32_t amount) override;
  void ClearWebSaleState() override;
  void ClearMute() override;
  uint32_t TeamLeaderId() override;
  uint8_t ClassByte() override;
};

}  // namespace player
