/*
 * Resolves the overlay names to picture indexes once, in the constructor, so that drawing needs
 * just an array read and the camera subtracted.
 */
#include "fight/grid/show_chip.h"

#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"

namespace fight {

namespace {

constexpr const char* kChipNames[TShowChip::kKinds] = {
    "none", "move", "MeEnter", "EnemyEnter", "CenterEnter", "Escape", "river", nullptr, "Erase", "NpcBottom", "Target"};

}  // namespace

TShowChip::TShowChip(media::TQo_CachePicDB* pictures) : pictures_(pictures) {
  // Filled before the null test, so an object made without a database holds -1 throughout, which
  // DrawPic skips.
  Pics.fill(-1);
  if (!pictures_) return;
  for (uint8_t kind = 0; kind < kKinds; ++kind) {
    if (!kChipNames[kind]) continue;
    int32_t index = pictures_->GetPicIndex(kChipNames[kind]);
    if (index < 0) {
      media::LoadPicture(*pictures_, kChipNames[kind], 0, 0, 1);
      // Asked again because the first answer was negative; if loading failed too, the negative
      // index stays and the kind draws nothing.
      index = pictures_->GetPicIndex(kChipNames[kind]);
    }
    Pics[kind] = index;
  }
}

void TShowChip::DrawKind(int32_t x, int32_t y, uint8_t kind, int32_t cameraX, int32_t cameraY) const {
  if (kind >= kKinds) return;
  DrawPic(x, y, Pics[kind], cameraX, cameraY);
}

void TShowChip::DrawPic(int32_t x, int32_t y, int32_t pic, int32_t cameraX, int32_t cameraY) const {
  if (!pictures_ || pic < 0) return;
  pictures_->Draw(pic, x - cameraX, y - cameraY, 1, 0);
}

}  // namespace fight
