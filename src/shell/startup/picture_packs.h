#pragma once
// The picture step of the window set-up: the default skin folder, the picture
// archives, the skill-light TGA folder and the name lists, in the order that is
// also the search order (a name found in several archives of one kind comes
// from the one registered last).
#include <cstdint>
#include <functional>

#include "media/pictures/database/picture_database.h"

namespace shell {

// Progress is called where the loading screen draws its progress: before each
// folder, archive and name list.
void RegisterPicturePacks(media::TQo_CachePicDB& Database, uint8_t MemoryMode,
                          const std::function<void()>& Progress = {});

}  // namespace shell
