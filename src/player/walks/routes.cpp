// Guided walking: the server's routes of steps and points, a single target
// planned through the scene doors, the walk-to-point order with its stuck
// check, walking up to a map NPC, the talks after a teleport or an event and
// the guide items' question.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "actors/walks/walk_command.h"
#include "actors/walks/walk_grid.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/skills/skill_checks.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/messages/missions/route_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/walks/routes.h"
#include "seams/events.h"
#include "seams/items_role_window.h"
#include "seams/navigation.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace player {
namespace {

// Carries the player along a route as a state machine kept in the player's route fields, advanced
// by repeated tick calls. A received table fills Route, a later step order selects an entry, and
// StepRoute decides whether TickRoute follows the listed points or TickDoorRoute the planned
// doors. Both hand out walk orders that set AutoWalk, and TickAutoWalk renews such an order until
// the goal cell is reached or the player stays stuck. Arrival ends in a talk with the step's NPC,
// while a route with nothing left for the current scene asks the server again. The table must
// arrive before the step order, since a step outside RouteStepCount is ignored.
constexpr int32_t kNearPixels = 40, kCellPixels = 40;
constexpr int32_t kRoutesNoticeMs = 2000, kMemberNoticeMs = 1000;
constexpr uint8_t kRouteAgain = 13, kGuideItem = 12;
constexpr uint8_t kDoorKind = 2;
constexpr uint16_t kRouteAgainScene = 10081;
constexpr int32_t kStillFrames = 10;
constexpr uint8_t kNpcBusyA = 2, kNpcBusyB = 4;
constexpr uint8_t kMember = 2;
constexpr uint8_t kStandBase = 8;
constexpr std::size_t kGuideNameBytes = 30;

// The teleport talks: after a teleport with entry n, the map NPC of entry n
// is talked to when the scene is entry n's.
struct TTeleportTalk {
  uint16_t Scene;
  uint8_t Npc;
};
// Entry 0 is a filler, as TeleportTalk accepts only 1 to 9. Entry 6, for example, talks to NPC 2
// if the player is in scene 10081.
constexpr TTeleportTalk kTeleportTalks[] = {{0, 0},     {10119, 1}, {10120, 1}, {10081, 1}, {10081, 1},
                                            {10081, 1}, {10081, 2}, {10081, 2}, {10081, 2}, {10081, 2}};
constexpr int32_t kTeleportTalkLast = 9;

using widgets::Notice;

TPlayer* RoutesLocal() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

// The server answers with the route from the player's step on.
void RequestRoute(uint8_t step) { net::SendActivityByte(kRouteAgain, step); }

// The click walk command with the logical pointer on the screen point, put
// back afterwards; the system cursor never moves.
void WalkWithPointerAt(actors::THuman& p, TPoint screen) {
  // WalkCommand takes no goal, so the point reaches it through the shared pointer, which must be
  // restored before anything else reads it.
  actors::TSpriteWorld& world = actors::SpriteWorld();
  const TPoint kept = world.MainPointer();
  world.SetMainPointer(screen);
  actors::WalkCommand(p);
  world.SetMainPointer(kept);
}

TPoint View() { return actors::TWalkGrid::Current().View(); }

}  // namespace

// The test is a square with strict bounds: 39 pixels off on both axes is near, 40 on either one is
// not.
bool TPlayer::NearPoint(int32_t x, int32_t y) const {
  return std::abs(MapX - x) < kNearPixels && std::abs(MapY - y) < kNearPixels;
}

void TPlayer::ClearRouteTarget() {
  RouteTargetScene = 0;
  RouteTargetX = RouteTargetY = 0;
}

// Only the plan is dropped. AutoWalk and the current path are left alone, so a walk already under
// way is not stopped here.
void TPlayer::ClearRoute() {
  Route = {};
  RouteActive = false;
  RouteStep = RouteStepCount = 0;
  ClearRouteTarget();
}

// RouteStep keeps its value, unlike on arrival, where it is set to 0.
void TPlayer::EndRouteWithRequest() {
  RequestRoute(RouteStep);
  RouteActive = false;
  AutoWalk = false;
}

