/*
 * Lays out and runs the window that stands before a minigame, with its Start, Leave and cross
 * buttons. ShowForGame stores the id and the game's layout kind, takes the matching layout and
 * applies it to the window and its buttons; Paint later uses the same two values to choose what it
 * adds. A click looks the game up by that id, passes it StartPlay or Leave, and hides the window.
 * Layouts and texts are kept apart, both keyed by game id, so moving a window may mean moving its
 * texts too.
 */
#include "minigames/framework/game_start_form.h"

#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/sport_manage.h"
#include "seams/hud.h"

namespace minigames {

namespace {

KP_GameStartForm* gameStartFormCurrent = nullptr;

// A mark, not a coordinate: ShowForGame tests X alone for it and then replaces both X and Y.
constexpr int32_t kCentred = -1;

// One row of the layout table: the window picture, place and size, the
// Start and Leave places with their size, the cross's place and size, and
// the button pictures.
struct TStartLayout {
  // The layouts are filled by position, so a field added in the middle would shift every value
  // after it.
  const char* Picture;
  int32_t X, Y, W, H;
  int32_t StartX, LeaveX, ButtonsY, ButtonW, ButtonH;
  int32_t CrossX, CrossY, CrossSize;
  const char* StartPicture = "btn_Start_1";
  const char* LeavePicture = "btn_Leave_1";
  const char* CrossPicture = "btn_close_s_1";
};

constexpr TStartLayout kAsCreated{"MiniGame_Explan_Form", 215, 60, 409, 525, 144, 209, 488, 56, 20, 359, 26, 18};
// The wide windows of 409 x 525 with the buttons at 475.
constexpr TStartLayout kWide(const char* picture) {
  return {picture, 215, 60, 409, 525, 119, 234, 475, 56, 20, 359, 26, 18};
}
// The centred windows of 388 x 512 with the large buttons.
constexpr TStartLayout kCentredLarge(const char* picture) {
  return {picture, kCentred, kCentred, 388, 512, 123, 204, 483, 67, 25, 366, 23, 17};
}
constexpr TStartLayout kRobot(const char* picture) {
  return {picture, 206, 59, 388, 512, 123, 204, 483, 67, 25, 366, 23, 17};
}

TStartLayout LayoutOf(uint8_t id, uint8_t kind) {
  switch (id) {
    case 1:
      return {"Throw_Exp_Form", 225, 60, 388, 507, 122, 210, 465, 56, 20, 338, 26, 18};
    case 2:
      return kAsCreated;
    case 3:
      // Kind 0 uses the centred window; kind 1 and any other value share a smaller one and differ
      // in the picture alone.
      if (kind == 0) return kCentredLarge("HitMouse_Exp_Form");
      return {
          kind == 1 ? "HitRabit_Exp_Form" : "HitTurtle_Exp_Form", 245, 60, 331, 483, 96, 175, 445, 56, 20, 281, 26, 18};
    case 4:
      return {"Hunt_Exp_Form", 235, 60, 345, 483, 107, 184, 440, 56, 20, 295, 26, 18};
    case 5:
      return {kind == 1 ? "Sheep_Exp_Form" : "Pig_Exp_Form", 215, 60, 409, 507, 144, 209, 465, 56, 20, 359, 26, 18};
    case 6:
      return kCentredLarge("TrunEgg_Exp_Form");
    case 7:
      return {"Doll_Exp_Form", 215, 60, 409, 525, 119, 234, 458, 56, 20, 359, 26, 18};
    case 8:
    case 19:
      return {"Slotmach_Exp_Form", 215, 60, 409, 525, 119, 234, 458, 56, 20, 359, 26, 18};
    case 9:
      return kWide("Boxing_Exp_Form");
    case 10:
      return kCentredLarge("Slotmach_Exp_Form");
    case 11:
    case 12:
    case 14:
      return kWide("Mario_Exp_Form");
    case 13:
      return {"MiniGame_Lucky_Form", 215, 60, 388, 512, 123, 204, 483, 67, 25, 366, 24, 18};
    case 15:
      return {"MemGame_Exp",  235, 60, 388, 512, 123, 204, 483, 67, 25, 366, 24, 18, "Btn_Start_1", "Btn_Leave_1",
              "btn_close_s_3"};
    case 16:
      return kWide("MiniGame_Poke_Form");
    case 17:
      return {"MiniGame_Pumpkin_Form", 215, 60, 409, 525, 95, 210, 430, 56, 20, 295, 26, 18};
    case 18:
      return kWide("MiniGame_Gobang_Form");
    case 20:
      return kWide("MiniGame_DigHole_Form");
    case 21:
      return {"background5",  235, 60, 409, 525, 107, 216, 440, 56, 20, 359, 26, 18, "Btn_Start_1", "Btn_Leave_1",
              "btn_close_s_3"};
    case 22:
      return kRobot("MiniGame_IceCream_Form");
    case 23:
    case 27:
    case 28:
      return kRobot("Robotgame_Exp_Form");
    case 25:
      return {"MiniGame_IceCream_Form", 206, 59, 388, 482, 123, 204, 453, 67, 25, 366, 23, 17};
    case 26:
      return kRobot("Form_Exp_LaBoom");
    case 29:
      return {"JSTEST_Exp_Form", 215, 60, 388, 512, 123, 204, 483, 67, 25, 366, 24, 18};
    default:
      return kAsCreated;
  }
}

// A number written on the window: at a screen place, or relative to the
// window when Relative.
struct TStartText {
  uint8_t Id;
  const char* Text;
  // A screen place fits only a window that stays put: game 7's text at (323, 131) lies (108, 71)
  // inside its window at (215, 60). The centred windows of games 6 and 10 need Relative.
  int32_t X, Y;
  bool Relative = false;
  bool Outline = false;
  // Used only without Outline; the outlined texts take fixed colours in Paint.
  TColor Colour2 = 0xFF0000;
  int32_t Width = 24;
};

// A game may have several rows or none; Paint goes through the whole table and draws each match.
constexpr TStartText kTexts[] = {
    {6, "20", 295, 87, true, true},
    {6, "10", 206, 320, true, true, 0xFF0000, 16},
    {7, "20", 323, 131},
    {8, "5", 358, 139},
    {9, "30", 440, 171},
    {9, "800", 510, 249},
    {10, "2", 150, 90, true, true},
    {11, "25", 390, 119},
    {12, "100", 390, 119},
    {14, "5", 390, 119},
    {15, "3", 180, 200, true, false, 255},
    {15, "12", 170, 418, true, false, 255},
    {16, "10", 380, 347},
    {19, "10", 358, 139},
    {20, "3", 375, 307},
    {21, "3", 380, 347},
    {21, "12", 313, 406, true},
};

void PlaceButton(widgets::TQo_FixedButton& button, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  // The whole picture: no source rectangle.
  button.SetPicture(picture, x, y, w, h, 0, 0, 0, w, h);
}

}  // namespace

KP_GameStartForm::KP_GameStartForm() {
  Name = "KP_GameStartForm";
  widgets::SetUpForm(*this, {.Picture = kAsCreated.Picture, .W = kAsCreated.W, .H = kAsCreated.H},
                     {kAsCreated.X, kAsCreated.Y});
  Draggable = 0;
  // Drawn with the floating boxes, in the order they are shown: a notice
  // standing when a game starts does not cover the window the player must
  // answer, and one shown later still comes over it.
  StayOnTop = 1;
  StartButton = widgets::PictureButton(this, "btn_Start_1", 144, 488, 56, 20);
  LeaveButton = widgets::PictureButton(this, "btn_Leave_1", 209, 488, 56, 20);
  CloseButton = widgets::PictureButton(this, "btn_close_s_1", 359, 26, 18, 18);
  const std::pair<widgets::TQo_FixedButton*, const char*> hints[] = {
      {StartButton, "開始"}, {LeaveButton, "離開"}, {CloseButton, "離開"}};
  // Tags count up in the order of the hints: Start must stay first to receive kStartTag, and the
  // other two only need to differ from it, since ButtonClicked treats both as Leave.
  int32_t tag = kStartTag;
  for (const auto& [button, hint] : hints) {
    button->Tag = tag++;
    button->SetHint(base::Big5Text(hint));
    button->OnClickTag = [this](int32_t t) { ButtonClicked(t); };
  }
  gameStartFormCurrent = this;
}

KP_GameStartForm::~KP_GameStartForm() {
  // A form created later may have taken the pointer over; it is left alone then.
  if (gameStartFormCurrent == this) gameStartFormCurrent = nullptr;
}

KP_GameStartForm* GameStartForm() { return gameStartFormCurrent; }

void KP_GameStartForm::ShowForGame(uint8_t Id, const TSportGame* Game) {
  GameId = Id;
  // The id is stored even for game 24, whose window stays hidden, and ButtonClicked refuses clicks
  // for it.
  if (Id == 24) {
    SetVisible(0);
    return;
  }
  // Kept for Paint, which is not handed the game; without a game the kind is 0.
  layoutKind_ = Game ? Game->LayoutKind() : 0;
  const TStartLayout l = LayoutOf(Id, layoutKind_);
  const TPoint at = l.X == kCentred ? widgets::CentredOnScreen(l.W, l.H) : TPoint{l.X, l.Y};
  SetPicture(l.Picture, at.X, at.Y, l.W, l.H, 0, 0, 0, l.W, l.H);
  PlaceButton(*StartButton, l.StartPicture, l.StartX, l.ButtonsY, l.ButtonW, l.ButtonH);
  PlaceButton(*LeaveButton, l.LeavePicture, l.LeaveX, l.ButtonsY, l.ButtonW, l.ButtonH);
  PlaceButton(*CloseButton, l.CrossPicture, l.CrossX, l.CrossY, l.CrossSize, l.CrossSize);
}

void KP_GameStartForm::ButtonClicked(int32_t Tag) {
  TSportManage* manager = SportManage();
  TSportGame* game = manager ? manager->Game(GameId) : nullptr;
  // With no game to tell, the click has no effect and the window stays up.
  if (!game || GameId == 24) return;
  // The call comes before Hide, and the game is not touched afterwards. For a TCountdownGame,
  // Leave has already hidden this window through Quit, so Hide then runs a second time.
  if (Tag == kStartTag)
    game->StartPlay();
  else
    game->Leave();
  Hide();
}

void KP_GameStartForm::Paint() {
  // The base paint comes first, so the picture and the texts below land on top of it.
  widgets::TQo_Form::Paint();
  base::Service<seams::Hud>().CloseForMiniGame();
  if (GameId == 3 && layoutKind_ != 0) DrawPicture(GamePicture("HitMouse_40s"), X + 62, Y + 414);
  if (GameId == 13) {
    TSportManage* manager = SportManage();
    if (TSportGame* game = manager ? manager->Game(13) : nullptr)
      DrawGameText(305, 137, game->PresentedName(), 0, 255, 0, 100);
  }
  for (const TStartText& t : kTexts) {
    if (t.Id != GameId) continue;
    const TPoint at = t.Relative ? TPoint{X + t.X, Y + t.Y} : TPoint{t.X, t.Y};
    // The outline texts swap their colours: red with a white outline.
    DrawGameText(at.X, at.Y, t.Text, t.Outline ? 0xFF0000 : 0, t.Outline ? 0xFFFFFF : t.Colour2, t.Outline ? 2 : 0,
                 t.Width);
  }
}

}  // namespace minigames
