#include "demo/login_scripts.h"

#include "actors/messages/player_cache.h"
#include "demo/demo_arcade.h"
#include "demo/demo_bag_tools.h"
#include "demo/demo_crafting.h"
#include "demo/demo_house.h"
#include "demo/demo_house_goods.h"
#include "demo/demo_inn.h"
#include "demo/demo_item_tools.h"

#include "testkit/ranking_bodies.h"
#include "testkit/side_window_rows.h"

#include "demo/demo_ability_points.h"
#include "demo/demo_activity.h"
#include "demo/demo_auto_fight.h"
#include "demo/demo_boards.h"
#include "demo/demo_cabins.h"
#include "demo/demo_city.h"
#include "demo/demo_community_window.h"
#include "demo/demo_counter.h"
#include "demo/demo_crowd.h"
#include "demo/demo_dig.h"
#include "demo/demo_doors.h"
#include "demo/demo_fight.h"
#include "demo/demo_fishing.h"
#include "demo/demo_game_hall.h"
#include "demo/demo_letters.h"
#include "demo/demo_mall.h"
#include "demo/demo_minigames.h"
#include "demo/demo_navigation.h"
#include "demo/demo_partner_trade.h"
#include "demo/demo_server_games.h"
#include "demo/demo_service_row.h"
#include "demo/demo_shops.h"
#include "demo/demo_skill_lessons.h"
#include "demo/demo_system.h"
#include "demo/demo_table_games.h"
#include "demo/demo_talk.h"
#include "demo/demo_town_hall.h"
#include "demo/demo_town_services.h"
#include "demo/demo_trade.h"
#include "demo/demo_walk.h"
#include "demo/demo_wedding.h"
#include "demo/world_village_bodies.h"

#include <algorithm>
#include <array>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "testkit/fight_tables.h"

#include "base/big5_text.h"
#include "demo/gm_bodies.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_films.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_motions.h"
#include "mkdata/sample_shops.h"
#include "mkdata/sample_skill_trees.h"
#include "mkdata/sample_star_books.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_field_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/crafting_messages.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/messages/missions/siege_messages.h"
#include "net/messages/partners/partner_list_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/mark_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/player/timed_effect_messages.h"
#include "net/messages/road/login_messages.h"
#include "net/messages/road/login_notice_messages.h"
#include "net/messages/road/role_messages.h"
#include "net/messages/road/small_group_messages.h"
#include "net/messages/scene/move_messages.h"
#include "net/messages/simple_records.h"
#include "net/messages/trade/mall_messages.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/purse_messages.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "platform/system/clock.h"
#include "testkit/skill_tree_rows.h"

namespace testkit {

namespace {

constexpr uint8_t kMaleBody = 3, kFemaleBody = 4;
// Every look-pattern digit at its default.
constexpr auto kDefaultLookCode = static_cast<int32_t>(actors::kEmptyLookNo);
// The place in the first scene where a role appears.
constexpr uint16_t kEntryX = kDemoEntryX, kEntryY = kDemoEntryY;
constexpr const char* kDemoNewRoleUtf8 = "新角色";
// A name longer than the own record keeps is cut there.
constexpr size_t kNameBytes = 17;

net::RoleRecord Role(uint8_t slot, const char* utf8Name, uint8_t bodyKind, uint8_t style, uint8_t level) {
  net::RoleRecord role;
  role.Slot = slot;
  role.Name = base::Big5Text(utf8Name);
  role.Level = level;
  role.Element = 3;
  role.MaxHp = 120 + 10 * level;
  role.Hp = role.MaxHp - 15;
  role.MaxSp = 80 + 5 * level;
  role.Sp = role.MaxSp;
  role.Experience = 350;
  role.Money = 1200;
  role.BodyKind = bodyKind;
  role.LookBytes = {0, style, 0};
  role.LookPattern1 = kDefaultLookCode;
  role.LookPattern2 = kDefaultLookCode;
  role.ExpClass = 40;
  role.Rank = 1;
  role.Merit = 10;
  return role;
}

// A dropped item lands this far from where the role stands.
constexpr int32_t kDropDx = 30, kDropDy = 30;
// Items dropped together lie apart, each a picture's width from the next:
// in rows of seven across the role, below it, then above, then below again,
// within the reach of a pick-up.
constexpr int32_t kDropRow = 7, kDropStep = 36;
TPoint DropPoint(TPoint role, int i) {
  const int row = i / kDropRow, side = row % 2 == 0 ? 1 : -1;
  const int32_t x = role.X + (i % kDropRow - kDropRow / 2) * kDropStep;
  const int32_t y = role.Y + kDropDy + side * ((row + 1) / 2) * kDropStep;
  return {std::clamp(x, 0, 0xFFFF), std::clamp(y, 0, 0xFFFF)};
}

}  // namespace

LoginAccount DemoAccount() { return {"VZ1001", "demo1234", false, 1001}; }
LoginAccount DemoFreeFormAccount() { return {"GUEST01", "demo1234", true, 1002}; }

std::string ConnectAnswerBody(bool freeForm) {
  const uint16_t kind = freeForm ? kFreeFormServerKind : kPrefixServerKind;
  return net::EncodeLoginGate({kind, 1, base::Big5Text("本機測試伺服器")});
}

std::string LoginBody(const LoginAccount& account, uint8_t key, uint32_t itemTableSize) {
  net::LoginRequest request;
  request.Sub = account.FreeForm ? 4 : 1;
  if (account.FreeForm) {
    request.AccountText = account.Account;
  } else {
    request.Prefix = account.Account.substr(0, 2);
    request.AccountNo = net::AccountNumberOf(account.Account);
  }
  request.Password = account.Password;
  if (itemTableSize != 0) {
    request.Key = key;
    request.Proof = net::LoginProof(itemTableSize, key);
  }
  return request.Encode();
}

std::vector<net::RoleRecord> DemoRoles() { return {Role(1, "晨風", kMaleBody, 1, kDemoLevel)}; }

net::RoleRecord SecondRole(uint8_t slot) { return Role(slot, "月影", kFemaleBody, 2, 8); }

DemoRole DefaultDemoRole() {
  DemoRole role;
  role.Name = base::Big5Text(kDemoNewRoleUtf8);
  role.Made.BodyKind = kMaleBody;
  role.Made.LookCode1 = kDefaultLookCode;
  role.Made.LookCode2 = kDefaultLookCode;
  role.Made.Element = 3;               // fire
  role.Made.Points = {3, 2, 4, 0, 1};  // STR 11, CON 10, INT 12, WIS 8, AGI 9
  role.Made.Personality = 1;
  role.Hp = 180;
  role.Place = {kEntryX, kEntryY};
  return role;
}

DemoPartnerSets DemoPartnerWornEntry() {
  DemoPartnerSets sets{};
  for (uint8_t row = 1; row <= 2; ++row)
    for (size_t k = 0; k < std::size(mkdata::kPartnerClassItems); ++k) {
      const uint8_t slot = mkdata::kPartnerClassItemKinds[k];
      sets[row][slot] = {slot, mkdata::kPartnerClassItems[k], 1, {}};
    }
  return sets;
}

DemoBag DemoBankEntry() {
  DemoBag bank = DemoBag::Empty();
  bank.Put(1, mkdata::kDemoPotionId, kDemoBankPotions);
  bank.Put(2, mkdata::kDemoSwordId, 1);
  return bank;
}

DemoRoleMemory NewDemoRoleMemory() { return std::make_shared<DemoRole>(DefaultDemoRole()); }

LoopbackScript& KeepCreatedRole(LoopbackScript& script, const DemoRoleMemory& role) {
  // The demo accepts every name it is asked about, so the last one asked is the role's.
  script.AnswerWith(BodyPattern(net::MsgCreateRole, 2), [role](const std::string& body) {
    if (body.size() > 2) role->Name = body.substr(2, kNameBytes);
    return std::vector<std::string>{};
  });
  // 9/1 and 9/3 carry the same values; only the passwords after them differ.
  for (uint8_t sub : {1, 3}) {
    script.AnswerWith(BodyPattern(net::MsgCreateRole, sub), [role](const std::string& body) {
      try {
        role->Made = net::CreateRoleRequest::Decode(net::BodyReader(body)).Values;
      } catch (const std::exception&) {
        // A body cut short leaves the role as it was.
      }
      return std::vector<std::string>{};
    });
  }
  return script;
}

net::OwnSceneRecord DemoOwnRecord(const LoginAccount& account, const DemoRole& role) {
  net::OwnSceneRecord own = DemoOwnRecord(account, role.Name, role.Made.BodyKind);
  own.LookB = role.Made.LookB;
  own.LookC = static_cast<uint8_t>(role.Made.LookC & 0xFF);
  own.LookCode1 = role.Made.LookCode1;
  own.LookCode2 = role.Made.LookCode2;
  return own;
}

net::OwnSceneRecord DemoOwnRecord(const LoginAccount& account, const std::string& name, uint8_t bodyKind) {
  net::OwnSceneRecord own;
  own.Id = static_cast<uint32_t>(account.AccountNo);
  own.BodyKind = bodyKind;
  own.Scene = mkdata::kFirstSceneId;
  own.X = kEntryX;
  own.Y = kEntryY;
  own.LookCode1 = kDefaultLookCode;
  own.LookCode2 = kDefaultLookCode;
  own.Equipment = {mkdata::kDemoCoatId};
  own.Name = name;
  // The community window's own profile: its text, blood type 1 and the
  // birthday 1995-06-21.
  own.Profile = base::Big5Text("喜歡冒險");
  own.Settings = {1, 95, 6, 21};
  return own;
}

namespace {

// The group-3 person record of another player in the first scene.
std::string OtherPlayerBody(uint32_t id, uint8_t body, uint8_t level, uint16_t x, uint16_t y, const char* nameUtf8) {
  net::BodyWriter w(net::MsgSceneEnter);
  w.U32(id).U8(body).U8(0).U8(level);  // body kind, attribute 24, level
  w.U16(mkdata::kFirstSceneId).U16(x).U16(y);
  w.U8(0).U8(0).U8(2).U32(kDefaultLookCode).U32(kDefaultLookCode);  // looks
  w.U8(1).U16(mkdata::kDemoCoatId).U8(0);                           // the coat, no extra equipment
  w.U16(0).U8(0).U8(0).U8(1).U8(0).U8(0);  // contest score and rank, state, wins + 1, rebirths, record byte
  w.LenText(base::Big5Text(nameUtf8)).LenText("");
  w.U32(0).U32(0).U8(0);  // pet and ridden pet looks, the dispatcher's byte
  return w.Take();
}

}  // namespace

std::string DemoSecondPlayerBody() {
  return OtherPlayerBody(kDemoSecondPlayerId, kDemoSecondPlayerBody, kDemoSecondPlayerLevel, kDemoSecondPlayerX,
                         kDemoSecondPlayerY, kDemoSecondPlayerNameUtf8);
}

std::string DemoFriendListBody() {
  net::FriendList list;
  const net::FriendRecord second{.Id = kDemoSecondPlayerId,
                                 .Name = base::Big5Text(kDemoSecondPlayerNameUtf8),
                                 .Values = {kDemoSecondPlayerLevel, 1, 0, 2, kDemoSecondPlayerBody, 0},
                                 .Look = kDefaultLookCode,
                                 .Look2 = kDefaultLookCode};
  const net::FriendRecord away{.Id = kDemoOfflineFriendId,
                               .Name = base::Big5Text("清風"),
                               .Values = {12, 2, 0, 1, kMaleBody, 0},
                               .Look = kDefaultLookCode,
                               .Look2 = kDefaultLookCode};
  list.Friends = {second, away};
  return list.Encode();
}

LoopbackScript& AnswerCommunityRequests(LoopbackScript& script, uint32_t ownId, std::shared_ptr<bool> teamAsked) {
  const std::string list = DemoFriendListBody();
  const net::FriendRecord second = net::FriendList::Decode(net::BodyReader(list)).Friends[0];
  script.Answer(BodyPattern(net::MsgFriend, 2).Size(6), {net::FriendEntry{11, second}.Encode()});
  // A letter naming the second player among its addressees (14/1: their
  // count, the ids, then the text) is answered with hers, dated now.
  script.AnswerWith(BodyPattern(net::MsgFriend, 1), [](const std::string& body) {
    const net::BodyReader letter(body);
    if (letter.Size() < 3) return std::vector<std::string>{};
    const uint8_t count = letter.U8(2);
    for (size_t i = 0; i < count; ++i)
      if (letter.U32(3 + 4 * i) == kDemoSecondPlayerId)
        return std::vector<std::string>{
            net::MailLetter{kDemoSecondPlayerId, platform::GetClock().Now(), base::Big5Text(kDemoLetterAnswerUtf8)}
                .Encode()};
    return std::vector<std::string>{};
  });
  // A friend deleted (14/4) is told gone the same way.
  for (const uint32_t friendId : {kDemoSecondPlayerId, kDemoOfflineFriendId})
    script.Answer(BodyPattern::Exact(net::BodyWriter(net::MsgFriend, 4).U32(friendId).Take()),
                  {net::BodyWriter(net::MsgFriend, 4).U32(friendId).Take()});
  // The team the request makes: the role leads, the second player follows.
  // Leaving (13/4, the role's own) disbands it, and so does sending the
  // second player away (13/9): either way the team ends with 13/4 of the
  // one who goes. The team's leader is kept, 0 while there is none.
  auto leader = std::make_shared<uint32_t>(0);
  script.AnswerWith(
      BodyPattern(net::MsgTeam, 1).U32(2, kDemoSecondPlayerId).Size(6), [ownId, leader](const std::string&) {
        *leader = ownId;
        return std::vector<std::string>{net::TeamAnswer{3, 1, kDemoSecondPlayerId}.Encode(),
                                        net::BodyWriter(net::MsgTeam, 5).U32(ownId).U32(kDemoSecondPlayerId).Take()};
      });
  // The answer to the second player's question, once per question: accepted,
  // the role joins his team; refused or left unanswered, it only closes.
  const auto answered = [ownId, leader, teamAsked](const std::string& body) {
    if (!teamAsked || !std::exchange(*teamAsked, false) || body[2] != 1 || *leader != 0)
      return std::vector<std::string>{};
    *leader = kDemoSecondPlayerId;
    return std::vector<std::string>{net::BodyWriter(net::MsgTeam, 5).U32(kDemoSecondPlayerId).U32(ownId).Take()};
  };
  script.AnswerWith(BodyPattern(net::MsgTeam, 3).U32(3, kDemoSecondPlayerId).Size(7), answered);
  script.AnswerWith(BodyPattern(net::MsgTeam, 4).Size(6), [ownId, leader](const std::string&) {
    if (std::exchange(*leader, 0) == 0) return std::vector<std::string>{};
    return std::vector<std::string>{net::IdBody{net::MsgTeam, 4, ownId}.Encode()};
  });
  return script.AnswerWith(
      BodyPattern(net::MsgTeam, 9).U32(2, kDemoSecondPlayerId).Size(6), [ownId, leader](const std::string&) {
        if (*leader != ownId) return std::vector<std::string>{};
        *leader = 0;
        return std::vector<std::string>{net::IdBody{net::MsgTeam, 4, kDemoSecondPlayerId}.Encode()};
      });
}

std::string DemoTeamMateBody() {
  return OtherPlayerBody(kDemoTeamMateId, kMaleBody, kDemoTeamMateLevel, kDemoTeamMateX, kDemoTeamMateY, "星河");
}

std::vector<std::string> DemoBusyAllyBodies() {
  constexpr const char* kNamesUtf8[] = {"青松", "白雲", "紅葉", "藍海"};
  std::vector<std::string> bodies;
  for (size_t k = 0; k < kDemoBusyAllyPlayers; ++k) {
    const auto x = static_cast<uint16_t>(kEntryX - 120 + 60 * static_cast<int>(k)), y = uint16_t{kEntryY + 120};
    bodies.push_back(OtherPlayerBody(kDemoBusyAllyFirstId + static_cast<uint32_t>(k),
                                     k % 2 == 0 ? kMaleBody : kFemaleBody, DemoBusyAllyLevel(k), x, y, kNamesUtf8[k]));
  }
  return bodies;
}

std::string StatusRecords(const std::vector<std::pair<uint16_t, uint8_t>>& records) {
  net::ServerLoad load;
  for (const auto& [number, state] : records) load.Records.push_back({number, state});
  return load.Encode().substr(1);  // the status port carries no group byte
}

BodyPattern GreetingPattern() { return BodyPattern::Exact(std::string(1, '\0')); }

BodyPattern LoginPattern(const LoginAccount& account) {
  std::string head = LoginBody(account);
  head.resize(head.size() - 2);  // the report length and key are the client's own
  return BodyPattern(net::MsgLogin).Bytes(0, std::move(head));
}

BodyPattern EnterPattern(uint8_t slot) { return BodyPattern(net::MsgLogin, 2).U8(2, slot).Size(3); }

LoopbackScript& Greet(LoopbackScript& script, bool freeForm) {
  return script.Expect(GreetingPattern()).Send(ConnectAnswerBody(freeForm));
}

LoopbackScript& AcceptLogin(LoopbackScript& script, const LoginAccount& account,
                            const std::vector<net::RoleRecord>& roles) {
  return script.Expect(LoginPattern(account))
      .SendFrames({net::AccountNumber{2, account.AccountNo}.Encode(), net::RoleList{roles, false}.Encode()});
}

LoopbackScript& RefuseLogin(LoopbackScript& script, const LoginAccount& account, uint8_t sub) {
  const std::string refusal{static_cast<char>(net::MsgLoginNotice), static_cast<char>(sub)};
  return script.Expect(LoginPattern(account)).Send(refusal);
}

LoopbackScript& EnterSlot(LoopbackScript& script, uint8_t slot, const net::OwnSceneRecord& own) {
  return script.Expect(EnterPattern(slot)).Send(own.Encode());
}

namespace {

// The server's opening of the creation pages for the path's choices.
std::string CreationStartBody(const CreationPath& path) {
  net::CreationStart start;
  start.NoPassword = path.NoRolePassword;
  start.SecondValue = path.UseAccountPassword ? 1 : 0;
  return start.Encode();
}

}  // namespace

LoopbackScript& CreateRole(LoopbackScript& script, const CreationPath& path) {
  script.Expect(EnterPattern(path.Slot)).Send(CreationStartBody(path));
  for (uint8_t answer : path.NameAnswers)
    script.Expect(BodyPattern(net::MsgCreateRole, 2)).Send(net::RoleNameAnswer{answer}.Encode());
  return script.Expect(path.Creation);
}

namespace {

// The login refusal a server gives a password that is not the account's.
constexpr uint8_t kWrongPasswordRefusal = 6;

// A login that is not the demo account's (a mistyped password or account) is
// refused as a server refuses it, at the first login or one from the role
// list: the login window comes back for another try instead of the
// conversation going off the demo's path.
LoopbackScript& RefuseOtherLogins(LoopbackScript& script, const LoginAccount& account) {
  for (uint8_t sub : {1, 4}) {
    script.AnswerWith(BodyPattern(net::MsgLogin, sub), [account](const std::string& body) {
      if (LoginPattern(account).Mismatch(body).empty()) return std::vector<std::string>{};
      return std::vector<std::string>{
          {static_cast<char>(net::MsgLoginNotice), static_cast<char>(kWrongPasswordRefusal)}};
    });
  }
  return script;
}

// The account's own login, past the refused ones.
LoopbackScript& AwaitDemoLogin(LoopbackScript& script, const LoginAccount& account) {
  return script.Await(LoginPattern(account));
}

LoopbackScript& AcceptDemoLogin(LoopbackScript& script, const LoginAccount& account) {
  return AwaitDemoLogin(script, account)
      .SendFrames({net::AccountNumber{2, account.AccountNo}.Encode(), net::RoleList{DemoRoles(), false}.Encode()});
}

// The role list offers the listed role and an empty slot: the player may enter
// the one or make a role in the other, and the demo follows either.
class DemoRoleChoiceTalk final : public LoopbackTalk {
 public:
  DemoRoleChoiceTalk(DemoRoleMemory role, LoginAccount account, CreationPath path)
      : role_(std::move(role)), account_(std::move(account)), path_(std::move(path)) {}

