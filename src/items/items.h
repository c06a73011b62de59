#pragma once
// The item managers of the program (TThingManage, TBankThingManage,
// TGdThingManage) and the carried bag's cell grid, made once at start-up by
// the items' installer. Message handlers reach them through CurrentItems().
#include <functional>
#include <memory>

#include "items/bag/bank_things.h"
#include "items/bag/item_grid.h"
#include "items/bag/thing_manage.h"
#include "items/ground/ground_things.h"
#include "items/item_catalog.h"

namespace gamedb {
struct TGameTables;
}
namespace media {
class TQo_CachePicDB;
}
namespace player {
class TPlayer;
}

namespace items {

// Where the managers find the program's tables, pictures and local player;
// each may answer nullptr (not made yet).
struct TItemsContext {
  std::function<const gamedb::TGameTables*()> Tables;
  std::function<media::TQo_CachePicDB*()> Pictures;
  std::function<player::TPlayer*()> Player;
};

class TItems {
 public:
  explicit TItems(TItemsContext context);
  ~TItems();
  TItems(const TItems&) = delete;
  TItems& operator=(const TItems&) = delete;

  TItemCatalog Catalog() const;
  const gamedb::TGameTables* Tables() const { return context_.Tables ? context_.Tables() : nullptr; }
  player::TPlayer* Player() const { return context_.Player ? context_.Player() : nullptr; }

  // First, so the managers below can read it while they are made.
 private:
  TItemsContext context_;

 public:
  TWY_ItemGrid BagGrid;  // the role window's bag grid
  // The bag grid over the item table of the moment.
  TWY_ItemGrid& Grid();
  TThingManage Things{*this};
  TBankThingManage Bank{*this};
  TGdThingManage Ground{*this};
};

// The managers the installer made; nullptr before and after.
TItems* CurrentItems();

}  // namespace items
