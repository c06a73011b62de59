#pragma once
// The local player (TPlayer) as the message handlers of net/messages still
// read and set him. The folders below the player reach him through the
// topic headers (seams/player_values.h, player_skills.h, player_scene.h,
// player_partners.h, player_vehicles.h); this class is split into those
// once the handlers' bodies have moved to their owners.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"
#include "net/messages/road_records.h"

namespace seams {

class LocalPlayer {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~LocalPlayer() = default;

  // ---- identity, account and bonus
  virtual uint32_t Id() { return 0; }  // the login id; also known as PlayerId
  virtual void SetId(uint32_t /*id*/) {}
  virtual void SetAccountNo(int32_t /*no*/) {}
  // False when the bonus would pass its limit or the player holds too little.
  virtual bool GainBonus(int32_t /*amount*/) { return false; }

  // ---- scene and place
  virtual uint16_t Scene() { return 0; }  // also known as SceneNumber, PlayerScene
  virtual void SetScene(uint16_t /*scene*/) {}
  virtual void SetPreviousScene(uint16_t /*scene*/) {}
  virtual void ResumeGuideTarget() {}

  // ---- walking
  // Stops where it is when walking and answers with 6/2.
  virtual void HaltWalk(uint8_t /*mode*/) {}

  // ---- team
  virtual uint8_t TeamRole() { return 0; }  // 1 leader, 2 member
  // The team of the player linked by 13/7 (0 for none).
  virtual void SetLinkedTeamId(uint32_t /*id*/) {}

  // ---- what a scene change starts and clears
  virtual uint16_t FuelItem() { return 0; }
  virtual bool TeleportEffectFlag() { return false; }
  virtual void BeginTeleportEffect(uint8_t /*a*/, uint8_t /*b*/) {}
  // KP_TTrafficManage.Reset (also known as ResetVehicles).
  virtual void ResetVehicles() {}

  // TPlayer.LeaveHotSpring (23/121).
  virtual void LeaveHotSpring() {}
  // Clears the 8-byte chat mute block.
  virtual void ClearMute() {}

  // ---- what the item and feature messages clear
  // The web-sale request waiting for its answer (1..3), 0 none; the web-sale
  // windows send nothing while it is not 0.
  virtual void ClearWebSaleState() {}
  // The trade permission the stall and trade windows test.
  virtual void SetTradePermission(bool /*allowed*/) {}

  // ---- partners and vehicles as the partner messages read and set them
  // The partner table, slots 0..10 (slot 0 holds no partner).
  virtual uint32_t PartnerId(int /*slot*/) { return 0; }
  virtual std::string PartnerName(int /*slot*/) { return {}; }
  virtual uint8_t CurrentPartnerSlot() { return 0; }
  virtual void SetMercenary(bool /*on*/) {}
  // PartnerBusy of a slot 1..10.
  virtual void SetPartnerBusy(int /*slot*/, bool /*busy*/) {}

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

  // ---- the marriage record
  // The marriage record: the spouse and the wedding date-time (0 none), and
  // its state byte.
  virtual void SetSpouse(uint32_t /*spouseId*/, double /*weddingTime*/) {}
  virtual void SetMarriageState(uint8_t /*state*/) {}
};

using PlayerSeams = base::ServiceList<LocalPlayer>;

}  // namespace seams
