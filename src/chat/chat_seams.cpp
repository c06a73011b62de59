/*
 * Implements the chat service over the chat windows and feeds it from the network. Receivers
 * decode a message, most of them test whether the line may be shown, and all that show one end in
 * the service's AddTalkLine, which brings kind and colour into range and passes the line to the
 * talk window. Service methods that need the talk window get it from Window(), which first wires
 * the popups and the skin window. Windows are looked up on each call and may be missing, in which
 * case a method does nothing or gives a neutral answer.
 */
#include "chat/chat_seams.h"

#include "actors/sprite_world.h"
#include "base/fault.h"
#include "chat/black_name_list.h"
#include "chat/board_messages.h"
#include "chat/channel_form.h"
#include "chat/hj_input_bar.h"
#include "chat/hj_talk_msg_form.h"
#include "chat/input_bar.h"
#include "chat/leave_word.h"
#include "chat/msg_skins_form.h"
#include "chat/side_seams.h"
#include "chat/side_window.h"
#include "chat/talk_form.h"
#include "chat/talk_msg_form.h"
#include "gamedb/game_tables.h"
#include "net/message_groups.h"
#include "net/messages/community/chat_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "seams/chat.h"
#include "seams/shell.h"

namespace chat {
namespace {

constexpr int kSystemKind = 0, kPlainKind = 10, kOwnColour = 255;

// The popup and the skin window find their neighbours when first used, as
// the windows are made after the seams are installed.
void LinkWindows(const TChatContext& context) {
  // This runs on every Window() call, so each block must bear repeating. The popup blocks compare
  // Source with the current list: the callbacks are set once, and again only if the list is a
  // different one.
  TTalkMsgForm* talk = TalkMsgForm();
  if (ThjTalkMsgForm* side = SideTalkMsgForm(); talk && side) talk->CopyTo = side;
  TTalkForm* popup = ChatLinePopup();
  if (talk && popup && popup->Source != talk->List) {
    popup->Source = talk->List;
    // The callbacks hold the bare popup pointer, so the popup must live as long as the talk window
    // may call them.
    talk->OnLinePopup = [popup](int32_t line, int32_t x, int32_t y) {
      popup->SetLine(line);
      popup->PlaceAt(x, y);
      popup->Visible ? popup->Hide() : popup->Show();
    };
    talk->HidePopup = [popup] {
      if (popup->Visible) popup->Hide();
    };
  }
  // The side pair is wired on its own, so either pair works while the other is missing.
  ThjTalkMsgForm* sideTalk = SideTalkMsgForm();
  TTalkForm* sidePopup = SideLinePopup();
  if (sideTalk && sidePopup && sidePopup->Source != sideTalk->List) {
    sidePopup->Source = sideTalk->List;
    sideTalk->OnLinePopup = [sidePopup](int32_t line, int32_t x, int32_t y) {
      sidePopup->SetLine(line);
      sidePopup->PlaceAt(x, y);
      sidePopup->Visible ? sidePopup->Hide() : sidePopup->Show();
    };
    sideTalk->HidePopup = [sidePopup] {
      if (sidePopup->Visible) sidePopup->Hide();
    };
  }
  // An empty Files marks the skin window as not yet wired. PlayerId is set as a call rather than a
  // value, so the id is read when it is needed, not when the windows were linked.
  if (TVX_MsgSkinsForm* skins = MsgSkinsForm(); skins && !skins->Files) {
    skins->Files = context.Files;
    skins->TalkBox = context.TalkBox;
    skins->PlayerId = [] { return player::LocalPlayerId(); };
  }
}

// Holds the connection by reference, so the connection must outlive the service; the context is
// its own copy.
class TChatSeams final : public seams::Chat {
 public:
  TChatSeams(net::TFConnect& connect, TChatContext context) : connect_(connect), context_(std::move(context)) {}

