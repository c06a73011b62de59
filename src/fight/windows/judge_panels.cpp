/*
 * Runs two display panels that the rest of the fight code reaches through g_judge and g_result,
 * set by the constructors. OpenForRound shows the condition panel and starts its slide; each Paint
 * then moves the slide and counts seconds, and the third second starts the slide out, whose end
 * hides the panel. Hide sets Closed, so Show does nothing until NewFight clears it. The result
 * panel has no timing of its own: callers hand it two numbers, which Paint draws until Hide clears
 * them.
 */
#include "fight/windows/judge_panels.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "actors/persons/human.h"
#include "base/time_utils.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

constexpr uint8_t kJudgePanelsWatching = 4;
constexpr uint8_t kSlideIn = 1, kSlideOut = 2;
// A slide covers the picture's width in a third less than 500 ms.
constexpr double kJudgePanelsSlideMs = 500;
// The clock counts in days, so a difference of two readings times this gives milliseconds.
constexpr double kJudgePanelsMsPerDay = 86400000.0;
constexpr int32_t kLoseLeft = 400, kLoseRight = 743, kTextX = 61;
constexpr int32_t kLargeCell = 12, kLineStep = 24;
constexpr TColor kTextColour = 0xFFFFFF, kNumberColour = 0xFFFF;
constexpr uint8_t kJudgePanelsOutline = 2;
constexpr int32_t kScreenW = 800, kScreenH = 600;

THJ_BattleJudgeCdnForm* g_judge = nullptr;
THJ_BattleResultForm* g_result = nullptr;

media::TQo_CachePicDB* JudgePanelsDb() { return widgets::PictureDatabase(); }

void DrawPic(int32_t index, int32_t x, int32_t y) {
  if (media::TQo_CachePicDB* db = JudgePanelsDb()) db->Draw(index, x, y, 1, 0);
}

void LargeText(int32_t x, int32_t y, const std::string& text, TColor colour, int32_t wrap) {
  media::TextWriter.TextOutLarge(x, y, kJudgePanelsOutline, colour, 0, wrap, kLineStep, text, nullptr, 0);
}

double JudgePanelsNow() { return platform::GetClock().Now(); }

}  // namespace

THJ_BattleJudgeCdnForm* JudgePanel() { return g_judge; }
THJ_BattleResultForm* ResultPanel() { return g_result; }

// ---- the condition panel

THJ_BattleJudgeCdnForm::THJ_BattleJudgeCdnForm() {
  Name = "THJ_BattleJudgeCdnForm";
  WinPicture = widgets::PictureOf("Form_WinCdn");
  LosePicture = widgets::PictureOf("Form_LoseCdn");
  // No picture and no size: the panel takes no input.
  Draggable = 0;
  g_judge = this;
}

THJ_BattleJudgeCdnForm::~THJ_BattleJudgeCdnForm() {
  // Only the registered instance clears the pointer; destroying an older one must not unhook its
  // successor.
  if (g_judge == this) g_judge = nullptr;
}

TFightField* THJ_BattleJudgeCdnForm::Field() const {
  const TFightManage* manager = FightManage();
  return manager ? manager->Field() : nullptr;
}

// A value of 0 also clears SlideStart, which SlideStep reads as no slide running.
void THJ_BattleJudgeCdnForm::SetBlink(uint8_t Value) {
  if (SlideState > 3 || !Visible || Sliding) return;
  SlideState = Value;
  SlideStart = Value != 0 ? JudgePanelsNow() : 0;
}

void THJ_BattleJudgeCdnForm::Show() {
  if (Closed) return;
  if (TFightField* field = Field()) field->BuildJudgeTexts();
  SecondStamp = JudgePanelsNow();
  widgets::TQo_FixedForm::Show();
}

void THJ_BattleJudgeCdnForm::Hide() {
  Closed = 1;
  widgets::TQo_FixedForm::Hide();
}

// A panel still on screen from the last round stays where it is.
void THJ_BattleJudgeCdnForm::OpenForRound() {
  if (Visible) return;
  // Show must come first because SetBlink refuses a hidden panel. If the panel is already closed
  // for this fight, Show does nothing and the slide is refused too.
  Show();
  SetBlink(kSlideIn);
}

void THJ_BattleJudgeCdnForm::NewFight() { Closed = 0; }

void THJ_BattleJudgeCdnForm::Paint() {
  if (TFightField* field = Field()) field->BuildJudgeTexts();
  // The slide moves before the seconds are counted. It may hide the panel, which is why
  // CountSeconds tests Visible again.
  SlideStep();
  CountSeconds();
  widgets::TQo_FixedForm::Paint();
}

void THJ_BattleJudgeCdnForm::FramePass(widgets::TQo_HInputDevice& Device) {
  // Without conditions nothing is drawn, but the panel still slides, counts
  // and closes, so it is shown once per fight either way; without a field it
  // rests, so a fight that ends under it cannot close the next one's.
  if (!Visible || !Field()) return;
  try {
    widgets::TQo_FixedForm::FramePass(Device);
    DrawConditions();
  } catch (const std::exception&) {
    // A field being freed under the panel loses one frame of it.
  }
}

