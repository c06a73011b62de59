/*
 * Turns chat messages into tagged, coloured lines in a scrolling list and runs a one-line ticker
 * for system and announcement text. AddTalkLine drops blocked speakers, has ComposeLine build the
 * text, adds it to the list and lets FollowEnd decide whether the view scrolls. Lines put into
 * KeptLines on the way are taken up by RunTicker, which FramePass drives while the side window is
 * hidden. The grip, the loading of settings and the off-screen check set the window's size through
 * ApplyResize, which ends in AfterResize, where the list, scroll bar and buttons are fitted to it.
 */
#include "chat/talk_msg_form.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/user_settings.h"
#include "chat/black_name_list.h"
#include "chat/block_msg_list.h"
#include "chat/chat_calls.h"
#include "chat/cross_server_names.h"
#include "chat/input_bar.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/guild.h"
#include "seams/hud.h"
#include "seams/hud_settings.h"
#include "seams/shell.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace chat {
namespace {

constexpr int32_t kGripSize = 16;
constexpr int32_t kMinWidth = 216, kMinHeight = 70;
constexpr size_t kTickerBlanks = 60;
constexpr int32_t kTickerWidth = 422, kNarrowTickerWidth = 382;
constexpr uint8_t kSystemKind = 0, kPlainKind = 10, kAnnouncementKind = 11, kMasterColour = 4;
// The settings keys in reading order, with their defaults.
constexpr std::array<std::string_view, 9> kTalkKeys = {"FormMode",   "FormPositionX", "FormPositionY",
                                                       "FormSizeW",  "FormSizeH",     "BackGroundNo",
                                                       "MsgChannel", "ReSizeX",       "ReSizeY"};
constexpr std::string_view kTalkSection = "Talk";
// The chat palette index of each colour kind (kind 9 keeps 0).
constexpr std::array<uint8_t, 12> kKindPalette = {7, 1, 9, 0, 10, 6, 4, 5, 2, 0, 7, 7};

TTalkMsgForm* currentTalk = nullptr;

constexpr uint16_t kAllAreaCharm = 23100;
constexpr uint16_t kSpecialClass2Item = 34076;
constexpr std::array<uint16_t, 2> kSpecialClass3Items = {34132, 34266};
constexpr size_t kLastExtraSlot = 12;

// 2 while the local player wears the class-2 special item in an extra slot,
// else 3 while he wears one of the class-3 items, else 0.
uint8_t WornSpecialItemClass() {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me) return 0;
  const auto wears = [&](uint16_t item) {
    for (size_t slot = 1; slot <= kLastExtraSlot; ++slot)
      if (me->ExtraEquip[slot].ItemId == item) return true;
    return false;
  };
  if (wears(kSpecialClass2Item)) return 2;
  return std::any_of(kSpecialClass3Items.begin(), kSpecialClass3Items.end(), wears) ? 3 : 0;
}

// True for a byte that opens a two-byte Big5 character. Ask it only at a character boundary, since
// a trail byte can be 0x80 or above as well.
bool TalkMsgFormLead(char c) { return static_cast<uint8_t>(c) >= 0x80; }

// A player's own words never carry line breaks or control bytes; Big5 trail
// bytes are never below 0x40, so a byte-wise pass is safe.
std::string Blanked(std::string text) {
  for (char& c : text)
    if (static_cast<uint8_t>(c) < 0x20) c = ' ';
  return text;
}

// Accepts a value only if the whole text is one decimal number that fits 32 bits; "12x", " 12" and
// an empty value all give nullopt.
std::optional<int32_t> Number(const std::optional<std::string>& value) {
  if (!value || value->empty()) return std::nullopt;
  int32_t n = 0;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), n);
  if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
  return n;
}

