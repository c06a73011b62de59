#include "net/messages/play_messages.h"

#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/activity_messages.h"
#include "net/messages/alliance_marriage_messages.h"
#include "net/messages/arcade_messages.h"
#include "net/messages/bulletin_messages.h"
#include "net/messages/chat_messages.h"
#include "net/messages/city_messages.h"
#include "net/messages/community_messages.h"
#include "net/messages/crafting_messages.h"
#include "net/messages/dungeon_messages.h"
#include "net/messages/event_messages.h"
#include "net/messages/fight_action_messages.h"
#include "net/messages/fight_messages.h"
#include "net/messages/furniture_messages.h"
#include "net/messages/game_master_messages.h"
#include "net/messages/gm_console_messages.h"
#include "net/messages/gps_board_messages.h"
#include "net/messages/house_feature_messages.h"
#include "net/messages/inn_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/mall_messages.h"
#include "net/messages/mark_messages.h"
#include "net/messages/minigame_messages.h"
#include "net/messages/money_messages.h"
#include "net/messages/npc_state_messages.h"
#include "net/messages/organisation_messages.h"
#include "net/messages/partner_messages.h"
#include "net/messages/player_state_messages.h"
#include "net/messages/pose_options_messages.h"
#include "net/messages/prize_claim_messages.h"
#include "net/messages/progress_messages.h"
#include "net/messages/purse_messages.h"
#include "net/messages/siege_messages.h"
#include "net/messages/table_game_messages.h"
#include "net/messages/team_messages.h"
#include "net/messages/trade_messages.h"
#include "net/messages/utensil_messages.h"
#include "net/protocol.h"

namespace net {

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