void THJ_BattleJudgeCdnForm::SlideStep() {
  if (SlideStart == 0 || (SlideState != kSlideIn && SlideState != kSlideOut)) return;
  SlideOffset = 0;
  media::TQo_CachePicDB* db = JudgePanelsDb();
  const int32_t w = db ? db->GetPicWidth(WinPicture) : 0;
  // With a picture 300 wide, 100 ms gives 60, and the factor 3/2 makes e 90: the offset is -210
  // sliding in and -90 sliding out. Without a picture database the width is 0 and the slide ends
  // at once.
  const double covered = std::ceil((JudgePanelsNow() - SlideStart) * kJudgePanelsMsPerDay * w / kJudgePanelsSlideMs);
  int64_t e = static_cast<int64_t>(covered) * 3 / 2;
  // While this is set SetBlink refuses new slides, so a running one is not restarted halfway.
  Sliding = 1;
  if (e >= w) {
    SlideStart = 0;
    if (SlideState == kSlideOut) Hide();
    Sliding = 0;
    e = w;
  }
  SlideOffset = SlideState == kSlideIn ? static_cast<int32_t>(e - w) : static_cast<int32_t>(-e);
}

void THJ_BattleJudgeCdnForm::CountSeconds() {
  if (!Visible || !base::MsElapsedSince(1000, SecondStamp)) return;
  ++SecondCount;
  SecondStamp = JudgePanelsNow();
  // Counting starts at Show, so the three seconds include the slide in. The count is reset even if
  // SetBlink refuses, and the next try comes three seconds later.
  if (SecondCount > 2 && Visible) {
    SetBlink(kSlideOut);
    SecondCount = 0;
  }
}

void THJ_BattleJudgeCdnForm::DrawConditions() {
  TFightField* field = Field();
  const TFightManage* manager = FightManage();
  const actors::THuman* local = manager ? manager->LocalPlayer() : nullptr;
  if (!field || !field->HasBothConditionLists() || !field->ConditionNotices) return;
  // Watchers see no conditions, though the panel still slides and closes for them.
  if (local && local->FightState == kJudgePanelsWatching) return;
  DrawPic(WinPicture, SlideOffset, WinTop);
  // The offset is subtracted here, so the two pictures mirror each other: at -210 they stand at x
  // -210 and 610, at 0 they rest at 0 and 400.
  DrawPic(LosePicture, kLoseLeft - SlideOffset, LoseTop);
  const std::vector<std::string>& wins = field->WinTexts;
  for (size_t i = 0; i < wins.size(); ++i) {
    const int32_t len = static_cast<int32_t>(wins[i].size());
    // A single line sits lower, at 179 + 69 = 248 by default; several start at 234 and go down by
    // 24.
    const int32_t y = wins.size() == 1 ? WinTop + 69 : WinTop + 55 + kLineStep * static_cast<int32_t>(i);
    LargeText(SlideOffset + kTextX, y, wins[i], kTextColour, kLargeCell * len);
  }
  const std::vector<std::string>& loses = field->LoseTexts;
  for (size_t i = 0; i < loses.size(); ++i) {
    const int32_t len = static_cast<int32_t>(loses[i].size());
    const int32_t y = loses.size() == 1 ? LoseTop + 39 : LoseTop + 30 + kLineStep * static_cast<int32_t>(i);
    // Lose lines end at x 743: ten bytes of text take 120 pixels and start at 623 when the panel
    // rests.
    LargeText(kLoseRight - kLargeCell * len - SlideOffset, y, loses[i], kTextColour, kLargeCell * len);
  }
}

// ---- the result panel

THJ_BattleResultForm::THJ_BattleResultForm() {
  Name = "THJ_BattleResultForm";
  SetPos(0, 0);
  SetSize(kScreenW, kScreenH);
  Draggable = 0;
  for (int k = 1; k <= 4; ++k) LabelPictures[k] = widgets::PictureOf("EndBattleLabel_" + std::to_string(k));
  for (int k = 1; k <= 2; ++k) IconPictures[k] = widgets::PictureOf("EndBattleIcon_" + std::to_string(k));
  g_result = this;
}

THJ_BattleResultForm::~THJ_BattleResultForm() {
  if (g_result == this) g_result = nullptr;
}

void THJ_BattleResultForm::SetDefeated(uint16_t Value) {
  DefeatedValue = Value;
  // The flag is kept apart from the value so that a count of 0 is still shown.
  DefeatedShown = 1;
}

void THJ_BattleResultForm::SetReceived(uint16_t Value) {
  ReceivedValue = Value;
  ReceivedShown = 1;
}

void THJ_BattleResultForm::Show() {
  BannerPicture = widgets::PictureOf("BattleVictory");
  widgets::TQo_FixedForm::Show();
}

void THJ_BattleResultForm::Hide() {
  // Clearing both flags lets the next result open with the banner alone until new counts arrive.
  DefeatedShown = ReceivedShown = 0;
  DefeatedValue = ReceivedValue = 0;
  widgets::TQo_FixedForm::Hide();
}

void THJ_BattleResultForm::Paint() {
  DrawPic(BannerPicture, 248, 62);
  if (DefeatedShown) {
    // Labels 1 and 3 with icon 1 make up the defeated line; labels 2 and 4 with icon 2 make up the
    // received line.
    DrawPic(LabelPictures[1], 268, 211);
    DrawPic(LabelPictures[3], 404, 257);
    DrawPic(IconPictures[1], 273, 207);
    LargeText(435, 256, std::to_string(DefeatedValue), kNumberColour, 48);
  }
  if (ReceivedShown) {
    DrawPic(LabelPictures[2], 268, 333);
    DrawPic(LabelPictures[4], 404, 355);
    DrawPic(IconPictures[2], 299, 351);
    LargeText(435, 353, std::to_string(ReceivedValue), kNumberColour, 48);
  }
  widgets::TQo_FixedForm::Paint();
}

}  // namespace fight