  Reply Hear(const std::vector<std::string>& frames, uint32_t) override {
    Reply reply;
    for (const std::string& body : frames) {
      if (reply.Over) break;
      if (!creating_) {
        HearChoice(body, reply);
      } else {
        HearCreation(body, reply);
      }
    }
    return reply;
  }

 private:
  void HearChoice(const std::string& body, Reply& reply) {
    if (LoginPattern(account_).Mismatch(body).empty()) {
      // Back on the role list and logged in again: the list as it stands.
      reply.Bodies.push_back(net::AccountNumber{2, account_.AccountNo}.Encode());
      reply.Bodies.push_back(net::RoleList{ListedRoles(), false}.Encode());
    } else if (BodyPattern(net::MsgAccount, 2).Mismatch(body).empty()) {
      HearDeletion(body, reply);
    } else if (EnterPattern(kListedSlot).Mismatch(body).empty() && !listedDeleted_) {
      const net::RoleRecord listed = DemoRoles().front();
      role_->Name = listed.Name;
      role_->Made.BodyKind = listed.BodyKind;
      role_->Made.LookB = listed.LookBytes[1];
      EnterWorld(reply);
    } else if (EnterPattern(path_.Slot).Mismatch(body).empty() ||
               (listedDeleted_ && EnterPattern(kListedSlot).Mismatch(body).empty())) {
      reply.Bodies.push_back(CreationStartBody(path_));
      creating_ = true;
    }
  }

  // The listed role is deleted for the rest of the connection when the
  // account's password is typed (the demo role has no password of its own);
  // its slot then makes a new role.
  void HearDeletion(const std::string& body, Reply& reply) {
    net::RoleDeletionAnswer answer;
    try {
      const net::RoleDeletion asked = net::RoleDeletion::Decode(net::BodyReader(body));
      if (asked.Password != account_.Password) {
        answer.Result = kDeletionPasswordWrong;
      } else if (asked.Slot == kListedSlot && !listedDeleted_) {
        listedDeleted_ = true;
        answer = {kRoleDeleted, kListedSlot};
      } else {
        answer.Result = kDeletionFailed;
      }
    } catch (const std::exception&) {
      answer.Result = kDeletionFailed;
    }
    reply.Bodies.push_back(answer.Encode());
  }

  std::vector<net::RoleRecord> ListedRoles() const {
    return listedDeleted_ ? std::vector<net::RoleRecord>{} : DemoRoles();
  }

  void HearCreation(const std::string& body, Reply& reply) {
    if (BodyPattern(net::MsgLogin, 3).Mismatch(body).empty()) {
      // Previous on the first page: the player is back on the role list.
      creating_ = false;
    } else if (BodyPattern(net::MsgCreateRole, 2).Mismatch(body).empty()) {
      const uint8_t answer = nameAnswers_ < path_.NameAnswers.size() ? path_.NameAnswers[nameAnswers_++] : 0;
      reply.Bodies.push_back(net::RoleNameAnswer{answer}.Encode());
    } else if (path_.Creation.Mismatch(body).empty()) {
      // The new role enters the first scene at once, as it was made.
      EnterWorld(reply);
    }
  }

  void EnterWorld(Reply& reply) {
    reply.Bodies.push_back(DemoOwnRecord(account_, *role_).Encode());
    reply.Over = true;
  }

