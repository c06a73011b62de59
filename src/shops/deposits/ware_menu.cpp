/*
 * Shows the bag and the city warehouse as two grids of cells and sends the marked slot numbers to
 * the server. On each frame pass of a visible window the cells are filled again from the player's
 * own slots, so a transfer shows up only once the player's data has changed. Marks live in the
 * cells and are the only state the window adds; they are cleared on opening through ShowAndClear
 * and after each press of an arrow button.
 */
#include "shops/deposits/ware_menu.h"

#include <algorithm>
#include <optional>

#include "actors/thing.h"
#include "base/service.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "net/message_groups.h"
#include "net/messages/trade/stall_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "shops/shop_context.h"

namespace shops {
namespace {

TNB_WareMenu* g_wareMenu = nullptr;

constexpr uint16_t kNotStored = 0x20;  // the item's flag: never into the city warehouse
constexpr uint8_t kMarkAlpha = 120;

}  // namespace

// The storage flag is tested for bag cells only, so a warehouse cell can be marked whatever it
// holds. An empty cell can take a mark too, but the next Take drops it and SendMarked skips cells
// without an item.
void TNB_WareImage::MouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  if (SlotKind == kBagKind && ItemId != 0 && (ShopCatalog().Flags(static_cast<uint16_t>(ItemId)) & kNotStored))
    return Notice("該物品不能放置在城池倉庫", 1200);
  Mark = Mark ? 0 : 1;
}

// The tint is laid on after the base class has painted, so it covers the icon; with alpha 120 of
// 255 the icon still shows through.
void TNB_WareImage::Paint() {
  TNB_EquipImage::Paint();
  if (!Mark) return;
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (!t.Usable()) return;
  const TPoint at = GetScreenPos();
  media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X, at.Y, W, H,
                         media::MakeARGB(kMarkAlpha, 255, 108, 1), false);
}

// Item id 0 gives picture -1 and an empty hint. The mark follows the count and belongs to the
// slot: it stays as long as Count is not 0.
void TNB_WareImage::Take(const actors::TThing& thing, int32_t slot) {
  const items::TItemCatalog catalog = ShopCatalog();
  ItemId = thing.ItemId;
  SlotNo = slot;
  Count = thing.Count;
  PicIndex = thing.ItemId != 0 ? catalog.Icon(thing.ItemId, true) : -1;
  SetHint(thing.ItemId != 0 ? catalog.Name(thing.ItemId) : std::string());
  Wear = thing.Wear;
  ExtByteA = thing.ExtByteA;
  ExtByteB = thing.ExtByteB;
  if (thing.Count == 0) Mark = 0;
}

TNB_WareMenu* WareMenu() { return g_wareMenu; }

TNB_WareMenu::TNB_WareMenu() {
  Name = "TNB_WareMenu";
  widgets::SetUpForm(*this, {.Picture = "Form_Warehouse", .W = kWidth, .H = kHeight, .SrcW = kWidth, .SrcH = kHeight},
                     {360, 450});
  SetBorders(64, 38, 44, 14);
  // Cell 0 is created hidden on top of cell 1, so the arrays can be indexed directly by slot
  // numbers 1 to 50.
  for (int32_t i = 0; i <= kSlots; ++i) {
    for (bool bag : {false, true}) {
      auto* cell = new TNB_WareImage(this);
      cell->SetSlotKind(bag ? TNB_WareImage::kBagKind : TNB_WareImage::kWarehouseKind, 0);
      const int32_t n = i == 0 ? 1 : i;
      // Five columns with a step of 36: slot 7 lies in the second column of the second row, at x
      // 58 in the warehouse or 278 in the bag, and y 97.
      cell->SetPicture("", (bag ? 242 : 22) + ((n - 1) % 5) * 36, 61 + ((n - 1) / 5) * 36, 36, 36, 1, 0, 0, 32, 32);
      cell->Tag = i;
      cell->Draggable = 0;
      cell->Visible = i != 0;
      (bag ? BagCells : WareCells)[static_cast<size_t>(i)] = cell;
    }
  }
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", (kWidth - 66) / 2 + 1, kHeight - 44, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CloseButton}) {
    b->SoundOnRelease = 1;
    b->OnClick = [this] { CloseClick(); };
  }
  PutInButton = widgets::PictureButton(this, "btn_Bank_Gold_L", 206, 99, 27, 22);
  PutInButton->OnClick = [this] { PutInClick(); };
  TakeOutButton = widgets::PictureButton(this, "btn_Bank_Gold_R", 207, 180, 27, 22);
  TakeOutButton->OnClick = [this] { TakeOutClick(); };
  g_wareMenu = this;
}

