/*
 * Checks what ending a session clears and what it keeps, by giving a session recognisable
 * leftovers, running ResetSession over them and reading the state back. The flag ctrl.InWorld
 * selects between two outcomes: left at 0 the reset keeps the player, the map and the login
 * ground, and set to 1 it replaces them. Some effects are read from real objects held by the
 * fixture, others from a recorder that stands in for several services and keeps their calls in
 * order. A test therefore sets InWorld and any extra state first, then calls Reset, then checks.
 */
#include "shell/connection/logout_reset.h"

#include <gtest/gtest.h>

#include "events/event_manage.h"
#include "guild/organ_manage.h"
#include "items/items.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/minigame_seams.h"
#include "missions/dungeons.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "player/traffic/traffic_manage.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/shell.h"
#include "shell/connection/game_connection.h"
#include "shell/frame/control_block.h"
#include "shell/login/server_select_form.h"
#include "shell/road/road_form.h"
#include "testkit/cached_players.h"
#include "testkit/heard_sounds.h"
#include "testkit/local_player_maker.h"
#include "testkit/widget_harness.h"
#include "tools/tools_seams.h"
#include "world/world_objects.h"

namespace shell {
namespace {

// Every neighbour the reset empties, recording in one list.
class Recorder : public seams::Chat, public seams::Community, public shell::RoadForm, public seams::RoadShell {
 public:
  // Compared whole with kSteps, so a missing, repeated or reordered call fails the test.
  std::vector<std::string> Calls;
  bool FaultOnTalk = false;

  void Note(std::string s) { Calls.push_back(std::move(s)); }
  void SaveTalkSettings() override {
    Note("talk settings");
    // The call is noted before the throw, so the fault test can find it as the last entry.
    if (FaultOnTalk) throw std::runtime_error("broken talk settings");
  }
  // The main form.
  void ClearDelayedAction() override { Note("delayed action"); }
  // The transition's pending completion.
  void ClearTransitionDone() override { Note("pending completion"); }
};

// The neighbours' steps, from the world or not.
const std::vector<std::string> kSteps = {"talk settings", "pending completion", "delayed action"};

class LogoutResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Shell.ControlBlock = &ctrl;
    // The fixture keeps plain pointers to both forms and does not delete them itself.
    list = new TQo_SelectServer();
    // Set before any Reset, because the reset shows this list; the feed then stays on the local
    // machine.
    list->StatusFeed.SetEndpointOverride(Endpoint{"127.0.0.1", 9});
    h.UI.Register(list);
    other = new widgets::TQo_Form();
    h.UI.Register(other);
    // Shown here so that a reset which hides it can be told from one that stopped early.
    other->Show();
    ctrl.RoleEntered = 1;
    ctrl.ExitReason = "lost";
    ctrl.RecvBuffer = "partial frame";
    // One body waits unsent; the world test asserts a queue size of 1 first, so that the empty
    // queue afterwards means something.
    connection.NB_AddSedQueue(std::string("\x05\x01", 2));
    LoginGround() = std::make_unique<TGround>();
    player::TPlayer& me = player.Player();
    me.Id = 5000;
    // Differs from Id on purpose: after a reset from the world AccountNo reads 5000, the old Id,
    // while a reset from the login screens leaves -1.
    me.AccountNo = -1;
    me.AccountText = "account";
    me.Name = "old";
    me.WebSaleState = 2;  // a web-sale request waiting
    organs.OrgName = "Lake";
    gm.Console.Rows[0].Running = true;
    games.Manager.GameId = 3;
    world.CreateMap("", {});
    world.Map()->Width = 2000;  // a fresh map has none
    // Another player in view, hovered and pointed, and one in the cache.
    actors::THumManage& people = player.Manager();
    people.EnsurePlayer(3);
    people.SetHovered(3);
    people.SetPointed(3);
    cached.Add(77, "x");
  }
  bool OrganisationDropped() const { return organs.OrgName.empty(); }
  bool BroadcastsStopped() const { return !gm.Console.Rows[0].Running; }
  bool MiniGameEnded() const { return games.Manager.GameId == 0; }
  // SetUp widened the map to 2000, so a width of 0 means that a new map has taken its place.
  bool MapRenewed() const { return world.Map()->Width == 0; }
  bool OthersFreed() {
    actors::THumManage& people = player.Manager();
    // Four conditions in one: player 3 gone, the cache empty, and neither a hovered nor a pointed
    // actor. One survivor is enough to make it false.
    return !people.Player(3) && cached.Cache().Count() == 0 && !people.Hovered().Valid && !people.Pointed().Valid;
  }
  void Reset() {
    // Built anew on each call, so a test may reset several times, as the loops below do.
    TLogoutTargets targets{ctrl, connection, &h.UI, list};
    ResetSession(targets);
  }
  // The music or an ambient loop is still heard (an unlooped loop would
  // still play out its pass over the server list).
  static bool LoopsPlay() {
    if (media::SoundSystem->Stream(media::MusicStream)->Playing()) return true;
    // Both ends are inclusive, so the last ambient stream is checked too.
    for (int32_t i = media::FirstAmbientStream; i <= media::LastAmbientStream; ++i) {
      if (media::SoundSystem->Stream(i)->Playing()) return true;
    }
    return false;
  }

