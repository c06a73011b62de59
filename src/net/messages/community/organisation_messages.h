#pragma once
// Group 39: organisations. The windows and the organisation manager put the
// values a request carries into their fields (reached through the guild and
// community seams) before they ask for a message; the manager's handlers read
// the server's bodies through these records.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace platform {
class FileSystem;
}

namespace net {

class TFConnect;

using OrganNotice = TimedNotice;

// Bodies without fields: 39/6, 8, 32, 33, 50, 51, 54 sent; 39/17, 20, 40,
// 53, 56, 59 received.
using OrganSignal = BareBody;
// One 4-byte id: 39/2, 7, 10, 11, 12 sent (the manager's target id); 39/3,
// 6, 8, 12, 13, 18, 19, 57, 63 received.
using OrganId = IdBody;
// 39/3, 13 and 14 sent (the answer to an invitation or an offer), and 39/4
// received (1..4).
using OrganAnswer = IdByteBody;
// 39/4: what follows the invited player's name; empty for other answers.
std::string_view InviteAnswerText(uint8_t answer);
// One byte: 39/17 sent (the choice byte); 39/1, 10, 15, 22, 28, 29, 62 received.
using OrganByte = ByteBody;
// The notice the received byte shows (39/1, 10, 15, 22, 28, 29); none for
// values the tables leave out and for the other sub-codes.
std::optional<OrganNotice> OrganByteNotice(const OrganByte& body);
// A Big5 text to the end: 39/1, 5, 9 sent; 39/11 and 33 received.
using OrganText = HandedBody;

// An index byte and a 4-byte value: 39/21, 26, 27, 50 received.
struct OrganIndexValue {
  uint8_t Sub = 0;
  uint8_t Index = 0;
  uint32_t Value = 0;
  static OrganIndexValue Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U32(3)}; }
  std::string Encode() const;
};

// A post byte and a 4-byte id: 39/14 (the post set) and 25 (1 deputy, 2
// leader accepted) received.
struct OrganPost {
  uint8_t Sub = 0;
  uint8_t Post = 0;
  uint32_t Id = 0;
  static OrganPost Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U32(3)}; }
  std::string Encode() const;
  // 39/25: what follows the name; empty for other posts.
  std::string_view AcceptedText() const;
};

// A member as 39/2 carries it; 39/60 carries the part from the name to the
// text. The name and the text keep at most kKeptText bytes.
struct OrganMember {
  static constexpr std::size_t kKeptText = 14;
  // What follows the rights and is not read (the server writes six bytes).
  static constexpr std::size_t kSkippedAfterRights = 6;
  uint32_t Id = 0;
  std::string Name;
  std::array<uint8_t, 6> Values{};  // level, a preview byte, rebirths, element, body kind, look
  uint32_t LookCode1 = 0;
  uint32_t LookCode5 = 0;
  std::string Text;
  uint32_t Contribution = 0;        // the last value
  std::array<uint8_t, 5> Rights{};  // 1 grants the right
  // Kept by the client with the member's slot; no message carries them.
  uint8_t TaskMaster = 0;
  std::array<uint8_t, 5> ArmyType{};  // [1..4]
  // Presence: 0 online, 1 busy, 2 away, 3 offline. A slot the manager clears
  // or frees at the end of the table holds 3.
  uint8_t Online = 0;
  bool operator==(const OrganMember&) const = default;
  // The part from the name to the text, at `pos`, which moves past it.
  void ReadProfile(const BodyReader& body, std::size_t& pos);
  void WriteProfile(BodyWriter& body) const;
  static OrganMember Read(const BodyReader& body, std::size_t& pos);
  void Write(BodyWriter& body) const;
};

