/*
 * Scripted-scene variants of the talk box: the text flow comes from TQo_TalkMsgFormPlus, and the
 * overrides here change size, place, frames and print. In the cut-scene and story boxes Tick draws
 * the frame, Show and Hide switch the main-screen windows, and both ask the shell and the event
 * service first whether they may. The cut-scene box raises Shown while it is up, and the story
 * boxes read it in Hide, so closing one does not bring the windows back under a running cut scene.
 * The two story boxes share one class and part ways on Lower().
 */
#include "widgets/boxes/story_boxes.h"

#include <algorithm>

#include "base/big5_text.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "media/text/text_writer.h"
#include "seams/events.h"
#include "seams/hud.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace widgets {

namespace {

constexpr uint8_t kShadow = 1;
constexpr int32_t kBoxW = 700, kBoxH = 169;
// Widths are counted in bytes: a Big5 character takes two, so 12 pixels a byte gives its 24-pixel
// glyph.
constexpr int32_t kLargeCell = 12, kLargeLine = 24;

bool Busy(uint8_t state) { return state == 1 || state == 3 || state == 4; }

// The cap of 1048576 bytes keeps the cast exact and leaves room in 32 bits for the products made
// from it, times 12 for pixels and times 30 for milliseconds.
int32_t StoryBoxesLen(const std::string& s) { return static_cast<int32_t>(std::min<size_t>(s.size(), 1 << 20)); }

// The main-screen windows may come and go: in the game, no picture story
// open, the client not busy.
bool MayHideMainScreen() {
  seams::MainForm& form = base::Service<seams::MainForm>();
  return form.InWorld() && !base::Service<seams::Events>().PictureStoryOpen() && !Busy(form.ControlState());
}

bool MiniGameRuns() { return base::Service<seams::MiniGames>().MiniGameRunning(); }

// The scripted boxes' print: 24-pixel glyphs, white, shadowed.
TQo_ShortMsgPanel::TLineStyle LargeStyle(int32_t X, int32_t Y) { return {X, Y, kShadow, kWhite, 1}; }

// A low-standing NPC's foot sits 128 px into the box, a figure shorter than
// that lower by half the difference.
int32_t LowNpcFoot(int32_t BoxY, int32_t FigureHeight) {
  // A figure 100 high stands at BoxY + 128 + 14; from 128 upwards nothing is added.
  return BoxY + 128 + (FigureHeight < 128 ? (128 - FigureHeight) / 2 : 0);
}

constexpr int32_t kFigureInset = 63, kPortraitInset = 68;

}  // namespace

// ---- the cut-scene box

TAvgMsgForm::TAvgMsgForm() {
  Name = "TAvgMsgForm";
  SceneActor.PersonKind = 3;
  AutoButton->OnClick = [this] { AutoTalkClick(); };
  HideButton->OnClick = [this] { HideBoxClick(); };
  EnlargeButton->OnClick = [this] { EnlargeClick(); };
  PhotoButton->OnClick = [this] { PhotoClick(); };
}

// A tag of 1 lets UpdateButtons show the button. The Hide button's tag doubles as the box's state:
// 0 means the box is down to its strip, and both mouse handlers test it.
void TAvgMsgForm::SetTags(int32_t Auto, int32_t HideTag, int32_t Enlarge, int32_t Photo) {
  AutoButton->Tag = Auto;
  HideButton->Tag = HideTag;
  EnlargeButton->Tag = Enlarge;
  PhotoButton->Tag = Photo;
}

void TAvgMsgForm::ShowText(const std::string& Text, int32_t TimeMs, uint8_t AModal, uint8_t Indent) {
  SetTags(1, 1, 0, 1);
  // Auto-talk overrides the caller's time: 40 bytes, or 20 Big5 characters, stay for 40 x 30 +
  // 1000 = 2200 ms.
  if (AutoTalk) TimeMs = StoryBoxesLen(Text) * 30 + 1000;
  if (TalkBox) SkinKind = TalkBox->SkinKind;
  // Kept across the base call, so an expression chosen through SetExpression before the text still
  // holds once the text is up.
  const uint8_t face = Face;
  TQo_TalkMsgFormPlus::ShowText(Text, TimeMs, AModal, Indent);
  Face = face;
}

