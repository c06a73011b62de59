/*
 * Runs the chat bar of the side window on top of the classic bar's code, whose constructor builds
 * the widgets that this one then moves and rewires. Channel flags and the chooser's map are copied
 * in from the classic bar before a channel action and copied back after it, so both bars agree.
 * The frame pass records the pointer and draws the mail icon and the editor's emoticons; the paint
 * uses that pointer to open and close the drop-ups. Relayout fits the bar to the side output's
 * width.
 */
#include "chat/hj_input_bar.h"

#include <algorithm>

#include "base/big5_text.h"
#include "chat/hj_talk_msg_form.h"
#include "media/pictures/database/picture_database.h"
#include "platform/files/files.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/community.h"
#include "seams/housing.h"
#include "seams/shell.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace chat {
namespace {

THJ_InputBar* current = nullptr;

constexpr uint8_t kHjInputBarSystemKind = 0, kHjInputBarPlainKind = 10, kHjInputBarOwnColour = 255;
constexpr int32_t kBarHeight = 83;

std::string B(const char* utf8) { return base::Big5Text(utf8); }

// The folder the chat logs go to, as the player finds it on his disk.
std::string ChatLogFolder() {
  // Without a file service the relative path is shown instead; either way the text ends in a
  // slash.
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files) return "user/chat/";
  return (files->UserRoot() / "user" / "chat").string() + "/";
}

}  // namespace

THJ_InputBar* NewerInputBar() { return current; }

// The base is built with false, so InputBar() goes on naming the classic bar. The click handlers
// set below replace the base's, because its own would change the flags without the copying in and
// out.
THJ_InputBar::THJ_InputBar() : TQo_InputBar(false) {
  Name = "THJ_InputBar";
  PicIndex = -1;
  // At the foot of the side window's first surface (456 x 430) until it lays the bar out.
  SetPos(0, 430 - kBarHeight);
  SetSize(444, kBarHeight);
  UpperStrip = new widgets::TQo_panel(this);
  UpperStrip->SetPicture("Panel_Channel_1", 0, 0, W, 28, 0, 0, 0, 444, 28);
  UpperStrip->SetBorders(66, 0, 90, 0);
  UpperStrip->HoverHighlight = 0;
  LowerStrip = new widgets::TQo_panel(this);
  LowerStrip->SetPicture("main_input_3", 0, 28, W, 55, 0, 0, 0, 444, 55);
  LowerStrip->SetBorders(66, 0, 55, 0);
  LowerStrip->HoverHighlight = 0;

  ChannelButton->SetPicture("btn_channel_2_1", 46, 4, 40, 20, 0, 0, 0, 40, 20);
  ChannelButton->OnClick = [this] { ChannelButtonClick(); };
  ChooserFrame->SetPicture("icon_Channelframe_1", 43, -83, 46, 87, 0, 0, 0, 46, 67);
  for (int32_t k = 1; k <= 4; ++k) {
    widgets::TQo_FixedButton* slot = ChooserSlots[static_cast<size_t>(k)];
    // The slots stack upwards from the button: k = 1 stands at y -21 and k = 4 at -81.
    slot->SetPicture("", 46, -1 - 20 * k, 40, 20, 0, 0, 0, 40, 20);
    slot->OnClickTag = [this](int32_t tag) { ChooserClick(tag); };
  }
  WhisperEditor->SetPicture("panel43", 91, 3, 95, 22, 0, 0, 0, 95, 22);
  WhisperEditor->SetBorders(5, 5, 5, 5);
  WhisperEditor->Clear();
  EmoticonButton->SetPos(190, 3);
  SaveChatButton = widgets::PictureButton(this, "btn_SaveChat", 211, 3, 21, 21);
  SaveChatButton->OnClick = [this] { ToggleChatSaving(); };
  TextEditor->SetPicture("", 17, 32, W - 37, 36, 0, 0, 0, 50, 36);
  TextEditor->Relayout();
  // No switch, no fight buttons and no placeholder on this bar.
  SwitchButton->Visible = 0;
  SwitchButton->SetSize(0, 0);
  for (widgets::TQo_FixedButton* b : FightButtons) b->Visible = 0;
  Placeholder->Visible = 0;
  EditorIconX = 20;
  EditorIconY = 38;
  PlaceEmoticonsByWidth();
  // The strips go last among the children, so they are painted under the rest.
  for (widgets::TQo_GrBasic* strip :
       {static_cast<widgets::TQo_GrBasic*>(UpperStrip), static_cast<widgets::TQo_GrBasic*>(LowerStrip)}) {
    std::erase(Children, strip);
    Children.push_back(strip);
  }
  current = this;
}

THJ_InputBar::~THJ_InputBar() {
  if (current == this) current = nullptr;
}

// ---- the shared channel

void THJ_InputBar::TakeSharedChannel() {
  // With no classic bar, this bar simply works on its own flags and map.
  if (TQo_InputBar* classic = InputBar()) {
    ChannelFlags = classic->ChannelFlags;
    ChooserMap = classic->ChooserMap;
  }
}

