#pragma once
// Lucky catch (game 13, TLuckey): a dropper walks to and fro along the top
// and drops good and bad objects; the player's catcher follows the pointer
// along the bottom. A good object caught scores 1, a bad one costs one of
// three lives. 30 seconds; 30 points with a life left win.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/persons/human.h"
#include "media/effects/frame_lights.h"
#include "minigames/framework/countdown_sequence.h"

namespace minigames::lucky {

inline constexpr uint8_t kGameId = 13;
inline constexpr int32_t kWinScore = 30;
inline constexpr int32_t kSlots = 51;  // 0..50
// The droppers the parameter names; any other shows the first's figure.
inline constexpr uint16_t kDropperA = 12000, kDropperB = 17043;

enum TObjectKind : int32_t { kGood = 1, kBad = 2 };

// The falling objects and the bad object's effect (this game's TobjManage).
class TobjManage {
 public:
  TobjManage();
  // The first inactive slot takes the object; none free: nothing is dropped.
  void Spawn(int32_t x, int32_t y, int32_t speed, int32_t frames, int32_t picture, int32_t kind);
  // Every active object falls by its speed; below 550 it is gone.
  void Fall();
  struct TCatch {
    int32_t Good = 0, Bad = 0;
    TPoint LastBad{};
  };
  // The objects the catcher at (x, y) holds, each gone once caught.
  TCatch Catch(int32_t x, int32_t y);
  void DrawAll();
  // The bad object's effect at the point.
  void StartEffect(TPoint at);

  std::array<TTobj, kSlots> Objects{};

 private:
  std::unique_ptr<media::TMLight> effect_;
  TPoint effectAt_{};
};

class TLuckey : public TCountdownGame {
 public:
  explicit TLuckey(uint16_t dropper);
  ~TLuckey() override;

  void Update() override;
  void Draw() override;
  // The dropper's NPC name, which the start window writes.
  std::string PresentedName() const override;

  // The catcher follows the pointer x: within 10 pixels it jumps there,
  // else it moves 10 pixels towards it.
  void StepCatcher(int32_t pointerX);
  void StepDropper();
  void StepDrop();

  uint16_t Dropper = 0;
  TTobj CatcherAt, DropperAt;
  int32_t Direction = 1;
  TobjManage Objects;
  std::unique_ptr<actors::THuman> Catcher, DropperFigure;

 private:
  struct TPictures {
    int32_t Good = -1, Bad = -1, Grid = -1, Back = -1, Front = -1, Heart = -1, Life = -1;
  } pics_;
};

// The x of the last drop, shared by every lucky game of the process (0
// until the first drop, never reset): the first drop is never held back.
int32_t& LastDropX();

class TLuckeyForm : public TCountdownForm {
 public:
  TLuckeyForm() : TCountdownForm("TLuckeyForm", kGameId, 57, 26) {}
};

void Register(TSportManage& manager);

}  // namespace minigames::lucky
