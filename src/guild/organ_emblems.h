#pragma once
// The organisation emblems the client keeps: one record per organisation the
// server lists, cached per server in user\Server<n>\AllOrgEnsign.dat and asked
// for, ten ids a second, when the cache lacks them; and the organisation of
// each player, whose emblem index the emblem drawing over players reads.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "media/pictures/emblems/ensign.h"

namespace net {
class BodyReader;
}  // namespace net

namespace platform {
class FileSystem;
}

namespace guild {

// RecOrgEmblem: the same 296 bytes in memory and in the cache file (the last
// three carry nothing).
struct RecOrgEmblem {
  static constexpr std::size_t kFileBytes = 296;
  int32_t OrgId = 0;
  media::TEnsign Emblem{};
  uint8_t Version = 0;
};

class TOrgEmblems {
 public:
  static constexpr uint32_t kRequestPauseMs = 1000;
  static constexpr std::size_t kIdsPerRequest = 10;

  explicit TOrgEmblems(platform::FileSystem* files) : files_(files) {}

  std::vector<RecOrgEmblem> Emblems;
  // The ids still to be asked for (39/19), oldest first.
  std::deque<uint32_t> EmblemQueue;
  uint32_t LastEmblemRequest = 0;  // 0: no request waits yet

  // The index of the organisation's record; -1 when there is none or the id
  // is below 0.
  int32_t IndexOfOrg(int32_t orgId) const;
  // The record at an index; nullptr outside the list.
  const RecOrgEmblem* GetOrgData(int32_t index) const;
  // Every player's emblem index from his organisation id.
  void RefreshEmblemIndexes() const;
  // Once a second at most: the next ten queued ids go out in one 39/19.
  void RequestEmblems();
  // Takes up to `max` ids off the queue, oldest first (what 39/19 carries).
  std::vector<uint32_t> TakeQueued(std::size_t max);
  // "user\Server<n>\AllOrgEnsign.dat" for the server of the login answer.
  static std::string CacheFile();
  // A cut last record is logged and the records before it kept; the queue
  // and the index refresh still run, so the emblems missing are asked for.
  void LoadEmblemCache();
  void SaveEmblemCache();
  void ClearEmblems() { Emblems.clear(); }
  // The files the emblems are kept with; none in tests that give none.
  platform::FileSystem* Files() const { return files_; }

  // The handlers. RevHumanOrgs gives back the local player's organisation
  // name when the body names him.
  void RevHumanOrgs(const net::BodyReader& body, std::string& ownOrgName);  // 39/9
  void RevOwnEmblem(const net::BodyReader& body);                           // 39/30 (also known as RevEnsignUpdate)
  void RevEmblemVersions(const net::BodyReader& body);                      // 39/31 (also known as RevEnsignList)
  void RevEmblems(const net::BodyReader& body);                             // 39/32 (also known as RevEnsignData)
  void RevForcedEmblem(const net::BodyReader& body);                        // 39/34 (also known as RevEnsignForced)

 private:
  RecOrgEmblem& RecordOf(int32_t orgId);
  platform::FileSystem* files_;
};

}  // namespace guild
