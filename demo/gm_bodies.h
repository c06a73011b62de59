#pragma once
// The server's bodies of the game-master groups as the console and the
// monitor read them: group 16 (MsgGameMaster), group 199 (MsgGmCommand) and
// group 200 (MsgMonitor), one builder per answer, field by field; a
// SERVER.INI with a group header of each form; and the demo server's staff
// conversation.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

using Address = std::array<uint8_t, 4>;

// ---- group 16
struct GmNamedId {
  uint32_t Id = 0;
  std::string Name;  // Big5
};
struct GmListed {
  std::string Name;  // Big5
  uint32_t GmId = 0, Seconds = 0;
};
std::string GmMuteNotice(uint32_t muted, uint8_t action, uint32_t gmId);                   // 16/3
std::string GmPlayerPlace(uint32_t id, uint16_t scene, uint16_t x, uint16_t y);            // 16/4
std::string GmNameLookup(const std::string& searched, const std::vector<GmNamedId>& ids);  // 16/6
std::string GmCommandResult(uint8_t code);                                                 // 16/9
// 16/10: each with its reason.
std::string GmJailList(const std::vector<std::pair<GmListed, std::string>>& jailed);
std::string GmLockedRoles(const std::vector<GmListed>& roles);  // 16/11
// 16/12: each with its mute kind.
std::string GmMutedList(const std::vector<std::pair<GmListed, uint8_t>>& muted);
// 16/14 (sub 14) and 16/15 (sub 15): the count and the records.
std::string GmNameSearch(const std::vector<GmNamedId>& found, uint8_t sub = 14);
std::string GmSystemLine(const std::string& big5);  // 16/18
// 16/21: {account, game master, seconds}.
std::string GmLockedAccounts(const std::vector<std::array<uint32_t, 3>>& accounts);
std::string GmServerOfPlayer(uint32_t id, uint16_t code);  // 16/22
// 16/23: the kind, then its fields as the kind lays them out (the id or the
// address, then the kind's bytes), then the result.
std::string GmPunishById(uint8_t kind, uint32_t id, const std::string& fields, uint8_t result);
std::string GmPunishByAddress(uint8_t kind, Address address, const std::string& fields, uint8_t result);
std::string GmPlayerIp(uint8_t kind, uint32_t id, Address address);  // 16/24
std::string GmOrganRename(uint8_t kind);                             // 16/25
// 16/26: {address, game master, mute kind, seconds}.
struct GmMutedAddress {
  Address At{};
  uint32_t GmId = 0;
  uint8_t Kind = 0;
  uint32_t Seconds = 0;
};
std::string GmMutedIpList(const std::vector<GmMutedAddress>& muted);
std::string GmIpAccounts(uint32_t gmId, Address address, uint32_t subServer,
                         const std::vector<uint32_t>& accounts);  // 16/27
std::string GmGameId(uint32_t id);                                // 16/28

// ---- group 199
std::string GmPlayerOnline(uint32_t id);                                                          // 199/1
std::string GmChannelSpeech(uint32_t speaker, const std::string& name, const std::string& text);  // 199/2
std::string GmPlayerMail(uint32_t id, double sentAt, const std::string& text);                    // 199/3
std::string GmWhisper(uint32_t speaker, const std::string& text);                                 // 199/4
std::string GmAllChannel(uint32_t speaker, const std::string& text);                              // 199/6
std::string GmReplyDelivered(uint32_t id, uint16_t slot);                                         // 199/7
struct GmOnline {
  std::string Name;  // Big5
  uint32_t Id = 0;
  uint16_t Scene = 0;
};
std::string GmOnlineList(const std::vector<GmOnline>& players);                         // 199/10
std::string GmPlayerEntered(const GmOnline& player);                                    // 199/11
std::string GmChannelLine(uint8_t channel, uint32_t speaker, const std::string& text);  // 199/12
std::string GmPlayerLeft(uint32_t id);                                                  // 199/13
std::string GmAnnouncement(const std::string& text);                                    // 199/14

// ---- group 200
std::string MonitorWatchReport(uint8_t result, uint16_t mode);                                   // 200/1 kind 1
std::string MonitorWatchLink(uint8_t code);                                                      // 200/1 kind 2
std::string MonitorLinkState(uint8_t code);                                                      // 200/2
std::string MonitorCounts(uint16_t peak, uint16_t current, uint16_t players, uint16_t maximum);  // 200/3
std::string MonitorBattlefields(uint16_t count, const std::string& text);                        // 200/4
// 200/5: the cap and {scene, population}.
std::string MonitorScenes(uint16_t cap, const std::vector<std::pair<uint16_t, uint32_t>>& scenes);
std::string MonitorTraceRefused(uint8_t result);                                               // 200/101 kind 1
std::string MonitorPlayerServer(uint32_t id, uint16_t server, std::optional<std::string> ip);  // kinds 2, 3
std::string MonitorSameAddress(Address address, const std::vector<uint32_t>& ids);             // 200/102
std::string MonitorTraceSet(uint8_t slot, uint32_t id, uint16_t mode);                         // 200/103
std::string MonitorProtocolTrace(uint8_t slot, uint8_t group, std::optional<uint8_t> sub);     // 200/104 kind 1
// 200/104 kind 2: channels 3 and 6 carry the addressee.
std::string MonitorChatTrace(uint8_t slot, uint8_t channel, uint32_t speaker, std::optional<uint32_t> addressee,
                             const std::string& text);
// 200/201: {id, value}.
std::string MonitorIncreases(uint8_t kind, uint8_t error, const std::vector<std::pair<uint32_t, uint32_t>>& rows);

// A SERVER.INI for the console's server look-up (16/22): group 3 under a
// plain header, "[第三區]3", with servers 4 and 5, and group 4 under a header
// with a colour mark, "04[第四區]<G>4", with server 5. The console names a
// server by the text before its line's "*".
std::string GmServerIni();

// The demo's staff account of a staff kind: 105 a game master (id 150), 2 a
// developer (id 5).
struct DemoStaff {
  std::string Account;  // as typed
  int32_t Id = 0;
};
std::optional<DemoStaff> DemoStaffOf(uint8_t kind);

// After the world, for a game master: the name search that brings the
// console up (two records), the online list and two letters; standing
// answers to the server look-up (16/43 -> 16/22), to the player query
// (199/1 -> 199/1, then each reply 199/3 -> 199/7) and to a trace (200/103).
LoopbackScript& DemoStaffSteps(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role);

}  // namespace testkit
