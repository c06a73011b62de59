/*
 * Runs the system window, the display-switch window beside it and the seam through which lower
 * layers read their settings. Clicks arrive by button tag in SwitchClick, SliderClick or
 * ButtonClick, which change the shared SystemValues, send messages or open other windows. Show
 * loads the saved settings and Hide saves them, while the frame pass keeps the volumes in step
 * with the values. Leaving the game runs from Leave through a question to LeaveConfirmed, and from
 * there to LogoutNow, ExitNow or a spoken farewell.
 */
#include "hud/system/system_form.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "fight/fight_calls.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/scenes/scene_table.h"
#include "hud/info_boxes/tips_form.h"
#include "hud/main_screen/main_screen.h"
#include "hud/server_requests/prize_claim_form.h"
#include "hud/system/method_btn_form.h"
#include "hud/system/system_settings.h"
#include "items/windows/express_form.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/player/pose_options_messages.h"
#include "net/protocol.h"
#include "platform/network/web_page.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud_settings.h"
#include "seams/shell.h"
#include "seams/shell_files.h"
#include "seams/widgets.h"
#include "trade/trade_seams.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/component.h"
#include "widgets/widget_state.h"

namespace hud {

namespace {

TQo_SystemForm* theSystemForm = nullptr;
TVX_HuminfoForm* theHuminfoForm = nullptr;

constexpr int32_t kSystemFormW = 400, kSystemFormH = 480;
// Used when a switch is off. It lies far below the -3000 that a volume slider at 0 gives.
constexpr int32_t kSilent = -10000;
constexpr uint8_t kShortMemory = 2;
constexpr const char* kChannelNames[] = {"輕頻", "密頻", "隊頻", "組頻", "全頻"};

seams::MainForm& SystemFormShell() { return base::Service<seams::MainForm>(); }
seams::RoadShell& Road() { return base::Service<seams::RoadShell>(); }
TSystemValues& Values() { return SystemValues(); }
using widgets::Notice;
// Callers test this before they touch media::SoundSystem, which may be null.
bool SoundUp() { return media::SoundAvailable != 0 && media::SoundSystem != nullptr; }
// Maps slider levels 0..10 onto -3000..0 in steps of 300: level 7 gives -900.
int32_t Volume(uint8_t level) { return level * 300 - 3000; }

widgets::TQo_FixedButton* Button(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                                 int32_t h) {
  return widgets::PictureButton(parent, picture, x, y, w, h);
}
// The function numbers of the two setup buttons the function column lends.
constexpr int32_t kSkinChoice = 3, kChannelWindow = 6;

void ToggleSystemWindow(std::string_view window) {
  if (SystemFormShell().WindowShown(window))
    SystemFormShell().HideWindow(window);
  else
    SystemFormShell().ShowWindow(window);
}

void SystemFormRepaint(widgets::TQo_FixedButton* button, const char* picture) {
  if (button) button->SetPicture(picture, button->X, button->Y, button->W, button->H, 1, 0, 0, button->W, button->H);
}
// Both close buttons click as they are released and are never the default.
widgets::TQo_FixedButton* CloseButton(widgets::TQo_Form* form, const char* picture, int32_t x, int32_t y, int32_t w,
                                      int32_t h) {
  widgets::TQo_FixedButton* close = Button(form, picture, x, y, w, h);
  close->SoundOnRelease = 1;
  close->CanBeDefault = 0;
  close->OnClick = [form] { form->Hide(); };
  return close;
}

bool InFight() { return fight::InFight(); }

}  // namespace

TQo_SystemForm* SystemForm() { return theSystemForm; }
TVX_HuminfoForm* HuminfoForm() { return theHuminfoForm; }
bool SystemWindowShown() { return theSystemForm && theSystemForm->Visible; }

// The first match wins, so a player who is both fishing and trading is told about the fishing.
// When nothing forbids the return the result is empty, and the caller tests Text to see it.
TRefusal RespawnRefusal(const TRespawnState& s) {
  if (s.HomeScene) return {"在小木屋中，無法回重生點", 1500};
  if (s.Scene == 10009) return {"在外掛場中，無法回重生點", 1500};
  if (s.Scene == 10004) return {"在監牢中，無法回重生點", 1500};
  if (s.EventRunning) return {"執行事件中，無法回重生點", 1500};
  if (s.Stall) return {"擺攤中，無法回重生點", 1500};
  if (s.Vehicle) return {"交通工具使用中，無法回重生點", 1500};
  if (s.Fishing) return {"釣魚中，無法回重生點", 2000};
  if (s.Gathering) return {"自動採集中，無法回重生點", 2000};
  if (s.Digging) return {"挖掘中，無法回重生點", 2000};
  if (s.Trading) return {"交易中，無法回重生點", 2000};
  if (s.SceneForbids) return {"此場景不可回重生點", 2000};
  return {};
}

// Gives an index below candidates, or -1 when there are none. The first candidate is twice as
// likely as another: with 3 candidates, r of 1, 2, 3 and 4 gives 0, 0, 1 and 2.
int32_t PickVoiceCandidate(int32_t candidates) {
  if (candidates <= 0) return -1;
  int32_t r = platform::Random(candidates + 1) + 1;
  if (r == 1) r = 2;
  return r - 2;
}

// The prefix is "10" and the sex in two digits, so sex 1 gives "1001". Body kinds above 10 skip
// the lookup and share "1000".
std::string PlayerVoicePrefix(int32_t bodyKind) {
  if (bodyKind > 10) return "1000";
  const int32_t sex = gamedb::SexOfBody(bodyKind);
  return std::string("10") + (sex < 10 ? "0" : "") + std::to_string(sex);
}

// ---- the system window

TQo_SystemForm::TQo_SystemForm() {
  Name = "TQo_SystemForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_System_2", .W = kSystemFormW, .H = kSystemFormH});
  SetHint(base::Big5Text("系統"));
  CloseButton(this, "Btn_Close_s_1", 372, 23, 17, 17);
  CloseButton(this, "Btn_Close_1", 155, 431, 88, 25)->SetHint("[ESC]");
  Button(this, "Btn_setup_1", 132, 139, 67, 25)->OnClick = [] { ToggleSystemWindow("TVX_channelForm"); };
  Button(this, "Btn_setup_1", 132, 168, 67, 25)->OnClick = [] {
    if (SystemFormShell().MemoryMode() == kShortMemory) Notice("掛機模式下，無法顯示其他玩家夥伴資訊", 1000);
    if (TVX_HuminfoForm* form = HuminfoForm()) form->ToggleVisible();
  };
  Button(this, "Btn_setup_1", 132, 372, 67, 25)->OnClick = [] { ToggleSystemWindow("TZK_BlackNameListForm"); };
  struct Place {
    int32_t Number, X, Y;
  };
  // The number is both the tag that SwitchClick receives and the index into SwitchButtons and
  // SystemValues. Buttons 3 and 6 share one place, and 3 is hidden so that 6 takes the clicks.
  for (const Place& p : {Place{1, 131, 51}, Place{2, 132, 81}, Place{6, 132, 110}, Place{3, 132, 110}}) {
    auto* b = Button(this, "Btn_Off_1", p.X, p.Y, 67, 25);
    b->Tag = p.Number;
    b->OnClickTag = [this](int32_t tag) { SwitchClick(tag); };
    b->Visible = p.Number != 3;
    SwitchButtons[static_cast<size_t>(p.Number)] = b;
  }
  // Hidden and without a click handler, yet created, because RefreshSwitchPictures paints them
  // along with the others.
  for (const Place& p : {Place{4, 132, 141}, Place{5, 132, 171}}) {
    auto* b = Button(this, "Btn_1_1", p.X, p.Y, 39, 20);
    b->Tag = p.Number;
    b->Visible = 0;
    SwitchButtons[static_cast<size_t>(p.Number)] = b;
  }
  for (const Place& p : {Place{7, 284, 80}, Place{8, 253, 150}, Place{9, 332, 150}}) {
    auto* b = Button(this, "miniBtn_Off_1", p.X, p.Y, 43, 21);
    b->Tag = p.Number;
    b->OnClickTag = [this](int32_t tag) { SwitchClick(tag); };
    SwitchButtons[static_cast<size_t>(p.Number)] = b;
  }
  BattleButton = Button(this, "Btn_Off_1", 132, 197, 67, 25);
  BattleButton->Tag = 20;
  BattleButton->OnClickTag = [this](int32_t tag) { SwitchClick(tag); };
  struct Arrow {
    int32_t Tag, X, Y;
    const char* Picture;
  };
  // Tags come in pairs, an odd one to lower and the next even one to raise: 1 and 2 belong to
  // slider 1, 3 and 4 to slider 2. The loop below goes on with the five colour rows; its last row,
  // i = 4, gets tags 13 and 14 for slider 7 at y 345.
  std::vector<Arrow> arrows = {{1, 237, 113, "Btn_ArrowL_12"},
                               {2, 336, 112, "Btn_ArrowR_12"},
                               {3, 237, 182, "Btn_ArrowL_12"},
                               {4, 336, 181, "Btn_ArrowR_12"}};
  for (int32_t i = 0; i < 5; ++i) {
    arrows.push_back({5 + 2 * i, 127, 229 + 29 * i, "Btn_ArrowL_11"});
    arrows.push_back({6 + 2 * i, 186, 229 + 29 * i, "Btn_ArrowR_11"});
  }
  for (const Arrow& a : arrows) {
    auto* b = Button(this, a.Picture, a.X, a.Y, 17, 17);
    b->Tag = a.Tag;
    b->OnClickTag = [this](int32_t tag) { SliderClick(tag); };
    ArrowButtons[static_cast<size_t>(a.Tag)] = b;
  }
  for (const Place& p : {Place{1, 205, 227}, Place{2, 205, 257}, Place{11, 205, 287}, Place{5, 294, 227},
                         Place{4, 294, 257}, Place{7, 294, 287}, Place{8, 294, 317}, Place{9, 294, 347}}) {
    static constexpr std::pair<int32_t, const char*> kPictures[] = {
        {1, "Btn_OfficialWeb_1"}, {2, "Btn_Readme_1"},      {11, "btn_SetMethod_1"}, {5, "Btn_ChangePassword_1"},
        {4, "Btn_ReTurn_1"},      {7, "Btn_CheckNumber_1"}, {8, "Btn_Logout_1"},     {9, "Btn_Exit_2"}};
    const char* picture = "";
    // Looks the picture up by number, so the order of the two lists need not agree.
    for (const auto& [n, name] : kPictures)
      if (n == p.Number) picture = name;
    auto* b = Button(this, picture, p.X, p.Y, 88, 25);
    b->Tag = p.Number;
    b->OnClickTag = [this](int32_t tag) { ButtonClick(tag); };
    FunctionButtons[static_cast<size_t>(p.Number)] = b;
  }
  // Two setup buttons in the free places of the function column: the dialogue
  // skin choice and the chat channel window (with the blocked-message list).
  for (const Place& p : {Place{kSkinChoice, 205, 317}, Place{kChannelWindow, 205, 347}}) {
    auto* b = Button(this, "Btn_setup_1", p.X, p.Y, 67, 25);
    b->Tag = p.Number;
    b->OnClickTag = [this](int32_t tag) { ButtonClick(tag); };
    FunctionButtons[static_cast<size_t>(p.Number)] = b;
  }
  // The picture indexes are looked up once here; Paint leaves the bars out when either is
  // negative.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    bar_ = db->GetPicIndex("Panel29");
    fill_ = db->GetPicIndex("Panel30");
  }
  if (!theSystemForm) theSystemForm = this;
  // Comes last, since it repaints the buttons made above from the current values.
  RefreshSwitchPictures();
}

