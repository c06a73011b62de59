#pragma once
// The town message log's store: reports of the city (taxes, citizens,
// disasters, town events) wait unread in memory; a message the player has
// read goes to the role's log file, at most 101 records with the 25 oldest
// dropped before a 102nd; unread messages are kept across a logout in their
// own file. The reading window steps through these.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/record_log.h"

namespace platform {
class FileSystem;
}

namespace city {

// 109 bytes as in memory and on disk: the length, 100 text bytes and the
// date-time double.
struct RecTownMessage {
  static constexpr size_t kSize = 109, kTextBytes = 100;
  std::string Text;  // Big5, at most 100 bytes
  double Time = 0;

  bool Empty() const { return Text.empty() && Time == 0; }
  base::TRecordBytes ToBytes() const;
  // A record read from a file: a length past 100 is read as 100, and a text
  // ending in a lead byte without its trail loses that byte, as ToBytes
  // would drop it, so a record read and written back reads the same.
  static RecTownMessage FromBytes(std::span<const uint8_t> bytes);
  // Time and text as read: two records alike in both are the same message.
  static std::string Key(std::span<const uint8_t> bytes);
};

// "user\Server<n>\TownMsgLog<k>": n rounded down to a multiple of 10 under
// the shared-server flag, k the role's id under the settings mask.
std::string TownLogFolder(uint16_t server, bool shared, uint32_t roleId);

class TTownRecord {
 public:
  static constexpr int32_t kMaxUnread = 1000;
  static constexpr const char* kLogName = "log.dat";
  static constexpr const char* kUnreadName = "UnReadMsg.dat";

  explicit TTownRecord(platform::FileSystem& files);

  // The folder of the logged-in role; set at every scene entry.
  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& Folder() const { return folder_; }

  // A report: false (with "訊息到達上限") when 1000 wait.
  bool AddMessage(const std::string& big5, double time);
  void SignalNew() { NewMark = 1; }
  void ResetCounters() { NewMark = 0; }
  // The oldest unread message, taken out of the list.
  std::optional<RecTownMessage> TakeUnread();
  // A read message filed in the log; false (with "無法儲存檔案") when it could not be written.
  bool AppendToLog(const RecTownMessage& message);
  int32_t LogCount();
  std::optional<RecTownMessage> LogRecord(int32_t k);
  bool DeleteLogRecord(int32_t k);
  // The log opened afresh: records the same in time and text as an earlier
  // one are dropped from the file.
  void CompactLog();
  bool LogOpen() const { return log_ && log_->IsOpen(); }
  // Closes the log; an empty log file is deleted.
  void CloseLog();
  // Closes the log (scene entry). The unread messages stay: a scene change
  // loses none of them.
  void ResetLog();
  // The logout: the unread messages filed, then forgotten with the session.
  void EndSession();
  // Unread messages to their file at the logout, and back once per login.
  void SaveUnread();
  void LoadUnread();
  void ResetSession() { unreadFile_.ResetSession(); }
  // A deleted role's folder: its ".dat" files, then the folder; a folder
  // whose name is not the role's is never touched.
  void ClearLogFolder(const std::string& folder);

  std::vector<RecTownMessage> Unread;  // oldest first
  uint8_t NewMark = 0;

 private:
  base::TRecordLog& Log();

  platform::FileSystem& files_;
  std::string folder_;
  std::unique_ptr<base::TRecordLog> log_;
  base::TUnreadFile unreadFile_;
};

}  // namespace city
