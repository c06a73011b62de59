// The friend lines of group 14 the friends list owns.
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "community/community_seams.h"
#include "community/friends/icq_list.h"
#include "community/letters/mail_session.h"
#include "net/message_groups.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "widgets/boxes/notice_box.h"

namespace community {
namespace {

using widgets::Notice;

// A line that reaches the list before the set-up made it is dropped.
template <class Action>
net::TFConnect::Receiver OnList(Action action) {
  // The list is looked up when a line arrives, not when the receiver is registered, so
  // registration may come before the list is made. The action gets a reference and needs no null
  // test.
  return [action](const net::BodyReader& body) {
    if (TQD_ICQList* list = IcqList()) return action(*list, body);
    platform::LogWarning("friend line dropped: the friends list is not made");
  };
}

// 14/7: the person's second profile line changes, in the cache and in his
// friend entries.
void RevTextChange(TQD_ICQList& list, const net::BodyReader& body) {
  const net::PlayerTextChange change = net::PlayerTextChange::Decode(body);
  // Cut once here, so the cache record and the friend entry start from the same text; the entry's
  // own Set then limits it to 14 bytes.
  const std::string text = base::CutForWire(change.Text, static_cast<int>(net::FriendRecord::kKeptText));
  actors::TWHumManage* cache = actors::WHumManage();
  actors::TWorldPlayer* record = cache ? cache->FindPlayer(static_cast<int32_t>(change.PlayerId)) : nullptr;
  // Someone not in the cache skips this block, but his friend entry is still updated below.
  if (record) {
    record->SecondText = text;
    actors::THumManage* people = actors::HumManage();
    const int32_t slot = people ? people->FindPlayerSlot(static_cast<int32_t>(change.PlayerId)) : 0;
    // A slot above 0 means the person has a figure among the people present. The copy runs after
    // the record has the new text, so it reads an up-to-date record.
    if (slot > 0) actors::CopyCachedLook(*people, *cache, static_cast<int32_t>(change.PlayerId), slot);
  }
  list.SetSecondText(change.PlayerId, text);
}

}  // namespace

// Lines that change or question the list go through OnList. Those that just show a notice are
// registered bare and work without a list.
void RegisterFriendMessages(net::TFConnect& connect) {
  using net::BodyReader;
  // Taken and ignored on purpose: the receiver is empty.
  connect.RegisterReceiver(net::MsgFriend, 0, [](const BodyReader&) {});
  connect.RegisterReceiver(net::MsgFriend, 2, OnList([](TQD_ICQList& list, const BodyReader& body) {
                             list.RevFriendRequest(net::IdBody::Decode(body).Id);
                           }));
  // The value says how the other person answered; 1 is an acceptance and puts him in the table,
  // the others lead to a notice alone.
  connect.RegisterReceiver(net::MsgFriend, 3, OnList([](TQD_ICQList& list, const BodyReader& body) {
                             const net::IdByteBody answer = net::IdByteBody::Decode(body);
                             list.RevRequestAnswer(answer.Id, answer.Value);
                           }));
  connect.RegisterReceiver(net::MsgFriend, 4, OnList([](TQD_ICQList& list, const BodyReader& body) {
                             list.RemoveFriend(net::IdBody::Decode(body).Id);
                           }));
  connect.RegisterReceiver(net::MsgFriend, 5, OnList([](TQD_ICQList& list, const BodyReader& body) {
                             list.RevFriendList(body);
                             // Runs after the list is stored, so the table already holds the
                             // friends of this login.
                             LoadFriendUnread();
                           }));
  connect.RegisterReceiver(net::MsgFriend, 7, OnList(RevTextChange));
  // Rewrites a friend already in the table; an unknown id is ignored rather than added.
  connect.RegisterReceiver(net::MsgFriend, 8, OnList([](TQD_ICQList& list, const BodyReader& body) {
                             list.UpdateFriendFromMsg(net::FriendEntry::Decode(body).Record);
                           }));
  // Adds the person, or rewrites his entry if he is already there, and leaves the second text
  // empty.
  connect.RegisterReceiver(net::MsgFriend, 11, OnList([](TQD_ICQList& list, const BodyReader& body) {
                             list.AddFriendFromMsg(net::FriendEntry::Decode(body).Record);
                           }));
  connect.RegisterReceiver(net::MsgFriend, 10, [](const BodyReader&) { Notice("寄出的信件已經滿了", 2000); });
  connect.RegisterReceiver(net::MsgFriend, 12, [](const BodyReader&) { Notice("對方好友已經滿了", 1500); });
  connect.RegisterReceiver(net::MsgFriend, 15,
                           [](const BodyReader&) { Notice("對方在小遊戲中，無法與您結交好友", 1500); });
}

}  // namespace community