  static constexpr uint8_t kListedSlot = 1;
  static constexpr uint8_t kRoleDeleted = 1, kDeletionPasswordWrong = 2, kDeletionFailed = 4;
  DemoRoleMemory role_;
  LoginAccount account_;
  CreationPath path_;
  bool creating_ = false;
  bool listedDeleted_ = false;
  size_t nameAnswers_ = 0;
};

}  // namespace

LoopbackScript& OfferTestAccount(LoopbackScript& script, const std::string& name, const std::string& password,
                                 int32_t accountNo) {
  return script.Send(net::LoginText{100, name}.Encode())
      .Expect(BodyPattern::Exact(net::LoginText{101, password}.Encode()))
      .Send(net::AccountNumber{101, accountNo}.Encode())
      .Expect(EnterPattern(1));
}

LoopbackScript& PhoneLock(LoopbackScript& script, uint8_t state) { return script.Send(net::PhoneLock{state}.Encode()); }

net::FightStart DemoFightStart(uint32_t ownId) {
  net::FightStart start;
  start.Variant = 1;
  start.Kind = 1;
  const auto fighter = [](uint8_t kind, uint32_t id, uint32_t owner, uint8_t col, uint8_t row, uint8_t side,
                          uint8_t level) {
    net::FighterRecord r;
    r.Setup = 1;
    r.Kind = kind;
    r.Id = id;
    r.Value32 = owner;
    r.Column = col;
    r.Row = row;
    const uint16_t hp = kind == 2 ? 180 : id == mkdata::kDemoBigMonsterId ? 100 : 120;
    r.Attributes = {uint8_t(hp & 0xFF), uint8_t(hp >> 8), 80, 0, uint8_t(hp & 0xFF), uint8_t(hp >> 8), 60, 0, level};
    r.Attributes[12] = side;
    return r;
  };
  // The monsters have no level elsewhere in the demo.
  constexpr uint8_t kMonsterLevel = 5;
  start.Fighters = {fighter(2, ownId, 0, 5, 40, 1, kDemoLevel),
                    fighter(4, mkdata::kDemoPartnerId, ownId, 5, 44, 1, kDemoPartnerLevel),
                    fighter(6, mkdata::kDemoMonsterId, 0, 9, 30, 2, kMonsterLevel),
                    fighter(6, mkdata::kDemoBigMonsterId, 0, 10, 36, 2, kMonsterLevel)};
  return start;
}

net::FightStart DemoTeamFightStart(uint32_t ownId) {
  net::FightStart start = DemoFightStart(ownId);
  net::FighterRecord second = start.Fighters[0], mate = start.Fighters[0], pet = start.Fighters[1];
  second.Id = kDemoSecondPlayerId;
  second.Column = 3, second.Row = 42;
  second.Attributes[8] = kDemoSecondPlayerLevel;
  mate.Id = kDemoTeamMateId;
  mate.Attributes[8] = kDemoTeamMateLevel;
  mate.Column = 3, mate.Row = 46;
  // Hurt and tired: 90 of 180 HP, 20 of 80 SP.
  mate.Attributes[4] = 90, mate.Attributes[5] = 0, mate.Attributes[6] = 20;
  pet.Id = mkdata::kDemoCoursePartnerId;
  pet.Value32 = kDemoTeamMateId;
  pet.Column = 3, pet.Row = 50;
  pet.Attributes[4] = 30, pet.Attributes[5] = 0;
  start.Fighters.insert(start.Fighters.begin() + 2, {second, mate, pet});
  return start;
}

std::vector<std::string> DemoConditionBodies() {
  net::JudgeConditions plain;
  plain.Form = net::JudgeConditions::kPlain;
  net::JudgeConditions::Record win, lose;
  win.Kind = 2, win.SubKind = 1;    // "敵全滅"
  lose.Kind = 3, lose.SubKind = 1;  // "我全滅或玩家陣亡"
  plain.Records = {win, lose};
  plain.Count = 2;
  net::JudgeConditions notices;
  notices.Form = net::JudgeConditions::kNotices;
  notices.NoticesOn = 1;
  return {plain.Encode(), notices.Encode()};
}

std::string DemoFightTurnBody() { return net::BodyWriter(net::MsgFightEvent, 13).U8(1).Take(); }

std::string DemoFightStructuresBody() {
  net::FighterList list;
  for (const FightStructure& s : DemoFightStructures()) {
    net::BodyWriter r(0, 0);
    r.U8(s.Slot).U32(static_cast<uint32_t>(s.Element)).U16(0).U32(static_cast<uint32_t>(s.Col));
    r.U32(static_cast<uint32_t>(s.Row)).U8(s.Value).U8(s.Side).U16(s.Max).U16(s.Kind);
    const std::string bytes = r.Take().substr(2);
    std::array<uint8_t, net::FighterList::kRecordSize> record{};
    std::copy(bytes.begin(), bytes.end(), record.begin());
    list.Entries.push_back(record);
  }
  list.Count = static_cast<uint8_t>(list.Entries.size());
  return list.Encode();
}

std::vector<std::string> DemoRoundOneBodies() {
  // One target entry: cell, result (1 hit, 0 miss), reaction (2 dodge), n, then n {code, 16-bit value, sign}.
  auto action = [](uint8_t col, uint8_t row, uint8_t targetCol, uint8_t targetRow, bool hit) {
    net::ActionResults::Record r;
    r.Actor = {col, row};
    r.SkillId = kDemoBasicAttack;
    r.B = 1;
    net::BodyWriter entry(0, 0);
    entry.U8(targetCol).U8(targetRow).U8(hit ? 1 : 0).U8(hit ? 0 : 2).U8(hit ? 1 : 0);
    if (hit) entry.U8(25).U16(kDemoRoundOneDamage).U8(1);
    r.Result = entry.Take().substr(2);
    net::ActionResults results;
    results.Records = {r};
    return results.Encode();
  };
  const net::FighterRecord own = DemoFightStart(0).Fighters[0], monster = DemoFightStart(0).Fighters[2];
  return {action(own.Column, own.Row, monster.Column, monster.Row, true),
          action(monster.Column, monster.Row, own.Column, own.Row, false),
          net::FightCount{kDemoRoundTwoCount}.Encode()};
}

std::vector<std::string> DemoRoundTwoBodies() {
  const net::FightStart start = DemoFightStart(0);
  const net::FighterRecord &own = start.Fighters[0], &partner = start.Fighters[1], &monster = start.Fighters[2],
                           &big = start.Fighters[3];
  net::ActionResults::Record r;
  r.Actor = {own.Column, own.Row};
  r.SkillId = mkdata::kTripleStrikeSkill;
  r.B = 2;
  net::BodyWriter entries(0, 0);
  entries.U8(big.Column).U8(big.Row).U8(1).U8(0).U8(1).U8(25).U16(kDemoRoundTwoDamage).U8(1);
  entries.U8(monster.Column).U8(monster.Row).U8(1).U8(0).U8(1).U8(221).U16(0).U8(0);
  r.Result = entries.Take().substr(2);
  net::ActionResults results;
  results.Records = {r};
  net::FightEvent pass;
  pass.Sub = 4;
  pass.Value = mkdata::kDemoPotionId;
  pass.Cell = {own.Column, own.Row};
  pass.Cells = {{partner.Column, partner.Row}};
  return {results.Encode(), pass.Encode(), net::FightCount{kDemoRoundThreeCount}.Encode()};
}

std::vector<std::string> DemoFightEndBodies() {
  return {net::FightByte{12, 1}.Encode(), net::FightByte{248, 1}.Encode()};
}

std::vector<std::string> DemoTaskBodies() {
  return {net::MarkChange{1, mkdata::kLetterProgressMark, 2}.Encode(),
          net::MarkChange{1, mkdata::kErrandProgressMark, 1}.Encode(),
          net::MarkChange{5, mkdata::kBeginnerTaskNumber, 1}.Encode(),
          net::MarkChange{5, mkdata::kDemoPhotoFlag, 1}.Encode()};
}

std::string DemoStarListBody() {
  return net::BodyWriter(net::MsgPartner, 19).U8(3).U8(5).U8(88 + kDemoChosenStar).U8(9).Take();
}

LoopbackScript& AnswerStarChoice(LoopbackScript& script) {
  return script.AnswerWith(BodyPattern(net::MsgPartner, 15).Size(4), [](const std::string& body) {
    const auto star = static_cast<uint8_t>(body[2]);
    if (star < 1 || star > kDemoLastStar) return std::vector<std::string>{};
    return std::vector<std::string>{
        net::BodyWriter(net::MsgPartner, 19).U8(1).U8(static_cast<uint8_t>(88 + star)).Take()};
  });
}

std::string DemoEndCountdownBody() { return net::BodyWriter(net::MsgSpecialFloor, 3).Take(); }

std::string DemoClockResetBody() { return net::SkillUseResults{}.Encode(); }

namespace {

// Whether the role still stands in the first scene, whose people and cabins
// the world's later steps tell of; with no whereabouts kept, it does.
bool InFirstScene(const std::shared_ptr<const DemoWhereabouts>& where) {
  return !where || where->Scene == mkdata::kFirstSceneId;
}

// The world after the own record: a second player stands nearby. The steps
// that come seconds later tell of the first scene only while the role is
// still there: a player who has gone through a door meets none of it.
LoopbackScript& DemoWorldSteps(LoopbackScript& script, const DemoRoleMemory& role, uint32_t ownId,
                               std::shared_ptr<const DemoWhereabouts> where = nullptr) {
  const auto inFirstScene = [where](std::string body) {
    return [where, body = std::move(body)] {
      return InFirstScene(where) ? std::vector<std::string>{body} : std::vector<std::string>{};
    };
  };
  // The role's own state comes with the entry, so the status panel never
  // shows an empty role while the second player walks.
  script.Send(net::BodyWriter(net::MsgPlayerState, 4).Take());
  script.SendMade([role] { return std::vector<std::string>{DemoOwnStatus(*role).Encode()}; });
  // From the entry on, beside the second player's walk that the steps wait out.
  script.Alongside(std::make_shared<DemoDig>(ownId));
  script.Alongside(std::make_shared<DemoFishing>(ownId, role));
  // The panel's gold and the main bar's mastery.
  script.SendMade([role] {
    return std::vector<std::string>{net::BodyWriter(net::MsgMoney, 4).I32(role->Gold).Take(),
                                    net::BodyWriter(net::MsgPlayerState, 33).U16(role->Mastery).Take(),
                                    net::AccountValue{12, role->Bonus}.Encode()};
  });
  // The item mall's catalogue comes with the entry: the mall button asked in
  // the second player's walk would otherwise tell of no goods list.
  script.Send(DemoMallCatalogueBody());
  script.Send(DemoSecondPlayerBody());
  // Two cabins stand in the first scene: the role's own and the second
  // player's home. They come with the scene: the role's own closes the bag
  // windows, which a player may have opened by the end of the walk below.
  script.SendMade(inFirstScene(DemoCabinListBody(ownId)));
  for (const TPoint& to : kDemoSecondPlayerRoute) {
    const net::OtherWalk walk{kDemoSecondPlayerId, 0, static_cast<uint16_t>(to.X), static_cast<uint16_t>(to.Y)};
    script.Wait(kDemoWalkIntervalMs).SendMade(inFirstScene(walk.Encode()));
  }
  // A world notice: the weekly team contest is being prepared.
  script.Send(net::BodyWriter(net::MsgContest, 1).U8(kDemoContestNotice).Take());
  // The first partner walks behind the role (19/1).
  script.Send(DemoPartnerList()).Send(net::BodyWriter(net::MsgPartnerDeploy, 1).U32(mkdata::kDemoPartnerId).Take());
  // The bag as the role left it: on a reconnection what the answers moved.
  script.SendMade([role, where] { return DemoItemBodies(*role, where.get()); });
  // The hot-key bar the server keeps: the potion on slot 1, the heal on slot 2.
  script.Send(net::HotKeyList{{{1, mkdata::kDemoPotionId, 1, 1}, {2, mkdata::kHealSkill, 1, 2}}}.Encode());
  // The system window's switches as the server keeps them, every channel on.
  script.Send(DemoSwitchStates(1, 1, 1));
  // The GPS point the server keeps for the role: a spot in the first scene.
  script.Send(net::BodyWriter(net::MsgGps, 1).U16(mkdata::kFirstSceneId).U16(kDemoGpsX).U16(kDemoGpsY).Take());
  // The navigator's destinations: the demo route's two records and home.
  script.Send(DemoPointsBody());
  // The friends list: the second player and a friend who is offline.
  script.Send(DemoFriendListBody()).Send(DemoFriendStatesBody());
  // Back from its walk, the second player changes into the red coat.
  script.Wait(kDemoWalkIntervalMs)
      .SendMade(inFirstScene(net::PlayerMainItems{kDemoSecondPlayerId, {mkdata::kDemoRedCoatId}}.Encode()));
  // Then he greets everyone on the all-area channel: a bubble over him.
  script.Send(net::ChatLine{1, kDemoSecondPlayerId, base::Big5Text(kDemoSecondPlayerLineUtf8)}.Encode());
  // The chat window's lines: a reminder, an announcement, a whisper to the role.
  script.Send(net::ChatLine{0, 0, base::Big5Text(kDemoReminderUtf8)}.Encode());
  for (const char* line : kDemoAnnouncementUtf8) script.Send(net::ChatLine{11, 0, base::Big5Text(line)}.Encode());
  script.Send(net::ChatLine{3, kDemoSecondPlayerId, base::Big5Text(kDemoWhisperUtf8)}.Encode());
  script.Send(net::BodyWriter(net::MsgPlayerState, 14).U8(1).U8(kDemoBonusLevel).Take())
      .Send(net::CloverState{1, kDemoCloverMinutes}.Encode());
  // The mission book's tasks, then the role's stars (5 and 9, its own star 5).
  for (std::string& body : DemoTaskBodies()) script.Send(std::move(body));
  script.Send(DemoStarListBody());
  // The production job the role left paused at the house's workbench.
  script.Send(DemoMakingJobBody());
  // The activity calendar with one activity running, and the forum's news.
  for (std::string& body : DemoActivityBodies()) script.Send(std::move(body));
  // The role has a city: the main bar shows its city button (92/53).
  script.Send(net::BodyWriter(net::MsgCity, 53).Take());
  return script;
}

}  // namespace

LoginAccount DemoAccountFor(const DemoOptions& options) {
  const std::optional<DemoStaff> staff = DemoStaffOf(options.StaffKind);
  if (!staff) return DemoAccount();
  LoginAccount account = DemoAccount();
  account.Account = staff->Account;
  account.AccountNo = staff->Id;
  return account;
}

LoopbackScript DemoLoginScript(DemoRoleMemory role) { return DemoLoginScript(std::move(role), DemoAccount()); }

CreationPath DemoCreationPath(const DemoOptions& options) {
  CreationPath path;
  if (options.SecondPassword) {
    path.NoRolePassword = false;
    path.UseAccountPassword = true;
    path.Creation = BodyPattern(net::MsgCreateRole, 3);
  } else if (options.RolePasswords) {
    path.NoRolePassword = false;
  }
  return path;
}

LoopbackScript DemoLoginScript(DemoRoleMemory role, const LoginAccount& account, std::shared_ptr<LoopbackTalk> beside,
                               std::shared_ptr<const DemoWhereabouts> where, const CreationPath& creation) {
  if (!role) role = NewDemoRoleMemory();
  LoopbackScript script;
  if (beside) script.Alongside(std::move(beside));
  if (account.AccountNo == DemoStaffOf(105)->Id) {
    // A game master has no second role to make: he enters the role he has.
    role->Name = DemoRoles()[0].Name;
    RefuseOtherLogins(script, account);
    Greet(script, account.FreeForm);
    AcceptDemoLogin(script, account);
    script.Expect(EnterPattern(1)).SendMade([role, account] {
      return std::vector<std::string>{DemoOwnRecord(account, *role).Encode()};
    });
    return DemoWorldSteps(script, role, static_cast<uint32_t>(account.AccountNo), where);
  }
  KeepCreatedRole(script, role);
  RefuseOtherLogins(script, account);
  Greet(script, account.FreeForm);
  AcceptDemoLogin(script, account);
  script.Converse(std::make_shared<DemoRoleChoiceTalk>(role, account, creation));
  return DemoWorldSteps(script, role, static_cast<uint32_t>(account.AccountNo), where);
}

LoopbackScript DemoReconnectScript(const DemoOptions& options, DemoRoleMemory role) {
  LoopbackScript script;
  RefuseOtherLogins(script, DemoAccount());
  return DemoReconnectSteps(script, options, std::move(role));
}

LoopbackScript& DemoReconnectSteps(LoopbackScript& script, const DemoOptions& options, DemoRoleMemory role) {
  if (!role) role = NewDemoRoleMemory();
  const LoginAccount account = DemoAccount();
  if (options.Beside) script.Alongside(options.Beside);
  Greet(script, account.FreeForm);
  // The role list names the role that was made, in its slot.
  AwaitDemoLogin(script, account).SendMade([role, account] {
    std::vector<net::RoleRecord> roles = DemoRoles();
    net::RoleRecord made = Role(CreationPath{}.Slot, "", role->Made.BodyKind, role->Made.LookB, 1);
    made.Name = role->Name;
    made.Element = role->Made.Element;
    made.LookBytes = {0, role->Made.LookB, static_cast<uint8_t>(role->Made.LookC & 0xFF)};
    made.LookPattern1 = static_cast<int32_t>(role->Made.LookCode1);
    made.LookPattern2 = static_cast<int32_t>(role->Made.LookCode2);
    roles.push_back(made);
    return std::vector<std::string>{net::AccountNumber{2, account.AccountNo}.Encode(),
                                    net::RoleList{roles, false}.Encode()};
  });
  script.Expect(EnterPattern(CreationPath{}.Slot)).SendMade([role, account] {
    return std::vector<std::string>{DemoOwnRecord(account, *role).Encode()};
  });
  auto where = std::make_shared<DemoWhereabouts>();
  where->CityQuestions = options.CityQuestions;
  where->SiegeOrders = options.SiegeOrders;
  DemoWorldSteps(script, role, static_cast<uint32_t>(account.AccountNo), where);
  if (options.Crowd) script.Alongside(std::make_shared<DemoCrowd>(options.Crowd, where));
  AnswerItemRequests(script, role, where);
  AnswerItemUseAndDrop(script, role, static_cast<uint32_t>(account.AccountNo), where);
  AnswerMapItemUse(script, role);
  {
    AnswerDoors(script, options.Doors, static_cast<uint32_t>(account.AccountNo), where, role);
    AnswerCity(script, where, static_cast<uint32_t>(account.AccountNo));
    AnswerCabins(script, where, static_cast<uint32_t>(account.AccountNo));
  }
  AnswerRideRequests(script, static_cast<uint32_t>(account.AccountNo));
  AnswerPartnerDuties(script, static_cast<uint32_t>(account.AccountNo));
  AnswerSkillMemoryRequests(script);
  AnswerSkillLessons(script, role);
  AnswerAbilityPoints(script, role);
  AnswerHealOutsideFights(script, role, static_cast<uint32_t>(account.AccountNo));
  AnswerVehicleRequests(script, static_cast<uint32_t>(account.AccountNo), role);
  AnswerHotSpring(script);
  AnswerClover(script);
  AnswerExpBonus(script);
  AnswerLightTalk(script);
  AnswerWhisper(script, static_cast<uint32_t>(account.AccountNo));
  AnswerGroupTalk(script, static_cast<uint32_t>(account.AccountNo));
  AnswerAutoPlayStop(script);
  // The client names the remote controller's slot, wherever the player put
  // it, before it starts again.
  script.Await(BodyPattern(net::MsgItem, 76).Size(3));
  return DemoAutoFightSteps(script, static_cast<uint32_t>(account.AccountNo), options.ThinkTimeMs);
}

net::RouteTable DemoRoute() {
  const uint16_t here = mkdata::kFirstSceneId;
  net::RouteTable route;
  // Below the house doors, out of their reach: a walk there stays in the scene.
  const TPoint first = mkdata::kHouseDoorArrival;
  route.Steps.push_back({1,
                         {{here, static_cast<uint16_t>(first.X), static_cast<uint16_t>(first.Y)},
                          {static_cast<uint16_t>(here + 1), 100, 100}},
                         0,
                         0});
  route.Steps.push_back({2, {{here, 520, 560}}, 0, 0});
  return route;
}

namespace {

// Fight 1 as the fixed rounds the program tests follow.
LoopbackScript& DemoScriptedFightSteps(LoopbackScript& script, const DemoOptions& options, uint32_t ownId) {
  script.Send((options.TeamFight ? DemoTeamFightStart(ownId) : DemoFightStart(ownId)).Encode());
  script.Send(net::AutoHealCount{kDemoHealPills, false}.Encode());
  // The win and lose conditions, shown at the first command phase.
  for (std::string& body : DemoConditionBodies()) script.Send(std::move(body));
  script.Send(DemoFightTurnBody());
  script.Send(DemoFightStructuresBody());
  // The first command phase opens.
  script.Send(net::FightCount{kDemoRoundOneCount}.Encode());
  // Round 1 answers the last own fighter's command (the role's, then the
  // partner's), else plays when the think time runs out.
  const std::vector<std::string> round = DemoRoundOneBodies();
  // A move is relayed back as the fighter's walk; it does not end the
  // fighter's input, a strike, an item or the power form does.
  AnswerFightMoves(script);
  const auto commanded = [&script, &options] {
    script.AwaitFor({BodyPattern(net::MsgFightAction, 1).Size(11), BodyPattern(net::MsgFightAction, 2),
                     BodyPattern(net::MsgFightAction, 5).Size(4)},
                    options.ThinkTimeMs, kDemoOwnFighters);
  };
  commanded();
  // The round count opens the next command phase once the round has played.
  script.Send(round[0]).Wait(kDemoSecondAttackMs).Send(round[1]).Wait(kDemoRoundPlayMs).Send(round[2]);
  // Round 2 the same way.
  const std::vector<std::string> second = DemoRoundTwoBodies();
  commanded();
  script.Send(second[0]).Wait(kDemoPotionPassMs).Send(second[1]);
  script.Wait(kDemoRoundPlayMs).Send(second[2]);
  // The end countdown, then the clock reset.
  script.Send(DemoEndCountdownBody()).Wait(kDemoClockResetMs).Send(DemoClockResetBody());
  // The counter round: monster 1's strike turns into the role's counter,
  // then the role's poison strike shows monster 1's poison again.
  DemoCounterRoundSteps(script);
  // Round three: the player walks onto an item worth 30 HP and shows emotion 2; monster 1 escapes.
  script.Wait(kDemoRoundThreeMs);
  for (std::string& body : DemoRoundThreeBodies(ownId)) script.Send(std::move(body));
  // The end, with the result panel, once the last phase is commanded.
  const std::vector<std::string> end = DemoFightEndBodies();
  commanded();
  script.Send(end[0]).Send(end[1]);
  // Then the player leaves the field, and the map returns.
  script.Wait(kDemoLeaveAfterEndMs).Send(DemoPlayerLeaveBody());
  return script;
}

}  // namespace

BodyPattern DemoMonsterPkPattern() {
  return BodyPattern(net::MsgFight, 2).U8(2, kDemoMonsterPkKind).U16(7, mkdata::kMonsterIndex).Size(9);
}

LoopbackScript DemoServerScript(const DemoOptions& options, DemoRoleMemory role) {
  if (!role) role = NewDemoRoleMemory();
  const LoginAccount account = DemoAccountFor(options);
  // The doors and the city move the role between the same scenes.
  auto where = options.Where ? options.Where : std::make_shared<DemoWhereabouts>();
  where->CityQuestions = options.CityQuestions;
  where->SiegeOrders = options.SiegeOrders;
  LoopbackScript script = DemoLoginScript(role, account, options.Beside, where, DemoCreationPath(options));
  if (options.Crowd) script.Alongside(std::make_shared<DemoCrowd>(options.Crowd, where));
  AnswerItemRequests(script, role, where);
  AnswerItemUseAndDrop(script, role, static_cast<uint32_t>(account.AccountNo), where);
  AnswerCompound(script, role);
  AnswerPotential(script);
  AnswerMapItemUse(script, role);
  auto atm = std::make_shared<DemoAtmAccount>(DemoAtmAccount{role});
  AnswerAtmRequests(script, atm);
  auto serviceRow = std::make_shared<DemoServiceRowState>();
  {
    AnswerDoors(script, options.Doors, static_cast<uint32_t>(account.AccountNo), where, role);
    AnswerCity(script, where, static_cast<uint32_t>(account.AccountNo));
    AnswerCabins(script, where, static_cast<uint32_t>(account.AccountNo));
    AnswerNpcTalk(script, where, atm);
    AnswerTownHall(script, where);
    AnswerServiceRow(script, where, static_cast<uint32_t>(account.AccountNo), serviceRow, role);
    AnswerTableGames(script, role, where);
    AnswerMatchmaker(script, role, where, static_cast<uint32_t>(account.AccountNo));
    AnswerGameHall(script, where, static_cast<uint32_t>(account.AccountNo), role);
  }
  AnswerMakingJobs(script, role);
  AnswerInn(script, static_cast<uint32_t>(account.AccountNo), role);
  AnswerBlackboard(script, [role] { return role->Name; });
  AnswerMallRequests(script, role);
  AnswerSilverCoinRequests(script, role);
  AnswerItemWindowRequests(script, role);
  if (options.ItemWindows) script.SendMade([role] { return DemoItemWindowBodies(*role); });
  AnswerRideRequests(script, static_cast<uint32_t>(account.AccountNo));
  AnswerPartnerDuties(script, static_cast<uint32_t>(account.AccountNo));
  AnswerEquipRequest(script, role);
  AnswerItemStall(script, role);
  AnswerTradeAndStall(script, static_cast<uint32_t>(account.AccountNo), role);
  if (options.PartnerStalls) AnswerPartnerAndUtensilTrade(script, static_cast<uint32_t>(account.AccountNo), role);
  AnswerWornDropRequest(script, role);
  AnswerWorldVillageRequests(script);
  AnswerGpsRecord(script);
  AnswerGpsTeleport(script, static_cast<uint32_t>(account.AccountNo));
  AnswerGuideRoute(script, where);
  AnswerMainStoryGuide(script, where);
  AnswerStarChoice(script);
  AnswerMissionPlaces(script, static_cast<uint32_t>(account.AccountNo), role);
  if (options.GuideAndFish) script.SendMade([role] { return DemoRodAndGuideBodies(role->Bag); });
  // The server asks for a first career and opens the partner course chooser
  // before the line-up waits for its answer.
  AnswerCourseRequests(script);
  if (options.CareerAndCourses)
    for (std::string& body : DemoCareerAndCourseBodies(static_cast<uint32_t>(account.AccountNo)))
      script.Send(std::move(body));
  AnswerOrganisation(script, static_cast<uint32_t>(account.AccountNo), role);
  if (options.Organisation)
    for (std::string& body : DemoOrganisationInvitation()) script.Send(std::move(body));
  AnswerDungeonJoin(script, static_cast<uint32_t>(account.AccountNo));
  AnswerRankings(script);
  AnswerBoards(script, static_cast<uint32_t>(account.AccountNo), [role] { return role->Name; });
  if (options.BlackList) DemoBlackListSteps(script);
  if (options.GuideBook) script.Send(DemoGuideBookOpen());
  AnswerWebSaleRequests(script, [serviceRow, opened = options.WebSale] { return opened || serviceRow->SaleOpened; });
  if (options.WebSale) script.Send(DemoWebSaleOpen());
  const auto teamAsked = std::make_shared<bool>(false);
  AnswerCommunityRequests(script, static_cast<uint32_t>(account.AccountNo), teamAsked);
  if (options.Letters) {
    role->SpouseId = kDemoSecondPlayerId;
    for (std::string& body : DemoLetterBodies()) script.Send(std::move(body));
  }
  AnswerLetterRequests(script);
  if (options.Muted) script.Send(GmMuteNotice(static_cast<uint32_t>(account.AccountNo), 1, kDemoSecondPlayerId));
  if (options.BagTools) {
    DemoPackSteps(script, role);
    DemoForageSteps(script, role);
    DemoEnhanceSteps(script, role);
    DemoPotentialPillSteps(script, role);
    DemoItemToolSteps(script, role);
  }
  if (options.TeamQuestion)
    script.Wait(kDemoTeamQuestionAfterMs).SendMade([teamAsked] {
      *teamAsked = true;
      return std::vector<std::string>{net::BodyWriter(net::MsgTeam, 1).U32(kDemoSecondPlayerId).U8(1).Take()};
    });
  if (options.Lineup) DemoLineupSteps(script);
  if (options.TeamFight) script.Send(DemoTeamMateBody());
  if (options.BusyFight)
    for (std::string& body : DemoBusyAllyBodies()) script.Send(std::move(body));
  AnswerSkillMemoryRequests(script);
  AnswerSkillLessons(script, role);
  AnswerAbilityPoints(script, role);
  AnswerHealOutsideFights(script, role, static_cast<uint32_t>(account.AccountNo));
  AnswerVehicleRequests(script, static_cast<uint32_t>(account.AccountNo), role);
  AnswerHotSpring(script);
  AnswerClover(script);
  AnswerExpBonus(script);
  AnswerLightTalk(script);
  AnswerWhisper(script, static_cast<uint32_t>(account.AccountNo));
  AnswerGroupTalk(script, static_cast<uint32_t>(account.AccountNo));
  AnswerAutoPlayStop(script);
  AnswerSystemOptions(script);
  AnswerPasswordChange(script, account.Password);
  AnswerForumReads(script);
  AnswerActivityGoTo(script, where, static_cast<uint32_t>(account.AccountNo));
  if (options.Disconnect) script.Send(DemoDisconnectNotice());
  if (options.ServerQuestion) AnswerServerQuestion(script.Send(DemoServerQuestion()));
  AnswerPrizeClaim(script);
  if (options.PrizeClaim) script.Send(DemoPrizeClaimOpen());
  AnswerShopRequests(script, role);
  AnswerNeighbourGoods(script, role);
  if (options.MiniGame) DemoMiniGameSteps(script, *options.MiniGame, where);
  if (options.StaffKind == 105) DemoStaffSteps(script, static_cast<uint32_t>(account.AccountNo), role);
  if (options.VehicleRepair) script.Send(DemoVehicleRepairOpen());
  // Fight 1, only when asked: by the debug panel's fight button, by a
  // monster PK (the player menu on the second scene's boar), or after a delay
  // the demo server was started with.
  if (options.FightAfterMs) {
    script.Wait(*options.FightAfterMs);
  } else {
    script.AwaitFor({BodyPattern(net::MsgFight, 250).Size(2), DemoMonsterPkPattern()},
                    std::numeric_limits<uint32_t>::max());
  }
  const uint32_t ownId = static_cast<uint32_t>(account.AccountNo);
  if (options.ScriptedFight && !options.BusyFight) {
    DemoScriptedFightSteps(script, options, ownId);
  } else {
    // A move is relayed back as the fighter's walk.
    AnswerFightMoves(script);
    script.Converse(
        std::make_shared<DemoFight>(ownId, options.ThinkTimeMs, options.TeamFight, role, options.BusyFight));
  }
  // Asked again, fight 1 comes again, as often as it is asked.
  script.Alongside(
      std::make_shared<DemoFightAgain>(ownId, options.ThinkTimeMs, options.TeamFight, role, options.BusyFight));
  // After the fight a teacher's offer: the fire tree opens, then 13105 is
  // offered for study (the window shows the first skill of its chain the
  // player can study now).
  const std::vector<std::string> tree = DemoSkillTreeBodies();
  script.Wait(kDemoSkillTreeAfterMs).Send(tree[0]).Wait(kDemoStudyOfferAfterMs).Send(tree[1]);
  // Fight 2 once the remote controller's Start has come.
  DemoAutoFightSteps(script, ownId, options.ThinkTimeMs);
  if (options.DropAfterAutoFight) script.Wait(kDemoDropAfterMs).Close();
  return script;
}

std::vector<std::string> DemoSkillTreeBodies() {
  return {SkillTreeOpenBody(), OfferedSkillsBody(251, {mkdata::kFireTreeThird})};
}

std::array<uint8_t, 288> DemoEmblem() {
  constexpr uint8_t kYellow = 3, kRed = 1, kBlue = 6;
  std::array<uint8_t, 288> emblem{};
  for (int n = 0; n < 576; ++n) {
    const int x = n / 24 - 12, y = n % 24 - 12;  // from the centre, a half pixel off
    const int r2 = (2 * x + 1) * (2 * x + 1) + (2 * y + 1) * (2 * y + 1);
    const uint8_t c = r2 <= 100 ? kRed : r2 <= 256 ? kBlue : r2 <= 400 ? kYellow : kBlue;
    emblem[static_cast<size_t>(n / 2)] |= static_cast<uint8_t>(n % 2 == 0 ? c << 4 : c);
  }
  return emblem;
}

std::string DemoDungeonList() {
  net::DungeonListPage page;
  page.PageCount = 1;
  page.Page = 1;
  page.Entries = {{63001, base::Big5Text(kDemoSecondPlayerNameUtf8), base::Big5Text("一起下礦坑吧"), 2},
                  {63011, base::Big5Text("小龍"), base::Big5Text("神殿缺一人"), 2}};
  return page.Encode();
}

namespace {

uint32_t DemoDungeonCreatorOf(uint16_t scene) { return scene == 63001 ? kDemoSecondPlayerId : kDemoDungeonCreatorId; }

// The level a listed dungeon asks for: its kind's, whose instance scenes are
// ten from 63001 on in the kinds' order.
uint16_t DemoDungeonLevelLimit(uint16_t scene) {
  const size_t kind = scene >= 63001 ? (scene - 63001) / 10 : std::size(mkdata::kSampleDungeons);
  return kind < std::size(mkdata::kSampleDungeons) ? mkdata::kSampleDungeons[kind].LevelLimit : 0;
}

// The listed dungeons' members: their creator and one who joined.
net::DungeonDetails DemoDungeonDetails(uint16_t scene) {
  net::DungeonDetails details{scene, {}, false};
  const std::string list = DemoDungeonList();
  for (const net::DungeonRow& row : net::DungeonListPage::Decode(net::BodyReader(std::string_view(list))).Entries)
    if (row.Scene == scene)
      details.Members = {{row.Creator, DemoDungeonCreatorOf(scene)}, {base::Big5Text("阿福"), kDemoDungeonMemberId}};
  return details;
}

}  // namespace

LoopbackScript& AnswerDungeonJoin(LoopbackScript& script, uint32_t ownId) {
  // The count of open dungeons comes with the world: the dungeon tab shows
  // their list rather than the creation window.
  script.Send(net::DungeonWord{13, kDemoStartDupCount}.Encode());
  script.Answer(BodyPattern::Exact(std::string{char(net::MsgDungeon), 1}), {DemoDungeonList()});
  // A details request (85/4 with the scene) shows the listed dungeon's members.
  script.AnswerWith(BodyPattern(net::MsgDungeon, 4).Size(4), [](const std::string& body) {
    const uint16_t scene = net::BodyReader(std::string_view(body)).U16(2);
    const net::DungeonDetails details = DemoDungeonDetails(scene);
    if (details.Members.empty()) return std::vector<std::string>{net::DungeonByte{net::MsgDungeon, 3, 6}.Encode()};
    return std::vector<std::string>{details.Encode()};
  });
  // Joining (85/5 with the scene): accepted, the role a member of it.
  const auto joined = std::make_shared<uint16_t>(0);
  script.AnswerWith(BodyPattern(net::MsgDungeon, 5).Size(4), [ownId, joined](const std::string& body) {
    const uint16_t scene = net::BodyReader(std::string_view(body)).U16(2);
    const net::DungeonDetails details = DemoDungeonDetails(scene);
    if (details.Members.empty()) return std::vector<std::string>{net::DungeonByte{net::MsgDungeon, 3, 6}.Encode()};
    if (kDemoLevel < DemoDungeonLevelLimit(scene))
      return std::vector<std::string>{net::DungeonByte{net::MsgDungeon, 3, 2}.Encode()};
    *joined = scene;
    net::DungeonState own;
    own.Kind = 1;
    own.State = 1;
    own.Scene = scene;
    own.MemberCount = static_cast<uint8_t>(details.Members.size() + 1);
    own.CreatorId = DemoDungeonCreatorOf(scene);
    return std::vector<std::string>{net::DungeonByte{net::MsgDungeon, 3, 0}.Encode(), own.Encode(),
                                    net::DungeonMemberJoined{1, own.MemberCount, ownId, scene}.Encode()};
  });
  // The member list of the dungeon joined: its members, then the role.
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgDungeon), 10}), [ownId, joined](const std::string&) {
    net::DungeonMemberPage page{1, 1, 0, {}};
    for (const auto& member : DemoDungeonDetails(*joined).Members) page.Ids.push_back(member.Id);
    if (*joined == 0) return std::vector<std::string>{};
    page.Ids.push_back(ownId);
    page.MemberCount = static_cast<uint8_t>(page.Ids.size());
    return std::vector<std::string>{page.Encode()};
  });
  // Leaving the dungeon joined (85/6): the role is out of it, and its
  // members see him go.
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgDungeon), 6}), [ownId, joined](const std::string&) {
    if (*joined == 0) return std::vector<std::string>{};
    const uint16_t scene = std::exchange(*joined, 0);
    net::DungeonState left;
    left.Kind = 2;
    const auto members = static_cast<uint8_t>(DemoDungeonDetails(scene).Members.size());
    return std::vector<std::string>{left.Encode(), net::DungeonMemberLeft{members, ownId, scene, 0}.Encode()};
  });
  return script;
}