void TAvgMsgForm::PrepareDialogue() {
  const int32_t screenH = base::Service<seams::MainForm>().ScreenHeight();
  // Measured from the bottom edge: a screen 600 high gives 405, the same row EnlargeClick returns
  // the box to.
  SetPicture("Form_AvgOutFrame", 0, screenH - 195, kBoxW, kBoxH, 1, 0, 0, kBoxW, kBoxH);
  EffectMode = 1;
  SetMargins(10, 45, 100, 45);
  CharsPerLine = 45;
  WideFrame = 1;
  PortraitShown = 1;
}

// The wide frame keeps its size whatever the text.
void TAvgMsgForm::FitToText() {}

void TAvgMsgForm::UpdateButtons() {
  // Repeated on every paint, so a window switched on by other code while this box is up goes off
  // again at the next one.
  if (base::Service<seams::MainForm>().InWorld())
    base::Service<seams::Hud>().SetMainScreenWindows(seams::kMainButtonBar | seams::kChatOutput | seams::kChatInputBar,
                                                     false);
  TQo_FixedButton* const buttons[] = {AutoButton, HideButton, EnlargeButton, PhotoButton};
  // A pending photo takes the buttons off the screen as well, and they come back on the first
  // paint after PhotoPending is cleared.
  if (!TextShown || PhotoPending) {
    for (TQo_FixedButton* b : buttons) b->SetVisible(0);
    return;
  }
  AutoButton->SetPicture(AutoTalk ? "Btn_AvgAuto_2" : "Btn_AvgAuto_1", 594, -10, 44, 15, 1, 0, 0, 44, 15);
  for (TQo_FixedButton* b : buttons) b->SetVisible(b->Tag == 1 ? 1 : 0);
}

void TAvgMsgForm::DrawLines() {
  const TPoint at = GetScreenPos();
  const int32_t n = static_cast<int32_t>(Lines.size());
  // Lines are 21 high with gaps of 4, hence the step of 25 below. With FullHeight 169, two lines
  // start at (169 - 42 - 4 + 6) / 2 = 64 and 89, and a single line at 79.
  const int32_t top = n == 1 ? at.Y + (FullHeight - 10) / 2 : at.Y + (FullHeight - 21 * n - 4 * (n - 1) + 6) / 2;
  for (int32_t i = 0; i < n; ++i) {
    const std::string& line = Lines[static_cast<size_t>(i)];
    // Each line is centred by its own length, then moved 47 right. In a width of 700 a line of 20
    // bytes starts at (700 - 240) / 2 + 47 = 277.
    const int32_t x = at.X + (FullWidth - StoryBoxesLen(line) * kLargeCell) / 2 + 47;
    DrawLine(static_cast<size_t>(i), x, top + 25 * i, LargeStyle(x, top + 25 * i));
  }
  ApplyMarkupTags();
}

TPoint TAvgMsgForm::FigureStand(TPoint Default, int32_t FigureHeight) {
  const TPoint at = GetScreenPos();
  // Only an NPC's foot is worked out from the box; other speakers keep the height the caller
  // proposes.
  return {at.X + kFigureInset, IsNpc(Speaker) ? LowNpcFoot(at.Y, FigureHeight) : Default.Y};
}

TPoint TAvgMsgForm::PortraitStand(TPoint Default) { return {GetScreenPos().X + kPortraitInset, Default.Y}; }

TPoint TAvgMsgForm::NextMarkShift() {
  const TPoint offset = base::Service<seams::Events>().TalkOffset();
  return {offset.X + 287, offset.Y + 30};
}

