// The demo conversation into the world, as the running program shows it over
// the loopback server: the first scene and its rain, the second player, the
// walks by key and click, the partners that follow, the shore's boat, the
// ridden partner, a player city and a house room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "actors/walks/walk_command.h"
#include "base/service.h"
#include "base/user_settings.h"
#include "crafting/crafting_seams.h"
#include "fight/field/fight_manage.h"
#include "media/effects/clouds.h"
#include "media/effects/effect_objects.h"
#include "media/effects/light.h"
#include "media/effects/weather.h"
#include "media/raster/raster_trace.h"
#include "minigames/minigame_seams.h"
#include "mkdata/sample_canvas.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_world.h"
#include "net/control_fields.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/partners/partner_list_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/road/role_messages.h"
#include "net/messages/scene/move_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/random.h"
#include "player/base_player.h"
#include "program_fixture.h"
#include "seams/crafting.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "shell/frame/form_effects.h"
#include "shell/windows/change_password_form.h"
#include "shell/windows/debug_panel.h"
#include "testkit/scene_doors.h"
#include "widgets/pointer/pointer.h"
#include "world/map_object.h"

namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

class ProgramWorld : public app_tests::ProgramFixture {
 protected:
  // One frame with no rain drop falling: where the drops stand depends on how
  // many frames the entry took, so a golden frame is taken without them.
  bool FrameWithoutRain() {
    media::TWV_EffectManage* weather = media::EffectObjects().Weather;
    if (!weather) return false;
    for (media::TRain& drop : weather->Rain) drop.Active = 0;
    weather->RainClock = clock_.TickCount();
    Frames(1);
    return true;
  }
  // The local player's walk report of a walk east ending at `end`, but for
  // its random byte.
  static net::WalkReport EastWalkReport(TPoint end) {
    net::WalkReport report;
    report.WalkFacing = 6;
    report.X = static_cast<uint16_t>(end.X);
    report.Y = static_cast<uint16_t>(end.Y);
    report.Check = net::MoveCheckByte(player::LocalPlayerId(), 0);
    return report;
  }
};

// Within two steps per channel of RGB565: JPEG pictures keep their flat
// colours that closely.
bool Near565(uint16_t got, uint8_t r, uint8_t g, uint8_t b) {
  const int dr = (got >> 11) - (r >> 3), dg = ((got >> 5) & 63) - (g >> 2), db = (got & 31) - (b >> 3);
  return std::abs(dr) <= 2 && std::abs(dg) <= 2 && std::abs(db) <= 2;
}

// The pixels of the demo coat's colour on the screen.
int CoatPixels(const platform::Surface& screen) {
  const uint16_t coat = mkdata::Opaque565({180, 140, 60});
  int n = 0;
  for (int32_t y = 0; y < screen.Height(); ++y)
    for (int32_t x = 0; x < screen.Width(); ++x) n += screen.Pixel(x, y) == coat;
  return n;
}

// The road into the world owes the server its item bodies: the scene entry
// sends 23/66, 23/52 and 23/54 in that order, and leaving the zone, in a
// frame that comes one byte per read, is answered with 23/52.
TEST_F(ProgramWorld, TheSceneEntrySendsItsItemBodiesAndLeavingTheZoneIsAnswered) {
  std::vector<size_t> everyByte;
  for (size_t cut = 1; cut < testkit::LoopbackFrame(ItemBody(121)).size(); ++cut) everyByte.push_back(cut);
  LoopbackScript script = testkit::DemoLoginScript();
  script.Await(BodyPattern::Exact(ItemBody(66)))
      .Expect(BodyPattern::Exact(ItemBody(52)))
      .Expect(BodyPattern::Exact(ItemBody(54)))
      .SendSplit({ItemBody(121)}, everyByte)
      .Await(BodyPattern::Exact(ItemBody(52)));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); })) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
}

// The role the list offers enters the demo world as well as a role made in
// the empty slot: a player who takes it is not dropped.
TEST_F(ProgramWorld, TheListedRoleEntersTheDemoWorldToo) {
  Start(testkit::DemoServerScript());
  const testkit::LoginAccount account = testkit::DemoAccount();
  LogIn(account.Account, account.Password);
  shell::TQo_SelectCharacter& select = *shell::SelectCharacter();
  ASSERT_TRUE(RunUntil([&] { return select.Visible && select.DoorDone; })) << server_->TranscriptHex();
  Frames(1);
  Click(*select.EnterButtons[testkit::DemoRoles()[0].Slot]);
  ASSERT_TRUE(RunUntil([this] { return form_->Ctrl().InWorld != 0; })) << server_->TranscriptHex();
  EXPECT_EQ(Me().Name, testkit::DemoRoles()[0].Name);
  Frames(30);
  EXPECT_TRUE(server_->Failures().empty()) << server_->TranscriptHex();
}