LoopbackScript& AnswerRankings(LoopbackScript& script) {
  for (uint8_t kind : {0, 1, 2, 3, 4, 5, 7})
    for (uint8_t page = 1; page <= (kRankingPlayers + 14) / 15; ++page)
      script.Answer(BodyPattern::Exact(std::string{char(net::MsgTop100), 1, char(kind), char(page)}),
                    {RankingAnswer(kind, page)});
  // A looked-up player is a man or a woman of the default looks in the
  // traveller's coat.
  for (uint8_t index = 1; index <= kRankingPlayers; ++index) {
    net::RankingData looked = RankingLookUp(index);
    looked.BodyKind = index % 2 == 1 ? kMaleBody : kFemaleBody;
    looked.Looks.fill(static_cast<uint32_t>(kDefaultLookCode));
    for (net::RankingData::Slot& slot : looked.Slots) slot.ItemId = 0;
    looked.Slots[mkdata::kDemoCoatKind - 1].ItemId = mkdata::kDemoCoatId;
    script.Answer(BodyPattern::Exact(std::string{char(net::MsgTop100), 2, char(index)}), {looked.Encode()});
  }
  return script;
}

namespace {

// A member's record: the leader holds every right and his deputy all but
// the rank ones; the members none. Body kinds 3 and 4 are players' figures.
std::optional<net::OrganMember> DemoOrganMember(uint32_t id, const std::string& big5, uint8_t body = 3,
                                                std::array<uint8_t, 5> rights = {}) {
  net::OrganMember record;
  record.Id = id;
  record.Name = big5;
  record.Values = {30, 0, 0, 1, body, 0};  // level, element 1, the body kind
  record.LookCode1 = record.LookCode5 = kDefaultLookCode;
  record.Rights = rights;
  return record;
}

}  // namespace

