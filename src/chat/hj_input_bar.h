#pragma once
// The chat input bar of the chat side window: the classic bar's sending,
// channels, whispers and emoticons, laid out by the side surface's width,
// with the chat-saving switch; no fight state, no bar modes, no switch
// button. The channel flags and the chooser's map are the classic bar's.
#include "chat/input_bar.h"

namespace chat {

class THJ_InputBar : public TQo_InputBar {
 public:
  THJ_InputBar();
  ~THJ_InputBar() override;

  void Show() override;
  // The frame pass draws the editor's emoticons over the editor, once a
  // frame, so that they toggle every seventh frame as on the classic bar.
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  widgets::TWindowRole WindowRole() const override { return widgets::TWindowRole::SideInputBar; }

  void SelectChannel(uint8_t N) override;
  void PickRecentName(int32_t Index) override;
  void Reset() override;
  bool EmoticonRoomFirst() const override { return true; }
  TRect EmoticonArea(int32_t N) const override;
  void DrawTip(int32_t X, int32_t Y, const std::string& Text) override;

  // A left click opens or closes the chooser; it never steps the channel.
  void ChannelButtonClick();
  void ChooserClick(int32_t Slot);
  // The bar under the side window's output, on a surface SurfaceW x SurfaceH.
  void Relayout(int32_t SurfaceW, int32_t SurfaceH);
  void ToggleChatSaving();
  void AnimateEmoticons();

  widgets::TQo_panel* UpperStrip = nullptr;
  widgets::TQo_panel* LowerStrip = nullptr;
  widgets::TQo_FixedButton* SaveChatButton = nullptr;
  // The side surface's pointer (the side pointer record).
  int32_t SideX = -1, SideY = -1;

 protected:
  // This bar's notice goes to the side window's output and its flags are
  // the classic bar's; its editors keep their look.
  void WhisperTargetLine(uint32_t Id, const std::string& Line) override;
  void RaiseWhisperFlag() override;
  void WhisperNameShown(const std::string& /*Name*/) override {}

 private:
  // The shared channel state, read from and written back to the classic bar.
  void TakeSharedChannel();
  void GiveSharedChannel();
  void PlaceEmoticonsByWidth();
  void DrawMailFrame();
  double AnimationStamp = -1e9;
};

// The program's newer input bar; nullptr while none is made.
THJ_InputBar* NewerInputBar();

}  // namespace chat
