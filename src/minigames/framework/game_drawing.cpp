#include "minigames/framework/game_drawing.h"

#include <string>

#include "base/service.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/picture_database.h"
#include "media/pictures/picture_loading.h"
#include "media/text/text_writer.h"
#include "seams/shell.h"
#include "widgets/widget_state.h"

namespace minigames {

namespace {

constexpr int32_t kWordStep = 80;

}  // namespace

int32_t GamePicture(std::string_view name) { return widgets::LoadedPicture(name); }

int32_t GamePictureOrFile(std::string_view name) {
  const int32_t found = GamePicture(name);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (found >= 0 || !db || name.empty()) return found;
  media::LoadPictureFile(*db, base::Service<seams::MainForm>().ProgramDir() + "pic\\", std::string(name), 0, 1);
  return db->GetPicIndex(name);
}

int32_t PictureWidth(int32_t picture) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return db && db->ValidIndex(picture) ? db->GetPicWidth(picture) : 0;
}

int32_t PictureHeight(int32_t picture) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return db && db->ValidIndex(picture) ? db->GetPicHeight(picture) : 0;
}

void DrawPicture(int32_t picture, int32_t x, int32_t y) {
  DrawPictureRect(picture, x, y, {0, 0, PictureWidth(picture), PictureHeight(picture)});
}

void DrawPictureRect(int32_t picture, int32_t x, int32_t y, const TRect& source) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && db->ValidIndex(picture)) db->DrawRectTo(picture, x, y, source, nullptr);
}

void DrawPictureStretched(int32_t picture, const TRect& target) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && db->ValidIndex(picture)) db->DrawStretched(picture, target, nullptr);
}

void DrawGameNumber(int32_t x, int32_t y, int32_t number, std::string_view style, int32_t layout) {
  if (media::TDrawNumber* numbers = media::EffectObjects().Numbers)
    numbers->DrawNumberByName(x, y, number, style, layout, true, true);
}

void DrawGameWord(int32_t x, int32_t y, std::string_view word) {
  if (media::TDrawNumber* numbers = media::EffectObjects().Numbers)
    numbers->DrawBigWord(x, y, word, 0, 1.0F, kWordStep, 0, true, true);
}

void DrawGameText(int32_t x, int32_t y, const std::string& text, TColor colour, TColor effectColour, int32_t effect,
                  int32_t width) {
  media::TextWriter.TextOut(x, y, effect, colour, effectColour, width, 15, text, nullptr, 0, 0);
}

}  // namespace minigames
