#pragma once
// The small tag markup of message texts: "#X" opens a range and "/#X" closes
// it, X one of B R S P N E G F (either case). Parsing strips the tags, keeps
// the ranges in the stripped text and makes the insertions (player name, line
// break, organisation name).
//
// Markup belongs to the feature's own template. A value from outside (a
// player name, a server text) is put into a template only through
// EscapeMarkup, so it can neither open a tag nor break the text into lines.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace widgets {

enum TMarkupKind : uint8_t {
  mkNone = 0,   // empty slot: ends the table
  mkBold = 1,   // B
  mkRed = 2,    // R
  mkSound = 3,  // S: seven bytes of sound name follow the letter
  mkPlain = 4,  // P
  mkName = 5,   // N: the local player's name is inserted
  mkBreak = 6,  // E: a line break is inserted
  mkGuild = 7,  // G: the organisation holding the city is inserted
  mkFace1 = 8,  // F: faces 1..16 are kinds 8..23
  mkFace16 = 23,
};

struct TMarkupRec {
  int32_t TagLen = 0;  // opening tag: 9 for S, 3 or 4 for a face with digits, else 2
  int32_t EndLen = 0;  // closing tag: 3
  uint8_t Kind = mkNone;
  int32_t StartPos = 0;  // 1-based first byte of the range in the stripped text
  int32_t EndPos = 0;    // 1-based byte just after the range
  std::string Sound;     // S: the seven name bytes
};

inline constexpr int32_t kMarkupSlots = 10;
using TMarkupTable = std::array<TMarkupRec, kMarkupSlots>;

// What the insertions put in; CastleHolder empty means no organisation holds
// the city, and a G pair then replaces the whole text by the system's line.
struct TMarkupValues {
  std::string PlayerName;
  std::string CastleHolder;
};

// Fills Markup (at most ten pairs, in the order of their opening tags) and
// answers the text without its tags, insertions made. A tag whose closing tag
// does not follow is no tag.
std::string ParseMarkup(std::string_view Text, TMarkupTable& Markup, const TMarkupValues& Values);

// An outside value made safe to put into a marked-up text: "#" becomes the
// full-width number sign, control bytes become blanks, a lead byte left
// dangling at the end is dropped. Double-byte characters stay whole.
std::string EscapeMarkup(std::string_view Value);

// A sound tag names a file only by a short plain name (letters, digits,
// underscores), which cannot leave the sound folder.
bool PlainSoundName(std::string_view Name);

}  // namespace widgets
