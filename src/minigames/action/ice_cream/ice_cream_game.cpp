/*
 * Runs an ice-cream shop as a small state machine: a count-down, the open shop, then a closing
 * phase that reports the result. Update advances the state while the window is shown, and Draw
 * paints the current one. The customer manager sends customers to free places, runs down their
 * patience once a second and checks what is handed over. Mouse input arrives through the separate
 * form, which looks the running game up and acts only while the shop is open. The form is reached
 * through one shared pointer and may be absent, so its users test for null.
 */
#include "minigames/action/ice_cream/ice_cream_game.h"

#include <cstdlib>
#include <string>

#include "base/big5_text.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/action/action_common.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"

namespace minigames::icecream {

namespace {

TIceCreamGameForm* theForm = nullptr;

constexpr int32_t kExitPoints[] = {-108, 800};
// Indexed by step minus 1, while the steps count down from 10. Steps 10 to 7 last 50 ms each and
// step 6 lasts 1500; steps 5 to 1 repeat this, about 3.4 seconds in all.
constexpr int32_t kStepDurations[] = {1500, 50, 50, 50, 50, 1500, 50, 50, 50, 50};

struct TLookRow {
  int32_t Y, W, H;
};
constexpr TLookRow kLooks[] = {{46, 95, 146}, {47, 142, 145}, {45, 134, 147}};

// Null when there is no manager or when the game found is not this one, so the form's handlers can
// be called at any time.
TIceCreamGame* Game() {
  TSportManage* manager = SportManage();
  return manager ? dynamic_cast<TIceCreamGame*>(manager->Game(kGameId)) : nullptr;
}

int32_t RandomLook() { return platform::Random(3) + 1; }

// Off towards the side it walks to.
void WalkOff(TNPC& c) {
  // Relies on TargetX already being an exit: Walk stores it there when the customer reaches the
  // counter.
  c.State = c.TargetX == kExitPoints[1] ? kWalkingRight : kWalkingLeft;
  c.Frame = 1;
}

bool AtCounter(int32_t state) { return state >= kWaiting && state <= kHappy; }

}  // namespace

// ---- the count-down

TMessageImage::TMessageImage() : StepStamp(Stamp()) {
  for (int32_t k = 1; k <= 5; ++k) {
    // The steps run downwards, so the "Ready" pictures in 10..6 are seen before the "Start"
    // pictures in 5..1.
    Pictures[static_cast<size_t>(k)] = GamePicture("Start" + std::to_string(k));
    Pictures[static_cast<size_t>(k + 5)] = GamePicture("Ready" + std::to_string(k));
  }
}

int32_t TMessageImage::Duration(int32_t step) { return step >= 1 && step <= 10 ? kStepDurations[step - 1] : 0; }

// ---- the customers

TNPC::TNPC(int32_t look) : Look(look) {
  const std::string stem = "NPC" + std::to_string(look) + "_";
  angry_ = GamePicture(stem + "Angry");
  happy_ = GamePicture(stem + "Happy");
  left_ = action::PictureFromPicFolder(stem + "Left");
  right_ = action::PictureFromPicFolder(stem + "Right");
  stand_ = GamePicture(stem + "Stand");
  Speed = platform::Random(5) + 8;
  // A look outside 1..3 takes the first row's measures instead of reading past the table.
  const TLookRow& row = kLooks[look >= 1 && look <= 3 ? look - 1 : 0];
  Y = row.Y;
  W = row.W;
  H = row.H;
  // Starts off screen, staggered by 108 pixels: at 800, 908 or 1016 on the right, or at -108, -216
  // or -324 on the left.
  X = platform::Random(2) == 1 ? 800 + 108 * platform::Random(3) : -108 * (platform::Random(3) + 1);
}

void TNPC::Walk() {
  // The exit lies ahead in the walking direction, so a customer crosses the shop: one coming from
  // -108 to the place at 119 later leaves at 800.
  const int32_t exit = TargetX < X ? kExitPoints[0] : kExitPoints[1];
  const int32_t distance = std::abs(TargetX - X);
  // Less than a step away counts as arrived, so X ends exactly on the target instead of swinging
  // around it.
  if (distance < Speed || distance == 0) {
    X = TargetX;
    if (TargetX == exit) {
      State = kGone;
    } else {
      // The next target is stored now but not used until WalkOff, because a waiting customer is
      // not moved.
      TargetX = exit;
      State = kWaiting;
    }
    return;
  }
  X += TargetX > X ? Speed : -Speed;
}

void TNPC::Draw() const {
  switch (State) {
    case kWalkingLeft:
      return DrawPicture(left_, X, Y);
    case kWalkingRight:
      return DrawPicture(right_, X, Y);
    case kWaiting:
    case 4:
      return DrawPicture(stand_, X, Y);
    case kAngry:
      return DrawPicture(angry_, X, Y);
    case kHappy:
      return DrawPicture(happy_, X, Y);
    default:
      return;
  }
}

TNPCMgr::TNPCMgr() {
  int32_t previous = 0;
  for (int32_t n = 1; n <= kCustomers; ++n) {
    // Drawn again until it differs from the one before, so customers with neighbouring numbers
    // never look alike.
    int32_t look = RandomLook();
    while (look == previous) look = RandomLook();
    previous = look;
    Customers[static_cast<size_t>(n)] = std::make_unique<TNPC>(look);
    Customers[static_cast<size_t>(n)]->Number = n;
  }
}

void TNPCMgr::SendCustomer(TIceCreamGame& game) {
  bool idle = false;
  for (int32_t n = 1; n <= kCustomers; ++n) idle = idle || Customers[static_cast<size_t>(n)]->State == kOffStage;
  int32_t place = 0;
  // Counting down leaves the lowest free place in the variable; with places 2 and 3 free, 2 is
  // taken.
  for (int32_t p = kPlaces; p >= 1; --p)
    if (PlaceFree[static_cast<size_t>(p)] != 0) place = p;
  // Never without a customer off stage and a free place; the counts say so.
  if (!idle || place == 0) return;
  // Draws at random until a customer off stage turns up. The idle test above is what guarantees
  // that this loop can end.
  TNPC* c = nullptr;
  while (!c || c->State != kOffStage) c = Customers[static_cast<size_t>(platform::Random(kCustomers) + 1)].get();
  // TargetX is still 0 for a customer off stage, so the sign of X decides: from 800 it walks left,
  // from -108 right.
  c->State = c->X > c->TargetX ? kWalkingLeft : kWalkingRight;
  c->Frame = 1;
  c->TargetX = kPlaceX[static_cast<size_t>(place)];
  c->Place = place;
  PlaceFree[static_cast<size_t>(place)] = 0;
  // The order is generated from the number of customers sent before this one, 0 for the first, and
  // the time left.
  c->Order.Pattern.Generate(HandedOut, game.TimeLeft);
  ++HandedOut;
  ++OnStage;
}

void TNPCMgr::FreeGone() {
  for (int32_t n = 1; n <= kCustomers; ++n) {
    TNPC& c = *Customers[static_cast<size_t>(n)];
    if (c.State != kGone) continue;
    --OnStage;
    // The place is given back here, when the customer has left the screen, not when it leaves the
    // counter. X is kept, so it comes back from the side where it went out.
    if (c.Place >= 1 && c.Place <= kPlaces) PlaceFree[static_cast<size_t>(c.Place)] = -1;
    c.State = kOffStage;
    c.Speed = platform::Random(3) + 5;
    c.TargetX = 0;
    c.Patience = kPatience;
    c.HappyTime = 2;
  }
}

void TNPCMgr::Step(TIceCreamGame& game) {
  // At most one customer is sent per frame, and those still walking out count as on stage.
  if (OnStage < kPlaces) SendCustomer(game);
  for (int32_t n = 1; n <= kCustomers; ++n) {
    TNPC& c = *Customers[static_cast<size_t>(n)];
    if (c.State == kWalkingLeft || c.State == kWalkingRight)
      c.Walk();
    else if (c.State == kGone)
      FreeGone();
    if (c.AnimTick == 0) {
      c.AnimTick = 5;
      const bool twoFrames = c.State == kWalkingLeft || c.State == kWalkingRight || c.State == kHappy;
      c.Frame = c.Frame % (twoFrames ? 2 : 3) + 1;
    }
    --c.AnimTick;
  }
}

void TNPCMgr::SecondTick(TIceCreamGame& game) {
  for (int32_t n = 1; n <= kCustomers; ++n) {
    TNPC& c = *Customers[static_cast<size_t>(n)];
    if (c.State == kWaiting || c.State == 4 || c.State == kAngry) {
      // Patience starts at 28, so the order appears at the first tick, at 27. It is hidden at 21,
      // shown again at 14 and hidden for good at 7, yet the customer can still be served from
      // memory until 0.
      switch (--c.Patience) {
        case 27:
          c.Order.Visible = -1;
          c.Servable = -1;
          break;
        case 21:
        case 7:
          c.Order.Visible = 0;
          break;
        case 14:
          c.Order.Visible = -1;
          break;
        case 3:
          c.State = kAngry;
          c.Frame = 1;
          media::PlaySoundEffect("sound\\SEB0052.wav");
          break;
        case 0:
          game.LoseHeart();
          c.Servable = 0;
          WalkOff(c);
          break;
        default:
          break;
      }
    } else if (c.State == kHappy && --c.HappyTime == 0) {
      // A served customer leaves on the second tick after being served, which costs no heart.
      WalkOff(c);
    }
  }
}

void TNPCMgr::Draw() const {
  // Two passes: those walking are drawn first, so the customers at the counter and their orders
  // lie over them.
  for (bool counter : {false, true})
    for (int32_t n = 1; n <= kCustomers; ++n) {
      const TNPC& c = *Customers[static_cast<size_t>(n)];
      if (AtCounter(c.State) != counter) continue;
      c.Draw();
      c.Order.Draw(c.X, c.Y);
    }
}

void TNPCMgr::Serve(TIceCreamGame& game) {
  const TPoint at = MousePosition();
  TModel& model = game.Model;
  for (int32_t n = 1; n <= kCustomers; ++n) {
    TNPC& c = *Customers[static_cast<size_t>(n)];
    // Servable is -1 from the first patience tick until the customer is served or gives up. The
    // first match by number takes the release and the search ends there.
    if (c.Servable != -1 || !c.Holds(at)) continue;
    if (c.Order.Matches(model.Values)) {
      c.Servable = 0;
      c.State = kHappy;
      c.Frame = 1;
      media::PlaySoundEffect("sound\\wav0152.wav");
      c.Order.Visible = 0;
      game.Cross = 0;
      model.Dragging = 0;
      model.Clear();
      // Total is read after Clear and set to 0 only at the end, so Clear must leave it alone;
      // otherwise the sale would score nothing.
      game.Score += model.Total;
      game.Popup.Show(model.Total, c.X, c.Y);
      game.Popup.Visible = -1;
      model.Total = 0;
    } else {
      // A wrong order costs neither a heart nor patience. The cross is shown, the ice cream goes
      // back to its spot and keeps its contents, and the customer goes on waiting.
      game.Cross = -1;
      game.CrossStamp = Stamp();
      model.PickUp.X = 368;
      model.PickUp.Y = 478;
      model.Dragging = 0;
    }
    return;
  }
}

// ---- the game

TIceCreamGame::TReseed::TReseed() { platform::Randomize(NowTick()); }

TIceCreamGame::TIceCreamGame() : SecondStamp(Stamp()) {
  pics_.ScoreLabel = GamePicture("MiniGame_Score_1");
  pics_.Minus = GamePicture("Icecream_minus");
  pics_.Frame = GamePicture("IceCream_frame");
  pics_.Heart = GamePicture("Heart");
  pics_.Cross = GamePicture("BigCross");
}

TIceCreamGame::~TIceCreamGame() {
  if (theForm) theForm->Hide();
}

bool TIceCreamGame::WindowShown() const { return theForm && theForm->Visible; }

void TIceCreamGame::StartPlay() {
  if (theForm) theForm->Show();
}

void TIceCreamGame::Update() {
  // Nothing advances while the window is hidden. This also ends the closing phase, since Finish
  // hides the window and StepClosed is then not reached again.
  if (!WindowShown()) return;
  switch (State) {
    case kOpen:
      return StepOpen();
    case kClosed:
      return StepClosed();
    case kReady:
      return StepReady();
    default:
      return;
  }
}

void TIceCreamGame::StepOpen() {
  if (Passed(SecondStamp, 1000)) {
    CustomersMgr.SecondTick(*this);
    if (--TimeLeft <= 0) State = kClosed;
    SecondStamp = Stamp();
  }
  if (Cross != 0 && Passed(CrossStamp, 500)) Cross = 0;
  if (Popup.Visible != 0 && Passed(Popup.ShownAt, 1000)) Popup.Visible = 0;
  if (Trash.InUse != 0 && Passed(Trash.InUseStamp, 1000)) Trash.InUse = 0;
  CustomersMgr.Step(*this);
  // If time and hearts run out in the same frame the game is lost, because StepClosed looks at the
  // hearts alone.
  if (Hearts <= 0) State = kClosed;
}

void TIceCreamGame::StepClosed() {
  if (EndStamp != 0 && Passed(EndStamp, 5000)) return Finish();
  const bool lost = Hearts <= 0;
  Message.Result = lost ? 2 : 3;
  // MusicFlag makes the rest run once: it is -1 on the first closed frame and 0 afterwards. The
  // later frames just wait until five seconds have passed since EndStamp.
  if (MusicFlag == 0) return;
  EndStamp = Stamp();
  if (!lost) WinFlag = 1;
  MusicFlag = 0;
  media::StopMusic();
  PauseFrame();
  media::PlaySoundEffect(lost ? "sound\\wav1607.wav" : "sound\\wav0150.wav");
}

void TIceCreamGame::StepReady() {
  if (!Passed(Message.StepStamp, static_cast<uint32_t>(TMessageImage::Duration(Message.Step)))) return;
  Message.StepStamp = Stamp();
  if (--Message.Step <= 0) State = kOpen;
  // The music starts when the first step of the count-down ends. The flag set here is also what
  // lets StepClosed do its closing work.
  if (MusicFlag == 0) {
    MusicFlag = -1;
    media::PlayMusic("sound\\BGM0019.wav", false);
  }
}

void TIceCreamGame::Draw() {
  DrawPicture(pics_.Frame, 0, 0);
  // The row is aligned to the right: three hearts stand at x 662, 708 and 754. A lost heart
  // vanishes from the left.
  for (int32_t i = 0; i < Hearts; ++i) DrawPicture(pics_.Heart, 800 - (Hearts - i) * 46, 13);
  DrawGameNumber(430, 18, TimeLeft, "Num_White5_1", 3);
  // The minus sign is a picture of its own, moved left by 7 pixels per character: -5 has two
  // characters, so it stands at 172.
  if (Score < 0) DrawPicture(pics_.Minus, 186 - 7 * static_cast<int32_t>(std::to_string(Score).size()), 15);
  DrawGameNumber(200, 15, Score, "Num_White5_1", 3);
  Trash.Draw();
  Stations.Draw();
  CustomersMgr.Draw();
  // Drawn after the stations and the customers, so an ice cream being carried stays visible over
  // them.
  Model.Draw();
  if (State == kReady && Message.Result == 1 && Message.Step >= 1 && Message.Step <= 10)
    DrawPicture(Message.Pictures[static_cast<size_t>(Message.Step)], 303, 258);
  if (State == kClosed) DrawGameWord(400, 300, Message.Result == 2 ? "You Lose" : "You Win");
  if (Cross != 0) {
    const TPoint mouse = MousePosition();
    DrawPicture(pics_.Cross, mouse.X - 26, mouse.Y - 24);
  }
  Popup.Draw();
}

void TIceCreamGame::Finish() {
  PauseFrame();
  media::StopMusic();
  // WinFlag is still 0 unless StepClosed has set it, so leaving early reports a loss.
  if (TSportManage* manager = SportManage()) manager->ReportResult(WinFlag);
  if (theForm) {
    theForm->Hide();
    theForm->SetVisible(0);
  }
}

// ---- the window

TIceCreamGameForm::TIceCreamGameForm() {
  Name = "TIceCreamGameForm";
  widgets::SetUpForm(
      *this, {.Picture = "IceCream_frame", .W = 800, .H = 600, .SrcW = 223, .SrcH = 223, .WholeRectangle = true},
      {0, 0});
  Draggable = 0;
  ExitButton = widgets::PictureButton(this, "IceCreamGame_exit", 680, 500, 103, 56);
  ExitButton->Tag = 6;
  ExitButton->SetHint(base::Big5Text("離開"));
  ExitButton->OnClick = [this] { ExitClicked(); };
  theForm = this;
}

TIceCreamGameForm::~TIceCreamGameForm() {
  // Clears the pointer only if it still means this form, so a form made later stays reachable.
  if (theForm == this) theForm = nullptr;
}

TIceCreamGameForm* IceCreamGameForm() { return theForm; }

void TIceCreamGameForm::MouseDown(uint8_t /*Shift*/, int32_t /*AX*/, int32_t /*AY*/) {
  TIceCreamGame* game = Game();
  if (!game || game->State != kOpen) return;
  game->Stations.Click(*game);
  // The station click comes first, so the hit test that starts the dragging sees the ice cream as
  // the click left it.
  if (game->Model.HitTest()) game->Model.Dragging = -1;
}

void TIceCreamGameForm::MouseUp(uint8_t /*Shift*/, int32_t /*AX*/, int32_t /*AY*/) {
  TIceCreamGame* game = Game();
  if (!game || game->State != kOpen) return;
  // The bin is tried before the customers, and dragging ends last, whether or not anything took
  // the ice cream.
  game->Trash.Drop(*game);
  game->CustomersMgr.Serve(*game);
  game->Model.Dragging = 0;
}

void TIceCreamGameForm::ExitClicked() {
  TIceCreamGame* game = Game();
  if (!game) return Hide();
  if (TSportManage* manager = SportManage()) manager->ReportResult(game->WinFlag);
  game->Finish();
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> {
    return std::make_unique<TIceCreamGame>();
  });
}

}  // namespace minigames::icecream
