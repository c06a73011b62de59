/*
 * Builds the main form, connects it to the frame loop and takes it down again. FormCreate runs
 * CreateBody, a fixed sequence from folders and display mode over sound, pictures and the creation
 * table to the windows and the frame handlers, where later stages use the objects of earlier ones.
 * A progress mark moves along with it and names the stage reached when an exception ends the
 * start-up. After that the loop calls back into the form for frames and messages, and the
 * destructor releases things in an order that keeps borrowed pointers valid. The seam methods at
 * the top let other modules ask for or change the form's state without knowing the form. Pictures
 * and font draw into the loop's back buffer, so TargetBackBuffer must run again whenever that
 * buffer may have changed.
 */
#include "shell/frame/main_form.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "actors/dress/worn_equip.h"
#include "actors/hum_manage.h"
#include "actors/messages/actor_messages.h"
#include "actors/messages/person_messages.h"
#include "actors/messages/player_updates.h"
#include "actors/messages/world_notices.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/time_utils.h"
#include "base/user_settings.h"
#include "chat/chat_calls.h"
#include "gamedb/rules/game_utils.h"
#include "gamedb/rules/rule_predicates.h"
#include "hud/main_screen/main_panels.h"
#include "hud/system/connect_file.h"
#include "media/effects/check_bmp.h"
#include "media/frame/frame_loop.h"
#include "media/pictures/database/picture_loading.h"
#include "media/pictures/database/picture_log.h"
#include "media/raster/still_blit.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "media/text/text_writer.h"
#include "navigation/navigation_seams.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/play_messages.h"
#include "net/messages/road/road_messages.h"
#include "net/messages/scene/npc_state_messages.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/partners/partner_recall.h"
#include "player/player.h"
#include "player/values/gold_marks.h"
#include "player/values/state_records.h"
#include "player/walks/server_moves.h"
#include "seams/shell.h"
#include "shell/connection/exit_window.h"
#include "shell/frame/form_sprite_world.h"
#include "shell/frame/frame_stats.h"
#include "shell/frame/screen_size.h"
#include "shell/frame/screenshot.h"
#include "shell/frame/word_filter.h"
#include "shell/login/login_form.h"
#include "shell/login/login_hosts.h"
#include "shell/login/login_wiring.h"
#include "shell/login/server_list.h"
#include "shell/login/server_select_form.h"
#include "shell/roles/role_select_form.h"
#include "shell/sound/form_sound.h"
#include "shell/web/forum_service.h"
#include "tools/tools_seams.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/story_boxes.h"
#include "widgets/widget_state.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace shell {

namespace {

// The window list's numbers of each class, in the list's order, found once:
// some ask whether a class's window is shown every frame.
const std::vector<int16_t>& WindowNumbersOf(std::string_view className) {
  // Built on the first call and kept. The keys only view the class names, so the names in the
  // window list must stay alive as long as the program asks. Numbers of one class keep the list's
  // order, because they are appended while walking it.
  static const std::unordered_map<std::string_view, std::vector<int16_t>> byClass = [] {
    std::unordered_map<std::string_view, std::vector<int16_t>> found;
    for (const TWindowEntry& entry : kWindowList) found[entry.ClassName].push_back(entry.Number);
    return found;
  }();
  // A class without an entry gets this one shared empty list. The function returns a reference, so
  // the list has to be static, and callers can loop over the result without a test.
  static const std::vector<int16_t> none;
  const auto it = byClass.find(className);
  return it == byClass.end() ? none : it->second;
}

// Turns each entry of the call and query lists into its name as text. FrameCallName and
// FrameQueryName use the enum value as the index, so the enums must keep the order of these lists.
#define SHELL_NAME_ENTRY(name) #name,
constexpr const char* kFrameCallNames[] = {FRAME_CALLS(SHELL_NAME_ENTRY)};
constexpr const char* kFrameQueryNames[] = {FRAME_QUERIES(SHELL_NAME_ENTRY)};
#undef SHELL_NAME_ENTRY

// Skin files of earlier versions that the program removes when it finds them.
constexpr const char* kObsoleteSkinFiles[] = {
    "Menu\\Skins\\default\\Form_Team_2.bmp",
    "Menu\\Skins\\default\\btn_Action_16.bmp",
    "Menu\\Skins\\default\\Form_RoleStatus_1.bmp",
    "Menu\\Skins\\default\\Form_RoleStatus_2.bmp",
    "Menu\\Skins\\default\\Form_RoleStatus_3.bmp",
    "Menu\\Skins\\default\\Form_RoleStatus_4.bmp",
    "Menu\\Skins\\white\\potobook.jpg",
    "Menu\\Skins\\white\\potobook.bmp",
    "Menu\\Skins\\default\\Icon_ThingStall_L_4.BMP",
    "Menu\\Skins\\default\\Icon_ThingStall_R_4.BMP",
    "Menu\\Skins\\default\\Icon_ThingStall_L_5.BMP",
    "Menu\\Skins\\default\\Icon_ThingStall_R_5.BMP",
};

// Budgets the main form gives the picture database.
constexpr int32_t kSurfaceBudgetMinimum = 1638400;
constexpr int32_t kPictureCacheBudget = 15728640;
// Rows of the screen width, room for the largest screen twice over.
constexpr size_t kRippleBufferBytes = 3145728;

constexpr const char* kLoadingPictures[] = {"Anim_load0", "LoadingPic", "LoadingBarF", "LoadingBarB"};
constexpr const char* kMiniMapPictures[] = {"MiniMap_1", "MiniMap_2", "MiniMap_3", "MiniMap_4"};
constexpr const char* kVoicePacks[] = {"voice\\odd.dat",   "voice\\odd_a01.dat",   "voice\\odd_a02.dat",
                                       "voice\\Voice.dat", "voice\\Voice_a01.dat", "voice\\Voice_a02.dat"};

// The window's frame around the surface.
constexpr int32_t kFrameHeight = 25;

// Item sub-codes of the two leaving notices.
constexpr uint8_t kLeaveNotice1 = 52;
constexpr uint8_t kLeaveNotice2 = 54;
// Send attempts the leaving notices get before the socket closes.
constexpr int kLeavingSendAttempts = 16;

// The folders the program writes into; a failure here is not fatal.
void MakeProgramFolders(platform::FileSystem& files) {
  // The existence test keeps a later start from trying to make a folder that is already there. A
  // folder that can't be made is logged and the loop goes on to the next one.
  for (const char* folder : {"\\Photo", "\\User", "\\Mp3s"}) {
    if (!files.DirExists(folder) && !files.MakeDir(folder))
      platform::LogWarning(std::string("could not make the folder ") + folder);
  }
}

}  // namespace

// The index is not checked: the value must be one of the list's own calls, and likewise for
// queries below.
const char* FrameCallName(TFrameCall call) { return kFrameCallNames[static_cast<size_t>(call)]; }
const char* FrameQueryName(TFrameQuery query) { return kFrameQueryNames[static_cast<size_t>(query)]; }

net::ControlFields* TMainFormSeam::Control() { return &form_.Ctrl(); }
bool TMainFormSeam::RoleEntered() { return form_.Ctrl().RoleEntered != 0; }
bool TMainFormSeam::InWorld() { return form_.Ctrl().InWorld != 0; }
bool TMainFormSeam::ReceiveHeld() { return form_.Ctrl().RecvHold != 0; }
uint8_t TMainFormSeam::ControlState() { return form_.Ctrl().SceneState; }

