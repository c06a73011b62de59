#pragma once
// The game-master manager (TGmManage): the server's answers to game-master
// queries and commands (groups 16 and 199) become console lines and grid
// rows, chat lines and a few flags; and the table of replies to player
// letters waiting for their players.
#include <array>
#include <cstdint>
#include <string>

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace platform {
class FileSystem;
}

namespace tools {

class TGmForm;

// A reply to a player's letter, kept until the server confirms it.
struct TReplySlot {
  uint16_t Slot = 0;  // 0: free, else the slot's own number
  int32_t PlayerId = 0;
  std::string Text;   // Big5
  double SentAt = 0;  // date-time
};

class TGmManage {
 public:
  static constexpr uint16_t kSlots = 1500;

  // `files` reads SERVER.INI; without it every server look-up is not found.
  explicit TGmManage(const platform::FileSystem* files) : files_(files) {}
  void SetForm(TGmForm* form) { form_ = form; }

  std::array<TReplySlot, kSlots + 1> Slots{};  // 1..1500; slot 0 unused
  uint16_t CurrentSlot = 0;                    // the record the next 199/3 carries; also known as Selected

  // The lowest free slot, 0 when all are in use.
  uint16_t FindFreeReplySlot() const;

  // Group 16, the answers the console reads.
  void RevMuteNotice(const net::BodyReader& body);            // 3; also known as RevTargetReply
  void RevPlayerPlace(const net::BodyReader& body);           // 4; also known as RevPlayerLocation
  void RevNameLookup(const net::BodyReader& body);            // 6; also known as RevNameQuery
  void RevCommandResult(const net::BodyReader& body);         // 9; also known as RevLockResult
  void RevJailList(const net::BodyReader& body);              // 10; also known as RevLockList
  void RevLockedRoles(const net::BodyReader& body);           // 11; also known as RevLockList2
  void RevMutedList(const net::BodyReader& body);             // 12; also known as RevMuteList
  void RevNameSearch(const net::BodyReader& body, bool box);  // 14, 15; also known as RevSameNameList(2)
  void RevSystemLine(const net::BodyReader& body);            // 18; also known as RevGmAnswer18
  void RevLockedAccounts(const net::BodyReader& body);        // 21; also known as RevAccountLockList
  void RevServerOfPlayer(const net::BodyReader& body);        // 22; also known as RevWhereIsPlayer
  void RevPunishResult(const net::BodyReader& body);          // 23; also known as RevGmLog
  void RevPlayerIp(const net::BodyReader& body);              // 24; also known as RevIdQuery
  void RevOrganRename(const net::BodyReader& body);           // 25; also known as RevGmAnswer25
  void RevMutedIpList(const net::BodyReader& body);           // 26; also known as RevIpMuteList
  void RevIpAccounts(const net::BodyReader& body);            // 27; also known as RevIpQuery
  void RevGameId(const net::BodyReader& body);                // 28; also known as RevGameIdQuery

  // Group 199.
  void RevPlayerOnline(const net::BodyReader& body);    // 1; also known as RevTargetFound
  void RevGmChannelLine(const net::BodyReader& body);   // 2; also known as RevGmChat
  void RevPlayerMail(const net::BodyReader& body);      // 3; also known as RevMailRow
  void RevWhisperLine(const net::BodyReader& body);     // 4; also known as RevWhisper
  void RevAllChannelLine(const net::BodyReader& body);  // 6; also known as RevShout
  void RevReplyDelivered(const net::BodyReader& body);  // 7; also known as RevMailDone
  void RevOnlineList(const net::BodyReader& body);      // 10; also known as RevPlayerList
  void RevPlayerEntered(const net::BodyReader& body);   // 11; also known as RevPlayerRow
  void RevChannelLine(const net::BodyReader& body);     // 12; also known as RevChannelRow
  void RevPlayerLeft(const net::BodyReader& body);      // 13; also known as RevPlayerGone
  void RevAnnouncement(const net::BodyReader& body);    // 14

 private:
  TGmForm& Form() const;
  void Result(const std::string& big5);  // a Memo5 line
  std::string ServerLineOf(int group, int server) const;

  const platform::FileSystem* files_;
  TGmForm* form_ = nullptr;
};

// The manager's receivers of the group-16 and group-199 lines it owns.
void RegisterGmManageHandlers(net::TFConnect& connect, TGmManage& manager);

}  // namespace tools
