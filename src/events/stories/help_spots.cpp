/*
 * Turns the text of the help spots file into a flat array, one number per line. LoadHelpSpots
 * fetches the bytes, and ParseHelpSpots pulls the numbers in order through TLines, copying each
 * record's head values into every spot of that record. Contains then tests a point against one
 * stored spot.
 */
#include "events/stories/help_spots.h"

#include <string>

#include "base/fault.h"
#include "base/semantics.h"
#include "platform/files/files.h"
#include "platform/system/log.h"

namespace events {

namespace {

// A cursor over borrowed text, which must outlive it. It counts lines from 1 for the fault
// messages.
class TLines {
 public:
  explicit TLines(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Only blank lines are left (a file ending in newlines holds no record more).
  bool OnlyBlanksLeft() const { return AtEnd() || text_.find_first_not_of(" \t\r\n", pos_) == std::string_view::npos; }
  // The next line as a number within [lo, hi]; RangeFault otherwise.
  int32_t Next(int64_t lo, int64_t hi, const char* what) {
    if (AtEnd()) throw RangeFault(std::string("CgEve.dat: the file ends before the ") + what);
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(pos_, end - pos_);
    // After a last line without a newline this is one past the size, which AtEnd still takes as
    // the end.
    pos_ = end + 1;
    ++line_;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    const int32_t value = base::StrToInt(line);
    if (value < lo || value > hi)
      throw RangeFault("CgEve.dat line " + std::to_string(line_) + ": " + what + " " + std::to_string(value) +
                       " out of range");
    return value;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 0;
};

constexpr int64_t kI32Lo = INT32_MIN, kI32Hi = INT32_MAX;

}  // namespace

bool T_CgEve::Contains(uint16_t x, uint16_t y) const {
  // The sums are made in 64 bits, so they cannot overflow. The edges are outside: X = 68 and Width
  // = 10 accept 69 to 77, and a width of 0 or 1 accepts nothing.
  return X < x && x < X + int64_t{Width} && Y < y && y < Y + int64_t{Height};
}

int ParseHelpSpots(std::string_view text, THotSpots& spots) {
  TLines in(text);
  int filled = 0;
  try {
    while (!in.OnlyBlanksLeft()) {
      T_CgEve head;
      head.Key = static_cast<uint16_t>(in.Next(0, 65535, "scene key"));
      head.Page = static_cast<uint8_t>(in.Next(0, 255, "page"));
      head.MarkerX = in.Next(kI32Lo, kI32Hi, "marker x");
      head.MarkerY = in.Next(kI32Lo, kI32Hi, "marker y");
      head.LinkKind = in.Next(kI32Lo, kI32Hi, "link kind");
      head.LinkIndex = in.Next(kI32Lo, kI32Hi, "link index");
      const int32_t count = in.Next(0, kI32Hi, "spot count");
      for (int32_t k = 0; k < count; ++k) {
        // Tested before the next spot is read, so a file with exactly 600 spots gives no warning.
        if (filled == kHelpSpotSlots) {
          platform::LogWarning("CgEve.dat: more than " + std::to_string(kHelpSpotSlots) + " spots; the rest is left");
          return filled;
        }
        T_CgEve spot = head;
        // Picture pixels become screen pixels: 100 in the file is stored as 68. The raised lower
        // limit keeps the subtraction within 32 bits.
        spot.X = static_cast<int32_t>(in.Next(kI32Lo + kHelpShiftX, kI32Hi, "x") - kHelpShiftX);
        spot.Y = static_cast<int32_t>(in.Next(kI32Lo + kHelpShiftY, kI32Hi, "y") - kHelpShiftY);
        spot.Width = static_cast<uint16_t>(in.Next(0, 65535, "width"));
        spot.Height = static_cast<uint16_t>(in.Next(0, 65535, "height"));
        spot.Code = static_cast<uint8_t>(in.Next(0, 255, "code"));
        // Stored only once all five lines were read, so a fault halfway leaves no partial spot.
        spots[static_cast<size_t>(++filled)] = spot;
      }
    }
  } catch (const RangeFault& fault) {
    platform::LogWarning(std::string(fault.what()) + "; the spots read before it are kept");
  }
  // Slots past this number are not cleared and keep what the caller had in them.
  return filled;
}

int LoadHelpSpots(const platform::FileSystem& files, THotSpots& spots) {
  const auto bytes = files.ReadAll(kHelpSpotsPath);
  if (!bytes) return 0;
  return ParseHelpSpots(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), spots);
}

}  // namespace events