// Set by the server's completed scene entry (5/4), cleared when a scene
// change starts.
bool TMainFormSeam::SceneReady() {
  const actors::THumManage* people = actors::HumManage();
  // Without a people manager there is nothing to wait for, so the scene counts as ready.
  return !people || people->ShowActors != 0;
}
bool TMainFormSeam::DrawingSuspended() { return form_.FrozenScreen != 0; }
void TMainFormSeam::ClearDrawingSuspended() { form_.FrozenScreen = 0; }
// While no debug panel exists the small map counts as checked; the panel's switch can turn it off
// only once CreateDebugPanel has made it.
bool TMainFormSeam::SmallMapChecked() { return !form_.DebugPanel || form_.DebugPanel->Switches.ChkSmallMap; }
uint8_t TMainFormSeam::PointerMode() { return form_.Input.PointerMode; }
bool TMainFormSeam::HoldWalk() { return form_.MouseInfo().Walk.ButtonHeld != 0; }
// Puts the click arrow where the pointer is now, in world pixels: the pointer's screen position
// plus the view's origin. With the pointer at 400, 300 and the view starting at 1000, 500 the
// target is 1400, 800. The arrow starts again at frame 1 even if it was already showing.
void TMainFormSeam::RestartClickArrow() {
  const TPoint view = form_.World().ViewOrigin();
  TInputFields& in = form_.Input;
  in.ClickArrowShown = true;
  in.ClickTargetX = form_.InputDevice().MouseX + view.X;
  in.ClickTargetY = form_.InputDevice().MouseY + view.Y;
  in.ArrowFrame = 1;
}
double TMainFormSeam::WalkPressTime() { return form_.Input.WalkPressTime; }
bool TMainFormSeam::HoldCursorShown() { return form_.Input.HoldCursorShown; }
void TMainFormSeam::SetHoldCursorShown() { form_.Input.HoldCursorShown = true; }
void TMainFormSeam::SetupMouse(uint8_t mode) { form_.SetupMouse(mode); }
bool TMainFormSeam::WindowShown(std::string_view className) {
  // A class can have several windows in the list, and one visible window is enough. The window
  // table is indexed by the list's numbers and may hold null where no window was made, hence the
  // pointer test before Visible.
  for (const int16_t number : WindowNumbersOf(className))
    if (const widgets::TQo_GrBasic* window = form_.Windows().Windows[static_cast<size_t>(number)];
        window && window->Visible)
      return true;
  return false;
}
bool TMainFormSeam::DialogueBoxShown() {
  // The box family's entries, found once: the check runs every frame.
  static const std::vector<int16_t> boxes = [] {
    // The class name has to match exactly: a box whose entry carries another class name is not
    // counted, even if its type derives from one of these.
    std::vector<int16_t> found;
    for (const TWindowEntry& entry : kWindowList)
      for (std::string_view name :
           {"TQo_TalkMsgFormPlus", "TAvgMsgForm", "TZK_TalkMsgFormPlus_1", "TZK_TalkMsgFormPlus_2"})
        if (entry.ClassName == name) found.push_back(entry.Number);
    return found;
  }();
  for (const int16_t number : boxes)
    if (const widgets::TQo_GrBasic* box = form_.Windows().Windows[static_cast<size_t>(number)]; box && box->Visible)
      return true;
  return false;
}
// Windows that are already hidden are left alone, so Hide does not run a second time for them.
// ShowWindow below makes no such test and calls Show on visible windows too.
void TMainFormSeam::HideWindow(std::string_view className) {
  for (widgets::TQo_GrBasic* window : form_.WindowsOf(className))
    if (window->Visible) window->Hide();
}
void TMainFormSeam::ShowWindow(std::string_view className) {
  for (widgets::TQo_GrBasic* window : form_.WindowsOf(className)) window->Show();
}
void TMainFormSeam::SetWindowVisible(std::string_view className, bool visible) {
  for (widgets::TQo_GrBasic* window : form_.WindowsOf(className)) window->SetVisible(visible ? 1 : 0);
}
void TMainFormSeam::HideAllWindows() { form_.UIHandler().HideAll(); }
// Clears away a fixed set of windows by class name. A name that has no window finds an empty list
// in HideWindow and does nothing, so the set may name windows that were not made. A new window
// that should go with these has to be added here.
void TMainFormSeam::HideForCharacterWindows() {
  static constexpr std::string_view kCovered[] = {
      "TMoneyAccountForm",   "TThingSaleForm", "TINNAnsForm",           "TINNFNpcForm",   "TVH_AnnounceForm",
      "TVH_LeaveWordForm",   "TNB_SaleMenu",   "TWy_MiniThingGridForm", "TWy_InnForm",    "TZK_ShoppingForm",
      "TZK_ShoppingCarForm", "TQo_EquipForm2", "TWy_CompoundForm",      "TWy_SkillForm",  "TKV_RepairForm",
      "TBQ_plierForm",       "TNB_MoneyMenu",  "TQo_EmotiomForm",       "TQo_SystemForm",
  };
  for (std::string_view name : kCovered) HideWindow(name);
}
bool TMainFormSeam::PassesWordList(std::string_view big5) { return shell::PassesWordList(big5); }
std::string TMainFormSeam::MaskWords(std::string_view big5) {
  std::string masked;
  MaskBannedWords(big5, masked);
  return masked;
}
bool TMainFormSeam::NameAcceptable(const std::string& big5) { return NameHasBannedWord(big5); }
// The login screens' hosts answer what the road's neighbours below ask.
void TMainFormSeam::DrawRank(int32_t x, int32_t y, uint8_t rank, int32_t merit) {
  base::Service<TRoleSelectServices>().DrawRank(x, y, rank, merit);
}
net::LoginGate TMainFormSeam::KeptLoginGate() { return base::Service<TLoginHost>().KeptLoginGate(); }
bool TMainFormSeam::ReconnectRequested() { return base::Service<TServerSelectHost>().ReconnectRequested(); }
void TMainFormSeam::EndReconnection() { base::Service<TServerSelectHost>().EndReconnection(); }
// Runs nothing itself: it keeps the action's number and the time of the current frame, so that the
// delay can be measured from that frame. ClearDelayedAction puts both back to zero, and the two
// fields must change together.
void TMainFormSeam::StartFarewell(uint8_t action) {
  form_.DelayedAction = action;
  form_.DelayedActionTime = form_.FrameNow;
}
void TMainFormSeam::ResetSession() { base::Service<TExitWindowHost>().ResetSession(); }
void TMainFormSeam::CloseMainForm() { base::Service<TExitWindowHost>().CloseMainForm(); }
void TMainFormSeam::MarkActivity() { form_.Input.LastInputTick = platform::GetClock().TickCount(); }
int32_t TMainFormSeam::ScreenWidth() { return form_.ScreenWidth; }
void TMainFormSeam::ResetDrawClip() {
  form_.DrawClip = TRect{0, 0, form_.ScreenWidth, form_.ScreenHeight};
  form_.DrawClipOn = 0;
}

// Moves the transition's effect rectangle for three film tracks; other numbers do nothing. Tracks
// 4 and 5 take a step at each call, while track 6 jumps once: a full screen of 0, 0, 800, 600
// becomes 200, 150, 600, 450. Setting GrowSteps to the highest level makes a second call with
// track 6 find the test false, so the rectangle is not shrunk again.
void TMainFormSeam::FilmZoom(uint8_t track) {
  TScreenTransitions& zoom = form_.Transitions();
  if (track == 4) zoom.ShrinkEffectRect();
  if (track == 5) zoom.GrowEffectRect();
  if (track == 6 && zoom.GrowSteps != kMaxMagnifierLevel) {
    TRect& r = zoom.EffectRect;
    r = {r.Left + 200, r.Top + 150, r.Right - 200, r.Bottom - 150};
    zoom.GrowSteps = kMaxMagnifierLevel;
  }
}
int32_t TMainFormSeam::ScreenHeight() { return form_.ScreenHeight; }
uint8_t TMainFormSeam::MemoryMode() { return form_.Modes.MemoryMode; }
uint8_t TMainFormSeam::DisplayMode() { return form_.Modes.DisplayMode; }
std::string TMainFormSeam::ProgramDir() { return form_.ExeDir; }
void TMainFormTransitionServices::ShowMainHud(uint8_t mode) { hud::ShowMainHud(mode, false); }
uint16_t TMainFormTransitionServices::PlayerScene() { return player::LocalPlayerScene(); }
bool TMainFormTransitionServices::IsListedSceneUsable(uint16_t scene) {
  return gamedb::IsListedSceneUsable(scene, false, false);
}

