/*
 * Draws an item slot's picture, count and hover highlight, extends its hint with uses or plus
 * level, and hands a pressed item to the drag item. FramePass does the hit test before Paint, so
 * the highlight follows the pointer within the same frame. StartDrag copies the slot into the one
 * shared drag item and then blanks the slot's picture, hint and carry values, while ItemId and
 * Count stay. The drag item keeps a pointer to the slot as its source, which is why the destructor
 * has it forget the slot.
 */
#include "items/slots/item_image.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/items/item_description.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_fields.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/messages/items/item_messages.h"
#include "platform/devices/input.h"
#include "seams/shell.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace items {
namespace {

namespace ItemOff = gamedb::ItemOffset;

// The count picture is cut into this many equal rows; digits 0 to 9 use the first ten.
constexpr int32_t kDigitRows = 11;
constexpr int32_t kNone = 0xFFFF;
// Wear counts up to this value, so 250 - Wear is what an item has left.
constexpr uint8_t kItemImageBroken = 250;

// Paint asks this before it looks at Count, so these kinds do not show a zero either.
bool NoCountSlot(uint8_t kind) {
  switch (kind) {
    case 2:
    case 16:
    case 19:
    case 21:
    case 23:
    case 27:
    case 31:
    case 32:
    case 34:
      return true;
    default:
      return false;
  }
}

std::string Uses(int32_t n) { return base::Big5Text("(有效次數:") + std::to_string(n) + base::Big5Text("次)"); }

// The count and question-mark pictures of the picture database, looked up
// by name once per database (again while absent: a picture may be loaded
// later). Keyed on the database's generation: a new database may sit at a
// freed one's address.
int32_t ItemImagePaintPicture(media::TQo_CachePicDB& db, int which) {
  static constexpr std::string_view kNames[] = {"Num_MainInfo", "Num_MainInfo_Red", "Num_MainInfo_Yellow",
                                                "Icon_Question"};
  static uint64_t cachedFor = 0;
  static int32_t cached[4] = {-1, -1, -1, -1};
  if (cachedFor != db.Generation()) {
    cachedFor = db.Generation();
    // All four entries go at once, since each index belonged to the previous database.
    std::fill(std::begin(cached), std::end(cached), -1);
  }
  // The callers must keep this within 0..3; DrawCount maps other colours to 0 for that reason.
  int32_t& index = cached[which];
  if (index == -1 || !db.ValidIndex(index)) index = db.GetPicIndex(kNames[which]);
  return index;
}

constexpr int kQuestionPicture = 3;

}  // namespace

// The first matching branch decides the main text, so their order matters. A branch that needs U
// falls through when U is 0, and the item may still reach the plus level at the end.
std::string ItemHintSuffix(const TQo_ItemImage& item, double serverNow) {
  const uint16_t id = static_cast<uint16_t>(item.ItemId);
  const gamedb::TFItem* table = ItemTable();
  if (!table || table->IndexOf(id) == 0) return {};
  const int32_t u = ItemWord(id, ItemOff::Duration);
  const int32_t d = kItemImageBroken - item.Wear;
  const uint8_t type = ItemByte(id, ItemOff::Type), kind = ItemByte(id, ItemOff::Kind);
  // 250 div U is 0 for U above 250: such an item gets no count.
  const int32_t step = u > 0 ? kItemImageBroken / u : 0;
  auto stepped = [&] { return step > 0 ? Uses(d / step) : std::string(); };
  // Divides without truncating and counts a begun use as a whole one: with U 100 a use costs 2.5,
  // so 51 left gives 20.4 and shows 21. Call it only where U is not 0.
  auto roundedUp = [&] { return Uses(static_cast<int32_t>(std::ceil(d / (250.0 / u)))); };
  std::string s;
  // A time limit comes first and hides both the use count and the plus level.
  if (const uint16_t hours = table->KindWordOf(id)) {
    s = gamedb::TimeLimitText(hours, item.ExpireTime, serverNow, {.SaysBroken = false});
  } else if (type == 135) {
    // A use costs 25 here: Wear 100 leaves 150, which is 6 uses.
    s = Uses(d / 25);
  } else if (type == 151) {
    s = Uses(d);
  } else if (id == 25221 && u != 0) {
    s = stepped();
  } else if (gamedb::TFItem::SpecialIdCode(id) == 3) {
    s = Uses(d / 5);
  } else if ((id == 39074 || id == 39097 || type == 130) && u != 0) {
    s = stepped();
  } else if ((id == 34152 || id == 34163 || id == 34168) && u != 0) {
    s = roundedUp();
  } else if (type == 140 && u != 0) {
    s = stepped();
  } else if ((id == 34164 || id == 34207 || id == 34208) && u != 0) {
    s = roundedUp();
  } else if (kind >= 1 && kind <= 5 && item.PlusLevel > 0) {
    s = std::to_string(item.PlusLevel);
    s.insert(s.begin(), '+');
  }
  // Added after whichever text was chosen: plus level 3 with ExtByteB 2 reads "+3+強2". Kind 6 can
  // get this part but no plus level, and an item at Wear 250 loses it.
  if (kind >= 1 && kind <= 6 && item.ExtByteB > 0 && item.Wear < kItemImageBroken)
    s += base::Big5Text("+強") + std::to_string(item.ExtByteB);
  return s;
}

