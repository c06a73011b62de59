/*
 * Brings the registration functions of the play message groups together behind one call.
 * RegisterPlayMessages hands the same TFConnect to each of them in turn, and each one attaches its
 * own group's entries to it. Nothing is decoded or sent here. The function keeps no state and
 * returns no result, so a caller learns of trouble only through an exception.
 */
#include "net/messages/play_messages.h"

#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/account/prize_claim_messages.h"
#include "net/messages/city/city_messages.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/bulletin_messages.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/community/gps_board_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/events/event_messages.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/housing/inn_messages.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/messages/items/crafting_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/minigames/arcade_messages.h"
#include "net/messages/minigames/minigame_messages.h"
#include "net/messages/minigames/table_game_messages.h"
#include "net/messages/missions/activity_messages.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/messages/missions/siege_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/player/mark_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/player/pose_options_messages.h"
#include "net/messages/player/progress_messages.h"
#include "net/messages/scene/npc_state_messages.h"
#include "net/messages/tools/game_master_messages.h"
#include "net/messages/tools/gm_console_messages.h"
#include "net/messages/trade/mall_messages.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/purse_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "net/protocol.h"

namespace net {

// A new group with a registration function needs its header included above and a call in this
// list, or its entries are not attached from here. The calls run one after another with nothing
// caught between them, so an exception from one leaves the groups below it unregistered.
void RegisterPlayMessages(TFConnect& connect) {
  RegisterActivityMessages(connect);
  RegisterAllianceMarriageMessages(connect);
  RegisterCityMessages(connect);
  RegisterCommunityMessages(connect);
  RegisterDungeonMessages(connect);
  RegisterEventMessages(connect);
  RegisterFightMessages(connect);
  RegisterFightActionMessages(connect);
  RegisterGameMasterMessages(connect);
  RegisterGpsBoardMessages(connect);
  RegisterHouseFeatureMessages(connect);
  RegisterInnMessages(connect);
  RegisterItemMessages(connect);
  RegisterCraftingMessages(connect);
  RegisterFurnitureMessages(connect);
  RegisterMallMessages(connect);
  RegisterMarkMessages(connect);
  RegisterMiniGameMessages(connect);
  RegisterMoneyMessages(connect);
  RegisterNpcStateMessages(connect);
  RegisterOrganisationMessages(connect);
  // Besides its handlers, this call sets up the bed window's refresh after group-15 bodies. The
  // vehicle and feature message headers declare no registration function, so they have no line
  // here; their records are decoded and encoded by direct calls.
  RegisterPartnerMessages(connect);
  RegisterPlayerStateMessages(connect);
  RegisterPoseOptionsMessages(connect);
  RegisterProgressMessages(connect);
  RegisterSiegeMessages(connect);
  RegisterTableGameMessages(connect);
  RegisterTradeMessages(connect);
  RegisterUtensilMessages(connect);
}

}  // namespace net
