/*
 * Runs the set-up of the main form's windows as a fixed run of named steps, from the content level
 * probe to the close command. RunWindowSetup drives one TSetUpRun, whose steps fill the caller's
 * TWindowSetup; an exception ends the run, and the step's name goes into the result. The bulk of
 * the work is a table walk: a window row of kWindowList is made by an installed maker or the row's
 * own, handed to a UI handler and stored under its number. Makers for classes above the shell must
 * therefore be installed with SetLaterMaker before the run.
 */
#include "shell/startup/window_setup.h"

#include <exception>

#include "items/slots/equip_image.h"
#include "media/effects/clouds.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/log.h"
#include "shell/connection/exit_window.h"
#include "shell/login/account_password_form.h"
#include "shell/login/login_form.h"
#include "shell/login/phone_lock_form.h"
#include "shell/login/server_select_form.h"
#include "shell/roles/role_create_form.h"
#include "shell/roles/role_password_form.h"
#include "shell/roles/role_select_form.h"
#include "shell/startup/picture_packs.h"
#include "shell/windows/agreement_window.h"
#include "shell/windows/change_password_form.h"
#include "shell/windows/volume_window.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/story_boxes.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/windows/skin_select_form.h"

namespace shell {

namespace {

using M = TEntryMark;
using X = TEntryExtra;
// The maker a list row names when its real class is installed from outside. Replacing it in a
// window row with a real maker does not stop an installed one from winning, because MakeEntry asks
// LaterMaker first.
constexpr TWindowMaker Later = kPlaceholderMaker;

// One slot per entry number, with slot 0 left unused so that the number itself is the index. All
// slots start empty.
std::array<TWindowMaker, kWindowEntryCount + 1>& LaterMakers() {
  // Being local to the function, the table is built at the first call, so SetLaterMaker may run
  // during the start of another unit without depending on the order in which globals are set up.
  // It is one table for the whole program and keeps its contents between runs of the set-up.
  static std::array<TWindowMaker, kWindowEntryCount + 1> makers{};
  return makers;
}

// An empty slot and a number outside 1 to kWindowEntryCount give the same null answer, which
// MakeEntry reads as "use the row's own maker". The lower bound is tested before the cast, so a
// negative number is rejected before it could turn into a large index.
TWindowMaker LaterMaker(int16_t Number) {
  return Number >= 1 && static_cast<std::size_t>(Number) <= kWindowEntryCount
             ? LaterMakers()[static_cast<std::size_t>(Number)]
             : nullptr;
}

// Each box class named with this template gets its own maker. The class needs a constructor
// without arguments, and the entry and context go unread. The box comes back as a plain pointer
// that the caller must take over.
template <class Box>
widgets::TQo_GrBasic* MakeBox(const TWindowEntry&, const TMakerContext&) {
  auto* box = new Box();
  // Hidden until something shows it, so making a box during set-up puts nothing on the screen.
  box->Visible = 0;
  return box;
}

// Has a maker of its own because the window's constructor needs the file system, which MakeBox
// cannot pass. It does not touch Visible, so the constructor's value stands.
widgets::TQo_GrBasic* MakeVolumeWindow(const TWindowEntry&, const TMakerContext& Context) {
  return new TZJ_sound_vol_Form(Context.Files);
}

// Shared by rows 135 to 150 and by row 156. A maker builds a new box at each call, so the rows
// share a class, not a box.
constexpr TWindowMaker MessageBox = MakeBox<widgets::TQo_TalkMsgFormPlus>;

// The one cloud manager (never freed before the program ends).
class TCloudObject final : public TSetupObject {
 public:
  // Holds the manager by value, so the pointer given out by CloudManage stays good for as long as
  // the Objects slot keeps this object.
  TCloudObject(std::string_view Name, media::TQo_CachePicDB& Pictures) : TSetupObject(Name), Clouds(Pictures) {}
  media::TQo_CloudManage Clouds;
};

// The forum topics' web-service caller.
class TGetUrlObject final : public TSetupObject {
 public:
  using TSetupObject::TSetupObject;
  TGetUrl Url;
};

// Non-window entries share the one Objects array through the TSetupObject base. Wrapping the
// caller in a derived class lets it go there, and GetUrl finds it again by that class.
std::unique_ptr<TSetupObject> MakeGetUrl(const TWindowEntry& Entry, const TMakerContext&) {
  return std::make_unique<TGetUrlObject>(Entry.ClassName);
}

std::unique_ptr<TSetupObject> MakeCloudManage(const TWindowEntry& Entry, const TMakerContext& Context) {
  // Without a picture database a placeholder takes the slot, and CloudManage then answers null.
  // TSetUpRun always passes its Pictures, so a run of the set-up makes the real manager.
  if (!Context.Pictures) return std::make_unique<TPlaceholderObject>(Entry.ClassName);
  return std::make_unique<TCloudObject>(Entry.ClassName, *Context.Pictures);
}

// The MemoryMode at which rows marked NotInShortMemory are left out. Modes 0 and 1, full and half,
// still make them.
constexpr uint8_t kWindowSetupShortMemory = 2;

}  // namespace

TPlaceholderWindow::TPlaceholderWindow(std::string_view Name) : ClassName(Name) {
  // The "this->" is needed: the parameter hides the member of the same name, and without it the
  // line would aim at the parameter.
  this->Name = std::string(Name);
  Visible = 0;
}

// Keeps a copy of the handler pointer before the base class gets it. ApplyExtra reads it to note
// whether a handler was set at the moment an extra was applied, which is how the order of the two
// can be checked on a placeholder.
void TPlaceholderWindow::SetHandler(widgets::TQo_UIHandler* NewHandler) {
  Handler = NewHandler;
  widgets::TQo_GrBasic::SetHandler(NewHandler);
}

widgets::TQo_GrBasic* MakePlaceholder(const TWindowEntry& Entry) { return new TPlaceholderWindow(Entry.ClassName); }

// The cast gives null both for an empty slot and for a placeholder object, so callers must test
// the result: it is null until the entry's row has been made. The pointer is lent; Objects keeps
// ownership.
TGetUrl* TGameWindows::GetUrl() const {
  auto* object = dynamic_cast<TGetUrlObject*>(Objects[kGetUrlEntry].get());
  return object ? &object->Url : nullptr;
}

// Follows the same path as GetUrl, with one more cause of null: the placeholder that
// MakeCloudManage returns when there are no pictures.
media::TQo_CloudManage* TGameWindows::CloudManage() const {
  auto* object = dynamic_cast<TCloudObject*>(Objects[kCloudManageEntry].get());
  return object ? &object->Clouds : nullptr;
}

// The fields of this row and of the list are number, class name, mark, extra, a Progress call
// before making, and maker. This one has number 0 and stands apart from the list because the skin
// window is made first and kept in SkinWindow. In the list the number is the slot in Windows or
// Objects and the order of rows is the order of making, so a moved row also changes when its
// window is registered.
const TWindowEntry kSkinWindowEntry{
    0, "TQo_SkinSelectForm", M::Main, X::None, false, MakeBox<widgets::TQo_SkinSelectForm>};

// Later: the entry's class lives above the shell and its maker comes from the
// program's installer (SetLaterMaker); an entry left with none gets a
// placeholder.
const std::array<TWindowEntry, kWindowEntryCount> kWindowList = {{
    {1, "TQo_SystemForm", M::Main, X::None, false, Later},
    {2, "KP_GameStartForm", M::Main, X::None, false, Later},
    {3, "TVX_StallItemInFurForm", M::Main, X::None, false, Later},
    {4, "TVX_BuyitemFOrm", M::Main, X::None, false, Later},
    {5, "TVX_SellEggMachineForm", M::Main, X::None, false, Later},
    {6, "TVX_BuyEggMachineForm", M::Main, X::None, false, Later},
    {7, "TVX_BankItemForm", M::Main, X::None, false, Later},
    {8, "TVX_VendingmachineForm", M::Main, X::None, false, Later},
    {9, "TVX_ChangeColorForm", M::Main, X::None, false, Later},
    {10, "TVX_UseCupboardForm", M::Main, X::None, false, Later},
    {11, "TUseCarCaseForm", M::Main, X::None, false, Later},
    {12, "TUseApronForm", M::Main, X::None, false, Later},
    {13, "TFishBoxForm", M::Main, X::None, false, Later},
    {14, "TFishAnnotate", M::Main, X::None, false, Later},
    {15, "TReferToMaterial", M::Main, X::None, false, Later},
    {16, "TFishBuyForm", M::Main, X::None, false, Later},
    {17, "TVX_UseBedForm", M::Main, X::None, false, Later},
    {18, "TVX_UseBookCaseForm", M::Main, X::None, false, Later},
    {19, "TVX_UseBookDeskForm", M::Main, X::None, false, Later},
    {20, "TVX_CellectionForm", M::Main, X::None, false, Later},
    {21, "VX_doorplateInPutForm", M::Main, X::None, false, Later},
    {22, "VX_ComputerForm", M::Main, X::None, false, Later},
    {23, "VX_BlackBoardForm", M::Main, X::None, false, Later},
    {24, "TVX_PetStallForm", M::Main, X::None, false, Later},
    {25, "TVX_MYauthorityForm", M::Main, X::None, false, Later},
    {26, "TVX_setauthorityForm", M::Main, X::None, false, Later},
    {27, "TVX_HuminfoForm", M::Main, X::None, false, Later},
    {28, "TVX_SHowHumInfoForm", M::Main, X::None, false, Later},
    {29, "TVX_channelForm", M::Main, X::None, false, Later},
    {30, "TZK_BlackNameListForm", M::Main, X::None, false, Later},
    {31, "TConundrumGame", M::Main, X::None, false, Later},
    {32, "TWaterMelonGame", M::Main, X::None, false, Later},
    {33, "TPianoForm", M::Main, X::None, false, Later},
    {34, "TZK_ShoppingForm", M::Main, X::None, false, Later},
    {35, "TZK_ShoppingCarForm", M::Main, X::None, false, Later},
    {36, "TEggInfoForm", M::Main, X::None, false, Later},
    {37, "TZK_WorldMapForm", M::Main, X::None, false, Later},
    {38, "TVX_blueprintForm", M::Main, X::None, false, Later},
    {39, "TVX_ExpressForm", M::Main, X::None, false, Later},
    {40, "TVX_BuyUtensilForm", M::Main, X::None, false, Later},
    {41, "TVX_MsgSkinsForm", M::Main, X::None, false, Later},
    {42, "TQK_MethodBtn", M::Main, X::None, false, Later},
    {43, "TQK_RobotStyle", M::Main, X::None, false, Later},
    {44, "TQK_PetChoseForm", M::Main, X::None, false, Later},
    {45, "TQK_PetClsMenu", M::Main, X::None, false, Later},
    {46, "TVX_AutoPlayForm", M::Main, X::None, false, Later},
    {47, "TZK_AutoPlayFormPlus", M::Main, X::None, false, Later},
    {48, "TAutoSlgPlayForm", M::Main, X::None, false, Later},
    {49, "TZK_MagnetForm", M::Main, X::None, false, Later},
    {50, "TZK_FixTrafficForm", M::Main, X::None, false, Later},
    {51, "TZK_IceBoxForm", M::Main, X::None, false, Later},
    {52, "TZK_StallCaseForm", M::Main, X::None, false, Later},
    {53, "TZK_SewingKitForm", M::Main, X::None, false, Later},
    {54, "TRW_Form", M::Main, X::None, false, Later},
    {55, "TRW_Form", M::Main, X::None, false, Later},
    {56, "TRW_Form", M::Main, X::None, false, Later},
    {57, "TKX_TestForm1", M::Main, X::None, false, Later},
    {58, "TKV_TestForm1", M::Main, X::None, false, Later},
    {59, "TSightSeeForm", M::Main, X::None, false, Later},
    {60, "TBuildTestForm", M::Main, X::None, false, Later},
    {61, "TTownRecordForm", M::Main, X::None, false, Later},
    {62, "TTownTacticForm", M::Main, X::None, false, Later},
    {63, "TBattleOrganForm", M::Main, X::None, false, Later},
    {64, "TKV_CalForm", M::Main, X::None, false, Later},
    {65, "TPlayerRBForm", M::Main, X::None, false, Later},
    {66, "TBoxingForm", M::Main, X::None, false, Later},
    {67, "TCatchDollForm", M::Main, X::None, false, Later},
    {68, "TMarioForm", M::Main, X::None, false, Later},
    {69, "TMarioSecForm", M::Main, X::None, false, Later},
    {70, "TMarioThirdForm", M::Main, X::None, false, Later},
    {71, "TLuckeyForm", M::Main, X::None, false, Later},
    {72, "TKtreeForm", M::Main, X::None, false, Later},
    {73, "TPokeForm", M::Main, X::None, false, Later},
    {74, "TMemoryGameForm", M::Main, X::None, false, Later},
    {75, "TPumpkinForm", M::Main, X::None, false, Later},
    {76, "TDigHoleForm", M::Main, X::None, false, Later},
    {77, "TGobangForm", M::Main, X::None, false, Later},
    {78, "TShootBirdForm", M::Main, X::None, false, Later},
    {79, "TClutchsheepForm", M::Main, X::None, false, Later},
    {80, "TIceCreamGameForm", M::Main, X::None, false, Later},
    {81, "TWaterManForm", M::Main, X::None, false, Later},
    {82, "TSport_DodgeMissile_Form", M::Main, X::None, false, Later},
    {83, "TTimeEffectStatusForm", M::Main, X::None, false, Later},
    {84, "TBeforeCareerForm", M::Main, X::None, false, Later},
    {85, "TCareerForm", M::Main, X::None, false, Later},
    {86, "TKV_RepairForm", M::Main, X::None, false, Later},
    {87, "TFurMailBoxForm", M::Main, X::None, false, Later},
    {88, "TBQ_plierForm", M::Main, X::None, false, Later},
    {89, "TTalkForm", M::Main, X::None, false, Later},
    {90, "TForageForm", M::Main, X::None, false, Later},
    {91, "TPotentialForm", M::Main, X::None, false, Later},
    {92, "TEmotionForm", M::Main, X::None, false, Later},
    {93, "TChangeCampForm", M::Main, X::None, false, Later},
    {94, "TWaymarkForm", M::Main, X::None, false, Later},
    {95, "TTownmarkForm", M::Main, X::None, false, Later},
    {96, "TPotoBookForm", M::Main, X::None, false, Later},
    {97, "TStructChg_HotKey", M::Main, X::None, false, Later},
    {98, "TShopInfoForm", M::Main, X::None, false, Later},
    {99, "TShopSaleForm", M::Main, X::None, false, Later},
    {100, "TSoldierInfoForm", M::Main, X::None, false, Later},
    {101, "TParkForm", M::Main, X::None, false, Later},
    {102, "TNoticeForm", M::Main, X::None, false, Later},
    {103, "TSendNoticeForm", M::Main, X::None, false, Later},
    {104, "TReadNoticeForm", M::Main, X::None, false, Later},
    {105, "TNoticeBoardForm", M::Main, X::None, false, Later},
    {106, "TOrgNoticeForm", M::Main, X::None, false, Later},
    {107, "TOrgSendNoticeForm", M::Main, X::None, false, Later},
    {108, "TOrgReadNoticeForm", M::Main, X::None, false, Later},
    {109, "TATMDepositForm", M::Main, X::None, false, Later},
    {110, "TATMTransferForm", M::Main, X::None, false, Later},
    {111, "TATMSubForm", M::Main, X::None, false, Later},
    {112, "TMagicMap", M::Main, X::None, false, Later},
    {113, "TExchange", M::Main, X::None, false, Later},
    {114, "TKX_Compute", M::Main, X::None, false, Later},
    {115, "TBq_ComputerForm1", M::Main, X::None, false, Later},
    {116, "TKX_TransmiForm", M::Main, X::None, false, Later},
    {117, "TFNPC_MakeForm", M::Main, X::None, false, Later},
    {118, "TGPSForm", M::Main, X::None, false, Later},
    {119, "TGPS2Form", M::Main, X::None, false, Later},
    {120, "TGlobaForm", M::Main, X::None, false, Later},
    {121, "TSendtoNpcForm", M::Main, X::None, false, Later},
    {122, "TQo_ChangePassWordForm", M::Main, X::None, false, EntryOnly<MakeChangePassWordForm>},
    {123, "TQo_PopInfoForm", M::Main, X::None, false, Later},
    {124, "Tqo_SkillInfoForm", M::Main, X::None, false, Later},
    {125, "TYV_TestForm1", M::Main, X::None, false, Later},
    {126, "TYV_WillCloseForm1", M::Main, X::None, false, EntryOnly<MakeWillCloseForm>},
    {127, "TQo_SendMailForm", M::Main, X::None, false, Later},
    {128, "TQo_ReadMailForm", M::Main, X::FriendMail, false, Later},
    {129, "TQo_ReadMailForm", M::Main, X::OrganisationMail, false, Later},
    {130, "TReadFurMailBoxForm", M::Main, X::None, false, Later},
    {131, "TQD_ICQList", M::Main, X::None, false, Later},
    {132, "TQD_Question", M::Main, X::None, false, Later},
    {133, "TWy_TalkMsgFormPlus_1", M::Main, X::DialogOnlyOff, true, MakeBox<widgets::TWy_TalkMsgFormPlus_1>},
    {134, "TWy_TalkMsgFormPlus_2", M::Main, X::DialogOnlyOff, false, MakeBox<widgets::TWy_TalkMsgFormPlus_2>},
    {135, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {136, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {137, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {138, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {139, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {140, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {141, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {142, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {143, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {144, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {145, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {146, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {147, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {148, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {149, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {150, "TQo_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MessageBox},
    {151, "TQD_ICQFuncJoin", M::Main, X::None, false, Later},
    {152, "TQD_GMForm", M::Object, X::None, false, Later},
    {153, "TQD_Twinkle", M::Main, X::None, false, Later},
    {154, "TFightForm1", M::Main, X::None, false, Later},
    {155, "TZJ_sound_vol_Form", M::Main, X::None, false, MakeVolumeWindow},
    {156, "TQo_TalkMsgFormPlus", M::Main, X::None, false, MessageBox},
    {157, "TAvgMsgForm", M::Main, X::None, false, MakeBox<widgets::TAvgMsgForm>},
    {158, "TZK_TalkMsgFormPlus_1", M::Main, X::None, false, MakeBox<widgets::TZK_TalkMsgFormPlus_1>},
    {159, "TZK_TalkMsgFormPlus_2", M::Main, X::None, false, MakeBox<widgets::TZK_TalkMsgFormPlus_2>},
    {160, "TNB_FNpcTeamMenu", M::Main, X::None, true, Later},
    {161, "TNB_AskTeamMenu", M::Main, X::None, false, Later},
    {162, "TNB_FNpcManageMenu", M::Main, X::None, false, Later},
    {163, "TNB_EditNameMenu", M::Main, X::None, false, Later},
    {164, "TNB_GarrisonMenu", M::Main, X::None, false, Later},
    {165, "TNB_GoFightNpcMenu", M::Main, X::None, false, Later},
    {166, "TNB_RidingMenu", M::Main, X::None, false, Later},
    {167, "TNB_ThingMenu", M::Main, X::None, false, Later},
    {168, "TNB_PoseListMenu", M::Main, X::None, false, Later},
    {169, "TNB_ActionListMenu", M::Main, X::None, false, Later},
    {170, "TNB_FightPlayerMenu", M::Main, X::None, false, Later},
    {171, "TNB_FightEnemyMenu", M::Main, X::None, false, Later},
    {172, "TNB_SystemTeam", M::Main, X::None, false, Later},
    {173, "TNB_SkillListMenu", M::Main, X::None, false, Later},
    {174, "TNB_SoundListMenu", M::Main, X::None, false, Later},
    {175, "TNB_ActPose", M::Main, X::None, false, Later},
    {176, "TNB_TradeMenu", M::Main, X::None, false, Later},
    {177, "TVX_UtensilStallForm", M::Main, X::None, false, Later},
    {178, "TNB_TradeFNpcMenu", M::Main, X::None, false, Later},
    {179, "TNB_MoneyMenu", M::Main, X::None, false, Later},
    {180, "TNB_BeeMenu", M::Main, X::None, false, Later},
    {181, "TNB_WareMenu", M::Main, X::None, false, Later},
    {182, "TNB_ThrowMoenyMenu", M::Main, X::None, true, Later},
    {183, "TSendSoldierMenu", M::Main, X::None, false, Later},
    {184, "TNB_ThrowThingNumMenu", M::Main, X::None, false, Later},
    {185, "TNB_VenderMenu", M::Main, X::None, false, Later},
    {186, "TNB_BuyVenderMenu", M::Main, X::None, false, Later},
    {187, "TNB_InviteTeamMenu", M::Main, X::None, false, Later},
    {188, "TNB_SaleMenu", M::Main, X::None, false, Later},
    {189, "TNB_SaleNetMenu", M::Main, X::None, false, Later},
    {190, "TPF_LoadingForm", M::Main, X::None, false, Later},
    {191, "TPF_Stage_DupSubForm", M::Main, X::None, false, Later},
    {192, "TPF_Stage_Info_BattleSubForm", M::Main, X::None, false, Later},
    {193, "TPF_StageForm", M::Main, X::None, false, Later},
    {194, "TPF_Stage_MissionSubForm", M::Main, X::None, false, Later},
    {195, "TPF_Stage_Info_TeleportSubForm", M::Main, X::None, false, Later},
    {196, "TPF_MenuForm", M::Main, X::None, false, Later},
    {197, "TPF_HelpModeForm", M::Main, X::None, false, Later},
    {198, "TLeaveCGForm", M::Main, X::None, false, Later},
    {199, "TPF_StageForm", M::Main, X::None, false, Later},
    {200, "TQK_Top100Form", M::Main, X::None, false, Later},
    {201, "TQK_Top100Form_IV", M::Main, X::None, false, Later},
    {202, "TMusicCenter", M::Main, X::None, false, Later},
    {203, "TNB_TeamManage", M::Object, X::None, false, Later},
    {204, "TFNpcManage", M::Object, X::None, false, Later},
    {205, "TYV_DebugMenu", M::Main, X::None, false, Later},
    {206, "TQo_SelectServer", M::Main, X::None, false, EntryOnly<MakeSelectServer>},
    {207, "TQo_IDPassored", M::Main, X::None, false, EntryOnly<MakeIDPassored>},
    {208, "TQo_SelectCharacter", M::Main, X::None, false, EntryOnly<MakeSelectCharacter>},
    {209, "TNB_DebugGetItem", M::Main, X::None, false, Later},
    {210, "TINNFNpcForm", M::Main, X::None, true, Later},
    {211, "TINNAskForm", M::Main, X::None, false, Later},
    {212, "TINNAnsForm", M::Main, X::None, false, Later},
    {213, "TThingSaleForm", M::Main, X::None, false, Later},
    {214, "TThingSaleQForm", M::Main, X::None, false, Later},
    {215, "Txw_TaskView", M::Main, X::None, false, Later},
    {216, "Txw_GetTask", M::Main, X::None, false, Later},
    {217, "Txw_MixItem", M::Main, X::None, false, Later},
    {218, "Txw_OnLineTip", M::Main, X::None, false, Later},
    {219, "Txw_Charge", M::Main, X::None, false, Later},
    {220, "Twv_Agree", M::Main, X::None, false, MakeAgreeWindow},
    {221, "TVH_SendLoverForm", M::Main, X::None, true, Later},
    {222, "TVH_AttrRegressForm", M::Main, X::None, false, Later},
    {223, "TVH_LeaveWordForm", M::Main, X::None, false, Later},
    {224, "TVH_AnnounceForm", M::Main, X::None, false, Later},
    {225, "TVH_ChartOrderForm", M::Main, X::None, false, Later},
    {226, "TMoneyAccountForm", M::Main, X::None, false, Later},
    {227, "TGoldForm", M::Main, X::None, false, Later},
    {228, "TMissionForm", M::Main, X::None, false, Later},
    {229, "TThingBuyQForm", M::Main, X::None, false, Later},
    {230, "TInterForm", M::Main, X::None, false, Later},
    {231, "TVH_GamePlatform", M::Main, X::None, false, Later},
    {232, "TVH_GamePopupMenu", M::Main, X::None, false, Later},
    {233, "TVH_GameSystem", M::Main, X::None, false, Later},
    {234, "TQD_ICQSystem", M::Main, X::None, false, Later},
    {235, "TVH_GameFight", M::Main, X::None, false, Later},
    {236, "TQo_MoralForm", M::Main, X::None, true, Later},
    {237, "TQo_SkillTreeForm", M::Main, X::None, false, Later},
    {238, "TQo_NPCSkillTreeForm", M::Main, X::None, false, Later},
    {239, "TQo_NPCSkillForm", M::Main, X::None, false, Later},
    {240, "TQo_StatusInfoForm", M::Main, X::None, false, Later},
    {241, "TQo_EquipForm2", M::Main, X::None, false, Later},
    {242, "TWV_PopHumanInfoForm", M::Main, X::None, true, Later},
    {243, "KP_PetStatusForm", M::Main, X::None, false, Later},
    {244, "TFieldPetMoveWay", M::Main, X::None, false, Later},
    {245, "TFieldPlayerMoveWay", M::Main, X::None, false, Later},
    {246, "TBattlePetStatusForm", M::Main, X::None, false, Later},
    {247, "TBattleHelpStatusForm", M::Main, X::None, false, Later},
    {248, "TQo_EmotiomForm", M::Main, X::None, false, Later},
    {249, "TQo_MainStatus", M::Main, X::None, false, Later},
    {250, "TWY_CreateCharacter", M::Main, X::None, false, EntryOnly<MakeCreateCharacter>},
    {251, "TWy_InputPwAndDarkPw", M::Main, X::None, false, EntryOnly<MakeInputPwAndDarkPw>},
    {252, "TWy_CompoundForm", M::Main, X::None, false, Later},
    {253, "TWY_BattleMainForm", M::Main, X::None, false, Later},
    {254, "TWy_BattleSkillForm", M::Main, X::None, false, Later},
    {255, "TWY_MainBtnForm", M::Main, X::None, false, Later},
    {256, "TWY_FuncBtnForm", M::Main, X::None, false, Later},
    {257, "TWy_TradeItemForm", M::Main, X::None, false, Later},
    {258, "TWy_NpcStoreForm", M::Main, X::None, false, Later},
    {259, "TEightTwelveForm", M::Main, X::None, false, Later},
    {260, "TDupMisForm", M::Main, X::None, false, Later},
    {261, "TCreateDupMisForm", M::Main, X::None, false, Later},
    {262, "TDupDetailForm", M::Main, X::None, false, Later},
    {263, "TEnterDupMsgForm", M::Main, X::None, false, Later},
    {264, "TWy_TradeUtensilForm", M::Main, X::None, false, Later},
    {265, "TWy_SaleToNpcForm", M::Main, X::None, false, Later},
    {266, "TWy_MakeThingForm", M::Main, X::None, false, Later},
    {267, "TMakeStructForm", M::Main, X::None, false, Later},
    {268, "TVillageInfoForm", M::Main, X::None, false, Later},
    {269, "TSelectedStructForm", M::Main, X::None, false, Later},
    {270, "TStructProduceForm", M::Main, X::None, false, Later},
    {271, "TStructBottomForm", M::Main, X::None, false, Later},
    {272, "TStructChgForm", M::Main, X::None, false, Later},
    {273, "TStructChgInfo", M::Main, X::None, false, Later},
    {274, "TMakeSoldierForm", M::Main, X::None, false, Later},
    {275, "TfirstBookForm", M::Main, X::None, false, Later},
    {276, "TSimulateForm", M::Main, X::None, false, Later},
    {277, "TBeerForm", M::Main, X::None, false, Later},
    {278, "TPiggyForm", M::Main, X::None, false, Later},
    {279, "TSkillTreeForm", M::Main, X::None, false, Later},
    {280, "TSkillTreeViewForm", M::Main, X::None, false, Later},
    {281, "TSkillStudyForm", M::Main, X::None, false, Later},
    {282, "TSkillNpcStudyForm", M::Main, X::None, false, Later},
    {283, "TPurseForm", M::Main, X::None, false, Later},
    {284, "TSceBookForm", M::Main, X::None, false, Later},
    {285, "TWy_MakeThingInfoForm", M::Main, X::None, false, Later},
    {286, "TWy_SkillForm", M::Main, X::None, false, Later},
    {287, "TWy_SkillRecordForm", M::Main, X::None, false, Later},
    {288, "TWy_ItemStallForm", M::Main, X::None, false, Later},
    {289, "TWy_BuyItemStallForm", M::Main, X::None, false, Later},
    {290, "TWy_InnForm", M::Main, X::None, false, Later},
    {291, "TWy_MiniGameDebugForm", M::Main, X::None, false, Later},
    {292, "TWy_GarageForm", M::Main, X::None, false, Later},
    {293, "TWy_HomeAdornForm", M::Main, X::None, false, Later},
    {294, "TWy_RebornForm", M::Main, X::None, false, Later},
    {295, "TWy_LiveSkillForm", M::Main, X::None, false, Later},
    {296, "TWy_MiniThingGridForm", M::Main, X::None, false, Later},
    {297, "TWy_ThingGrid25Form", M::Main, X::None, false, Later},
    {298, "TWy_RetainFurForm", M::Main, X::None, false, Later},
    {299, "TObtItemForm", M::Main, X::None, false, Later},
    {300, "TEnhanceEquipForm", M::Main, X::None, false, Later},
    {301, "TWy_IdAndPwForm", M::Main, X::None, false, Later},
    {302, "TVX_BuyPetSallForm", M::Main, X::None, false, Later},
    {303, "TQo_InputBar", M::Main, X::None, false, Later},
    {304, "TQo_HotKeyForm", M::Main, X::None, false, Later},
    {305, "TTalkMsgForm", M::Main, X::None, false, Later},
    {306, "TNB_OptionForm", M::Main, X::None, false, Later},
    {307, "TWV_ChannelForm", M::Main, X::None, false, Later},
    {308, "TWV_OfficerView", M::Main, X::None, false, Later},
    {309, "Tqo_MapFrame", M::Main, X::None, false, Later},
    {310, "Tqo_MapFrame", M::Main, X::TopEdge, false, Later},
    {311, "TQo_ArmyForm", M::Main, X::None, false, Later},
    {312, "TQo_ArmyCommand", M::Main, X::None, false, Later},
    {313, "TQo_ArmyList", M::Main, X::None, false, Later},
    {314, "TQo_ArmyCreateForm", M::Main, X::None, false, Later},
    {315, "TQo_ArmyRecruit", M::Main, X::None, false, Later},
    {316, "TQo_ArmyWeaponInfo", M::Main, X::None, false, Later},
    {317, "TQo_ChangeDeclareForm", M::Main, X::None, false, Later},
    {318, "TQo_ArmyDuty", M::Main, X::None, false, Later},
    {319, "TQo_DonateForm", M::Main, X::None, false, Later},
    {320, "TQo_ArmyWeaponBank", M::Main, X::None, false, Later},
    {321, "TQo_AllyListForm", M::Main, X::None, false, Later},
    {322, "Thairdye_Form1", M::Main, X::None, false, Later},
    {323, "TGX_partnerInfoForm", M::Main, X::None, false, Later},
    {324, "TGX_ShiBaDouHelp", M::Main, X::None, false, Later},
    {325, "TStakesMoeny", M::Main, X::None, false, Later},
    {326, "TShiBaDoMain", M::Main, X::None, false, Later},
    {327, "TGX_LottoHelp", M::Main, X::None, false, Later},
    {328, "TLottoMain", M::Main, X::None, false, Later},
    {329, "TLottoMachineMain", M::Main, X::None, false, Later},
    {330, "TQo_WeddingFriendList", M::Main, X::None, false, Later},
    {331, "TQo_CoupleList", M::Main, X::None, false, Later},
    {332, "TQo_CashGiftForm", M::Main, X::None, false, Later},
    {333, "TQo_BlockMsgList", M::Main, X::None, false, Later},
    {334, "TQo_NPCUpgradeForm", M::Main, X::None, false, Later},
    {335, "TQo_Invatation", M::Main, X::None, false, Later},
    {336, "TQo_CloudManage", M::Object, X::None, false, MakeCloudManage},
    {337, "TWY_BackGround", M::Main, X::None, false, Later},
    {338, "TWY_BiDaXiaoHelp", M::Main, X::None, false, Later},
    {339, "TWY_Bet", M::Main, X::None, false, Later},
    {340, "TWY_ZMChessBackGrd", M::Main, X::None, false, Later},
    {341, "TWY_ZMChessResult", M::Main, X::None, false, Later},
    {342, "TWY_ZMChessWait", M::Main, X::None, false, Later},
    {343, "TWY_SGHelp", M::Main, X::None, false, Later},
    {344, "TWY_GalaxyRankForm", M::Main, X::None, false, Later},
    {345, "TWY_FurAdjust", M::Main, X::None, false, Later},
    {346, "KP_GameExplain", M::Main, X::None, false, Later},
    {347, "TTrunEggForm", M::Main, X::None, false, Later},
    {348, "KP_TTrafficMenu", M::Main, X::None, false, Later},
    {349, "KP_TMiniMapForm", M::NotInShortMemory, X::None, false, Later},
    {350, "KP_TMiniMapForm_World", M::NotInShortMemory, X::None, false, Later},
    {351, "TQo_HInputDevice", M::Object, X::ChatInputDevice, false, Later},
    {352, "TQo_UIHandler", M::Object, X::ChatUIHandler, false, Later},
    {353, "ThjTalkMsgForm", M::Side, X::None, false, Later},
    {354, "THJ_InputBar", M::Side, X::None, false, Later},
    {355, "TTalkForm", M::Side, X::None, false, Later},
    {356, "TPlayerRBForm", M::Side, X::None, false, Later},
    {357, "THJ_TalkMsgFormPlus", M::Main, X::DialogOnlyOff, false, MakeBox<widgets::THJ_TalkMsgFormPlus>},
    {358, "THJ_TalkMsgFormPlus_2", M::Main, X::DialogOnlyOff, false, MakeBox<widgets::THJ_TalkMsgFormPlus_2>},
    {359, "THJ_BattleJudgeCdnForm", M::Main, X::None, false, Later},
    {360, "TVillageStrategicMap", M::Main, X::None, false, Later},
    {361, "THJ_BattleResultForm", M::Main, X::None, false, Later},
    {362, "THJ_BattleHeadForm", M::Main, X::None, false, Later},
    {363, "THJ_TeamForm", M::Main, X::None, false, Later},
    {364, "THJ_SoldierRetreatBtnAry", M::Main, X::None, false, Later},
    {365, "THJ_ShoppingGiftForm", M::Main, X::None, false, Later},
    {366, "THJ_ActivityForm", M::Main, X::None, false, Later},
    {367, "THJ_ForumForm", M::Main, X::None, false, Later},
    {368, "TBluePrintForm", M::Main, X::None, false, Later},
    {369, "THJ_CBAccChangePass", M::Main, X::None, false, EntryOnly<MakeCBAccChangePass>},
    {370, "THJ_MissionList", M::Main, X::None, false, Later},
    {371, "TGetUrl", M::Object, X::None, false, MakeGetUrl},
    {372, "THJ_MissonSubInfo", M::Main, X::None, false, Later},
    {373, "THJ_ActivitySubInfo", M::Main, X::None, false, Later},
    {374, "THJ_ShoppingCountForm", M::Main, X::None, false, Later},
    {375, "THJ_StrategyForm", M::Main, X::None, false, Later},
    {376, "TPhoneLockForm", M::Main, X::None, false, EntryOnly<MakePhoneLockForm>},
    {377, "KP_NoteBook", M::Main, X::None, false, Later},
    {378, "KP_StarSysExit", M::Main, X::None, false, Later},
}};

namespace {

// One pass of the set-up. It keeps nothing of what it makes: the results go into the caller's
// TWindowSetup through two references, so the parts finished before a fault are still there after
// this object has gone.
class TSetUpRun {
 public:
  explicit TSetUpRun(TWindowSetup& Setup) : s_(Setup), w_(Setup.Windows) {}

  // The step that was running when a fault left Run.
  const char* CurrentStep() const { return current_; }

  // The order carries dependencies: a step may use what the ones before it left in Setup. An
  // exception leaves at once, later steps do not run, and nothing already made is undone here.
  void Run() {
    // Comes first because the start-up sprite step passes Content.ContentLevel on to Sprites.Load;
    // before the probe that value is 0, which stands for no level.
    Step("content level", [&] { CheckContentLevel(s_.Files, s_.Content); });
    Progress();
    // Must come before the steps that ask Pictures for something, such as the number sprites, the
    // cell outlines and the element icons.
    Step("picture packs", [&] { RegisterPicturePacks(s_.Pictures, s_.MemoryMode, s_.Progress); });
    Progress();
    Step("window manager", [&] {
      // The handler is given a raw pointer to the input device, so the device has to be made
      // first. Both must exist before the skin step, which registers the first window through
      // UIHandler.
      w_.InputDevice = std::make_unique<widgets::TQo_HInputDevice>();
      w_.UIHandler = std::make_unique<widgets::TQo_UIHandler>(w_.InputDevice.get());
    });
    Step("skin", [&] { MakeSkinWindow(); });
    Step("window list", [&] {
      // The two link calls look windows up by entry and skip those they do not find, so if they
      // ran before the list they would quietly link nothing. A fault in either is reported under
      // the name "window list".
      MakeWindowList();
      LinkNoticeBox();
      LinkStoryBoxes();
    });
    Step("managers", [&] {
      base::Service<TWindowSetupServices>().CreatePeopleManagers();
      base::Service<TWindowSetupServices>().CreateEquipManager();
    });
    Progress();
    Step("number styles", [&] {
      w_.Numbers = std::make_unique<media::TDrawNumber>(s_.Pictures);
      w_.Numbers->LoadNumberSprites();
      w_.Numbers->LoadWordSprites();
      // Part of this step, so a fault while making the cursor is reported as "number styles".
      base::Service<TWindowSetupServices>().CreateCursor();
    });
    Step("start-up sprite sets", [&] { LoadStartSprites(s_.Sprites, s_.Files, s_.Content, s_.Progress); });
    Step("spare persons", [&] { base::Service<TWindowSetupServices>().CreateSparePersons(); });
    Step("cell outlines", [&] { FindGridPictures(); });
    Step("element icons", [&] { FindElementIcons(); });
    Step("spare item grid", [&] { base::Service<TWindowSetupServices>().CreateSpareItemGrid(); });
    // Set before the last step, so a fault in the close command gives a result with Loaded true
    // and a filled Fault at once; callers should read the two separately.
    s_.WindowsLoaded = 1;
    Step("close command", [&] { base::Service<TWindowSetupServices>().EnableCloseCommand(); });
  }

 private:
  // The callback is optional. In a full run this is called ten times: three times by Run and once
  // before each of the seven rows with ProgressBefore set (133, 160, 182, 210, 221, 236 and 242).
  // The picture pack and sprite set steps hand on s_.Progress itself instead of coming through
  // here.
  void Progress() {
    if (s_.Progress) s_.Progress();
  }

  template <class Fn>
  void Step(const char* Name, Fn&& Body) {
    // Written before the body runs and not cleared after it, so when Body throws the name is still
    // that of the failing step. An exception from a Progress call between two steps is reported
    // under the step before it. The names are string literals, so keeping the bare pointer is
    // enough.
    current_ = Name;
    Body();
  }

  void MakeSkinWindow() {
    // Goes straight to the row's own maker: neither LaterMaker nor MakeEntry takes part, so the
    // window's Name is not set here and it does not appear in Windows.
    w_.SkinWindow = kSkinWindowEntry.Make(kSkinWindowEntry, context_);
    w_.UIHandler->Register(w_.SkinWindow);
    if (auto* skins = dynamic_cast<widgets::TQo_SkinSelectForm*>(w_.SkinWindow))
      skins->SetUp(s_.Files, kSkinListPath, kSelectedSkinFolder);
  }

  void MakeWindowList() {
    for (const TWindowEntry& entry : kWindowList) {
      if (entry.ProgressBefore) Progress();
      MakeEntry(entry);
      // Compares the row number, not a count of finished rows, and matches at most once, since the
      // numbers in the list are unique. The server selection can thus be shown while later rows
      // are still to be made. Its own row must come before this point; if the slot is empty, the
      // call is left out.
      if (entry.Number == kShowServerListAfter) {
        if (widgets::TQo_GrBasic* servers = w_.Windows[kServerSelectionEntry])
          base::Service<TWindowSetupServices>().ShowServerSelection(*servers);
      }
    }
  }

  void MakeEntry(const TWindowEntry& entry) {
    // Rows 351 and 352 are also marked Object, so both extras are tested ahead of that mark;
    // otherwise they would end as ordinary entries in Objects and the chat pair would stay empty.
    if (entry.Extra == X::ChatInputDevice) {
      w_.ChatInputDevice = std::make_unique<widgets::TQo_HInputDevice>();
      return;
    }
    if (entry.Extra == X::ChatUIHandler) {
      // Takes the pointer of the device made by row 351, so that row has to come first. This
      // handler in turn must exist before rows 353 to 356, which are registered with it.
      w_.ChatUIHandler = std::make_unique<widgets::TQo_UIHandler>(w_.ChatInputDevice.get(), true);
      return;
    }
    if (entry.Mark == M::Object) {
      // An Object row never gets as far as the window code: it is not registered, and makers set
      // with SetLaterMaker are not looked up for it. A row without an object maker fills its slot
      // with a placeholder object, so a cast to a real class gives null for it.
      if (entry.Make.Object)
        w_.Objects[entry.Number] = entry.Make.Object(entry, context_);
      else
        w_.Objects[entry.Number] = std::make_unique<TPlaceholderObject>(entry.ClassName);
      return;
    }
    // Skips rows 349 and 350 in short memory. Their slots in Windows are not written, so code that
    // reads them has to expect no window.
    if (entry.Mark == M::NotInShortMemory && s_.MemoryMode == kWindowSetupShortMemory) return;
    // Owned here until its manager takes it, so a fault in between frees it.
    const TWindowMaker later = LaterMaker(entry.Number);
    std::unique_ptr<widgets::TQo_GrBasic> made(later ? later(entry, context_) : entry.Make(entry, context_));
    // Named by class, so the stacking order reads like the list.
    made->Name = std::string(entry.ClassName);
    // This extra is applied before the window is registered, the others after. A placeholder keeps
    // the difference visible, since it notes with each extra whether its handler was set.
    if (entry.Extra == X::DialogOnlyOff) ApplyExtra(entry, *made);
    // Side rows, 353 to 356, go to the chat handler; the other window rows, those marked
    // NotInShortMemory included, go to the main one.
    widgets::TQo_UIHandler& handler = entry.Mark == M::Side ? *w_.ChatUIHandler : *w_.UIHandler;
    // Ownership is given up just before Register, and Windows then keeps a plain pointer for
    // finding the window by number; it must not be used to delete the window.
    widgets::TQo_GrBasic* window = made.release();
    handler.Register(window);
    w_.Windows[entry.Number] = window;
    if (entry.Extra != X::None && entry.Extra != X::DialogOnlyOff) ApplyExtra(entry, *window);
  }

  // The extra set-up of an entry. A placeholder only notes it; the class that
  // replaces it gets its own call here.
  static void ApplyExtra(const TWindowEntry& entry, widgets::TQo_GrBasic& window) {
    if (auto* placeholder = dynamic_cast<TPlaceholderWindow*>(&window)) {
      // The note is a pair: the extra, and whether a handler was set by then. Returning here
      // leaves the placeholder's own values, such as Y, untouched.
      placeholder->Applied.push_back({entry.Extra, placeholder->Handler != nullptr});
      return;
    }
    if (entry.Extra == X::DialogOnlyOff) {
      // Rows 133 to 150, 357 and 358 carry this extra. The cast lets a window of another class
      // pass unchanged, for instance one from an installed maker.
      if (auto* box = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(&window)) box->SetDialogOnly(0);
    }
    // Moves the second of the two map frames, row 310, to the top; row 309 has the same class and
    // carries no extra, so its place is not touched here.
    if (entry.Extra == X::TopEdge) window.Y = 0;
  }

  // The talk box dresses its dialogues by the message skin; the notice box
  // sits under it while it is shown.
  void LinkNoticeBox() {
    // One chained assignment sets both flags to 1. The pointer is tested first, and without a talk
    // box nothing is set.
    if (widgets::TQo_TalkMsgFormPlus* talk = w_.TalkBox()) talk->IsTalkBox = talk->SmallFigureOnly = 1;
    if (auto* notice = dynamic_cast<widgets::TWy_TalkMsgFormPlus_1*>(w_.NoticeBox())) notice->TalkBox = w_.TalkBox();
  }

  // The cut-scene box takes the talk box's message skin; the story boxes leave
  // the main-screen windows hidden while the cut-scene box talks.
  void LinkStoryBoxes() {
    // Cast once and used for three links: the cut-scene box's own and those of the two story
    // boxes. When the entry holds another class, cut is null, and the story boxes are still
    // visited and given null.
    auto* cut = dynamic_cast<widgets::TAvgMsgForm*>(w_.CutSceneBox());
    if (cut) cut->TalkBox = w_.TalkBox();
    for (int16_t entry : {kStoryChoiceBoxEntry, kStoryBoxEntry})
      if (auto* story = dynamic_cast<widgets::THJ_TalkMsgFormPlus*>(w_.Windows[entry])) story->CutSceneBox = cut;
  }

  void FindGridPictures() { items::GridPictures().Load(s_.Pictures); }

  void FindElementIcons() {
    // Looks up nine picture indexes by name, one for each element from 0 to 8, and keeps them
    // under the element's number. For n = 3 the name asked for is "Icon_Element_3_1".
    for (int32_t n = 0; n <= 8; ++n) w_.ElementIcons[n] = s_.Pictures.GetPicIndex(ElementIconName(n));
  }

  TWindowSetup& s_;
  TGameWindows& w_;
  // Members are initialised in the order they are declared, so this must stay below s_, which it
  // reads.
  TMakerContext context_{s_.Files, &s_.Pictures};
  const char* current_ = "";
};

}  // namespace

// Call it before RunWindowSetup, since a run makes each row once and does not come back to the
// table. A second call for the same number replaces the first, a null Maker brings back the row's
// own, and a number out of range is ignored without notice.
void SetLaterMaker(int16_t Number, TWindowMaker Maker) {
  if (Number >= 1 && static_cast<std::size_t>(Number) <= kWindowEntryCount)
    LaterMakers()[static_cast<std::size_t>(Number)] = Maker;
}

std::string ElementIconName(int32_t Element) { return "Icon_Element_" + std::to_string(Element) + "_1"; }

// Turns an exception thrown by a step into a result, so the caller has to look at Fault and not
// wait for a throw. What the run made before a fault stays in Setup.
TWindowSetupResult RunWindowSetup(TWindowSetup& Setup) {
  TSetUpRun run(Setup);
  TWindowSetupResult result;
  try {
    run.Run();
  } catch (const std::exception& e) {
    // Joins step and reason: an exception saying "no file" in the picture pack step gives "picture
    // packs: no file".
    result.Fault = std::string(run.CurrentStep()) + ": " + e.what();
  } catch (...) {
    result.Fault = std::string(run.CurrentStep()) + ": unknown fault";
  }
  // Read from Setup and not worked out from Fault, because a fault in the close command step
  // leaves the windows loaded.
  result.Loaded = Setup.WindowsLoaded != 0;
  if (!result.Fault.empty()) platform::LogError("window set-up stopped at " + result.Fault);
  return result;
}

}  // namespace shell
