#pragma once
// The seam headers whose owner is built. The program checks at start-up that
// every seam they declare is installed, and logs each one that is not.
// The player's seams are all topic headers (player_events.h ...).
#include "base/service.h"
#include "seams/actors.h"
#include "seams/actors_people.h"
#include "seams/chat.h"
#include "seams/chat_side.h"
#include "seams/city.h"
#include "seams/city_residents.h"
#include "seams/city_scene.h"
#include "seams/community.h"
#include "seams/community_item_windows.h"
#include "seams/community_mail.h"
#include "seams/community_team.h"
#include "seams/community_window.h"
#include "seams/crafting.h"
#include "seams/crafting_item_windows.h"
#include "seams/crafting_tools.h"
#include "seams/events.h"
#include "seams/events_films.h"
#include "seams/events_item_windows.h"
#include "seams/events_scripts.h"
#include "seams/events_stories.h"
#include "seams/fight.h"
#include "seams/fight_autoplay.h"
#include "seams/fight_item_windows.h"
#include "seams/fight_portrait.h"
#include "seams/fight_skills.h"
#include "seams/gamedb.h"
#include "seams/gamedb_tables.h"
#include "seams/guild.h"
#include "seams/guild_item_windows.h"
#include "seams/housing.h"
#include "seams/housing_goods.h"
#include "seams/housing_item_windows.h"
#include "seams/housing_leisure.h"
#include "seams/housing_room.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/hud_item_windows.h"
#include "seams/hud_settings.h"
#include "seams/items.h"
#include "seams/items_objects.h"
#include "seams/items_role_window.h"
#include "seams/minigames.h"
#include "seams/missions.h"
#include "seams/navigation.h"
#include "seams/player_events.h"
#include "seams/player_mounts.h"
#include "seams/player_partners.h"
#include "seams/player_scene.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"
#include "seams/player_vehicles.h"
#include "seams/shell.h"
#include "seams/shell_developer.h"
#include "seams/shell_files.h"
#include "seams/shops.h"
#include "seams/tools.h"
#include "seams/trade.h"
#include "seams/widgets.h"
#include "seams/world.h"

namespace seams {

// The goods on display and the house's item windows, one term of the list.
using HousingGoodsWindowSeams = decltype(HousingGoodsSeams{} + HousingItemWindowSeams{});

using BuiltSeams = decltype(
    ActorsSeams{} + ActorsPeopleSeams{} + WidgetsSeams{} + GameDbSeams{} + GameDbTableSeams{} + ShellSeams{} +
    ShellFileSeams{} + WorldSeams{} + PlayerEventSeams{} + FightSeams{} + ItemsSeams{} + ItemObjectSeams{} +
    ItemsRoleWindowSeams{} + ShellDeveloperSeams{} + PlayerMountSeams{} + PlayerValueSeams{} + PlayerSkillSeams{} +
    PlayerSceneSeams{} + PlayerPartnerSeams{} + PlayerVehicleSeams{} + FightSkillSeams{} + FightPortraitSeams{} +
    FightAutoPlaySeams{} + FightItemWindowSeams{} + GuildSeams{} + GuildItemWindowSeams{} + EventsSeams{} +
    TradeSeams{} + CitySeams{} + CitySceneSeams{} + CityResidentSeams{} + HudSeams{} + MissionsSeams{} +
    MiniGamesSeams{} + ToolsSeams{} + EventsItemWindowSeams{} + EventsScriptSeams{} + HudItemWindowSeams{} +
    HudHotKeySeams{} + HudSettingSeams{} + CraftingSeams{} + CraftingItemWindowSeams{} + CraftingToolSeams{} +
    ChatSeams{} + EventsStorySeams{} + ChatSideSeams{} + ShopSeams{} + NavigationSeams{} + EventsFilmSeams{} +
    CommunitySeams{} + CommunityItemWindowSeams{} + CommunityTeamSeams{} + CommunityMailSeams{} +
    CommunityWindowSeams{} + HousingSeams{} + HouseRoomSeams{} + HousingGoodsWindowSeams{});

}  // namespace seams
