/*
 * Wraps a text into lines of byte columns and plays a panel through growing, standing open and
 * shrinking. ShowText parses the markup, lays out the lines, resets both step counters and shows
 * the box. From then on Tick runs OpenStep while Opening is set and CloseStep once it is cleared,
 * which a click or the time-out does. CloseStep ends in CloseText, which hides the box, hands the
 * focus back and runs OnClosed. Both animations share StepW, StepH and EffectStart and centre the
 * box on its full-size place at HomeX, HomeY.
 */
#include "widgets/boxes/message_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "seams/events.h"
#include "seams/guild.h"
#include "seams/items.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "widgets/input_device.h"
#include "widgets/surface_scope.h"
#include "widgets/text/emoticon_codes.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace widgets {
namespace {

constexpr TColor kShadeColour = 0xD4703E;
constexpr TColor kRed = 255;
constexpr int32_t kIndentBlanks = 4;
constexpr unsigned char kMessagePanelCR = 13;

// Holds only for a byte known to start a character: a trail byte can be 0x80 or more too, so
// callers walk the text from its beginning.
bool IsLead(unsigned char b) { return b >= 0x80; }

// Sizes and positions are summed in 64 bits and pass through here, so an extreme value sticks at
// the int32 limit instead of overflowing.
int32_t MessagePanelClamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The right and bottom edges lie outside, so a point on the border of two touching rectangles
// belongs to one of them.
bool Inside(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

int32_t Len32(const std::string& s) { return MessagePanelClamp32(static_cast<int64_t>(s.size())); }

// Whole steps of StepTime in Ms; a step time of zero or less counts as done.
int64_t Steps(double Ms, double StepTime) {
  if (!(StepTime > 0)) return std::numeric_limits<int32_t>::max();
  // The limit is applied before the cast, because converting a double beyond the integer's range
  // is undefined. 35 ms at a step time of 10 gives 3.
  return static_cast<int64_t>(std::min(std::trunc(Ms / StepTime), double{std::numeric_limits<int32_t>::max()}));
}

// Pixels per animation step over Steps steps (all at once below two steps).
int32_t StepSize(int64_t Span, int32_t StepCount) {
  // Divides by one less than the count because counter 0 adds nothing: with 4 steps a span of 320
  // gives 106, so counters 0 to 3 add 0, 106, 212 and 318. Counter 4 takes the full size itself,
  // which absorbs the rounding.
  return MessagePanelClamp32(StepCount < 2 ? Span : Span / (StepCount - 1));
}

}  // namespace

// The unsigned difference stays right when the clock wraps: a stamp of 0xFFFFFFF0 read at 0x10
// gives 32.
uint32_t FrameElapsed(uint32_t Stamp) { return FrameTime() - Stamp; }

int32_t BreakPos(std::string_view Text, int32_t Width) {
  const int64_t size = static_cast<int64_t>(Text.size());
  if (size <= Width) return MessagePanelClamp32(size);
  if (Width < 1) return 0;
  auto byte = [&](int64_t i) { return static_cast<unsigned char>(Text[static_cast<size_t>(i)]); };
  int64_t i = 0;
  bool lastDouble = false;
  while (i < Width) {
    // Remembers whether the character that reached the limit was a double one, which decides below
    // whether it fits.
    lastDouble = IsLead(byte(i)) && i + 1 < size;
    i += lastDouble ? 2 : 1;
  }
  // A double character that starts on the last column ends one byte past it and goes to the next
  // line whole. With Width 4 and three single bytes before it, i ends at 5 and the cut is 3.
  if (lastDouble) return i == Width ? Width : Width - 1;
  // Bytes Width and Width + 1 (1-based) both single: the cut would split a
  // word, so it moves back to just after the last blank.
  if (!IsLead(byte(Width - 1)) && !IsLead(byte(Width))) {
    // The blank stays at the end of the line it closes: "hello world" at Width 8 is cut at 6,
    // after "hello ". A text with no blank before the limit is cut at Width.
    for (int64_t k = Width - 1; k >= 0; --k) {
      if (byte(k) == ' ') return MessagePanelClamp32(k + 1);
    }
  }
  return Width;
}

TQo_ShortMsgPanel::TQo_ShortMsgPanel(TQo_GrBasic* AParent) : TQo_panel(AParent) {
  Name = "ShortMsgPanel";
  DefaultX = 400;
  DefaultY = 100;
  X = 400;
  Y = 100;
  HoverHighlight = 0;
  StayOnTop = 1;
  MessageWindow = 1;
  SetVisible(0);
}

// FitToText overwrites both values when a text is laid out, so a size set here lasts until the
// next text that is not empty.
void TQo_ShortMsgPanel::SetSize(int32_t AW, int32_t AH) {
  FullWidth = AW;
  FullHeight = AH;
}

void TQo_ShortMsgPanel::SetPicture(const std::string& PicName, int32_t, int32_t AY, int32_t AW, int32_t AH,
                                   uint8_t AUseSrc, int32_t ASrcX, int32_t ASrcY, int32_t ASrcW, int32_t ASrcH) {
  media::TQo_CachePicDB* db = PictureDatabase();
  PicIndex = db ? db->GetPicIndex(PicName) : -1;
  FullWidth = AW;
  FullHeight = AH;
  // On a screen 800 wide a skin of 400 gets HomeX 200. FitToText centres again from the text's own
  // width unless FixedPos is set.
  HomeX = MessagePanelClamp32((int64_t{base::Service<seams::MainForm>().ScreenWidth()} - AW) / 2);
  HomeY = AY;
  UseSrc = AUseSrc;
  SrcX = AUseSrc ? ASrcX : 0;
  SrcY = AUseSrc ? ASrcY : 0;
  // Without a source rectangle the source is the skin's top left part at full size, so FullWidth
  // and FullHeight must be assigned before this.
  SrcW = AUseSrc ? ASrcW : FullWidth;
  SrcH = AUseSrc ? ASrcH : FullHeight;
}

// Overwrites the text margins as well, so margins that differ from the borders have to be set
// after this call.
void TQo_ShortMsgPanel::SetBorders(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  TQo_panel::SetBorders(Left, Top, Right, Bottom);
  SetMargins(Left, Top, Right, Bottom);
}

void TQo_ShortMsgPanel::SetMargins(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  MarginLeft = Left;
  MarginTop = Top;
  MarginRight = Right;
  MarginBottom = Bottom;
}

// Call it before ShowText: FitToText reads FixedPos during the layout, and CloseText clears it, so
// a fixed place holds for one text.
void TQo_ShortMsgPanel::SetHomePos(int32_t AX, int32_t AY, uint8_t Fixed) {
  FixedPos = Fixed;
  if (Fixed) {
    SetPos(AX, AY);
  } else {
    SetPos(DefaultX, DefaultY);
  }
}

// Sets a flag that Paint reads. OpenStep raises it at full size and CloseStep drops it before
// shrinking, so no line is drawn on a partly open box.
void TQo_ShortMsgPanel::ShowLines(uint8_t Shown) { TextShown = Shown; }

void TQo_ShortMsgPanel::ShowText(const std::string& Text, int32_t TimeMs, uint8_t AModal, uint8_t Indent) {
  Face = 0;
  const uint8_t state = base::Service<seams::MainForm>().ControlState();
  if (state == 0 || state == 2) base::Service<seams::Events>().ClearCutSceneTalk();
  WideFrame = 0;
  SoundPlayed = 0;
  // Markup receives the tags with their positions in the returned plain text. It must be filled
  // before PrepareDialogue and LayoutText run.
  const std::string plain = ParseMarkup(
      Text, Markup,
      {base::Service<seams::PlayerValues>().PlayerName(), base::Service<seams::Guild>().CastleHolderName()});
  PrepareDialogue();
  // Starting again from zero makes a box that is already open grow anew for the new text.
  StepW = 0;
  StepH = 0;
  EffectStart = LastStep = ShownAt = FrameTime();
  ShowLines(0);
  Opening = 1;
  LayoutText(plain, Indent);
  HasTimeOut = TimeMs > 0 ? 1 : 0;
  if (HasTimeOut) TimeOut = static_cast<uint32_t>(TimeMs);
  Modal = AModal;
  // Read before the box is shown, since Show makes the box itself the focused object and the
  // earlier focus would be lost.
  TQo_GrBasic* focused = Handler && Handler->Device ? Handler->Device->FFocusedObject : nullptr;
  // The box's own widgets are not a focus to give back.
  if (!focused || !base::Service<seams::Items>().IsGroundItem(*focused))
    PrevFocus = Contains(focused) ? PrevFocus : focused;
  if (Modal) {
    ShowModal();
  } else {
    // A modal text replaced by one that is not lets its hold go: its close
    // would only hide, and every other window would stay blocked.
    if (Handler && Handler->ModalPanel == this) Handler->SetModal(false, this);
    Show();
  }
}

void TQo_ShortMsgPanel::ShowTextThen(const std::string& Text, int32_t TimeMs, TNotifyEvent AOnClosed, uint8_t AModal,
                                     uint8_t Indent) {
  ShowText(Text, TimeMs, AModal, Indent);
  // Stored after the text is shown. A callback still waiting from an earlier call is replaced
  // without being run.
  OnClosed = std::move(AOnClosed);
}

void TQo_ShortMsgPanel::LayoutText(const std::string& Text, uint8_t Indent) {
  if (Text.empty()) return;
  Lines.clear();
  LineSources.clear();
  // A line must hold more than the indent's blanks, or the wrap never ends.
  const int32_t width = std::max(CharsPerLine, 2 * kIndentBlanks);
  std::string rest = Text;
  TLineSource at{0, 1};
  while (!rest.empty()) {
    const size_t cr = rest.find(static_cast<char>(kMessagePanelCR));
    // True when a carriage return lies within the first width bytes; it then ends the line and is
    // dropped from the text. Two in a row give an empty line, while one at the very end adds none.
    const bool crFirst = cr != std::string::npos && static_cast<int64_t>(cr) + 1 <= width;
    size_t take = crFirst ? cr : static_cast<size_t>(std::max(BreakPos(rest, width), 1));
    Lines.push_back(rest.substr(0, take));
    LineSources.push_back({std::min<int32_t>(at.Indent, MessagePanelClamp32(static_cast<int64_t>(take))), at.Pos});
    const int32_t fromText = MessagePanelClamp32(static_cast<int64_t>(take) - std::min<int64_t>(at.Indent, take));
    // Pos counts bytes of the plain text, so inserted blanks are left out and a dropped carriage
    // return is counted: in "ab\rcd" the second line starts at 4. For 60 bytes without a blank at
    // width 40, the indented second line has Indent 4 and Pos 41.
    at.Pos += fromText + (crFirst ? 1 : 0);
    rest.erase(0, take + (crFirst ? 1 : 0));
    // No indent follows a carriage return that ends its line.
    at.Indent = Indent && !crFirst && !rest.empty() ? kIndentBlanks : 0;
    if (at.Indent) rest.insert(0, static_cast<size_t>(kIndentBlanks), ' ');
  }
  FitToText();
}

// Allows 8 pixels a byte and 20 around the text. Two lines of at most 40 bytes give 340 by 56 with
// the default line height 15 and gap 3, a WidthStep of 106 and a HeightStep of 10.
void TQo_ShortMsgPanel::FitToText() {
  LongestLine = 0;
  for (const std::string& line : Lines) LongestLine = std::max(LongestLine, Len32(line));
  const int64_t lines = static_cast<int64_t>(Lines.size());
  FullWidth = MessagePanelClamp32(int64_t{LongestLine} * 8 + 20);
  FullHeight = MessagePanelClamp32(lines * (int64_t{LineHeight} + LineGap) + 20);
  WidthStep = StepSize(int64_t{LongestLine} * 8, WidthSteps);
  HeightStep = StepSize(lines * LineHeight, HeightSteps);
  if (!FixedPos) HomeX = MessagePanelClamp32((int64_t{base::Service<seams::MainForm>().ScreenWidth()} - FullWidth) / 2);
}

void TQo_ShortMsgPanel::Tick() {
  // A hidden box has nothing to animate; closing it again would hand the
  // focus back every frame.
  if (!Visible) return;
  if (Opening) {
    OpenStep();
  } else {
    CloseStep();
  }
}

// Sizes the box from the current counters first and advances them afterwards, so the full size is
// set one tick after the last counter fills, and the lines appear in that same tick.
void TQo_ShortMsgPanel::OpenStep() {
  const int64_t thinH = int64_t{MarginTop} + MarginBottom + 6;
  if (StepW < WidthSteps) {
    W = MessagePanelClamp32(int64_t{StepW} * WidthStep + MarginLeft + MarginRight + 20);
    H = MessagePanelClamp32(thinH);
    X = MessagePanelClamp32((int64_t{FullWidth} - W) / 2 + HomeX);
    Y = MessagePanelClamp32((int64_t{FullHeight} - H) / 2 + HomeY);
  } else {
    W = FullWidth;
    X = HomeX;
    // An odd width is rounded up, so a FullWidth of 101 is drawn as 102.
    if (W % 2) W = MessagePanelClamp32(int64_t{W} + 1);
    if (H % 2) H = MessagePanelClamp32(int64_t{H} + 1);
    if (StepW == WidthSteps) {
      if (StepH < HeightSteps) {
        H = MessagePanelClamp32(int64_t{StepH} * HeightStep + thinH);
        Y = MessagePanelClamp32((int64_t{FullHeight} - H) / 2 + HomeY);
      } else {
        H = FullHeight;
        Y = HomeY;
      }
    }
  }
  if (StepW == WidthSteps && StepH == HeightSteps) {
    if (!TextShown) ShowLines(1);
    return;
  }
  // The height starts growing the frame after the width is full: a bar, then
  // the full width, then the full size.
  const int64_t e = Steps(FrameElapsed(EffectStart), StepTime);
  const bool widthDone = StepW == WidthSteps;
  StepW = StepW < WidthSteps ? MessagePanelClamp32(std::min<int64_t>(e, WidthSteps)) : WidthSteps;
  if (widthDone) StepH = StepH < HeightSteps ? MessagePanelClamp32(std::min<int64_t>(e, HeightSteps)) : HeightSteps;
  // ShownAt moves along with each growth step, so the time-out runs from the end of the opening
  // and not from ShowText.
  LastStep = ShownAt = FrameTime();
}

// The height goes first, and the width only once StepH is 0. Both read the same step count e, so
// with 4 steps each e of 1, 2 and 3 leaves StepH at 3, 2 and 1, and e of 4 brings both to 0. The
// tick after that calls CloseText.
void TQo_ShortMsgPanel::CloseStep() {
  if (TextShown) ShowLines(0);
  if (StepW == 0 && StepH == 0) {
    CloseText();
    return;
  }
  if (StepH == HeightSteps) EffectStart = FrameTime();
  // One StepTime is added so that e is at least 1 and the first closing tick already takes a step.
  const int64_t e = Steps(static_cast<double>(FrameElapsed(EffectStart)) + StepTime, StepTime);
  const int64_t h = int64_t{HeightSteps} - e;
  StepH = h >= 1 ? MessagePanelClamp32(h) : 0;
  if (StepH == 0) StepW = MessagePanelClamp32(std::max<int64_t>(int64_t{WidthSteps} - e, 0));
  LastStep = FrameTime();
  if (StepH == 0) {
    W = MessagePanelClamp32(int64_t{StepW} * WidthStep + MarginLeft + MarginRight + 20);
    X = MessagePanelClamp32((int64_t{FullWidth} - W) / 2 + HomeX);
  }
  H = MessagePanelClamp32(int64_t{StepH} * HeightStep + MarginTop + MarginBottom + 6);
  Y = MessagePanelClamp32((int64_t{FullHeight} - H) / 2 + HomeY);
}

void TQo_ShortMsgPanel::CloseText() {
  FixedPos = 0;
  Lines.clear();
  LineSources.clear();
  Opening = 0;
  if (Modal) {
    HideModal();
  } else {
    Hide();
  }
  // Taken out of the field and cleared before the call, because the callback may show another text
  // on this box and store a new OnClosed, which must survive.
  TNotifyEvent closed = std::move(OnClosed);
  OnClosed = nullptr;
  if (closed) closed();
}

void TQo_ShortMsgPanel::ShowModal() {
  Show();
  if (Handler) Handler->SetModal(true, this);
}

void TQo_ShortMsgPanel::HideModal() {
  // The modal hold is released before Hide hands the focus to another window.
  if (Handler) Handler->SetModal(false, this);
  Hide();
}

void TQo_ShortMsgPanel::Show() {
  Visible = 1;
  if (!Handler) return;
  Handler->Activate(this, true);
  if (Handler->Device) Handler->Device->FFocusedObject = this;
}

TQo_GrBasic* TQo_ShortMsgPanel::LiveFocus() const {
  // Compared by address only: the remembered widget may be gone already.
  if (!PrevFocus || !Handler) return nullptr;
  // Walks each registered window and its children with an explicit stack, looking for the
  // remembered address.
  for (const TQo_GrBasic* window : Handler->ZOrder) {
    std::vector<const TQo_GrBasic*> todo{window};
    while (!todo.empty()) {
      const TQo_GrBasic* w = todo.back();
      todo.pop_back();
      if (w == PrevFocus) return PrevFocus;
      todo.insert(todo.end(), w->Children.begin(), w->Children.end());
    }
  }
  return nullptr;
}

void TQo_ShortMsgPanel::Hide() {
  // Closing a box that is not shown hands no focus around.
  const bool wasShown = Visible;
  Visible = 0;
  if (!Handler || !wasShown) return;
  Handler->Activate(this, false);
  TQo_GrBasic* back = LiveFocus();
  // A focus that was not found is forgotten here, so the stale pointer is not kept for a later
  // close.
  PrevFocus = back;
  // A field the player went on typing in meanwhile keeps the keys.
  TQo_HInputDevice* device = Handler->Device;
  if (device && (!device->FFocusedObject || Contains(device->FFocusedObject))) device->FFocusedObject = back;
}

void TQo_ShortMsgPanel::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_panel::MouseUp(Shift, AX, AY);
  // Only starts the shrink; the following ticks carry it out and run OnClosed at its end.
  Opening = 0;
}

