/*
 * Turns town messages into fixed-size records and back, and moves them between a list in memory, a
 * log file and a file of unread messages. Reports join the back of the list through AddMessage and
 * leave from the front through TakeUnread; AppendToLog then files what the reader hands back. The
 * log and unread paths are built from folder_, so SetFolder has to come first: while it is empty
 * nothing is loaded, saved or appended.
 */
#include "city/town_record/town_record.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/big5_text.h"
#include "base/server_folder.h"
#include "base/text_cut.h"
#include "base/user_settings.h"
#include "platform/files/files.h"
#include "widgets/boxes/notice_box.h"

namespace city {

namespace {

constexpr const char* kFolderStem = "TownMsgLog";

using widgets::Notice;

// The name is lowered first, so "LOG.DAT" passes too, while a bare ".dat" is too short. The
// unsigned char parameter keeps bytes above 127 valid for tolower.
bool IsDatFile(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.size() > 4 && name.ends_with(".dat");
}

}  // namespace

// Byte 0 holds the text length, bytes 1 to 100 the text, bytes 101 to 108 the raw double. The zero
// fill covers the rest of a short text: "abc" gives length 3, three letters and 97 zeros.
base::TRecordBytes RecTownMessage::ToBytes() const {
  base::TRecordBytes bytes(kSize, 0);
  const std::string text = base::CutForWire(Text, static_cast<int>(kTextBytes));
  bytes[0] = static_cast<uint8_t>(text.size());
  std::memcpy(bytes.data() + 1, text.data(), text.size());
  std::memcpy(bytes.data() + 1 + kTextBytes, &Time, sizeof Time);
  return bytes;
}

RecTownMessage RecTownMessage::FromBytes(std::span<const uint8_t> bytes) {
  RecTownMessage m;
  if (bytes.size() < kSize) return m;
  // The length byte can hold up to 255; the clamp keeps the text from running into the time bytes.
  const size_t length = std::min<size_t>(bytes[0], kTextBytes);
  // Read as it would be written: a lead byte the field leaves without its
  // trail is no character of the message.
  m.Text = base::CutForWire(std::string_view(reinterpret_cast<const char*>(bytes.data()) + 1, length),
                            static_cast<int>(kTextBytes));
  std::memcpy(&m.Time, bytes.data() + 1 + kTextBytes, sizeof m.Time);
  return m;
}

// Goes through FromBytes so that stray bytes behind the text do not make equal messages differ.
// The key is binary and may contain zeros; a short span gives an empty key.
std::string RecTownMessage::Key(std::span<const uint8_t> bytes) {
  if (bytes.size() < kSize) return {};
  const RecTownMessage m = FromBytes(bytes);
  std::string key(reinterpret_cast<const char*>(bytes.data()) + 1 + kTextBytes, sizeof(double));
  key.push_back(static_cast<char>(m.Text.size()));
  key += m.Text;
  return key;
}

std::string TownLogFolder(uint16_t server, bool shared, uint32_t roleId) {
  return base::ServerFolder(server, shared) + "\\" + kFolderStem + std::to_string(roleId ^ base::kSettingsFileMask);
}

TTownRecord::TTownRecord(platform::FileSystem& files)
    : files_(files),
      unreadFile_(RecTownMessage::kSize, [](std::span<const uint8_t> b) { return RecTownMessage::Key(b); }) {
  Unread.reserve(kMaxUnread);
}

bool TTownRecord::AddMessage(const std::string& big5, double time) {
  if (static_cast<int32_t>(Unread.size()) >= kMaxUnread) {
    Notice("訊息到達上限", 2000);
    return false;
  }
  Unread.push_back({base::CutForWire(big5, static_cast<int>(RecTownMessage::kTextBytes)), time});
  return true;
}

std::optional<RecTownMessage> TTownRecord::TakeUnread() {
  if (Unread.empty()) return std::nullopt;
  RecTownMessage m = Unread.front();
  Unread.erase(Unread.begin());
  return m;
}

// Opens the log on first use. The path is fixed at that moment, so callers test folder_ first, and
// a later SetFolder does not reach an open log until CloseLog drops it.
base::TRecordLog& TTownRecord::Log() {
  if (!log_) {
    log_ = std::make_unique<base::TRecordLog>(files_, RecTownMessage::kSize,
                                              [](std::span<const uint8_t> b) { return RecTownMessage::Key(b); });
    log_->Open(folder_ + "\\" + kLogName);
  }
  return *log_;
}

bool TTownRecord::AppendToLog(const RecTownMessage& message) {
  if (folder_.empty()) return false;
  if (Log().Append(message.ToBytes())) return true;
  Notice("無法儲存檔案", 1000);
  return false;
}

int32_t TTownRecord::LogCount() { return folder_.empty() ? 0 : Log().Count(); }

std::optional<RecTownMessage> TTownRecord::LogRecord(int32_t k) {
  if (folder_.empty()) return std::nullopt;
  const std::optional<base::TRecordBytes> bytes = Log().Read(k);
  if (!bytes) return std::nullopt;
  return RecTownMessage::FromBytes(*bytes);
}

bool TTownRecord::DeleteLogRecord(int32_t k) { return !folder_.empty() && Log().DeleteRecord(k); }

// Without the close, Log() would hand back the object it already has and the file would not be
// opened again.
void TTownRecord::CompactLog() {
  CloseLog();
  if (!folder_.empty()) Log();
}

void TTownRecord::CloseLog() {
  if (log_) log_->Close();
  log_.reset();
}

void TTownRecord::ResetLog() { CloseLog(); }

void TTownRecord::EndSession() {
  // Saving reads both Unread and folder_, so it has to run before the list is cleared.
  SaveUnread();
  CloseLog();
  Unread.clear();
  NewMark = 0;
  ResetSession();
}

void TTownRecord::SaveUnread() {
  if (folder_.empty()) return;
  std::vector<base::TRecordBytes> records;
  for (const RecTownMessage& m : Unread) records.push_back(m.ToBytes());
  if (!base::TUnreadFile::Save(files_, folder_ + "\\" + kUnreadName, records)) Notice("無法儲存檔案", 1000);
}

void TTownRecord::LoadUnread() {
  if (folder_.empty()) return;
  std::unordered_set<std::string> held;
  // Keys come from the written form, as they do for the file's records, so a message still in
  // memory is recognised and not added twice.
  for (const RecTownMessage& m : Unread) held.insert(RecTownMessage::Key(m.ToBytes()));
  for (const base::TRecordBytes& bytes : unreadFile_.Load(files_, folder_ + "\\" + kUnreadName, held)) {
    const RecTownMessage m = RecTownMessage::FromBytes(bytes);
    AddMessage(m.Text, m.Time);
  }
}

void TTownRecord::ClearLogFolder(const std::string& folder) {
  ResetLog();
  // The last path component must begin with kFolderStem: "user\Server10\TownMsgLog77" passes,
  // while "user\Server10" or a path without a backslash is left alone.
  const size_t stem = folder.rfind('\\');
  if (stem == std::string::npos || folder.compare(stem + 1, std::strlen(kFolderStem), kFolderStem) != 0) return;
  if (!files_.DirExists(folder)) return;
  for (const std::string& name : files_.List(folder))
    if (IsDatFile(name)) files_.Delete(folder + "\\" + name);
  files_.RemoveDir(folder);
}

}  // namespace city
