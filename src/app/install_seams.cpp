/*
 * Wires the program's modules to one main form: it installs their services, registers message
 * handlers with the form's protocol, gives the window entries their makers and lines up the
 * frame's steps. InstallSeams does this in a fixed order and returns a ServiceSet, whose owned
 * objects take the makers and the frame steps back when it goes. Many modules get callbacks in
 * place of objects, so they see the windows, pictures and people of the moment they ask. The
 * callbacks refer to the form itself, which must therefore outlive the set and whatever else still
 * holds one of them.
 */
#include "app/install_seams.h"

#include <utility>

#include "actors/hum_manage.h"
#include "actors/sprite_sets_seam.h"
#include "chat/black_name_list.h"
#include "chat/block_msg_list.h"
#include "chat/channel_form.h"
#include "chat/chat_seams.h"
#include "chat/hj_input_bar.h"
#include "chat/hj_talk_msg_form.h"
#include "chat/input_bar.h"
#include "chat/leave_word.h"
#include "chat/msg_skins_form.h"
#include "chat/notice_board.h"
#include "chat/org_notice_board.h"
#include "chat/talk_form.h"
#include "chat/talk_msg_form.h"
#include "city/city_seams.h"
#include "city/strategic_map/send_soldier_menu.h"
#include "city/strategic_map/strategic_map.h"
#include "city/town_record/town_record_form.h"
#include "city/windows/blueprint_form.h"
#include "city/windows/city_windows.h"
#include "city/windows/make_soldier_form.h"
#include "city/windows/make_struct_form.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_bottom_form.h"
#include "city/windows/struct_chg_form.h"
#include "city/windows/struct_produce_form.h"
#include "city/windows/town_tactic_form.h"
#include "community/community_seams.h"
#include "community/friends/icq_list.h"
#include "community/letters/mail_forms.h"
#include "community/letters/mailbox_forms.h"
#include "community/marriage/marriage_forms.h"
#include "community/player_menu.h"
#include "community/team/affection_forms.h"
#include "community/team/partner_menus.h"
#include "community/team/team_form.h"
#include "community/team/team_manage.h"
#include "community/window/emotion_form.h"
#include "community/window/rights_forms.h"
#include "crafting/bag_tool_windows.h"
#include "crafting/compound/compound_form.h"
#include "crafting/compound/item_mixing.h"
#include "crafting/crafting_seams.h"
#include "crafting/item_windows/blueprint_form.h"
#include "crafting/item_windows/collection_form.h"
#include "crafting/item_windows/forage_form.h"
#include "crafting/item_windows/magnet_form.h"
#include "crafting/item_windows/pack_form.h"
#include "crafting/making/beer_form.h"
#include "crafting/making/live_skill_form.h"
#include "crafting/making/making_form.h"
#include "crafting/making/making_info_form.h"
#include "crafting/making/npc_make_form.h"
#include "crafting/tools/change_color_form.h"
#include "crafting/tools/fix_traffic_form.h"
#include "crafting/tools/sewing_kit_form.h"
#include "events/books/guide_book.h"
#include "events/books/notebook.h"
#include "events/books/task_editor.h"
#include "events/books/task_view.h"
#include "events/event_manage.h"
#include "events/films/movie_entry.h"
#include "events/films/photo_book.h"
#include "events/stars/role_intro.h"
#include "events/stories/leave_cg_form.h"
#include "fight/autoplay/auto_battle_seams.h"
#include "fight/autoplay/auto_play_form_plus.h"
#include "fight/autoplay/auto_play_seams.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "fight/field/fight_manage.h"
#include "fight/field/partner_team_links.h"
#include "fight/fight_seams.h"
#include "fight/presentation/battle_ground.h"
#include "fight/skill_trees/npc_skill_tree_planner.h"
#include "fight/skill_trees/skill_tree_form.h"
#include "fight/skill_trees/skill_tree_planner.h"
#include "fight/skill_trees/skill_tree_view_form.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/npc_skill_form.h"
#include "fight/skills/npc_skill_study_form.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_record_form.h"
#include "fight/skills/skill_study_form.h"
#include "fight/windows/battle_head_form.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_organ.h"
#include "fight/windows/battle_skill_form.h"
#include "fight/windows/judge_panels.h"
#include "fight/windows/retreat_buttons.h"
#include "fight/windows/side_window_makers.h"
#include "fight/windows/side_windows.h"
#include "gamedb/game_rules_seam.h"
#include "guild/ally_list_form.h"
#include "guild/army/army_command.h"
#include "guild/army/army_create_form.h"
#include "guild/army/army_duty.h"
#include "guild/army/army_form.h"
#include "guild/army/army_list.h"
#include "guild/army/army_recruit.h"
#include "guild/army/army_weapon_bank.h"
#include "guild/army/army_weapon_info.h"
#include "guild/change_declare_form.h"
#include "guild/donations/donate_form.h"
#include "guild/organ_manage.h"
#include "housing/cabins/change_camp_form.h"
#include "housing/fish_tank/fish_forms.h"
#include "housing/furniture/fur_adjust_form.h"
#include "housing/furniture/home_adorn_form.h"
#include "housing/furniture/retain_fur_form.h"
#include "housing/housing_seams.h"
#include "housing/inns/inn_forms.h"
#include "housing/music/music_center.h"
#include "housing/music/piano_form.h"
#include "housing/stalls/capsule_forms.h"
#include "housing/stalls/sale_forms.h"
#include "housing/utensils/case_forms.h"
#include "housing/utensils/home_windows.h"
#include "housing/utensils/storage_forms.h"
#include "housing/utensils/vehicle_case_forms.h"
#include "hud/calculators/calculators.h"
#include "hud/hot_keys/hot_key_bar.h"
#include "hud/hot_keys/hot_keys.h"
#include "hud/hud_seams.h"
#include "hud/info_boxes/pop_info_form.h"
#include "hud/info_boxes/status_info_form.h"
#include "hud/info_boxes/tips_form.h"
#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/main_status.h"
#include "hud/main_screen/time_effect_status_form.h"
#include "hud/rankings/chart_order_form.h"
#include "hud/rankings/officer_view.h"
#include "hud/rankings/top100_form.h"
#include "hud/server_requests/prize_claim_form.h"
#include "hud/server_requests/question_form.h"
#include "hud/system/channel_switch_form.h"
#include "hud/system/hidden_windows.h"
#include "hud/system/method_btn_form.h"
#include "hud/system/system_form.h"
#include "items/item_objects.h"
#include "items/items_seams.h"
#include "items/role_window/role_window.h"
#include "items/windows/bank_item_form.h"
#include "items/windows/express_form.h"
#include "items/windows/extra_bag_form.h"
#include "items/windows/garage_form.h"
#include "items/windows/obtained_items_form.h"
#include "items/windows/park_form.h"
#include "items/windows/throw_num_menu.h"
#include "media/effects/effect_objects.h"
#include "media/frame/frame_loop.h"
#include "media/frame/frame_steps.h"
#include "media/sound/music.h"
#include "minigames/action/catching/clutch_sheep_game.h"
#include "minigames/action/catching/lucky_game.h"
#include "minigames/action/ice_cream/ice_cream_game.h"
#include "minigames/action/puzzles/memory_game.h"
#include "minigames/action/puzzles/water_man_game.h"
#include "minigames/action/server_joined/dodge_missile_game.h"
#include "minigames/action/server_joined/shoot_bird_game.h"
#include "minigames/action/throw_and_chop/pumpkin_game.h"
#include "minigames/action/throw_and_chop/tree_game.h"
#include "minigames/arcade/boxing_machine.h"
#include "minigames/arcade/card_flip_machine.h"
#include "minigames/arcade/claw_machine.h"
#include "minigames/arcade/dig_machine.h"
#include "minigames/arcade/machine_window.h"
#include "minigames/arcade/reel_machines.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/minigame_seams.h"
#include "minigames/table/board_windows.h"
#include "minigames/table/conundrum_game.h"
#include "minigames/table/dice_windows.h"
#include "minigames/table/gobang_game.h"
#include "minigames/table/lotto_windows.h"
#include "minigames/table/readme_windows.h"
#include "minigames/table/water_melon_game.h"
#include "missions/activity_form.h"
#include "missions/activity_sub_info.h"
#include "missions/dungeons.h"
#include "missions/dup_create_form.h"
#include "missions/dup_detail_form.h"
#include "missions/dup_mis_form.h"
#include "missions/forum_form.h"
#include "missions/mission_list_form.h"
#include "missions/mission_sub_info.h"
#include "missions/stage_form.h"
#include "missions/stage_mission_form.h"
#include "missions/stage_sub_forms.h"
#include "navigation/navigation_seams.h"
#include "player/careers/career_forms.h"
#include "player/fighting/auto_play.h"
#include "player/fighting/fight_helpers.h"
#include "player/fighting/skill_memory_messages.h"
#include "player/leisure/fishing.h"
#include "player/leisure/furniture_seats.h"
#include "player/local_player_seam.h"
#include "player/looks/hairdye_form.h"
#include "player/looks/robot_style_form.h"
#include "player/partner_windows/attr_regress_form.h"
#include "player/partner_windows/npc_upgrade_form.h"
#include "player/partner_windows/partner_services.h"
#include "player/partner_windows/pet_chose_form.h"
#include "player/partner_windows/pet_cls_menu.h"
#include "player/partner_windows/reborn_form.h"
#include "player/partners/fnpc_manage.h"
#include "player/partners/partner_equip_messages.h"
#include "player/partners/pet_status_form.h"
#include "player/player.h"
#include "player/scene/effect_messages.h"
#include "player/speech/speech_bubble.h"
#include "player/traffic/traffic_manage.h"
#include "player/values/marks.h"
#include "player/values/notices.h"
#include "player/values/player_services.h"
#include "player/values/timed_effects.h"
#include "player/walks/routes.h"
#include "seams/built.h"
#include "shell/frame/main_form.h"
#include "shell/frame/shell_seams.h"
#include "shell/startup/window_setup.h"
#include "shops/atm/atm_forms.h"
#include "shops/atm/exchange_form.h"
#include "shops/atm/silver_coin_forms.h"
#include "shops/business/bee_menu.h"
#include "shops/business/money_menu.h"
#include "shops/deposits/money_account_form.h"
#include "shops/deposits/ware_menu.h"
#include "shops/mall/mall_cart_form.h"
#include "shops/mall/mall_count_form.h"
#include "shops/mall/mall_form.h"
#include "shops/mall/mall_gift_form.h"
#include "shops/mall/mall_package_form.h"
#include "shops/shops_seams.h"
#include "shops/stores/eight_twelve_form.h"
#include "shops/stores/inter_form.h"
#include "shops/stores/npc_store_form.h"
#include "shops/stores/sale_to_npc_form.h"
#include "shops/stores/thing_sale_form.h"
#include "tools/dev/battle_panels.h"
#include "tools/dev/debug_menu.h"
#include "tools/dev/item_debug.h"
#include "tools/dev/stage_panel.h"
#include "tools/dev/test_forms.h"
#include "tools/gm/gm_editors.h"
#include "tools/tools_seams.h"
#include "trade/buy_pet_stall_form.h"
#include "trade/buy_utensil_form.h"
#include "trade/item_stall_form.h"
#include "trade/pet_stall_form.h"
#include "trade/sale_menu.h"
#include "trade/stall_buy_form.h"
#include "trade/trade_fnpc_menu.h"
#include "trade/trade_item_form.h"
#include "trade/trade_menu.h"
#include "trade/trade_seams.h"
#include "trade/trade_utensil_form.h"
#include "trade/utensil_stall_form.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_seams.h"
#include "world/scene_effect.h"
#include "world/world_seams.h"

