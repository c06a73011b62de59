// The housing's answers about the cabins on field maps, and the handlers of
// their messages.
#include "housing/cabins/change_camp_form.h"
#include "housing/housing_seams.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/protocol.h"

namespace housing {

std::optional<uint32_t> THousingServices::CampRecordId() {
  if (House.Camps.EnterItem == 0) return std::nullopt;
  return House.Camps.EnterItem;
}

std::optional<seams::HousingLeisure::CabinPlace> THousingServices::Cabin(int32_t slot) {
  const TWy_Camp* c = House.Camps.Camp(slot);
  if (!c) return std::nullopt;
  return CabinPlace{c->ItemId, c->MapY, c->OwnerId};
}

void THousingServices::ClearCabinPicks() {
  for (int32_t slot = 1; slot <= kCampSlots; ++slot)
    if (TWy_Camp* c = House.Camps.Camp(slot)) c->Picked = 0;
}

void THousingServices::MarkCabinPicked(int32_t slot) {
  if (TWy_Camp* c = House.Camps.Camp(slot)) c->Picked = 1;
}

void THousingServices::RequestCabinStyle(uint8_t bagSlot, uint8_t set) {
  if (TChangeCampForm* form = ChangeCampForm()) form->Request(bagSlot, set);
}

void RegisterCampMessages(net::TFConnect& connect, THousing& house) {
  TWy_CampManage& camps = house.Camps;
  camps.Send = [&connect](const std::string& body) { connect.QueueDirect(body); };
  using net::CampIn;
  const auto sub = [](CampIn in) { return static_cast<uint8_t>(in); };
  connect.RegisterReceiver(net::MsgCamp, sub(CampIn::Appear),
                           [&camps](const net::BodyReader& body) { camps.AddFromMessage(body); });
  connect.RegisterReceiver(net::MsgCamp, sub(CampIn::List),
                           [&camps](const net::BodyReader& body) { camps.AddList(body); });
  connect.RegisterReceiver(net::MsgCamp, sub(CampIn::Taken), [&camps](const net::BodyReader& body) {
    const net::CampTaken taken = net::CampTaken::Decode(body);
    camps.RemoveCamp(taken.OwnerId, taken.Kind);
  });
  connect.RegisterReceiver(net::MsgCamp, sub(CampIn::Styles),
                           [&camps](const net::BodyReader& body) { camps.SetStyles(body); });
  connect.RegisterReceiver(net::MsgItem, 159, [](const net::BodyReader& body) {
    const net::CabinChoice choice = net::CabinChoice::Decode(body);
    TChangeCampForm* form = ChangeCampForm();
    if (!form) return;
    form->ItemSlot = choice.Slot;
    form->StyleSet = choice.Kind;
    form->Open();
  });
}

}  // namespace housing
