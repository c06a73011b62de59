/*
 * Plays a picture of stacked frames once in the middle of the screen. Play finds or loads the
 * picture and starts the light, Draw shows it while it runs, and Stop ends it early. The free
 * functions act on the effect registered last in current and do nothing to it when there is none.
 */
#include "crafting/screen_effect.h"

#include "base/service.h"
#include "media/effects/effect_objects.h"
#include "media/effects/frame_lights.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "seams/shell.h"

namespace crafting {

namespace {

constexpr uint8_t kFrames = 7;
// Seven frames of 250 ms make one showing last 1.75 seconds.
constexpr int32_t kFrameMs = 250;
constexpr uint8_t kPlayOnce = 2;

TScreenEffect* current = nullptr;

}  // namespace

TScreenEffect::TScreenEffect(std::function<media::TQo_CachePicDB*()> pictures) : pictures_(std::move(pictures)) {
  current = this;
}

TScreenEffect::~TScreenEffect() {
  // An older effect destroyed after a newer one was made must not unregister the newer one.
  if (current == this) current = nullptr;
}

void TScreenEffect::Play(const std::string& picture, uint8_t alpha) {
  media::TQo_CachePicDB* db = pictures_ ? pictures_() : nullptr;
  // Without a database a running effect goes on, whereas a picture that cannot be loaded stops it
  // below.
  if (!db) return;
  if (!light_) light_ = std::make_unique<media::TLight>(*db);
  int32_t index = db->GetPicIndex(picture);
  if (index < 0) {
    media::LoadPicture(*db, picture, 0, 0, 1);
    index = db->GetPicIndex(picture);
  }
  if (index < 0) {
    Stop();
    return;
  }
  seams::MainForm& form = base::Service<seams::MainForm>();
  media::TLightSettings s;
  s.Interval = kFrameMs;
  s.FirstFrame = 1;
  s.LastFrame = kFrames;
  s.FrameRows = kFrames;
  s.Mode = kPlayOnce;
  s.Level = alpha;
  // On a screen 768 high, a picture 2100 high has frames of 300: the bottom edge lies at (768 +
  // 300) / 2 = 534 and the frame spans 234 to 534.
  s.X = form.ScreenWidth() / 2;
  // The light stands on its bottom edge: this one centres the frame.
  s.Y = (form.ScreenHeight() + db->GetPicHeight(index) / kFrames) / 2;
  light_->Start(picture, s);
  active_ = true;
}

void TScreenEffect::Draw() {
  if (Running()) light_->Draw(true);
}

void TScreenEffect::Stop() {
  if (!light_ || !active_) return;
  active_ = false;
  light_->Id = 0;
}

// Only Stop clears active_, so the light's Id is needed to tell that it ended by itself.
bool TScreenEffect::Running() const { return active_ && light_ && light_->Id != 0; }

void PlayScreenEffect(const std::string& picture, int32_t value) {
  // The value is narrowed to a byte: 255 stays 255, but 256 becomes 0.
  if (current) current->Play(picture, static_cast<uint8_t>(value));
}

void DrawScreenEffect() {
  if (current) current->Draw();
}

// The pulsing scene title is drawn in the same frame step, so it goes too.
void StopScreenEffect() {
  if (media::TEffectLight* title = media::EffectObjects().SceneTitle) title->Reset();
  if (current) current->Stop();
}

}  // namespace crafting
