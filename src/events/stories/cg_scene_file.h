#pragma once
// Picture-story scenes: the package "Data\CGEve.cmg" (a 12-byte header with
// the entry count, then entries of i32 key, offset and length) and one member
// in memory (TCGScene): the clickable lumps, the head list run when the scene
// opens, the events and the interactions, the last two in the records of the
// scene event files.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "events/package/eve_file.h"

namespace platform {
class FileSystem;
class ReadOnlyFile;
}  // namespace platform

namespace events {

inline constexpr char kCGPackagePath[] = "Data\\CGEve.cmg";
inline constexpr char kCGFallbackScene[] = "12003";
inline constexpr uint16_t kCGFileVersion = 3;
inline constexpr int kCGSlots = 50, kCGMaxEventList = 10, kCGNameChars = 10;

// The head lumps and the head list share.
struct TCGVender {
  uint16_t Index = 0;
  int32_t X = 0, Y = 0;  // screen pixels (lumps only)
  TEveName Name{};
  uint8_t EventCount = 0;
  std::array<uint8_t, kCGMaxEventList + 1> EventIndex{};  // slots 1..EventCount
};

struct THeadContain : TCGVender {};

struct TLump : TCGVender {
  int32_t X2 = 0, Y2 = 0;  // the opposite corner
};

struct TCGScene {
  std::string SceneName;  // at most 10 characters
  uint16_t Version = 0;
  TEveTable<TLump, kCGSlots> Lumps;  // Count is LumpCount
  TEveTable<TEveData, kCGSlots> Eves;
  THeadContain Head;
  TItrMng Interacts;

  // The lump under a screen point: X < x < X2 + 20 and Y < y < Y2 + 20; the
  // first of the first LumpCount filled slots wins; 0 none.
  int LumpAt(int32_t x, int32_t y) const;
};

// Parses a member into the scene. On failure the message boxes are shown in
// order and what was read stays in the scene.
bool ReadCGScene(std::span<const uint8_t> member, TCGScene& scene);

struct TCGPackageEntry {
  int32_t Key = 0, Offset = 0, Length = 0;
};

class TCGPackage {
 public:
  TCGPackage();
  ~TCGPackage();
  TCGPackage(const TCGPackage&) = delete;
  TCGPackage& operator=(const TCGPackage&) = delete;

  // Opens the package under the data root and reads its index. A missing file
  // leaves no package; an index the file cannot hold raises RangeFault.
  void Open(const platform::FileSystem& files);
  bool IsOpen() const;
  // Entry i-1's key as decimal text, in index order.
  const std::vector<std::string>& KeyList() const { return keys_; }
  // The entry 1..N of the first key text that matches; 0 none.
  int EntryOfKey(std::string_view keyText) const;
  // The member bytes of an entry; RangeFault when it lies outside the file.
  std::vector<uint8_t> ReadMember(int entry) const;

 private:
  std::unique_ptr<platform::ReadOnlyFile> file_;
  std::vector<std::string> keys_;
  std::vector<TCGPackageEntry> entries_;  // slot 0 empty
};

// The texts the reader and the loader show (Big5).
std::string CGVersionMessage(uint16_t version);
std::string CGNotFoundMessage(std::string_view number);
inline constexpr char kCGOpenErrorMessage[] = "Open CGEveMrg Error!!";

}  // namespace events
