#pragma once
// The speech bubble over a player-like person: its size from the text, the
// lines it wraps into with the emote icons in place of their codes, and the
// received chat lines that put a bubble over their speaker.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace net {
class TFConnect;
}

namespace player {

inline constexpr uint32_t kBubbleLifeMs = 5000;

// The bubble's measures for a text of len bytes: BubbleKind (extra width
// beyond the basic 80 px), BubbleArg (extra height, 23 px a line beyond the
// first) and the line count.
struct TBubbleSize {
  uint16_t Kind = 0, Arg = 0;
  int32_t Lines = 1;
};
TBubbleSize BubbleSizeOf(size_t len);

// One wrapped line: its text (emote codes replaced by two blanks) and the
// emote icons 1..30 with the column 1..20 each starts at.
struct TBubbleLine {
  std::string Text;
  struct Icon {
    int32_t Number = 0, Column = 0;
  };
  std::vector<Icon> Icons;
};
// Collects `lines` lines of at most 20 columns from the text, showing at
// most its first 60 bytes; a double-byte character never starts on column 20.
std::vector<TBubbleLine> WrapBubbleText(std::string_view text, int32_t lines);

// The emote icon 1..30 of the two bytes at the start of the text; 0 when they
// are no emote code.
int32_t EmoteAt(std::string_view text);

// The all-area, light, team and organisation lines (2/1, 2/2, 2/5, 2/6) put
// the line over a speaker in view.
void RegisterBubbleMessages(net::TFConnect& connect);

}  // namespace player
