/*
 * Builds the state a character window test runs in. The constructor writes an item table and loads
 * it, installs the actor and player seams, connects the senders to a sink and dresses the local
 * player; a test then changes that player through Me() and Put() and drives a window. What the
 * code under test does comes back as text or bytes: queued bodies in queue, neighbour calls in
 * near, questions through Asked(). Those three logs are emptied as they are read, so each reading
 * covers only what happened since the one before. Several process-wide pointers lead into the
 * fixture and are reset by its destructor.
 */
#pragma once
// The local player of a real actor manager beside the widget harness (an
// 800 x 600 surface), with an item table that holds the career previews'
// items, the career cape and mirror and two mech armours; the senders write
// to a recording queue, and recording fakes stand in for the notices, the
// question box, the event script, the covered windows and the role window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/frame_clock.h"
#include "net/message_groups.h"
#include "net/messages/items/crafting_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/progress_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/crafting_tools.h"
#include "seams/events.h"
#include "seams/events_item_windows.h"
#include "seams/items_role_window.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "testkit/big5.h"
#include "testkit/bytes.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "world/world_objects.h"

namespace player::test {

using testkit::B5;
using testkit::Bytes;

inline constexpr uint16_t kCape = 34019, kMirror = 34018, kMech = 19016, kOtherMech = 19500, kStyleItem = 34031;

class CharacterQueue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  // Returns the bodies and leaves the list empty, so a second call with nothing sent between them
  // gives an empty list.
  std::vector<std::string> Take() { return std::exchange(Bodies, {}); }
  std::vector<std::string> Bodies;
};

// The neighbours, each call written down as a line.
struct Neighbours final : seams::EventsItemWindows, seams::Events, seams::RoleWindow, seams::CraftingTools {
  void ShowText(const std::string& big5, int32_t ms) { Log.push_back(big5 + "/" + std::to_string(ms)); }
  void ClearWaitingWindow() override { Log.push_back("waiting cleared"); }
  void ContinueScript() override { Log.push_back("script goes on"); }
  void SetStepDone(bool on) override { Log.push_back(on ? "step done" : "step not done"); }
  void SetStepHold(bool on) override { Log.push_back(on ? "step held" : "step released"); }
  bool ScriptRunning() override { return Script; }
  void PlaySceneMusic() override { Log.push_back("scene music"); }
  void HideRoleWindow() override { Log.push_back("role window hidden"); }
  net::ColorRequest ColorRequest() override { return Colour; }
  std::vector<std::string> Take() { return std::exchange(Log, {}); }

  std::vector<std::string> Log;
  bool Script = false;
  net::ColorRequest Colour;
};

// The harness's shell, also counting the frames that hid the covered windows.
class CountingShell final : public testkit::FakeShell {
 public:
  void HideForCharacterWindows() override { ++Hides; }
  int Hides = 0;
};

// The actors reach the item table through this world, so tables has to be filled before a test
// looks up an item.
class TablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