  void AddTalkLine(int32_t speakerId, const std::string& big5, int kind, int colour) override {
    TTalkMsgForm* talk = Window();
    if (!talk) return;
    // The range is tested before the cast, since a byte would wrap: kind 256 would become 0, the
    // system kind. As it is, kind 12 or -1 becomes 10, and colour 300 becomes 255.
    const uint8_t k = kind >= 0 && kind <= 11 ? static_cast<uint8_t>(kind) : static_cast<uint8_t>(kPlainKind);
    const uint8_t c = colour >= 0 && colour <= 255 ? static_cast<uint8_t>(colour) : static_cast<uint8_t>(kOwnColour);
    talk->AddTalkLine(speakerId, big5, k, c);
  }
  bool DropsLine(int32_t speakerId, int kind) override {
    TTalkMsgForm* talk = Window();
    // A kind outside 0..11 is never dropped here; AddTalkLine then shows it as a plain line.
    // Without a talk window the answer is false as well.
    return talk && kind >= 0 && kind <= 11 && talk->DropsLine(speakerId, static_cast<uint8_t>(kind));
  }
  bool ReceivesLine(int sub, int32_t speakerId) override {
    // A number that does not fit a byte has no switch to test and is let through; cast first, 300
    // would be tested as channel 44.
    return sub < 0 || sub > 255 || ReceivesChannelLine(static_cast<uint8_t>(sub), speakerId);
  }
  void ApplyChannelColours() override {
    TTalkMsgForm* talk = Window();
    ThjTalkMsgForm* side = SideTalkMsgForm();
    // The bound matches the 12 kinds that AddTalkLine lets through, 0 to 11.
    for (uint8_t kind = 0; kind < 12; ++kind) {
      if (talk) talk->ApplyChannelColour(kind);
      if (side) side->ApplyChannelColour(kind);
    }
  }
  void SaveTalkSettings() override {
    TTalkMsgForm* talk = Window();
    platform::FileSystem* files = context_.Files ? context_.Files() : nullptr;
    const uint32_t id = player::LocalPlayerId();
    // The channel lives in the bar but is saved with the talk window's settings, so it is copied
    // over before the save. Player id 0 or no file system skips the save.
    if (TQo_InputBar* bar = InputBar(); bar && talk) talk->InputChannel = bar->Channel;
    if (talk && files && id != 0) talk->SaveTalkSettings(*files, id);
  }
  void ReloadTalkSettings() override {
    TTalkMsgForm* talk = Window();
    if (!talk) return;
    // Loading comes first, because RestoreChannel takes the InputChannel that the settings bring.
    // Unlike the save, this call goes ahead with a null file system or player id 0.
    talk->LoadTalkSettings(context_.Files ? context_.Files() : nullptr, player::LocalPlayerId());
    if (TQo_InputBar* bar = InputBar()) bar->RestoreChannel(talk->InputChannel);
    // The server answers with what the bag needs; nothing here reads it.
    connect_.SendMsg(net::MsgItem, 77, 0);
  }
  void RefreshChatWindows() override {
    TTalkMsgForm* talk = Window();
    if (!talk) return;
    talk->Reset();
    if (ThjTalkMsgForm* side = SideTalkMsgForm()) side->Reset();
    // Both windows are reset, but the talk window is brought up only while the side window is not
    // visible.
    if (!base::Service<seams::MainForm>().SideFormVisible()) talk->Show();
  }
  void RedrawChatWindow() override {
    if (TTalkMsgForm* talk = Window()) {
      // Lock is forced to 1 so that ToggleLock starts from the same state whatever it was before.
      talk->Lock = 1;
      talk->ToggleLock();
    }
  }
  void HideChatWindow() override {
    if (TTalkMsgForm* talk = Window()) talk->Hide();
  }
  void SetChatOutputTop(int32_t y) override {
    if (TTalkMsgForm* talk = Window()) talk->Y = y;
  }
  uint32_t NameHitId() override {
    TTalkMsgForm* talk = Window();
    return talk ? static_cast<uint32_t>(talk->List->HoveredSpeakerId) : 0;
  }
  void SetNameClicked(bool clicked) override {
    if (TQo_InputBar* bar = InputBar()) bar->NameClicked = clicked ? 1 : 0;
  }
  // ---- the input bar
  void RefreshInputBar() override {
    if (TQo_InputBar* bar = InputBar()) {
      bar->Reset();
      if (!bar->Visible) bar->Show();
    }
    if (THJ_InputBar* newer = NewerInputBar()) newer->Reset();
  }
  void SetInputButton5Shown(uint8_t shown) override {
    if (TQo_InputBar* bar = InputBar()) bar->SetButton5Shown(shown);
  }
  void HideInputBar() override {
    if (TQo_InputBar* bar = InputBar()) bar->Hide();
  }
  void StartMailBlink() override {
    const TForm6* side = SideForm();
    // A newer bar whose side window is hidden is passed over, and the classic bar blinks instead.
    if (THJ_InputBar* newer = NewerInputBar(); newer && side && side->Visible()) {
      newer->StartMailBlink();
    } else if (TQo_InputBar* bar = InputBar()) {
      bar->StartMailBlink();
    }
  }
  bool SymbolPanelShown() override {
    TQo_InputBar* bar = InputBar();
    return bar && bar->EmoticonPanel->Visible;
  }
  // The bar in use takes the target: the newer one while the side window is shown.
  void SetWhisperTarget(uint32_t id) override {
    const TForm6* side = SideForm();
    if (THJ_InputBar* newer = NewerInputBar(); newer && side && side->Visible()) {
      newer->SetWhisperTarget(id);
    } else if (TQo_InputBar* bar = InputBar()) {
      bar->SetWhisperTarget(id);
    }
  }
  void PressSymbol(int32_t x, int32_t y) override {
    if (TQo_InputBar* bar = InputBar()) bar->EmoticonMouseDown(x, y);
  }
  void ReleaseSymbol(int32_t x, int32_t y) override {
    if (TQo_InputBar* bar = InputBar()) bar->EmoticonMouseUp(x, y);
  }
  widgets::TQo_GrBasic* ChatInputEditor() override {
    TQo_InputBar* bar = InputBar();
    TTalkMsgForm* talk = Window();
    // The editor is withheld while the bar is hidden or the talk window is in form mode 2. A
    // missing talk window does not withhold it.
    if (!bar || !bar->Visible || (talk && talk->FormMode == 2)) return nullptr;
    return bar->TextEditor;
  }
  void PlaceInputBar(int32_t x, int32_t y) override {
    if (TQo_InputBar* bar = InputBar()) bar->SetPos(x, y);
  }
  void ReapplyFightLayout() override {
    if (TQo_InputBar* bar = InputBar()) {
      // The flag is cleared first so that state 1 is set from 0, even when the bar already stood
      // in a fight.
      bar->FightFlag = 0;
      bar->SetFightState(1);
    }
  }
  void SetInputFightState(uint8_t state) override {
    if (TQo_InputBar* bar = InputBar()) bar->SetFightState(state);
  }
  int InputBarChannel() override {
    TQo_InputBar* bar = InputBar();
    return bar ? bar->Channel : 0;
  }
  std::string WhisperTargetText() override {
    TQo_InputBar* bar = InputBar();
    return bar ? bar->WhisperEditor->Text : std::string();
  }
  void RemoveWhisperName(const std::string& big5) override {
    if (TQo_InputBar* bar = InputBar()) bar->RemoveRecentName(big5);
  }
  void SetInputBarMode(uint8_t mode) override {
    if (TQo_InputBar* bar = InputBar()) bar->SetBarMode(mode);
  }
  void RestoreInputBarMode() override {
    TQo_InputBar* bar = InputBar();
    TTalkMsgForm* talk = Window();
    // The mode to go back to is the talk window's FormMode, not something the bar remembers, so
    // both windows are needed.
    if (bar && talk) bar->SetBarMode(talk->FormMode);
  }
  void ClearNameHits() override {
    // NameHitId reads this field of the talk window's list, so it answers 0 until a speaker is
    // hovered again.
    if (TTalkMsgForm* talk = Window()) talk->List->HoveredSpeakerId = 0;
    if (ThjTalkMsgForm* side = SideTalkMsgForm()) side->List->HoveredSpeakerId = 0;
  }
  void SetLeaveWordLook(uint8_t number, uint32_t playerId, uint32_t value) override {
    TVH_LeaveWordForm* board = LeaveWordForm();
    if (!board) return;
    // Number 1 sets the first look; any other number sets the second.
    number == 1 ? board->SetOwnLook1(playerId, value) : board->SetOwnLook2(playerId, value);
  }