std::vector<std::string> DemoOrganisationInvitation() {
  const std::string organisation = base::Big5Text(kDemoOrganisationUtf8);
  return {net::HumanOrgs{{{kDemoSecondPlayerId, kDemoOrganisationId, organisation}}}.Encode(),
          net::IdByteList{31, {{kDemoOrganisationId, 1}}}.Encode(),
          net::OrganId{net::MsgOrganization, 3, kDemoSecondPlayerId}.Encode()};
}

LoopbackScript& AnswerOrganisation(LoopbackScript& script, uint32_t ownId, const DemoRoleMemory& role) {
  const std::string organisation = base::Big5Text(kDemoOrganisationUtf8);
  const auto joined = [&](uint32_t id) { return net::HumanOrgs{{{id, kDemoOrganisationId, organisation}}}.Encode(); };
  net::EmblemData emblem;
  emblem.Entries = {{kDemoOrganisationId, 1, DemoEmblem()}};
  net::SiegeNotice holder;
  holder.Code = 23;
  holder.Name = organisation;
  holder.OrganId = kDemoOrganisationId;
  // The alliance list: the own organisation (known by its leader) and two others.
  net::AllianceList allies;
  allies.Entries = {
      {0, kDemoOrganisationId, kDemoSecondPlayerId, base::Big5Text(kDemoSecondPlayerNameUtf8), organisation, 5},
      {0, kDemoOtherOrganisationId, kDemoDeputyId + 100, base::Big5Text("石磊"), base::Big5Text("白虎堂"), 12},
      {0, kDemoOtherOrganisationId + 1, kDemoDeputyId + 101, base::Big5Text("江流"), base::Big5Text("玄武門"), 3}};
  script.Answer(BodyPattern::Exact(net::EmblemRequest{19, {kDemoOrganisationId}}.Encode()), {emblem.Encode()});
  // The name sent founds the organisation: the role leads it alone, the
  // four deputy places empty.
  script.AnswerWith(BodyPattern(net::MsgOrganization, 1), [ownId, role](const std::string& body) {
    net::OrgInfo info;
    info.Name = body.substr(2);
    info.Entries = {DemoOrganMember(ownId, role->Name, role->Made.BodyKind, {1, 1, 1, 1, 1}), std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt};
    info.DissolveDate = 0;
    info.FoundDate = 46000;
    return std::vector<std::string>{net::OrganByte{net::MsgOrganization, 1, 0}.Encode(), info.Encode()};
  });
  // The role's leave, confirmed in the organisation window: he is gone from the table, then told.
  script.Answer(BodyPattern::Exact(std::string{char(net::MsgOrganization), 6}),
                {net::OrganId{net::MsgOrganization, 6, ownId}.Encode(), net::OrganLeaveResult{0, ownId}.Encode()});
  const std::string welcome = net::OrganByte{net::MsgOrganization, 62, 1}.Encode(), own = joined(ownId);
  const std::string castle = holder.Encode(), allianceList = allies.Encode();
  return script.AnswerWith(
      BodyPattern::Exact(net::OrganAnswer{net::MsgOrganization, 3, kDemoSecondPlayerId, 1}.Encode()),
      [=](const std::string&) {
        net::OrgInfo info;
        info.Name = organisation;
        // The leader, one deputy (places 3 to 5 carry nothing), two members
        // and the role last.
        info.DeputyCount = 1;
        info.Entries = {
            DemoOrganMember(kDemoSecondPlayerId, base::Big5Text(kDemoSecondPlayerNameUtf8), 4, {1, 1, 1, 1, 1}),
            DemoOrganMember(kDemoDeputyId, base::Big5Text("星河"), 3, {0, 1, 0, 0, 1}),
            std::nullopt,
            std::nullopt,
            std::nullopt,
            DemoOrganMember(kDemoDeputyId + 1, base::Big5Text("雲飛"), 4),
            DemoOrganMember(kDemoDeputyId + 2, base::Big5Text("青竹")),
            DemoOrganMember(ownId, role->Name, role->Made.BodyKind)};
        info.Rules = base::Big5Text("一、互相幫助。二、每週聚會一次。");
        info.DissolveDate = 0;
        info.FoundDate = 46000;
        // The castle news and the alliance list come once the role is a
        // member, so the list knows the own organisation by its leader.
        // Last, the members' presence for the community window's member
        // page: the leader online, the deputy busy, one member away.
        const std::string states =
            net::IdByteList{
                61, {{kDemoSecondPlayerId, 0}, {kDemoDeputyId, 1}, {kDemoDeputyId + 1, 3}, {kDemoDeputyId + 2, 2}}}
                .Encode();
        return std::vector<std::string>{info.Encode(), welcome, own, castle, allianceList, states};
      });
}

std::vector<std::string> DemoCareerAndCourseBodies(uint32_t ownId) {
  net::PartnerJoinValues partner;
  partner.PartnerKind = 1;
  partner.Attrs = {0, 14, 12, 16, 10, 11};
  partner.Level = 35;
  partner.Friendliness = 60;
  partner.Lives = 3;
  net::PetPatterns patterns;
  patterns.Patterns[0] = kDemoCoursePartnerPattern;
  const net::PetLook look{ownId, kDemoCoursePartnerPattern, mkdata::kDemoCoursePartnerId, kDemoCoursePartnerRow, 1, 0};
  return {net::BodyWriter(net::MsgCareer, 1).Take(), partner.Encode(ownId, mkdata::kDemoCoursePartnerId),
          patterns.Encode(), look.Encode(), net::BodyWriter(net::MsgItem, 248).Take()};
}

LoopbackScript& AnswerCourseRequests(LoopbackScript& script) {
  // The three courses asked for: some progress, much progress, none.
  return script.Answer(BodyPattern(net::MsgItem, 138).Size(7),
                       {net::BodyWriter(net::MsgItem, 243).U8(1).U8(2).U8(0).Take()});
}

std::vector<std::string> DemoLineupOpenBodies() {
  return {SupportListBody({{kDemoLockedSupportId, 5, 2}, {kDemoFreeSupportId, 3, 0}}),
          ForbiddenListBody(0, {kDemoForbiddenId}), LineupOpenBody(kDemoLineupPlaceByte)};
}

std::vector<std::string> DemoLineupRankingBodies() {
  return {RankPage(99, 1,
                   {RankEntry(101, base::Big5Text("赤焰"), 2), RankEntry(102, base::Big5Text("青鋒"), 1),
                    RankEntry(101, base::Big5Text("白羽"), 3)}),
          RankPage(101, 2, {RankEntry(101, base::Big5Text("獨行"), 1)}), std::string{char(net::MsgBulletin), 10}};
}

LoopbackScript& DemoLineupSteps(LoopbackScript& script) {
  for (std::string& body : DemoLineupOpenBodies()) script.Send(std::move(body));
  script.AwaitFor({BodyPattern(net::MsgBattleOrgan, 13), BodyPattern(net::MsgBattleOrgan, 12),
                   BodyPattern(net::MsgBattleOrgan, 11)},
                  kDemoLineupAnswerMs);
  // Two arena pages, the ranking opens; later the strategy of mark 1.
  for (std::string& body : DemoLineupRankingBodies()) script.Send(std::move(body));
  return script.Wait(kDemoStrategyAfterMs).Send(StrategyMarkBody(kDemoStrategyMark));
}

std::vector<std::string> DemoRodAndGuideBodies(DemoBag& bag) {
  return {net::BagItemGained{bag.Give({kDemoRodSlot, mkdata::kDemoRodId, 1, {}})}.Encode(), DemoRoute().Encode(),
          net::RouteStepOrder{net::MsgActivity, 14, {1, 1}}.Encode()};
}

LoopbackScript& AnswerMainStoryGuide(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where) {
  return script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgActivity), 1}), [where](const std::string&) {
    if (!InFirstScene(where)) return std::vector<std::string>{};
    return std::vector<std::string>{std::string{char(net::MsgActivity), 1, static_cast<char>(kDemoGuardSlot)}};
  });
}

LoopbackScript& AnswerGuideRoute(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where) {
  // The second step's point lies in the first scene: elsewhere the route
  // has nothing more for the role, and naming it would only be asked again.
  return script.AnswerWith(BodyPattern(net::MsgActivity, 13).Size(3), [where](const std::string&) {
    if (!InFirstScene(where)) return std::vector<std::string>{};
    return std::vector<std::string>{net::RouteStepOrder{net::MsgActivity, 14, {2, 1}}.Encode()};
  });
}

std::string DemoGuideBookOpen() { return net::BodyWriter(net::MsgItem, 236).Take(); }

std::string DemoVehicleRepairOpen() { return net::VehicleRepairAnswer{0, 0}.Encode(); }

std::string DemoPartnerList() {
  const auto partner = [](uint8_t row, uint16_t npcId, uint8_t level, const char* nameUtf8) {
    net::PartnerListRecord r;
    r.Row = row;
    r.NpcId = npcId;
    r.Level = level;
    r.Exp = mkdata::SampleExpTotal(level);  // at the start of its level
    r.Hp = 40, r.Sp = 20;
    r.Attrs = {0, 12, 10, 15, 11, 9};
    r.PartnerKind = 1;
    r.Friendliness = 60;
    r.Lives = 3;
    r.Name = base::Big5Text(nameUtf8);
    for (size_t k = 0; k < std::size(mkdata::kPartnerClassItems); ++k) r.Main[k].ItemId = mkdata::kPartnerClassItems[k];
    r.Extra[11].ItemId = mkdata::kPartnerStandardExtra;
    return r;
  };
  net::BodyWriter body(net::MsgPartner, 8);
  partner(1, mkdata::kDemoPartnerId, kDemoPartnerLevel, "小夥伴").Encode(body);
  partner(2, mkdata::kDemoPartner2Id, kDemoPartner2Level, "小山豬").Encode(body);
  return body.Take();
}

