/*
 * Builds the message bodies for the demo's letters and marriage, and registers the answer to a
 * mailbox letter. The bodies come back as one ordered list: two letters, the house mailbox letter,
 * the marriage and last the partner's record. Marriage and record carry the same second player's
 * id, so the two must stay in step.
 */
#include "demo/demo_letters.h"

#include "base/big5_text.h"
#include "demo/login_scripts.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/community_messages.h"

namespace testkit {

// The partner: name, her level in the world, element 2, her body kind, look 0, no look codes.
std::string DemoPartnerRecord() {
  return net::BodyWriter(net::MsgMarriage, 16)
      .U32(kDemoSecondPlayerId)
      .LenText(base::Big5Text(kDemoSecondPlayerNameUtf8))
      .U8(kDemoSecondPlayerLevel)
      .U8(2)
      .U8(kDemoSecondPlayerBody)
      .U8(0)
      .U32(0)
      .U32(0)
      .Take();
}

std::vector<std::string> DemoLetterBodies() {
  std::vector<std::string> bodies;
  // The index pairs each time with its text, so both arrays need the same order; 46000.25 comes
  // before 46000.5.
  for (size_t k = 0; k < 2; ++k)
    bodies.push_back(
        net::MailLetter{kDemoSecondPlayerId, kDemoLetterTimes[k], base::Big5Text(kDemoLettersUtf8[k])}.Encode());
  net::MailboxMessage letter;
  letter.SubSub = 2;
  letter.SenderId = kDemoOfflineFriendId;
  letter.SenderName = base::Big5Text(kDemoMailboxSenderUtf8);
  letter.Time = kDemoLetterTimes[1];
  letter.Text = base::Big5Text(kDemoMailboxLetterUtf8);
  bodies.push_back(letter.Encode());
  bodies.push_back(net::MarriageRecord{kDemoSecondPlayerId, kDemoWeddingTime, kDemoAnniversaryStage}.Encode());
  bodies.push_back(DemoPartnerRecord());
  return bodies;
}

LoopbackScript& AnswerLetterRequests(LoopbackScript& script) {
  // The answer is encoded once, here, and the pattern names only group and sub-code, so the
  // letter's receiver and text make no difference to it.
  net::MailboxMessage allowed;
  allowed.SubSub = 1;
  allowed.Result = 3;
  return script.Answer(BodyPattern(net::MsgFriend, 6), {allowed.Encode()});
}

}  // namespace testkit
