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
#include "city/blueprint_form.h"
#include "city/city_seams.h"
#include "city/city_windows.h"
#include "city/send_soldier_menu.h"
#include "city/strategic_map.h"
#include "city/struct_windows.h"
#include "city/town_record_form.h"
#include "city/town_tactic_form.h"
#include "community/affection_forms.h"
#include "community/community_seams.h"
#include "community/emotion_form.h"
#include "community/icq_list.h"
#include "community/mail_forms.h"
#include "community/mailbox_forms.h"
#include "community/marriage_forms.h"
#include "community/partner_menus.h"
#include "community/player_menu.h"
#include "community/rights_forms.h"
#include "community/team_form.h"
#include "community/team_manage.h"
#include "crafting/bag_tool_windows.h"
#include "crafting/beer_form.h"
#include "crafting/blueprint_form.h"
#include "crafting/change_color_form.h"
#include "crafting/collection_form.h"
#include "crafting/compound_form.h"
#include "crafting/crafting_seams.h"
#include "crafting/fix_traffic_form.h"
#include "crafting/forage_form.h"
#include "crafting/item_mixing.h"
#include "crafting/live_skill_form.h"
#include "crafting/magnet_form.h"
#include "crafting/making_form.h"
#include "crafting/making_info_form.h"
#include "crafting/npc_make_form.h"
#include "crafting/pack_form.h"
#include "crafting/sewing_kit_form.h"
#include "events/event_manage.h"
#include "events/guide_book.h"
#include "events/leave_cg_form.h"
#include "events/movie_entry.h"
#include "events/notebook.h"
#include "events/photo_book.h"
#include "events/role_intro.h"
#include "events/task_editor.h"
#include "events/task_view.h"
#include "fight/autoplay/auto_battle_seams.h"
#include "fight/autoplay/auto_play_form_plus.h"
#include "fight/autoplay/auto_play_seams.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "fight/field/fight_manage.h"
#include "fight/fight_seams.h"
#include "fight/partner_team_links.h"
#include "fight/presentation/battle_ground.h"
#include "fight/skill_trees/npc_skill_tree_planner.h"
#include "fight/skill_trees/skill_tree_form.h"
#include "fight/skill_trees/skill_tree_planner.h"
#include "fight/skill_trees/skill_tree_view_form.h"
#include "fight/skills/npc_skill_form.h"
#include "fight/skills/npc_skill_study_form.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_record_form.h"
#include "fight/skills/skill_study_form.h"
#include "fight/skills/skill_windows.h"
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
#include "guild/army_command.h"
#include "guild/army_create_form.h"
#include "guild/army_duty.h"
#include "guild/army_form.h"
#include "guild/army_list.h"
#include "guild/army_recruit.h"
#include "guild/army_weapon_bank.h"
#include "guild/army_weapon_info.h"
#include "guild/change_declare_form.h"
#include "guild/donate_form.h"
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
#include "hud/button_bars.h"
#include "hud/calculators.h"
#include "hud/chart_order_form.h"
#include "hud/hidden_windows.h"
#include "hud/hot_key_bar.h"
#include "hud/hot_keys.h"
#include "hud/hud_seams.h"
#include "hud/main_status.h"
#include "hud/method_btn_form.h"
#include "hud/officer_view.h"
#include "hud/pop_info_form.h"
#include "hud/prize_claim_form.h"
#include "hud/question_form.h"
#include "hud/status_info_form.h"
#include "hud/system_form.h"
#include "hud/time_effect_status_form.h"
#include "hud/tips_form.h"
#include "hud/top100_form.h"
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
#include "minigames/action/clutch_sheep_game.h"
#include "minigames/action/dodge_missile_game.h"
#include "minigames/action/ice_cream_game.h"
#include "minigames/action/lucky_game.h"
#include "minigames/action/memory_game.h"
#include "minigames/action/pumpkin_game.h"
#include "minigames/action/shoot_bird_game.h"
#include "minigames/action/tree_game.h"
#include "minigames/action/water_man_game.h"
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
#include "shell/main_form.h"
#include "shell/shell_seams.h"
#include "shell/window_setup.h"
#include "shops/atm_forms.h"
#include "shops/bee_menu.h"
#include "shops/eight_twelve_form.h"
#include "shops/exchange_form.h"
#include "shops/inter_form.h"
#include "shops/mall_cart_form.h"
#include "shops/mall_count_form.h"
#include "shops/mall_form.h"
#include "shops/mall_gift_form.h"
#include "shops/mall_package_form.h"
#include "shops/money_account_form.h"
#include "shops/money_menu.h"
#include "shops/npc_store_form.h"
#include "shops/sale_to_npc_form.h"
#include "shops/shops_seams.h"
#include "shops/silver_coin_forms.h"
#include "shops/thing_sale_form.h"
#include "shops/ware_menu.h"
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
#include "widgets/notice_box.h"
#include "widgets/widget_seams.h"
#include "world/scene_effect.h"
#include "world/world_seams.h"

namespace app {
namespace {

template <class Window>
widgets::TQo_GrBasic* Make(const shell::TWindowEntry&, const shell::TMakerContext&) {
  return new Window();
}

// A window made and listed that nothing shows, under its class name.
widgets::TQo_GrBasic* MakeHidden(const shell::TWindowEntry& entry, const shell::TMakerContext&) {
  return new hud::THiddenWindow(std::string(entry.ClassName));
}

// The tool, material and pledge bags: one class, three instances.
template <uint8_t kKind>
widgets::TQo_GrBasic* MakeExtraBag(const shell::TWindowEntry&, const shell::TMakerContext&) {
  return new items::TRW_Form(kKind);
}

// The letter reader: kind 0 friends, 1 organisation members.
template <uint8_t kKind>
widgets::TQo_GrBasic* MakeReader(const shell::TWindowEntry&, const shell::TMakerContext&) {
  return new community::TQo_ReadMailForm(kKind);
}

template <widgets::TQo_GrBasic* (*Maker)()>
widgets::TQo_GrBasic* Call(const shell::TWindowEntry&, const shell::TMakerContext&) {
  return Maker();
}

// The house's windows: arranging (the arrange panel, the decoration window
// and the stored furniture window), the storage pieces, the computer, the
// blackboard, the doorplate and the inn's.
class THouseArrangeWindows {
 public:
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
  ~THouseArrangeWindows() {
    for (int16_t entry :
         {kHomeAdorn, kRetainFur,  kFurAdjust, kCupboard, kBed,       kBookCase,    kBookDesk,  kDoorplate,
          kComputer,  kBlackBoard, kInnSmall,  kInnAsk,   kInnAnswer, kInn,         kSetPrice,  kBuyItem,
          kVending,   kIceBox,     kStallCase, kCarCase,  kApron,     kSellCapsule, kBuyCapsule})
      shell::SetLaterMaker(entry, nullptr);
  }

 private:
  static constexpr int16_t kHomeAdorn = 293, kRetainFur = 298, kFurAdjust = 345;
  static constexpr int16_t kCupboard = 10, kBed = 17, kBookCase = 18, kBookDesk = 19, kDoorplate = 21, kComputer = 22,
                           kBlackBoard = 23, kInnSmall = 210, kInnAsk = 211, kInnAnswer = 212, kInn = 290;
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
  static constexpr int16_t kBox = 13, kAnnotate = 14, kBuy = 16;
};

// The game-master and developer windows, by entry.
class TToolWindowMakers {
 public:
  TToolWindowMakers() {
    for (const auto& [entry, maker] : kMakers) shell::SetLaterMaker(entry, maker);
  }
  ~TToolWindowMakers() {
    for (const auto& [entry, maker] : kMakers) shell::SetLaterMaker(entry, nullptr);
  }

