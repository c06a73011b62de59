#pragma once
// The person a letter, invitation or partner window shows: a window figure
// in the person's look, standing (frame 0 of its row). The letter windows'
// figures blink: the eyes shut (frame 1) for 50 ms every 6 to 8 seconds.
#include <cstdint>
#include <memory>

namespace actors {
class THuman;
}

namespace community {

class TLetterFigure {
 public:
  static constexpr uint32_t kBlinkMs = 50;

  explicit TLetterFigure(bool blinks);
  ~TLetterFigure();
  TLetterFigure(const TLetterFigure&) = delete;
  TLetterFigure& operator=(const TLetterFigure&) = delete;

  // The look of the person in the world-player table; false (nothing
  // taken) when he is not in it.
  bool TakeWorldLook(uint32_t id);
  // A look kept in a friend, member or partner record: the nine-digit codes
  // of part kinds 1 and 5 over the plain look.
  void TakeKeptLook(uint8_t bodyKind, uint8_t lookNo, uint32_t lookCode1, uint32_t lookCode2);
  // An NPC's window figure (the game-master centre's).
  void TakeNpc(uint32_t id);
  // Drawn at the screen point; body kinds 1 and 2 draw nothing.
  void Draw(int32_t x, int32_t y);
  uint8_t BodyKind() const;

  std::unique_ptr<actors::THuman> Person;
  bool Blinks = false;
  uint32_t BlinkInterval = 0;
  double LastBlink = 0;
  bool Blinking = false;

 private:
  void StepBlink();
};

}  // namespace community
