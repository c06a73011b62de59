// The recall of the local player's active partner (19/2): outside a fight it
// walks back to the player and vanishes there; in a fight the partners are
// only hidden. Either way the player has no active partner afterwards.
#include "player/partners/partner_recall.h"

#include "actors/hum_manage.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/community_team.h"
#include "seams/fight.h"
#include "seams/hud.h"

namespace player {
namespace {

constexpr uint8_t kPartnerFighter = 4;

}  // namespace

void TPlayer::RevPartnerRecall() {
  if (FightState != 0 && FightState != 4) {
    ShowMainPartnerOnly();
  } else if (MainPartnerId != 0) {
    actors::TFollowNpc* partner = ActivePartner();
    if (partner && partner->Id != 0) {
      partner->Leaving = 1;
      partner->TargetX = partner->MapX;
      partner->TargetY = partner->MapY;
      partner->PathLen = 2;
      partner->PathPos = 0;
      partner->Path[2] = {MapX, MapY};
    }
  }
  MainPartnerRow = 0;
  MainPartnerId = 0;
  base::Service<seams::Hud>().ClearStatusPartner();
  // The seat figure stands for the partner at a working utensil.
  if (WorkUtensilNo != 0 && SeatFigure) SeatFigure->Id = 0;
  base::Service<seams::CommunityTeam>().FillPartnerList();
}

void DeployFightStep(const TPlayer& me, uint8_t fighterKind) {
  if (me.FightState == 0 || me.FightState == 4) return;
  seams::Fight& fight = base::Service<seams::Fight>();
  if (fight.CurrentFighterKind() == fighterKind) fight.AdvanceToNextFighter();
}

void DeployFightStep(uint8_t fighterKind) {
  if (actors::THumManage* m = actors::HumManage()) DeployFightStep(LocalPlayerOf(*m), fighterKind);
}

void RegisterPartnerRecall(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgPartnerDeploy, 2, [](const net::BodyReader&) {
    DeployFightStep(kPartnerFighter);
    actors::THumManage* m = actors::HumManage();
    if (m) LocalPlayerOf(*m).RevPartnerRecall();
  });
}

}  // namespace player
