#include "platform/files/files.h"

#include "platform/files/folder_listings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool FilesIsBig5Lead(uint8_t c) { return c >= 0x81 && c <= 0xFE; }
bool IsSeparator(uint8_t c) { return c == '\\' || c == '/'; }

bool IsRefusedPart(std::string_view part) {
  if (part == "." || part == "..") return true;
  // ':' can only be a drive letter or a stream name; neither may reach the disk.
  return part.find(':') != std::string_view::npos;
}

// The entry of `dir` whose name matches `part`: the exact name when present, else
// the first case-insensitive match in name order.
std::optional<std::string> MatchEntry(const fs::path& dir, const std::string& part) {
  std::error_code ec;
  if (fs::symlink_status(dir / part, ec).type() != fs::file_type::not_found && !ec) return part;
  return FindFoldedName(dir, FoldName(part));
}

// Walks `parts` down from `root`, matching each case-insensitively. With
// `allowMissing`, parts that do not exist yet are kept as written.
std::optional<fs::path> Walk(const fs::path& root, const std::vector<std::string>& parts, bool allowMissing) {
  // Most names are written as they are on disk: one look-up of the whole path
  // answers what the walk below would, since each part matches itself first.
  fs::path exact = root;
  for (const std::string& part : parts) exact /= part;
  std::error_code ec;
  if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
  fs::path at = root;
  bool missing = false;
  for (const std::string& part : parts) {
    std::optional<std::string> found;
    if (!missing) found = MatchEntry(at, part);
    if (!found) {
      if (!allowMissing) return std::nullopt;
      missing = true;
      found = part;
    }
    at /= *found;
  }
  return at;
}

// `root` and `parts` joined with '/' as one native string: cheaper than
// growing a path part by part, and the same path, since no part holds a
// separator.
std::string Joined(const fs::path& root, const std::vector<std::string>& parts) {
  std::string at = root.native();
  for (const std::string& part : parts) {
    if (!at.empty() && at.back() != '/') at += '/';
    at += part;
  }
  return at;
}

// Walks `parts` down from `root` through the kept folder listings: one stat per
// folder reached, none for a part that is missing, so a miss in the user root
// (where most reads look first) costs one call. A folder that cannot be listed
// is walked by stat as before.
std::optional<fs::path> WalkListed(const fs::path& root, const std::vector<std::string>& parts) {
  if (parts.empty()) return Walk(root, parts, false);
  std::string at = root.native();
  for (const std::string& part : parts) {
    const std::optional<std::optional<std::string>> found = MatchListedName(at, part);
    if (!found) return Walk(root, parts, false);
    if (!*found) return std::nullopt;
    if (at.back() != '/') at += '/';
    at += **found;
  }
  return fs::path(std::move(at));
}

// Opens `parts` under `root` with `flags` as Resolve finds it: the exact
// spelling first (one call for a name spelled as on disk), else another
// letter case from the listings. An entry there by its exact name that cannot
// be opened (a broken link) is not replaced by another spelling. `at` gets
// the native path opened; -1 when none.
int OpenExactOrListed(const fs::path& root, const std::vector<std::string>& parts, int flags, std::string& at) {
  at = Joined(root, parts);
  const int fd = ::open(at.c_str(), flags | O_CLOEXEC);
  if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) return fd;
  struct stat st {};
  if (::lstat(at.c_str(), &st) == 0) return -1;
  const auto found = WalkListed(root, parts);
  if (!found) return -1;
  at = found->native();
  return ::open(at.c_str(), flags | O_CLOEXEC);
}

// Creates every missing folder from `root` down to `dir`, owner-only.
bool MakeFolders(const fs::path& root, const fs::path& dir) {
  std::error_code ec;
  fs::path at = root;
  for (const fs::path& part : dir.lexically_relative(root)) {
    if (part == ".") continue;
    at /= part;
    if (fs::is_directory(at, ec)) continue;
    if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (!fs::is_directory(at, ec)) return false;
  }
  return true;
}

