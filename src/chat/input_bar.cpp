/*
 * Takes a typed line from the editor to the server and keeps the bar's channel, whisper target,
 * history and drop-ups in step. SendLine parses a command, runs the current channel's checks,
 * masks the words and hands the line to World, the TBarWorld through which the bar reaches much of
 * the program. SelectChannel tests whether a channel is open and falls back to channel 2. The
 * frame pass records the pointer, and Paint applies the chat mode and then follows that pointer.
 * The side window's bar derives from this class, so a change here can reach both bars.
 */
#include "chat/input_bar.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/black_name_list.h"
#include "chat/channel_form.h"
#include "chat/cross_server_names.h"
#include "chat/hj_input_bar.h"
#include "chat/hj_talk_msg_form.h"
#include "chat/side_window.h"
#include "chat/talk_msg_form.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/messages/community/chat_messages.h"
#include "platform/devices/input.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/city.h"
#include "seams/community.h"
#include "seams/community_mail.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"
#include "widgets/text/emoticon_codes.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace chat {
namespace {

// Set only by a bar built with ProgramBar true. It does not own the bar, whose destructor clears
// it.
TQo_InputBar* currentBar = nullptr;

constexpr uint8_t kInputBarPlainKind = 10, kInputBarOwnColour = 255;
constexpr int32_t kMaxBytes = 60, kHistoryLines = 10, kRecentNames = 10;
constexpr uint32_t kPauseMs = 8000, kRadioMs = 5000;
constexpr uint16_t kNoWhisperPlace = 10701;
constexpr uint16_t kRadioItem = 39070;
constexpr int32_t kUtensilSlots = 130;
// The channel's sub-code on the wire: team goes as 5, the game master as 4.
constexpr std::array<uint8_t, 8> kSubOf = {0, 1, 2, 3, 5, 6, 7, 4};
constexpr std::array<uint16_t, 6> kFightKeys = {65, 67, 68, 72, 82, 83};  // A C D H R S
constexpr std::array<const char*, 6> kFightHints = {"攻擊[Alt+A]", "特技攻擊[Alt+S]", "防禦[Alt+D]",
                                                    "網羅[Alt+C]", "脫逃[Alt+R]",     "求救[Alt+E]"};
constexpr std::array<const char*, TQo_InputBar::kEmoticons> kDescriptions = {
    "疑惑",     "有點害羞", "V字眉",        "畫線",       "XD",     "大哭",     "大笑",     "懷疑",
    "無言",     "咬你喔",   "水汪汪大眼睛", "有點怪怪的", "笑",     "流淚",     "很生氣",   "心情不好",
    "抽煙中",   "雙手合十", "呆掉",         "耍自閉",     "吹口哨", "嚇到呆掉", "吐出來了", "印堂發黑",
    "想殺人了", "汗顏",     "吐舌頭",       "呵呼",       "打瞌睡", "混亂"};

std::string InputBarB(const char* utf8) { return base::Big5Text(utf8); }

std::string ChannelPicture(uint8_t n) { return "btn_channel_" + std::to_string(n) + "_1"; }

// The casts to unsigned char are needed: std::tolower is undefined for negative values, which Big5
// bytes give where char is signed.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void Place(widgets::TQo_GrBasic* w, int32_t x, int32_t y) { w->SetPos(x, y); }

}  // namespace

TQo_InputBar* InputBar() { return currentBar; }

// Blanking 0x7F is harmless too, since Big5 trail bytes lie in 0x40 to 0x7E and 0xA1 to 0xFE. The
// length stays the same, as each control byte becomes one blank.
std::string BlankControls(std::string Text) {
  // Big5 trail bytes are never below 0x40, so a byte-wise pass is safe.
  for (char& c : Text)
    if (static_cast<uint8_t>(c) < 0x20 || static_cast<uint8_t>(c) == 0x7F) c = ' ';
  return Text;
}

// ---- the program's answers

