#pragma once
// The event package "Data\Eve.Emg": a 12-byte header with the entry count, an
// index of (scene key, offset, length) entries, the scene event members, and
// the scene-name table behind the last index entry's member. The package stays
// open; a member is read on demand.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "events/package/scene_names.h"

namespace platform {
class FileSystem;
class ReadOnlyFile;
}  // namespace platform

namespace events {

inline constexpr char kEventPackagePath[] = "Data\\Eve.Emg";
inline constexpr int kEventPackageHeaderBytes = 12, kEventPackageEntryBytes = 12;

struct TEventPackageEntry {
  std::string KeyText;  // the decimal text of the u16 scene key
  int32_t Offset = 0;   // from the start of the file
  int32_t Length = 0;
};

class TEventPackage {
 public:
  TEventPackage();
  ~TEventPackage();
  TEventPackage(const TEventPackage&) = delete;
  TEventPackage& operator=(const TEventPackage&) = delete;

  // TEventManage.OpenEventPackage: opens the package, reads the header, the
  // index and the scene-name table. A missing file or an empty index shows
  // its message box and answers false. The package is found through the file
  // roots like every other data file: the program runs in its own folder, so
  // the working folder and the program's folder are one.
  bool OpenEventPackage(const platform::FileSystem& files);

  bool IsOpen() const;
  // Entry i-1's key text at position i-1, in index order.
  const std::vector<std::string>& KeyList() const { return keys_; }
  // Entries 1..N; entry 0 stays empty.
  const std::vector<TEventPackageEntry>& Entries() const { return entries_; }
  int EntryCount() const { return entries_.empty() ? 0 : static_cast<int>(entries_.size()) - 1; }

  // The entry of the first key text in the key list that matches; 0 none.
  int EntryOfKey(std::string_view keyText) const;
  // The member bytes of entry 1..N. Raises RangeFault when the package is not
  // open, the entry does not exist, or its offset and length leave the file.
  std::vector<uint8_t> ReadMember(int entry) const;

  const TSceneNameTable& SceneNames() const { return names_; }
  // The scene change takes its place name from the scene table, so the
  // program itself has no caller of this lookup.
  TSceneNameRow LookupSceneName(uint16_t id, uint8_t kind) const { return names_.LookupSceneName(id, kind); }

 private:
  void Close();

  std::unique_ptr<platform::ReadOnlyFile> file_;
  std::vector<std::string> keys_;
  std::vector<TEventPackageEntry> entries_;
  TSceneNameTable names_;
};

// The message boxes of opening the package (Big5).
std::string MissingPackageMessage();
std::string EmptyPackageMessage();

}  // namespace events
