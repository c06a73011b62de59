/*
 * Turns picture names into indexes of the shared picture database and draws by index. A lookup
 * asks the database first, loads from the archives or the folder on a miss, then asks again, so a
 * failed load comes out as -1. The draw functions take that -1 and do nothing, which lets callers
 * skip the check. On top of this sit the one-shot strip effect, the digits and words drawn through
 * the shared number object, and the count-in that a timed game calls once per frame until it
 * returns true.
 */
#include "minigames/framework/game_drawing.h"

#include <cstdlib>
#include <string>

#include "base/service.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/archives/picture_archive.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/pictures/formats/bmp_decoder.h"
#include "media/raster/fills.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "minigames/framework/sport_clock.h"
#include "seams/shell.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace minigames {

int32_t GamePicture(std::string_view name) { return widgets::LoadedPicture(name); }

int32_t GamePictureOrFile(std::string_view name, TPictureSearch search) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || name.empty()) return -1;
  if (const int32_t loaded = db->GetPicIndex(name); loaded >= 0) return loaded;
  // Asking the database again after the load is what tells success from failure, since the load's
  // own outcome is not looked at.
  const auto fromFolder = [&] {
    media::LoadResidentPictureAtFirstUse(*db, base::Service<seams::MainForm>().ProgramDir() + "pic\\",
                                         std::string(name), 0);
    return db->GetPicIndex(name);
  };
  switch (search) {
    case TPictureSearch::FolderOnly:
      return fromFolder();
    case TPictureSearch::FolderThenArchives: {
      const int32_t found = fromFolder();
      return found >= 0 ? found : GamePicture(name);
    }
    case TPictureSearch::ArchivesThenFolder: {
      const int32_t found = GamePicture(name);
      return found >= 0 ? found : fromFolder();
    }
  }
  return -1;
}

int32_t GamePictureFromFolder(std::string_view name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || name.empty()) return -1;
  const int32_t found = db->GetPicIndex(name);
  if (found >= 0) return found;
  // Loaded at once here, while GamePictureOrFile leaves the file until it is first used.
  media::LoadPictureFile(*db, base::Service<seams::MainForm>().ProgramDir() + "pic\\", std::string(name), 0, 1);
  return db->GetPicIndex(name);
}

int32_t GamePictureFolderFirst(std::string_view name) {
  const int32_t found = GamePictureFromFolder(name);
  return found >= 0 ? found : GamePicture(name);
}

int32_t GameGridFolderFirst(std::string_view name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || name.empty()) return -1;
  // No result is checked: GameGrid looks the name up again and turns to the archives only if the
  // folder gave nothing.
  if (db->IndexOfJpg(name) < 0) db->LoadJpgGrid(base::Service<seams::MainForm>().ProgramDir() + "pic\\", name);
  return GameGrid(name);
}

TPoint GamePictureOrFileSize(std::string_view name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || name.empty()) return {};
  // A loaded picture answers from the database; otherwise only the leading bytes of the .bmp are
  // read. The archives are not searched, so a picture lying only there gives (0, 0) until
  // something loads it.
  if (const int32_t found = db->GetPicIndex(name); found >= 0) return {PictureWidth(found), PictureHeight(found)};
  const std::string file = base::Service<seams::MainForm>().ProgramDir() + "pic\\" + std::string(name) + ".bmp";
  const auto head = db->Files.ReadHead(file, media::kBmpHeadBytes);
  if (!head) return {};
  const auto header = media::ReadBmpHeader(head->Bytes, head->Size);
  return header ? TPoint{header->Width, header->Height} : TPoint{};
}

widgets::TQo_FixedButton* GameButton(widgets::TQo_GrBasic* parent, std::string_view picture, int32_t x, int32_t y,
                                     int32_t w, int32_t h) {
  GamePicture(picture);
  return widgets::PictureButton(parent, std::string(picture), x, y, w, h);
}

int32_t PictureWidth(int32_t picture) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // An invalid index gives 0 rather than an error, so sizes computed from a missing picture
  // collapse to nothing.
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

void DrawPictureRectAdditive(int32_t picture, int32_t x, int32_t y, const TRect& source, uint8_t level) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && db->ValidIndex(picture)) db->DrawRectAdditive2(picture, x, y, source, level);
}