// Without the address window the callback is dropped and not called, so a caller must not depend
// on an answer coming back.
void TMainFormSeam::GetForumUrl(std::function<void(const std::string&)> done) {
  if (TGetUrl* url = form_.Windows().GetUrl()) url->GetForumUrl(std::move(done));
}
platform::FileSystem* TMainFormSeam::Files() { return &form_.Files(); }
void TMainFormSeam::EnterScene() { form_.Ctrl().EnterScene(); }
void TMainFormSeam::StartTransition(uint8_t kind) { form_.Transitions().StartTransition(kind); }
// There is one slot for the callback: setting a new one replaces a callback that has not run yet.
void TMainFormSeam::SetTransitionDone(std::function<void()> done) {
  form_.Transitions().TransitionDone = std::move(done);
}
void TMainFormSeam::ClearTransitionDone() { form_.Transitions().TransitionDone = nullptr; }
uint8_t TMainFormSeam::TransitionKind() { return form_.Transitions().TransitionKind; }
// An answer that arrives when the login form is gone is ignored.
void TMainFormSeam::RevLoginGate(uint16_t value, uint8_t flag, const std::string& big5) {
  if (TQo_IDPassored* login = IDPassored()) ConnectAnswer(net::LoginGate{value, flag, big5}, *login);
}
// Slot 0 stands for no chosen character here, also when the character screen does not exist.
int32_t TMainFormSeam::ChosenSlot() { return SelectCharacter() ? SelectCharacter()->ChosenSlot : 0; }
bool TMainFormSeam::SaveReconnectFile() { return hud::SaveConnectFile(); }
bool TMainFormSeam::AutoReconnectOn() { return form_.AutoReconnect; }
void TMainFormSeam::SetAutoReconnect(bool on) { form_.AutoReconnect = on; }
void TMainFormSeam::FreeLoginBackground() { LoginGround().reset(); }
void TMainFormSeam::LoadMessageSkins() {
  for (widgets::TQo_TalkMsgFormPlus* box : {form_.Windows().TalkBox(), form_.Windows().MaidBox()})
    if (box) box->LoadMsgSkin(form_.Files());
}
// Writes the same field as MarkActivity, so the given tick counts as the player's last input and
// the idle time is measured from it.
void TMainFormSeam::SetSceneTick(uint32_t tick) { form_.Input.LastInputTick = tick; }
void TMainFormSeam::ClearDelayedAction() {
  form_.DelayedAction = 0;
  form_.DelayedActionTime = 0;
}
// The scene entry stops and disables the login music's player, and keeps
// MusicStarted: back on the login screens the player is opened again.
bool TMainFormSeam::SoundOn() { return form_.FormSound() && media::SoundAvailable; }
bool TMainFormSeam::LoginMusicPlayerEnabled() {
  return form_.FormSound() && form_.FormSound()->LoginMusicPlayerEnabled();
}
void TMainFormSeam::StopLoginMusicPlayer() {
  if (TFormSound* sound = form_.FormSound()) sound->StopLoginMusicPlayer();
}
void TMainFormSeam::DisableLoginMusicPlayer() {
  if (TFormSound* sound = form_.FormSound()) sound->DisableLoginMusicPlayer();
}
// Both stop calls of the login music end at the same player, so calling one after the other stops
// one player twice.
void TMainFormSeam::StopLoginMusicStream() { StopLoginMusicPlayer(); }
void TMainFormSeam::SetSystemVolume(uint8_t mode) { form_.SetSystemVolume(mode); }
// Describes the back buffer as it is at this moment. The pixels, size and pitch can change in
// SetScreenSize, so the result should be asked for again rather than kept from frame to frame.
media::TDrawTarget TMainFormSeam::MainSurface() {
  platform::Surface& back = form_.Loop().BackBuffer();
  return {back.Pixels(), back.Width(), back.Height(), back.Pitch(), std::nullopt};
}
media::TDrawTarget TMainFormSeam::SideSurface() { return chat::SideWindowTarget(); }
void TMainFormSeam::BlitToStillBuf(const uint16_t* buffer, int32_t pitchBytes, int32_t width, int32_t height,
                                   const TRect& source, int32_t x, int32_t y) {
  // The copy goes into the transitions' still picture, not into the back buffer, so it does not
  // show until a transition draws it. The position comes before the source rectangle in the call
  // below, the other way round than in this method's parameters.
  platform::Surface& still = form_.Transitions().StillBuffer;
  media::BlitToStillBuf(still.Width(), still.Height(), still.Pixels(), still.Pitch(), buffer, pitchBytes, width, height,
                        x, y, source);
}
bool TMainFormSeam::SideFormVisible() { return chat::SideWindowVisible(); }
int32_t TMainFormSeam::SideFormHeight() { return chat::SideWindowHeight(); }

// ---- creation