// The whole demo conversation through the program: log in, create a role in
// the empty slot, enter the first scene, where it rains.
TEST_F(ProgramWorld, TheDemoConversationEntersTheRainyFirstScene) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  // The second player stands where its record places it until its walks come.
  actors::THumManage* persons = actors::HumManage();
  ASSERT_NE(persons, nullptr);
  const auto second = [persons] { return persons->FindPlayerSlot(int32_t{testkit::kDemoSecondPlayerId}); };
  ASSERT_TRUE(RunUntil([&] { return second() > 0; }));
  EXPECT_EQ((TPoint{persons->Player(second())->MapX, persons->Player(second())->MapY}),
            (TPoint{testkit::kDemoSecondPlayerX, testkit::kDemoSecondPlayerY}));
  // It is dressed from the world-player cache: the coat of its record.
  const actors::TWorldPlayer* cached = actors::WHumManage()->FindPlayer(int32_t{testkit::kDemoSecondPlayerId});
  ASSERT_NE(cached, nullptr);
  const actors::THuman& dressed = *persons->Player(second());
  EXPECT_EQ(dressed.MainEquip[1].ItemId, mkdata::kDemoCoatId);
  for (int s = 1; s <= 6; ++s) {
    EXPECT_EQ(dressed.MainEquip[s].ItemId, cached->MainEquip[s].ItemId) << s;
    EXPECT_EQ(dressed.MainEquip[s].PicIndex, cached->MainEquip[s].PicIndex) << s;
  }
  EXPECT_EQ(dressed.LookPattern, cached->LookPattern);
  EXPECT_EQ(dressed.Name, cached->Name);
  EXPECT_EQ(dressed.BodyKind, cached->BodyKind);

  media::TWV_EffectManage* weather = media::EffectObjects().Weather;
  ASSERT_NE(weather, nullptr);
  const auto raining = [weather] {
    for (const auto& drop : weather->Rain)
      if (drop.Active) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(raining));
  EXPECT_TRUE(server_->Failures().empty()) << server_->TranscriptHex();
  // Outside towns the clouds are laid out over the map.
  ASSERT_NE(media::EffectObjects().Clouds, nullptr);
  EXPECT_FALSE(media::EffectObjects().Clouds->Clouds.empty());
  // The 32 the entry passes is their direction, down and right; the level
  // stays the one the layout sets.
  EXPECT_EQ(int{media::EffectObjects().Clouds->Direction}, 32);
  EXPECT_EQ(int{media::EffectObjects().Clouds->Level}, 11);

  // The persons: the local player stands at the entry point and the second
  // player in its table slot; the frame ticks both.
  const actors::THuman& me = persons->LocalPlayer();
  EXPECT_EQ(me.Kind, 1);
  EXPECT_EQ(me.SlotCode, 0);
  EXPECT_EQ((TPoint{me.MapX, me.MapY}), (TPoint{400, 300}));
  EXPECT_EQ(me.Standing, 1);
  const int32_t slot = second();
  ASSERT_GT(slot, 0);
  const actors::THuman& other = *persons->Player(slot);
  EXPECT_EQ(other.SlotCode, slot);
  const uint32_t lastTick = me.LastMoveTick;
  Frames(2);
  EXPECT_NE(me.LastMoveTick, lastTick);
  EXPECT_EQ(other.LastMoveTick, me.LastMoveTick) << "ticked in the same frame";

  // The scene pass draws both, nearer last, through the frame's scene steps;
  // the local player's figure stands over its foot point.
  struct SeenDrawer final : actors::TSceneDrawer {
    std::vector<std::string> Seen;
    void DrawLocalPlayer(actors::THuman& p) override {
      Seen.push_back("local");
      TSceneDrawer::DrawLocalPlayer(p);
    }
    void DrawPlayer(int32_t slot, actors::THuman& p) override {
      Seen.push_back("player " + std::to_string(slot));
      TSceneDrawer::DrawPlayer(slot, p);
    }
  } seen;
  persons->SetSceneDrawer(&seen);
  Frames(1);
  persons->SetSceneDrawer(nullptr);
  EXPECT_EQ(seen.Seen, (std::vector<std::string>{"local", "player " + std::to_string(slot)}));

  // The first scene's map from the sample data.
  world::TMap* map = form_->World().Map();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Width, mkdata::kSampleMapWidth);
  EXPECT_EQ(map->BackgroundCount, 2);
  EXPECT_EQ(map->TileMode, 1);
  EXPECT_EQ(map->GridAt(mkdata::kSamplePondAt.X + 200, mkdata::kSamplePondAt.Y + 150), world::kDeepWater);
  // The first scene rains, and the rain darkens the frame: the map's layers
  // are drawn once more on their own, as the frame draws them.
  platform::Surface& screen = loop_.BackBuffer();
  screen.Clear();
  map->DrawBackground();
  map->DrawObjectsAndStructures();
  const TPoint view{map->ViewX, map->ViewY};
  auto at = [&](TPoint p) { return screen.Pixel(p.X - view.X, p.Y - view.Y); };
  // The meadow, the pond's deep water, a stone tile, the tree's trunk.
  EXPECT_TRUE(Near565(at({40, 20}), 86, 140, 70)) << std::hex << at({40, 20});
  EXPECT_TRUE(Near565(at({mkdata::kSamplePondAt.X + 200, mkdata::kSamplePondAt.Y + 150}), 30, 70, 140));
  const TPoint tile{mkdata::kSampleTileAt.X + 90, mkdata::kSampleTileAt.Y + 45};
  EXPECT_EQ(at(tile), mkdata::Opaque565({158, 154, 140}));
  const TPoint trunk{mkdata::kSampleTreeAt.X + 30, mkdata::kSampleTreeAt.Y + 70};
  EXPECT_EQ(at(trunk), mkdata::Opaque565({100, 70, 40}));
  // The scene pass draws the local player's figure over its foot point.
  const auto box = [&] {
    std::vector<uint16_t> pixels;
    for (int32_t y = me.ScreenY - 80; y < me.ScreenY; ++y)
      for (int32_t x = me.ScreenX - 30; x < me.ScreenX + 30; ++x) pixels.push_back(screen.Pixel(x, y));
    return pixels;
  };
  const std::vector<uint16_t> ground = box();
  persons->BuildDrawList();
  persons->DrawScene();
  const std::vector<uint16_t> figure = box();
  size_t changed = 0;
  for (size_t i = 0; i < ground.size(); ++i) changed += ground[i] != figure[i];
  EXPECT_GT(changed, 200u);

  // The player wears the coat of its own record, composed over its body.
  EXPECT_EQ(me.MainEquip[1].ItemId, mkdata::kDemoCoatId);
  screen.Clear();
  persons->LocalPlayer().Draw(1, 1, 0, 0);
  EXPECT_GT(CoatPixels(screen), 100);

  // Alt+P in the scene saves it too, its record listing the other players present.
  PressAltP();
  Frames(1);
  const std::vector<std::string> photos = VerifiedPhotos();
  ASSERT_EQ(photos.size(), 1u);
  auto record = files_.ReadAll("photo\\" + photos[0].substr(0, photos[0].size() - 4) + ".bft");
  ASSERT_TRUE(record);
  media::ScrambleCheckBmp(*record);
  const auto u32 = [&](size_t at) {
    const std::vector<uint8_t>& b = *record;
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
  };
  std::vector<uint32_t> present, listed;
  const actors::THumManage* people = actors::HumManage();
  ASSERT_NE(people, nullptr);
  for (int32_t slot = 1; slot <= people->HighSlot(); ++slot)
    if (const actors::THuman* other = people->Player(slot)) present.push_back(static_cast<uint32_t>(other->Id));
  EXPECT_FALSE(present.empty()) << "the demo server places a second player";
  for (uint32_t n = 1; n <= u32(80); ++n) listed.push_back(u32(84 + 12 * n));
  EXPECT_EQ(listed, present);

  // Once the entry's screen transition is over, a click on open ground aims
  // the walk there and shows the arrow on the spot. Pointed and pressed
  // before one frame, the press waits for the frame that sees the pointer
  // there, and the arrow's first frame is drawn in the frame after.
  ASSERT_TRUE(TransitionOver());
  platform::InputEvent click;
  click.X = 200, click.Y = 150;
  for (platform::InputKind kind :
       {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
    click.Kind = kind;
    backend_.Headless().PushInput(click);
  }
  Frames(2);
  EXPECT_TRUE(form_->Input.ClickArrowShown);
  EXPECT_EQ((TPoint{form_->Input.ClickTargetX, form_->Input.ClickTargetY}), (TPoint{view.X + 200, view.Y + 150}));
  EXPECT_EQ(form_->Input.ArrowFrame, 2);
  EXPECT_GE(form_->WalkArrow.ArrowPicture, 0) << "the sample data holds the arrow";
}

// An arrow key held in the scene walks the player 80 pixels that way: one
// walk report, byte-exact, in the first 400 ms; a click still walks.
TEST_F(ProgramWorld, AnArrowKeyWalksThePlayerAndSendsOneWalkReport) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  const actors::THuman& me = persons.LocalPlayer();
  ASSERT_TRUE(TransitionOver());
  const TPoint end{(me.MapX + 80) / 20 * 20 + 2, me.MapY / 20 * 20 + 15};
  HoldKey(platform::VK_RIGHT, 10);  // 300 ms: one step
  Frames(60);
  EXPECT_EQ((TPoint{me.MapX, me.MapY}), end);
  const bool sameAddress = net::Control().PeerAddress == net::Control().LocalAddress;
  net::WalkReport report = EastWalkReport(end);
  // The frames draw random numbers too: the random byte is only in its half.
  const std::vector<std::string> sent = SentBodies(net::MsgMove, 1);
  ASSERT_EQ(sent.size(), 1u);
  const std::string expected = report.Encode();
  EXPECT_EQ(sent[0].substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1));
  EXPECT_EQ(uint8_t(sent[0].back()) >= 128, !sameAddress);
}

