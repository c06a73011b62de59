/*
 * Builds the automatic-play window and moves its settings between widgets, player record, server
 * and files. The window edits its own copy (Options, ThrowIds, bars, editors). Start corrects that
 * copy, stores it in the player's AutoPlaySettings, sends it and saves both files, while Show goes
 * the other way and refills most widgets from the player. StopAutoPlay shares its clean-up with
 * ServerStop and then tells the server. The load functions reset the player first, so a file that
 * is absent, short or of another version leaves defaults behind. Player and file system are
 * fetched through PlayerSource and FilesSource at each use, and either may be null.
 */
#include "fight/autoplay/auto_play_form.h"

#include <algorithm>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "fight/autoplay/auto_play_peers.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "fight/windows/battle_main_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/items/item_description.h"
#include "gamedb/rules/staff_rights.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/windows/extra_bag_form.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/fight.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "seams/shell_files.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/text/editor.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

// Set by the constructor to the newest window and cleared by the destructor of that same window.
TVX_AutoPlayForm* theAutoPlayForm = nullptr;

constexpr int32_t kFormW = 263, kFormH = 489;
constexpr uint8_t kStopSub = 79;
constexpr uint8_t kAttackOn = 6, kAttackOff = 7;
constexpr uint8_t kRemoteBusy = 10;
constexpr int32_t kEditorCap = 40000;
// A bar starts at 70, and Show also puts 70 on a bar whose stored percentage is above 100.
constexpr int32_t kBarStart = 70, kShownAboveHundred = 70;
// This option starts off and its box is hidden, but it is still stored, saved and sent with the
// others.
constexpr int32_t kHideOption = 7;
constexpr int32_t kMinLevel = 10;
constexpr int kPlainLine = 10, kDefaultColour = 255;  // chat line kind and colour
constexpr uint8_t kLevelAttr = 40;

// Index 0 is unused, as in the other tables here, so an option number indexes directly. Boxes 7
// and 8 share y 297, which works because box 7 is hidden.
constexpr std::array<int32_t, 12> kBoxY{0, 56, 78, 100, 231, 253, 275, 297, 297, 319, 341, 428};
constexpr std::array<int32_t, 5> kBarY{0, 150, 172, 194, 216};

struct TEditorPlace {
  int32_t X, Y, W, H, MaxLength;
  const char* Text;
};
// Rows 1 to 4 belong to hidden editors that carry the bars' numbers, 5 to 7 are the limits, and 8
// and 9 are the first and last bag slot.
constexpr std::array<TEditorPlace, 10> kEditors{{{0, 0, 0, 0, 0, ""},
                                                 {119, 121, 80, 18, 5, ""},
                                                 {119, 143, 80, 18, 5, ""},
                                                 {119, 186, 80, 18, 5, ""},
                                                 {119, 208, 80, 18, 5, ""},
                                                 {115, 253, 30, 18, 3, "10"},
                                                 {115, 275, 30, 18, 3, "10"},
                                                 {70, 298, 40, 18, 4, "120"},
                                                 {105, 121, 30, 18, 2, "1"},
                                                 {191, 121, 30, 18, 2, "50"}}};

using widgets::Notice;

player::TPlayer* AutoPlayFormLocalPlayer() {
  actors::THumManage* people = actors::HumManage();
  return people ? &player::LocalPlayerOf(*people) : nullptr;
}

// Slot 0 stands for no remote controller in use, and is also the answer while there is no items
// object.
uint8_t RemoteSlot() {
  const items::TItems* items = items::CurrentItems();
  return items ? items->Things.RemoteSlot : 0;
}

void SetRemoteSlot(uint8_t slot) {
  if (items::TItems* items = items::CurrentItems()) items->Things.RemoteSlot = slot;
}

}  // namespace

TVX_AutoPlayForm* AutoPlayWindow() { return theAutoPlayForm; }

// ---- the throw-away unit

TZK_ItemUnit::TZK_ItemUnit(widgets::TQo_GrBasic* parent) : items::TZK_ItemUnit(parent) {
  Name = "ThrowItem";
  SetSlotKind(18);
}

// Clears the widget alone. ThrowIds must be zeroed with it, as ClearThrowUnit does, or the next
// Show puts the item back.
void TZK_ItemUnit::Empty() {
  ItemId = 0;
  PicIndex = -1;
  SetHint({});
  OnRightMouseDownTag = nullptr;
}

