#pragma once
// The record written beside each screenshot: who took it, where, when, from
// which address, which other players were present, and sums over the
// picture's pixels. Saved as "photo\<stamp>.bft", every byte scrambled with
// one fixed value. The scrambling only keeps the bytes from being read at a
// glance; it protects nothing.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace media {

// The byte every record byte is XORed with; readers of the records share it.
inline constexpr uint8_t kCheckBmpKey = 0x6B;
inline constexpr size_t kCheckBmpFileSize = 18096;
inline constexpr int32_t kCheckBmpSavedPlayers = 1501;  // entries 0..1500

struct TCheckBmpPlayer {
  uint32_t Id = 0, X = 0, Y = 0;
};

class Twv_CheckBmp {
 public:
  // The 18,096 plain bytes of the file, before scrambling.
  std::vector<uint8_t> Layout() const;
  // Writes the scrambled record to the program path (in the user directory,
  // through a temporary name); false, with a log line, when it cannot.
  // Also known as Twv_CheckBmp.SaveTo.
  bool SaveScrambled(platform::FileSystem& Files, std::string_view FileName) const;

  uint32_t PlayerId = 0;
  uint16_t Scene = 0;
  uint32_t PlayerX = 0, PlayerY = 0;
  std::string Address;  // at most 20 bytes kept
  std::string Stamp;    // "mmddhhnnss", at most 15 bytes kept
  std::array<uint32_t, 5> Sums{};
  int32_t Count = 0;
  // Entry 0 is never used; entries 1..Count are the other players.
  std::array<TCheckBmpPlayer, 3009> Players{};
};

// XOR with the key, in place; twice gives the plain bytes back.
void ScrambleCheckBmp(std::vector<uint8_t>& Bytes);

// The record's five sums over a picture given top row first, three bytes a
// pixel in file order (blue, green, red): red, green and blue, then the two
// masked sums, which take each channel forced to a parity that alternates
// from pixel to pixel and count only chosen rows among 0..167.
std::array<uint32_t, 5> CheckBmpSums(int32_t Width, int32_t Height, std::span<const uint8_t> Bgr);

// The picture file is a 24-bit BMP whose sums are the ones the scrambled
// record holds (the second masked sum twice). The one check the operator's
// side makes; it shares the key and the masks with the writer.
bool VerifyCheckBmp(std::span<const uint8_t> BmpFile, std::span<const uint8_t> RecordFile);

}  // namespace media
