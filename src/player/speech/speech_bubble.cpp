// TBasePlayer.SetBubbleText and DrawBubble: a line said nearby floats over
// the speaker for five seconds in a bubble drawn from the nine-part skin
// "Bubble_Form", growing with the text up to 160 px and 23 px a line.
#include "player/speech/speech_bubble.h"

#include <algorithm>
#include <string>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/chat_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "seams/chat.h"
#include "seams/fight.h"
#include "seams/shell.h"
#include "widgets/text/emoticon_codes.h"

namespace player {
namespace {

// 20 columns of 8 pixels make the greatest width of 160, and 60 bytes fill three such lines.
constexpr int32_t kColumns = 20, kShownBytes = 60, kCharWidth = 8;
constexpr int32_t kBasicWidth = 80, kMaxWidth = 160, kLineHeight = 23;
// An icon picture holds two frames of 16 pixels, one above the other, swapped on every seventh
// drawn frame.
constexpr int32_t kIconFrameEvery = 7, kIconSize = 16;
constexpr uint8_t kFirstLead = 0x81;
// The skin's pieces: the right column starts at 309, the bottom row at 158,
// the tail at (188, 168).
constexpr int32_t kEdge = 15, kInner = 95, kRightColumn = 309, kRightEnd = 324;
constexpr int32_t kBottomRow = 158, kBottomEnd = 168, kTopEnd = 10, kInnerBottom = 26;
constexpr TRect kTail{188, 168, 233, 185};
constexpr const char* kSkin = "Bubble_Form";
constexpr const char* kIconPrefix = "icon_expre_";
// Another player whose id kind is one of these shows no bubble.
constexpr uint8_t kQuietKindA = 105, kQuietKindB = 106;

bool IsLead(char c) { return static_cast<uint8_t>(c) >= kFirstLead; }

actors::THuman* SpeechBubbleLocalPerson() {
  actors::THumManage* m = actors::HumManage();
  return m ? &m->LocalPlayer() : nullptr;
}

}  // namespace

// The number is the code's place in the list counted from 1, which leaves 0 free for no emoticon.
// Only the first two bytes of the text are compared.
int32_t EmoteAt(std::string_view text) {
  if (text.size() < 2) return 0;
  for (size_t i = 0; i < widgets::EmoticonCodes.size(); ++i)
    if (text.substr(0, 2) == widgets::EmoticonCodes[i]) return static_cast<int32_t>(i) + 1;
  return 0;
}

// Kind is the width beyond the basic 80 pixels and Arg the height beyond one line. A text of 11
// bytes is 88 wide and gets Kind 8. One of 45 bytes gets Kind 80, (45 + 19) / 20 = 3 lines and Arg
// 69 - 23 = 46.
TBubbleSize BubbleSizeOf(size_t len) {
  TBubbleSize size;
  if (len > static_cast<size_t>(kColumns)) {
    size.Kind = kBasicWidth;
    size.Lines = static_cast<int32_t>((len + kColumns - 1) / kColumns);
    size.Arg = static_cast<uint16_t>(kLineHeight * size.Lines - kLineHeight);
  } else if (len * kCharWidth > 72 && len * kCharWidth != static_cast<size_t>(kBasicWidth)) {
    size.Kind = static_cast<uint16_t>(len * kCharWidth - kBasicWidth);
  }
  return size;
}

// Returns exactly the asked number of lines, the last of them empty if the text runs out sooner.
// Text starting beyond the first 60 bytes is not shown.
std::vector<TBubbleLine> WrapBubbleText(std::string_view text, int32_t lines) {
  std::vector<TBubbleLine> out;
  const size_t len = text.size();
  size_t p = 0;  // shared by all lines, 0-based
  for (int32_t k = 0; k < lines; ++k) {
    TBubbleLine line;
    for (int32_t c = 1; p < len && p < static_cast<size_t>(kShownBytes) && c <= kColumns;) {
      if (IsLead(text[p]) && p + 1 < len) {
        // The character moves whole to the next line. One letter followed by ten Big5 characters
        // fills columns 1 to 19 with the letter and nine of them, and the tenth opens line two.
        if (c % kColumns == 0) break;  // does not fit on the last column
        line.Text.append(text.substr(p, 2));
        p += 2;
        c += 2;
      } else if (const int32_t icon = EmoteAt(text.substr(p)); icon != 0) {
        // The column counts from 1. The two blanks added to the text keep 16 pixels free, the
        // width of the icon drawn over them.
        line.Icons.push_back({icon, c});
        line.Text.append("  ");
        p += 2;
        c += 2;
      } else {
        line.Text.push_back(text[p]);
        ++p;
        ++c;
      }
    }
    out.push_back(std::move(line));
  }
  return out;
}

void TBasePlayer::SetBubbleText(const std::string& text, uint16_t colour) {
  // The old text goes first, so a line refused by the word list also takes down the bubble already
  // shown.
  BubbleText.clear();
  BubbleColour = colour;
  // The word list is asked only outside a fight; during one each line is accepted.
  if (!base::Service<seams::Fight>().InFight() && !base::Service<seams::MainForm>().PassesWordList(text)) return;
  BubbleText = text;
  BubbleTime = platform::GetClock().Now();
}

bool TBasePlayer::BubbleHidden() {
  if (BubbleText.empty()) {
    BubbleTime = 0;
    return true;
  }
  const uint16_t scene = LocalPlayerScene();
  if (gamedb::IsListedSceneUsable(scene, false, false)) {
    const actors::THuman* local = SpeechBubbleLocalPerson();
    // Without a local person the speaker is compared with himself, so this test hides nothing.
    const bool localSwims = local ? local->IsSwimming() : IsSwimming();
    // In these scenes a bubble shows only when the speaker and the local player are both swimming
    // or both not.
    if (IsSwimming() != localSwims) return true;
  }
  const uint8_t idKind = gamedb::StaffKindOf(Id);
  return Kind == 2 && (idKind == kQuietKindA || idKind == kQuietKindB);
}

void TBasePlayer::DrawBubble() {
  // Being hidden is tested before the age, so a bubble out of sight keeps its text while its time
  // runs on, and expires at the first draw that is not hidden.
  if (BubbleHidden()) return;
  BubbleKind = 0;
  BubbleArg = 0;
  BubbleValue = 0;
  if (base::MsElapsedSince(kBubbleLifeMs, BubbleTime)) {
    BubbleTime = 0;
    BubbleText.clear();
    return;
  }
  if (++BubbleFrameCount >= kIconFrameEvery) {
    BubbleFrameCount = 0;
    BubbleIconFrame = 1 - BubbleIconFrame;
  }
  const size_t len = BubbleText.size();
  const int32_t w = static_cast<int32_t>(std::min<size_t>(len * kCharWidth, kMaxWidth));
  const int32_t figureLeft = ScreenX - FigureWidth() / 2;
  // The text starts half its width left of the figure's left edge, moved 15 pixels right. With 5
  // bytes it begins 5 pixels left of that edge, and the bubble, 110 wide from 40 pixels left, has
  // the text in its middle.
  BubbleValue = figureLeft - w / 2 + kEdge;
  int32_t x0 = figureLeft - 40;
  const int32_t y0 = BubbleY - 10;
  const TBubbleSize size = BubbleSizeOf(len);
  // A widened bubble begins 15 pixels left of its text, the width of the skin's edge.
  if (size.Kind != 0) x0 = BubbleValue - kEdge;
  BubbleKind = size.Kind;
  BubbleArg = size.Arg;
  if (!pictures_) return;
  const int32_t skin = pictures_->GetPicIndex(kSkin);
  // Without the skin the text and the icons are still drawn.
  if (skin >= 0) {
    DrawBubbleTop(skin, x0, y0);
    DrawBubbleRightCorners(skin, x0, y0);
    DrawBubbleLeft(skin, x0, y0);
    DrawBubbleMiddle(skin, x0, y0);
    DrawBubbleRight(skin, x0, y0);
    DrawBubbleBottom(skin, x0, y0);
    DrawBubbleTail(skin, x0, y0);
  }
  const std::vector<TBubbleLine> lines = WrapBubbleText(BubbleText, size.Lines);
  // k counts from the bottom up, so the last line stands at BubbleY and earlier ones above it:
  // three lines lie 46, 23 and 0 pixels higher.
  for (int32_t k = size.Lines; k >= 1; --k) {
    const TBubbleLine& line = lines[static_cast<size_t>(size.Lines - k)];
    const int32_t y = BubbleY - kLineHeight * (k - 1);
    for (const TBubbleLine::Icon& icon : line.Icons) {
      const int32_t picture = pictures_->GetPicIndex(kIconPrefix + std::to_string(icon.Number));
      // A missing icon picture leaves just the two blanks in the text.
      if (picture < 0) continue;
      const int32_t top = kIconSize * BubbleIconFrame;
      pictures_->DrawClipped(picture, BubbleValue + kCharWidth * icon.Column - kCharWidth, y,
                             TRect{0, top, kIconSize, top + kIconSize}, 1, 0);
    }
    const int32_t bytes = static_cast<int32_t>(line.Text.size());
    // 16-pixel text: its bytes are the 8-pixel columns the icons and the
    // bubble's width count. Drawn every frame for five seconds: from the
    // line's kept picture.
    media::TextWriter.TextOutKept(BubbleValue, y, 0, BubbleColour, 0, kCharWidth * bytes, 12, line.Text);
  }
}

// The top edge is raised by BubbleArg, while the bottom row stays at y0 + 26: a bubble with more
// lines grows upwards.
void TBasePlayer::DrawBubbleTop(int32_t picture, int32_t x0, int32_t y0) {
  pictures_->DrawClipped(picture, x0, y0 - BubbleArg, TRect{0, 0, BubbleKind + kInner, kTopEnd}, 1, 0);
}

// The right column starts 95 + BubbleKind from x0, where the top, middle and bottom pieces end, so
// the pieces meet at any width.
void TBasePlayer::DrawBubbleRightCorners(int32_t picture, int32_t x0, int32_t y0) {
  const int32_t x = x0 + kInner + BubbleKind;
  pictures_->DrawClipped(picture, x, y0 - BubbleArg, TRect{kRightColumn, 0, kRightEnd, kTopEnd}, 1, 0);
  pictures_->DrawClipped(picture, x, y0 + kInnerBottom, TRect{kRightColumn, kBottomRow, kRightEnd, kBottomEnd}, 1, 0);
}

// The slice is BubbleArg + 16 high and always ends at y0 + 26, where the bottom row begins. With
// three lines BubbleArg is 46, and the slice runs from y0 - 36 for 62 pixels.
void TBasePlayer::DrawBubbleLeft(int32_t picture, int32_t x0, int32_t y0) {
  pictures_->DrawClipped(picture, x0, y0 - BubbleArg + kTopEnd, TRect{0, kTopEnd, kEdge, BubbleArg + kInnerBottom}, 1,
                         0);
}

// Starts after the 15 pixel left edge and is BubbleKind + 80 wide, which brings it up to the right
// column.
void TBasePlayer::DrawBubbleMiddle(int32_t picture, int32_t x0, int32_t y0) {
  pictures_->DrawClipped(picture, x0 + kEdge, y0 - BubbleArg + kTopEnd,
                         TRect{kEdge, kTopEnd, BubbleKind + kInner, BubbleArg + kInnerBottom}, 1, 0);
}

void TBasePlayer::DrawBubbleRight(int32_t picture, int32_t x0, int32_t y0) {
  pictures_->DrawClipped(picture, x0 + kInner + BubbleKind, y0 - BubbleArg + kTopEnd,
                         TRect{kRightColumn, kTopEnd, kRightEnd, BubbleArg + kInnerBottom}, 1, 0);
}

void TBasePlayer::DrawBubbleBottom(int32_t picture, int32_t x0, int32_t y0) {
  pictures_->DrawClipped(picture, x0, y0 + kInnerBottom, TRect{0, kBottomRow, BubbleKind + kInner, kBottomEnd}, 1, 0);
}

// Placed by the figure and not by x0, so the tail stays at the speaker however wide the bubble is.
// It overlaps the bottom row by 3 pixels and therefore has to be drawn after it.
void TBasePlayer::DrawBubbleTail(int32_t picture, int32_t /*x0*/, int32_t y0) {
  pictures_->DrawClipped(picture, ScreenX - FigureWidth() / 2 + 10, y0 + 33, kTail, 1, 0);
}

// Each of the four chat channels gets its own handler with the channel number captured by value,
// as the handler outlives the loop.
void RegisterBubbleMessages(net::TFConnect& connect) {
  for (int channel : {1, 2, 5, 6}) {
    connect.RegisterReceiver(net::MsgChat, channel, [channel](const net::BodyReader& body) {
      const net::ChatLine line = net::ChatLine::Decode(body);
      // One handler: the chat window shows the line, the speaker's bubble
      // floats it; a line the channel switches keep out, or the chat drops
      // (a black-listed speaker), floats nowhere either.
      seams::Chat& chat = base::Service<seams::Chat>();
      if (!chat.ReceivesLine(channel, static_cast<int32_t>(line.SpeakerId))) return;
      if (chat.DropsLine(static_cast<int32_t>(line.SpeakerId), line.Channel)) return;
      // The chat window gets the line before the speaker is looked up, so a line from someone not
      // in the scene is still listed there, only without a bubble.
      chat.AddTalkLine(static_cast<int32_t>(line.SpeakerId), line.ShownText(), line.Channel, 255);
      actors::THumManage* people = actors::HumManage();
      if (!people) return;
      const int32_t slot = people->FindPlayerSlot(static_cast<int32_t>(line.SpeakerId));
      if (auto* speaker = slot != 0 ? AsBasePlayer(people->Player(slot)) : nullptr)
        speaker->SetBubbleText(line.ShownText(), 0);
    });
  }
}

}  // namespace player