TQo_SystemForm::~TQo_SystemForm() {
  if (theSystemForm == this) theSystemForm = nullptr;
}

void TQo_SystemForm::Show() {
  TQo_Form::Show();
  // Loading on each opening brings the values back to what was last saved before the player edits
  // them.
  LoadSystemSettings(true);
}

void TQo_SystemForm::Hide() {
  TQo_Form::Hide();
  // Closing is what saves: the clicks change the values in memory, and there is no separate OK
  // button.
  SaveSystemSettings();
}

void TQo_SystemForm::ToggleVisible() { Visible ? Hide() : Show(); }

// On/off switches hold 1 for on and 2 for off. A switch still at 0 passes 0 to SetSwitch, which
// refuses it, so a click leaves it unchanged.
void TQo_SystemForm::SwitchClick(int32_t Tag) {
  TSystemValues& v = Values();
  if ((Tag >= 1 && Tag <= 3) || (Tag >= 6 && Tag <= 9)) {
    const uint8_t state = v.Switches[static_cast<size_t>(Tag)];
    SetSwitch(Tag, state == 0 ? 0 : state == 1 ? 2 : 1);
    // Read back after SetSwitch, so the server is told the state that really holds. Switches 1, 2
    // and 6 are the ones the server hears of, and 6 goes out under number 4.
    const uint8_t now = v.Switches[static_cast<size_t>(Tag)];
    if (Tag == 1) net::SendSwitch(1, now);
    if (Tag == 2) net::SendSwitch(2, now);
    if (Tag == 6) net::SendSwitch(4, now);
  } else if (Tag == 4 || Tag == 5) {
    const uint8_t state = v.Switches[static_cast<size_t>(Tag)];
    // Steps through 1..5 and wraps: 3 becomes 4, and 5 becomes 1.
    SetSwitch(Tag, state >= 5 ? 1 : state + 1);
  } else if (Tag == 20) {
    v.BattleSwitch = v.BattleSwitch != 0 ? 0 : 1;
    RefreshSwitchPictures();
  }
}

