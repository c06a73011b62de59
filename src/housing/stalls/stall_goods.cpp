/*
 * Gives a good on a stall or exhibit stand its picture, label and mouse handling, and draws the
 * display platform and the training machine. FramePass turns the draw point into a top-left corner
 * and hit-tests it, leaving the result in MouseOver, which Draw and DrawLabel read afterwards.
 * Clicks and drags go through Manager, which supplies the item table, the pictures and the shared
 * Purchase record and may be null. ItemId 0 marks an empty slot, which takes no clicks and draws
 * nothing. Stopping a sale sends a request and leaves the good itself untouched.
 */
#include "housing/stalls/stall_goods.h"

#include <cmath>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/stalls/sale_forms.h"
#include "housing/utensils/case_forms.h"
#include "housing/utensils/utensil_manage.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/housing/utensil_messages.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud_hotkeys.h"
#include "seams/shell.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/input_device.h"

namespace housing {
namespace {

constexpr uint8_t kStallGoodsHoverLevel = 15, kGhostLevel = 20;
constexpr TColor kLabelColour = 0xFF00;
constexpr int32_t kStopSellingMs = 5000;
// Numbered from 1, as DataByte expects: byte 4 is ItemData[3] and byte 37 is ItemData[36].
constexpr uint8_t kDurabilityByte = 4, kEnhanceByte = 11, kStoneByte = 26, kRefineByte = 36, kModifierByte = 37;
constexpr uint8_t kWornOut = 250;

struct TOffset {
  uint16_t Item;
  int8_t Dx, Dy;
};
constexpr TOffset kPlatformOffsets[] = {
    {0, 0, 0},       {48001, 14, 5}, {48002, 9, 0},  {48003, 6, 1},  {48004, 7, 0},   {48005, 0, 15},
    {48006, -1, 13}, {48007, 7, 0},  {48008, 1, 5},  {48009, 0, 15}, {48010, -3, 20}, {48011, 2, 10},
    {48012, 7, 0},   {48013, 7, 0},  {48014, -3, 2}, {48015, 7, 0},  {48017, 20, 20}, {48018, -2, 5},
};
// Draw and DrawProgress pick these by position: 0 and 1 are the bar for even and odd numbers, 2
// and 3 the poise likewise, 4 the progress frame and 5 its fill. pictures_ caches one index for
// each name, so the two arrays must keep the same length and order.
constexpr const char* kExhibitPictures[] = {
    "Sport_bar_1",          "Sport_bar_2", "Sport_poise_1", "Sport_poise_2", "Panel_makeThingTimeForm_1",
    "Panel_makeThingTime_1"};

// The placed utensil (the stand) is the drag's source.
bool StandDragged(uint16_t utensilId) {
  // A dragged good uses the same drag item, but its Source is a TStallInFurItem, so the cast gives
  // null and the stand does not count as dragged.
  const items::TQo_DragItem* drag = items::DragItem();
  const auto* source = drag && drag->Visible ? dynamic_cast<const TGdUtensil*>(drag->Source) : nullptr;
  return source && source->UtensilId == utensilId;
}

// Keyed, then once more additively under the pointer; only the ghost while
// the stand is dragged.
void DrawObject(media::TQo_CachePicDB& pictures, int32_t picture, int32_t x, int32_t y, const TRect& source, bool ghost,
                bool hovered) {
  if (ghost) return pictures.DrawRectAdditive(picture, x, y, kGhostLevel, source);
  pictures.DrawClipped(picture, x, y, source, 1, 0);
  if (hovered) pictures.DrawRectAdditive(picture, x, y, kStallGoodsHoverLevel, source);
}

// Pixel-exact hover of an object at its widget place.
void HoverObject(items::TQo_itemObject& o, media::TQo_CachePicDB* pictures, widgets::TQo_HInputDevice& device) {
  const TPoint p = device.GetMousePos();
  const bool inside = o.PicIndex >= 0 && p.X >= o.X && p.X < o.X + o.W && p.Y >= o.Y && p.Y < o.Y + o.H;
  // The pointer is converted to picture coordinates for the pixel test: with X 100, SrcX 0 and the
  // pointer at 110, column 10 is tested. Without a picture store the rectangle alone decides.
  const bool hit = inside && (!pictures || pictures->IsOpaqueAt(o.PicIndex, p.X - o.X + o.SrcX, p.Y - o.Y + o.SrcY, 0));
  // A miss leaves FStopObject alone, so an object found earlier keeps the pointer.
  if (hit) device.FStopObject = &o;
  o.MouseOver = hit ? 1 : 0;
  o.Focused = device.FFocusedObject == &o ? 1 : 0;
}

}  // namespace

// ------------------------------------------------------------ goods

uint8_t TStallInFurItem::StandLevel() const {
  if (!Manager) return 0;
  const TGdUtensil* stand = Manager->Utensil(Manager->IndexOfUtensil(UtensilId));
  const gamedb::TFItem* items = Manager->Items();
  return stand && items ? items->LevelIfType110(static_cast<uint16_t>(stand->ItemId)) : 0;
}

// UtensilId, Cell, SellerSlot and ItemData survive this; EmptyGood still relies on the first
// three, and ClearGoods wipes them all.
void TStallInFurItem::Empty() {
  ItemId = 0;
  Count = 0;
  Price = 0;
  PicIndex = -1;
}

std::string TStallInFurItem::Title() const {
  const gamedb::TFItem* items = Manager ? Manager->Items() : nullptr;
  const uint16_t id = static_cast<uint16_t>(ItemId);
  std::string title = items ? items->NameOf(id) : std::string();
  const uint8_t kind = items ? items->KindOf(id) : 0;
  if (kind >= 1 && kind <= 5 && DataByte(kRefineByte) != 0) title += "+" + std::to_string(DataByte(kRefineByte));
  return title;
}

// The enhancement part needs a kind of 1 to 6, a nonzero enhancement byte and a durability byte
// below 250. A plain good titled "Sword" with Count 2 gives "Sword x 2", with the unit price on
// the second line.
std::array<std::string, 2> TStallInFurItem::LabelLines() const {
  const gamedb::TFItem* items = Manager ? Manager->Items() : nullptr;
  const uint8_t kind = items ? items->KindOf(static_cast<uint16_t>(ItemId)) : 0;
  std::string first = Title();
  if (kind >= 1 && kind <= 6 && DataByte(kEnhanceByte) != 0 && DataByte(kDurabilityByte) < kWornOut)
    first += "+" + base::Big5Text("強") + std::to_string(DataByte(kEnhanceByte));
  first += " x " + std::to_string(Count);
  return {first, base::Big5Text("單價") + std::to_string(Price)};
}

void TStallInFurItem::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Shown || ItemId == 0) return;
  // Must stay the same formula as in Draw, or the hover area leaves the picture. A 32 by 32 good
  // starts at DrawX - 16, DrawY - 1.
  X = DrawX - W / 2;
  Y = DrawY - H / 2 + 15;
  HoverObject(*this, Manager ? Manager->Pictures() : nullptr, device);
}