// No shade and no skin: the frame belongs to the picture story's layers.
void TAvgMsgForm::Paint() {
  // Runs even without text, because that is the case in which it has to take the buttons away.
  UpdateButtons();
  if (TextShown) {
    DrawLines();
    if (Speaker.Id != 0) DrawSpeaker();
  }
  DrawNextMark();
}

void TAvgMsgForm::Tick() {
  TQo_TalkMsgFormPlus::Tick();
  // Tested after the base tick, so a text that ends in this tick gets no further frame.
  if (Visible && TextShown) base::Service<seams::Events>().DrawTalkFrame(0, 0, true);
}

void TAvgMsgForm::Show() {
  TQo_TalkMsgFormPlus::Show();
  if (MayHideMainScreen() && !MiniGameRuns())
    base::Service<seams::Hud>().SetMainScreenWindows(
        seams::kMainButtonBar | seams::kChatOutput | seams::kChatInputBar | seams::kEffectStatus, false);
  // Set whether or not the windows were hidden: it tells the story boxes that a cut scene is up.
  Shown = 1;
}

void TAvgMsgForm::Hide() {
  TQo_TalkMsgFormPlus::Hide();
  // The condition is asked afresh; nothing records whether Show really hid the windows.
  if (MayHideMainScreen() && !MiniGameRuns())
    base::Service<seams::Hud>().SetMainScreenWindows(
        seams::kMainButtonBar | seams::kChatOutput | seams::kChatInputBar | seams::kEffectStatus, true);
  Shown = 0;
  // The voice belongs to the talk box, not to this one. Clearing its name keeps a second Hide from
  // stopping voices that started in the meantime.
  if (TalkBox && !TalkBox->VoiceName.empty()) {
    media::StopVoices();
    TalkBox->VoiceName.clear();
  }
}

void TAvgMsgForm::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  // While only the strip is left, a release anywhere it reaches this box restores it and goes no
  // further, so the same click does not also act on the text.
  if (HideButton->Tag == 0) {
    EnlargeClick();
    return;
  }
  TQo_TalkMsgFormPlus::MouseUp(Shift, AX, AY);
}

void TAvgMsgForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  if (HideButton->Tag == 0) {
    // Goes past the talk form's own handler to the plain panel's, since the talk form's would take
    // the press as one on the text.
    TQo_ShortMsgPanel::MouseDown(Shift, AX, AY);
    return;
  }
  TQo_TalkMsgFormPlus::MouseDown(Shift, AX, AY);
}

void TAvgMsgForm::SetExpression(uint8_t FaceNo, const seams::TTalkPerson& Person) {
  // 0 and 1 both give face 0, and 5 gives 4. The box and the picture story get the same number.
  Face = FaceNo == 0 ? 0 : static_cast<uint8_t>(FaceNo - 1);
  base::Service<seams::Events>().SetExpression(Person.Id, Person.PersonKind, Face);
}

void TAvgMsgForm::AutoTalkClick() {
  AutoTalk = AutoTalk ? 0 : 1;
  if (AutoTalk) {
    Opening = 0;  // the current text closes, so the script moves on
  } else {
    // The text now showing loses the time limit ShowText gave it; later texts keep their callers'
    // times.
    HasTimeOut = 0;
  }
}

// Only the box's top strip stays on the screen.
void TAvgMsgForm::HideBoxClick() {
  // Home and position change together, so code that goes back to Home finds the strip. At row 593
  // a screen 600 high still shows 7 rows of the box.
  HomeX = 100;
  HomeY = 593;
  SetPos(HomeX, HomeY);
  SetTags(0, 0, 1, 1);
}

void TAvgMsgForm::EnlargeClick() {
  HomeX = 50;
  HomeY = 405;
  SetPos(HomeX, HomeY);
  SetTags(1, 1, 0, 1);
}