 private:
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
    shell::SetLaterMaker(kGarage, Make<items::TWy_GarageForm>);
    shell::SetLaterMaker(kMsgSkins, Make<chat::TVX_MsgSkinsForm>);
    shell::SetLaterMaker(kChatLinePopup, Make<chat::TTalkForm>);
    shell::SetLaterMaker(kTalkMsgForm, Make<chat::TTalkMsgForm>);
    shell::SetLaterMaker(kInputBar, Make<chat::TQo_InputBar>);
    shell::SetLaterMaker(kChannelForm, Make<chat::TVX_channelForm>);
    shell::SetLaterMaker(kThingGrid25, Make<items::TWy_ThingGrid25Form>);
    shell::SetLaterMaker(kRoleWindow, Make<items::TQo_EquipForm2>);
    shell::SetLaterMaker(kThrowNumMenu, Make<items::TNB_ThrowThingNumMenu>);
    shell::SetLaterMaker(kJudgePanel, Make<fight::THJ_BattleJudgeCdnForm>);
    shell::SetLaterMaker(kResultPanel, Make<fight::THJ_BattleResultForm>);
    shell::SetLaterMaker(kRetreatButtons, Make<fight::THJ_SoldierRetreatBtnAry>);
    shell::SetLaterMaker(kBank, Make<items::TVX_BankItemForm>);
    shell::SetLaterMaker(kExpress, Make<items::TVX_ExpressForm>);
    shell::SetLaterMaker(kObtained, Make<items::TObtItemForm>);
    shell::SetLaterMaker(kToolBag, MakeExtraBag<1>);
    shell::SetLaterMaker(kToolBag + 1, MakeExtraBag<2>);
    shell::SetLaterMaker(kToolBag + 2, MakeExtraBag<3>);
    shell::SetLaterMaker(kBattleOrgan, Call<fight::MakeBattleOrganForm>);
    shell::SetLaterMaker(kBattlePetStatus, Call<fight::MakeBattlePetStatusForm>);
    shell::SetLaterMaker(kBattleHelpStatus, Call<fight::MakeBattleHelpStatusForm>);
    shell::SetLaterMaker(kGalaxyRank, Call<fight::MakeGalaxyRankForm>);
    shell::SetLaterMaker(kStrategy, Call<fight::MakeStrategyForm>);
    shell::SetLaterMaker(kPetMoveWay, Make<fight::TFieldPetMoveWay>);
    shell::SetLaterMaker(kPlayerMoveWay, Make<fight::TFieldPlayerMoveWay>);
    shell::SetLaterMaker(kBattleMain, Make<fight::TWY_BattleMainForm>);
    shell::SetLaterMaker(kSkillForm, Make<fight::TWy_SkillForm>);
    shell::SetLaterMaker(kSkillRecordForm, Make<fight::TWy_SkillRecordForm>);
    shell::SetLaterMaker(kNpcSkillForm, Make<fight::TQo_NPCSkillForm>);
    shell::SetLaterMaker(kBattleSkillWindow, Call<fight::MakeBattleSkillWindow>);
    shell::SetLaterMaker(kPetStatus, Make<player::KP_PetStatusForm>);
    shell::SetLaterMaker(kParkForm, Make<items::TParkForm>);
    shell::SetLaterMaker(kBuyItemStall, Make<trade::TWy_BuyItemStallForm>);
    shell::SetLaterMaker(kTradeItem, Make<trade::TWy_TradeItemForm>);
    shell::SetLaterMaker(kItemStall, Make<trade::TWy_ItemStallForm>);
    shell::SetLaterMaker(kTradeUtensil, Make<trade::TWy_TradeUtensilForm>);
    shell::SetLaterMaker(kTradeFNpc, Make<trade::TNB_TradeFNpcMenu>);
    shell::SetLaterMaker(kPetStall, Make<trade::TVX_PetStallForm>);
    shell::SetLaterMaker(kBuyPetStall, Make<trade::TVX_BuyPetSallForm>);
    shell::SetLaterMaker(kUtensilStall, Make<trade::TVX_UtensilStallForm>);
    shell::SetLaterMaker(kBuyUtensil, Make<trade::TVX_BuyUtensilForm>);
    shell::SetLaterMaker(kSaleMenu, Make<trade::TNB_SaleMenu>);
    shell::SetLaterMaker(kSaleNetMenu, Make<trade::TNB_SaleNetMenu>);
    shell::SetLaterMaker(kMoneyMenu, Make<shops::TNB_MoneyMenu>);
    shell::SetLaterMaker(kThrowMoney, Make<shops::TNB_ThrowMoenyMenu>);
    shell::SetLaterMaker(kAtmDeposit, Make<shops::TATMDepositForm>);
    shell::SetLaterMaker(kAtmTransfer, Make<shops::TATMTransferForm>);
    shell::SetLaterMaker(kAtmList, Make<shops::TATMSubForm>);
    shell::SetLaterMaker(kExchange, Make<shops::TExchange>);
    shell::SetLaterMaker(kWareMenu, Make<shops::TNB_WareMenu>);
    shell::SetLaterMaker(kMoneyAccount, Make<shops::TMoneyAccountForm>);
    shell::SetLaterMaker(kNpcStore, Make<shops::TWy_NpcStoreForm>);
    shell::SetLaterMaker(kPointStore, Make<shops::TEightTwelveForm>);
    shell::SetLaterMaker(kSaleToNpc, Make<shops::TWy_SaleToNpcForm>);
    shell::SetLaterMaker(kPiggy, Make<shops::TPiggyForm>);
    shell::SetLaterMaker(kPurse, Make<shops::TPurseForm>);
    shell::SetLaterMaker(kInterForm, Make<shops::TInterForm>);
    shell::SetLaterMaker(kThingBuyQ, Make<shops::TThingBuyQForm>);
    shell::SetLaterMaker(kSendLover, Make<shops::TVH_SendLoverForm>);
    shell::SetLaterMaker(kThingSale, Make<shops::TThingSaleForm>);
    shell::SetLaterMaker(kThingSaleQ, Make<shops::TThingSaleQForm>);
    shell::SetLaterMaker(kMall, Make<shops::TZK_ShoppingForm>);
    shell::SetLaterMaker(kMallCart, Make<shops::TZK_ShoppingCarForm>);
    shell::SetLaterMaker(kMallPackage, Make<shops::TEggInfoForm>);
    shell::SetLaterMaker(kMallGift, Make<shops::THJ_ShoppingGiftForm>);
    shell::SetLaterMaker(kMallCount, Make<shops::THJ_ShoppingCountForm>);
    // The older trade and stall windows and the purchase question, which nothing shows.
    shell::SetLaterMaker(kTradeMenu, Make<trade::TNB_TradeMenu>);
    shell::SetLaterMaker(kBeeMenu, Make<shops::TNB_BeeMenu>);
    shell::SetLaterMaker(kVenderMenu, Make<trade::TNB_VenderMenu>);
    shell::SetLaterMaker(kBuyVenderMenu, Make<trade::TNB_BuyVenderMenu>);
    shell::SetLaterMaker(kBattleHead, Make<fight::THJ_BattleHeadForm>);
    shell::SetLaterMaker(kRobotStyle, Make<player::TQK_RobotStyle>);
    shell::SetLaterMaker(kBeforeCareer, Make<player::TBeforeCareerForm>);
    shell::SetLaterMaker(kCareer, Make<player::TCareerForm>);
    shell::SetLaterMaker(kHairDye, Make<player::Thairdye_Form1>);
    // The partner courses, revival, rebirth and attribute give-back.
    shell::SetLaterMaker(kPetChoseForm, Make<player::TQK_PetChoseForm>);
    shell::SetLaterMaker(kPetClsMenu, Make<player::TQK_PetClsMenu>);
    shell::SetLaterMaker(kRebornForm, Make<player::TWy_RebornForm>);
    shell::SetLaterMaker(kNpcUpgradeForm, Make<player::TQo_NPCUpgradeForm>);
    shell::SetLaterMaker(kAttrRegressForm, Make<player::TVH_AttrRegressForm>);
    shell::SetLaterMaker(kSkillTreeForm, Make<fight::TSkillTreeForm>);
    shell::SetLaterMaker(kSkillTreeViewForm, Make<fight::TSkillTreeViewForm>);
    shell::SetLaterMaker(kSkillStudyForm, Make<fight::TSkillStudyForm>);
    shell::SetLaterMaker(kNpcSkillStudyForm, Make<fight::TSkillNpcStudyForm>);
    // The skill-tree planners, which nothing in the game opens.
    shell::SetLaterMaker(kSkillTreePlanner, Make<fight::TQo_SkillTreeForm>);
    shell::SetLaterMaker(kNpcSkillTreePlanner, Make<fight::TQo_NPCSkillTreeForm>);
    // The remote controller's window.
    shell::SetLaterMaker(kAutoPlay, Call<fight::MakeAutoPlayForm>);
    // The automatic-battle settings, shown only beside the remote-play window.
    shell::SetLaterMaker(kAutoPlayFormPlus, Make<fight::TZK_AutoPlayFormPlus>);
    shell::SetLaterMaker(kAutoSlgPlayForm, Make<fight::TAutoSlgPlayForm>);
    // Of the hud, the timed-effect strip with the remote controller's icon.
    shell::SetLaterMaker(kTimeEffectStatus, Make<hud::TTimeEffectStatusForm>);
    shell::SetLaterMaker(kOfficerView, Make<hud::TWV_OfficerView>);
    // The main screen's panel and button bars, the option and channel
    // windows and the seven never shown: all made, none opened from here.
    shell::SetLaterMaker(kMainStatus, Make<hud::TQo_MainStatus>);
    shell::SetLaterMaker(kMainButtons, Make<hud::TWY_MainBtnForm>);
    shell::SetLaterMaker(kFuncButtons, Make<hud::TWY_FuncBtnForm>);
    shell::SetLaterMaker(kHotKeyBar, Make<hud::TQo_HotKeyForm>);
    for (int16_t entry : kHudHidden) shell::SetLaterMaker(entry, MakeHidden);
    // The item and skill boxes, the status and camp windows, the rankings and
    // the ranking list (which nothing opens).
    shell::SetLaterMaker(kPopInfo, Make<hud::TQo_PopInfoForm>);
    shell::SetLaterMaker(kSkillInfo, Make<hud::Tqo_SkillInfoForm>);
    shell::SetLaterMaker(kStatusInfo, Make<hud::TQo_StatusInfoForm>);
    shell::SetLaterMaker(kMoral, Make<hud::TQo_MoralForm>);
    shell::SetLaterMaker(kTop100Equip, Make<hud::TQK_Top100Form_IV>);
    shell::SetLaterMaker(kTop100, Make<hud::TQK_Top100Form>);
    shell::SetLaterMaker(kChartOrder, Make<hud::TVH_ChartOrderForm>);
    // The system window and its display switches.
    shell::SetLaterMaker(kSystemForm, Make<hud::TQo_SystemForm>);
    shell::SetLaterMaker(kHuminfoForm, Make<hud::TVX_HuminfoForm>);
    shell::SetLaterMaker(kQuestion, Make<hud::TQD_Question>);
    shell::SetLaterMaker(kPrizeClaim, Make<hud::TWy_IdAndPwForm>);
    shell::SetLaterMaker(kMethodBtn, Make<hud::TQK_MethodBtn>);
    shell::SetLaterMaker(kTips, Make<hud::Txw_OnLineTip>);
    shell::SetLaterMaker(kCompute, Make<hud::TKX_Compute>);
    shell::SetLaterMaker(kCalForm, Make<hud::TKV_CalForm>);
    shell::SetLaterMaker(kServerCalc, Make<hud::TBq_ComputerForm1>);
    // The organisation creation window the server opens.
    shell::SetLaterMaker(kArmyCreate, Make<guild::TQo_ArmyCreateForm>);
    shell::SetLaterMaker(kArmyForm, Make<guild::TQo_ArmyForm>);
    shell::SetLaterMaker(kArmyList, Make<guild::TQo_ArmyList>);
    shell::SetLaterMaker(kChangeDeclare, Make<guild::TQo_ChangeDeclareForm>);
    shell::SetLaterMaker(kAllyList, Make<guild::TQo_AllyListForm>);
    shell::SetLaterMaker(kArmyCommand, Make<guild::TQo_ArmyCommand>);
    shell::SetLaterMaker(kArmyRecruit, Make<guild::TQo_ArmyRecruit>);
    shell::SetLaterMaker(kArmyWeaponInfo, Make<guild::TQo_ArmyWeaponInfo>);
    shell::SetLaterMaker(kArmyDuty, Make<guild::TQo_ArmyDuty>);
    shell::SetLaterMaker(kDonate, Make<guild::TQo_DonateForm>);
    shell::SetLaterMaker(kArmyWeaponBank, Make<guild::TQo_ArmyWeaponBank>);
    // The dungeon window and the detail window.
    shell::SetLaterMaker(kDupMis, Make<missions::TDupMisForm>);
    shell::SetLaterMaker(kDupDetail, Make<missions::TDupDetailForm>);
    shell::SetLaterMaker(kCreateDupMis, Make<missions::TCreateDupMisForm>);
    shell::SetLaterMaker(kEnterDupMsg, Make<missions::TEnterDupMsgForm>);
    // The stage windows: the information window first, the mission window
    // last; their sub-windows, the loading panel and the help-mode overlay.
    for (int16_t entry : {kStageInfo, kStageMission}) shell::SetLaterMaker(entry, Make<missions::TPF_StageForm>);
    shell::SetLaterMaker(kStageMissionSub, Make<missions::TPF_Stage_MissionSubForm>);
    shell::SetLaterMaker(kStageBattleSub, Make<missions::TPF_Stage_Info_BattleSubForm>);
    shell::SetLaterMaker(kStageTeleportSub, Make<missions::TPF_Stage_Info_TeleportSubForm>);
    shell::SetLaterMaker(kStageDupSub, Make<missions::TPF_Stage_DupSubForm>);
    shell::SetLaterMaker(kLoading, Make<missions::TPF_LoadingForm>);
    shell::SetLaterMaker(kHelpMode, Make<missions::TPF_HelpModeForm>);
    shell::SetLaterMaker(kMissionList, Make<missions::THJ_MissionList>);
    shell::SetLaterMaker(kMissonSubInfo, Make<missions::THJ_MissonSubInfo>);
    // The activity calendar, its detail panel and the forum panel.
    shell::SetLaterMaker(kActivity, Make<missions::THJ_ActivityForm>);
    shell::SetLaterMaker(kForum, Make<missions::THJ_ForumForm>);
    shell::SetLaterMaker(kActivitySubInfo, Make<missions::THJ_ActivitySubInfo>);
    // Of the chat, the blocked-message list.
    shell::SetLaterMaker(kBlockMsgList, Make<chat::TQo_BlockMsgList>);
    // The picture story's leave window.
    shell::SetLaterMaker(kLeaveCG, Call<events::MakeLeaveCGForm>);
    // Of the chat, the black list and the boards.
    shell::SetLaterMaker(kBlackNameList, Make<chat::TZK_BlackNameListForm>);
    shell::SetLaterMaker(kNoticeForm, Make<chat::TNoticeForm>);
    shell::SetLaterMaker(kNoticeForm + 1, Make<chat::TSendNoticeForm>);
    shell::SetLaterMaker(kNoticeForm + 2, Make<chat::TReadNoticeForm>);
    shell::SetLaterMaker(kNoticeForm + 3, Make<chat::TNoticeBoardForm>);
    shell::SetLaterMaker(kNoticeForm + 4, Make<chat::TOrgNoticeForm>);
    shell::SetLaterMaker(kNoticeForm + 5, Make<chat::TOrgSendNoticeForm>);
    shell::SetLaterMaker(kNoticeForm + 6, Make<chat::TOrgReadNoticeForm>);
    shell::SetLaterMaker(kLeaveWord, Make<chat::TVH_LeaveWordForm>);
    shell::SetLaterMaker(kLeaveWord + 1, Make<chat::TVH_AnnounceForm>);
    // The notebook, the star sky's exit, the role introduction and the books.
    shell::SetLaterMaker(kHumInfo, Make<events::TVX_SHowHumInfoForm>);
    shell::SetLaterMaker(kTaskView, Make<events::Txw_TaskView>);
    shell::SetLaterMaker(kFirstBook, Make<events::TfirstBookForm>);
    shell::SetLaterMaker(kNoteBook, Make<events::KP_NoteBook>);
    shell::SetLaterMaker(kStarSysExit, Make<events::KP_StarSysExit>);
    shell::SetLaterMaker(kGetTask, Make<events::Txw_GetTask>);
    shell::SetLaterMaker(kPhotoBook, Make<events::TPotoBookForm>);
    // The side window's output and input bar.
    shell::SetLaterMaker(kSideOutput, Make<chat::ThjTalkMsgForm>);
    shell::SetLaterMaker(kSideInputBar, Make<chat::THJ_InputBar>);
    shell::SetLaterMaker(kSideLinePopup, Make<chat::TSideTalkForm>);
    // The compound window, which the role window's button opens; the brewing
    // window, which the house's barrel opens; the developers' mixing panel and
    // the life skills window, which nothing opens.
    shell::SetLaterMaker(kCompound, Make<crafting::TWy_CompoundForm>);
    shell::SetLaterMaker(kBeer, Make<crafting::TBeerForm>);
    shell::SetLaterMaker(kMixItem, Make<crafting::Txw_MixItem>);
    shell::SetLaterMaker(kLiveSkill, Make<crafting::TWy_LiveSkillForm>);
    // The making window, its information window and the partner making window.
    shell::SetLaterMaker(kMakeThing, Make<crafting::TWy_MakeThingForm>);
    shell::SetLaterMaker(kMakeThingInfo, Make<crafting::TWy_MakeThingInfoForm>);
    shell::SetLaterMaker(kNpcMake, Make<crafting::TFNPC_MakeForm>);
    // The item pack beside the bag and the foraging window.
    shell::SetLaterMaker(kPack, Make<crafting::TWy_MiniThingGridForm>);
    shell::SetLaterMaker(kForage, Make<crafting::TForageForm>);
    // The enhancement, potential, repair, plier and material query windows.
    shell::SetLaterMaker(kEnhance, Make<crafting::TEnhanceEquipForm>);
    shell::SetLaterMaker(kPotential, Make<crafting::TPotentialForm>);
    shell::SetLaterMaker(kRepair, Make<crafting::TKV_RepairForm>);
    shell::SetLaterMaker(kPlier, Make<crafting::TBQ_plierForm>);
    shell::SetLaterMaker(kReferToMaterial, Make<crafting::TReferToMaterial>);
    // The charm magnet, vehicle repair, sewing kit, the two viewers and recolouring.
    shell::SetLaterMaker(kMagnet, Make<crafting::TZK_MagnetForm>);
    shell::SetLaterMaker(kFixTraffic, Make<crafting::TZK_FixTrafficForm>);
    shell::SetLaterMaker(kSewingKit, Make<crafting::TZK_SewingKitForm>);
    shell::SetLaterMaker(kCollection, Make<crafting::TVX_CellectionForm>);
    shell::SetLaterMaker(kBlueprint, Make<crafting::TVX_blueprintForm>);
    shell::SetLaterMaker(kChangeColor, Make<crafting::TVX_ChangeColorForm>);
    // The friends list, its companion, the two player menus and the team questions.
    shell::SetLaterMaker(kIcqList, Make<community::TQD_ICQList>);
    shell::SetLaterMaker(kIcqFuncJoin, Make<community::TQD_ICQFuncJoin>);
    shell::SetLaterMaker(kPlayerMenu, MakeMenu<false>);
    shell::SetLaterMaker(kSidePlayerMenu, MakeMenu<true>);
    shell::SetLaterMaker(kAskTeam, MakeAsk<false>);
    shell::SetLaterMaker(kInviteTeam, MakeAsk<true>);
    shell::SetLaterMaker(kTeamForm, MakeTeamForm);
    shell::SetLaterMaker(kFNpcTeam, Make<community::TNB_FNpcTeamMenu>);
    shell::SetLaterMaker(kFNpcManage, Make<community::TNB_FNpcManageMenu>);
    shell::SetLaterMaker(kEditName, Make<community::TNB_EditNameMenu>);
    shell::SetLaterMaker(kGarrison, Make<community::TNB_GarrisonMenu>);
    shell::SetLaterMaker(kGoFightNpc, Make<community::TNB_GoFightNpcMenu>);
    shell::SetLaterMaker(kRiding, Make<community::TNB_RidingMenu>);
    shell::SetLaterMaker(kSightSee, Make<community::TSightSeeForm>);
    shell::SetLaterMaker(kEmotion, Make<community::TEmotionForm>);
    shell::SetLaterMaker(kEmotiomForm, Make<community::TQo_EmotiomForm>);
    // The member page's two rights dialogs.
    shell::SetLaterMaker(kMyRights, Make<community::TVX_MYauthorityForm>);
    shell::SetLaterMaker(kSetRights, Make<community::TVX_setauthorityForm>);
    shell::SetLaterMaker(kWorldMapFrame, Call<navigation::MakeWorldMapFrame>);
    // The letter windows, the house mailbox and the marriage windows.
    shell::SetLaterMaker(kSendMail, Make<community::TQo_SendMailForm>);
    shell::SetLaterMaker(kFriendReader, MakeReader<0>);
    shell::SetLaterMaker(kOrganReader, MakeReader<1>);
    shell::SetLaterMaker(kMailboxReader, Make<community::TReadFurMailBoxForm>);
    shell::SetLaterMaker(kMailboxWriter, Make<community::TFurMailBoxForm>);
    shell::SetLaterMaker(kPartnerInfo, Make<community::TGX_partnerInfoForm>);
    shell::SetLaterMaker(kWeddingList, Make<community::TQo_WeddingFriendList>);
    shell::SetLaterMaker(kCoupleList, Make<community::TQo_CoupleList>);
    shell::SetLaterMaker(kCashGift, Make<community::TQo_CashGiftForm>);
    shell::SetLaterMaker(kInvitation, Make<community::TQo_Invatation>);
    shell::SetLaterMaker(kTownTactic, Make<city::TTownTacticForm>);
    // The own city's windows.
    shell::SetLaterMaker(kTownRecord, Make<city::TTownRecordForm>);
    shell::SetLaterMaker(kStructHotKey, Make<city::TStructChg_HotKey>);
    shell::SetLaterMaker(kShopInfo, Make<city::TShopInfoForm>);
    shell::SetLaterMaker(kShopSale, Make<city::TShopSaleForm>);
    shell::SetLaterMaker(kSoldierInfo, Make<city::TSoldierInfoForm>);
    shell::SetLaterMaker(kVillageInfo, Make<city::TVillageInfoForm>);
    shell::SetLaterMaker(kSimulate, Make<city::TSimulateForm>);
    shell::SetLaterMaker(kSceBook, Make<city::TSceBookForm>);
    shell::SetLaterMaker(kStrategicMap, Call<city::MakeStrategicMap>);
    // The selected building's windows and the structure tree.
    shell::SetLaterMaker(kMakeStruct, Make<city::TMakeStructForm>);
    shell::SetLaterMaker(kSelectedStruct, Make<city::TSelectedStructForm>);
    shell::SetLaterMaker(kStructProduce, Make<city::TStructProduceForm>);
    shell::SetLaterMaker(kStructBottom, Make<city::TStructBottomForm>);
    shell::SetLaterMaker(kStructChg, Make<city::TStructChgForm>);
    shell::SetLaterMaker(kStructChgInfo, Make<city::TStructChgInfo>);
    shell::SetLaterMaker(kMakeSoldier, Make<city::TMakeSoldierForm>);
    shell::SetLaterMaker(kBluePrint, Make<city::TBluePrintForm>);
    shell::SetLaterMaker(kSendSoldier, Make<city::TSendSoldierMenu>);
    shell::SetLaterMaker(kBattleMapFrame, Call<navigation::MakeBattleMapFrame>);
    shell::SetLaterMaker(kCompassMap, Call<navigation::MakeCompassMapForm>);
    shell::SetLaterMaker(kMagicMap, Call<navigation::MakeMagicMap>);
    shell::SetLaterMaker(kGpsForm, Call<navigation::MakeGpsForm>);
    shell::SetLaterMaker(kGps2Form, Call<navigation::MakeDestinationTab>);
    shell::SetLaterMaker(kGameStart, Make<minigames::KP_GameStartForm>);
    shell::SetLaterMaker(kGameExplain, Make<minigames::KP_GameExplain>);
    shell::SetLaterMaker(kMemoryGame, Make<minigames::memory::TMemoryGameForm>);
    shell::SetLaterMaker(kLuckeyGame, Make<minigames::lucky::TLuckeyForm>);
    shell::SetLaterMaker(kTreeGame, Make<minigames::tree::TKtreeForm>);
    shell::SetLaterMaker(kPumpkinGame, Make<minigames::pumpkin::TPumpkinForm>);
    shell::SetLaterMaker(kClutchsheepGame, Make<minigames::clutchsheep::TClutchsheepForm>);
    shell::SetLaterMaker(kIceCreamGame, Make<minigames::icecream::TIceCreamGameForm>);
    shell::SetLaterMaker(kWaterManGame, Make<minigames::waterman::TWaterManForm>);
    // The arcade machines' windows.
    shell::SetLaterMaker(kBoxingGame, Make<minigames::arcade::TBoxingForm>);
    shell::SetLaterMaker(kClawGame, Make<minigames::arcade::TCatchDollForm>);
    shell::SetLaterMaker(kReelGame, Make<minigames::arcade::TMarioForm>);
    shell::SetLaterMaker(kReelGameSec, Make<minigames::arcade::TMarioSecForm>);
    shell::SetLaterMaker(kReelGameThird, Make<minigames::arcade::TMarioThirdForm>);
    shell::SetLaterMaker(kCardFlipGame, Make<minigames::arcade::TPokeForm>);
    shell::SetLaterMaker(kDigGame, Make<minigames::arcade::TDigHoleForm>);
    shell::SetLaterMaker(kMachineWindow, Make<minigames::arcade::TTrunEggForm>);
    // The exit mark, the town pad, the teleporter, the globe, the NPC marks and the older mini-maps.
    for (const auto& [entry, maker] : kNavigationWindows) shell::SetLaterMaker(entry, maker);
    // The contests, the games the server paces and the table games.
    for (const auto& [entry, maker] : kServerGameWindows) shell::SetLaterMaker(entry, maker);
  }
  ~TLaterWindows() {
    shell::SetLaterMaker(kWorldMapFrame, nullptr);
    shell::SetLaterMaker(kBattleMapFrame, nullptr);
    shell::SetLaterMaker(kCompassMap, nullptr);
    shell::SetLaterMaker(kMagicMap, nullptr);
    shell::SetLaterMaker(kGpsForm, nullptr);
    shell::SetLaterMaker(kGps2Form, nullptr);
    for (int16_t entry : {kGameStart, kGameExplain, kMemoryGame, kLuckeyGame, kTreeGame, kPumpkinGame})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kClutchsheepGame, kIceCreamGame, kWaterManGame}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry :
         {kBoxingGame, kClawGame, kReelGame, kReelGameSec, kReelGameThird, kCardFlipGame, kDigGame, kMachineWindow})
      shell::SetLaterMaker(entry, nullptr);
    for (const auto& [entry, maker] : kNavigationWindows) shell::SetLaterMaker(entry, nullptr);
    for (const auto& [entry, maker] : kServerGameWindows) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kGarage, kThingGrid25, kRoleWindow}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kMsgSkins, kChatLinePopup, kTalkMsgForm, kInputBar, kChannelForm})
      shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kThrowNumMenu, nullptr);
    for (int16_t entry : {kJudgePanel, kResultPanel, kRetreatButtons}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry = kToolBag; entry <= kToolBag + 2; ++entry) shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kBank, nullptr);
    shell::SetLaterMaker(kExpress, nullptr);
    for (int16_t entry : {kBattleOrgan, kBattlePetStatus, kBattleHelpStatus, kGalaxyRank, kStrategy})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kPetMoveWay, kPlayerMoveWay, kBattleMain}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kSkillForm, kSkillRecordForm, kNpcSkillForm}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kJudgePanel, kResultPanel, kRetreatButtons, kBattleSkillWindow})
      shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kObtained, nullptr);
    shell::SetLaterMaker(kPetStatus, nullptr);
    shell::SetLaterMaker(kParkForm, nullptr);
    shell::SetLaterMaker(kBuyItemStall, nullptr);
    shell::SetLaterMaker(kTradeItem, nullptr);
    shell::SetLaterMaker(kItemStall, nullptr);
    for (int16_t entry : {kTradeUtensil, kTradeFNpc, kPetStall, kBuyPetStall, kSaleMenu, kSaleNetMenu})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kUtensilStall, kBuyUtensil}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kMoneyMenu, kThrowMoney}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : kShopWindows) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kInterForm, kThingBuyQ, kSendLover, kThingSale, kThingSaleQ})
      shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kBattleHead, nullptr);
    for (int16_t entry : {kRobotStyle, kBeforeCareer, kCareer, kHairDye}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kPetChoseForm, kPetClsMenu, kRebornForm, kNpcUpgradeForm, kAttrRegressForm})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kSkillTreeForm, kSkillTreeViewForm, kSkillStudyForm, kNpcSkillStudyForm})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kSkillTreePlanner, kNpcSkillTreePlanner}) shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kAutoPlay, nullptr);
    for (int16_t entry : {kAutoPlayFormPlus, kAutoSlgPlayForm}) shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kTimeEffectStatus, nullptr);
    shell::SetLaterMaker(kOfficerView, nullptr);
    for (int16_t entry : {kMainStatus, kMainButtons, kFuncButtons, kHotKeyBar}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : kHudHidden) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kPopInfo, kSkillInfo, kStatusInfo, kMoral, kTop100, kTop100Equip, kChartOrder})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry :
         {kSystemForm, kHuminfoForm, kQuestion, kPrizeClaim, kMethodBtn, kTips, kCompute, kCalForm, kServerCalc})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kArmyForm, kArmyCreate, kArmyList, kChangeDeclare, kAllyList})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kArmyCommand, kArmyRecruit, kArmyWeaponInfo, kArmyDuty, kDonate, kArmyWeaponBank})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kDupMis, kCreateDupMis, kDupDetail, kEnterDupMsg}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kStageInfo, kStageMission, kStageMissionSub, kStageBattleSub, kStageTeleportSub, kStageDupSub,
                          kLoading, kHelpMode, kMissionList, kMissonSubInfo, kActivity, kForum, kActivitySubInfo})
      shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kBlockMsgList, nullptr);
    shell::SetLaterMaker(kLeaveCG, nullptr);
    for (int16_t entry = kNoticeForm; entry <= kNoticeForm + 6; ++entry) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kBlackNameList, kLeaveWord, int16_t(kLeaveWord + 1)}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kHumInfo, kTaskView, kGetTask, kFirstBook, kNoteBook, kStarSysExit})
      shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kPhotoBook, nullptr);
    for (int16_t entry : {kSideOutput, kSideInputBar, kSideLinePopup}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kCompound, kBeer, kMixItem, kLiveSkill, kMakeThing, kMakeThingInfo, kNpcMake})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kPack, kForage}) shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kEnhance, kPotential, kRepair, kPlier, kReferToMaterial, kMagnet, kFixTraffic, kSewingKit,
                          kCollection, kBlueprint, kChangeColor})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kIcqList, kIcqFuncJoin, kPlayerMenu, kSidePlayerMenu, kAskTeam, kInviteTeam, kTeamForm})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry : {kFNpcTeam, kFNpcManage, kEditName, kGarrison, kGoFightNpc, kRiding, kSightSee, kEmotion})
      shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kEmotiomForm, nullptr);
    shell::SetLaterMaker(kMyRights, nullptr);
    shell::SetLaterMaker(kSetRights, nullptr);
    for (int16_t entry : {kSendMail, kFriendReader, kOrganReader, kMailboxReader, kMailboxWriter, kPartnerInfo,
                          kWeddingList, kCoupleList, kCashGift, kInvitation})
      shell::SetLaterMaker(entry, nullptr);
    for (int16_t entry :
         {kTownRecord, kStructHotKey, kShopInfo, kShopSale, kSoldierInfo, kVillageInfo, kSimulate, kSceBook})
      shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kStrategicMap, nullptr);
    for (int16_t entry : {kMakeStruct, kSelectedStruct, kStructProduce, kStructBottom, kStructChg, kStructChgInfo,
                          kMakeSoldier, kBluePrint})
      shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kSendSoldier, nullptr);
  }

 private:
  static constexpr int16_t kBlockMsgList = 333;
  static constexpr int16_t kLeaveCG = 198;
  static constexpr int16_t kPopInfo = 123, kSkillInfo = 124, kStatusInfo = 240, kMoral = 236, kTop100 = 200,
                           kTop100Equip = 201, kChartOrder = 225;
  static constexpr int16_t kSystemForm = 1, kHuminfoForm = 27, kQuestion = 132, kPrizeClaim = 301, kMethodBtn = 42,
                           kTips = 218, kCompute = 114, kCalForm = 64, kServerCalc = 115;
  // TNoticeForm, then the public board's post, read and list windows and the
  // organisation board's three; the leave-word board, then the announcement.
  static constexpr int16_t kBlackNameList = 30, kNoticeForm = 102, kLeaveWord = 223;
  static constexpr int16_t kHumInfo = 28, kTaskView = 215, kGetTask = 216, kFirstBook = 275, kNoteBook = 377,
                           kStarSysExit = 378;
  static constexpr int16_t kPhotoBook = 96;
  static constexpr int16_t kSideOutput = 353, kSideInputBar = 354, kSideLinePopup = 355;
  static constexpr int16_t kCompound = 252, kBeer = 277, kMixItem = 217, kLiveSkill = 295;
  static constexpr int16_t kMakeThing = 266, kMakeThingInfo = 285, kNpcMake = 117;
  static constexpr int16_t kPack = 296, kForage = 90;
  static constexpr int16_t kEnhance = 300, kPotential = 91, kRepair = 86, kPlier = 88, kReferToMaterial = 15;
  static constexpr int16_t kMagnet = 49, kFixTraffic = 50, kSewingKit = 53, kCollection = 20, kBlueprint = 38,
                           kChangeColor = 9;
  static constexpr int16_t kIcqList = 131, kIcqFuncJoin = 151, kPlayerMenu = 65, kSidePlayerMenu = 356, kAskTeam = 161,
                           kInviteTeam = 187, kTeamForm = 363;
  // The partner menus, 160 and 162..166 (161 is the team question).
  static constexpr int16_t kFNpcTeam = 160, kFNpcManage = 162, kEditName = 163, kGarrison = 164, kGoFightNpc = 165,
                           kRiding = 166, kSightSee = 59, kEmotion = 92;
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
    auto* form = new community::THJ_TeamForm;
    fight::TPartnerTeamLinks& links = fight::PartnerTeamLinks();
    links.PartnerDuty = [](uint8_t number) {
      const community::THJ_TeamForm* team = community::TeamForm();
      return team && number <= 10 ? team->DutyState[number] : uint8_t{0};
    };
    links.SetPartnerDuty = [](uint8_t number, uint8_t duty) {
      if (community::THJ_TeamForm* team = community::TeamForm(); team && number <= 10) team->DutyState[number] = duty;
    };
    links.ClickPartnerSlot = [](uint8_t number) {
      if (community::THJ_TeamForm* team = community::TeamForm()) team->ClickPartnerSlot(number);
    };
    links.ToggleRide = [](uint8_t row) {
      if (community::THJ_TeamForm* team = community::TeamForm()) team->ToggleRide(row);
    };
    return form;
  }
  template <bool kSide>
  static widgets::TQo_GrBasic* MakeMenu(const shell::TWindowEntry&, const shell::TMakerContext&) {
    return new community::TPlayerRBForm(kSide);
  }
  template <bool kInvitation>
  static widgets::TQo_GrBasic* MakeAsk(const shell::TWindowEntry&, const shell::TMakerContext&) {
    return new community::TNB_AskTeamMenu(kInvitation);
  }
  static constexpr int16_t kGarage = 292, kThingGrid25 = 297, kRoleWindow = 241;
  static constexpr int16_t kMsgSkins = 41, kChatLinePopup = 89, kTalkMsgForm = 305;
  static constexpr int16_t kChannelForm = 29, kInputBar = 303;
  static constexpr int16_t kThrowNumMenu = 184;
  static constexpr int16_t kJudgePanel = 359, kResultPanel = 361, kRetreatButtons = 364;
  static constexpr int16_t kToolBag = 54;  // then the material and pledge bags
  static constexpr int16_t kBank = 7;
  static constexpr int16_t kExpress = 39;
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
  static constexpr int16_t kShopWindows[] = {kAtmDeposit, kAtmTransfer, kAtmList,   kExchange, kWareMenu, kMoneyAccount,
                                             kNpcStore,   kPointStore,  kSaleToNpc, kPiggy,    kPurse,    kMall,
                                             kMallCart,   kMallPackage, kMallGift,  kMallCount};
  static constexpr int16_t kTradeUtensil = 264, kTradeFNpc = 178, kPetStall = 24, kBuyPetStall = 302, kSaleMenu = 188,
                           kSaleNetMenu = 189;
  static constexpr int16_t kUtensilStall = 177, kBuyUtensil = 40;
  static constexpr int16_t kInterForm = 230, kThingBuyQ = 229, kSendLover = 221, kThingSale = 213, kThingSaleQ = 214;
  static constexpr int16_t kBattleHead = 362;
  static constexpr int16_t kRobotStyle = 43, kBeforeCareer = 84, kCareer = 85, kHairDye = 322;
  static constexpr int16_t kPetChoseForm = 44, kPetClsMenu = 45, kRebornForm = 294, kNpcUpgradeForm = 334,
                           kAttrRegressForm = 222;
  static constexpr int16_t kSkillTreeForm = 279, kSkillTreeViewForm = 280, kSkillStudyForm = 281,
                           kNpcSkillStudyForm = 282;
  static constexpr int16_t kSkillTreePlanner = 237, kNpcSkillTreePlanner = 238;
  static constexpr int16_t kAutoPlay = 46;
  static constexpr int16_t kAutoPlayFormPlus = 47, kAutoSlgPlayForm = 48;
  static constexpr int16_t kTimeEffectStatus = 83;
  static constexpr int16_t kOfficerView = 308;
  static constexpr int16_t kWorldMapFrame = 309, kBattleMapFrame = 310, kCompassMap = 37, kMagicMap = 112,
                           kGpsForm = 118, kGps2Form = 119;
  static constexpr std::pair<int16_t, shell::TWindowMaker> kNavigationWindows[] = {
      {94, Call<navigation::MakeWaymarkForm>},      {95, Call<navigation::MakeTownPadForm>},
      {116, Call<navigation::MakeTeleporterForm>},  {120, Call<navigation::MakeGlobeForm>},
      {121, Call<navigation::MakeNpcMarkForm>},     {349, Call<navigation::MakeTileMiniMapForm>},
      {350, Call<navigation::MakeWorldMiniMapForm>}};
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
  // TNB_OptionForm, TWV_ChannelForm, then the seven never shown.
  static constexpr int16_t kHudHidden[] = {306, 307, 172, 175, 231, 232, 233, 234, 235};
  static constexpr int16_t kArmyForm = 311, kArmyList = 313, kArmyCreate = 314, kChangeDeclare = 317, kAllyList = 321;
  static constexpr int16_t kArmyCommand = 312, kArmyRecruit = 315, kArmyWeaponInfo = 316, kArmyDuty = 318,
                           kDonate = 319, kArmyWeaponBank = 320;
  static constexpr int16_t kDupMis = 260, kCreateDupMis = 261, kDupDetail = 262, kEnterDupMsg = 263;
  static constexpr int16_t kLoading = 190, kStageDupSub = 191, kStageBattleSub = 192, kStageInfo = 193;
  static constexpr int16_t kStageMissionSub = 194, kStageTeleportSub = 195, kHelpMode = 197, kStageMission = 199;
  static constexpr int16_t kMissionList = 370, kMissonSubInfo = 372;
  static constexpr int16_t kGameStart = 2, kGameExplain = 346, kMemoryGame = 74;
  static constexpr int16_t kLuckeyGame = 71, kTreeGame = 72, kPumpkinGame = 75;
  static constexpr int16_t kClutchsheepGame = 79, kIceCreamGame = 80, kWaterManGame = 81;
  static constexpr int16_t kBoxingGame = 66, kClawGame = 67, kReelGame = 68, kReelGameSec = 69, kReelGameThird = 70;
  static constexpr int16_t kCardFlipGame = 73, kDigGame = 76, kMachineWindow = 347;
  static constexpr int16_t kActivity = 366, kForum = 367, kActivitySubInfo = 373;
};

