#include "platform/files/folder_listings.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

using Names = FolderNames;

struct Listing {
  dev_t Device;
  ino_t Inode;
  timespec Changed;
  std::shared_ptr<const Names> Found;
};

bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A listing may be kept only when any later change must move the folder's
// time: its time lies before the current clock tick (whole seconds: a file
// system of coarse times, which may stamp later changes the same).
bool SettledSince(const timespec& changed) {
  timespec now{};
  if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0) return false;
  if (changed.tv_nsec == 0) return now.tv_sec >= changed.tv_sec + 2;
  return now.tv_sec > changed.tv_sec || (now.tv_sec == changed.tv_sec && now.tv_nsec > changed.tv_nsec);
}

// Read with readdir: a directory iterator builds a path object per entry,
// which costs more than the call itself on a folder of hundreds of files.
std::shared_ptr<const Names> Scan(const std::string& dir) {
  DIR* stream = ::opendir(dir.c_str());
  if (!stream) return nullptr;
  auto names = std::make_shared<Names>();
  for (;;) {
    errno = 0;  // the only way readdir tells an error from the end
    const dirent* entry = ::readdir(stream);
    if (!entry) break;
    const std::string_view raw = entry->d_name;
    if (raw == "." || raw == "..") continue;
    std::string folded = FoldName(raw);
    const auto at = names->Folded.lower_bound(folded);
    if (at == names->Folded.end() || at->first != folded) {
      names->Folded.emplace_hint(at, std::move(folded), raw);
      continue;
    }
    std::string name(raw);
    if (name < at->second) std::swap(name, at->second);
    names->LaterSpellings.insert(std::move(name));
  }
  const bool failed = errno != 0;
  ::closedir(stream);
  if (failed) return nullptr;
  return names;
}

class Listings {
 public:
  std::shared_ptr<const Names> Of(const std::string& key) {
    struct stat st {};
    if (::stat(key.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    {
      std::lock_guard lock(mutex_);
      const auto it = listings_.find(key);
      if (it != listings_.end() && it->second.Device == st.st_dev && it->second.Inode == st.st_ino &&
          Same(it->second.Changed, st.st_mtim))
        return it->second.Found;
    }
    std::shared_ptr<const Names> names = Scan(key);
    std::lock_guard lock(mutex_);
    if (names && SettledSince(st.st_mtim)) {
      listings_[key] = Listing{st.st_dev, st.st_ino, st.st_mtim, names};
    } else {
      listings_.erase(key);
    }
    return names;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, Listing> listings_;
};

Listings& TheListings() {
  static Listings listings;
  return listings;
}

}  // namespace

// Every listed name and every picture look-up folds a name: eight bytes
// without a Big5 byte fold at once, a word holding one goes byte by byte.
std::size_t FoldNameInto(std::string_view name, char* out) {
  constexpr uint64_t kHigh = 0x8080808080808080;
  const char* const text = name.data();
  const size_t size = name.size();
  size_t i = 0;
  while (i < size) {
    if (i + 8 <= size) {
      uint64_t w;
      std::memcpy(&w, text + i, 8);
      if ((w & kHigh) == 0) {
        w = FoldNameWord(w);
        std::memcpy(out + i, &w, 8);
        i += 8;
        continue;
      }
    }
    const auto c = static_cast<uint8_t>(text[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < size) {
      // A Big5 lead byte: its trail is kept as it is.
      out[i] = text[i];
      out[i + 1] = text[i + 1];
      i += 2;
    } else {
      out[i++] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
  }
  return size;
}

std::string FoldName(std::string_view name) {
  std::string out(name);
  FoldNameInto(out, out.data());
  return out;
}

std::optional<std::string> FindFoldedName(const fs::path& dir, const std::string& folded) {
  const std::shared_ptr<const Names> names = TheListings().Of(dir.native());
  if (!names) return std::nullopt;
  const auto it = names->Folded.find(folded);
  if (it == names->Folded.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> FolderNames::Match(const std::string& name) const {
  // A name present is the first of its folded form or one of the others.
  if (LaterSpellings.contains(name)) return name;
  const auto it = Folded.find(FoldName(name));
  if (it == Folded.end()) return std::nullopt;
  return it->second;
}

std::shared_ptr<const FolderNames> ListFolder(const std::string& dir) { return TheListings().Of(dir); }

std::optional<std::optional<std::string>> MatchListedName(const std::string& dir, const std::string& name) {
  const std::shared_ptr<const Names> names = TheListings().Of(dir);
  if (!names) return std::nullopt;
  return names->Match(name);
}

std::shared_ptr<const std::map<std::string, std::string>> ListedNames(const std::string& dir) {
  std::shared_ptr<const Names> names = TheListings().Of(dir);
  if (!names) return nullptr;
  return {names, &names->Folded};
}

}  // namespace platform
