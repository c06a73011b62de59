#include "player/walks/server_moves.h"

#include <algorithm>
#include <optional>
#include <span>

#include "actors/hum_manage.h"
#include "net/message_groups.h"
#include "net/messages/scene/move_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace player {

namespace {

using net::BodyReader;

constexpr uint8_t kLeader = 1;

TPlayer& Me() { return LocalPlayerOf(*actors::HumManage()); }

void ForgetLastWalk(net::TFConnect& connect) {
  if (net::WalkMemory* memory = connect.LastWalk.get()) memory->Forget();
}

bool IsTeamMember(const TPlayer& me, uint32_t id) {
  const auto members = std::span(me.TeamMembers).subspan(1, std::min<std::size_t>(me.TeamMemberCount, 3));
  return std::any_of(members.begin(), members.end(), [id](const TTeamMember& m) { return m.Id == id; });
}

// Members follow their leader on the client, so the leader drops their walks;
// a leader's walk ends the pose its member holds.
bool FollowsLocalLeader(uint32_t id) {
  TPlayer& me = Me();
  if (me.TeamState == kLeader && IsTeamMember(me, id)) return true;
  if (me.PoseOn != 0 && static_cast<uint32_t>(me.LeaderId) == id) me.EndPose();
  return false;
}

// A relayed move: the path from where the player stands to the point.
void WalkTo(int32_t slot, int32_t x, int32_t y, std::optional<uint8_t> action) {
  actors::THuman* other = actors::CheckedPlayer(*actors::HumManage(), slot, "WalkTo");
  if (!other) return;
  if (action) other->SetAction(*action);
  other->SetTarget(x, y);
  other->FindPath();
}

void RevOtherWalk(const BodyReader& body) {
  const net::OtherWalk walk = net::OtherWalk::Decode(body);
  if (FollowsLocalLeader(walk.Id)) return;
  const int32_t slot = actors::HumManage()->FindPlayerSlot(static_cast<int32_t>(walk.Id));
  if (slot <= 0) return;
  WalkTo(slot, walk.X, walk.Y, static_cast<uint8_t>(walk.Facing + 8));
}

void RevHalt(net::TFConnect& connect, const BodyReader& body) {
  const net::HaltOrder order = net::HaltOrder::Decode(body);
  ForgetLastWalk(connect);
  Me().HaltWalk(order.Mode);
}

void RevCorrection(net::TFConnect& connect, const BodyReader& body) {
  const net::PositionCorrection fix = net::PositionCorrection::Decode(body);
  if (FollowsLocalLeader(fix.Id)) return;
  const int32_t slot = actors::HumManage()->FindPlayerSlot(static_cast<int32_t>(fix.Id));
  if (slot > 0) {
    WalkTo(slot, fix.X, fix.Y, std::nullopt);
    return;
  }
  // Any id without a slot is taken for the local player: the server only
  // corrects people in view and the player itself.
  TPlayer& me = Me();
  ForgetLastWalk(connect);
  me.PathLen = me.PathPos = 0;
  me.MapX = fix.X;
  me.MapY = fix.Y;
  me.TargetX = fix.X;
  me.TargetY = fix.Y;
}

}  // namespace

void RegisterServerMoves(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgMove, 1, RevOtherWalk);
  connect.RegisterReceiver(net::MsgMove, 2, [&connect](const BodyReader& body) { RevHalt(connect, body); });
  connect.RegisterReceiver(net::MsgMove, 3, [&connect](const BodyReader& body) { RevCorrection(connect, body); });
}

}  // namespace player
