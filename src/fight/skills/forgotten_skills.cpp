/*
 * Registers the receiver that turns the ids of a forgotten-skills message into names and shows
 * them in one timed notice.
 */
#include "fight/skills/forgotten_skills.h"

#include <optional>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "net/message_groups.h"
#include "net/messages/player/progress_messages.h"
#include "net/protocol.h"
#include "widgets/boxes/notice_box.h"

namespace fight {

void RegisterForgottenSkills(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgSkill, 5, [](const net::BodyReader& body) {
    const net::ForgottenSkills forgotten = net::ForgottenSkills::Decode(body);
    // The tables are fetched when a message arrives, not at registration; without them the message
    // is dropped. Ids the skill table does not know are left out of the names.
    const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
    if (!tables) return;
    std::vector<std::string> names;
    for (uint16_t id : forgotten.Ids)
      if (tables->Skill.IndexOf(id) != 0) names.push_back(tables->Skill.NameOf(id));
    // The text may come back as none, and then no box opens.
    if (const std::optional<std::string> text = net::ForgottenSkillsText(names))
      widgets::NoticeBoxes().ShowText(*text, net::kForgottenSkillsMs);
  });
}

}  // namespace fight