// Tries the cheapest and surest source first: the local player, the community's names, friends or
// members on a cross-server login, then the people in the scene. An empty result means the speaker
// stays unnamed, and ComposeLine then prints the tag with no name.
std::string SpeakerName(int32_t id) {
  if (id == 0) return {};
  player::TPlayer* me = player::LocalPlayer();
  if (me && id == me->Id) return me->Name;
  std::string name = base::Service<seams::Community>().WorldPlayerName(static_cast<uint32_t>(id));
  if (!name.empty()) return name;
  if (CrossServerLogin()) name = FriendOrMemberName(static_cast<uint32_t>(id));
  if (!name.empty()) return name;
  // The players standing in the scene are known by name as well.
  if (actors::THumManage* people = actors::HumManage()) {
    const int32_t slot = people->FindPlayerSlot(id);
    if (const actors::THuman* other = slot != 0 ? people->Player(slot) : nullptr) return other->Name;
  }
  return {};
}

// The system window's channel (1 light, 2 whisper, 3 team, 4 organisation,
// 5 all-area) whose colour a line kind takes; 0 for a kind it does not colour.
int32_t SystemChannelOfKind(uint8_t kind) {
  switch (kind) {
    case 1:
      return 5;
    case 2:
      return 1;
    case 3:
      return 2;
    case 5:
      return 3;
    case 6:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

TColor ChatPalette(uint8_t index) { return base::Service<seams::Guild>().TextColour(index); }

TTalkMsgForm* TalkMsgForm() { return currentTalk; }

// Ids above 4,500,000 are reduced by that modulus before the range test, so 4,500,150 counts as
// 150 and passes. Zero and negative ids fail.
bool IsGameMasterId(int32_t Id) {
  int64_t id = Id;
  if (id > 4'500'000) id %= 4'500'000;
  return id >= 100 && id <= 500;
}

// ---- the grip

TQo_SizeBtn::TQo_SizeBtn(TTalkMsgForm& Owner) : widgets::TQo_FixedButton(&Owner), owner_(Owner) {}

void TQo_SizeBtn::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedButton::MouseDown(Shift, AX, AY);
  if (IsBlockedByModal()) return;
  // Remembers where inside the grip it was taken, so that the grip keeps that distance to the
  // pointer and does not jump to it on the first move.
  GrabX = AX - X;
  GrabY = AY - Y;
  Pressed = 1;
}

// The two axes behave differently at the screen's edge: sideways the grip is held at the border,
// while a vertical move that would leave the screen is ignored and Y keeps its last good value.
// The sums are 64-bit so that extreme pointer values cannot overflow.
void TQo_SizeBtn::MouseMove(uint8_t, int32_t AX, int32_t AY) {
  if (!Pressed) return;
  const int64_t left = int64_t{owner_.X} + AX - GrabX;
  if (left + W > owner_.ScreenWidth) {
    X = owner_.ScreenWidth - owner_.X - W;
  } else if (left < 0) {
    X = -owner_.X;
  } else {
    X = AX - GrabX;
  }
  const int64_t top = int64_t{owner_.Y} + AY - GrabY;
  if (top >= 0 && top + H <= owner_.ScreenHeight) Y = AY - GrabY;
}

void TQo_SizeBtn::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  ApplyResize();
  widgets::TQo_FixedButton::MouseUp(Shift, AX, AY);
}

void TQo_SizeBtn::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  widgets::TQo_FixedButton::FramePass(Device);
  // Ends a resize whose release may not reach the grip, because the device now points at another
  // object or a modal window has come up. Without this Pressed would stay set and the grip would
  // go on following the pointer.
  if (Pressed && (Device.FStopObject != this || IsBlockedByModal())) ApplyResize();
}

// The grip sits in the top right corner, so its place gives the new right and top edges while the
// bottom edge stays put. All of this happens only while Pressed is set; callers that want a new
// size without a drag set Pressed themselves. AfterResize runs in both cases.
void TQo_SizeBtn::ApplyResize() {
  TTalkMsgForm& w = owner_;
  if (Pressed) {
    if (X + kGripSize > w.ScreenWidth) X = w.ScreenWidth - kGripSize;
    // Taken before Y and H change, as the height is measured up from the old bottom edge.
    const int32_t bottom = w.Y + w.H;
    if (bottom - (w.Y + Y) > w.ScreenHeight) Y = w.ScreenHeight;
    const int32_t sx = w.X + X, sy = w.Y + Y;
    // Sizes are rounded down to even numbers and then held to at least 216 by 70.
    const int32_t width = std::max((sx - w.X + kGripSize) & ~1, kMinWidth);
    const int32_t height = std::max((bottom - sy) & ~1, kMinHeight);
    w.W = width;
    w.H = height;
    w.Y = (sy & ~1) + 1;
    // Leaves the lowest 25 pixels of the screen free by moving the window up; its height is kept.
    if (w.Y + w.H > w.ScreenHeight - 25) w.Y = w.ScreenHeight - 25 - w.H;
    // The grip returns to the corner of the size just settled, which may differ from where it was
    // dropped because of the rounding and the minimums.
    X = w.W - kGripSize;
    Y = 0;
    Pressed = 0;
    GrabX = GrabY = 0;
  }
  w.AfterResize();
}