// The single way in for a switch change, from a click or from the server. Switches 4 and 5 take
// 1..5 and the others 1 or 2; a state outside its range changes nothing, so a stray server value
// cannot spoil the stored one.
void TQo_SystemForm::SetSwitch(int32_t Number, uint8_t State) {
  if (Number < 1 || Number > 9) return;
  TSystemValues& v = Values();
  if (Number == 4 || Number == 5) {
    if (State < 1 || State > 5) return;
    v.Switches[static_cast<size_t>(Number)] = State;
    RefreshSwitchPictures();
    return;
  }
  if (State != 1 && State != 2) return;
  v.Switches[static_cast<size_t>(Number)] = State;
  RefreshSwitchPictures();
  const bool on = State == 1;
  if (Number == 7) {
    if (on) {
      if (SoundUp()) media::SoundSystem->MusicVolume = Volume(v.Sliders[1]);
      // Turning the switch on resumes the music while the window is up; with the window hidden
      // just the state and the volume change.
      if (Visible) media::ResumeMusic();
    } else {
      if (SoundUp()) media::SoundSystem->MusicVolume = kSilent;
      media::PauseMusic();
    }
  } else if (Number == 8 && SoundUp()) {
    media::SoundSystem->EffectVolume = on ? Volume(v.Sliders[2]) : kSilent;
    // Turning effects off also updates the ambient sounds, with -1 for both arguments, the same
    // call that LeaveConfirmed makes before leaving.
    if (!on) media::UpdateAmbientSounds(-1, -1);
  } else if (Number == 9) {
    FightVoice = on;
  }
}

