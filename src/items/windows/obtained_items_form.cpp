/*
 * Lists items waiting at numbered places and lets the player withdraw one entry at a time. Entries
 * is the table and List is drawn from it; each row carries its place as text, which is how a click
 * finds its entry. A click builds the request and asks; a yes checks room and sends it, and the
 * entry stays until the removal message comes in. The three receivers work on whichever window is
 * current: one replaces the table, one empties a place, one fills a free place.
 */
#include "items/windows/obtained_items_form.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "actors/figures/talk_person.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "items/bag/item_grid.h"
#include "items/item_catalog.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/slots/icon_fit.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/trade/mall_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/housing_item_windows.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/widget_state.h"

namespace items {
namespace {

constexpr int32_t kObtainedItemsFormW = 288, kObtainedItemsFormH = 449, kIconSide = 34;
TObtItemForm* currentObtained = nullptr;

TItemCatalog Catalog() {
  TItems* items = CurrentItems();
  return items ? items->Catalog() : TItemCatalog();
}

}  // namespace

TObtItemForm* CurrentObtainedWindow() { return currentObtained; }

TObtItemForm::TObtItemForm() {
  Name = "TObtItemForm";
  const int32_t screenW = base::Service<seams::MainForm>().ScreenWidth();
  SetPicture("Form_MakeThing_1", screenW - kObtainedItemsFormW, 50, kObtainedItemsFormW, kObtainedItemsFormH, 0, 0, 0,
             kObtainedItemsFormW, kObtainedItemsFormH);
  Visible = 0;
  CloseButton =
      widgets::PictureButton(this, "Btn_Close_1", (kObtainedItemsFormW - 88) / 2 + 3, kObtainedItemsFormH - 22, 88, 25);
  CloseButtonSmall = widgets::PictureButton(this, "Btn_Close_s_1", 265, 24, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseButtonSmall}) b->OnClick = [this] { Hide(); };
  UpButton = widgets::PictureButton(this, "Btn_ArrowUp_3", 255, 73, 17, 17);
  DownButton = widgets::PictureButton(this, "Btn_ArrowDn_3", 255, 400, 17, 17);
  // The bar between the arrows: the thumb on its rail, following the list.
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 255, 90, 17, 310, 1, 0, 0, 17, 310);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 30);
  ScrollBar->SetVertical(1);
  List = new widgets::TWy_ImgListItem(this);
  List->SetBounds(22, 79, 225, 338);
  List->SetColor(0xFFFFFF);
  List->Color2 = 0xF0CAA6;
  List->SetRowHeight(32);
  List->SetMode(2);
  List->SetScrollBar(ScrollBar);
  UpButton->OnClick = [this] { List->ScrollUp(); };
  DownButton->OnClick = [this] { List->ScrollDown(); };
  List->OnClickItem = [this](int32_t) { ItemClicked(); };
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    TitlePicture = db->GetPicIndex("Icon_ObtainItem");
    HintPicture = db->GetPicIndex("Icon_DepotHint");
    List->CheckPicture = db->GetPicIndex("Icon_BlueNet32x32_1");
  }
  currentObtained = this;
}

TObtItemForm::~TObtItemForm() {
  if (currentObtained == this) currentObtained = nullptr;
}

void TObtItemForm::Paint() {
  widgets::TQo_Form::Paint();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const TPoint at = GetScreenPos();
  if (TitlePicture != -1) db->Draw(TitlePicture, at.X + 36, at.Y, 1, 0);
  if (HintPicture != -1) db->Draw(HintPicture, at.X + 15, at.Y + 45, 1, 0);
}

void TObtItemForm::Clear() {
  HasItems = false;
  List->Clear();
  // Empties the table as well; Rebuild leaves it, since it draws the rows from it.
  Entries.fill({});
}

