#include "housing/utensils/actor_utensil_messages.h"

#include <cstdint>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "housing/cabins/change_camp_form.h"
#include "housing/housing_owner.h"
#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"

namespace housing {
namespace {

constexpr uint8_t kStandPose = 12, kWorkPose = 46, kRestPose = 8;

player::TPlayer* Me() {
  THousing* house = Housing();
  return house ? house->Player() : nullptr;
}

// The person of an actor id: the local player or a player in view; none for
// an id nobody here has.
actors::THuman* Actor(uint32_t id, bool& local) {
  player::TPlayer* me = Me();
  local = me && static_cast<uint32_t>(me->Id) == id;
  if (local) return me;
  actors::THumManage* people = actors::HumManage();
  return people ? people->Player(people->FindPlayerSlot(static_cast<int32_t>(id))) : nullptr;
}

// Another player stands up only from a seat the server had him take. The
// mode byte would ask for the figure to be made again; the person keeps no
// such flag, so it is not read.
void RevStandUp(const net::BodyReader& body) {
  const net::UtensilLeave leave = net::UtensilLeave::Decode(body);
  bool local = false;
  actors::THuman* actor = Actor(leave.ActorId, local);
  if (!actor || (!local && actor->Seated != 1)) return;
  actor->Seated = 0;
  actor->WorkUtensilNo = 0;  // the utensil in use, on every actor
  actor->LeaveBath();
  if (local) {
    player::TPlayer& me = *Me();
    me.SeatUtensil = 0;
    me.PlayerUtensilInUse = 0;
  }
  actor->StartPose(kStandPose, 255);
}

// The training utensil is the one in use (WorkUtensilNo); a partner's
// training has no flag of its own on the person.
void RevTrainingLeft(const net::BodyReader& body) {
  bool local = false;
  if (actors::THuman* actor = Actor(net::IdBody::Decode(body).Id, local)) actor->WorkUtensilNo = 0;
}

void RevFishingEnds(const net::BodyReader& body) {
  bool local = false;
  actors::THuman* actor = Actor(net::IdBody::Decode(body).Id, local);
  if (!actor) return;
  if (local) {
    Me()->ClearFishing();
    return Me()->PutRodAway();
  }
  actor->Fishing = 0;
}

// The bait picks the rod the figure holds.
void RevFishingStarts(const net::BodyReader& body) {
  const net::IdByteBody start = net::IdByteBody::Decode(body);
  bool local = false;
  actors::THuman* actor = Actor(start.Id, local);
  if (!actor) return;
  actor->Fishing = 1;
  actor->FishSpot = start.Value;
  if (!local) return;
  Me()->FishingRodState = start.Value;
  actor->StartPose(kWorkPose, 255);
}

void ForEachActor(const net::BodyReader& body, void (*apply)(actors::THuman&, bool)) {
  for (uint32_t id : net::ActorList::Decode(body).Ids) {
    if (id == 0) continue;
    bool local = false;
    if (actors::THuman* actor = Actor(id, local)) apply(*actor, local);
  }
}

// The refusal answers the cabin item's request, before 23/159 would have
// opened the window and marked its bag slot: a plain hide is enough.
void RevCabinRefused(const net::BodyReader& body) {
  const uint8_t reason = net::ByteBody::Decode(body).Value;
  if (reason == 1) widgets::NoticeBoxes().ShowText(base::Big5Text("只能使用於普通帳蓬"), 1000);
  if (reason == 2) widgets::NoticeBoxes().ShowText(base::Big5Text("身上無小木屋，無法使用"), 1000);
  if (TChangeCampForm* form = ChangeCampForm()) form->Hide();
}

}  // namespace

void RegisterActorUtensilMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 74, RevStandUp);
  connect.RegisterReceiver(net::MsgItem, 76, RevTrainingLeft);
  connect.RegisterReceiver(net::MsgItem, 122, RevFishingEnds);
  connect.RegisterReceiver(net::MsgItem, 123, RevFishingStarts);
  // The gathering spot is the index of the NPC the player rests with.
  connect.RegisterReceiver(net::MsgItem, 137, [](const net::BodyReader& body) {
    ForEachActor(body, [](actors::THuman& actor, bool local) {
      actor.AutoGathering = 0;
      if (local) Me()->NpcRestIndex = 0;
    });
  });
  connect.RegisterReceiver(net::MsgItem, 138, [](const net::BodyReader& body) {
    ForEachActor(body, [](actors::THuman& actor, bool local) {
      if (!local) actor.AutoGathering = 1;
    });
  });
  connect.RegisterReceiver(net::MsgItem, 233, [](const net::BodyReader& body) {
    ForEachActor(body, [](actors::THuman& actor, bool) {
      actor.Digging = 1;
      actor.StartPose(kWorkPose, 255);
    });
  });
  connect.RegisterReceiver(net::MsgItem, 234, [](const net::BodyReader& body) {
    ForEachActor(body, [](actors::THuman& actor, bool) {
      actor.Digging = 0;
      actor.StartPose(kRestPose, 255);
    });
  });
  connect.RegisterReceiver(net::MsgItem, 158, RevCabinRefused);
}

}  // namespace housing
