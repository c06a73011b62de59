/*
 * Puts the sample files on disk, making folders as needed and throwing when a write fails or
 * contradicts an earlier one. SaveFile passes its bytes to SaveText, which claims the path before
 * it touches the disk; SavePictureArchive saves through SaveFile too. The claims are shared by the
 * whole process and last until it ends.
 */
#include "sample_output.h"

#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace mkdata {

namespace {

// Two sample writers giving one file different contents replace each other
// silently, and whichever runs last decides what a window shows: refuse the
// second.
void ClaimPath(const std::filesystem::path& file, std::string_view text) {
  static std::mutex lock;
  static std::unordered_map<std::string, size_t> written;
  // Normalising gives "a/../b" and "b" one key.
  std::string key = std::filesystem::absolute(file).lexically_normal().string();
  const size_t hash = std::hash<std::string_view>{}(text);
  const std::lock_guard<std::mutex> guard(lock);
  // A repeated path keeps its first hash; equal contents may be written again.
  const auto [at, fresh] = written.emplace(std::move(key), hash);
  if (!fresh && at->second != hash) throw std::runtime_error("two different sample files written to " + file.string());
}

}  // namespace

void SaveFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  SaveText(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SaveText(const std::filesystem::path& file, std::string_view text) {
  // Claiming first keeps the earlier file whole, since opening truncates it.
  ClaimPath(file, text);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

bool FitsPictureArchive(std::string_view memberName) { return memberName.size() <= 23; }

int SavePictureArchive(const std::filesystem::path& dataDir, const std::filesystem::path& archive,
                       std::vector<testkit::ArchiveMember> members) {
  int loose = 0;
  // Long names must be saved before the erase below drops them. Each counts twice, once per skin.
  for (const testkit::ArchiveMember& m : members) {
    if (FitsPictureArchive(m.Name)) continue;
    for (const char* skin : {"default", "white"}) {
      SaveFile(dataDir / "menu" / "skins" / skin / m.Name, m.Data);
      ++loose;
    }
  }
  std::erase_if(members, [](const testkit::ArchiveMember& m) { return !FitsPictureArchive(m.Name); });
  SaveFile(archive, testkit::WritePictureArchive(members));
  return loose;
}

}  // namespace mkdata