LoopbackScript& AnswerFightMoves(LoopbackScript& script) {
  script.AnswerWith(BodyPattern(net::MsgFightAction, 3).Size(6), [](const std::string& move) {
    net::FightEvent walk;
    walk.Sub = 12;
    walk.Cell = {static_cast<uint8_t>(move[2]), static_cast<uint8_t>(move[3])};
    walk.Cells = {{static_cast<uint8_t>(move[4]), static_cast<uint8_t>(move[5])}};
    return std::vector<std::string>{walk.Encode()};
  });
  return script;
}

namespace {

// The rider is told his mount (15/5) and everyone in view, he too, sees him
// sit on it (15/16: the row, the rider, the partner, look 0).
std::vector<std::string> RideAnswers(uint32_t ownId, uint8_t row, uint16_t npcId) {
  return {net::BodyWriter(net::MsgPartner, 5).U32(ownId).U32(npcId).Take(),
          net::PartnerGear{row, ownId, npcId, 0}.Encode()};
}
std::vector<std::string> GetOffAnswers(uint32_t ownId) {
  return {net::BodyWriter(net::MsgPartner, 6).U32(ownId).Take(),
          net::BodyWriter(net::MsgPartner, 17).U32(ownId).Take()};
}

}  // namespace

LoopbackScript& AnswerRideRequests(LoopbackScript& script, uint32_t ownId) {
  const uint16_t partners[] = {mkdata::kDemoPartnerId, mkdata::kDemoPartner2Id};  // rows 1 and 2
  for (uint8_t row = 1; row <= 2; ++row) {
    const uint16_t npcId = partners[row - 1];
    script.Answer(BodyPattern(net::MsgPartner, 4).U32(2, npcId), RideAnswers(ownId, row, npcId));
    // The team window names the row before the partner's id.
    script.Answer(BodyPattern(net::MsgPartner, 11).U32(3, npcId), RideAnswers(ownId, row, npcId));
    script.Answer(BodyPattern(net::MsgPartner, 12).U32(3, npcId), GetOffAnswers(ownId));
  }
  // Getting off by a right click: the bare 15/5.
  script.Answer(BodyPattern::Exact(std::string{char(net::MsgPartner), 5}), GetOffAnswers(ownId));
  return script;
}

LoopbackScript& AnswerPartnerDuties(LoopbackScript& script, uint32_t ownId) {
  // A partner sent away (15/2 with its row) leaves the role (15/2 naming both).
  script.AnswerWith(BodyPattern(net::MsgPartner, 2).Size(3), [ownId](const std::string& body) {
    const uint8_t row = static_cast<uint8_t>(body[2]);
    if (row < 1 || row > 10) return std::vector<std::string>{};
    return std::vector<std::string>{net::IdByteBody{net::MsgPartner, 2, ownId, row}.Encode()};
  });
  // A partner renamed (15/6: the row, then the name) takes the name (15/9
  // naming the role, the row and the name).
  script.AnswerWith(BodyPattern(net::MsgPartner, 6), [ownId](const std::string& body) {
    const net::PartnerRename rename = net::PartnerRename::Decode(net::BodyReader(body));
    if (body.size() < 4 || rename.Slot < 1 || rename.Slot > 10) return std::vector<std::string>{};
    return std::vector<std::string>{net::PartnerNameChange{ownId, rename.Slot, rename.Name}.Encode()};
  });
  script.Answer(BodyPattern::Exact(std::string{char(net::MsgPartnerDeploy), 2}),
                {std::string{char(net::MsgPartnerDeploy), 2}});
  for (uint16_t npcId : {mkdata::kDemoPartnerId, mkdata::kDemoPartner2Id})
    script.Answer(BodyPattern(net::MsgPartnerDeploy, 1).U32(2, npcId),
                  {net::BodyWriter(net::MsgPartnerDeploy, 1).U32(npcId).Take()});
  return script;
}

net::StallGoods DemoStallGoods(double now) {
  net::StallGoods goods{.SellerId = kDemoSecondPlayerId, .CardDays = 0, .CardPoints = 0, .CardPrice = 0, .Offered = {}};
  goods.Offered.push_back({.Slot = 3, .ItemId = mkdata::kDemoPotionId, .Count = 5, .Price = 40});
  goods.Offered.push_back({.Slot = 8, .ItemId = mkdata::kDemoHerbId, .Count = 2, .Price = 15});
  // Refine 3, enhancement 8 and the crystal inlaid; the flask worn to two uses
  // of three; the hat stamped 30 hours before now (less half an hour, so the
  // reply's few milliseconds never take an hour off) of its 48: 18 hours left.
  goods.Offered.push_back({.Slot = 12,
                           .ItemId = mkdata::kDemoStallSwordId,
                           .Count = 1,
                           .Price = 900,
                           .PlusLevel = 8,
                           .InlaidId = mkdata::kDemoCrystalId,
                           .Refine = 3});
  goods.Offered.push_back({.Slot = 13, .ItemId = mkdata::kDemoFlaskId, .Count = 1, .Wear = 125, .Price = 60});
  goods.Offered.push_back(
      {.Slot = 14, .ItemId = mkdata::kDemoTimedId, .Count = 1, .Price = 120, .ExpireTime = now - 29.5 / 24});
  return goods;
}

namespace {

constexpr uint8_t kLastBagCell = 50, kLastMainSlot = 6;

bool BagCell(uint8_t cell) { return cell >= 1 && cell <= kLastBagCell; }
bool MainSlot(uint8_t slot) { return slot >= 1 && slot <= kLastMainSlot; }

// The slot a main item of the demo is worn in, its kind; 0 for an item whose
// kind the demo does not know.
uint8_t WornSlotOf(uint16_t itemId) {
  switch (itemId) {
    case mkdata::kDemoArmourId:
      return kDemoArmourWornSlot;
    case mkdata::kDemoShieldId:
      return mkdata::kDemoShieldKind;
    case mkdata::kDemoSwordId:
      return mkdata::kDemoSwordKind;
    case mkdata::kDemoCoatId:
    case mkdata::kDemoRedCoatId:
      return mkdata::kDemoCoatKind;
    default:
      for (size_t k = 0; k < std::size(mkdata::kPartnerClassItems); ++k)
        if (itemId == mkdata::kPartnerClassItems[k]) return mkdata::kPartnerClassItemKinds[k];
      return 0;
  }
}

// The bag's item at `cell` goes onto its slot of `worn`; what the slot held
// takes the cell.
void WearFromBag(DemoRole& role, std::array<net::BagItem, 7>& worn, uint8_t cell) {
  const net::BagItem* stack = role.Bag.At(cell);
  const net::BagItem put = stack ? *stack : net::BagItem{};
  role.Bag.TakeAll(cell);
  const uint8_t slot = WornSlotOf(put.ItemId);
  if (slot == 0) return;
  const net::BagItem off = std::exchange(worn[slot], {slot, put.ItemId, 1, put.Attributes});
  if (off.ItemId != 0) role.Bag.Put(cell, off.ItemId, 1, off.Attributes);
}

// A worn item onto a bag cell, when its shape finds room there; false
// leaves both as they were.
bool TakeOffIntoBag(DemoRole& role, net::BagItem& item, uint8_t cell) {
  if (!role.Bag.HasRoom(cell, item.ItemId)) return false;
  if (item.ItemId != 0) role.Bag.Put(cell, item.ItemId, 1, item.Attributes);
  item = {};
  return true;
}

// The partners of the partner list.
bool PartnerRow(uint8_t row) { return row >= 1 && row <= 2; }

constexpr uint8_t kFirstSpecialSlot = 7, kSpecialSlots = 5, kLastTakenOffExtraSlot = 11, kLastExtraSlot = 12;
bool ExtraSlot(uint8_t slot) { return slot >= 1 && slot <= kLastExtraSlot; }
bool SpecialNumber(uint8_t n) { return n >= 1 && n <= kSpecialSlots; }

// The extra slot a special put-on goes to: the one asked for, else the first
// free one, else the first.
uint8_t SpecialSlotFor(const DemoRole* role, uint8_t asked) {
  if (SpecialNumber(asked)) return static_cast<uint8_t>(kFirstSpecialSlot - 1 + asked);
  for (uint8_t slot = kFirstSpecialSlot; role && slot < kFirstSpecialSlot + kSpecialSlots; ++slot)
    if (role->ExtraWorn[slot].ItemId == 0) return slot;
  return kFirstSpecialSlot;
}

}  // namespace

LoopbackScript& AnswerEquipRequest(LoopbackScript& script, DemoRoleMemory role) {
  // The client has checked the item's kind and the room: what the item
  // replaces goes into the cell it came from.
  script.AnswerWith(BodyPattern(net::MsgItem, 11).Size(3), [role](const std::string& body) {
    const auto cell = static_cast<uint8_t>(body[2]);
    if (!BagCell(cell)) return std::vector<std::string>{};
    if (role) WearFromBag(*role, role->Worn, cell);
    return std::vector<std::string>{net::EquipFromBag{17, 0, cell, cell, 0, 0}.Encode()};
  });
  // [23, 17, the partner's row, the bag cell]: what the partner wore there
  // goes back into the cell.
  script.AnswerWith(BodyPattern(net::MsgItem, 17).Size(4), [role](const std::string& body) {
    const auto row = static_cast<uint8_t>(body[2]), cell = static_cast<uint8_t>(body[3]);
    if (!PartnerRow(row) || !BagCell(cell)) return std::vector<std::string>{};
    if (role) WearFromBag(*role, role->PartnerWorn[row], cell);
    return std::vector<std::string>{net::EquipFromBag{23, row, cell, 0, 0, 0}.Encode()};
  });
  // [23, 18, the partner's row, its slot, the bag cell].
  script.AnswerWith(BodyPattern(net::MsgItem, 18).Size(5), [role](const std::string& body) {
    const auto row = static_cast<uint8_t>(body[2]), worn = static_cast<uint8_t>(body[3]),
               cell = static_cast<uint8_t>(body[4]);
    if (!PartnerRow(row) || !MainSlot(worn) || !BagCell(cell)) return std::vector<std::string>{};
    if (role && !TakeOffIntoBag(*role, role->PartnerWorn[row][worn], cell))
      return std::vector<std::string>{std::string{char(net::MsgItem), 20}};
    return std::vector<std::string>{net::EquipSlotReport{22, row, worn, cell, 0}.Encode()};
  });
  // [23, 114, the bag cell, the special slot]: what was worn there goes back
  // into the cell.
  script.AnswerWith(BodyPattern(net::MsgItem, 114).Size(4), [role](const std::string& body) {
    const auto cell = static_cast<uint8_t>(body[2]);
    if (!BagCell(cell)) return std::vector<std::string>{};
    const uint8_t slot = SpecialSlotFor(role.get(), static_cast<uint8_t>(body[3]));
    if (role) {
      const net::BagItem* stack = role->Bag.At(cell);
      const net::BagItem put = stack ? *stack : net::BagItem{};
      role->Bag.TakeAll(cell);
      const net::BagItem off = std::exchange(role->ExtraWorn[slot], {slot, put.ItemId, 1, put.Attributes});
      if (off.ItemId != 0) role->Bag.Put(cell, off.ItemId, 1, off.Attributes);
    }
    return std::vector<std::string>{net::EquipFromBag{217, 0, cell, cell, slot, 0}.Encode()};
  });
  // [23, 112, the extra slot, the bag cell]; the client never sends slot 12.
  script.AnswerWith(BodyPattern(net::MsgItem, 112).Size(4), [role](const std::string& body) {
    const auto worn = static_cast<uint8_t>(body[2]), cell = static_cast<uint8_t>(body[3]);
    if (worn < 1 || worn > kLastTakenOffExtraSlot || !BagCell(cell)) return std::vector<std::string>{};
    if (role && !TakeOffIntoBag(*role, role->ExtraWorn[worn], cell))
      return std::vector<std::string>{std::string{char(net::MsgItem), 20}};
    return std::vector<std::string>{net::EquipSlotReport{208, 0, worn, cell, 0}.Encode()};
  });
  // [23, 116, from, to], special slots both.
  script.AnswerWith(BodyPattern(net::MsgItem, 116).Size(4), [role](const std::string& body) {
    const auto from = static_cast<uint8_t>(body[2]), to = static_cast<uint8_t>(body[3]);
    if (!SpecialNumber(from) || !SpecialNumber(to) || from == to) return std::vector<std::string>{};
    const auto a = static_cast<uint8_t>(kFirstSpecialSlot - 1 + from),
               b = static_cast<uint8_t>(kFirstSpecialSlot - 1 + to);
    if (role) {
      std::swap(role->ExtraWorn[a], role->ExtraWorn[b]);
      std::swap(role->ExtraWorn[a].Slot, role->ExtraWorn[b].Slot);
    }
    return std::vector<std::string>{net::EquipSlotReport{218, 0, a, b, 0}.Encode()};
  });
  // A worn item taken off onto a bag cell goes into that cell when its shape
  // finds room there; the client sends the cell it was dropped on unchecked.
  // An item the demo did not see put on takes one cell.
  script.AnswerWith(BodyPattern(net::MsgItem, 12).Size(4), [role](const std::string& body) {
    const auto worn = static_cast<uint8_t>(body[2]), cell = static_cast<uint8_t>(body[3]);
    if (!MainSlot(worn) || !BagCell(cell)) return std::vector<std::string>{};
    if (role && !TakeOffIntoBag(*role, role->Worn[worn], cell))
      return std::vector<std::string>{std::string{char(net::MsgItem), 20}};
    return std::vector<std::string>{net::EquipSlotReport{16, 0, worn, cell, 0}.Encode()};
  });
  return script;
}

