/*
 * Gives the login, server and role windows what they need from the main form and from each other,
 * through small host objects installed as global services. The constructor installs the hosts
 * while windows may not exist yet, so a host looks its window up at the time of the call and copes
 * with a null one. BindWindows later builds the chain of login-window links and the account
 * binding, which do hold references to windows. The destructor clears the global window pointers,
 * withdraws the services and then lets the objects go, so it has to run while the window table is
 * still valid.
 */
#include "shell/login/login_wiring.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/big5_text.h"
#include "base/fault.h"
#include "chat/chat_calls.h"
#include "community/community_calls.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "housing/housing_owner.h"
#include "hud/system/connect_file.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/road/road_records.h"
#include "net/protocol.h"
#include "platform/network/web_page.h"
#include "platform/system/log.h"
#include "player/values/army_ranks.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "shell/connection/exit_window.h"
#include "shell/connection/exit_wiring.h"
#include "shell/frame/main_form.h"
#include "shell/login/account_password_form.h"
#include "shell/login/login_form.h"
#include "shell/login/login_hosts.h"
#include "shell/login/login_windows_link.h"
#include "shell/login/phone_lock_form.h"
#include "shell/login/server_list.h"
#include "shell/road/login_windows.h"
#include "shell/roles/role_password_form.h"
#include "shell/startup/window_setup.h"
#include "shell/windows/change_password_form.h"
#include "trade/trade_seams.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace shell {

namespace {

// Clears service S if the installed object is the given one. A null pointer, from a binding that
// was never made, is skipped, and a replacement installed by someone else stays. S must be the
// type the object was installed under, since that type selects the service.
template <class S>
void LoginWiringRelease(S* mine) {
  if (mine && &base::Service<S>() == mine) base::SetService<S>(nullptr);
}

// Army ranks 1..9.
constexpr std::array<const char*, 10> kRankNames = {"",     "新兵", "一等兵", "上等兵", "下士",
                                                    "中士", "上士", "少尉",   "中尉",   "上尉"};
constexpr int32_t kNameWrap = 800, kNameLineHeight = 16;
constexpr int32_t kRankIconArea = 16, kMeritTipShift = 24;
constexpr TColor kTipFill = 0xF98B3D, kTipFrame = 0xFF0000;
constexpr uint8_t kTipAlpha = 200;
constexpr uint8_t kOutline = 2;  // drawn as a shadow in 16-pixel text

// The share of the way from the start of Level to the next, 0..1; a table
// whose sums overflow shows no progress rather than stopping the paint.
double ExpFraction(const gamedb::TCalculator& calc, uint8_t level, int32_t exp, uint8_t rebirths) {
  try {
    // Experience is compared as a total: with a level starting at 1000 and a span of 500, exp 1200
    // gives (1200 - 1000) / 500 = 0.4.
    const int64_t start = calc.TotalExpToLevel(level, rebirths);
    // level + 1 is computed as int and held at 255, so level 255 does not wrap round to level 0 in
    // the cast.
    const int64_t span = calc.ExpForLevel(static_cast<uint8_t>(std::min(level + 1, 255)), rebirths);
    // Guards the division below; a level without a span counts as no progress.
    if (span <= 0) return 0;
    // Exp below the level's start is raised to the start and gives 0; exp past the next level is
    // cut to 1. The subtraction is done in 64 bits.
    return std::clamp(static_cast<double>(std::max<int64_t>(exp, start) - start) / span, 0.0, 1.0);
  } catch (const RangeFault&) {
    return 0;
  }
}

}  // namespace

// The window set-up shows the server list with the window's own Show.
class TLoginWiring::SetUp final : public TWindowSetupServices {
 public:
  void ShowServerSelection(widgets::TQo_GrBasic& window) override { window.Show(); }
};

