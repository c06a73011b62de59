#include "widgets/widget_state.h"

namespace widgets {
namespace {

media::TQo_CachePicDB*& DatabaseSlot() {
  static media::TQo_CachePicDB* database = nullptr;
  return database;
}

}  // namespace

media::TQo_CachePicDB* PictureDatabase() { return DatabaseSlot(); }

void SetPictureDatabase(media::TQo_CachePicDB* Database) { DatabaseSlot() = Database; }

}  // namespace widgets
