// The emblem files from untrusted bytes. The first byte picks: the emblem
// cache read against a version list the input gives (each emblem found is
// the last whole record of its id and version, every other id is asked for);
// the cache written by the program and read back whole (nothing left to ask
// for); or a stock emblem, taken only when it is exactly one emblem.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "base/service.h"
#include "fuzz_input.h"
#include "guild/organ_emblems.h"
#include "media/pictures/emblems/ensign.h"
#include "net/messages/community/organisation_messages.h"
#include "scratch_files.h"
#include "seams/shell.h"

namespace {

using guild::RecOrgEmblem;

// Up to 20 organisations of distinct ids, as a version list leaves them.
std::vector<RecOrgEmblem> VersionList(fuzz::Input& in) {
  std::vector<RecOrgEmblem> list;
  std::set<int32_t> ids;
  for (uint8_t n = in.Byte() % 21; n > 0; --n) {
    const int32_t id = static_cast<int32_t>(in.Word() % 64);
    const uint8_t version = in.Byte() % 4;
    if (!ids.insert(id).second) continue;
    RecOrgEmblem r{id, {}, version};
    r.Emblem.fill(0xFF);
    list.push_back(r);
  }
  return list;
}

bool Queued(const guild::TOrgEmblems& store, int32_t id) {
  return std::find(store.EmblemQueue.begin(), store.EmblemQueue.end(), static_cast<uint32_t>(id)) !=
         store.EmblemQueue.end();
}

void ReadCache(fuzz::Input in) {
  platform::FileSystem& files = fuzz::Scratch().Files();
  guild::TOrgEmblems store(&files);
  store.Emblems = VersionList(in);
  const std::vector<uint8_t> file = in.Bytes(in.size);
  if (!files.WriteAll(guild::TOrgEmblems::CacheFile(), std::span<const uint8_t>(file))) std::abort();
  const std::vector<RecOrgEmblem> before = store.Emblems;
  store.LoadEmblemCache();
  if (store.Emblems.size() != before.size()) std::abort();
  for (std::size_t i = 0; i < before.size(); ++i) {
    const RecOrgEmblem& r = store.Emblems[i];
    std::optional<media::TEnsign> found;
    for (std::size_t pos = 0; pos + RecOrgEmblem::kFileBytes <= file.size(); pos += RecOrgEmblem::kFileBytes) {
      const uint8_t* rec = file.data() + pos;
      const int32_t id = static_cast<int32_t>(rec[0] | rec[1] << 8 | rec[2] << 16 | uint32_t{rec[3]} << 24);
      if (id != r.OrgId || rec[4 + media::kEnsignBytes] != r.Version) continue;
      found.emplace();
      std::copy_n(rec + 4, media::kEnsignBytes, found->begin());
    }
    if (r.OrgId != before[i].OrgId || r.Version != before[i].Version) std::abort();
    if (found ? (r.Emblem != *found || Queued(store, r.OrgId))
              : (r.Emblem != before[i].Emblem || !Queued(store, r.OrgId)))
      std::abort();
  }
}

void RoundTrip(fuzz::Input in) {
  platform::FileSystem& files = fuzz::Scratch().Files();
  guild::TOrgEmblems written(&files);
  written.Emblems = VersionList(in);
  for (RecOrgEmblem& r : written.Emblems) {
    const std::vector<uint8_t> picture = in.Bytes(media::kEnsignBytes);
    std::copy(picture.begin(), picture.end(), r.Emblem.begin());
  }
  files.Delete(guild::TOrgEmblems::CacheFile());
  written.SaveEmblemCache();
  guild::TOrgEmblems read(&files);
  read.Emblems = written.Emblems;
  for (RecOrgEmblem& r : read.Emblems) r.Emblem.fill(0xFF);
  read.LoadEmblemCache();
  if (!read.EmblemQueue.empty()) std::abort();
  for (std::size_t i = 0; i < written.Emblems.size(); ++i)
    if (read.Emblems[i].Emblem != written.Emblems[i].Emblem) std::abort();
}

void Stock(fuzz::Input in) {
  const net::EmblemForced forced{7, in.Byte()};
  const std::vector<uint8_t> file = in.Bytes(in.size);
  platform::FileSystem& files = fuzz::Scratch().Files();
  if (!files.WriteAll(forced.StockFile(), std::span<const uint8_t>(file))) std::abort();
  const std::optional<net::Emblem> stock = forced.ReadStock(files);
  const bool whole = file.size() >= net::kEmblemBytes;
  if (stock.has_value() != whole) std::abort();
  if (stock && !std::equal(stock->begin(), stock->end(), file.begin())) std::abort();
  // The same file through the emblem file reader: untouched when refused.
  media::TEnsign read;
  read.fill(0x5A);
  const media::TEnsign before = read;
  if (media::LoadEnsignFile(files, forced.StockFile(), read) != whole) std::abort();
  if (whole ? !std::equal(read.begin(), read.end(), file.begin()) : read != before) std::abort();
  files.Delete(forced.StockFile());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static seams::RoadShell shell;  // server 0's cache
  base::SetService<seams::RoadShell>(&shell);
  const uint8_t which = data[0] % 3;
  const fuzz::Input in{data + 1, size - 1};
  if (which == 0) ReadCache(in);
  if (which == 1) RoundTrip(in);
  if (which == 2) Stock(in);
  return 0;
}