uint8_t TBarWorld::MainBarMode() { return base::Service<seams::Hud>().MainButtonBarMode(); }
bool TBarWorld::LoggedIn() { return base::Service<seams::MainForm>().RoleEntered(); }
int32_t TBarWorld::OwnId() { return static_cast<int32_t>(player::LocalPlayerId()); }
int32_t TBarWorld::AccountNo() {
  player::TPlayer* me = player::LocalPlayer();
  return me ? me->AccountNo : 0;
}
bool TBarWorld::InTeam() {
  player::TPlayer* me = player::LocalPlayer();
  return me && me->TeamState != 0;
}
int32_t TBarWorld::OrganId() {
  player::TPlayer* me = player::LocalPlayer();
  return me ? static_cast<int32_t>(me->OrganId) : 0;
}
int32_t TBarWorld::AllianceId() { return base::Service<seams::Guild>().OwnAllianceId(); }
bool TBarWorld::LocalSwitchOn(uint8_t Channel) {
  // The window's switch order: light, whisper, team, organisation, alliance,
  // all-area.
  static constexpr std::array<int, 8> kSwitchOfChannel = {-1, 5, 0, 1, 2, 3, 4, -1};
  // Channels 0 and 7 and numbers past the table have no local switch and count as on. Channel 2
  // asks for switch 0, channel 1 for switch 5.
  const int index = Channel < kSwitchOfChannel.size() ? kSwitchOfChannel[Channel] : -1;
  return index < 0 || base::Service<seams::Hud>().ChannelSwitchOn(index);
}
uint16_t TBarWorld::Place() {
  player::TPlayer* me = player::LocalPlayer();
  return me ? me->SceneNo : 0;
}
bool TBarWorld::Muted(uint8_t Channel) {
  player::TPlayer* me = player::LocalPlayer();
  // The range test stands before the index, so a channel outside 1 to 7 reads as not muted instead
  // of reaching past the entries in use.
  return me && Channel >= 1 && Channel <= 7 && me->ChatChannelsClosed[Channel] != 0;
}
bool TBarWorld::FunctionBanned() {
  player::TPlayer* me = player::LocalPlayer();
  return me && me->FeatureLock != 0;
}
bool TBarWorld::ServerSwitchOn(uint8_t Channel) { return chat::ServerSwitchOn(Channel); }
// True only in the local player's own house: the scene has to be a home, the owner's id has to be
// his, and one of the slots 1 to 130 has to hold the item. SendLine then makes him wait between
// lines on channel 1.
bool TBarWorld::HasRadioUtensil() {
  player::TPlayer* me = player::LocalPlayer();
  if (!me || !gamedb::IsHomeScene(me->SceneNo)) return false;
  seams::HousingUtensils& utensils = base::Service<seams::HousingUtensils>();
  if (utensils.HouseOwnerId() != static_cast<uint32_t>(me->Id)) return false;
  for (int32_t slot = 1; slot <= kUtensilSlots; ++slot) {
    const auto placed = utensils.Utensil(slot);
    if (placed && placed->ItemId == kRadioItem) return true;
  }
  return false;
}
uint32_t TBarWorld::Tick() { return platform::GetClock().TickCount(); }
uint32_t TBarWorld::LastRadioTick() {
  player::TPlayer* me = player::LocalPlayer();
  return me ? static_cast<uint32_t>(me->LastRadioTime) : 0;
}
void TBarWorld::SetLastRadioTick(uint32_t Tick) {
  if (player::TPlayer* me = player::LocalPlayer()) me->LastRadioTime = Tick;
}
uint32_t TBarWorld::FindPlayerByName(const std::string& Name) {
  actors::TWHumManage* cache = actors::WHumManage();
  const actors::TWorldPlayer* p = cache ? cache->FindPlayerByName(Name) : nullptr;
  return p ? static_cast<uint32_t>(p->Id) : 0;
}
// The player cache answers first, and the community service is asked only for a name it lacks. The
// result may be empty, which SetWhisperTarget tests for.
std::string TBarWorld::NameOf(uint32_t Id) {
  actors::TWHumManage* cache = actors::WHumManage();
  if (cache)
    if (auto name = cache->CachedName(static_cast<int32_t>(Id))) return *name;
  return base::Service<seams::Community>().WorldPlayerName(Id);
}
// Online here means having a slot in the player cache, slot 0 standing for none. Without a cache
// nobody counts as online.
bool TBarWorld::Online(uint32_t Id) {
  actors::TWHumManage* cache = actors::WHumManage();
  return cache && cache->FindSlot(static_cast<int32_t>(Id)) != 0;
}
bool TBarWorld::CrossServer() { return CrossServerLogin(); }
uint32_t TBarWorld::FriendOrMemberId(const std::string& Name) { return chat::FriendOrMemberId(Name); }
std::string TBarWorld::FriendOrMemberName(uint32_t Id) { return chat::FriendOrMemberName(Id); }
std::string TBarWorld::MaskWords(const std::string& Text) { return base::Service<seams::MainForm>().MaskWords(Text); }
void TBarWorld::Send(const net::ChatSend& Line) {
  // The line carries the wire's sub-code, but the switch is asked by channel: sub-code 5 goes back
  // to channel 4 and 6 to channel 5, undoing kSubOf for team and organisation. A refusal comes
  // back as text, and an empty one means the line was taken.
  const std::string_view refusal = net::SendChatLine(Line, chat::ServerSwitchOn(Line.Channel == 5   ? 4
                                                                                : Line.Channel == 6 ? 5
                                                                                : Line.Channel == 4 ? 7
                                                                                                    : Line.Channel));
  if (!refusal.empty()) {
    Notice(base::Big5Text(refusal), 2000);
    return;
  }
  const uint8_t sub = Line.Channel;
  // Reached only by a line that was not refused. These are wire sub-codes, so 5 and 6 mean team
  // and organisation; a whisper, sub-code 3, gets no bubble.
  if (sub == 1 || sub == 2 || sub == 5 || sub == 6)
    if (player::TPlayer* me = player::LocalPlayer()) me->SetBubbleText(Line.Text, 0);
}
void TBarWorld::Notice(const std::string& Text, int32_t Ms) { widgets::NoticeBoxes().ShowText(Text, Ms); }
void TBarWorld::Line(int32_t Speaker, const std::string& Text, uint8_t Kind, uint8_t Colour) {
  base::Service<seams::Chat>().AddTalkLine(Speaker, Text, Kind, Colour);
}
void TBarWorld::ApplyChannelColour(uint8_t Kind) {
  if (TTalkMsgForm* talk = TalkMsgForm()) talk->ApplyChannelColour(Kind);
  if (ThjTalkMsgForm* side = SideTalkMsgForm()) side->ApplyChannelColour(Kind);
}
uint8_t TBarWorld::ChatMode() {
  // Without a chat window the mode reads as 1, which SetBarMode lays out just like 0.
  TTalkMsgForm* talk = TalkMsgForm();
  return talk ? talk->FormMode : 1;
}
void TBarWorld::SetChatMode(uint8_t Mode) {
  if (TTalkMsgForm* talk = TalkMsgForm()) {
    talk->FormMode = Mode;
    talk->ApplyFormMode();
  }
}
int32_t TBarWorld::ScreenHeight() { return base::Service<seams::MainForm>().ScreenHeight(); }
bool TBarWorld::SideWindowShown() { return base::Service<seams::MainForm>().SideFormVisible(); }
bool TBarWorld::FullScreen() {
  const TForm6* side = SideForm();
  return side && side->FullScreen && side->FullScreen();
}
uint32_t TBarWorld::FrameClock() { return widgets::FrameTime(); }
bool TBarWorld::MailMemoFocused() {
  widgets::TQo_GrBasic* memo = base::Service<seams::CommunityMail>().MailMemo();
  return memo && memo->Focused;
}
void TBarWorld::TypeIntoMailMemo(char Ch) {
  if (widgets::TQo_GrBasic* memo = base::Service<seams::CommunityMail>().MailMemo())
    memo->InputChar(static_cast<uint8_t>(Ch));
}
bool TBarWorld::FightFieldExists() { return base::Service<seams::Fight>().FightFieldExists(); }
bool TBarWorld::FieldHeld() { return base::Service<seams::Fight>().FieldFlagSet(); }
uint8_t TBarWorld::AutoHealCount() {
  player::TPlayer* me = player::LocalPlayer();
  return me ? me->AutoHealCount : 0;
}
uint8_t TBarWorld::FightState() { return player::LocalPlayerFightState(); }
void TBarWorld::Ask(const std::string& Text, std::function<void()> OnOk) {
  widgets::TalkBoxes().Ask(Text, std::move(OnOk), [] {});
}

// ---- creation

TQo_InputBar::TQo_InputBar() : TQo_InputBar(true) {}

// ProgramBar is false for the side window's bar, which builds on these widgets but must not become
// InputBar(). Handlers such as the recent list's call virtual methods, so a derived bar's own
// versions run when the player clicks.
TQo_InputBar::TQo_InputBar(bool ProgramBar) : World(std::make_unique<TBarWorld>()) {
  Name = "TQo_InputBar";
  Visible = 0;
  MessageWindow = 1;
  EscClosable = 0;
  Draggable = 0;
  PixelHitTest = 0;
  SetPicture("main_input_1", 0, ScreenHeight - 25, 491, 26, 0, 0, 0, 491, 26);

  TextEditor = new widgets::TEditor(this);
  TextEditor->SetPicture("", 144, 2, 276, 20, 0, 0, 0, 86, 20);
  TextEditor->SetColor(0xFFFFFF);
  TextEditor->TextEffect = 2;
  TextEditor->SetMaxLength(kMaxBytes);
  TextEditor->AllowPaste = 1;
  TextEditor->ChatEditor = 1;
  TextEditor->SetHint(InputBarB("按Ctrl + V 可貼上對話訊息"));
  TextEditor->OnEnter = [this] { SendLine(); };
  TextEditor->OnPageUp = TextEditor->OnWheelUp = [this] { HistoryBack(); };
  TextEditor->OnPageDown = TextEditor->OnWheelDown = [this] { HistoryForward(); };
  TextEditor->OnClick = [this] { TextEditorClick(); };

  WhisperEditor = new widgets::TQo_Editor(this);
  WhisperEditor->SetPicture("", 58, 0, 95, 20, 0, 0, 0, 95, 20);
  WhisperEditor->SetColor(0xFFFFFF);
  WhisperEditor->SetMaxLength(10);
  WhisperEditor->SetText(InputBarB("輕聲頻道"));
  WhisperEditor->ReadOnly = 1;
  WhisperEditor->OnEnter = [this] { ResolveWhisperName(); };
  WhisperEditor->OnClick = [this] { WhisperEditorClick(); };

  RecentPanel = new widgets::TQo_panel(this);
  RecentPanel->SetPicture("", 24, -32, 120, 36, 0, 0, 0, 86, 50);
  RecentPanel->SetBorders(7, 7, 7, 7);
  RecentPanel->HoverHighlight = 0;
  RecentPanel->Visible = 0;
  RecentList = new widgets::TQo_SelectText(RecentPanel);
  RecentList->SetBounds(24, 8, 110, 20);
  RecentList->SetColor(0xFFFFFF);
  RecentList->SetRowHeight(20);
  RecentList->OnSelect = [this](int32_t index) { PickRecentName(index); };

  ChannelButton = widgets::PictureButton(this, ChannelPicture(2), 21, 0, 40, 20);
  ChannelButton->SetHint(InputBarB("切換聊天頻道"));
  ChannelButton->OnClick = [this] { NextChannel(); };
  ChannelButton->OnRightClick = [this] { ToggleChannelChooser(); };
  ChooserFrame = new widgets::TQo_panel(this);
  ChooserFrame->SetPicture("icon_Channelframe_1", 18, -87, 46, 87, 0, 0, 0, 46, 67);
  ChooserFrame->HoverHighlight = 0;
  ChooserFrame->Visible = 0;
  // The slots stand above the channel button, 20 pixels apart: k = 1 at y -23, k = 4 at -83. Tag
  // carries k to ChooserSlotClick, which looks up the channel in the map.
  for (int32_t k = 1; k <= 4; ++k) {
    auto* slot = new widgets::TQo_FixedButton(this);
    slot->SetPicture("", 21, -20 * k - 3, 40, 20, 0, 0, 0, 40, 20);
    slot->Tag = k;
    slot->OnClickTag = [this](int32_t tag) { ChooserSlotClick(tag); };
    slot->Visible = 0;
    ChooserSlots[static_cast<size_t>(k)] = slot;
  }

  EmoticonButton = widgets::PictureButton(this, "Btn_expression_1", 446, 0, 21, 21);
  EmoticonButton->SetHint(InputBarB("頻道表情符號"));
  EmoticonButton->OnClick = [this] { ToggleEmoticonPanel(); };
  EmoticonPanel = new widgets::TQo_panel(this);
  EmoticonPanel->SetPicture("panel_expression_1", 435, -99, 274, 79, 0, 0, 0, 274, 79);
  EmoticonPanel->HoverHighlight = 0;
  EmoticonPanel->Visible = 0;
  for (int32_t n = 1; n <= kEmoticons; ++n) {
    auto* back = new widgets::TQo_panel(this);
    back->SetPicture("back_Expre", 0, 0, 21, 19, 0, 0, 0, 21, 19);
    back->HoverHighlight = 0;
    back->Visible = 0;
    Backs[static_cast<size_t>(n)] = back;
  }
  for (int32_t n = 1; n <= kEmoticons; ++n) {
    auto* icon = new widgets::TQo_panel(this);
    icon->SetPicture("icon_expre_" + std::to_string(n), 0, 0, 16, 16, 1, 0, 0, 16, 16);
    icon->HoverHighlight = 0;
    icon->Visible = 0;
    Icons[static_cast<size_t>(n)] = icon;
  }
  EmoticonClose = widgets::PictureButton(this, "Btn_Close_s_1", 695, -103, 17, 17);
  EmoticonClose->Visible = 0;
  EmoticonClose->OnClick = [this] { CloseEmoticonPanel(); };
  PlaceEmoticons(0);

  SwitchButton = widgets::PictureButton(this, "Btn_SwitchMsgForm_1", 467, 0, 21, 21);
  SwitchButton->OnClick = [this] { SwitchChatWindow(); };
  // The buttons start in a row from x 800, each 34 further right; StepFightSlide brings them in
  // from there.
  for (size_t i = 0; i < FightButtons.size(); ++i) {
    auto* b = new widgets::TQo_FixedButton(this);
    b->SetPicture("", 800 + 34 * static_cast<int32_t>(i), -30, 32, 26, 0, 0, 0, 32, 26);
    b->SetHint(InputBarB(kFightHints[i]));
    FightButtons[i] = b;
  }
  Placeholder = new widgets::TQo_FixedButton(this);
  Placeholder->SetPicture("", 0, -22, 21, 21, 0, 0, 0, 21, 21);
  Placeholder->Visible = 0;

  // Comes after the widgets it sorts have been made, because it moves them by pointer within
  // Children.
  StackDropUps();

  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    MailPicture = db->GetPicIndex("Anim_GotMailS_1");
    HealPicture = db->GetPicIndex("6009");
    const char* looks[3] = {"back_expre", "back_expre_2", "back_expre_3"};
    for (size_t i = 0; i < 3; ++i) BackLooks[i] = db->GetPicIndex(looks[i]);
  }
  if (ProgramBar) currentBar = this;
}

