/*
 * Builds tables of sample server messages, one function per topic, and joins them into one list in
 * RestBodies. A row holds a name, a body, the shortest length that still decodes and a function
 * that decodes the body and encodes it again; the row for 39/9 adds a test of lengths, because the
 * ones that decode have gaps. Wire writes group and sub-code first, so these two bytes count in
 * each length and a 2 means that no field is required. The functions keep no state and build their
 * rows anew on each call, so they may be called in any order.
 */
#pragma once
// The server bodies of the remaining groups, written field by field: the
// wire tests send them and the dispatcher's saved inputs are made of them.
#include <string>
#include <string_view>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "net/messages/city/city_messages.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/gps_board_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/messages/minigames/arcade_messages.h"
#include "net/messages/minigames/minigame_messages.h"
#include "net/messages/minigames/table_game_messages.h"
#include "net/messages/missions/activity_messages.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/messages/missions/siege_messages.h"
#include "net/messages/player/progress_messages.h"
#include "net/messages/scene/scene_effect_messages.h"
#include "net/messages/tools/gm_console_messages.h"
#include "net/messages/trade/mall_messages.h"
#include "wire_body.h"

namespace shell {

// A member record of 39/2: 4 + 1 + n + 6 + 8 + 1 + m + 4 + 5 + 6 bytes.
inline Wire& Member(Wire& wire, uint32_t id, std::string_view name) {
  // LenText puts a length byte before the text and Text does not, which is why name and title
  // count 1 + n and 1 + m. With the title "t" a record is 36 bytes plus the name: 40 for "lead"
  // and 39 for "dep".
  wire.U32(id).LenText(name).U8(30).U8(1).U8(2).U8(3).U8(4).U8(5).U32(0x11).U32(0x22).LenText("t").U32(900);
  // The fields are appended to the caller's wire, so the returned reference is only there for
  // chaining and OrgInfoBody can ignore it.
  return wire.U8(1).U8(0).U8(1).U8(0).U8(0).Fill(6, 0);
}

// One deputy, four entries: 1 and 2 are records, 3 and 4 deputy places left empty.
inline std::string OrgInfoBody() {
  Wire wire(39, 2);
  // The 1 is the number of deputies and the 4 the number of entries. Only two records follow, as
  // nothing is written for an empty deputy place; a reader that expected four records would run
  // into the rules text.
  wire.LenText("org").U8(1).U8(4);
  Member(wire, 10, "lead");
  Member(wire, 11, "dep");
  // The whole body is 2 + 4 + 2 + 40 + 39 + 6 + 16 + 1 = 110 bytes. The table gives the full size
  // as the minimum, so losing even the last byte has to fault.
  return wire.LenText("rules").F64(46001.0).F64(45000.0).U8(1).Body();
}

// An emblem goes on the wire without a length, so the reader steps by kEmblemBytes and a string of
// any other size would shift the records after it. The emblem records use two different fills, so
// that exchanged emblems would show.
inline std::string Emblem(uint8_t fill) { return std::string(net::kEmblemBytes, static_cast<char>(fill)); }

// 39/9: two humans, the first organisation named "ab": cuts inside the ids
// fault at the name length byte, as the handler faults on a cut record; a
// lone last byte starts no record.
inline bool HumanOrgsDecodes(std::size_t size) { return size <= 3 || (size >= 11 && size <= 14) || size >= 22; }
// The full body is 22 bytes: the head, 11 for the first human and 9 for the second. Lengths 4 to
// 10 stop before the first name's length byte and fault. From 11 to 14 that byte is there, a short
// name is accepted, and 14 only adds a lone byte. Lengths 15 to 21 stop inside the second record,
// and 22 is whole.
inline std::string HumanOrgsAsHandled(const net::BodyReader& body) {
  const net::HumanOrgs orgs = net::HumanOrgs::Decode(body);
  // Decoding reports a cut record through a flag and does not throw. The throw here turns the flag
  // into the fault that the cut test expects for such lengths.
  if (orgs.Cut) throw RangeFault("39/9 cut");
  return orgs.Encode();
}

// OrganWork serves three layouts, so its decoder has to go by the sub-code: 39/51 needs only its
// first byte (3), 39/55 needs 2 + 1 + 4 + 1 = 8 and 39/58 needs 2 + 4 + 1 = 7; in each the closing
// 16-bit value may be missing. The member update needs 24 bytes, up to and including the length
// byte of its last text, whose letters may be cut.
inline std::vector<ServerBody> OrganisationBodies() {
  using namespace net;
  // Written with Text in 39/5, 39/11 and 39/33, the name has no length and runs to the end of the
  // body, so any cut of it still decodes.
  const std::string name = base::Big5Text("青龍");
  return {
      {"creation result", Wire(39, 1).U8(5).Body(), 3, Via<OrganByte>()},
      {"organisation", OrgInfoBody(), OrgInfoBody().size(), Via<OrgInfo>()},
      {"invitation", Wire(39, 3).U32(5001).Body(), 2, Via<OrganId>()},
      {"invitation answer", Wire(39, 4).U32(5001).U8(2).Body(), 7, Via<OrganAnswer>()},
      {"organisation mail", Wire(39, 5).U32(5001).F64(46000.25).Text(name).Body(), 2, Via<OrganMail>()},
      {"member left", Wire(39, 6).U32(5001).Body(), 2, Via<OrganId>()},
      {"leave result", Wire(39, 7).U8(0).U32(5001).Body(), 3, Via<OrganLeaveResult>()},
      {"member joined", Wire(39, 8).U32(5002).Body(), 2, Via<OrganId>()},
      {"humans' organisations", Wire(39, 9).U32(1).U32(2).LenText("ab").U32(3).U32(4).U8(0).Body(), 22,
       HumanOrgsAsHandled, HumanOrgsDecodes},
      {"dissolve result", Wire(39, 10).U8(3).Body(), 3, Via<OrganByte>()},
      {"rules", Wire(39, 11).Text(name).Body(), 2, Via<OrganText>()},
      {"officer added", Wire(39, 12).U32(5003).Body(), 2, Via<OrganId>()},
      {"officer removed", Wire(39, 13).U32(5003).Body(), 2, Via<OrganId>()},
      {"officer set", Wire(39, 14).U8(2).U32(5003).Body(), 3, Via<OrganPost>()},
      {"organisation result", Wire(39, 15).U8(255).Body(), 3, Via<OrganByte>()},
      {"dissolution date", Wire(39, 16).F64(46100.0).Body(), 2, Via<OrganDate>()},
      {"rules help", Wire(39, 17).Body(), 2, Via<OrganSignal>()},
      {"deputy offer", Wire(39, 18).U32(5004).Body(), 2, Via<OrganId>()},
      {"leader offer", Wire(39, 19).U32(5004).Body(), 2, Via<OrganId>()},
      {"mailbox full", Wire(39, 20).Body(), 2, Via<OrganSignal>()},
      {"organisation value", Wire(39, 21).U8(3).U32(77).Body(), 3, Via<OrganIndexValue>()},
      {"donation result", Wire(39, 22).U8(0).Body(), 3, Via<OrganByte>()},
      {"member value", Wire(39, 23).U32(5001).U8(1).U32(1234).Body(), 7, Via<MemberValue>()},
      {"member flags", Wire(39, 24).U32(5001).U8(2).U8(1).U8(1).U8(5).U8(0).Body(), 11, Via<MemberFlags>()},
      {"post accepted", Wire(39, 25).U8(1).U32(5001).Body(), 3, Via<OrganPost>()},
      {"stock A", Wire(39, 26).U8(4).U32(8).Body(), 3, Via<OrganIndexValue>()},
      {"stock B", Wire(39, 27).U8(4).U32(9).Body(), 3, Via<OrganIndexValue>()},
      {"alliance switch", Wire(39, 28).U8(2).Body(), 3, Via<OrganByte>()},
      {"siege refusal", Wire(39, 29).U8(7).Body(), 3, Via<OrganByte>()},
      {"emblem update", Wire(39, 30).U8(1).Text(Emblem(0x35)).Body(), 3 + net::kEmblemBytes, Via<EmblemBody>()},
      {"emblem list", Wire(39, 31).U32(800).U8(1).U32(801).U8(0).Body(), 2, Via<IdByteList>()},
      {"emblem records", Wire(39, 32).U32(800).U8(1).Text(Emblem(0x12)).U32(801).U8(2).Text(Emblem(0x34)).Body(), 2,
       Via<EmblemData>()},
      {"organisation name", Wire(39, 33).Text(name).Body(), 2, Via<OrganText>()},
      {"emblem forced", Wire(39, 34).U32(800).U8(7).Body(), 7, Via<EmblemForced>()},
      {"creation window", Wire(39, 40).Body(), 2, Via<OrganSignal>()},
      {"work A", Wire(39, 50).U8(1).U32(10).Body(), 3, Via<OrganIndexValue>()},
      {"work A2", Wire(39, 51).U8(2).U32(11).U16(12).Body(), 3, Via<OrganWork>()},
      {"work A ends", Wire(39, 53).Body(), 2, Via<OrganSignal>()},
      {"work B", Wire(39, 54).U8(1).U32(13).Body(), 3, Via<OrganIndexValue>()},
      {"work B2", Wire(39, 55).U8(2).U32(14).U8(15).U16(16).Body(), 8, Via<OrganWork>()},
      {"work B ends", Wire(39, 56).Body(), 2, Via<OrganSignal>()},
      {"work C", Wire(39, 57).U32(17).Body(), 2, Via<OrganId>()},
      {"work C2", Wire(39, 58).U32(18).U8(19).U16(20).Body(), 7, Via<OrganWork>()},
      {"work C ends", Wire(39, 59).Body(), 2, Via<OrganSignal>()},
      {"member update", Wire(39, 60).U32(5001).LenText("ab").Fill(6, 3).U32(1).U32(2).LenText("t").Body(), 24,
       Via<MemberUpdate>()},
      {"organisation page", Wire(39, 61).U32(5001).U8(1).U32(5002).U8(0).Body(), 2, Via<IdByteList>()},
      {"welcome", Wire(39, 62).U8(1).Body(), 3, Via<OrganByte>()},
      {"new leader", Wire(39, 63).U32(5002).Body(), 2, Via<OrganId>()},
  };
}

// In 85/10 the first byte after the head selects the layout, and with it the minimum: kind 1 needs
// 6 bytes, up to the name's length, kind 3 needs 5 and kind 4 only 3. In the same way 85/5 needs 8
// bytes for an own dungeon but 3 for a dungeon left. The opened dungeon (12) and the member who
// left (10) need their whole bodies, so there the last byte counts too.
inline std::vector<ServerBody> DungeonBodies() {
  using namespace net;
  return {
      {"dungeon list",
       Wire(85, 1)
           .U8(2)
           .U8(1)
           .U8(2)
           .U16(10001)
           .LenText("ann")
           .LenText("hi")
           .U8(3)
           .U16(10002)
           .LenText("bo")
           .LenText("")
           .U8(1)
           .Body(),
       5, Via<DungeonListPage>()},
      {"dungeon result", Wire(85, 2).U8(4).Body(), 3, Via<DungeonByte>()},
      {"join result", Wire(85, 3).U8(6).Body(), 3, Via<DungeonByte>()},
      {"dungeon details", Wire(85, 4).U16(10001).U8(2).LenText("ann").U32(5001).LenText("bo").U32(5002).Body(), 5,
       Via<DungeonDetails>()},
      {"own dungeon", Wire(85, 5).U8(1).U8(2).U16(10001).U8(3).LenText("go").U32(5001).Body(), 8, Via<DungeonState>()},
      {"dungeon left", Wire(85, 5).U8(2).Body(), 3, Via<DungeonState>()},
      {"member page", Wire(85, 6).U8(2).U8(1).U8(5).U8(2).U32(5001).U32(5002).Body(), 6, Via<DungeonMemberPage>()},
      {"member joined", Wire(85, 7).U8(2).U8(6).U32(5003).U16(10001).Body(), 4, Via<DungeonMemberJoined>()},
      {"dungeon opened", Wire(85, 8).U8(3).U16(10003).LenText("cy").LenText("yo").U8(1).Body(), 12,
       Via<DungeonListAdd>()},
      {"time left", Wire(85, 9).U8(1).U32(25).Body(), 3, Via<DungeonTime>()},
      {"kill progress", Wire(85, 10).U8(1).U8(3).U8(1).LenText("ann").Body(), 6, Via<DungeonKills>()},
      {"condition set-up", Wire(85, 10).U8(3).U8(11).U8(5).U16(0x1234).Body(), 5, Via<DungeonKills>()},
      {"final enemy", Wire(85, 10).U8(4).U16(0x1235).Body(), 3, Via<DungeonKills>()},
      {"dungeon closed", Wire(85, 11).U8(2).U16(10001).Body(), 3, Via<DungeonClosed>()},
      {"member left", Wire(85, 12).U8(4).U32(5002).U16(10001).U8(1).Body(), 10, Via<DungeonMemberLeft>()},
      {"dungeon count", Wire(85, 13).U16(7).Body(), 2, Via<DungeonWord>()},
  };
}

// 43/4: two alliance records of 4 + 4 + 4 + 1 + 2 + 1 + 3 + 1 bytes; a cut
// decodes (truncated) wherever it falls.
inline std::vector<ServerBody> AllianceMarriageBodies() {
  using namespace net;
  const std::string name = base::Big5Text("阿明");
  // The second alliance has an empty name and is 17 bytes long against 20 for the first, so the
  // list checks records of unequal length. The couples start with a 32-bit count, here 2, followed
  // by two pairs of ids. Sub-codes belong to one direction: 45/3 from the server is an id, a date
  // and a byte, 15 bytes with none to spare, while the client's own 45/3 answers a proposal with
  // an id and a byte.
  return {
      {"alliance question", Wire(43, 1).U32(800).Body(), 2, Via<AllianceId>()},
      {"alliance answer", Wire(43, 2).U8(1).U32(800).U32(3).Body(), 3, Via<AllianceResult>()},
      {"alliance left", Wire(43, 3).U8(255).Body(), 3, Via<AllianceByte>()},
      {"alliance list",
       Wire(43, 4)
           .U32(1)
           .U32(2)
           .U32(5001)
           .LenText("pa")
           .LenText("org")
           .U8(1)
           .U32(3)
           .U32(4)
           .U32(5002)
           .LenText("")
           .LenText("o2")
           .U8(0)
           .Body(),
       2, Via<AllianceList>()},
      {"alliance removed", Wire(43, 5).U32(801).Body(), 2, Via<AllianceId>()},
      {"alliance siege refusal", Wire(43, 6).U8(2).Body(), 3, Via<AllianceByte>()},
      {"rebirth result", Wire(44, 1).U8(3).Body(), 3, Via<RebirthByte>()},
      {"rebirth window", Wire(44, 2).Body(), 2, Via<RebirthSignal>()},
      {"wedding result", Wire(45, 1).U8(0).U32(5001).F64(46000.5).Body(), 3, Via<MarriageResult>()},
      {"divorce result", Wire(45, 2).U32(5001).U8(0).Body(), 7, Via<DivorceResult>()},
      {"marriage record", Wire(45, 3).U32(5001).F64(46000.5).U8(2).Body(), 15, Via<MarriageRecord>()},
      {"invitation list", Wire(45, 4).Body(), 2, Via<MarriageSignal>()},
      {"couple list window", Wire(45, 5).Body(), 2, Via<MarriageSignal>()},
      {"cash gift result", Wire(45, 6).U8(3).Body(), 3, Via<MarriageByte>()},
      {"proposal", Wire(45, 7).U32(5001).U16(12).Body(), 2, Via<Proposal>()},
      {"proposal refused", Wire(45, 8).U8(2).Body(), 3, Via<MarriageByte>()},
      {"guest gift", Wire(45, 9).U32(5002).U32(888).Body(), 2, Via<GuestGift>()},
      {"wedding card", Wire(45, 10).U32(5001).F64(46001.5).Text(name).Body(), 2, Via<WeddingCard>()},
      {"wedding", Wire(45, 11).U32(5001).U32(5002).Body(), 2, Via<CoupleIds>()},
      {"couples", Wire(45, 12).U32(2).U32(1).U32(2).U32(3).U32(4).Body(), 2, Via<CoupleList>()},
      {"marriage state", Wire(45, 13).U8(1).Body(), 3, Via<MarriageByte>()},
      {"spouses", Wire(45, 14).U32(5001).U32(5002).Body(), 2, Via<SpouseIds>()},
      {"wedding notice", Wire(45, 15).U32(5001).U32(5002).Body(), 2, Via<CoupleIds>()},
      {"partner information", Wire(45, 16).U32(5001).LenText(name).U8(9).U16(10).Body(), 7, Via<PartnerInfo>()},
  };
}

// The first byte of 70/1 says what follows, so one type has three rows: kind 8 needs 5 bytes, up
// to the name's length, while kinds 11 and 21 need only the kind itself. The 77 and 100 bodies
// also share one type per group, but with a minimum of 2.
inline std::vector<ServerBody> SiegeAndSceneBodies() {
  using namespace net;
  const std::string name = base::Big5Text("青龍");
  return {
      {"team contest notice", Wire(69, 1).U8(2).Body(), 3, Via<ContestKind>()},
      {"contest winners", Wire(69, 2).U32(1).U32(3).Text("ann").U32(0).U32(0).Body(), 2, Via<ContestWinners>()},
      {"challenge notice", Wire(69, 3).U8(1).Body(), 3, Via<ContestKind>()},
      {"siege result", Wire(70, 1).U8(8).U8(1).LenText(name).U32(800).Body(), 5, Via<SiegeNotice>()},
      {"fight wait", Wire(70, 1).U8(11).U32(30).Body(), 3, Via<SiegeNotice>()},
      {"advance", Wire(70, 1).U8(21).U8(2).LenText("a").LenText(name).Body(), 3, Via<SiegeNotice>()},
      {"siege state", Wire(70, 2).U8(1).Body(), 3, Via<CastleState>()},
      {"device labels", Wire(70, 3).U8(2).U8(2).U8(1).LenText("gate").U8(3).LenText(name).Body(), 4,
       Via<DeviceLabels>()},
      {"added device labels", Wire(70, 4).U8(1).U8(3).U8(4).LenText("wall").Body(), 4, Via<DeviceLabels>()},
      {"device label cleared", Wire(70, 5).U8(2).U8(3).Body(), 4, Via<DeviceLabelClear>()},
      {"device destroyed", Wire(70, 6).U8(2).LenText(name).Body(), 4, Via<DeviceNotice>()},
      {"royale notice", Wire(77, 1).U8(3).Body(), 2, Via<RoyaleBody>()},
      {"royale ranking", Wire(77, 2).U32(5001).U32(10).Body(), 2, Via<RoyaleBody>()},
      {"royale value", Wire(77, 3).U8(1).U16(9).Body(), 2, Via<RoyaleBody>()},
      {"affinity table", Wire(100, 1).U8(2).U16(7).U16(8).Body(), 2, Via<AffinityBody>()},
      {"affinity change", Wire(100, 2).U8(1).U8(3).U16(9).Body(), 2, Via<AffinityBody>()},
  };
}

// 90/1 with two cities; a cut anywhere ends the list without a fault.
inline std::string CityListBody(uint16_t count = 2) {
  Wire wire(90, 1);
  // The count is written as given, but two records follow in any case. CityListBody(3) thus
  // announces one city more than the body holds.
  wire.U16(count);
  // The fixed fields, a four-byte Big5 name and "org" with their length bytes, and the closing
  // 32-, 16- and 8-bit values make 30 bytes.
  wire.U16(1).U32(5001).U16(10).U16(20).U16(3).U16(40).LenText(base::Big5Text("阿明")).LenText("org").U32(800);
  wire.U16(50).U8(1);
  // The same fields with empty texts, which still cost a length byte each: 23 bytes. The whole
  // body is 2 + 2 + 30 + 23 = 57 bytes.
  wire.U16(2000).U32(0).U16(50).U16(50).U16(0).U16(0).LenText("").LenText("").U32(0).U16(0).U8(0);
  return wire.Body();
}

// The city managers read these bodies by their sub-codes; the wire keeps them whole.
inline std::vector<ServerBody> CityBodies() {
  using namespace net;
  // Within group 90 the sub-codes 1, 10, 27 and 28 have types of their own and the other rows use
  // VillageBody. An NPC base is one byte and a block of 520, so two of them with the count byte
  // make 2 + 1 + 2 * 521 = 1045 bytes; only the count is required. A retreat needs both of its
  // bytes.
  return {
      {"structure", Wire(89, 3).U16(12).U8(1).Body(), 2, Via<StructBody>()},
      {"world village", Wire(90, 2).U32(7).U8(1).Body(), 2, Via<VillageBody>()},
      {"world village again", Wire(90, 100).U32(7).Body(), 2, Via<VillageBody>()},
      {"soldiers", Wire(90, 26).U8(3).U16(1).Body(), 2, Via<VillageBody>()},
      {"city message", Wire(92, 5).U16(4).Text("x").Body(), 2, Via<CityBody>()},
      {"city list", CityListBody(), 2, Via<VillageCityList>()},
      {"npc bases", Wire(90, 10).U8(2).U8(1).Fill(520, 0x11).U8(3).Fill(520, 0x22).Body(), 3, Via<NpcBaseList>()},
      {"army retreat", Wire(90, 27).U8(4).U8(9).Body(), 4, Via<SoldierRetreat>()},
      {"all retreat", Wire(90, 28).U8(4).U8(9).Body(), 4, Via<SoldierRetreat>()},
      {"city attacked", Wire(92, 31).U16(1).Body(), 2, Via<WordBody>()},
  };
}

// Every other sub-code of the world village has a handler of its own, and the
// city manager reads every 92 body by its sub-code: each line is wired.
inline std::vector<ServerBody> CityHandlerBodies() {
  using namespace net;
  std::vector<ServerBody> rows;
  // The sub-codes 1, 2, 10, 26, 27, 28 and 100 are not in this list because CityBodies has rows
  // for them. The loop variable is an int and is cast to a byte, so a code added here must stay
  // below 256.
  for (int sub : {3,  4,  5,  6,  9,  11, 12, 13, 14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,
                  30, 40, 41, 42, 43, 45, 46, 99, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112})
    rows.push_back({"world village line", Wire(90, uint8_t(sub)).U32(7).U8(1).Body(), 2, Via<VillageBody>()});
  // These add to 92/5 and 92/31 from CityBodies and reach up to 250, so high sub-codes are tried
  // as well.
  for (int sub : {1, 2, 200, 250})
    rows.push_back({"city line", Wire(92, uint8_t(sub)).U16(4).Text("x").Body(), 2, Via<CityBody>()});
  rows.push_back({"structure line", Wire(89, 200).U16(12).Body(), 2, Via<StructBody>()});
  return rows;
}

// The console's manager and the monitor read these by their sub-codes.
inline std::vector<ServerBody> ConsoleBodies() {
  using namespace net;
  // A minimum of 2 throughout means that a body cut anywhere after its head still decodes and
  // encodes back. Whether a field is complete does not matter at this level.
  return {
      {"target found", Wire(199, 1).U32(5001).Body(), 2, Via<GmCommandBody>()},
      {"game-master chat", Wire(199, 2).U32(5001).Text("hi").Body(), 2, Via<GmCommandBody>()},
      {"player list", Wire(199, 10).U16(3).Body(), 2, Via<GmCommandBody>()},
      {"announcement", Wire(199, 14).Text("news").Body(), 2, Via<GmCommandBody>()},
      {"mail row", Wire(199, 3).U16(2).U32(5002).Text("ok").Body(), 2, Via<GmCommandBody>()},
      {"whisper", Wire(199, 4).U32(5001).Text("psst").Body(), 2, Via<GmCommandBody>()},
      {"shout", Wire(199, 6).U32(5001).Text("hey").Body(), 2, Via<GmCommandBody>()},
      {"mail delivered", Wire(199, 7).U16(2).Body(), 2, Via<GmCommandBody>()},
      {"player row", Wire(199, 11).U32(5001).LenText("ann").Body(), 2, Via<GmCommandBody>()},
      {"channel row", Wire(199, 12).U8(3).U16(40).Body(), 2, Via<GmCommandBody>()},
      {"player gone", Wire(199, 13).U32(5001).Body(), 2, Via<GmCommandBody>()},
      {"monitor answer", Wire(200, 7).Text("trace").Body(), 2, Via<MonitorBody>()},
  };
}

// Game 1 reads a third byte, game 24 two 16-bit values (a cut one reads 0).
inline std::vector<ServerBody> MiniGameBodies() {
  using namespace net;
  // The game number after the head decides what a start must hold: game 3 needs 2 + 1 + 2 + 1 = 6
  // bytes, game 1 one more, and game 24 only its number, so both of its values may be cut off.
  std::vector<ServerBody> rows = {
      {"game start", Wire(57, 1).U8(3).U16(500).U8(2).Body(), 6, Via<MiniGameStart>()},
      {"game 1 start", Wire(57, 1).U8(1).U16(7).U8(2).U8(3).Body(), 7, Via<MiniGameStart>()},
      {"game 24 start", Wire(57, 1).U8(24).U16(1).U16(2).Body(), 3, Via<MiniGameStart>()},
      {"game end", Wire(57, 2).Body(), 2, Via<MiniGameSignal>()},
      {"game banned", Wire(57, 3).U8(2).Body(), 3, Via<MiniGameByte>()},
  };
  // The sub-code is repeated as the second field, so the six bodies differ in their content and
  // not only in their heads.
  for (uint8_t sub = 8; sub <= 13; ++sub)
    rows.push_back({"game move", Wire(57, sub).U8(3).U8(sub).U16(900).Body(), 2, Via<MiniGameMove>()});
  return rows;
}

inline std::vector<ServerBody> TableGameBodies() {
  using namespace net;
  std::vector<ServerBody> rows = {
      {"dice round", Wire(58, 1).U8(3).U8(4).U8(5).U32(100).Body(), 2, Via<TableGameBody>()},
      {"lotto drawn", Wire(61, 4).Body(), 2, Via<TableSignal>()},
      {"lotto notice", Wire(61, 5).U8(7).Body(), 3, Via<LottoCode>()},
  };
  // 61/4 and 61/5 are left out because they have types of their own above. The 32-bit value has
  // four different bytes, 04 03 02 01 on the wire, so a wrong byte order would be visible.
  const std::pair<uint8_t, uint8_t> handed[] = {{59, 1}, {59, 2}, {59, 3}, {60, 1}, {60, 2}, {60, 3}, {60, 4},
                                                {61, 1}, {61, 2}, {61, 3}, {61, 7}, {61, 8}, {61, 9}, {61, 10}};
  for (const auto& [group, sub] : handed)
    rows.push_back(
        {"table game", Wire(group, sub).U8(1).U32(0x01020304).LenText("ab").Body(), 2, Via<TableGameBody>()});
  return rows;
}

inline std::vector<ServerBody> ArcadeBodies() {
  using namespace net;
  // SlotSpin is used for three sub-codes: 71/8 and 71/19 need all five of their bytes, a length of
  // 7, while the refusal 71/10 is complete with one byte.
  std::vector<ServerBody> rows = {
      {"egg prize", Wire(71, 6).U8(1).U8(4).Body(), 4, Via<EggAnswer>()},
      {"slot spin", Wire(71, 8).U8(1).U8(2).U8(3).U8(4).U8(5).Body(), 7, Via<SlotSpin>()},
      {"slot refused", Wire(71, 10).U8(2).Body(), 3, Via<SlotSpin>()},
      {"third slot spin", Wire(71, 19).U8(1).U8(9).U8(1).U8(2).U8(3).Body(), 7, Via<SlotSpin>()},
  };
  // The loop value is written as the sub-code. Only the first byte of the answer is required; the
  // second byte and the 32-bit value may be cut.
  for (uint8_t game : {7, 9, 11, 12, 14, 16, 20})
    rows.push_back({"arcade answer", Wire(71, game).U8(3).U8(1).U32(50).Body(), 3, Via<ArcadeAnswer>()});
  return rows;
}

inline std::vector<ServerBody> MallBodies() {
  using namespace net;
  std::vector<ServerBody> rows = {
      {"divide by zero", Wire(78, 2).Body(), 2, Via<ShopSignal>()},
      {"egg item", Wire(83, 6).U16(1001).Body(), 2, Via<EggItem>()},
  };
  // 78/2 and the sub-codes 2, 5, 7 and 8 of group 80 are missing here because they are sent as
  // bare signals in this function. The temporary vector lives until the loop ends, so the
  // references into it stay valid.
  for (const auto& [group, sub] : std::vector<std::pair<uint8_t, uint8_t>>{{75, 1},
                                                                           {75, 2},
                                                                           {75, 3},
                                                                           {75, 4},
                                                                           {75, 5},
                                                                           {75, 6},
                                                                           {75, 7},
                                                                           {75, 8},
                                                                           {75, 9},
                                                                           {75, 10},
                                                                           {78, 1},
                                                                           {80, 1},
                                                                           {80, 3},
                                                                           {80, 4},
                                                                           {80, 6}})
    rows.push_back({"shop body", Wire(group, sub).U8(2).U16(1001).LenText("ab").Body(), 2, Via<ShopBody>()});
  // After the count of 2 come two records of 4 bytes each: a byte, a 16-bit number and a byte. The
  // body is 11 bytes long and may be cut anywhere after the head.
  rows.push_back({"withdrawal list", Wire(80, 21).U8(2).U8(1).U16(30001).U8(10).U8(2).U16(11001).U8(1).Body(), 2,
                  Via<ObtainedList>()});
  // A single entry has another field order than the list: it writes 30001, 10, 1 where the list
  // has 1, 30001, 10. All 6 bytes are required.
  for (uint8_t sub : {22, 23})
    rows.push_back({"withdrawal entry", Wire(80, sub).U16(30001).U8(10).U8(1).Body(), 6, Via<ObtainedEntry>()});
  for (uint8_t sub : {2, 5, 7, 8}) rows.push_back({"8/12 signal", Wire(80, sub).Body(), 2, Via<ShopSignal>()});
  for (uint8_t sub = 1; sub <= 5; ++sub) rows.push_back({"egg refusal", Wire(83, sub).Body(), 2, Via<ShopSignal>()});
  return rows;
}

// The utensil manager reads every 62 answer by its sub-code.
inline std::vector<ServerBody> UtensilBodies() {
  using namespace net;
  // The same filler returns in the functions after this one: 0x0123 as 23 01, then 04, then "ab"
  // after its length 02. With the head that makes 8 bytes. The body types that take it have a
  // minimum of 2, so no field of the filler is required.
  std::vector<ServerBody> rows;
  // Sub-codes whose answer reads none of these bytes: a short 62/1 is a
  // range fault of the utensil manager now.
  for (uint8_t sub : {18, 7, 30, 200})
    rows.push_back({"utensil answer", Wire(62, sub).U16(0x0123).U8(4).LenText("ab").Body(), 2, Via<UtensilBody>()});
  return rows;
}

// Making, cabin, blackboard and maid answers go whole to their managers.
inline std::vector<ServerBody> HouseFeatureBodies() {
  using namespace net;
  // A cabin is 16 bytes: an id, a 16-bit number, two 32-bit values and two single bytes. The
  // pitched cabin needs all of them, 18 bytes with the head. The list has no count, so its number
  // of cabins follows from its length: 2 + 2 * 16 = 34 bytes hold two. The styles need their whole
  // 8 bytes.
  std::vector<ServerBody> rows = {
      {"cabin taken", Wire(65, 4).U32(5001).U16(2).Body(), 2, Via<CampTaken>()},
      {"cabin pitched", Wire(65, 1).U32(5001).U16(36002).U32(250).U32(330).U8(1).U8(2).Body(), 18, Via<CampAppear>()},
      {"cabin list",
       Wire(65, 3)
           .U32(5001)
           .U16(36002)
           .U32(250)
           .U32(330)
           .U8(1)
           .U8(0)
           .U32(77)
           .U16(36003)
           .U32(9)
           .U32(8)
           .U8(0)
           .U8(3)
           .Body(),
       2, Via<CampList>()},
      {"cabin styles", Wire(65, 14).U32(5001).U8(4).U8(3).Body(), 8, Via<CampStyles>()},
      {"floor item taken", Wire(81, 2).U32(5001).Body(), 2, Via<FloorTaker>()},
      {"fight countdown", Wire(81, 3).Body(), 2, Via<FloorSignal>()},
      {"floor item inactive", Wire(81, 4).Body(), 2, Via<FloorSignal>()},
  };
  // For group 65 a sub-code belongs in one place only: among the typed rows above (1, 3, 4, 14),
  // in this list (7, 11, 12, 13) or among the bare notices below (2, 5, 6, 8).
  const std::pair<uint8_t, uint8_t> handed[] = {{64, 1},  {64, 9}, {65, 7}, {65, 11}, {65, 12},
                                                {65, 13}, {72, 1}, {76, 2}, {81, 1}};
  for (const auto& [group, sub] : handed)
    rows.push_back({"house answer", Wire(group, sub).U16(0x0123).U8(4).LenText("ab").Body(), 2, Via<HouseBody>()});
  for (uint8_t sub : {2, 5, 6, 8}) rows.push_back({"cabin notice", Wire(65, sub).Body(), 2, Via<CampSignal>()});
  return rows;
}

// Most activity answers the player code reads inline; the rest go whole.
inline std::vector<ServerBody> ActivityBodies() {
  using namespace net;
  // The three rows of 88/30 share a type whose first byte selects the fields: kind 1 has a 16-bit
  // and a 32-bit value, kind 3 five 32-bit values, kind 4 a number and a text. The kind alone is
  // enough to decode, hence 3 for each of them.
  std::vector<ServerBody> rows = {
      {"talk to an NPC", Wire(88, 1).U8(100).Body(), 3, Via<NpcTalkOrder>()},
      {"guide update", Wire(88, 5).U8(2).U16(1001).U16(2001).Body(), 3, Via<GuideUpdate>()},
      {"use the item", Wire(88, 10).U16(30000).Body(), 2, Via<ActivityWord>()},
      {"activity notice", Wire(88, 26).U8(2).Body(), 3, Via<ActivityByte>()},
      {"building bought", Wire(88, 30).U8(1).U16(3).U32(70000).Body(), 3, Via<InstantPurchase>()},
      {"resources bought", Wire(88, 30).U8(3).U32(50).U32(1).U32(0).U32(2).U32(0).Body(), 3, Via<InstantPurchase>()},
      {"instant making", Wire(88, 30).U8(4).U16(7).LenText("ab").Body(), 3, Via<InstantPurchase>()},
  };
  // Together with the rows above and the loop below, this covers the sub-codes 1 to 33 except 4,
  // each of them once. A code moved from one list to the other changes the type it is decoded
  // with.
  for (uint8_t sub : {2, 3, 6, 7, 8, 9, 11, 15, 23, 24, 27, 29, 32, 33})
    rows.push_back({"activity signal", Wire(88, sub).Body(), 2, Via<ActivitySignal>()});
  for (uint8_t sub : {12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 25, 28, 31})
    rows.push_back({"activity body", Wire(88, sub).U16(0x0123).U8(4).LenText("ab").Body(), 2, Via<ActivityBody>()});
  return rows;
}

inline std::vector<ServerBody> ProgressBodies() {
  using namespace net;
  // The skills come after a 16-bit count of 2. Neither the count nor the skills are required, so a
  // cut list still decodes.
  std::vector<ServerBody> rows = {
      {"forgotten skills", Wire(67, 5).U16(2).U16(301).U16(302).Body(), 2, Via<ForgottenSkills>()},
  };
  const std::pair<uint8_t, uint8_t> bare[] = {{66, 12}, {66, 15}, {66, 16}, {66, 22}, {66, 23},
                                              {67, 2},  {67, 3},  {67, 4},  {68, 9},  {79, 1}};
  for (const auto& [group, sub] : bare)
    rows.push_back({"progress signal", Wire(group, sub).Body(), 2, Via<ProgressSignal>()});
  // 68/9 is the one gap between 68/1 and 68/10, because it is a bare signal in the list before.
  const std::pair<uint8_t, uint8_t> handed[] = {{66, 1}, {66, 2}, {66, 11}, {66, 13}, {66, 14}, {66, 21},
                                                {68, 1}, {68, 2}, {68, 3},  {68, 4},  {68, 5},  {68, 6},
                                                {68, 7}, {68, 8}, {68, 10}, {79, 2}};
  for (const auto& [group, sub] : handed)
    rows.push_back({"progress body", Wire(group, sub).U16(0x0123).U8(4).LenText("ab").Body(), 2, Via<ProgressBody>()});
  return rows;
}

inline std::vector<ServerBody> GpsBoardBodies() {
  using namespace net;
  std::vector<ServerBody> rows = {
      {"writing window", Wire(82, 8).U8(2).Body(), 3, Via<GpsBoardByte>()},
  };
  const std::pair<uint8_t, uint8_t> bare[] = {{82, 5}, {82, 6}, {82, 7}, {82, 9}, {82, 10}, {82, 16}, {84, 1}};
  for (const auto& [group, sub] : bare)
    rows.push_back({"board signal", Wire(group, sub).Body(), 2, Via<GpsBoardSignal>()});
  // With the writing window (82/8) and the bare signals, this gives each sub-code of group 82 from
  // 1 to 16 exactly one row. In group 84 the first is bare and the second has a body.
  const std::pair<uint8_t, uint8_t> handed[] = {{74, 1},  {74, 2},  {74, 3},  {82, 1},  {82, 2},  {82, 3}, {82, 4},
                                                {82, 11}, {82, 12}, {82, 13}, {82, 14}, {82, 15}, {84, 2}};
  for (const auto& [group, sub] : handed)
    rows.push_back({"board body", Wire(group, sub).U16(0x0123).U8(4).LenText("ab").Body(), 2, Via<GpsBoardBody>()});
  return rows;
}

inline std::vector<ServerBody> FormationSightseeingBodies() {
  using namespace net;
  std::vector<ServerBody> rows = {
      {"formation cleared", Wire(86, 14).Body(), 2, Via<FormationSignal>()},
      {"item conversion", Wire(87, 21).Body(), 2, Via<SightseeingSignal>()},
  };
  // 86/14 is skipped between 13 and 15 because it is the bare signal above; 87/21 is missing from
  // the next loop for the same reason.
  for (uint8_t sub : {1, 2, 3, 4, 5, 11, 12, 13, 15, 16, 17})
    rows.push_back({"formation body", Wire(86, sub).U16(0x0123).U8(4).LenText("ab").Body(), 2, Via<FormationBody>()});
  for (uint8_t sub : {1, 11, 12, 31})
    rows.push_back(
        {"sightseeing body", Wire(87, sub).U16(0x0123).U8(4).LenText("ab").Body(), 2, Via<SightseeingBody>()});
  return rows;
}

inline std::vector<ServerBody> RestBodies() {
  std::vector<ServerBody> rows = OrganisationBodies();
  // The list works because its functions have one and the same type, taking nothing and returning
  // rows. Each returned vector lives until its inner loop ends, so its rows can be moved out
  // instead of copied. A new topic function has to be named here: without that it still compiles,
  // but its bodies are not part of the result.
  for (auto* more :
       {&AllianceMarriageBodies, &SiegeAndSceneBodies, &CityBodies, &CityHandlerBodies, &ConsoleBodies, &DungeonBodies,
        &MiniGameBodies, &TableGameBodies, &ArcadeBodies, &MallBodies, &UtensilBodies, &HouseFeatureBodies,
        &ActivityBodies, &ProgressBodies, &GpsBoardBodies, &FormationSightseeingBodies})
    for (ServerBody& row : (*more)()) rows.push_back(std::move(row));
  return rows;
}

}  // namespace shell