TQo_ItemImage::TQo_ItemImage(widgets::TQo_GrBasic* parent) : widgets::TQo_Component(parent) {
  Name = "TQo_ItemImage";
  Draggable = 1;
  HoverHighlight = 1;
  CountColour = 0;
}

TQo_ItemImage::~TQo_ItemImage() {
  if (TQo_DragItem* drag = DragItem()) drag->ForgetSource(this);
}

void TQo_ItemImage::SetPicture(const std::string& picName, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t useSrc,
                               int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH) {
  widgets::TQo_Component::SetPicture(picName, x, y, w, h, useSrc, srcX, srcY, srcW, srcH);
  // A picture wider than the widget would make a negative margin: none then.
  HitMarginX = std::max(0, (w - srcW) / 2);
  HitMarginY = std::max(0, (h - srcH) / 2);
}

bool TQo_ItemImage::Hovered() const { return Handler && Handler->Device && Handler->Device->FStopObject == this; }

// Needs a picture database; Paint has returned already when there is none.
void TQo_ItemImage::DrawCount(int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t sprite = ItemImagePaintPicture(*db, CountColour <= 2 ? CountColour : 0);
  if (sprite == -1) return;
  // Digits step by 4 pixels less than the picture's width, so neighbouring cells overlap.
  const int32_t dw = db->GetPicWidth(sprite), dh = db->GetPicHeight(sprite) / kDigitRows, advance = dw - 4;
  const std::string digits = std::to_string(Count);
  for (size_t i = 0; i < digits.size(); ++i) {
    // The skipped sign still takes up its place: -5 draws the 5 one step to the right.
    if (digits[i] < '0' || digits[i] > '9') continue;  // the sprite has no sign
    const int32_t top = (digits[i] - '0') * dh;
    db->DrawClipped(sprite, x + static_cast<int32_t>(i) * advance, y, TRect{0, top, dw, top + dh}, 1, 0);
  }
}

void TQo_ItemImage::Paint() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const TPoint at = GetScreenPos();
  // Filled before the base paint so that the tint lies behind the icon.
  if (HoverHighlight == 1 && PicIndex != -1 && Hovered()) {
    const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
    if (t.Usable())
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X, at.Y, SrcW, SrcH,
                             media::MakeARGB(kHighlightAlpha, 255, 108, 1), false);
  }
  widgets::TQo_Component::Paint();
  // A slot emptied by a drag keeps its ItemId and Count, so without this its count would stay on
  // screen.
  if (PicIndex == -1) return;
  const uint16_t id = static_cast<uint16_t>(ItemId);
  const gamedb::TFItem* table = ItemTable();
  const uint16_t record = table ? table->IndexOf(id) : 0;
  if (record != 0 && table->Rows().U16(record, ItemOff::Word429) != 0)
    db->Draw(ItemImagePaintPicture(*db, kQuestionPicture), at.X, at.Y, 1, 0);
  if (NoCountSlot(SlotKind)) return;
  // Comes before the name and id tests, so a count of zero or less shows in the top cell row even
  // for an id without a record.
  if (Count <= 0) {
    DrawCount(at.X, at.Y + kCountLift);
    return;
  }
  if (Name == "CompoundItem_Sub" || Name == "Express" || Name == "CompoundItem_Main") {
    const int32_t lift = Name == "CompoundItem_Main" ? 6 : 9;
    // These slots write the count as text to the right of the icon, not with the digit picture.
    media::TextWriter.TextOut(at.X + 50, at.Y + lift, 0, 0xFFFFFF, 0, W, 15, std::to_string(Count), nullptr, 0, 0);
    return;
  }
  if (ItemId == kNone || record == 0 || Name == "EggItem" || Name == "BookCaseItem" || Name == "BookDeskItem") return;
  // Puts the count in the item's lowest cell row: height 3 moves it down two cell pitches. The
  // minimum of 1 keeps a stored height of 0 from lifting it above the slot.
  const int32_t rows = std::max<int32_t>(1, table->Rows().U8(record, ItemOff::Height));
  DrawCount(at.X, at.Y + (rows - 1) * kCellPitch + kCountLift);
}

