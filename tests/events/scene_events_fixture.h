#pragma once
// A small scene for the event manager: an NPC table written by the test kit,
// an event package of members the test describes, the persons' manager with
// the local player, a world with door lights, a stepped clock, the bodies
// sent and the messages and notices shown.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/map_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "net/control_fields.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/missions.h"
#include "seams/shell.h"
#include "testkit/eve_writer.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "world/world_objects.h"

namespace events::test {

// NPC ids of the fixture's table; kKindTen's table kind is 10; the trader and
// his cousin share a family word.
enum : uint16_t {
  kGuard = 12001,
  kTrader = 12002,
  kCousin = 12003,
  kKindTen = 12010,
  kSpotlit = 38010,
  kGhost = 12999
};
inline constexpr uint16_t kTradersFamily = 900;

struct Shown : seams::MessageBox, seams::MainForm {
  net::ControlFields* Control() override { return &Fields; }
  net::ControlFields Fields;
  void ShowMessage(std::string_view text) override { Messages.emplace_back(text); }
  void ShowText(const std::string& big5, int32_t /*ms*/) { Notices.push_back(big5); }
  bool WindowShown(std::string_view className) override { return Windows.count(std::string(className)) != 0; }
  std::vector<std::string> Messages, Notices;
  std::set<std::string> Windows;  // the class names shown
};

struct Dungeons : seams::Missions {
  uint16_t DungeonIdOfScene(uint16_t scene) override { return scene == DungeonScene ? DungeonId : 0; }
  uint16_t DungeonScene = 0, DungeonId = 0;
};

class Sent final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

inline testkit::EmgEntry Entry(uint16_t key, std::vector<uint8_t> member);

class SceneEventsTest : public ::testing::Test, public actors::TSpriteWorld {
 protected:
  SceneEventsTest() {
    std::vector<testkit::TableRow> rows;
    for (auto [id, kind] :
         {std::pair<uint16_t, uint8_t>{kGuard, 1}, {kTrader, 1}, {kCousin, 1}, {kKindTen, 10}, {kSpotlit, 1}}) {
      testkit::TableRow row(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, id}, {gamedb::NpcOffset::Kind, kind}});
      if (id == kTrader || id == kCousin) row.Set(gamedb::NpcOffset::Word122, kTradersFamily);
      row.Text(gamedb::NpcOffset::Name, base::Big5Text("村民"));
      rows.push_back(row);
    }
    roots_.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, rows));
    tables_.Npc.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(this);
    world_.CreateDoors(nullptr);
    connect_.SetOutgoingSink(&sent_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    Me().MapX = Me().MapY = 0;
    Me().SceneNo = 12000;
    Me().Id = 1001;
  }
  ~SceneEventsTest() override {
    eventsScope_.reset();
    manage_.reset();
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  const gamedb::TGameTables* Tables() override { return &tables_; }

  // The package of the given members, written before the manager opens it.
  void Package(const testkit::EmgPackage& package) {
    roots_.Write("Data\\Eve.Emg", testkit::WriteEveEmg(package));
    eventsScope_.reset();
    manage_.reset();
    manage_ = std::make_unique<TEventManage>(
        TEventContext{[this] { return pictures_; }, nullptr, [this] { return &people_; },
                      [this]() -> actors::THuman* { return &Me(); },
                      [this]() -> const platform::FileSystem* { return &roots_.Files(); }, nullptr, nullptr,
                      [this]() -> const gamedb::TGameTables* { return &tables_; }});
    eventsScope_ = std::make_unique<base::ScopedService<seams::Events>>(*manage_);
  }
  // A package of one member for the player's scene, entered.
  TEventManage& Enter(const testkit::EveMember& member) {
    Package({.Entries = {Entry(Me().SceneNo, testkit::WriteEveMember(member))}});
    M().EnterScene();
    return M();
  }
  TEventManage& M() { return *manage_; }
  player::TPlayer& Me() { return maker_.Player(); }
  actors::TMapNpc* Npc(int slot) { return M().MapNpcs[static_cast<size_t>(slot)].get(); }
  // The trigger bodies sent, as (kind, index).
  std::vector<std::pair<int, int>> Triggers() const {
    std::vector<std::pair<int, int>> out;
    for (const std::string& b : sent_.Bodies)
      if (b.size() == 4 && uint8_t(b[0]) == 20) out.emplace_back(uint8_t(b[1]), uint8_t(b[2]) | (uint8_t(b[3]) << 8));
    return out;
  }
  void Step(uint32_t ms) {
    clock_.Advance(ms);
    M().CheckTriggers();
  }

  platform::TestClock clock_{100000};
  platform::ScopedClock clockScope_{clock_};
  testkit::TempRoots roots_;
  // The picture database the manager draws with; none unless a test sets it.
  media::TQo_CachePicDB pictureDb_{roots_.Files()};
  media::TQo_CachePicDB* pictures_ = nullptr;
  gamedb::TGameTables tables_;
  platform::Surface surface_{80, 60};
  world::TWorld world_{surface_};
  actors::THumManage people_;
  testkit::LocalPlayerMaker maker_{people_};
  Sent sent_;
  net::TFConnect connect_;
  Shown shown_;
  Dungeons dungeons_;
  testkit::NoticeBoxes notices_{shown_};
  base::ScopedService<seams::MessageBox> s1_{shown_};
  base::ScopedService<seams::Missions> s2_{dungeons_};
  base::ScopedService<seams::MainForm> s3_{shown_};
  std::unique_ptr<TEventManage> manage_ = std::make_unique<TEventManage>(TEventContext{});
  std::unique_ptr<base::ScopedService<seams::Events>> eventsScope_;
};

inline testkit::EmgEntry Entry(uint16_t key, std::vector<uint8_t> member) {
  testkit::EmgEntry entry;
  entry.Key = key;
  entry.Member = std::move(member);
  return entry;
}

// An NPC record at a home point with events.
inline testkit::EveNpc NpcAt(uint16_t index, int32_t npcId, int32_t x, int32_t y, std::vector<uint8_t> events = {}) {
  testkit::EveNpc npc;
  npc.Index = index;
  npc.NpcId = npcId;
  npc.Head.X = x;
  npc.Head.Y = y;
  npc.Head.Events = std::move(events);
  return npc;
}

// An event record with its flags (bit 0 click, bit 1 approach).
inline testkit::EveEvent EventOf(uint16_t index, uint8_t flags) {
  testkit::EveEvent event;
  event.Index = index;
  event.EveFlags = flags;
  return event;
}

}  // namespace events::test