void TQo_InputBar::StackDropUps() {
  // Children are painted last to first: each goes to the back in turn, so
  // the emoticon panel lies under its backs, the backs under the icons and
  // the icons under the close button, and the chooser's frame under its slots.
  const auto toBack = [this](widgets::TQo_GrBasic* w) {
    // Erased first, so that a widget moved to the back stays in the list only once.
    std::erase(Children, w);
    Children.push_back(w);
  };
  toBack(EmoticonClose);
  for (int32_t n = 1; n <= kEmoticons; ++n) toBack(Icons[static_cast<size_t>(n)]);
  for (int32_t n = 1; n <= kEmoticons; ++n) toBack(Backs[static_cast<size_t>(n)]);
  toBack(EmoticonPanel);
  for (int32_t k = 1; k <= 4; ++k) toBack(ChooserSlots[static_cast<size_t>(k)]);
  toBack(ChooserFrame);
}

TQo_InputBar::~TQo_InputBar() {
  // Another bar may have taken the place since, and that one has to stay registered.
  if (currentBar == this) currentBar = nullptr;
}

// ---- sending

void TQo_InputBar::Reminder(const char* Utf8) {
  World->Line(0, InputBarB(Utf8), kInputBarPlainKind, kInputBarOwnColour);
}

// Keeps the last ten lines, oldest first. The cursor is left on the newest, so that the next
// HistoryBack shows the line just typed.
void TQo_InputBar::HistoryStep() {
  if (static_cast<int32_t>(History.size()) >= kHistoryLines) History.erase(History.begin());
  History.push_back(TextEditor->Text);
  HistoryCursor = static_cast<int32_t>(History.size());
  TextEditor->Clear();
}

// The order matters. Control bytes are blanked first; ParseCommand may then change the channel,
// the target and PendingText, so Channel is read into ch only after it. A line that passes the
// checks is masked, sent, put into the history and taken out of the editor. PendingText has to be
// empty on the way out, or a later whisper would send the old text; that is why refuse clears it.
void TQo_InputBar::SendLine() {
  if (TextEditor->Text.empty()) return;
  if (!World->LoggedIn()) {
    TextEditor->Clear();
    return;
  }
  TextEditor->SetText(BlankControls(TextEditor->Text));
  ParseCommand();
  const uint32_t now = World->Tick();
  const bool master = IsGameMasterId(World->OwnId());
  // The first failing check answers; the line stays typed unless it says so.
  auto refuse = [this] {
    PendingText.clear();
    return;
  };
  const uint8_t ch = Channel;
  const auto switchOff = [&] { return !World->ServerSwitchOn(ch) || !World->LocalSwitchOn(ch); };
  switch (ch) {
    case 1:
      if (World->Muted(1)) return Reminder("被禁言中,無法輸入"), refuse();
      if (switchOff()) return Reminder("關閉全頻無法發話"), refuse();
      if (World->HasRadioUtensil()) {
        // The unsigned difference stays right when the tick counter wraps round to 0. The wait
        // starts at the stamp below, which is set before the line is masked and sent.
        if (now - World->LastRadioTick() < kRadioMs)
          return Reminder("(系統提醒您):無線電收發器充電時間需要五秒"), refuse();
        World->SetLastRadioTick(now);
      }
      break;
    case 2:
      if (switchOff()) return Reminder("關閉輕頻無法發話"), refuse();
      if (World->Muted(2)) return Reminder("被禁言中,無法輸入"), refuse();
      // The pauses have no timer: the next line tried on this channel lifts one that is over. A
      // game master's line noted at tick 1000 holds the channel until tick 9000.
      if (GmPause && now - GmTick >= kPauseMs) GmPause = 0;
      if (AnnouncementPause && now - AnnouncementTick >= kPauseMs) AnnouncementPause = 0;
      if (GmPause) return World->Notice(InputBarB("GM發言,八秒內暫時停止使用輕頻"), 2000), refuse();
      if (AnnouncementPause) return World->Notice(InputBarB("系統公告,八秒內暫時停止使用輕頻"), 2000), refuse();
      if (World->FunctionBanned()) return World->Notice(InputBarB("禁止使用該功能"), 1200), refuse();
      if (World->LightBlocked()) return refuse();
      break;
    case 3:
      if (switchOff()) return Reminder("關閉密頻無法發密語"), refuse();
      if (World->Muted(3)) return Reminder("被禁言中,無法輸入"), refuse();
      if (World->Place() == kNoWhisperPlace)
        return World->Notice(InputBarB("在此地本功能暫時無法使用"), 1200), refuse();
      // An empty name field overrides a target kept from before, so a whisper cannot go to
      // somebody whose name is no longer shown.
      if (WhisperEditor->Text.empty()) {
        Reminder("沒有密語對象");
        WhisperTarget = 0;
        return refuse();
      }
      // A name stands in the field but was not resolved to an id. The line is not sent, yet it
      // goes into the history and leaves the editor, so the player can recall it once he has a
      // target.
      if (WhisperTarget == 0) {
        Reminder("沒有密語對象");
        PendingText.clear();
        HistoryStep();
        return;
      }
      // On a shared-server login a player missing from the cache still counts, provided the
      // friends list or the member records know the name in the field.
      if (!World->Online(WhisperTarget) &&
          !(World->CrossServer() && World->FriendOrMemberId(WhisperEditor->Text) != 0)) {
        Reminder("該玩家目前不在線上");
        WhisperTarget = 0;
        return refuse();
      }
      break;
    case 4:
      if (switchOff()) return Reminder("關閉隊頻無法發話"), refuse();
      // SelectChannel tested this on entry, but the player can leave the team while the channel is
      // on. It is tested again here, and the bar drops to channel 2.
      if (!World->InTeam()) {
        TextEditor->Clear();
        Reminder("(系統提醒您):您已脫離隊伍，無法使用隊頻");
        SelectChannel(2);
        return refuse();
      }
      if (World->Muted(4)) return Reminder("被禁言中,無法輸入"), refuse();
      break;
    case 5:
      if (switchOff()) return Reminder("關閉組頻無法發話"), refuse();
      // As with the team, the organisation can be gone since the channel was chosen. Here the
      // typed line stays in the editor.
      if (World->OrganId() == 0) {
        Reminder("(系統提醒您):您已脫離組織，無法使用組頻");
        SelectChannel(2);
        return refuse();
      }
      if (World->Muted(5)) return Reminder("被禁言中,無法輸入"), refuse();
      break;
    case 6:
      if (!World->LocalSwitchOn(6)) return Reminder("關閉組頻無法發話"), refuse();
      if (World->Muted(6)) return Reminder("被禁言中,無法輸入"), refuse();
      break;
    case 7:
      if (!master) return World->Notice(InputBarB("GM頻道終止使用"), 2000), refuse();
      if (World->Muted(7)) return Reminder("禁GM頻道中,無法使用"), refuse();
      break;
    default:
      return refuse();
  }
  if (ch <= 5) World->ApplyChannelColour(kSubOf[ch]);
  // PendingText is already filled only when a command gave the words after the name. Otherwise,
  // and on the other channels in any case, the whole editor text is what goes out.
  if (ch != 3 || PendingText.empty()) PendingText = TextEditor->Text;
  // A game master's words are never masked.
  if (!master) PendingText = World->MaskWords(PendingText);
  net::ChatSend line;
  line.Channel = kSubOf[ch];
  line.Target = ch == 3 ? WhisperTarget : 0;
  line.Text = PendingText;
  World->Send(line);
  // Lines on channels 1, 2 and 7 are put into the player's own chat window here. This method shows
  // no such echo for whispers, team, organisation or channel 6.
  if (ch == 1 || ch == 2) World->Line(World->OwnId(), PendingText, ch, kInputBarOwnColour);
  if (ch == 7) World->Line(World->OwnId(), TextEditor->Text, 4, kInputBarOwnColour);
  PendingText.clear();
  HistoryStep();
}