void TAvgMsgForm::PhotoClick() {
  // Only a request: the flag hides the buttons at the next paint, and whoever polls it takes the
  // picture and clears it.
  PhotoPending = 1;
  media::PlaySoundEffect(base::Service<seams::MainForm>().ProgramDir() + "sound\\SEB0013.WAV");
}

// ---- the maid's box

TZK_TalkMsgFormPlus_1::TZK_TalkMsgFormPlus_1() {
  Name = "TZK_TalkMsgFormPlus_1";
  // Its frames and its lines follow the message skin as the talk box's do.
  IsTalkBox = 1;
}

void TZK_TalkMsgFormPlus_1::Paint() {
  if (Visible) {
    // A failed lookup leaves -1, so it is tried again on the next paint.
    if (FramePic == -1) FramePic = PictureOf("Form_AvgFrame");
    media::TQo_CachePicDB* db = PictureDatabase();
    const TPoint at = GetScreenPos();
    if (db && FramePic != -1) db->DrawAlpha(FramePic, at.X, at.Y, base::Service<seams::Events>().FrameAlpha());
  }
  // The base paints after the frame, so the text lies on top of it. The Close button is hidden
  // last, to undo whatever the base paint made of it.
  TQo_TalkMsgFormPlus::Paint();
  CloseButton->SetVisible(0);
}

void TZK_TalkMsgFormPlus_1::PrepareDialogue() {
  // WideFrame is only raised here, before the base prepares the box; a 1 set elsewhere stands.
  if (Speaker.Id != 0 && Speaker.BodyKind == 250) WideFrame = 1;
  if (SelfTalk && PortraitFlag) WideFrame = 1;
  TQo_TalkMsgFormPlus::PrepareDialogue();
}

void TZK_TalkMsgFormPlus_1::SetWideFrame() {
  SetPicture("Form_AvgOutFrame", 0, 405, 768, 169, 1, 0, 0, 768, 169);
  EffectMode = 1;
  // The wide margin changes with the speaker: 100 in third place for an NPC or nobody, 200 in
  // first place for others, which keeps the text clear of the figure.
  if (Speaker.Id == 0 || IsNpc(Speaker)) {
    SetMargins(10, 45, 100, 45);
  } else {
    SetMargins(200, 45, 10, 45);
  }
  CharsPerLine = 45;
}

TQo_ShortMsgPanel::TLineStyle TZK_TalkMsgFormPlus_1::LineStyle(int32_t X0, int32_t Y0) {
  if (SkinKind == 1) return {X0 - 3, Y0, 2, kTalkYellow};
  return {X0 - 3, Y0, 0, 0};
}

// ---- the table games' choice box

TZK_TalkMsgFormPlus_2::TZK_TalkMsgFormPlus_2() {
  Name = "TZK_TalkMsgFormPlus_2";
  // An empty handler instead of none, since calling an unset std::function throws.
  ChoiceList->OnSelect = [](int32_t) {};
}

void TZK_TalkMsgFormPlus_2::Show() {
  // Cleared on each Show, so the game has to set its number after showing the box, not before.
  Number = -1;
  TQo_TalkMsgFormPlus::Show();
  HomeY = 10;
  // Comes off the height the base Show leaves, so this must stay after that call.
  FullHeight -= 11;
}

void TZK_TalkMsgFormPlus_2::Paint() {
  TQo_TalkMsgFormPlus::Paint();
  // Zero is drawn too; only a negative number means none.
  if (Number >= 0) {
    if (media::TDrawNumber* numbers = media::EffectObjects().Numbers)
      numbers->DrawNumberByName(GetScreenPos().X + W / 2, FullHeight - 33, Number, "Num_White5_1", 10, true, false);
  }
  CloseButton->SetVisible(0);
}

// ---- the story boxes

