// The community window's action tab: emotions, poses, the nine shortcut
// slots, the five stored phrases and the hot-key file behind them.
#include <array>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/user_settings.h"
#include "chat/chat_calls.h"
#include "community/letters/mail_forms.h"
#include "community/window/animate_image.h"
#include "community/window/emotion_form.h"
#include "events/event_entry.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/player/pose_options_messages.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/fight.h"
#include "seams/housing_utensils.h"
#include "seams/shell.h"
#include "widgets/text/editor.h"

namespace community {
namespace {

// The pose each action number starts; 16..24 start pose 0.
constexpr std::array<uint8_t, kIconCount + 1> kPoseTable{0,  0,  8,  16, 26, 28, 30, 32, 34, 36, 38, 40, 42,
                                                         46, 54, 64, 0,  0,  0,  0,  0,  0,  0,  0,  0};
// Index 0 is a filler, since slots count from 1. Slots 1 to 8 form a row and slot 9 stands above
// slot 1 at the same x.
constexpr std::array<int32_t, kSlotCount + 1> kSlotX{0, 32, 67, 102, 137, 172, 207, 242, 277, 32};
constexpr std::array<int32_t, kPhraseCount + 1> kPhraseY{0, 393, 414, 435, 456, 477};
constexpr int32_t kIconSize = 32, kSlotSize = 34;
constexpr int32_t kDefaultAction = 13;
constexpr uint16_t kNoPoseUtensil = 39105, kQuietUtensil = 39100;
constexpr uint8_t kMutedLineChannel = 10;

platform::FileSystem* Files() { return base::Service<seams::RoadShell>().Files(); }

// The integer division is 0 for slots 1 to 8 and 1 for slot 9, so the row lies at 337 and slot 9
// at 337 - 59 = 278.
int32_t SlotTop(int32_t i) { return 337 - 59 * (i / 9); }

// Emotion 5 gives "E105" and action 5 gives "btn_Action_5".
std::string SlotPicture(TShortcutSlot slot) {
  if (slot.Kind == kSlotEmotion) return "E" + std::to_string(slot.Id + 100);
  if (slot.Kind == kSlotAction) return "btn_Action_" + std::to_string(slot.Id);
  return {};
}

// A square icon strip from its top frame.
void PlaceIcon(TAnimateImage& image, const std::string& picture, int32_t x, int32_t y) {
  image.SetPicture(picture, x, y, kIconSize, kIconSize, 1, 0, 0, kIconSize, kIconSize);
}

// No picture, hovered over its own square: the item image widens its hover
// by what the widget exceeds its source.
void EmptyPicture(TAnimateImage& image, int32_t x, int32_t y, int32_t size) {
  image.SetPicture("", x, y, size, size, 1, 0, 0, size, size);
}

bool ControlBusy() {
  const uint8_t state = base::Service<seams::MainForm>().ControlState();
  return state == 1 || state == 3 || state == 4;
}

// Seated, fishing, gathering, bathing (a bath seat or the hot spring),
// digging or at the piano: what holds the player in place.
bool HeldInPlace(const player::TPlayer& me) {
  return me.Seated != 0 || me.Fishing != 0 || me.FishState != 0 || me.AutoGathering != 0 || me.Bathing != 0 ||
         me.InHotSpring != 0 || me.Digging != 0 || me.PlayingPiano;
}

}  // namespace

void TQo_EmotiomForm::CreateActionPage() {
  for (int32_t i = 1; i <= kIconCount; ++i) {
    // Both grids have four columns. Icon 6 has r = 1 and c = 1, which puts the emotion at 66, 115
    // and the action at 209, 115.
    const int32_t r = (i - 1) / 4, c = (i - 1) % 4;
    auto* emotion = new TEmotionImage(this, this);
    PlaceIcon(*emotion, "E" + std::to_string(100 + i), 32 + 34 * c, 81 + 34 * r);
    emotion->Tag = i;
    emotion->OnMouseDown = [this] { StartDragToShortcut(); };
    emotion->OnClickTag = [this](int32_t n) { ClickEmotion(n); };
    EmotionIcons[static_cast<size_t>(i)] = emotion;
    auto* action = new TActionImage(this, this);
    PlaceIcon(*action, "btn_Action_" + std::to_string(i), 175 + 34 * c, 81 + 34 * r);
    action->Tag = i;
    action->OnMouseDown = [this] { StartDragToShortcut(); };
    action->OnClickTag = [this](int32_t n) { ClickAction(n); };
    ActionIcons[static_cast<size_t>(i)] = action;
  }
  for (int32_t i = 1; i <= kSlotCount; ++i) {
    // What a slot holds is kept in SlotContent under the same index, so one widget type serves for
    // emotions and actions alike. The tag is the slot number that PerformEmotion receives, not the
    // emotion's.
    auto* slot = new TEmotionImage(this, this);
    EmptyPicture(*slot, kSlotX[static_cast<size_t>(i)] + 1, SlotTop(i) + 1, kIconSize);
    slot->Tag = i;
    slot->OnMouseDown = [this] { StartDragToShortcut(); };
    slot->OnClickTag = [this](int32_t n) { PerformEmotion(n); };
    Slots[static_cast<size_t>(i)] = slot;
  }
  for (int32_t i = 1; i <= kPhraseCount; ++i) {
    auto* editor = new TBackspaceEditor(this);
    editor->SetPicture("", 74, kPhraseY[static_cast<size_t>(i)], 239, 17, 0, 0, 0, 0, 0);
    editor->Color = 0xFFFFFF;
    editor->SetMaxLength(static_cast<int32_t>(kPhraseBytes));
    editor->OnBackspace = [this] { SaveHotKeyFile(); };
    PhraseEditors[static_cast<size_t>(i)] = editor;
    widgets::TQo_FixedButton* button = widgets::PictureButton(this, "Btn_Alt" + std::to_string(i) + "_1", 30,
                                                              kPhraseY[static_cast<size_t>(i)], 43, 16);
    button->Tag = i;
    button->OnMouseDown = [this] { StartDragToShortcut(); };
    button->OnClickTag = [this](int32_t n) { PutPhraseInInputBar(n); };
    PhraseButtons[static_cast<size_t>(i)] = button;
  }
  for (int32_t i = 0; i <= 9; ++i) {
    // These images get no owner, so their release skips DropOnSlots and cannot change the nine
    // slots. They lie in two rows of five: image 7 is at x = 25 + 36 * 2 = 97 and y = 288 + 59 =
    // 347.
    auto* image = new TShortCutImage(this, nullptr);
    image->SetPicture("", 25 + 36 * (i % 5), 288 + 59 * (i / 5), kIconSize, kIconSize, 0, 0, 0, 0, 0);
    // Image 0 keeps the widget's own tag; the emotion keys write these tags.
    image->Tag = i == 0 ? 0 : -1;
    image->OnMouseDown = [this] { StartDragFromShortcut(); };
    image->Visible = 0;
    ShortCuts[static_cast<size_t>(i)] = image;
  }
}

void TQo_EmotiomForm::ShowEmotionIcon(uint8_t icon) {
  player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  if (me->FightState != 0) {
    // The own fighter is found by the player's id, as a relayed emotion is.
    const std::string body = net::EmotionShown{static_cast<uint32_t>(me->Id), icon}.Encode();
    base::Service<seams::Fight>().RevFighterEmotion(net::BodyReader(body));
    return;
  }
  me->ShowEmotion(icon);
}

// Shows the emotion at once and sends it, and also leaves EmotionHeld set. DropOnSlots later uses
// that mark to put emotion i into the slot under the release. Emotion 5 is shown and sent as icon
// 105.
void TQo_EmotiomForm::ClickEmotion(int32_t i) {
  HeldEmotion = i;
  EmotionHeld = 1;
  LastEmotionIcon = static_cast<uint8_t>(i + 100);
  ShowEmotionIcon(LastEmotionIcon);
  net::SendEmotion(LastEmotionIcon);
}

// A missing player counts as a refusal, which is why ClickAction may use the player pointer
// without testing it again.
bool TQo_EmotiomForm::ActionRefused() const {
  const player::TPlayer* me = player::LocalPlayer();
  return !me || HeldInPlace(*me) || events::ScriptRunning() || events::PictureStoryOpen() || ControlBusy();
}

void TQo_EmotiomForm::ClickAction(int32_t i) {
  if (i < 1 || i > kIconCount || ActionRefused()) return;
  // The action is marked as held before the furniture test below, so it can still be dropped on a
  // slot while furniture in use keeps the pose from starting.
  HeldAction = i;
  ActionHeld = 1;
  player::TPlayer* me = player::LocalPlayer();
  // The utensil is the furniture in use (the training equipment among it),
  // not the seat the player sits on.
  if (me->WorkUtensilNo != 0) return;
  // Action 13 starts pose 46. The range check at the top keeps the index inside the table.
  me->StartPose(kPoseTable[static_cast<size_t>(i)], 255);
}

// Runs what slot i holds. The slot is marked as used before its content is looked at, so an empty
// or refused slot carries the mark too, and DropOnSlots or EmotionRelease must settle it
// afterwards.
void TQo_EmotiomForm::PerformEmotion(int32_t i) {
  if (i < 0 || i > kSlotCount) return;
  UsedSlot = i;
  SlotUsed = 1;
  const TShortcutSlot slot = SlotContent[static_cast<size_t>(i)];
  // Emotions leave here, ahead of the checks on being held in place, furniture and scripts, which
  // apply to poses alone.
  if (slot.Kind == kSlotEmotion) {
    LastEmotionIcon = static_cast<uint8_t>(slot.Id + 100);
    ShowEmotionIcon(LastEmotionIcon);
    net::SendEmotion(LastEmotionIcon);
    return;
  }
  // The id can come from the hot-key file, so it is checked before it indexes the pose table.
  if (slot.Kind != kSlotAction || slot.Id < 0 || slot.Id > kIconCount) return;
  player::TPlayer* me = player::LocalPlayer();
  if (!me || HeldInPlace(*me)) return;
  // Unlike ClickAction, which refuses with any furniture in use, a slot refuses for two item
  // numbers only. Without furniture the number is 0 and matches neither.
  const uint16_t utensil =
      me->WorkUtensilNo ? base::Service<seams::HousingUtensils>().UtensilAreaOf(me->WorkUtensilNo).ItemId : 0;
  if (utensil == kNoPoseUtensil) return;
  // Each of these refuses on its own, the utensil or none.
  if (utensil == kQuietUtensil || events::ScriptRunning() || events::PictureStoryOpen() || ControlBusy() ||
      me->FightState != 0)
    return;
  me->StartPose(kPoseTable[static_cast<size_t>(slot.Id)], 255);
}

void TQo_EmotiomForm::PutPhraseInInputBar(int32_t i) {
  if (i < 1 || i > kPhraseCount) return;
  const TQo_SendMailForm* writer = SendMailForm();
  if (writer && writer->MailMuted) {
    chat::AddTalkLine(0, base::Big5Text("被禁言中,無法輸入"), kMutedLineChannel, 0);
    return;
  }
  const std::string& phrase = PhraseEditors[static_cast<size_t>(i)]->Text;
  if (phrase.empty()) return;
  // Reached only with text to insert, so an empty editor leaves the last phrase remembered for
  // this button as it was.
  LastPhrases[static_cast<size_t>(i)] = phrase;
  chat::PutInChatLine(phrase);
}

// Keeps the three parts of a slot in step: its content, the widget's SlotId and its picture. It
// does not write the hot-key file; a caller that wants the change kept must save.
void TQo_EmotiomForm::SetSlot(int32_t i, TShortcutSlot content) {
  if (i < 1 || i > kSlotCount) return;
  SlotContent[static_cast<size_t>(i)] = content;
  TEmotionImage& slot = *Slots[static_cast<size_t>(i)];
  slot.SlotId = content.Id;
  if (content.Kind == kSlotEmpty) {
    EmptyPicture(slot, kSlotX[static_cast<size_t>(i)], SlotTop(i), kIconSize);
    return;
  }
  // Action icons sit one pixel further in than emotions: in slot 2 an action is placed at 68, 338
  // and an emotion at 67, 337.
  const int32_t shift = content.Kind == kSlotAction ? 1 : 0;
  PlaceIcon(slot, SlotPicture(content), kSlotX[static_cast<size_t>(i)] + shift, SlotTop(i) + shift);
}

void TQo_EmotiomForm::EmptySlot(int32_t i) { SetSlot(i, {}); }

bool TQo_EmotiomForm::OnSlot(int32_t i, int32_t x, int32_t y) const {
  if (i < 1 || i > kSlotCount) return false;
  const TPoint at = GetScreenPos();
  const int32_t left = at.X + kSlotX[static_cast<size_t>(i)], top = at.Y + SlotTop(i);
  // Both edges are excluded. With the window at 0, 0 slot 1 takes x from 33 to 65 and y from 338
  // to 370. The areas do not overlap, so a release hits one slot at most.
  return left < x && x < left + kSlotSize && top < y && y < top + kSlotSize;
}

// Settles a release according to the marks the clicks left: a used slot is moved or emptied, a
// held emotion or action is copied in. False tells TAnimateImage::MouseUp to stop there; true lets
// it go on to the click.
bool TQo_EmotiomForm::DropOnSlots(int32_t x, int32_t y) {
  if (SlotUsed) {
    // Released over the slot that was used: the drag item has just fired
    // this slot's click, so the mark is that click's and stays, and the main
    // window's release empties the slot as a click does; nothing is saved.
    if (OnSlot(UsedSlot, x, y)) return false;
    // The content is copied before any slot changes. Dragging slot 3 onto slot 5 gives 5 the
    // content of 3 and then empties 3; a release outside all slots just empties 3. The loop cannot
    // hit the used slot itself, because that case has returned above.
    const TShortcutSlot used = SlotContent[static_cast<size_t>(UsedSlot)];
    for (int32_t i = 1; i <= kSlotCount; ++i)
      if (OnSlot(i, x, y) && used.Kind != kSlotEmpty) SetSlot(i, used);
    EmptySlot(UsedSlot);
    SlotUsed = 0;
  }
  if (EmotionHeld) {
    for (int32_t i = 1; i <= kSlotCount; ++i)
      if (OnSlot(i, x, y)) SetSlot(i, {HeldEmotion, kSlotEmotion});
    // The mark goes even when no slot was hit, so a missed drop cannot fill a slot on a later
    // release.
    EmotionHeld = 0;
  }
  if (ActionHeld) {
    for (int32_t i = 1; i <= kSlotCount; ++i)
      if (OnSlot(i, x, y)) SetSlot(i, {HeldAction, kSlotAction});
    ActionHeld = 0;
  }
  SaveHotKeyFile();
  return true;
}

// Empties the used slot after a release, but only while the window is visible; with it hidden the
// content stays and just the mark is cleared.
void TQo_EmotiomForm::EmotionRelease() {
  if (Visible && SlotUsed) {
    TEmotionImage& slot = *Slots[static_cast<size_t>(UsedSlot)];
    SlotContent[static_cast<size_t>(UsedSlot)] = {};
    slot.SlotId = 0;
    EmptyPicture(slot, kSlotX[static_cast<size_t>(UsedSlot)], SlotTop(UsedSlot), kSlotSize);
  }
  // A mark left standing would make the next DropOnSlots move or empty this slot.
  SlotUsed = 0;
}

void TQo_EmotiomForm::IdleEmotion(uint32_t now, uint32_t lastInput) {
  // The unsigned difference stays right when the tick counter wraps: now = 100 and lastInput =
  // 4294967196 give 200.
  if (now - lastInput <= kIdleMs) {
    IdleMark = 0;
    return;
  }
  if (IdleMark) return;
  // Set before the picture test, so the idle slot gets one chance in each idle stretch. Only fresh
  // input clears the mark, and filling slot 9 in between does not start it.
  IdleMark = 1;
  if (Slots[kSlotCount]->PicIndex < 0) return;
  PerformEmotion(kSlotCount);
  // PerformEmotion has marked slot 9 as used, but no mouse release belongs to this call. Without
  // the reset the next drop would move or empty slot 9.
  SlotUsed = 0;
}

void TQo_EmotiomForm::ResetSlots() {
  for (int32_t i = 1; i <= kSlotCount; ++i) EmptySlot(i);
  for (int32_t i = 1; i <= kPhraseCount; ++i) PhraseEditors[static_cast<size_t>(i)]->Clear();
}

// Applies the stored slots, phrases and heart switch, leaving alone whatever the file does not
// supply. Without a file, slots 1 and 9 get the default action on scene entry, and at other times
// nothing changes.
void TQo_EmotiomForm::LoadHotKeyFile(bool sceneEntry) {
  platform::FileSystem* files = Files();
  const auto bytes = files ? files->ReadAll(HotKeyPath(PlayerId())) : std::nullopt;
  if (!bytes) {
    if (!sceneEntry) return;
    SetSlot(1, {kDefaultAction, kSlotAction});
    SetSlot(kSlotCount, {kDefaultAction, kSlotAction});
    return;
  }
  const THotKeyContent content = ReadHotKeys(*bytes);
  for (int32_t i = 1; i <= kSlotCount; ++i) {
    const auto& slot = content.Slots[static_cast<size_t>(i)];
    if (!slot) continue;
    // An empty record leaves the picture but not the content.
    if (slot->Kind == kSlotEmpty) {
      SlotContent[static_cast<size_t>(i)] = *slot;
      Slots[static_cast<size_t>(i)]->SlotId = slot->Id;
    } else {
      SetSlot(i, *slot);
    }
  }
  for (int32_t i = 1; i <= kPhraseCount; ++i)
    if (const auto& phrase = content.Phrases[static_cast<size_t>(i)])
      PhraseEditors[static_cast<size_t>(i)]->SetText(*phrase);
  if (content.HeartOn) HeartSwitch = *content.HeartOn ? 1 : 0;
  // The parts that could be read are already applied here. The warning starts at two bytes short;
  // a file one byte short passes without it.
  if (bytes->size() < kHotKeyFileSize - 1)
    platform::LogWarning("hot-key file: " + std::to_string(bytes->size()) + " bytes, read as far as it goes");
}

// Writes slots, phrases and heart switch together, taking the phrases from the editors as they
// stand. Text typed since the last save is therefore stored by any slot drop as well.
void TQo_EmotiomForm::SaveHotKeyFile() {
  platform::FileSystem* files = Files();
  if (!files) return;
  std::array<std::string, kPhraseCount + 1> phrases;
  for (int32_t i = 1; i <= kPhraseCount; ++i)
    phrases[static_cast<size_t>(i)] = PhraseEditors[static_cast<size_t>(i)]->Text;
  const std::vector<uint8_t> bytes = WriteHotKeys(SlotContent, phrases, HeartSwitch == 1);
  if (!files->WriteAll(HotKeyPath(PlayerId()), bytes)) platform::LogError("hot-key file not written");
}

void TQo_EmotiomForm::SaveEmotionKeys() {
  platform::FileSystem* files = Files();
  if (!files) return;
  base::TUserSettings settings;
  // Loading comes first so that the ten keys are set on top of the player's stored settings before
  // all of it is saved. A cleared shortcut is stored as -1, its tag.
  settings.Load(*files, PlayerId());
  for (int32_t i = 0; i <= 9; ++i)
    settings.SetValue("emotion" + std::to_string(i), std::to_string(ShortCuts[static_cast<size_t>(i)]->Tag));
  settings.Save(*files, PlayerId());
}

// Icons, slots and phrase buttons: the drop gives the source its content
// back and fills a shortcut image it lands on.
void TQo_EmotiomForm::StartDragToShortcut() {
  items::TQo_DragItem* drag = items::DragItem();
  if (!drag) return;
  drag->OnDrop = [](items::TQo_DragItem& sender, widgets::TQo_GrBasic* target) {
    if (!sender.Visible) return;
    // TAnimateImage::MouseDown took the click handler from the source when the drag began, so the
    // source needs it back wherever the drop lands. A shortcut target thus receives a copy, not a
    // move.
    auto* source = dynamic_cast<TAnimateImage*>(sender.Source);
    if (auto* shortcut = dynamic_cast<TShortCutImage*>(target)) {
      shortcut->PicIndex = sender.PicIndex;
      shortcut->SecondPic = sender.OverlayPic;
      shortcut->SetHint(sender.Hint);
      shortcut->Tag = sender.Tag;
      shortcut->OnClickTag = sender.OnClickTag;
    }
    if (source) {
      source->PicIndex = sender.PicIndex;
      source->SecondPic = sender.OverlayPic;
      source->SetHint(sender.Hint);
      source->Tag = sender.Tag;
      source->OnClickTag = sender.OnClickTag;
    }
    sender.Source = nullptr;
  };
}

void TQo_EmotiomForm::StartDragFromShortcut() {
  items::TQo_DragItem* drag = items::DragItem();
  if (!drag) return;
  drag->OnDrop = [](items::TQo_DragItem& sender, widgets::TQo_GrBasic* target) {
    if (!sender.Visible) return;
    auto* source = dynamic_cast<TShortCutImage*>(sender.Source);
    if (!source) return;
    // Two different shortcuts swap. The source must take the target's values before the target is
    // overwritten; the source's own are still in the drag item. Dragging tag 3 onto tag 7 leaves 7
    // at the source and 3 at the target.
    if (auto* other = dynamic_cast<TShortCutImage*>(target); other && other != source) {
      source->PicIndex = other->PicIndex;
      source->SecondPic = other->SecondPic;
      source->SetHint(other->Hint);
      source->Tag = other->Tag;
      source->OnClickTag = other->OnClickTag;
      other->PicIndex = sender.PicIndex;
      other->SecondPic = sender.OverlayPic;
      other->SetHint(sender.Hint);
      other->Tag = sender.Tag;
      other->OnClickTag = sender.OnClickTag;
    } else if (target) {
      source->PicIndex = sender.PicIndex;
      source->SecondPic = sender.OverlayPic;
      source->SetHint(sender.Hint);
      source->Tag = sender.Tag;
      source->OnClickTag = sender.OnClickTag;
    } else {
      // Released over no widget at all, the shortcut is cleared. Its tag of -1 is what
      // SaveEmotionKeys then writes for it.
      source->PicIndex = source->SecondPic = -1;
      source->SetHint({});
      source->Tag = -1;
      source->OnClickTag = nullptr;
    }
    sender.Source = nullptr;
  };
}

}  // namespace community
