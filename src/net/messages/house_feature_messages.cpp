/*
 * Sends the requests for making things, camps, cabin styles, blackboards, maids and the special
 * floor, and shows notices for four camp replies. Each sender collects its values from the
 * crafting, housing and player services when it runs, then fills a body struct whose Encode fixes
 * the byte order, so the windows must have stored their choices before. Three senders may send
 * nothing: a making text without its head, an empty pillar text and a cabin style out of range.
 */
#include "net/messages/house_feature_messages.h"

#include "base/fault.h"
#include "base/service.h"
#include "net/messages/notice_lines.h"
#include "net/protocol.h"
#include "platform/log.h"
#include "seams/crafting.h"
#include "seams/housing.h"
#include "seams/player.h"

namespace net {

namespace {

// Joins two sources: the options come from the crafting service's pending request, the slot and id
// from the player's chosen maker. Both have to be current when a making request goes out.
MakerFields ChosenMaker() {
  const seams::Crafting::MakingRequest making = base::Service<seams::Crafting>().PendingMaking();
  const seams::LocalPlayer::Maker maker = base::Service<seams::LocalPlayer>().ChosenMaker();
  return {making.OptionA, making.OptionB, maker.Slot, maker.Id};
}

// Writes seven bytes, 1 + 1 + 1 + 4, that close both making bodies. MakeRequest::Decode finds them
// by counting back from the end, so a new field here also changes kMakerBytes and the offsets
// there.
BodyWriter& WriteMaker(BodyWriter& body, const MakerFields& maker) {
  return body.U8(maker.OptionA).U8(maker.OptionB).U8(maker.Slot).U32(maker.Id);
}

// The id is read at send time, so a making request or camp word names whichever utensil is current
// then.
uint16_t CurrentUtensil() { return base::Service<seams::Housing>().PendingUtensilRequest().CurrentUtensilId; }

// The making window's text carries the body's head itself; without it the
// window prepared nothing, and a body of some other group must not go out.
void SendMake(const SendCall& call) {
  const std::string text = base::Service<seams::Crafting>().PendingMaking().MakeText;
  // Two raw bytes without a terminator, hence the explicit length in the comparison. A text of
  // fewer than two bytes compares unequal and is refused as well.
  const char head[] = {static_cast<char>(MsgMakeThing), 1};
  if (text.compare(0, 2, head, 2) != 0) {
    platform::LogError("error: making request without its prepared head (" + std::to_string(text.size()) + " bytes)");
    return;
  }
  // The prepared head is cut off because Encode writes its own; otherwise it would stand in the
  // body twice.
  call.Queue(MakeRequest{text.substr(2), ChosenMaker()}.Encode());
}

}  // namespace

MakeRequest MakeRequest::Decode(const BodyReader& body) {
  // The shortest body is the head and the maker around an empty prepared part. The check also
  // keeps the two subtractions below from wrapping.
  if (body.Size() < 2 + kMakerBytes) throw RangeFault("making request of " + std::to_string(body.Size()) + " bytes");
  // The prepared part has no length field, so the maker is located from the end: with its seven
  // bytes, a 20-byte body gives at = 13, and the prepared part is the 11 bytes from 2 to 12.
  const std::size_t at = body.Size() - kMakerBytes;
  return {std::string(body.Bytes().substr(2, at - 2)),
          {body.U8(at), body.U8(at + 1), body.U8(at + 2), body.U32(at + 3)}};
}

std::string MakeRequest::Encode() const {
  BodyWriter body(MsgMakeThing, 1);
  body.Bytes(Prepared);
  return WriteMaker(body, Maker).Take();
}

std::string MakeAtTable::Encode() const {
  BodyWriter body(MsgMakeThing, 2);
  // The table and the job take the place of the prepared text; the maker closes the body as in
  // MakeRequest.
  body.U16(Utensil).U8(Job);
  return WriteMaker(body, Maker).Take();
}

std::string CampRequestBody::Encode() const { return BodyWriter(MsgCamp, 1).U32(Value).U16(Kind).Take(); }
std::string CabinStyleBody::Encode() const { return BodyWriter(MsgCamp, 12).U8(Style).U8(ItemSlot).U8(Kind).Take(); }

bool CabinStyleBody::InRange() const {
  // Slots run from 1 to 50 and styles start at 1, with the upper limit set by the kind. Style 9
  // passes with kind 1, which ends at 11, but fails with kind 2, which ends at 8. Other kinds are
  // refused.
  if (ItemSlot < 1 || ItemSlot > 50 || Style < 1) return false;
  return (Kind == 1 && Style <= 11) || (Kind == 2 && Style <= 8);
}

// This body shares sub-code 4 with the utensil word registered below, so the sub-code alone does
// not tell the layout.
std::string CampTaken::Encode() const { return BodyWriter(MsgCamp, 4).U32(OwnerId).U16(Kind).Take(); }

// These are received sub-codes; 2 and 5 are also sent, as requests with other contents. The cases
// match the receiver list at the end of RegisterHouseFeatureMessages, and both have to change
// together.
std::optional<TimedNotice> CampNotice(uint8_t sub) {
  switch (sub) {
    case 2:
      return TimedNotice{"本場景小木屋數已達上限，不能再新增小木屋!!!", 2000};
    case 5:
      return TimedNotice{"屋主已經收起小木屋", 2000};
    case 6:
      return TimedNotice{"本伺服器小木屋數已達上限，不能再新增小木屋!!!", 2000};
    case 8:
      return TimedNotice{"此帳棚, 目前禁止進入", 1500};
    default:
      return std::nullopt;
  }
}

std::string BlackboardWrite::Encode() const { return BodyWriter(MsgBlackboard, Sub).U32(OwnerId).Text(Text).Take(); }
std::string MaidService::Encode() const { return BodyWriter(MsgMaid, Sub).U8(Service).Text(Text).Take(); }

void RegisterHouseFeatureMessages(TFConnect& connect) {
  connect.RegisterSender(MsgMakeThing, 1, SendMake);
  connect.RegisterSender(MsgMakeThing, 2, [](const SendCall& call) {
    // The pending request's general value serves as the job here, cut to its low byte.
    const auto job = static_cast<uint8_t>(base::Service<seams::Housing>().PendingUtensilRequest().Value);
    call.Queue(MakeAtTable{CurrentUtensil(), job, ChosenMaker()}.Encode());
  });
  for (int sub : {3, 4})
    connect.RegisterSender(MsgMakeThing, sub, [](const SendCall& call) {
      const auto job = static_cast<uint8_t>(base::Service<seams::Housing>().PendingUtensilRequest().Value);
      call.Queue(MakeJob{MsgMakeThing, call.Sub(), job}.Encode());
    });

  connect.RegisterSender(MsgCamp, 1, [](const SendCall& call) {
    const seams::Housing::CampRequest camp = base::Service<seams::Housing>().PendingCampRequest();
    call.Queue(CampRequestBody{camp.Value, camp.Kind}.Encode());
  });
  connect.RegisterSender(MsgCamp, 2, [](const SendCall& call) {
    call.Queue(CampByte{MsgCamp, 2, base::Service<seams::Housing>().PendingCampRequest().Slot}.Encode());
  });
  for (int sub : {3, 4})
    connect.RegisterSender(MsgCamp, sub, [](const SendCall& call) {
      call.Queue(CampWord{MsgCamp, call.Sub(), CurrentUtensil()}.Encode());
    });
  connect.RegisterSender(MsgCamp, 5, [](const SendCall& call) {
    call.Queue(CampByte{MsgCamp, 5, base::Service<seams::LocalPlayer>().HouseMode()}.Encode());
  });
  connect.RegisterSender(MsgCamp, 11, [](const SendCall& call) {
    const std::string pillars = base::Service<seams::Housing>().PillarText();
    // No pillar text means there is nothing to report, so no body goes out.
    if (!pillars.empty()) call.Queue(HouseBody{MsgCamp, 11, pillars}.Encode());
  });
  connect.RegisterSender(MsgCamp, 12, [](const SendCall& call) {
    const seams::Housing::CabinStyle style = base::Service<seams::Housing>().ChosenCabinStyle();
    const CabinStyleBody body{style.Style, style.ItemSlot, style.Kind};
    // A style out of range is dropped without a log line, unlike a refused making request.
    if (body.InRange()) call.Queue(body.Encode());
  });

  connect.RegisterSender(MsgBlackboard, 1, [](const SendCall& call) {
    call.Queue(BlackboardOwner{MsgBlackboard, 1, base::Service<seams::Housing>().PendingUtensilRequest().HouseOwnerId}
                   .Encode());
  });
  for (int sub : {2, 3})
    connect.RegisterSender(MsgBlackboard, sub, [](const SendCall& call) {
      seams::Housing& housing = base::Service<seams::Housing>();
      // Both sub-codes share one layout, and the owner comes from the pending utensil request, so
      // that must still name the house whose blackboard is written.
      call.Queue(
          BlackboardWrite{call.Sub(), housing.PendingUtensilRequest().HouseOwnerId, housing.BlackboardText()}.Encode());
    });

  // All four maid requests carry the service byte and the text, whether or not the chosen service
  // has a text.
  for (int sub : {1, 2, 3, 250})
    connect.RegisterSender(MsgMaid, sub, [](const SendCall& call) {
      seams::Housing& housing = base::Service<seams::Housing>();
      call.Queue(MaidService{call.Sub(), housing.MaidServiceByte(), housing.MaidServiceText()}.Encode());
    });

  connect.RegisterSender(MsgSpecialFloor, 1, [](const SendCall& call) {
    call.Queue(FloorSignal{MsgSpecialFloor, 1}.Encode());
  });
  for (int sub : {2, 5, 6, 8})
    connect.RegisterReceiver(MsgCamp, sub, [](const BodyReader& body) { ShowNotice(CampNotice(body.Sub())); });
}

}  // namespace net