// The centre notice box of the window set-up (TWy_TalkMsgFormPlus_2).
constexpr size_t kSecondNoticeBox = 134;

}  // namespace

namespace {

// The board game reads the local player and the other players in view.
minigames::TablePeople MiniGamePeople() {
  auto me = []() -> player::TPlayer* {
    actors::THumManage* people = actors::HumManage();
    return people ? &player::LocalPlayerOf(*people) : nullptr;
  };
  return {[me] { return me() ? me()->Id : 0u; }, [me] { return me() ? me()->Name : std::string(); },
          [me] { return me() ? me()->Gold : 0; },
          [](uint32_t id) {
            actors::THumManage* people = actors::HumManage();
            const int32_t slot = people ? people->FindPlayerSlot(static_cast<int32_t>(id)) : 0;
            const actors::THuman* other = slot ? people->Player(slot) : nullptr;
            return other ? other->Name : std::string();
          }};
}

fight::TFightContext FightContext(shell::TForm1& form) {
  fight::TFightContext context;
  context.FieldContext = [&form] {
    fight::TFieldContext field;
    field.Pictures = form.PicturesIfMade();
    field.Numbers = media::EffectObjects().Numbers;
    field.ScreenWidth = form.ScreenWidth;
    field.ScreenHeight = form.ScreenHeight;
    field.Elements = form.World().Elements();
    field.TextFocused = [&form] {
      const widgets::TQo_GrBasic* focused = form.InputDevice().FFocusedObject;
      return focused && (focused->IsEditor() || focused->IsMemo());
    };
    return field;
  };
  context.People = [] { return actors::HumManage(); };
  context.Sink = &form.Connection();
  context.PlayMusic = [](const std::string& path) { media::PlayMusic(path, false); };
  context.MakeGround = [&form] { return fight::MakeBattleGround(form.Loop().BackBuffer(), form.World()); };
  return context;
}

// Takes the owners' frame rows out of the form with the seams they go with.
class TFrameStepsHeld {
 public:
  explicit TFrameStepsHeld(media::TFrameSteps& steps) : steps_(steps) {}
  ~TFrameStepsHeld() { steps_ = media::TFrameSteps{}; }
  TFrameStepsHeld(const TFrameStepsHeld&) = delete;
  TFrameStepsHeld& operator=(const TFrameStepsHeld&) = delete;