// ---- the window

TTalkMsgForm::TTalkMsgForm() : TTalkMsgForm(true) {}

// Only an instance made with ProgramWindow true becomes the one TalkMsgForm() returns; another
// window can be built from the same class without replacing it.
TTalkMsgForm::TTalkMsgForm(bool ProgramWindow) {
  Name = "TTalkMsgForm";
  Visible = 0;
  MessageWindow = 1;
  EscClosable = 0;
  SetPicture("Panel_TalkForm_1", 0, ScreenHeight - 136, 473, 86, 1, 0, 0, 473, 86);
  SetBorders(66, 38, 90, 36);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const char* names[3] = {"Panel_TalkForm_1", "panel_TalkForm2_1", "panel10"};
  for (size_t i = 0; i < 3; ++i) Backgrounds[i] = db ? db->GetPicIndex(names[i]) : -1;

  Grip = new TQo_SizeBtn(*this);
  Grip->SetPicture("Btn_Resize_1", W - 16, 0, 15, 15, 0, 0, 0, 15, 15);
  Grip->SetHint(base::Big5Text("改變聊天視窗大小"));
  Grip->Visible = 0;
  ModeButton = widgets::PictureButton(this, "Btn_Transition_1", 12, H - 13, 12, 13);
  ModeButton->SetHint(base::Big5Text("三段切換聊天畫面"));
  ModeButton->OnClick = [this] { SwitchFormMode(); };

  List = new TQo_CharMsg(this);
  List->TopAligned = 0;
  List->ClickThrough = 1;
  List->SetColor(0xFFFFFF);
  List->SetHint(base::Big5Text("按兩下名字可與他密語或按右鍵複製對話"));
  List->OnDblClickItem = [this](int32_t line) { WhisperLineSpeaker(line); };
  List->OnLinePopup = [this](int32_t line, int32_t x, int32_t y) {
    // The handler is looked up at the time of the click, so it may be set or changed after
    // construction.
    if (OnLinePopup) OnLinePopup(line, x, y);
  };
  if (base::Service<seams::MainForm>().MemoryMode() == 2) List->SetMaxMessages(20);

  UpArrow = widgets::PictureButton(this, "Btn_ArrowUp_1_1", 2, 17, 11, 13);
  UpArrow->OnClick = [this] { List->ScrollUp(); };
  DownArrow = widgets::PictureButton(this, "Btn_ArrowDn_1_1", 2, H - 14, 11, 13);
  DownArrow->OnClick = [this] { List->ScrollDown(); };
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPos(1, 32);
  ScrollBar->SetSize(11, H - 47);
  ScrollBar->SetThumbPicture("bar_H4_1", 0, 0, 11, 17);
  ScrollBar->SetCapSizes(7, 16);
  List->SetScrollBar(ScrollBar);
  List->SetBounds(40, 14, W - 50, H - 40);
  LockButton = widgets::PictureButton(this, "Btn_MsgLock_1", 2, 2, 12, 13);
  LockButton->SetHint(base::Big5Text("顯示對話鎖定"));
  LockButton->OnClick = [this] { ToggleLock(); };
  for (uint8_t k = 0; k < 12; ++k) SetKindColour(k, kKindPalette[k]);
  if (ProgramWindow) currentTalk = this;
}

TQo_InputBar* TTalkMsgForm::NoteBar() { return InputBar(); }

void TTalkMsgForm::WhisperTo(uint32_t Id) { base::Service<seams::Chat>().SetWhisperTarget(Id); }

