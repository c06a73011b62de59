/*
 * Makes one NPC of the scene jump when the server asks for it, then tells the server that the
 * script may go on. The message receiver only records the request through StartHop; HopTick then
 * moves the jump one frame per call and returns true while it is busy. The offset of one frame
 * feeds the next, so the calls must not skip a count.
 */
#include "events/scripts/npc_hop.h"

#include "actors/persons/map_npc.h"
#include "events/event_manage.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/log.h"

namespace events {

namespace {

constexpr uint8_t kRiseFrames = 5, kLandFrame = 8;
constexpr int32_t kStepPixels = 10;

}  // namespace

// Counts 1 to 5 give -10 to -50. Count 6 gives -50 + 60 - 50 = -40 and count 7 gives -40 + 70 - 50
// = -20. Count 8 is forced to 0.
int32_t HopOffsetAt(uint8_t count, int32_t previous) {
  if (count == 0) return 0;
  if (count <= kRiseFrames) return -kStepPixels * count;
  const int32_t next = previous + kStepPixels * count - 50;
  return next > 0 || count >= kLandFrame ? 0 : next;
}

void TEventManage::RequestNextStep() { net::FConnect().SendMsg(net::MsgEvent, 6, 0); }

void TEventManage::StartHop(uint8_t state, uint16_t npc) {
  // A request that arrives during a hop is dropped, so the running count and NPC stay intact.
  if (Hop.HopState != 0) return;
  Hop.HopState = state;
  Hop.HopCount = 0;
  Hop.HopNpc = npc;
}

bool TEventManage::HopTick() {
  if (Hop.HopState != 1) return Hop.HopState != 0;
  // An index that names no NPC of the scene ends the hop at once.
  actors::TMapNpc* npc = Hop.HopNpc >= 1 && Hop.HopNpc <= kRoleSlots ? MapNpcs[Hop.HopNpc].get() : nullptr;
  if (Hop.HopNpc != 0 && !npc)
    platform::LogWarning("error: hop of NPC " + std::to_string(Hop.HopNpc) + ": no such NPC");
  if (!npc) {
    Hop = {};
    // The next step is requested on this path too, so a missing NPC does not leave the script
    // waiting.
    RequestNextStep();
    return false;
  }
  ++Hop.HopCount;
  npc->HopLift = HopOffsetAt(Hop.HopCount, npc->HopLift);
  if (Hop.HopCount < kLandFrame && npc->HopLift != 0) return true;
  npc->HopLift = 0;
  Hop = {};
  RequestNextStep();
  if (media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
      pictures && pictures->GetPicIndex("S10061") < 0)
    media::LoadPictureFile(*pictures, "SkillLight\\", "S10061", 0, 1);
  ShowTreasureLight(npc->MapX, npc->MapY, 0, 0);
  return false;
}

void RegisterHopMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgEvent, 46, [](const net::BodyReader& body) {
    if (TEventManage* manage = EventManage()) manage->StartHop(1, body.U16(2));
  });
}

}  // namespace events