// Tag 14 gives slider (14 + 1) / 2 = 7 and, being even, a step up. The two volumes stop at 0 and
// 10, while the colours wrap: 10 goes up to 1, and 1 goes down to 10.
void TQo_SystemForm::SliderClick(int32_t Tag) {
  if (Tag < 1 || Tag > 16) return;
  const int32_t slider = (Tag + 1) / 2;
  const bool up = Tag % 2 == 0;
  const int32_t value = Values().Sliders[static_cast<size_t>(slider)];
  int32_t next = value + (up ? 1 : -1);
  if (slider <= 2) {
    if (next < 0 || next > 10) return;
  } else if (next < 1) {
    next = 10;
  } else if (next > 10) {
    next = 1;
  }
  SetSlider(slider, static_cast<uint8_t>(next));
}

// The volume sliders (1 and 2) run 0..10, the colours 1..10: the sliders the
// arrows step, whatever other numbers a range is given under.
void TQo_SystemForm::SetSlider(int32_t Slider, uint8_t Value) {
  if (!SoundUp() || Slider < 1 || Slider > 8) return;
  if (Value > 10 || (Slider > 2 && Value < 1)) return;
  Values().Sliders[static_cast<size_t>(Slider)] = Value;
  // Takes effect at once, whatever the music switch says. ApplyVolumes, which runs each frame
  // while the window is shown, brings the silence back when the switch is off.
  if (Slider == 1) media::SoundSystem->MusicVolume = Volume(Value);
  if (Slider == 2) media::SoundSystem->EffectVolume = Volume(Value);
  if (Slider > 2) chat::ApplyChannelColours();
}

// Derives both volumes afresh from switches and sliders, so it can be called at any time and as
// often as wanted. A switch counts as on at 1; 0 and 2 both give silence.
void TQo_SystemForm::ApplyVolumes() {
  if (!SoundUp()) return;
  media::MusicMode = media::MusicModeStream;
  const TSystemValues& v = Values();
  media::SoundSystem->MusicVolume = v.Switches[7] == 1 ? Volume(v.Sliders[1]) : kSilent;
  media::SoundSystem->EffectVolume = v.Switches[8] == 1 ? Volume(v.Sliders[2]) : kSilent;
  if (SystemFormShell().MemoryMode() != kShortMemory && InFight()) {
    // In a fight the volume is also set on the open music stream. A fault there is swallowed,
    // because this runs each frame and a missing stream must not stop the window.
    try {
      if (media::Tyk_AudioFileStream* music = media::SoundSystem->Stream(media::MusicStream))
        music->SetVolume(media::SoundSystem->MusicVolume);
    } catch (const std::exception&) {
    }
  }
}

// Brings the button pictures and the FightVoice flag in line with the stored values. Whatever
// changes a switch has to call it, as painting does not choose the pictures again.
void TQo_SystemForm::RefreshSwitchPictures() {
  const TSystemValues& v = Values();
  for (int32_t n : {1, 2, 3, 6})
    SystemFormRepaint(SwitchButtons[static_cast<size_t>(n)],
                      v.Switches[static_cast<size_t>(n)] == 1 ? "Btn_On_1" : "Btn_Off_1");
  for (int32_t n : {7, 8, 9})
    SystemFormRepaint(SwitchButtons[static_cast<size_t>(n)],
                      v.Switches[static_cast<size_t>(n)] == 1 ? "MiniBtn_On_1" : "MiniBtn_Off_1");
  for (int32_t n : {4, 5}) {
    // The clamp keeps the picture name among the five known ones: a stored 0 shows Btn_1_1.
    const uint8_t s = std::clamp<uint8_t>(v.Switches[static_cast<size_t>(n)], 1, 5);
    const std::string picture = "Btn_" + std::to_string(s) + "_1";
    SystemFormRepaint(SwitchButtons[static_cast<size_t>(n)], picture.c_str());
  }
  // The battle switch works the other way round: 0 shows the On picture.
  SystemFormRepaint(BattleButton, v.BattleSwitch == 0 ? "Btn_On_1" : "Btn_Off_1");
  FightVoice = v.Switches[9] == 1;
}

void TQo_SystemForm::Paint() {
  TQo_Form::Paint();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || bar_ < 0 || fill_ < 0) return;
  const TPoint at = GetScreenPos();
  const int32_t fillW = db->GetPicWidth(fill_), fillH = db->GetPicHeight(fill_);
  // The filled part is cut to tenths of the picture's width: at level 7 a fill 78 wide is drawn 54
  // wide, as 54.6 is truncated. At level 0 nothing is drawn over the bar.
  for (auto [y, level] : {std::pair{116, Values().Sliders[1]}, {185, Values().Sliders[2]}}) {
    db->Draw(bar_, at.X + 256, at.Y + y, 1, 0);
    const auto w = static_cast<int32_t>(std::trunc(fillW * std::min<int32_t>(level, 10) * 0.1));
    if (w > 0) db->DrawClipped(fill_, at.X + 257, at.Y + y + 1, {0, 0, w, fillH}, 1, 0);
  }
}

