/*
 * Lets the player give one mall offer to somebody online. The offer and its currency are handed in
 * first and stay in the dialog until it hides, which blanks the offer, so each opening needs them
 * set again. Names from friends and organisation members fill a list, a picked name is copied into
 * the editor, and only the editor's text decides who receives the gift. Confirming looks that name
 * up again among online players, compares the price with the matching balance and sends the
 * request. Painting works from the same stored offer and draws nothing of it once it is blank.
 */
#include "shops/mall/mall_gift_form.h"

#include <algorithm>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "community/community_calls.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/messages/trade/mall_messages.h"
#include "player/player.h"
#include "seams/guild.h"
#include "shops/mall/mall_form.h"
#include "shops/mall/mall_item_lines.h"
#include "shops/shop_context.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

// Not an owner: the constructor sets it and the destructor clears it.
THJ_ShoppingGiftForm* g_mallGiftForm = nullptr;

// The online player of that name, nullptr when none.
const actors::TWorldPlayer* MallGiftFormOnlinePlayer(const std::string& name) {
  const actors::TWHumManage* cache = actors::WHumManage();
  if (!cache || name.empty()) return nullptr;
  // Slot 0 means the name was not found, so it must not be passed on as an entry.
  const int32_t slot = cache->FindSlotByName(name);
  return slot != 0 ? cache->Entry(slot) : nullptr;
}

std::string OwnName() {
  const player::TPlayer* me = ShopPlayer();
  return me ? me->Name : std::string();
}

// Takes UTF-8 literals and shows them as Big5 for ms milliseconds. Returning void lets callers
// refuse and leave in one return statement.
void MallGiftFormNote(const char* utf8, int32_t ms) { widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms); }

}  // namespace

THJ_ShoppingGiftForm* ShoppingGiftForm() { return g_mallGiftForm; }

THJ_ShoppingGiftForm::THJ_ShoppingGiftForm() {
  Name = "THJ_ShoppingGiftForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_ShopGift", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  widgets::PictureButton(this, "Btn_Ok_2", 46, 377, 67, 25)->OnClick = [this] { Confirm(); };
  widgets::PictureButton(this, "Btn_Close_2", 142, 377, 67, 25)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_s_1", 231, 19, 17, 17)->OnClick = [this] { Hide(); };
  TargetEditor = widgets::PlainEditor(this, 95, 112, 84, 17, kWhite);
  TargetEditor->SetPicture("editorBG", 95, 112, 84, 17, 1, 0, 0, 50, 20);
  TargetEditor->SetMaxLength(10);
  TargetEditor->Relayout();
  NameList = new widgets::TQo_SelectText(this);
  NameList->SetBounds(28, 157, 186, 194);
  NameList->SetRowHeight(26);
  NameList->OnClickItem = [this](int32_t index) { PickName(index); };
  widgets::PictureButton(this, "Btn_ArrowL_1", 94, 348, 17, 27)->OnClick = [this] { NameList->PageUp(); };
  widgets::PictureButton(this, "Btn_ArrowR_1", 150, 348, 17, 27)->OnClick = [this] { NameList->PageDown(); };
  FriendsBox = widgets::PictureButton(this, "btn_Check_1", 26, 136, 16, 16);
  FriendsBox->OnClick = [this] { ToggleFriends(); };
  MembersBox = widgets::PictureButton(this, "btn_Check_1", 81, 136, 16, 16);
  MembersBox->OnClick = [this] { ToggleMembers(); };
  g_mallGiftForm = this;
}

THJ_ShoppingGiftForm::~THJ_ShoppingGiftForm() {
  // The comparison keeps a dialog created later registered when an older one is destroyed.
  if (g_mallGiftForm == this) g_mallGiftForm = nullptr;
}

void THJ_ShoppingGiftForm::SetEntry(const TMallEntry& entry, uint8_t mode) {
  Entry = entry;
  Mode = mode;
}

void THJ_ShoppingGiftForm::Show() {
  FillNames();
  widgets::TQo_FixedForm::Show();
}

// The close buttons and a sent gift both end here. Resetting ShoppingProcess tells the mall window
// that this dialog no longer occupies it.
void THJ_ShoppingGiftForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  Entry = {};
  if (TZK_ShoppingForm* mall = ShoppingForm()) mall->ShoppingProcess = 0;
}