THJ_TalkMsgFormPlus::THJ_TalkMsgFormPlus() {
  Name = "THJ_TalkMsgFormPlus";
  SetVisible(0);
  PicIndex = -1;
  // What Place works out for an 800 x 600 screen: (800 - 700) / 2 = 50 and (600 - 169) / 2 = 215.
  SetPos(50, 215);
  W = kBoxW;
  H = kBoxH;
  ChoiceList->SetColor(kWhite);
  ChoiceList->LargeStyle = 1;
  ChoiceList->RowHeight = kLargeLine;
}

THJ_TalkMsgFormPlus_2::THJ_TalkMsgFormPlus_2() {
  Name = "THJ_TalkMsgFormPlus_2";
  // Lower() does not reach this class's override while the base constructor runs, so the lower
  // position, 600 - 190 = 410, is set here.
  SetPos(50, 410);
}

void THJ_TalkMsgFormPlus::Place() {
  seams::MainForm& shell = base::Service<seams::MainForm>();
  PicIndex = -1;
  FullWidth = kBoxW;
  FullHeight = kBoxH;
  HomeX = (shell.ScreenWidth() - kBoxW) / 2;
  HomeY = Lower() ? shell.ScreenHeight() - 190 : (shell.ScreenHeight() - kBoxH) / 2;
  SetPos(HomeX, HomeY);
  W = kBoxW;
  H = kBoxH;
}

int32_t THJ_TalkMsgFormPlus::LongestChoice() const {
  int32_t longest = 0;
  for (const std::string& item : ChoiceList->Items) longest = std::max(longest, StoryBoxesLen(item));
  return longest;
}

// Both arguments are ignored, as Place fixes the box's size. The return value is the height of the
// list, not of its panel.
int32_t THJ_TalkMsgFormPlus::PlaceChoices(int32_t, int32_t) {
  Place();
  const int32_t n = ChoiceList->Count(), lines = static_cast<int32_t>(Lines.size());
  const int32_t longest = LongestChoice();
  const int32_t limit = Lower() ? 3 : 4;
  const bool scrolls = n > limit;
  // The list follows its longest choice within limits: 10 bytes give 357, 40 give 480, and from 48
  // bytes on it stays at 576.
  const int32_t listW = std::clamp(longest * kLargeCell, 357, 576);
  int32_t panelY = 0, panelH = 0, listH = 0;
  if (Lower()) {
    // Without scrolling the panel grows upwards from a fixed bottom: one choice gives 117 + 36,
    // two 93 + 60, three 69 + 84, each ending at 153.
    panelY = scrolls ? 79 : (3 - n) * kLargeLine + 69;
    panelH = scrolls ? 72 : n * kLargeLine + 12;
    listH = scrolls ? 72 : n * kLargeLine;
  } else {
    const int32_t base = HomeY - 180 + (lines - 1) * kLargeLine;
    // The halving drops fractions: one or two choices move down one row of 24, three or four stay
    // at the base. With HomeY 215 and two lines of text the base is 59.
    panelY = scrolls ? base : ((4 - n) / 2) * kLargeLine + base;
    panelH = scrolls ? 100 : n * kLargeLine + 12;
    listH = scrolls ? 100 : n * kLargeLine;
  }
  const int32_t barW = scrolls ? ChoiceScroll->W + 2 : 0;
  ChoicePanel->W = listW + 12 + barW;
  ChoicePanel->H = panelH;
  int32_t panelX = (kBoxW - ChoicePanel->W) / 2 + 20;
  // Each long choice moves it again, not the first alone.
  if (LargePortrait) {
    for (const std::string& item : ChoiceList->Items)
      if (StoryBoxesLen(item) > 42) panelX += 17;
  }
  ChoicePanel->SetPos(panelX, panelY);
  // Row height first, then bounds, then the bar's range, because the range reads VisibleRows for
  // the new size.
  ChoiceList->RowHeight = kLargeLine;
  ChoiceList->SetBounds(ChoiceList->X, ChoiceList->Y, listW, listH);
  if (scrolls) {
    ChoiceScroll->SetPos(ChoiceList->Right() + 4, ChoiceList->Y);
    ChoiceScroll->SetRailHeight(listH);
    // The bar's page was the six rows of the list as made; it shows four or three now.
    ChoiceScroll->SetRange(n, ChoiceList->VisibleRows);
  }
  ChoiceList->ScrollToTop();
  return listH;
}