// The creation table: objects made in this order, with the progress marks
// set before or after the rows the marks belong to.
const TForm1::TCreationRow TForm1::kCreationTable[] = {
    {nullptr, "TDupMisManage", nullptr, nullptr},
    {nullptr, "TDrawFont", &TForm1::CreateDrawFont, nullptr},
    {"e7", "TFTalk", &TForm1::LoadTalk, nullptr},
    {nullptr, "TFItem", &TForm1::LoadItem, nullptr},
    {nullptr, "TFBuilding", &TForm1::LoadBuilding, nullptr},
    {nullptr, "TFRobot", &TForm1::LoadRobot, nullptr},
    {nullptr, "TFNpc", &TForm1::LoadNpc, nullptr},
    {nullptr, "TFMark", &TForm1::LoadMark, nullptr},
    {nullptr, "TFormula", &TForm1::LoadFormula, nullptr},
    {nullptr, "TFSkill", &TForm1::LoadSkill, nullptr},
    {nullptr, "KP_TMotionSkill", &TForm1::LoadMotionSkill, nullptr},
    {nullptr, "TFSceneData", &TForm1::LoadSceneData, nullptr},
    {nullptr, "TRelateTblMng", &TForm1::LoadDoorTables, nullptr},
    {nullptr, "TFCompound2", &TForm1::LoadCompound2, nullptr},
    {nullptr, "TFightSceInfo", &TForm1::LoadFightScenes, nullptr},
    {nullptr, "TFightEnterInfo", &TForm1::LoadFightEntries, nullptr},
    {nullptr, "TNB_Door", &TForm1::CreateDoors, nullptr},
    {nullptr, "TFightManage", nullptr, nullptr},
    {nullptr, "TTradeManage", nullptr, nullptr},
    {nullptr, "TTradeFNpcManage", nullptr, nullptr},
    {nullptr, "TTradeUtensilManage", nullptr, nullptr},
    {nullptr, "TVenderManage", nullptr, nullptr},
    {nullptr, "TGmManage", nullptr, nullptr},
    {nullptr, "TNB_OrganManage", nullptr, nullptr},
    {"e8", "TCastleManage", nullptr, nullptr},
    {nullptr, "TBrManage", nullptr, nullptr},
    {nullptr, "TSportManage", nullptr, nullptr},
    {nullptr, "KP_TTrafficManage", nullptr, nullptr},
    {nullptr, "KP_TRidePet", nullptr, nullptr},
    {nullptr, "TNB_WmgData", &TForm1::OpenMapPacks, nullptr},
    {nullptr, "TSwmData", &TForm1::CreateElements, nullptr},
    {nullptr, "TNB_WmgData", &TForm1::OpenVoicePacks, nullptr},
    {nullptr, "TNB_WmgData", &TForm1::OpenGroundObjectPack, nullptr},
    {nullptr, "TPixelMasks", &TForm1::LoadPixelMasks, nullptr},
    {nullptr, "TWorldPlayer", nullptr, nullptr},
    {nullptr, "TPlayer", nullptr, nullptr},
    {nullptr, "TPlayers", nullptr, nullptr},
    {nullptr, "THuman", nullptr, nullptr},
    {nullptr, "Twv_CheckBmp", &TForm1::CreateCheckBmp, nullptr},
    {nullptr, "TWV_EffectManage", &TForm1::CreateWeather, nullptr},
    {"e9", "TMap", &TForm1::CreateMap, nullptr},
    {nullptr, "TFConnect", &TForm1::CreateProtocol, nullptr},
    {nullptr, "TEventManage", nullptr, nullptr},
    {nullptr, "TGround", nullptr, nullptr},
    {"e10", "TThingManage", nullptr, "e10-1"},
    {nullptr, "TUtensilManage", nullptr, "e10-2"},
    {nullptr, "TStructManage", nullptr, "e10-3"},
    {nullptr, "TRoadManage", nullptr, "e10-4"},
    {nullptr, "TAirManage", nullptr, "e10-5"},
    {nullptr, "TFarmerManage", nullptr, "e10-6"},
    {nullptr, "TWorldVillageManage", nullptr, "e10-7"},
    {nullptr, "TStudentManage", nullptr, "e10-8"},
    {nullptr, "TPillarManage", nullptr, "e10-9"},
    {nullptr, "TGdThingManage", nullptr, "e10-10"},
    {nullptr, "TQo_DragItem", nullptr, "e10-11"},
    {nullptr, "TQo_DragItem", nullptr, "e10-12"},
    {nullptr, "TBankThingManage", nullptr, "e10-13"},
    {nullptr, "TINNManage", nullptr, "e10-14"},
    {nullptr, "TWy_CampManage", nullptr, "e10-15"},
    {nullptr, "TGdTownManage", nullptr, "e10-16"},
    {nullptr, "TAllFormManager", nullptr, "e10-17"},
    {nullptr, "TZK_ShoppingManager", nullptr, "e10-18"},
    {nullptr, "TZK_MaidManager", nullptr, "e10-19"},
    {nullptr, "TZK_EffectManage", &TForm1::CreateTimedEffects, "e11"},
    {nullptr, "TAvgManage", &TForm1::SetScreenRects, nullptr},
    {nullptr, "KP_StarSystem", nullptr, nullptr},
    {nullptr, "TEffectLight", &TForm1::CreateSceneTitle, "e12"},
};

void TForm1::LoadDoorTables() { navigation::LoadDoorTables(); }

// Stores its arguments and ties the transitions and the world to the loop's back buffer; folders,
// sound, pictures and windows wait for FormCreate. The loop and the file system must outlive the
// form, since the destructor still calls the loop.
TForm1::TForm1(platform::FileSystem& files, media::FrameLoop& loop, TParams params, std::optional<Endpoint> server)
    : files_(files),
      loop_(loop),
      params_(std::move(params)),
      server_(std::move(server)),
      transitions_(loop.BackBuffer(), transitionServices_),
      world_(loop.BackBuffer()) {
  // CreateBody calls the window set-up through this slot, so whatever it holds when FormCreate
  // runs is what makes the windows.
  LoadMenu = [](TForm1& form) { form.RunLoadMenu(); };
}

// Returns false when a standard exception ended the start-up. What was made by then stays in place
// for the destructor, which therefore has to cope with a half-built form. The mark shown is the
// last one set: the next mark after e7 is e8, so a fault in the skill table is still reported as
// e7.
bool TForm1::FormCreate() {
  bool created = false;
  // A data directory may leave out many archives; they make one log line.
  media::HoldMissingPictureLines();
  try {
    CreateBody();
    created = true;
  } catch (const std::exception& e) {
    platform::LogError("main form creation stopped at " + ProgressMark + ": " + e.what());
    // No frame will run: the box is the start-up host's again.
    messageBoxScope_.reset();
    messageBoxes_.reset();
    base::Service<seams::MessageBox>().ShowMessage(base::Big5Text("Tevrun開啟失敗:") + ProgressMark);
  }
  // Runs on success and after a caught fault alike, so the lines held back above are let go in
  // both cases.
  media::ReleaseMissingPictureLines();
  ServerListShown = 0;
  return created;
}

// The order of the steps matters more than each step. A mark is set ahead of the stage it names,
// so the last mark points at the stage that failed; a new stage needs its own mark or its faults
// are reported under the one before it.
void TForm1::CreateBody() {
  Mark("e1");
  platform::Randomize(platform::GetClock().TickCount());
  FrameNow = platform::GetClock().Now();
  ExeDir.clear();
  // Only the user's own copies can go: the data directory is not written.
  for (const char* file : kObsoleteSkinFiles) files_.Delete(file);
  MakeProgramFolders(files_);
  Mark("e2");
  Modes = MainFormModes(params_, ReadSinfo(files_));
  Mark("e3");
  loop_.Display().SetTitle(kGameTitle);
  // The display can only toggle, so the wanted state is compared with the present one first. With
  // DisplayMode 1 and a window on screen the two differ and it toggles; if it is full screen
  // already, nothing happens. The size is read afterwards, when the mode is settled.
  if ((Modes.DisplayMode == 1) != loop_.Display().IsFullScreen()) loop_.Display().ToggleFullScreen();
  Mark("e4");
  // These four fields belong together and SetScreenSize sets the same four. The halves are whole
  // numbers, so an odd size loses its last half pixel.
  ScreenWidth = static_cast<uint16_t>(loop_.BackBuffer().Width());
  ScreenHeight = static_cast<uint16_t>(loop_.BackBuffer().Height());
  HalfScreenWidth = ScreenWidth / 2;
  HalfScreenHeight = ScreenHeight / 2;
  services_->Create("TSound");
  StartSound();
  Mark("e5");
  services_->Create("EmblemColours");
  StartPictures();
  LoadStartupPictures();
  for (const char* name : kMiniMapPictures) media::LoadPictureFile(*pictures_, "pic\\", name, 0, 1);
  Mark("e6");
  services_->Create("LoginMusic");
  StartLoginMusic();
  // Needs the pictures of the previous stage: several rows, such as the pixel masks, the weather
  // and the map, come after StartPictures because the form hands them what it made there.
  RunCreationTable();
  // The windows need the tables and managers, so they are set up here, on
  // this thread, before the first frame.
  StartWidgets();
  // From here a box is a window of the world's own: a box raised in a frame
  // must not wait for a frame of its own.
  messageBoxes_ = std::make_unique<TWorldMessageBox>(loop_.BackBuffer());
  messageBoxScope_.emplace(*messageBoxes_);
  loginWiring_ = std::make_unique<TLoginWiring>(*this);
  LoadMenu(*this);
  // windows_ is filled by the set-up that has just run. The login wiring and the debug panel look
  // into it, so neither can come earlier.
  loginWiring_->BindWindows(windows_);
  CreateDebugPanel();
  // The strip comes from the archives the set-up registers; before them it
  // is found only as a loose picture.
  if (WebStripPic < 0) LookUpWebStrip();
  // Comes after the windows are made and bound, so the loop's first frame and first input message
  // meet a complete form. The loading screen does not need it, as DrawLoadingProgress presents its
  // own pictures.
  StartFrameTimer();
  MusicStarted = 1;
  if (sound_) sound_->SetMusicStarted(MusicStarted);
  services_->Create("TMp3Player");
}