// Names and NameList are filled in step, so row i of the list is Names[i]; PickName depends on
// that. A name that is both friend and member appears once, in its place among the friends.
void THJ_ShoppingGiftForm::FillNames() {
  Names.clear();
  NameList->Clear();
  const auto add = [this](const std::string& name) {
    if (name.empty() || std::find(Names.begin(), Names.end(), name) != Names.end()) return;
    Names.push_back(name);
    NameList->AddLine(name);
  };
  if (Friends)
    for (const std::string& name : community::FriendNames()) add(name);
  const player::TPlayer* me = ShopPlayer();
  // Without a player this is 0, an id the loop skips anyway.
  const uint32_t own = me ? static_cast<uint32_t>(me->Id) : 0;
  if (Members)
    for (const auto& [id, name] : base::Service<seams::Guild>().MemberNames())
      if (id != 0 && id != own) add(name);
}

void THJ_ShoppingGiftForm::ToggleFriends() {
  Friends = !Friends;
  FriendsBox->SetPicture(Friends ? "btn_Check_1" : "btn_UnCheck_1", 26, 136, 16, 16, 0, 0, 0, 16, 16);
  FillNames();
}

void THJ_ShoppingGiftForm::ToggleMembers() {
  Members = !Members;
  MembersBox->SetPicture(Members ? "btn_Check_1" : "btn_UnCheck_1", 81, 136, 16, 16, 0, 0, 0, 16, 16);
  FillNames();
}

// Being online is tested here for early feedback only. The player may leave before the gift is
// confirmed, so Confirm tests it again.
void THJ_ShoppingGiftForm::PickName(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(Names.size())) return;
  const std::string& name = Names[static_cast<size_t>(index)];
  if (!MallGiftFormOnlinePlayer(name)) return MallGiftFormNote("該玩家目前不在線上", 1500);
  TargetEditor->SetText(name);
}

// Every refusal returns before Hide, so the dialog stays open with the name and offer intact for
// another try.
void THJ_ShoppingGiftForm::Confirm() {
  const std::string target = TargetEditor->Text;
  if (target.empty()) return MallGiftFormNote("請輸入要送禮對象的名稱", 2000);
  if (target == OwnName()) return MallGiftFormNote("不可送禮給自己", 2000);
  const actors::TWorldPlayer* player = MallGiftFormOnlinePlayer(target);
  if (!player) return MallGiftFormNote("目前線上找不到符合名字的玩家", 2000);
  const int32_t price = UnitPrice(PriceIn(Entry, Mode), Entry.Percent);
  const player::TPlayer* me = ShopPlayer();
  struct TBalance {
    int64_t Held;
    const char* Short;
    uint8_t Sub;
  };
  // Balance, refusal text and message number are chosen together so that the currency checked is
  // the one charged. Any mode other than bonus or gold counts as points, and without a player the
  // balance is 0.
  const TBalance balance = Mode == kMallBonus ? TBalance{me ? me->GiftBalance : 0, "擁有紅利不足，無法交易", 9}
                           : Mode == kMallGold ? TBalance{me ? me->Gold : 0, "擁有金幣不足，無法交易", 8}
                                               : TBalance{me ? me->PointBalance : 0, "擁有點數不足，無法交易", 7};
  // An exact balance is enough: 500 held buys at 500, while 499 is refused.
  if (balance.Held < price) return MallGiftFormNote(balance.Short, 1500);
  Target = static_cast<uint32_t>(player->Id);
  // Must come before Hide, which clears the Entry these fields are read from.
  net::SendMallGift({balance.Sub, Target, Entry.ItemId, Entry.Category, Entry.Tag});
  Hide();
}

void THJ_ShoppingGiftForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  if (Entry.ItemId != 0 && Entry.Valid != 0) DrawEntryPanel(at.X, at.Y);
  const std::string target = TargetEditor->Text;
  // The typed name is repeated in yellow as soon as it matches an online player other than
  // oneself, which shows that Confirm would find it.
  if (!target.empty() && target != OwnName() && MallGiftFormOnlinePlayer(target))
    media::TextWriter.TextOut(at.X + 53, at.Y + 89, 0, kYellow, 0, 160, 16, target, nullptr, 0, 0);
}