// Splits at the first two blanks: "/msg Name hi there" gives the name "Name" and the PendingText
// "hi there". Text without a leading slash, without a blank or with another command word is left
// as it is. An unknown name still moves the bar to channel 3 but with target 0, which SendLine
// then reports.
void TQo_InputBar::ParseCommand() {
  const std::string& text = TextEditor->Text;
  if (text.empty() || text[0] != '/') return;
  const size_t blank = text.find(' ');
  if (blank == std::string::npos) return;
  const std::string word = text.substr(0, blank);
  const std::string rest = text.substr(blank + 1);
  if (!SameIgnoringCase(word, "/msg")) return;  // "/addPal" and the others: ordinary text
  // With no second blank this is npos, and substr takes the whole rest as the name.
  const size_t end = rest.find(' ');
  const std::string name = rest.substr(0, end);
  const uint32_t id = name.empty() ? 0 : World->FindPlayerByName(name);
  SelectChannel(3);
  if (id == 0) {
    WhisperTarget = 0;
    return;
  }
  PendingText = end == std::string::npos ? std::string() : rest.substr(end + 1);
  WhisperTarget = id;
  World->Line(0, InputBarB("密語對象 ") + name, 4, kInputBarOwnColour);
}

// ---- channels

void TQo_InputBar::ShowChannelPicture(uint8_t N) {
  ChannelButton->SetPicture(ChannelPicture(N), ChannelButton->X, ChannelButton->Y, 40, 20, 0, 0, 0, 40, 20);
}

// Whisper name and target are dropped first unless N is 3. A team, organisation or alliance
// channel the player does not belong to leads to a second call with 2, which has no condition, so
// the recursion ends there. Flags, picture and Channel change only after the tests, so a refused
// channel is never stored in Channel.
void TQo_InputBar::SelectChannel(uint8_t N) {
  WhisperEditor->ReadOnly = 1;
  if (N != 3) {
    WhisperEditor->Clear();
    WhisperTarget = 0;
  }
  switch (N) {
    case 3:
      WhisperEditor->ReadOnly = 0;
      // A whisper needs a name first, so the name field gets the focus. SetWhisperTarget, which
      // already has the name, moves it on to the text line.
      if (Handler && Handler->Device) Handler->Device->SetFocus(WhisperEditor);
      break;
    case 4:
      if (!World->InTeam()) {
        Reminder("(系統提醒您):您尚未組隊，無法使用隊頻");
        return SelectChannel(2);
      }
      break;
    case 5:
      if (World->OrganId() == 0) {
        Reminder("(系統提醒您):您尚未加入組織，無法使用組頻");
        return SelectChannel(2);
      }
      break;
    case 6:
      if (World->AllianceId() == 0) return SelectChannel(2);
      break;
    case 7:
      if (IsGameMasterId(World->AccountNo())) return SelectChannel(2);
      break;
    default:
      break;
  }
  // A number outside 1 to 7 becomes 2 before it is used as an index into the flags.
  if (N < 1 || N > 7) N = 2;
  for (int i = 1; i <= 5; ++i) ChannelFlags[static_cast<size_t>(i)] = 0;
  ChannelFlags[N] = 1;
  ShowChannelPicture(N);
  Channel = N;
}

// Clears the whole flag array, where SelectChannel clears only 1 to 5. The picture is set before
// the tests run; if they refuse the channel, SelectChannel puts up the picture of channel 2
// instead.
void TQo_InputBar::RestoreChannel(uint8_t N) {
  if (N < 1 || N > 7) N = 2;
  ChannelFlags.fill(0);
  ChannelFlags[N] = 1;
  ShowChannelPicture(N);
  SelectChannel(N);
}

// Steps through channels 1 to 4 and from 4 back to 1. From 3 the next is 4; without a team
// SelectChannel refuses that, gives its reminder and ends on 2. The return inside the loop is
// needed, or the flag just set would be found and stepped on again.
void TQo_InputBar::NextChannel() {
  if (ChooserFrame->Visible) return;
  for (uint8_t i = 1; i <= 4; ++i) {
    if (!ChannelFlags[i]) continue;
    ChannelFlags[i] = 0;
    const uint8_t next = i == 4 ? 1 : static_cast<uint8_t>(i + 1);
    ChannelFlags[next] = 1;
    ShowChannelPicture(next);
    SelectChannel(next);
    return;
  }
}

// Offers the channels that are not on, in rising order. With flag 2 set, slots 1 to 4 stand for
// channels 1, 3, 4 and 5; the map keeps this for the click.
void TQo_InputBar::FillChooser() {
  int32_t k = 0;
  for (uint8_t n = 1; n <= 5 && k < 4; ++n) {
    if (ChannelFlags[n]) continue;
    ++k;
    widgets::TQo_FixedButton* slot = ChooserSlots[static_cast<size_t>(k)];
    slot->SetPicture(ChannelPicture(n), slot->X, slot->Y, 40, 20, 0, 0, 0, 40, 20);
    ChooserMap[static_cast<size_t>(k)] = n;
  }
}

