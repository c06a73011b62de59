/*
 * Keeps a row of icon panels in step with the effects that are running. Each frame FramePass moves
 * the strip, adds or removes the remote controller's kind by the local player's RemotePlay byte,
 * then lays out the occupied slots. ShownFlags remembers which kinds were asked for, and a slot's
 * Tag which kind it holds, 0 meaning free. The functions at the end reach the strip through one
 * pointer, set by the constructor and cleared by the destructor, and do nothing while it is null.
 */
#include "hud/time_effect_status_form.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "fight/autoplay/auto_play_form.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/panel.h"

namespace hud {

namespace {

TTimeEffectStatusForm* theStrip = nullptr;

constexpr int32_t kIcon = 49;
constexpr int32_t kParkedX = 650;
// The 50 pixel step leaves one pixel between icons 49 wide. On a 1024 x 768 screen the strip sits
// at 224, 668, so the first icon lands at 974, 648.
constexpr int32_t kRowX = 750, kRowY = -20, kIconStep = 50;

int32_t ScreenWidth() { return base::Service<seams::MainForm>().ScreenWidth(); }
int32_t ScreenHeight() { return base::Service<seams::MainForm>().ScreenHeight(); }

}  // namespace

TTimeEffectStatusForm* TimeEffectStatus() { return theStrip; }

TTimeEffectStatusForm::TTimeEffectStatusForm() {
  Name = "TTimeEffectStatusForm";
  SetPos(ScreenWidth() - 800, ScreenHeight() - 100);
  SetSize(0, 0);
  Draggable = 0;
  Visible = 0;
  // Slot 0 is made as well because ClearEffects dereferences every entry of the array.
  for (int32_t n = 0; n <= kSlots; ++n) {
    auto* slot = new widgets::TQo_panel(this);
    EmptySlot(*slot);
    slot->OnClickTag = [this](int32_t kind) { SlotClick(kind); };
    slot->OnRightMouseDownTag = [this](int32_t kind) { SlotRightClick(kind); };
    Slots[static_cast<size_t>(n)] = slot;
  }
  theStrip = this;
}

TTimeEffectStatusForm::~TTimeEffectStatusForm() {
  // The comparison keeps an older strip's destruction from clearing the pointer to a newer one.
  if (theStrip == this) theStrip = nullptr;
}

void TTimeEffectStatusForm::EmptySlot(widgets::TQo_panel& slot) {
  slot.SetPos(kParkedX, 0);
  slot.SetSize(kIcon, kIcon);
  slot.PicIndex = -1;
  slot.Visible = 0;
  slot.HoverHighlight = 0;
  slot.Tag = 0;
  slot.SetHint({});
}

void TTimeEffectStatusForm::ClearEffects() {
  for (widgets::TQo_panel* slot : Slots) EmptySlot(*slot);
  ShownFlags.fill(0);
}

// The flag, not a search of the slots, makes repeated calls do nothing, so FramePass can ask every
// frame. Kinds 2..24 set their flag and take no slot.
void TTimeEffectStatusForm::AddEffect(int32_t kind) {
  if (kind < 1 || kind > kKinds || ShownFlags[static_cast<size_t>(kind)] != 0) return;
  ShownFlags[static_cast<size_t>(kind)] = 1;
  if (kind != kRemoteController) return;
  for (int32_t n = 1; n <= kSlots; ++n) {
    widgets::TQo_panel& slot = *Slots[static_cast<size_t>(n)];
    if (slot.Tag != 0) continue;
    // The icon starts at the parked x; PlaceIcons, later in the same frame pass, moves it into the
    // row and shows it.
    slot.SetPicture("AutoplayTool_1", kParkedX, 0, kIcon, kIcon, 1, 0, 0, kIcon, kIcon);
    slot.HoverHighlight = 0;
    slot.Tag = kind;
    slot.SetHint(base::Big5Text("自動遙控器"));
    return;
  }
}

// One match is enough, since AddEffect fills a single slot per flag. The panel is hidden by the
// next PlaceIcons, which goes by the zero Tag.
void TTimeEffectStatusForm::RemoveEffect(int32_t kind) {
  if (kind < 1 || kind > kKinds || ShownFlags[static_cast<size_t>(kind)] == 0) return;
  ShownFlags[static_cast<size_t>(kind)] = 0;
  for (int32_t n = 1; n <= kSlots; ++n) {
    widgets::TQo_panel& slot = *Slots[static_cast<size_t>(n)];
    if (slot.Tag != kind) continue;
    slot.Tag = 0;
    slot.PicIndex = -1;
    slot.SetHint({});
    return;
  }
}

void TTimeEffectStatusForm::FramePass(widgets::TQo_HInputDevice& device) {
  // Repeated every frame so that the strip follows a change of screen size.
  SetPos(ScreenWidth() - 800, ScreenHeight() - 100);
  widgets::TQo_FixedForm::FramePass(device);
  if (const player::TPlayer* me = player::LocalPlayer(); me && me->RemotePlay.Bytes[0] != 0)
    AddEffect(kRemoteController);
  else
    RemoveEffect(kRemoteController);
  PlaceIcons();
}

// Slot 18 down to slot 1, each taking the next place leftwards.
void TTimeEffectStatusForm::PlaceIcons() {
  // Free slots use up no place: with only slots 1 and 3 taken, slot 3 goes to x 750 and slot 1 to
  // x 700.
  int32_t x = kRowX;
  for (int32_t n = kSlots; n >= 1; --n) {
    widgets::TQo_panel& slot = *Slots[static_cast<size_t>(n)];
    if (slot.Tag == 0) {
      slot.Visible = 0;
      continue;
    }
    slot.SetPos(x, kRowY);
    slot.Visible = 1;
    x -= kIconStep;
  }
}

void TTimeEffectStatusForm::SlotClick(int32_t kind) {
  if (kind != kRemoteController) return;
  if (fight::TVX_AutoPlayForm* remote = fight::AutoPlayWindow()) remote->Show();
}

void TTimeEffectStatusForm::SlotRightClick(int32_t kind) {
  if (kind != kRemoteController) return;
  if (fight::TVX_AutoPlayForm* remote = fight::AutoPlayWindow()) remote->StopAutoPlay();
}

void ResetTimedEffectStatus() {
  if (TTimeEffectStatusForm* strip = TimeEffectStatus()) strip->ClearEffects();
}

void RefreshTimedEffectStatus() {
  if (TTimeEffectStatusForm* strip = TimeEffectStatus()) {
    // This clears the flags too, so an effect that still runs gets its icon again at the next
    // FramePass.
    strip->ClearEffects();
    strip->Show();
  }
}

void HideTimedEffectStatus() {
  if (TTimeEffectStatusForm* strip = TimeEffectStatus()) strip->Hide();
}

}  // namespace hud
