#include "fight/autoplay/auto_play_seams.h"

#include <memory>

#include "base/service.h"
#include "fight/autoplay/auto_play_form.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/fight_autoplay.h"

namespace fight {

namespace {

constexpr uint8_t kServerStop = 79;

class TAutoPlaySeam final : public seams::FightAutoPlay {
 public:
  void StopRemotePlay() override {
    if (TVX_AutoPlayForm* w = AutoPlayWindow()) w->StopAutoPlay();
  }
  void LoadAutoBattlePlans() override {
    if (TVX_AutoPlayForm* w = AutoPlayWindow()) w->LoadSettings();
  }
};

}  // namespace

widgets::TQo_GrBasic* MakeAutoPlayForm() { return new TVX_AutoPlayForm(); }

void RegisterAutoPlayWindowMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, kServerStop, [](const net::BodyReader&) {
    if (TVX_AutoPlayForm* w = AutoPlayWindow()) w->ServerStop();
  });
}

void InstallAutoPlaySeams(base::ServiceSet& seams, net::TFConnect& connect) {
  seams.Own<seams::FightAutoPlay>(std::make_unique<TAutoPlaySeam>());
  RegisterAutoPlayWindowMessages(connect);
}

}  // namespace fight
