#include "platform/files/folder_listings.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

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
  std::string names;
  for (;;) {
    errno = 0;  // the only way readdir tells an error from the end
    const dirent* entry = ::readdir(stream);
    if (!entry) break;
    const std::string_view raw = entry->d_name;
    if (raw == "." || raw == "..") continue;
    names.append(raw);
    names.push_back('\0');
  }
  const bool failed = errno != 0;
  ::closedir(stream);
  if (failed) return nullptr;
  return std::make_shared<const Names>(std::move(names));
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

FolderNames::FolderNames(std::string names) : text_(std::move(names)) {
  // The folded forms go after the names, so every view is made once the
  // block no longer grows.
  const std::size_t namesSize = text_.size();
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // a name's start and size
  for (std::size_t at = 0; at < namesSize;) {
    const std::size_t end = text_.find('\0', at);
    spans.emplace_back(at, end - at);
    at = end + 1;
  }
  text_.resize(namesSize * 2);
  for (const auto& [at, size] : spans)
    FoldNameInto(std::string_view(text_.data() + at, size), text_.data() + namesSize + at);
  // Sorted by the first eight bytes of the folded form as one number, most
  // names told apart by it alone, then by the whole of each.
  struct Keyed {
    uint64_t Key;
    TName Name;
  };
  const auto prefix = [](std::string_view text) {
    uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i) key = key << 8 | (i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return key;
  };
  std::vector<Keyed> all;
  all.reserve(spans.size());
  for (const auto& [at, size] : spans) {
    const std::string_view folded(text_.data() + namesSize + at, size);
    all.push_back({prefix(folded), {folded, std::string_view(text_.data() + at, size)}});
  }
  std::sort(all.begin(), all.end(), [](const Keyed& a, const Keyed& b) {
    if (a.Key != b.Key) return a.Key < b.Key;
    const int folded = a.Name.Folded.compare(b.Name.Folded);
    return folded != 0 ? folded < 0 : a.Name.Name < b.Name.Name;
  });
  names_.reserve(all.size());
  for (const Keyed& k : all) {
    if (!names_.empty() && names_.back().Folded == k.Name.Folded)
      laterSpellings_.push_back(k.Name.Name);
    else
      names_.push_back(k.Name);
  }
  std::sort(laterSpellings_.begin(), laterSpellings_.end());
}

std::optional<std::string_view> FolderNames::Find(std::string_view folded) const {
  const auto it = std::lower_bound(names_.begin(), names_.end(), folded,
                                   [](const TName& n, std::string_view key) { return n.Folded < key; });
  if (it == names_.end() || it->Folded != folded) return std::nullopt;
  return it->Name;
}

std::optional<std::string> FolderNames::Match(std::string_view name) const {
  // A name present is the first of its folded form or one of the others.
  if (std::binary_search(laterSpellings_.begin(), laterSpellings_.end(), name)) return std::string(name);
  const auto found = Find(FoldName(name));
  if (!found) return std::nullopt;
  return std::string(*found);
}

std::optional<std::string> FindFoldedName(const fs::path& dir, const std::string& folded) {
  const std::shared_ptr<const Names> names = TheListings().Of(dir.native());
  if (!names) return std::nullopt;
  const auto found = names->Find(folded);
  if (!found) return std::nullopt;
  return std::string(*found);
}

std::shared_ptr<const FolderNames> ListFolder(const std::string& dir) { return TheListings().Of(dir); }

std::optional<std::optional<std::string>> MatchListedName(const std::string& dir, const std::string& name) {
  const std::shared_ptr<const Names> names = TheListings().Of(dir);
  if (!names) return std::nullopt;
  return names->Match(name);
}

}  // namespace platform