bool TPlayer::TalkToMapNpc(int32_t index, uint8_t showMessages, bool stateTest) {
  actors::THumManage* m = actors::HumManage();
  if (!m || index < 1 || index > actors::kEventNpcSlots) return false;
  if (index > base::Service<seams::Events>().NpcCount()) return false;
  actors::THuman* npc = m->EventNpc(index);
  if (!npc) return false;
  if (stateTest && (npc->TimedState == kNpcBusyA || npc->TimedState == kNpcBusyB)) return false;
  // In the pointed numbering the NPCs come after the player slots, so NPC 3 is kPlayerSlots + 3.
  // It is set before the click is handed on.
  m->SetPointed(actors::kPlayerSlots + index);  // the talk cursor on that NPC
  m->HumanClicked(*npc, showMessages);
  return true;
}

void TPlayer::RevRouteTable(const net::BodyReader& body) {
  const net::RouteTable table = net::RouteTable::Decode(body);
  if (table.StepsDropped) platform::LogWarning("route of more than 200 steps: the steps above 200 are dropped");
  if (table.PointsSkipped) platform::LogWarning("route step of more than 10 points: the points above 10 are skipped");
  if (table.Truncated) platform::LogWarning("route cut inside a step: the complete steps are kept");
  // Clearing the whole table first keeps steps of a longer, older route from surviving behind a
  // shorter new one.
  Route = {};
  int32_t n = 0;
  for (const net::RouteTable::Step& in : table.Steps) {
    // Steps are stored from index 1, so the step number sent by the server indexes Route directly
    // and 0 can mean no step.
    TRouteStep& step = Route[static_cast<size_t>(++n)];
    step.Value = in.Value;
    step.PointCount = static_cast<uint16_t>(in.Points.size());
    // Points also start at 1, which makes Points[PointCount] the last one; TickRoute and StepRoute
    // both read the goal that way.
    for (size_t i = 0; i < in.Points.size(); ++i)
      step.Points[i + 1] = {in.Points[i].Scene, in.Points[i].X, in.Points[i].Y};
    step.NpcIndex = in.NpcIndex;
    step.Kind = in.Kind;
  }
  RouteStepCount = static_cast<uint8_t>(n);
}

void TPlayer::RevRouteStep(uint8_t step, uint8_t firstPoint) {
  RouteStep = step;
  RouteFirstPoint = firstPoint;
  if (!gamedb::IsScene61001Group(SceneNo)) StepRoute();
}

void TPlayer::RevRouteStepOnly(uint8_t step) {
  RouteStep = step;
  StepRoute();
  // Must come after StepRoute, which clears this flag. While it is set, GiveRouteWalkOrder does
  // not ask the server for more once the path is used up.
  RouteNoAutoRequest = true;
}

void TPlayer::RevPendingTalk(uint8_t index) {
  if (index < 1 || index > actors::kEventNpcSlots || index > base::Service<seams::Events>().NpcCount()) return;
  actors::THumManage* m = actors::HumManage();
  if (m && m->EventNpc(index)) PendingTalkNpc = index;
}

// Success with an empty DoorRoute is a result of its own, meaning that no door is needed; each
// caller handles it separately from failure. The list is cut to kDoorRouteEntries before the count
// is taken, so the two agree.
bool TPlayer::PlanDoorRoute(uint16_t toScene) {
  DoorRoute.clear();
  const bool found = base::Service<seams::Navigation>().FindDoorRoute(SceneNo, toScene, DoorRoute);
  if (DoorRoute.size() > static_cast<size_t>(kDoorRouteEntries)) DoorRoute.resize(kDoorRouteEntries);
  DoorRouteCount = static_cast<int32_t>(DoorRoute.size());
  return found;
}

void TPlayer::StartRouteTo(uint16_t scene, int32_t x, int32_t y) {
  if (gamedb::IsScene61001Group(SceneNo)) return StopWalking();
  RouteTargetScene = scene;
  RouteTargetX = x, RouteTargetY = y;
  RouteByDoors = true;
  AutoWalk = false;
  TargetX = MapX, TargetY = MapY;
  // This target belongs to no table step. With step 0, TickDoorRoute ends the route on arrival
  // without talking to an NPC.
  RouteStep = 0;
  RouteActive = true;
  RouteNoAutoRequest = RouteRetry = false;
  // Scene 0 stands for no walk given yet, so the next GiveRouteWalkOrder sees a new scene and
  // issues one.
  RouteWalkScene = 0;
  if (!PlanDoorRoute(scene)) {
    RouteActive = false;
    RouteStep = 0;
    ClearRouteTarget();
    return Notice("無法由此處前往", kRoutesNoticeMs);
  }
  // The target's own scene: one empty entry, so the walk goes straight there.
  if (DoorRouteCount == 0) {
    // TickDoorRoute does its work inside a loop over the entries. With none it would skip the walk
    // and ask the server instead.
    DoorRoute.assign(1, {});
    DoorRouteCount = 1;
  }
}

