#include "minigames/framework/game_explain.h"

#include "minigames/framework/game_drawing.h"
#include "minigames/sport_manage.h"

namespace minigames {

namespace {

KP_GameExplain* current = nullptr;

struct TExitPlace {
  const char* Picture;
  int32_t X, Y;
};

// nullptr for the games without an exit button.
const TExitPlace* ExitPlaceOf(uint8_t type) {
  static constexpr TExitPlace kThrow{"ThrowGame_Exit_Btn", 700, 20}, kScotd{"MiniGame_Exit_Btn", 700, 20},
      kHitMouse{"HitMouse_Exit_Btn", 700, 500}, kHunt{"Hunting_Exit_Btn", 700, 40}, kLow{"MiniGame_Exit_Btn", 700, 500},
      kCorner{"MiniGame_Exit_Btn", 720, 520}, kHigh{"MiniGame_Exit_Btn", 700, 40};
  switch (type) {
    case 1:
      return &kThrow;
    case 2:
      return &kScotd;
    case 3:
      return &kHitMouse;
    case 4:
      return &kHunt;
    case 5:
    case 6:
      return &kLow;
    case 8:
    case 10:
    case 15:
    case 19:
    case 21:
    case 24:
      return &kCorner;
    case 23:
    case 26:
    case 27:
      return &kHigh;
    default:
      return nullptr;
  }
}

}  // namespace

KP_GameExplain::KP_GameExplain() {
  Name = "KP_GameExplain";
  // No skin of its own: only the button takes the pointer. Its bottom stays
  // above the strip the keep-on-screen rule keeps free, or the rule would lift
  // the window, and every exit button with it, off its place.
  widgets::SetUpForm(*this, {.Picture = "", .W = 800, .H = 575}, {0, 0});
  Draggable = 0;
  TuckAllowed = 0;
  ExitButton = widgets::PictureButton(this, "Btn_Leave_1", 750, 120, 56, 20);
  // Never the window's default child; it clicks on its release, not its press.
  ExitButton->CanBeDefault = 0;
  ExitButton->SoundOnRelease = 1;
  ExitButton->OnClick = [this] { ExitClicked(); };
  current = this;
}

KP_GameExplain::~KP_GameExplain() {
  if (current == this) current = nullptr;
}

KP_GameExplain* GameExplain() { return current; }

void KP_GameExplain::PlaceExitButton() {
  const TExitPlace* place = ExitPlaceOf(GameType);
  if (!place) return;
  const int32_t picture = GamePicture(place->Picture);
  const int32_t w = PictureWidth(picture), h = PictureHeight(picture) / 3;
  // The picture holds the three looks stacked; the top one shows.
  ExitButton->SetPicture(place->Picture, place->X, place->Y, w, h, 1, 0, 0, w, h);
}

void KP_GameExplain::ExitClicked() {
  Hide();
  TSportManage* manager = SportManage();
  if (TSportGame* game = manager ? manager->Game(GameType) : nullptr) game->Leave();
}

void PrepareExitButton(uint8_t gameType) {
  if (!current) return;
  current->GameType = gameType;
  current->PlaceExitButton();
}

void ShowExitButton() {
  if (current && !current->Visible) current->Show();
}

void HideExitButton() {
  if (current) current->Hide();
}

}  // namespace minigames