// The car thrown from the bag stands a little right of the entry point
// (15/9 answered with 15/12); a click on it boards it (15/7 with 15/10); a
// right click while driving gets off it and leaves it standing where the
// role last walked to (15/8 with 15/11, then 15/12).
LoopbackScript& AnswerVehicleRequests(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role) {
  constexpr uint16_t kCar = mkdata::kDemoCarId;
  // [15, sub, the car's bag cell, its id]
  const auto carCell = [role](const std::string& body) -> uint8_t {
    const auto cell = static_cast<uint8_t>(body[2]);
    return role->Bag.Holds(cell, kCar) ? cell : 0;
  };
  return script
      .AnswerWith(BodyPattern(net::MsgPartner, 9).U16(3, kCar).Size(5),
                  [carCell, ownId](const std::string& body) {
                    const uint8_t cell = carCell(body);
                    if (cell == 0) return std::vector<std::string>{};
                    return std::vector<std::string>{
                        net::VehicleState{12, cell, ownId, kCar, uint32_t{kEntryX} + 60, uint32_t{kEntryY}}.Encode()};
                  })
      .AnswerWith(BodyPattern(net::MsgPartner, 7).U16(3, kCar).Size(5),
                  [carCell, ownId](const std::string& body) {
                    const uint8_t cell = carCell(body);
                    if (cell == 0) return std::vector<std::string>{};
                    return std::vector<std::string>{net::VehiclePlaced{cell, ownId, kCar}.Encode()};
                  })
      .AnswerWith(BodyPattern(net::MsgPartner, 8).U16(3, kCar).Size(5),
                  [carCell, ownId, role](const std::string& body) {
                    const uint8_t cell = carCell(body);
                    if (cell == 0) return std::vector<std::string>{};
                    const TPoint at = role ? role->Place : TPoint{kEntryX + 60, kEntryY};
                    const auto x = static_cast<uint32_t>(std::max(at.X, 0));
                    const auto y = static_cast<uint32_t>(std::max(at.Y, 0));
                    return std::vector<std::string>{net::RideNotice{cell, ownId}.Encode(),
                                                    net::VehicleState{12, cell, ownId, kCar, x, y}.Encode()};
                  });
}

LoopbackScript& AnswerHotSpring(LoopbackScript& script) {
  const std::string left = net::BodyWriter(net::MsgPlayerState, 16).U8(1).U8(kDemoSpringMinutes).Take();
  return script.Answer(BodyPattern::Exact(std::string{char(net::MsgItem), 51}), {left})
      .Answer(BodyPattern::Exact(std::string{char(net::MsgPlayerState), 16}), {left});
}

LoopbackScript& AnswerClover(LoopbackScript& script) {
  return script.Answer(BodyPattern::Exact(std::string{char(net::MsgPlayerState), 15}),
                       {net::CloverState{1, kDemoCloverMinutes}.Encode()});
}

LoopbackScript& AnswerExpBonus(LoopbackScript& script) {
  net::StateAndValue left;
  left.Sub = 14, left.State = 1, left.Value = kDemoExpBonusMinutes;
  return script.Answer(BodyPattern::Exact(std::string{char(net::MsgPlayerState), 14}), {left.Encode()});
}

LoopbackScript& AnswerLightTalk(LoopbackScript& script) {
  return script.AnswerWith(BodyPattern(net::MsgChat, 2), [](const std::string& body) {
    return std::vector<std::string>{net::ChatLine{2, kDemoSecondPlayerId, body.substr(2)}.Encode()};
  });
}

LoopbackScript& AnswerWhisper(LoopbackScript& script, uint32_t ownId) {
  return script.AnswerWith(BodyPattern(net::MsgChat, 3), [ownId](const std::string& body) {
    const net::ChatSend line = net::ChatSend::Decode(net::BodyReader(body));
    if (line.Target != kDemoSecondPlayerId) return std::vector<std::string>{};
    return std::vector<std::string>{
        net::ChatLine{3, ownId, line.Text}.Encode(),
        net::ChatLine{3, kDemoSecondPlayerId, base::Big5Text(kDemoWhisperAnswerUtf8)}.Encode()};
  });
}

LoopbackScript& AnswerGroupTalk(LoopbackScript& script, uint32_t ownId) {
  for (const uint8_t channel : {uint8_t{5}, uint8_t{6}})
    script.AnswerWith(BodyPattern(net::MsgChat, channel), [ownId, channel](const std::string& body) {
      return std::vector<std::string>{net::ChatLine{channel, ownId, body.substr(2)}.Encode()};
    });
  return script;
}

LoopbackScript& AnswerWornDropRequest(LoopbackScript& script, DemoRoleMemory role) {
  // Thrown on the ground (13) or into the recycle bin (125), the slot empties alike.
  for (const uint8_t sub : {13, 125})
    script.AnswerWith(BodyPattern(net::MsgItem, sub).Size(3), [role](const std::string& body) {
      const auto worn = static_cast<uint8_t>(body[2]);
      if (!MainSlot(worn)) return std::vector<std::string>{};
      if (role) role->Worn[worn] = {};
      return std::vector<std::string>{net::EquipSlotReport{19, 0, worn, 0, 0}.Encode()};
    });
  // [23, 126, the partner's row, its slot]: what the partner wore goes into the bin.
  script.AnswerWith(BodyPattern(net::MsgItem, 126).Size(4), [role](const std::string& body) {
    const auto row = static_cast<uint8_t>(body[2]), worn = static_cast<uint8_t>(body[3]);
    if (!PartnerRow(row) || !MainSlot(worn)) return std::vector<std::string>{};
    if (role) role->PartnerWorn[row][worn] = {};
    return std::vector<std::string>{net::EquipSlotReport{51, row, worn, 0, 0}.Encode()};
  });
  // The extra set alike: the ground (113) or the bin (127) clears the slot
  // with 23/213, so the next world entry no longer lists it.
  for (const uint8_t sub : {113, 127})
    script.AnswerWith(BodyPattern(net::MsgItem, sub).Size(3), [role](const std::string& body) {
      const auto worn = static_cast<uint8_t>(body[2]);
      if (!ExtraSlot(worn)) return std::vector<std::string>{};
      if (role) role->ExtraWorn[worn] = {};
      return std::vector<std::string>{net::EquipSlotReport{213, 0, worn, 0, 0}.Encode()};
    });
  // [23, 128, the partner's row, its extra slot]: 23/214. The partner list
  // gives the partners their extras afresh, so the demo keeps none of them.
  return script.AnswerWith(BodyPattern(net::MsgItem, 128).Size(4), [](const std::string& body) {
    const auto row = static_cast<uint8_t>(body[2]), worn = static_cast<uint8_t>(body[3]);
    if (!PartnerRow(row) || !ExtraSlot(worn)) return std::vector<std::string>{};
    return std::vector<std::string>{net::EquipSlotReport{214, row, worn, 0, 0}.Encode()};
  });
}

DemoGround::Place GroundOf(const DemoWhereabouts* where) {
  if (!where || where->Scene == 0) return {mkdata::kFirstSceneId, 0};
  return {where->Scene, where->Zone};
}

std::vector<std::string> DemoItemBodies(const DemoRole& role, const DemoWhereabouts* where) {
  net::BagList bag;
  bag.Items = role.Bag.List();
  // The extra set names each item's slot, for the kind-17 items.
  const auto list = [](uint8_t sub, const auto& set) {
    net::EquipList worn{sub, {}};
    for (const net::BagItem& item : set) {
      if (item.ItemId == 0) continue;
      const net::ItemAttributes& a = item.Attributes;
      worn.Entries.push_back(
          {{item.ItemId, a.Wear, a.ExtByteA, a.ExtByteB, a.ExtWordB, a.ExpireTime, a.PlusLevel, a.ExtByteC, a.ExtWordC},
           sub == net::EquipList::kExtraSet ? item.Slot : uint8_t{0}});
    }
    return worn;
  };
  const net::EquipList worn = list(net::EquipList::kMainSet, role.Worn);
  const net::EquipList extra = list(net::EquipList::kExtraSet, role.ExtraWorn);
  return {bag.Encode(), worn.Encode(), extra.Encode(), role.Ground.List(GroundOf(where)).Encode()};
}

std::string DemoStallSignBody() {
  net::StallSigns stall;
  stall.Signs = {{kDemoSecondPlayerId, base::Big5Text(kDemoStallNameUtf8), 1}};
  return stall.Encode();
}

LoopbackScript& AnswerSkillMemoryRequests(LoopbackScript& script) {
  // A skill stored at a place of the memory comes back as the memory with it there.
  for (uint8_t position = 1; position <= 5; ++position)
    for (uint16_t skill : {uint16_t{10001}, mkdata::kTripleStrikeSkill, mkdata::kHealSkill}) {
      net::PlayerSkillMemory memory;
      memory.Skills[position - 1] = skill;
      script.Answer(BodyPattern(net::MsgPlayerState, 18).U8(2, 1).U8(3, position).U32(4, skill).Size(8),
                    {memory.Encode()});
    }
  return script;
}

namespace {

// An item handed into the bag: the kinds the bag follows stack as the client
// stacks them; any other takes the first free cell that fits it, named in
// the answer. Nothing when no cell fits.
std::vector<std::string> HandIn(DemoBag& bag, uint16_t itemId) {
  if (DemoBag::Followed(itemId)) {
    bag.Gain(itemId, 1);
    return {net::ItemGained{6, itemId, 1, {}}.Encode()};
  }
  const net::BagItem given = bag.Give({0, itemId, 1, {}});
  if (given.Slot == 0) return {};
  return {net::BagItemGained{given}.Encode()};
}

}  // namespace

LoopbackScript& AnswerItemRequests(LoopbackScript& script, DemoRoleMemory role,
                                   std::shared_ptr<const DemoWhereabouts> where) {
  return script.AnswerWith(BodyPattern(net::MsgItem, 2).Size(4), [role, where](const std::string& body) {
    const DemoGround::Place at = GroundOf(where.get());
    const auto index = static_cast<uint16_t>(uint8_t(body[2]) | uint8_t(body[3]) << 8);
    const DemoGround::Thing* thing = role->Ground.At(at, index);
    if (!thing) return std::vector<std::string>{};
    std::vector<std::string> gained;
    if (thing->Kind == DemoGround::kGold) {
      role->Gold += static_cast<int32_t>(thing->ItemOrGold);
      gained.push_back(net::MoneyAmount{net::MsgMoney, 1, static_cast<int32_t>(thing->ItemOrGold)}.Encode());
    } else {
      gained = HandIn(role->Bag, static_cast<uint16_t>(thing->ItemOrGold));
      if (gained.empty()) return gained;  // no room: it stays there
    }
    role->Ground.Take(at, index);
    gained.insert(gained.begin(), net::GroundRemoved{index, true}.Encode());
    return gained;
  });
}

LoopbackScript& AnswerItemUseAndDrop(LoopbackScript& script, const DemoRoleMemory& role, uint32_t ownId,
                                     std::shared_ptr<const DemoWhereabouts> where) {
  script.AnswerWith(BodyPattern(net::MsgMove, 1), [role](const std::string& body) {
    if (body.size() >= 7) {
      const net::WalkReport walk = net::WalkReport::Decode(net::BodyReader(body));
      role->Place = {walk.X, walk.Y};
    }
    return std::vector<std::string>{};
  });
  // The potions used on the role itself, one at a time: from a cell of the
  // bag that holds them, or from the hot-key bar on the role clicked (the
  // bag's first potions).
  const auto potionOnRole = [role, ownId](uint8_t cell) {
    if (!role->Bag.Holds(cell, mkdata::kDemoPotionId)) return std::vector<std::string>{};
    role->Bag.Take(cell, 1);
    const uint16_t before = role->Hp;
    role->Hp = static_cast<uint16_t>(std::min<uint32_t>(role->MaxHp, before + mkdata::kDemoPotionHp));
    const uint16_t gained = static_cast<uint16_t>(role->Hp - before);
    return std::vector<std::string>{net::BodyWriter(net::MsgItem, 15).Take(), DemoOwnStatus(*role).Encode(),
                                    net::BagSlotChange{9, cell, 1, 0}.Encode(),
                                    net::RecoveryReport{ownId, ownId, gained, 0}.Encode()};
  };
  script.AnswerWith(BodyPattern(net::MsgItem, 15).U8(3, 1).U8(4, 0).Size(6),
                    [potionOnRole](const std::string& body) { return potionOnRole(static_cast<uint8_t>(body[2])); });
  script.AnswerWith(
      BodyPattern(net::MsgItem, 20).U8(2, 1).U16(3, mkdata::kDemoPotionId).U8(6, 2).Size(12),
      [potionOnRole, role](const std::string&) { return potionOnRole(role->Bag.CellOf(mkdata::kDemoPotionId)); });
  // A drop of a slot the demo filled, at most what it holds there: each item
  // lies apart, in rows by the role, as the client counts them in one by one.
  script.AnswerWith(BodyPattern(net::MsgItem, 3).Size(4), [role, where](const std::string& body) {
    const uint8_t slot = static_cast<uint8_t>(body[2]), count = static_cast<uint8_t>(body[3]);
    const net::BagItem* item = role->Bag.At(slot);
    const DemoGround::Place at = GroundOf(where.get());
    if (!item || count == 0 || count > item->Count || count > role->Ground.Room(at)) return std::vector<std::string>{};
    const uint16_t itemId = item->ItemId;
    role->Bag.Take(slot, count);
    std::vector<std::string> bodies{net::BagSlotChange{9, slot, count, 0}.Encode()};
    for (int i = 0; i < count; ++i) {
      const TPoint p = DropPoint(role->Place, i);
      const auto x = static_cast<uint16_t>(p.X), y = static_cast<uint16_t>(p.Y);
      role->Ground.Lay(at, {DemoGround::kItem, itemId, x, y});
      bodies.push_back(net::GroundItemAdded{itemId, x, y, 0, uint8_t{1}}.Encode());
    }
    return bodies;
  });
  // Thrown into the recycle bin (23/124 with the cell and the count), at
  // most what the cell holds: it is gone, nothing lies down.
  script.AnswerWith(BodyPattern(net::MsgItem, 124).Size(4), [role](const std::string& body) {
    const uint8_t slot = static_cast<uint8_t>(body[2]), count = static_cast<uint8_t>(body[3]);
    const net::BagItem* item = role->Bag.At(slot);
    if (!item || count == 0 || count > item->Count) return std::vector<std::string>{};
    role->Bag.Take(slot, count);
    return std::vector<std::string>{net::BagSlotChange{9, slot, count, 0}.Encode()};
  });
  // Gold dropped from the purse, flying from the role to the ground.
  script.AnswerWith(BodyPattern(net::MsgItem, 16).Size(6), [role, where](const std::string& body) {
    const int32_t amount = net::BodyReader(body).I32(2);
    const DemoGround::Place at = GroundOf(where.get());
    if (amount < net::kLeastGoldDrop || amount > role->Gold || role->Ground.Room(at) == 0)
      return std::vector<std::string>{};
    role->Gold -= amount;
    const auto x = static_cast<uint16_t>(std::clamp(role->Place.X + kDropDx, 0, 0xFFFF));
    const auto y = static_cast<uint16_t>(std::clamp(role->Place.Y - kDropDy, 0, 0xFFFF));
    role->Ground.Lay(at, {DemoGround::kGold, static_cast<uint32_t>(amount), x, y});
    return std::vector<std::string>{net::MoneyAmount{net::MsgMoney, 2, amount}.Encode(),
                                    net::GroundGoldAdded{static_cast<uint32_t>(amount), x, y, true}.Encode()};
  });
  // A stack moved to another cell, or a part of it split off there (23/10),
  // as the bag kept here allows: the client moves it when the answer comes.
  script.AnswerWith(BodyPattern(net::MsgItem, 10).Size(5), [role](const std::string& body) {
    const net::BagSlotChange move = net::BagSlotChange::Decode(net::BodyReader(std::string_view(body)));
    if (!role->Bag.Move(move.Slot, move.Count, move.Target)) return std::vector<std::string>{};
    return std::vector<std::string>{move.Encode()};
  });
  return script;
}