TGiftEntryLines GiftEntryLines(const gamedb::TFItem& items, const TMallEntry& entry, int32_t playerLevel) {
  TGiftEntryLines lines;
  const uint16_t named = DisplayItemOf(items, entry.ItemId);
  // The uses come from the offered item's own row, the level from the row of the item it is
  // displayed as. Index 0 means no row and yields 0 for either.
  const uint16_t own = items.IndexOf(entry.ItemId), shown = items.IndexOf(named);
  const uint16_t uses = own != 0 ? items.Rows().U16(own, gamedb::ItemOffset::Duration) : 0;
  const std::string usesText = "(" + std::to_string(uses) + base::Big5Text("次)");
  if (entry.Category >= 2 && entry.Category <= 4) {
    if (uses != 0) lines.Uses = usesText;
    if (items.CanBePlaced(entry.ItemId)) lines.Pack = "(" + std::to_string(entry.Pack) + base::Big5Text("個)");
    return lines;
  }
  // Uses on an item displayed without a duration are not shown; such an offer falls through to the
  // level check.
  if (uses != 0 && items.HasDuration(named)) {
    lines.Uses = usesText;
    return lines;
  }
  const uint8_t required = shown != 0 ? items.Rows().U8(shown, gamedb::ItemOffset::Byte113) : 0;
  // With 20 required, level 19 gets the line and level 20 does not.
  if (playerLevel < required) lines.LevelLimit = base::Big5Text("需求等級:") + std::to_string(required);
  return lines;
}

void THJ_ShoppingGiftForm::DrawEntryPanel(int32_t x, int32_t y) const {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const auto picture = [db](const std::string& name, int32_t px, int32_t py) {
    const int32_t index = db ? db->GetPicIndex(name) : -1;
    if (index >= 0) db->Draw(index, px, py, 1, 0);
  };
  const auto text = [](int32_t px, int32_t py, TColor colour, const std::string& line) {
    // The width allows 8 pixels a byte plus 8 spare, so a two-byte Big5 character counts as 16.
    media::TextWriter.TextOut(px, py, 0, colour, 0, 8 * static_cast<int32_t>(line.size()) + 8, 16, line, nullptr, 0, 0);
  };
  const auto right = [&text](int32_t end, int32_t py, const std::string& line) {
    // Right-aligned by length: "1200" takes 32 pixels and so starts 32 left of end.
    text(end - 8 * static_cast<int32_t>(line.size()), py, kWhite, line);
  };
  if (db && Entry.Icon >= 0) db->DrawStretched(Entry.Icon, {x + 23, y + 50, x + 55, y + 82}, nullptr);
  const int32_t price = PriceIn(Entry, Mode);
  static constexpr const char* kCurrency[] = {"Icon_Shop_Price", "Icon_Shop_Bonus", "Icon_Shop_Gold"};
  // The names above must keep the order of the mode constants, since the mode's distance from
  // kMallPoints is the index.
  if (Mode >= kMallPoints && Mode <= kMallGold) picture(kCurrency[Mode - kMallPoints], x + 177, y + 50);
  right(x + 240, y + 50, std::to_string(price));
  if (Entry.Percent < 100) {
    picture("Icon_NotThis", x + 205, y + 50);
    picture("Icon_OnSale", x + 177, y + 65);
    right(x + 240, y + 65, std::to_string(UnitPrice(price, Entry.Percent)));
    if (Entry.Featured == 0) {
      // Whole tens have their own picture: 70 gives Icon_Abate_7, while 75 or 5 gets the general
      // sale mark.
      const bool tens = Entry.Percent % 10 == 0 && Entry.Percent >= 10 && Entry.Percent <= 90;
      picture(tens ? "Icon_Abate_" + std::to_string(Entry.Percent / 10) : "Icon_OnSaleMark", x + 8, y - 5);
    }
  }
  const items::TItemCatalog catalog = ShopCatalog();
  if (!catalog.Items()) return;
  const std::string name = catalog.Name(DisplayItemOf(*catalog.Items(), Entry.ItemId));
  // Up to 12 bytes, or six two-byte characters, use the normal size; longer names are drawn small.
  if (name.size() < 13)
    text(x + 68, y + 55, kGreen, name);
  else
    media::TextWriter.TextOutSmall(x + 70, y + 55, 0, kGreen, 0, 0, 0, name, nullptr, 0);
  const player::TPlayer* me = ShopPlayer();
  const TGiftEntryLines lines = GiftEntryLines(*catalog.Items(), Entry, me ? me->Level : 0);
  if (!lines.Uses.empty()) text(x + 70, y + 69, kWhite, lines.Uses);
  // The pack moves left into the place of the uses when there are none.
  if (!lines.Pack.empty()) text(lines.Uses.empty() ? x + 70 : x + 108, y + 69, kWhite, lines.Pack);
  if (!lines.LevelLimit.empty()) text(x + 70, y + 71, kRed, lines.LevelLimit);
}

}  // namespace shops
