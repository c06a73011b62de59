/*
 * Shows a piano window, plays its seven notes and tests whether there is room to sit at the
 * instrument. Mouse presses arrive through MouseDown and HitKeys and key codes through PlayKey;
 * both end in Sounded, which plays the note here and sends it. Notes from other players go
 * straight to PlayNote and so are not sent on again. KeyHeld and Note tie input to drawing: while
 * KeyHeld is 1, Paint draws the key of Note and PlayKey takes no further codes.
 */
#include "housing/music/piano_form.h"

#include <string>

#include "base/fault.h"
#include "events/event_entry.h"
#include "gamedb/items/item_table.h"
#include "housing/housing_owner.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace housing {
namespace {

constexpr int32_t kPlainW = 317, kPlainH = 197;  // when the picture is missing
constexpr int32_t kKeyLeft = 8, kKeyWidth = 42, kKeyStep = 43, kKeyTop = 4, kKeyBottom = 193;
constexpr int32_t kBlackBottom = 118;
constexpr struct { int32_t Left, Right; } kBlackKeys[] = {{36, 64}, {77, 105}, {165, 193}, {206, 234}, {247, 277}};
constexpr const char* kNotePictures[] = {"",         "Piano_do",  "Piano_re", "Piano_mi",
                                         "Piano_fa", "Piano_sol", "Piano_la", "Piano_ci"};
constexpr char kNoteKeys[] = "ASDFGHJ";
constexpr uint8_t kNoteSub = 57, kOtherNoteSub = 161;
constexpr int32_t kMostUtensilId = 130;

TPianoForm* g_piano = nullptr;

int32_t PictureOf(const char* name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return db ? db->GetPicIndex(name) : -1;
}

}  // namespace

TPianoForm* PianoForm() { return g_piano; }

std::string PianoNoteSound(int32_t note) { return "sound\\WAV" + std::to_string(9903 + note) + ".wav"; }

TPianoForm::TPianoForm() {
  Name = "TPianoForm";
  const int32_t picture = PictureOf("Piano");
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const bool sized = db && picture >= 0 && db->GetPicWidth(picture) > 0;
  const int32_t w = sized ? db->GetPicWidth(picture) : kPlainW, h = sized ? db->GetPicHeight(picture) : kPlainH;
  widgets::SetUpCentredForm(*this, {.Picture = "Piano", .W = w, .H = h, .WholeRectangle = true});
  // The frame pass keeps the window on the screen by its own margins.
  KeepOnScreen = 0;
  // Minus one means not looked up yet; the array's default of 0 would pass for a picture index in
  // DrawPressedKey.
  NotePictures.fill(-1);
  // Inside the window, as every child of a window lies.
  CloseButton = widgets::PictureButton(this, "Btn_Close_S_1", W - 26, 5, 18, 18);
  CloseButton->OnClick = [this] { StopAndClose(); };
  Sound = [](const std::string& name) { media::PlaySoundEffect(name); };
  if (!g_piano) g_piano = this;
}

TPianoForm::~TPianoForm() {
  if (g_piano == this) g_piano = nullptr;
}

THousing* TPianoForm::Target() const { return House ? House : Housing(); }

bool TPianoForm::HasSeatRoom(uint16_t itemId, uint16_t utensilId, int32_t frontSide, int32_t backSide) const {
  if (utensilId > kMostUtensilId) throw RangeFault("piano seat of utensil " + std::to_string(utensilId));
  THousing* house = Target();
  TWY_FurnitureMng* grid = house ? house->Furniture() : nullptr;
  const RecFurniture* record = grid ? grid->Record(utensilId) : nullptr;
  if (!record) return true;
  const TFurnitureItem item = grid->ItemOf(itemId);
  if (!item.Known) return true;
  // Rows run along y and columns along x, and a turned piece swaps them. Unturned, with 2 rows and
  // 3 columns at (5, 4), the strip is rows 4 to 5 of column 4 for front side 3, otherwise of
  // column 8. Turned, it is columns 5 to 6 of row 3 for back side 2, otherwise of row 7.
  int32_t a = item.Rows, b = item.Columns;
  if (record->Turned() == 1) std::swap(a, b);
  const int32_t x = record->X(), y = record->Y();
  auto taken = [&](int32_t cx, int32_t cy) {
    return grid->CellBlocked({cx, cy, record->Z()}, utensilId, record->Zone());
  };
  if (record->Turned() == 0) {
    const int32_t column = frontSide == 3 ? x - 1 : x + b;
    for (int32_t row = y; row <= y + a - 1; ++row)
      if (taken(column, row)) return false;
  } else {
    const int32_t row = backSide == 2 ? y - 1 : y + a;
    for (int32_t column = x; column <= x + b - 1; ++column)
      if (taken(column, row)) return false;
  }
  return true;
}

