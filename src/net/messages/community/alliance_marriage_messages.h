#pragma once
// Group 43 (alliances of organisations), group 44 (partner rebirth) and group
// 45 (marriage). The organisation manager, the rebirth window, the marriage
// windows and the local player send their requests typed; their handlers
// read the server's bodies through these records.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// ---- group 43

// 43/3 leave and 43/4 list request, sent.
using AllianceSignal = BareBody;
// 43/1 sent (the alliance target) and received (the asking organisation,
// whose question stands 10 s); 43/5 received (the entry cleared).
using AllianceId = IdBody;
// 43/2 sent: the answer to an alliance request.
using AllianceAnswer = IdByteBody;
// 43/3 leave result and 43/6 siege refusal, received.
using AllianceByte = ByteBody;
std::optional<TimedNotice> AllianceByteNotice(const AllianceByte& body);

// The question of 43/1 closes itself after this long, twice as long as the
// organisation's questions.
inline constexpr uint32_t kAllianceQuestionMs = 10000;

// 43/2 received: the answer of the organisation asked; answer 1 carries the
// alliance number now held.
struct AllianceResult {
  uint8_t Answer = 0;
  uint32_t OrganId = 0;
  uint32_t AllianceNo = 0;
  static AllianceResult Decode(const BodyReader& body);
  std::string Encode() const;
  // What follows the organisation's and its leader's names; empty for other answers.
  std::string_view AnswerText() const;
};

// 43/4 received: the alliance list, records until the body ends. A record
// the body does not hold whole ends the list, marked truncated: its handler
// keeps the whole records, then faults. Organisation names keep 14 bytes.
struct AllianceList {
  static constexpr std::size_t kKeptName = 14;
  struct Entry {
    uint32_t First = 0;  // two ids kept by the organisation subsystem
    uint32_t Second = 0;
    uint32_t PlayerId = 0;
    std::string PlayerName;  // empty: the known human's name stands in
    std::string OrganName;
    uint8_t Value = 0;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> Entries;
  bool Truncated = false;
  static AllianceList Decode(const BodyReader& body);
  std::string Encode() const;
};

// ---- group 44

// 44/1 sent: the partner slot chosen (one byte); 44/1 received: the result.
using RebirthByte = ByteBody;
std::optional<TimedNotice> RebirthResultNotice(uint8_t result);
// 44/2 received: the rebirth window is shown.
using RebirthSignal = BareBody;

// ---- group 45

// 45/4 couple list request (sent); 45/4 and 45/5 windows shown (received).
using MarriageSignal = BareBody;
// 45/6 cash gift result, 45/8 refusal, 45/13 the state byte, received.
using MarriageByte = ByteBody;
std::optional<TimedNotice> MarriageByteNotice(const MarriageByte& body);
// 45/3 sent: the answer to a proposal (1 accept, 2 decline).
using ProposalAnswer = IdByteBody;
// 45/11 wedding and 45/15 wedding notice: the two spouses.
using CoupleIds = IdValueBody;

// 45/1 sent: the wedding invitation list's guests and text.
struct WeddingInvitation {
  std::vector<uint32_t> Guests;
  std::string Text;
  static WeddingInvitation Decode(const BodyReader& body);
  std::string Encode() const;
};

// 45/2 sent: a cash gift to one of the couple.
struct CashGift {
  uint32_t ReceiverId = 0;
  int32_t Amount = 0;
  static CashGift Decode(const BodyReader& body) { return {body.U32(2), body.I32(6)}; }
  std::string Encode() const;
};

// 45/1 received: the wedding result; result 0 carries the spouse and the
// wedding time (nullopt when the body does not hold it whole).
struct MarriageResult {
  uint8_t Result = 0;
  uint32_t SpouseId = 0;
  std::optional<double> Time;
  static MarriageResult Decode(const BodyReader& body);
  std::string Encode() const;
  std::optional<TimedNotice> Notice() const;
};

// 45/2 received: the divorce result.
struct DivorceResult {
  uint32_t Id = 0;
  uint8_t Result = 0;
  static DivorceResult Decode(const BodyReader& body) { return {body.U32(2), body.U8(6)}; }
  std::string Encode() const;
  std::optional<TimedNotice> Notice() const;
};

// 45/3 received: the player's marriage record.
struct MarriageRecord {
  uint32_t SpouseId = 0;
  std::optional<double> Time;  // nullopt when the body does not hold it whole
  uint8_t State = 0;
  static MarriageRecord Decode(const BodyReader& body);
  std::string Encode() const;
};

// 45/7 received: a proposal and the figure shown with its question.
struct Proposal {
  uint32_t ProposerId = 0;
  uint16_t Figure = 0;
  static Proposal Decode(const BodyReader& body) { return {body.U32(2), body.U16(6)}; }
  std::string Encode() const;
};

// 45/9 received: a guest's cash gift.
struct GuestGift {
  uint32_t GuestId = 0;
  uint32_t Amount = 0;
  static GuestGift Decode(const BodyReader& body) { return {body.U32(2), body.U32(6)}; }
  std::string Encode() const;
};

// 45/10 received: a wedding invitation.
struct WeddingCard {
  uint32_t InviterId = 0;
  std::optional<double> Time;  // nullopt when the body does not hold it whole
  std::string Text;
  static WeddingCard Decode(const BodyReader& body);
  std::string Encode() const;
};

// 45/12 received: the couple list, stopping at the last whole pair.
struct CoupleList {
  std::vector<std::pair<uint32_t, uint32_t>> Couples;
  static CoupleList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 45/14 received: the spouses' ids, (length - 2) div 4 of them.
struct SpouseIds {
  std::vector<uint32_t> Ids;
  static SpouseIds Decode(const BodyReader& body);
  std::string Encode() const;
};

// 45/16 received: a partner's information; what follows the text belongs to
// the partner window.
struct PartnerInfo {
  uint32_t Id = 0;
  std::string Text;
  std::string Rest;
  static PartnerInfo Decode(const BodyReader& body);
  std::string Encode() const;
};

// 43/1: the organisation asked to join the alliance.
void SendAllianceId(uint32_t orgId);
// 43/2: the answer (choice byte) to the alliance request of an organisation.
void SendAllianceAnswer(uint32_t orgId, uint8_t choice);
// 44/1: the partner row chosen for rebirth.
void SendRebirthByte(uint8_t row);
void SendWeddingInvitation(const WeddingInvitation& invitation);
void SendCashGift(const CashGift& gift);
// 45/3: the answer to the proposer's proposal.
void SendProposalAnswer(uint32_t proposerId, uint8_t answer);

// The builders of groups 43 to 45 that need only the sub-code.
void RegisterAllianceMarriageMessages(TFConnect& connect);

}  // namespace net
