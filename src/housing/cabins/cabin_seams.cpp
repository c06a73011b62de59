// The housing's answers about the cabins on field maps, and the handlers of
// their messages.
#include "actors/hum_manage.h"
#include "housing/cabins/change_camp_form.h"
#include "housing/housing_seams.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace housing {

namespace {

// A cabin in the person manager's picks (its person numbers 4960..5259).
constexpr uint8_t kCampPickKind = 20;

}  // namespace

// Reads the item id that RequestEnter keeps in EnterItem when it sends a request. Zero means none
// was kept, so it comes out as nullopt and not as a record 0.
std::optional<uint32_t> THousingServices::CampRecordId() {
  if (House.Camps.EnterItem == 0) return std::nullopt;
  return House.Camps.EnterItem;
}

// MapY is the live value that StepBob moves, so for a bobbing cabin the answer can lie up to 10
// pixels below the pitch. An empty or out-of-range slot gives nullopt.
std::optional<seams::HousingLeisure::CabinPlace> THousingServices::Cabin(int32_t slot) {
  const TWy_Camp* c = House.Camps.Camp(slot);
  if (!c) return std::nullopt;
  return CabinPlace{c->ItemId, c->MapY, c->OwnerId};
}

// Walks the whole slot range, because removals leave gaps between occupied slots.
void THousingServices::ClearCabinPicks() {
  for (int32_t slot = 1; slot <= kCampSlots; ++slot)
    if (TWy_Camp* c = House.Camps.Camp(slot)) c->Picked = 0;
}

void THousingServices::MarkCabinPicked(int32_t slot) {
  if (TWy_Camp* c = House.Camps.Camp(slot)) c->Picked = 1;
}

// The pointed cabin is the player's own tent of this scene, its item still
// carried: taken back at once, or while something is made, after the
// question whether to pause it.
bool THousingServices::TakeBackSelectedTent() {
  const actors::THumManage* people = actors::HumManage();
  const player::TPlayer* me = player::LocalPlayer();
  items::TItems* carried = items::CurrentItems();
  if (!people || !me || !carried) return false;
  const actors::TPick& pick = people->Hovered();
  // The pick's Index counts as a cabin slot only when its Kind is the cabin one, so the kind must
  // be checked before Camp is asked.
  if (!pick.Valid || pick.Kind != kCampPickKind) return false;
  const TWy_Camp* camp = House.Camps.Camp(pick.Index);
  if (!camp || (camp->ItemId != kCabinItem && camp->ItemId != kHomeItem)) return false;
  // CampPlace holds two pairs of scene and item: words 0 and 1 for the 36002 cabin, words 2 and 3
  // for the 36003 home. A home pitched in scene 500 thus needs CampPlace[2] == 500 and
  // CampPlace[3] == 36003.
  const size_t pair = camp->ItemId == kHomeItem ? 2 : 0;
  if (me->CampPlace[pair] != me->SceneNo || me->CampPlace[pair + 1] != camp->ItemId) return false;
  // The request names a bag slot and not the cabin, so the item must be found in the bag first;
  // without a positive slot there is nothing to send.
  const int32_t slot = items::NextItemSlot(*carried, camp->ItemId, 0);
  const uint32_t own = static_cast<uint32_t>(me->Id);
  if (slot <= 0 || House.Camps.FindByOwner(own) == 0 || camp->OwnerId != own) return false;
  if (me->ProductionCount == 0) {
    House.Camps.TakeBackTent(static_cast<uint8_t>(slot));
  } else {
    House.Jobs.AskTentPausesMaking();
  }
  // True means the click was used up, also when only the question was asked and the tent still
  // stands.
  return true;
}

// Does nothing until a style window has been constructed.
void THousingServices::RequestCabinStyle(uint8_t bagSlot, uint8_t set) {
  if (TChangeCampForm* form = ChangeCampForm()) form->Request(bagSlot, set);
}

// The receivers and Send keep references to the cabin manager and the connection, so both must
// outlive these registrations.
void RegisterCampMessages(net::TFConnect& connect, THousing& house) {
  TWy_CampManage& camps = house.Camps;
  // From here on the manager's requests go through QueueDirect; with Send empty they use the
  // net::SendCamp functions instead.
  camps.Send = [&connect](const std::string& body) { connect.QueueDirect(body); };
  using net::CampIn;
  const auto sub = [](CampIn in) { return static_cast<uint8_t>(in); };
  connect.RegisterReceiver(net::MsgCamp, sub(CampIn::Appear),
                           [&camps](const net::BodyReader& body) { camps.AddFromMessage(body); });
  connect.RegisterReceiver(net::MsgCamp, sub(CampIn::List),
                           [&camps](const net::BodyReader& body) { camps.AddList(body); });
  // Both the owner and the item kind are passed on, because the kind selects which of the player's
  // two remembered pairs is cleared.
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
    // Slot and set must be in place before Open, which checks the slot and marks it busy in the
    // bag.
    form->ItemSlot = choice.Slot;
    form->StyleSet = choice.Kind;
    form->Open();
  });
}

}  // namespace housing