TTalkMsgForm::~TTalkMsgForm() {
  if (currentTalk == this) currentTalk = nullptr;
}

// A palette index of 12 or more is ignored and the kind keeps the colour it had.
void TTalkMsgForm::SetKindColour(uint8_t Kind, uint8_t PaletteIndex) {
  if (PaletteIndex < 12) List->SetKindColour(Kind, ChatPalette(PaletteIndex));
}

// Looked up again for each added line, so a changed channel colour takes effect with the next line
// of that kind. A stored colour of 0 leaves the current one in place.
void TTalkMsgForm::ApplyChannelColour(uint8_t Kind) {
  const int32_t channel = SystemChannelOfKind(Kind);
  if (channel == 0) return;
  const uint8_t colour = base::Service<seams::HudSettings>().ChannelColour(channel);
  if (colour != 0) SetKindColour(Kind, colour);
}

// Builds the shown text from tag, name and words, for example "(隊)Ann:hi" for kind 5. Kind is
// passed by reference because the charm case changes it from 2 to 1, and AddTalkLine then picks
// the colour by the new kind. Kinds 8 and 9 show the name alone and drop Text.
std::string TTalkMsgForm::ComposeLine(int32_t SpeakerId, const std::string& Text, uint8_t& Kind, bool Master,
                                      const std::string& N) {
  auto b = [](const char* utf8) { return base::Big5Text(utf8); };
  const std::string id = std::to_string(SpeakerId);
  // Kinds 1 to 7 and 10 have their control bytes blanked; system and announcement text keeps its
  // line breaks.
  const std::string T = (Kind >= 1 && Kind <= 7) || Kind == kPlainKind ? Blanked(Text) : Text;
  switch (Kind) {
    case 0:
      return SpeakerId == 0 ? b("(系統提醒您):") + T : T;
    case 1:
      if (Master) {
        if (TQo_InputBar* bar = NoteBar()) bar->NoteGmSpoke();
        return b("邱比特") + id + b("號吶喊") + ":" + T;
      }
      return (WornSpecialItemClass() == 3 ? b("(跨)") : b("(全)")) + N + ":" + T;
    case 2:
      if (Master) return b("(輕)邱比特") + id + b("號細語") + ":" + T;
      // The all-area charm turns one's own light talk into all-area talk.
      if (const player::TPlayer* me = player::LocalPlayer();
          me && SpeakerId == LocalIdNow() && me->MainEquip[1].ItemId == kAllAreaCharm) {
        Kind = 1;
        return b("(全)") + N + ":" + T;
      }
      return b("(輕)") + N + ":" + T;
    case 3:
      if (Master) return b("(GM)邱比特") + id + b("號悄悄話") + ":" + T;
      // Only named speakers other than the local player enter the recent names.
      if (TQo_InputBar* bar = NoteBar(); bar && !N.empty() && SpeakerId != LocalIdNow()) bar->AddRecentName(N, false);
      return b("(密)") + N + ":" + T;
    case 4:
      return b("(GM)") + N + ":" + T;
    case 5:
      return b("(隊)") + N + ":" + T;
    case 6:
      return b("(組)") + N + ":" + T;
    case 7:
      return b("(盟)") + N + ":" + T;
    case 8:
    case 9:
      return N;
    case kAnnouncementKind:
      // The heading goes before the first announcement piece only. Reset does not clear the flag,
      // so emptying the window does not bring the heading back.
      if (!AnnouncementShown) {
        AnnouncementShown = 1;
        return b("(系統公告):") + T;
      }
      return T;
    default:
      return T;
  }
}

int32_t TTalkMsgForm::LocalIdNow() const { return static_cast<int32_t>(LocalId ? LocalId() : player::LocalPlayerId()); }