// Sets the frame and the slots to one common state, where ToggleChannelChooser flips each by its
// own. The slots are filled first, so pictures and map fit the present channel before they are
// seen.
void TQo_InputBar::ShowChooser(bool Shown) {
  FillChooser();
  ChooserFrame->Visible = Shown ? 1 : 0;
  for (int32_t k = 1; k <= 4; ++k) ChooserSlots[static_cast<size_t>(k)]->Visible = Shown ? 1 : 0;
}

void TQo_InputBar::ToggleChannelChooser() {
  ChooserFrame->Visible = ChooserFrame->Visible ? 0 : 1;
  FillChooser();
  for (int32_t k = 1; k <= 4; ++k) {
    widgets::TQo_FixedButton* slot = ChooserSlots[static_cast<size_t>(k)];
    slot->Visible = slot->Visible ? 0 : 1;
  }
}

// A slot means whatever FillChooser last stored for it, so the map has to be read and not the slot
// number. Any entry outside 1 to 5 closes the chooser without choosing a channel.
void TQo_InputBar::ChooserSlotClick(int32_t Slot) {
  if (Slot < 1 || Slot > 4) return;
  const uint8_t n = ChooserMap[static_cast<size_t>(Slot)];
  for (int i = 1; i <= 5; ++i) ChannelFlags[static_cast<size_t>(i)] = 0;
  for (int32_t k = 1; k <= 4; ++k) {
    widgets::TQo_FixedButton* s = ChooserSlots[static_cast<size_t>(k)];
    s->Visible = s->Visible ? 0 : 1;
  }
  ChooserFrame->Visible = ChooserFrame->Visible ? 0 : 1;
  if (n < 1 || n > 5) return;
  ChannelFlags[n] = 1;
  ShowChannelPicture(n);
  SelectChannel(n);
}

// ---- whispers

void TQo_InputBar::SetWhisperTarget(uint32_t Id) {
  // The same target again changes nothing, so the notice, the recent names and the focus are left
  // alone.
  if (Id == WhisperTarget) return;
  WhisperTarget = Id;
  if (Id == 0) return;
  const int32_t own = World->OwnId();
  // The player cannot whisper to himself: his own id puts the target back to 0, and the channel
  // stays as it was.
  if (static_cast<int32_t>(Id) == own) {
    WhisperTarget = 0;
    return;
  }
  if (IsGameMasterId(static_cast<int32_t>(Id))) {
    SelectChannel(7);
    return;
  }
  std::string name = World->NameOf(Id);
  // Friends and member records are asked only on a shared-server login, and only when the usual
  // sources have no name.
  if (name.empty() && World->CrossServer()) name = World->FriendOrMemberName(Id);
  if (name.empty()) return;
  // NameClicked at 1 keeps the notice back for this one call. It is reset below, so the next new
  // target is announced again.
  if (NameClicked != 1) {
    std::string line = InputBarB("密語對象<<") + name + ">>";
    if (IsGameMasterId(own)) line += "(" + std::to_string(Id) + ")";
    WhisperTargetLine(Id, line);
  }
  NameClicked = 0;
  RaiseWhisperFlag();
  ShowChannelPicture(3);
  // Has to come before the name and the focus are set: it puts the focus into the name field,
  // while a player with a target wants to type the message.
  SelectChannel(3);
  WhisperTarget = Id;
  AddRecentName(name, true);
  WhisperEditor->SetText(name);
  WhisperEditor->ReadOnly = 0;
  WhisperNameShown(name);
  if (Handler && Handler->Device) Handler->Device->SetFocus(TextEditor);
  Channel = 3;
  // The whisper target is ready to be put on the black list.
  if (TZK_BlackNameListForm* black = BlackNameListForm()) black->SetEditorName(name);
}

void TQo_InputBar::WhisperTargetLine(uint32_t Id, const std::string& Line) {
  World->Line(static_cast<int32_t>(Id), Line, kInputBarPlainKind, kInputBarOwnColour);
}

void TQo_InputBar::RaiseWhisperFlag() {
  for (int i = 1; i <= 4; ++i) ChannelFlags[static_cast<size_t>(i)] = 0;
  ChannelFlags[3] = 1;
}

void TQo_InputBar::WhisperNameShown(const std::string& /*Name*/) {
  WhisperEditor->SetPicture("", 58, -2, 95, 24, 0, 0, 0, 95, 20);
  TextEditor->SetPicture("", 144, 0, 340, 22, 0, 0, 0, 86, 20);
}

// Turns the typed name into an id and leaves the rest to SetWhisperTarget, which returns at once
// if that id is already the target. An unknown name is cleared from the field along with the
// target, so that SendLine cannot use an old one.
void TQo_InputBar::ResolveWhisperName() {
  const std::string name = WhisperEditor->Text;
  if (name.empty()) {
    Reminder("沒有密語對象");
    WhisperTarget = 0;
    return;
  }
  uint32_t id = World->FindPlayerByName(name);
  if (id == 0 && World->CrossServer()) id = World->FriendOrMemberId(name);
  if (id != 0) {
    SetWhisperTarget(id);
    return;
  }
  Reminder("<<查無此人，無法對他密語>>");
  WhisperTarget = 0;
  WhisperEditor->Clear();
}

// Clicking from the name field into the text line resolves the name just as Enter does. The focus
// is set last because resolving can move it, and the name field may have been emptied by then.
void TQo_InputBar::TextEditorClick() {
  if (Channel != 3 || WhisperEditor->Text.empty()) return;
  ResolveWhisperName();
  if (Handler && Handler->Device) Handler->Device->SetFocus(TextEditor);
}

void TQo_InputBar::WhisperEditorClick() {
  if (RecentList->Count() == 0) return;
  RecentPanel->Visible = RecentPanel->Visible ? 0 : 1;
  // When the click has closed the list and a name stands in the field, the player can go straight
  // on to the message.
  if (!RecentPanel->Visible && !WhisperEditor->Text.empty() && Handler && Handler->Device)
    Handler->Device->SetFocus(TextEditor);
}

void TQo_InputBar::PickRecentName(int32_t Index) {
  if (Index < 0 || Index >= RecentList->Count()) return;
  const std::string name = RecentList->Items[static_cast<size_t>(Index)];
  if (name != WhisperEditor->Text) {
    WhisperEditor->SetText(name);
    ResolveWhisperName();
  }
  RecentPanel->Visible = 0;
}

// Twenty pixels a name and 12 for the frame: three names give a height of 72, and Y becomes -72,
// so the panel grows upwards and its foot stays on the bar's top edge.
void TQo_InputBar::ResizeRecentPanel() {
  const int32_t entries = RecentList->Count();
  const int32_t height = 20 * entries + 12;
  RecentPanel->SetSize(RecentPanel->W, height);
  RecentPanel->Y = -height;
  RecentList->SetBounds(RecentList->X, RecentList->Y, RecentList->W, 20 * entries);
}

// With ToEnd a known name moves to the end of the list; without it a known name keeps its place. A
// new name given without ToEnd goes in at index Count - 1, for example 2 in a list of three. An
// eleventh name pushes out the one at index 0. Moving a name leaves the count alone, so the panel
// needs no new size then.
void TQo_InputBar::AddRecentName(const std::string& Name, bool ToEnd) {
  std::vector<std::string>& items = RecentList->Items;
  const auto at = std::find(items.begin(), items.end(), Name);
  if (at != items.end()) {
    if (!ToEnd) return;
    const int32_t index = static_cast<int32_t>(at - items.begin());
    RecentList->DeleteLine(index);
    RecentList->AddLine(Name);
    return;
  }
  if (ToEnd || items.empty())
    RecentList->AddLine(Name);
  else
    RecentList->InsertLine(Name, RecentList->Count() - 1);
  if (RecentList->Count() > kRecentNames) RecentList->DeleteLine(0);
  ResizeRecentPanel();
}

void TQo_InputBar::RemoveRecentName(const std::string& Name) {
  std::vector<std::string>& items = RecentList->Items;
  const auto at = std::find(items.begin(), items.end(), Name);
  if (at == items.end()) return;
  RecentList->DeleteLine(static_cast<int32_t>(at - items.begin()));
  ResizeRecentPanel();
}

// ---- recall and pauses