bool WriteFd(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// read() that retries an interrupted call; -1 on an error.
ssize_t ReadSome(int fd, uint8_t* into, size_t want) {
  for (;;) {
    const ssize_t n = ::read(fd, into, want);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// The buffer is sized from the file once and filled through a small chunk
// that stays in the cache: a buffer sized up front would be zeroed first,
// writing every byte twice. A file that changes size while it is read still
// comes back whole, as it was read. The descriptor is closed.
std::optional<std::vector<uint8_t>> ReadFile(int fd) {
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::vector<uint8_t>> result;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[64 * 1024];
    ssize_t n = 0;
    while ((n = ReadSome(fd, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    if (n == 0) result = std::move(bytes);
  }
  ::close(fd);
  return result;
}

// At most maxBytes from the start of a regular file, into the buffer
// `into(want)` gives for the bytes it may take; the bytes read and the file's
// size. The descriptor is closed.
template <class Into>
std::optional<FileSystem::HeadRead> ReadFileHeadWith(int fd, size_t maxBytes, Into into) {
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<FileSystem::HeadRead> result;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), maxBytes));
    uint8_t* const bytes = into(want);
    size_t have = 0;
    ssize_t n = 1;
    while (have < want && (n = ReadSome(fd, bytes + have, want - have)) > 0) have += static_cast<size_t>(n);
    // A file cut while it is read is as long as what was read.
    if (n >= 0) result = FileSystem::HeadRead{have, have < want ? have : static_cast<uint64_t>(st.st_size)};
  }
  ::close(fd);
  return result;
}

std::optional<FileSystem::Head> ReadFileHead(int fd, size_t maxBytes) {
  FileSystem::Head head;
  const auto read = ReadFileHeadWith(fd, maxBytes, [&](size_t want) {
    head.Bytes.resize(want);
    return head.Bytes.data();
  });
  if (!read) return std::nullopt;
  head.Bytes.resize(read->Bytes);
  head.Size = read->Size;
  return head;
}

}  // namespace

std::optional<std::vector<std::string>> SplitProgramPath(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  auto flush = [&]() {
    if (IsRefusedPart(part)) return false;
    if (!part.empty()) parts.push_back(std::move(part));
    part.clear();
    return true;
  };
  for (size_t i = 0; i < path.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(path[i]);
    if (FilesIsBig5Lead(c)) {
      if (i + 1 >= path.size()) return std::nullopt;  // a lead byte with no trail
      uint8_t trail = static_cast<uint8_t>(path[i + 1]);
      if (trail < 0x40 || trail == 0x7F) return std::nullopt;  // not a trail: a control byte or '/'-like
      part += path[i];
      part += path[++i];
    } else if (c < 0x20 || c == 0x7F) {
      return std::nullopt;
    } else if (IsSeparator(c)) {
      if (!flush()) return std::nullopt;
    } else {
      part += static_cast<char>(c);
    }
  }
  if (!flush()) return std::nullopt;
  return parts;
}

FileSystem::FileSystem(fs::path dataRoot, fs::path userRoot)
    : dataRoot_(std::move(dataRoot)), userRoot_(std::move(userRoot)) {}

const fs::path& FileSystem::WritableRoot(std::vector<std::string>& parts) const {
  if (cacheRoot_.empty() || parts.size() < 2 || FoldName(parts[0]) != FoldName("user") ||
      FoldName(parts[1]) != FoldName("Map"))
    return userRoot_;
  parts.erase(parts.begin());
  return cacheRoot_;
}

const fs::path& FileSystem::WritableRootOf(std::string_view path) const {
  auto parts = SplitProgramPath(path);
  return parts ? WritableRoot(*parts) : userRoot_;
}

std::optional<fs::path> FileSystem::Resolve(std::string_view path) const {
  auto parts = SplitProgramPath(path);
  if (!parts) return std::nullopt;
  // The user root mostly lacks the file: its listings answer a miss at the
  // first missing folder. The data root mostly has it: one stat of the whole
  // path answers, and the listings only a name of another letter case.
  {
    std::vector<std::string> own = *parts;
    const fs::path& root = WritableRoot(own);
    if (!root.empty()) {
      if (auto found = WalkListed(root, own)) return found;
    }
  }
  if (dataRoot_.empty()) return std::nullopt;
  std::string exact = Joined(dataRoot_, *parts);
  struct stat st {};
  if (::lstat(exact.c_str(), &st) == 0) return fs::path(std::move(exact));
  return WalkListed(dataRoot_, *parts);
}

std::optional<fs::path> FileSystem::ResolveForWrite(std::string_view path) const {
  auto parts = SplitProgramPath(path);
  if (!parts || parts->empty()) return std::nullopt;
  const fs::path& root = WritableRoot(*parts);
  if (root.empty()) return std::nullopt;
  return Walk(root, *parts, true);
}

