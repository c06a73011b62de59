#include "demo/demo_inn.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "base/big5_text.h"
#include "mkdata/sample_inn.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/housing/inn_messages.h"
#include "net/messages/partners/partner_list_messages.h"
#include "net/messages/simple_records.h"
#include "testkit/inn_bodies.h"

namespace testkit {
namespace {

std::string Pair(uint8_t sub, uint8_t first, uint8_t second) { return net::InnPair{sub, first, second}.Encode(); }

// The partner in each inn slot and each of the role's rows, by NPC id (0
// none): the fox lodged in slot 1, the role's two partners in rows 1 and 2.
struct InnState {
  std::array<uint16_t, 11> Lodged{0, mkdata::kLodgedFoxId};
  std::array<uint16_t, 11> Carried{0, mkdata::kDemoPartnerId, mkdata::kDemoPartner2Id};
  // The first free place, as the client's own rows are taken.
  static uint8_t FirstFree(const std::array<uint16_t, 11>& places) {
    for (uint8_t n = 1; n <= 10; ++n)
      if (places[n] == 0) return n;
    return 0;
  }
  static size_t FreeCount(const std::array<uint16_t, 11>& places) {
    return static_cast<size_t>(std::count(places.begin() + 1, places.end(), uint16_t{0}));
  }

  // Lodging: each chosen row copied into a free slot (31/3); then each
  // leaves the role (15/2), its row staying empty.
  std::vector<std::string> Lodge(std::string_view rows, uint32_t ownId) {
    std::vector<std::string> answer, leaving;
    for (const char r : rows) {
      const auto row = static_cast<uint8_t>(r);
      const uint8_t slot = FirstFree(Lodged);
      if (row < 1 || row > 10 || Carried[row] == 0 || slot == 0) continue;
      Lodged[slot] = std::exchange(Carried[row], uint16_t{0});
      answer.push_back(Pair(3, slot, row));
      leaving.push_back(net::IdByteBody{net::MsgPartner, 2, ownId, row}.Encode());
    }
    answer.insert(answer.end(), leaving.begin(), leaving.end());
    return answer;
  }