void TQo_ShortMsgPanel::FramePass(TQo_HInputDevice& Device) {
  if (!Visible) return;
  if (HasTimeOut && FrameElapsed(ShownAt) >= TimeOut) Opening = 0;
  // The panel holding the modal state takes the focus on every pass, wherever the mouse is. Any
  // other box only claims the mouse while the pointer is over it.
  if (Handler && Handler->ModalPanel == this) {
    Device.SetFocus(this);
  } else if (Inside(GetScreenRect(), Device.GetMousePos())) {
    Device.FStopObject = this;
  }
  const int32_t limit = base::Service<seams::PlayerValues>().PlayerInFight() ? 40 : 10;
  // Keeps the box off the top rows. The raised HomeY is stored, so it stays at 40 after a fight
  // has ended.
  if (HomeY < limit) Y = HomeY = limit;
  TQo_panel::FramePass(Device);
}

void TQo_ShortMsgPanel::Paint() {
  seams::MainForm& shell = base::Service<seams::MainForm>();
  // The shade is inset by 4 pixels on each side, so a box of 8 or less would leave it no area. It
  // is filled before the panel paints and so lies under the skin.
  if (DrawsShade() && W > 8 && H > 8) {
    const media::TDrawTarget t = shell.MainSurface();
    if (t.Usable()) {
      const TPoint at = GetScreenPos();
      const uint8_t level = static_cast<uint8_t>(std::max(shell.TranslucencyLevel() - 50, 0));
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X + 4, at.Y + 4, W - 8, H - 8,
                             media::ColorToARGB(level, kShadeColour), false);
    }
  }
  TQo_panel::Paint();
  // Emoticons change picture every seventh paint, so their speed follows the paint rate and not
  // the clock.
  if (++PaintCount >= 7) {
    PaintCount = 0;
    AnimFrame = AnimFrame ? 0 : 1;
  }
  if (TextShown) DrawLines();
}

