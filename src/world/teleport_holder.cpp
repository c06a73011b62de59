/*
 * Turns the three texts of the teleport panel into the holder's fields, then sends the request
 * built from them by Target. A player with a team role first sends the leave-team message, before
 * any box is read.
 */
#include "world/teleport_holder.h"

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/player_values.h"
#include "widgets/boxes/notice_box.h"

namespace world {

namespace {

constexpr uint8_t kLeaveTeamSub = 4;
constexpr int32_t kNoticeMs = 2000;

bool InWorld() {
  try {
    return net::Control().InWorld != 0;
  } catch (const RangeFault&) {
    // A range fault while reading the control record counts as not being in the world, so no
    // request goes out.
    return false;
  }
}

}  // namespace

bool TQD_Twinkle::PanelGo(const std::string& scene, const std::string& x, const std::string& y) {
  seams::PlayerValues& player = base::Service<seams::PlayerValues>();
  if (player.TeamRole() != 0) net::SendTeamId(kLeaveTeamSub, player.TeamLeaderId());
  // Each box is stored as soon as it is read, so the boxes before an empty
  // or unreadable one keep their values.
  const struct {
    const std::string& Text;
    const char* Refusal;
  } boxes[] = {{scene, "請輸入場景編號"}, {x, "請輸入X座標"}, {y, "請輸入Y座標"}};
  for (size_t i = 0; i < 3; ++i) {
    if (boxes[i].Text.empty()) {
      widgets::NoticeBoxes().ShowText(base::Big5Text(boxes[i].Refusal), kNoticeMs);
      return false;
    }
    int32_t value = 0;
    try {
      value = base::StrToInt(boxes[i].Text);
    } catch (const RangeFault&) {
      platform::LogWarning("teleport panel: not a number: " + boxes[i].Text);
      return false;
    }
    // Scene is cut to 16 bits here, so 65537 is stored as 1; X and Y stay whole until Target cuts
    // them.
    if (i == 0) Scene = static_cast<uint16_t>(value & 0xFFFF);
    if (i == 1) X = value;
    if (i == 2) Y = value;
  }
  // Outside the world nothing is sent, but the fields are set and the result is still true.
  if (InWorld()) net::SendTeleportRequest(Target());
  return true;
}

}  // namespace world