void THJ_TalkMsgFormPlus::FitToText() {
  TQo_TalkMsgFormPlus::FitToText();
  // Comes after the base call to put the fixed size back over the one fitted to the text.
  Place();
  if (ChoiceMode) PlaceChoices(FullWidth, FullHeight);
  const int32_t lines = static_cast<int32_t>(Lines.size());
  CloseButton->SetPos((kBoxW - CloseButton->W) / 2, (lines - 1) * 17 + HomeY - 60);
}

void THJ_TalkMsgFormPlus::ShowLines(uint8_t Shown) {
  TQo_TalkMsgFormPlus::ShowLines(Shown);
  // The lower box leaves its choice controls alone for plain text. The limits of 3 and 4 must
  // match those in PlaceChoices, which places the bar only when the list scrolls.
  if (Lower() && !ChoiceMode) return;
  ChoicePanel->SetVisible(Shown);
  ChoiceList->SetVisible(Shown);
  ChoiceScroll->SetVisible(Shown && ChoiceList->Count() > (Lower() ? 3 : 4) ? 1 : 0);
}

void THJ_TalkMsgFormPlus::DrawLines() {
  const TPoint at = GetScreenPos();
  const int32_t n = static_cast<int32_t>(Lines.size());
  int32_t longest = 0;
  for (const std::string& line : Lines) longest = std::max(longest, StoryBoxesLen(line));
  const int32_t lift = Lower() ? 5 : 27;
  for (int32_t i = 0; i < n; ++i) {
    const std::string& line = Lines[static_cast<size_t>(i)];
    // A single line is centred by itself; several share the left edge of the longest. With a
    // longest line of 30 bytes that is (700 - 360) / 2 + 23 = 193.
    const int32_t x = n == 1 ? at.X + (FullWidth - StoryBoxesLen(line) * kLargeCell) / 2 + 30
                             : at.X + (FullWidth - longest * kLargeCell) / 2 + (Lower() && LargePortrait ? 30 : 23);
    const int32_t y = at.Y + MarginTop + 2 + kLargeLine * i - lift;
    DrawLine(static_cast<size_t>(i), x, y, LargeStyle(x, y));
  }
  ApplyMarkupTags();
}

TPoint THJ_TalkMsgFormPlus::FigureStand(TPoint Default, int32_t FigureHeight) {
  const TPoint at = GetScreenPos();
  return {at.X + kFigureInset, Lower() && IsNpc(Speaker) ? LowNpcFoot(at.Y, FigureHeight) : Default.Y};
}

TPoint THJ_TalkMsgFormPlus::PortraitStand(TPoint Default) {
  // Past 42 bytes, the length at which PlaceChoices pushes the panel right, the portrait moves 15
  // pixels left to make room.
  const bool longChoice = Lower() && LongestChoice() > 42;
  return {GetScreenPos().X + (longChoice ? 53 : kPortraitInset), Default.Y};
}

void THJ_TalkMsgFormPlus::Paint() {
  // Placed before painting, so a move or resize since the last paint does not show.
  Place();
  TQo_TalkMsgFormPlus::Paint();
}