LoopbackScript& AnswerHealOutsideFights(LoopbackScript& script, const DemoRoleMemory& role, uint32_t ownId) {
  return script.AnswerWith(BodyPattern(net::MsgFightSkill, 1).Size(14), [role, ownId](const std::string& body) {
    const net::SkillUseRequest use = net::SkillUseRequest::Decode(net::BodyReader(body));
    if (use.SkillId != mkdata::kHealSkill || use.User != 0 || use.TargetId != kDemoSecondPlayerId ||
        use.TargetOwnerId != 0 || role->Sp < mkdata::kHealCost)
      return std::vector<std::string>{};
    role->Sp = static_cast<uint16_t>(role->Sp - mkdata::kHealCost);
    return std::vector<std::string>{DemoOwnStatus(*role).Encode(),
                                    net::RecoveryReport{ownId, use.TargetId, kDemoHealHp, 0}.Encode()};
  });
}

LoopbackScript& AnswerMapItemUse(LoopbackScript& script, DemoRoleMemory role) {
  return script.AnswerWith(BodyPattern(net::MsgItem, 144).Size(7), [role](const std::string& use) {
    role->Bag.Take(static_cast<uint8_t>(use[2]), 1);
    return std::vector<std::string>{net::BagSlotChange{9, static_cast<uint8_t>(use[2]), 1, 0}.Encode()};
  });
}

namespace {

// The cells a bank request names, each once, those outside 1..50 left out.
std::vector<uint8_t> RequestCells(const std::string& body) {
  std::vector<uint8_t> cells;
  for (size_t at = 2; at < body.size(); ++at) {
    const auto cell = static_cast<uint8_t>(body[at]);
    if (cell >= 1 && cell <= DemoBag::kCells && std::find(cells.begin(), cells.end(), cell) == cells.end())
      cells.push_back(cell);
  }
  return cells;
}

}  // namespace

std::vector<std::string> DemoBankListBodies(const DemoRole& role) {
  // The list adds to what the client holds, and the maid's bank may have
  // told it before.
  net::BankSlotItems bank;
  for (const net::BagItem& stack : role.Bank.List())
    bank.Entries.emplace_back(stack.Slot, net::BankItem{stack.ItemId, stack.Count});
  return {net::BareBody{net::MsgBankItem, 8}.Encode(), bank.Encode()};
}

std::vector<std::string> DemoItemWindowBodies(DemoRole& role) {
  // What the keeper hands over comes once: the client adds each gain to what
  // it holds.
  if (std::exchange(role.ItemWindowsGiven, true)) return {net::BodyWriter(net::MsgAtm, 6).Take()};
  DemoBag& bag = role.Bag;
  std::vector<std::string> bodies;
  for (const auto& [slot, id, count] :
       {std::tuple{kDemoOreSlot, mkdata::kDemoOreId, 12}, std::tuple{kDemoRingSlot, mkdata::kDemoRingId, 1},
        std::tuple{kDemoToolSlot, mkdata::kDemoToolId, int{kDemoToolCount}}})
    bodies.push_back(net::BagItemGained{bag.Give({slot, id, static_cast<uint8_t>(count), {}})}.Encode());
  using Bag = net::ExtraBagChange;
  Bag layout;
  layout.Op = Bag::kLayOut;
  layout.Level = 1;
  Bag tools;
  tools.Op = Bag::kFill;
  tools.Cells = {{1, mkdata::kDemoToolId, 2}};
  Bag materials = tools;
  materials.Sub = Bag::kToolBag + 1;
  materials.Cells = {{1, mkdata::kDemoOreId, 30}, {2, mkdata::kDemoHerbId, 5}};
  for (const Bag& b : {layout, tools, materials}) {
    bodies.push_back(b.Encode());
    if (b.Op != Bag::kFill) continue;
    for (const Bag::CellItem& entry : b.Cells) role.ExtraBags[b.BagKind()][entry.Cell] = entry;
  }
  for (std::string& body : DemoBankListBodies(role)) bodies.push_back(std::move(body));
  bodies.push_back(net::ObtainedList{role.Obtained}.Encode());
  // The bank opens as at a bank clerk.
  bodies.push_back(net::BodyWriter(net::MsgAtm, 6).Take());
  return bodies;
}

LoopbackScript& AnswerItemWindowRequests(LoopbackScript& script, DemoRoleMemory role) {
  using Bag = net::ExtraBagChange;
  // The extra bags' stacks as the demo keeps them: stored from a bag cell
  // (action 2), taken into one (3) and moved inside the bag (4); a stack of
  // another kind in the way, or more than the stack holds, is not answered.
  for (uint8_t kind = 1; kind <= 3; ++kind) {
    const auto request = static_cast<uint8_t>(140 + kind);
    const auto answer = static_cast<uint8_t>(Bag::kToolBag + kind - 1);
    const auto entryAt = [role, kind](uint8_t entry) -> Bag::CellItem* {
      return entry >= 1 && entry <= kDemoExtraBagEntries ? &role->ExtraBags[kind][entry] : nullptr;
    };
    const auto fits = [](const Bag::CellItem& entry, uint16_t itemId, uint8_t count) {
      return (entry.Count == 0 || entry.ItemId == itemId) && entry.Count + count <= DemoBag::kStackLimit;
    };
    script.AnswerWith(BodyPattern(net::MsgItem, request).U8(2, 2).Size(6), [=](const std::string& body) {
      const auto e = static_cast<uint8_t>(body[3]), cell = static_cast<uint8_t>(body[4]),
                 count = static_cast<uint8_t>(body[5]);
      Bag::CellItem* entry = entryAt(e);
      const net::BagItem* goods = role->Bag.At(cell);
      if (!entry || !goods || count == 0 || goods->Count < count || !fits(*entry, goods->ItemId, count))
        return std::vector<std::string>{};
      const uint16_t id = goods->ItemId;
      role->Bag.Take(cell, count);
      *entry = {e, id, static_cast<uint8_t>(entry->Count + count)};
      Bag set;
      set.Sub = answer;
      set.Op = Bag::kSetCell;
      set.Cell = e;
      set.ItemId = id;
      set.Count = entry->Count;
      return std::vector<std::string>{set.Encode(), net::BagSlotChange{9, cell, count, 0}.Encode()};
    });
    script.AnswerWith(BodyPattern(net::MsgItem, request).U8(2, 3).Size(6), [=](const std::string& body) {
      const auto e = static_cast<uint8_t>(body[3]), cell = static_cast<uint8_t>(body[4]),
                 count = static_cast<uint8_t>(body[5]);
      Bag::CellItem* entry = entryAt(e);
      if (!entry || count == 0 || entry->Count < count) return std::vector<std::string>{};
      const uint16_t id = entry->ItemId;
      if (!role->Bag.Holds(cell, id) && !role->Bag.HasRoom(cell, id)) return std::vector<std::string>{};
      const net::BagItem gained = role->Bag.Give({cell, id, count, {}});
      entry->Count = static_cast<uint8_t>(entry->Count - count);
      if (entry->Count == 0) *entry = {};
      Bag took;
      took.Sub = answer;
      took.Op = Bag::kTake;
      took.Cell = e;
      took.Count = count;
      return std::vector<std::string>{took.Encode(), net::BagItemGained{gained}.Encode()};
    });
    script.AnswerWith(BodyPattern(net::MsgItem, request).U8(2, 4).Size(6), [=](const std::string& body) {
      const auto from = static_cast<uint8_t>(body[3]), to = static_cast<uint8_t>(body[4]),
                 count = static_cast<uint8_t>(body[5]);
      Bag::CellItem *source = entryAt(from), *target = entryAt(to);
      if (!source || !target || from == to || count == 0 || source->Count < count ||
          !fits(*target, source->ItemId, count))
        return std::vector<std::string>{};
      const uint16_t id = source->ItemId;
      source->Count = static_cast<uint8_t>(source->Count - count);
      if (source->Count == 0) *source = {};
      *target = {to, id, static_cast<uint8_t>(target->Count + count)};
      Bag moved;
      moved.Sub = answer;
      moved.Op = Bag::kMove;
      moved.Cell = from;
      moved.Target = to;
      moved.ItemId = id;
      moved.Count = count;
      return std::vector<std::string>{moved.Encode()};
    });
  }
  // The bank's two arrows, cell by cell of the request: each stack moves
  // whole between the bag and the bank, into the cell the answer names, and
  // the last answer clears the marks. A stack with no room on the other side
  // stays where it was.
  script.AnswerWith(BodyPattern(net::MsgBankItem, 2), [role](const std::string& body) {
    std::vector<std::string> answers;
    for (const uint8_t cell : RequestCells(body)) {
      const net::BagItem* stack = role->Bag.At(cell);
      if (!stack) continue;
      const net::BagItem stored = *stack;
      const uint8_t into = role->Bank.CellFor(stored.ItemId, stored.Count);
      if (into == 0) continue;
      role->Bag.TakeAll(cell);
      role->Bank.Put(into, stored.ItemId, stored.Count, stored.Attributes);
      answers.push_back(net::BagSlotChange{9, cell, stored.Count, 0}.Encode());
      answers.push_back(net::BankSlotItems{4, {{into, net::BankItem{stored.ItemId, stored.Count}}}}.Encode());
    }
    answers.push_back(net::BareBody{net::MsgBankItem, 7}.Encode());
    return answers;
  });
  script.AnswerWith(BodyPattern(net::MsgBankItem, 1), [role](const std::string& body) {
    std::vector<std::string> answers;
    for (const uint8_t cell : RequestCells(body)) {
      const net::BagItem* stack = role->Bank.At(cell);
      if (!stack) continue;
      const net::BagItem given = role->Bag.Give({0, stack->ItemId, stack->Count, stack->Attributes});
      if (given.Slot == 0) continue;  // the bag is full
      role->Bank.TakeAll(cell);
      answers.push_back(net::ByteFields<2>{net::MsgBankItem, 5, {cell, given.Count}}.Encode());
      answers.push_back(net::BagItemGained{given}.Encode());
    }
    answers.push_back(net::BareBody{net::MsgBankItem, 6}.Encode());
    return answers;
  });
  // The withdrawal area's place asked for, as the list names it: it goes,
  // and the item comes into the bag at the cell the answer names.
  script.AnswerWith(BodyPattern(net::MsgEightTwelve, 21).Size(6), [role](const std::string& body) {
    const net::BodyReader request{std::string_view(body)};
    const net::ObtainedList::Entry asked{request.U8(2), request.U16(3), request.U8(5)};
    const auto held = std::find(role->Obtained.begin(), role->Obtained.end(), asked);
    if (held == role->Obtained.end() || asked.Count == 0) return std::vector<std::string>{};
    const net::BagItem given = role->Bag.Give({0, asked.ItemId, asked.Count, {}});
    if (given.Slot == 0) return std::vector<std::string>{};  // the bag is full
    role->Obtained.erase(held);
    return std::vector<std::string>{net::ObtainedEntry{22, asked.ItemId, asked.Count, asked.Place}.Encode(),
                                    net::BagItemGained{given}.Encode()};
  });
  return script;
}

net::OwnStatus DemoOwnStatus() { return DemoOwnStatus(DefaultDemoRole()); }

net::OwnStatus DemoOwnStatus(const DemoRole& role) {
  net::OwnStatus s;
  s.PatronKind = role.Made.Element;  // the element the role was made with
  s.Hp = role.Hp, s.Sp = role.Sp, s.MaxHp = role.MaxHp, s.MaxSp = role.MaxSp;
  // Rows 1..5 (STR, CON, INT, WIS, AGI) are the attributes 28, 29, 27, 33 and 30.
  const auto ability = [&](size_t row) { return static_cast<uint16_t>(kDemoAbilityBase + role.Made.Points[row]); };
  s.Attr2 = ability(0), s.Attr3 = ability(1), s.Attr1 = ability(2), s.Attr5 = ability(3), s.Attr4 = ability(4);
  s.Attr38 = role.FreePoints;
  // The base words: what the formulas give for the level and these
  // abilities falls short of the maxima by them.
  s.MaxHpBonus = role.MaxHp - mkdata::SampleMaxHp(kDemoLevel, s.Attr3);
  s.MaxSpBonus = role.MaxSp - mkdata::SampleMaxSp(kDemoLevel, s.Attr5);
  // The sample formulas give every level one point: experience 12 is level
  // 12, as the role list shows it, past the business menu's level 10.
  s.Level = 1, s.Exp = kDemoLevel;
  s.AttackBonus = 4, s.DefenseBonus = 3;
  s.Lives = 3;
  s.Attr67 = role.Rank;
  s.Skills = {{1, {1, 20, 0, 0, 0}}};
  for (const auto& [key, level] : role.SkillLevels) s.Skills.push_back({key, {level, 0, 0, 0, 0}});
  s.SkillCount = static_cast<uint16_t>(s.Skills.size());
  s.Ending = net::OwnStatus::Tail{};
  return s;
}

LoopbackScript DemoStatusScript() {
  LoopbackScript script;
  return script.SendRaw(StatusRecords({{kSampleServerNumber, 1}}));
}

LoopbackServer::Options StatusPortOptions(LoopbackServer::Options options) {
  options.StreamKey = 0;
  return options;
}

}  // namespace testkit
