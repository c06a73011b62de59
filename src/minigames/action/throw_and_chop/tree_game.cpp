/*
 * Runs a timed chopping round in which a press starts the charge, the release plays the swing, and
 * the swing's frame 3 settles the hit by the tree's type. The mouse handlers set flags, and Update
 * works them off in the order charge, release, swing back, regrowth. The inherited Seq holds the
 * countdown, clock, score and round state, and those steps run only while it is playing. Draw
 * picks its pictures from the same flags.
 */
#include "minigames/action/throw_and_chop/tree_game.h"

#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"

namespace minigames::tree {

namespace {

constexpr uint8_t kStandRow = 14, kChargeRow = 17, kSwingRow = 35;
constexpr uint8_t kAnimate = 255;
constexpr int32_t kRegrowSteps = 20;

constexpr TCountdownRules kRules{
    .Seconds = 30, .Lives = 0, .WinScore = kWinScore, .TimePicture = {30, 10}, .TimeNumber = {130, 13}};

// Gives 1 or 2, a small or a big tree, never kNoTree.
int32_t NewTree() { return platform::Random(2) + 1; }

}  // namespace

TKtree::TKtree() : TCountdownGame(kGameId, kRules) {
  // The values fill TPictures by position, so their order must match the order of its members.
  pics_ = {GameGrid("59158"),
           GamePicture("49016"),
           GamePicture("49083"),
           GamePictureOrFile("Treebotton", TPictureSearch::FolderOnly),
           GamePictureOrFile("TreeRoot", TPictureSearch::FolderOnly),
           GamePictureOrFile("smallTree", TPictureSearch::FolderOnly),
           GamePictureOrFile("bigTree", TPictureSearch::FolderOnly),
           GamePictureOrFile("Ktree", TPictureSearch::FolderOnly),
           GamePictureOrFile("Ktree2", TPictureSearch::FolderOnly),
           GamePicture("Str_Bar")};
  Figure = PlayerFigure();
  Place.X = 300;
  Place.Y = 550;
  PlaceFigure(*Figure, Place.X, Place.Y);
  SetFigureRow(*Figure, kStandRow, kAnimate);
}

TKtree::~TKtree() = default;

void TKtree::Update() {
  if (!ShowWindowUnlessStarting()) return;
  // The first tree appears when the countdown step returns true; until then Draw shows the bare
  // ground.
  if (Seq.CountdownStep()) TreeType = NewTree();
  if (Seq.State != TCountdownSequence::kPlaying) return;
  // The end ends the step: nothing more moves in that frame.
  if (Seq.SecondsLeft == 0) return Seq.End();
  Seq.SecondsTick();
  StepCharge();
  StepRelease();
  StepSwingBack();
  StepRegrowth();
}

void TKtree::StepCharge() {
  if (!Swinging || !Charging) return;
  SetFigureRow(*Figure, kChargeRow, 0);
  // The press time stays: after the first wait the charge rises every step.
  if (Passed(PressStamp, Charge > 8 ? 30 : 60) && Charge < kFullCharge) ++Charge;
  // Kept apart from Charge, which the release sets back to 0, so the bar can empty while the fact
  // of a full charge remains.
  if (Charge >= kFullCharge) FullCharge = true;
}

void TKtree::StepRelease() {
  if (!Released || !Swinging) return;
  SetFigureRow(*Figure, kSwingRow, kAnimate);
  // The swing runs over several steps and counts only on frame 3. Clearing Swinging below makes
  // that happen once per swing.
  if (Figure->FrameNo != 3) return;
  Figure->PosePhase = 3;
  SwingBack = true;
  Charge = 0;
  Swinging = false;
  HitStamp = Stamp();
  if (TreeType == kSmallTree) {
    SmallFelled = true;
    ++Seq.Score;
  } else if (TreeType == kBigTree) {
    BigFelled = FullCharge;
    if (FullCharge) Seq.Score += 2;
  }
}

// Plays the swing backwards from frame 3. HitStamp isn't renewed, so only the first 100 ms are a
// wait; after that the pose goes back one frame per step.
void TKtree::StepSwingBack() {
  if (!SwingBack) return;
  SetFigureRow(*Figure, kSwingRow, Figure->PosePhase);
  if (!Passed(HitStamp, 100)) return;
  if (Figure->FrameNo == 0) {
    SetFigureRow(*Figure, kStandRow, kAnimate);
    Swinging = SwingBack = false;
  } else {
    Figure->PosePhase = static_cast<uint8_t>(Figure->FrameNo - 1);
  }
}

void TKtree::StepRegrowth() {
  // The counter runs all the time and isn't restarted by a hit, so a felled tree lies for up to 19
  // more steps, depending on where the count stood.
  if (Regrowth == kRegrowSteps) {
    if (TreeType == kSmallTree && SmallFelled) {
      SmallFelled = false;
      TreeType = NewTree();
    }
    if (TreeType == kBigTree && BigFelled) {
      BigFelled = FullCharge = false;
      TreeType = NewTree();
    }
    Regrowth = 0;
  }
  ++Regrowth;
}

void TKtree::MouseDown(uint8_t button, uint8_t /*shift*/, int32_t x, int32_t y) {
  // A press during a running swing is ignored, so it can't restart the charge.
  if (button != 0 || Seq.State != TCountdownSequence::kPlaying || Swinging || Seq.Left) return;
  Swinging = Charging = true;
  Released = false;
  PressStamp = Stamp();
  Charge = 0;
  PressedAt = {x, y};
}

void TKtree::MouseUp(uint8_t button, uint8_t /*shift*/, int32_t x, int32_t y) {
  // While a swing is under way, the release of any button lets it go.
  if (Swinging || button == 0) {
    Charging = false;
    Released = true;
  }
  if (!Swinging && button == 0) PressedAt = {x, y};
}

void TKtree::Draw() {
  DrawGameGrid(pics_.Grid, 0, -50);
  DrawPicture(pics_.Back, 0, 0);
  DrawPicture(pics_.Front, 0, 420);
  if (TreeType == kNoTree) DrawPicture(pics_.Ground, 310, 500);
  DrawPicture(pics_.Root, 400, 500);
  if (TreeType == kSmallTree) {
    if (SmallFelled)
      DrawPicture(pics_.SmallDown, 310, 500);
    else
      DrawPicture(pics_.Small, 310, 510);
  } else if (TreeType == kBigTree) {
    DrawPicture(BigFelled ? pics_.BigDown : pics_.Big, 310, 500);
  }
  // The standing figure rests on its second frame; a swing or a charge
  // holds its own frames.
  if (!Swinging && !SwingBack && Figure->FrameNo == 1) Figure->PosePhase = 1;
  PlaceFigure(*Figure, Place.X, Place.Y);
  DrawFigure(*Figure);
  // The fill grows upwards from a fixed bottom at Place.Y - 50: a charge of 10 shows 20 of the 30
  // rows.
  DrawPictureRect(pics_.Bar, Place.X - 30, Place.Y - 50 - 2 * Charge, {6, 30 - 2 * Charge, 12, 30});
  DrawPictureRect(pics_.Bar, Place.X - 30, Place.Y - 80, {0, 0, 6, 30});
  Seq.DrawDisplay();
  Seq.DrawResult(Seq.Won() ? "You Win" : "You Lose");
  if (Seq.State == TCountdownSequence::kOver) PauseFrame();
}

void Register(TSportManage& manager) {
  // This game takes nothing from the start values.
  manager.SetMaker(kGameId,
                   [](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> { return std::make_unique<TKtree>(); });
}

}  // namespace minigames::tree