namespace app {
namespace {

// Turns a window class into a plain function of the maker type, so that its address can stand in a
// constant table. The class must have a constructor without arguments. Neither parameter is read:
// a class listed under two entries, as TPF_StageForm is under 193 and 199, is built the same way
// for both. The new window leaves as a bare pointer and nothing here keeps or deletes it, so
// whoever calls the maker has to take it over.
template <class Window>
widgets::TQo_GrBasic* Make(const shell::TWindowEntry&, const shell::TMakerContext&) {
  return new Window();
}

// A window made and listed that nothing shows, under its class name.
widgets::TQo_GrBasic* MakeHidden(const shell::TWindowEntry& entry, const shell::TMakerContext&) {
  // The one maker here that reads its entry: eight entries share it, and the class name passed on
  // is what sets their windows apart.
  return new hud::THiddenWindow(std::string(entry.ClassName));
}

// The tool, material and pledge bags: one class, three instances.
template <uint8_t kKind>
widgets::TQo_GrBasic* MakeExtraBag(const shell::TWindowEntry&, const shell::TMakerContext&) {
  // The kind is a template argument because a maker is a bare function without data of its own.
  // Each kind gives a separate function: entry 54 gets kind 1, entry 55 kind 2 and entry 56 kind
  // 3.
  return new items::TRW_Form(kKind);
}

// The letter reader: kind 0 friends, 1 organisation members.
template <uint8_t kKind>
widgets::TQo_GrBasic* MakeReader(const shell::TWindowEntry&, const shell::TMakerContext&) {
  // Entry 128 is made with kind 0 and entry 129 with kind 1; both are windows of one class, and
  // the kind is the only difference at their making.
  return new community::TQo_ReadMailForm(kKind);
}

// Fits a module's own maker function, which takes no arguments, to the table's signature. Unlike
// Make it needs no sight of the window class, only the declaration of the function, so a module
// can keep the class to itself. The function is a template argument, and so each one yields its
// own maker with an address fixed at compile time.
template <widgets::TQo_GrBasic* (*Maker)()>
widgets::TQo_GrBasic* Call(const shell::TWindowEntry&, const shell::TMakerContext&) {
  return Maker();
}

// The house's windows: arranging (the arrange panel, the decoration window
// and the stored furniture window), the storage pieces, the computer, the
// blackboard, the doorplate and the inn's.
class THouseArrangeWindows {
 public:
  // No window is built here; the calls only store a function for each entry. Every entry set in
  // this constructor must also stand in the destructor's list, which is written out by hand: 23 of
  // them in both places now.
  THouseArrangeWindows() {
    shell::SetLaterMaker(kHomeAdorn, Make<housing::TWy_HomeAdornForm>);
    shell::SetLaterMaker(kRetainFur, Make<housing::TWy_RetainFurForm>);
    shell::SetLaterMaker(kFurAdjust, Make<housing::TWY_FurAdjust>);
    shell::SetLaterMaker(kCupboard, Make<housing::TVX_UseCupboardForm>);
    shell::SetLaterMaker(kBed, Make<housing::TVX_UseBedForm>);
    shell::SetLaterMaker(kBookCase, Make<housing::TVX_UseBookCaseForm>);
    shell::SetLaterMaker(kBookDesk, Make<housing::TVX_UseBookDeskForm>);
    shell::SetLaterMaker(kDoorplate, Make<housing::VX_doorplateInPutForm>);
    shell::SetLaterMaker(kComputer, Make<housing::VX_ComputerForm>);
    shell::SetLaterMaker(kBlackBoard, Make<housing::VX_BlackBoardForm>);
    shell::SetLaterMaker(kInnSmall, Make<housing::TINNFNpcForm>);
    shell::SetLaterMaker(kInnAsk, Make<housing::TINNAskForm>);
    shell::SetLaterMaker(kInnAnswer, Make<housing::TINNAnsForm>);
    shell::SetLaterMaker(kInn, Make<housing::TWy_InnForm>);
    shell::SetLaterMaker(kSetPrice, Make<housing::TVX_StallItemInFurForm>);
    shell::SetLaterMaker(kBuyItem, Make<housing::TVX_BuyitemFOrm>);
    shell::SetLaterMaker(kVending, Make<housing::TVX_VendingmachineForm>);
    shell::SetLaterMaker(kIceBox, Make<housing::TZK_IceBoxForm>);
    shell::SetLaterMaker(kStallCase, Make<housing::TZK_StallCaseForm>);
    shell::SetLaterMaker(kCarCase, Make<housing::TUseCarCaseForm>);
    shell::SetLaterMaker(kApron, Make<housing::TUseApronForm>);
    shell::SetLaterMaker(kSellCapsule, Make<housing::TVX_SellEggMachineForm>);
    shell::SetLaterMaker(kBuyCapsule, Make<housing::TVX_BuyEggMachineForm>);
  }
  // Sets each entry back to no maker. An entry missing from this list would keep its maker after
  // the set is gone, so add to both places together.
  ~THouseArrangeWindows() {
    for (int16_t entry :
         {kHomeAdorn, kRetainFur,  kFurAdjust, kCupboard, kBed,       kBookCase,    kBookDesk,  kDoorplate,
          kComputer,  kBlackBoard, kInnSmall,  kInnAsk,   kInnAnswer, kInn,         kSetPrice,  kBuyItem,
          kVending,   kIceBox,     kStallCase, kCarCase,  kApron,     kSellCapsule, kBuyCapsule})
      shell::SetLaterMaker(entry, nullptr);
  }

 private:
  // These are the shell's entry numbers, not a count made here, so they can't be renumbered to
  // close the gaps. The maker classes in this part of the program share one range of numbers, and
  // a new entry has to be free in the others as well: two classes naming one entry would also
  // clear it for each other.
  static constexpr int16_t kHomeAdorn = 293, kRetainFur = 298, kFurAdjust = 345;
  static constexpr int16_t kCupboard = 10, kBed = 17, kBookCase = 18, kBookDesk = 19, kDoorplate = 21, kComputer = 22,
                           kBlackBoard = 23, kInnSmall = 210, kInnAsk = 211, kInnAnswer = 212, kInn = 290;
  // The low numbers are shared out piece by piece: 3 to 6, 8, 11 and 12 are here, while 7 is the
  // bank's and 9 the recolouring window's, both set by TLaterWindows.
  static constexpr int16_t kSetPrice = 3, kBuyItem = 4, kVending = 8, kIceBox = 51, kStallCase = 52, kCarCase = 11,
                           kApron = 12, kSellCapsule = 5, kBuyCapsule = 6;
};

// The house's music: the piano and the music centre.
class THouseMusicWindows {
 public:
  THouseMusicWindows() {
    shell::SetLaterMaker(kPiano, Make<housing::TPianoForm>);
    shell::SetLaterMaker(kMusicCentre, Make<housing::TMusicCenter>);
  }
  // Written out call by call, in step with the constructor; a third music window needs a line in
  // both.
  ~THouseMusicWindows() {
    shell::SetLaterMaker(kPiano, nullptr);
    shell::SetLaterMaker(kMusicCentre, nullptr);
  }

 private:
  static constexpr int16_t kPiano = 33, kMusicCentre = 202;
};

// The cabin style window.
class TCabinWindows {
 public:
  TCabinWindows() { shell::SetLaterMaker(kChangeCamp, Make<housing::TChangeCampForm>); }
  // The maker stays set just as long as this object lives. The set owns the object, so the entry
  // is emptied when the set is destroyed.
  ~TCabinWindows() { shell::SetLaterMaker(kChangeCamp, nullptr); }