// The rainy first scene keeps its background, the rain's darkening on it,
// while the view stands: the kept copy is what a fresh drawing puts down, and
// when a walk moves the view the next drawing follows it.
TEST_F(ProgramWorld, TheRainySceneKeepsItsBackgroundWhileTheViewStands) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  world::TMap* map = form_->World().Map();
  ASSERT_NE(map, nullptr);
  const uint32_t rain = form_->Effects()->BackdropTint();
  ASSERT_NE(rain, 0u);
  struct Calls final : media::TRasterTrace {
    void Note(const media::TRasterCall&) override { ++Count; }
    int Count = 0;
  } calls;
  platform::Surface& screen = loop_.BackBuffer();
  const auto drawn = [&](bool keeps) {
    std::fill(screen.Span().begin(), screen.Span().end(), uint16_t{0x1234});
    map->KeepsBackdrop = keeps;
    media::RasterTrace = &calls;
    calls.Count = 0;
    map->DrawBackground(rain);
    media::RasterTrace = nullptr;
    return std::vector<uint16_t>(screen.Span().begin(), screen.Span().end());
  };
  Frames(5);
  const std::vector<uint16_t> kept = drawn(true);
  EXPECT_EQ(calls.Count, 0) << "the standing view's frames kept it";
  EXPECT_TRUE(kept == drawn(false));
  map->KeepsBackdrop = true;
  Frames(5);
  const TPoint view{map->ViewX, map->ViewY};
  HoldKey(platform::VK_RIGHT, 10);
  Frames(3);
  ASSERT_NE((TPoint{map->ViewX, map->ViewY}), view) << "the view follows the walk";
  const std::vector<uint16_t> walked = drawn(true);
  EXPECT_TRUE(walked == drawn(false));
  EXPECT_FALSE(walked == kept);
  map->KeepsBackdrop = true;
}

// A click on open ground: one walk report, byte-exact, and the player walks
// there; meanwhile the demo's second player walks its relayed route into the
// maze corner and back.
TEST_F(ProgramWorld, AClickWalksThePlayerThereAndTheSecondPlayerWalksItsRoute) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  const actors::THuman& me = persons.LocalPlayer();
  const world::TMap& map = *form_->World().Map();
  ASSERT_TRUE(RunUntil([&] { return persons.FindPlayerSlot(int32_t{testkit::kDemoSecondPlayerId}) > 0; }));

  // Two hundred pixels east of the entry point, on the meadow.
  const TPoint click{me.MapX + 200 - map.ViewX, me.MapY - map.ViewY};
  form_->InputDevice().SetMousePos(click.X, click.Y);
  platform::ScriptRandom({77});
  actors::WalkCommand(actors::HumManage()->LocalPlayer());
  const TPoint end{(me.MapX + 200) / 20 * 20 + 2, me.MapY / 20 * 20 + 15};
  ASSERT_EQ((TPoint{me.TargetX, me.TargetY}), end);
  Frames(70);
  EXPECT_EQ((TPoint{me.MapX, me.MapY}), end);
  EXPECT_EQ((TPoint{me.ScreenX, me.ScreenY}), (TPoint{end.X - map.ViewX, end.Y - map.ViewY})) << "drawn there";
  const bool sameAddress = net::Control().PeerAddress == net::Control().LocalAddress;
  net::WalkReport report = EastWalkReport(end);
  report.Random = static_cast<uint8_t>(sameAddress ? 77 : 128 + 77);
  EXPECT_EQ(SentBodies(net::MsgMove, 1), std::vector<std::string>{report.Encode()});

  // After its walks the world notice shows in the notice box.
  ASSERT_TRUE(RunUntil([this] { return NoticeShown("團P大賽準備中"); }, 400));
  // The second player's route ends where it started, by way of the maze.
  const actors::THuman& other = *persons.Player(persons.FindPlayerSlot(int32_t{testkit::kDemoSecondPlayerId}));
  bool inMaze = false;
  ASSERT_TRUE(RunUntil(
      [&] { return server_->Passed() && other.PathPos == other.PathLen && other.Standing == 1 && other.MapY > 300; },
      2000, [&] { inMaze = inMaze || (other.MapX / 20 > 32 && other.MapX / 20 < 36 && other.MapY / 20 < 8); }))
      << server_->TranscriptHex();
  EXPECT_TRUE(inMaze);
  EXPECT_EQ((TPoint{other.MapX, other.MapY}),
            (TPoint{testkit::kDemoSecondPlayerX / 20 * 20 + 2, testkit::kDemoSecondPlayerY / 20 * 20 + 15}));
  // Back at its place it changes into the red coat (5/0).
  ASSERT_TRUE(RunUntil([&] { return other.MainEquip[1].ItemId == mkdata::kDemoRedCoatId; }, 400));

  // The entry completes (5/4, answered with one 23/54) and the role's status
  // (5/3) fills the player: level 12 by its experience, its HP and its skill.
  const player::TPlayer& local = Me();
  ASSERT_TRUE(RunUntil([&] { return local.Level == testkit::kDemoLevel; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(local.Hp, 180);
  EXPECT_EQ(local.MaxHp, 200);
  EXPECT_EQ(local.Skills[1].Proficiency, 20);
  // One 23/54 from the scene entry's own sequence, and exactly one answering 5/4.
  EXPECT_EQ(SentCount(ItemBody(54)), 2u);
}

// A press held on open ground keeps the player walking: on arrival he does
// not stand while the button is down; a plain click ends standing.
TEST_F(ProgramWorld, ThePlayerKeepsWalkingWhileTheButtonIsHeldAndStandsAfterAClick) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  const actors::THuman& me = actors::HumManage()->LocalPlayer();
  const auto arrived = [&] { return me.MapX == me.TargetX && me.MapY == me.TargetY; };
  platform::InputEvent press;
  press.X = me.ScreenX + 60, press.Y = me.ScreenY;
  Push(press, {platform::InputKind::MouseMove, platform::InputKind::MouseDown});
  ASSERT_NE((TPoint{me.MapX, me.MapY}), (TPoint{me.TargetX, me.TargetY})) << "the press walks";
  ASSERT_TRUE(RunUntil(arrived, 200));
  Frames(3);
  EXPECT_EQ(me.Standing, 0) << "held";
  Push(press, {platform::InputKind::MouseUp});
  ClickAt(me.ScreenX - 60, me.ScreenY);
  ASSERT_FALSE(arrived()) << "the click walks";
  ASSERT_TRUE(RunUntil(arrived, 200));
  Frames(3);
  EXPECT_EQ(me.Standing, 1) << "released";
}

// While the button stays down the walk follows the pointer over the open
// world only: each repeat starts the click arrow again at the new target, and
// a second into the press the pointer shows that the walk follows it. Over a
// window, while the player is held, or while a mini-game runs, nothing walks
// and the arrow stays where it was.
TEST_F(ProgramWorld, TheHeldButtonWalksAfterThePointerOverTheOpenWorldOnly) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  actors::THuman& me = actors::HumManage()->LocalPlayer();
  player::TPlayer& player = Me();
  shell::TInputFields& in = form_->Input;
  const std::vector<widgets::TQo_GrBasic*> bars = form_->WindowsOf("TQo_InputBar");
  ASSERT_TRUE(!bars.empty() && bars[0]->Visible);
  widgets::Txw_Cursor* cursor = widgets::AnimatedCursor();
  ASSERT_NE(cursor, nullptr);
  minigames::TMiniGameServices* games = minigames::MiniGameServices();
  ASSERT_NE(games, nullptr);
  const TPoint home{me.MapX, me.MapY};
  struct Case {
    const char* what;
    std::function<void(bool)> hold;  // true sets the hold, false takes it away; none for the world
    bool overWindow;
  };
  const Case cases[] = {
      {"the open world", nullptr, false},
      {"a window under the pointer", nullptr, true},
      {"the busy flag", [&](bool on) { player.Busy = on; }, false},
      {"the walk lock", [&](bool on) { player.WalkLocked = on ? 1 : 0; }, false},
      {"a mini-game", [&](bool on) { games->Manager.GameId = on ? 1 : 0; }, false},
  };
  for (const Case& c : cases) {
    me.SetPosition(home.X, home.Y);
    Frames(2);
    platform::InputEvent e;
    e.X = me.ScreenX + 60, e.Y = me.ScreenY;
    Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown});
    const TPoint pressed{in.ClickTargetX, in.ClickTargetY};
    ASSERT_TRUE(in.ClickArrowShown) << c.what << ": the press walks";
    EXPECT_NE(cursor->Kind, 9) << c.what;
    if (c.hold) c.hold(true);
    const TPoint to = c.overWindow ? Centre(*bars[0]) : TPoint{me.ScreenX - 80, me.ScreenY + 40};
    e.X = to.X, e.Y = to.Y;
    Push(e, {platform::InputKind::MouseMove});
    const bool walks = !c.hold && !c.overWindow;
    // 400 ms to the first repeat, and the arrow's four frames of 120 ms.
    TPoint moved;
    for (int frame = 0; frame < 20; ++frame) {
      const TPoint view = form_->World().ViewOrigin();
      moved = {to.X + view.X, to.Y + view.Y};
      Frames(1);
      if (walks && in.ClickTargetX != pressed.X) break;
    }
    if (walks) {
      EXPECT_EQ((TPoint{in.ClickTargetX, in.ClickTargetY}), moved) << c.what << ": the arrow moves to the pointer";
      EXPECT_TRUE(in.ClickArrowShown && in.ArrowFrame <= 2) << c.what << ": and starts again";
      EXPECT_LT(me.TargetX, home.X) << c.what << ": the walk follows the pointer";
      EXPECT_NE(cursor->Kind, 9) << c.what << ": not yet a second";
      // The repeat after the first second.
      EXPECT_TRUE(RunUntil([&] { return cursor->Kind == 9; }, 30)) << c.what << ": a second into the press";
    } else {
      EXPECT_EQ((TPoint{in.ClickTargetX, in.ClickTargetY}), pressed) << c.what << ": the arrow stays";
      EXPECT_GT(me.TargetX, home.X) << c.what << ": the walk goes on to the press";
    }
    Push(e, {platform::InputKind::MouseUp});
    Frames(1);
    EXPECT_NE(cursor->Kind, 9) << c.what << ": released";
    if (c.hold) c.hold(false);
  }
}