  // The clock starts at 1000 and the reset's own waits move it: 200 ms of them give the 1200
  // expected in the login-screen test.
  platform::TestClock clock{1000};
  platform::ScopedClock clockScope{clock};
  testkit::WidgetHarness h{800, 600};
  Recorder rec;
  testkit::LocalPlayerMaker player;
  testkit::CachedPlayers cached;
  testkit::HeardSounds sounds{{"sound\\wind.wav", "sound\\bgm.wav"}};
  // The four services share one recorder, which puts calls made through different interfaces into
  // a single ordered list. rec is declared above them and so outlives their registrations.
  base::ScopedService<shell::RoadForm> s3{rec};
  base::ScopedService<seams::Chat> s4{rec};
  base::ScopedService<seams::Community> s5{rec};
  base::ScopedService<seams::RoadShell> s6{rec};
  platform::Surface surface{800, 600};
  world::TWorld world{surface};
  guild::TNB_OrganManage organs;
  // The callback runs onYes at once, so a question put through it is answered without a dialog.
  tools::TGameMasterTools gm{nullptr, [](const std::string&, std::function<void()> onYes) { onYes(); }};
  minigames::TMiniGameServices games{{}};
  net::TFConnect eventProtocol;
  base::ServiceSet eventSeams;
  // The initialiser uses eventProtocol and eventSeams, so both must stay declared above this
  // reference.
  events::TEventManage& events = events::InstallEventsSeams(eventSeams, eventProtocol, {});
  TFCtrl ctrl;
  net::TFConnect protocol;
  // Takes ctrl and protocol, which must therefore be declared before it.
  GameConnection connection{ctrl, protocol};
  TQo_SelectServer* list = nullptr;
  widgets::TQo_Form* other = nullptr;
};

// InWorld is not touched here, so the reset takes the login-screen path.
TEST_F(LogoutResetTest, OnTheLoginScreensKeepsThePlayerAndShowsTheList) {
  TGround* ground = LoginGround().get();
  const player::KP_TTrafficManage* vehicles = player::TrafficManage();
  media::PlayAmbientSound("sound\\wind.wav", 0, 0, 0, 0, 100);
  media::PlayMusic("sound\\bgm.wav", false);
  // Proves that something is playing first; otherwise the check after the reset would pass on
  // silence.
  ASSERT_TRUE(LoopsPlay());
  Reset();
  EXPECT_FALSE(LoopsPlay()) << "the ambient loops and the music stop first";
  EXPECT_EQ(rec.Calls, kSteps);
  EXPECT_FALSE(MapRenewed());
  EXPECT_FALSE(OthersFreed()) << "only a reset from the world frees the other players";
  EXPECT_NE(player::TrafficManage(), vehicles) << "the vehicle manager is made anew";
  EXPECT_TRUE(OrganisationDropped());
  EXPECT_FALSE(BroadcastsStopped());
  EXPECT_FALSE(MiniGameEnded()) << "only a reset from the world ends the game";
  // 50 ms around the loop's stop, then 50 ms after the ambient stop and after the music's
  EXPECT_EQ(clock.TickCount(), 1200u);
  EXPECT_EQ(ctrl.Disconnected, 1);
  EXPECT_EQ(ctrl.RoleEntered, 0);
  // The reason survives on this path, whereas a reset from the world empties it.
  EXPECT_EQ(ctrl.ExitReason, "lost");
  EXPECT_FALSE(connection.IsOpen());
  EXPECT_FALSE(other->Visible);
  EXPECT_TRUE(list->Visible);
  EXPECT_EQ(list->DoorState, 1);
  EXPECT_EQ(LoginGround().get(), ground);
  EXPECT_EQ(player.Player().Name, "old") << "the player stays";
  EXPECT_EQ(player.Player().AccountNo, -1);
}