void TObtItemForm::AddLine(int32_t place, uint16_t itemId, uint8_t count) {
  const TItemCatalog catalog = Catalog();
  if (place < 1 || place > kObtainedPlaces || !catalog.Known(itemId)) return;
  Entries[static_cast<size_t>(place)] = {itemId, count};
  // The third text is the place, read back by ItemClicked. Row numbers cannot serve, as empty
  // places get no row: with places 3 and 7 filled, the rows are 0 and 1.
  List->AddLine(" ", "", std::to_string(place));
  // A copy of the new row: the changes below show only once SetRow puts it back at the end.
  widgets::TImgListRow row = List->Rows.back();
  widgets::TImgListTextCell& text = row.TextCells[1];
  text.Text = base::CutForDisplay(catalog.Name(itemId), 66);
  text.OffsetX = 75;
  text.OffsetY = 3;
  text.Width = 200;
  text.Height = 30;
  text.Colour = 0xFFFFFF;
  widgets::TImgListPicCell& icon = row.PicCells[1];
  icon.Picture = catalog.Icon(itemId, false);
  int32_t w = catalog.PictureWidth(icon.Picture), h = catalog.PictureHeight(icon.Picture);
  const TCellSize size = catalog.CellSize(itemId);
  // A multi-cell item shows its footprint around the picture's centre,
  // scaled down to 34 pixels when larger. A picture smaller than the
  // footprint gives what it has: a source past its edge draws nothing.
  media::TQo_CachePicDB* db = catalog.Pictures();
  TRect foot{};
  if ((size.W != 1 || size.H != 1) && db && catalog.Items() &&
      gamedb::TDrawHelpers(*db).ItemIconRect(*catalog.Items(), static_cast<uint16_t>(itemId), foot, icon.Picture)) {
    // Cut to the picture before fitting, so the scale is worked out from what is really drawn: a
    // right edge of 68 on a picture 60 wide becomes 60.
    foot.Right = std::min(foot.Right, db->GetPicWidth(icon.Picture));
    foot.Bottom = std::min(foot.Bottom, db->GetPicHeight(icon.Picture));
    const TPoint fitted = FitIconToSide(foot.Right - foot.Left, foot.Bottom - foot.Top, kIconSide);
    w = fitted.X;
    h = fitted.Y;
    icon.SourceRect = foot;
    icon.DestRect = {0, 0, w, h};
  }
  icon.PicWidth = icon.AreaWidth = w;
  icon.PicHeight = icon.AreaHeight = h;
  icon.Count = count;
  icon.ShowCount = 1;
  List->SetRow(row, List->Count() - 1);
}

// Redraws the rows in order of place from the table, so a place filled late still lists among its
// neighbours. It hides the window once nothing is left but does not show it again.
void TObtItemForm::Rebuild() {
  HasItems = false;
  List->Clear();
  for (int32_t p = 1; p <= kObtainedPlaces; ++p) {
    const TEntry e = Entries[static_cast<size_t>(p)];
    if (e.ItemId == 0 || e.Count == 0) continue;
    AddLine(p, e.ItemId, e.Count);
    HasItems = true;
  }
  if (!HasItems) Hide();
}

void TObtItemForm::ItemClicked() {
  const int32_t index = List->SelectedIndex();
  if (List->Count() == 0 || index < 0 || index >= List->Count()) return;
  const int32_t place = std::atoi(List->ItemData[static_cast<size_t>(index)].c_str());
  if (place < 1 || place > kObtainedPlaces) return;
  const TEntry e = Entries[static_cast<size_t>(place)];
  const TItemCatalog catalog = Catalog();
  if (!catalog.Known(e.ItemId)) return;
  // Kept, with Request, for Confirmed, which gets no arguments from the dialogue.
  SelectedPlace = place;
  Request.clear();
  // Four bytes: place, item id low byte first, count. Place 3, item 1000 and count 5 give 3, 232,
  // 3, 5.
  Request.push_back(static_cast<char>(place));
  Request.push_back(static_cast<char>(e.ItemId & 0xFF));
  Request.push_back(static_cast<char>(e.ItemId >> 8));
  Request.push_back(static_cast<char>(e.Count));
  const std::string text = base::Big5Text("你確定要將") + base::CutForDisplay(catalog.Name(e.ItemId), 14) +
                           base::Big5Text(" x ") + std::to_string(e.Count) + base::Big5Text("提領至這隻角色嗎");
  // Asked as a dialogue, the player beside the text.
  const player::TPlayer* p = LocalPlayer();
  const seams::TTalkPerson me = p ? actors::TalkPersonOf(*p, 1) : seams::TTalkPerson{};
  widgets::TalkBoxes().AskAs(
      widgets::TTalkBoxService::Dialogue::Ask, me, text, [this] { Confirmed(); }, [this] { NoAnswer(); }, nullptr,
      false, 0);
}

