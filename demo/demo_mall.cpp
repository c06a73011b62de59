#include "demo/demo_mall.h"

#include <algorithm>
#include <optional>

#include "mkdata/sample_mall.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/items/bag_messages.h"
#include "testkit/side_window_rows.h"

namespace testkit {
namespace {

const MallRow* FindRow(uint16_t itemId, uint8_t category) {
  static const std::vector<MallRow> rows = DemoMallRows();
  const auto at = std::find_if(rows.begin(), rows.end(),
                               [&](const MallRow& r) { return r.ItemId == itemId && r.Category == category; });
  return at == rows.end() ? nullptr : &*at;
}

constexpr uint8_t kHouseGoodsCategory = 5;

enum class Currency { Points, Gold, Bonus };

int64_t Charged(int64_t price, int64_t quantity, int64_t percent) { return (price * quantity * percent + 50) / 100; }

// Each entry of a purchase body: (item, category, quantity).
struct Bought {
  uint16_t ItemId;
  uint8_t Category;
  uint8_t Quantity;
};

std::vector<Bought> Entries(const std::string& body) {
  std::vector<Bought> entries;
  const net::BodyReader reader{std::string_view(body)};
  const size_t count = body.size() >= 3 ? reader.U8(2) : 0;
  for (size_t i = 0; i < count && 3 + 5 * i + 5 <= body.size(); ++i) {
    const size_t at = 3 + 5 * i;
    entries.push_back({reader.U16(at), reader.U8(at + 2), reader.U8(at + 3)});
  }
  return entries;
}

// A gift request: the friend's id, then one entry of quantity 1.
struct Gift {
  uint16_t ItemId;
  uint8_t Category;
};

std::optional<Gift> GiftOf(const std::string& body) {
  constexpr size_t kEntryAt = 2 + 4 + 1;
  if (body.size() < kEntryAt + 5) return std::nullopt;
  const net::BodyReader reader{std::string_view(body)};
  return Gift{reader.U16(kEntryAt), reader.U8(kEntryAt + 2)};
}

// What `quantity` packs of the row cost in the currency, taken from what the
// role holds; nothing when the row is not sold so or the role cannot pay.
std::optional<int32_t> Pay(DemoRole& role, const MallRow* row, Currency currency, int32_t quantity) {
  const int32_t price = !row                          ? 0
                        : currency == Currency::Gold  ? row->GoldPrice
                        : currency == Currency::Bonus ? row->BonusPrice
                                                      : row->PointsPrice;
  int32_t& held = currency == Currency::Gold ? role.Gold : currency == Currency::Bonus ? role.Bonus : role.Points;
  const int32_t cost = static_cast<int32_t>(Charged(price, quantity, row ? row->Percent : 100));
  if (!row || price <= 0 || cost > held) return std::nullopt;
  held -= cost;
  return cost;
}

// The summary of a paid entry (75/3) and the balance the currency moved.
void PaidAnswers(const DemoRole& role, Currency currency, int32_t cost, uint16_t itemId, uint8_t units,
                 std::vector<std::string>& answers) {
  // No points left the account for the bonus: 35/14 tells what it took.
  answers.push_back(MallPurchaseDoneBody(role.Points, currency == Currency::Bonus ? 0 : cost, itemId, units));
  if (currency == Currency::Gold) answers.push_back(net::BodyWriter(net::MsgMoney, 4).I32(role.Gold).Take());
  if (currency == Currency::Bonus) answers.push_back(net::AccountValue{14, cost}.Encode());
}

}  // namespace

std::vector<MallRow> DemoMallRows() {
  using namespace mkdata;
  return {
      {.ItemId = kMallHatId,
       .Pack = 1,
       .PointsPrice = 120,
       .Percent = 100,
       .Featured = 1,
       .Category = 1,
       .BonusPrice = 60,
       .Tag = 1},
      {.ItemId = kMallCoatId, .Pack = 1, .PointsPrice = 200, .Percent = 50, .Category = 1, .GoldPrice = 300, .Tag = 2},
      {.ItemId = kMallPillId,
       .Pack = 5,
       .PointsPrice = 15,
       .Percent = 35,
       .Featured = 2,
       .Category = 2,
       .BonusPrice = 15,
       .Tag = 3},
      {.ItemId = kMallScrollId,
       .Pack = 1,
       .PointsPrice = 250,
       .Percent = 100,
       .Category = 3,
       .GoldPrice = 99,
       .Tag = 4},
      {.ItemId = kMallPackageId,
       .Pack = 1,
       .PointsPrice = 80,
       .Percent = 100,
       .Category = 4,
       .BonusPrice = 40,
       .Tag = 5},
      {.ItemId = kMallChairId, .Pack = 1, .PointsPrice = 500, .Percent = 100, .Category = 5, .Tag = 6},
      {.ItemId = kMallGoldCharmId, .Pack = 1, .Percent = 100, .Category = 2, .GoldPrice = 150, .Tag = 7},
  };
}

std::string DemoMallCatalogueBody() { return MallCatalogueBody(1, DemoMallRows()); }

std::vector<std::pair<uint16_t, uint8_t>> DemoMallPackageContents() {
  return {{mkdata::kMallPillId, 5}, {mkdata::kMallScrollId, 1}, {mkdata::kDemoPotionId, 10}};
}

LoopbackScript& AnswerMallRequests(LoopbackScript& script, DemoRoleMemory role) {
  // The balances a scene entry cleared: the points and the bonus.
  script.AnswerWith(BodyPattern(net::MsgPoints, 1), [role](const std::string&) {
    return std::vector<std::string>{net::AccountPoints{4, role->Points, 0, 0}.Encode(),
                                    net::AccountValue{12, role->Bonus}.Encode()};
  });
  // A purchase: every entry succeeds (75/4), then the summary (75/3); gold
  // coins also move the carried gold. An entry the currency cannot pay for
  // fails.
  const auto answer = [role](const std::string& body, Currency currency) {
    std::vector<std::string> answers;
    for (const Bought& b : Entries(body)) {
      const MallRow* row = FindRow(b.ItemId, b.Category);
      const std::optional<int32_t> cost = Pay(*role, row, currency, b.Quantity);
      if (!cost) {
        answers.push_back(MallEntryResultBody(b.ItemId, b.Category, b.Quantity, 0));
        continue;
      }
      answers.push_back(MallEntryResultBody(b.ItemId, b.Category, b.Quantity, 1));
      const auto units = static_cast<uint8_t>(std::min(b.Quantity * row->Pack, 255));
      PaidAnswers(*role, currency, *cost, b.ItemId, units, answers);
      // The goods come into the bag; furniture (the house goods' category)
      // waits in the tent's store instead.
      if (b.Category != kHouseGoodsCategory) {
        answers.push_back(net::BagItemGained{{0, b.ItemId, units, {}}}.Encode());
        role->Bag.Gain(b.ItemId, units);
      }
    }
    return answers;
  };
  // A gift: one pack paid as a purchase is, its goods going to the friend
  // rather than into the bag; it is in no cart, so a refusal is the entry's
  // failure alone.
  const auto gift = [role](const std::string& body, Currency currency) {
    std::vector<std::string> answers;
    const std::optional<Gift> g = GiftOf(body);
    if (!g) return answers;
    const MallRow* row = FindRow(g->ItemId, g->Category);
    const std::optional<int32_t> cost = Pay(*role, row, currency, 1);
    if (!cost) {
      answers.push_back(MallEntryResultBody(g->ItemId, g->Category, 1, 0));
      return answers;
    }
    PaidAnswers(*role, currency, *cost, g->ItemId, row->Pack, answers);
    return answers;
  };
  // Each currency's purchase and gift requests, by sub-code.
  struct TRequests {
    uint8_t Buy, Give;
    Currency Paid;
  };
  for (const TRequests r :
       {TRequests{1, 7, Currency::Points}, TRequests{5, 8, Currency::Gold}, TRequests{6, 9, Currency::Bonus}}) {
    script.AnswerWith(BodyPattern(net::MsgMall, r.Buy),
                      [answer, r](const std::string& body) { return answer(body, r.Paid); });
    script.AnswerWith(BodyPattern(net::MsgMall, r.Give),
                      [gift, r](const std::string& body) { return gift(body, r.Paid); });
  }
  // The line-up's heal-all (88/21) takes one bonus and fills the role's HP
  // and SP (86/16); without a bonus it is refused (86/17).
  script.AnswerWith(BodyPattern(net::MsgActivity, 21), [role](const std::string&) {
    if (role->Bonus < kDemoHealAllBonus) return std::vector<std::string>{LineupSignalBody(17)};
    role->Bonus -= kDemoHealAllBonus;
    role->Hp = role->MaxHp, role->Sp = role->MaxSp;
    return std::vector<std::string>{net::AccountValue{14, kDemoHealAllBonus}.Encode(), DemoOwnStatus(*role).Encode(),
                                    LineupSignalBody(16)};
  });
  script.Answer(BodyPattern(net::MsgMall, 10).Size(4), {MallPackageBody(DemoMallPackageContents())});
  return script;
}

}  // namespace testkit