void TPlayer::StepRoute() {
  if (gamedb::IsScene61001Group(SceneNo) || RouteStepCount == 0) return;
  if (RouteStep < 1 || RouteStep > RouteStepCount) return;
  const TRouteStep& step = Route[RouteStep];
  if (step.PointCount == 0) return;
  AutoWalk = false;
  TargetX = MapX, TargetY = MapY;
  RouteActive = true;
  RouteNoAutoRequest = RouteRetry = false;
  RouteWalkScene = 0;
  ClearRouteTarget();
  // Kinds other than 2 walk the listed points one scene at a time. Kind 2 uses only the last
  // point, as the target of a door plan.
  if (step.Kind != kDoorKind) {
    RouteByDoors = false;
    return;
  }
  RouteByDoors = true;
  DoorRoute.clear();
  DoorRouteCount = 0;
  const TRoutePoint& last = step.Points[step.PointCount];
  RouteTargetScene = last.Scene;
  RouteTargetX = last.X, RouteTargetY = last.Y;
  if (PlanDoorRoute(last.Scene)) {
    // No door is needed, so TickRoute can walk the step's own points in this scene.
    if (DoorRouteCount == 0) RouteByDoors = false;
  } else if (last.Scene == kRouteAgainScene) {
    // An unreachable scene 10081 is not treated as a failure: the step is requested again and no
    // notice appears.
    RequestRoute(RouteStep);
  } else {
    RouteActive = false;
    RouteStep = 0;
    ClearRouteTarget();
    Notice("無法由此處前往", kRoutesNoticeMs);
  }
}

// Gives at most one order per call and does nothing while the player moves or AutoWalk runs. In a
// new scene the first call starts WalkToMapPoint. When that walk has ended and the player still
// stands there, the next call tries one click walk to the point and clears RouteWalkIssued. A call
// after that, with the path used up, asks the server for the route.
void TPlayer::GiveRouteWalkOrder(int32_t x, int32_t y) {
  if (Standing == 0 || AutoWalk) return;
  seams::Events& events = base::Service<seams::Events>();
  if (RouteWalkIssued && RouteWalkScene == SceneNo && !events.PlayerInEventArea()) {
    const TPoint view = View();
    WalkWithPointerAt(*this, {x - view.X, y - view.Y});
    RouteWalkIssued = false;
    return;
  }
  const bool newScene = SceneNo != RouteWalkScene;
  if (newScene || RouteRetry) {
    if (!newScene && FightState != 0) return;
    WalkToMapPoint(x, y);
    RouteWalkScene = SceneNo;
    RouteWalkIssued = true;
    RouteRetry = false;
    return;
  }
  if (!RouteNoAutoRequest && !events.PlayerInEventArea() && PathPos >= PathLen) {
    // The points of this scene are used up: the server names the next ones.
    RouteActive = false;
    RequestRoute(RouteStep);
  }
}

void TPlayer::TickRoute() {
  if (!RouteActive) return;
  if (gamedb::IsScene61001Group(SceneNo)) return StopWalking();
  if (RouteByDoors) return TickDoorRoute();
  if (!actors::HumManage() || base::Service<seams::Events>().ScriptRunning()) return;
  if (FightState != 0) {
    // A fight only pauses the route. The flag makes the order be given again afterwards, although
    // the scene has not changed.
    RouteRetry = true;
    return;
  }
  if (RouteStep < 1 || RouteStep > RouteStepCount) return;
  const TRouteStep& step = Route[RouteStep];
  const int32_t c = std::min<int32_t>(step.PointCount, kRoutePoints);
  // The server may name a first point beyond the list: with 3 points and a first point of 4
  // nothing is left to walk.
  if (c < RouteFirstPoint) return EndRouteWithRequest();
  const TRoutePoint& last = step.Points[static_cast<size_t>(c)];
  bool found = false;
  // A first point of 0 is raised to 1, because entry 0 holds no point.
  for (int32_t i = std::max<int32_t>(RouteFirstPoint, 1); i <= c; ++i) {
    // Arrival is judged by the step's last point, not by point i, so passing an earlier point
    // never ends the route.
    if (last.Scene == SceneNo && Standing != 0 && NearPoint(last.X, last.Y)) {
      RouteActive = false;
      TalkToMapNpc(step.NpcIndex, 1, true);
      RouteStep = 0;
      return;
    }
    const TRoutePoint& point = step.Points[static_cast<size_t>(i)];
    if (point.Scene != SceneNo) continue;
    // Several points may lie in this scene. Once the first has set AutoWalk, the calls for the
    // others return at once.
    GiveRouteWalkOrder(point.X, point.Y);
    found = true;
  }
  if (!found) EndRouteWithRequest();
}

