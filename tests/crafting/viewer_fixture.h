#pragma once
// The drawn item-use windows over a widget harness: the item, NPC and
// formula tables written by the test kit, the program's local player, the item owner
// the crafting windows read them through, the crafting seams, and a protocol
// object whose bodies are kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../items/items_fixture.h"
#include "base/big5_text.h"
#include "crafting/crafting_seams.h"
#include "gamedb/game_tables.h"
#include "items/items.h"
#include "net/protocol.h"
#include "player/player.h"
#include "testkit/compound_rows.h"
#include "testkit/golden_image.h"
#include "testkit/item_rows.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace crafting::test {

class ViewerTest : public ::testing::Test {
 protected:
  ViewerTest() {
    connect_.SetOutgoingSink(&queue_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    actors::SetSpriteWorld(&world_);
    items_ = std::make_unique<items::TItems>(
        items::TItemsContext{[this]() -> const gamedb::TGameTables* { return &tables_; },
                             [this] { return &h.Pictures(); }, [this] { return &maker_.Player(); }});
  }
  ~ViewerTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  void LoadTables(const std::vector<testkit::ItemSpec>& items, const std::vector<testkit::TableRow>& npcs,
                  const std::vector<testkit::TableRow>& formulas) {
    roots_.Write(gamedb::kItemFormat.Path, testkit::ItemTableFile(items));
    tables_.Item.LoadFromFile(roots_.Files());
    roots_.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, npcs));
    tables_.Npc.LoadFromFile(roots_.Files());
    roots_.Write(gamedb::kCompound2Format.Path, testkit::TableFile(gamedb::kCompound2Format, formulas));
    tables_.Compound2.LoadFromFile(roots_.Files());
  }
  // The window's rectangle of the main surface.
  std::vector<uint16_t> Crop(const widgets::TQo_GrBasic& window) const {
    const TPoint at = window.GetScreenPos();
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < window.H; ++y)
      for (int32_t x = 0; x < window.W; ++x) out.push_back(h.Main.At(at.X + x, at.Y + y));
    return out;
  }
  // The texts drawn since the last call.
  std::vector<media::TTextOutCall> TakeTexts() { return std::exchange(h.Texts, {}); }
  std::string LastNotice() const { return rec_.Notices.empty() ? std::string() : rec_.Notices.back().Text; }
  std::vector<std::string>& Sent() { return queue_.Bodies; }
  player::TPlayer& P() { return maker_.Player(); }
  static std::string B(std::string_view utf8) { return base::Big5Text(utf8); }

  testkit::WidgetHarness h{800, 600};
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
  items::test::TablesWorld world_{tables_};
  items::test::Queue queue_;
  net::TFConnect connect_;
  items::test::Recorder rec_;
  testkit::NoticeBoxes notices_{rec_};
  // The program's local player, which the previews copy their look from.
  testkit::LocalPlayerMaker maker_;
  std::unique_ptr<items::TItems> items_;
  TCraftingTools tools_;
  base::ScopedService<seams::CraftingTools> toolsScope_{tools_};
};

}  // namespace crafting::test
