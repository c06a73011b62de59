/*
 * Converts the prize claim and the server's window-opening message to and from their bodies, and
 * queues a claim only when both of its texts fit behind a one-byte length.
 */
#include "net/messages/account/prize_claim_messages.h"

#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/log.h"

namespace net {

PrizeClaim PrizeClaim::Decode(const BodyReader& body) {
  PrizeClaim claim{body.Sub(), body.LenText(2), {}};
  // The password's position depends on the account id: a 5-byte id has its length at offset 2 and
  // its text at 3..7, so the password's length byte is at 8.
  claim.Password = body.LenText(3 + claim.AccountId.size());
  return claim;
}

std::string PrizeClaim::Encode() const {
  return BodyWriter(MsgPrizeClaim, Mode).LenText(AccountId).LenText(Password).Take();
}

PrizeClaimOpen PrizeClaimOpen::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string PrizeClaimOpen::Encode() const { return BodyWriter(MsgPrizeClaim, 1).U8(Mode).Take(); }

void SendPrizeClaim(const PrizeClaim& claim) {
  // A length byte cannot announce more; the server would read a shorter field.
  if (!BodyWriter::FitsLenText(claim.AccountId) || !BodyWriter::FitsLenText(claim.Password)) {
    platform::LogWarning("prize claim not sent: account id or password longer than " +
                         std::to_string(BodyWriter::kMaxLenText) + " bytes");
    return;
  }
  FConnect().QueueDirect(claim.Encode());
}

}  // namespace net
