// The item mall's catalogue from untrusted bodies: the input's first byte
// picks the load (75/1) or the update with its cart test (75/2), the rest is
// the body after the sub byte, over a small item table with furniture, a
// flagged row and ordinary goods. A cart filled from the first load is
// tested by the update. Every list stays within its capacity and holds only
// entries priced in its currency, the cart within 7 entries, and a failed
// load leaves everything empty.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "gamedb/items/item_table.h"
#include "net/field_codec.h"
#include "platform/files/files.h"
#include "shops/mall/mall_manager.h"
#include "testkit/item_rows.h"

namespace {

const gamedb::TFItem& Table() {
  static const std::unique_ptr<gamedb::TFItem> items = [] {
    const auto root = std::filesystem::temp_directory_path() / ("mall_catalogue_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "data" / "Data");
    const std::vector<uint8_t> file = testkit::ItemTableFile({
        {.Id = 1, .NameUtf8 = "帽", .Kind = 2},
        {.Id = 2, .NameUtf8 = "藥"},
        {.Id = 3, .NameUtf8 = "椅", .Class = 28, .Width = 2, .Height = 2, .Making = 1},
        {.Id = 257, .NameUtf8 = "書"},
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

void Check(const shops::TZK_ShoppingManager& mall) {
  using shops::TZK_ShoppingManager;
  if (mall.CartLength > TZK_ShoppingManager::kCartMost) std::abort();
  for (uint8_t mode = shops::kMallPoints; mode <= shops::kMallGold; ++mode)
    for (int32_t tab = 1; tab <= TZK_ShoppingManager::kTabs; ++tab) {
      const auto& list = mall.List(mode, tab);
      if (static_cast<int32_t>(list.size()) > TZK_ShoppingManager::kTabCapacity[static_cast<size_t>(tab)]) std::abort();
      for (const shops::TMallEntry& e : list)
        if (shops::PriceIn(e, mode) == 0 || Table().IndexOf(e.ItemId) == 0) std::abort();
      if (!mall.Loaded && !list.empty()) std::abort();
    }
  if (!mall.Loaded && (mall.CartLength != 0 || mall.PointsCopy != 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  shops::TZK_ShoppingManager mall{shops::TZK_ShoppingManager::TDetached{}};
  mall.Catalog = [] { return items::TItemCatalog(&Table(), nullptr); };
  std::string body{char(75), char(data[0] % 2 == 0 ? 1 : 2)};
  body.append(reinterpret_cast<const char*>(data + 1), size - 1);
  // A cart from a first load of the same rows, then the message itself.
  mall.LoadCatalogue(net::BodyReader(body));
  for (int32_t tab = 1; tab <= shops::TZK_ShoppingManager::kTabs; ++tab)
    if (const shops::TMallEntry* e = mall.Row(shops::kMallPoints, tab, 1)) mall.AddToCart(*e, 1);
  mall.PointsCopy = 5;
  if (body[1] == 1) {
    mall.ReceiveCatalogue(net::BodyReader(body));
  } else {
    mall.ReceiveCatalogueUpdate(net::BodyReader(body));
  }
  Check(mall);
  return 0;
}
