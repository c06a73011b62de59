/*
 * Takes a bag item through a paid query and paints what the server says it contains. DropItem
 * loads the slot, QueryClick checks and asks, SendQuery sends, and RevQueryResult fills the two
 * numbers and the material rows that Paint draws. ResultA ties these steps together: -1 means not
 * answered yet, which permits a query and makes Paint watch the bag place. Clear restores that
 * state and runs on show, cancel, right click and each accepted drop.
 */
#include "crafting/tools/material_query_form.h"

#include <stdexcept>

#include "base/big5_text.h"
#include "base/service.h"
#include "crafting/crafting_context.h"
#include "crafting/tools/bag_tool_slots.h"
#include "gamedb/game_tables.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/items/crafting_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

constexpr int32_t kMaterialQueryFormW = 221, kMaterialQueryFormH = 372;
constexpr uint8_t kQuerySlotKind = 27;
constexpr uint8_t kMaterialQueryFormVehicleClass = 39;
// Used as a mask, so either bit alone is enough to refuse the item.
constexpr uint16_t kNotQueried = 0x04 | 0x08;
constexpr char kDigits[] = "Num_White3_1";

// The position is the code the server sends, counted from 1, so entries must not be reordered or
// removed. Code 1 is 肉 with picture 1637 and code 68 is 水晶 with picture 1588. Several kinds share
// a picture, such as 1340, so a picture does not identify a kind.
constexpr TMaterialKind kKinds[] = {
    {"肉", 1637},         {"不可飲用水", 1404}, {"黃色黏土", 1340}, {"銀", 1618},       {"赤鐵", 1557},
    {"可飲用的水", 1407}, {"海鮮", 1813},       {"奶", 1032},       {"蛋", 1295},       {"黑色黏土", 1338},
    {"燃料油", 2040},     {"種籽", 2758},       {"矽", 1578},       {"硫", 1486},       {"葉類纖維", 1254},
    {"銅", 1592},         {"鐵", 1586},         {"木材", 1582},     {"米", 1290},       {"硝", 1480},
    {"汞", 1473},         {"鈦", 1527},         {"普通黏土", 1342}, {"紅色黏土", 1341}, {"膠質", 1474},
    {"煤", 1285},         {"功能生體", 1902},   {"磁石", 1576},     {"結晶體", 1329},   {"鋼", 1619},
    {"白色黏土", 1337},   {"藥材", 1465},       {"金", 1556},       {"麥", 1596},       {"蔬菜", 1665},
    {"水果", 1648},       {"花類纖維", 1283},   {"狼肉", 1445},     {"錫", 1585},       {"鉛", 1345},
    {"原油", 1471},       {"提煉油", 1472},     {"鋁", 1346},       {"草類纖維", 1185}, {"豆", 1511},
    {"獸毛", 1551},       {"獸骨", 2091},       {"白銀", 1571},     {"乾掉黏土", 1340}, {"石頭", 1188},
    {"巢", 1465},         {"內臟", 1902},       {"排泄物", 1340},   {"魔性物質", 1938}, {"毒液", 1609},
    {"酒精", 1060},       {"分泌物", 1608},     {"灰色黏土", 1339}, {"化學物質", 1428}, {"水銀", 1473},
    {"尼龍", 1429},       {"鑽石", 2036},       {"獸皮", 1537},     {"羽毛", 1457},     {"甲殼", 1452},
    {"玉", 1941},         {"寶石", 1331},       {"水晶", 1588},
};
static_assert(std::size(kKinds) == 68);

TReferToMaterial* g_materialQueryForm = nullptr;

}  // namespace

const TMaterialKind* MaterialKind(int32_t code) {
  // Codes start at 1 and the array at 0, hence the step down. Codes 0 and 69 both give null, which
  // callers must test.
  return code >= 1 && code <= static_cast<int32_t>(std::size(kKinds)) ? &kKinds[code - 1] : nullptr;
}

TReferToMaterial* MaterialQueryForm() { return g_materialQueryForm; }