void THJ_InputBar::GiveSharedChannel() {
  if (TQo_InputBar* classic = InputBar()) {
    classic->ChannelFlags = ChannelFlags;
    classic->ChooserMap = ChooserMap;
  }
}

// The base may refuse a channel and call this override again with 2. The nested call copies in,
// selects and copies back; the outer copy back then writes the same final flags once more.
void THJ_InputBar::SelectChannel(uint8_t N) {
  TakeSharedChannel();
  TQo_InputBar::SelectChannel(N);
  GiveSharedChannel();
}

void THJ_InputBar::ChannelButtonClick() {
  TakeSharedChannel();
  ShowChooser(!ChooserFrame->Visible);
  GiveSharedChannel();
}

void THJ_InputBar::ChooserClick(int32_t Slot) {
  TakeSharedChannel();
  ChooserSlotClick(Slot);
  GiveSharedChannel();
}

// ---- whispers

void THJ_InputBar::WhisperTargetLine(uint32_t Id, const std::string& Line) {
  // This notice is the side window's alone.
  if (ThjTalkMsgForm* output = SideTalkMsgForm())
    output->AddTalkLine(static_cast<int32_t>(Id), Line, kHjInputBarPlainKind, kHjInputBarOwnColour);
}

// Written back at once, because the SelectChannel(3) that follows in SetWhisperTarget copies the
// classic bar's flags in again and would otherwise bring back the old channel.
void THJ_InputBar::RaiseWhisperFlag() {
  TakeSharedChannel();
  TQo_InputBar::RaiseWhisperFlag();
  GiveSharedChannel();
}

// Unlike the base, this leaves the panel's visibility alone, as Paint decides it from the pointer.
// Picking the name that already stands in the editor does nothing.
void THJ_InputBar::PickRecentName(int32_t Index) {
  if (Index < 0 || Index >= RecentList->Count()) return;
  const std::string name = RecentList->Items[static_cast<size_t>(Index)];
  if (name != WhisperEditor->Text) {
    WhisperEditor->SetText(name);
    ResolveWhisperName();
  }
}

void THJ_InputBar::Reset() {
  MailBlink = 0;
  TextEditor->Clear();
  RecentList->Clear();
  ResizeRecentPanel();
  WhisperEditor->Clear();
  SelectChannel(2);
  History.clear();
  HistoryCursor = 0;
}

// ---- layout

void THJ_InputBar::PlaceEmoticonsByWidth() {
  // The grid hangs from the right edge, ten icons to a row. With W = 444, icon 12 is column 1, row
  // 1 and stands at x 212, y -67.
  EmoticonPanel->SetPos(W - 280, -99);
  EmoticonClose->SetPos(W - 18, -103);
  for (int32_t n = 1; n <= kEmoticons; ++n) {
    const int32_t col = (n - 1) % 10, row = (n - 1) / 10;
    Icons[static_cast<size_t>(n)]->SetPos(W - 255 + 23 * col, -87 + 20 * row);
    Backs[static_cast<size_t>(n)]->SetPos(W - 258 + 23 * col, -89 + 20 * row);
  }
}

// Has to use the same offsets as PlaceEmoticonsByWidth, or clicks and hover tips would miss the
// icons as drawn.
TRect THJ_InputBar::EmoticonArea(int32_t N) const {
  const TPoint o = GetScreenPos();
  const int32_t x = o.X + W - 255 + 23 * ((N - 1) % 10), y = o.Y - 87 + 20 * ((N - 1) / 10);
  return {x, y, x + 16, y + 16};
}

void THJ_InputBar::DrawTip(int32_t X, int32_t Y, const std::string& Text) {
  widgets::DrawSideTextTip(X, Y, Text, 0xFFFFFF, 0xF98B3D, 0x0000FF);
}

void THJ_InputBar::Relayout(int32_t SurfaceW, int32_t SurfaceH) {
  const ThjTalkMsgForm* output = SideTalkMsgForm();
  // The output's width wins, so the output has to be fitted to the surface before this runs.
  // SurfaceW serves only when there is no output.
  W = output ? output->W : SurfaceW;
  SetPos(0, SurfaceH - kBarHeight);
  PlaceEmoticonsByWidth();
  TextEditor->SetPos(17, 32);
  TextEditor->SetSize(std::max(W - 37, 0), 36);
  TextEditor->Relayout();
  TextEditor->SetText(TextEditor->Text);  // the caret to the end
  UpperStrip->SetSize(W, 28);
  LowerStrip->SetSize(W, 55);
}

// ---- chat saving

void THJ_InputBar::Show() {
  // The flag belongs to the player and not to the bar, so the hint is set afresh at each showing.
  // Without a player it reads as off.
  const player::TPlayer* me = player::LocalPlayer();
  SaveChatButton->SetHint(B(me && me->SaveChatMessage ? "對話存檔：開" : "對話存檔：關"));
  TQo_InputBar::Show();
}