 private:
  media::TFrameSteps& steps_;
};

// The frame's rows: the main form's own first, then each owner's in the
// order the frame has always run them.
void AddFrameSteps(shell::TForm1& form, base::ServiceSet& seams) {
  media::TFrameSteps& steps = form.FrameSteps();
  steps = media::TFrameSteps{};
  form.AddOwnFrameSteps();
  const auto device = [&form]() -> widgets::TQo_HInputDevice& { return form.InputDevice(); };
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
  seams.Own<>(std::make_unique<TFrameStepsHeld>(steps));
}

}  // namespace

std::unique_ptr<base::ServiceSet> InstallSeams(shell::TForm1& form) {
  auto seams = std::make_unique<base::ServiceSet>();
  actors::InstallActorsSeams(*seams, form.StartupSprites(), form.World(), [&form] { return form.PicturesIfMade(); });
  widgets::InstallWidgetsSeams(
      *seams, form.MouseInfo(),
      [&form] { return dynamic_cast<widgets::TQo_ShortMsgPanel*>(form.Windows().NoticeBox()); },
      [&form] { return dynamic_cast<widgets::TQo_ShortMsgPanel*>(form.Windows().Windows[kSecondNoticeBox]); },
      {[&form] { return form.Windows().AskBox(); }, [&form] { return form.Windows().TalkBox(); },
       [&form] { return form.Windows().CutSceneBox(); }, [&form] { return form.Windows().Box(shell::kStoryBoxEntry); },
       [&form] { return form.Windows().MaidBox(); }});
  gamedb::InstallGameDbSeams(*seams, form.Tables());
  shell::InstallShellSeams(*seams, form);
  world::InstallWorldSeams(*seams, form.World());
  world::RegisterSceneEffect(form.Protocol(), form.World());
  if (actors::THumManage* people = actors::HumManage()) player::InstallPlayerSeams(*seams, *people, &form.Files());
  player::RegisterEffectMessages(form.Protocol());
  fight::InstallFightSeams(*seams, form.Protocol(), FightContext(form));
  fight::RegisterLineupMessages(form.Protocol());
  fight::RegisterSideWindowMessages(form.Protocol());
  fight::InstallSkillWindowSeams(
      *seams, {[]() -> player::TPlayer* {
                 actors::THumManage* people = actors::HumManage();
                 return people ? &player::LocalPlayerOf(*people) : nullptr;
               },
               [&form]() -> platform::FileSystem* { return &form.Files(); },
               []() -> fight::TFightField* { return fight::FightManage() ? fight::FightManage()->Field() : nullptr; }});
  player::RegisterSkillMemoryMessages(form.Protocol());
  fight::RegisterSkillPlannerMessages(form.Protocol());
  items::InstallItemsSeams(
      *seams, form.Protocol(),
      {[&form]() -> const gamedb::TGameTables* { return &form.Tables(); }, [&form] { return form.PicturesIfMade(); },
       []() -> player::TPlayer* {
         actors::THumManage* people = actors::HumManage();
         return people ? &player::LocalPlayerOf(*people) : nullptr;
       }},
      [&form] { return &form.InputDevice(); });
  chat::InstallChatSeams(
      *seams, form.Protocol(),
      {[&form]() -> platform::FileSystem* { return &form.Files(); }, [&form] { return form.Windows().TalkBox(); }});
  events::InstallEventsSeams(
      *seams, form.Protocol(),
      {[&form] { return form.PicturesIfMade(); }, [&form]() -> const gamedb::TFItem* { return &form.Tables().Item; },
       [] { return actors::HumManage(); },
       []() -> actors::THuman* {
         actors::THumManage* people = actors::HumManage();
         return people ? &people->LocalPlayer() : nullptr;
       },
       [&form]() -> const platform::FileSystem* { return &form.Files(); },
       [&form]() -> const gamedb::TFMark* { return &form.Tables().Mark; },
       [&form]() -> const gamedb::TFSceneData* { return &form.Tables().SceneData; },
       [&form]() -> const gamedb::TGameTables* { return &form.Tables(); }});
  events::SetFilmNeighbours(
      [&form](int32_t entry) {
        const auto& names = form.Ctrl().MusicTable;
        return entry >= 1 && static_cast<size_t>(entry) < names.size() ? names[static_cast<size_t>(entry)]
                                                                       : std::string();
      },
      [&form] { return form.World().Map(); });
  events::RegisterHopMessages(form.Protocol());
  items::InstallItemObjectSeams(*seams, form.Protocol(), form.Tables().Item,
                                [&form]() -> widgets::TQo_HInputDevice& { return form.InputDevice(); });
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
  items::RegisterParkMessages(form.Protocol());
  player::RegisterPartnerServiceMessages(form.Protocol());
  player::RegisterServiceMessages(form.Protocol());
  player::RegisterBubbleMessages(form.Protocol());
  hud::RegisterHotKeys(form.Protocol());
  hud::RegisterOfficerMessages(form.Protocol());
  hud::RegisterHudMessages(form.Protocol());
  hud::RegisterRankingMessages(form.Protocol());
  hud::RegisterChartOrderMessages(form.Protocol());
  fight::InstallAutoPlaySeams(*seams, form.Protocol());
  fight::InstallAutoBattleSeams(*seams);
  guild::InstallGuildSeams(*seams, form.Protocol(), &form.Files());
  trade::InstallTradeSeams(*seams, form.Protocol());
  shops::InstallShopsSeams(*seams, form.Protocol());
  minigames::InstallMiniGamesSeams(*seams, form.Protocol(), MiniGamePeople());
  housing::InstallHousingSeams(*seams, form.Protocol(),
                               {.Items = [&form]() -> const gamedb::TFItem* { return &form.Tables().Item; },
                                .Pictures = [&form] { return form.PicturesIfMade(); },
                                .Device = [&form] { return &form.InputDevice(); }});
  city::InstallCitySeams(*seams, form.Protocol());
  community::InstallCommunitySeams(*seams, form.Protocol());
  crafting::InstallCraftingSeams(*seams, form.Protocol(), [&form] { return form.PicturesIfMade(); });
  missions::InstallMissionSeams(*seams, form.Protocol(),
                                [&form]() -> const gamedb::TGameTables* { return &form.Tables(); });
  tools::InstallToolsSeams(*seams, form.Protocol(), &form.Files());
  navigation::InstallNavigationSeams(
      *seams, form.Protocol(),
      {[&form]() -> const gamedb::TFSceneData* { return &form.Tables().SceneData; },
       [&form]() -> platform::FileSystem* { return &form.Files(); }, [&form] { return form.World().Map(); },
       [&form] { return form.PicturesIfMade(); }});
  hud::InstallHudSeams(*seams);
  seams->Own<>(std::make_unique<TLaterWindows>());
  seams->Own<>(std::make_unique<THouseArrangeWindows>());
  seams->Own<>(std::make_unique<THouseMusicWindows>());
  seams->Own<>(std::make_unique<TCabinWindows>());
  seams->Own<>(std::make_unique<TFishTankWindows>());
  seams->Own<>(std::make_unique<TToolWindowMakers>());
  AddFrameSteps(form, *seams);
  return seams;
}

std::vector<std::string> MissingBuiltSeams() { return base::MissingServices(seams::BuiltSeams{}); }

}  // namespace app
