#pragma once
// The piano (TPianoForm): a one-octave keyboard of seven white keys played
// with the mouse or the keys A S D F G H J by the player seated at it; each
// note sounds here and is told to the server, which plays it to the players
// nearby (23/161).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}
namespace widgets {
class TQo_FixedButton;
}

namespace housing {

class THousing;

inline constexpr uint16_t kPianoItem = 39110;

class TPianoForm final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kNotes = 7;

  TPianoForm();
  ~TPianoForm() override;

  // The seat test of the utensil click: the strip of cells in front of (front
  // side 3) or behind (back side 2) the piece must be free. An item the table
  // does not know has room; a utensil id above 130 is a range fault.
  bool HasSeatRoom(uint16_t itemId, uint16_t utensilId, int32_t frontSide, int32_t backSide) const;
  // Notes 1..7 sound; other values do nothing. Also another player's note.
  void PlayNote(int32_t note);
  // A key-down of the main form while the window is shown.
  void PlayKey(uint16_t code);
  // The keyboard under a press at the screen point: a white key sounds and is
  // sent; a black key sounds nothing.
  void HitKeys(int32_t x, int32_t y);
  void DrawPressedKey(int32_t note);
  // The scene's music again, the key let go, the window hidden.
  void StopAndClose();

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;

  THousing* House = nullptr;
  uint8_t Note = 0;     // 1..7; 0 none
  uint8_t KeyHeld = 0;  // a key or the mouse button is down on the keyboard
  std::array<int32_t, kNotes + 1> NotePictures{};
  widgets::TQo_FixedButton* CloseButton = nullptr;
  // Where a note's sound goes; the sound system unless a test listens.
  std::function<void(const std::string&)> Sound;

 private:
  THousing* Target() const;
  void Sounded(int32_t note);
};

TPianoForm* PianoForm();
// The note file of notes 1..7 ("sound\WAV9904.wav".."sound\WAV9910.wav").
std::string PianoNoteSound(int32_t note);
// 23/161: another player's note.
void RegisterPianoMessages(net::TFConnect& connect);

}  // namespace housing