TNB_WareMenu::~TNB_WareMenu() {
  if (g_wareMenu == this) g_wareMenu = nullptr;
}

void TNB_WareMenu::ClearMarks() {
  for (int32_t i = 1; i <= kSlots; ++i)
    WareCells[static_cast<size_t>(i)]->Mark = BagCells[static_cast<size_t>(i)]->Mark = 0;
}

void TNB_WareMenu::ShowAndClear() {
  widgets::TQo_Form::Show();
  ClearMarks();
}

// The debugging toggle opens it outside any script: its hide ends no step.
void TNB_WareMenu::Toggle() {
  if (Visible)
    widgets::TQo_Form::Hide();
  else
    ShowAndClear();
}

void TNB_WareMenu::Hide() {
  // Read before the base class hides the window. Hiding a window that is already hidden must not
  // release a step it did not hold.
  const bool shown = Visible != 0;
  widgets::TQo_Form::Hide();
  if (shown) ReleaseEventStep();
}

void TNB_WareMenu::CloseClick() { Hide(); }

// Each marked slot adds one byte whose value is the slot number, not its digits: slots 3 and 12
// give the two bytes 3 and 12. With nothing to send no request goes out, but the marks are cleared
// either way.
void TNB_WareMenu::SendMarked(const std::array<TNB_WareImage*, kSlots + 1>& cells, uint8_t sub) {
  Selection.clear();
  for (int32_t i = 1; i <= kSlots; ++i) {
    const TNB_WareImage& cell = *cells[static_cast<size_t>(i)];
    if (cell.Mark && cell.ItemId != 0) Selection += static_cast<char>(i);
  }
  if (!Selection.empty()) net::SendWareRequest(sub, Selection);
  Selection.clear();
  ClearMarks();
}

void TNB_WareMenu::PutInClick() { SendMarked(BagCells, 34); }
void TNB_WareMenu::TakeOutClick() { SendMarked(WareCells, 35); }

// Cell i shows slot i on both sides, which is what makes the numbers sent by SendMarked valid.
// Without a player the cells keep their last contents.
void TNB_WareMenu::Refresh() {
  const player::TPlayer* me = ShopPlayer();
  if (!me) return;
  for (int32_t i = 1; i <= kSlots; ++i) {
    BagCells[static_cast<size_t>(i)]->Take(me->Bag[static_cast<size_t>(i)], i);
    WareCells[static_cast<size_t>(i)]->Take(me->CityStoreItems[static_cast<size_t>(i)], i);
  }
}

void TNB_WareMenu::KeepGridsAboveMainBar() {
  const std::optional<int32_t> bar = base::Service<seams::Hud>().MainButtonBarTop();
  // kGridBottom is 421, so at Y 450 the grids end at 871; with the bar's top at 700 the window
  // moves up to 279. A bar top above 421 gives 0, never a negative Y.
  if (bar && Y + kGridBottom > *bar) Y = std::max(*bar - kGridBottom, 0);
}

void TNB_WareMenu::FramePass(widgets::TQo_HInputDevice& device) {
  // The icons and names are only looked up for a shown window; a hidden one
  // still lets go of the marks of the slots that emptied.
  if (Visible) {
    // Contents and position are settled before the base class runs its own pass at the end.
    Refresh();
    KeepGridsAboveMainBar();
  } else if (const player::TPlayer* me = ShopPlayer()) {
    for (int32_t i = 1; i <= kSlots; ++i) {
      const size_t k = static_cast<size_t>(i);
      if (me->Bag[k].Count == 0) BagCells[k]->Mark = 0;
      if (me->CityStoreItems[k].Count == 0) WareCells[k]->Mark = 0;
    }
  }
  widgets::TQo_Form::FramePass(device);
}

void RegisterWarehouseMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 46, [](const net::BodyReader&) {
    if (g_wareMenu) g_wareMenu->ShowAndClear();
  });
}

}  // namespace shops
