#pragma once
// The three slot machines (games 8, 10 and 19): three reels of 16 symbols.
// The server charges the pull and decides the prize and where each reel
// stops; the client spins the reels, stops them one after the other on the
// server's symbols, announces the item and makes the won prize's frame
// blink. Machines 8 and 19 ask how the play is paid, and a confirmed
// question arms them for one pull; machine 10 asks nothing.
#include <array>
#include <cstdint>

#include "base/types.h"
#include "minigames/arcade/arcade_common.h"
#include "minigames/arcade/machine_window.h"

namespace minigames::arcade {

inline constexpr int32_t kReelSymbols = 16, kSymbolW = 127, kSymbolH = 122;
inline constexpr uint32_t kReelStepMs = 50, kBlinkMs = 2400, kBlinkStepMs = 150;
inline constexpr std::array<uint32_t, 4> kReelStopMs = {0, 1800, 3000, 4200};
// Prize icons 1..10 and the reel windows 1..3.
inline constexpr std::array<TPoint, 11> kSlotPrizeAt = {
    TPoint{0, 0},     TPoint{275, 112}, TPoint{275, 167}, TPoint{275, 222}, TPoint{275, 277}, TPoint{275, 332},
    TPoint{489, 112}, TPoint{489, 167}, TPoint{489, 222}, TPoint{489, 277}, TPoint{489, 332}};
inline constexpr std::array<TPoint, 4> kReelAt = {TPoint{0, 0}, TPoint{129, 410}, TPoint{306, 410}, TPoint{485, 410}};

// What differs between the machines.
struct TSlotRules {
  enum THint : uint8_t { kSocketHint, kNameHint, kDescriptionHint };
  uint8_t GameId = 8;
  const char* NameUtf8 = "";  // in the payment questions
  int32_t Points = 0, Tokens = 0;
  TPoint Background, Lever;
  THint Hint = kSocketHint;
  bool AsksPayment = true;            // machines 8 and 19
  std::array<uint16_t, 11> Prizes{};  // index 0: the consolation item
};

class TSlotmachBase : public TWindowMachine {
 public:
  explicit TSlotmachBase(const TSlotRules& rules);
  ~TSlotmachBase() override;

  void Update() override;
  void Draw() override;
  void StartPlay() override;
  void Leave() override;
  // The dispatcher's RevSpin is RevPlayResult.
  void RevSpin(uint8_t kind, uint8_t prize, const std::array<uint8_t, 3>& reels) override;
  void SetGamePoints(int32_t points) override { Points = points; }
  uint8_t PlayChoice() override { return PayMode; }
  void PlayClicked() override;

  bool AsksPayment() const { return Rules.AsksPayment; }
  void RevPlayResult(uint8_t Result, uint8_t Index, uint8_t S1, uint8_t S2, uint8_t S3);
  void AnimateReels();
  void DrawBanner();
  void Finish(uint8_t Result);
  // Machines 8 and 19.
  void AskPayment();
  void PayChoiceChosen(int32_t Line);

  const TSlotRules Rules;
  uint8_t MusicOn = 0;
  int32_t BackPic = -1, ButtonPic = -1, ReelPic = -1, FramePic = -1, TextPic = -1;
  int32_t BlinkFrame = 1;
  std::array<int32_t, 4> ReelPos{0, 1, 1, 1}, ReelTarget{0, 1, 1, 1};
  std::array<uint32_t, 4> StepInterval{0, kReelStepMs, kReelStepMs, kReelStepMs};
  std::array<uint8_t, 4> Stopped{};
  uint16_t PrizeItem = 0;  // the won item (prize or consolation); 0 none
  int32_t PrizeIndex = 0;
  int32_t Points = -1;
  uint8_t Blinking = 0, PrizePending = 0, Started = 0, Spinning = 0, SpinSoundDue = 0, Announced = 0;
  uint8_t AskMethod = 1, Confirmed = 0;
  uint32_t SpinStart = 0, StepStamp = 0, BlinkStart = 0, BlinkStamp = 0, TextScrollStart = 0;
  uint8_t PayMode = 1;

 private:
  void Announce(uint16_t item);
  void AskPoints(Dialogue box);
  void AskTokens(uint16_t token);
  void DrawSymbol(int32_t reel);
};

class TSlotmachGame : public TSlotmachBase {
 public:
  TSlotmachGame();
};
class TSlotmach2Game : public TSlotmachBase {
 public:
  TSlotmach2Game();
};
class TSlotmach3Game : public TSlotmachBase {
 public:
  TSlotmach3Game();
};

}  // namespace minigames::arcade