// While the window is shown this applies the volumes, so that a slider or switch change is heard
// by the next frame, and writes the five channel names in their chosen colours.
void TQo_SystemForm::FramePass(widgets::TQo_HInputDevice& Device) {
  TQo_Form::FramePass(Device);
  if (!Visible) return;
  ApplyVolumes();
  const TPoint at = GetScreenPos();
  for (size_t i = 0; i < 5; ++i) {
    // Row i shows slider 3 + i: the first name takes slider 3 and the last slider 7. The cap of 11
    // holds the palette index down if a larger value was stored.
    const uint8_t colour = std::min<uint8_t>(Values().Sliders[3 + i], 11);
    media::TextWriter.TextOut(at.X + 149, at.Y + 231 + 29 * static_cast<int32_t>(i), 0, chat::ChatPalette(colour), 0,
                              400, 20, base::Big5Text(kChannelNames[i]), nullptr, 0, 0);
  }
}

namespace {
// The vehicle state of a rider seated on his vehicle.
constexpr uint8_t kRespawnSeatedOnVehicle = 2;

std::string& OfficialSiteSetting() {
  static std::string site;
  return site;
}
}  // namespace

// An empty address is accepted and clears the setting, after which the site button just logs. A
// refused address leaves the earlier one in place.
bool SetOfficialSite(std::string_view address) {
  if (!address.empty() && !platform::IsWebAddress(address)) return false;
  OfficialSiteSetting() = address;
  return true;
}

const std::string& OfficialSite() { return OfficialSiteSetting(); }

// The tag picks the action. Most cases open or toggle another window; the respawn case first asks
// whether the player's state allows it, and both ways of leaving go on to Leave.
void TQo_SystemForm::ButtonClick(int32_t Tag) {
  switch (Tag) {
    case 1:
      if (OfficialSite().empty()) return platform::LogInfo("official site not opened: no address set");
      if (!platform::OpenWebPage(OfficialSite())) platform::LogInfo("official site not opened: no browser started");
      return;
    case 2:
      if (Txw_OnLineTip* tips = TipsForm()) tips->Toggle();
      return;
    case 4: {
      const player::TPlayer* me = player::LocalPlayer();
      if (!me) return;
      // The state is gathered into a plain struct so that RespawnRefusal can decide without
      // reaching for the player or the scene tables itself.
      TRespawnState s;
      s.HomeScene = gamedb::IsHomeScene(me->SceneNo);
      s.Scene = me->SceneNo;
      s.EventRunning = me->EventRunning();
      s.Stall = me->StallOpen();
      s.Vehicle = me->VehicleState == kRespawnSeatedOnVehicle;
      s.Fishing = me->Fishing != 0;
      s.Gathering = me->AutoGathering != 0;
      s.Digging = me->Digging != 0;
      s.Trading = trade::TradeWindowShown();
      const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
      // Bit 4 of the scene's flags marks a scene that forbids the return. With no tables loaded
      // nothing is forbidden here.
      s.SceneForbids = tables && (tables->SceneData.FlagsOf(me->SceneNo) & 4) != 0;
      if (const TRefusal r = RespawnRefusal(s); r.Text) return Notice(r.Text, r.Ms);
      // The two lines come back as index 0 for the home and 1 for the record point, which
      // RespawnChosen turns into choices 1 and 2.
      widgets::TalkBoxes().AskChoiceAs(
          widgets::TTalkBoxService::Dialogue::Ask, player::LocalPlayerSpeaker(),
          base::Big5Text("請選擇要回到那一個重生點"), base::Big5Text("住宅") + "\r" + base::Big5Text("記錄點") + "\r",
          [](int32_t line) {
            // Looks the form up again instead of holding on to this, since the answer comes after
            // this call has returned.
            if (TQo_SystemForm* form = SystemForm()) form->RespawnChosen(line);
          },
          [] {});
      return;
    }
    case 5:
      return SystemFormShell().ShowWindow("TQo_ChangePassWordForm");
    case 7:
      return net::FConnect().SendMsg(net::MsgPoints, 1, 0);
    case kLogOut:
    case kQuit:
      return Leave(Tag);
    case 11:
      if (TQK_MethodBtn* chooser = MethodBtnForm()) chooser->Toggle();
      return;
    case kSkinChoice:
      return ToggleSystemWindow("TVX_MsgSkinsForm");
    case kChannelWindow:
      return ToggleSystemWindow("TWV_ChannelForm");
    default:
      return;
  }
}

