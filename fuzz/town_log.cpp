// A town message log and an unread-message file from untrusted bytes, read as
// the town log reads them: every record comes back whole with its text
// inside 100 bytes, no message twice in the log, at most 1000 waiting, and
// a record written back reads the same; a scene change keeps the waiting
// messages and the logout forgets them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "city/town_record/town_record.h"
#include "fuzz_input.h"
#include "scratch_files.h"

namespace {

const char* const kFolder = "user\\Server20\\TownMsgLog7016";

void CheckRecord(const city::RecTownMessage& m) {
  if (m.Text.size() > city::RecTownMessage::kTextBytes) std::abort();
  const city::RecTownMessage again = city::RecTownMessage::FromBytes(m.ToBytes());
  if (again.Text != m.Text || std::memcmp(&again.Time, &m.Time, sizeof m.Time) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in{data, size};
  const std::vector<uint8_t> log = in.Bytes(in.Word());
  const std::vector<uint8_t> unread = in.Bytes(in.Word());
  platform::FileSystem& files = fuzz::Scratch().Files();
  const std::string folder = kFolder;
  if (!files.WriteAll(folder + "\\log.dat", std::span<const uint8_t>(log))) std::abort();
  if (!files.WriteAll(folder + "\\UnReadMsg.dat", std::span<const uint8_t>(unread))) std::abort();
  city::TTownRecord town(files);
  town.SetFolder(folder);
  std::set<std::string> keys;
  const int32_t count = town.LogCount();
  if (count < 0 || static_cast<size_t>(count) > log.size() / city::RecTownMessage::kSize) std::abort();
  for (int32_t k = 1; k <= count; ++k) {
    const std::optional<city::RecTownMessage> m = town.LogRecord(k);
    if (!m) std::abort();
    CheckRecord(*m);
    if (!keys.insert(city::RecTownMessage::Key(m->ToBytes())).second) std::abort();
  }
  town.LoadUnread();
  if (town.Unread.size() > static_cast<size_t>(city::TTownRecord::kMaxUnread)) std::abort();
  for (const city::RecTownMessage& m : town.Unread) CheckRecord(m);
  // A scene change keeps what waits; the logout files it and forgets it.
  const size_t waiting = town.Unread.size();
  town.LoadUnread();
  town.ResetLog();
  if (town.Unread.size() != waiting || town.LogOpen()) std::abort();
  town.EndSession();
  if (!town.Unread.empty()) std::abort();
  town.ClearLogFolder(folder);
  if (files.DirExists(folder)) std::abort();
  return 0;
}
