#include "player/fighting/skill_memory_messages.h"

#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "seams/fight_skills.h"

namespace player {

void RegisterSkillMemoryMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgPlayerState, 11, [](const net::BodyReader& body) {
    const net::PlayerSkillMemory memory = net::PlayerSkillMemory::Decode(body);
    if (memory.Kind != net::PlayerSkillMemory::kKind) return;
    base::Service<seams::FightSkills>().RevPlayerMemory(memory.Skills);
  });
}

}  // namespace player