void TQo_InputBar::HistoryBack() {
  if (History.empty()) return;
  const int32_t count = static_cast<int32_t>(History.size());
  // The cursor counts from 1 and is clamped before use, since it may be 0 after a reset. The line
  // is shown first and the cursor moved after it: with three lines and the cursor on 3, repeated
  // calls show 3, 2, 1 and 3 again.
  HistoryCursor = std::clamp(HistoryCursor, 1, count);
  TextEditor->SetText(History[static_cast<size_t>(HistoryCursor - 1)]);
  HistoryCursor = HistoryCursor == 1 ? count : HistoryCursor - 1;
}

void TQo_InputBar::HistoryForward() {
  if (History.empty()) return;
  const int32_t count = static_cast<int32_t>(History.size());
  HistoryCursor = HistoryCursor >= count ? 1 : std::max(HistoryCursor + 1, 1);
  TextEditor->SetText(History[static_cast<size_t>(HistoryCursor - 1)]);
}

// A game master is not held up by his own or another's line. For others a further line sets a new
// tick and so starts the eight seconds again, which SendLine counts.
void TQo_InputBar::NoteGmSpoke() {
  if (IsGameMasterId(World->OwnId())) return;
  GmPause = 1;
  GmTick = World->Tick();
}

void TQo_InputBar::NoteAnnouncement() {
  if (IsGameMasterId(World->OwnId())) return;
  AnnouncementPause = 1;
  AnnouncementTick = World->Tick();
}

// SelectChannel(2) also drops the whisper target, so it is not cleared separately. The panel is
// resized after the list is emptied, and shrinks to its bare frame of 12 pixels.
void TQo_InputBar::Reset() {
  MailBlink = 0;
  SetBarMode(0);
  TextEditor->Clear();
  RecentList->Clear();
  ResizeRecentPanel();
  WhisperEditor->Clear();
  SelectChannel(2);
  SetButton5Shown(0);
  History.clear();
  HistoryCursor = 0;
}

// ---- emoticons

void TQo_InputBar::PlaceEmoticons(int32_t Dx) {
  Place(EmoticonPanel, 435 + Dx, -99);
  Place(EmoticonClose, 695 + Dx, -103);
  for (int32_t n = 1; n <= kEmoticons; ++n) {
    // Ten icons to a row: n = 12 is column 1, row 1. With Dx 0 its icon stands at x 480, y -67,
    // and its back three to the left and two higher, at 477, -69.
    const int32_t col = (n - 1) % 10, row = (n - 1) / 10;
    Place(Icons[static_cast<size_t>(n)], 457 + 23 * col + Dx, -87 + 20 * row);
    Place(Backs[static_cast<size_t>(n)], 454 + 23 * col + Dx, -89 + 20 * row);
  }
}

// The icons and backs are children of the bar and not of the panel, so hiding the panel alone
// would leave them on the screen. They take over its new state one by one.
void TQo_InputBar::ToggleEmoticonPanel() {
  EmoticonPanel->Visible = EmoticonPanel->Visible ? 0 : 1;
  for (int32_t n = 1; n <= kEmoticons; ++n)
    Backs[static_cast<size_t>(n)]->Visible = Icons[static_cast<size_t>(n)]->Visible = EmoticonPanel->Visible;
  EmoticonClose->Visible = EmoticonPanel->Visible;
}

void TQo_InputBar::CloseEmoticonPanel() {
  EmoticonPanel->Visible = EmoticonClose->Visible = 0;
  for (int32_t n = 1; n <= kEmoticons; ++n)
    Backs[static_cast<size_t>(n)]->Visible = Icons[static_cast<size_t>(n)]->Visible = 0;
}

// The 16 x 16 place of icon N in screen coordinates, worked out from the same grid as
// PlaceEmoticons; a change to the grid has to be made in both.
TRect TQo_InputBar::EmoticonArea(int32_t N) const {
  const int32_t dx = World->MainBarMode() != 0 ? -40 : 0;
  const TPoint o = GetScreenPos();
  const int32_t x = o.X + 457 + 23 * ((N - 1) % 10) + dx, y = o.Y - 87 + 20 * ((N - 1) / 10);
  return {x, y, x + 16, y + 16};
}

// Look is 0 at rest, 1 under the pointer and 2 when clicked. Only the picture index changes, not
// the size or place.
void TQo_InputBar::SetBack(int32_t N, int32_t Look) {
  widgets::TQo_panel* back = Backs[static_cast<size_t>(N)];
  back->PicIndex = BackLooks[static_cast<size_t>(Look)];
}

void TQo_InputBar::EmoticonMouseDown(int32_t SX, int32_t SY) {
  if (!EmoticonPanel->Visible) return;
  for (int32_t n = 1; n <= kEmoticons; ++n) {
    const TRect a = EmoticonArea(n);
    // The icons are 16 wide at steps of 23, and 16 high at steps of 20, so at most one of them
    // holds the point.
    if (SX < a.Left || SX >= a.Right || SY < a.Top || SY >= a.Bottom) continue;
    SetBack(n, 2);
    EmoticonPressed = 1;
  }
}

void TQo_InputBar::EmoticonMouseUp(int32_t SX, int32_t SY) {
  if (!EmoticonPanel->Visible) return;
  for (int32_t n = 1; n <= kEmoticons; ++n) {
    const TRect a = EmoticonArea(n);
    if (SX < a.Left || SX >= a.Right || SY < a.Top || SY >= a.Bottom) continue;
    // A code takes two bytes, so 58 of the 60 bytes is the last length that leaves room for one.
    const bool room = static_cast<int32_t>(TextEditor->Text.size()) <= kMaxBytes - 2;
    if (!room && EmoticonRoomFirst()) continue;
    SetBack(n, 2);
    EmoticonPressed = 0;
    if (!room) continue;
    const std::string_view code = widgets::EmoticonCodes[static_cast<size_t>(n - 1)];
    if (EmoticonTarget == 2) {
      TextEditor->SetText(TextEditor->Text + std::string(code));
    } else if (EmoticonTarget == 1) {
      // The memo takes single characters, so the code is typed into it byte by byte.
      for (char c : code) World->TypeIntoMailMemo(c);
    }
  }
}

void TQo_InputBar::EmoticonHover(int32_t SX, int32_t SY) {
  // While an icon is held down the looks stay as they are; otherwise this pass would replace the
  // pressed look in the same frame.
  if (EmoticonPressed) return;
  const TPoint o = GetScreenPos();
  for (int32_t n = 1; n <= kEmoticons; ++n) {
    const TRect a = EmoticonArea(n);
    if (SX >= a.Left && SX < a.Right && SY >= a.Top && SY < a.Bottom) {
      const widgets::TQo_panel* back = Backs[static_cast<size_t>(n)];
      const std::string tip = std::string(widgets::EmoticonCodes[static_cast<size_t>(n - 1)]) +
                              InputBarB(kDescriptions[static_cast<size_t>(n - 1)]);
      // DrawTip is virtual, so the side window's bar can draw the tip with its own side routine
      // while the hit test here stays shared.
      DrawTip(back->X + o.X + 50, back->Y + o.Y - 2, tip);
      SetBack(n, 1);
    } else {
      SetBack(n, 0);
    }
  }
}

void TQo_InputBar::DrawTip(int32_t X, int32_t Y, const std::string& Text) {
  widgets::DrawTextTip(X, Y, Text, 0xFFFFFF, 0xF98B3D, 0x0000FF);
}