void TTalkMsgForm::AddTalkLine(int32_t SpeakerId, const std::string& Text, uint8_t Kind, uint8_t Colour) {
  // The copy goes out first and with the untouched arguments, so the other window makes its own
  // checks, names and colours. The test stops a window that names itself; a longer chain of CopyTo
  // windows must not lead back here.
  if (CopyTo && CopyTo != this) CopyTo->AddTalkLine(SpeakerId, Text, Kind, Colour);
  // Kinds end at 11; a higher one is shown as plain text.
  if (Kind > 11) Kind = kPlainKind;
  ApplyChannelColour(Kind);
  // The black list keeps out what is received (DropsLine); the client's own
  // lines about a listed player, such as the whisper target's, still show.
  if (SpeakerId != 0 && IsMsgBlocked(SpeakerId)) return;
  const std::string name = SpeakerName(SpeakerId);
  const bool master = IsGameMasterId(SpeakerId);
  const std::string line = ComposeLine(SpeakerId, Text, Kind, master, name);
  // Read before the line goes in, so that FollowEnd can return a locked list to the place the
  // reader had.
  const int32_t oldTop = List->TopIndex;
  int32_t added = 0;
  // A game master's line takes the master colour whatever its kind or Colour, and skips the
  // branches below, so it is not kept for the ticker.
  if (master) {
    added = List->AddMessage(line, kMasterColour, true, SpeakerId, !KeepsHistory);
  } else if (Kind == kAnnouncementKind) {
    // The announcement collects in its own buffer, apart from the ticker's.
    const size_t end = line.find("#end");
    // An announcement may arrive in pieces. "abc" followed by "def#end" shows two list lines but
    // hands the ticker one text, "abcdef"; the marker and whatever follows it are dropped.
    if (end == std::string::npos) {
      Announcement += line;
      added = List->AddMessage(line, kAnnouncementKind, true, SpeakerId, !KeepsHistory);
    } else {
      const std::string shown = line.substr(0, end);
      Announcement += shown;
      KeptLines.push_back(Announcement);
      Announcement.clear();
      added = List->AddMessage(shown, kAnnouncementKind, true, SpeakerId, !KeepsHistory);
    }
  } else {
    // 255 means the colour of the line's own kind; other values above 11 fall back to the plain
    // colour.
    uint8_t colour = Colour == 255 ? Kind : Colour;
    if (colour > 11) colour = kPlainKind;
    if (Kind == kSystemKind) KeptLines.push_back(line);
    added = List->AddMessage(line, colour, true, SpeakerId, !KeepsHistory);
  }
  FollowEnd(SpeakerId, added, oldTop);
}

bool TTalkMsgForm::DropsLine(int32_t SpeakerId, uint8_t Kind) const {
  // A blocked speaker's lines are dropped, whatever their channel.
  if (SpeakerId != 0 && IsMsgBlocked(SpeakerId)) return true;
  return IsBlackListedLine(Kind, SpeakerId, SpeakerName(SpeakerId));
}

bool TTalkMsgForm::DragHolds() {
  // The thumb is tracked to the present pointer position before the flag is read, so the answer
  // does not rest on the last mouse event alone.
  if (const widgets::TMouseInfo* mouse = widgets::MouseInfo()) ScrollBar->TrackThumb(mouse->X, mouse->Y);
  return ScrollBar->Dragging != 0;
}

// Decides the view after a line was added. A held scroll thumb leaves it alone, an unlocked list
// goes to the end, and one's own line releases the lock and goes to the end too. Otherwise the
// locked view stays on the text being read.
void TTalkMsgForm::FollowEnd(int32_t SpeakerId, int32_t Added, int32_t OldTop) {
  if (ScrollBar->Dragging && DragHolds()) return;
  const uint32_t me = LocalId ? LocalId() : player::LocalPlayerId();
  if (!Lock) {
    List->ScrollToEnd();
    return;
  }
  // The test against 0 keeps system lines, whose speaker is 0, from counting as one's own while
  // there is no local player.
  if (me != 0 && static_cast<uint32_t>(SpeakerId) == me) {
    ToggleLock();
    List->ScrollToEnd();
    return;
  }
  int32_t top = OldTop;
  // Once the list is about full, each new line pushes old ones out at the top, so the same text
  // now sits Added rows higher: a top of 10 with 2 rows added becomes 8.
  if (List->Count() >= List->MaxMessages() - 1) top -= Added;
  // The last valid top for 50 rows with 8 visible is 42. The inner max keeps the upper bound at 0
  // when the rows all fit, as std::clamp needs bounds in order.
  top = std::clamp(top, 0, std::max(List->Count() - List->VisibleRows, 0));
  List->TopIndex = top;
  if (ScrollBar) ScrollBar->SetPosition(top);
}