// 39/2: the player's organisation. Entries 2 to 5 are the deputy places: one
// whose number minus 1 exceeds the deputy count carries no bytes and is
// cleared (nullopt). A count above kMaxMembers keeps entries 1 to 100 and
// marks the body truncated: its handler stores them, then faults.
struct OrgInfo {
  static constexpr std::size_t kMaxMembers = 100;
  std::string Name;
  uint8_t DeputyCount = 0;
  std::vector<std::optional<OrganMember>> Entries;
  std::string Rules;
  std::optional<double> DissolveDate;  // nullopt when the body does not hold it whole
  std::optional<double> FoundDate;
  uint8_t AllySwitchOff = 0;
  bool Truncated = false;
  static OrgInfo Decode(const BodyReader& body);
  std::string Encode() const;
  // The ids of entries 1 to 5: leader and deputies (0 for a cleared entry).
  std::array<uint32_t, 5> OfficerIds() const;
};

// 39/4 sent: the mail window's recipient part (the count byte and the
// recipient ids), then the text.
struct OrganMailSend {
  std::vector<uint32_t> Recipients;
  std::string Text;
  static OrganMailSend Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/5 received: organisation mail.
struct OrganMail {
  uint32_t SenderId = 0;
  std::optional<double> Sent;  // nullopt when the body does not hold it whole
  std::string Text;
  static OrganMail Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/7: the leave result; the id follows only result 0.
struct OrganLeaveResult {
  uint8_t Result = 0;
  uint32_t Id = 0;
  static OrganLeaveResult Decode(const BodyReader& body);
  std::string Encode() const;
  // Result 0 needs to know whose leave it was.
  std::optional<OrganNotice> Notice(uint32_t ownId) const;
};

// 39/9: the organisation of each human.
struct HumanOrgs {
  struct Entry {
    uint32_t HumanId = 0;
    uint32_t OrganId = 0;
    std::string OrganName;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> Entries;
  // A record cut before its name's length: the whole ones before it are
  // kept, and the handler faults after storing them.
  bool Cut = false;
  static HumanOrgs Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/15 sent: the money donated and the bag slots chosen (1..50, ascending).
struct Donation {
  int32_t Money = 0;
  std::vector<uint8_t> Slots;
  static Donation Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/16: the dissolution date (0 none); nullopt when not held whole.
struct OrganDate {
  std::optional<double> Date;
  static OrganDate Decode(const BodyReader& body);
  std::string Encode() const;
  // The system line a date shows before its year/month/day and after it.
  static constexpr std::string_view kDissolvingLine = "請注意，您的組織因為十級以上組員人數不滿十五人，將於";
  static constexpr std::string_view kDissolvingEnd = "解散";
  static constexpr std::string_view kNoDissolutionLine = "您的組織因為十五級以上組員人數滿十人將不會自動解散";
};

// 39/16 sent: a member's five rights, as the authority window grants them.
struct RightsGrant {
  uint32_t MemberId = 0;
  std::array<bool, 5> Granted{};
  static RightsGrant Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/23: a member's last value, changed only when the flag is 1.
struct MemberValue {
  uint32_t MemberId = 0;
  uint8_t Flag = 0;
  uint32_t Value = 0;
  static MemberValue Decode(const BodyReader& body) { return {body.U32(2), body.U8(6), body.U32(7)}; }
  std::string Encode() const;
};

// 39/24: pairs {flag number 1..5, value} setting a member's flags.
struct MemberFlags {
  struct Pair {
    uint8_t Number = 0;
    uint8_t Value = 0;
    bool operator==(const Pair&) const = default;
  };
  uint32_t MemberId = 0;
  std::vector<Pair> Pairs;
  static MemberFlags Decode(const BodyReader& body);
  std::string Encode() const;
};

// The 24 by 24 emblem of 4-bit pixels.
inline constexpr std::size_t kEmblemBytes = 288;
using Emblem = std::array<uint8_t, kEmblemBytes>;

// 39/18 sent and 39/30 received (30 carries a byte before the emblem).
struct EmblemBody {
  uint8_t Sub = 18;
  uint8_t Lead = 0;  // 39/30 only
  Emblem Picture{};
  static EmblemBody Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/19 and 31 sent: organisation ids whose emblems the client lacks.
struct EmblemRequest {
  static constexpr std::size_t kMaxIds = 10;
  uint8_t Sub = 19;
  std::vector<uint32_t> Ids;
  static EmblemRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// Records of 5 bytes {4-byte id, byte}: 39/31 (organisation, emblem byte)
// and 39/61 (member, value for the community window's page). A cut record
// is not read.
struct IdByteList {
  struct Entry {
    uint32_t Id = 0;
    uint8_t Value = 0;
    bool operator==(const Entry&) const = default;
  };
  uint8_t Sub = 31;
  std::vector<Entry> Entries;
  static IdByteList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/32: records of 293 bytes {organisation id, byte, emblem}.
struct EmblemData {
  static constexpr std::size_t kRecordBytes = 4 + 1 + kEmblemBytes;
  struct Entry {
    uint32_t OrganId = 0;
    uint8_t Value = 0;
    Emblem Picture{};
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> Entries;
  static EmblemData Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/34: a stock emblem forced on an organisation.
struct EmblemForced {
  uint32_t OrganId = 0;
  uint8_t Number = 0;
  static EmblemForced Decode(const BodyReader& body) { return {body.U32(2), body.U8(6)}; }
  std::string Encode() const;
  // "user\sample" + the number, with a 0 before 0..9, + ".ens": built from
  // the number alone, so a body cannot name another file.
  std::string StockFile() const;
  // The stock emblem, when its file exists and holds at least one emblem.
  std::optional<Emblem> ReadStock(const platform::FileSystem& files) const;
};

// Work records: 39/51 (record, value, 2-byte value), 39/55 (record, value,
// byte, 2-byte value) and 39/58 (value, byte, 2-byte value).
struct OrganWork {
  uint8_t Sub = 51;
  uint8_t Record = 0;  // not in 58
  uint32_t Value = 0;
  uint8_t Byte = 0;  // 55 and 58
  uint16_t Word = 0;
  static OrganWork Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/52 sent: {box 1..7, 2-byte amount} for each amount box holding a number.
struct WeaponBankAmounts {
  struct Entry {
    uint8_t Box = 0;
    uint16_t Amount = 0;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> Entries;
  static WeaponBankAmounts Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/53 sent: the weapon bank slots chosen (1..25), ascending.
struct WeaponBankSlots {
  std::vector<uint8_t> Slots;
  static WeaponBankSlots Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/60: a member's profile; an id that is not a member changes nothing.
struct MemberUpdate {
  uint32_t MemberId = 0;
  OrganMember Profile;  // the name to the text
  static MemberUpdate Decode(const BodyReader& body);
  std::string Encode() const;
};

// 39/1 the name of the organisation to create, 39/5 the organisation mail's
// text, 39/9 the rules.
void SendOrganText(uint8_t sub, std::string text);
// 39/2, 7, 10, 11, 12: the manager's target id.
void SendOrganId(uint8_t sub, uint32_t id);
// 39/3, 13, 14: the answer to an invitation or an offer.
void SendOrganAnswer(uint8_t sub, uint32_t id, uint8_t choice);
void SendOrganMail(const OrganMailSend& mail);
void SendDonation(const Donation& donation);
void SendRightsGrant(const RightsGrant& grant);
// 39/17: 1 while the alliance switch is off.
void SendOrganByte(uint8_t sub, uint8_t value);
// 39/18: the emblem editor's drawing; one of another size than an emblem
// sends nothing (logged).
void SendEmblem(std::string_view drawing);
// 39/19 and 39/31: the first ten ids of organisations whose emblems are
// missing; none sends nothing. The emblem store paces them a second apart.
void SendEmblemRequest(uint8_t sub, std::vector<uint32_t> ids);
// 39/52: the weapon bank window's seven amount boxes as typed; a box
// without a number sends nothing.
void SendWeaponBankBoxes(const std::array<std::string, 7>& boxes);
void SendWeaponBankAmounts(const WeaponBankAmounts& amounts);
void SendWeaponBankSlots(const WeaponBankSlots& slots);

// The bare bodies of group 39.
void RegisterOrganisationMessages(TFConnect& connect);

}  // namespace net
