// Scrambled byte streams from an untrusted server, through the game
// connection's receive path (unscrambling, cutting frames, the receive queue
// and its hold) into the dispatcher with the road and play messages and the
// persons', the organisation manager's, the world village's, the dungeon
// windows', the rankings', the game-master tools', the trade owner's, the
// community's (the community window's among them) and the mini-games'
// handlers (with the contests', gomoku's and the board game's windows) registered. The
// first input byte chooses the size of each read. A local scene change runs
// its completion over the program's own event manager. The hold is the
// program's own: no frame clears it, and a hold still set some frames after
// the stream has ended is a finding. A stepped clock keeps the handlers'
// waits short.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "actors/actor_messages.h"
#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/person_messages.h"
#include "actors/player_updates.h"
#include "actors/world_notices.h"
#include "actors/worn_equip.h"
#include "city/city_seams.h"
#include "community/affection_forms.h"
#include "community/community_seams.h"
#include "community/emotion_form.h"
#include "community/icq_list.h"
#include "crafting/crafting_seams.h"
#include "events/event_manage.h"
#include "guild/organ_manage.h"
#include "housing/fish_forms.h"
#include "housing/housing_seams.h"
#include "hud/chart_order_form.h"
#include "hud/hot_key_bar.h"
#include "hud/hot_keys.h"
#include "hud/top100_form.h"
#include "items/equip_from_bag.h"
#include "items/items.h"
#include "minigames/action/dodge_missile_game.h"
#include "minigames/action/shoot_bird_game.h"
#include "minigames/minigame_seams.h"
#include "minigames/table/board_windows.h"
#include "minigames/table/conundrum_game.h"
#include "minigames/table/gobang_game.h"
#include "minigames/table/water_melon_game.h"
#include "missions/dungeons.h"
#include "missions/dup_detail_form.h"
#include "missions/dup_mis_form.h"
#include "net/control_fields.h"
#include "net/messages/play_messages.h"
#include "net/messages/road_messages.h"
#include "net/protocol.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/web_page.h"
#include "player/auto_play.h"
#include "player/career_forms.h"
#include "player/effect_messages.h"
#include "player/fight_helpers.h"
#include "player/fnpc_manage.h"
#include "player/furniture_seats.h"
#include "player/gold_marks.h"
#include "player/local_player_seam.h"
#include "player/marks.h"
#include "player/notices.h"
#include "player/npc_upgrade_form.h"
#include "player/partner_equip_messages.h"
#include "player/partner_recall.h"
#include "player/partner_services.h"
#include "player/pet_chose_form.h"
#include "player/pet_cls_menu.h"
#include "player/player.h"
#include "player/player_services.h"
#include "player/reborn_form.h"
#include "player/robot_style_form.h"
#include "player/server_moves.h"
#include "player/speech_bubble.h"
#include "player/state_records.h"
#include "player/traffic_manage.h"
#include "seams/events.h"
#include "shell/control_block.h"
#include "shell/game_connection.h"
#include "shell/road/road.h"
#include "shell/scene_entry.h"
#include "shops/shops_seams.h"
#include "testkit/control_form.h"
#include "tools/tools_seams.h"
#include "trade/item_stall_form.h"
#include "trade/stall_buy_form.h"
#include "trade/trade_item_form.h"
#include "trade/trade_seams.h"
#include "world/world_objects.h"