void TTalkMsgForm::ClearLines() { List->ClearAll(); }

// TickerSource can keep its old value here: with TickerText empty, RunTicker sets it back to 1
// when it starts the next line.
void TTalkMsgForm::Reset() {
  ClearLines();
  PendingText.clear();
  Announcement.clear();
  TickerText.clear();
  KeptLines.clear();
}

void TTalkMsgForm::ToggleLock() {
  Lock = Lock ? 0 : 1;
  LockButton->SetPicture(Lock ? "Btn_MsgLock_2" : "Btn_MsgLock_1", LockButton->X, LockButton->Y, LockButton->W,
                         LockButton->H, 0, 0, 0, LockButton->W, LockButton->H);
  LockButton->SetHint(base::Big5Text(Lock ? "顯示對話鎖定 : 已鎖定" : "顯示對話鎖定 : 未鎖定"));
}

void TTalkMsgForm::SetBackground(uint8_t N) {
  if (N > 2) return;
  BackgroundNo = N;
  // A PicIndex of -1 means the list is hidden, so the choice is only noted and no picture appears.
  if (PicIndex != -1) PicIndex = Backgrounds[N];
}

// Mode 0 is the framed window, with grip and a list that takes clicks; mode 1 shows the list but
// lets clicks through; from 2 on the list, its bar and its buttons are hidden.
void TTalkMsgForm::ApplyFormMode() {
  const bool listShown = FormMode < 2;
  List->ClickThrough = FormMode == 0 ? 0 : 1;
  List->Visible = LockButton->Visible = listShown ? 1 : 0;
  ScrollBar->Visible = List->Visible;
  UpArrow->Visible = DownArrow->Visible = ScrollBar->Visible;
  if (FormMode == 3)
    if (TQo_InputBar* bar = NoteBar()) bar->SetBarMode(3);
  if (List->ClickThrough) {
    Grip->Visible = 0;
    PixelHitTest = 1;
  } else {
    Grip->Visible = 1;
    PixelHitTest = 0;
  }
  PicIndex = listShown ? Backgrounds[std::min<uint8_t>(FormMode, 2)] : -1;
}

void TTalkMsgForm::ClosePlayerMenu() const {
  if (ClosesPlayerMenu) base::Service<seams::Community>().HidePlayerMenu();
}

// The button steps 0, 1, 3 and back to 0: from 1 the count reaches 2 and is raised to 3, and from
// 3 it reaches 4 and wraps. Mode 2 is never entered here, only left.
void TTalkMsgForm::SwitchFormMode() {
  ClosePlayerMenu();
  if (FormMode == 2) {
    // The chat comes back from the side window, then sits framed.
    if (TQo_InputBar* bar = NoteBar()) bar->SwitchChatWindow();
    FormMode = 0;
  } else {
    ++FormMode;
    if (FormMode > 3) FormMode = 0;
    if (FormMode > 1) FormMode = 3;
  }
  ApplyFormMode();
}

void TTalkMsgForm::WhisperLineSpeaker(int32_t LineIndex) {
  if (LineIndex < 0 || LineIndex >= List->Count()) return;
  // LineSpeakers runs parallel to the list's rows, hence the range check above. The pick stays 0
  // for a line without a speaker and is set back to 0 for one's own.
  LastWhisperPick = List->LineSpeakers[static_cast<size_t>(LineIndex)];
  if (LastWhisperPick == 0) return;
  if (static_cast<uint32_t>(LastWhisperPick) == (LocalId ? LocalId() : player::LocalPlayerId())) {
    LastWhisperPick = 0;
    return;
  }
  WhisperTo(static_cast<uint32_t>(LastWhisperPick));
}