TEST_F(LogoutResetTest, FromTheWorldReplacesPlayerGroundAndQueues) {
  ctrl.InWorld = 1;
  // Kept only to compare addresses; the reset replaces this ground, so the pointer must not be
  // followed afterwards.
  TGround* ground = LoginGround().get();
  ASSERT_EQ(connection.SendQueue().size(), 1u);
  events.CurrentNpc = 7;
  player.Manager().ShowActors = 1;
  Reset();
  EXPECT_EQ(rec.Calls, kSteps);
  EXPECT_EQ(player.Manager().ShowActors, 0) << "no one is drawn until the next world entry";
  EXPECT_TRUE(MapRenewed());
  EXPECT_TRUE(OthersFreed()) << "the other players, the cache and the pick codes";
  EXPECT_TRUE(OrganisationDropped());
  EXPECT_TRUE(BroadcastsStopped()) << "every logout from the world leaves the rows idle";
  EXPECT_TRUE(MiniGameEnded());
  EXPECT_EQ(events.CurrentNpc, 0) << "the event manager's scene objects are freed";
  EXPECT_EQ(ctrl.InWorld, 0);
  EXPECT_EQ(ctrl.RoleEntered, 0);
  EXPECT_TRUE(ctrl.ExitReason.empty());
  EXPECT_TRUE(ctrl.RecvBuffer.empty());
  EXPECT_TRUE(connection.SendQueue().empty());
  EXPECT_TRUE(connection.ReceiveQueue().empty());
  // A new player keeps the account and names the reconnection file by the old id.
  const player::TPlayer& fresh = player.Player();
  EXPECT_TRUE(fresh.Name.empty());
  EXPECT_EQ(fresh.WebSaleState, 0) << "no web-sale request waits for the next role";
  EXPECT_EQ(fresh.AccountText, "account");
  EXPECT_EQ(fresh.PreviousRoleId, 5000u);
  EXPECT_EQ(fresh.AccountNo, 5000);
  ASSERT_TRUE(LoginGround());
  EXPECT_NE(LoginGround().get(), ground);
  EXPECT_EQ(LoginGround()->Counter, 1u);
}

// The last scene's ground things do not lie in the first scene of the next
// login; a logout from the login screens leaves them.
// The dungeon state is the player's: the next login does not start in the
// last one's dungeon.
TEST_F(LogoutResetTest, TheDungeonStateGoesWithThePlayer) {
  // Not among the targets handed to ResetSession, so a DupState going from 2 to 0 shows that the
  // reset reaches it by another way.
  missions::TDungeons dungeons{protocol, [] { return nullptr; }};
  dungeons.DupState = 2;
  ctrl.InWorld = 1;
  Reset();
  EXPECT_EQ(dungeons.DupState, 0);
}

TEST_F(LogoutResetTest, TheGroundThingsGoOnlyWithALogoutFromTheWorld) {
  items::TItems things{{}};
  for (const bool inWorld : {false, true}) {
    SCOPED_TRACE(inWorld ? "from the world" : "from the login screens");
    // The first pass leaves its gold lying, so the second must clear it to start again from
    // exactly one thing.
    things.Ground.ClearAll();
    things.Ground.AddGold(100, 40, 60, false);
    ctrl.InWorld = inWorld ? 1 : 0;
    Reset();
    EXPECT_EQ(things.Ground.Count, inWorld ? 0 : 1);
    // The single thing sits at index 1: after the login-screen pass At(1) still finds it, after
    // the world pass it gives null.
    EXPECT_EQ(things.Ground.At(1) == nullptr, inWorld);
  }
}

// Without a fight manager no field is freed.
// A developer broadcasts too (right 101): his rows stop as a game master's.
TEST_F(LogoutResetTest, AStaffLogoutFromTheWorldStopsEveryBroadcast) {
  for (int32_t id : {150, 5}) {  // staff kinds 105 and 2
    SCOPED_TRACE(id);
    // The previous pass stopped the row, cleared InWorld and replaced the player, so all three are
    // set again for each id.
    gm.Console.Rows[0].Running = true;
    ctrl.InWorld = 1;
    player.Player().Id = id;
    // The recorder accumulates; without this the second pass would compare six entries with the
    // three of kSteps.
    rec.Calls.clear();
    Reset();
    EXPECT_EQ(rec.Calls, kSteps);
    EXPECT_TRUE(BroadcastsStopped());
  }
}

TEST_F(LogoutResetTest, AFaultEndsTheResetWhereItHappened) {
  ctrl.InWorld = 1;
  rec.FaultOnTalk = true;
  // The recorder's exception must not leave ResetSession, which gives up its remaining steps
  // instead.
  EXPECT_NO_THROW(Reset());
  ASSERT_FALSE(rec.Calls.empty());
  EXPECT_EQ(rec.Calls.back(), "talk settings");
  // This and the checks below find the values from before the reset, which fixes an order: the
  // talk settings are saved before the map, the players, the organisation, the mini-game, the
  // connection flags and the forms are touched.
  EXPECT_FALSE(MapRenewed());
  EXPECT_FALSE(OthersFreed());
  EXPECT_FALSE(OrganisationDropped());
  EXPECT_FALSE(MiniGameEnded());
  EXPECT_EQ(ctrl.Disconnected, 0);
  EXPECT_EQ(ctrl.InWorld, 1);
  EXPECT_TRUE(other->Visible);
}

}  // namespace
}  // namespace shell