// Walks the table once, top to bottom. Each row first creates the named service and then runs the
// form's own method, if it has one, so a method can count on its service. The TThingManage row
// sets e10, creates the class and sets e10-1, which means that a fault in the next row,
// TUtensilManage, is reported as e10-1.
void TForm1::RunCreationTable() {
  for (const TCreationRow& row : kCreationTable) {
    if (row.MarkBefore) Mark(row.MarkBefore);
    const std::string_view name = row.ClassName;
    // These have guards of their own: their faults are swallowed.
    const bool guarded = name == "TDrawFont" || name == "TRelateTblMng";
    try {
      services_->Create(name);
      if (row.Create) (this->*row.Create)();
    } catch (const std::exception& e) {
      // A fault in an unguarded row leaves the loop and ends the whole start-up in FormCreate. A
      // guarded row is logged instead, its closing mark is still set and the rows after it run as
      // usual.
      if (!guarded) throw;
      platform::LogWarning(std::string(row.ClassName) + ": " + e.what());
    }
    if (row.MarkAfter) Mark(row.MarkAfter);
  }
}

// The memory tracker is set before the database is made, so the database's first use of memory is
// already counted. The destructor goes the other way: it frees the pictures first and removes the
// tracker afterwards, because the tracker is a member of the form.
void TForm1::StartPictures() {
  media::SetMemoryUseTracker(&memoryBudget_);
  pictures_ = std::make_unique<media::TQo_CachePicDB>(files_, Modes.MemoryMode);
  // Has to follow the making of the database, which it skips while there is none, and precede the
  // surface budget, which is set for the database's own drawing target.
  TargetBackBuffer();
  pictures_->SetSurfaceBudget(pictures_->DXDraw, kSurfaceBudgetMinimum);
  pictures_->SetCacheBudget(kPictureCacheBudget);
  pictures_->FreeAll();
  pictures_->FreeTgas();
  pictures_->FreeJpgGrids();
  pictures_->UnderwaterView.MakeBuffersAtFirstDraw(kRippleBufferBytes / 2);
  effects_ = std::make_unique<TFormEffects>(*pictures_);
  pictures_->SkinFolderDefault = "menu\\skins\\default\\";
  pictures_->SkinFolderWhite = "menu\\skins\\white\\";
}

void TForm1::LoadStartupPictures() {
  // Nothing on the way to the login screen draws it.
  media::LoadResidentPictureAtFirstUse(*pictures_, "pic\\", "startup", 0);
  StartupPic = pictures_->GetPicIndex("startup");
  LookUpWebStrip();
  // The loading screen is prepared from these pictures, so they must be in the database before the
  // call below.
  for (const char* name : kLoadingPictures) media::LoadPictureFile(*pictures_, "pic\\", name, 0, 1);
  PrepareLoadingScreen(LoadingScreen, *pictures_);
}

// The strip's three frames are stacked.
void TForm1::LookUpWebStrip() {
  // A negative index means that the strip was not found. CreateBody tests for that and looks again
  // after the window set-up. The height kept is that of a single frame: a strip 42 pixels high
  // gives 14.
  WebStripPic = pictures_->GetPicIndex("Web01");
  WebStripWidth = pictures_->GetPicWidth(WebStripPic);
  WebStripHeight = pictures_->GetPicHeight(WebStripPic) / 3;
}

// Gives the database and the font the present pixels and size of the back buffer. It runs after
// either of them is made, after a change of screen size and after a screenshot, which leaves the
// font pointing at its own copy. What does not exist yet is skipped, since the pictures are made
// well before the font.
void TForm1::TargetBackBuffer() {
  platform::Surface& back = loop_.BackBuffer();
  if (pictures_) {
    pictures_->SetBackBuffer(back.Pixels());
    pictures_->SetDXDraw(media::TDrawTarget{back.Pixels(), back.Width(), back.Height(), back.Pitch(), std::nullopt});
  }
  if (drawFont_) drawFont_->SetTarget(back.Width(), back.Height(), back.Pixels());
}

void TForm1::CreateDrawFont() {
  base::InitCursorTable();
  media::InitTextOutput(nullptr);
  // An existing font is kept, so a second call only aims it again. The global pointer set below
  // borrows it and does not own it; the destructor clears that pointer if it still points here.
  if (!drawFont_) drawFont_ = std::make_unique<media::TDrawFont>(files_, "Font");
  TargetBackBuffer();
  media::DrawFont = drawFont_.get();
}

// The form owns the packs and CreateMap passes plain pointers to them, so this row and the one for
// the ground objects must stand before the map's row, and the packs must live as long as the map.
void TForm1::OpenMapPacks() {
  groundPack_ = std::make_unique<media::TNB_WmgData>(files_, "Data\\Ground.MMG");
  sceneElementPack_ = std::make_unique<media::TNB_WmgData>(files_, "Data\\Swm.dat");
}

void TForm1::OpenVoicePacks() {
  for (const char* path : kVoicePacks) voicePacks_.push_back(std::make_unique<media::TNB_WmgData>(files_, path));
  if (!media::VoicePlayer) return;
  // A pack's place in kVoicePacks is its archive number. Slots beyond the last pack stay null, and
  // packs beyond the last slot are opened but not handed over. The player borrows the pointers,
  // which is why the sound system goes before the packs at shut-down.
  std::array<const media::TNB_WmgData*, media::VoiceArchiveCount> archives{};
  for (size_t i = 0; i < archives.size() && i < voicePacks_.size(); ++i) archives[i] = voicePacks_[i].get();
  media::VoicePlayer->SetArchives(archives);
}

void TForm1::StartSound() {
  // The sound system gets functions rather than values, so it reads the scene, the fight and the
  // positions when it needs them. None of the people or maps exist at this stage, so the functions
  // answer zero positions or an empty list until they do. Two of them hold the form's pointer, so
  // the sound system must not outlive the form.
  TFormSoundState state{[this] { return ctrl_.InWorld != 0; }, [this] { return ctrl_.SceneState; }};
  state.Fighting = [] { return player::LocalPlayerFightState() != 0; };
  // Turns the switch into the option's two values: 1 stays 1, and another setting, such as 0,
  // becomes 2.
  state.SoundEffectsOption = [] { return hud::SoundEffectsSwitch() == 1 ? 1 : 2; };
  state.PlayerPosition = [] {
    const player::TPlayer* me = player::LocalPlayer();
    return me ? TPoint{me->MapX, me->MapY} : TPoint{};
  };
  state.MapGridOrigin = [] {
    const world::TWorld* w = world::CurrentWorld();
    const world::TMap* map = w ? w->Map() : nullptr;
    return map ? TPoint{map->OffsetX, map->OffsetY} : TPoint{};
  };
  state.SoundAreas = [] {
    std::vector<TSoundArea> areas;
    const world::TWorld* w = world::CurrentWorld();
    // The sound points are counted from 1, so a count of 3 reads entries 1, 2 and 3 and the array
    // must hold one more than the count. Without a world or a map the list is empty.
    if (const world::TMap* map = w ? w->Map() : nullptr)
      for (int32_t i = 1; i <= map->SoundPointCount; ++i) {
        const world::TSoundPoint& p = map->SoundPoints[static_cast<size_t>(i)];
        areas.push_back({p.X, p.Y, p.Sound, p.Radius});
      }
    return areas;
  };
  sound_ = std::make_unique<TFormSound>(files_, state, OpenAudio);
}