// A click on a far NPC walks the player towards him and keeps him as the
// walk's target, to be spoken to on arrival; a walk of the player's own, by a
// click on the ground or by the arrows, drops that target, so that arriving
// somewhere else says nothing of him.
TEST_F(ProgramWorld, AWalkOfThePlayersOwnDropsTheFarNpcHeWasWalkingTo) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = Me();
  const world::TMap& map = *form_->World().Map();
  const uint16_t slot = mkdata::FirstSceneNpcSlot(1);
  const auto settle = [&] {
    return RunUntil([&] { return me.Standing == 1 && me.PathPos == me.PathLen; }, 400) && (Frames(5), true);
  };
  struct Case {
    const char* what;
    std::function<void()> walk;
  };
  const Case cases[] = {
      {"a click on the ground",
       [&] { ClickAt(mkdata::kEventGuardAt.X + 200 - map.ViewX, mkdata::kEventGuardAt.Y + 150 - map.ViewY); }},
      {"the arrows", [&] { HoldKey(platform::VK_RIGHT, 10); }},
  };
  for (const Case& c : cases) {
    form_->World().CenterView(mkdata::kEventGuardAt.X + 150, mkdata::kEventGuardAt.Y + 50);
    me.SetPosition(mkdata::kEventGuardAt.X + 300, mkdata::kEventGuardAt.Y + 100);
    Frames(2);
    ASSERT_TRUE(ClickEventNpc(1)) << c.what;
    ASSERT_EQ(me.ClickTarget, slot) << c.what << ": the click on him walks towards him";
    c.walk();
    EXPECT_EQ(me.ClickTarget, 0) << c.what;
    ASSERT_TRUE(settle()) << c.what;
    EXPECT_FALSE(NoticeShown("距離太遠")) << c.what;
    EXPECT_GT(std::abs(me.MapX - persons.EventNpc(1)->MapX), 170) << c.what << ": the walk ended far from him";
    AwaitNoticeClosed();
  }
}

// The server's scene effect (101) in a listed scene holds the messages and
// closes the screen in with the main-screen windows hidden; at its end the
// hold is given back, the screen fades in and the windows return.
TEST_F(ProgramWorld, TheSceneEffectInAListedSceneGivesTheScreenAndTheHeldMessagesBack) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  seams::MainForm& shell = base::Service<seams::MainForm>();
  ASSERT_TRUE(shell.WindowShown("TQo_InputBar"));
  player::TPlayer& me = Me();
  const uint16_t ownScene = me.SceneNo;
  me.SceneNo = 58002;
  me.InMechForm = 1;
  ASSERT_TRUE(net::FConnect().DispatchMsg(std::string(1, char(net::MsgSceneEffect))));
  shell::TScreenTransitions& transitions = form_->Transitions();
  ASSERT_EQ(transitions.TransitionKind, 17);
  EXPECT_EQ(form_->Ctrl().RecvHold, 1);
  Frames(2);
  EXPECT_FALSE(shell.WindowShown("TQo_InputBar")) << "the windows hidden while it closes in";
  ASSERT_TRUE(RunUntil([&] { return transitions.TransitionKind != 17; }, 40));
  EXPECT_EQ(form_->Ctrl().RecvHold, 0);
  EXPECT_EQ(transitions.TransitionKind, 2) << "the fade-in follows";
  EXPECT_TRUE(shell.WindowShown("TQo_InputBar"));
  EXPECT_TRUE(RunUntil([&] { return transitions.TransitionKind == 0 && !transitions.StillShown; }, 40));
  me.InMechForm = 0;
  me.SceneNo = ownScene;
}

// A press on the second player's figure points at it and marks it clicked; a
// double click points at it too.
TEST_F(ProgramWorld, APressAndADoubleClickOnTheSecondPlayerPointAtIt) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  const auto slot = [&] { return persons.FindPlayerSlot(int32_t{testkit::kDemoSecondPlayerId}); };
  ASSERT_TRUE(RunUntil([&] { return slot() > 0; }));
  ASSERT_TRUE(TransitionOver());
  const actors::THuman& other = *persons.Player(slot());
  // The scene pass leaves the pick code under the pointer between frames;
  // the press goes through the main form's routing.
  platform::InputEvent press;
  press.X = other.ScreenX, press.Y = other.ScreenY - 30;
  press.Kind = platform::InputKind::MouseMove;
  backend_.Headless().PushInput(press);
  Frames(1);
  EXPECT_EQ(persons.Hovered().Code, slot());
  for (platform::InputKind kind : {platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
    press.Kind = kind;
    backend_.Headless().PushInput(press);
  }
  Frames(1);
  EXPECT_EQ(persons.Pointed().Kind, 2);
  EXPECT_EQ(persons.Pointed().Code, slot());
  EXPECT_EQ(other.Picked, 1);
  EXPECT_EQ(persons.LocalPlayer().Picked, 0);

  // A double click points at him again (its second press clicks him too).
  EXPECT_EQ(persons.Hovered().Code, slot());
  press.Kind = platform::InputKind::MouseDoubleClick;
  backend_.Headless().PushInput(press);
  press.Kind = platform::InputKind::MouseUp;
  backend_.Headless().PushInput(press);
  Frames(1);
  EXPECT_EQ(persons.Pointed().Code, slot());
}

