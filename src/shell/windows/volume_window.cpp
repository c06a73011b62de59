/*
 * Builds the volume window from seven caption buttons and passes each click on to the sound level
 * object it owns. That object alone holds the two levels, so Paint reads them afresh and a click
 * has nothing to update in the window. The click handlers reach the level object through Guarded,
 * which keeps a failed save from leaving the click.
 */
#include "shell/windows/volume_window.h"

#include <exception>

#include "base/big5_text.h"
#include "media/text/text_writer.h"
#include "platform/system/log.h"
#include "seams/shell.h"

namespace shell {

namespace {

constexpr int32_t kLeft = 570, kTop = 90, kVolumeWindowWidth = 200, kVolumeWindowHeight = 175;
constexpr int32_t kTextX = 70, kMusicTextY = 35, kSoundTextY = 67;
constexpr TColor kVolumeWindowTextColour = 0xFF0000;
constexpr int32_t kTextLineHeight = 15;
constexpr TColor kButtonColour = 0xFFFF;

}  // namespace

TZJ_sound_vol_Form::TZJ_sound_vol_Form(platform::FileSystem& Files) : levels_(Files) {
  SetPicture("form_module", kLeft, kTop, kVolumeWindowWidth, kVolumeWindowHeight, 1, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  MusicUpBtn = AddButton(">", 140, 30, 40, 30, &TZJ_sound_vol_Form::MusicUpClick);
  SoundUpBtn = AddButton(">", 140, 60, 40, 30, &TZJ_sound_vol_Form::SoundUpClick);
  MusicSwitchBtn = AddButton(base::Big5Text("音樂"), 40, 100, 70, 25, &TZJ_sound_vol_Form::MusicToggleClick);
  MusicDownBtn = AddButton("<", 20, 30, 40, 30, &TZJ_sound_vol_Form::MusicDownClick);
  SoundDownBtn = AddButton("<", 20, 60, 40, 30, &TZJ_sound_vol_Form::SoundDownClick);
  SoundSwitchBtn = AddButton(base::Big5Text("音效"), 100, 100, 70, 25, &TZJ_sound_vol_Form::SoundToggleClick);
  CloseBtn = AddButton(base::Big5Text("關閉"), 70, 140, 70, 25, &TZJ_sound_vol_Form::CloseClick);
}

// One helper wires all the buttons, because the handler comes in as a member pointer. The lambda
// keeps a raw pointer to the window, so a button must not be clicked after the window is gone.
widgets::TQo_Button* TZJ_sound_vol_Form::AddButton(const std::string& Caption, int32_t AX, int32_t AY, int32_t AW,
                                                   int32_t AH, void (TZJ_sound_vol_Form::*Handler)()) {
  auto* button = widgets::CaptionButton(this, {"btn_module_1", 70, 25}, AX, AY, AW, AH, kButtonColour, Caption);
  button->OnClick = [this, Handler] { (this->*Handler)(); };
  return button;
}

// DY counts from the window's top edge. With the window at (570, 90), the music line starts at
// (640, 125) and the sound line at (640, 157).
void TZJ_sound_vol_Form::DrawLevel(const std::string& Label, int32_t Level, int32_t DY) {
  const TPoint at = GetScreenPos();
  media::TextWriter.TextOut(at.X + kTextX, at.Y + DY, 0, kVolumeWindowTextColour, 0, W - 20, kTextLineHeight,
                            Label + std::to_string(Level), base::Service<seams::MainForm>().MainSurface().Pixels, 1, 0);
}

void TZJ_sound_vol_Form::Paint() {
  // The skin goes down first; drawn later it would cover the text.
  TQo_panel::Paint();
  DrawLevel("music:", levels_.MusicLevel, kMusicTextY);
  DrawLevel("sound:", levels_.SoundLevel, kSoundTextY);
}

// What only names the click in the log line. Exceptions not derived from std::exception still pass
// through to the caller.
void TZJ_sound_vol_Form::Guarded(const char* What, void (media::TSoundVolumeLevels::*Handler)()) {
  // The application's handler would drop this; the level already changed.
  try {
    (levels_.*Handler)();
  } catch (const std::exception& fault) {
    platform::LogError(std::string("volume window ") + What + ": " + fault.what());
  }
}

void TZJ_sound_vol_Form::MusicUpClick() { Guarded("music up", &media::TSoundVolumeLevels::MusicUpClick); }
void TZJ_sound_vol_Form::MusicDownClick() { Guarded("music down", &media::TSoundVolumeLevels::MusicDownClick); }
void TZJ_sound_vol_Form::SoundUpClick() { Guarded("sound up", &media::TSoundVolumeLevels::SoundUpClick); }
void TZJ_sound_vol_Form::SoundDownClick() { Guarded("sound down", &media::TSoundVolumeLevels::SoundDownClick); }
void TZJ_sound_vol_Form::MusicToggleClick() { Guarded("music switch", &media::TSoundVolumeLevels::MusicToggleClick); }
void TZJ_sound_vol_Form::SoundToggleClick() { Guarded("sound switch", &media::TSoundVolumeLevels::SoundToggleClick); }

void TZJ_sound_vol_Form::CloseClick() {
  // Hidden before the handler runs, so a failure there cannot leave the window open.
  Hide();
  Guarded("close", &media::TSoundVolumeLevels::CloseClick);
}

}  // namespace shell