 private:
  static constexpr int16_t kChangeCamp = 93;
};

// The fish tank's windows: the tank first, whose fish the buy window's
// previews show.
class TFishTankWindows {
 public:
  TFishTankWindows() {
    shell::SetLaterMaker(kBox, Make<housing::TFishBoxForm>);
    shell::SetLaterMaker(kAnnotate, Make<housing::TFishAnnotate>);
    shell::SetLaterMaker(kBuy, Make<housing::TFishBuyForm>);
  }
  ~TFishTankWindows() {
    for (int16_t entry : {kBox, kAnnotate, kBuy}) shell::SetLaterMaker(entry, nullptr);
  }

 private:
  // Entry 15, between the tank's numbers, isn't one of its windows: TLaterWindows gives it to the
  // material query window.
  static constexpr int16_t kBox = 13, kAnnotate = 14, kBuy = 16;
};

// The game-master and developer windows, by entry.
class TToolWindowMakers {
 public:
  TToolWindowMakers() {
    // The constructor and the destructor walk the same table, so a row added to kMakers is both
    // set and taken back without another change.
    for (const auto& [entry, maker] : kMakers) shell::SetLaterMaker(entry, maker);
  }
  ~TToolWindowMakers() {
    for (const auto& [entry, maker] : kMakers) shell::SetLaterMaker(entry, nullptr);
  }

 private:
  // The numbers have holes that are in use elsewhere: 172 and 175 lie among the rows here but
  // belong to the never-shown windows of TLaterWindows. Look there before giving a new tool window
  // a number.
  static constexpr std::pair<int16_t, shell::TWindowMaker> kMakers[] = {
      {57, Make<tools::TKX_TestForm1>},
      {58, Make<tools::TKV_TestForm1>},
      {60, Make<tools::TBuildTestForm>},
      {125, Make<tools::TYV_TestForm1>},
      {167, Make<tools::TNB_ThingMenu>},
      {168, Make<tools::TNB_PoseListMenu>},
      {169, Make<tools::TNB_ActionListMenu>},
      {170, Make<tools::TNB_FightPlayerMenu>},
      {171, Make<tools::TNB_FightEnemyMenu>},
      {173, Make<tools::TNB_SkillListMenu>},
      {174, Make<tools::TNB_SoundListMenu>},
      {196, Make<tools::TPF_MenuForm>},
      {205, Make<tools::TYV_DebugMenu>},
      {209, Make<tools::TNB_DebugGetItem>},
      {227, Make<tools::TGoldForm>},
      {228, Make<tools::TMissionForm>},
      {291, Make<tools::TWy_MiniGameDebugForm>},
  };
};

// The window classes built above the shell take their entries' places for as
// long as the program's seams are installed.
class TLaterWindows {
 public:
  TLaterWindows() {
    // kRows and the other tables stand further down in the class; that works because a member
    // function's body sees the whole class, while a table's initialiser sees only what comes
    // before it.
    for (const auto& [entry, maker] : kRows) shell::SetLaterMaker(entry, maker);
    // The main screen's panel and button bars, the option and channel
    // windows and the seven never shown: all made, none opened from here.
    for (int16_t entry : kHudHidden) shell::SetLaterMaker(entry, MakeHidden);
    // The exit mark, the town pad, the teleporter, the globe, the NPC marks and the older mini-maps.
    for (const auto& [entry, maker] : kNavigationWindows) shell::SetLaterMaker(entry, maker);
    // The contests, the games the server paces and the table games.
    for (const auto& [entry, maker] : kServerGameWindows) shell::SetLaterMaker(entry, maker);
  }
  // Mirrors the constructor table by table. A row added to one of the four tables is covered by
  // itself, but a fifth table needs a loop in both places.
  ~TLaterWindows() {
    for (const auto& [entry, maker] : kRows) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : kHudHidden) shell::SetLaterMaker(entry, nullptr);
    for (const auto& [entry, maker] : kNavigationWindows) shell::SetLaterMaker(entry, nullptr);
    for (const auto& [entry, maker] : kServerGameWindows) shell::SetLaterMaker(entry, nullptr);
  }

