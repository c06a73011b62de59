#pragma once
// The classic chat output window at the lower left of the main screen: every
// chat line and system notice is printed through AddTalkLine. It composes
// the shown line, keeps system lines and announcements for the red ticker at
// the bottom of the screen, follows the list to its end unless the view is
// locked, and keeps its place, size and mode in the "[Talk]" settings.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chat/char_msg.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/windows/form.h"

namespace platform {
class FileSystem;
}

namespace chat {

class TTalkMsgForm;
class TQo_InputBar;

// The resize grip at the window's upper right corner: dragging it moves the
// window's top and right edges while the bottom edge stays.
class TQo_SizeBtn : public widgets::TQo_FixedButton {
 public:
  TQo_SizeBtn(TTalkMsgForm& Owner);
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  // A press ends as soon as the pointer is off the grip (a drag past the
  // screen's edge leaves the grip behind): the window takes its size then.
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  // Sizes the window from the grip's place while pressed; the after-resize
  // step runs either way.
  void ApplyResize();

  int32_t GrabX = 0, GrabY = 0;
  uint8_t Pressed = 0;

 private:
  TTalkMsgForm& owner_;
};

class TTalkMsgForm : public widgets::TQo_Form {
 public:
  TTalkMsgForm();
  ~TTalkMsgForm() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;

  // Kind 0..11 (0 system, 1..7 channels, 8/9 name only, 10 plain, 11
  // announcement); Colour a colour kind 0..11 or 255 for the kind's own.
  void AddTalkLine(int32_t SpeakerId, const std::string& Text, uint8_t Kind, uint8_t Colour);
  // A blocked speaker's lines, and those of the kinds the black list drops
  // for a listed speaker.
  bool DropsLine(int32_t SpeakerId, uint8_t Kind) const;
  void ClearLines();
  void Reset();
  // The "[Talk]" keys of the local player's settings file; a missing or
  // damaged file gives the defaults.
  void LoadTalkSettings(platform::FileSystem* Files, uint32_t PlayerId);  // also known as LoadLayout
  // Saving writes the window's current values, also for keys the file lacks
  // and for a file not there yet, so a new player's layout is kept.
  void SaveTalkSettings(platform::FileSystem& Files, uint32_t PlayerId) const;  // also known as SaveSettings
  void ToggleLock();
  void SetBackground(uint8_t N);
  void SetKindColour(uint8_t Kind, uint8_t PaletteIndex);
  // A channel's line kind (1 all-area, 2 light, 3 whisper, 5 team, 6
  // organisation) takes the colour the system window holds for the channel;
  // other kinds keep theirs.
  void ApplyChannelColour(uint8_t Kind);
  void ApplyFormMode();
  void SwitchFormMode();
  void WhisperLineSpeaker(int32_t LineIndex);
  void AfterResize();
  // One ticker step at the clock's time (run by the frame pass).
  void RunTicker(uint32_t Now);
  void DrawTicker();

  // ---- fields
  TQo_CharMsg* List = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton* UpArrow = nullptr;
  widgets::TQo_FixedButton* DownArrow = nullptr;
  TQo_SizeBtn* Grip = nullptr;
  widgets::TQo_FixedButton* ModeButton = nullptr;
  widgets::TQo_FixedButton* LockButton = nullptr;
  std::array<int32_t, 3> Backgrounds{-1, -1, -1};
  uint8_t BackgroundNo = 0;
  uint8_t FormMode = 1;
  uint8_t AnnouncementShown = 0;
  // The ticker's source and the announcement being collected are two
  // buffers, so neither a ticker run nor a system line cuts a half-received
  // announcement.
  std::string PendingText;
  std::string Announcement;
  std::string TickerText;
  std::vector<std::string> KeptLines;
  uint32_t LastTickerStep = 0;
  uint32_t TickerInterval = 0;
  uint32_t BaseTickerInterval = 100;
  uint16_t TickerSource = 1;
  uint8_t TickerRepeats = 0;
  uint8_t Lock = 0;
  int32_t LastWhisperPick = 0;
  // The classic input bar's channel as the settings keep it.
  uint8_t InputChannel = 2;
  int32_t ScreenWidth = 800, ScreenHeight = 600;
  // What the window asks of its neighbours (the popup, the whisper target).
  std::function<void(int32_t Line, int32_t X, int32_t Y)> OnLinePopup;
  std::function<void()> HidePopup;
  // The local player's id (his own lines unlock the view).
  std::function<uint32_t()> LocalId;
  // The window every line is copied to first (the side window's output).
  TTalkMsgForm* CopyTo = nullptr;
  // Whether its lines go into the local player's chat history.
  bool KeepsHistory = true;
  // Whether pressing, dragging, the mode button and a resize close the main
  // surface's player menu (the side window's output leaves its own menu).
  bool ClosesPlayerMenu = true;
  // The ticker's width in pixels, narrower beside the main bar's eight
  // buttons, and the characters its line holds.
  int32_t TickerWidth() const;
  virtual size_t TickerCapacity() const { return static_cast<size_t>((TickerWidth() - 20) / 8); }

 protected:
  // The side window's output is not the program's classic window.
  explicit TTalkMsgForm(bool ProgramWindow);
  // The bar that notes a game master's words and a whisperer's name.
  virtual TQo_InputBar* NoteBar();
  // A double-clicked line's speaker becomes the whisper target.
  virtual void WhisperTo(uint32_t Id);
  // A thumb drag re-tested where the pointer is now: true while it holds,
  // and the view then stays where the player drags it.
  virtual bool DragHolds();

 private:
  std::string ComposeLine(int32_t SpeakerId, const std::string& Text, uint8_t& Kind, bool Master,
                          const std::string& Name);
  void FollowEnd(int32_t SpeakerId, int32_t Added, int32_t OldTop);
  int32_t LocalIdNow() const;
  void ClosePlayerMenu() const;
};

// Speaker ids 100..500 (after reducing ids above 4,500,000) are game masters.
bool IsGameMasterId(int32_t Id);

}  // namespace chat

namespace chat {
// The program's classic chat output window; nullptr while none is made.
TTalkMsgForm* TalkMsgForm();
}  // namespace chat
