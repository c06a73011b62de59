/*
 * Gathers the drawing, movement and sound helpers that the action games call from their update and
 * draw steps. Pictures are named by text, turned into a database index and then drawn by that
 * index, with a negative index standing for a picture that was not found. Most helpers keep no
 * state; the shake holds its own step and the light owns its effect object. A missing picture
 * database, player or light leads to a quiet fallback, so callers need not test for them first.
 */
#include "minigames/action/action_common.h"

#include <algorithm>
#include <cstdlib>

#include "base/semantics.h"
#include "base/service.h"
#include "media/effects/frame_lights.h"
#include "media/pictures/archives/picture_archive.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/widget_state.h"

namespace minigames::action {

// Step indexes the table before it is advanced, so it has to be within 0..6 on entry. From Step 6
// the seventh entry is taken and Step returns to 0.
void TShake::Next(const TShakeTable& table) {
  X = table[Step].X;
  Y = table[Step].Y;
  Step = static_cast<uint8_t>(Step >= 6 ? 0 : Step + 1);
}

// From (0, 0) to (30, 40) with step 10, y is the longer axis: the ratio is about 1.333, y moves 10
// and x moves 7.49 rounded to 7, giving (7, 10).
TPoint StepTowards(TPoint at, TPoint target, int32_t step) {
  const int32_t dx = std::abs(target.X - at.X), dy = std::abs(target.Y - at.Y);
  const bool xMajor = dx >= dy;
  const double major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  // The 0.001 terms keep both divisions defined when the figure is level with the target or
  // already on it.
  const double ratio = major / (minor + 0.001);
  const double minorMove = std::min<double>(step / (ratio + 0.001), step);
  const auto majorSteps = static_cast<int32_t>(base::Round(std::min<double>(step, major)));
  const auto minorSteps = static_cast<int32_t>(base::Round(std::min(minorMove, minor)));
  const auto towards = [](int32_t from, int32_t to, int32_t by) {
    return from < to ? from + by : from > to ? from - by : from;
  };
  return {towards(at.X, target.X, xMajor ? majorSteps : minorSteps),
          towards(at.Y, target.Y, xMajor ? minorSteps : majorSteps)};
}

void DrawWhiteDigits(int32_t x, int32_t y, int32_t value) {
  const int32_t strip = GamePicture("Num_White5_1");
  // The strip holds ten digits stacked from 0 at the top, so digit d is cut from row d.
  const int32_t w = PictureWidth(strip), h = PictureHeight(strip) / 10;
  const std::string digits = std::to_string(std::max(value, 0));
  for (size_t n = 0; n < digits.size(); ++n) {
    const int32_t d = digits[n] - '0';
    DrawPictureRect(strip, x + static_cast<int32_t>(n) * w, y, {0, d * h, w, (d + 1) * h});
  }
}

void DrawHitPointBar(int32_t hp, int32_t maxHp, int32_t centreX, int32_t top) {
  const int32_t bar = GamePicture("Color_R");
  // The maxHp test also guards the division below.
  if (bar < 0 || maxHp <= 0) return;
  // Multiplying before dividing keeps the integer fraction: 50 of 200 points on a 280 pixel
  // picture gives 50 * 200 / 200 = 50 pixels.
  const int32_t w = std::max(hp, 0) * (PictureWidth(bar) - 80) / maxHp;
  DrawPictureRect(bar, centreX - w / 2, top, {0, 0, w, 5});
}

uint8_t LocalBodyKind() {
  const player::TPlayer* me = player::LocalPlayer();
  return me ? me->BodyKind : 0;
}

void PlayHurtSound() {
  static constexpr const char* kCries[] = {"Sound\\SEB0173.wav", "Sound\\SEB0221.wav", "Sound\\SEB0156.wav",
                                           "Sound\\SEB0199.wav"};
  const uint8_t kind = LocalBodyKind();
  // Kinds 1..4 map to entries 0..3; kind 0, which also stands for no player, stays silent.
  if (kind >= 1 && kind <= 4) media::PlaySoundEffect(kCries[kind - 1]);
}

void DrawFigureShifted(actors::THuman& figure, int32_t dx, int32_t dy) {
  figure.ScreenX += dx;
  figure.ScreenY += dy;
  figure.Draw(1, 1, 0, 255);
  // The shift is taken back so that repeated draws do not make the figure drift.
  figure.ScreenX -= dx;
  figure.ScreenY -= dy;
}

// These are defined here because the header only forward declares TMLight, and unique_ptr needs
// the complete type to destroy it.
TGameLight::TGameLight() = default;
TGameLight::~TGameLight() = default;
TGameLight::TGameLight(TGameLight&&) noexcept = default;
TGameLight& TGameLight::operator=(TGameLight&&) noexcept = default;

void TGameLight::Start(const std::string& prefix, uint8_t frames, uint16_t intervalMs, uint8_t startFrame) {
  // The effect object is made on the first Start that finds a database and is reused by later
  // ones.
  if (!light_)
    if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) light_ = std::make_unique<media::TMLight>(*db);
  // The effect takes the start frame before the interval, the reverse of this method's own order.
  if (light_) light_->Start(prefix, frames, startFrame, intervalMs);
}

void TGameLight::Draw(int32_t x, int32_t y) {
  if (light_) light_->Draw(x, y);
}

// Counting a missing light as finished keeps a caller that waits for the end from waiting forever.
bool TGameLight::Finished() const { return !light_ || light_->IsFinished(); }

void TGameLight::SetFrame(uint8_t frame) {
  if (light_) light_->CurrentFrame = frame;
}

uint8_t TGameLight::Frame() const { return light_ ? light_->CurrentFrame : 0; }

const std::string& TGameLight::Prefix() const {
  // The result is a reference, so the empty fallback has to outlive the call.
  static const std::string none;
  return light_ ? light_->Prefix : none;
}

int32_t GridFromPicFolder(std::string_view name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || name.empty()) return -1;
  if (db->IndexOfJpg(name) < 0) db->LoadJpgGrid(base::Service<seams::MainForm>().ProgramDir() + "pic\\", name);
  // The index is looked up again after the folder attempt, so the archives are tried only if the
  // name is still missing.
  if (db->IndexOfJpg(name) < 0) media::LoadPicture(*db, std::string(name), media::PictureKindJpg, 0, 1);
  return db->IndexOfJpg(name);
}

int32_t PictureFromPicFolder(std::string_view name) {
  return GamePictureOrFile(name, TPictureSearch::FolderThenArchives);
}

void DrawPictureAlpha(int32_t picture, int32_t x, int32_t y, uint8_t level) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // ValidIndex filters out the -1 of a picture that was not found.
  if (db && db->ValidIndex(picture)) db->DrawAlpha(picture, x, y, level);
}

void DrawPictureRectAlpha(int32_t picture, int32_t x, int32_t y, const TRect& source, uint8_t level) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && db->ValidIndex(picture)) db->DrawRectAlpha(picture, x, y, level, source);
}

}  // namespace minigames::action