void TForm1::StartLoginMusic() {
  if (sound_) sound_->StartLoginMusic();
}

// The login screens' and the game's share of the login sounds.
void TForm1::LoginSoundStep(TFrameCall call) {
  // Calls other than the four below fall through without effect, and without a sound system these
  // four do nothing either.
  if (!sound_) return;
  if (call == TFrameCall::SetSystemVolume1) sound_->SetSystemVolume(1);
  if (call == TFrameCall::SetSystemVolume2) sound_->SetSystemVolume(2);
  if (call == TFrameCall::CheckStartMusic) sound_->CheckStartMusic();
  if (call == TFrameCall::AboutSound) sound_->AboutSound();
}

void TForm1::OpenGroundObjectPack() {
  groundObjectPack_ = std::make_unique<media::TNB_WmgData>(files_, "Data\\Wem.MMG");
}

// Gathers what the map borrows from the form: files, pictures, two packs and the scene table, each
// made or loaded in an earlier step. The input device is passed as a function and so is looked up
// at the time of use.
void TForm1::CreateMap() {
  world::TMapResources resources;
  resources.Files = &files_;
  resources.Pictures = pictures_.get();
  resources.GroundPack = groundPack_.get();
  resources.GroundObjectPack = groundObjectPack_.get();
  resources.Scenes = &tables_.SceneData;
  resources.Input = [this]() -> const widgets::TQo_HInputDevice* { return &InputDevice(); };
  world_.CreateMap(ExeDir, resources);
}

void TForm1::LoadPixelMasks() {
  pixelMasks_ = media::LoadPixelMasks(files_);
  // The view gets a pointer to the form's own masks, not a copy. pixelMasks_ must therefore keep
  // its place and outlast the pictures.
  pictures_->UnderwaterView.SetPixelMasks(&pixelMasks_);
}

void TForm1::CreateProtocol() {
  // Receivers are registered before the connection can open below, so the first message from the
  // server already finds its handler. The three flags then start the session out of the world and
  // not disconnected.
  StartProtocol();
  ctrl_.RoleEntered = 0;
  ctrl_.InWorld = 0;
  ctrl_.Disconnected = 0;
  if (server_) {
    // --server: every game connection goes there, logged, and opens at once
    // as if that server had been picked.
    connection_.SetEndpointOverride(*server_);
    connection_.SetTraceLog(true);
    platform::LogInfo("game server " + server_->Host + ":" + std::to_string(server_->Port));
    net::ServerChosen = true;
    connection_.Open(server_->Host, server_->Port);
    protocol_.SendMsg(net::MsgControl, 0, 0);  // waits in the queue until the socket connects
  }
}

void TForm1::StartProtocol() {
  // Makes the form's protocol the one the rest of the program sends through, with the connection
  // as its outlet. The destructor takes the global pointer back, because the protocol is a member
  // of the form.
  net::SetFConnect(&protocol_);
  protocol_.SetOutgoingSink(&connection_);
  net::RegisterRoadMessages(protocol_);
  road_.Register(protocol_);
  net::RegisterPlayMessages(protocol_);
  actors::RegisterPersonMessages(protocol_);
  actors::RegisterActorMessages(protocol_);
  actors::RegisterWorldNotices(protocol_);
  actors::RegisterWornEquipMessages(protocol_);
  actors::RegisterPlayerUpdates(protocol_);
  player::RegisterStateRecords(protocol_);
  player::RegisterServerMoves(protocol_);
  player::RegisterPartnerRecall(protocol_);
  player::RegisterGoldMarkMessages(protocol_);
  protocol_.RegisterReceiver(net::MsgNpcState, 12, [](const net::BodyReader& body) {
    const net::MapObjectState state = net::MapObjectState::Decode(body);
    gamedb::SetMapObjectState(state.Kind, state.Index, state.Value);
  });
  // The body is not read: the arrival of the message is enough to end the cut scene.
  protocol_.RegisterReceiver(net::MsgEvent, 48, [this](const net::BodyReader&) { EndCutScene(); });
}

void TForm1::SetScreenRects() {
  // The effect rectangle starts as the whole screen, and FilmZoom shrinks or grows it from there,
  // so the screen size must be known by now.
  transitions_.EffectRect = {0, 0, ScreenWidth, ScreenHeight};
  platform::GetClock().Sleep(50);
}

void TForm1::StartWidgets() {
  // The widgets and the actors get borrowed pointers to objects the form owns. servicesInstalled_
  // records that this was done, so the destructor withdraws the picture database only if it was
  // set here.
  widgets::SetPictureDatabase(pictures_.get());
  spriteWorld_ = std::make_unique<TFormSpriteWorld>(*this);
  actors::SetSpriteWorld(spriteWorld_.get());
  servicesInstalled_ = true;
  cursor_ = std::make_unique<widgets::Txw_Cursor>(loop_.Display(), files_, mouseInfo_);
}

void TForm1::DrawLoadingProgress() {
  if (!pictures_) return;
  // The flag is kept and put back at the end, because a shown box switches it off for this one
  // drawing while RunLoadMenu wants it on for the whole set-up.
  const bool keeps = LoadingScreen.PresentKeepsFrame;
  // A box drawn over the screen stays in the back buffer.
  const bool boxShown = messageBoxes_ && messageBoxes_->Shown();
  if (boxShown) LoadingScreen.PresentKeepsFrame = false;
  shell::DrawLoadingProgress(LoadingScreen, *pictures_, loop_.BackBuffer().Pixels(), [this, boxShown] {
    // The screen already shows the rest of this drawing.
    if (LoadingScreen.Changed && !boxShown) {
      // Sends only the rows that changed, which is enough while the screen already shows the rest:
      // a change between rows 500 and 520 presents those rows alone. With a box on top the whole
      // frame goes through PresentFrame instead, since that is where the box is drawn.
      loop_.PresentRows(LoadingScreen.Changed->Top, LoadingScreen.Changed->Bottom);
    } else {
      PresentFrame();
    }
    // The next drawing starts from black, unless it repaints over this one.
    if (!LoadingScreen.PresentKeepsFrame) loop_.BackBuffer().Clear();
  });
  LoadingScreen.PresentKeepsFrame = keeps;
}

// Makes the windows while the loading screen shows the progress, passes the effects what they need
// from them and then makes the side window.
void TForm1::RunLoadMenu() {
  TWindowSetup setup{files_,  *pictures_, Modes.MemoryMode, windows_,
                     Content, sprites_,   WindowsLoaded,    [this] { DrawLoadingProgress(); }};
  // While the windows are made nothing but the loading screen draws into the
  // back buffer.
  struct KeepFrame {
    TLoadingScreen& Screen;
    explicit KeepFrame(TLoadingScreen& screen) : Screen(screen) { Screen.PresentKeepsFrame = true; }
    ~KeepFrame() {
      Screen.PresentKeepsFrame = false;
      // The held frame belongs to this set-up only, and a later drawing must not repaint over it.
      // As this is done in a destructor, it happens even when the set-up throws.
      Screen.HeldFrame = nullptr;
    }
  };
  TWindowSetupResult result;
  {
    const KeepFrame keep(LoadingScreen);
    // The block around this ends the kept frame before the result is looked at, so a failed set-up
    // does not leave the loading screen in that state.
    result = RunWindowSetup(setup);
  }
  if (effects_) effects_->Adopt(windows_.CloudManage(), windows_.Numbers.get());
  // The set-up reports its faults in the result. Throwing here turns such a report into an
  // ordinary start-up failure, which FormCreate logs and shows with the mark.
  if (!result.Loaded) throw std::runtime_error("window set-up: " + result.Fault);
  MakeSideWindow();
}