void TQo_InputBar::DrawEditorEmoticons() {
  // Seven calls make one animation phase, so the method has to run once a frame; a second call
  // would double the speed.
  if (++EditorPaints % 7 == 0) {
    EditorPaints = 0;
    EditorFrame = EditorFrame ? 0 : 1;
  }
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const std::string& text = TextEditor->Text;
  // The number of bytes scrolled out on the left. With the caret at 20 and its column at 15 that
  // is 5, and a code at byte 8 is drawn 8 * (8 - 1 - 5) = 16 pixels right of EditorIconX.
  const int32_t scrolled = std::max(TextEditor->Caret - TextEditor->CaretCol, 0);
  const TPoint o = GetScreenPos();
  const int32_t len = static_cast<int32_t>(text.size());
  for (int32_t i = 1; i <= len;) {
    const uint8_t byte = static_cast<uint8_t>(text[static_cast<size_t>(i - 1)]);
    // The trail byte has to be skipped as well: it can equal an ASCII character and would
    // otherwise pass for the start of a code.
    if (byte >= 0x80) {
      i += 2;  // a double-byte character and its trail byte
      continue;
    }
    int32_t found = 0;
    // The test i < len makes sure that two bytes are left to compare.
    for (int32_t n = 1; n <= kEmoticons && i < len; ++n)
      if (text.compare(static_cast<size_t>(i - 1), 2, widgets::EmoticonCodes[static_cast<size_t>(n - 1)]) == 0) {
        found = n;
        break;
      }
    // A code that begins in the scrolled-off part is passed over, as its icon would fall left of
    // the text line.
    if (found == 0 || i <= scrolled) {
      ++i;
      continue;
    }
    if (db)
      widgets::DrawPicturePart(db->GetPicIndex("icon_expre_" + std::to_string(found)),
                               o.X + EditorIconX + 8 * (i - 1 - scrolled), o.Y + EditorIconY,
                               {0, 16 * EditorFrame, 16, 16 * EditorFrame + 16});
    i += 2;
  }
}

// ---- modes and layout

void TQo_InputBar::Relayout() {
  const uint32_t now = World->Tick();
  // SetBarMode calls this on every paint in modes 0 and 1, but the work is done at most every 500
  // ms. The panel icons change phase on the same beat. A LayoutStamp of -1e9 lets the next call
  // through at once.
  if (static_cast<double>(now) - LayoutStamp < 500.0) return;
  LayoutStamp = now;
  PanelPhase = PanelPhase ? 0 : 1;
  for (int32_t n = 1; n <= kEmoticons; ++n) Icons[static_cast<size_t>(n)]->SrcY = 16 * PanelPhase;
  Narrow = World->MainBarMode() == 1 ? 1 : 0;
  const int32_t width = Narrow ? 257 : 297;
  if (Narrow)
    SetPicture("main_input_s", 0, ScreenHeight - 25, 429, 23, 0, 0, 0, 429, 23);
  else
    SetPicture("main_input_1", 0, ScreenHeight - 25, 491, 26, 0, 0, 0, 491, 26);
  TextEditor->SetPos(144, 0);
  // Done only when the size really changes. Setting the text moves the caret to the end, so doing
  // it on each pass would disturb a player editing the middle of his line.
  if (TextEditor->W != width || TextEditor->H != 20) {
    TextEditor->W = width;
    TextEditor->H = 20;
    TextEditor->Relayout();
    // The layout puts the caret at the start: the line being typed when the
    // main buttons change goes on at its end, not before what is there.
    TextEditor->SetText(TextEditor->Text);
  }
  Place(EmoticonButton, Narrow ? 403 : 446, 0);
  SwitchButton->SetPicture("Btn_SwitchMsgForm_1", Narrow ? 424 : 467, 0, 21, 21, 0, 0, 0, 21, 21);
  PlaceEmoticons(Narrow ? -40 : 0);
}

// Paint calls this each time, so the same mode twice has to give the same result. Modes 0 and 1
// lay out the full bar; mode 2, the chat in the side window, leaves only the switch button; mode 3
// leaves a small picture with the switch button beside it.
void TQo_InputBar::SetBarMode(uint8_t Mode, uint8_t) {
  const int32_t height = World->ScreenHeight();
  if (height != ScreenHeight) {
    ScreenHeight = height;
    LayoutStamp = -1e9;  // the next pass places the bar on the new screen
  }
  auto showWidgets = [this](uint8_t shown) {
    EmoticonButton->Visible = ChannelButton->Visible = shown;
    TextEditor->Visible = WhisperEditor->Visible = shown;
    for (int32_t k = 1; k <= 4; ++k) ChooserSlots[static_cast<size_t>(k)]->Visible = shown;
  };
  switch (Mode) {
    case 0:
    case 1:
      Relayout();
      showWidgets(1);
      break;
    case 2:
      if (World->FullScreen()) return;
      // Index -1 and a size of 0 x 0 take the bar's own picture away, while the switch button
      // stays as the way back.
      PicIndex = -1;
      SetPos(0, ScreenHeight - 25);
      SetSize(0, 0);
      SwitchButton->SetPicture("Btn_SwitchMsgForm_2", 0, 0, 21, 21, 0, 0, 0, 21, 21);
      showWidgets(0);
      RecentPanel->Visible = 0;
      break;
    case 3:
      SetPicture("Btn_SwitchMsgForm_1", 0, ScreenHeight - 25, 21, 21, 0, 0, 0, 21, 21);
      SwitchButton->SetPicture("Btn_SwitchMsgForm_1", 21, 0, 21, 21, 0, 0, 0, 21, 21);
      showWidgets(0);
      RecentPanel->Visible = 0;
      break;
    default:
      break;
  }
}

// Moves the chat between the main surface and the side window. On the way out the present mode is
// kept in SavedChatMode, and the texts, the channel and the mail blink go to the newer bar; on the
// way back they return and the kept mode is applied. The channel flags need no copying here, since
// the newer bar reads them from this one.
void TQo_InputBar::SwitchChatWindow() {
  TForm6* side = SideForm();
  if (side && side->HidePlayerMenu) side->HidePlayerMenu();
  if (World->FullScreen()) return;
  THJ_InputBar* newer = NewerInputBar();
  ThjTalkMsgForm* output = SideTalkMsgForm();
  // Without the side window and its windows the chat stays on the main surface.
  if (!side || !newer || !output) return;
  if (World->ChatMode() != 2) {
    SavedChatMode = World->ChatMode();
    World->SetChatMode(2);
    CloseEmoticonPanel();
    SetBarMode(2);
    // Exchanged and not copied, so that the blink moves over and this bar stops blinking.
    newer->MailBlink = std::exchange(MailBlink, uint8_t{0});
    newer->WhisperEditor->SetText(WhisperEditor->Text);
    newer->WhisperEditor->ReadOnly = Channel == 3 ? 0 : 1;
    newer->Channel = Channel;
    output->Show();
    newer->Show();
    side->Show();
    newer->TextEditor->SetText(TextEditor->Text);
    return;
  }
  World->SetChatMode(SavedChatMode);
  SetBarMode(SavedChatMode);
  newer->CloseEmoticonPanel();
  MailBlink = std::exchange(newer->MailBlink, uint8_t{0});
  TextEditor->SetText(newer->TextEditor->Text);
  WhisperEditor->SetText(newer->WhisperEditor->Text);
  WhisperEditor->ReadOnly = newer->Channel == 3 ? 0 : 1;
  Channel = newer->Channel;
  output->Hide();
  newer->Hide();
  side->Hide();
}

// ---- paint and the pointer

bool TQo_InputBar::PointerIn(int32_t X0, int32_t Y0, int32_t W0, int32_t H0) const {
  // The left and top edges count as inside, the right and bottom ones do not, so two boxes side by
  // side never both hold the pointer.
  const TPoint o = GetScreenPos();
  return PointerX >= o.X + X0 && PointerX < o.X + X0 + W0 && PointerY >= o.Y + Y0 && PointerY < o.Y + Y0 + H0;
}

void TQo_InputBar::FollowPointer() {
  const uint8_t mode = World->ChatMode();
  // Modes 2 and 3 hide the channel button, so pointing at its old place must not open the chooser.
  // Once the chooser is open, the area above the button holds it open as well.
  const bool overButton = PointerIn(28, 0, 40, 21) && mode != 2 && mode != 3;
  const bool aboveButton = ChooserFrame->Visible && PointerIn(28, -127, 40, 127);
  if (overButton || aboveButton) {
    if (!ChooserFrame->Visible) ShowChooser(true);
  } else if (ChooserFrame->Visible || ChooserSlots[1]->Visible) {
    // The mode pass shows the slots; closed, the paint hides them again.
    ShowChooser(false);
  }
  if (RecentList->Count() == 0) {
    RecentPanel->Visible = 0;
  } else {
    // A panel that is already open stays open while the pointer is inside it, so a name can be
    // reached from the field. The Visible test keeps a hidden panel from opening by itself.
    const bool inPanel =
        RecentPanel->Visible && PointerIn(RecentPanel->X, RecentPanel->Y, RecentPanel->W, RecentPanel->H);
    RecentPanel->Visible = PointerIn(70, 1, 86, 22) || inPanel ? 1 : 0;
  }
}

