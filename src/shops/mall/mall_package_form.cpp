/*
 * Shows the window that lists what a mall package contains. A message fills the slots from the
 * front, after which the window takes its title from the package chosen in the mall form, widens
 * to suit the number of items and opens. Painting works from the slots alone and looks the item
 * names up again each time. The receiver reaches the form through g_mallPackageForm, so messages
 * that come while no form exists are dropped.
 */
#include "shops/mall/mall_package_form.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/shell.h"
#include "shops/mall/mall_form.h"
#include "shops/shop_context.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

TEggInfoForm* g_mallPackageForm = nullptr;
constexpr uint32_t kNameColour = 0xF0CAA6;
constexpr int32_t kSkinSize = 223;

// Slots run down columns of ten, from position 1 at (15, 57). Position 12 is the second in the
// second column, at (165, 93).
TPoint SlotPlace(int32_t position) { return {((position - 1) / 10) * 150 + 15, ((position - 1) % 10) * 36 + 57}; }

}  // namespace

TEggInfoForm* PackageForm() { return g_mallPackageForm; }

TEggInfoForm::TEggInfoForm() {
  Name = "TEggInfoForm";
  // The skin is stretched between its fixed borders as the window widens.
  widgets::SetUpCentredForm(*this, {.Picture = "form_module_1",
                                    .W = WidthFor(1),
                                    .H = kHeight,
                                    .SrcW = kSkinSize,
                                    .SrcH = kSkinSize,
                                    .WholeRectangle = true});
  SetBorders(75, 90, 80, 53);
  CloseSmall = widgets::PictureButton(this, "Btn_Close_S_1", 0, 5, 17, 17);
  CloseSmall->SetHint(base::Big5Text("關閉"));
  CloseSmall->OnClick = [this] { Hide(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 0, 409, 88, 25);
  CloseButton->OnClick = [this] { Hide(); };
  // Has to follow the creation of both buttons, because Layout moves them through their pointers.
  Layout(1);
  g_mallPackageForm = this;
}

TEggInfoForm::~TEggInfoForm() {
  // A newer form may have taken the place already, and then it is kept.
  if (g_mallPackageForm == this) g_mallPackageForm = nullptr;
}

void TEggInfoForm::ReceiveContents(const net::BodyReader& body) {
  const int32_t n = body.U8(2);
  // An empty answer leaves the earlier contents as they are and does not open the window.
  if (n == 0) return;
  ClearSlots();
  for (int32_t i = 1; i <= n; ++i) {
    // Each record is 3 bytes, a 16-bit item id and a count, starting at offset 3; the third one
    // starts at 9.
    const size_t at = 3 + 3 * static_cast<size_t>(i - 1);
    if (at + 3 > body.Size()) break;  // a cut record ends the list
    AddItem(body.U16(at), body.U8(at + 2), i);
  }
  ItemCount = n;
  const TZK_ShoppingForm* mall = ShoppingForm();
  // What is read from the message is the contents alone, so the title's item comes from the mall
  // form, or is 0 without one.
  ShowContents(mall ? mall->PackageItem : 0);
}

void TEggInfoForm::ClearSlots() {
  for (TSlot& slot : Slots) slot = {};
}

// Places count from 1, which leaves 0 free to mean that all are taken.
int32_t TEggInfoForm::FreeSlot() const {
  for (int32_t i = 1; i <= kSlots; ++i)
    if (!Slots[static_cast<size_t>(i)].Shown) return i;
  return 0;
}

// Takes the first free slot, so items added after ClearSlots keep the order of the message. With
// no slot free the item is dropped.
void TEggInfoForm::AddItem(uint16_t itemId, uint8_t count, int32_t /*position*/) {
  const int32_t free = FreeSlot();
  if (free == 0) return;
  TSlot& slot = Slots[static_cast<size_t>(free)];
  // A picture of -1 means none: Paint then writes the name without drawing, as for an item the
  // catalogue does not know.
  slot = {itemId, count, true, -1};
  const items::TItemCatalog catalog = ShopCatalog();
  if (catalog.Known(itemId)) slot.Picture = catalog.Icon(itemId, false);
}

void TEggInfoForm::ShowContents(uint16_t itemId) {
  Title = base::CutForDisplay(ShopCatalog().Name(itemId) + base::Big5Text("  包含的物品"), 26);
  // More items than there are slots cannot be listed in full, so the window is not opened.
  if (ItemCount > kSlots) return;
  Layout(ItemCount);
  DisplayMode = 1;
  ShowCentred();
}

void TEggInfoForm::Layout(int32_t items) {
  // At least one item is assumed, so an empty list still gets a window of normal width.
  const int32_t width = WidthFor(std::max(items, 1));
  SetSize(width, kHeight);
  CloseSmall->SetPos(width - 22, 5);
  // 44 is half the button's width of 88, which centres it. The small button above is 17 wide and
  // so ends 5 short of the right edge.
  CloseButton->SetPos(width / 2 - 44, 409);
}

void TEggInfoForm::ShowCentred() {
  widgets::TQo_Form::Show();
  SetPos(base::Service<seams::MainForm>().ScreenWidth() / 2 - W / 2, 60);
}

void TEggInfoForm::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  media::TextWriter.TextOut(at.X + 18, at.Y + 32, 0, kYellow, 0, 220, 16, Title, nullptr, 0, 0);
  if (DisplayMode != 1) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const items::TItemCatalog catalog = ShopCatalog();
  for (int32_t i = 1; i <= kSlots; ++i) {
    const TSlot& slot = Slots[static_cast<size_t>(i)];
    if (!slot.Shown) continue;
    const TPoint place = SlotPlace(i);
    if (db && slot.Picture >= 0) db->Draw(slot.Picture, at.X + place.X, at.Y + place.Y, 1, 0);
    std::string label = catalog.Name(slot.ItemId);
    // A count of 0 or 1 is not written; 3 adds "X3" to the name.
    if (slot.Count >= 2) label += "X" + std::to_string(slot.Count);
    // The same grid as SlotPlace, moved 30 right and 10 down to stand beside the picture. Change
    // the column and row distances in both.
    media::TextWriter.TextOut(at.X + ((i - 1) / 10) * 150 + 45, at.Y + ((i - 1) % 10) * 36 + 67, 0, kNameColour, 0, 140,
                              16, label, nullptr, 0, 0);
  }
}

void RegisterPackageMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgMall, 10, [](const net::BodyReader& body) {
    if (g_mallPackageForm) g_mallPackageForm->ReceiveContents(body);
  });
}

}  // namespace shops