void THJ_TalkMsgFormPlus::DrawFrameStrips() {
  if (InnerFramePic == -1) InnerFramePic = PictureOf("Form_AvgFrame");
  if (OuterFramePic == -1) OuterFramePic = PictureOf("Form_AvgOutFrame");
  media::TQo_CachePicDB* db = PictureDatabase();
  if (!db) return;
  const int32_t lines = static_cast<int32_t>(Lines.size());
  struct Strip {
    int32_t Top, Bottom, ScreenY;
  };
  // Slices of the two frame pictures, stacked to the text's height. Each overlaps the one before
  // by a row: with Y 215 the top covers 205 to 245 and the next starts at 245. Only the top slice
  // follows Y; the others stand on fixed rows.
  std::vector<Strip> strips = {{0, 41, Y - 10}};
  for (int32_t y : {245, 270, 295, 320}) strips.push_back({100, 126, y});
  strips.push_back({100, 110, 345});
  // One slice of 18 rows for each line, 17 apart, so the frame grows as the Close button moves in
  // FitToText. Three lines put the bottom piece at 354 + 51 = 405.
  for (int32_t i = 0; i < lines; ++i) strips.push_back({100, 118, 354 + 17 * i});
  const int32_t bottomY = 354 + 17 * lines;
  for (const Strip& s : strips) {
    if (InnerFramePic != -1) db->DrawRectAlpha(InnerFramePic, X, s.ScreenY, 100, {0, s.Top, kBoxW, s.Bottom});
    if (OuterFramePic != -1) db->DrawClipped(OuterFramePic, X, s.ScreenY, {0, s.Top, kBoxW, s.Bottom}, 1, 0);
  }
  if (InnerFramePic != -1) db->DrawRectAlpha(InnerFramePic, X + 4, bottomY, 100, {0, 152, kBoxW, 207});
  if (OuterFramePic != -1) db->DrawClipped(OuterFramePic, X, bottomY, {0, 152, kBoxW, 207}, 1, 0);
}

void THJ_TalkMsgFormPlus::Tick() {
  TQo_TalkMsgFormPlus::Tick();
  if (!Visible || !TextShown) return;
  if (Lower()) {
    base::Service<seams::Events>().DrawTalkFrame(X, Y, false);
  } else {
    DrawFrameStrips();
  }
}

void THJ_TalkMsgFormPlus::Show() {
  TQo_TalkMsgFormPlus::Show();
  if (MayHideMainScreen())
    base::Service<seams::Hud>().SetMainScreenWindows(
        seams::kMainButtonBar | seams::kChatOutput | seams::kChatInputBar | seams::kMapFrame | seams::kEffectStatus,
        false);
}

void THJ_TalkMsgFormPlus::Hide() {
  TQo_TalkMsgFormPlus::Hide();
  // Here a running mini game or a cut scene still on screen keeps the windows hidden; Show asks
  // about neither.
  if (MayHideMainScreen() && !MiniGameRuns() && !(CutSceneBox && CutSceneBox->Shown))
    base::Service<seams::Hud>().SetMainScreenWindows(
        seams::kMainButtonBar | seams::kChatOutput | seams::kChatInputBar | seams::kMapFrame | seams::kEffectStatus,
        true);
}

void THJ_TalkMsgFormPlus::StoryChoiceOutsideClick(int32_t PX, int32_t PY) {
  const auto inside = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
    // Right and bottom edges are outside, so a button 67 wide at 100 takes 100 to 166.
    return PX >= x && PX < x + w && PY >= y && PY < y + h;
  };
  const int32_t listX = X + ChoicePanel->X, listY = Y + ChoicePanel->Y;
  // Down to the list's own bottom: it stands lower in the panel than the
  // panel's top, and a press on its last row is a choice.
  if (inside(listX, listY, ChoiceList->W + 2 * ChoiceScroll->W, ChoiceList->Y + ChoiceList->H)) return;
  if (inside(X + CloseButton->X, Y + CloseButton->Y, 67, 25)) return;
  NoticeBoxes().ShowText(base::Big5Text("請選擇"), 2000);
}

void THJ_TalkMsgFormPlus_2::FramePass(TQo_HInputDevice& Device) {
  // Hidden again before every pass, and passes run even while the box is hidden, so these buttons
  // get no input from it.
  for (TQo_FixedButton* b : {OkButton, CancelButton, CloseButton}) b->SetVisible(0);
  THJ_TalkMsgFormPlus::FramePass(Device);
}

}  // namespace widgets
