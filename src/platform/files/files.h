#pragma once
// The program's file layer. Paths are the program's own Windows paths
// ("Data\\Item.Dat", "\\Data\\MissionList.dat", "user\\save12.dat"): backslash
// separated, matched case-insensitively, Big5-aware (a trail byte 0x5C is never a
// separator). The program directory is two roots: the read-only data root and the
// writable user root. Reads look in the user root first, then the data root;
// writes go to the user root only. A path that would leave its root (".." parts,
// drive letters, control bytes) is refused.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FolderNames;

class FileSystem {
 public:
  FileSystem(std::filesystem::path dataRoot, std::filesystem::path userRoot);

  const std::filesystem::path& DataRoot() const { return dataRoot_; }
  const std::filesystem::path& UserRoot() const { return userRoot_; }
  // A third root for the map caches: once set, the program paths under
  // "user\Map" are read and written in <cache root>\Map instead of the user
  // root. Empty (the default): they stay in the user root.
  void SetCacheRoot(std::filesystem::path cacheRoot) { cacheRoot_ = std::move(cacheRoot); }

  // The existing file or folder a program path names, user root first; nullopt
  // when there is none or the path is refused.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;
  // Where a write to the program path goes (in the user root), existing parts
  // matched case-insensitively; nullopt when the path is refused.
  std::optional<std::filesystem::path> ResolveForWrite(std::string_view path) const;

  bool Exists(std::string_view path) const;
  bool DirExists(std::string_view path) const;
  std::optional<uint64_t> Size(std::string_view path) const;
  std::optional<std::vector<uint8_t>> ReadAll(std::string_view path) const;
  // The first bytes of a file (at most maxBytes) and its whole size, for a
  // reader that needs only a header; nullopt as for ReadAll.
  struct Head {
    std::vector<uint8_t> Bytes;
    uint64_t Size = 0;
  };
  std::optional<Head> ReadHead(std::string_view path, size_t maxBytes) const;
  // What a head read into a caller's buffer took: its first Bytes bytes, and
  // the file's size.
  struct HeadRead {
    size_t Bytes = 0;
    uint64_t Size = 0;
  };
  // As ReadHead with the buffer's size, into the buffer.
  std::optional<HeadRead> ReadHeadInto(std::string_view path, std::span<uint8_t> into) const;
  // A file of the user root only (the data root is never looked at), at most
  // its first maxBytes bytes; nullopt when it is not there or not readable.
  std::optional<std::vector<uint8_t>> ReadUserFile(std::string_view path, uint64_t maxBytes) const;
  // Written to a temporary name and renamed, owner-only permissions; missing
  // folders are made.
  bool WriteAll(std::string_view path, std::span<const uint8_t> bytes);
  // All or nothing: on a short write the file is cut back to its size before
  // the call and false is answered.
  bool Append(std::string_view path, std::span<const uint8_t> bytes);
  bool Delete(std::string_view path);
  bool MakeDir(std::string_view path);
  bool RemoveDir(std::string_view path);
  // Names (not paths) in the folder, merged from both roots, in name order.
  std::vector<std::string> List(std::string_view folder) const;

  // Reads of many files of one folder, one after another: the folder is found
  // once in each root and each file opened by its name within it, the user
  // root's first as for every read. A file spelled as on disk is opened
  // directly; other spellings are matched against what the folders held when
  // the reader first looked (a file that appears later in the user root, or
  // under another spelling, is seen by the next reader).
  class FolderReader {
   public:
    FolderReader(FolderReader&& other) noexcept;
    FolderReader& operator=(FolderReader&&) = delete;
    ~FolderReader();
    // As FileSystem::ReadAll and ReadHead of the folder's path + name.
    std::optional<std::vector<uint8_t>> ReadAll(std::string_view name) const;
    std::optional<Head> ReadHead(std::string_view name, size_t maxBytes) const;
    // As ReadHead with the buffer's size, into the buffer: a folder of many
    // heads is read without a buffer of its own for each.
    std::optional<HeadRead> ReadHeadInto(std::string_view name, std::span<uint8_t> into) const;
    // A read-only descriptor of the file ReadAll would read, which the caller
    // closes; -1 when there is none.
    int OpenFile(std::string_view name) const;
    // The folder's program path, and the file system it reads.
    const std::string& Folder() const { return folder_; }
    const FileSystem& Files() const { return files_; }

   private:
    friend class FileSystem;
    FolderReader(const FileSystem& files, std::string_view folder);
    bool IsPlainName(std::string_view name) const;
    int OpenPlain(std::string_view name) const;
    int OpenListed(std::string_view name) const;

    const FileSystem& files_;
    std::string folder_;   // the program path
    bool whole_ = false;   // every read takes the whole path
    std::string userDir_;  // native; empty when the user root lacks the folder
    std::shared_ptr<const FolderNames> userNames_;
    std::string dataDir_;  // native; empty when the data root lacks the folder
    int dataFd_ = -1;
    // The data folder's names, taken at the first name not spelled as on disk.
    mutable std::shared_ptr<const FolderNames> dataNames_;
    mutable bool dataListed_ = false;
  };
  FolderReader ReadFolder(std::string_view folder) const { return FolderReader(*this, folder); }

 private:
  // A read-only descriptor of the file Resolve would find; -1 when none.
  int OpenForRead(std::string_view path) const;
  // The writable root the parts of a program path belong to: the cache root
  // for "user\Map..." when one is set (the leading "user" part dropped from
  // `parts`), else the user root.
  const std::filesystem::path& WritableRoot(std::vector<std::string>& parts) const;
  const std::filesystem::path& WritableRootOf(std::string_view path) const;

  std::filesystem::path dataRoot_;
  std::filesystem::path userRoot_;
  std::filesystem::path cacheRoot_;
};

// A whole file of the native file system, written as the program writes every
// file: to a temporary name in the same folder (owner-only), flushed, then
// renamed over the target, so a crash or a full disk leaves the old file or the
// new one and never a part or an empty one. The folder must exist.
bool WriteFileReplacing(const std::filesystem::path& target, std::span<const uint8_t> bytes);

// Splits a program path on its separators, reading Big5 double-byte characters
// whole; nullopt when a part is refused ("..", a drive letter, control bytes).
std::optional<std::vector<std::string>> SplitProgramPath(std::string_view path);

}  // namespace platform
