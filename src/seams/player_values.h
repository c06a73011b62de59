#pragma once
// The local player (TPlayer) as the folders below him read and set him: who
// he is, his fight state and attributes, where he is, his team, his music,
// what holds him (work, stalls, events, automatic play), and the flags and
// records the feature messages set.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

// Where the music was in the last two resuming scenes (the player's
// MusicState, also known as MusicMemory); only the music code reads it.
struct TMusicState {
  uint16_t LastScene = 0;
  int32_t LastPosition = 0;
  uint16_t SecondLastScene = 0;
  int32_t SecondLastPosition = 0;
};

class PlayerValues {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~PlayerValues() = default;

  // ---- who he is
  virtual uint32_t Id() { return 0; }  // the login id; also known as PlayerId
  virtual void SetId(uint32_t /*id*/) {}
  virtual void SetAccountNo(int32_t /*no*/) {}     // the player's account id number
  virtual std::string PlayerName() { return ""; }  // Big5
  virtual uint8_t BodyKind() { return 0; }
  virtual uint8_t ClassByte() { return 0; }

  // ---- fight, form and attributes
  virtual uint8_t FightState() { return 0; }  // non-zero while in a fight
  virtual bool PlayerInFight() { return false; }
  virtual bool InRobotForm() { return false; }
  // The form byte itself, as the water scene's load sends it (23/132: 0
  // human, 1 mech).
  virtual uint8_t MechLook() { return 0; }
  // 205 maximum HP, 206 maximum SP (THuman.GetAttr)
  virtual int32_t GetAttr(int32_t /*attribute*/) { return 0; }
  // The item in the first main-equipment slot.
  virtual uint16_t FirstMainEquip() { return 0; }

  // ---- where he is
  virtual uint16_t Scene() { return 0; }  // also known as SceneNumber, PlayerScene
  virtual void SetScene(uint16_t /*scene*/) {}
  // Current place number; 10701 blocks window toggling.
  virtual uint16_t PlaceNumber() { return 0; }
  virtual uint8_t HouseMode() { return 0; }
  virtual uint8_t InTown() { return 0; }  // the in-town byte
  virtual bool IsSwimming() { return false; }
  // Transformation byte 0 and standing on a cell of kind 2.
  virtual bool PlayerCanTalkToSelf() { return false; }
  // The hide-scene flag a server message sets: no scene is drawn.
  virtual bool SceneHidden() { return false; }
  virtual bool Camping() { return false; }  // set by 23/41
  virtual uint8_t GuestWar() { return 0; }  // the guest-war byte
  // The winter-event flag, and TPlayer.IsMusicScene: snow falls in such a scene.
  virtual bool WinterEvent() { return false; }
  virtual bool IsMusicScene(uint16_t /*scene*/) { return false; }
  virtual void SetFestivalFlag(bool /*on*/) {}
  // The background music's memory (MusicState).
  virtual TMusicState MusicState() { return {}; }
  virtual void SetMusicState(const TMusicState& /*state*/) {}

  // ---- his team
  virtual uint8_t TeamRole() { return 0; }  // 1 leader, 2 member
  virtual uint32_t TeamLeaderId() { return 0; }
  virtual bool IsTeamMember(uint32_t /*id*/) { return false; }
  // The team of the player linked by 13/7 (0 for none).
  virtual void SetLinkedTeamId(uint32_t /*id*/) {}

  // ---- what holds him
  // Id of the utensil the player uses (UtensilInUse), 0 for none.
  virtual uint16_t UtensilInUse() { return 0; }
  virtual bool EventRunning() { return false; }  // either of the two event flags
  virtual bool StallOpen() { return false; }     // any of the three stall flags
  virtual bool UsingVehicle() { return false; }
  virtual bool Fishing() { return false; }
  virtual bool AutoGathering() { return false; }
  virtual bool Digging() { return false; }
  // The busy flag the blocking-window test reads.
  virtual bool Busy() { return false; }
  virtual bool RemoteControl() { return false; }  // the remote-control flag
  virtual bool EventLocked() { return false; }    // the event-lock flag
  virtual bool PosePending() { return false; }    // the pending pose flag

  // ---- what the feature messages set
  // Adds to the mall bonus (TPlayer.AddBonus); false when it would pass its
  // limit.
  virtual bool GainBonus(int32_t /*amount*/) { return false; }
  // The web-sale request waiting for its answer (1..3), 0 none; the web-sale
  // windows send nothing while it is not 0.
  virtual void ClearWebSaleState() {}
  // Clears the 8-byte chat mute block.
  virtual void ClearMute() {}
};

using PlayerValueSeams = base::ServiceList<PlayerValues>;

}  // namespace seams
