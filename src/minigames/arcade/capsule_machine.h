#pragma once
// The capsule machine (game 6, TTrunEggGame): the player pulls the handle,
// the server charges the play and names one of ten prizes; the handle turns,
// a capsule opens and the prize is announced. The client never draws a prize.
#include <array>
#include <cstdint>

#include "base/types.h"
#include "minigames/arcade/machine_window.h"

namespace minigames::arcade {

inline constexpr uint8_t kCapsuleId = 6;
// Prize items 1..10 and the top-left corners of their board frames.
inline constexpr std::array<uint16_t, 11> kCapsulePrizes = {0,     32162, 46004, 33044, 34122, 25211,
                                                            22156, 30065, 30066, 33028, 22166};
inline constexpr std::array<TPoint, 11> kCapsuleBoards = {
    TPoint{0, 0},     TPoint{440, 280}, TPoint{440, 230}, TPoint{440, 180}, TPoint{440, 130}, TPoint{440, 80},
    TPoint{160, 280}, TPoint{160, 230}, TPoint{160, 180}, TPoint{160, 130}, TPoint{160, 80}};
inline constexpr int32_t kHandleFrames = 8, kCapsuleFrames = 14;
inline constexpr uint32_t kHandleStepMs = 200, kCapsuleStepMs = 100;

class TTrunEggGame : public TWindowMachine {
 public:
  TTrunEggGame();
  ~TTrunEggGame() override;

  void Update() override;
  void Draw() override;
  void DrawOverlay() override { DrawPrizeNames(); }
  // Start: play begins and the balance is asked for.
  void StartPlay() override;
  // Leave, the cross and the exit button: Finish(0).
  void Leave() override;
  // The dispatcher's RevEgg (TTrunEggGame.RevPlay) is RevPlayResult.
  void RevEgg(uint8_t kind, uint8_t prize) override { RevPlayResult(kind, prize); }
  void SetGamePoints(int32_t points) override { Points = points; }
  uint8_t PlayChoice() override { return PayMode; }
  void PlayClicked() override;
  bool HandleTurning() const override { return Turning != 0; }

  void RevPlayResult(uint8_t Result, uint8_t Index);
  void Animate();
  void DrawPrizeNames();
  void Finish(uint8_t Result);
  void AnnouncePrize();

  uint8_t MusicOn = 0;
  int32_t BackPic = -1, HandlePic = -1, CapsulePic = -1, BoardPic = -1;
  int32_t HandleFrame = 3, CapsuleFrame = 0;
  uint16_t PrizeItem = 0;  // the item PrizeRecord names; 0 none
  int32_t Points = -1;
  uint8_t PrizePending = 0, Started = 0, Turning = 0, Opening = 0, Announced = 0;
  uint8_t PayMode = 1;
  uint8_t Sound10Played = 0;
  uint32_t HandleStamp = 0, CapsuleStamp = 0;
};

}  // namespace minigames::arcade