void TPlayer::TickDoorRoute() {
  if (!RouteActive || !actors::HumManage()) return;
  if (FightState != 0) {
    RouteRetry = true;
    return;
  }
  bool matched = false;
  for (int32_t e = 0; e < DoorRouteCount && e < static_cast<int32_t>(DoorRoute.size()); ++e) {
    // This test does not depend on e, so in the target scene the first entry settles the call and
    // the doors are not looked at.
    if (SceneNo == RouteTargetScene) {
      if (Standing != 0 && NearPoint(RouteTargetX, RouteTargetY)) {
        RouteActive = false;
        if (RouteStep >= 1 && RouteStep <= RouteStepCount) TalkToMapNpc(Route[RouteStep].NpcIndex, 1, true);
        // Cleared only after the talk, which still needs it to find the step's NPC.
        RouteStep = 0;
      } else if (!AutoWalk || RouteRetry) {
        // Given once: the walk-to-point order carries the player there and
        // gives the walk again when he stops short.
        WalkToMapPoint(RouteTargetX, RouteTargetY);
        RouteWalkScene = SceneNo;
        RouteWalkIssued = true;
        RouteRetry = false;
      }
      return;
    }
    const seams::Navigation::DoorStep& door = DoorRoute[static_cast<size_t>(e)];
    if (door.Scene != SceneNo) continue;
    GiveRouteWalkOrder(door.X, door.Y);
    matched = true;
  }
  if (!matched) EndRouteWithRequest();
}

void TPlayer::WalkToMapPoint(int32_t x, int32_t y) {
  // A zero coordinate counts as no target and ends the route without walking.
  if (x == 0 || y == 0) {
    RouteActive = false;
    return;
  }
  AutoWalk = true;
  // Kept in map coordinates, because the view may scroll before TickAutoWalk needs the target
  // again.
  AutoWalkTargetX = x, AutoWalkTargetY = y;
  base::Service<seams::Navigation>().SetMapFrameWalkTarget(x, y);
  actors::THumManage* m = actors::HumManage();
  if (!m) return;
  const TPoint view = View();
  // WalkTo takes a screen point: map x 1000 with the view at 700 becomes 300.
  actors::WalkTo(*this, m->LongWalk(), x - view.X, y - view.Y);
}

void TPlayer::TickAutoWalk() {
  if (!AutoWalk) return;
  // The last position is written only where the order is renewed below, so the count measures
  // calls spent at that spot. The eleventh such call in a row exceeds kStillFrames and gives up.
  if (MapX == AutoWalkLastX && MapY == AutoWalkLastY) {
    if (AutoWalkStill < 255) ++AutoWalkStill;
  } else {
    AutoWalkStill = 0;
  }
  if (AutoWalkStill > kStillFrames) {
    AutoWalk = false;
    AutoWalkStill = 0;
    return;
  }
  if (Standing == 0) return;
  const auto cell = [](int32_t v) { return v / kCellPixels; };
  // Sharing a 40 pixel cell counts as arrived: a target at 130 is met anywhere from 120 to 159.
  if (cell(MapX) == cell(AutoWalkTargetX) && cell(MapY) == cell(AutoWalkTargetY)) {
    AutoWalk = false;
  } else if (cell(MapX) == cell(TargetX) && cell(MapY) == cell(TargetY)) {
    // The player stands at the end of a path that stopped short of the goal, so the walk is
    // ordered again from here with the current view.
    AutoWalkLastX = MapX, AutoWalkLastY = MapY;
    actors::THumManage* m = actors::HumManage();
    if (!m) return;
    const TPoint view = View();
    actors::WalkTo(*this, m->LongWalk(), AutoWalkTargetX - view.X, AutoWalkTargetY - view.Y);
  }
}

// Unlike StopRoute, this keeps RouteStep and the action, and pulls the walk target back to the
// player.
void TPlayer::StopWalking() {
  RouteActive = AutoWalk = false;
  TargetX = MapX, TargetY = MapY;
}