void TStallInFurItem::Draw() {
  media::TQo_CachePicDB* pictures = Manager ? Manager->Pictures() : nullptr;
  if (ItemId == 0 || !Shown || !pictures || PicIndex < 0) return;
  X = DrawX - W / 2;
  Y = DrawY - H / 2 + 15;
  DrawObject(*pictures, PicIndex, X, Y, {SrcX, SrcY, SrcX + SrcW, SrcY + SrcH}, StandDragged(UtensilId),
             MouseOver != 0);
}

void TStallInFurItem::DrawLabel() {
  if (!MouseOver || ItemId == 0 || !Manager) return;
  const gamedb::TFItem* items = Manager->Items();
  const std::array<std::string, 2> lines = LabelLines();
  const TPoint view = Manager->ViewOrigin();
  const int32_t rows = ItemByte(items, static_cast<uint16_t>(ItemId), gamedb::ItemOffset::MakingByte1);
  // Centres the first line over the good by counting 8 pixels a byte: 10 bytes start 40 pixels to
  // the left of MapX. The second line shares that start and is not centred by itself.
  const int32_t x = MapX - static_cast<int32_t>(lines[0].size()) * 8 / 2 - view.X;
  const int32_t y = MapY - rows * 30 - view.Y;
  media::TextWriter.TextOut(x, y - 20, 0, kLabelColour, 0, 200, 16, lines[0], nullptr, 0, 0);
  media::TextWriter.TextOut(x, y, 0, kLabelColour, 0, 200, 16, lines[1], nullptr, 0, 0);
  // The item box beside the goods. Their data gives the wear, enhancement,
  // inlaid stone, refinement and modifier bytes; it carries no validity start.
  seams::StallGoodsInfo info;
  info.Goods = reinterpret_cast<uintptr_t>(this);
  info.ItemId = static_cast<uint16_t>(ItemId);
  info.Wear = DataByte(kDurabilityByte);
  info.Enhancement = DataByte(kEnhanceByte);
  info.Upgrade = DataByte(kRefineByte);
  // Two bytes, low one first: 0x34 followed by 0x12 gives 0x1234.
  info.InlaidId = static_cast<uint16_t>(DataByte(kStoneByte) | DataByte(kStoneByte + 1) << 8);
  info.Modifiers = DataByte(kModifierByte);
  const TPoint at = GetScreenPos();
  info.ScreenX = at.X, info.ScreenY = at.Y, info.SourceW = SrcW;
  base::Service<seams::HudHotKeys>().ShowStallGoodsInfo(info);
}

