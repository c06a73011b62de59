#pragma once
// The puzzle reel machine "拼拼樂" at three price levels (games 11, 12, 14:
// TSportMario, TSportMarioSec, TSportMarioThird): the player pays a try,
// presses start, and three reels run free, then stop one by one on the
// symbols the server chose; the server's prize is named at the end. The
// reels are picture strips stepped by frames; each machine has its window
// with the start and exit buttons and the prizes' hints.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/types.h"
#include "minigames/framework/pic_strip.h"
#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::arcade {

inline constexpr int32_t kReelFrames = 16;
// Server symbol 0..8 -> frame of each reel.
inline constexpr std::array<std::array<int32_t, 9>, 3> kSymbolFrames = {
    {{0, 4, 8, 10, 14, 2, 12, 0, 6}, {0, 0, 14, 12, 8, 10, 6, 4, 2}, {0, 10, 8, 6, 4, 0, 2, 14, 12}}};
// Where prizes 1..10 stand on the screen.
inline constexpr std::array<TPoint, 11> kMarioSlots = {
    TPoint{0, 0},     TPoint{287, 361}, TPoint{287, 400}, TPoint{287, 439}, TPoint{287, 478}, TPoint{287, 518},
    TPoint{610, 361}, TPoint{610, 400}, TPoint{610, 438}, TPoint{610, 478}, TPoint{610, 518}};
inline constexpr std::array<int32_t, 3> kReelY = {88, 158, 228};
inline constexpr int32_t kReelX = 175;
// Phases of a try's end: the stops, the show of 38 frames, the result, idle.
inline constexpr int32_t kShowFrom = 3, kShowPicturesFrom = 10, kResultPhase = 41, kIdlePhase = 42;

// What differs between the three machines.
struct TMarioRules {
  enum THint : uint8_t { kDescriptionHint, kSocketHint };
  uint8_t GameId = 11;
  std::array<uint16_t, 11> Prizes{};
  int32_t Points = 25;  // a try; fewer refuse
  int32_t Tokens = 0;   // 0: no token payment
  THint Hint = kDescriptionHint;
};

class TMarioFormBase;

class TSportMario : public TSportGame {
 public:
  TSportMario();
  ~TSportMario() override;
  TSportMario(const TSportMario&) = delete;
  TSportMario& operator=(const TSportMario&) = delete;

  // TSportMario.Step in the manager's logic pass.
  void Update() override { Step(); }
  void Draw() override;
  void DrawOverlay() override { DrawPrizeNames(); }
  void StartPlay() override;
  // The start window's Leave: TSportMario.Finish.
  void Leave() override { Finish(); }
  // The dispatcher's RevPlay (kinds 1, 2), RevPrize (3) and RevEnd (4) are
  // RevPayResult, RevResult and RevResultSpecial.
  void RevPlay(const net::BodyReader& body) override { RevPayResult(body.U8(2)); }
  void RevPrize(const net::BodyReader& body) override { RevResult(body); }
  void RevEnd(const net::BodyReader& body) override { RevResultSpecial(body); }
  void SetGamePoints(int32_t points) override { Points = points; }
  uint8_t PlayChoice() override { return PayMode; }

  void Step();
  void NewTry();
  void ResetReels();
  void LoadPrizes();
  void DrawPrizeNames();
  // The window's buttons.
  void StartClicked();
  void ExitClicked();
  void AskPayment();
  void ChoosePayment(int32_t Line);
  void PayPoints();
  void PayTokens(uint16_t Token);
  void AskPlayAgain();
  void RevPayResult(uint8_t Kind);
  void RevResult(const net::BodyReader& Body);
  void RevResultSpecial(const net::BodyReader& Body);
  void Finish();

  const TMarioRules Rules;
  int32_t BackgroundPic = -1;
  std::array<int32_t, 11> PrizeIcons{};
  std::array<std::string, 11> PrizeNames{};
  std::array<TPic, 3> Reels;
  TPic BingoPic, BlinkTop, BlinkBottom;
  std::array<int32_t, 3> Targets{};
  uint8_t Playing = 0, Done = 0, Sent = 0, PrizePending = 0, Spinning = 0, Bingo = 0, Special = 0;
  uint8_t ReelSound = 1, Blink = 0;
  std::string PrizeText;
  int32_t Points = -1;
  int32_t WarmUp = 0, Phase = 0, BlinkCount = 0, FrameChanges = 0;
  uint32_t LastSoundTick = 1000;
  uint8_t PayMode = 1;

 protected:
  explicit TSportMario(const TMarioRules& rules);

 private:
  void DrawReels();
  // One call of a reel that has not stopped; true when its frame changed.
  bool SpinReel(int32_t k);
  bool ReadResult(const net::BodyReader& body, bool special);
  std::string PointsQuestion() const;
  std::string TokensQuestion(uint16_t token) const;
  TMarioFormBase* Window() const;
  bool bingoBack_ = false;
};

class TSportMarioSec : public TSportMario {
 public:
  TSportMarioSec();
};

class TSportMarioThird : public TSportMario {
 public:
  TSportMarioThird();
};

// The machine's window: no picture, 800 x 600 at (230, 30), which the
// keep-on-screen rule settles at (0, -25); the exit and start buttons and
// one hint button over each prize the table holds.
class TMarioFormBase : public widgets::TQo_Form {
 public:
  TMarioFormBase(const char* className, uint8_t gameId);
  ~TMarioFormBase() override;
  // The prize buttons for the machine's table.
  void PlacePrizes(const TMarioRules& rules);

  const uint8_t GameId;
  widgets::TQo_FixedButton* ExitButton = nullptr;
  widgets::TQo_FixedButton* StartButton = nullptr;
  std::array<widgets::TQo_FixedButton*, 11> PrizeButtons{};
};

class TMarioForm : public TMarioFormBase {
 public:
  TMarioForm() : TMarioFormBase("TMarioForm", 11) {}
};
class TMarioSecForm : public TMarioFormBase {
 public:
  TMarioSecForm() : TMarioFormBase("TMarioSecForm", 12) {}
};
class TMarioThirdForm : public TMarioFormBase {
 public:
  TMarioThirdForm() : TMarioFormBase("TMarioThirdForm", 14) {}
};

// The window of machine 11, 12 or 14 while it exists.
TMarioFormBase* MarioForm(uint8_t gameId);

}  // namespace minigames::arcade