void TForm1::CreateDebugPanel() {
  // Without a window handler no panel is made and DebugPanel stays null, which its users test for.
  // The form does not delete the two panels; they are registered with the handler, and the
  // destructor frees the handler's windows.
  if (!windows_.UIHandler) return;
  TeleportPanel = new TTeleportPanel();
  DebugPanel = new TDebugPanel(*this, *TeleportPanel);
  windows_.UIHandler->Register(DebugPanel);
  windows_.UIHandler->Register(TeleportPanel);
  tools::MakeStaffWindows(*windows_.UIHandler);
}

void TForm1::ToggleDebugPanel() {
  // Asks for developer mode at each toggle, for the player who is in at that moment, so the panel
  // neither opens nor closes without it.
  if (!DebugPanel || !base::DeveloperMode(files_, player::LocalPlayerId())) return;
  DebugPanel->Toggle();
  // The panel's first two switches go with it: the event objects' outlines
  // show while it is open.
  for (const size_t i : {size_t{0}, size_t{1}}) Ctrl().DebugSwitches[i] = Ctrl().DebugSwitches[i] ? 0 : 1;
  if (const player::TPlayer* me = player::LocalPlayer())
    DebugPanel->Edit3->SetText(std::to_string(me->DeveloperTestValues[0]));
}

// Both handlers hold the form's pointer, so the destructor replaces them with empty ones before it
// frees anything. Input of the side window goes its own way; the time of either path is counted as
// input.
void TForm1::StartFrameTimer() {
  loop_.SetFrameHandler([this] { DXTimer1Timer(); });
  loop_.SetMessageHandler([this](const platform::Message& message) {
    if (message.Id == platform::kInputMessage) {
      const TFrameStats::Span span(FrameStats, TFrameGroup::Input);
      if (message.Input.Window == platform::kSideWindow) {
        SideInput(message.Input);
      } else {
        // An event of the main window goes through both calls. The first acts on focus and close
        // requests and passes over the rest, and the second offers the event to the message box
        // and then to the routing.
        WindowEvent(message.Input.Kind);
        RouteInput(message.Input);
      }
    }
    if (message.Id == kCloseAppMessage) WMCloseApp();
  });
  FrameTimerStarted = true;
}

void TForm1::WMCloseApp() { Close(); }

// Asks the loop to stop but frees nothing itself, so the code that called it can still finish with
// the form intact. False means that the close was refused and the program runs on.
bool TForm1::Close() {
  const platform::InputState& keys = loop_.Input();
  if (!FormCloseQuery(keys.IsKeyDown(platform::VK_MENU), keys.IsKeyDown(platform::VK_F4))) {
    platform::LogInfo("close refused while Alt+F4 is held");
    return false;
  }
  // The loop ends and the shut-down runs as the form is freed.
  CloseRequested = true;
  loop_.RequestStop();
  return true;
}

// ---- the window's focus

void TForm1::WindowEvent(platform::InputKind kind) {
  using platform::InputKind;
  // A fault in a handler is logged; the window event is then done.
  try {
    switch (kind) {
      case InputKind::FocusGained:
        FormActivate();
        break;
      case InputKind::FocusLost:
        FormDeactivate();
        break;
      case InputKind::CloseRequest:
        // The display raised this request, so a refusal has to be reported back to it. A close by
        // message has no such asker, and WMCloseApp drops the result.
        if (!Close()) loop_.Display().DeclineClose();
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    platform::LogError(std::string("window event: ") + e.what());
  }
}

// The sound system learns of the focus first, since DXTimer1Activate then resumes the music.
// FormDeactivate keeps the same order for stopping it.
void TForm1::FormActivate() {
  Active = true;
  if (sound_) sound_->SetFocused(true);
  platform::GetClock().Sleep(0);
  DXTimer1Activate();
}

void TForm1::FormDeactivate() {
  Active = false;
  if (sound_) sound_->SetFocused(false);
  platform::GetClock().Sleep(0);
  DXTimer1Deactivate();
}

void TForm1::DXTimer1Activate() {
  platform::GetClock().Sleep(50);
  // The wave music is resumed only in the world, the same condition under which DXTimer1Deactivate
  // stops it. On the login screens a change of focus reaches the sound system through SetFocused
  // alone.
  if (!ctrl_.InWorld) return;
  if (sound_) sound_->ResumeWaveMusic();
  services_->StepSystemLevel(1, false);
  services_->StepSystemLevel(2, false);
  platform::GetClock().Sleep(0);
  services_->StepSystemLevel(1, true);
  services_->StepSystemLevel(2, true);
}

void TForm1::DXTimer1Deactivate() {
  if (ctrl_.InWorld && sound_) sound_->StopWaveMusic();
}

// ---- shut-down

void TForm1::SendLeavingNotices() {
  // Queues two notices and flushes them at once, because no further frame will send them. Without
  // a connection the flush is left out. The connection must still be open here, so the destructor
  // closes it much later.
  protocol_.SendMsg(net::MsgItem, kLeaveNotice1, 0);
  services_->Free("LeavingFlags52");
  protocol_.SendMsg(net::MsgItem, kLeaveNotice2, 0);
  services_->Free("LeavingFlags54");
  if (!connection_.IsConnected()) return;
  // Ends as soon as the queue is empty, and after 16 attempts in any case, so a socket that takes
  // no data cannot hold up the exit.
  for (int attempt = 0; attempt < kLeavingSendAttempts && !connection_.SendQueue().empty(); ++attempt) {
    // Unpaced: there is no later frame to wait for.
    ctrl_.LastSendTick = platform::GetClock().TickCount() - kSendInterval;
    connection_.NB_DelSedQueue();
  }
}

TForm1::~TForm1() {
  if (FrameTimerStarted) {
    // Comes first so that no frame or message reaches a form whose parts are already gone. If the
    // start-up failed before the handlers were set, there is nothing to take back.
    loop_.SetFrameHandler({});
    loop_.SetMessageHandler({});
    FrameTimerStarted = false;
  }
  // An exception that left a destructor would end the program, so a fault in saving or sending is
  // logged and the freeing below still runs.
  try {
    // Leaving from the world keeps the chat window's place and mode, as a
    // logout does.
    if (ctrl_.InWorld) {
      services_->Free("ChatOutputSettings");
      chat::SaveTalkSettings();
    }
    SendLeavingNotices();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("leaving notices: ") + e.what());
  }
  // This order is its own and not the creation table read backwards. TQo_DragItem stands here
  // twice because the table creates it twice.
  for (const char* name : {"Txw_Cursor",        "TNB_Door",
                           "TEventManage",      "TMap",
                           "TPlayer",           "TWorldPlayer",
                           "TPlayers",          "THuman",
                           "Twv_CheckBmp",      "TWV_EffectManage",
                           "TBrManage",         "TCastleManage",
                           "TDupMisManage",     "THumanManage",
                           "TWorldPlayerLooks", "TFightManage",
                           "TTeamManage",       "TNpcManage",
                           "TEquipManage",      "TTradeManage",
                           "TTradeFNpcManage",  "TVenderManage",
                           "TGmManage",         "TSwmData",
                           "TNB_OrganManage",   "TSportManage",
                           "TThingManage",      "TGdThingManage",
                           "TQo_DragItem",      "TQo_DragItem",
                           "TBankThingManage",  "TINNManage",
                           "TAllFormManager",   "TZK_ShoppingManager",
                           "TZK_MaidManager",   "TZK_EffectManage"}) {
    // Each name has its own guard, so a fault in freeing one does not keep the others from being
    // freed.
    try {
      services_->Free(name);
    } catch (const std::exception&) {
    }
  }
  world_.Free();
  cursor_.reset();
  loginWiring_.reset();
  // The windows go while the picture database still exists, as they were made with it.
  if (windows_.UIHandler) windows_.UIHandler->FreeAll();
  chat::FreeSideWindow();
  if (windows_.ChatUIHandler) windows_.ChatUIHandler->FreeAll();
  // The sprite world is withdrawn only if it is still this form's own; one set by somebody else
  // since then stays.
  if (spriteWorld_ && &actors::SpriteWorld() == spriteWorld_.get()) actors::SetSpriteWorld(nullptr);
  sprites_.Free();
  if (servicesInstalled_) {
    widgets::SetPictureDatabase(nullptr);
  }
  if (drawFont_ && media::DrawFont == drawFont_.get()) media::DrawFont = nullptr;
  // The effects draw with the pictures, which report their release to the
  // budget, so they go first.
  effects_.reset();
  // The effects were given a plain pointer to these numbers in RunLoadMenu, so the numbers may go
  // only after the effects.
  windows_.Numbers.reset();
  pictures_.reset();
  media::SetMemoryUseTracker(nullptr);
  connection_.Close();
  // The sound system goes before its backend and the voice packs.
  sound_.reset();
  seams_.reset();
  // From here nothing can reach the protocol through the global pointer, which must be gone before
  // the member itself is destroyed.
  net::SetFConnect(nullptr);
}