bool FileSystem::Exists(std::string_view path) const {
  std::error_code ec;
  auto found = Resolve(path);
  return found && fs::is_regular_file(*found, ec);
}

bool FileSystem::DirExists(std::string_view path) const {
  std::error_code ec;
  auto found = Resolve(path);
  return found && fs::is_directory(*found, ec);
}

std::optional<uint64_t> FileSystem::Size(std::string_view path) const {
  std::error_code ec;
  auto found = Resolve(path);
  if (!found || !fs::is_regular_file(*found, ec)) return std::nullopt;
  uint64_t size = fs::file_size(*found, ec);
  if (ec) return std::nullopt;
  return size;
}

// Resolve's search, with the data root's file opened at once instead of
// looked at first: a read of a data file spelled as on disk costs the open
// alone. The reader refuses what is not a regular file, so no stat is made.
int FileSystem::OpenForRead(std::string_view path) const {
  const auto parts = SplitProgramPath(path);
  if (!parts) return -1;
  {
    std::vector<std::string> own = *parts;
    const fs::path& root = WritableRoot(own);
    if (!root.empty()) {
      if (auto found = WalkListed(root, own)) return ::open(found->c_str(), O_RDONLY | O_CLOEXEC);
    }
  }
  if (dataRoot_.empty()) return -1;
  std::string at;
  return OpenExactOrListed(dataRoot_, *parts, O_RDONLY, at);
}

std::optional<std::vector<uint8_t>> FileSystem::ReadAll(std::string_view path) const {
  return ReadFile(OpenForRead(path));
}

std::optional<FileSystem::Head> FileSystem::ReadHead(std::string_view path, size_t maxBytes) const {
  return ReadFileHead(OpenForRead(path), maxBytes);
}

std::optional<FileSystem::HeadRead> FileSystem::ReadHeadInto(std::string_view path, std::span<uint8_t> into) const {
  return ReadFileHeadWith(OpenForRead(path), into.size(), [&](size_t) { return into.data(); });
}

std::optional<std::vector<uint8_t>> FileSystem::ReadUserFile(std::string_view path, uint64_t maxBytes) const {
  auto parts = SplitProgramPath(path);
  if (!parts || parts->empty()) return std::nullopt;
  const fs::path& root = WritableRoot(*parts);
  if (root.empty()) return std::nullopt;
  auto found = Walk(root, *parts, false);
  std::error_code ec;
  if (!found || !fs::is_regular_file(*found, ec)) return std::nullopt;
  const int fd = ::open(found->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uint64_t>(maxBytes, 64 * 1024 * 1024)));
  size_t have = 0;
  ssize_t n = 1;
  while (have < bytes.size() && (n = ReadSome(fd, bytes.data() + have, bytes.size() - have)) > 0)
    have += static_cast<size_t>(n);
  ::close(fd);
  if (n < 0) return std::nullopt;
  bytes.resize(have);
  return bytes;
}

bool FileSystem::WriteAll(std::string_view path, std::span<const uint8_t> bytes) {
  auto target = ResolveForWrite(path);
  if (!target || !MakeFolders(WritableRootOf(path), target->parent_path())) return false;
  std::error_code ec;
  if (fs::is_directory(*target, ec)) return false;
  return WriteFileReplacing(*target, bytes);
}

bool WriteFileReplacing(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  // Written beside the target and renamed over it, so a crash leaves either the
  // old file or the new one, never half of one.
  std::string hidden = ".";  // appended, not concatenated: GCC 12 warns falsely on "." + string
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  std::string temp = (target.parent_path() / hidden).string();
  int fd = ::mkstemp(temp.data());  // created 0600
  if (fd < 0) return false;
  bool ok = WriteFd(fd, bytes) && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), target.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