void TStallInFurItem::Click() {
  if (ItemId == 0 || !Manager) return;
  items::TQo_itemObject::Click();
  const uint8_t level = StandLevel();
  TGoodPurchase& p = Manager->Purchase;
  // Filled by position, so the order must follow TGoodPurchase. SellerSlot, Count and Cell are all
  // uint8_t, and swapping them would still compile.
  p = {
      Title(), UtensilId, ItemId, SellerSlot, Count, Cell, Price, GoodsIndex, static_cast<uint8_t>(level == 3 ? 2 : 0)};
  // The owner never reaches the buying window: his click opens the stall case for a level 3 stand
  // and otherwise does nothing more. A visitor can buy from levels 1 and 3.
  if (Manager->IsOwner()) {
    if (TZK_StallCaseForm* stallCase = StallCaseForm(); stallCase && level == 3) stallCase->Open(p);
    return;
  }
  if (TVX_BuyitemFOrm* buy = BuyitemForm(); buy && (level == 1 || level == 3)) buy->Open(p);
}

void TStallInFurItem::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  items::TQo_itemObject::MouseDown(shift, x, y);
  items::TQo_DragItem* drag = items::DragItem();
  if (ItemId == 0 || !drag || !Manager) return;
  // The good's own grab point is measured from its draw point, while the drag item's is measured
  // from the top-left corner, so the two differ by the centring offset.
  GrabX = x - DrawX;
  GrabY = y - DrawY;
  drag->Source = this;
  drag->PicIndex = PicIndex;
  drag->ItemId = static_cast<int32_t>(ItemId);
  drag->Tag = UtensilId;
  drag->X = X, drag->Y = Y, drag->W = W, drag->H = H;
  drag->SrcX = SrcX, drag->SrcY = SrcY, drag->SrcW = SrcW, drag->SrcH = SrcH;
  drag->GrabX = x - X, drag->GrabY = y - Y;
  drag->Dragging = 1;
  // Captures the manager by value and not this good, so the drop handler does not depend on the
  // good; it can still find it through the drag item's Source.
  drag->OnDrop = [m = Manager](items::TQo_DragItem& sender, widgets::TQo_GrBasic* target) {
    m->UtensilClicked(sender, target);
  };
  drag->Show();
  if (widgets::TQo_HInputDevice* device = Manager->Device()) device->DragObject = drag;
  Hide();
}

void TStallInFurItem::RightMouseUp(uint8_t shift, int32_t x, int32_t y) {
  if (ItemId == 0 || !Manager) return;
  items::TQo_itemObject::RightMouseUp(shift, x, y);
  if (!Manager->IsOwner() || StandLevel() == 3) return;
  // The OK handler captures this good, so the object must outlive the question. StopSelling then
  // checks the stand again and reads GoodsIndex at that moment, not when the question was asked.
  widgets::TalkBoxes().AskTimedBy(
      nullptr, base::Big5Text("是否要停止販售這項物品？"), kStopSellingMs, [this] { StopSelling(); }, [] {}, [] {});
}

void TStallInFurItem::MouseMove(uint8_t shift, int32_t x, int32_t y) {
  if (ItemId != 0) items::TQo_itemObject::MouseMove(shift, x, y);
}

// Nothing is emptied here; the slot and the bag mark are cleared in GoodTaken when the withdrawal
// comes back.
void TStallInFurItem::StopSelling() {
  if (!Manager || StandLevel() != 1 || !Manager->Send) return;
  Manager->Send(net::UtensilWord{net::MsgUtensil, 22, static_cast<uint16_t>(GoodsIndex)}.Encode());
}

// ------------------------------------------------------------ the exhibit object

TPoint TExhibitFurItem::PlatformOffset(uint32_t itemId) {
  // Linear search by item number: 48002 gives (9, 0).
  for (const TOffset& o : kPlatformOffsets)
    if (o.Item == itemId) return {o.Dx, o.Dy};
  return {0, 0};
}

int32_t TExhibitFurItem::Picture(size_t which) {
  media::TQo_CachePicDB* pictures = Manager ? Manager->Pictures() : nullptr;
  // -2 means not looked up yet. A lookup that yields -1 is kept too, so a missing name is not
  // searched for again, while an absent picture store leaves -2 in place for a later try.
  if (pictures_[which] == -2 && pictures) pictures_[which] = Manager->PictureNamed(kExhibitPictures[which]);
  return pictures_[which] < 0 ? -1 : pictures_[which];
}

void TExhibitFurItem::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  X = DrawX - W / 2;
  Y = DrawY - H / 2 + 15;
  HoverObject(*this, Manager ? Manager->Pictures() : nullptr, device);
}