// ---- the window

TVX_AutoPlayForm::TVX_AutoPlayForm() {
  Name = "TVX_AutoPlayForm";
  SetPicture("form_autoPlay_1", (800 - kFormW) / 2, (600 - kFormH) / 2, kFormW, kFormH, 0, 0, 0, kFormW, kFormH);
  Visible = 0;
  widgets::PictureButton(this, "Btn_Close_S_1", 241, 23, 17, 17)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_2", 168, 461, 67, 25)->OnClick = [this] { Hide(); };
  StartButton = widgets::PictureButton(this, "Btn_OK_2", 30, 461, 67, 25);
  StartButton->OnClick = [this] { Start(); };
  StopButton = widgets::PictureButton(this, "Btn_Stop_2", 99, 461, 67, 25);
  StopButton->OnClick = [this] { StopAutoPlay(); };
  PlusButton = widgets::PictureButton(this, "Btn_PlusSet", 139, 61, 88, 25);
  PlusButton->OnClick = [] { ToggleAdvancedSettings(); };
  // Options start at 1 to agree with the checked picture each box is created with; option 7 is
  // then switched off below.
  for (int32_t n = 1; n <= 11; ++n) {
    widgets::TQo_FixedButton* box =
        widgets::PictureButton(this, "btn_Check_1", 27, kBoxY[static_cast<size_t>(n)], 16, 16);
    box->Tag = n;
    box->OnClickTag = [this](int32_t tag) { OptionClick(tag); };
    Boxes[static_cast<size_t>(n)] = box;
    Options[static_cast<size_t>(n)] = 1;
  }
  Options[kHideOption] = 0;
  SetBox(kHideOption, false);
  Boxes[kHideOption]->Visible = 0;
  // Odd bars are HP and even ones SP. BuildBody pairs 1 with 3 and 2 with 4, so 1 and 2 are the
  // player's and 3 and 4 the partner's.
  for (int32_t n = 1; n <= 4; ++n) {
    auto* bar = new widgets::TPerScrollBar(this);
    bar->SetPicture("rail_w4", 119, kBarY[static_cast<size_t>(n)], 96, 4, 1, 0, 0, 96, 4);
    bar->SetThumbPicture("bar_w3", 0, 0, 10, 16);
    bar->SetFillPicture(n % 2 == 1 ? "Main_Hp" : "Main_Sp", 0, 0, 96, 4);
    bar->SetCapSizes(10, 16);
    bar->SetVertical(0);
    bar->SetRange(101, 1);
    bar->SetPosition(kBarStart);
    bar->HintMode = 2;
    bar->Tag = n;
    Bars[static_cast<size_t>(n)] = bar;
  }
  for (int32_t n = 1; n <= 9; ++n) {
    const TEditorPlace& place = kEditors[static_cast<size_t>(n)];
    auto* editor = new widgets::TQo_Editor(this);
    editor->SetPos(place.X, place.Y);
    editor->SetSize(place.W, place.H);
    editor->SetMaxLength(place.MaxLength);
    editor->SetInputKind(1);
    editor->Color = kWhite;
    editor->SetText(place.Text);
    // Editors 1 to 4 stay hidden. They hold the bar percentages as text, so that Start and the sd
    // file can treat all nine numbers alike.
    if (n <= 4) editor->Visible = 0;
    Editors[static_cast<size_t>(n)] = editor;
  }
  for (int32_t n = 1; n <= 5; ++n) {
    auto* unit = new TZK_ItemUnit(this);
    unit->SetPos(49 + 34 * (n - 1), 364);
    unit->SetSize(30, 30);
    unit->Tag = n;
    Units[static_cast<size_t>(n)] = unit;
  }
  ReconnectBox = widgets::PictureButton(this, "btn_UnCheck_1", 27, 406, 16, 16);
  ReconnectBox->OnClick = [this] { ToggleReconnect(); };
  // Each use tests the function for being empty and its result for null, so neither the player nor
  // the file system is kept between calls.
  FilesSource = [] { return base::Service<seams::RoadShell>().Files(); };
  PlayerSource = AutoPlayFormLocalPlayer;
  theAutoPlayForm = this;
  // The per-role window's OK saves the adv file through this window.
  AutoBattleHooks().SaveAdvFile = [] {
    // Reads the global instead of capturing this, so the hook does nothing once the window is
    // gone.
    if (theAutoPlayForm) theAutoPlayForm->SaveAdvFile();
  };
}

