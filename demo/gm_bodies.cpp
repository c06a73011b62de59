/*
 * Builds the message bodies of the game master, GM command and monitor groups, and scripts a staff
 * member's session from some of them. Each builder starts a writer with its group and sub and
 * appends the fields in the order they travel, so reordering the calls changes the message. Some
 * lists carry a count before their rows; others have none and simply run to the end of the body.
 * DemoStaffSteps sends the opening bodies first and then registers handlers that echo fields of
 * the request.
 */
#include "demo/gm_bodies.h"

#include "base/big5_text.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"

namespace testkit {

namespace {

// These three return a new writer by value. A builder without a loop can finish it in one chain,
// while one that appends rows keeps it in a local until Take.
net::BodyWriter Gm(uint8_t sub) { return net::BodyWriter(net::MsgGameMaster, sub); }
net::BodyWriter Command(uint8_t sub) { return net::BodyWriter(net::MsgGmCommand, sub); }
net::BodyWriter Monitor(uint8_t sub) { return net::BodyWriter(net::MsgMonitor, sub); }

// Writes the octets in their stored order, with no swapping: {10, 0, 0, 4} goes out as 10, 0, 0,
// 4. It needs a named writer, since a temporary cannot bind to the reference, and hands the same
// one back so that the chain can go on.
net::BodyWriter& Put(net::BodyWriter& body, Address address) {
  for (uint8_t octet : address) body.U8(octet);
  return body;
}

}  // namespace

std::string GmMuteNotice(uint32_t muted, uint8_t action, uint32_t gmId) {
  return Gm(3).U32(muted).U8(action).U32(gmId).Take();
}

std::string GmPlayerPlace(uint32_t id, uint16_t scene, uint16_t x, uint16_t y) {
  return Gm(4).U32(id).U16(scene).U16(x).U16(y).Take();
}

// No count is written: the pairs follow the searched name up to the end of the body, and an empty
// list leaves the name alone.
std::string GmNameLookup(const std::string& searched, const std::vector<GmNamedId>& ids) {
  net::BodyWriter body = Gm(6);
  body.LenText(searched);
  for (const GmNamedId& id : ids) body.U32(id.Id).LenText(id.Name);
  return body.Take();
}

std::string GmCommandResult(uint8_t code) { return Gm(9).U8(code).Take(); }

std::string GmJailList(const std::vector<std::pair<GmListed, std::string>>& jailed) {
  net::BodyWriter body = Gm(10);
  for (const auto& [who, reason] : jailed) body.LenText(who.Name).U32(who.GmId).U32(who.Seconds).LenText(reason);
  return body.Take();
}

std::string GmLockedRoles(const std::vector<GmListed>& roles) {
  net::BodyWriter body = Gm(11);
  for (const GmListed& role : roles) body.LenText(role.Name).U32(role.GmId).U32(role.Seconds);
  return body.Take();
}

// The kind stands between the GM's id and the seconds, so this row is not the locked roles' row
// with a byte added at its end.
std::string GmMutedList(const std::vector<std::pair<GmListed, uint8_t>>& muted) {
  net::BodyWriter body = Gm(12);
  for (const auto& [who, kind] : muted) body.LenText(who.Name).U32(who.GmId).U8(kind).U32(who.Seconds);
  return body.Take();
}

// The caller may choose the sub, and the layout stays the same. Unlike GmNameLookup this one
// counts its rows.
std::string GmNameSearch(const std::vector<GmNamedId>& found, uint8_t sub) {
  net::BodyWriter body = Gm(sub);
  // The count has 16 bits, so the list may hold at most 65535 names.
  body.U16(static_cast<uint32_t>(found.size()));
  for (const GmNamedId& id : found) body.U32(id.Id).LenText(id.Name);
  return body.Take();
}

// The text is written as it comes, so the caller converts it to Big5 first.
std::string GmSystemLine(const std::string& big5) { return Gm(18).U32(0).Text(big5).Take(); }

std::string GmLockedAccounts(const std::vector<std::array<uint32_t, 3>>& accounts) {
  net::BodyWriter body = Gm(21);
  // The array's places carry the meaning: account, GM, then seconds.
  for (const auto& [account, gm, seconds] : accounts) body.U32(account).U32(gm).U32(seconds);
  return body.Take();
}

std::string GmServerOfPlayer(uint32_t id, uint16_t code) { return Gm(22).U32(id).U16(code).Take(); }

// The fields are bytes the caller has already encoded to suit the kind. They go in between the id
// and the result without a length, so a reader has to know their size from the kind.
std::string GmPunishById(uint8_t kind, uint32_t id, const std::string& fields, uint8_t result) {
  return Gm(23).U8(kind).U32(id).Bytes(fields).U8(result).Take();
}

// Shares sub 23 with GmPunishById but has the address where that one has the id. The kind comes
// before either, so it has to tell the two forms apart.
std::string GmPunishByAddress(uint8_t kind, Address address, const std::string& fields, uint8_t result) {
  net::BodyWriter body = Gm(23);
  body.U8(kind);
  return Put(body, address).Bytes(fields).U8(result).Take();
}

std::string GmPlayerIp(uint8_t kind, uint32_t id, Address address) {
  net::BodyWriter body = Gm(24);
  body.U8(kind).U32(id);
  return Put(body, address).Take();
}

std::string GmOrganRename(uint8_t kind) { return Gm(25).U8(kind).U32(0).Take(); }

// The row of GmMutedList with the address in place of the name.
std::string GmMutedIpList(const std::vector<GmMutedAddress>& muted) {
  net::BodyWriter body = Gm(26);
  for (const GmMutedAddress& m : muted) Put(body, m.At).U32(m.GmId).U8(m.Kind).U32(m.Seconds);
  return body.Take();
}

std::string GmIpAccounts(uint32_t gmId, Address address, uint32_t subServer, const std::vector<uint32_t>& accounts) {
  net::BodyWriter body = Gm(27);
  body.U32(gmId);
  // The count takes four bytes here, as in the on-line list, and not the two of the name search.
  Put(body, address).U32(subServer).U32(static_cast<uint32_t>(accounts.size()));
  for (uint32_t account : accounts) body.U32(account);
  return body.Take();
}

std::string GmGameId(uint32_t id) { return Gm(28).U32(id).Take(); }

std::string GmPlayerOnline(uint32_t id) { return Command(1).U32(id).Take(); }

// The name is followed by another field and so goes in with LenText; the free text comes last, as
// it does in the other bodies that use Text.
std::string GmChannelSpeech(uint32_t speaker, const std::string& name, const std::string& text) {
  return Command(2).U32(speaker).LenText(name).Text(text).Take();
}

std::string GmPlayerMail(uint32_t id, double sentAt, const std::string& text) {
  return Command(3).U32(id).Double(sentAt).Text(text).Take();
}

std::string GmWhisper(uint32_t speaker, const std::string& text) { return Command(4).U32(speaker).Text(text).Take(); }

std::string GmAllChannel(uint32_t speaker, const std::string& text) {
  return Command(6).U32(speaker).Text(text).Take();
}

std::string GmReplyDelivered(uint32_t id, uint16_t slot) { return Command(7).U32(id).U16(slot).Take(); }

std::string GmOnlineList(const std::vector<GmOnline>& players) {
  net::BodyWriter body = Command(10);
  body.U32(static_cast<uint32_t>(players.size()));
  for (const GmOnline& p : players) body.LenText(p.Name).U32(p.Id).U16(p.Scene);
  return body.Take();
}

// The same row as in GmOnlineList, without the count; the two layouts should change together.
std::string GmPlayerEntered(const GmOnline& player) {
  return Command(11).LenText(player.Name).U32(player.Id).U16(player.Scene).Take();
}

std::string GmChannelLine(uint8_t channel, uint32_t speaker, const std::string& text) {
  return Command(12).U8(channel).U32(speaker).Text(text).Take();
}

std::string GmPlayerLeft(uint32_t id) { return Command(13).U32(id).Take(); }

std::string GmAnnouncement(const std::string& text) { return Command(14).Text(text).Take(); }

// The byte after the sub tells the two forms of monitor message 1 apart: 1 brings a result and a
// mode, 2 a single code.
std::string MonitorWatchReport(uint8_t result, uint16_t mode) { return Monitor(1).U8(1).U8(result).U16(mode).Take(); }
std::string MonitorWatchLink(uint8_t code) { return Monitor(1).U8(2).U8(code).Take(); }
std::string MonitorLinkState(uint8_t code) { return Monitor(2).U8(code).Take(); }

std::string MonitorCounts(uint16_t peak, uint16_t current, uint16_t players, uint16_t maximum) {
  return Monitor(3).U8(1).U16(peak).U16(current).U16(players).U16(maximum).Take();
}

std::string MonitorBattlefields(uint16_t count, const std::string& text) {
  return Monitor(4).U8(1).U16(count).Text(text).Take();
}

std::string MonitorScenes(uint16_t cap, const std::vector<std::pair<uint16_t, uint32_t>>& scenes) {
  net::BodyWriter body = Monitor(5);
  // Group, sub, form, cap and count make 9 bytes and each scene adds 6, so two scenes give a body
  // of 21 bytes.
  body.U8(1).U16(cap).U32(static_cast<uint32_t>(scenes.size()));
  for (const auto& [scene, population] : scenes) body.U16(scene).U32(population);
  return body.Take();
}

std::string MonitorTraceRefused(uint8_t result) { return Monitor(101).U8(1).U8(result).Take(); }

std::string MonitorPlayerServer(uint32_t id, uint16_t server, std::optional<std::string> ip) {
  net::BodyWriter body = Monitor(101);
  // The form byte says whether an address text follows: 2 with it, 3 without. An empty string
  // still counts as given and makes form 2.
  body.U8(ip ? 2 : 3).U32(id).U16(server);
  if (ip) body.Text(*ip);
  return body.Take();
}

std::string MonitorSameAddress(Address address, const std::vector<uint32_t>& ids) {
  net::BodyWriter body = Monitor(102);
  body.U8(1);
  Put(body, address).U16(static_cast<uint32_t>(ids.size()));
  for (uint32_t id : ids) body.U32(id);
  return body.Take();
}

std::string MonitorTraceSet(uint8_t slot, uint32_t id, uint16_t mode) {
  return Monitor(103).U8(1).U8(slot).U32(id).U16(mode).Take();
}

std::string MonitorProtocolTrace(uint8_t slot, uint8_t group, std::optional<uint8_t> sub) {
  net::BodyWriter body = Monitor(104);
  body.U8(1).U8(slot).U8(group);
  // Without a sub the body just ends one byte earlier; no other byte tells of it.
  if (sub) body.U8(*sub);
  return body.Take();
}

std::string MonitorChatTrace(uint8_t slot, uint8_t channel, uint32_t speaker, std::optional<uint32_t> addressee,
                             const std::string& text) {
  net::BodyWriter body = Monitor(104);
  body.U8(2).U8(slot).U8(channel).U32(speaker);
  // Nothing in the body marks an addressee: without one the text begins where his id would stand.
  // The caller has to give him exactly for the channels on which the reader expects him.
  if (addressee) body.U32(*addressee);
  return body.Text(text).Take();
}

std::string MonitorIncreases(uint8_t kind, uint8_t error, const std::vector<std::pair<uint32_t, uint32_t>>& rows) {
  net::BodyWriter body = Monitor(201);
  // The count is a single byte, so at most 255 rows fit.
  body.U8(kind).U8(error).U8(static_cast<uint32_t>(rows.size()));
  for (const auto& [id, value] : rows) body.U32(id).U32(value);
  return body.Take();
}

// The list holds two areas whose headings differ: the second has digits before its brackets and a
// mark after them, so a reader meets both shapes. Each line ends in CR LF.
std::string GmServerIni() {
  return base::Big5Text(
      "[第三區]3\r\n"
      "4(第四分流)*10.0.0.4\r\n"
      "5(第五分流)*10.0.0.5\r\n"
      "04[第四區]<G>4\r\n"
      "5(第五號)*10.0.0.9\r\n");
}

// Kinds other than 105 and 2 give nullopt, so the result must be tested before use.
std::optional<DemoStaff> DemoStaffOf(uint8_t kind) {
  if (kind == 105) return DemoStaff{"VZ0150", 150};
  if (kind == 2) return DemoStaff{"VZ0005", 5};
  return std::nullopt;
}

LoopbackScript& DemoStaffSteps(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role) {
  // The lambda reads the role's name when it runs, not when the script is put together. The second
  // player's name is converted to Big5 here, while the role's is sent as it is stored.
  script.SendMade([ownId, role] {
    const std::string second = base::Big5Text(kDemoSecondPlayerNameUtf8);
    return std::vector<std::string>{GmNameSearch({{kDemoSecondPlayerId, second}, {ownId, role->Name}}),
                                    GmOnlineList({{second, kDemoSecondPlayerId, mkdata::kFirstSceneId},
                                                  {role->Name, ownId, mkdata::kFirstSceneId}})};
  });
  // The first letter's sender is in the on-line list sent above; the second's is not.
  script.Send(GmPlayerMail(kDemoSecondPlayerId, 46000.5, base::Big5Text("GM你好,我的寵物不見了")));
  script.Send(GmPlayerMail(kDemoOfflineFriendId, 46000.75, base::Big5Text("請問活動何時開始?")));
  // "查對應Id": the player's server, code 101 (group 1, server 1).
  script.AnswerWith(BodyPattern(net::MsgGameMaster, 43),
                    [ownId](const std::string&) { return std::vector<std::string>{GmServerOfPlayer(ownId, 101)}; });
  // A queried player is on line: the replies waiting for him come, and each is confirmed.
  script.AnswerWith(BodyPattern(net::MsgGmCommand, 1).Size(10), [](const std::string& body) {
    // The id follows the group and sub bytes; the last four of the request's ten bytes are not
    // used.
    return std::vector<std::string>{GmPlayerOnline(net::BodyReader(body).U32(2))};
  });
  script.AnswerWith(BodyPattern(net::MsgGmCommand, 3), [](const std::string& body) {
    const net::BodyReader reply(body);
    // The request has the slot at bytes 6 and 7 and the id at 8 to 11, while the confirmation puts
    // the id first. The pattern sets no size, so these reads count on a body of at least 12 bytes.
    return std::vector<std::string>{GmReplyDelivered(reply.U32(8), reply.U16(6))};
  });
  script.AnswerWith(BodyPattern(net::MsgMonitor, 103).Size(9), [](const std::string& body) {
    const net::BodyReader trace(body);
    // Slot at 2, id at 3 to 6 and mode at 7 and 8 fill the nine bytes the pattern asks for, and
    // all three go back unchanged.
    return std::vector<std::string>{MonitorTraceSet(trace.U8(2), trace.U32(3), trace.U16(7))};
  });
  return script;
}

}  // namespace testkit