// Repeats the constructor's layout for the current size; offsets changed in one must be changed in
// the other. A height of 100 gives a scroll bar of 53 and a list of 60.
void TTalkMsgForm::AfterResize() {
  ClosePlayerMenu();
  ScrollBar->SetSize(ScrollBar->W, H - 47);
  List->SetBounds(40, 14, W - 50, H - 40);
  ModeButton->Y = H - 13;
  DownArrow->Y = H - 14;
  // Setting the lock before toggling it leaves the window unlocked, with matching picture and
  // hint, whatever its state was.
  Lock = 1;
  ToggleLock();
}

// The stored values are taken all together or not at all: a foreign User entry, a missing key or
// one unreadable number brings in the whole set of defaults, so old and default geometry never
// mix.
void TTalkMsgForm::LoadTalkSettings(platform::FileSystem* Files, uint32_t PlayerId) {
  base::TUserSettings settings;
  std::array<int32_t, 9> v{};
  bool ok = Files && settings.Load(*Files, PlayerId) && settings.HasMarker(kTalkSection) &&
            settings.Value(kTalkSection, "User") == std::to_string(PlayerId);
  for (size_t i = 0; ok && i < kTalkKeys.size(); ++i) {
    const std::optional<int32_t> n = Number(settings.Value(kTalkSection, kTalkKeys[i]));
    // Mode, background and channel are stored in single bytes, so values outside 0 to 255 are
    // refused.
    const bool byte = i == 0 || i == 5 || i == 6;
    if (!n || (byte && (*n < 0 || *n > 255))) {
      if (settings.Value(kTalkSection, kTalkKeys[i]).value_or("").size() > 0)
        platform::LogWarning("[Talk] " + std::string(kTalkKeys[i]) + " is no number; the defaults apply");
      ok = false;
    } else {
      v[i] = *n;
    }
  }
  if (ok) {
    FormMode = static_cast<uint8_t>(v[0]);
    X = v[1];
    Y = v[2];
    W = v[3];
    H = v[4];
    BackgroundNo = static_cast<uint8_t>(v[5]);
    Grip->X = v[7];
    Grip->Y = v[8];
  } else {
    FormMode = 1;
    X = 0;
    Y = 475;
    W = 520;
    H = 100;
    BackgroundNo = 0;
    Grip->X = 496;
    Grip->Y = 2;
  }
  InputChannel = 2;
  // Setting Pressed makes ApplyResize work out the size from the grip's place, as after a drag.
  // With the defaults on an 800 by 600 screen the bottom is 475 + 100 = 575 and the grip's top
  // 477, which gives a window of 512 by 98 at Y 477.
  Grip->Pressed = 1;
  Grip->ApplyResize();
  ApplyFormMode();
}

void TTalkMsgForm::SaveTalkSettings(platform::FileSystem& Files, uint32_t PlayerId) const {
  base::TUserSettings settings;
  // The existing settings are read first so that writing this section does not lose the others.
  settings.Load(Files, PlayerId);
  // The order must match kTalkKeys, since values and keys are paired by index.
  const std::array<int32_t, 9> current = {FormMode, X, Y, W, H, BackgroundNo, InputChannel, Grip->X, Grip->Y};
  settings.SetValue(kTalkSection, "User", std::to_string(PlayerId));
  for (size_t i = 0; i < kTalkKeys.size(); ++i)
    settings.SetValue(kTalkSection, kTalkKeys[i], std::to_string(current[i]));
  if (!settings.Save(Files, PlayerId)) platform::LogWarning("the [Talk] settings could not be written");
}

void TTalkMsgForm::Paint() {
  if (base::Service<seams::MainForm>().SideFormVisible()) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // In framed mode the tinted panel is filled before the form paints, so that pictures and text
  // lie on top of it.
  if (FormMode == 0 && db && db->DXDraw.Usable()) {
    const TPoint o = GetParentOrigin();
    const media::TDrawTarget& t = db->DXDraw;
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, o.X + X + 10, o.Y + Y + 4, W - 15, H - 5,
                           0x96000000u | 0x4883A3u, false);
  }
  widgets::TQo_Form::Paint();
}

void TTalkMsgForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  widgets::TQo_Form::FramePass(Device);
  // Brings back a grip that has left the screen, for instance after the window was moved. With the
  // window at X 0 and a screen 800 wide, the grip goes to 776 and the width becomes 792.
  if (Grip->X < 0 || X + Grip->X + Grip->W > ScreenWidth) {
    Grip->X = ScreenWidth - 24;
    Grip->Pressed = 1;
    Grip->ApplyResize();
  }
  UpArrow->X = DownArrow->X = 2;
  ScrollBar->X = 1;
  ModeButton->X = FormMode < 2 ? 16 : 0;
  // While the side window is shown the ticker stands still and keeps its text; afterwards it goes
  // on from the same character.
  if (!base::Service<seams::MainForm>().SideFormVisible()) {
    RunTicker(platform::GetClock().TickCount());
    DrawTicker();
  }
}

void TTalkMsgForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_Form::MouseDown(Shift, AX, AY);
  ClosePlayerMenu();
}

void TTalkMsgForm::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  // Dragging is tested on both sides of the base call, because that call moves the window and can
  // change the flag.
  if (Dragging) ClosePlayerMenu();
  widgets::TQo_Form::MouseMove(Shift, AX, AY);
  if (!Dragging) {
    if (HidePopup) HidePopup();
    return;
  }
  // Snaps the dragged window to the edges. With a screen height of 600 and H 98, a Y below 10
  // becomes 0 and a Y above 480 becomes 484.
  if (!Tucked) {
    if (Y < 10) Y = 0;
    if (Y + H > ScreenHeight - 22) Y = ScreenHeight - 18 - H;
  }
}

// Moves the ticker by at most one character per call. A run starts as 60 blanks, loses characters
// on the left and gains them on the right, and ends when the text has emptied.
void TTalkMsgForm::RunTicker(uint32_t Now) {
  if (KeptLines.empty() && TickerText.empty()) return;
  if (TickerText.empty()) {
    if (KeptLines.empty()) return;
    TickerText.assign(kTickerBlanks, ' ');
    PendingText = KeptLines.front();
    TickerSource = 1;
    // Each kept line runs twice: the first start leaves it at the front of the queue, the second
    // removes it. PendingText already holds its own copy by then.
    if (++TickerRepeats > 1) {
      TickerRepeats = 0;
      KeptLines.erase(KeptLines.begin());
    }
  }
  // The unsigned difference stays right when the tick count wraps round to 0.
  if (static_cast<uint32_t>(Now - LastTickerStep) <= TickerInterval || TickerText.empty()) return;
  // Both bytes of a Big5 character leave together, as half of one would garble the rest. The next
  // wait is then doubled, so the text moves at an even pace per byte.
  const bool wideGone = TalkMsgFormLead(TickerText[0]) && TickerText.size() >= 2;
  TickerText.erase(0, wideGone ? 2 : 1);
  TickerInterval = wideGone ? 2 * BaseTickerInterval : BaseTickerInterval;
  const size_t capacity = TickerCapacity();
  // TickerSource is the 1-based place of the next byte to take, so the text is used up once it
  // exceeds PendingText's size. A lead byte standing last is taken alone.
  auto take = [this] {
    const size_t at = TickerSource - 1u;
    const bool wide = TalkMsgFormLead(PendingText[at]) && at + 1 < PendingText.size();
    TickerText.append(PendingText, at, wide ? 2 : 1);
    TickerSource = static_cast<uint16_t>(TickerSource + (wide ? 2 : 1));
    return wide;
  };
  if (TickerText.size() <= capacity && TickerSource <= PendingText.size()) {
    const bool wide = take();
    // When two bytes left and only one came in, a second narrow character fills the gap. If a wide
    // one is next, it waits for a later step.
    if (wideGone && !wide && TickerSource <= PendingText.size() && !TalkMsgFormLead(PendingText[TickerSource - 1u]))
      take();
  }
  LastTickerStep = Now;
}

int32_t TTalkMsgForm::TickerWidth() const {
  return base::Service<seams::Hud>().MainButtonBarMode() == 1 ? kNarrowTickerWidth : kTickerWidth;
}

void TTalkMsgForm::DrawTicker() {
  if (TickerText.empty()) return;
  media::TextWriter.TextOut(35, 545, 2, 0x0000FF, 0, TickerWidth(), 15, TickerText, nullptr, 1, 0);
}

}  // namespace chat