class CharacterWindowTest : public ::testing::Test {
 protected:
  CharacterWindowTest() : clock(1000, 46000.0), scoped(clock), world(surface) {
    std::vector<testkit::ItemSpec> items = {
        {.Id = kCape, .NameUtf8 = "職業披風", .Type = 142}, {.Id = kMirror, .NameUtf8 = "轉職魔鏡"},
        {.Id = kMech, .NameUtf8 = "機甲", .Kind = 18},      {.Id = kOtherMech, .NameUtf8 = "舊機甲", .Kind = 18},
        {.Id = kStyleItem, .NameUtf8 = "造型器"},           {.Id = 22102, .NameUtf8 = "衣", .Kind = 2},
        {.Id = 21129, .NameUtf8 = "帽", .Kind = 1},         {.Id = 11055, .NameUtf8 = "劍", .Kind = 6},
        {.Id = 23107, .NameUtf8 = "飾", .Kind = 9},
    };
    // This shell takes the place of the harness's own as the main form service, so it needs the
    // same two surfaces.
    shell.Main = h_.Shell.Main;
    shell.Side = h_.Shell.Side;
    // The table goes through a real file: it has to be written under the temporary roots before
    // LoadFromFile can read it.
    roots.Write(gamedb::kItemFormat.Path, testkit::ItemTableFile(items));
    sprites.tables.Item.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(&sprites);
    media::SetFrameClock(clock.TickCount());
    // The order matters: the manager is fetched once the actors' seams are in, the player's seams
    // need that manager, and Me() works only after manager is set.
    actors::InstallPeopleSeams(seams_, world, [] { return nullptr; });
    manager = actors::HumManage();
    InstallPlayerSeams(seams_, *manager);
    connect.SetOutgoingSink(&queue);
    net::RegisterProgressMessages(connect);
    net::RegisterCraftingMessages(connect);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    Me().Id = 77;
    Me().Name = B5("阿明");
    Me().BodyKind = 3;
    Me().Level = 40;
    // The career tests use this field as the player's present career; with 2 here, clicking the
    // second career is refused as the player's own.
    Me().Attr31 = 2;
    Me().SetPosition(400, 300);
    Me().ScreenX = 400, Me().ScreenY = 300;
  }
  ~CharacterWindowTest() override {
    // Runs before the members are destroyed, so the globals stop pointing at connect and sprites
    // while both still exist.
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  TPlayer& Me() { return LocalPlayerOf(*manager); }
  // Id 0 empties the slot, count included; any other id puts in a single piece. The slot is not
  // checked against the size of the bag.
  void Put(int slot, uint16_t id) {
    Me().Bag[static_cast<size_t>(slot)].ItemId = id;
    Me().Bag[static_cast<size_t>(slot)].Count = id != 0 ? 1 : 0;
  }
  // The frame clock keeps its own copy of the time, so it is set again after each step; moving
  // clock alone would leave the effects at the old time.
  void Advance(uint32_t ms) {
    clock.Advance(ms);
    media::SetFrameClock(clock.TickCount());
  }
  // The pixels of a rectangle of the main surface, row by row.
  std::vector<uint16_t> Crop(int32_t x, int32_t y, int32_t w, int32_t h) const {
    // Pixel (i, j) of the rectangle ends up at index j * w + i, the layout the golden comparison
    // is given.
    std::vector<uint16_t> out;
    for (int32_t j = 0; j < h; ++j)
      for (int32_t i = 0; i < w; ++i) out.push_back(h_.Main.At(x + i, y + j));
    return out;
  }

  // Members are built in this order and destroyed in reverse: a service scope comes after the
  // object it refers to, world after surface, and connect after queue, so that the connection goes
  // before its sink.
  platform::TestClock clock;
  platform::ScopedClock scoped;
  testkit::TempRoots roots;
  TablesWorld sprites;
  platform::Surface surface{800, 600};
  world::TWorld world;
  testkit::WidgetHarness h_{800, 600};
  CountingShell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
  Neighbours near;
  testkit::NoticeBoxes n1{near};
  // The questions on the real question box, with their speaker.
  testkit::TalkBoxes boxes;
  // "ask <speaker>: <question>" of the questions since the last call.
  std::vector<std::string> Asked() {
    std::vector<std::string> asked;
    // Empties the box's list as it reads. The speaker is read now, not when the question was put,
    // so questions of different speakers need a call after each one.
    for (const std::string& text : std::exchange(boxes.Ask.Shown, {}))
      asked.push_back("ask " + boxes.Ask.Speaker.Name + ": " + text);
    return asked;
  }
  base::ScopedService<seams::EventsItemWindows> n3{near};
  base::ScopedService<seams::Events> n4{near};
  base::ScopedService<seams::RoleWindow> n5{near};
  base::ScopedService<seams::CraftingTools> n6{near};
  base::ServiceSet seams_;
  actors::THumManage* manager = nullptr;
  CharacterQueue queue;
  net::TFConnect connect;
};

}  // namespace player::test