bool FileSystem::Append(std::string_view path, std::span<const uint8_t> bytes) {
  auto target = ResolveForWrite(path);
  if (!target) return false;
  int fd = ::open(target->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno != ENOENT || !MakeFolders(WritableRootOf(path), target->parent_path())) return false;
    // Appending to a file that only the data root has starts from its content,
    // so a later read (user root first) still sees the whole file.
    std::vector<uint8_t> start;
    if (auto existing = ReadAll(path)) start = std::move(*existing);
    start.insert(start.end(), bytes.begin(), bytes.end());
    return WriteAll(path, start);
  }
  // A short write (a full disk) is cut back to the size before the call: a
  // caller that retries must not find the part that fitted twice.
  struct stat before {};
  bool ok = ::fstat(fd, &before) == 0;
  if (ok && !WriteFd(fd, bytes)) {
    ok = false;
    while (::ftruncate(fd, before.st_size) != 0 && errno == EINTR) {
    }
  }
  return (::close(fd) == 0) && ok;
}

bool FileSystem::Delete(std::string_view path) {
  auto parts = SplitProgramPath(path);
  if (!parts || parts->empty()) return false;
  const fs::path& root = WritableRoot(*parts);
  if (root.empty()) return false;
  auto found = Walk(root, *parts, false);
  std::error_code ec;
  if (!found || fs::is_directory(*found, ec)) return false;
  return fs::remove(*found, ec) && !ec;
}

bool FileSystem::MakeDir(std::string_view path) {
  auto target = ResolveForWrite(path);
  return target && MakeFolders(WritableRootOf(path), *target);
}

bool FileSystem::RemoveDir(std::string_view path) {
  auto parts = SplitProgramPath(path);
  if (!parts || parts->empty()) return false;
  const fs::path& root = WritableRoot(*parts);
  if (root.empty()) return false;
  auto found = Walk(root, *parts, false);
  std::error_code ec;
  if (!found || !fs::is_directory(*found, ec)) return false;
  return fs::remove(*found, ec) && !ec;  // only an empty folder goes
}

FileSystem::FolderReader::FolderReader(const FileSystem& files, std::string_view folder)
    : files_(files), folder_(folder) {
  // A folder without its closing separator, or one of a part that cannot be
  // listed, is read the long way.
  const auto parts = SplitProgramPath(folder);
  const auto withName = SplitProgramPath(folder_ + "x");
  whole_ = !parts || !withName || withName->size() != parts->size() + 1;
  if (whole_) return;
  std::vector<std::string> own = *parts;
  const fs::path& root = files.WritableRoot(own);
  if (!root.empty()) {
    if (auto found = WalkListed(root, own)) {
      userNames_ = ListFolder(found->native());
      if (!userNames_) {
        whole_ = true;
        return;
      }
      userDir_ = found->native();
    }
  }
  if (files.dataRoot_.empty()) return;
  // Found as a read finds a file of it.
  std::string at;
  const int fd = OpenExactOrListed(files.dataRoot_, *parts, O_RDONLY | O_DIRECTORY, at);
  if (fd < 0) return;
  dataFd_ = fd;
  dataDir_ = std::move(at);
}

FileSystem::FolderReader::FolderReader(FolderReader&& other) noexcept
    : files_(other.files_),
      folder_(std::move(other.folder_)),
      whole_(other.whole_),
      userDir_(std::move(other.userDir_)),
      userNames_(std::move(other.userNames_)),
      dataDir_(std::move(other.dataDir_)),
      dataFd_(other.dataFd_),
      dataNames_(std::move(other.dataNames_)),
      dataListed_(other.dataListed_) {
  other.dataFd_ = -1;
}

FileSystem::FolderReader::~FolderReader() {
  if (dataFd_ >= 0) ::close(dataFd_);
}