void TPlayer::StopRoute() {
  RouteStep = 0;
  RouteActive = AutoWalk = false;
  SetAction(kStandBase);
}

void TPlayer::WalkToNpc(int32_t index) {
  actors::THumManage* m = actors::HumManage();
  if (!m || index < 1 || index > actors::kEventNpcSlots) return;
  const actors::THuman* npc = m->EventNpc(index);
  if (!npc) return;
  const TPoint view = View();
  // The goal lies 40 pixels from the NPC on the player's side. With the NPC at 500, the player at
  // 600 and the view at 400, it is 540 on the map and 140 on the screen.
  const int32_t x = npc->MapX - view.X + (npc->MapX <= MapX ? kNearPixels : -kNearPixels);
  const int32_t y = npc->MapY - view.Y + (npc->MapY <= MapY ? kNearPixels : -kNearPixels);
  WalkWithPointerAt(*this, {x, y});
}

void TPlayer::TeleportTalk() {
  const int32_t entry = TeleportTalkIndex;
  // Cleared before any test, so an entry gets one try even if the scene does not match.
  TeleportTalkIndex = 0;
  if (entry < 1 || entry > kTeleportTalkLast) return;
  if (kTeleportTalks[entry].Scene == SceneNo) TalkToMapNpc(kTeleportTalks[entry].Npc, 1, false);
}

void TPlayer::AskGuideItem(uint16_t itemId) {
  // Reset first, so a refused question leaves no earlier item id behind.
  GuideItemId = 0;
  if (gamedb::IsScene61001Group(SceneNo)) return Notice("城市中無法使用", kRoutesNoticeMs);
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!tables || tables->Item.Word429Of(itemId) == 0) return;
  GuideItemId = itemId;
  const std::string name = base::CutForDisplay(tables->Item.NameOf(itemId), kGuideNameBytes);
  const std::string text = base::Big5Text("請問是否要進行「") + name + base::Big5Text("」") + base::Big5Text("的導引?");
  widgets::TalkBoxes().Ask(
      text,
      [] {
        // The callback captures nothing: it looks up the player and tables when it runs and tests
        // the scene again, as these may have changed since the question. The item id reaches it
        // through GuideItemId.
        TPlayer* p = RoutesLocal();
        const gamedb::TGameTables* t = actors::SpriteWorld().Tables();
        if (!p || gamedb::IsScene61001Group(p->SceneNo)) return;
        if (t && gamedb::TeleportBlocked(t->SceneData)) return;
        if (p->TeamState == kMember) return Notice("隊員無法使用", kMemberNoticeMs);
        net::SendActivityWord(kGuideItem, p->GuideItemId);
      },
      [] {});
  base::Service<seams::RoleWindow>().HideRoleWindow();
}

void RegisterRouteMessages(net::TFConnect& connect) {
  // Wraps each handler so that a message arriving while there is no actor manager is dropped.
  const auto local = [](auto act) {
    return [act](const net::BodyReader& body) {
      if (TPlayer* p = RoutesLocal()) act(*p, body);
    };
  };
  using net::BodyReader;
  connect.RegisterReceiver(net::MsgActivity, 13,
                           local([](TPlayer& p, const BodyReader& body) { p.RevRouteTable(body); }));
  connect.RegisterReceiver(net::MsgActivity, 14, local([](TPlayer& p, const BodyReader& body) {
                             const net::RouteStepOrder order = net::RouteStepOrder::Decode(body);
                             p.RevRouteStep(order.Values[0], order.Values[1]);
                           }));
  connect.RegisterReceiver(net::MsgActivity, 17, local([](TPlayer& p, const BodyReader& body) {
                             p.RevRouteStepOnly(net::RouteByte::Decode(body).Value);
                           }));
  // Only stores the entry; TeleportTalk acts on it when called and then clears it.
  connect.RegisterReceiver(net::MsgActivity, 16, local([](TPlayer& p, const BodyReader& body) {
                             p.TeleportTalkIndex = net::RouteByte::Decode(body).Value;
                           }));
  connect.RegisterReceiver(net::MsgActivity, 21, local([](TPlayer& p, const BodyReader& body) {
                             p.RevPendingTalk(net::RouteByte::Decode(body).Value);
                           }));
  connect.RegisterReceiver(net::MsgActivity, 22, local([](TPlayer& p, const BodyReader& body) {
                             const net::RouteTarget target = net::RouteTarget::Decode(body);
                             p.StartRouteTo(target.Scene, target.X, target.Y);
                           }));
}

}  // namespace player
