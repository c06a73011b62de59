/*
 * Holds the mall's offers and cart, and turns server messages and payment requests into changes of
 * that state. Received bodies reach the handlers through g_manager; a catalogue is parsed into
 * lists by currency and tab, and an update then checks the cart against the new lists. A payment
 * compares the balance with CartTotal, tries the cart against the free room and sends the entries.
 * CartTotal is only read at that point, so it must be current before a payment starts. Sending
 * does not empty the cart: entries leave one by one as their results arrive.
 */
#include "shops/mall/mall_manager.h"

#include <algorithm>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "base/time_utils.h"
#include "chat/chat_calls.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/item_grid.h"
#include "items/items.h"
#include "items/windows/obtained_items_form.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/trade/mall_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/housing_item_windows.h"
#include "shops/shop_context.h"
#include "widgets/boxes/notice_box.h"

namespace shops {
namespace {

namespace ItemOff = gamedb::ItemOffset;

TZK_ShoppingManager* g_manager = nullptr;

// The fields EntryOfRow reads add up to this size, the last being the byte at offset 12. Change
// both together, or every row after the first is read from the wrong place.
constexpr size_t kRowBytes = 13;
constexpr size_t kFirstRow = 4;  // group, sub, word count
constexpr uint16_t kNoLargePicture = 1000;
constexpr const char* kFurnitureSound = "sound\\wav0152.wav";

// The list of each currency, in the order the payments name them.
enum TCurrencyList : size_t { kPointsList = 0, kBonusList = 1, kGoldList = 2 };

// Any mode other than bonus or gold falls to the points list, so List checks the range of the mode
// before it asks.
size_t ListOfMode(uint8_t mode) {
  return mode == kMallBonus ? kBonusList : mode == kMallGold ? kGoldList : kPointsList;
}

void MallManagerNote(const std::string& big5, int32_t ms) { widgets::NoticeBoxes().ShowText(big5, ms); }

// A name from a message: control bytes dropped, cut without splitting a character.
std::string SafeName(std::string name, size_t most) {
  // The cast matters: where char is signed, Big5 bytes from 0x80 up would be negative and count as
  // control bytes. Trail bytes of Big5 start at 0x40 and leave out 0x7F, so no character loses its
  // second half here.
  std::erase_if(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  return base::CutForDisplay(name, static_cast<int>(most));
}

// Reads one row at the given offset. LoadCatalogue has checked beforehand that the body is long
// enough for all announced rows.
TMallEntry EntryOfRow(const net::BodyReader& body, size_t at) {
  TMallEntry e;
  e.ItemId = body.U16(at);
  e.Pack = body.U8(at + 2);
  e.PointsPrice = body.U16(at + 3);
  e.Percent = body.U8(at + 5);
  e.Featured = body.U8(at + 6);
  e.Category = body.U8(at + 7);
  e.BonusPrice = body.U16(at + 8);
  e.GoldPrice = body.U16(at + 10);
  e.Tag = body.U8(at + 12);
  e.Valid = 1;
  return e;
}

// The pictures of an entry: the large one named by the record's word 20 in
// decimal, else the icon, and the size of the one shown.
void FillPictures(TMallEntry& e, const items::TItemCatalog& catalog, uint16_t row) {
  e.Icon = catalog.Icon(e.ItemId, true);
  const uint16_t large = catalog.Items()->Rows().U16(row, ItemOff::Value20);
  // A failed lookup may not leave a negative number here, because 0 is what marks an entry without
  // a large picture and makes the icon the one that is measured.
  if (large != kNoLargePicture) e.LargePicture = std::max(0, catalog.Picture(std::to_string(large)));
  const int32_t shown = e.LargePicture != 0 ? e.LargePicture : e.Icon;
  e.Width = catalog.PictureWidth(shown);
  e.Height = catalog.PictureHeight(shown);
}

// Pack, tag and the bonus and gold prices are not compared. An entry that differs only in those
// stays in the cart and takes over the new values in RetestCart.
bool SameOffer(const TMallEntry& a, const TMallEntry& b) {
  return a.ItemId == b.ItemId && a.Category == b.Category && a.PointsPrice == b.PointsPrice && a.Percent == b.Percent;
}

}  // namespace

int32_t PriceIn(const TMallEntry& entry, uint8_t mode) {
  switch (mode) {
    case kMallPoints:
      return entry.PointsPrice;
    case kMallBonus:
      return entry.BonusPrice;
    case kMallGold:
      return entry.GoldPrice;
    default:
      return 0;
  }
}

int32_t UnitPrice(int64_t price, int64_t percent) { return ProductPrice(price, 1, percent); }

// Rounding once can differ from adding up rounded units: 3 units at 15 and 90 percent make 40.5,
// so 41, while one unit is 13.5, so 14, and three of those would be 42.
int32_t ProductPrice(int64_t price, int64_t quantity, int64_t percent) {
  return base::RoundHalfUp(static_cast<double>(price * quantity * percent) / 100.0);
}

// Category 3 is on tab 4, for example. Tab 0 means the category has no tab, as for 0 or 6.
int32_t TZK_ShoppingManager::TabOfCategory(uint8_t category) {
  return category >= 1 && category <= 5 ? category + 1 : 0;
}

TZK_ShoppingManager* ShoppingManager() { return g_manager; }

// Builds the state through the detached constructor and then takes the global place, so the
// manager constructed last is the one that receives messages.
TZK_ShoppingManager::TZK_ShoppingManager() : TZK_ShoppingManager(TDetached{}) { g_manager = this; }

TZK_ShoppingManager::TZK_ShoppingManager(TDetached) : Catalog(ShopCatalog) {
  ClearCart();
  ClearLists();
}

// Gives up the global place only if it holds it, so destroying a detached manager leaves the
// program's own one in use.
TZK_ShoppingManager::~TZK_ShoppingManager() {
  if (g_manager == this) g_manager = nullptr;
}

// Leaves the cart alone, which lets a catalogue update compare the old cart with the new lists.
void TZK_ShoppingManager::ClearLists() {
  for (auto& currency : lists_)
    for (auto& list : currency) list.clear();
  Page = 0;
  CartChanged = PointsPending = Loaded = 0;
}

void TZK_ShoppingManager::ClearCart() {
  Cart = {};
  Quantity = {};
  CartScroll = CartLength = 0;
}

void TZK_ShoppingManager::ClearAll() {
  ClearLists();
  ClearCart();
  CartTotal = PointsCopy = 0;
}

// The old lists go first, so there is no way back to them: a failure ends with lists, cart, total
// and points copy empty, and Loaded at 0.
bool TZK_ShoppingManager::LoadCatalogue(const net::BodyReader& body) {
  ClearLists();
  // A body cut before its row count fails as one cut inside its rows does.
  if (body.Size() < kFirstRow) {
    platform::LogWarning("item mall: the catalogue is cut before its row count");
    ClearAll();
    return false;
  }
  const size_t rows = body.U16(2);
  // Checked once for all rows, before any is read: 3 rows need 4 + 3 x 13 = 43 bytes.
  if (body.Size() < kFirstRow + rows * kRowBytes) {
    platform::LogWarning("item mall: the catalogue announces " + std::to_string(rows) + " rows past its end");
    ClearAll();
    return false;
  }
  const items::TItemCatalog catalog = Catalog();
  const gamedb::TFItem* table = catalog.Items();
  for (size_t i = 0; i < rows; ++i) {
    TMallEntry e = EntryOfRow(body, kFirstRow + i * kRowBytes);
    const uint16_t row = table ? table->IndexOf(e.ItemId) : 0;
    // Without an item table every row number is 0, and testing that first keeps the null table
    // from being used. Such a catalogue still counts as loaded, with empty lists.
    if (row == 0 || table->Rows().U8(row, ItemOff::Byte112) != 0) continue;
    // Category 5 sells furniture only: other rows are dropped at load, so they
    // show in no list, featured or not.
    if (e.Category == 5 && table->MakeCode(e.ItemId) != 0) continue;
    // The first row to pass the item checks opens page 1, even if no tab has space for it. Page
    // stays 0 when no row passes.
    if (Page == 0) Page = 1;
    const std::array<std::pair<size_t, uint16_t>, 3> prices = {
        {{kPointsList, e.PointsPrice}, {kBonusList, e.BonusPrice}, {kGoldList, e.GoldPrice}}};
    // Only the points list of a tab guards a row; a bonus or gold list the
    // row would overfill ends the load with nothing kept.
    const auto guarded = [&](int32_t tab) {
      return static_cast<int32_t>(lists_[kPointsList][static_cast<size_t>(tab)].size()) <
             kTabCapacity[static_cast<size_t>(tab)];
    };
    const int32_t category = TabOfCategory(e.Category);
    // A row can go to the featured tab and to its category's tab at once. If one of them is full
    // in points, the row still goes to the other.
    const bool featured = (e.Featured == 1 || e.Featured == 2) && guarded(1);
    const bool listed = category != 0 && guarded(category);
    if (!featured && !listed) continue;
    // Must come before the row is added, because each list stores its own copy of the entry.
    FillPictures(e, catalog, row);
    const auto add = [&](int32_t tab) {
      for (const auto& [currency, price] : prices) {
        // A price of 0 means the item is not sold in that currency: prices of 50, 0 and 30 put the
        // row in the points and gold lists only.
        if (price == 0) continue;
        std::vector<TMallEntry>& list = lists_[currency][static_cast<size_t>(tab)];
        if (static_cast<int32_t>(list.size()) >= kTabCapacity[static_cast<size_t>(tab)]) return false;
        list.push_back(e);
      }
      return true;
    };
    // By the time an add fails, the row may already be in some of the lists, so everything is
    // cleared rather than left half filled.
    if ((featured && !add(1)) || (listed && !add(category))) {
      platform::LogWarning("item mall: catalogue row " + std::to_string(i + 1) + " overfills a tab; nothing loaded");
      ClearAll();
      return false;
    }
  }
  Loaded = 1;
  return true;
}

// A full catalogue starts with an empty cart, unlike an update, which tries to keep it.
void TZK_ShoppingManager::ReceiveCatalogue(const net::BodyReader& body) {
  ClearCart();
  LoadCatalogue(body);
}

void TZK_ShoppingManager::ReceiveCatalogueUpdate(const net::BodyReader& body) {
  // A failed load has emptied the cart already, so there is nothing to test again and no notice of
  // an update.
  if (!LoadCatalogue(body)) return;
  MallManagerNote(base::Big5Text("物品清單更新了"), 1500);
  RetestCart();
}

// Every cart entry is looked up again in its category's points list; the
// entries whose offer changed are dropped.
void TZK_ShoppingManager::RetestCart() {
  // Copies are collected first, because the cart is cleared and refilled below and old refers
  // straight into it.
  std::vector<std::pair<TMallEntry, uint8_t>> kept;
  for (int32_t i = 1; i <= CartLength; ++i) {
    const TMallEntry& old = Cart[static_cast<size_t>(i)];
    const int32_t tab = TabOfCategory(old.Category);
    if (tab == 0) continue;
    const std::vector<TMallEntry>& list = lists_[kPointsList][static_cast<size_t>(tab)];
    const auto found = std::find_if(list.begin(), list.end(), [&](const TMallEntry& e) { return SameOffer(e, old); });
    // The entry is taken from the new list and the quantity from the old cart.
    if (found != list.end()) kept.emplace_back(*found, Quantity[static_cast<size_t>(i)]);
  }
  if (static_cast<int32_t>(kept.size()) < CartLength) MallManagerNote(base::Big5Text("購物車已經重新整理了"), 1500);
  // ClearCart resets the scroll position, so it is saved here and put back after the refill.
  const uint8_t scroll = CartScroll;
  ClearCart();
  for (const auto& [entry, quantity] : kept) AddToCart(entry, quantity);
  CartScroll = kept.empty() ? 0 : std::max<uint8_t>(scroll, 1);
  CartChanged = 1;
}

// The balance is taken over even when nothing was deducted; in that case no sound, chat line or
// notice follows.
void TZK_ShoppingManager::ReceivePurchaseDone(const net::BodyReader& body) {
  const int32_t balance = body.I32(2);
  const int32_t deducted = body.I32(6);
  const uint16_t item = body.U16(10);
  const uint8_t count = body.U8(12);
  PointsCopy = balance;
  if (deducted == 0) return;
  const items::TItemCatalog catalog = Catalog();
  // A count of 0 leaves the number out of the line altogether.
  const std::string countText = count != 0 ? std::to_string(count) + base::Big5Text("個") : std::string();
  const std::string line = base::Big5Text("購買 ") + catalog.Name(item) + countText +
                           base::Big5Text(" 成功，扣除點數:") + std::to_string(deducted);
  const player::TPlayer* me = ShopPlayer();
  const int32_t own = me ? me->Id : 0;
  const bool furniture = catalog.Items() && catalog.Items()->MakeCode(item) == 0;
  if (furniture) media::PlaySoundEffect(kFurnitureSound);
  chat::AddTalkLine(own, line, 0, 255);
  if (furniture) chat::AddTalkLine(own, base::Big5Text("傢俱已存放至帳棚提領區中"), 0, 255);
  chat::AddTalkLine(own, base::Big5Text("剩餘點數:") + std::to_string(balance), 0, 255);
  widgets::NoticeBoxes().ShowSecondText(line, 3000);
}

void TZK_ShoppingManager::ReceiveEntryResult(const net::BodyReader& body) {
  const uint16_t item = body.U16(2);
  const uint8_t category = body.U8(4);
  const uint8_t quantity = body.U8(5);
  const uint8_t result = body.U8(6);
  // An answer without an item or quantity can match no purchase and is ignored, before the failure
  // text could name an item.
  if (item == 0 || quantity == 0) return;
  if (result == 0)
    return MallManagerNote(base::Big5Text("購買 [") + Catalog().Name(item) + base::Big5Text("] 失敗"), 1500);
  for (int32_t i = 1; i <= CartLength; ++i) {
    const TMallEntry& e = Cart[static_cast<size_t>(i)];
    // The answer carries no cart index, so the entry is found by item, category and quantity. Of
    // two equal entries the first goes, and the other waits for its own answer.
    if (e.ItemId == item && e.Category == category && Quantity[static_cast<size_t>(i)] == quantity) {
      RemoveCartEntry(i);
      CartChanged = 1;
      // Stop here: the removal has moved the later entries down by one, and one answer settles one
      // entry.
      return;
    }
  }
}

void TZK_ShoppingManager::ReceiveRefusal(const net::BodyReader& body) {
  const uint8_t reason = body.U8(2);
  // Other reasons are ignored entirely and leave PointsPending as it was.
  if (reason != 1 && reason != 2) return;
  MallManagerNote(base::Big5Text(reason == 1 ? "伺服器忙碌中" : "跨年限定,目前無法購買"), 1500);
  PointsPending = 0;
}

void TZK_ShoppingManager::ReceiveGiftNotice(const net::BodyReader& body) {
  const size_t length = body.U8(2);
  const std::string sender = SafeName(std::string(body.Rest(3).substr(0, length)), length);
  // The item follows the name at the length the message announces, not at the length left after
  // cleaning: a name of 5 bytes puts it at offset 8.
  const uint16_t item = body.U16(3 + length);
  MallManagerNote(sender + base::Big5Text("從商城買了 ") + Catalog().Name(item) + base::Big5Text(" 要送給你"), 2000);
}

void TZK_ShoppingManager::ReceiveGiftNoRoom(const net::BodyReader& body) {
  const size_t length = body.U8(2);
  MallManagerNote(SafeName(std::string(body.Rest(3).substr(0, length)), length) + base::Big5Text("沒空間放禮物了"),
                  2000);
}

// Returns a reference in every case, to a shared empty list when mode or tab is out of range. The
// lists are refilled by each load, so neither this reference's contents nor a pointer from Row
// should be kept across one.
const std::vector<TMallEntry>& TZK_ShoppingManager::List(uint8_t mode, int32_t tab) const {
  static const std::vector<TMallEntry> kNone;
  if (mode < kMallPoints || mode > kMallGold || tab < 1 || tab > kTabs) return kNone;
  return lists_[ListOfMode(mode)][static_cast<size_t>(tab)];
}

const TMallEntry* TZK_ShoppingManager::Row(uint8_t mode, int32_t tab, int32_t row) const {
  const std::vector<TMallEntry>& list = List(mode, tab);
  return row >= 1 && row <= static_cast<int32_t>(list.size()) ? &list[static_cast<size_t>(row - 1)] : nullptr;
}

// Searches the category tabs, never the featured one, and wants item, pack and tag to match.
// Nothing is offered before a catalogue has loaded.
bool TZK_ShoppingManager::IsOffered(uint8_t mode, uint16_t itemId, uint8_t category, uint8_t tag, uint8_t pack) const {
  if (!Loaded || itemId == 0 || mode < kMallPoints || mode > kMallGold) return false;
  const auto in = [&](int32_t tab, bool byCategory) {
    const std::vector<TMallEntry>& list = List(mode, tab);
    return std::any_of(list.begin(), list.end(), [&](const TMallEntry& e) {
      return e.ItemId == itemId && e.Pack == pack && e.Tag == tag && (!byCategory || e.Category == category);
    });
  };
  if (category == 1 || category == 2) {
    if (in(TabOfCategory(category), false)) return true;
  } else if (category == 5) {
    const gamedb::TFItem* table = Catalog().Items();
    if (table && table->MakeCode(itemId) == 0 && in(TabOfCategory(5), true)) return true;
  }
  // These tabs hold rows of categories 3 and 4 only, so with the category compared this line can
  // succeed for those two alone. For the others it ends in false.
  return in(TabOfCategory(3), true) || in(TabOfCategory(4), true);
}

// Tries the whole cart in one go on a local grid, so each entry finds the room already reduced by
// those before it. It also answers 0 when the catalogue, the items or the item table are not
// there, which means a 0 does not prove that room was checked.
uint8_t TZK_ShoppingManager::CheckRoom() const {
  if (!Loaded) return 0;
  items::TItems* items = ShopItems();
  const gamedb::TFItem* table = Catalog().Items();
  if (!items || !table) return 0;
  items::TWY_ItemGrid bag = items->Grid();
  // Each furniture entry takes a furniture record of its own.
  int32_t freeRecords = base::Service<seams::HousingItemWindows>().FreeFurnitureRecords();
  for (int32_t i = 1; i <= CartLength; ++i) {
    const TMallEntry& e = Cart[static_cast<size_t>(i)];
    if (e.ItemId == 0 || e.ItemId == 0xFFFF) continue;
    if (table->MakeCode(e.ItemId) == 0) {
      // One record is counted per cart entry, whatever its quantity.
      if (freeRecords <= 0) return 2;
      --freeRecords;
      continue;
    }
    // Quantity counts units bought and Pack the items in each: 20 units of 30 make 600 items,
    // tried as 250, 250 and 100.
    const int64_t wanted = int64_t{Quantity[static_cast<size_t>(i)]} * e.Pack;
    // AddItem places at most a byte's worth at a time.
    for (int64_t left = wanted; left > 0;) {
      const uint8_t units = static_cast<uint8_t>(std::min<int64_t>(left, 250));
      uint8_t cell = 0;
      const uint8_t placed = bag.AddItem(e.ItemId, units, cell);
      // Leaving on a partial placement also guarantees that the loop ends, since each further pass
      // has placed all its units.
      if (placed < units) return 1;
      left -= placed;
    }
  }
  return 0;
}

// The common path of the three currencies: balance first, then room, then the request. Equal
// balance and total are enough.
void TZK_ShoppingManager::Pay(int64_t balance, const char* shortText, uint8_t currency) {
  if (balance < CartTotal) return MallManagerNote(base::Big5Text(shortText), 1500);
  const items::TObtItemForm* shared = items::CurrentObtainedWindow();
  const bool sharedRoom = shared && shared->FreePlaces() >= 1;
  // One free place in the obtained items window is enough to go ahead even if the cart does not
  // fit. If there is none, a full bag and a lack of furniture records give the same notice.
  if (CheckRoom() == 0 || sharedRoom) return SendPurchase(currency);
  MallManagerNote(base::Big5Text("共同提領區已無空間"), 1500);
}

void TZK_ShoppingManager::PayWithPoints() {
  PointsPending = 0;
  Pay(PointsCopy, "擁有點數不足，無法交易", 1);
}

void TZK_ShoppingManager::PayWithGoldCoins() {
  PointsPending = 0;
  const player::TPlayer* me = ShopPlayer();
  // Without a player the balance counts as 0, so only a total of 0 or less would get past the
  // check.
  Pay(me ? me->Gold : 0, "擁有金幣不足，無法交易", 2);
}

void TZK_ShoppingManager::PayWithBonus() {
  PointsPending = 0;
  const player::TPlayer* me = ShopPlayer();
  Pay(me ? me->GiftBalance : 0, "擁有紅利不足，無法交易", 3);
}

void TZK_ShoppingManager::SendPurchase(uint8_t currency) {
  // Indexed by currency: points go out as 1, gold coins as 5 and bonus as 6. Index 0 is a filler,
  // and the range check below must stay ahead of the lookup.
  static constexpr std::array<uint8_t, 4> kSub = {0, 1, 5, 6};
  if (currency < 1 || currency > 3) return;
  std::vector<net::MallCart::Entry> entries;
  for (int32_t i = 1; i <= CartLength; ++i) {
    const TMallEntry& e = Cart[static_cast<size_t>(i)];
    entries.push_back({e.ItemId, e.Category, Quantity[static_cast<size_t>(i)], e.Tag});
  }
  net::SendMallCart(kSub[currency], std::move(entries));
}

// An eighth entry is dropped without a word. Equal offers are not merged; each call takes a new
// place.
void TZK_ShoppingManager::AddToCart(const TMallEntry& entry, uint8_t quantity) {
  if (CartLength >= kCartMost) return;
  // Raised before the write, because entries start at 1 and place 0 stays unused.
  ++CartLength;
  Cart[CartLength] = entry;
  Quantity[CartLength] = quantity;
  if (CartScroll == 0) CartScroll = 1;
}

// Closes the gap by moving later entries and their quantities down together, since the two arrays
// share their index. The freed last place is reset, and CartScroll is left for others to adjust.
void TZK_ShoppingManager::RemoveCartEntry(int32_t index) {
  if (index < 1 || index > CartLength) return;
  for (int32_t i = index; i < CartLength; ++i) {
    Cart[static_cast<size_t>(i)] = Cart[static_cast<size_t>(i + 1)];
    Quantity[static_cast<size_t>(i)] = Quantity[static_cast<size_t>(i + 1)];
  }
  Cart[CartLength] = {};
  Quantity[CartLength] = 0;
  --CartLength;
}

void RegisterMallManagerMessages(net::TFConnect& connect) {
  using Handler = void (TZK_ShoppingManager::*)(const net::BodyReader&);
  const std::array<std::pair<uint8_t, Handler>, 7> handlers = {{{1, &TZK_ShoppingManager::ReceiveCatalogue},
                                                                {2, &TZK_ShoppingManager::ReceiveCatalogueUpdate},
                                                                {3, &TZK_ShoppingManager::ReceivePurchaseDone},
                                                                {4, &TZK_ShoppingManager::ReceiveEntryResult},
                                                                {5, &TZK_ShoppingManager::ReceiveRefusal},
                                                                {8, &TZK_ShoppingManager::ReceiveGiftNotice},
                                                                {9, &TZK_ShoppingManager::ReceiveGiftNoRoom}}};
  for (const auto& [sub, method] : handlers)
    connect.RegisterReceiver(net::MsgMall, sub, [handle = method](const net::BodyReader& body) {
      // The manager is looked up when a message arrives, not when the receiver is registered, so
      // it may be created later or be gone by then.
      if (g_manager) (g_manager->*handle)(body);
    });
}

}  // namespace shops