TQo_ShortMsgPanel::TLineStyle TQo_ShortMsgPanel::LineStyle(int32_t X0, int32_t Y0) { return {X0 + 1, Y0, 2, 0xFFFF}; }

void TQo_ShortMsgPanel::DrawLines() {
  const TPoint at = GetScreenPos();
  for (size_t i = 0; i < Lines.size(); ++i) {
    // Centred by byte count: a line of 10 bytes in a FullWidth of 340 starts 130 pixels in.
    const int32_t x0 = MessagePanelClamp32(at.X + (int64_t{FullWidth} - int64_t{Len32(Lines[i])} * 8) / 2);
    const int32_t y0 =
        MessagePanelClamp32(int64_t{at.Y} + MarginTop + 2 + static_cast<int64_t>(i) * (LineHeight + LineGap));
    DrawLine(i, x0, y0, LineStyle(x0, y0));
  }
  ApplyMarkupTags();
}

// Runs on every paint that shows the lines; Face and SoundPlayed, both reset by ShowText, keep
// later paints from applying the tags again.
void TQo_ShortMsgPanel::ApplyMarkupTags() {
  for (const TMarkupRec& r : Markup) {
    if (r.Kind == mkNone) break;
    if (r.Kind >= mkFace1 && r.Kind <= mkFace16 && Face == 0) Face = static_cast<uint8_t>(r.Kind - 7);
  }
  StartMarkupSound();
}

