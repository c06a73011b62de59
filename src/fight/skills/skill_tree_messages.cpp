/*
 * Binds three MsgItem receivers to the windows they open: 244 shows the skill tree, while 251 and
 * 252 are decoded and fill a study window. Each receiver looks its window up when the message
 * arrives, so registration may come before the windows are made; with no window the message does
 * nothing.
 */
#include "fight/skills/skill_tree_messages.h"

#include "fight/skill_trees/skill_tree_form.h"
#include "fight/skills/npc_skill_study_form.h"
#include "fight/skills/skill_study_form.h"
#include "net/message_groups.h"
#include "net/messages/player/feature_messages.h"
#include "net/protocol.h"

namespace fight {

void RegisterSkillTreeMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 244, [](const net::BodyReader&) {
    if (TSkillTreeForm* w = SkillTreeWindow()) w->ShowTree();
  });
  connect.RegisterReceiver(net::MsgItem, 251, [](const net::BodyReader& body) {
    const net::OfferedSkills offered = net::OfferedSkills::Decode(body);
    if (TSkillStudyForm* w = SkillStudyWindow()) w->Fill(offered);
  });
  connect.RegisterReceiver(net::MsgItem, 252, [](const net::BodyReader& body) {
    const net::OfferedSkills offered = net::OfferedSkills::Decode(body);
    if (TSkillNpcStudyForm* w = NpcSkillStudyWindow()) w->Fill(offered);
  });
}

}  // namespace fight
