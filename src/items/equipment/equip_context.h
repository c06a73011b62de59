#pragma once
// The equip engine's view of the running program: the local player and his
// partner rows, the game tables, the fight and the screen through their
// seams, the requests through the protocol object.
#include <array>
#include <cstdint>

#include "items/equipment/equip_manage.h"

namespace items {

class TProgramEquipContext final : public TEquipContext {
 public:
  uint8_t FightState() override;
  bool AutoGathering() override;
  uint8_t PlayerLevel() override;
  uint8_t PlayerBody() override;
  // No form byte is kept for the player yet: never the form body code 12 needs.
  uint8_t PlayerForm() override { return 0; }
  uint16_t BagItem(int32_t slot) override;
  uint16_t Worn(uint8_t row, bool extra, int32_t slot) override;
  // TBasePlayer.FindPartnerByNo of the page's number.
  uint8_t PartnerRow(uint8_t page) override;
  TPartnerFacts Partner(uint8_t row) override;
  bool FigureReady() override { return true; }
  uint16_t RobotOwner(uint16_t robotId) override;
  std::optional<TFighterFacts> CurrentFighter() override;
  void CommandAndAdvance() override;
  void HideRoleWindow() override;
  // The role's seven bonuses into the one EquipStatSnapshot.
  void Snapshot(uint8_t row) override;
  void Notice(const std::string& big5, int32_t ms) override;
  void Ask(const std::string& big5, std::function<void()> onOk) override;
  void Send(uint8_t sub, const net::EquipRequest& request) override;
  TDiscardFacts DiscardFacts() override;
  TWornFacts WornFacts(uint8_t row, bool extra, int32_t slot) override;
};

}  // namespace items
