#pragma once
// The local player's partner rows and the other players' shown partners as
// the scene and the person clicks read them (seams::PlayerPartners).
#include "player/local_player_seam.h"
#include "seams/player_partners.h"

namespace actors {
class TFollowNpc;
}

namespace player {

class TPlayerPartnersSeam final : public seams::PlayerPartners, TOverLocalPlayer {
 public:
  using TOverLocalPlayer::TOverLocalPlayer;

  uint32_t PartnerId(int row) override;
  void SetMercenary(bool on) override;
  void SetPartnerBusy(int row, bool busy) override;
  std::string PartnerName(int row) override;
  uint8_t PartnerCount() override;
  uint32_t MainPartnerId() override;
  std::optional<PartnerPlace> Partner(int row) override;
  std::optional<PartnerPlace> ShownPartnerOf(int slot) override;
  void DrawPartner(int row) override;
  void DrawPartnerInfo(int row) override;
  std::optional<bool> HouseWorkShown(uint32_t ownerId, int32_t npcId) override;
  std::optional<MenuPerson> PartnerMenuPerson(int row) override;
  void MarkPartnerPicked(int row) override;
  std::optional<MenuPerson> ActivePartnerOf(int slot) override;
  void MarkOtherPartnerPicked(int slot) override;
  void ClearPartnerAndVehiclePicks() override;
  bool FirstTalkDone() override;
  void SetFirstTalkDone() override;
  void FaceActivePartner() override;
  std::optional<seams::TTalkPerson> PartnerSpeaker(int row) override;

 private:
  // The shown partner (row 1) of the other player in a table slot.
  actors::TFollowNpc* ShownFollower(int slot);
};

}  // namespace player