namespace {

// Frames after the stream has ended, by which every hold must be released.
constexpr int kLaterFrames = 64;

void RunStream(std::size_t readSize, std::string_view stream, events::TEventManage& events) {
  platform::TestClock clock;
  platform::ScopedClock useClock(clock);
  shell::TFCtrl ctrl;
  testkit::ScopedControl control(ctrl);
  base::ScopedService<seams::Events> useEvents(events);
  net::TFConnect connect;
  shell::GameConnection connection(ctrl, connect);
  connect.SetOutgoingSink(&connection);
  net::SetFConnect(&connect);
  net::RegisterRoadMessages(connect);
  net::RegisterPlayMessages(connect);
  // The event manager's own handlers: the hop and the progress notices.
  events::RegisterHopMessages(connect);
  events::RegisterProgressNotices(connect, events);
  // The persons' handlers over a real actor manager.
  platform::Surface surface(64, 64);
  world::TWorld world(surface);
  // The road the shell runs, over the world.
  shell::TRoad road({&world, nullptr});
  road.Register(connect);
  base::ServiceSet people;
  actors::InstallPeopleSeams(people, world, [] { return nullptr; });
  actors::RegisterPersonMessages(connect);
  actors::RegisterActorMessages(connect);
  actors::RegisterWornEquipMessages(connect);
  actors::RegisterWorldNotices(connect);
  actors::RegisterPlayerUpdates(connect);
  // The put-ons from the bag over the local player's bag (made below).
  items::TItems items({[] { return nullptr; }, [] { return nullptr; },
                       [] { return dynamic_cast<player::TPlayer*>(&actors::HumManage()->LocalPlayer()); }});
  items::RegisterEquipFromBag(connect);
  // The player's handlers over the manager's local player.
  player::InstallPlayerSeams(people, *actors::HumManage());
  player::RegisterStateRecords(connect);
  player::RegisterServerMoves(connect);
  player::RegisterEffectMessages(connect);
  player::RegisterPartnerEquipMessages(connect);
  player::RegisterPartnerRecall(connect);
  player::RegisterPartnerListMessages(connect);
  player::RegisterGoldMarkMessages(connect);
  player::RegisterMarkHandlers(connect);
  player::RegisterFightHelperMessages(connect);
  player::RegisterAutoPlayMessages(connect);
  player::RegisterNoticeMessages(connect);
  player::RegisterTrafficMessages(connect);
  player::RegisterFurnitureSeatMessages(connect);
  player::RegisterCareerMessages(connect);
  player::RegisterMechStyleMessages(connect);
  // The partner service windows the handlers reach.
  player::RegisterPartnerServiceMessages(connect);
  player::TQK_PetClsMenu courses;
  player::TQK_PetChoseForm chooser;
  player::TWy_RebornForm revival;
  player::TQo_NPCUpgradeForm rebirth;
  player::RegisterServiceMessages(connect);
  player::RegisterBubbleMessages(connect);
  // The organisation manager's handlers, installed as the guild seam.
  guild::InstallGuildSeams(people, connect);
  // The mini-game manager and the table games' records, with the windows
  // the contests', gomoku's, the dodge and bird games' and the tables' moves reach.
  minigames::InstallMiniGamesSeams(people, connect, {});
  minigames::TConundrumGame quiz;
  minigames::TWaterMelonGame melon;
  minigames::gobang::TGobangForm gomokuHall;
  minigames::dodge::TSport_DodgeMissile_Form dodgeList;
  minigames::birds::TShootBirdForm birdWindow;
  minigames::TWY_ZMChessBackGrd board;
  minigames::TWY_ZMChessResult boardResult;
  // The house's handlers over a house grid of the scene entry.
  housing::THousing house({});
  house.RenewFurnitureGrid(shell::kHouseGridPlan);
  housing::RegisterHousingMessages(connect, house);
  // The fish tank's windows, which the player's 23/160 handler reaches
  // through the house's seam.
  housing::THousingServices houseServices({});
  base::ScopedService<seams::HousingLeisure> useHouseLeisure(houseServices);
  housing::TFishBoxForm fishTank;
  housing::TFishBuyForm fishChoice;
  // The world village's handlers, installed as the city seam.
  city::InstallCitySeams(people, connect);
  // The dungeon handlers with their windows, one dungeon kind registered.
  missions::InstallMissionSeams(people, connect, [] { return nullptr; }).AddDungeon(12001, 1);
  missions::TDupMisForm dungeonWindow;
  missions::TDupDetailForm dungeonDetails;
  // The hot-key bar and its entries.
  hud::RegisterHotKeys(connect);
  hud::TQo_HotKeyForm hotKeyBar;
  // The top-100 windows and the ranking list.
  hud::TQK_Top100Form_IV rankingEquipment;
  hud::TQK_Top100Form ranking;
  hud::TVH_ChartOrderForm chart;
  hud::RegisterRankingMessages(connect);
  hud::RegisterChartOrderMessages(connect);
  // The game-master manager's and the monitor's handlers.
  tools::InstallToolsSeams(people, connect, nullptr);
  // The trade owner's handlers with its windows: trades, own stall, purchase.
  trade::InstallTradeSeams(people, connect);
  trade::TWy_TradeItemForm tradeWindow;
  trade::TWy_ItemStallForm ownStall;
  trade::TWy_BuyItemStallForm stallPurchase;
  // The friends list, the team manager and the sightseeing window.
  community::TQD_ICQList friends;
  community::TSightSeeForm sightsee;
  community::TQo_EmotiomForm emotions;
  community::InstallCommunitySeams(people, connect);
  // The shops' handlers (stores, money windows, the item mall) and the
  // crafting windows' (making, the item pack, foraging).
  shops::InstallShopsSeams(people, connect);
  crafting::InstallCraftingSeams(people, connect, [] { return nullptr; });
  net::ServerChosen = true;  // handlers' answers are built and queued; no socket sends them

  for (std::size_t pos = 0; pos < stream.size(); pos += readSize) {
    connection.ClientSocket1Read(shell::TFCtrl::UnscrambleReceived(stream.substr(pos, readSize), 0));
    connection.NB_DelRevQueue();
    clock.Advance(30);
  }
  for (int frame = 0; frame < kLaterFrames && !connection.ReceiveQueue().empty(); ++frame) {
    connection.NB_DelRevQueue();
    clock.Advance(30);
  }
  net::SetFConnect(nullptr);
  if (ctrl.RecvHold != 0) {
    std::fprintf(stderr, "receive hold %u still set %d frames after the stream, %zu bodies waiting\n",
                 unsigned(ctrl.RecvHold), kLaterFrames, connection.ReceiveQueue().size());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // A stream that asks for the vote page starts no browser.
  platform::SetProgramStarter([](const std::vector<std::string>&) { return false; });
  const std::size_t readSize = std::size_t(data[0]) + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  // The program's event manager: a scene change completes without it.
  events::TEventManage events({});
  RunStream(readSize, stream, events);
  return 0;
}