void TQo_InputBar::Paint() {
  widgets::TQo_FixedForm::Paint();
  // Comes before FollowPointer, which has to put right the chooser slots that modes 0 and 1 switch
  // on.
  SetBarMode(World->ChatMode());
  if (!World->SideWindowShown() && World->ChatMode() == 2 && !World->FullScreen()) {
    // The detached mode with the side window hidden (a kept setting): it opens.
    if (ThjTalkMsgForm* output = SideTalkMsgForm()) output->Show();
    if (THJ_InputBar* newer = NewerInputBar()) newer->Show();
    if (TForm6* side = SideForm()) side->Show();
    return;
  }
  if (World->SideWindowShown()) {
    // The icons and backs go with the panel, so that none floats alone.
    if (EmoticonPanel->Visible) CloseEmoticonPanel();
    return;
  }
  for (uint8_t n = 1; n <= 5; ++n)
    if (ChannelFlags[n]) {
      ShowChannelPicture(n);
      break;
    }
  FollowPointer();
  // The target is remembered after the focus has gone, so an icon's code reaches the field that
  // had it last. If both report the focus, the mail memo wins.
  if (EmoticonPanel->Visible) {
    if (TextEditor->Focused) EmoticonTarget = 2;
    if (World->MailMemoFocused()) EmoticonTarget = 1;
  }
  DrawEditorEmoticons();
  DrawAutoHeal();
  if (SlideStep != 0) StepFightSlide();
}

void TQo_InputBar::FramePass(widgets::TQo_HInputDevice& Device) {
  // Stored before the hover test below; Paint reads the same two values through FollowPointer.
  PointerX = Device.MouseX;
  PointerY = Device.MouseY;
  widgets::TQo_FixedForm::FramePass(Device);
  if (EmoticonPanel->Visible) EmoticonHover(PointerX, PointerY);
  if (Visible) DrawMailIcon();
}

void TQo_InputBar::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseUp(Shift, AX, AY);
  const TPoint o = GetScreenPos();
  // AX and AY count from the same origin as the bar's X and Y; this turns them into screen
  // coordinates.
  const int32_t sx = o.X + AX - X, sy = o.Y + AY - Y;
  if (sx >= o.X + 8 && sx < o.X + 30 && sy >= o.Y + 1 && sy < o.Y + 23) {
    ClickMailIcon();
    return;
  }
  if (sx >= 70 && sx < 156 && sy >= 576 && sy < 598) SelectChannel(3);
}

// ---- the new-mail icon

void TQo_InputBar::DrawMailIcon() {
  // In mode 2 the blink has been handed to the side window's bar, which draws its own icon.
  if (World->ChatMode() == 2) return;
  const uint32_t clock = World->FrameClock();
  if (MailBlink) {
    // The phase flips once MailInterval has passed since the last flip, and phase 1 shows rows 21
    // to 42 of the picture. When the blink ends the phase goes back to 0, so the icon cannot rest
    // on the lit half.
    if (static_cast<double>(clock) > MailChange + MailInterval) {
      MailPhase = MailPhase ? 0 : 1;
      MailChange = clock;
    }
  } else {
    MailPhase = 0;
  }
  const TPoint o = GetScreenPos();
  widgets::DrawPicturePart(MailPicture, o.X, o.Y, {0, 21 * MailPhase, 21, 21 * MailPhase + 21});
}

void TQo_InputBar::ClickMailIcon() {
  seams::CommunityMail& community = base::Service<seams::CommunityMail>();
  if (!MailBlink) {
    community.ShowReadyHouseMailbox();
    return;
  }
  // The || stops at the first source that opens something: friends' mail, then members', then the
  // house's. The blink ends only when something was opened and both unread counts are down to
  // zero, so the player can go on clicking through the rest.
  const bool opened =
      community.OpenUnreadFriendMail() || community.OpenUnreadMemberMail() || community.OpenHouseMailLetters();
  if (opened && community.UnreadMailCount() + community.UnreadHouseMailCount() == 0) StopMailBlink();
}

// ---- the fight helpers

void TQo_InputBar::SetFightState(uint8_t InFight) {
  // A repeated call with the same state must not start the slide again from its first step.
  if (InFight == FightFlag) return;
  FightFlag = InFight;
  SlideStep = InFight ? 1 : 8;
}

void TQo_InputBar::StepFightSlide() {
  if (SlideStep < 1 || SlideStep > 8) {
    SlideStep = 0;
    return;
  }
  // Step 1 gives turn 0 and shift 0. Step 2 gives turn 10 and a shift of 51. Step 8 gives turn 69
  // and a shift of 208, which puts the first button at x 592. The steps get smaller towards the
  // end, so the row slows down as it arrives.
  const double turn = std::round((SlideStep - 1) * 128.0 / 13.0);
  const int32_t shift = static_cast<int32_t>(std::trunc(210.0 * std::sin(2.0 * M_PI * turn / 256.0)));
  for (size_t i = 0; i < FightButtons.size(); ++i) FightButtons[i]->X = 800 + 34 * static_cast<int32_t>(i) - shift;
  // Counts up from 1 when a fight starts and down from 8 when it ends. Leaving the range on either
  // side makes the step 0, and Paint then stops calling this; the buttons stay where the last step
  // put them.
  SlideStep = FightFlag ? static_cast<uint8_t>(SlideStep + 1) : static_cast<uint8_t>(SlideStep - 1);
  if (SlideStep > 8) SlideStep = 0;
}

bool TQo_InputBar::IsFightHotKey(uint16_t Key, uint8_t Shift) {
  // Without Alt these letters are ordinary typing, so the test for it comes first.
  if (!(Shift & platform::kAltDown)) return false;
  return std::find(kFightKeys.begin(), kFightKeys.end(), Key) != kFightKeys.end();
}

void TQo_InputBar::DrawAutoHeal() {
  if (!FightButtons[4]->Visible || !World->FightFieldExists()) return;
  const uint8_t count = World->AutoHealCount();
  // A count of 0 draws neither the picture nor the number.
  if (count == 0) return;
  // A held fight moves the pills right.
  const int32_t x = World->FieldHeld() ? 666 : 564;
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase(); db && HealPicture >= 0)
    widgets::DrawPicturePart(HealPicture, x, 520, {0, 0, db->GetPicWidth(HealPicture), db->GetPicHeight(HealPicture)});
  const std::string text = std::to_string(count);
  // The number's width is eight pixels a digit: a count of 12 gets 16.
  media::TextWriter.TextOut(x + 5, 535, 2, 0xFFFFFF, 0, 8 * static_cast<int32_t>(text.size()), 12, text, nullptr, 1, 0);
}

void TQo_InputBar::QuitFight() {
  // Only in fight state 4 is anything sent; in other states the call does nothing.
  if (World->FightState() == 4) base::Service<seams::Fight>().SendQuitOutcome();
}

void TQo_InputBar::AskWholeArmyRetreat() {
  seams::Fight& fight = base::Service<seams::Fight>();
  // An order already given is answered with a notice and not asked about again.
  if (fight.WholeRetreatOrdered()) {
    World->Notice(InputBarB("下過全體撤退"), 2000);
    return;
  }
  // The handler captures nothing and fetches the service afresh, so it does not depend on this bar
  // still being there when the player answers.
  World->Ask(InputBarB("是否確定要全部士兵撤退"), [] { base::Service<seams::Fight>().RetreatWholeArmy(); });
}

void TQo_InputBar::ShowTacticWindow() { base::Service<seams::City>().ShowTownTactic(); }

void TQo_InputBar::SetButton5Shown(uint8_t Flag) {
  // PlaceholderFlag holds the last value given, so only a change touches the button.
  if (Flag == PlaceholderFlag) return;
  PlaceholderFlag = Flag;
  Placeholder->Visible = Flag ? 1 : 0;
}

}  // namespace chat