 private:
  // The entry numbers under names, for use in kRows. They must stay above the tables, since the
  // initialiser of a static member can't use a name declared after it. Some rows count on from a
  // name: the boards use kNoticeForm + 1 to + 6, entries 103 to 108, and the announcement uses
  // kLeaveWord + 1, entry 224. Those numbers are taken although no constant shows them.
  static constexpr int16_t kBlockMsgList = 333;
  static constexpr int16_t kLeaveCG = 198;
  static constexpr int16_t kPopInfo = 123, kSkillInfo = 124, kStatusInfo = 240, kMoral = 236, kTop100 = 200,
                           kTop100Equip = 201, kChartOrder = 225;
  static constexpr int16_t kSystemForm = 1, kHuminfoForm = 27, kQuestion = 132, kPrizeClaim = 301, kMethodBtn = 42,
                           kTips = 218, kCompute = 114, kCalForm = 64, kServerCalc = 115;
  // TNoticeForm, then the public board's post, read and list windows and the
  // organisation board's three; the leave-word board, then the announcement.
  static constexpr int16_t kBlackNameList = 30, kNoticeForm = 102, kLeaveWord = 223;
  // kHumInfo (28) is the events' window, and kHuminfoForm (27) is the hud's. The names differ by
  // little and the numbers by one, and a row with the two mixed up would still compile.
  static constexpr int16_t kHumInfo = 28, kTaskView = 215, kGetTask = 216, kFirstBook = 275, kNoteBook = 377,
                           kStarSysExit = 378;
  static constexpr int16_t kPhotoBook = 96;
  // The side window's player menu, entry 356, follows on from these but is named kSidePlayerMenu,
  // among the community's numbers.
  static constexpr int16_t kSideOutput = 353, kSideInputBar = 354, kSideLinePopup = 355;
  static constexpr int16_t kCompound = 252, kBeer = 277, kMixItem = 217, kLiveSkill = 295;
  static constexpr int16_t kMakeThing = 266, kMakeThingInfo = 285, kNpcMake = 117;
  static constexpr int16_t kPack = 296, kForage = 90;
  // The crafting windows have no run of numbers of their own: 15 lies among the fish tank's
  // entries, while 86, 88 and 91 lie on both sides of the letter writer's 87, the chat popup's 89
  // and the foraging window's 90.
  static constexpr int16_t kEnhance = 300, kPotential = 91, kRepair = 86, kPlier = 88, kReferToMaterial = 15;
  // kBlueprint (38) is the crafting viewer; kBluePrint (368), with a capital P, is the city's
  // structure tree. Each is the name of a good entry, so the compiler doesn't notice the wrong one
  // in a row.
  static constexpr int16_t kMagnet = 49, kFixTraffic = 50, kSewingKit = 53, kCollection = 20, kBlueprint = 38,
                           kChangeColor = 9;
  // kAskTeam and kInviteTeam lead to one class through MakeAsk, and kPlayerMenu and
  // kSidePlayerMenu to one class through MakeMenu; the flag in the maker tells each pair apart.
  static constexpr int16_t kIcqList = 131, kIcqFuncJoin = 151, kPlayerMenu = 65, kSidePlayerMenu = 356, kAskTeam = 161,
                           kInviteTeam = 187, kTeamForm = 363;
  // The partner menus, 160 and 162..166 (161 is the team question).
  static constexpr int16_t kFNpcTeam = 160, kFNpcManage = 162, kEditName = 163, kGarrison = 164, kGoFightNpc = 165,
                           kRiding = 166, kSightSee = 59, kEmotion = 92;
  // kEmotiomForm (248) and kEmotion (92) are one letter and a suffix apart and name two windows
  // with classes of their own, TQo_EmotiomForm and TEmotionForm. Check the number as well as the
  // name when changing a row.
  static constexpr int16_t kEmotiomForm = 248, kMyRights = 25, kSetRights = 26;
  static constexpr int16_t kSendMail = 127, kFriendReader = 128, kOrganReader = 129, kMailboxReader = 130,
                           kMailboxWriter = 87, kPartnerInfo = 323, kWeddingList = 330, kCoupleList = 331,
                           kCashGift = 332, kInvitation = 335;
  static constexpr int16_t kTownTactic = 62;
  static constexpr int16_t kTownRecord = 61, kStructHotKey = 97, kShopInfo = 98, kShopSale = 99, kSoldierInfo = 100,
                           kVillageInfo = 268, kSimulate = 276, kSceBook = 284;
  static constexpr int16_t kStrategicMap = 360, kSendSoldier = 183;
  static constexpr int16_t kMakeStruct = 267, kSelectedStruct = 269, kStructProduce = 270, kStructBottom = 271,
                           kStructChg = 272, kStructChgInfo = 273, kMakeSoldier = 274, kBluePrint = 368;
  // The partner team window, which the fight's line-up reaches through its links.
  static widgets::TQo_GrBasic* MakeTeamForm(const shell::TWindowEntry&, const shell::TMakerContext&) {
    // The links are filled in when the window is made and not when the seams are installed. They
    // don't capture this new window: each one asks TeamForm() on every call, so a link called when
    // there is no team window finds null and does nothing or answers 0.
    auto* form = new community::THJ_TeamForm;
    fight::TPartnerTeamLinks& links = fight::PartnerTeamLinks();
    // Numbers 0 to 10 are looked up. A larger number answers 0, the same as no team window, so the
    // caller can't tell these cases from a partner whose duty is 0.
    links.PartnerDuty = [](uint8_t number) {
      const community::THJ_TeamForm* team = community::TeamForm();
      return team && number <= 10 ? team->DutyState[number] : uint8_t{0};
    };
    // Takes the same range as the reading link, so a duty that can be written can be read back.
    // With no window or a number above 10 the new duty is dropped without a sign to the caller.
    links.SetPartnerDuty = [](uint8_t number, uint8_t duty) {
      if (community::THJ_TeamForm* team = community::TeamForm(); team && number <= 10) team->DutyState[number] = duty;
    };
    links.ClickPartnerSlot = [](uint8_t number) {
      if (community::THJ_TeamForm* team = community::TeamForm()) team->ClickPartnerSlot(number);
    };
    // The line-up only ends the riding of a partner it changes: with the
    // row's ride flag set the team window's ride handling never mounts.
    links.ToggleRide = [](uint8_t row) {
      community::THJ_TeamForm* team = community::TeamForm();
      // Row 0 is refused here, though the duty links accept number 0; rows 1 to 10 go on.
      if (!team || row < 1 || row > 10) return;
      // The order counts: the flag has to be up before ToggleRide runs, or the call could mount
      // the partner instead of ending the ride.
      team->RideFlag[row] = 1;
      team->ToggleRide(row);
    };
    // The community window's mark of a partner row is this window's riding
    // mark of that row, the same ten the dismount clears.
    links.ClearTeamPartnerMark = [](uint8_t row) {
      // Only lowers the flag; unlike ToggleRide it doesn't run the window's ride handling. A row
      // above 10, or no window, changes nothing.
      if (community::THJ_TeamForm* team = community::TeamForm(); team && row <= 10) team->RideFlag[row] = 0;
    };
    return form;
  }
  // One menu class serves two entries: 65 is made with kSide false and 356 with true. The function
  // is static because a table row needs a plain function address, without an object.
  template <bool kSide>
  static widgets::TQo_GrBasic* MakeMenu(const shell::TWindowEntry&, const shell::TMakerContext&) {
    return new community::TPlayerRBForm(kSide);
  }
  // Entry 161 is made with kInvitation false and entry 187 with true. Like MakeMenu, it has to be
  // declared above kRows, which names it.
  template <bool kInvitation>
  static widgets::TQo_GrBasic* MakeAsk(const shell::TWindowEntry&, const shell::TMakerContext&) {
    return new community::TNB_AskTeamMenu(kInvitation);
  }
  static constexpr int16_t kGarage = 292, kThingGrid25 = 297, kRoleWindow = 241;
  static constexpr int16_t kMsgSkins = 41, kChatLinePopup = 89, kTalkMsgForm = 305;
  // kChannelForm is the chat's channel window, entry 29. The hud has a channel window too,
  // kChannelWindow, entry 307, with a class of nearly the same name in another namespace.
  static constexpr int16_t kChannelForm = 29, kInputBar = 303;
  static constexpr int16_t kThrowNumMenu = 184;
  static constexpr int16_t kJudgePanel = 359, kResultPanel = 361, kRetreatButtons = 364;
  // The three bags depend on consecutive entries: kRows adds 1 and 2 to this number, so moving it
  // moves the other two, and 55 and 56 must stay free of other windows.
  static constexpr int16_t kToolBag = 54;  // then the material and pledge bags
  static constexpr int16_t kBank = 7;
  static constexpr int16_t kExpress = 39;
  // The fight module hands these five out through functions of its own, so their rows use Call and
  // not Make; their window classes aren't named here.
  static constexpr int16_t kBattleOrgan = 63, kBattlePetStatus = 246, kBattleHelpStatus = 247, kGalaxyRank = 344,
                           kStrategy = 375;
  static constexpr int16_t kPetMoveWay = 244, kPlayerMoveWay = 245, kBattleMain = 253;
  static constexpr int16_t kSkillForm = 286, kSkillRecordForm = 287, kNpcSkillForm = 239;
  static constexpr int16_t kBattleSkillWindow = 254;
  static constexpr int16_t kObtained = 299;
  static constexpr int16_t kPetStatus = 243, kParkForm = 101, kBuyItemStall = 289, kTradeItem = 257, kItemStall = 288,
                           kMoneyMenu = 179, kThrowMoney = 182, kTradeMenu = 176, kBeeMenu = 180, kVenderMenu = 185,
                           kBuyVenderMenu = 186;
  static constexpr int16_t kAtmDeposit = 109, kAtmTransfer = 110, kAtmList = 111, kExchange = 113, kWareMenu = 181,
                           kMoneyAccount = 226, kNpcStore = 258, kPointStore = 259, kSaleToNpc = 265, kPiggy = 278,
                           kPurse = 283;
  static constexpr int16_t kMall = 34, kMallCart = 35, kMallPackage = 36, kMallGift = 365, kMallCount = 374;
  static constexpr int16_t kTradeUtensil = 264, kTradeFNpc = 178, kPetStall = 24, kBuyPetStall = 302, kSaleMenu = 188,
                           kSaleNetMenu = 189;
  // The numbers from 176 to 189 are spread over the trade, shop, bag, city and team names of this
  // class, and none of them is free. A new window can't be squeezed in there, although no single
  // line shows the run as full.
  static constexpr int16_t kUtensilStall = 177, kBuyUtensil = 40;
  static constexpr int16_t kInterForm = 230, kThingBuyQ = 229, kSendLover = 221, kThingSale = 213, kThingSaleQ = 214;
  static constexpr int16_t kBattleHead = 362;
  static constexpr int16_t kRobotStyle = 43, kBeforeCareer = 84, kCareer = 85, kHairDye = 322;
  static constexpr int16_t kPetChoseForm = 44, kPetClsMenu = 45, kRebornForm = 294, kNpcUpgradeForm = 334,
                           kAttrRegressForm = 222;
  // Four windows in a row, 279 to 282. The planners have entries apart from these and classes with
  // close names: kSkillTreeForm makes TSkillTreeForm, while kSkillTreePlanner makes
  // TQo_SkillTreeForm.
  static constexpr int16_t kSkillTreeForm = 279, kSkillTreeViewForm = 280, kSkillStudyForm = 281,
                           kNpcSkillStudyForm = 282;
  static constexpr int16_t kSkillTreePlanner = 237, kNpcSkillTreePlanner = 238;
  static constexpr int16_t kAutoPlay = 46;
  // The three automatic-play windows are neighbours, 46 to 48, but only the first goes through a
  // function of the fight module; these two are built from their classes directly.
  static constexpr int16_t kAutoPlayFormPlus = 47, kAutoSlgPlayForm = 48;
  static constexpr int16_t kTimeEffectStatus = 83;
  static constexpr int16_t kOfficerView = 308;
  // The maker behind kGps2Form is called MakeDestinationTab, so a search for the entry's name
  // doesn't lead to its window; follow the row in kRows.
  static constexpr int16_t kWorldMapFrame = 309, kBattleMapFrame = 310, kCompassMap = 37, kMagicMap = 112,
                           kGpsForm = 118, kGps2Form = 119;
  // Holds only part of the navigation windows. The world and battle map frames, the compass, the
  // magic map and the two forms at 118 and 119 have their rows in kRows. An entry belongs in one
  // table only, since the constructor walks them one after the other.
  static constexpr std::pair<int16_t, shell::TWindowMaker> kNavigationWindows[] = {
      {94, Call<navigation::MakeWaymarkForm>},      {95, Call<navigation::MakeTownPadForm>},
      {116, Call<navigation::MakeTeleporterForm>},  {120, Call<navigation::MakeGlobeForm>},
      {121, Call<navigation::MakeNpcMarkForm>},     {349, Call<navigation::MakeTileMiniMapForm>},
      {350, Call<navigation::MakeWorldMiniMapForm>}};
  // The numbers aren't one run: 330 to 335, between the lotto and the dice windows, belong to rows
  // of kRows such as the wedding list and the blocked messages.
  static constexpr std::pair<int16_t, shell::TWindowMaker> kServerGameWindows[] = {
      {31, Make<minigames::TConundrumGame>},
      {32, Make<minigames::TWaterMelonGame>},
      {77, Make<minigames::gobang::TGobangForm>},
      {78, Make<minigames::birds::TShootBirdForm>},
      {82, Make<minigames::dodge::TSport_DodgeMissile_Form>},
      {324, Make<minigames::TGX_ShiBaDouHelp>},
      {325, Make<minigames::TStakesMoeny>},
      {326, Make<minigames::TShiBaDoMain>},
      {327, Make<minigames::TGX_LottoHelp>},
      {328, Make<minigames::TLottoMain>},
      {329, Make<minigames::TLottoMachineMain>},
      {337, Make<minigames::TWY_BackGround>},
      {338, Make<minigames::TWY_BiDaXiaoHelp>},
      {339, Make<minigames::TWY_Bet>},
      {340, Make<minigames::TWY_ZMChessBackGrd>},
      {341, Make<minigames::TWY_ZMChessResult>},
      {342, Make<minigames::TWY_ZMChessWait>},
      {343, Make<minigames::TWY_Readme>}};
  static constexpr int16_t kMainStatus = 249, kMainButtons = 255, kFuncButtons = 256, kHotKeyBar = 304;
  // TNB_OptionForm, then the seven never shown.
  static constexpr int16_t kHudHidden[] = {306, 172, 175, 231, 232, 233, 234, 235};
  // Not the chat's channel window, which is kChannelForm, entry 29.
  static constexpr int16_t kChannelWindow = 307;
  // With the line below, the organisation windows fill 311 to 321 without a gap, but the numbers
  // are shared out between the two lines: 312, for one, stands below.
  static constexpr int16_t kArmyForm = 311, kArmyList = 313, kArmyCreate = 314, kChangeDeclare = 317, kAllyList = 321;
  static constexpr int16_t kArmyCommand = 312, kArmyRecruit = 315, kArmyWeaponInfo = 316, kArmyDuty = 318,
                           kDonate = 319, kArmyWeaponBank = 320;
  static constexpr int16_t kDupMis = 260, kCreateDupMis = 261, kDupDetail = 262, kEnterDupMsg = 263;
  // The run from 190 to 199 isn't the stage windows' alone: 196 belongs to TToolWindowMakers and
  // 198 to the picture story's leave window. kStageInfo and kStageMission make the same class from
  // separate entries, so the program has two windows of it.
  static constexpr int16_t kLoading = 190, kStageDupSub = 191, kStageBattleSub = 192, kStageInfo = 193;
  static constexpr int16_t kStageMissionSub = 194, kStageTeleportSub = 195, kHelpMode = 197, kStageMission = 199;
  static constexpr int16_t kMissionList = 370, kMissonSubInfo = 372;
  static constexpr int16_t kGameStart = 2, kGameExplain = 346, kMemoryGame = 74;
  static constexpr int16_t kLuckeyGame = 71, kTreeGame = 72, kPumpkinGame = 75;
  static constexpr int16_t kClutchsheepGame = 79, kIceCreamGame = 80, kWaterManGame = 81;
  // The three reel machines are three classes, unlike the three bags, which are one class with a
  // kind; each row therefore names its own.
  static constexpr int16_t kBoxingGame = 66, kClawGame = 67, kReelGame = 68, kReelGameSec = 69, kReelGameThird = 70;
  static constexpr int16_t kCardFlipGame = 73, kDigGame = 76, kMachineWindow = 347;
  static constexpr int16_t kActivity = 366, kForum = 367, kActivitySubInfo = 373;