TVX_AutoPlayForm::~TVX_AutoPlayForm() {
  // When a newer window has taken over, the global and the hook belong to it and must survive the
  // older one's destruction.
  if (theAutoPlayForm != this) return;
  theAutoPlayForm = nullptr;
  AutoBattleHooks().SaveAdvFile = nullptr;
}

// Changes the option and its picture together, so state and display can't drift apart. Numbers
// outside 1 to 11 are ignored.
void TVX_AutoPlayForm::SetBox(int32_t n, bool on) {
  if (n < 1 || n > 11) return;
  Options[static_cast<size_t>(n)] = on ? 1 : 0;
  if (widgets::TQo_FixedButton* box = Boxes[static_cast<size_t>(n)])
    box->SetPicture(on ? "btn_Check_1" : "btn_UnCheck_1", box->X, box->Y, 16, 16, 1, 0, 0, 16, 16);
}

// The index isn't checked here; callers pass 1 to 9.
void TVX_AutoPlayForm::SetEditorValue(int32_t n, int32_t value) {
  if (widgets::TQo_Editor* e = Editors[static_cast<size_t>(n)]) e->SetText(std::to_string(value));
}

int32_t TVX_AutoPlayForm::EditorValue(int32_t n) const {
  const widgets::TQo_Editor* e = Editors[static_cast<size_t>(n)];
  // Anything that is not a whole number reads 0.
  return e ? base::StrToIntDef(e->Text, 0) : 0;
}

// The player's record replaces what the boxes, bars and editors 1 to 7 held, so changes made
// without Start are lost on reopening. Editors 8 and 9 keep their text.
void TVX_AutoPlayForm::Show() {
  widgets::TQo_FixedForm::Show();
  if (player::TPlayer* p = PlayerSource ? PlayerSource() : nullptr) {
    const player::TAutoPlaySettings& s = p->AutoPlaySettings;
    for (int32_t n = 1; n <= 11; ++n) SetBox(n, s.Bytes[static_cast<size_t>(n)] != 0);
    for (int32_t n = 1; n <= 7; ++n) SetEditorValue(n, s.Values()[static_cast<size_t>(n)]);
    for (int32_t n = 1; n <= 4; ++n) {
      const int32_t value = s.Values()[static_cast<size_t>(n)];
      // A stored 250 shows as 70, while 100 still shows as 100. The editor takes the shown number
      // too, so a later Start stores 70.
      const int32_t shown = value > 100 ? kShownAboveHundred : value;
      Bars[static_cast<size_t>(n)]->SetPosition(shown);
      SetEditorValue(n, shown);
    }
  }
  // ApplySd fills ThrowIds without touching the units, so each id goes through DropThrowItem
  // again, which checks it and builds its icon and hint. If two units carry the same id, the later
  // one keeps it.
  for (int32_t n = 1; n <= 5; ++n) {
    const int32_t id = ThrowIds[static_cast<size_t>(n)];
    if (id != 0) DropThrowItem(n, static_cast<uint16_t>(id));
  }
  if (VersionUpdated) {
    // A plain line in the default colour: the text carries its own prefix.
    chat::AddTalkLine(0, base::Big5Text("(系統提醒您):遙控器版本更新"), kPlainLine, kDefaultColour);
    // Cleared after the line is written, so one version change is announced once.
    VersionUpdated = false;
  }
  RefreshReconnectBox();
  LoadAdvancedFromPlayer();
}

void TVX_AutoPlayForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  for (widgets::TPerScrollBar* bar : Bars)
    if (bar) bar->UpdateHint();
  widgets::TQo_FixedForm::FramePass(device);
}

void TVX_AutoPlayForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  for (widgets::TPerScrollBar* bar : Bars) {
    if (!bar) continue;
    const TPoint at = bar->GetScreenPos();
    // The percentage stands just right of the bar and is read from its position at each paint, so
    // dragging updates it without an event.
    media::TextWriter.TextOut(at.X + bar->W, at.Y - 3, 0, kWhite, 0, 126, 18, std::to_string(bar->Position) + "%",
                              nullptr, 0, 0);
  }
}

