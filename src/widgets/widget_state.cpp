/*
 * Holds the one picture database pointer the widgets share and looks pictures up by name in it.
 * The database is not owned here, so whoever sets it must keep it alive or set null first.
 */
#include "widgets/widget_state.h"

#include <string>

#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"

namespace widgets {
namespace {

media::TQo_CachePicDB*& DatabaseSlot() {
  static media::TQo_CachePicDB* database = nullptr;
  return database;
}

}  // namespace

media::TQo_CachePicDB* PictureDatabase() { return DatabaseSlot(); }

void SetPictureDatabase(media::TQo_CachePicDB* Database) { DatabaseSlot() = Database; }

int32_t PictureOf(std::string_view Name) {
  media::TQo_CachePicDB* db = PictureDatabase();
  return db ? db->GetPicIndex(Name) : -1;
}

int32_t LoadedPicture(std::string_view Name, std::string_view FileName) {
  media::TQo_CachePicDB* db = PictureDatabase();
  if (!db) return -1;
  int32_t index = db->GetPicIndex(Name);
  if (index < 0) {
    // The lookup is repeated after loading because only it yields the index; it stays negative if
    // Name is still not registered.
    media::LoadPicture(*db, std::string(FileName.empty() ? Name : FileName), 0, 0, 1);
    index = db->GetPicIndex(Name);
  }
  return index;
}

}  // namespace widgets