// Serves the login window. The connection, flags and gate belong to the main form or the wiring
// and are reached through w_; the other windows are looked up on each call.
class TLoginWiring::LoginHost final : public TLoginHost {
 public:
  explicit LoginHost(TLoginWiring& wiring) : w_(wiring) {}
  uint8_t LoginSetFlag() override { return w_.form_.Ctrl().LoginSetFlag; }
  void SetLoginSetFlag(uint8_t flag) override { w_.form_.Ctrl().LoginSetFlag = flag; }
  void ShowServerSelection() override {
    if (TQo_SelectServer* servers = SelectServerWindow()) servers->Show();
  }
  void HideServerSelection() override {
    if (TQo_SelectServer* servers = SelectServerWindow()) servers->Hide();
  }
  uint8_t ChosenGroup() override { return Byte(&TQo_SelectServer::ChosenGroup); }
  uint8_t ChosenRow() override { return Byte(&TQo_SelectServer::ChosenRow); }
  int32_t ReconnectPlayerId() override {
    TQo_SelectServer* servers = SelectServerWindow();
    // 0 stands for no player when the server window is missing.
    return servers ? servers->ReconnectPlayerId : 0;
  }
  void CloseGameSocket() override { w_.form_.Connection().Close(); }
  bool AutoReconnectOn() override { return w_.form_.AutoReconnect; }
  void SetReconnectPlace(uint8_t group, uint8_t row) override { hud::KeepConnectPlace(group, row); }
  // The gate is stored in the wiring, not in this host, and handed back by value, so a caller's
  // changes to its copy do not reach the kept one.
  void KeepLoginGate(const net::LoginGate& gate) override { w_.Gate = gate; }
  net::LoginGate KeptLoginGate() override { return w_.Gate; }
  void SetWelcomeMark() override { w_.WelcomeMark = 1; }
  bool WelcomeMarkSet() override { return w_.WelcomeMark != 0; }
  void ClearWelcomeMark() override { w_.WelcomeMark = 0; }
  void RaiseGroundCounter() override {
    // The background may already have been freed by the scene entry, so it is tested before
    // counting.
    if (LoginGround()) ++LoginGround()->Counter;
  }
  void ClearUtensilSlots() override {
    if (housing::THousing* house = housing::Housing()) house->Utensils.ClearAll();
  }
  void SetChosenSlot(uint8_t slot) override {
    if (TQo_SelectCharacter* roles = SelectCharacter()) roles->ChosenSlot = slot;
  }

 private:
  // A row not chosen yet (-1) names place 0.
  static uint8_t Byte(int32_t TQo_SelectServer::*field) {
    // Takes the field as a member pointer so that group and row share one rule: a missing window,
    // zero or a negative value all give 0.
    TQo_SelectServer* servers = SelectServerWindow();
    return servers && servers->*field > 0 ? static_cast<uint8_t>(servers->*field) : 0;
  }
  TLoginWiring& w_;
};

// Serves the server list. The reconnect request lives in the login window, so without that window
// there is no request to report or to end.
class TLoginWiring::ServerHost final : public TServerSelectHost {
 public:
  explicit ServerHost(TLoginWiring& wiring) : w_(wiring) {}
  void ConnectGame(const std::string& address) override {
    // Opening empties both queues; the control message waits in the send
    // queue until the socket connects.
    w_.form_.Connection().Open(address);
    w_.form_.Protocol().SendMsg(net::MsgControl, 0, 0);
  }
  void CloseMainForm() override { w_.form_.WMCloseApp(); }
  void PlayVideo(const std::string& path) override {
    w_.form_.StopLoginMusic();
    w_.form_.MusicStarted = 0;
    platform::OpenLocalFile(path);
  }
  bool AutoReconnectOn() override { return w_.form_.AutoReconnect; }
  bool ReconnectRequested() override {
    TQo_IDPassored* login = IDPassored();
    return login && login->ReconnectRequest;
  }
  void EndReconnection() override {
    if (TQo_IDPassored* login = IDPassored()) login->ReconnectRequest = false;
  }

 private:
  TLoginWiring& w_;
};