TReferToMaterial::TReferToMaterial() {
  Name = "TReferToMaterial";
  widgets::SetUpCentredForm(
      *this, {.Picture = "Form_Alchemist", .W = kMaterialQueryFormW, .H = kMaterialQueryFormH, .WholeRectangle = true});
  TuckAllowed = 0;
  QueryButton = widgets::PictureButton(this, "Btn_Query", 82, 313, 56, 20);
  QueryButton->OnClick = [this] { QueryClick(); };
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_1", 82, 337, 56, 20);
  CloseButton = widgets::PictureButton(this, "Btn_Close_S_1", 174, 25, 18, 18);
  for (widgets::TQo_FixedButton* b : {CancelButton, CloseButton}) b->OnClick = [this] { CancelClick(); };
  QueryImage = new TToolSlotImage(this, items::TDropTarget::MaterialQuery);
  QueryImage->SetPos(20, 46);
  QueryImage->SetSize(32, 32);
  QueryImage->OnRightClick = [this] { Clear(); };
  DigitsPic = widgets::LoadedPicture(kDigits);
  // The first window built is the one the message handler reaches; the destructor resets the
  // pointer only if it names the window being destroyed.
  if (!g_materialQueryForm) g_materialQueryForm = this;
}

TReferToMaterial::~TReferToMaterial() {
  if (g_materialQueryForm == this) g_materialQueryForm = nullptr;
}

void TReferToMaterial::Show() {
  // A second call while shown must not reach Clear, or it would wipe the loaded item and its
  // answer.
  if (Visible) return;
  Clear();
  PlaceBesideRoleWindow(*this);
  widgets::TQo_Form::Show();
}

void TReferToMaterial::Clear() {
  for (TMaterialRow& row : MaterialRows) row = {};
  QueryItemId = 0;
  QueryItemName.clear();
  ResultA = ResultB = -1;
  QueryImage->EmptyItem();
  QuerySlot = 0;
}

void TReferToMaterial::CancelClick() {
  Clear();
  Hide();
}

// The tests run before Clear, so a refused drop keeps the earlier item and its result. An item the
// player does not carry is ignored without a notice.
void TReferToMaterial::DropItem(uint8_t bagSlot, uint16_t itemId) {
  if (PlayerInFight()) return Notice("戰鬥中不可修復裝備", 1000);
  const player::TPlayer* p = CraftingPlayer();
  const gamedb::TGameTables* t = CraftingTables();
  if (!p || !t || !CarriesItem(*p, itemId)) return;
  if ((t->Item.FlagsOf(itemId) & kNotQueried) != 0) return Notice("此物品不可被查詢", 2000);
  const items::TItems* items = items::CurrentItems();
  const items::TCellSize size = items ? items->Catalog().CellSize(itemId) : items::TCellSize{};
  // Size refuses an item only when both sides reach two cells: 2 by 2 is turned down, while 1 by 3
  // passes this test.
  if (t->Item.IndexOf(itemId) == 0 || bagSlot < 1 || bagSlot > items::kBagSlots ||
      t->Item.ClassOf(itemId) == kMaterialQueryFormVehicleClass || (size.W >= 2 && size.H >= 2))
    return Notice("此物無法放置", 1000);
  Clear();
  QuerySlot = bagSlot;
  ShowBagItem(*QueryImage, bagSlot, false);
  QueryImage->SetSlotKind(kQuerySlotKind, 0);
  QueryImage->Count = 0;
  QueryItemId = itemId;
  // The name painted beside the slot is the image's hint, so it is read after ShowBagItem has
  // filled the image.
  QueryItemName = QueryImage->Hint;
}

void TReferToMaterial::QueryClick() {
  // Once ResultA holds an answer, the same item cannot be paid for again until Clear resets it,
  // for example through a new drop.
  if (!Visible || !base::Service<seams::MainForm>().InWorld() || ResultA != -1 || QueryItemId == 0) return;
  const player::TPlayer* p = CraftingPlayer();
  if (!p) return;
  // A balance of exactly 2 is enough; 1 is refused before the question appears.
  if (p->PointBalance < kQueryCost) return Notice("您的點數不足，無法查詢", 1000);
  // Modal: the points are spent on the item the slot holds when asked.
  widgets::TalkBoxes().AskModal(
      base::Big5Text("查詢需要點數2點\r你確定要查詢嗎?"), [this] { SendQuery(); }, [] {});
}

// A failed send is logged and changes no field, so ResultA is still -1 and the player can ask
// again.
void TReferToMaterial::SendQuery() {
  try {
    net::SendMaterialQuery({QueryItemId, QuerySlot});
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("material query not sent: ") + e.what());
  }
}

