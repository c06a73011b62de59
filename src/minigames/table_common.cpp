/*
 * Thin, stateless wrappers over the notice boxes, the sound player and the platform clock; text
 * arrives as UTF-8 and is converted to Big5 before the notice box gets it.
 */
#include "minigames/table_common.h"

#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "media/sound/sound_system.h"
#include "platform/system/clock.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"

namespace minigames {

void TableNotice(std::string_view utf8, int32_t milliseconds) {
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), milliseconds);
}

void TablePieceSound() { media::PlaySoundEffect(base::Service<seams::MainForm>().ProgramDir() + "Sound\\SEB0010.wav"); }

double TableNow() { return platform::GetClock().Now(); }

}  // namespace minigames
