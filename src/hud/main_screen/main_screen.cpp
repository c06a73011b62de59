/*
 * Shows the main screen's windows as a set and closes groups of windows when a fight, a mini-game,
 * a map change or an event begins. Windows are named by strings and reached through the main form,
 * so the name lists below decide what each transition closes. A group is split into several lists
 * where a step that is more than a plain hide has to run between them. The question box is handled
 * apart: it is only made invisible while its question stays open, so that RestoreMessageDialog can
 * bring it back.
 */
#include "hud/main_screen/main_screen.h"

#include <array>
#include <span>
#include <string_view>

#include "base/service.h"
#include "crafting/crafting_entry.h"
#include "fight/fight_windows.h"
#include "housing/housing_access.h"
#include "hud/main_screen/main_panels.h"
#include "navigation/navigation_seams.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"

namespace hud {

namespace {

using namespace std::string_view_literals;

seams::MainForm& MainScreenShell() { return base::Service<seams::MainForm>(); }

// Hides each shown window of a list through its own Hide.
void HideEach(std::span<const std::string_view> names) {
  for (std::string_view name : names)
    if (MainScreenShell().WindowShown(name)) MainScreenShell().HideWindow(name);
}

constexpr std::string_view kShop = "TZK_ShoppingForm", kCart = "TZK_ShoppingCarForm";

// The fight's three lists leave gaps for the mall, which closes on a condition, and for the
// material query, which needs its own call.
constexpr std::array kFightHead{"KP_NoteBook"sv, "TVX_CellectionForm"sv};
constexpr std::array kFightTail{"TZK_TalkMsgFormPlus_1"sv, "TZK_MagnetForm"sv, "TParkForm"sv,
                                "TZK_FixTrafficForm"sv,    "TZK_IceBoxForm"sv, "TZK_StallCaseForm"sv};
constexpr std::array kFightLast{"TZK_SewingKitForm"sv, "TExchange"sv,      "TStructChg_HotKey"sv,
                                "TPotoBookForm"sv,     "TfirstBookForm"sv, "TBeerForm"sv};
constexpr std::array kMiniGame{"TKV_RepairForm"sv,
                               "TBQ_plierForm"sv,
                               "TGPSForm"sv,
                               "TGPS2Form"sv,
                               "TQo_EquipForm2"sv,
                               "TWy_SkillForm"sv,
                               "TWy_CompoundForm"sv,
                               "KP_PetStatusForm"sv,
                               "TBattlePetStatusForm"sv,
                               "TBattleHelpStatusForm"sv,
                               "TQo_EmotiomForm"sv,
                               "TQo_SendMailForm"sv,
                               "TQo_ReadMailForm"sv,
                               "TFurMailBoxForm"sv,
                               "TReadFurMailBoxForm"sv,
                               "TQo_SystemForm"sv,
                               "Txw_OnLineTip"sv,
                               "TVX_MsgSkinsForm"sv,
                               "TQo_ChangePassWordForm"sv,
                               "TVX_channelForm"sv,
                               "TVX_HuminfoForm"sv,
                               "TWy_RetainFurForm"sv};
// After the main bar's furniture button.
constexpr std::array kMiniGameMiddle{"TNB_MoneyMenu"sv,         "TNB_ThrowMoenyMenu"sv,
                                     "TWy_ItemStallForm"sv,     "TNB_BuyVenderMenu"sv,
                                     "TVX_UtensilStallForm"sv,  "TVX_BuyUtensilForm"sv,
                                     "TVX_PetStallForm"sv,      "TVX_BuyPetSallForm"sv,
                                     "TWy_TradeItemForm"sv,     "TWy_TradeUtensilForm"sv,
                                     "TWy_MakeThingForm"sv,     "TWy_MakeThingInfoForm"sv,
                                     "TWy_BuyItemStallForm"sv,  "KP_NoteBook"sv,
                                     "Txw_TaskView"sv,          "TVX_CellectionForm"sv,
                                     "TZK_BlackNameListForm"sv, "TZK_ShoppingForm"sv,
                                     "TZK_ShoppingCarForm"sv,   "TZK_TalkMsgFormPlus_1"sv,
                                     "TZK_MagnetForm"sv,        "TParkForm"sv,
                                     "TZK_FixTrafficForm"sv,    "TZK_IceBoxForm"sv,
                                     "TZK_StallCaseForm"sv};
// After the material query. The last is the world's mini-map frame, named by
// its class: the battle's frame of that class is only up in a fight, where
// no mini-game starts.
constexpr std::array kMiniGameTail{"TZK_SewingKitForm"sv, "TExchange"sv,      "TMusicCenter"sv, "TStructChg_HotKey"sv,
                                   "TPotoBookForm"sv,     "TfirstBookForm"sv, "TBeerForm"sv,    "Tqo_MapFrame"sv};
// The mall and the cart stand in this list itself, so a map change closes them even during a route
// walk, unlike the start of a fight.
constexpr std::array kMapChange{"TWy_RetainFurForm"sv,
                                "KP_NoteBook"sv,
                                "TVX_BankItemForm"sv,
                                "TVX_SellEggMachineForm"sv,
                                "TVX_BuyEggMachineForm"sv,
                                "TVX_UseBedForm"sv,
                                "TVX_UseCupboardForm"sv,
                                "TVX_UseBookCaseForm"sv,
                                "TVX_UseBookDeskForm"sv,
                                "TUseCarCaseForm"sv,
                                "TUseApronForm"sv,
                                "VX_ComputerForm"sv,
                                "TFishBoxForm"sv,
                                "TFishAnnotate"sv,
                                "TPianoForm"sv,
                                "VX_doorplateInPutForm"sv,
                                "TWy_GarageForm"sv,
                                "TWy_InnForm"sv,
                                "TWy_MiniThingGridForm"sv,
                                "TZK_BlackNameListForm"sv,
                                "TZK_ShoppingForm"sv,
                                "TZK_ShoppingCarForm"sv,
                                "TFNPC_MakeForm"sv,
                                "TGPSForm"sv,
                                "TGPS2Form"sv,
                                "TGlobaForm"sv,
                                "TZK_TalkMsgFormPlus_1"sv,
                                "TZK_MagnetForm"sv,
                                "TParkForm"sv,
                                "TZK_FixTrafficForm"sv,
                                "TZK_IceBoxForm"sv,
                                "TZK_StallCaseForm"sv,
                                "TSendNoticeForm"sv,
                                "TReadNoticeForm"sv,
                                "TNoticeBoardForm"sv,
                                "TExchange"sv,
                                "TBeerForm"sv};
// After the piano and the material query.
constexpr std::array kMapChangeTail{"TZK_SewingKitForm"sv, "TMusicCenter"sv, "TStructChg_HotKey"sv, "TPotoBookForm"sv,
                                    "TfirstBookForm"sv};

// The material query closes as its own close button does: the item placed
// in it goes too.
void CloseMaterialQuery() { crafting::CancelMaterialQueryIfShown(); }

bool QuestionOpen() {
  // A question counts as open by the player's QuestionKind, not by the box's visibility, which is
  // what lets a hidden box be told from an answered one. Without a player none is open.
  const player::TPlayer* me = player::LocalPlayer();
  return me && me->QuestionKind != 0;
}

// The one box questions are asked in: the other talk boxes share its class
// and keep their visibility.
widgets::TQo_TalkMsgFormPlus* AllFormsChoiceBox() {
  return widgets::TalkBoxes().Box(widgets::TTalkBoxService::Dialogue::Ask);
}

// What mode 1 shows in its order, before the mini-map frame and the battle bar.
constexpr std::array kMainScreen{"TQo_InputBar"sv,   "TWY_MainBtnForm"sv,       "TWY_FuncBtnForm"sv,
                                 "TQo_MainStatus"sv, "TTimeEffectStatusForm"sv, "TQo_HotKeyForm"sv,
                                 "TTalkMsgForm"sv};
// Taken by position, so an entry added before it in kMainScreen would change which window
// KeepAside leaves out.
constexpr std::string_view kFunctionBar = kMainScreen[2];

}  // namespace

void ShowMainHud(uint8_t Mode, bool KeepAside) {
  seams::MainForm& shell = MainScreenShell();
  // Mode 2 hides everything and ignores KeepAside; modes other than 1 and 2 do nothing.
  if (Mode == 2) {
    shell.HideAllWindows();
    return;
  }
  if (Mode != 1) return;
  for (std::string_view name : kMainScreen)
    if (!KeepAside || name != kFunctionBar) shell.ShowWindow(name);
  // KeepAside leaves out the map frame as well as the function bar, and memory mode 2 leaves out
  // the frame alone.
  if (!KeepAside && shell.MemoryMode() != 2) navigation::ShowWorldMapFrame();
  const player::TPlayer* me = player::LocalPlayer();
  // The battle bar does not depend on KeepAside. States 0 and 4 are left out, the same two in
  // which the function bar agrees to show.
  if (me && me->FightState != 0 && me->FightState != 4) fight::ShowBattleBar();
}

void HideMainScreenWindows() {
  seams::MainForm& shell = MainScreenShell();
  // Sets the visible state directly instead of asking for a hide, and does so for the whole list
  // without testing what is shown. The map frame and the battle bar follow because mode 1 can show
  // them too.
  for (std::string_view name : kMainScreen) shell.SetWindowVisible(name, false);
  navigation::SetWorldMapFrameVisible(false);
  shell.SetWindowVisible("TWY_BattleMainForm", false);
}

TAllFormManager& AllFormManager() {
  // Made at the first call and kept until the program ends, so the reference stays valid for
  // callers that hold it.
  static TAllFormManager manager;
  return manager;
}

void TAllFormManager::HideChoiceBox() {
  // Acts only on a visible box with an open question. The player's QuestionKind is not touched,
  // and the later restore depends on it.
  if (widgets::TQo_TalkMsgFormPlus* box = AllFormsChoiceBox(); box && box->Visible && QuestionOpen())
    box->SetVisible(0);
}

void TAllFormManager::RestoreMessageDialog() {
  // If the question was settled while the box was hidden, QuestionKind is 0 and the box stays
  // hidden.
  if (widgets::TQo_TalkMsgFormPlus* box = AllFormsChoiceBox(); box && !box->Visible && QuestionOpen())
    box->SetVisible(1);
}

void TAllFormManager::HideForFight() {
  // The question box goes first and is not closed for good; RestoreMessageDialog can show it again
  // after the fight.
  HideChoiceBox();
  HideEach(kFightHead);
  // Either a route walk or automatic play is enough to keep both shop windows open; with no local
  // player they are closed.
  const player::TPlayer* me = player::LocalPlayer();
  // The mall and its cart stay open for a route walk or automatic play.
  if (!me || (!me->RouteActive && !me->AutoPlay.On)) HideEach(std::array{kShop, kCart});
  HideEach(kFightTail);
  CloseMaterialQuery();
  HideEach(kFightLast);
}

void TAllFormManager::CloseForMiniGame() {
  // Unlike the start of a fight, this closes the mall and the cart without exception, as both are
  // named in kMiniGameMiddle.
  HideChoiceBox();
  HideEach(kMiniGame);
  // Of the main bar only its furniture button goes.
  HideMainButtonExtra();
  HideEach(kMiniGameMiddle);
  CloseMaterialQuery();
  HideEach(kMiniGameTail);
}

void TAllFormManager::HideAll() {
  // Despite the method's name, only the listed windows close. The question box is not among them
  // and is not hidden here either.
  HideEach(kMapChange);
  // The seated player leaves the piano with its window.
  if (const player::TPlayer* me = player::LocalPlayer(); me && me->PlayingPiano) housing::LeisureServices().StopPiano();
  CloseMaterialQuery();
  HideEach(kMapChangeTail);
}

void TAllFormManager::HideForEvent() {
  // The temporary array lives until the call returns, which is long enough for the span that
  // HideEach takes. No route or automatic play exception applies here.
  HideEach(std::array{kShop, kCart});
  HideChoiceBox();
}

}  // namespace hud