// Flips one box and then restores the tie between 3 and 4. Clicking 4 on while 3 is off turns both
// on; clicking 3 off while 4 is on turns both off.
void TVX_AutoPlayForm::OptionClick(int32_t n) {
  if (n < 1 || n > 11) return;
  const bool on = Options[static_cast<size_t>(n)] == 0;
  SetBox(n, on);
  // Option 4 needs option 3.
  if (on && Options[4] != 0 && Options[3] == 0) SetBox(3, true);
  if (!on && Options[3] == 0 && Options[4] != 0) SetBox(4, false);
}

void TVX_AutoPlayForm::ToggleReconnect() {
  seams::ShellFiles& shell = base::Service<seams::ShellFiles>();
  shell.SetAutoReconnect(!shell.AutoReconnectOn());
  RefreshReconnectBox();
}

// Show calls this as well as the toggle, so merely opening the window with the switch on writes
// the reconnection file again.
void TVX_AutoPlayForm::RefreshReconnectBox() {
  seams::ShellFiles& shell = base::Service<seams::ShellFiles>();
  const bool on = shell.AutoReconnectOn();
  ReconnectBox->SetPicture(on ? "btn_Check_1" : "btn_UnCheck_1", 27, 406, 16, 16, 1, 0, 0, 16, 16);
  // The shell writes the file from the server and slot it holds, never the
  // account or the password.
  if (on && !shell.SaveReconnectFile()) platform::LogWarning("reconnection file: not saved");
}

// Bad arguments, a missing player or missing tables end it silently; the other refusals give a
// notice. All checks come before the first change, so a refused drop leaves the units and ThrowIds
// as they were.
void TVX_AutoPlayForm::DropThrowItem(int32_t unit, uint16_t itemId) {
  if (unit < 1 || unit > 5 || itemId == 0) return;
  player::TPlayer* p = PlayerSource ? PlayerSource() : nullptr;
  const gamedb::TGameTables* tables = actors::Tables();
  if (!p || !tables) return;
  if (p->GetAttr(kLevelAttr) < kMinLevel) return Notice("等級未滿十級，無法使用該功能", 2000);
  const items::TItems* items = items::CurrentItems();
  // Without an items object the online-time test is passed over.
  if (items && !items->Things.EnoughOnlineTime) return Notice("上線時間不足，無法使用該功能", 2000);
  const gamedb::TFItem& table = tables->Item;
  // One matching class, flag bit, type or id is enough to refuse the item.
  const uint8_t type = table.TypeOf(itemId);
  if (table.IsClass29Or30(itemId) || table.IsMultiCell(itemId) || table.IsClass39(itemId) ||
      (table.FlagsOf(itemId) & (1 | 2 | 128)) != 0 || type == 104 || type == 152 || type == 153 || itemId == 34058)
    return Notice("該功能無法設定此項目", 2000);
  std::string hint = table.NameOf(itemId);
  if (type == 123) {
    hint += " Hp/Sp: Max";
  } else {
    const uint16_t row = table.IndexOf(itemId);
    const bool bottle = table.BottleKindOf(itemId) != 0;
    for (uint8_t slot = 1; slot <= 2; ++slot) {
      gamedb::TItemEffect effect;
      table.EffectOf(row, slot, effect);
      // Kind 250 adds nothing to the hint.
      if (effect.Kind == 250) continue;
      const std::string name = gamedb::AttributeName(effect.Kind);
      if (slot == 2 && !name.empty()) hint += ",";
      // The record stores the percentage; the table answers it less 100.
      const int32_t raw = effect.Value + 100;
      // A table value of 20 gives raw 120 and prints "+20", and -15 gives raw 85 and prints "-15".
      // Raw 100 means no change and prints no number, nor does raw 0 or a bottle.
      if (bottle || raw == 0 || raw == 100) continue;
      hint += raw < 100 ? " " + name + "-" + std::to_string(100 - raw) : " " + name + "+" + std::to_string(raw - 100);
    }
  }
  // An item may stand in one unit at a time: dropping it on unit 3 while unit 1 holds it moves it,
  // and unit 1 becomes empty.
  for (int32_t other = 1; other <= 5; ++other)
    if (other != unit && Units[static_cast<size_t>(other)]->ItemId == itemId) ClearThrowUnit(other);
  TZK_ItemUnit& u = *Units[static_cast<size_t>(unit)];
  u.ItemId = itemId;
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) u.PicIndex = table.IconOf(itemId, *db);
  u.SetHint(hint);
  u.OnRightMouseDownTag = [this](int32_t tag) { ClearThrowUnit(tag); };
  // ThrowIds is what Start and the sd file read, so it has to follow the widget.
  ThrowIds[static_cast<size_t>(unit)] = itemId;
}