void TReferToMaterial::RevQueryResult(const net::BodyReader& body) {
  if (!Visible) return;
  const net::MaterialAnswer answer = net::MaterialAnswer::Decode(body);
  // The refusal leaves the item in its slot and the results unset. Other results that are not an
  // answer are ignored silently.
  if (answer.Result == 2) return Notice("此物品不可被查詢", 2000);
  if (answer.Result != net::MaterialAnswer::kAnswer) return;
  // Rows are emptied first so that a shorter list leaves no names from an earlier answer.
  for (TMaterialRow& row : MaterialRows) row = {};
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  for (size_t i = 0; i < answer.Values.size(); ++i) {
    // Narrowing to a byte keeps the numbers within 0..255, so a received result cannot be mistaken
    // for the -1 that means no answer.
    const auto value = static_cast<uint8_t>(answer.Values[i]);
    if (i == 0) ResultA = value;
    if (i == 1) ResultB = value;
    if (i < 2) continue;
    const TMaterialKind* kind = MaterialKind(value);
    // The values from index 2 on are material codes and land in rows from 1: index 2 fills row 1
    // and index 6 fills row 5. Row 0 stays unused, and the six-element array has room for seven
    // values at most.
    TMaterialRow& row = MaterialRows[i - 1];
    if (!kind) continue;
    row.Name = base::Big5Text(kind->NameUtf8);
    // Without a picture database the row gets -1, and Paint then draws the name alone.
    row.Picture = db ? db->GetPicIndex(std::to_string(kind->Picture)) : -1;
  }
}

void TReferToMaterial::Paint() {
  const player::TPlayer* p = CraftingPlayer();
  // Until the answer comes, the bag place must still hold the queried item, otherwise the slot is
  // emptied. After the answer this check stops, so the result stays readable even if the item is
  // moved or used. It precedes the base paint so that a stale item is not drawn once more.
  if (p && QueryItemId != 0 && ResultA == -1 && QuerySlot >= 1 && QuerySlot <= items::kBagSlots &&
      p->Bag[QuerySlot].ItemId != QueryItemId)
    Clear();
  widgets::TQo_Form::Paint();
  if (!Visible) return;
  const TPoint at = GetScreenPos();
  media::TextWriter.TextOut(at.X + 69, at.Y + 60, 0, kBlue, 0, 160, 16, QueryItemName, nullptr, 0, 0);
  if (ResultA != -1) DrawDigits(at.X + 126, at.Y + 86, ResultA);
  if (ResultB != -1) DrawDigits(at.X + 126, at.Y + 110, ResultB);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  for (int32_t i = 1; i <= 5; ++i) {
    const TMaterialRow& row = MaterialRows[static_cast<size_t>(i)];
    // The first row without a name ends the list, so unused rows draw nothing.
    if (row.Name.empty()) break;
    // Row 1 has its picture at 137 and its name at 146 below the window's top.
    if (db && row.Picture >= 0) db->Draw(row.Picture, at.X + 71, at.Y + 103 + 34 * i, 1, 0);
    media::TextWriter.TextOut(at.X + 115, at.Y + 113 + 33 * i, 0, kBlue, 0, 160, 16, row.Name, nullptr, 0, 0);
  }
}

// The picture is a column of ten equal digits with 0 on top, so a digit is cut out by its height.
// With a height of 12, digit 7 is the strip from 84 to 96. For 25, the 2 is drawn at x and the 5
// one digit width further right. The value must not be negative, since a minus sign has no strip;
// Paint skips -1 before calling.
void TReferToMaterial::DrawDigits(int32_t x, int32_t y, int32_t value) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || DigitsPic < 0) return;
  const int32_t w = db->GetPicWidth(DigitsPic), h = db->GetPicHeight(DigitsPic) / 10;
  const std::string digits = std::to_string(value);
  for (size_t n = 0; n < digits.size(); ++n) {
    const int32_t d = digits[n] - '0';
    db->DrawClipped(DigitsPic, x + static_cast<int32_t>(n) * w, y, {0, d * h, w, d * h + h}, 1, 0);
  }
}

void RegisterMaterialQueryHandlers(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 166, [](const net::BodyReader& body) {
    // The window is fetched on arrival, so an answer that finds none is discarded.
    if (TReferToMaterial* form = MaterialQueryForm()) form->RevQueryResult(body);
  });
}

}  // namespace crafting