 private:
  // The only place that calls LinkWindows. A method that took TalkMsgForm() directly could meet a
  // talk window whose popup callbacks are not set yet.
  TTalkMsgForm* Window() {
    LinkWindows(context_);
    return TalkMsgForm();
  }
  net::TFConnect& connect_;
  TChatContext context_;
};

// A system line needs words; a channel's line passes its switches.
void Line(const net::ChatLine& line, int kind) {
  // Only channel 0 loses its empty lines; an empty line of channel 3 goes on to the tests below.
  if (line.Channel == 0 && line.Text.empty()) return;
  // The channel in the body picks the switch, while kind comes from the receiver and picks the
  // block test and the look. For message 14 the two can differ: its kind is 0 whatever channel the
  // body carries.
  if (!ReceivesChannelLine(line.Channel, static_cast<int32_t>(line.SpeakerId))) return;
  seams::Chat& chat = base::Service<seams::Chat>();
  if (chat.DropsLine(static_cast<int32_t>(line.SpeakerId), kind)) return;
  chat.AddTalkLine(static_cast<int32_t>(line.SpeakerId), line.ShownText(), kind, kOwnColour);
}

}  // namespace

void RegisterChatMessages(net::TFConnect& connect) {
  // For these five the message number is also the kind, so a line of number 4 is shown as kind 4.
  // The number is captured by value, as the receiver runs long after the loop has ended.
  for (int channel : {0, 3, 4, 7, 11}) {
    connect.RegisterReceiver(net::MsgChat, channel,
                             [channel](const net::BodyReader& body) { Line(net::ChatLine::Decode(body), channel); });
  }
  // The announcement's pause of the light channel.
  connect.RegisterReceiver(net::MsgChat, 8, [](const net::BodyReader&) {
    // Only the arrival counts here: the body is not read and no line is added.
    if (TQo_InputBar* bar = InputBar()) bar->NoteAnnouncement();
  });
  connect.RegisterReceiver(net::MsgChat, 14,
                           [](const net::BodyReader& body) { Line(net::ChatLine::Decode(body), kSystemKind); });
  connect.RegisterReceiver(net::MsgChat, 10, [](const net::BodyReader& body) {
    // The try spans every step, so a RangeFault drops this one line with a warning and does not
    // leave the receiver.
    try {
      const net::ChatNamedLine line = net::ChatNamedLine::Decode(body);
      // The line names its speaker: the black list is tested with that name,
      // so a speaker the world list does not hold is refused all the same.
      if (IsBlackListedLine(kPlainKind, static_cast<int32_t>(line.SpeakerId), line.Name)) return;
      // The colour argument carries 1 for a speaker of another server and 0 otherwise. This path
      // does not go through Line, so the channel switches are not asked.
      base::Service<seams::Chat>().AddTalkLine(static_cast<int32_t>(line.SpeakerId), line.ShownLine(), kPlainKind,
                                               line.OtherServer ? 1 : 0);
    } catch (const RangeFault& fault) {
      platform::LogWarning(std::string("chat: a named line dropped: ") + fault.what());
    }
  });
  connect.RegisterReceiver(net::MsgChat, 12, [](const net::BodyReader& body) {
    // A reminder has no speaker, so it goes in with id 0 and without the switch and block tests.
    base::Service<seams::Chat>().AddTalkLine(0, net::ChatReminder::Decode(body).Text, kSystemKind, kOwnColour);
  });
  connect.RegisterReceiver(net::MsgChat, 15, [](const net::BodyReader& body) {
    // Declared outside the try because the sentence is built after it; only the decoding is
    // guarded.
    net::LotteryLine line;
    try {
      line = net::LotteryLine::Decode(body);
    } catch (const RangeFault& fault) {
      platform::LogWarning(std::string("chat: a lottery line dropped: ") + fault.what());
      return;
    }
    const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
    // Without the game tables the names stay empty, and the sentence is still shown.
    const std::string box = tables ? tables->Item.NameOf(line.BoxItem) : std::string();
    const std::string prize = tables ? tables->Item.NameOf(line.PrizeItem) : std::string();
    base::Service<seams::Chat>().AddTalkLine(0, line.Sentence(box, prize), kSystemKind, kOwnColour);
  });
}

void InstallChatSeams(base::ServiceSet& seams, net::TFConnect& connect, TChatContext context) {
  // The service goes in before the receivers that look it up. They ask for it when a message
  // arrives, not when they are registered. The context is moved into the service and must not be
  // used below.
  seams.Own<seams::Chat>(std::make_unique<TChatSeams>(connect, std::move(context)));
  InstallSideSeams(seams);
  RegisterChatMessages(connect);
  RegisterBoardMessages(connect);
}

}  // namespace chat