void TQo_ItemImage::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  const TPoint at = GetScreenPos();
  // The hit area keeps the widget's size but is shifted by the margins: X 100, margin 4 and W 40
  // hit 96 to 135. The 64-bit sums cannot overflow at extreme positions.
  const int64_t left = int64_t{at.X} - HitMarginX, top = int64_t{at.Y} - HitMarginY;
  if (device.MouseX >= left && device.MouseX < left + W && device.MouseY >= top && device.MouseY < top + H)
    device.FStopObject = this;
  // While a modal window blocks the slot, Focused keeps its last value.
  if (!IsBlockedByModal()) Focused = device.FFocusedObject == this ? 1 : 0;
  Paint();
}

void TQo_ItemImage::DrawHint() {
  const std::string kept = Hint;
  // The base draws whatever Hint holds, so the suffix is put in for this one call. Without the
  // restore below it would be appended again at each draw.
  Hint = kept + ItemHintSuffix(*this, net::ServerClock);
  widgets::TQo_Component::DrawHint();
  Hint = kept;
}

int32_t TQo_ItemImage::DragPicture() const {
  // Used without a null check at the end, so callers must make sure a drag item exists, as
  // StartDrag does.
  TQo_DragItem* drag = DragItem();
  if (base::Service<seams::MainForm>().MemoryMode() == 0) return PicIndex;
  if (ExtWordC != 0) return ItemIcon(ExtWordC);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const std::string name = db ? media::GetPicName(*db, PicIndex) : std::string();
  const bool numeric =
      !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!numeric) return PicIndex;
  // Nine digits always fit; a longer name counts as 0 and so fails the range test below.
  const int64_t number = name.size() <= 9 ? std::stoll(name) : 0;
  // A picture named "1234" is looked up again through the item id, while "123" leaves the drag
  // item's current picture in place.
  if (number >= 1000 && number <= 9999) return ItemPicture(static_cast<uint16_t>(ItemId));
  return drag->PicIndex;
}

void TQo_ItemImage::StartDrag(int32_t mouseX, int32_t mouseY) {
  TQo_DragItem* drag = DragItem();
  if (!drag) return;
  const TPoint at = GetScreenPos();
  // The offset of the pointer inside the slot, stored in both the slot and the drag item.
  GrabX = mouseX - at.X;
  GrabY = mouseY - at.Y;
  drag->Source = this;
  // Must run while the slot still has its PicIndex, which is cleared below.
  drag->PicIndex = DragPicture();
  drag->ItemId = ItemId;
  drag->SetHint(Hint);
  drag->Tag = Tag;
  drag->CarryA = CarryA;
  drag->CarryB = CarryB;
  drag->X = at.X;
  drag->Y = at.Y;
  drag->W = W;
  drag->H = H;
  drag->SrcX = SrcX;
  drag->SrcY = SrcY;
  drag->SrcW = SrcW;
  drag->SrcH = SrcH;
  drag->GrabX = GrabX;
  drag->GrabY = GrabY;
  drag->Dragging = 1;
  drag->Count = Count;
  drag->Show();
  // Only after everything has been copied: the picture, hint and carry values now live in the drag
  // item alone.
  PicIndex = -1;
  SetHint({});
  CarryA = CarryB = 0;
}

void TQo_ItemImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_Component::MouseDown(shift, x, y);
  // The base has seen the press by now; this only rules out the drag for slot kinds 3 and 4,
  // hidden slots and slots with no picture to pick up.
  if (SlotKind == 3 || SlotKind == 4 || (PicIndex == -1 && SecondPic == -1) || !Visible) return;
  const uint8_t kept = Draggable;
  // The second press of a double click must not pick the item up, so dragging is switched off for
  // this press and the slot's own setting put back afterwards.
  if ((shift & platform::kLeftDown) && (shift & platform::kDoubleClick)) Draggable = 0;
  if (Draggable) StartDrag(x, y);
  Draggable = kept;
}

}  // namespace items