void TObtItemForm::Confirmed() {
  if (SelectedPlace < 1 || SelectedPlace > kObtainedPlaces) return;
  const TEntry e = Entries[static_cast<size_t>(SelectedPlace)];
  widgets::TNoticeBoxes& notices = widgets::NoticeBoxes();
  switch (CheckRoom(e.ItemId, e.Count)) {
    case 0:
      // A logic_error from sending is logged and stops here, so it does not leave the dialogue's
      // callback.
      try {
        net::SendObtainedRequest(Request);
      } catch (const std::logic_error& ex) {
        platform::LogWarning(std::string("withdrawal not sent: ") + ex.what());
      }
      break;
    case 1:
      notices.ShowText(base::Big5Text("身上欄位空間不足"), 1500);
      break;
    default:
      notices.ShowText(base::Big5Text("可存放家具的空間不足"), 1500);
      break;
  }
}

// Gives 0 for room, 1 for no room in the bag and 2 for no free furniture record; Confirmed picks
// its notice by this. Without items or tables the answer is 1, so nothing is sent.
int32_t TObtItemForm::CheckRoom(uint16_t itemId, uint8_t count) const {
  TItems* items = CurrentItems();
  const gamedb::TGameTables* tables = items ? items->Tables() : nullptr;
  if (!items || !tables) return 1;
  if (tables->Item.MakeCode(itemId) != 0) {
    // AddItem changes the grid it is called on, so the trial runs on a copy. The whole count has
    // to fit: with 5 asked and 3 taken the answer is 1.
    TWY_ItemGrid copy = items->Grid();
    uint8_t cell = 0;
    return copy.AddItem(itemId, count, cell) == count ? 0 : 1;
  }
  // Furniture goes to the house's store of furniture records.
  return base::Service<seams::HousingItemWindows>().FurnitureRecordFree() ? 0 : 2;
}

int32_t TObtItemForm::FreePlaces() const {
  int32_t n = 0;
  // A place is free by its item id alone, the same test RevAdd makes before filling one.
  for (int32_t p = 1; p <= kObtainedPlaces; ++p) n += Entries[static_cast<size_t>(p)].ItemId == 0 ? 1 : 0;
  return n;
}

void TObtItemForm::RevList(const net::ObtainedList& list) {
  // The message is taken as the full list, so old entries go first; entries with no item, no count
  // or a place out of range are passed over one by one.
  Clear();
  for (const net::ObtainedList::Entry& e : list.Entries) {
    if (e.ItemId == 0 || e.Count == 0 || e.Place < 1 || e.Place > kObtainedPlaces) continue;
    HasItems = true;
    AddLine(e.Place, e.ItemId, e.Count);
  }
}

void TObtItemForm::RevRemove(const net::ObtainedEntry& e) {
  if (e.Place < 1 || e.Place > kObtainedPlaces) return;
  TEntry& entry = Entries[e.Place];
  // Both item and count must match the place, so a message that does not agree with the table
  // changes nothing. A match empties the whole place, not part of the count.
  if (entry.ItemId != e.ItemId || entry.Count != e.Count) return;
  entry = {};
  Rebuild();
}

void TObtItemForm::RevAdd(const net::ObtainedEntry& e) {
  // A taken place is left as it is: counts are not added together, even for the same item.
  if (e.Place < 1 || e.Place > kObtainedPlaces || Entries[e.Place].ItemId != 0) return;
  Entries[e.Place] = {e.ItemId, e.Count};
  widgets::NoticeBoxes().ShowSecondText(
      base::Big5Text("共同提領區得到 ") + std::to_string(e.Count) + base::Big5Text(" 個 ") + Catalog().Name(e.ItemId),
      1300);
  media::PlaySoundEffect("sound\\wav0152.wav");
  Rebuild();
}

// Codes 21, 22 and 23 are the full list, a removal and an addition. Each handler looks the window
// up when the message arrives and holds no pointer to it, so the window may be destroyed or made
// anew; without one the message is not decoded.
void RegisterObtainedItemHandlers(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgEightTwelve, 21, [](const net::BodyReader& body) {
    if (TObtItemForm* w = CurrentObtainedWindow()) w->RevList(net::ObtainedList::Decode(body));
  });
  connect.RegisterReceiver(net::MsgEightTwelve, 22, [](const net::BodyReader& body) {
    if (TObtItemForm* w = CurrentObtainedWindow()) w->RevRemove(net::ObtainedEntry::Decode(body));
  });
  connect.RegisterReceiver(net::MsgEightTwelve, 23, [](const net::BodyReader& body) {
    if (TObtItemForm* w = CurrentObtainedWindow()) w->RevAdd(net::ObtainedEntry::Decode(body));
  });
}

}  // namespace items
