#pragma once
// One arcade machine on its own: the manager with its start and exit windows
// and the machine windows, an 800 x 600 picture harness, the item table of
// the prizes, the local player's bag, the two question boxes and the notice
// boxes, the sounds, a virtual clock that notes its pauses, and the bodies
// the client sends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "game_fixture.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "minigames/arcade/arcade_common.h"
#include "minigames/arcade/boxing_machine.h"
#include "minigames/arcade/card_flip_machine.h"
#include "minigames/arcade/claw_machine.h"
#include "minigames/arcade/dig_machine.h"
#include "minigames/arcade/machine_window.h"
#include "minigames/arcade/reel_machines.h"
#include "platform/system/log.h"
#include "platform/system/text_codec.h"
#include "testkit/bytes.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace minigames::arcade {

// The items of the tests' prize tables: every name the machines show.
inline constexpr uint16_t kPrizeA = 30063, kPrizeB = 32162, kPrizeC = 61039;
inline constexpr uint16_t kCutName = 33019;
// 14 bytes: the most a record's name holds.
inline constexpr const char* kLongName = "一二三四五六七";

class ArcadeTables final : public actors::TSpriteWorld {
 public:
  ArcadeTables() {
    std::vector<testkit::ItemSpec> specs = {
        {.Id = kToken1, .NameUtf8 = "遊樂代幣"},
        {.Id = kToken2, .NameUtf8 = "歡樂代幣"},
        {.Id = kPrizeA, .NameUtf8 = "安慰糖果"},
        {.Id = kPrizeB, .NameUtf8 = kLongName},
        {.Id = kPrizeC, .NameUtf8 = "翡翠", .Level = 9, .DescriptionUtf8 = "綠色的寶石"},
        {.Id = 32095, .NameUtf8 = "紀念章"},
        {.Id = 61044, .NameUtf8 = "鑽石", .Level = 10},
        {.Id = 33044, .NameUtf8 = "貝殼"},
    };
    std::vector<testkit::TableRow> rows;
    for (const testkit::ItemSpec& spec : specs) rows.push_back(testkit::ItemRow(spec));
    // A name whose field ends in half a character, as a record may hold it.
    rows.push_back(testkit::ItemRow({.Id = kCutName}).Text(gamedb::ItemOffset::Name, "ABCDEFGHIJKLM\xA4"));
    roots_.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, rows));
    tables_.Item.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(this);
  }
  ~ArcadeTables() override { actors::SetSpriteWorld(nullptr); }
  const gamedb::TGameTables* Tables() override { return &tables_; }
  gamedb::TGameTables tables_;

 private:
  testkit::TempRoots roots_;
};

// The pauses of the frame, noted.
class PausingClock final : public platform::TestClock {
 public:
  explicit PausingClock(uint32_t tick) : TestClock(tick) {}
  void Sleep(uint32_t ms) override {
    Pauses.push_back(ms);
    TestClock::Sleep(ms);
  }
  std::vector<uint32_t> Pauses;
};

struct NoticeLog {
  std::vector<std::string> Shown, Centre;  // UTF-8 + " " + ms
  void ShowText(const std::string& big5, int32_t ms) { Shown.push_back(Utf8(big5) + " " + std::to_string(ms)); }
  void ShowSecondText(const std::string& big5, int32_t ms) { Centre.push_back(Utf8(big5) + " " + std::to_string(ms)); }
  static std::string Utf8(const std::string& big5) { return platform::Big5ToUtf8(big5); }
};

class ArcadeFixture : public ::testing::Test {
 protected:
  ArcadeFixture() {
    net::ServerChosen = true;
    net::SetFConnect(&connect_);
    connect_.SetOutgoingSink(&sent_);
    net::RegisterPlayMessages(connect_);
    RegisterMiniGameHandlers(connect_, manager_);
    platform::Randomize(1);
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { Log.push_back(line); });
    h.UI.Register(&start_);
    h.UI.Register(&explain_);
    me().Id = 9001;
  }
  ~ArcadeFixture() override {
    manager_.EndGame();
    platform::SetLogSink(nullptr);
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    platform::ScriptRandom({});
    h.UI.Unregister(&start_);
    h.UI.Unregister(&explain_);
  }

  // The game of the id started (57/1), as the start message makes it.
  template <class Machine>
  Machine& Start(uint8_t id) {
    manager_.SetMaker(id, {});
    arcade::RegisterArcadeMachines(manager_);
    const std::string body = net::MiniGameStart{id, 0, 0, 0}.Encode();
    manager_.StartGame(net::BodyReader(std::string_view(body)));
    auto* game = dynamic_cast<Machine*>(manager_.Game(id));
    EXPECT_NE(game, nullptr);
    return *game;
  }
  // The start window's Start, then the balance of the server.
  void Play(uint8_t id, int32_t points = 500) {
    start_.ButtonClicked(KP_GameStartForm::kStartTag);
    if (TSportGame* game = manager_.Game(id)) game->SetGamePoints(points);
    Taken();
  }
  // Frames of 30 ms: the logic step, the drawing step and the overlay.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(30);
      manager_.Update();
      manager_.Draw();
      manager_.DrawOverlay();
    }
  }
  // A body from the server, through the receive loop's guard.
  bool Receive(const std::string& body) { return connect_.DispatchMsg(body); }
  std::vector<std::string> Taken() { return std::exchange(sent_.Bodies, {}); }
  // Cells of the carried bag taken by one item each; the tokens counted too.
  void PutInBag(int32_t slot, uint16_t item, uint8_t count) {
    me().Bag[static_cast<size_t>(slot)].ItemId = item;
    me().Bag[static_cast<size_t>(slot)].Count = count;
    uint8_t cell = static_cast<uint8_t>(slot);
    items_.Grid().AddItem(item, count, cell);
  }
  // The empty cells taken until freeLeft are left.
  void FillBag(int32_t freeLeft) {
    for (int32_t slot = 1, left = items::CountFreeBagCells(items_); slot <= 50 && left > freeLeft; ++slot)
      if (items_.Grid().Cells[static_cast<size_t>(slot)].ItemId == 0) {
        PutInBag(slot, kPrizeA, 1);
        --left;
      }
  }
  size_t LogLines(std::string_view part) const {
    size_t n = 0;
    for (const std::string& line : Log) n += line.find(part) != std::string::npos;
    return n;
  }
  static std::string Utf8(const std::string& big5) { return platform::Big5ToUtf8(big5); }
  player::TPlayer& me() { return player_.Me(); }

  testkit::WidgetHarness h{800, 600};
  PausingClock clock_{100000};
  platform::ScopedClock clockScope_{clock_};
  ArcadeTables tables_;
  LocalPlayerScope player_;
  items::TItems items_{
      {[this] { return &tables_.tables_; }, [this] { return &h.Pictures(); }, [this] { return &player_.Me(); }}};
  testkit::TalkBoxes boxes_;
  NoticeLog notices_;
  testkit::NoticeBoxes noticeBoxes_{notices_};
  SentBodies sent_;
  net::TFConnect connect_;
  std::vector<std::string> Log;
  KP_GameStartForm start_;
  KP_GameExplain explain_;
  TSportManage manager_;
};

}  // namespace minigames::arcade