// Serves the role selection: sound, resets, account data, the role password and the drawing of a
// role's values. Drawing calls that need the picture database draw nothing while there is none.
class TLoginWiring::RoleHost final : public TRoleSelectServices {
 public:
  explicit RoleHost(TLoginWiring& wiring) : w_(wiring) {}
  bool VoiceClipExists(const std::string& clipFile) override { return media::VoiceClipExists(clipFile); }
  void PlayVoice(const std::string& clip) override { media::PlayVoice(clip); }
  void StopVoices() override { media::StopVoices(); }
  // What entering a role resets of the role before it.
  void ResetPetStalls() override { trade::ResetPetStalls(); }
  void ResetCommunity() override { community::ResetCommunityWindow(); }
  void SetInputBarMode(uint8_t mode) override { chat::SetInputBarMode(mode); }
  void ScheduleDelayedAction(uint8_t action) override {
    // Stores the current frame's time as the moment of the request, not a due time; the action and
    // its time belong together and are set as a pair.
    w_.form_.DelayedAction = action;
    w_.form_.DelayedActionTime = w_.form_.FrameNow;
  }
  uint8_t ContentLevel() override { return w_.form_.Content.ContentLevel; }
  std::string LastAccount() override { return IDPassored() ? IDPassored()->LastAccount : std::string(); }
  std::string LastPassword() override { return IDPassored() ? IDPassored()->LastPassword : std::string(); }
  void AddAccountToHistory(const std::string& account) override {
    if (TQo_IDPassored* login = IDPassored()) {
      // The entry is added before saving, so the saved history already contains this account.
      login->AddHistory(account);
      login->SaveHistory();
    }
  }
  bool ReconnectRequested() override { return IDPassored() && IDPassored()->ReconnectRequest; }
  void GiveSettingsLogin(const std::string& password, const std::string& account) override {
    // The argument order changes here: this method takes the password first, KeepConnectLogin the
    // account first. Both are strings, so the compiler would not notice a swap.
    hud::KeepConnectLogin(account, password);
  }
  void ClearLoginSendTime() override {
    if (IDPassored()) IDPassored()->ClearLoginSendTime();
  }
  // The role-password window in its deletion mode, answering the selection.
  void OpenRolePasswordForDeletion(std::function<void()> confirmed, std::function<void()> cancelled) override {
    TWy_InputPwAndDarkPw* window = InputPwAndDarkPw();
    if (!window) {
      platform::LogError("no role password window: the role is not deleted");
      // Without the window nobody could answer, so the request is cancelled at once and the caller
      // is not left waiting.
      if (cancelled) cancelled();
      return;
    }
    window->SetMode(TWy_InputPwAndDarkPw::kDeletion);
    // Both handlers are in place before Show, so a click cannot reach those of an earlier request.
    // They replace the previous OnClick and stay set after the window is hidden.
    window->OkButton->OnClick = std::move(confirmed);
    window->SecondButton->OnClick = std::move(cancelled);
    window->Show();
  }
  bool RolePasswordAccepted() override {
    const TWy_InputPwAndDarkPw* window = InputPwAndDarkPw();
    // A missing window counts as not accepted, so a deletion is not confirmed by default.
    return window && window->Validate(true) == kPasswordOk;
  }
  void HideRolePassword() override {
    if (TWy_InputPwAndDarkPw* window = InputPwAndDarkPw()) window->Hide();
  }

