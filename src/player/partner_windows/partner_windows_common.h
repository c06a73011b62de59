#pragma once
// What the partner course, revival, rebirth and give-back windows share: the
// local player, the game tables, the notice box, pictures looked up or loaded,
// and 16-pixel text. Internal to these windows.
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/text_writer.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/text/message_markup.h"
#include "widgets/widget_state.h"

namespace player::partner_windows {

inline TPlayer* Local() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

using actors::Tables;

using widgets::Notice;

// A name from the server or a table, safe inside a composed text.
inline std::string SafeName(std::string_view big5) { return widgets::EscapeMarkup(big5); }

inline void DrawPicture(int32_t index, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && index >= 0) db->Draw(index, x, y, 1, 0);
}

// 16-pixel text wrapped at `wrap` pixels.
inline void Text16(int32_t x, int32_t y, const std::string& big5, TColor colour, int32_t wrap, int32_t lineHeight,
                   int32_t effect = 0) {
  media::TextWriter.TextOut(x, y, effect, colour, 0, wrap, lineHeight, big5, nullptr, 0, 0);
}

}  // namespace player::partner_windows