  // One row per window entry whose class is built above the shell.
  static constexpr std::pair<int16_t, shell::TWindowMaker> kRows[] = {
      {kGarage, Make<items::TWy_GarageForm>},
      {kMsgSkins, Make<chat::TVX_MsgSkinsForm>},
      {kChatLinePopup, Make<chat::TTalkForm>},
      {kTalkMsgForm, Make<chat::TTalkMsgForm>},
      {kInputBar, Make<chat::TQo_InputBar>},
      {kChannelForm, Make<chat::TVX_channelForm>},
      {kThingGrid25, Make<items::TWy_ThingGrid25Form>},
      {kRoleWindow, Make<items::TQo_EquipForm2>},
      {kThrowNumMenu, Make<items::TNB_ThrowThingNumMenu>},
      {kJudgePanel, Make<fight::THJ_BattleJudgeCdnForm>},
      {kResultPanel, Make<fight::THJ_BattleResultForm>},
      {kRetreatButtons, Make<fight::THJ_SoldierRetreatBtnAry>},
      {kBank, Make<items::TVX_BankItemForm>},
      {kExpress, Make<items::TVX_ExpressForm>},
      {kObtained, Make<items::TObtItemForm>},
      {kToolBag, MakeExtraBag<1>},
      {kToolBag + 1, MakeExtraBag<2>},
      {kToolBag + 2, MakeExtraBag<3>},
      {kBattleOrgan, Call<fight::MakeBattleOrganForm>},
      {kBattlePetStatus, Call<fight::MakeBattlePetStatusForm>},
      {kBattleHelpStatus, Call<fight::MakeBattleHelpStatusForm>},
      {kGalaxyRank, Call<fight::MakeGalaxyRankForm>},
      {kStrategy, Call<fight::MakeStrategyForm>},
      {kPetMoveWay, Make<fight::TFieldPetMoveWay>},
      {kPlayerMoveWay, Make<fight::TFieldPlayerMoveWay>},
      {kBattleMain, Make<fight::TWY_BattleMainForm>},
      {kSkillForm, Make<fight::TWy_SkillForm>},
      {kSkillRecordForm, Make<fight::TWy_SkillRecordForm>},
      {kNpcSkillForm, Make<fight::TQo_NPCSkillForm>},
      {kBattleSkillWindow, Call<fight::MakeBattleSkillWindow>},
      {kPetStatus, Make<player::KP_PetStatusForm>},
      {kParkForm, Make<items::TParkForm>},
      {kBuyItemStall, Make<trade::TWy_BuyItemStallForm>},
      {kTradeItem, Make<trade::TWy_TradeItemForm>},
      {kItemStall, Make<trade::TWy_ItemStallForm>},
      {kTradeUtensil, Make<trade::TWy_TradeUtensilForm>},
      {kTradeFNpc, Make<trade::TNB_TradeFNpcMenu>},
      {kPetStall, Make<trade::TVX_PetStallForm>},
      {kBuyPetStall, Make<trade::TVX_BuyPetSallForm>},
      {kUtensilStall, Make<trade::TVX_UtensilStallForm>},
      {kBuyUtensil, Make<trade::TVX_BuyUtensilForm>},
      {kSaleMenu, Make<trade::TNB_SaleMenu>},
      {kSaleNetMenu, Make<trade::TNB_SaleNetMenu>},
      {kMoneyMenu, Make<shops::TNB_MoneyMenu>},
      {kThrowMoney, Make<shops::TNB_ThrowMoenyMenu>},
      {kAtmDeposit, Make<shops::TATMDepositForm>},
      {kAtmTransfer, Make<shops::TATMTransferForm>},
      {kAtmList, Make<shops::TATMSubForm>},
      {kExchange, Make<shops::TExchange>},
      {kWareMenu, Make<shops::TNB_WareMenu>},
      {kMoneyAccount, Make<shops::TMoneyAccountForm>},
      {kNpcStore, Make<shops::TWy_NpcStoreForm>},
      {kPointStore, Make<shops::TEightTwelveForm>},
      {kSaleToNpc, Make<shops::TWy_SaleToNpcForm>},
      {kPiggy, Make<shops::TPiggyForm>},
      {kPurse, Make<shops::TPurseForm>},
      {kInterForm, Make<shops::TInterForm>},
      {kThingBuyQ, Make<shops::TThingBuyQForm>},
      {kSendLover, Make<shops::TVH_SendLoverForm>},
      {kThingSale, Make<shops::TThingSaleForm>},
      {kThingSaleQ, Make<shops::TThingSaleQForm>},
      {kMall, Make<shops::TZK_ShoppingForm>},
      {kMallCart, Make<shops::TZK_ShoppingCarForm>},
      {kMallPackage, Make<shops::TEggInfoForm>},
      {kMallGift, Make<shops::THJ_ShoppingGiftForm>},
      {kMallCount, Make<shops::THJ_ShoppingCountForm>},
      // The older trade and stall windows and the purchase question, which nothing shows.
      {kTradeMenu, Make<trade::TNB_TradeMenu>},
      {kBeeMenu, Make<shops::TNB_BeeMenu>},
      {kVenderMenu, Make<trade::TNB_VenderMenu>},
      {kBuyVenderMenu, Make<trade::TNB_BuyVenderMenu>},
      {kBattleHead, Make<fight::THJ_BattleHeadForm>},
      {kRobotStyle, Make<player::TQK_RobotStyle>},
      {kBeforeCareer, Make<player::TBeforeCareerForm>},
      {kCareer, Make<player::TCareerForm>},
      {kHairDye, Make<player::Thairdye_Form1>},
      // The partner courses, revival, rebirth and attribute give-back.
      {kPetChoseForm, Make<player::TQK_PetChoseForm>},
      {kPetClsMenu, Make<player::TQK_PetClsMenu>},
      {kRebornForm, Make<player::TWy_RebornForm>},
      {kNpcUpgradeForm, Make<player::TQo_NPCUpgradeForm>},
      {kAttrRegressForm, Make<player::TVH_AttrRegressForm>},
      {kSkillTreeForm, Make<fight::TSkillTreeForm>},
      {kSkillTreeViewForm, Make<fight::TSkillTreeViewForm>},
      {kSkillStudyForm, Make<fight::TSkillStudyForm>},
      {kNpcSkillStudyForm, Make<fight::TSkillNpcStudyForm>},
      // The skill-tree planners, which nothing in the game opens.
      {kSkillTreePlanner, Make<fight::TQo_SkillTreeForm>},
      {kNpcSkillTreePlanner, Make<fight::TQo_NPCSkillTreeForm>},
      // The remote controller's window.
      {kAutoPlay, Call<fight::MakeAutoPlayForm>},
      // The automatic-battle settings, shown only beside the remote-play window.
      {kAutoPlayFormPlus, Make<fight::TZK_AutoPlayFormPlus>},
      {kAutoSlgPlayForm, Make<fight::TAutoSlgPlayForm>},
      // Of the hud, the timed-effect strip with the remote controller's icon.
      {kTimeEffectStatus, Make<hud::TTimeEffectStatusForm>},
      {kOfficerView, Make<hud::TWV_OfficerView>},
      {kMainStatus, Make<hud::TQo_MainStatus>},
      {kMainButtons, Make<hud::TWY_MainBtnForm>},
      {kFuncButtons, Make<hud::TWY_FuncBtnForm>},
      {kHotKeyBar, Make<hud::TQo_HotKeyForm>},
      // The item and skill boxes, the status and camp windows, the rankings and
      // the ranking list (which nothing opens).
      {kPopInfo, Make<hud::TQo_PopInfoForm>},
      {kSkillInfo, Make<hud::Tqo_SkillInfoForm>},
      {kStatusInfo, Make<hud::TQo_StatusInfoForm>},
      {kMoral, Make<hud::TQo_MoralForm>},
      {kTop100Equip, Make<hud::TQK_Top100Form_IV>},
      {kTop100, Make<hud::TQK_Top100Form>},
      {kChartOrder, Make<hud::TVH_ChartOrderForm>},
      // The system window and its display switches.
      {kSystemForm, Make<hud::TQo_SystemForm>},
      {kChannelWindow, Make<hud::TWV_ChannelForm>},
      {kHuminfoForm, Make<hud::TVX_HuminfoForm>},
      {kQuestion, Make<hud::TQD_Question>},
      {kPrizeClaim, Make<hud::TWy_IdAndPwForm>},
      {kMethodBtn, Make<hud::TQK_MethodBtn>},
      {kTips, Make<hud::Txw_OnLineTip>},
      {kCompute, Make<hud::TKX_Compute>},
      {kCalForm, Make<hud::TKV_CalForm>},
      {kServerCalc, Make<hud::TBq_ComputerForm1>},
      // The organisation creation window the server opens.
      {kArmyCreate, Make<guild::TQo_ArmyCreateForm>},
      {kArmyForm, Make<guild::TQo_ArmyForm>},
      {kArmyList, Make<guild::TQo_ArmyList>},
      {kChangeDeclare, Make<guild::TQo_ChangeDeclareForm>},
      {kAllyList, Make<guild::TQo_AllyListForm>},
      {kArmyCommand, Make<guild::TQo_ArmyCommand>},
      {kArmyRecruit, Make<guild::TQo_ArmyRecruit>},
      {kArmyWeaponInfo, Make<guild::TQo_ArmyWeaponInfo>},
      {kArmyDuty, Make<guild::TQo_ArmyDuty>},
      {kDonate, Make<guild::TQo_DonateForm>},
      {kArmyWeaponBank, Make<guild::TQo_ArmyWeaponBank>},
      // The dungeon window and the detail window.
      {kDupMis, Make<missions::TDupMisForm>},
      {kDupDetail, Make<missions::TDupDetailForm>},
      {kCreateDupMis, Make<missions::TCreateDupMisForm>},
      {kEnterDupMsg, Make<missions::TEnterDupMsgForm>},
      // The stage windows: the information window first, the mission window
      // last; their sub-windows, the loading panel and the help-mode overlay.
      {kStageInfo, Make<missions::TPF_StageForm>},
      {kStageMission, Make<missions::TPF_StageForm>},
      {kStageMissionSub, Make<missions::TPF_Stage_MissionSubForm>},
      {kStageBattleSub, Make<missions::TPF_Stage_Info_BattleSubForm>},
      {kStageTeleportSub, Make<missions::TPF_Stage_Info_TeleportSubForm>},
      {kStageDupSub, Make<missions::TPF_Stage_DupSubForm>},
      {kLoading, Make<missions::TPF_LoadingForm>},
      {kHelpMode, Make<missions::TPF_HelpModeForm>},
      {kMissionList, Make<missions::THJ_MissionList>},
      {kMissonSubInfo, Make<missions::THJ_MissonSubInfo>},
      // The activity calendar, its detail panel and the forum panel.
      {kActivity, Make<missions::THJ_ActivityForm>},
      {kForum, Make<missions::THJ_ForumForm>},
      {kActivitySubInfo, Make<missions::THJ_ActivitySubInfo>},
      // Of the chat, the blocked-message list.
      {kBlockMsgList, Make<chat::TQo_BlockMsgList>},
      // The picture story's leave window.
      {kLeaveCG, Call<events::MakeLeaveCGForm>},
      // Of the chat, the black list and the boards.
      {kBlackNameList, Make<chat::TZK_BlackNameListForm>},
      {kNoticeForm, Make<chat::TNoticeForm>},
      {kNoticeForm + 1, Make<chat::TSendNoticeForm>},
      {kNoticeForm + 2, Make<chat::TReadNoticeForm>},
      {kNoticeForm + 3, Make<chat::TNoticeBoardForm>},
      {kNoticeForm + 4, Make<chat::TOrgNoticeForm>},
      {kNoticeForm + 5, Make<chat::TOrgSendNoticeForm>},
      {kNoticeForm + 6, Make<chat::TOrgReadNoticeForm>},
      {kLeaveWord, Make<chat::TVH_LeaveWordForm>},
      {kLeaveWord + 1, Make<chat::TVH_AnnounceForm>},
      // The notebook, the star sky's exit, the role introduction and the books.
      {kHumInfo, Make<events::TVX_SHowHumInfoForm>},
      {kTaskView, Make<events::Txw_TaskView>},
      {kFirstBook, Make<events::TfirstBookForm>},
      {kNoteBook, Make<events::KP_NoteBook>},
      {kStarSysExit, Make<events::KP_StarSysExit>},
      {kGetTask, Make<events::Txw_GetTask>},
      {kPhotoBook, Make<events::TPotoBookForm>},
      // The side window's output and input bar.
      {kSideOutput, Make<chat::ThjTalkMsgForm>},
      {kSideInputBar, Make<chat::THJ_InputBar>},
      {kSideLinePopup, Make<chat::TSideTalkForm>},
      // The compound window, which the role window's button opens; the brewing
      // window, which the house's barrel opens; the developers' mixing panel and
      // the life skills window, which nothing opens.
      {kCompound, Make<crafting::TWy_CompoundForm>},
      {kBeer, Make<crafting::TBeerForm>},
      {kMixItem, Make<crafting::Txw_MixItem>},
      {kLiveSkill, Make<crafting::TWy_LiveSkillForm>},
      // The making window, its information window and the partner making window.
      {kMakeThing, Make<crafting::TWy_MakeThingForm>},
      {kMakeThingInfo, Make<crafting::TWy_MakeThingInfoForm>},
      {kNpcMake, Make<crafting::TFNPC_MakeForm>},
      // The item pack beside the bag and the foraging window.
      {kPack, Make<crafting::TWy_MiniThingGridForm>},
      {kForage, Make<crafting::TForageForm>},
      // The enhancement, potential, repair, plier and material query windows.
      {kEnhance, Make<crafting::TEnhanceEquipForm>},
      {kPotential, Make<crafting::TPotentialForm>},
      {kRepair, Make<crafting::TKV_RepairForm>},
      {kPlier, Make<crafting::TBQ_plierForm>},
      {kReferToMaterial, Make<crafting::TReferToMaterial>},
      // The charm magnet, vehicle repair, sewing kit, the two viewers and recolouring.
      {kMagnet, Make<crafting::TZK_MagnetForm>},
      {kFixTraffic, Make<crafting::TZK_FixTrafficForm>},
      {kSewingKit, Make<crafting::TZK_SewingKitForm>},
      {kCollection, Make<crafting::TVX_CellectionForm>},
      {kBlueprint, Make<crafting::TVX_blueprintForm>},
      {kChangeColor, Make<crafting::TVX_ChangeColorForm>},
      // The friends list, its companion, the two player menus and the team questions.
      {kIcqList, Make<community::TQD_ICQList>},
      {kIcqFuncJoin, Make<community::TQD_ICQFuncJoin>},
      {kPlayerMenu, MakeMenu<false>},
      {kSidePlayerMenu, MakeMenu<true>},
      {kAskTeam, MakeAsk<false>},
      {kInviteTeam, MakeAsk<true>},
      {kTeamForm, MakeTeamForm},
      {kFNpcTeam, Make<community::TNB_FNpcTeamMenu>},
      {kFNpcManage, Make<community::TNB_FNpcManageMenu>},
      {kEditName, Make<community::TNB_EditNameMenu>},
      {kGarrison, Make<community::TNB_GarrisonMenu>},
      {kGoFightNpc, Make<community::TNB_GoFightNpcMenu>},
      {kRiding, Make<community::TNB_RidingMenu>},
      {kSightSee, Make<community::TSightSeeForm>},
      {kEmotion, Make<community::TEmotionForm>},
      {kEmotiomForm, Make<community::TQo_EmotiomForm>},
      // The member page's two rights dialogs.
      {kMyRights, Make<community::TVX_MYauthorityForm>},
      {kSetRights, Make<community::TVX_setauthorityForm>},
      {kWorldMapFrame, Call<navigation::MakeWorldMapFrame>},
      // The letter windows, the house mailbox and the marriage windows.
      {kSendMail, Make<community::TQo_SendMailForm>},
      {kFriendReader, MakeReader<0>},
      {kOrganReader, MakeReader<1>},
      {kMailboxReader, Make<community::TReadFurMailBoxForm>},
      {kMailboxWriter, Make<community::TFurMailBoxForm>},
      {kPartnerInfo, Make<community::TGX_partnerInfoForm>},
      {kWeddingList, Make<community::TQo_WeddingFriendList>},
      {kCoupleList, Make<community::TQo_CoupleList>},
      {kCashGift, Make<community::TQo_CashGiftForm>},
      {kInvitation, Make<community::TQo_Invatation>},
      {kTownTactic, Make<city::TTownTacticForm>},
      // The own city's windows.
      {kTownRecord, Make<city::TTownRecordForm>},
      {kStructHotKey, Make<city::TStructChg_HotKey>},
      {kShopInfo, Make<city::TShopInfoForm>},
      {kShopSale, Make<city::TShopSaleForm>},
      {kSoldierInfo, Make<city::TSoldierInfoForm>},
      {kVillageInfo, Make<city::TVillageInfoForm>},
      {kSimulate, Make<city::TSimulateForm>},
      {kSceBook, Make<city::TSceBookForm>},
      {kStrategicMap, Call<city::MakeStrategicMap>},
      // The selected building's windows and the structure tree.
      {kMakeStruct, Make<city::TMakeStructForm>},
      {kSelectedStruct, Make<city::TSelectedStructForm>},
      {kStructProduce, Make<city::TStructProduceForm>},
      {kStructBottom, Make<city::TStructBottomForm>},
      {kStructChg, Make<city::TStructChgForm>},
      {kStructChgInfo, Make<city::TStructChgInfo>},
      {kMakeSoldier, Make<city::TMakeSoldierForm>},
      {kBluePrint, Make<city::TBluePrintForm>},
      {kSendSoldier, Make<city::TSendSoldierMenu>},
      {kBattleMapFrame, Call<navigation::MakeBattleMapFrame>},
      {kCompassMap, Call<navigation::MakeCompassMapForm>},
      {kMagicMap, Call<navigation::MakeMagicMap>},
      {kGpsForm, Call<navigation::MakeGpsForm>},
      {kGps2Form, Call<navigation::MakeDestinationTab>},
      {kGameStart, Make<minigames::KP_GameStartForm>},
      {kGameExplain, Make<minigames::KP_GameExplain>},
      {kMemoryGame, Make<minigames::memory::TMemoryGameForm>},
      {kLuckeyGame, Make<minigames::lucky::TLuckeyForm>},
      {kTreeGame, Make<minigames::tree::TKtreeForm>},
      {kPumpkinGame, Make<minigames::pumpkin::TPumpkinForm>},
      {kClutchsheepGame, Make<minigames::clutchsheep::TClutchsheepForm>},
      {kIceCreamGame, Make<minigames::icecream::TIceCreamGameForm>},
      {kWaterManGame, Make<minigames::waterman::TWaterManForm>},
      // The arcade machines' windows.
      {kBoxingGame, Make<minigames::arcade::TBoxingForm>},
      {kClawGame, Make<minigames::arcade::TCatchDollForm>},
      {kReelGame, Make<minigames::arcade::TMarioForm>},
      {kReelGameSec, Make<minigames::arcade::TMarioSecForm>},
      {kReelGameThird, Make<minigames::arcade::TMarioThirdForm>},
      {kCardFlipGame, Make<minigames::arcade::TPokeForm>},
      {kDigGame, Make<minigames::arcade::TDigHoleForm>},
      {kMachineWindow, Make<minigames::arcade::TTrunEggForm>},
      // The contests, the games the server paces and the table games.
  };
};

// The centre notice box of the window set-up (TWy_TalkMsgFormPlus_2).
constexpr size_t kSecondNoticeBox = 134;

}  // namespace