void TVX_AutoPlayForm::ClearThrowUnit(int32_t unit) {
  if (unit < 1 || unit > 5) return;
  Units[static_cast<size_t>(unit)]->Empty();
  ThrowIds[static_cast<size_t>(unit)] = 0;
}

// Finds the controller's cell from the slot held by the items object, so it must run before that
// slot is zeroed. Slots 1 to 50 index the role window directly; a tool slot loses 50 first, so
// slot 53 would be cell 3. If the window concerned doesn't exist, nothing is marked.
void TVX_AutoPlayForm::MarkRemoteSlot(uint8_t state) {
  const uint8_t slot = RemoteSlot();
  items::TNB_EquipImage* cell = nullptr;
  if (slot >= 1 && slot <= 50) {
    if (items::TQo_EquipForm2* bag = items::CurrentRoleWindow()) cell = bag->Slots.at(slot);
  } else if (slot >= items::kFirstToolSlot && slot <= items::kLastToolSlot) {
    // A controller used from the tool bag is marked on that bag's entry.
    if (items::TRW_Form* tools = items::ExtraBagWindow(1)) cell = tools->Cells.at(slot - 50);
  }
  if (cell) cell->BusyState = state;
}

// Resets what belongs to one run and leaves the chosen options, percentages and limits alone.
void TVX_AutoPlayForm::ClearRunState(player::TPlayer& p) {
  p.AutoPlaySettings.Ints[6] = 0;
  p.AutoPlaySettings.Ints[7] = 0;
  p.AutoPlayFlags = {};
}

// Reads the player's record and not the widgets, so Start has to store the corrected values first.
void TVX_AutoPlayForm::BuildBody(const player::TPlayer& p) {
  const player::TAutoPlaySettings& s = p.AutoPlaySettings;
  const auto values = s.Values();
  net::AutoPlayStart settings;
  for (int32_t n = 1; n <= 11; ++n)
    if (s.Bytes[static_cast<size_t>(n)] != 0)
      settings.Options = static_cast<uint16_t>(settings.Options | 1u << (n - 1));
  // Percentages come from the bars; unsigned arithmetic keeps any other value defined.
  const auto pair = [](int32_t player, int32_t partner) {
    // Player 70 and partner 50 pack to 7000050. Start caps the values at 40000, so the partner's
    // part stays below the factor of 100000.
    return static_cast<uint32_t>(player) * 100000u + static_cast<uint32_t>(partner);
  };
  settings.HpPercents = pair(values[1], values[3]);
  settings.SpPercents = pair(values[2], values[4]);
  settings.Limits = {values[5], values[6], values[7]};
  settings.BagFirst = s.BagFirst;
  settings.BagLast = s.BagLast;
  Sent = settings;
}

