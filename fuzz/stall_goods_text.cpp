// The goods row texts of an item stall from untrusted goods values: the
// input is one goods record (33 bytes) and the server's date-time (8 bytes)
// over a small item table that has every switch of the builder; both texts
// stay within their cells, and a fault comes only from an enhancement level
// past the bonus table.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/fault.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "platform/files/files.h"
#include "testkit/item_rows.h"
#include "trade/stall_goods_text.h"

namespace {

const gamedb::TFItem& Table() {
  static const std::unique_ptr<gamedb::TFItem> items = [] {
    const auto root = std::filesystem::temp_directory_path() / ("stall_goods_text_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "data" / "Data");
    const std::vector<uint8_t> file = testkit::ItemTableFile({
        {.Id = 1, .NameUtf8 = "劍", .Kind = 1, .Effect1 = 210, .Effect2 = 211, .EffectValue1 = 20, .EffectValue2 = 10},
        {.Id = 2, .NameUtf8 = "弓", .Kind = 5, .Type = 145, .Effect1 = 100, .EffectValue1 = -5},
        {.Id = 3, .NameUtf8 = "藥", .LevelLimit = 9, .Uses = 7, .DescriptionUtf8 = "補血補氣補精神"},
        {.Id = 4, .NameUtf8 = "槍", .Class = 11, .Uses = 3},
        {.Id = 5, .NameUtf8 = "符", .Kind = 6, .Type = 138, .DurationHours = 72},
        {.Id = 6, .NameUtf8 = "寶石", .Class = 54, .Level = 99},
        {.Id = 7, .NameUtf8 = "瓶", .Type = 154, .Effect1 = 25, .EffectValue1 = 2000000000},
    });
    std::ofstream(root / "data" / "Data" / "Item.Dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    auto table = std::make_unique<gamedb::TFItem>();
    table->LoadFromFile(platform::FileSystem(root / "data", root / "user"));
    std::filesystem::remove_all(root);
    return table;
  }();
  return *items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr std::size_t kRecord = net::StallGoods::kGoodsBytes;
  std::string body(net::StallGoods::kFirstGoods, '\0');
  body[0] = 23;
  body[1] = 33;
  body.append(reinterpret_cast<const char*>(data), size < kRecord ? size : kRecord);
  const net::StallGoods goods = net::StallGoods::Decode(net::BodyReader(body));
  if (goods.Offered.empty()) return 0;
  double now = 0;
  if (size >= kRecord + sizeof now) std::memcpy(&now, data + kRecord, sizeof now);
  try {
    const auto texts = trade::StallGoodsText(Table(), goods.Offered[0], now);
    if (texts && (texts->Description.size() > trade::kStallCellBytes || texts->Suffix.size() > 16)) std::abort();
  } catch (const RangeFault&) {
    if (goods.Offered[0].PlusLevel <= 10) std::abort();
  }
  return 0;
}