namespace {

// The board game reads the local player and the other players in view.
minigames::TablePeople MiniGamePeople() {
  // Asks the actor manager on each call and keeps no pointer between calls, so a manager made or
  // replaced later is found. The lambda captures nothing, which lets the callbacks below carry a
  // copy of it after this function has returned.
  auto me = []() -> player::TPlayer* {
    actors::THumManage* people = actors::HumManage();
    return people ? &player::LocalPlayerOf(*people) : nullptr;
  };
  // The four members are given by position: own id, own name, own gold, and the name of the player
  // with a given id. Without a manager they answer 0, an empty string, 0 and an empty string, so
  // the board game needs no test of its own for a missing player.
  return {[me] { return me() ? me()->Id : 0u; }, [me] { return me() ? me()->Name : std::string(); },
          [me] { return me() ? me()->Gold : 0; },
          [](uint32_t id) {
            actors::THumManage* people = actors::HumManage();
            // Slot 0 means that nobody was found, and a missing manager is turned into the same 0.
            // Either way no person is looked up and the name comes back empty.
            const int32_t slot = people ? people->FindPlayerSlot(static_cast<int32_t>(id)) : 0;
            const actors::THuman* other = slot ? people->Player(slot) : nullptr;
            // Tested again because a slot other than 0 may still hold no person. The name is
            // returned as a copy, so it stays good when that player leaves.
            return other ? other->Name : std::string();
          }};
}

// Gathers what the fight module needs from the form and the actors. Most of it is callbacks, which
// run long after this function has returned; capturing form by reference is still right, because
// the capture refers to the caller's object and not to the parameter.
fight::TFightContext FightContext(shell::TForm1& form) {
  fight::TFightContext context;
  // Runs each time a field context is wanted, so the pictures, the screen size and the world's
  // elements are those of that moment and not of the start-up. What it returns is a snapshot: a
  // later change of the screen size doesn't reach a context already handed out.
  context.FieldContext = [&form] {
    fight::TFieldContext field;
    field.Pictures = form.PicturesIfMade();
    field.Numbers = media::EffectObjects().Numbers;
    field.ScreenWidth = form.ScreenWidth;
    field.ScreenHeight = form.ScreenHeight;
    field.Elements = form.World().Elements();
    // Kept as a question inside the snapshot, since the focus can change at any time. The inner
    // lambda refers to the form itself, not to the outer lambda, and may be called after the outer
    // one has returned.
    field.TextFocused = [&form] {
      const widgets::TQo_GrBasic* focused = form.InputDevice().FFocusedObject;
      // No focused object counts as no text focus, and so does an object that is neither an editor
      // nor a memo.
      return focused && (focused->IsEditor() || focused->IsMemo());
    };
    return field;
  };
  context.People = [] { return actors::HumManage(); };
  // Unlike the callbacks, this address is taken once, now. The connection object must stay where
  // it is for as long as the fight module uses the context.
  context.Sink = &form.Connection();
  // Fixes the second argument of media::PlayMusic to false, so the fight only chooses the path.
  context.PlayMusic = [](const std::string& path) { media::PlayMusic(path, false); };
  // The back buffer and the world are fetched at the call, so a ground gets the buffer in use when
  // it is made, not the one that was there when the seams went in.
  context.MakeGround = [&form] { return fight::MakeBattleGround(form.Loop().BackBuffer(), form.World()); };
  return context;
}

// Takes the owners' frame rows out of the form with the seams they go with.
class TFrameStepsHeld {
 public:
  // Only remembers where the rows are; AddFrameSteps has already filled them. The reference leads
  // into the form, which must still exist when this object is destroyed.
  explicit TFrameStepsHeld(media::TFrameSteps& steps) : steps_(steps) {}
  // Puts an empty value in place of the rows, which drops the owners' steps together with anything
  // they captured. A frame run after this finds no steps left over from the modules.
  ~TFrameStepsHeld() { steps_ = media::TFrameSteps{}; }
  // A copy would empty the form's rows as soon as it was destroyed, while the original was still
  // meant to hold them.
  TFrameStepsHeld(const TFrameStepsHeld&) = delete;
  TFrameStepsHeld& operator=(const TFrameStepsHeld&) = delete;

