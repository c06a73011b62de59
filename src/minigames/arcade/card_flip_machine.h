#pragma once
// The card-flip machine (game 16, TPoke): a paid play deals eight cards face
// down; the player turns up two pairs, one card at a time. The server owns
// the cards: it answers each pick with that card's face and reveals all
// eight at the end, charges the play and names any prize. A hit re-deals
// before the second pair, a miss covers the cards again.
#include <array>
#include <cstdint>

#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::arcade {

inline constexpr uint8_t kPokeId = 16;
inline constexpr int32_t kCards = 8, kFaces = 15, kPokePoints = 10, kPokeTokens = 2;

class TPokeForm;

class TPoke : public TSportGame {
 public:
  TPoke();
  ~TPoke() override;

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void StartPlay() override;
  void Leave() override { Finish(); }
  // The dispatcher's RevMove (57/9) is RevFlip; RevPlay (71/16 kinds 1, 2)
  // RevPayResult.
  void RevMove(const net::BodyReader& body) override { RevFlip(body); }
  void RevPlay(const net::BodyReader& body) override { RevPayResult(body.U8(2)); }
  void RevPrize(const net::BodyReader& body) override;
  void SetGamePoints(int32_t points) override { Points = points; }
  uint8_t PlayChoice() override { return PayMode; }

  void ResetPlay();
  void DealStep();
  void AskPayment();
  void PayChoiceChosen(int32_t Line);
  void PayByPoints();
  void PayByToken(uint16_t Token);
  void RevPayResult(uint8_t Kind);
  void RevFlip(const net::BodyReader& Body);
  void ComparePair(int32_t N);
  void LeaveEarly();
  void Finish();
  // The card's top-left corner on the screen.
  static TPoint CardAt(int32_t card);

  int32_t CardBackPic = -1, BackPic = -1;
  std::array<int32_t, kFaces + 1> FacePics{};
  int32_t HitPic = -1, MissPic = -1, TextPic = -1;
  uint32_t ResultTime = 0;
  uint8_t Playing = 0, PayMode = 0;
  int32_t Points = -1;
  uint8_t LeavingEarly = 0, Busy = 0, Clicked = 0;
  int32_t FrameCount = 0;
  uint8_t Dealing = 0, FlipOffset = 0, FlipCard = 0, ResultShown = 0;
  std::array<uint8_t, 5> FlipFaces{};  // 1..4
  uint8_t Matched = 0, ResultSoundDue = 0;
  int32_t CardsDealt = 0;  // 0..8, also read by the window

 private:
  void Pay(uint8_t mode);
  bool BagTest() const;
  // The dealt cards, their faces and the hover light (not while the start
  // window stands).
  void DrawCards(const TPokeForm& window);
};

class TPokeForm : public widgets::TQo_Form {
 public:
  TPokeForm();
  ~TPokeForm() override;

  void ShowCards(uint8_t visible);
  void CardClick(int32_t Tag);
  void ExitClick();

  widgets::TQo_FixedButton* ExitButton = nullptr;
  std::array<widgets::TQo_FixedButton*, kCards + 1> Cards{};  // 1..8
  std::array<int32_t, kCards + 1> CardFace{};                 // 0: not told yet
  uint8_t FlipCount = 0, Flipping = 0, SecondHalf = 0;
  int32_t ExitPic = -1;
};

TPokeForm* PokeForm();

}  // namespace minigames::arcade