// Moves one step at most per call, however long the gap, so 50 ms still count as one. A full
// stroke climbs to 19, where the direction turns, and comes back down to 0.
void TExhibitFurItem::StepSwing(uint32_t now) {
  if (static_cast<double>(now) - LastSwing < 5) return;
  LastSwing = now;
  Swing += SwingDown ? -1 : 1;
  if (Swing > 18) SwingDown = 1;
  if (Swing <= 0) SwingDown = 0;
}

void TExhibitFurItem::DrawProgress(int32_t x, int32_t y, int32_t percent) {
  media::TQo_CachePicDB* pictures = Manager ? Manager->Pictures() : nullptr;
  const int32_t frame = Picture(4), fill = Picture(5);
  if (!pictures || frame < 0 || fill < 0) return;
  const int32_t w1 = pictures->GetPicWidth(frame), h1 = pictures->GetPicHeight(frame);
  pictures->DrawClipped(frame, x - w1 / 2, y - h1 / 2, {0, 0, w1, h1}, 1, 0);
  const int32_t w2 = pictures->GetPicWidth(fill), h2 = pictures->GetPicHeight(fill);
  // Rounded up, so any percentage above 0 shows at least one pixel: 1 percent of a 150 pixel fill
  // gives 2. The left edge is centred on the full width, so the fill grows to the right.
  const auto filled = static_cast<int32_t>(std::ceil(percent / 100.0 * w2));
  if (filled > 0) pictures->DrawClipped(fill, x - w2 / 2, y - h2 / 2 - 1, {0, 0, filled, h2}, 1, 0);
}

void TExhibitFurItem::Draw(uint16_t utensilId) {
  media::TQo_CachePicDB* pictures = Manager ? Manager->Pictures() : nullptr;
  if (!pictures) return;
  if (Mode == 1) {
    const gamedb::TFItem* items = Manager->Items();
    if (ItemId == 0 || !Visible || !items) return;
    const TPoint d = PlatformOffset(ItemId);
    // Looked up on each draw, since the platform's item can change; the size set below is also
    // what the next FramePass tests.
    PicIndex = items->IconOf(static_cast<uint16_t>(ItemId), *pictures);
    if (PicIndex < 0) return;
    W = SrcW = pictures->GetPicWidth(PicIndex);
    H = SrcH = pictures->GetPicHeight(PicIndex);
    // The (H - 105) / 2 term keeps the lower edge level for different heights: pictures 105 and
    // 125 high both end at DrawY + 68 before the item's own offset, so taller ones grow upwards.
    const int32_t x = DrawX - W / 2 + d.X, y = DrawY - H / 2 + 15 - (H - 105) / 2 + d.Y;
    return DrawObject(*pictures, PicIndex, x, y, {0, 0, W, H}, StandDragged(utensilId), MouseOver != 0);
  }
  if (Mode != 2) return;
  const bool inUse = Manager->OwnerUses(utensilId, kTrainingMachine);
  if (inUse) {
    // The owner's own bar shows his training count, which runs to 100.
    if (const player::TPlayer* me = player::LocalPlayer(); me && Manager->IsOwner())
      DrawProgress(DrawX, DrawY + 40, me->TrainCount);
    StepSwing(platform::GetClock().TickCount());
  } else {
    Swing = 0;
  }
  const TGdUtensil* u = Manager->Utensil(Manager->IndexOfUtensil(utensilId));
  const gamedb::TFItem* items = Manager->Items();
  const uint16_t number =
      u && items ? ItemWord(items, static_cast<uint16_t>(u->ItemId),
                            u->TurnedPicture ? gamedb::ItemOffset::MakingWord2 : gamedb::ItemOffset::MakingWord1)
                 : 0;
  // The parity of the item's word for the normal or turned picture chooses both the artwork and
  // the side it is shifted to. An unknown utensil gives 0 and counts as even.
  const bool even = number % 2 == 0;
  const int32_t bar = Picture(even ? 0 : 1), poise = Picture(even ? 2 : 3);
  if (bar < 0 || poise < 0) return;
  const int32_t bw = pictures->GetPicWidth(bar), bh = pictures->GetPicHeight(bar);
  const int32_t pw = pictures->GetPicWidth(poise), ph = pictures->GetPicHeight(poise);
  // The pictures stay at fixed places while their source rows shift in opposite directions, which
  // makes the movement: at Swing 5 the bar starts from row 15 and the poise from row 5. Idle, they
  // start from 20 and 0.
  const int32_t barTop = inUse ? 20 - Swing : 20, poiseTop = inUse ? Swing : 0;
  pictures->DrawClipped(bar, DrawX - bw / 2 + (even ? -24 : 24), DrawY - bh / 2 - 53, {0, barTop, bw, bh}, 1, 0);
  pictures->DrawClipped(poise, DrawX - pw / 2 + (even ? 15 : -16), DrawY - ph / 2 - 4, {0, poiseTop, pw, ph}, 1, 0);
}

}  // namespace housing