 private:
  media::TFrameSteps& steps_;
};

// The frame's rows: the main form's own first, then each owner's in the
// order the frame has always run them.
void AddFrameSteps(shell::TForm1& form, base::ServiceSet& seams) {
  media::TFrameSteps& steps = form.FrameSteps();
  // Starts from nothing, so installing the seams a second time on one form doesn't run each step
  // twice. The reset must stay ahead of AddOwnFrameSteps, or it would wipe the form's own rows.
  steps = media::TFrameSteps{};
  form.AddOwnFrameSteps();
  // The written return type matters: without it the lambda would return the input device by value,
  // and the owners would work on a copy of it. Items, events and housing receive this callback;
  // the other owners in the list get the steps alone.
  const auto device = [&form]() -> widgets::TQo_HInputDevice& { return form.InputDevice(); };
  // The sequence of these calls is the sequence in which the owners add their rows. Moving a call
  // changes when that module's steps come within a frame, so a new owner needs a place chosen with
  // its neighbours in mind.
  hud::AddHudFrameSteps(steps);
  fight::AddFightFrameSteps(steps);
  navigation::AddNavigationFrameSteps(steps);
  community::AddCommunityFrameSteps(steps);
  chat::AddChatFrameSteps(steps);
  actors::AddActorsFrameSteps(steps);
  minigames::AddMiniGamesFrameSteps(steps);
  items::AddItemsFrameSteps(steps, device);
  events::AddEventsFrameSteps(steps, device);
  housing::AddHousingFrameSteps(steps, device);
  crafting::AddCraftingFrameSteps(steps);
  guild::AddGuildFrameSteps(steps);
  missions::AddMissionFrameSteps(steps);
  tools::AddToolsFrameSteps(steps);
  player::AddPlayerFrameSteps(steps);
  // Added when the rows are complete. From here on their life is tied to the set: when the set
  // goes, the form's steps are emptied.
  seams.Own<>(std::make_unique<TFrameStepsHeld>(steps));
}

}  // namespace

