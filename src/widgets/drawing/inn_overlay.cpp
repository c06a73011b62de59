/*
 * Draws one frame of the rest scene per call: the clock moves the strip to its next phase, the
 * item table names the bed's picture, and then bed, player and strip are drawn, each over the one
 * before. The bed's picture index and rectangle outlive the call, so a failed item lookup reuses
 * the last ones. The strip's position is derived from the bed's.
 */
#include "widgets/drawing/inn_overlay.h"

#include <string>

#include "base/time_utils.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/system/clock.h"
#include "seams/actors_people.h"
#include "seams/gamedb_tables.h"
#include "widgets/widget_state.h"

namespace widgets {

namespace {
constexpr int32_t kStripW = 58, kStripRow = 71, kPhases = 5;
}  // namespace

void TSleepingMark::Step(int32_t Width, int32_t Height) {
  if (base::MsElapsedSince(static_cast<uint32_t>(SleepInterval), SleepStamp)) {
    SleepStamp = platform::GetClock().Now();
    SleepInterval = 300;
    SleepPhase = static_cast<uint8_t>((SleepPhase + 1) % kPhases);
  }
  media::TQo_CachePicDB* db = PictureDatabase();
  std::string picture;
  TRect icon{0, 0, 32, 32};
  if (base::Service<seams::TableLookups>().ItemPicture(kInnBedItem, picture, icon) && db) {
    BedPicIndex = db->GetPicIndex(picture);
    BedRect = icon;
  }
  const int32_t bedW = BedRect.Right - BedRect.Left, bedH = BedRect.Bottom - BedRect.Top;
  // On an 800 x 600 area a 32 x 32 bed lands at (384, 244).
  const int32_t bedX = (Width - bedW) / 2, bedY = (Height - bedH) / 2 - 40;
  if (db) db->DrawClipped(BedPicIndex, bedX, bedY, BedRect, 1, 0);
  // The player lies on the bed: drawn after it.
  base::Service<seams::People>().DrawRestingPlayer(Width / 2, Height / 2 - 10);
  if (!db) return;
  // A missing picture is looked for again on the next frame.
  if (SleepZPicIndex == -1) {
    media::LoadPictureFile(*db, "pic\\", "SleepZ", 0, 1);
    SleepZPicIndex = db->FindPicName("SleepZ");
  }
  if (SleepZPicIndex == -1) return;
  // Over the bed's right end, 15 pixels above its top.
  const int32_t top = SleepPhase * kStripRow;
  // Taking off half the strip's width centres it on the bed's right edge. Phase 2 cuts rows 142 to
  // 213 from the picture.
  db->DrawClipped(SleepZPicIndex, bedX + bedW - kStripW / 2, bedY + 30 - 45, {0, top, kStripW, top + kStripRow}, 1, 0);
}

}  // namespace widgets