  // Taking back: the partner joins the role (15/1, into the first free row),
  // the slot's values are copied into that row (31/5) and the slot empties
  // (31/4).
  std::vector<std::string> TakeBack(std::string_view slots, uint32_t ownId) {
    std::vector<std::string> answer;
    for (const char s : slots) {
      const auto slot = static_cast<uint8_t>(s);
      const uint8_t row = FirstFree(Carried);
      if (slot < 1 || slot > 10 || Lodged[slot] == 0 || row == 0) continue;
      const uint16_t npc = std::exchange(Lodged[slot], uint16_t{0});
      Carried[row] = npc;
      net::PartnerJoinValues joined;
      joined.PartnerKind = 1;
      answer.push_back(joined.Encode(ownId, npc));
      answer.push_back(Pair(5, slot, row));
      answer.push_back(std::string{char(net::MsgInn), 4, char(slot)});
    }
    return answer;
  }
};

// The bytes of a body from `at`, at most `count` of them (fewer when it ends).
std::string Bytes(const std::string& body, size_t at, size_t count) {
  return at < body.size() ? body.substr(at, count) : std::string{};
}

}  // namespace

std::vector<std::string> DemoInnKeeperBodies() {
  LodgedPartnerSpec fox{.Slot = 1,
                        .NpcId = mkdata::kLodgedFoxId,
                        .Level = 4,
                        .Hp = 30,
                        .Sp = 12,
                        .Stats = {9, 10, 11, 8, 12},
                        .Friendliness = 50,
                        .Lives = 3,
                        .Name = base::Big5Text("白狐")};
  return {LodgedPartnersBody({fox}), std::string{char(net::MsgInn), 7}};
}

std::string DemoRestPriceBody() { return net::InnRestPrice{mkdata::kInnRestPrice}.Encode(); }

LoopbackScript& AnswerInn(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role) {
  auto inn = std::make_shared<InnState>();
  // The night mends the role whole; the status comes behind the rest, whose
  // hold keeps it until the role wakes.
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgInn), 1}), [role](const std::string&) {
    if (role->Gold < mkdata::kInnRestPrice) return std::vector<std::string>{net::InnAnswer{1}.Encode()};
    role->Gold -= mkdata::kInnRestPrice;
    role->Hp = role->MaxHp, role->Sp = role->MaxSp;
    return std::vector<std::string>{net::BodyWriter(net::MsgMoney, 4).I32(role->Gold).Take(),
                                    std::string{char(net::MsgInn), 10}, DemoOwnStatus(*role).Encode()};
  });
  script.AnswerWith(BodyPattern(net::MsgInn, 3), [inn, ownId](const std::string& body) {
    std::vector<std::string> answer = inn->Lodge(Bytes(body, 2, body.size() - 2), ownId);
    answer.push_back(std::string{char(net::MsgInn), 12});
    return answer;
  });
  script.AnswerWith(BodyPattern(net::MsgInn, 2), [inn, ownId](const std::string& body) {
    std::vector<std::string> answer = inn->TakeBack(Bytes(body, 2, body.size() - 2), ownId);
    answer.push_back(std::string{char(net::MsgInn), 12});
    return answer;
  });
  // Both at once: n rows to lodge, then m slots to take back. The side whose
  // places are free goes first, so that a swap frees the other side's.
  script.AnswerWith(BodyPattern(net::MsgInn, 4), [inn, ownId](const std::string& body) {
    const size_t n = body.size() > 2 ? static_cast<uint8_t>(body[2]) : 0;
    const std::string rows = Bytes(body, 3, n);
    const size_t at = 3 + rows.size();
    const size_t m = body.size() > at ? static_cast<uint8_t>(body[at]) : 0;
    const std::string slots = Bytes(body, at + 1, m);
    std::vector<std::string> answer;
    const auto add = [&answer](std::vector<std::string> part) {
      answer.insert(answer.end(), part.begin(), part.end());
    };
    if (InnState::FreeCount(inn->Carried) >= slots.size()) {
      add(inn->TakeBack(slots, ownId));
      add(inn->Lodge(rows, ownId));
    } else {
      add(inn->Lodge(rows, ownId));
      add(inn->TakeBack(slots, ownId));
    }
    answer.push_back(std::string{char(net::MsgInn), 12});
    return answer;
  });
  return script;
}

LoopbackScript& AnswerBlackboard(LoopbackScript& script, std::function<std::string()> roleName) {
  struct Cell {
    std::string Author, Message;
    double Posted = 0;
  };
  constexpr double kPosted = 46370.5;  // a day in the demo's spring
  auto board = std::make_shared<std::array<Cell, 6>>();
  (*board)[kDemoBoardGreetingCell] = {base::Big5Text("路人甲"), base::Big5Text("好漂亮的房子!"), kPosted};
  auto list = [board] {
    net::BlackboardRecords records;
    for (uint8_t c = 1; c <= 5; ++c)
      if (!(*board)[c].Author.empty())
        records.Records.push_back({c, (*board)[c].Author, (*board)[c].Message, (*board)[c].Posted});
    return records.Encode();
  };
  script.AnswerWith(BodyPattern(net::MsgBlackboard, 1),
                    [list](const std::string&) { return std::vector<std::string>{list()}; });
  script.AnswerWith(BodyPattern(net::MsgBlackboard, 2), [board, list, roleName](const std::string& body) {
    if (body.size() < 7) return std::vector<std::string>{};
    const uint8_t cell = static_cast<uint8_t>(body[6]);
    if (cell < 1 || cell > 5) return std::vector<std::string>{};
    if (!(*board)[cell].Author.empty()) return std::vector<std::string>{std::string{char(net::MsgBlackboard), 2, 1}};
    (*board)[cell] = {roleName(), body.substr(7), kPosted + 1};
    return std::vector<std::string>{list()};
  });
  script.AnswerWith(BodyPattern(net::MsgBlackboard, 3), [board, list](const std::string& body) {
    if (body.size() < 7) return std::vector<std::string>{};
    const uint8_t cell = static_cast<uint8_t>(body[6]);
    if (cell >= 1 && cell <= 5) (*board)[cell] = {};
    return std::vector<std::string>{list()};
  });
  return script;
}

}  // namespace testkit