// ---- input

// A story box that offers choices tells a press beside them to choose.
void TForm1::AskForStoryChoice(int32_t x, int32_t y) {
  // Both boxes are asked, since either may be open. The cast passes over a missing box and a box
  // of another kind, and a story box without a visible choice list ignores the press.
  for (widgets::TQo_TalkMsgFormPlus* box : {windows_.StoryChoiceBox(), windows_.StoryBox()}) {
    auto* story = dynamic_cast<widgets::THJ_TalkMsgFormPlus*>(box);
    if (story && story->Visible && story->ChoiceList->Visible) story->StoryChoiceOutsideClick(x, y);
  }
}

void TForm1::RouteInput(const platform::InputEvent& input) {
  // A message box that takes the event keeps it from the routing, so nothing behind the box
  // reacts.
  if (messageBoxes_ && messageBoxes_->TakeInput(input)) return;
  routing_.Route(input);
}

void TForm1::PresentFrame() {
  // The box is drawn last, on top of the finished frame, and just before it is shown.
  if (messageBoxes_) messageBoxes_->Draw(loop_.BackBuffer());
  loop_.Present();
}

bool TForm1::StoryBoxShown() {
  widgets::TQo_TalkMsgFormPlus* box = windows_.StoryBox();
  return box && box->Visible;
}

// The window shows only the program's own pointer (Txw_Cursor), whatever the
// mode, so the mode is all there is to record.
void TForm1::SetupMouse(uint8_t mode) { Input.PointerMode = mode; }

// Collects the windows of a class that really exist. Null entries are left out, so callers can use
// the pointers without a test; the list is a snapshot, so they may hide or show windows while
// walking it.
std::vector<widgets::TQo_GrBasic*> TForm1::WindowsOf(std::string_view className) {
  std::vector<widgets::TQo_GrBasic*> found;
  for (const int16_t number : WindowNumbersOf(className))
    if (widgets::TQo_GrBasic* window = windows_.Windows[static_cast<size_t>(number)]) found.push_back(window);
  return found;
}

void TForm1::GetPicAndSave2() {
  const player::TPlayer* me = player::LocalPlayer();
  const TPoint at = me ? TPoint{me->MapX, me->MapY} : TPoint{};
  TScreenshotPlace place{player::LocalPlayerId(), player::LocalPlayerScene(), at.X, at.Y, GameConnection::GetIP(), {}};
  // Lists the other people of the scene with their positions for the picture's record. Slots run
  // from 1 up to and including the highest one in use, and empty slots in between are skipped.
  if (const actors::THumManage* people = actors::HumManage())
    for (int32_t slot = 1; slot <= people->HighSlot(); ++slot)
      if (const actors::THuman* other = people->Player(slot))
        place.Others.push_back(
            {static_cast<uint32_t>(other->Id), static_cast<uint32_t>(other->MapX), static_cast<uint32_t>(other->MapY)});
  media::Twv_CheckBmp* record = effects_ ? effects_->CheckBmp() : nullptr;
  // Without the record object no picture is taken and no notice appears. It comes from the
  // effects, which exist once StartPictures has run.
  if (!record) return;
  const std::string path = shell::GetPicAndSave2(files_, loop_.BackBuffer(), drawFont_.get(), place, *record);
  TargetBackBuffer();  // the capture drew its text lines into its own copy
  // An empty path means that nothing was saved, and then no notice is shown.
  if (!path.empty()) widgets::NoticeBoxes().ShowText(base::Big5Text("已存檔到") + ExeDir + path, 2000);
}

// Changes the loop's surface first; if that is refused, it returns false with the form's sizes and
// layout untouched. After that the order counts: the size fields, then the drawing targets, then
// the view, and at the end the bars and frames that are placed by the new size.
bool TForm1::SetScreenSize(int32_t mode) {
  const TScreenSizes sizes = ScreenSizesOf(mode);
  if (!loop_.SetScreenSize(sizes.Width, sizes.Height)) return false;
  ScreenWidth = static_cast<uint16_t>(sizes.Width);
  ScreenHeight = static_cast<uint16_t>(sizes.Height);
  HalfScreenWidth = ScreenWidth / 2;
  HalfScreenHeight = ScreenHeight / 2;
  TargetBackBuffer();
  player::TPlayer* me = player::LocalPlayer();
  const TPoint at = me ? TPoint{me->MapX, me->MapY} : TPoint{};
  world_.CenterView(at.X, at.Y);
  // The position itself does not change. It is set again after the view has been centred for the
  // new size, so the player follows the new view.
  if (me) me->SetPosition(at.X, at.Y);
  hud::ArrangeButtonBars();
  // The form is the surface and its 6 x 25 frame.
  chat::PlaceInputBar(0, sizes.Height + kFrameHeight - 21);
  // At a height of 600 the input bar above goes to 604, because its place counts the 25 pixels of
  // the window's frame, and the chat output starts at 550, which is counted on the surface alone.
  chat::SetChatOutputTop(sizes.Height - 50);
  for (int frame = 0; frame < 2; ++frame) {
    // A map frame that does not exist gives no bounds and is passed over, and so is a missing hot
    // key bar below. Both are placed from their present bounds and the new sizes.
    if (const std::optional<TRect> bounds = navigation::MapFrameBounds(frame)) {
      const TPoint place = MapFramePlace(*bounds, sizes);
      navigation::MoveMapFrame(frame, place.X, place.Y);
    }
  }
  if (const std::optional<TRect> bar = hud::HotKeyBarBounds()) {
    const TPoint place = HotKeyBarPlace(*bar, sizes);
    hud::MoveHotKeyBar(place.X, place.Y);
  }
  return true;
}

void TForm1::StopLoginMusic() {
  if (sound_) sound_->StopLoginMusic();
}

void TForm1::SetSystemVolume(uint8_t mode) {
  if (sound_) sound_->SetSystemVolume(mode);
}

}  // namespace shell