// The change-password question speaks as the local player: beside its text
// the box shows the player's composed figure, coat and all.
TEST_F(ProgramWorld, TheChangePasswordQuestionShowsThePlayersDressedFigure) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  // The scene's persons are hidden, so the only coat on the screen is the box's.
  actors::HumManage()->ShowActors = 0;
  platform::Surface& screen = loop_.BackBuffer();
  Frames(2);
  ASSERT_EQ(CoatPixels(screen), 0);
  base::Service<shell::TChangePasswordLinks>().AskAsPlayer(
      base::Big5Text("確定更改密碼及暗碼?"), [] {}, [] {});
  EXPECT_TRUE(RunUntil([&] { return CoatPixels(screen) > 100; }, 100));
}

// Afloat in the shore's water the player asks himself the change-password
// question: the box takes him as talking to himself, which it does not on
// the meadow.
TEST_F(ProgramWorld, AfloatInTheWaterThePlayerTalksToHimself) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  player::TPlayer& me = Me();
  world::TMap& map = *form_->World().Map();
  auto* box = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form_->Windows().AskBox());
  ASSERT_NE(box, nullptr);
  const auto ask = [&] {
    base::Service<shell::TChangePasswordLinks>().AskAsPlayer(
        base::Big5Text("確定更改密碼及暗碼?"), [] {}, [] {});
    Frames(2);
    return box->SelfTalk;
  };
  map.CenterView(405, 845);
  me.SetPosition(405, 845);
  Frames(2);
  EXPECT_EQ(ask(), 0) << "on the meadow";
  box->Hide();
  // Afloat on a boat in the shore's water (y 960 on), rowed a cell south.
  constexpr uint16_t kBoat = 48010;
  me.SetPosition(405, 965);
  me.VehicleState = 2;
  me.VehicleTravel = 2;
  me.VehicleItemId = kBoat;
  const TPoint water{405, 985};
  form_->InputDevice().SetMousePos(water.X - map.ViewX, water.Y - map.ViewY);
  actors::WalkCommand(actors::HumManage()->LocalPlayer());
  ASSERT_TRUE(RunUntil([&] { return me.MapY > 965 && me.MapX == me.TargetX && me.MapY == me.TargetY; }, 200));
  ASSERT_EQ(map.GridAt(me.MapX, me.MapY), world::kWater);
  EXPECT_EQ(ask(), 1) << "in the water";
}

// The demo's second player greets everyone at the end of the world's
// messages: the line floats over him as a two-line bubble for five seconds.
TEST_F(ProgramWorld, TheSecondPlayersGreetingFloatsOverHimInABubble) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& people = *actors::HumManage();
  const std::string line = base::Big5Text(testkit::kDemoSecondPlayerLineUtf8);
  player::TBasePlayer* second = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    const int32_t slot = people.FindPlayerSlot(testkit::kDemoSecondPlayerId);
    second = slot != 0 ? dynamic_cast<player::TBasePlayer*>(people.Player(slot)) : nullptr;
    return second && second->BubbleText == line;
  })) << server_->TranscriptHex();
  // The labels pass measured it: 22 bytes make two lines.
  ASSERT_TRUE(RunUntil([&] { return second->BubbleArg == 23; }));
  EXPECT_EQ(second->BubbleKind, 80);
}

// The demo's partners: the list fills rows 1 and 2 with the formulas' maxima,
// the first walks behind the role as its main partner, and the frame moves
// the followers every frame.
TEST_F(ProgramWorld, TheDemoPartnersJoinAndTheMainPartnerFollows) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.PartnerCount == 2 && me.MainPartnerRow == 1; }));
  for (auto [row, level] : {std::pair{1, 5}, {2, 3}}) {
    const actors::TFollowNpc& f = *me.Followers[static_cast<size_t>(row)];
    EXPECT_EQ(f.PartnerNo, row);
    // Attr3 15 and Attr5 9 under the sample formulas.
    EXPECT_EQ(f.MaxHp, 10 * level + 2 * 15 + 50) << row;
    EXPECT_EQ(f.MaxSp, 5 * level + 9 + 20) << row;
    EXPECT_EQ(f.MainEquip[1].ItemId, 21000) << row;
  }
  const actors::TFollowNpc& main = *me.Followers[1];
  EXPECT_EQ(main.Shown, 1);
  EXPECT_EQ(me.Followers[2]->Shown, 0) << "only the main partner is shown";
  const uint32_t tick = main.LastMoveTick;
  Frames(2);
  EXPECT_NE(main.LastMoveTick, tick) << "ticked by the frame";
  ASSERT_TRUE(TransitionOver());
  HoldKey(platform::VK_RIGHT, 10);
  Frames(120);
  // It walked onto the trail point behind the player.
  EXPECT_EQ((TPoint{main.MapX, main.MapY}), me.Trail[2]);
  EXPECT_LT(std::abs(main.MapX - me.MapX) + std::abs(main.MapY - me.MapY), 200);

  // The scene pass draws the follower over its foot point; hidden, it leaves
  // the ground as it was.
  actors::THumManage* persons = actors::HumManage();
  world::TMap* map = form_->World().Map();
  ASSERT_NE(map, nullptr);
  platform::Surface& screen = loop_.BackBuffer();
  const auto follower = [&] {
    screen.Clear();
    map->DrawBackground();
    persons->BuildDrawList();
    persons->DrawScene();
    std::vector<uint16_t> pixels;
    // A figure stands over its point, its shadow at and below it.
    for (int32_t y = main.ScreenY - 60; y < main.ScreenY + 34; ++y)
      for (int32_t x = main.ScreenX - 20; x < main.ScreenX + 20; ++x) pixels.push_back(screen.Pixel(x, y));
    return pixels;
  };
  actors::TFollowNpc& shown = *me.Followers[1];
  const std::vector<uint16_t> drawn = follower();
  shown.Shown = 0;
  const std::vector<uint16_t> hidden = follower();
  shown.Shown = 1;
  size_t changed = 0;
  for (size_t i = 0; i < drawn.size(); ++i) changed += drawn[i] != hidden[i];
  EXPECT_GT(changed, 100u) << "the partner's figure at " << main.ScreenX << "," << main.ScreenY;
  // A stall keeps the follower off the scene.
  me.PartnerStallOpen = true;
  EXPECT_EQ(follower(), hidden);
  me.PartnerStallOpen = false;
  EXPECT_EQ(follower(), drawn);
}

