#pragma once
// The automatic-play settings files of a character, kept in the user folder
// only: adv<N>.asd holds the per-role battle plans (a version word and eleven
// 68-byte blocks), sd<N>.asd the remote-play options and the two-role plans
// as 72 masked items. N is the character id XOR the connection file's mask,
// so every per-character file of the program is numbered alike.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fight/autoplay/auto_play_file_layout.h"
#include "player/player.h"

namespace fight {

// The decimal text of id XOR the connection file's mask.
std::string AutoPlayFileNumber(int32_t id);
std::string AdvFileName(int32_t id);
std::string SdFileName(int32_t id);

// ---- adv<N>.asd
// Block 0 the player's record, block k the partner with number k; PartnerId
// is written from each record.
std::vector<uint8_t> EncodeAdvFile(const std::array<player::RecAutoFightSet, kAdvBlocks>& blocks);
struct TAdvFile {
  uint16_t Version = 0;
  std::array<player::RecAutoFightSet, kAdvBlocks> Blocks{};
};
// At most the first 750 bytes; missing bytes read as zeros.
TAdvFile DecodeAdvFile(std::span<const uint8_t> bytes);

// ---- sd<N>.asd
struct TSdSettings {
  uint16_t Version = kSdVersion;
  std::array<uint8_t, 12> Options{};                  // 1..11, 0 or 1
  std::array<int32_t, 10> Values{};                   // 1..9: the editors' numbers
  std::array<int32_t, 6> ThrowIds{};                  // 1..5, 0 an empty unit
  std::array<player::RecAutoFightSetPlus, 2> Plus{};  // the player's, then the partners'
  bool operator==(const TSdSettings&) const = default;
};
std::vector<uint8_t> EncodeSdFile(const TSdSettings& settings);

struct TSdRead {
  int32_t Items = 0;      // items applied to the settings
  bool Complete = false;  // all 72 items read and checked
  std::string Fault;      // why the read stopped early; empty when complete
};
// Applies the items to `into` in file order and stops at the first item that
// is missing, runs past the end, has a length other than its form's (2 for a
// word, 4 for a long) or stores more than 255 in a byte field. A version other
// than 3007 stops after item 0. A file above 360 bytes is refused whole.
TSdRead DecodeSdFile(std::span<const uint8_t> bytes, TSdSettings& into);

// The sd items alone, for the test kit and the fuzz target: each value in the
// given width (2 or 4), masked.
struct TSdItem {
  uint8_t Length = 4;
  uint32_t Value = 0;
};
std::vector<uint8_t> EncodeSdItems(std::span<const TSdItem> items);

}  // namespace fight