// The order matters: correct the widgets, store them in the player, set the run flags, send, then
// save. The sends and files read what the earlier steps left.
void TVX_AutoPlayForm::Start() {
  player::TPlayer* p = PlayerSource ? PlayerSource() : nullptr;
  if (!p) return;
  if (p->VehicleItemId != 0 || p->UsingVehicle()) return Notice("使用交通工具中，不可使用遙控器", 1500);
  // Placed after the vehicle test, so a refused start keeps the settings of the previous one.
  Sent.reset();
  // The bars hold the percentages the user sees; the hidden editors take them over because the
  // loop below and the sd file read editors.
  for (int32_t n = 1; n <= 4; ++n) SetEditorValue(n, Bars[static_cast<size_t>(n)]->Position);
  for (int32_t n = 1; n <= 9; ++n)
    if (Editors[static_cast<size_t>(n)]->Text.empty()) Editors[static_cast<size_t>(n)]->SetText("0");
  player::TAutoPlaySettings& s = p->AutoPlaySettings;
  // Options can also come from a file, where 4 may be on without 3, so the tie is enforced again.
  if (Options[3] == 0) SetBox(4, false);
  for (int32_t n = 1; n <= 11; ++n) s.Bytes[static_cast<size_t>(n)] = Options[static_cast<size_t>(n)];
  for (int32_t n = 1; n <= 7; ++n) {
    if (EditorValue(n) > kEditorCap) SetEditorValue(n, kEditorCap);
    // Zero has a meaning per editor. For HP percentages 1 and 3 it becomes 100, for SP percentages
    // 2 and 4 it stays 0, and for limits 5, 6 and 7 it switches off options 5, 6 and 8.
    if (EditorValue(n) == 0) {
      if (n == 1 || n == 3) SetEditorValue(n, 100);
      const int32_t option = n == 5 ? 5 : n == 6 ? 6 : n == 7 ? 8 : 0;
      if (option != 0) {
        SetBox(option, false);
        // The options were copied to the player before this loop, so the player's byte needs
        // clearing as well as the box.
        s.Bytes[static_cast<size_t>(option)] = 0;
      }
    }
    s.SetValue(n, EditorValue(n));
  }
  // Brings the bag range to 1 <= first <= last <= 50. Entries 0 and 0 become 1 and 50; 30 and 10
  // become 30 and 30. The bounds also make both numbers fit the byte fields below.
  if (EditorValue(8) < 1) Editors[8]->SetText("1");
  if (EditorValue(9) < 1) Editors[9]->SetText("50");
  if (EditorValue(8) > 50) Editors[8]->SetText("50");
  if (EditorValue(9) > 50) Editors[9]->SetText("50");
  if (EditorValue(9) < EditorValue(8)) Editors[9]->SetText(Editors[8]->Text);
  s.BagFirst = static_cast<uint8_t>(EditorValue(8));
  s.BagLast = static_cast<uint8_t>(EditorValue(9));
  s.ThrowIds = ThrowIds;
  // Must precede the two flags below, since it resets the whole of AutoPlayFlags.
  ClearRunState(*p);
  // Confirmed: the supply tick takes the settings, and throws away on its
  // second frame from now.
  p->AutoPlayFlags.Applied = true;
  p->AutoPlayFlags.DiscardState = 1;
  if (Options[2] != 0)
    p->StartAutoPlay();
  else
    p->StopAutoPlay();
  MarkRemoteSlot(kRemoteBusy);
  p->RemotePlay.Bytes[0] = 1;
  // Option 1 alone picks the code: 6 when on, 7 when off.
  StateCode = Options[1] != 0 ? kAttackOn : kAttackOff;
  net::SendAutoPlayState(StateCode);
  BuildBody(*p);
  if (Sent) net::SendAutoPlayStart(*Sent);
  // The two-role plans reach the player before the saves. SaveSdFile reads the editors, which are
  // corrected by now, and SaveAdvFile encodes the battle plans held by the player, so
  // ApplyAdvancedSettings goes ahead of it.
  ApplyTwoRolePlans(p);
  SaveSdFile();
  ApplyAdvancedSettings();
  SaveAdvFile();
  if (p->FightState != 0 && p->FightState != 4 && Options[1] != 0) p->RefreshBattleHeads();
  Hide();
  base::Service<seams::Hud>().SaveSystemSettings();
}

// Works without a player too: the slot mark, the slot and the window are still cleared.
void TVX_AutoPlayForm::ServerStop() {
  player::TPlayer* p = PlayerSource ? PlayerSource() : nullptr;
  if (p) {
    p->RemotePlay.Bytes[0] = 0;
    p->StopAutoPlay();
    ClearRunState(*p);
  }
  // The mark is removed while the slot number is still known; after the next line the cell
  // couldn't be found.
  MarkRemoteSlot(0);
  SetRemoteSlot(0);
  Hide();
}

void TVX_AutoPlayForm::StopAutoPlay() {
  ServerStop();
  net::FConnect().SendMsg(net::MsgItem, kStopSub, 0);
  StateCode = kAttackOff;
  net::SendAutoPlayState(StateCode);
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->ClearFighterTable();
}

void TVX_AutoPlayForm::ClearWander() {
  if (base::Service<seams::RoadShell>().ReconnectRequested()) return;
  SetBox(2, false);
  // The player's byte is cleared along with the box because Show reloads the boxes from it.
  if (player::TPlayer* p = PlayerSource ? PlayerSource() : nullptr) p->AutoPlaySettings.Bytes[2] = 0;
}

// Has to be called before ServerStop, which sets the slot to 0.
void TVX_AutoPlayForm::RememberSlotForReconnect() { RememberedSlot = RemoteSlot(); }

void TVX_AutoPlayForm::RestoreAfterReconnect() {
  ReloadAdvancedAfterReconnect();
  SetRemoteSlot(RememberedSlot);
}

// ---- the settings files

std::string TVX_AutoPlayForm::FileNumber(int32_t id) { return AutoPlayFileNumber(id); }

