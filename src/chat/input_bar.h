#pragma once
// The classic chat input bar at the bottom of the main screen: the typed
// line, the channel and its checks, whispers with their recent names, the
// recalled lines, the emoticon panel, the display modes, the new-mail icon
// and the fight-command buttons that slide in during a fight.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace net {
struct ChatSend;
}

namespace chat {

// What the bar reads and asks of the rest of the program. The defaults are
// the program's own answers; tests override what their case needs.
class TBarWorld {
 public:
  virtual ~TBarWorld() = default;
  virtual bool LoggedIn();
  virtual int32_t OwnId();
  virtual int32_t AccountNo();
  virtual bool InTeam();
  virtual int32_t OrganId();
  // The own organisation's alliance id; 0 keeps the alliance channel shut.
  virtual int32_t AllianceId();
  virtual uint16_t Place();
  // The seven mute flags, channels 1..7.
  virtual bool Muted(uint8_t Channel);
  // The player's function-ban mark: his feature lock, whose other refusals
  // give the same "function forbidden" notice.
  virtual bool FunctionBanned();
  // The server's light-channel block mark; no message of the protocol sets
  // it, so it stays clear.
  virtual bool LightBlocked() { return false; }
  // The channel window's own switch of a channel 1..7 (TWV_ChannelForm); the
  // game-master channel has none.
  virtual bool LocalSwitchOn(uint8_t Channel);
  virtual bool ServerSwitchOn(uint8_t Channel);
  virtual bool HasRadioUtensil();
  virtual uint32_t Tick();
  virtual uint32_t LastRadioTick();
  virtual void SetLastRadioTick(uint32_t Tick);
  // The login answer's shared-server flag: friends and organisation members
  // of the other servers of the group count as known then.
  virtual bool CrossServer();
  // The world-player table's: 0 when nobody of that name is known.
  virtual uint32_t FindPlayerByName(const std::string& Name);
  virtual std::string NameOf(uint32_t Id);
  virtual bool Online(uint32_t Id);
  // The friends list's, else the organisation member records'.
  virtual uint32_t FriendOrMemberId(const std::string& Name);
  virtual std::string FriendOrMemberName(uint32_t Id);
  virtual std::string MaskWords(const std::string& Text);
  // Queues the line (the sender's own switch test may refuse it with a
  // notice) and floats it over the player where the channel does.
  virtual void Send(const net::ChatSend& Line);
  virtual void Notice(const std::string& Text, int32_t Ms);
  virtual void Line(int32_t Speaker, const std::string& Text, uint8_t Kind, uint8_t Colour);
  // The chat windows' lines of a channel's kind take the system window's colour.
  virtual void ApplyChannelColour(uint8_t Kind);
  // The chat output window's display mode (0..3).
  virtual uint8_t ChatMode();
  virtual void SetChatMode(uint8_t Mode);
  virtual bool SideWindowShown();
  // The main window in full screen (as the side window asks the main form).
  virtual bool FullScreen();
  virtual int32_t ScreenHeight();
  // The main button bar's arrangement; 1 is its eight-button mode.
  virtual uint8_t MainBarMode();
  virtual uint32_t FrameClock();
  virtual bool MailMemoFocused();
  virtual void TypeIntoMailMemo(char Ch);
  // ---- the fight, as the bar's heal pills and fight actions read it
  virtual bool FightFieldExists();
  // The fight field's hold flag (the pills move right while it is set).
  virtual bool FieldHeld();
  virtual uint8_t AutoHealCount();
  // The local player's fight state; 4 while the outcome is being chosen.
  virtual uint8_t FightState();
  // The modal yes/no question; OK runs onOk.
  virtual void Ask(const std::string& Text, std::function<void()> OnOk);
};

class TQo_InputBar : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kEmoticons = 30;

  TQo_InputBar();
  ~TQo_InputBar() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;

  // ---- chat
  void SendLine();
  void ParseCommand();
  virtual void SelectChannel(uint8_t N);
  void RestoreChannel(uint8_t N);
  void NextChannel();
  void ToggleChannelChooser();
  void ChooserSlotClick(int32_t Slot);
  // The bar's whisper target, written once for both bars; its hooks below
  // are what the bars do differently.
  void SetWhisperTarget(uint32_t Id);
  void ResolveWhisperName();
  void TextEditorClick();
  void WhisperEditorClick();
  virtual void PickRecentName(int32_t Index);
  void AddRecentName(const std::string& Name, bool ToEnd);
  void RemoveRecentName(const std::string& Name);  // also known as RemoveWhisperName
  void HistoryBack();
  void HistoryForward();
  void NoteGmSpoke();
  void NoteAnnouncement();  // also known as StartMute
  virtual void Reset();

  // ---- emoticons
  void ToggleEmoticonPanel();
  void CloseEmoticonPanel();
  void EmoticonMouseDown(int32_t SX, int32_t SY);  // also known as PressSymbol
  void EmoticonMouseUp(int32_t SX, int32_t SY);    // also known as ReleaseSymbol
  // The newer bar tests the chat line's room before touching the icon.
  virtual bool EmoticonRoomFirst() const { return false; }
  void EmoticonHover(int32_t SX, int32_t SY);
  void DrawEditorEmoticons();
  // Emoticon n's hit rectangle on the screen (1..30).
  virtual TRect EmoticonArea(int32_t N) const;