// The second player's partner joins him; wherever the server then puts him
// (a teleport, a scene change within the scene, a scene entry or appearance
// record), his partner stands beside him at once rather than where it was.
TEST_F(ProgramWorld, TheSecondPlayersPartnerIsPlacedWithHimWhereverTheServerPutsHim) {
  const uint32_t second = testkit::kDemoSecondPlayerId;
  const auto record = [&](uint8_t group, uint16_t x, uint16_t y) {
    std::string body = testkit::DemoSecondPlayerBody();
    body[0] = static_cast<char>(group);
    for (auto [at, v] : {std::pair{10, x}, {12, y}}) {
      body[static_cast<size_t>(at)] = static_cast<char>(v & 0xFF);
      body[static_cast<size_t>(at) + 1] = static_cast<char>(v >> 8);
    }
    return body;
  };
  struct Placed {
    const char* how;
    TPoint at;
    std::string body;
  };
  const std::vector<Placed> places = {
      {"teleport", {300, 520}, net::TeleportPlacement{second, mkdata::kFirstSceneId, 300, 520, std::nullopt}.Encode()},
      {"scene change", {700, 460}, net::SceneChange{second, mkdata::kFirstSceneId, 700, 460, 0, {}, false}.Encode()},
      {"scene entry", {260, 240}, record(net::MsgSceneEnter, 260, 240)},
      {"appearance", {620, 200}, record(net::MsgHumanAppear, 620, 200)},
  };
  net::PartnerJoinValues partner;
  partner.PartnerKind = 1;
  LoopbackScript script = testkit::DemoLoginScript();
  script.Send(partner.Encode(second, mkdata::kDemoPartner2Id));
  for (const Placed& p : places) script.Wait(600).Send(p.body);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  const auto him = [&]() -> player::TBasePlayer* {
    const int32_t slot = persons.FindPlayerSlot(static_cast<int32_t>(second));
    return slot > 0 ? player::AsBasePlayer(persons.Player(slot)) : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return him() && him()->Followers[1] && him()->Followers[1]->Present; }))
      << server_->TranscriptHex();
  for (const Placed& p : places) {
    SCOPED_TRACE(p.how);
    ASSERT_TRUE(RunUntil([&] { return him() && him()->MapX == p.at.X && him()->MapY == p.at.Y; }, 400))
        << server_->TranscriptHex();
    const actors::TFollowNpc& f = *him()->Followers[1];
    EXPECT_TRUE(f.MapX >= p.at.X && f.MapX < p.at.X + 30 && f.MapY >= p.at.Y && f.MapY < p.at.Y + 30)
        << f.MapX << "," << f.MapY;
  }
}

// At the shore: the first click on the water walks there (6/1); a second one
// on the same spot with a boat in the bag asks for the boat once (15/14),
// which the server answers. Afloat on it, two clicks on the land beside the
// shore land the player and use the boat's item (15/10).
TEST_F(ProgramWorld, AtTheShoreABoatIsAskedForOnceAndLandingUsesItsItem) {
  constexpr uint8_t kBoatSlot = 20;
  constexpr uint16_t kBoat = 48010;  // a class-2 water vehicle's item
  const std::string request = net::VehicleItemRequest{14, kBoatSlot, kBoat}.Encode();
  LoopbackScript script = testkit::DemoLoginScript();
  script.Answer(BodyPattern::Exact(request),
                {net::BodyWriter(net::MsgPartner, 14).U8(kBoatSlot).U32(kBoat).U32(0).U16(0).Take()});
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  world::TMap& map = *form_->World().Map();
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoArmourSlot].ItemId != 0; })) << server_->TranscriptHex();
  me.Bag[kBoatSlot].ItemId = kBoat;
  me.Bag[kBoatSlot].Count = 1;
  const auto clickAt = [&](TPoint at) {
    form_->InputDevice().SetMousePos(at.X - map.ViewX, at.Y - map.ViewY);
    actors::WalkCommand(actors::HumManage()->LocalPlayer());
  };

  // Five cells north of the shore's water (y 940 on), on the meadow.
  map.CenterView(405, 845);
  me.SetPosition(405, 845);
  const TPoint water{405, 965};
  clickAt(water);
  Frames(60);
  ASSERT_EQ(SentBodies(net::MsgMove, 1).size(), 1u) << server_->TranscriptHex();
  clickAt(water);
  clickAt(water);
  Frames(10);
  EXPECT_EQ(SentBodies(net::MsgPartner, 14), std::vector<std::string>{request});
  EXPECT_EQ(SentBodies(net::MsgMove, 1).size(), 1u) << "the same target is not reported again";
  ASSERT_TRUE(RunUntil([&] { return me.VehicleRequestPending == 0; })) << server_->TranscriptHex();

  // Afloat on the boat by the shore: two clicks on the meadow land the player there.
  me.SetPosition(405, 965);
  me.VehicleState = 2;
  me.VehicleTravel = 2;
  me.VehicleItemId = kBoat;
  const TPoint land{405, 905};
  clickAt(land);
  clickAt(land);
  Frames(10);
  const std::string use = net::VehicleItemRequest{10, kBoatSlot, kBoat}.Encode();
  EXPECT_EQ(SentBodies(net::MsgPartner, 10), std::vector<std::string>{use}) << server_->TranscriptHex();
  EXPECT_EQ((TPoint{me.MapX, me.MapY}), (TPoint{me.LandingX * 20, me.LandingY * 20}));
  EXPECT_EQ(map.GridAt(me.MapX, me.MapY), 0) << "on the meadow";
}

// Riding the demo's partner and getting off by a right click on the map: the
// bare 15/5 goes out and the demo server's 15/6 and 15/17 take the player
// off the mount and stand him up.
TEST_F(ProgramWorld, ARightClickOnTheMapGetsOffTheRiddenPartner) {
  const uint32_t ownId = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerRideRequests(script, ownId);
  script.Send(net::BodyWriter(net::MsgPartner, 5).U32(ownId).U32(mkdata::kDemoPartnerId).Take());
  script.Send(net::PartnerGear{1, ownId, mkdata::kDemoPartnerId, 0}.Encode());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.Riding != 0 && me.Horse && me.RidePartner == 1; })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  platform::InputEvent event;
  event.Button = platform::MouseButton::Right;
  event.X = 400, event.Y = 200;
  Push(event, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  ASSERT_TRUE(RunUntil([&] { return me.Riding == 0 && me.RidePartner == 0; }, 200)) << server_->TranscriptHex();
  EXPECT_FALSE(me.Horse);
  EXPECT_EQ(me.Action, 8) << "standing";
  EXPECT_EQ(SentCount(std::string{char(net::MsgPartner), 5}), 1u);
}

// After the demo entry the server places the player in a player city and
// then in a house room: each takes its own scene form, the city its own
// list and the house room its people by cell.
TEST_F(ProgramWorld, ACityAndAHouseRoomTakeTheirOwnSceneForms) {
  const uint32_t id = testkit::DemoOwnRecord(testkit::DemoAccount(), "", 1).Id;
  LoopbackScript script = testkit::DemoLoginScript();
  script.Send(net::TeleportPlacement{id, 61001, 400, 300, std::nullopt}.Encode())
      .Wait(2000)
      .Send(net::TeleportPlacement{id, 64000, 400, 300, 0}.Encode());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  const player::TPlayer& player = Me();
  ASSERT_TRUE(RunUntil([&] { return player.SceneNo == 61001; }, 2000)) << server_->TranscriptHex();
  struct SeenDrawer final : actors::TSceneDrawer {
    int32_t Local = 0;
    void DrawLocalPlayer(actors::THuman& p) override {
      ++Local;
      TSceneDrawer::DrawLocalPlayer(p);
    }
  } seen;
  persons.SetSceneDrawer(&seen);
  Frames(2);
  persons.SetSceneDrawer(nullptr);
  EXPECT_GE(persons.City.CityCount, 11) << "the local player and its ten partner rows";
  EXPECT_GT(seen.Local, 0);

  ASSERT_TRUE(RunUntil([&] { return player.SceneNo == 64000; }, 400)) << server_->TranscriptHex();
  persons.City.CityCount = 0;
  persons.House.HousePersonCount = 0;
  Frames(2);
  EXPECT_EQ(persons.City.CityCount, 0);
  EXPECT_GE(persons.House.HousePersonCount, 1) << "the local player";
}