// The boxes and throw-away units are cleared even without a player; the editors keep their text.
// The player gets 50 percent on all four values, 3 for limits 5 and 6, and bag slots 1 to 50.
void TVX_AutoPlayForm::ResetPlayerAutoPlay() {
  for (int32_t n = 1; n <= 11; ++n) SetBox(n, false);
  for (int32_t n = 1; n <= 5; ++n) ClearThrowUnit(n);
  player::TPlayer* p = PlayerSource ? PlayerSource() : nullptr;
  if (!p) return;
  player::TAutoPlaySettings& s = p->AutoPlaySettings;
  s.Bytes.fill(0);
  for (int32_t n = 1; n <= 4; ++n) s.SetValue(n, 50);
  s.SetValue(5, 3);
  s.SetValue(6, 3);
  s.BagFirst = 1;
  s.BagLast = 50;
  s.ThrowIds.fill(0);
  s.Ints[6] = s.Ints[7] = 0;
}

// Takes values 1 to 4 from the hidden editors, so a bar moved since the last Show or Start isn't
// included yet.
TSdSettings TVX_AutoPlayForm::CurrentSd() const {
  TSdSettings sd;
  sd.Options = Options;
  for (int32_t n = 1; n <= 9; ++n) sd.Values[static_cast<size_t>(n)] = EditorValue(n);
  sd.ThrowIds = ThrowIds;
  sd.Plus = TwoRolePlans();
  return sd;
}

// The window takes the settings in any case, the player only when toPlayer is set. The throw-away
// units are filled later, by Show.
void TVX_AutoPlayForm::ApplySd(const TSdSettings& sd, bool toPlayer) {
  for (int32_t n = 1; n <= 11; ++n) SetBox(n, sd.Options[static_cast<size_t>(n)] != 0);
  for (int32_t n = 1; n <= 9; ++n) SetEditorValue(n, sd.Values[static_cast<size_t>(n)]);
  ThrowIds = sd.ThrowIds;
  SetTwoRolePlans(sd.Plus);
  player::TPlayer* p = PlayerSource ? PlayerSource() : nullptr;
  if (!toPlayer || !p) return;
  player::TAutoPlaySettings& s = p->AutoPlaySettings;
  for (int32_t n = 1; n <= 11; ++n) s.Bytes[static_cast<size_t>(n)] = Options[static_cast<size_t>(n)];
  for (int32_t n = 1; n <= 7; ++n) s.SetValue(n, EditorValue(n));
  s.ThrowIds = ThrowIds;
  // The file stores these as longs but the record holds bytes, so 300 becomes 255 instead of
  // wrapping to 44.
  s.BagFirst = static_cast<uint8_t>(std::clamp(EditorValue(8), 0, 255));
  s.BagLast = static_cast<uint8_t>(std::clamp(EditorValue(9), 0, 255));
  ApplyTwoRolePlans(p);
}

void TVX_AutoPlayForm::SaveSdFile() {
  platform::FileSystem* files = FilesSource ? FilesSource() : nullptr;
  const player::TPlayer* p = PlayerSource ? PlayerSource() : nullptr;
  // Id 0 would name a file that belongs to no character, so nothing is written.
  if (!files || !p || p->Id == 0) return;
  if (!files->WriteAll(SdFileName(p->Id), EncodeSdFile(CurrentSd())))
    platform::LogWarning("sd settings file: not saved");
}

void TVX_AutoPlayForm::LoadSdFile() {
  // Resetting first keeps the previous character's options and items from carrying over when this
  // one has no usable file.
  ResetPlayerAutoPlay();
  LoadTwoRolePlansFromPlayer(PlayerSource ? PlayerSource() : nullptr);
  platform::FileSystem* files = FilesSource ? FilesSource() : nullptr;
  const player::TPlayer* p = PlayerSource ? PlayerSource() : nullptr;
  if (!files || !p || p->Id == 0) return;
  const std::string name = SdFileName(p->Id);
  // Asks for one byte beyond the limit, so that an oversized file can be recognised and refused by
  // DecodeSdFile instead of passing as a file that just fits.
  const std::optional<std::vector<uint8_t>> bytes = files->ReadUserFile(name, kSdMaxBytes + 1);
  if (!bytes) {
    ApplyTwoRolePlans(PlayerSource ? PlayerSource() : nullptr);
    return;
  }
  // Decoding starts from the current settings, so items a short file doesn't reach keep their
  // present values.
  TSdSettings sd = CurrentSd();
  const TSdRead read = DecodeSdFile(*bytes, sd);
  // Any other version is deleted, but only an older one raises the message that Show prints.
  if (read.Items >= 1 && sd.Version != kSdVersion) {
    if (sd.Version < kSdVersion) VersionUpdated = true;
    files->Delete(name);
    return;
  }
  // One item is just the version word, so there is nothing to apply. An incomplete read changes
  // the window and leaves the player's record at its reset values.
  if (read.Items > 1) ApplySd(sd, read.Complete);
  if (!read.Complete) platform::LogWarning("sd settings file: " + read.Fault + "; the load stops there");
}