// Also reached through the settings seam. The record point needs one to have been saved, otherwise
// the player gets a notice and nothing is sent; an index other than 0 or 1 is ignored.
void TQo_SystemForm::RespawnChosen(int32_t Index) {
  if (Index == 0) {
    RespawnChoice = 1;
  } else if (Index == 1) {
    RespawnChoice = 2;
    const player::TPlayer* me = player::LocalPlayer();
    if (!me || !me->RecordPointSaved) return Notice("尚未儲存過記錄點", 2000);
  } else {
    return;
  }
  SendRespawn();
}

namespace {
void SendTeamLeaderFirst(player::TPlayer& me) {
  if (me.TeamState != 0) net::SendTeamId(4, static_cast<uint32_t>(me.LeaderId));
}
}  // namespace

// The order matters: walking is stopped and the team message goes out ahead of the respawn
// request. Hiding the window at the end also saves the settings.
void TQo_SystemForm::SendRespawn() {
  if (player::TPlayer* me = player::LocalPlayer()) {
    me->StopWalking();
    SendTeamLeaderFirst(*me);
  }
  net::SendSystemOption(RespawnChoice);
  Hide();
}

// Sends the team message first, as SendRespawn does, but neither stops the walk nor closes the
// window.
void TQo_SystemForm::SendReturnRequest() {
  if (player::TPlayer* me = player::LocalPlayer()) SendTeamLeaderFirst(*me);
  net::SendReturnRequest();
}

// Collects one prefix for each present partner that has a voice and picks among them; the player's
// own voice is used when there is none. The result stays in VoicePrefix, so the question, the
// cancel and the farewell all speak with the same voice.
void TQo_SystemForm::ChooseVoice() {
  // The partners with a voice number speak in slot order; else the player.
  std::vector<std::string> partners;
  player::TPlayer* me = player::LocalPlayer();
  if (const gamedb::TGameTables* tables = actors::SpriteWorld().Tables(); tables && me) {
    for (int32_t row = 1; row <= player::kPartnerRows; ++row) {
      const actors::TFollowNpc* p = me->PartnerFollower(row);
      if (!p || !p->Present || p->Id == 0) continue;
      // The partner's own voice number is preferred: 7 gives "2007". When it is 0 the class is
      // tried, so class 7 gives "3007", and a partner with neither adds nothing.
      if (const uint8_t voice = gamedb::NpcByte110Of(tables->Npc, p->Id)) {
        partners.push_back("20" + std::string(voice < 10 ? "0" : "") + std::to_string(voice));
      } else if (const uint8_t kind = gamedb::NpcByte110Class(tables->Npc, p->Id)) {
        partners.push_back("30" + std::string(kind < 10 ? "0" : "") + std::to_string(kind));
      }
    }
  }
  const int32_t pick = PickVoiceCandidate(static_cast<int32_t>(partners.size()));
  // Without a local player the prefix is empty, which VoiceHeld treats as no voice at all.
  VoicePrefix = pick >= 0 ? partners[static_cast<size_t>(pick)] : me ? PlayerVoicePrefix(me->BodyKind) : "";
}

namespace {
// A clip is played when there is a prefix, the voice switch is on and the file exists.
// LeaveConfirmed relies on this to choose between a farewell and leaving at once.
bool VoiceHeld(const std::string& prefix, const char* suffix) {
  return !prefix.empty() && Values().Switches[9] == 1 && media::VoiceClipExists(prefix + suffix + ".ogg");
}
}  // namespace

// Puts the question before leaving and does nothing final itself. The transition started here
// outside a fight is followed by number 2 on a cancel, and LogoutNow ends whatever is still
// running with number 0.
void TQo_SystemForm::Leave(int32_t Function) {
  if (!InFight()) Road().StartTransition(1);
  media::StopVoices();
  // Has to come before the first VoiceHeld, which reads the prefix chosen here.
  ChooseVoice();
  if (VoiceHeld(VoicePrefix, "_nm31")) media::PlayVoice(VoicePrefix + "_nm31");
  // Every floating window closes, and an open server question steps aside
  // for this one: Cancel brings it back.
  AllFormManager().HideAll();
  AllFormManager().HideForEvent();
  widgets::TalkBoxes().AskAs(
      widgets::TTalkBoxService::Dialogue::Talk, player::LocalPlayerSpeaker(),
      base::Big5Text(Function == kLogOut ? "確定要登出遊戲?" : "確定結束遊戲?"),
      [Function] {
        if (TQo_SystemForm* form = SystemForm()) form->LeaveConfirmed(Function);
      },
      [] {
        if (!InFight()) Road().StartTransition(2);
        // Cuts the question's clip short so that the cancel line does not sound over it.
        media::StopVoices();
        if (TQo_SystemForm* form = SystemForm(); form && VoiceHeld(form->VoicePrefix, "_nm21"))
          media::PlayVoice(form->VoicePrefix + "_nm21");
        AllFormManager().RestoreMessageDialog();
      });
}