void TPianoForm::PlayNote(int32_t note) {
  if (note < 1 || note > kNotes) return;
  if (Sound) Sound(PianoNoteSound(note));
}

void TPianoForm::Sounded(int32_t note) {
  Note = static_cast<uint8_t>(note);
  PlayNote(note);
  net::SendUtensilByte(kNoteSub, Note);
}

void TPianoForm::PlayKey(uint16_t code) {
  // Holding a key repeats its key-down; this keeps one press to one note and one message.
  if (KeyHeld == 1) return;
  for (int32_t n = 1; n <= kNotes; ++n) {
    if (code != static_cast<uint8_t>(kNoteKeys[n - 1])) continue;
    KeyHeld = 1;
    Sounded(n);
    return;
  }
}

void TPianoForm::HitKeys(int32_t x, int32_t y) {
  // Cleared first, so that a press that misses the white keys leaves Paint no key to draw.
  Note = 0;
  if (x < X || y < Y) return;
  const int32_t dx = x - X, dy = y - Y;
  // The black keys overlap the upper part of the white ones and must be tested first. At 40
  // across, a press 50 down hits a black key and is silent, while one 150 down plays note 1.
  if (dy <= kBlackBottom)
    for (const auto& black : kBlackKeys)
      if (dx >= black.Left && dx <= black.Right) return;
  if (dy < kKeyTop || dy > kKeyBottom) return;
  for (int32_t n = 1; n <= kNotes; ++n) {
    // Both ends count: note 1 spans 8 to 50 and note 2 spans 51 to 93, so the keys meet without
    // gap or overlap.
    const int32_t left = kKeyLeft + kKeyStep * (n - 1);
    if (dx >= left && dx <= left + kKeyWidth) return Sounded(n);
  }
}

void TPianoForm::DrawPressedKey(int32_t note) {
  if (note < 1 || note > kNotes) return;
  int32_t& picture = NotePictures[static_cast<size_t>(note)];
  // The index is looked up at the first press and kept; a picture that was not found is tried
  // again at the next draw.
  if (picture < 0) picture = PictureOf(kNotePictures[note]);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && picture >= 0) db->Draw(picture, X + 9 + kKeyStep * (note - 1), Y, 1, 0);
}

void TPianoForm::StopAndClose() {
  events::PlaySceneMusic();
  // Left at 1, it would make PlayKey ignore the keys when the window is next opened.
  KeyHeld = 0;
  Hide();
}

void TPianoForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_FixedForm::MouseDown(shift, x, y);
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  // Someone who is not playing can still press on the window, but no note sounds or is sent.
  if (!me || !me->PlayingPiano) return;
  KeyHeld = 1;
  HitKeys(x, y);
}

void TPianoForm::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_FixedForm::MouseUp(shift, x, y);
  KeyHeld = 0;
}

void TPianoForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  if (KeyHeld == 1) DrawPressedKey(Note);
}

void TPianoForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  if (Dragging) {
    // Near an edge the dragged window snaps to it: at width 317 and X 480 the right side is at
    // 797, past 790, so X becomes 483. The lower limit is 560.
    if (X < 10) X = 0;
    if (X + W > 790) X = 800 - W;
    if (Y < 10) Y = 0;
    if (Y + H > 550) Y = 560 - H;
  }
  widgets::TQo_FixedForm::FramePass(device);
}

void RegisterPianoMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, kOtherNoteSub, [](const net::BodyReader& body) {
    // The note is the byte at offset 2. Without a piano form the message is dropped, and PlayNote
    // ignores values outside 1..7.
    if (TPianoForm* piano = PianoForm()) piano->PlayNote(body.U8(2));
  });
}

}  // namespace housing