  void DrawRoleName(int32_t x, int32_t y, const std::string& big5) override {
    media::TextWriter.TextOut(x, y, kOutline, 0xFFFFFF, 0, kNameWrap, kNameLineHeight, big5, nullptr, 0, 0);
  }
  void DrawLevel(int32_t x, int32_t y, uint8_t level) override {
    if (auto* db = widgets::PictureDatabase()) gamedb::TDrawHelpers(*db).DrawMainInfoNumber2(level, x, y);
  }
  void DrawNumber(int32_t x, int32_t y, int32_t value) override {
    if (auto* db = widgets::PictureDatabase()) gamedb::TDrawHelpers(*db).DrawMainInfoNumber2(value, x, y);
  }
  void DrawRank(int32_t x, int32_t y, uint8_t rank, int32_t merit) override {
    // Rank 0 means no rank; it and ranks past the icon table draw neither icon nor tip.
    if (rank < 1 || rank >= player::kArmyRankIcons.size()) return;
    if (auto* db = widgets::PictureDatabase()) db->Draw(db->GetPicIndex(player::kArmyRankIcons[rank]), x, y, 1, 0);
    // The tip is decided anew at each paint. The icon area is half open: at x = 100 the pointer
    // hits from 100 to 115, and the tip then starts at 124.
    const widgets::TQo_HInputDevice& pointer = w_.form_.InputDevice();
    if (pointer.MouseX >= x && pointer.MouseX < x + kRankIconArea && pointer.MouseY >= y &&
        pointer.MouseY < y + kRankIconArea)
      DrawMeritTip(x + kMeritTipShift, y, rank, merit);
  }
  // The rank's name and, unless negative, the merit, in a shaded box whose
  // width follows the longer line.
  static void DrawMeritTip(int32_t left, int32_t top, uint8_t rank, int32_t merit) {
    const media::TDrawTarget target = base::Service<seams::MainForm>().MainSurface();
    if (!target.Usable()) return;
    const std::string name = base::Big5Text(kRankNames[rank]);
    const std::string line = base::Big5Text("功勳:") + std::to_string(merit);
    // Eight pixels a byte plus a margin of 7. Big5 uses two bytes for a Chinese character, so the
    // merit line for 250 has 5 + 3 = 8 bytes and gives 71 pixels. No comparison of the lines is
    // needed: the merit line has at least six bytes and the longest rank name has six.
    const int32_t width = 8 * static_cast<int32_t>((merit < 0 ? name : line).size()) + 7;
    // One text line needs 22 pixels, two need 44; the second line is written 22 below the first.
    const int32_t height = merit < 0 ? 22 : 44;
    media::FillRectAlpha16(target.Width, target.Height, target.Pixels, target.Pitch, left, top, width, height,
                           media::ColorToARGB(kTipAlpha, kTipFill), false);
    // The frame routine is given no pitch and so relies on rows without padding, two bytes a
    // pixel: a width of 800 needs a pitch of 1600. On other surfaces the box stays without a
    // frame.
    if (target.Pitch == target.Width * 2) {
      TRect frame{left, top, left + width - 1, top + height - 1};
      media::DrawFrameRect16(target.Width, target.Height, target.Pixels, frame, kTipFrame, 1);
    }
    media::TextWriter.TextOut(left + 4, top + 3, kOutline, 0xFFFFFF, 0, kNameWrap, kNameLineHeight, name, nullptr, 0,
                              0);
    if (merit >= 0)
      media::TextWriter.TextOut(left + 4, top + 25, kOutline, 0xFFFFFF, 0, kNameWrap, kNameLineHeight, line, nullptr, 0,
                                0);
  }
  // The frame at the point, the bar one pixel in.
  void DrawHpGauge(int32_t x, int32_t y, int32_t hp, int32_t maxHp) override {
    widgets::DrawHpGauge(hp, maxHp, {x, y}, {x + 1, y + 1});
  }
  void DrawSpGauge(int32_t x, int32_t y, int32_t sp, int32_t maxSp) override {
    widgets::DrawSpGauge(sp, maxSp, {x, y}, {x + 1, y + 1});
  }
  // "Login_Exp" frame, the "Panel38" bar cut to the progress through the
  // level, then the progress in percent with its sign right after it.
  void DrawExpGauge(int32_t x, int32_t y, uint8_t level, int32_t exp, uint8_t rebirths) override {
    media::TQo_CachePicDB* db = widgets::PictureDatabase();
    if (!db) return;
    const int32_t frame = db->GetPicIndex("Login_Exp");
    const int32_t bar = db->GetPicIndex("Panel38");
    // A negative index means the picture was not found; the gauge is then left out as a whole,
    // number included.
    if (frame < 0 || bar < 0) return;
    const double fraction = ExpFraction(w_.form_.Tables().Calculator, level, exp, rebirths);
    // The bar is cut to the nearest whole pixel, which the gauge then keeps.
    const int32_t width = db->GetPicWidth(bar);
    // Value and maximum are both given in pixels, so the gauge's own scaling changes nothing:
    // fraction 0.4 of a 60-pixel bar is drawn as 24 of 60.
    widgets::DrawHpGauge(static_cast<int32_t>(std::nearbyint(fraction * width)), width, {x - 2, y}, {x, y + 2}, bar,
                         frame);
    // Rounded separately from the fraction, not from the cut bar, so a narrow bar does not coarsen
    // the number.
    const auto percent = static_cast<int32_t>(std::nearbyint(fraction * 100));
    gamedb::TDrawHelpers(*db).DrawMainInfoPercent(x + db->GetPicWidth(frame) + 1, y, percent);
  }

 private:
  TLoginWiring& w_;
};

// Serves the role creation; going back shows the selection first and then starts its door.
class TLoginWiring::CreateHost final : public TCreateRoleWindows {
 public:
  explicit CreateHost(TLoginWiring& wiring) : w_(wiring) {}
  void ShowRoleSelection() override {
    if (TQo_SelectCharacter* roles = SelectCharacter()) {
      roles->Show();
      roles->StartDoor();
    }
  }
  void StopSoundEffects() override { media::StopSoundEffects(); }
  uint8_t ContentLevel() override { return w_.form_.Content.ContentLevel; }

 private:
  TLoginWiring& w_;
};