void THJ_InputBar::ToggleChatSaving() {
  player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  me->SaveChatMessage = !me->SaveChatMessage;
  if (me->SaveChatMessage) {
    SaveChatButton->SetHint(B("對話存檔：開"));
    World->Line(0, B("對話存檔：開"), kHjInputBarSystemKind, kHjInputBarOwnColour);
    World->Line(0, B("存檔位置：") + ChatLogFolder(), kHjInputBarSystemKind, kHjInputBarOwnColour);
  } else {
    SaveChatButton->SetHint(B("對話存檔：關"));
    World->Line(0, B("對話存檔：關"), kHjInputBarSystemKind, kHjInputBarOwnColour);
  }
}

// ---- paint, frame and pointer

void THJ_InputBar::AnimateEmoticons() {
  const uint32_t now = World->Tick();
  // The stamp starts at -1e9, so the first call passes at once. After that the icons swap between
  // source rows 0 and 16 at most twice a second.
  if (static_cast<double>(now) - AnimationStamp < 500.0) return;
  AnimationStamp = now;
  PanelPhase = PanelPhase ? 0 : 1;
  for (int32_t n = 1; n <= kEmoticons; ++n)
    if (Icons[static_cast<size_t>(n)]->Visible) Icons[static_cast<size_t>(n)]->SrcY = 16 * PanelPhase;
}

void THJ_InputBar::Paint() {
  // Calls the form's paint and not TQo_InputBar::Paint, which would apply the main surface's bar
  // modes to this bar.
  widgets::TQo_FixedForm::Paint();
  TakeSharedChannel();
  for (uint8_t n = 1; n <= 5; ++n)
    if (ChannelFlags[n]) {
      ShowChannelPicture(n);
      break;
    }
  // The chooser follows the side pointer; the output's mode plays no part.
  const TPoint o = GetScreenPos();
  auto in = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
    return SideX >= o.X + x && SideX < o.X + x + w && SideY >= o.Y + y && SideY < o.Y + y + h;
  };
  // While the chooser is shut only the 40 x 20 box at the button opens it. Once open, the 127
  // pixels above count too, so that the pointer can travel up to a slot without closing it.
  if (in(46, 0, 40, 20) || (ChooserFrame->Visible && in(46, -127, 40, 127))) {
    if (!ChooserFrame->Visible) ShowChooser(true);
  } else if (ChooserFrame->Visible || ChooserSlots[1]->Visible) {
    ShowChooser(false);
  }
  // ShowChooser may have refilled the chooser's map, so the classic bar gets it back here.
  GiveSharedChannel();
  if (RecentList->Count() != 0 && Channel == 3) {
    const bool inPanel = RecentPanel->Visible && in(RecentPanel->X, RecentPanel->Y, RecentPanel->W, RecentPanel->H);
    RecentPanel->Visible = in(70, 1, 86, 22) || inPanel ? 1 : 0;
  }
  if (EmoticonPanel->Visible) {
    if (TextEditor->Focused) EmoticonTarget = 2;
    if (World->MailMemoFocused()) EmoticonTarget = 1;
  }
  AnimateEmoticons();
}

void THJ_InputBar::DrawMailFrame() {
  const uint32_t clock = World->FrameClock();
  if (MailBlink && static_cast<double>(clock) > MailChange + MailInterval) {
    MailPhase = MailPhase ? 0 : 1;
    MailChange = clock;
  }
  // With the blink off the resting phase 0 is drawn whatever MailPhase holds. Phase 1 takes rows
  // 21 to 42 of the picture.
  const int32_t phase = MailBlink ? MailPhase : 0;
  const TPoint o = GetScreenPos();
  // Drawn whole, without the colour key the classic bar's icon has.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
    db->DrawClipped(MailPicture, o.X + 25, o.Y + 3, {0, 21 * phase, 21, 21 * phase + 21}, 0, 0);
}

void THJ_InputBar::FramePass(widgets::TQo_HInputDevice& Device) {
  // This pass also runs while the bar is hidden, so the window's own state decides. The pointer is
  // stored next, before the hover test that needs it; Paint reads it too.
  if (!World->SideWindowShown()) return;
  SideX = Device.MouseX;
  SideY = Device.MouseY;
  widgets::TQo_FixedForm::FramePass(Device);
  if (EmoticonPanel->Visible) EmoticonHover(SideX, SideY);
  if (Visible) {
    DrawMailFrame();
    DrawEditorEmoticons();
  }
}

void THJ_InputBar::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseUp(Shift, AX, AY);
  // AX and AY count from the same origin as the bar's X and Y, so this gives bar coordinates. The
  // two boxes below match the whisper editor's place and the icon that DrawMailFrame draws.
  const int32_t x = AX - X, y = AY - Y;
  if (x >= 91 && x < 91 + 95 && y >= 3 && y < 3 + 22) {
    SelectChannel(3);
    return;
  }
  if (x >= 25 && x < 25 + 21 && y >= 3 && y < 3 + 21) ClickMailIcon();
}

}  // namespace chat
