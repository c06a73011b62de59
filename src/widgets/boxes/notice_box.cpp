/*
 * Stacks short notices in one box: ShowText stores up to five of them, oldest first, and passes
 * them joined by carriage returns to the base class, which lays them out and restarts the box.
 * FramePass drops lines whose life time has passed and empties the stack once the box starts
 * closing. Other code reaches the boxes through Notice and the installed TNoticeBoxes. PushLine
 * ignores a line when the stack is full, so room has to be made before it is called.
 */
#include "widgets/boxes/notice_box.h"

#include <utility>

#include <algorithm>
#include <exception>
#include <vector>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "base/time_utils.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "seams/guild.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "widgets/ui_handler.h"

namespace widgets {
namespace {

constexpr char kCR = 13;
constexpr int32_t kNoticeBytes = 255;
constexpr size_t kMaxCountedBreaks = 10000;

// Carriage returns that are not the text's last byte.
size_t LineBreaks(const std::string& Text) {
  size_t n = 0;
  for (size_t i = 0; i + 1 < Text.size() && n < kMaxCountedBreaks; ++i) {
    if (Text[i] == kCR) ++n;
  }
  return n;
}

// The text cut at its carriage returns; one at the very end stays with the
// last line.
std::vector<std::string> SplitLines(const std::string& Text) {
  // "a\rb\r" gives "a" and "b\r". An empty text gives one empty line, so the result is never
  // empty.
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t i = 0; i + 1 < Text.size(); ++i) {
    if (Text[i] != kCR) continue;
    lines.push_back(Text.substr(from, i - from));
    from = i + 1;
  }
  lines.push_back(Text.substr(from));
  return lines;
}

}  // namespace

TWy_TalkMsgFormPlus_1::TWy_TalkMsgFormPlus_1() {
  Name = "NoticeBox";
  ClearLines();
  FollowTalkBox = 1;
}

TWy_TalkMsgFormPlus_2::TWy_TalkMsgFormPlus_2() {
  Name = "CentreNoticeBox";
  FollowTalkBox = 0;
  // On a screen 600 high the box's home row is 250. With FollowTalkBox 0, FramePass does not move
  // it under the talk box.
  HomeY = base::Service<seams::MainForm>().ScreenHeight() / 2 - 50;
}

void TWy_TalkMsgFormPlus_1::ClearLines() {
  NoticeCount = 0;
  NoticeLines = {};
}

void TWy_TalkMsgFormPlus_1::PushLine(int32_t TimeMs, const std::string& Text) {
  if (NoticeCount >= kNoticeHeld) return;
  TNoticeLine& line = NoticeLines[NoticeCount++];
  line.LifeTime = std::max(TimeMs, 0);
  line.NoticeText = base::CutForWire(Text, kNoticeBytes);
  line.Stamp = platform::GetClock().Now();
}

std::string TWy_TalkMsgFormPlus_1::HeldText() const {
  std::string joined;
  for (int32_t i = 0; i < NoticeCount; ++i) {
    if (i > 0) joined += kCR;
    joined += NoticeLines[static_cast<size_t>(i)].NoticeText;
  }
  return joined;
}

void TWy_TalkMsgFormPlus_1::RemoveLine(int32_t N) {
  if (NoticeCount == 0) return;
  if (N == 0) N = 1;
  if (N < 1 || N > NoticeCount) return;
  std::move(NoticeLines.begin() + N, NoticeLines.begin() + NoticeCount, NoticeLines.begin() + N - 1);
  NoticeLines[--NoticeCount] = {};
  // With nothing held there is nothing to lay out; the panel keeps its old lines until it closes
  // or gets a new text.
  if (NoticeCount == 0) return;
  // A notice may have wrapped to several laid-out lines: the held ones are
  // laid out again rather than one laid-out line deleted.
  LayoutText(ParseMarkup(
                 HeldText(), Markup,
                 {base::Service<seams::PlayerValues>().PlayerName(), base::Service<seams::Guild>().CastleHolderName()}),
             LastIndent);
}

void TWy_TalkMsgFormPlus_1::ShowText(const std::string& Text, int32_t TimeMs, uint8_t AModal, uint8_t Indent) {
  // Stored first, because the RemoveLine calls below lay the remaining lines out with it.
  LastIndent = Indent;
  const size_t breaks = LineBreaks(Text);
  if (breaks > 0) {
    for (int32_t n = NoticeCount; n > 0; --n) RemoveLine(0);
  }
  if (NoticeCount >= kNoticeHeld) RemoveLine(0);
  if (breaks == 0) {
    PushLine(TimeMs, Text);
  } else {
    const std::vector<std::string> lines = SplitLines(Text);
    // Of seven lines the first two are skipped, so the last five fill the emptied stack.
    const size_t first = lines.size() > static_cast<size_t>(kNoticeHeld) ? lines.size() - kNoticeHeld : 0;
    for (size_t i = first; i < lines.size(); ++i) PushLine(TimeMs, lines[i]);
  }
  TQo_TalkMsgFormPlus::ShowText(HeldText(), TimeMs, AModal, Indent);
}

void TWy_TalkMsgFormPlus_1::FramePass(TQo_HInputDevice& Device) {
  try {
    // IsRegistered is asked before TalkBox->Visible is read, so a talk box that has left the
    // window manager is not touched.
    if (FollowTalkBox && Visible && TalkBox && Handler && Handler->IsRegistered(TalkBox) && TalkBox->Visible)
      Y = TalkBox->Bottom() + 10;
    // Lets a notice arriving during the shrink start a new stack. The panel's laid-out lines are
    // separate and stay.
    if (!Opening && NoticeCount > 0) ClearLines();
    // The last line does not expire by its own age; the box's time-out ends it.
    if (NoticeCount > 1) {
      for (int32_t i = 0; i < NoticeCount; ++i) {
        const TNoticeLine& line = NoticeLines[static_cast<size_t>(i)];
        if (base::MsElapsedSince(static_cast<uint32_t>(line.LifeTime), line.Stamp)) {
          RemoveLine(i + 1);
          // RemoveLine has shifted the slots, so the loop stops and any other expired line waits
          // for the next pass.
          break;
        }
      }
    }
  } catch (const std::exception& fault) {
    platform::LogError(Name + ": " + fault.what());
    // A fault also skips the panel's own pass for this frame.
    return;
  }
  TQo_TalkMsgFormPlus::FramePass(Device);
}

namespace {

TNoticeBoxes* installedNotices = nullptr;

}  // namespace

TNoticeBoxes& NoticeBoxes() {
  static TNoticeBoxes none;
  // With nothing installed the empty object is returned, so callers always get a valid reference
  // and their notices are dropped.
  return installedNotices ? *installedNotices : none;
}

// Returns the earlier pointer so the caller can put it back. Nothing is deleted here, so the
// object must outlive its installation.
TNoticeBoxes* SetNoticeBoxes(TNoticeBoxes* boxes) { return std::exchange(installedNotices, boxes); }

// A string literal picks this overload and is converted from UTF-8, while a std::string is taken
// as Big5 already and passed on unchanged.
void Notice(const char* utf8, int32_t milliseconds) { NoticeBoxes().ShowText(base::Big5Text(utf8), milliseconds); }
void Notice(const std::string& big5, int32_t milliseconds) { NoticeBoxes().ShowText(big5, milliseconds); }

}  // namespace widgets
