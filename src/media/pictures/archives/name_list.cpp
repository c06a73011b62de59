/*
 * Reads a name list and hands the pictures it names to a registry, fetching their bytes from the
 * archives. The file's extension gives one kind for the whole list, and its text gives the names.
 * For each name the registry is asked first, then the archives are searched, and the member found
 * is passed on whole or as a head with its full size.
 */
#include "media/pictures/archives/name_list.h"

#include <charconv>

#include "media/pictures/archives/archive_list.h"
#include "media/pictures/archives/name_compare.h"
#include "media/pictures/archives/picture_archive.h"
#include "media/pictures/database/picture_log.h"
#include "platform/files/files.h"

namespace media {
namespace {

// Splits on LF, CR LF or a lone CR; a line break at the very end adds no line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool IsInteger(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  // from_chars accepts a leading '-' but not a '+', so the plus is taken off first.
  if (!line.empty() && line.front() == '+') line.remove_prefix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
  // The number must fill the line and fit 32 bits: "12" passes, while "12a" and "3000000000" do
  // not.
  return !line.empty() && ec == std::errc() && end == line.data() + line.size();
}

}  // namespace

std::optional<uint8_t> NameListKindOf(std::string_view path) {
  const std::string ext = FoldNameCase(PathExtension(path));
  if (ext == ".bls") return PictureKindBmp;
  if (ext == ".jls") return PictureKindJpg;
  if (ext == ".tls") return PictureKindTga;
  return std::nullopt;
}

std::vector<std::string> ParseNameList(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() < 2 || !IsInteger(lines[1])) return {};
  // Lines are copied untrimmed, so spaces count as part of a name. The copies also let the result
  // outlive the text it was cut from.
  return std::vector<std::string>(lines.begin() + 2, lines.end());
}

std::optional<TNameList> ReadNameList(const platform::FileSystem& files, std::string_view path) {
  const auto bytes = files.ReadAll(path);
  if (!bytes) {
    LogAbsent(path);
    return std::nullopt;
  }
  // Judged only after the file was read, so a missing file with an unknown extension logs just its
  // absence.
  const auto kind = NameListKindOf(path);
  if (!kind) {
    LogUnknownExtension(path);
    return std::nullopt;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return TNameList{*kind, ParseNameList(text)};
}

void RegisterNameList(const TPictureArchives& archives, const platform::FileSystem& files, std::string_view path,
                      IPictureNameRegistry& registry) {
  const auto list = ReadNameList(files, path);
  if (!list) return;
  for (const std::string& name : list->Names) {
    if (registry.IsLoaded(list->Kind, name)) continue;
    std::vector<uint8_t> stream;
    // A head size of 0 means the registry wants whole members. With 64, a member of 5000 bytes
    // arrives as 64 bytes and size 5000.
    if (const size_t head = registry.HeadBytes(list->Kind)) {
      uint64_t size = 0;
      if (FindPictureMember(archives, list->Kind, name, stream, head, &size))
        registry.AddMemberHead(list->Kind, name, stream, size);
      continue;
    }
    if (FindPictureMember(archives, list->Kind, name, stream)) registry.AddMember(list->Kind, name, stream);
  }
}

}  // namespace media