// The server moves the role into the second scene (a teleport, a door, a
// scene the client has not seen): the program loads its map, stands the role
// at the entry point and tells the server it is ready, with no event script
// to take the change.
TEST_F(ProgramWorld, AServerSceneChangeLoadsTheNewSceneAndAnswersReady) {
  const uint32_t id = testkit::DemoOwnRecord(testkit::DemoAccount(), "", 1).Id;
  LoopbackScript script = testkit::DemoLoginScript();
  script.Wait(1000)
      .Send(net::SceneChange{id, mkdata::kSecondSceneId, 600, 500, 0, {}, false}.Encode())
      .Await(BodyPattern::Exact(std::string{char(net::MsgSceneChange), 1}));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 2000)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgSceneChange, 1).size(), 1u);
  EXPECT_EQ(form_->Ctrl().RecvHold, 0);

  const player::TPlayer& me = Me();
  EXPECT_EQ(me.SceneNo, mkdata::kSecondSceneId);
  EXPECT_EQ((TPoint{me.MapX, me.MapY}), (TPoint{600, 500}));
  // The second scene's map: the meadow alone, where the first had its pond.
  world::TMap* map = form_->World().Map();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->BackgroundCount, 1);
  EXPECT_EQ(map->GridAt(mkdata::kSamplePondAt.X + 200, mkdata::kSamplePondAt.Y + 150), world::kOpenGround) << "no pond";
  // The view follows the role.
  const TPoint view = form_->World().ViewOrigin();
  EXPECT_LT(view.X, 600);
  EXPECT_LT(view.Y, 500);
  EXPECT_GT(view.X + 800, 600);
  EXPECT_GT(view.Y + 600, 500);
}

// The demo's door, from the sample data's exits table: a walk that ends at
// the first scene's east door takes the role into the second scene (the peer
// sees 12/1 and shows the persons again), and a walk to the second scene's
// west door brings it back, where the second player stands again.
TEST_F(ProgramWorld, AWalkThroughTheDemoDoorLoadsTheSecondSceneAndBack) {
  testkit::DemoOptions options;
  options.Doors = testkit::LoadSceneDoors(sample_->Path());
  ASSERT_EQ(options.Doors.size(), 10u) << "the seven walked doors and the three event doors";
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  // The program read the same exits table: its route search goes through
  // the first scene's first door, the first found of its two.
  std::vector<seams::Navigation::DoorStep> route;
  ASSERT_TRUE(base::Service<seams::Navigation>().FindDoorRoute(mkdata::kFirstSceneId, mkdata::kSecondSceneId, route));
  ASSERT_EQ(route.size(), 1u);
  EXPECT_EQ(route[0].Scene, mkdata::kFirstSceneId);
  EXPECT_EQ((TPoint{route[0].X, route[0].Y}), mkdata::kFirstSceneDoorAt);
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return persons.FindPlayerSlot(int32_t{testkit::kDemoSecondPlayerId}) > 0; }));
  auto walkTo = [&](TPoint at) {
    const world::TMap& map = *form_->World().Map();
    form_->InputDevice().SetMousePos(at.X - map.ViewX, at.Y - map.ViewY);
    actors::WalkCommand(persons.LocalPlayer());
  };
  // The role stands a short walk west of the door: the entry point lies
  // across the pond.
  form_->World().CenterView(mkdata::kFirstSceneArrival.X, mkdata::kFirstSceneArrival.Y);
  me.SetPosition(mkdata::kFirstSceneArrival.X, mkdata::kFirstSceneArrival.Y);
  Frames(1);

  walkTo(mkdata::kFirstSceneDoorAt);
  ASSERT_TRUE(RunUntil([&] { return me.SceneNo == mkdata::kSecondSceneId && persons.ShowActors == 1; }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgSceneChange, 1).size(), 1u);
  EXPECT_EQ((TPoint{me.MapX, me.MapY}), mkdata::kSecondSceneArrival);
  EXPECT_EQ(form_->World().Map()->BackgroundCount, 1) << "the second scene's map";
  EXPECT_EQ(persons.FindPlayerSlot(int32_t{testkit::kDemoSecondPlayerId}), 0) << "he stayed behind";
  EXPECT_EQ(form_->Ctrl().RecvHold, 0);
  // A walk that ends short of the door stays in the scene.
  walkTo({mkdata::kSecondSceneArrival.X, mkdata::kSecondSceneArrival.Y + 100});
  Frames(40);
  EXPECT_EQ(me.SceneNo, mkdata::kSecondSceneId);

  walkTo(mkdata::kSecondSceneDoorAt);
  ASSERT_TRUE(RunUntil([&] { return me.SceneNo == mkdata::kFirstSceneId && persons.ShowActors == 1; }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgSceneChange, 1).size(), 2u);
  EXPECT_EQ((TPoint{me.MapX, me.MapY}), mkdata::kFirstSceneArrival);
  EXPECT_EQ(form_->World().Map()->BackgroundCount, 2) << "the meadow and its pond";
  EXPECT_TRUE(RunUntil([&] { return persons.FindPlayerSlot(int32_t{testkit::kDemoSecondPlayerId}) > 0; }, 100));
}

// The program's own screen effect.
const crafting::TScreenEffect& ScreenEffect() {
  return dynamic_cast<crafting::TCraftingServices&>(base::Service<seams::Crafting>()).ScreenEffect;
}

// The developer panel of the running program: F12 opens it once the role's
// settings switch DeveloperMode on.
class DeveloperPanel : public ProgramWorld {
 protected:
  shell::TDebugPanel* Open() {
    EnterDemoWorld(testkit::DemoServerScript());
    if (HasFatalFailure() || !TransitionOver()) return nullptr;
    const std::string_view settings = "[Developer]\r\nDeveloperMode=1\r\n";
    if (!files_.WriteAll(base::TUserSettings::PathOf(player::LocalPlayerId()),
                         std::span(reinterpret_cast<const uint8_t*>(settings.data()), settings.size())))
      return nullptr;
    Key(platform::VK_F12);
    shell::TDebugPanel* panel = form_->DebugPanel;
    return panel && panel->Visible ? panel : nullptr;
  }
};

// The village button plays nothing for the demo role, whose id holds no staff
// right 51, though the first scene has a village title; the corner switch
// opens the skin chooser, which nothing else opens.
TEST_F(DeveloperPanel, TheVillageButtonStaysSilentAndTheSwitchOpensTheSkinChooser) {
  shell::TDebugPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Click(*panel->Button52);
  EXPECT_FALSE(ScreenEffect().Running());

  widgets::TQo_GrBasic* skins = form_->Windows().SkinWindow;
  ASSERT_NE(skins, nullptr);
  EXPECT_FALSE(skins->Visible);
  Click(*panel->btn_SwitchForm);
  EXPECT_TRUE(skins->Visible);
}