  // ---- modes, mail, fight
  // Mode is the chat window's own, which lays itself out whenever its mode
  // changes; the bar does not lay it out again (the collapsed window's
  // layout calls back here).
  void SetBarMode(uint8_t Mode, uint8_t Spare = 0);
  void Relayout();
  void SwitchChatWindow();
  void StartMailBlink() { MailBlink = 1; }
  void StopMailBlink() { MailBlink = 0; }
  void ClickMailIcon();
  void DrawMailIcon();
  void SetFightState(uint8_t InFight);
  // One step of the fight buttons' slide (the paint runs it).
  void StepFightSlide();
  static bool IsFightHotKey(uint16_t Key, uint8_t Shift);  // also known as IsReservedAltKey
  void SetButton5Shown(uint8_t Flag);
  // The heal pills left, over the fight buttons (the paint draws it).
  void DrawAutoHeal();
  // The fight actions offered to the timed-effect strip.
  void QuitFight();
  void AskWholeArmyRetreat();
  void ShowTacticWindow();

  // ---- widgets
  widgets::TEditor* TextEditor = nullptr;
  widgets::TQo_Editor* WhisperEditor = nullptr;
  widgets::TQo_panel* RecentPanel = nullptr;
  widgets::TQo_SelectText* RecentList = nullptr;
  widgets::TQo_FixedButton* ChannelButton = nullptr;
  widgets::TQo_panel* ChooserFrame = nullptr;
  std::array<widgets::TQo_FixedButton*, 5> ChooserSlots{};  // 1..4
  widgets::TQo_FixedButton* EmoticonButton = nullptr;
  widgets::TQo_panel* EmoticonPanel = nullptr;
  widgets::TQo_FixedButton* EmoticonClose = nullptr;
  std::array<widgets::TQo_panel*, kEmoticons + 1> Icons{};  // 1..30
  std::array<widgets::TQo_panel*, kEmoticons + 1> Backs{};  // 1..30
  widgets::TQo_FixedButton* SwitchButton = nullptr;
  std::array<widgets::TQo_FixedButton*, 6> FightButtons{};
  widgets::TQo_FixedButton* Placeholder = nullptr;

  // ---- state
  uint8_t Channel = 2;
  std::array<uint8_t, 8> ChannelFlags{0, 0, 1, 0, 0, 0, 0, 0};  // 1..7
  std::array<uint8_t, 5> ChooserMap{};                          // slot 1..4 -> channel
  uint32_t WhisperTarget = 0;
  std::string PendingText;
  std::vector<std::string> History;  // the oldest first, at most 10
  int32_t HistoryCursor = 0;         // 1..count
  uint8_t GmPause = 0, AnnouncementPause = 0;
  uint32_t GmTick = 0, AnnouncementTick = 0;
  uint8_t MailBlink = 0, MailPhase = 0;
  double MailChange = 0, MailInterval = 800.0;
  uint8_t FightFlag = 0, SlideStep = 0;
  uint8_t PlaceholderFlag = 0;
  uint8_t SavedChatMode = 1;
  double LayoutStamp = -1e9;
  uint8_t Narrow = 0;
  // Emoticons: 1 the mail memo, 2 the chat line.
  int32_t EmoticonTarget = 2;
  uint8_t EmoticonPressed = 0;
  uint8_t PanelPhase = 0;
  uint32_t EditorPaints = 0;
  uint8_t EditorFrame = 0;
  // The chat output's name-click flag: a whisper picked by clicking a name
  // prints no whisper-target line.
  uint8_t NameClicked = 0;
  int32_t PointerX = -1, PointerY = -1;
  int32_t ScreenHeight = 600;
  int32_t MailPicture = -1, HealPicture = -1;
  std::array<int32_t, 4> BackLooks{-1, -1, -1, -1};  // normal, under the pointer, pressed

  std::unique_ptr<TBarWorld> World;

 protected:
  // The side window's bar is not the program's classic bar.
  explicit TQo_InputBar(bool ProgramBar);
  // The emoticon's tip, on the bar's own surface.
  virtual void DrawTip(int32_t X, int32_t Y, const std::string& Text);
  // ---- the whisper target's hooks
  // The "whisper target" notice of a target not picked by its name.
  virtual void WhisperTargetLine(uint32_t Id, const std::string& Line);
  // The whisper channel's flag raised, the others of 1..4 lowered.
  virtual void RaiseWhisperFlag();
  // The target's name is in the whisper editor: the classic bar's editors
  // stand taller to show it.
  virtual void WhisperNameShown(const std::string& Name);
  // Where the editor's emoticons are drawn, from the bar's origin.
  int32_t EditorIconX = 149, EditorIconY = 2;
  // The emoticon panel and the channel chooser drawn under what stands on them.
  void StackDropUps();
  void Reminder(const char* Utf8);
  void ShowChannelPicture(uint8_t N);
  void FillChooser();
  void ShowChooser(bool Shown);
  void ResizeRecentPanel();
  void HistoryStep();
  void PlaceEmoticons(int32_t Dx);
  void FollowPointer();
  bool PointerIn(int32_t X0, int32_t Y0, int32_t W0, int32_t H0) const;
  void SetBack(int32_t N, int32_t Look);
};

// The program's input bar; nullptr while none is made.
TQo_InputBar* InputBar();
// The text a player may send: CR, LF and other control bytes become blanks,
// so that a pasted line break cannot break the chat lists.
std::string BlankControls(std::string Text);

}  // namespace chat