// Works in three stages: services and message handlers module by module, then the window makers,
// then the frame's steps. Installers that receive the set can leave objects in it, and those end
// with it. The Register calls receive only the protocol, or the protocol and the world, so what
// they add isn't held by the set. The caller must keep the returned set for as long as the windows
// and the frame loop are in use.
std::unique_ptr<base::ServiceSet> InstallSeams(shell::TForm1& form) {
  auto seams = std::make_unique<base::ServiceSet>();
  // The actors go in ahead of the steps that ask for the actor manager. The sprites and the world
  // are handed over now, while the pictures are passed as a question to the form, which answers
  // anew each time.
  actors::InstallActorsSeams(*seams, form.StartupSprites(), form.World(), [&form] { return form.PicturesIfMade(); });
  // The notice boxes are looked up on each call, since the windows may be made after this step.
  // The cast yields null when the place is empty or holds another class of widget, so the callers
  // have to allow for null. The six boxes in braces go by position: ask, talk, cut scene, story,
  // maid and story choice. Swapping two of them would compile and bring up the wrong box.
  widgets::InstallWidgetsSeams(
      *seams, form.MouseInfo(),
      [&form] { return dynamic_cast<widgets::TQo_ShortMsgPanel*>(form.Windows().NoticeBox()); },
      [&form] { return dynamic_cast<widgets::TQo_ShortMsgPanel*>(form.Windows().Windows[kSecondNoticeBox]); },
      {[&form] { return form.Windows().AskBox(); }, [&form] { return form.Windows().TalkBox(); },
       [&form] { return form.Windows().CutSceneBox(); }, [&form] { return form.Windows().Box(shell::kStoryBoxEntry); },
       [&form] { return form.Windows().MaidBox(); }, [&form] { return form.Windows().StoryChoiceBox(); }});
  // Receives the tables themselves and not a callback, so they must exist by now and stay in the
  // form.
  gamedb::InstallGameDbSeams(*seams, form.Tables());
  shell::InstallShellSeams(*seams, form);
  world::InstallWorldSeams(*seams, form.World());
  world::RegisterSceneEffect(form.Protocol(), form.World());
  // The manager is asked for once, at this moment, unlike in the callbacks around it. If there is
  // none yet, the player's seams are skipped and nothing here installs them later, so whatever
  // makes the manager has to run before this line.
  if (actors::THumManage* people = actors::HumManage()) player::InstallPlayerSeams(*seams, *people, &form.Files());
  player::RegisterEffectMessages(form.Protocol());
  // The context is built by FightContext and handed over whole. Its callbacks ask the form and the
  // actors only when the fight needs them, so it can be made here, before any battle.
  fight::InstallFightSeams(*seams, form.Protocol(), FightContext(form));
  fight::RegisterLineupMessages(form.Protocol());
  fight::RegisterSideWindowMessages(form.Protocol());
  // Three callbacks by position: the local player, the file system and the field of the fight. The
  // last tests the fight manager before asking it for the field, so with no manager the skill
  // windows get null and not a crash.
  fight::InstallSkillWindowSeams(
      *seams, {[]() -> player::TPlayer* {
                 actors::THumManage* people = actors::HumManage();
                 // LocalPlayerOf needs a manager to work on, so the test comes first and its
                 // absence becomes a null player. The same question is written out again for the
                 // items below; a change in how the local player is found has to be made in both,
                 // and in MiniGamePeople.
                 return people ? &player::LocalPlayerOf(*people) : nullptr;
               },
               [&form]() -> platform::FileSystem* { return &form.Files(); },
               []() -> fight::TFightField* { return fight::FightManage() ? fight::FightManage()->Field() : nullptr; }});
  player::RegisterSkillMemoryMessages(form.Protocol());
  fight::RegisterSkillPlannerMessages(form.Protocol());
  // The tables, the pictures and the local player go in as callbacks by position, and the input
  // device as one more callback after them. The device comes here as a pointer, whereas the item
  // objects further down want a callback returning a reference.
  items::InstallItemsSeams(
      *seams, form.Protocol(),
      {[&form]() -> const gamedb::TGameTables* { return &form.Tables(); }, [&form] { return form.PicturesIfMade(); },
       []() -> player::TPlayer* {
         actors::THumManage* people = actors::HumManage();
         return people ? &player::LocalPlayerOf(*people) : nullptr;
       }},
      [&form] { return &form.InputDevice(); });
  // The talk box is fetched at each use, so the chat follows the window list if the box is made
  // after this step.
  chat::InstallChatSeams(
      *seams, form.Protocol(),
      {[&form]() -> platform::FileSystem* { return &form.Files(); }, [&form] { return form.Windows().TalkBox(); }});
  // Eight callbacks by position: pictures, item table, actor manager, local player, files, mark
  // table, scene table and the whole set of tables. Several return pointers to tables, and the
  // written return types keep them const, so the events can read the tables through these but not
  // change them.
  events::InstallEventsSeams(
      *seams, form.Protocol(),
      {[&form] { return form.PicturesIfMade(); }, [&form]() -> const gamedb::TFItem* { return &form.Tables().Item; },
       [] { return actors::HumManage(); },
       []() -> actors::THuman* {
         // Gives the person as a THuman through the manager's own accessor. The other modules'
         // callbacks want a TPlayer and go through player::LocalPlayerOf; both need the manager,
         // and without it the answer is null.
         actors::THumManage* people = actors::HumManage();
         return people ? &people->LocalPlayer() : nullptr;
       },
       [&form]() -> const platform::FileSystem* { return &form.Files(); },
       [&form]() -> const gamedb::TFMark* { return &form.Tables().Mark; },
       [&form]() -> const gamedb::TFSceneData* { return &form.Tables().SceneData; },
       [&form]() -> const gamedb::TGameTables* { return &form.Tables(); }});
  // Gives the films two things to ask for: the music path of an entry, and the map the world holds
  // at that moment.
  events::SetFilmNeighbours(
      [&form](int32_t entry) {
        const auto& names = form.Ctrl().MusicTable;
        // Entry 0 and negative numbers answer an empty path, and so does an entry past the end.
        // With a table of 40 names the entries 1 to 39 have answers; the name at place 0 is never
        // handed out. The test for 1 comes before the cast, so no negative number is turned into
        // an index. The path is returned as a copy and doesn't depend on the table afterwards.
        return entry >= 1 && static_cast<size_t>(entry) < names.size() ? names[static_cast<size_t>(entry)]
                                                                       : std::string();
      },
      [&form] { return form.World().Map(); });
  events::RegisterHopMessages(form.Protocol());
  // The item table goes in directly, the input device as a callback. As in AddFrameSteps, the
  // reference in the return type keeps the device from being copied.
  items::InstallItemObjectSeams(*seams, form.Protocol(), form.Tables().Item,
                                [&form]() -> widgets::TQo_HInputDevice& { return form.InputDevice(); });
  // A run of handler registrations begins here. Each call gets the form's protocol and nothing
  // else, so the handlers have to find the players, windows and tables through the services
  // installed around them when a message arrives.
  player::RegisterPartnerEquipMessages(form.Protocol());
  player::RegisterPartnerListMessages(form.Protocol());
  player::RegisterPetLookMessages(form.Protocol());
  player::RegisterMarkHandlers(form.Protocol());
  player::RegisterFightHelperMessages(form.Protocol());
  player::RegisterAutoPlayMessages(form.Protocol());
  player::RegisterNoticeMessages(form.Protocol());
  player::RegisterTimedEffectMessages(form.Protocol());
  player::RegisterFishingMessages(form.Protocol());
  player::RegisterRouteMessages(form.Protocol());
  player::RegisterTrafficMessages(form.Protocol());
  player::RegisterFurnitureSeatMessages(form.Protocol());
  player::RegisterCareerMessages(form.Protocol());
  player::RegisterMechStyleMessages(form.Protocol());
  // The one call of the items module within the player's registrations; the rest of its messages
  // went in with InstallItemsSeams or InstallItemObjectSeams.
  items::RegisterParkMessages(form.Protocol());
  player::RegisterPartnerServiceMessages(form.Protocol());
  player::RegisterServiceMessages(form.Protocol());
  player::RegisterBubbleMessages(form.Protocol());
  hud::RegisterHotKeys(form.Protocol());
  hud::RegisterHudMessages(form.Protocol());
  hud::RegisterRankingMessages(form.Protocol());
  hud::RegisterChartOrderMessages(form.Protocol());
  // The automatic play and the automatic battle are installed apart from InstallFightSeams, in two
  // steps. Only the first is given the protocol; the battle step gets the set alone.
  fight::InstallAutoPlaySeams(*seams, form.Protocol());
  fight::InstallAutoBattleSeams(*seams);
  // The file system is passed as a pointer taken now, not as a callback, and has to stay valid
  // while the guild's seams are in place.
  guild::InstallGuildSeams(*seams, form.Protocol(), &form.Files());
  trade::InstallTradeSeams(*seams, form.Protocol());
  shops::InstallShopsSeams(*seams, form.Protocol());
  // MiniGamePeople can be built at this point even if nobody is logged in, because its callbacks
  // look for the player only when a game asks.
  minigames::InstallMiniGamesSeams(*seams, form.Protocol(), MiniGamePeople());
  // The callbacks are named here, which makes a swap visible where the braces of the other calls
  // go by position. The names must follow the order in which the struct declares its members, or
  // the code doesn't compile.
  housing::InstallHousingSeams(*seams, form.Protocol(),
                               {.Items = [&form]() -> const gamedb::TFItem* { return &form.Tables().Item; },
                                .Pictures = [&form] { return form.PicturesIfMade(); },
                                .Device = [&form] { return &form.InputDevice(); }});
  city::InstallCitySeams(*seams, form.Protocol());
  community::InstallCommunitySeams(*seams, form.Protocol());
  crafting::InstallCraftingSeams(*seams, form.Protocol(), [&form] { return form.PicturesIfMade(); });
  missions::InstallMissionSeams(*seams, form.Protocol(),
                                [&form]() -> const gamedb::TGameTables* { return &form.Tables(); });
  // Like the guild's step, this takes a plain pointer to the form's file system.
  tools::InstallToolsSeams(*seams, form.Protocol(), &form.Files());
  // The callbacks give the scene table, the files, the map and the pictures. The map is asked of
  // the world on each call, so the navigation windows see the current one after a change of map
  // and needn't be told.
  navigation::InstallNavigationSeams(
      *seams, form.Protocol(),
      {[&form]() -> const gamedb::TFSceneData* { return &form.Tables().SceneData; },
       [&form]() -> platform::FileSystem* { return &form.Files(); }, [&form] { return form.World().Map(); },
       [&form] { return form.PicturesIfMade(); }});
  hud::InstallHudSeams(*seams);
  // From here on the set receives objects whose constructors store the window makers and whose
  // destructors clear them. Making the object is the whole registration; there is no later step.
  // The six classes must name different entries, since a maker is stored by entry number alone.
  seams->Own<>(std::make_unique<TLaterWindows>());
  seams->Own<>(std::make_unique<THouseArrangeWindows>());
  seams->Own<>(std::make_unique<THouseMusicWindows>());
  seams->Own<>(std::make_unique<TCabinWindows>());
  seams->Own<>(std::make_unique<TFishTankWindows>());
  seams->Own<>(std::make_unique<TToolWindowMakers>());
  // Comes after the modules' services and the window makers, so the owners add their rows with
  // everything above already in place. It also leaves an object in the set that empties the rows
  // again.
  AddFrameSteps(form, *seams);
  // Destroying the returned set is what undoes the installation; a caller that ignores the result
  // would lose the window makers and the frame steps at once.
  return seams;
}

// Takes neither the form nor the set, so the answer rests on what is installed in the whole
// program when it is called. Ask after InstallSeams has run and while its set is still alive;
// before that, services it would install can show up as missing.
std::vector<std::string> MissingBuiltSeams() { return base::MissingServices(seams::BuiltSeams{}); }

}  // namespace app