// Silences ambient sounds, music and voices in turn, then speaks the farewell if there is a clip.
// In that case it returns after StartFarewell, with 1 for a logout and 2 for quitting, and
// LogoutNow or ExitNow is not called from here.
void TQo_SystemForm::LeaveConfirmed(int32_t Function) {
  media::UpdateAmbientSounds(-1, -1);
  platform::GetClock().Sleep(50);
  media::StopMusic();
  platform::GetClock().Sleep(50);
  media::StopVoices();
  const char* suffix = Function == kLogOut ? "_nm11" : "";
  if (VoiceHeld(VoicePrefix, suffix)) {
    media::PlayVoice(VoicePrefix + suffix);
    Road().StartFarewell(Function == kLogOut ? 1 : 2);
    return;
  }
  Function == kLogOut ? LogoutNow() : ExitNow();
}

namespace {
// Leaving cancels the express delivery's job; the window sends its own 25/21.
void StopExpressJob() {
  if (items::TVX_ExpressForm* express = items::CurrentExpressWindow()) express->Stop();
}
}  // namespace

// Ends the session but keeps the program running. The express job, the fishing, the gathering and
// the digging are ended before ResetSession, so the messages go out while the session still
// stands.
void TQo_SystemForm::LogoutNow() {
  Hide();
  platform::GetClock().Sleep(50);
  Road().StartTransition(0);  // ends any transition still running
  widgets::TalkBoxes().HideTalkBox();
  StopExpressJob();
  net::FConnect().SendMsg(net::MsgItem, 52, 0);
  if (player::TPlayer* me = player::LocalPlayer()) me->ClearFishing();
  AllFormManager().HideMessageDialog();
  net::FConnect().SendMsg(net::MsgItem, 54, 0);
  // The player is fetched again because the calls in between may have changed which one is
  // current.
  if (player::TPlayer* me = player::LocalPlayer()) me->AutoGathering = me->Digging = 0;
  Road().ResetSession();
}

// Like LogoutNow, but it sends no item message 52, does not touch the transition or the talk box,
// and closes the main form once the session is reset.
void TQo_SystemForm::ExitNow() {
  Hide();
  if (player::TPlayer* me = player::LocalPlayer()) me->ClearFishing();
  AllFormManager().HideMessageDialog();
  net::FConnect().SendMsg(net::MsgItem, 54, 0);
  StopExpressJob();
  if (player::TPlayer* me = player::LocalPlayer()) me->AutoGathering = me->Digging = 0;
  Road().ResetSession();
  Road().CloseMainForm();
}

// Each value passes through SetSwitch, so one that is neither 1 nor 2 leaves its switch as it was.
// Nothing is sent back: the sending sits in SwitchClick.
void TQo_SystemForm::RevSwitches(uint8_t Pk, uint8_t JoinFight, uint8_t Trade, uint8_t Channels) {
  SetSwitch(1, Pk);
  SetSwitch(2, JoinFight);
  SetSwitch(6, Trade);
  chat::SetChannelBits(Channels);
}

// ---- the display switches

TVX_HuminfoForm::TVX_HuminfoForm() {
  Name = "TVX_HuminfoForm";
  widgets::SetUpForm(*this, {.Picture = "Form_Huminfo_1", .W = 186, .H = 353, .WholeRectangle = true}, {150, 100});
  for (int32_t i = 1; i <= 11; ++i) {
    // Box i sits at y 24 * i + 22, so the first is at 46 and the eleventh at 286. Index 0 of
    // Checks is not used.
    auto* box = Button(this, "btn_Check_1", 19, 24 * i + 22, 16, 16);
    box->Tag = i;
    box->OnClickTag = [this](int32_t tag) { CheckClick(tag); };
    Checks[static_cast<size_t>(i)] = box;
  }
  Pending.fill(1);
  Button(this, "Btn_OK_2", 28, 324, 67, 25)->OnClick = [this] { Accept(); };
  CloseButton(this, "Btn_Close_2", 96, 324, 67, 25)->SetHint("[ESC]");
  CloseButton(this, "Btn_Close_s_1", 164, 20, 17, 17);
  if (!theHuminfoForm) theHuminfoForm = this;
}

TVX_HuminfoForm::~TVX_HuminfoForm() {
  if (theHuminfoForm == this) theHuminfoForm = nullptr;
}

void TVX_HuminfoForm::Show() {
  TQo_Form::Show();
  // Reloads Pending from the stored values, which drops ticks left over from a window closed
  // without OK.
  RefreshChecks();
}

void TVX_HuminfoForm::ToggleVisible() { Visible ? Hide() : Show(); }

// Changes the pending tick and its picture; the stored value follows in Accept.
void TVX_HuminfoForm::CheckClick(int32_t Index) {
  if (Index < 1 || Index > 11) return;
  uint8_t& v = Pending[static_cast<size_t>(Index)];
  v = v ? 0 : 1;
  SystemFormRepaint(Checks[static_cast<size_t>(Index)], v ? "btn_Check_1" : "");
}

void TVX_HuminfoForm::Accept() {
  for (size_t i = 1; i <= 11; ++i) Values().HumInfo[i] = Pending[i];
  Hide();
}

