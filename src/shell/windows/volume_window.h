#pragma once
// The volume window: music and sound-effect levels in eleven steps each, the
// music and effect switches, and a close button. Made once, hidden; the system
// menu's volume button shows and hides it. The levels themselves, their
// volumes and "volsave.dat" belong to media::TSoundVolumeLevels.
#include <cstdint>
#include <string>

#include "media/sound/volume_levels.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace platform {
class FileSystem;
}

namespace shell {

class TZJ_sound_vol_Form : public widgets::TQo_Form {
 public:
  // Hidden, at (570, 90), with its seven buttons; both levels at 10.
  // Files is where "volsave.dat" is written.
  explicit TZJ_sound_vol_Form(platform::FileSystem& Files);

  // The skin, then the two levels.
  void Paint() override;

  // A failure to write "volsave.dat" is logged and dropped here: the new
  // level stays and that click is silent.
  void MusicUpClick();
  void MusicDownClick();
  void SoundUpClick();
  void SoundDownClick();
  void MusicToggleClick();
  void SoundToggleClick();
  void CloseClick();

  media::TSoundVolumeLevels& Levels() { return levels_; }
  const media::TSoundVolumeLevels& Levels() const { return levels_; }

  // ---- the buttons, in declaration order; children of the window
  widgets::TQo_Button* MusicUpBtn = nullptr;
  widgets::TQo_Button* SoundUpBtn = nullptr;
  widgets::TQo_Button* MusicSwitchBtn = nullptr;
  widgets::TQo_Button* MusicDownBtn = nullptr;
  widgets::TQo_Button* SoundDownBtn = nullptr;
  widgets::TQo_Button* SoundSwitchBtn = nullptr;
  widgets::TQo_Button* CloseBtn = nullptr;

 private:
  widgets::TQo_Button* AddButton(const std::string& Caption, int32_t AX, int32_t AY, int32_t AW, int32_t AH,
                                 void (TZJ_sound_vol_Form::*Handler)());
  // Runs one of the level handlers; what it throws goes to the log.
  void Guarded(const char* What, void (media::TSoundVolumeLevels::*Handler)());
  void DrawLevel(const std::string& Label, int32_t Level, int32_t DY);

  media::TSoundVolumeLevels levels_;
};

}  // namespace shell