// SplitProgramPath's answer of one part spelled as the name, without making
// the parts: every picture of a folder is opened through here.
bool FileSystem::FolderReader::IsPlainName(std::string_view name) const {
  if (whole_ || name.empty() || IsRefusedPart(name)) return false;
  // Eight bytes at a time while they are all printable ASCII and no
  // separator: no Big5 lead is among them, so the byte walk may start after.
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  const auto hasZero = [](uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
  size_t start = 0;
  for (; start + 8 <= name.size(); start += 8) {
    uint64_t v = 0;
    std::memcpy(&v, name.data() + start, 8);
    const bool control = ((v - 0x20 * kOnes) & ~v & kHigh) != 0;
    const bool highOrDelete = ((((v & ~kHigh) + kOnes) | v) & kHigh) != 0;
    if (control || highOrDelete || hasZero(v ^ ('\\' * kOnes)) || hasZero(v ^ ('/' * kOnes))) break;
  }
  for (size_t i = start; i < name.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(name[i]);
    if (FilesIsBig5Lead(c)) {
      if (i + 1 >= name.size()) return false;
      const uint8_t trail = static_cast<uint8_t>(name[++i]);
      if (trail < 0x40 || trail == 0x7F) return false;
    } else if (c < 0x20 || c == 0x7F || IsSeparator(c)) {
      return false;
    }
  }
  return true;
}

int FileSystem::FolderReader::OpenPlain(std::string_view name) const {
  if (userNames_) {
    if (const auto found = userNames_->Match(name))
      return ::open((userDir_ + '/' + *found).c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (dataFd_ < 0) return -1;
  // Once a miss has listed the folder, the listing answers every name: a
  // folder of archives asks for many that are not there.
  if (dataListed_ && dataNames_) return OpenListed(name);
  // Opened by a terminated copy on the stack: every picture of a skin folder
  // comes through here.
  char shortName[256];
  std::string longName;
  const char* terminated = shortName;
  if (name.size() < sizeof shortName) {
    std::copy(name.begin(), name.end(), shortName);
    shortName[name.size()] = '\0';
  } else {
    longName = std::string(name);
    terminated = longName.c_str();
  }
  const int fd = ::openat(dataFd_, terminated, O_RDONLY | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) return fd;
  if (!dataListed_) {
    dataNames_ = ListFolder(dataDir_);
    dataListed_ = true;
  }
  if (!dataNames_) return -1;
  // The listing answers an exact entry that cannot be opened (a broken link)
  // with itself, so it is not replaced by another spelling.
  const auto found = dataNames_->Match(name);
  if (!found || *found == name) return -1;
  return ::openat(dataFd_, found->c_str(), O_RDONLY | O_CLOEXEC);
}

// The entry the folder's listing gives `name`, opened; -1 with ENOENT when
// it lists none.
int FileSystem::FolderReader::OpenListed(std::string_view name) const {
  const auto found = dataNames_->Match(name);
  if (!found) {
    errno = ENOENT;
    return -1;
  }
  return ::openat(dataFd_, found->c_str(), O_RDONLY | O_CLOEXEC);
}

// A name that is more than one plain part is read as the whole path would be.
int FileSystem::FolderReader::OpenFile(std::string_view name) const {
  if (!IsPlainName(name)) return files_.OpenForRead(folder_ + std::string(name));
  return OpenPlain(name);
}

std::optional<std::vector<uint8_t>> FileSystem::FolderReader::ReadAll(std::string_view name) const {
  return ReadFile(OpenFile(name));
}

std::optional<FileSystem::Head> FileSystem::FolderReader::ReadHead(std::string_view name, size_t maxBytes) const {
  return ReadFileHead(OpenFile(name), maxBytes);
}

std::optional<FileSystem::HeadRead> FileSystem::FolderReader::ReadHeadInto(std::string_view name,
                                                                           std::span<uint8_t> into) const {
  return ReadFileHeadWith(OpenFile(name), into.size(), [&](size_t) { return into.data(); });
}

std::vector<std::string> FileSystem::List(std::string_view folder) const {
  auto parts = SplitProgramPath(folder);
  if (!parts) return {};
  // The kept listings: of names in one root that fold alike, the first in
  // name order.
  std::vector<std::shared_ptr<const FolderNames>> roots;
  std::vector<std::string> own = *parts;
  const fs::path& writable = WritableRoot(own);
  for (const fs::path* root : {&writable, &dataRoot_}) {
    if (root->empty()) continue;
    const auto dir = WalkListed(*root, root == &writable ? own : *parts);
    if (!dir) continue;
    if (auto listed = ListFolder(dir->native())) roots.push_back(std::move(listed));
  }
  std::vector<std::string> out;
  // A folder in one root only (the usual case) is its listing, already in
  // folded order.
  if (roots.size() == 1) {
    out.reserve(roots[0]->Names().size());
    for (const FolderNames::TName& n : roots[0]->Names()) out.emplace_back(n.Name);
    return out;
  }
  // Keyed by folded name so that a name in both roots is listed once, with the
  // user root's spelling (the one reads find first).
  std::map<std::string_view, std::string_view> names;
  for (const auto& listed : roots)
    for (const FolderNames::TName& n : listed->Names()) names.emplace(n.Folded, n.Name);
  out.reserve(names.size());
  for (const auto& [folded, name] : names) out.emplace_back(name);
  return out;
}

}  // namespace platform
