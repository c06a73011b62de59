// Untrusted item-pack answers (group 68) one after another into the pack
// window over a small item table: a 1 x 1 stack, a 2 x 2 armour and a 1 x 2
// staff, some in the carried bag. The first byte gives the unlocked rows
// (0..5); then each body is a byte choosing the sub-code (1..10), a length
// byte and the body's bytes after the group and sub-code. After each body
// every pack cell and bag slot holds at most 50, cell 0 holds nothing, and
// the pack's grid holds what its records hold (no more, while rows are
// locked).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "crafting/item_windows/pack_form.h"
#include "fuzz_input.h"
#include "gamedb/game_tables.h"
#include "items/items.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "player/player.h"
#include "testkit/item_rows.h"

namespace {

constexpr uint16_t kPotion = 30001, kArmour = 11001, kStaff = 11004;

const gamedb::TGameTables& Tables() {
  static const std::unique_ptr<gamedb::TGameTables> tables = [] {
    const auto root = std::filesystem::temp_directory_path() / ("item_pack_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "data" / "Data");
    const std::vector<uint8_t> file = testkit::ItemTableFile({
        {.Id = kPotion, .NameUtf8 = "藥水", .Picture = 501},
        {.Id = kArmour, .NameUtf8 = "皮甲", .Picture = 502, .Kind = 2, .Width = 2, .Height = 2},
        {.Id = kStaff, .NameUtf8 = "長杖", .Picture = 501, .Kind = 11, .Height = 2},
    });
    std::ofstream(root / "data" / "Data" / "Item.Dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    auto t = std::make_unique<gamedb::TGameTables>();
    t->Item.LoadFromFile(platform::FileSystem(root / "data", root / "user"));
    std::filesystem::remove_all(root);
    return t;
  }();
  return *tables;
}

void Check(const player::TPlayer& p, crafting::TWy_MiniThingGridForm& pack) {
  for (int32_t cell = 0; cell < static_cast<int32_t>(p.PackItems.size()); ++cell) {
    const actors::TThing& t = p.PackItems[static_cast<size_t>(cell)];
    if (t.Count > 50) std::abort();
    if (cell == 0 && t.Count != 0) std::abort();
  }
  for (const actors::TThing& t : p.Bag)
    if (t.Count > 50) std::abort();
  // Every cell of an item repeats its count: the owner cells count once.
  int32_t units = 0, held = 0;
  for (int32_t cell = 1; cell <= crafting::kPackCells; ++cell) {
    held += p.PackItems[static_cast<size_t>(cell)].Count;
    const items::TWY_ItemGrid::GridCell& c = pack.Grid().Cells[static_cast<size_t>(cell)];
    if (c.Owner == cell) units += c.Count;
  }
  // Items in locked rows stay in the records only.
  if (p.PackRows == 5 ? units != held : units > held) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const gamedb::TGameTables& tables = Tables();
  auto p = std::make_unique<player::TPlayer>(0, nullptr);
  items::TItems items({[&tables]() -> const gamedb::TGameTables* { return &tables; }, [] { return nullptr; },
                       [&p] { return p.get(); }});
  fuzz::Input in{data, size};
  p->PackRows = static_cast<uint8_t>(in.Byte() % 6);
  const std::pair<uint8_t, uint16_t> bag[] = {{1, kPotion}, {2, kArmour}, {5, kStaff}};
  for (const auto& [slot, id] : bag) {
    p->Bag[slot].ItemId = id;
    p->Bag[slot].Count = id == kPotion ? 30 : 1;
    uint8_t cell = slot;
    items.Grid().AddItem(id, p->Bag[slot].Count, cell);
  }
  auto pack = std::make_unique<crafting::TWy_MiniThingGridForm>();
  pack->FitToPackSize();
  net::TFConnect connect;
  crafting::RegisterPackHandlers(connect);
  while (in.size > 0) {
    const uint8_t sub = static_cast<uint8_t>(in.Byte() % 10 + 1);
    const std::vector<uint8_t> rest = in.Bytes(in.Byte());
    std::string body{static_cast<char>(net::MsgItemPack), static_cast<char>(sub)};
    body.append(rest.begin(), rest.end());
    connect.DispatchMsg(body);
    Check(*p, *pack);
  }
  return 0;
}