// The hosts get a reference to this wiring while it is still being built; their constructors just
// store it. Each is then installed under its interface type, which the destructor has to repeat to
// remove it.
TLoginWiring::TLoginWiring(TForm1& form)
    : form_(form),
      setUp_(std::make_unique<SetUp>()),
      loginHost_(std::make_unique<LoginHost>(*this)),
      serverHost_(std::make_unique<ServerHost>(*this)),
      roleHost_(std::make_unique<RoleHost>(*this)),
      createHost_(std::make_unique<CreateHost>(*this)),
      exits_(std::make_unique<TExitWiring>(form)) {
  base::SetService<TWindowSetupServices>(setUp_.get());
  base::SetService<TLoginHost>(loginHost_.get());
  base::SetService<TServerSelectHost>(serverHost_.get());
  base::SetService<TRoleSelectServices>(roleHost_.get());
  base::SetService<TCreateRoleHost>(createHost_.get());
  // The login background is made at start-up; the scene entry frees it.
  if (!LoginGround()) LoginGround() = std::make_unique<TGround>();
}

// Runs after the windows are made. The table is remembered by address for the destructor, so the
// caller must keep it alive until this wiring is gone.
void TLoginWiring::BindWindows(const TGameWindows& windows) {
  windows_ = &windows;
  // Built from the end to the head, because a link takes its successor when constructed. A missing
  // window leaves rest as it was: without the creation window, the selection is linked straight to
  // tail_.
  shell::LoginWindows* rest = &tail_;
  if (TWY_CreateCharacter* creation = CreateCharacter()) {
    creation_ = std::make_unique<TCreationWindowsBinding>(*creation, *rest);
    rest = creation_.get();
  }
  if (TQo_SelectCharacter* roles = SelectCharacter()) {
    selection_ = std::make_unique<TRoleSelectionBinding>(*roles, *rest);
    rest = selection_.get();
  }
  // This link refers to three windows at once, so if one is missing the whole link is left out and
  // its calls go on to the links behind it.
  if (IDPassored() && CBAccChangePass() && PhoneLockForm()) {
    link_ = std::make_unique<TLoginWindowsLink>(*IDPassored(), *CBAccChangePass(), *PhoneLockForm(), rest);
    rest = link_.get();
  }
  // With no link made, nothing is installed and chain_ stays null, which the destructor's release
  // accepts.
  if (rest != &tail_) {
    chain_ = rest;
    base::SetService<shell::LoginWindows>(chain_);
  }

  // The cast gives null when the entry is empty or holds another kind of window; the binding needs
  // both windows, as it is built from references.
  auto* change = dynamic_cast<TQo_ChangePassWordForm*>(windows.Windows[122]);
  if (change && InputPwAndDarkPw()) {
    accounts_ = std::make_unique<TAccountWindowsBinding>(*change, *InputPwAndDarkPw());
    base::SetService<shell::AccountWindows>(accounts_.get());
  }
}

// The windows are freed with their manager right after; the references the
// window classes keep must not outlive them.
void TLoginWiring::ForgetWindows(const TGameWindows& windows) {
  // A global pointer is cleared only if it still names the window in this table. One that has
  // since been set to another window is left alone. Just addresses are compared; no window is
  // touched.
  const auto& made = windows.Windows;
  if (IDPassored() && IDPassored() == made[207]) SetIDPassored(nullptr);
  if (CreateCharacter() && CreateCharacter() == made[250]) SetCreateCharacter(nullptr);
  if (InputPwAndDarkPw() && InputPwAndDarkPw() == made[251]) SetInputPwAndDarkPw(nullptr);
  if (CBAccChangePass() && CBAccChangePass() == made[369]) SetCBAccChangePass(nullptr);
  if (PhoneLockForm() && PhoneLockForm() == made[376]) SetPhoneLockForm(nullptr);
  if (WillCloseForm() && WillCloseForm() == made[126]) SetWillCloseForm(nullptr);
}

// Each seam is taken out only while it is still ours.
TLoginWiring::~TLoginWiring() {
  // Runs while the members still exist, so the releases can compare addresses. The members are
  // destroyed afterwards in reverse order of declaration, which removes each link before the one
  // it forwards to.
  if (windows_) ForgetWindows(*windows_);
  LoginWiringRelease<shell::AccountWindows>(accounts_.get());
  // chain_ is the head, whichever link that turned out to be, and owns nothing; the links are
  // freed by their own pointers.
  LoginWiringRelease<shell::LoginWindows>(chain_);
  LoginWiringRelease<TCreateRoleHost>(createHost_.get());
  LoginWiringRelease<TRoleSelectServices>(roleHost_.get());
  LoginWiringRelease<TServerSelectHost>(serverHost_.get());
  LoginWiringRelease<TLoginHost>(loginHost_.get());
  LoginWiringRelease<TWindowSetupServices>(setUp_.get());
}

}  // namespace shell
