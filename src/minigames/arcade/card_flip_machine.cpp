/*
 * Runs a memory game with eight cards, split between a game object that keeps the play and a
 * window that holds the clickable cards. Paying tells the server and starts the deal at once; a
 * click then sends the card's number, RevFlip stores the face that comes back, and each second
 * card has ComparePair decide hit or miss. Update times the deal, the flip and the pauses after a
 * pair. Both objects work on FlipCount, CardFace and Busy, and Busy must be 0 before a pick
 * counts.
 */
#include "minigames/arcade/card_flip_machine.h"

#include <string>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/arcade/arcade_common.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "net/message_groups.h"
#include "net/messages/minigames/arcade_messages.h"
#include "net/messages/minigames/minigame_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"

namespace minigames::arcade {

namespace {

TPokeForm* cardFlipMachineCurrent = nullptr;

constexpr int32_t kCardW = 160, kCardH = 230, kFaceW = 145, kFaceH = 215, kFaceInset = 7;
constexpr int32_t kDealEvery = 10, kFrameWrap = 10000, kFlipStep = 50, kFlipHalf = 150;
constexpr uint32_t kPairShownMs = 1000, kPairOverMs = 2000;
constexpr uint8_t kLeaveKind = 2, kRevealKind = 4;

bool StartShown() {
  const KP_GameStartForm* start = GameStartForm();
  return start && start->Visible;
}

TPoke* Running() {
  TSportManage* manager = SportManage();
  return manager ? dynamic_cast<TPoke*>(manager->Game(kPokeId)) : nullptr;
}

std::string PointsQuestion(int32_t points) {
  return PointsLeft(points) + "\r" + base::Big5Text("翻翻樂1次需要點數") + Decimal(kPokePoints) +
         base::Big5Text("點！\r請問是否繼續？");
}

std::string CardFlipMachineTokensQuestion(uint16_t token) {
  return TokensLeft(token) + "\r" + base::Big5Text("翻翻樂1次需要代幣") + Decimal(kPokeTokens) +
         base::Big5Text("個\r請問是否繼續？");
}

// More than the span since the stamp (a stamp of 0 is long past).
bool Beyond(uint32_t stamp, uint32_t span) { return stamp == 0 || NowTick() - stamp > span; }

}  // namespace

// Cards 1 to 4 fill the upper row, 5 to 8 the lower. Adding card / 5 makes up for the remainder
// starting again at 0: card 5 gives c = 0 - 1 + 1 = 0 and r = 1, so its corner is (56, 281).
TPoint TPoke::CardAt(int32_t card) {
  const int32_t c = (card % 5) - 1 + card / 5, r = card / 5;
  return {56 + 176 * c, 35 + 246 * r};
}

TPoke::TPoke() {
  if (TPokeForm* window = PokeForm()) window->ShowCards(0);
  BackPic = GameGrid("PokeGameBG");
  CardBackPic = GamePicture("PokeCardBack");
  HitPic = GamePicture("Icon_Currect_1");
  MissPic = GamePicture("Icon_Miss_1");
  for (int32_t f = 1; f <= kFaces; ++f) FacePics[static_cast<size_t>(f)] = GamePicture("PokeCard_" + Decimal(f));
  TextPic = GamePictureOrFile("Poke_Text_Tc", TPictureSearch::FolderThenArchives);
  // All eight backs lie on the table before the first play, with their buttons hidden so that none
  // can be picked.
  CardsDealt = kCards;
  // Points stays -1 until the answer reaches SetGamePoints, and PayByPoints refuses until then.
  net::FConnect().SendMsg(net::MsgPoints, 1, 0);
}

TPoke::~TPoke() {
  if (TPokeForm* window = PokeForm()) window->SetVisible(0);
}

void TPoke::StartPlay() {
  if (TPokeForm* window = PokeForm()) window->Show();
}

// Clears the table for a new play or for leaving. It also lowers Playing and Busy, so Pay has to
// raise them after this call.
void TPoke::ResetPlay() {
  FrameCount = 0;
  Playing = Busy = 0;
  if (TPokeForm* window = PokeForm()) {
    window->CardFace.fill(0);
    window->FlipCount = 0;
  }
  CardsDealt = 0;
}

// ---- paying

bool TPoke::BagTest() const {
  if (FreeBagCells() >= 2) return true;
  Notice("物品欄空間不足\r請先清出2格空間以獲得獎品", kRefusalMs);
  return false;
}

void TPoke::MouseDown(uint8_t button, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  if (StartShown() || Playing || Dealing || button != 0) return;
  Clicked = 1;
  AskPayment();
}

void TPoke::AskPayment() {
  if (CarriesTokens()) return AskPayChoice(AnswerLine(kPokeId, &TPoke::PayChoiceChosen), nullptr, 1);
  if (!BagTest()) return;
  AskOn(Dialogue::Ask, PointsQuestion(Points), 1, Answer(kPokeId, &TPoke::PayByPoints), nullptr);
}

void TPoke::PayChoiceChosen(int32_t Line) {
  if (BagTest())
    AskChosenPayment(kPokeId, Line, 1, PointsQuestion(Points), CardFlipMachineTokensQuestion, &TPoke::PayByPoints,
                     &TPoke::PayByToken);
}

void TPoke::PayByPoints() {
  if (Points < kPokePoints) return Notice(kTooFewPoints, kRefusalMs);
  // The bag may have filled up while the question stood open, so it is tested again.
  if (BagTest()) Pay(kPayPoints);
}

void TPoke::PayByToken(uint16_t Token) {
  if (TokenCount(Token) < kPokeTokens) return Notice(kTooFewTokens, kRefusalMs);
  if (BagTest()) Pay(Token == kToken1 ? kPayToken1 : kPayToken2);
}

// The deal begins without waiting for the server; a refusal arrives later through RevPayResult and
// lowers Playing again.
void TPoke::Pay(uint8_t mode) {
  ResetPlay();
  PayMode = mode;
  Playing = Dealing = Busy = 1;
  PlayMachineMusic();
  net::SendArcadePlay(kPokeId, PayMode, 0);
}

void TPoke::RevPayResult(uint8_t Kind) {
  if (Kind != 2) return;
  // The dealing goes on.
  Playing = 0;
  MidNotice(base::Big5Text(kTooFewPoints), kRefusalMs);
}

// ---- frames

void TPoke::DealStep() {
  // Each dealing frame hides the buttons and wipes the faces, so nothing from the last deal can
  // show on the new cards.
  TPokeForm* window = PokeForm();
  if (window) {
    window->ShowCards(0);
    window->CardFace.fill(0);
  }
  // Only every tenth frame moves the deal on. Pay has zeroed FrameCount, so the cards fall on
  // frames 10 to 80, and frame 90 finds all eight down, shows the buttons and frees the picks.
  if (FrameCount % kDealEvery != 0) return;
  if (CardsDealt < kCards) {
    ++CardsDealt;
    media::PlaySoundEffect("Sound\\wav0154.wav");
    return;
  }
  if (window) window->ShowCards(1);
  Dealing = Busy = 0;
}

void TPoke::Update() {
  if (++FrameCount > kFrameWrap) FrameCount = 0;
  if (Dealing) DealStep();
  TPokeForm* window = PokeForm();
  if (!window) return;
  // A flip takes eight updates: three raise FlipOffset to 150, one sets SecondHalf, three bring it
  // back to 0 and the last clears both flags. CardClick takes no new pick until then, even if the
  // face has already arrived.
  if (window->Flipping) {
    if (FlipOffset < kFlipHalf && !window->SecondHalf) {
      FlipOffset = static_cast<uint8_t>(FlipOffset + kFlipStep);
    } else if (FlipOffset == kFlipHalf && !window->SecondHalf) {
      window->SecondHalf = 1;
      media::PlaySoundEffect("Sound\\wav0154.wav");
    } else if (window->SecondHalf && FlipOffset > 0) {
      FlipOffset = static_cast<uint8_t>(FlipOffset - kFlipStep);
    } else {
      window->Flipping = window->SecondHalf = 0;
    }
  }
  if (Beyond(ResultTime, kPairShownMs) && window->FlipCount == 2 && ResultShown) {
    // A hit keeps the pair up and nothing can be picked; a miss covers it.
    if (Matched) {
      window->ShowCards(0);
    } else {
      // Lowering ResultShown here keeps the re-deal below for hits alone, even when one slow frame
      // passes both time spans at once.
      window->ShowCards(1);
      ResultShown = Busy = 0;
    }
  }
  if (Beyond(ResultTime, kPairOverMs)) {
    if (window->FlipCount == 2 && ResultShown) {
      // The first pair was a hit. FlipCount stays 2 through the new deal, so leaving now still
      // goes through LeaveEarly.
      CardsDealt = 0;
      Dealing = Busy = 1;
      ResultShown = 0;
    } else if (window->FlipCount == 4 && ResultShown) {
      ResultShown = Playing = 0;
      window->FlipCount = 0;
      net::FConnect().SendMsg(net::MsgMiniGame, 9, kRevealKind);
    }
  }
}

void TPoke::Draw() {
  DrawGameGrid(BackPic, 0, 0);
  const TPokeForm* window = PokeForm();
  if (!Playing && !StartShown() && !Clicked)
    DrawPicture(TextPic, (800 - PictureWidth(TextPic)) / 2, (600 - PictureHeight(TextPic)) / 2);
  if (Beyond(ResultTime, kPairOverMs) && window && window->FlipCount == 0 && !ResultShown && !Playing &&
      !StartShown() && ResultTime != 0 && Clicked)
    DrawPicture(TextPic, 70, 520);
  if (!StartShown() && window) DrawCards(*window);
  // The pair's mark and its sound come whether or not the start window stands.
  if (!ResultShown) return;
  DrawPicture(Matched ? HitPic : MissPic, 308, 250);
  if (ResultSoundDue) media::PlaySoundEffect(Matched ? "Sound\\Wav1610.wav" : "Sound\\Wav1609.wav");
  // Draw runs again while the mark stands, so without this the sound would start over each time.
  ResultSoundDue = 0;
}

void TPoke::DrawCards(const TPokeForm& window) {
  const int32_t w = FlipOffset;
  for (int32_t i = 1; i <= CardsDealt && i <= kCards; ++i) {
    const TPoint at = CardAt(i);
    const widgets::TQo_FixedButton& button = *window.Cards[static_cast<size_t>(i)];
    // FlipOffset comes off both sides: at 50 the back shrinks from 160 pixels to 60 around its
    // middle.
    if (i == FlipCard)
      DrawPictureStretched(CardBackPic, {at.X + w, at.Y, at.X + kCardW - w, at.Y + kCardH});
    else
      DrawPicture(CardBackPic, at.X, at.Y);
    const int32_t face = window.CardFace[static_cast<size_t>(i)];
    // A hidden button marks a turned card. Face 0 means the answer is still to come, so the back
    // alone shows.
    if (!Dealing && CardsDealt == kCards && !button.Visible && face >= 1 && face <= kFaces) {
      const int32_t picture = FacePics[static_cast<size_t>(face)];
      const int32_t fx = at.X + kFaceInset, fy = at.Y + kFaceInset;
      if (i == FlipCard)
        DrawPictureStretched(picture, {fx + w, fy, fx + kFaceW - w, fy + kFaceH});
      else
        DrawPicture(picture, fx, fy);
    }
    if (button.Visible && button.MouseOver)
      DrawPictureRectAdditive(CardBackPic, at.X, at.Y, {0, 0, kCardW, kCardH}, 15);
  }
}

// ---- the cards

void TPoke::RevFlip(const net::BodyReader& Body) {
  const net::CardFlip flip = net::CardFlip::Decode(Body);
  TPokeForm* window = PokeForm();
  if (!window) return;
  if (flip.Kind == net::CardFlip::kFace) {
    // Card and Flip index arrays here and Face picks a picture later, so a bad number drops the
    // whole message before anything is stored.
    if (flip.Card < 1 || flip.Card > kCards || flip.Face > kFaces || flip.Flip < 1 || flip.Flip > 4) {
      platform::LogWarning("card face dropped: card " + Decimal(flip.Card) + ", face " + Decimal(flip.Face) +
                           ", turn " + Decimal(flip.Flip));
      return;
    }
    window->CardFace[flip.Card] = flip.Face;
    window->FlipCount = flip.Flip;
    FlipFaces[flip.Flip] = flip.Face;
    if (flip.Flip == 2 || flip.Flip == 4) {
      ResultShown = 1;
      ResultTime = Stamp();
      ComparePair(flip.Flip);
      if (flip.Flip == 4) window->ShowCards(0);
    }
    // After the second card the pair's pause keeps the picks off.
    if (window->FlipCount != 2) Busy = 0;
    return;
  }
  if (flip.Kind != net::CardFlip::kReveal) return;
  for (uint8_t face : flip.Faces)
    if (face > kFaces) {
      platform::LogWarning("card reveal dropped: face " + Decimal(face));
      return;
    }
  if (window->FlipCount == 4) window->ShowCards(0);
  for (size_t i = 0; i < flip.Faces.size(); ++i) window->CardFace[i + 1] = flip.Faces[i];
}

// Compares faces 1 and 2 after the second card, 3 and 4 after the fourth. Both slots are then
// emptied, so a repeated message finds no first face and leaves the verdict in Matched as it was.
void TPoke::ComparePair(int32_t N) {
  if (N != 2 && N != 4) return;
  uint8_t& first = FlipFaces[static_cast<size_t>(N - 1)];
  uint8_t& second = FlipFaces[static_cast<size_t>(N)];
  if (first != 0) Matched = first == second ? 1 : 0;
  first = second = 0;
  ResultSoundDue = 1;
}

void TPoke::RevPrize(const net::BodyReader& body) {
  const net::ArcadePrize prize = net::ArcadePrize::Decode(body);
  const std::optional<uint16_t> item = PrizeItemId(prize.ItemId, "card-flip machine");
  if (!item || prize.Kind != 4 || !LeavingEarly) return;
  const std::string lead = base::Big5Text("遊戲判定結果後：\r得安慰獎：[ ") + ItemName(*item);
  // Cutting the lead to 43 first keeps room for the closing bracket within 45.
  MidNotice(base::CutForWire(base::CutForWire(lead, 43) + " ]", 45), 3500);
  media::PlaySoundEffect("sound\\wav0152.wav");
  Finish();
}

// ---- leaving

void TPoke::LeaveEarly() {
  // Must be set when the prize arrives, because RevPrize ignores it otherwise.
  LeavingEarly = 1;
  Finish();
}

void TPoke::Finish() {
  ResetPlay();
  FinishMachine(0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  if (TPokeForm* window = PokeForm()) window->Hide();
  net::FConnect().SendMsg(net::MsgMiniGame, 9, kLeaveKind);
}

// ---- the window

TPokeForm::TPokeForm() {
  Name = "TPokeForm";
  widgets::SetUpForm(*this, {.Picture = "", .W = 832, .H = 640}, {230, 30});
  SetBorders(75, 90, 53, 80);
  ExitPic = GamePictureOrFile("Poke_Exit_Btn", TPictureSearch::FolderOnly);
  ExitButton = widgets::PictureButton(this, "Poke_Exit_Btn", 696, 597, 93, 49);
  ExitButton->Tag = 6;
  ExitButton->SetHint(base::Big5Text("離開"));
  ExitButton->OnMouseDown = [this] { ExitClick(); };
  for (int32_t i = 1; i <= kCards; ++i) {
    const TPoint at = TPoke::CardAt(i);
    // The window settles 65 pixels higher: its cards then lie where the game draws them.
    widgets::TQo_FixedButton* card = widgets::PictureButton(this, "PokeCardBack", at.X, at.Y + 65, kCardW, kCardH);
    card->Tag = i;
    card->OnMouseDownTag = [this](int32_t tag) { CardClick(tag); };
    Cards[static_cast<size_t>(i)] = card;
  }
  cardFlipMachineCurrent = this;
}

TPokeForm::~TPokeForm() {
  // A newer window may have registered itself by now, and its pointer must stay.
  if (cardFlipMachineCurrent == this) cardFlipMachineCurrent = nullptr;
}

TPokeForm* PokeForm() { return cardFlipMachineCurrent; }

void TPokeForm::ShowCards(uint8_t visible) {
  for (int32_t i = 1; i <= kCards; ++i) Cards[static_cast<size_t>(i)]->SetVisible(visible);
}

void TPokeForm::CardClick(int32_t Tag) {
  TPoke* game = Running();
  if (!game || Tag < 1 || Tag > kCards) return;
  if (game->Busy || Flipping || SecondHalf) return;
  // A missed pair is covered with its faces still stored. Without this wipe a card picked again
  // would show its old face before the server answers.
  if (FlipCount == 2) CardFace.fill(0);
  if (game->ResultShown || FlipCount >= 4) return;
  Flipping = 1;
  game->FlipCard = static_cast<uint8_t>(Tag);
  // Hiding the button lets DrawCards show the face. Busy then holds off further picks until
  // RevFlip lowers it.
  Cards[static_cast<size_t>(Tag)]->SetVisible(0);
  game->Busy = 1;
  net::SendCardChoice(static_cast<uint8_t>(Tag));
}

void TPokeForm::ExitClick() {
  TPoke* game = Running();
  if (!game) return;
  if (!game->Playing) return game->Finish();
  if (FlipCount >= 4) return;
  const std::string text =
      base::Big5Text(game->PayMode == kPayPoints ? "還有翻牌機會哦！\r確定要離開遊戲嗎？\r《已扣儲值點數》"
                                                 : "還有翻牌機會哦！\r確定要離開遊戲嗎？\r《已扣代幣》");
  // Before the first pair is complete, leaving simply finishes; from then on LeaveEarly lets a
  // consolation prize be announced.
  if (FlipCount < 2)
    AskOn(Dialogue::Ask, text, 1, Answer(kPokeId, &TPoke::Finish), nullptr);
  else
    AskOn(Dialogue::Ask, text, 1, Answer(kPokeId, &TPoke::LeaveEarly), nullptr);
}

}  // namespace minigames::arcade