void TVX_AutoPlayForm::SaveAdvFile() {
  platform::FileSystem* files = FilesSource ? FilesSource() : nullptr;
  const player::TPlayer* p = PlayerSource ? PlayerSource() : nullptr;
  if (!files || !p || p->Id == 0) return;
  std::array<player::RecAutoFightSet, kAdvBlocks> blocks{};
  // Blocks are ordered by partner number, not by follower row. A partner with number 3 in row 1
  // goes to block 3, stamped with his Id so that loading can find him in whatever row he then has.
  for (uint8_t k = 0; k < kAdvBlocks; ++k) {
    blocks[k] = p->GetAutoFightSet(k);
    const uint8_t row = k == 0 ? 0 : p->FindPartnerByNo(k);
    const actors::TFollowNpc* f = row != 0 ? p->Followers[row].get() : nullptr;
    blocks[k].PartnerId = f ? static_cast<uint32_t>(f->Id) : 0;
    // Number k has no partner, so its block is blanked instead of saving a plan that belongs to
    // nobody.
    if (k != 0 && row == 0) blocks[k] = {};
  }
  if (!files->WriteAll(AdvFileName(p->Id), EncodeAdvFile(blocks))) platform::LogWarning("adv settings file: not saved");
}

void TVX_AutoPlayForm::LoadSettings() {
  player::TPlayer* p = PlayerSource ? PlayerSource() : nullptr;
  if (!p) return;
  // The plans and their window go back to defaults before the file is looked for, so each early
  // return below leaves defaults.
  p->ResetAutoFightSets();
  LoadAdvancedFromPlayer();
  platform::FileSystem* files = FilesSource ? FilesSource() : nullptr;
  if (!files || p->Id == 0) return;
  const std::string name = AdvFileName(p->Id);
  const std::optional<std::vector<uint8_t>> bytes = files->ReadUserFile(name, kAdvFileBytes);
  if (!bytes) return;
  const TAdvFile file = DecodeAdvFile(*bytes);
  if (file.Version != kAdvVersion) {
    if (file.Version < kAdvVersion) VersionUpdated = true;
    files->Delete(name);
    return;
  }
  p->AutoFightSet = file.Blocks[0];
  for (size_t k = 1; k < kAdvBlocks; ++k) {
    const player::RecAutoFightSet& block = file.Blocks[k];
    // PartnerId 0 marks an empty block.
    if (block.PartnerId == 0) continue;
    for (size_t row = 1; row <= player::kPartnerRows; ++row) {
      const actors::TFollowNpc* f = p->Followers[row].get();
      // Matched by Id among present followers; a plan whose partner isn't there is not taken over.
      if (f && f->Present && static_cast<uint32_t>(f->Id) == block.PartnerId) p->PartnerAutoFightSets[row] = block;
    }
  }
}

void TVX_AutoPlayForm::DeleteRoleFile(uint32_t baseId, uint8_t slot) {
  if (baseId == 0 || (slot != 1 && slot != 2)) return;
  // Added in 64 bits so a large base id can't wrap: base 1000 in slot 2 gives 4501000, and a sum
  // above INT32_MAX is refused.
  const uint64_t id = slot == 1 ? baseId : uint64_t{baseId} + gamedb::kSecondCharacterOffset;
  if (id > static_cast<uint64_t>(INT32_MAX)) return;
  platform::FileSystem* files = FilesSource ? FilesSource() : nullptr;
  const std::string name = SdFileName(static_cast<int32_t>(id));
  // The read serves as an existence test, so a delete is issued only for a file that can be read.
  if (files && files->ReadUserFile(name, 0)) files->Delete(name);
}

}  // namespace fight