// The star buttons bring the main screen back, whatever the star system does.
TEST_F(DeveloperPanel, TheStarButtonsShowTheMainScreenAgain) {
  shell::TDebugPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  seams::MainForm& shell = base::Service<seams::MainForm>();
  const char* const windows[] = {"TQo_InputBar", "TWY_MainBtnForm", "TQo_MainStatus", "TQo_HotKeyForm", "TTalkMsgForm"};
  for (void (shell::TDebugPanel::*click)() : {&shell::TDebugPanel::Button46Click, &shell::TDebugPanel::Button47Click}) {
    for (const char* name : windows) shell.HideWindow(name);
    (panel->*click)();
    for (const char* name : windows) EXPECT_TRUE(shell.WindowShown(name)) << name;
  }
}

// "H" plays its default picture, S10247 (a golden glow of 7 frames), at level
// 50: with the panel closed, the next frame shows its first frame added to
// the middle of the world.
TEST_F(DeveloperPanel, TheLightButtonPlaysTheScreenEffectInTheMiddle) {
  shell::TDebugPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->Wy_LightTest, nullptr);
  Click(*panel->Wy_LightTest);
  ASSERT_TRUE(ScreenEffect().Running());
  EXPECT_EQ(ScreenEffect().Light()->PicName, "S10247");
  Click(*panel->Button44);
  ASSERT_FALSE(panel->Visible);
  ASSERT_TRUE(FrameWithoutRain());
  ASSERT_TRUE(ScreenEffect().Running());
  EXPECT_EQ(FrameAgainstGolden("screen_effect_h"), "");
}

// The demo's default is calm: after the entry the world shows the map, the
// role, its partner, the second player and the items on the ground, and
// nothing opens and no fight starts however long the player waits; the
// developer panel's "戰" button then asks for the fight (11/250), which the
// demo server answers with the fight's start.
TEST_F(ProgramWorld, TheCalmWorldWaitsForTheFightButton) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  const std::string greeting = testkit::LoopbackFrame(
      net::ChatLine{1, testkit::kDemoSecondPlayerId, base::Big5Text(testkit::kDemoSecondPlayerLineUtf8)}.Encode());
  const auto greeted = [&] {
    for (const auto& line : server_->Transcript())
      if (!line.FromClient && line.Bytes.find(greeting) != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(greeted, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  Frames(150);
  ASSERT_TRUE(FrameWithoutRain());
  EXPECT_EQ(FrameAgainstGolden("demo_world_calm"), "");
  // Long after the world's messages: still no fight, and the client asked for none.
  Frames(600);
  ASSERT_NE(fight::FightManage(), nullptr);
  EXPECT_EQ(fight::FightManage()->Field(), nullptr);
  const std::string fightRequest{char(net::MsgFight), char(250)};
  EXPECT_EQ(SentCount(fightRequest), 0u);

  const std::string_view settings = "[Developer]\r\nDeveloperMode=1\r\n";
  ASSERT_TRUE(files_.WriteAll(base::TUserSettings::PathOf(player::LocalPlayerId()),
                              std::span(reinterpret_cast<const uint8_t*>(settings.data()), settings.size())));
  Key(platform::VK_F12);
  shell::TDebugPanel* panel = form_->DebugPanel;
  ASSERT_TRUE(panel && panel->Visible);
  Click(*panel->Button35);
  ASSERT_TRUE(RunUntil([] { return fight::FightManage()->Field() != nullptr; }, 4000)) << server_->TranscriptHex();
  EXPECT_EQ(SentCount(fightRequest), 1u);
}

// The role that enters is the one made on the creation pages: the name typed,
// the figure and looks chosen, the element and the points given to each
// ability row, as the creation sent them.
TEST_F(ProgramWorld, TheRoleEntersAsItWasMade) {
  EnterDemoWorld(testkit::DemoServerScript(), {.Name = "Hero", .Water = true});
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.MaxHp == testkit::kDemoMaxHp; })) << server_->TranscriptHex();
  const std::vector<std::string> made = SentBodies(net::MsgCreateRole, 1);
  ASSERT_EQ(made.size(), 1u);
  const net::CreationValues values = net::CreateRoleRequest::Decode(net::BodyReader(made[0])).Values;
  EXPECT_EQ(me.Name, "Hero");
  EXPECT_EQ(me.BodyKind, values.BodyKind);
  EXPECT_EQ(me.Attr24, values.Element);
  EXPECT_EQ(values.Element, 2) << "the water portrait was chosen";
  struct Row {
    int Index;
    int32_t Ability;
  };
  for (const Row& row :
       {Row{0, me.Stat28}, Row{1, me.Stat29}, Row{2, me.Stat27}, Row{3, me.Stat33}, Row{4, me.Stat30}}) {
    SCOPED_TRACE(row.Index);
    EXPECT_EQ(row.Ability, testkit::kDemoAbilityBase + values.Points[static_cast<size_t>(row.Index)]);
  }
  int given = 0;
  for (uint8_t points : values.Points) given += points;
  EXPECT_EQ(given, 5) << "the creation page's five points";
}

// When the server asks for passwords, the creation ends on the password step:
// the role's password window sends 9/1 with both passwords, the account
// password window 9/3 with the second password; either way the role made
// there enters.
struct PasswordCreation {
  const char* What;
  bool testkit::DemoOptions::*Option;
  uint8_t Sub;
  std::optional<std::string> Password, SecondPassword;
};

void PrintTo(const PasswordCreation& c, std::ostream* os) { *os << c.What; }

class ProgramWorldPasswords : public ProgramWorld, public ::testing::WithParamInterface<PasswordCreation> {};

TEST_P(ProgramWorldPasswords, ARoleMadeWithItsPasswordsEntersAsItWasMade) {
  const PasswordCreation& c = GetParam();
  testkit::DemoOptions options;
  options.*c.Option = true;
  EnterDemoWorld(testkit::DemoServerScript(options), {.Name = "Hero", .Water = true});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(SentBodies(net::MsgCreateRole, c.Sub == 1 ? 3 : 1).empty()) << "one creation only";
  const std::vector<std::string> made = SentBodies(net::MsgCreateRole, c.Sub);
  ASSERT_EQ(made.size(), 1u);
  const net::CreateRoleRequest request = net::CreateRoleRequest::Decode(net::BodyReader(made[0]));
  EXPECT_EQ(request.Password, c.Password);
  EXPECT_EQ(request.SecondPassword, c.SecondPassword);
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.MaxHp == testkit::kDemoMaxHp; })) << server_->TranscriptHex();
  EXPECT_EQ(me.Name, "Hero");
  EXPECT_EQ(me.Attr24, 2) << "the water patron chosen";
  EXPECT_EQ(me.Stat28, testkit::kDemoAbilityBase + request.Values.Points[0]);
  EXPECT_TRUE(server_->Failures().empty()) << server_->TranscriptHex();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProgramWorldPasswords,
    ::testing::Values(PasswordCreation{"RolePasswords", &testkit::DemoOptions::RolePasswords, 1, "abcd", "secret1"},
                      PasswordCreation{"SecondPassword", &testkit::DemoOptions::SecondPassword, 3, "secret1",
                                       std::nullopt}),
    [](const ::testing::TestParamInfo<PasswordCreation>& info) { return std::string(info.param.What); });

}  // namespace
