#pragma once
// A bench's own pair of file roots under the temporary folder, removed when
// the bench ends, and the item table most item benches load from them.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_state.h"
#include "platform/files/files.h"
#include "testkit/table_writer.h"

namespace bench {

class BenchRoots {
 public:
  explicit BenchRoots(const std::string& name) : root_(std::filesystem::temp_directory_path() / name) {
    std::filesystem::create_directories(root_ / "Data");
    std::filesystem::create_directories(root_ / "user");
    files_ = std::make_unique<platform::FileSystem>(root_, root_ / "user");
  }
  ~BenchRoots() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  BenchRoots(const BenchRoots&) = delete;
  BenchRoots& operator=(const BenchRoots&) = delete;

  platform::FileSystem& Files() { return *files_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<platform::FileSystem> files_;
};

// A 1 x 1 item drawn with picture `picture`.
inline testkit::TableRow SmallItem(uint16_t id, uint16_t picture = 5001) {
  return testkit::TableRow(gamedb::kItemFormat)
      .Set(gamedb::ItemOffset::Id, id)
      .Set(gamedb::ItemOffset::Picture, picture)
      .Set(gamedb::ItemOffset::Width, 1)
      .Set(gamedb::ItemOffset::Height, 1);
}

// Data\Item.Dat of `rows`, loaded into `table` and made the items' table for
// the bench's life. A table that does not load (item `probe` missing) stops
// the bench: every figure after it would be meaningless.
class BenchItemTable {
 public:
  BenchItemTable(BenchRoots& roots, gamedb::TFItem& table, const std::vector<testkit::TableRow>& rows, uint16_t probe) {
    roots.Files().WriteAll("Data\\Item.Dat", testkit::TableFile(gamedb::kItemFormat, rows));
    table.LoadFromFile(roots.Files());
    if (table.IndexOf(probe) == 0) throw std::runtime_error("the bench's item table did not load");
    items::SetItemTable(&table);
  }
  ~BenchItemTable() { items::SetItemTable(nullptr); }
  BenchItemTable(const BenchItemTable&) = delete;
  BenchItemTable& operator=(const BenchItemTable&) = delete;
};

}  // namespace bench