void TQo_ShortMsgPanel::StartMarkupSound() {
  if (SoundPlayed) return;
  for (const TMarkupRec& r : Markup) {
    if (r.Kind == mkNone) break;
    if (r.Kind != mkSound) continue;
    // Set before the name is checked, so a refused name is not tried again on the next paint. The
    // name enters the file path only if PlainSoundName accepts it.
    SoundPlayed = 1;
    if (PlainSoundName(r.Sound))
      media::PlaySoundEffect(base::Service<seams::MainForm>().ProgramDir() + "sound\\" + r.Sound + ".wav");
    return;
  }
}

void TQo_ShortMsgPanel::DrawEmoticon(int32_t Code, int32_t AX, int32_t AY) {
  media::TQo_CachePicDB* db = PictureDatabase();
  if (!db) return;
  const int32_t index = db->GetPicIndex("icon_expre_" + std::to_string(Code));
  // The two pictures lie one above the other, 16 pixels high: AnimFrame 1 reads rows 16 to 31.
  const int32_t top = AnimFrame * 16;
  db->DrawClipped(index, AX, AY, {0, top, 16, top + 16}, 1, 0);
}

void TQo_ShortMsgPanel::DrawLine(size_t Index, int32_t X0, int32_t Y0, const TLineStyle& Style) {
  std::string text = Lines[Index];
  const int32_t cell = Style.Large ? 12 : 8;
  struct Icon {
    int32_t Code, Column;
  };
  std::vector<Icon> icons;
  // Character by character: a trail byte never starts an emoticon.
  for (size_t j = 0; j < text.size() && !Style.Large;) {
    if (IsLead(static_cast<unsigned char>(text[j])) && j + 1 < text.size()) {
      j += 2;
      continue;
    }
    size_t advance = 1;
    for (size_t c = 0; c < EmoticonCodes.size(); ++c) {
      const std::string_view code = EmoticonCodes[c];
      if (text.compare(j, code.size(), code) != 0) continue;
      icons.push_back({static_cast<int32_t>(c + 1), static_cast<int32_t>(j)});
      // Blanks of the same length replace the code in this copy, so later bytes keep their columns
      // and markup positions. The first matching table entry wins, and its 1-based place names the
      // picture.
      text.replace(j, code.size(), code.size(), ' ');
      advance = code.size();
      break;
    }
    j += advance;
  }
  const TLineSource src = Index < LineSources.size() ? LineSources[Index] : TLineSource{};
  // The text position of byte j of the line; 0 for the indent's blanks.
  auto posOf = [&](size_t j) -> int64_t {
    return static_cast<int64_t>(j) < src.Indent ? 0 : int64_t{src.Pos} + static_cast<int64_t>(j) - src.Indent;
  };
  auto splits = [&](int64_t pos) {
    for (const TMarkupRec& r : Markup) {
      if (r.Kind == mkNone) break;
      if (r.Kind <= mkGuild && (r.StartPos == pos || r.EndPos == pos)) return true;
    }
    return false;
  };
  auto colourAt = [&](int64_t pos) {
    if (Style.Large) return Style.Colour;
    for (const TMarkupRec& r : Markup) {
      if (r.Kind == mkNone) break;
      if (r.Kind == mkRed && pos >= r.StartPos && pos < r.EndPos) return kRed;
    }
    return Style.Colour;
  };
  const int32_t wrap = Style.Large ? W : W - BorderLeft - BorderRight;
  size_t from = 0;
  // Writes a segment whenever the next byte starts or ends a range, and the last one at the end of
  // the text. For "abcde" at Pos 1 with red from 3 to 5, EndPos being exclusive, the segments are
  // "ab", "cd" in red and "e", at columns 0, 2 and 4.
  for (size_t j = 1; j <= text.size(); ++j) {
    if (j < text.size() && !(posOf(j) > 0 && splits(posOf(j)))) continue;
    const TColor colour = posOf(from) > 0 ? colourAt(posOf(from)) : Style.Colour;
    const int32_t x = MessagePanelClamp32(Style.X + static_cast<int64_t>(from) * cell);
    const std::string segment = text.substr(from, j - from);
    if (Style.Large) {
      media::TextWriter.TextOutLarge(x, Style.Y, static_cast<uint8_t>(Style.Effect), colour, 0, wrap, 24, segment,
                                     nullptr, 1);
    } else {
      media::TextWriter.TextOut(x, Style.Y, Style.Effect, colour, 0, wrap, 20, segment, nullptr, 1, 0);
    }
    from = j;
  }
  for (const Icon& icon : icons)
    DrawEmoticon(icon.Code, MessagePanelClamp32(int64_t{X0} + int64_t{icon.Column} * 8 - 3), Y0);
}

}  // namespace widgets