int32_t GameGrid(std::string_view name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || name.empty()) return -1;
  if (db->IndexOfJpg(name) < 0) media::LoadPicture(*db, std::string(name), media::PictureKindJpg, 0, 1);
  return db->IndexOfJpg(name);
}

void DrawGameGrid(int32_t grid, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && grid >= 0) db->DrawJpgGrid(grid, x, y, 0);
}

void DrawWideLine(TPoint from, TPoint to, TColor colour, int32_t width) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || !db->DXDraw.Usable()) return;
  const media::TDrawTarget& t = db->DXDraw;
  // A line at least as wide as it is tall is thickened up and down, a steeper one sideways, so the
  // copies lie across the run and not along it.
  const bool flat = std::abs(to.X - from.X) >= std::abs(to.Y - from.Y);
  // Integer division puts the odd copy of an even width on the positive side: width 3 gives
  // offsets -1 to 1, width 4 gives -1 to 2, and width 1 only 0.
  for (int32_t k = -(width - 1) / 2; k <= width / 2; ++k) {
    const int32_t dx = flat ? 0 : k, dy = flat ? k : 0;
    media::DrawLine16(t.Width, t.Height, t.Pixels, from.X + dx, from.Y + dy, to.X + dx, to.Y + dy, colour);
  }
}

void TStripEffect::Start(int32_t picture, int32_t frames, int32_t x, int32_t y) {
  Picture = picture;
  Frames = frames;
  Frame = 0;
  X = x;
  Y = y;
  Active = true;
}

void TStripEffect::Draw() {
  if (!Active) return;
  // The frames are stacked in one picture: 4 frames in a height of 400 make h 100, and frame 2 is
  // rows 200 to 300. A frame count of 0 is taken as 1 to avoid dividing by zero.
  const int32_t w = PictureWidth(Picture), h = PictureHeight(Picture) / (Frames > 0 ? Frames : 1);
  DrawPictureRect(Picture, X - w / 2, Y - h, {0, Frame * h, w, (Frame + 1) * h});
  // The last frame is still drawn before the effect switches itself off; Start is needed to play
  // it again.
  if (++Frame >= Frames) Active = false;
}

void DrawGameNumber(int32_t x, int32_t y, int32_t number, std::string_view style, int32_t layout) {
  if (media::TDrawNumber* numbers = media::EffectObjects().Numbers)
    numbers->DrawNumberByName(x, y, number, style, layout, true, true);
}

void DrawGameWord(int32_t x, int32_t y, std::string_view word, int32_t size) {
  if (media::TDrawNumber* numbers = media::EffectObjects().Numbers)
    numbers->DrawBigWord(x, y, word, 0, 1.0F, size, 0, true, true);
}

void DrawGameText(int32_t x, int32_t y, const std::string& text, TColor colour, TColor effectColour, int32_t effect,
                  int32_t width) {
  media::TextWriter.TextOut(x, y, effect, colour, effectColour, width, 15, text, nullptr, 0, 0);
}

std::unique_ptr<media::TMLight> GameLight(const char* prefix, uint8_t frames, uint16_t interval, uint8_t start) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return nullptr;
  auto light = std::make_unique<media::TMLight>(*db);
  light->Start(prefix, frames, start, interval);
  return light;
}

// The caller must stop calling once this returns true: started stays set and clockStart is fresh,
// so another call would begin the count again, without the music.
bool StepCountIn(uint32_t& clockStart, bool& started) {
  if (!started) {
    media::StopMusic();
    media::PlayMusic("sound\\BGM0019.wav", false);
    clockStart = Stamp();
    started = true;
  }
  const uint32_t e = NowTick() - clockStart;
  if (e >= 4500) {
    clockStart = Stamp();
    return true;
  }
  if (e >= 4000) {
    media::PlaySoundEffect("sound\\wav1301.wav");
    DrawGameWord(400, 200, "GO");
  } else if (e >= 1000) {
    media::PlaySoundEffect("sound\\wav9910.wav");
    // With e at 1500 this shows 3, at 2500 it shows 2 and at 3200 it shows 1; the larger limit
    // must be tested first.
    DrawGameNumber(400, 200, e >= 3000 ? 1 : e >= 2000 ? 2 : 3, "Num_YellowRed10_1", 8);
  } else {
    DrawGameWord(400, 200, "Game Start");
  }
  return false;
}

}  // namespace minigames