void TVX_HuminfoForm::RefreshChecks() {
  for (size_t i = 1; i <= 11; ++i) {
    Pending[i] = Values().HumInfo[i] > 0 ? 1 : 0;
    SystemFormRepaint(Checks[i], Pending[i] ? "btn_Check_1" : "");
  }
}

// In the short memory mode boxes 2 and 3 are hidden, so they cannot be clicked, and two fixed
// check marks are drawn instead. Their stored values stay untouched and count again when the mode
// ends.
void TVX_HuminfoForm::Paint() {
  const bool shortMemory = SystemFormShell().MemoryMode() == kShortMemory;
  Checks[2]->Visible = Checks[3]->Visible = shortMemory ? 0 : 1;
  TQo_Form::Paint();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!shortMemory || !db) return;
  const int32_t check = db->GetPicIndex("icon_check_1");
  const TPoint at = GetScreenPos();
  if (check >= 0)
    for (int32_t y : {73, 103}) db->Draw(check, at.X + 19, at.Y + y, 1, 0);
}

void RegisterSystemFormMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgOptions, 2, [](const net::BodyReader& body) {
    // The four bytes are read before the form is looked up, so a body that is cut short faults
    // before a single switch has changed.
    const uint8_t pk = body.U8(2), join = body.U8(3), trade = body.U8(4), channels = body.U8(5);
    if (TQo_SystemForm* form = SystemForm()) form->RevSwitches(pk, join, trade, channels);
  });
}

}  // namespace hud

namespace hud {
namespace {

// The system window's switches for the layers below, the prize claim's result
// and the help window.
class THudSettingsSeam final : public seams::HudSettings {
 public:
  // Switches 7, 8 and 9 count as on at 1 alone; the getters for switches 1, 4, 5 and 6 hand out
  // the raw state instead.
  bool SoundOn() override { return Values().Switches[8] == 1; }
  bool VoiceOn() override { return Values().Switches[9] == 1; }
  bool MusicOn() override { return Values().Switches[7] == 1; }
  uint8_t PkSwitch() override { return Values().Switches[1]; }
  uint8_t TradeSwitch() override { return Values().Switches[6]; }
  void ApplySoundSettings() override {
    if (TQo_SystemForm* form = SystemForm()) form->ApplyVolumes();
  }
  uint8_t PlayerNameMode() override { return Values().Switches[4]; }
  uint8_t PartnerNameMode() override { return Values().Switches[5]; }
  uint8_t HumInfo9() override { return Values().HumInfo[9]; }
  uint8_t HumInfo3() override { return Values().HumInfo[3]; }
  uint8_t HumInfo1() override { return Values().HumInfo[1]; }
  uint8_t HumInfo2() override { return Values().HumInfo[2]; }
  void SetBattleSwitch(uint8_t value) override {
    Values().BattleSwitch = value;
    // The value is stored even when no form exists; the form, if there is one, then repaints its
    // button.
    if (TQo_SystemForm* form = SystemForm()) form->RefreshSwitchPictures();
  }
  uint8_t BattleSwitch() override { return Values().BattleSwitch; }
  uint8_t ChannelColour(int32_t n) override {
    // Channels 1..5 lie in sliders 3..7, the same ones FramePass colours the names with: n = 1
    // reads slider 3. Another number gives 0.
    return n >= 1 && n <= 5 ? Values().Sliders[static_cast<size_t>(2 + n)] : 0;
  }
  uint8_t QuickWalk() override { return MethodBtnForm() ? MethodBtnForm()->CommittedCheck : 0; }
  void ForceQuickWalk(bool force) override {
    TQK_MethodBtn* method = MethodBtnForm();
    if (!method) return;
    // EditedCheck serves as the parking place for the player's own setting while quick walk is
    // forced, and RestoreQuickWalk copies it back. With force false the value is parked but stays
    // in effect.
    method->EditedCheck = method->CommittedCheck;
    if (force) method->CommittedCheck = 1;
  }
  void RestoreQuickWalk() override {
    if (TQK_MethodBtn* method = MethodBtnForm()) method->CommittedCheck = method->EditedCheck;
  }
  void RevClaimResult(uint8_t result) override {
    if (TWy_IdAndPwForm* form = PrizeClaimForm()) form->ClaimAnswer(result);
  }
  bool HelpShown() override { return TipsForm() && TipsForm()->Visible; }
  void HideHelp() override {
    if (Txw_OnLineTip* tips = TipsForm()) tips->Hide();
  }
  void RespawnChosen(int32_t index) override {
    if (TQo_SystemForm* form = SystemForm()) form->RespawnChosen(index);
  }
  void OpenHelpTopic(int32_t index) override {
    if (Txw_OnLineTip* tips = TipsForm()) {
      // The topic is chosen before the window is shown.
      tips->ShowTopic(index);
      tips->Show();
    }
  }
};

}  // namespace

void InstallSystemFormSeams(base::ServiceSet& seams) {
  // The set takes ownership. The seam holds no state of its own and looks the forms up at each
  // call, so it may be installed before they exist.
  seams.Own<seams::HudSettings>(std::make_unique<THudSettingsSeam>());
}

}  // namespace hud
