// Services of the field around single fighters: the emotion a player
// fighter shows from the server, the clicked fighter offered as whisper
// target, and the spent trap objects of the other side.
#include <algorithm>
#include <string>

#include "base/service.h"
#include "chat/chat_calls.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "net/field_codec.h"
#include "platform/system/log.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

// Group, sub-code, the 32-bit player id and the emotion byte.
constexpr size_t kEmotionBody = 7;
constexpr uint8_t kFieldServicesWatching = 4;
constexpr uint8_t kSpentState = 3, kReleasedState = 4;

}  // namespace

void TFightField::RevFighterEmotion(const net::BodyReader& body) {
  if (body.Size() < kEmotionBody) {
    platform::LogWarning("32/1: " + std::to_string(body.Size()) + " bytes, too short for an emotion; ignored");
    return;
  }
  const int32_t id = static_cast<int32_t>(body.U32(2));
  const uint8_t emotion = body.U8(6);
  // Only player fighters show emotions: a partner with the same id does not.
  const int32_t slot = FindHumanSlot(id);
  if (slot == 0) return;
  Fighter(slot)->ShowEmotion(emotion);
}

void TFightHum::OfferWhisperTarget() {
  TFightField* field = Field();
  if (!field) return;
  const actors::THuman* local = field->Manager().LocalPlayer();
  const bool noneCurrent = field->CurrentSlot <= 0;
  if (noneCurrent) chat::SetWhisperTarget(static_cast<uint32_t>(Id));
  const int32_t mine = local ? field->FindHumanSlot(local->Id) : 0;
  const int32_t theirs = field->FindHumanSlot(Id);
  const TFightHum* me = field->Fighter(mine);
  const TFightHum* them = field->Fighter(theirs);
  const uint8_t mySide = mine != 0 && me ? me->Side : 0, theirSide = theirs != 0 && them ? them->Side : 0;
  if (Id > 0 && mySide == theirSide) chat::SetWhisperTarget(static_cast<uint32_t>(Id));
  if (Kind == 2) {
    if (local && local->FightState == kFieldServicesWatching)
      chat::SetWhisperTarget(static_cast<uint32_t>(Id));
    else if (noneCurrent)
      chat::SetWhisperTarget(static_cast<uint32_t>(Id));
  }
}

void TFightField::RestoreSiegeObjects() {
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1);
  for (int32_t i = 1; i <= count; ++i) {
    if (!StructureSlots.IsTreadStructure(i)) continue;
    world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(i)];
    if (s.Side == TurnSide || s.TreadState != kSpentState) continue;
    s.TreadState = kReleasedState;
    s.Trodden = 0;
  }
}

}  // namespace fight
