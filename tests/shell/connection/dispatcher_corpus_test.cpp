// The saved inputs of the dispatcher fuzz target are made here, so that they
// stay real streams of the road messages: the server's bodies framed and
// scrambled as the wire carries them, behind the byte that sets the fuzzer's
// read size. Run with GAME_REWRITE_CORPUS=1 to write them after a change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "actors/dress/worn_equip.h"
#include "actors/hum_manage.h"
#include "actors/messages/actor_messages.h"
#include "actors/messages/person_messages.h"
#include "actors/messages/player_updates.h"
#include "actors/messages/world_notices.h"
#include "actors/people_seam.h"
#include "city/world_village/world_village_manage.h"
#include "community/community_seams.h"
#include "community/friends/icq_list.h"
#include "community/team/affection_forms.h"
#include "community/window/emotion_form.h"
#include "demo/demo_house.h"
#include "demo/world_village_bodies.h"
#include "events/event_manage.h"
#include "housing/housing_seams.h"
#include "hud/hot_keys/hot_keys.h"
#include "hud/rankings/chart_order_form.h"
#include "hud/rankings/top100_form.h"
#include "item_bodies.h"
#include "net/control_fields.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/account/prize_claim_messages.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/bulletin_messages.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/community/ranking_messages.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/housing/inn_messages.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/minigames/minigame_messages.h"
#include "net/messages/missions/route_messages.h"
#include "net/messages/play_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/mark_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/player/pose_options_messages.h"
#include "net/messages/player/timed_effect_messages.h"
#include "net/messages/road/login_messages.h"
#include "net/messages/road/login_notice_messages.h"
#include "net/messages/road/road_messages.h"
#include "net/messages/road/road_records.h"
#include "net/messages/road/server_move_messages.h"
#include "net/messages/road/small_group_messages.h"
#include "net/messages/scene/move_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "net/messages/simple_records.h"
#include "net/messages/tools/game_master_messages.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "net/protocol.h"
#include "partner_bodies.h"
#include "partner_list_bodies.h"
#include "person_bodies.h"
#include "platform/devices/surface.h"
#include "platform/network/web_page.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/careers/career_forms.h"
#include "player/fighting/auto_play.h"
#include "player/fighting/fight_helpers.h"
#include "player/leisure/fishing.h"
#include "player/leisure/furniture_seats.h"
#include "player/local_player_seam.h"
#include "player/looks/robot_style_form.h"
#include "player/partner_windows/npc_upgrade_form.h"
#include "player/partner_windows/partner_services.h"
#include "player/partner_windows/pet_chose_form.h"
#include "player/partner_windows/pet_cls_menu.h"
#include "player/partner_windows/reborn_form.h"
#include "player/partners/fnpc_manage.h"
#include "player/partners/partner_equip_messages.h"
#include "player/partners/partner_recall.h"
#include "player/scene/effect_messages.h"
#include "player/speech/speech_bubble.h"
#include "player/traffic/traffic_manage.h"
#include "player/values/gold_marks.h"
#include "player/values/marks.h"
#include "player/values/notices.h"
#include "player/values/player_services.h"
#include "player/values/state_records.h"
#include "player/values/timed_effects.h"
#include "player/walks/routes.h"
#include "player/walks/server_moves.h"
#include "rest_bodies.h"
#include "shell/connection/game_connection.h"
#include "shell/road/road.h"
#include "shell/scene/scene_entry.h"
#include "state_bodies.h"
#include "testkit/arcade_bodies.h"
#include "testkit/control_form.h"
#include "testkit/furniture_rows.h"
#include "testkit/inn_bodies.h"
#include "testkit/item_rows.h"
#include "testkit/loopback_server.h"
#include "testkit/ranking_bodies.h"
#include "vehicle_bodies.h"
#include "world/world_objects.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

struct SavedStream {
  const char* Name;
  uint8_t ReadSize;  // minus one, as the fuzz target reads it
  std::vector<std::string> Bodies;
  std::string Prefix;       // bytes before the first frame, unframed
  bool Realistic;           // handled without an error line
  std::string Suffix = {};  // bytes after the last frame, unframed
};

std::string Raw(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

std::string Scrambled(std::string plain) {
  for (char& c : plain) c = static_cast<char>(static_cast<uint8_t>(c) ^ testkit::kLoopbackStreamKey);
  return plain;
}

std::string Input(const SavedStream& saved) {
  std::string plain = saved.Prefix;
  for (const std::string& body : saved.Bodies) plain += testkit::LoopbackFrame(body);
  plain += saved.Suffix;
  return std::string(1, static_cast<char>(saved.ReadSize)) + Scrambled(plain);
}

net::RoleRecord Role(uint8_t slot, std::string name) {
  net::RoleRecord role;
  role.Slot = slot;
  role.Name = std::move(name);
  role.Level = 30;
  role.MaxHp = 900;
  role.Hp = 650;
  role.BodyKind = 2;
  role.Equipment = {1201, 0, 3304, 0, 0, 0};
  return role;
}

// The local player's own record, under the account number of the stream.
std::string OwnRecord(bool cut) {
  net::OwnSceneRecord rec;
  rec.Id = 5123;
  rec.BodyKind = 1;
  rec.Scene = 1001;
  rec.X = 640;
  rec.Y = 480;
  rec.Equipment = {1201, 3304};
  rec.SecondSet = {{77, 2}};
  rec.Name = "hero";
  rec.Profile = "hello";
  std::string body = rec.Encode();
  if (cut) body.resize(body.size() - 9);
  return body;
}

std::string LocalSceneChange(std::vector<net::SceneChange::SceneValue> values) {
  net::SceneChange change;
  change.Scene = 2001;
  change.X = 100;
  change.Y = 120;
  change.Values = std::move(values);
  return change.Encode();
}

std::vector<std::string> RoadBodies() {
  return {
      net::EncodeLoginGate({3, 1, "gate"}),
      net::AccountNumber{2, 5123}.Encode(),
      net::RoleList{{Role(1, "hero"), Role(2, "mage")}, false}.Encode(),
      OwnRecord(false),
      Raw({5, 4}),
      net::OtherWalk{555, 2, 50, 60}.Encode(),
      net::PositionCorrection{0, 640, 500}.Encode(),
      LocalSceneChange({{9, 1}, {3, 6}}),
      net::HaltOrder{1}.Encode(),
      Raw({12, 0x2B, 2, 0, 0, 0xD1, 7, 10, 0, 20, 0, 0, 0}),  // another player changes scene
      net::HumanOffline{555}.Encode(),
      Raw({0, 14}),
  };
}

std::vector<std::string> HostileBodies() {
  std::vector<std::string> bodies = {
      net::RoleList{{Role(9, "bad slot")}, false}.Encode(),
      net::RoleList{{Role(1, "cut")}, false}.Encode().substr(0, 20),
      OwnRecord(true),
      LocalSceneChange({{1, 9}}),           // index above 6
      LocalSceneChange({{1, 2}}) + "\x05",  // a pair without its index
      std::string(),                        // a frame of length 0
  };
  for (int group : {0, 1, 3, 6, 12, 63}) bodies.push_back(Raw({group}));
  for (int i = 0; i < 51; ++i) bodies.push_back(net::HaltOrder{static_cast<uint8_t>(i)}.Encode());
  return bodies;
}

// A body of every received sub-code of play, whole.
std::vector<std::string> PlayBodies() {
  net::FightStart start;
  start.Fighters = {net::FighterRecord{}, net::FighterRecord{}};
  start.Fighters[0].Column = 3;
  net::FriendRecord friendRecord;
  friendRecord.Id = 5001;
  friendRecord.Name = "pal";
  net::FriendList friends;
  friends.Friends = {friendRecord};
  std::vector<std::string> bodies = {
      net::ChatLine{1, 5000, "hello"}.Encode(),
      net::ChatNamedLine{5000, "pal", true, "yo"}.Encode(),
      net::ChatReminder{"mind"}.Encode(),
      net::ChannelClosed{5}.Encode(),
      net::LotteryLine{10000, 10001, 3, "pal"}.Encode(),
      Raw({2, 8}),
      net::PlaygroundTeamRefusal{26, 5000}.Encode(),
      net::AttributeValue{25, 2, 5, 0, true}.Encode(),
      net::PartnerAttributeValue{4, 1, {26, 1, 9, 0, std::nullopt}}.Encode(),
      start.Encode(),
      net::FightByte{3, 1}.Encode(),
      net::FighterList{1, {{}}, false}.Encode(),
      net::FightHold{1, 2}.Encode(),
      net::AutoHealCount{3, true}.Encode(),
      Raw({11, 247}),
      friends.Encode(),
      Raw({14, 6}),
      net::ServerQuestion{199, "Q?", {"a", "b", "c", "d"}, false}.Encode(),
      Raw({16, 8}),
      Raw({16, 13}),
      Raw({16, 20}),
      net::PrizeClaimOpen{2}.Encode(),
      Raw({21, 3}),
      net::SkillUseResults{{{{1, 2}, 25, 7}}}.Encode(),
      net::FightCount{12}.Encode(),
      net::HelpersJoin{14, 1, 0, 300, 2, {3, 4}}.Encode(),
      net::CollectionBits{{{2, 5}}}.Encode(),
      Raw({53, 11}),
      net::QuestionResult{true, 1}.Encode(),
      net::MarkChange{1, 1234, 2}.Encode(),
      net::MarkDelete{1234}.Encode(),
      Raw({24, 3}),
      net::MarkList{{{0, 1, 2}, {200, 2, 1}}, false}.Encode(),
      net::MarkDigits{{{3, 1}}}.Encode(),
      net::FightStates{{{2, 5000, 3, 1}}}.Encode(),
      net::FightLeave{5000, 0}.Encode(),
      net::FightEvent{16, {3, 4}, 0, 5000, {}, std::nullopt}.Encode(),
      net::ServerMoveReply{4, 3, 8}.Encode(),
  };
  net::ActionResults results;
  results.Records = {{{1, 2}, 901, 0, 1, Raw({3, 4})}};
  bodies.push_back(results.Encode());
  // Every received sub-code of parties, friends, partners, events and map
  // NPCs, with room for all of its fields (slot and count 0).
  const std::vector<std::pair<int, std::vector<int>>> padded = {
      {13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {14, {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {15, {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
            18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}},
      {19, {1, 2, 4, 6, 7, 8, 9, 10}},
      {22, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  // A friend record with both texts takes 21 bytes.
  for (const auto& [group, subs] : padded)
    for (int sub : subs) bodies.push_back(Raw({group, sub}) + std::string(group == 14 ? 24 : 20, '\0'));
  for (int sub = 1; sub <= 61; ++sub)
    if (sub != 19) bodies.push_back(Raw({20, sub}) + std::string(20, '\0'));
  return bodies;
}

// Each play body cut in the middle, and counts above what bodies hold.
std::vector<std::string> PlayHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : PlayBodies()) bodies.push_back(body.substr(0, (body.size() + 1) / 2));
  bodies.push_back(Raw({11, 251, 200, 1, 2, 3}));
  bodies.push_back(Raw({50, 1, 0xFF, 0xFF, 1, 2}));
  bodies.push_back(Raw({2, 10, 1, 0, 0, 0, 250, 'a'}));
  bodies.push_back(Raw({2, 1, 0x88, 0x13, 0, 0, 0xA4}));  // a lead byte ends the text
  bodies.push_back(Raw({19, 9, 200, 1, 0, 2, 0}));
  bodies.push_back(Raw({13, 6, 1, 0, 0, 0, 4, 2, 0, 0, 0}));  // a fourth member
  bodies.push_back(Raw({20, 26, 1, 9, 0, 0, 0, 200, 'a'}));
  bodies.push_back(Raw({14, 7, 5, 0, 0, 0, 3, 'a', 'b', 0xA4}));
  bodies.push_back(Raw({20, 3, 1, 2, 0, 3}));  // a script step cut inside its byte fields
  bodies.push_back(Raw({22, 6, 101, 0, 1}));   // past the map NPC table
  return bodies;
}

// Every server sub-code of the remaining groups, then each cut in the middle
// (a body cut to its group byte faults) and with counts above what the bodies
// hold. Until their owners register handlers, the whole bodies are logged
// once as not handled, never as faults.
std::vector<std::string> RestStreamBodies() {
  std::vector<std::string> bodies;
  for (const ServerBody& row : RestBodies()) bodies.push_back(row.body);
  return bodies;
}

std::vector<std::string> RestHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : RestStreamBodies()) bodies.push_back(body.substr(0, (body.size() + 1) / 2));
  bodies.push_back(Raw({39, 2, 1, 'o', 4, 101}));
  bodies.push_back(Raw({39, 24, 1, 0, 0, 0, 200, 1}));
  bodies.push_back(Raw({85, 1, 1, 1, 250, 0x11, 0x27, 1}));
  bodies.push_back(Raw({85, 4, 0x11, 0x27, 200}));
  bodies.push_back(Raw({39, 60, 1, 0, 0, 0, 2, 'a', 0xA4}));  // a lead byte ends the name
  bodies.push_back(Raw({57, 1, 1, 7, 0, 2}));                 // game 1 without its third byte
  bodies.push_back(Raw({71, 8, 1, 4, 5}));                    // a paid spin cut in its reels
  bodies.push_back(Raw({61, 5}));                             // a lotto notice without its code
  bodies.push_back(Raw({101}));                               // the scene effect last: it may hold what follows
  return bodies;
}

// A body of every received sub-code the item, trade, money and inn groups
// handle or decode, whole.
std::vector<std::string> ItemBodies() {
  net::TradeItems offer{5000, {net::TradeItem{30001, 1, 2, 70000, 300, 3, 4, 400, 46000.5, 5, 6, 30002}}};
  net::BankSlotItems bank{1, {{7, net::BankItem{20001, 1, 2, 3, 4, 500, 45000.25, 5, 6, 600, 123456, 20002}}}};
  net::LodgedPartners lodged{{{2, std::string(34, '\x01'), "pal", std::string(67, '\x02')}}, false};
  std::vector<std::string> bodies = {
      Raw({23, 121}),
      net::ItemStateReport{3, 46001.25}.Encode(),
      net::ItemsDestroyed{101, 2}.Encode(),
      Raw({23, 25}),
      Raw({23, 59}),
      Raw({23, 141}),
      Raw({23, 142}),
      Raw({23, 163}),
      Raw({23, 71}),
      Raw({23, 78, 1}),
      Raw({23, 145}),
      Raw({23, 150}),
      net::TradeState{2, 4}.Encode(),
      offer.Encode(),
      net::TradeNote{43, 1}.Encode(),
      net::TradeNote{44, 2}.Encode(),
      Raw({26, 3}),
      Raw({26, 11}),
      Raw({29, 3}),
      net::ShopResult{1, 3}.Encode(),
      net::ShopResult{2, 9}.Encode(),
      bank.Encode(),
      net::InnRestPrice{120}.Encode(),
      lodged.Encode(),
      Raw({31, 10}),
      Raw({31, 13}),
      Raw({31, 14}),
      net::RoleDeletionAnswer{4, std::nullopt}.Encode(),
      net::AccountPoints{4, 100, 20, 0}.Encode(),
      net::AccountValue{7, 1}.Encode(),
      net::AccountValue{13, 50}.Encode(),
      Raw({35, 15}),
      net::LeaveWords{{{5001, "abcd", 1, 2, 3, 4, 46000.5, "0123456789"}}, false}.Encode(),
      net::LeaveWordDone{1, 7}.Encode(),
      net::GalaxyRanking{1, 2, {std::string(72, 'r')}, false}.Encode(),
      Raw({33, 1, 2}),
      net::Switches{1, 2, 1, 0x1F}.Encode(),
      net::Poses{{{5000, 3}}, false}.Encode(),
      net::PointsNotice{120}.Encode(),
      Raw({23, 65}),
      Raw({23, 67, 1}),
      net::SpaceContract{5, 7, 30, 0}.Encode(),
      net::UtensilUse{500, 7, 2, 900}.Encode(),
  };
  for (const ServerBody& row : ItemRecordBodies()) bodies.push_back(row.body);
  for (const ServerBody& row : TradeRecordBodies()) bodies.push_back(row.body);
  bodies.push_back(Raw({25, 24}));
  return bodies;
}

// Each item body cut in the middle, and bodies that stop inside a field.
std::vector<std::string> ItemHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : ItemBodies()) bodies.push_back(body.substr(0, (body.size() + 1) / 2));
  bodies.push_back(Raw({23, 140, 3, 1, 2}));  // a clock of three bytes
  bodies.push_back(Raw({23, 223, 101, 0}));   // no count
  bodies.push_back(Raw({25, 44}));
  bodies.push_back(Raw({31, 6, 11, 0, 0}));                // an entry above 10
  bodies.push_back(Raw({30, 1, 7, 1, 2, 3}));              // less than one entry
  bodies.push_back(Raw({35, 2, 1}));                       // a deletion without its slot: nothing deleted
  bodies.push_back(Raw({35, 2, 5}));                       // an error without its code
  bodies.push_back(Raw({36, 9, 1, 2, 0xFF, 0xFF, 1, 2}));  // a count above the rows held
  bodies.push_back(Raw({36, 4, 1, 0, 0, 0, 200, 'a'}));    // a name past the end
  bodies.push_back(Raw({32, 2, 1, 0, 0, 0, 3, 9}));        // a pose record cut
  bodies.push_back(Raw({23, 17, 60, 1, 0}));               // a bag slot above 50
  bodies.push_back(Raw({23, 205, 0, 13, 1}));              // bag slot 0
  bodies.push_back(Raw({23, 217, 12, 13, 13, 0}));         // an extra slot above 12
  bodies.push_back(Raw({23, 219, 11, 12, 9, 0}));          // a partner row above 10
  bodies.push_back(Raw({23, 23, 4, 12, 0}));               // a row nobody holds
  bodies.push_back(Raw({23, 206, 2, 12, 1, 9, 9, 9, 9}));  // longer than its record
  return bodies;
}

net::FriendList Friends(size_t count) {
  net::FriendList list;
  for (size_t i = 0; i < count; ++i) {
    net::FriendRecord record;
    record.Id = uint32_t(200 + i);
    record.Name = "f" + std::to_string(i);
    list.Friends.push_back(record);
  }
  return list;
}

// Bodies behind each hold a message sets (the local scene change, whole and
// cut), counts at their maximum and one past it, and the longest body.
std::vector<std::string> LimitBodies() {
  std::vector<std::string> bodies = {LocalSceneChange({})};
  for (const std::string& body : RoadBodies()) bodies.push_back(body);
  bodies.push_back(Raw({12, 0, 0}));
  for (const std::string& body : PlayBodies()) bodies.push_back(body);
  bodies.push_back(Friends(net::FriendList::kMaxFriends).Encode());
  bodies.push_back(Friends(net::FriendList::kMaxFriends + 1).Encode());
  bodies.push_back(Raw({2, 1}) + std::string(kMaxBody - 2, 'x'));
  return bodies;
}

// The effects and signs over players and the partners' put-ons: the aura,
// the rocket, the partner recall, the camp light, the fireworks, the spark
// light, the wait sign and the partner items, each whole and with bytes past
// what it reads.
std::vector<std::string> PlayerEffectBodies() {
  net::EquipPutOn hat;
  hat.Member = 1;
  hat.Item.ItemId = 1201;
  net::EquipPutOn badge = hat;
  badge.Sub = net::EquipPutOn::kExtraSet;
  badge.Slot = 7;
  std::vector<std::string> bodies = {
      Raw({23, 38}),
      net::RocketFirework{5123, 1, 2}.Encode(),
      net::RocketFirework{555, 2, 9}.Encode(),
      Raw({19, 2}),
      net::ByteBody{23, 41, 1}.Encode(),
      net::PersonFireworks{5123, "\x05\x06\x07"}.Encode(),
      net::PersonFireworks{5123, std::string("\x05\xfa", 2)}.Encode(),
      net::PersonFireworks{5123, "\x01\x02\x03\x04"}.Encode(),
      net::SpouseIds{{5123, 555}}.Encode(),
      net::IdByteBody{20, 44, 5123, 1}.Encode(),
      net::IdByteBody{20, 44, 5123, 2}.Encode(),
      hat.Encode(),
      badge.Encode(),
  };
  const std::size_t whole = bodies.size();
  for (std::size_t i = 0; i < whole; ++i) bodies.push_back(bodies[i] + std::string(40, '\x09'));
  return bodies;
}

// Each of them cut inside the fields it reads, and rows and counts past
// their bounds.
std::vector<std::string> PlayerEffectHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : PlayerEffectBodies())
    if (body.size() > 2) bodies.push_back(body.substr(0, (body.size() + 2) / 2));
  bodies.push_back(Raw({23, 148, 1, 2, 3, 4}));  // no kind
  bodies.push_back(Raw({23, 41}));               // no flag
  bodies.push_back(Raw({45, 14, 1, 2, 3}));      // an id cut short
  bodies.push_back(Raw({23, 24, 11, 1, 2}));     // a row above 10
  bodies.push_back(Raw({23, 207, 12}));          // a row above 10, cut
  return bodies;
}

// The marks, the fight helpers, automatic play and the notices of the local
// player, each also followed by bytes it does not read.
std::vector<std::string> MarkNoticeBodies() {
  std::vector<std::string> bodies = {
      net::MarkChange{1, 700, 250}.Encode(),
      net::MarkChange{1, 700, 5}.Encode(),
      net::MarkChange{2, 700, 3}.Encode(),
      net::MarkDelete{700}.Encode(),
      net::MarkChange{5, 9, 1}.Encode(),
      net::MarkChange{5, 9, 0}.Encode(),
      net::WordBody{87, 11, 5001}.Encode(),
      net::TradeIdState{8, 5001, 3}.Encode(),
      net::TradeIdState{14, 5001, 1}.Encode(),
      net::IdByteBody{23, 231, 0, 1}.Encode(),
      Raw({23, 39}),
      Raw({11, 7, 2, 10}),
      Raw({5, 25, 5}),
      net::WordBody{5, 33, 12000}.Encode(),
      Raw({5, 34, 3}),
      Raw({2, 13, 1}),
      net::WordBody{92, 31, 1}.Encode(),
      Raw({87, 12, 1, 2}),
      Raw({87, 31, 0}),
      Raw({23, 151}),
  };
  const std::size_t whole = bodies.size();
  for (std::size_t i = 0; i < whole; ++i) bodies.push_back(bodies[i] + std::string(40, '\x09'));
  return bodies;
}

// Each cut inside the fields it reads, and flag numbers outside the flag table.
std::vector<std::string> MarkNoticeHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : MarkNoticeBodies())
    if (body.size() > 2 && body.size() < 40) bodies.push_back(body.substr(0, body.size() - 1));
  bodies.push_back(net::MarkChange{5, 0, 1}.Encode());
  bodies.push_back(net::MarkChange{5, 4001, 1}.Encode());
  bodies.push_back(net::MarkChange{5, 65535, 7}.Encode());
  bodies.push_back(net::TradeIdState{8, 0xFFFFFFFF, 1}.Encode());
  return bodies;
}

// The player's services and the speech bubbles: the proposal and wedding
// lines, the sublimation answers, the sale money, the collection book, the
// teleport answers and chat lines over a speaker, whole and followed by bytes
// they do not read.
std::vector<std::string> PlayerServiceBodies() {
  std::vector<std::string> bodies = {
      Raw({45, 7, 0x89, 0x13, 0, 0, 12, 0}),
      Raw({45, 11, 0x89, 0x13, 0, 0, 0x8A, 0x13, 0, 0}),
      Raw({45, 15, 0, 0, 0, 0, 0x8A, 0x13, 0, 0}),
      Raw({23, 56, 1}),
      Raw({23, 66, 2, 7}),
      Raw({26, 5, 10, 0, 0, 0}),
      Raw({26, 6, 4, 0, 0, 0}),
      Raw({26, 7, 1}),
      Raw({53, 9, 0x10, 0x27, 0, 0}),
      Raw({53, 10, 2, 5, 3, 0xFF}),
      Raw({88, 23}),
      Raw({88, 24}),
      Raw({2, 1, 0x89, 0x13, 0, 0, 'h', 'i', ':', ')'}),
      Raw({2, 5, 0x89, 0x13, 0, 0, 'o', 'k'}),
  };
  const std::size_t whole = bodies.size();
  for (std::size_t i = 0; i < whole; ++i) bodies.push_back(bodies[i] + std::string(40, '\x09'));
  return bodies;
}

// Each cut inside the fields it reads, a speaker outside the map NPCs, a
// collection group 0 and an NPC id past the table, and a partner row past
// the rows (the one error line).
std::vector<std::string> PlayerServiceHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : PlayerServiceBodies())
    if (body.size() > 2 && body.size() < 40) bodies.push_back(body.substr(0, body.size() - 1));
  bodies.push_back(Raw({45, 7, 0x89, 0x13, 0, 0, 101, 0}));
  bodies.push_back(Raw({53, 10, 0, 0xFF, 0xFF, 0xFF, 1}));
  bodies.push_back(Raw({53, 9, 0xFF, 0xFF, 0xFF, 0xFF}));
  bodies.push_back(Raw({23, 66, 11, 1}));
  bodies.push_back(Raw({26, 5, 0xFF, 0xFF, 0xFF, 0x7F}));
  return bodies;
}

// The top-100 answers in the order the window asks for them (the counts
// first, so the pages are read against them), a look-up and the ranking
// list; then the same cut, with counts past the lists and oversized bodies.
std::vector<std::string> RankingBodies() {
  std::vector<std::string> bodies = {Raw({84, 1}), testkit::RankingAnswer(0, 1)};
  for (uint8_t kind : {1, 2, 5, 7})
    for (uint8_t page = 1; page <= 3; ++page) bodies.push_back(testkit::RankingAnswer(kind, page));
  bodies.push_back(testkit::RankingAnswer(3, 1));
  bodies.push_back(testkit::RankingAnswer(4, 1));
  bodies.push_back(testkit::RankingLookUp(2).Encode());
  net::ChartRows chart;
  for (uint8_t n = 1; n <= 5; ++n) chart.Rows.push_back({n, "R" + std::to_string(n), uint8_t(60 + n), 3, 1, 7, 8});
  bodies.push_back(chart.Encode());
  bodies.push_back(Raw({36, 8}));
  return bodies;
}

std::vector<std::string> RankingHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : RankingBodies())
    if (body.size() > 4) bodies.push_back(testkit::CutBody(body, body.size() - 3));
  net::RankingData counts = testkit::RankingCounts();
  counts.LevelCount = counts.MoneyCount = counts.EquipCount = 0xFFFFFFFF;
  counts.ProsperityCount = 0xFFFF;
  counts.PkCount = 0xFF;
  bodies.push_back(counts.Encode());
  for (uint8_t kind = 0; kind <= 7; ++kind) {
    bodies.push_back(testkit::OversizeBody(testkit::RankingAnswer(kind, 1), 64));
    bodies.push_back(testkit::OversizeBody(testkit::RankingAnswer(kind, 21), 8));
    bodies.push_back(Raw({84, 2, kind}));
  }
  bodies.push_back(Raw({84, 2, 4, 1, 0xFF, 1, 5}));
  bodies.push_back(Raw({36, 8, 1, 2, 3, 4, 0xFF, 'a'}));
  return bodies;
}

// The demo house as the server lists it, a move, a take-back and a pillar
// change; the hostile ones cut at every field, with ids and pillar bytes
// out of range.
std::vector<std::string> HouseBodies() {
  std::vector<std::string> bodies = testkit::DemoHouseBodies(1001);
  bodies.push_back(testkit::UtensilBodies::Moved(4, 38, 45, 1, 0));
  bodies.push_back(testkit::UtensilBodies::Removed(3));
  bodies.push_back(Raw({65, 13, 0, 2, 53, 0x7F}));
  bodies.push_back(testkit::UtensilBodies::OpenState(1, 1));
  return bodies;
}

std::vector<std::string> HouseHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : HouseBodies())
    for (size_t n = 2; n < body.size(); n += 7) bodies.push_back(testkit::CutBody(body, n));
  bodies.push_back(testkit::UtensilBodies::Moved(0, 1, 1, 1, 0));
  bodies.push_back(testkit::UtensilBodies::Stored(300, 1));
  bodies.push_back(Raw({65, 13, 1,  1,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                        16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}));
  bodies.push_back(Raw({65, 11, 6, 1, 70}));
  return bodies;
}

// The house's goods and what goes with them: the inn's lodged partners and
// its window, the blackboard, the special floor's item, a cupboard's item,
// a bed's partner and the doorplates; the hostile ones cut, with a lodged
// slot of 11, merit past 65535, a board cell of 6 and lengths past the body.
std::vector<std::string> HouseGoodsBodies() {
  testkit::LodgedPartnerSpec fox{.Slot = 2, .NpcId = 20207, .Level = 4, .Name = "fox"};
  std::string block(50, '\0');
  block[0] = 0x11, block[1] = 0x27, block[2] = 3;
  return {testkit::LodgedPartnersBody({fox}),
          Raw({31, 7}),
          Raw({31, 12}),
          Raw({72, 1, 1, 3, 0, 0, 0, 'a', 'm', 'y', 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'h', 'i'}),
          Raw({72, 2, 1}),
          net::FloorItem{1, 21001, 2, 1001}.Encode(),
          Raw({81, 2, 0xE9, 3, 0, 0}),
          Raw({81, 4}),
          Raw({62, 41, 15, 0, 1, 9}) + block,
          Raw({62, 43, 7, 0, 1, 1}) + testkit::BedPartnerBlock(fox),
          Raw({62, 46, 0xE9, 3, 0, 0, 4, 'h', 'o', 'm', 'e'}),
          Raw({62, 45, 0xE9, 3, 0, 0}),
          testkit::UtensilBodies::Warehouse({{4, 21001, 2, {}}, {0, 21001, 1, {}}}, 9),
          testkit::UtensilBodies::WarehouseAdded({7, 21001, 1, {}}, 1),
          testkit::UtensilBodies::WarehouseTaken(12, 4, 1),
          Raw({62, 50}),
          testkit::UtensilBodies::SentToTent(3, 1, 21001, 1),
          testkit::UtensilBodies::PlatformItem(1001, 2, 1, 21001),
          testkit::UtensilBodies::IceBoxSlot(4, 21001, 3),
          testkit::UtensilBodies::IceBoxEmptied(4),
          testkit::UtensilBodies::StallCaseSet(1001, 2, {3, 1, 21001, 120, 100}),
          testkit::UtensilBodies::StallCaseSold(1001, 2, 20, 3),
          Raw({62, 47, 3, 0, 2, 2}) + block,
          Raw({62, 48, 3, 0, 2, 2}),
          Raw({62, 51, 1}),
          Raw({62, 54, 0}),
          testkit::UtensilBodies::MusicTrack(2, "BGM0101"),
          testkit::UtensilBodies::TrackQuestion(),
          Raw({23, 161, 3})};
}

std::vector<std::string> HouseGoodsHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : HouseGoodsBodies())
    for (size_t n = 2; n < body.size(); n += 5) bodies.push_back(testkit::CutBody(body, n));
  testkit::LodgedPartnerSpec far{.Slot = 11, .NpcId = 20207, .Name = "far"};
  testkit::LodgedPartnerSpec proud{.Slot = 3, .NpcId = 20207, .Merit = 70000, .Name = "proud"};
  testkit::LodgedPartnerSpec longName{.Slot = 4, .NpcId = 20207, .Name = std::string(200, 'n')};
  bodies.push_back(testkit::LodgedPartnersBody({far}));
  bodies.push_back(testkit::LodgedPartnersBody({proud}));
  bodies.push_back(testkit::LodgedPartnersBody({longName}));
  bodies.push_back(Raw({72, 1, 6, 0, 0, 0, 0}));
  bodies.push_back(Raw({72, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 'z'}));
  bodies.push_back(Raw({31, 11, 11, 1}));
  bodies.push_back(Raw({62, 41, 15, 0, 1, 51}));
  bodies.push_back(Raw({62, 44, 7, 0, 9, 7, 11}));
  bodies.push_back(testkit::UtensilBodies::WarehouseTaken(12, 300, 1));
  bodies.push_back(testkit::UtensilBodies::WarehouseAdded({51, 21001, 1, {}}, 0));
  bodies.push_back(testkit::UtensilBodies::SentToTent(131, 1, 21001, 1));
  bodies.push_back(testkit::UtensilBodies::IceBoxSlot(11, 21001, 1));
  bodies.push_back(testkit::UtensilBodies::StallCaseSet(1001, 5, {3, 1, 21001, 1, 1}));
  bodies.push_back(testkit::UtensilBodies::StallCaseSold(1001, 300, 1, 3));
  bodies.push_back(Raw({62, 47, 3, 0, 5, 1}) + std::string(50, '\0'));
  bodies.push_back(testkit::UtensilBodies::MusicTrack(3, "..\\..\\secret"));
  bodies.push_back(Raw({62, 59, 1, 3}));
  bodies.push_back(Raw({62, 59}));
  bodies.push_back(Raw({23, 161}));
  return bodies;
}

// The maid's answers: her services, her dress changed, the close; the
// hostile ones cut and without a sub-code.
std::vector<std::string> MaidBodies() {
  return {Raw({76, 1}), Raw({76, 2}), net::MaidCostume{9, 39117}.Encode(), Raw({76, 250})};
}

std::vector<std::string> MaidHostileBodies() {
  return {Raw({76}),
          Raw({76, 3}),
          Raw({76, 3, 9}),
          Raw({76, 3, 9, 0x2D}),
          Raw({76, 3, 200, 0x2D, 0x99}),
          Raw({76, 7, 1, 2, 3})};
}

// The friends list with a friend changed, added and gone; a team formed,
// marked and left; the partners sent into the fight; the sightseeing choice.
// The hostile ones cut at every few bytes, with a team of four, a map NPC
// slot past 100 and a line-up counting more partners than it holds.
std::vector<std::string> CommunityBodies() {
  net::FriendRecord friendOne;
  friendOne.Id = 5001;
  friendOne.Name = "moon";
  friendOne.Values = {7, 2, 1, 3, 3, 1};
  net::FriendRecord friendTwo = friendOne;
  friendTwo.Id = 5002;
  net::BodyWriter list(14, 5);
  friendOne.Write(list);
  friendTwo.Write(list);
  return {list.Take(),
          // The community window's friend states, then its organisation
          // page's member states (39/61).
          net::BodyWriter(14, 9).U32(5001).U8(0).U32(5002).U8(2).U32(77).U8(1).Take(),
          net::IdByteList{61, {{5001, 1}, {9, 0}}}.Encode(), net::FriendEntry{11, friendOne}.Encode(),
          net::FriendEntry{8, friendTwo}.Encode(), net::BodyWriter(14, 4).U32(5002).Take(),
          net::BodyWriter(13, 5).U32(5001).U32(5003).Take(), net::BodyWriter(13, 12).U32(5001).Take(),
          net::BodyWriter(13, 4).U32(5003).Take(), net::BodyWriter(19, 4).U32(12001).Take(),
          net::BodyWriter(19, 9).U8(2).U16(12001).U16(12002).Take(), net::BodyWriter(87, 1).U8(1).U16(12002).Take(),
          net::BodyWriter(22, 1).U16(5).U8(1).Take()};
}

std::vector<std::string> CommunityHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : CommunityBodies())
    for (size_t n = 2; n < body.size(); n += 5) bodies.push_back(testkit::CutBody(body, n));
  bodies.push_back(Raw({13, 6, 4, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0}));
  bodies.push_back(Raw({22, 1, 101, 0, 1}));
  std::string manyStates = Raw({14, 9});
  for (int i = 0; i < 256; ++i) manyStates += Raw({1, 0, 0, 0, 0});
  bodies.push_back(manyStates);  // more than 255 friend states
  bodies.push_back(Raw({19, 9, 9, 0xE1, 0x2E}));
  bodies.push_back(testkit::OversizeBody(net::BodyWriter(87, 1).U8(1).U16(12002).Take(), 40));
  return bodies;
}

// The arcade machines as the server drives them: each machine started and
// its answers (the pay results, the prizes, the capsule, the spins, the reel
// results, the finds, the card faces), then the game's end. The hostile ones
// cut at every byte and with values past their ranges.
std::vector<std::string> ArcadeBodies() {
  const auto start = [](uint8_t id) { return net::MiniGameStart{id, 0, 0, 0}.Encode(); };
  const std::string end = Raw({57, 2});
  return {start(7),
          testkit::ArcadePaidBody(7),
          testkit::ArcadePrizeBody(7, 3, 30065),
          end,
          start(9),
          testkit::ArcadePrizeBody(9, 4, 30063),
          end,
          start(6),
          testkit::CapsulePrizeBody(3),
          testkit::ArcadeRefusedBody(6),
          end,
          start(8),
          testkit::SlotSpinBody(8, 2, {4, 9, 14}),
          end,
          start(11),
          testkit::ArcadePaidBody(11),
          testkit::ReelResultBody(11, 1, {2, 5, 7}),
          testkit::ReelSpecialBody(11, 0, {0, 0, 0}, 1),
          testkit::ArcadeNoRoomBody(11),
          end,
          start(16),
          testkit::ArcadePaidBody(16),
          testkit::CardFaceBody(1, 3, 1),
          testkit::CardFaceBody(3, 3, 2),
          testkit::CardRevealBody({3, 5, 3, 9, 5, 11, 9, 11}),
          testkit::ArcadePrizeBody(16, 4, 30063),
          end,
          start(20),
          testkit::DigFindBody(3, 32162, 2),
          end};
}
std::vector<std::string> ArcadeHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : ArcadeBodies()) {
    if (body[0] != 57 || body[1] != 1) bodies.push_back(body);
    if (body.size() > 3 && body[0] == 71)
      for (const std::string& cut : testkit::ShortVariants(body)) bodies.push_back(cut);
  }
  for (uint8_t id : {6, 8, 11, 16, 20}) bodies.insert(bodies.begin(), net::MiniGameStart{id, 0, 0, 0}.Encode());
  bodies.push_back(testkit::CapsulePrizeBody(200));
  bodies.push_back(testkit::SlotSpinBody(8, 11, {0, 17, 255}));
  bodies.push_back(testkit::ReelResultBody(11, 11, {9, 9, 9}));
  bodies.push_back(testkit::CardFaceBody(9, 16, 5));
  bodies.push_back(testkit::DigFindBody(3, 0xFFFFFFFF, 255));
  bodies.push_back(testkit::ArcadePrizeBody(16, 4, 0x10000));
  return bodies;
}

// The cabins of a field map: the scene's list, one pitched, a style change
// and one taken back. The hostile ones cut at every byte and add a list
// with a stray byte.
std::vector<std::string> CabinBodies() {
  const net::CampRecord own{5001, 36002, 250, 330, 0, 0}, home{1077, 36003, 600, 170, 0, 3};
  return {net::CampList{{own, home}}.Encode(), net::CampAppear{{1078, 36003, 10, 20, 2, 0}}.Encode(),
          net::CampStyles{1077, 4, 0}.Encode(), net::CampTaken{1078, 36003}.Encode()};
}

std::vector<std::string> CabinHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : CabinBodies())
    for (const std::string& cut : testkit::ShortVariants(body)) bodies.push_back(cut);
  bodies.push_back(CabinBodies().front() + "\x7F");
  return bodies;
}

// The item exchange and the items closed this week, whole and followed by
// bytes they do not read.
std::vector<std::string> CarriedItemBodies() {
  std::vector<std::string> bodies = {
      Raw({23, 42}),
      Raw({23, 241, 2, 0x10, 0x75, 0x11, 0x75}),
      Raw({23, 241, 0}),
  };
  const std::size_t whole = bodies.size();
  for (std::size_t i = 0; i < whole; ++i) bodies.push_back(bodies[i] + std::string(40, '\x09'));
  return bodies;
}

// Closed-item lists announcing more ids than they carry, and more than ten:
// read as far as whole ids fit, without an error line.
std::vector<std::string> CarriedItemHostileBodies() {
  std::string twelve = Raw({23, 241, 12});
  for (int i = 1; i <= 12; ++i) twelve += Raw({i, 0x75});
  return {Raw({23, 241}), Raw({23, 241, 5, 0x10, 0x75, 0x11}), Raw({23, 241, 255}), twelve};
}

// The timed effects, the hot-spring pack and the guided routes, whole and
// followed by bytes they do not read.
std::vector<std::string> RouteEffectBodies() {
  net::RouteTable route;
  route.Steps.push_back({1, {{1001, 400, 300}, {1002, 500, 200}}, 2, 0});
  route.Steps.push_back({2, {{1002, 640, 480}}, 0, 2});
  std::vector<std::string> bodies = {
      Raw({5, 15, 1, 59, 0, 0, 0}),
      Raw({5, 14, 1, 30}),
      Raw({5, 14, 1, 0x3C, 0, 0, 0}),
      Raw({5, 16, 1, 45}),
      Raw({5, 17, 3, 1, 5, 0, 0, 0, 12}),
      Raw({5, 21, 1}),
      Raw({5, 22, 2}),
      Raw({74, 3, 1, 30, 0}),
      net::TimedEffectList{1, {{1, 700, 60.0}, {2, 701, 3600.0}}, false}.Encode(),
      net::TimedEffectList{2, {{3, 702, 30.0}}, false}.Encode(),
      route.Encode(),
      Raw({88, 14, 1, 1}),
      Raw({88, 16, 3}),
      Raw({88, 17, 2}),
      Raw({88, 21, 1}),
      net::RouteTarget{1001, 640, 480}.Encode(),
  };
  const std::size_t whole = bodies.size();
  for (std::size_t i = 0; i < whole; ++i) bodies.push_back(bodies[i] + std::string(40, '\x09'));
  return bodies;
}

// Each cut inside the fields it reads, and slots, steps, points and indexes
// past their tables.
std::vector<std::string> RouteEffectHostileBodies() {
  std::vector<std::string> bodies;
  for (const std::string& body : RouteEffectBodies())
    if (body.size() > 2 && body.size() < 40) bodies.push_back(body.substr(0, (body.size() + 2) / 2));
  std::string manySteps = Raw({88, 13, 255});
  for (int i = 0; i < 255; ++i) manySteps += Raw({1, 0, 1, 1, 0, 2, 0, 3, 0, 0, 0, 0});
  bodies.push_back(manySteps);  // steps above 200
  std::string manyPoints = Raw({88, 13, 1, 1, 0, 40});
  for (int i = 0; i < 40; ++i) manyPoints += Raw({1, 0, i, 0, i, 0});
  bodies.push_back(manyPoints + Raw({0, 0, 2}));   // points above 10
  bodies.push_back(Raw({88, 13, 3, 1, 0, 5, 1}));  // a step cut inside its points
  bodies.push_back(Raw({88, 21, 200}));            // a map NPC above 100
  bodies.push_back(Raw({88, 14, 250, 1}));         // a step above the count
  bodies.push_back(net::TimedEffectList{1, {{99, 1, 5.0}, {0, 2, 5.0}}, false}.Encode());  // slots outside 1..30
  bodies.push_back(net::TimedEffectList{1, {{4, 3, std::numeric_limits<double>::quiet_NaN()}}, false}.Encode());
  bodies.push_back(Raw({66, 2, 5, 1}));  // a cut record
  return bodies;
}

// The extra bags' changes, the bank window's answers and opening, the
// withdrawal area's list, removal and addition, and the bookcase and desk:
// whole, then followed by bytes they do not read.
std::vector<std::string> ItemWindowBodies() {
  std::vector<std::string> bodies = {
      Raw({23, 245, 1, 2}),
      Raw({23, 246, 2, 1, 0x31, 0x75, 5, 2, 0x32, 0x75, 9}),
      Raw({23, 247, 3, 4, 0x31, 0x75, 7}),
      Raw({23, 245, 4, 1, 0, 2}),
      Raw({23, 246, 5, 3}),
      Raw({23, 245, 6, 1, 2, 0x31, 0x75, 3}),
      Raw({30, 6}),
      Raw({30, 7}),
      Raw({29, 6}),
      Raw({80, 21, 2, 1, 0x31, 0x75, 10, 2, 0xF9, 0x2A, 1}),
      Raw({80, 23, 0x31, 0x75, 4, 9}),
      Raw({80, 22, 0x31, 0x75, 4, 9}),
      Raw({5, 13, 3, 0x31, 0x75}),
      Raw({5, 24, 10, 0, 0}),
  };
  const std::size_t whole = bodies.size();
  for (std::size_t i = 0; i < whole; ++i) bodies.push_back(bodies[i] + std::string(30, '\x07'));
  return bodies;
}

// Counts that promise more than the body holds, records cut inside, places
// and entries outside their ranges: read as far as whole records fit,
// without an error line.
std::vector<std::string> ItemWindowHostileBodies() {
  return {Raw({23, 245}),
          Raw({23, 246, 2, 1, 0x31, 0x75, 5, 2, 0x32}),
          Raw({23, 247, 2, 40, 0x31, 0x75, 5}),
          Raw({23, 245, 6, 0, 26, 0x31, 0x75, 3}),
          Raw({80, 21}),
          Raw({80, 21, 250, 1, 0x31, 0x75, 10, 2}),
          Raw({80, 21, 1, 0, 0x31, 0x75, 10}),
          Raw({80, 22, 0x31}),
          Raw({80, 23, 0x31, 0x75, 4, 201}),
          Raw({5, 13, 11, 0x31, 0x75}),
          Raw({5, 24, 2})};
}

// The career answers, the mech forms and the transform effect, whole and
// followed by bytes they do not read.
std::vector<std::string> CareerStyleBodies() {
  std::vector<std::string> bodies = {Raw({79, 1}),
                                     Raw({79, 2, 1}),
                                     Raw({79, 2, 0}),
                                     net::IdByteBody{23, 239, 77, 1}.Encode(),
                                     net::IdByteBody{23, 239, 0, 1}.Encode(),
                                     net::IdByteBody{23, 239, 5001, 9}.Encode(),
                                     Raw({23, 232})};
  const std::size_t whole = bodies.size();
  for (std::size_t i = 0; i < whole; ++i) bodies.push_back(bodies[i] + std::string(30, '\x07'));
  return bodies;
}

// Cut inside their fields: the missing result or form byte is the codec's
// fault line; a cut id reads 0 and is ignored.
std::vector<std::string> CareerStyleHostileBodies() {
  return {Raw({79, 2}), Raw({23, 239, 77, 0}), Raw({23, 239}), Raw({23, 239, 77, 0, 0, 0})};
}

// The partner chooser, course results, revival conversation and rebirth:
// whole, then followed by bytes they do not read.
std::vector<std::string> PartnerServiceBodies() {
  std::vector<std::string> bodies = {
      Raw({23, 248}),
      Raw({23, 243, 0, 1, 2}),
      Raw({66, 12}),
      Raw({66, 11, 2, 3, 31, 7, 100, 0, 0, 0, 40, 0, 0, 0, 4, 32, 8, 90, 0, 0, 0, 30, 0, 0, 0}),
      Raw({66, 13, 0x45, 0x2F}),
      Raw({66, 14, 3, 1, 2, 60}),
      Raw({66, 15}),
      Raw({66, 16}),
      Raw({66, 21, 2, 0x45, 0x2F, 0x46, 0x2F}),
      Raw({66, 22}),
      Raw({66, 23}),
      Raw({44, 2}),
      Raw({44, 1, 3}),
      Raw({44, 1, 200}),
  };
  const std::size_t whole = bodies.size();
  for (std::size_t i = 0; i < whole; ++i) bodies.push_back(bodies[i] + std::string(30, '\x05'));
  return bodies;
}

// 40/1: the demo's list, an empty one and one that empties a slot.
std::vector<std::string> HotKeyBodies() {
  return {net::HotKeyList{{{1, 30001, 1, 1}, {2, 10201, 1, 2}}}.Encode(), Raw({40, 1}),
          net::HotKeyList{{{0, 0, 3, 8}}}.Encode()};
}

// 40/1 cut inside a record, grown by a partial record, with a page above 3
// or a slot above 8, and with more records than the bar has slots.
std::vector<std::string> HotKeyHostileBodies() {
  const std::string one = net::HotKeyList{{{1, 30001, 1, 1}}}.Encode();
  std::string many = Raw({40, 1});
  for (int i = 0; i < 200; ++i) many += Raw({2, 0x11, 0x27, i % 4, i % 9});
  return {testkit::CutBody(one, 5), testkit::OversizeBody(one, 3), Raw({40, 1, 1, 0x31, 0x75, 4, 1}),
          Raw({40, 1, 2, 0x11, 0x27, 1, 9}), many};
}

// Cut bodies, counts beyond what the body holds and beyond the lists' room:
// the lists keep at most 50, 50 and 10 entries.
std::vector<std::string> PartnerServiceHostileBodies() {
  std::string manyIds = Raw({66, 14, 255});
  std::string manyPrayers = Raw({66, 21, 40});
  for (int i = 0; i < 255; ++i) manyIds.push_back(static_cast<char>(i % 60));
  for (int i = 0; i < 40; ++i) manyPrayers += Raw({i, 0x2F});
  std::string manyRecords = Raw({66, 11, 70});
  for (int i = 0; i < 70; ++i) manyRecords += Raw({i % 55, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  return {Raw({23, 243}),
          Raw({23, 243, 9}),
          Raw({66, 11, 60, 3, 1, 1}),
          Raw({66, 13}),
          Raw({66, 21, 3, 0x45}),
          Raw({44, 1}),
          manyIds,
          manyPrayers,
          manyRecords};
}

// The world village's lists and the waves on their way: cities on cities
// and on bases, bases on cities, a base's new wave, a city's wave on a base,
// bases standing again.
std::vector<std::string> VillageWaveBodies() {
  return {testkit::CityListBody(testkit::DemoCities()),
          testkit::NpcBaseListBody(testkit::DemoBases()),
          testkit::WavesUnderwayBody(104, {{31, 12, 1900, 1300, 1, 3}, {55, 31, 1700, 1200, 2, 0}}),
          testkit::WavesUnderwayBody(107, {{31, 1, 900, 800, 3, 5}}),
          testkit::WavesUnderwayBody(110, {{2, 12, 3000, 2000, 1, 9}}),
          Raw({90, 108, 1, 0, 12, 0, 0, 0}),
          Raw({90, 16, 31, 0, 2, 0, 1}),
          Raw({90, 111, 1, 2, 0, 11})};
}

// Wave lists cut inside an entry, counting more than they hold, with a city
// past 2000, a base past 10 and points past the map; a new NPC wave without
// its unread bytes.
std::vector<std::string> VillageWaveHostileBodies() {
  const std::string two = testkit::WavesUnderwayBody(104, {{31, 12, 1900, 1300, 1, 3}, {55, 31, 1, 1, 2, 0}});
  return {testkit::CutBody(two, 20),
          testkit::WavesUnderwayBody(104, {{31, 12, 1, 1, 1, 1}}, 900),
          testkit::WavesUnderwayBody(104, {{2001, 12, 1, 1, 1, 1}}),
          testkit::WavesUnderwayBody(107, {{31, 11, 1, 1, 1, 1}}),
          testkit::WavesUnderwayBody(110, {{11, 12, 1, 1, 1, 1}}),
          testkit::WavesUnderwayBody(110, {{1, 12, 0xFFFFFFFF, 0x80000000, 0, 255}}),
          Raw({90, 108, 1, 0, 12, 0, 0}),
          Raw({90, 104})};
}

std::vector<SavedStream> Streams() {
  return {
      {"road_into_world", 0xFF, RoadBodies(), "", true},
      {"road_small_reads", 2, RoadBodies(), "", true},
      {"road_after_stray_byte", 6, RoadBodies(), Raw({0x33}), true},
      {"road_hostile", 10, HostileBodies(), "", false},
      {"play_bodies", 0xFF, PlayBodies(), "", true},
      {"play_small_reads", 3, PlayBodies(), "", true},
      {"play_hostile", 12, PlayHostileBodies(), "", false},
      {"rest_bodies", 0xFF, RestStreamBodies(), "", true},
      {"rest_hostile", 4, RestHostileBodies(), "", false},
      {"item_bodies", 0xFF, ItemBodies(), "", true},
      {"item_small_reads", 4, ItemBodies(), "", true},
      {"item_hostile", 9, ItemHostileBodies(), "", false},
      {"person_bodies", 0xFF, PersonBodies(), "", true},
      {"person_small_reads", 2, PersonBodies(), "", true},
      {"person_records", 0xFF, PersonRecordBodies(), "", true},
      {"person_records_hostile", 5, PersonRecordHostileBodies(), "", false},
      {"actor_bodies", 0xFF, ActorBodies(), "", true},
      {"actor_small_reads", 3, ActorBodies(), "", true},
      {"actor_hostile", 7, ActorHostileBodies(), "", false},
      {"state_bodies", 0xFF, StateBodies(), "", true},
      {"state_hostile", 6, StateHostileBodies(), "", false},
      {"player_effects", 0xFF, PlayerEffectBodies(), "", true},
      {"player_effects_small_reads", 3, PlayerEffectBodies(), "", true},
      {"player_effects_hostile", 5, PlayerEffectHostileBodies(), "", false},
      // Ends on a frame that announces 65,535 bytes and never finishes.
      {"limits_and_holds", 0xFF, LimitBodies(), "", false, Raw({0xF4, 0x44, 0xFF, 0xFF, 2, 1, 'x'})},
      {"partner_bodies", 0xFF, PartnerBodies(), "", true},
      {"partner_small_reads", 3, PartnerBodies(), "", true},
      {"partner_hostile", 5, PartnerHostileBodies(), "", false},
      {"partner_list_bodies", 0xFF, PartnerListBodies(), "", true},
      {"partner_list_small_reads", 3, PartnerListBodies(), "", true},
      {"partner_list_hostile", 5, PartnerListHostileBodies(), "", false},
      {"marks_notices", 0xFF, MarkNoticeBodies(), "", true},
      {"marks_notices_small_reads", 3, MarkNoticeBodies(), "", true},
      {"marks_notices_hostile", 5, MarkNoticeHostileBodies(), "", false},
      {"carried_items", 0xFF, CarriedItemBodies(), "", true},
      {"carried_items_small_reads", 3, CarriedItemBodies(), "", true},
      {"carried_items_hostile", 4, CarriedItemHostileBodies(), "", true},
      {"route_effects", 0xFF, RouteEffectBodies(), "", true},
      {"route_effects_small_reads", 3, RouteEffectBodies(), "", true},
      {"route_effects_hostile", 5, RouteEffectHostileBodies(), "", false},
      {"item_windows", 0xFF, ItemWindowBodies(), "", true},
      {"item_windows_small_reads", 3, ItemWindowBodies(), "", true},
      {"item_windows_hostile", 4, ItemWindowHostileBodies(), "", true},
      {"vehicle_bodies", 0xFF, VehicleBodies(), "", true},
      {"vehicle_small_reads", 3, VehicleBodies(), "", true},
      {"vehicle_hostile", 5, VehicleHostileBodies(), "", false},
      {"career_style", 0xFF, CareerStyleBodies(), "", true},
      {"career_style_small_reads", 3, CareerStyleBodies(), "", true},
      {"career_style_hostile", 4, CareerStyleHostileBodies(), "", false},
      {"partner_services", 0xFF, PartnerServiceBodies(), "", true},
      {"partner_services_small_reads", 3, PartnerServiceBodies(), "", true},
      {"partner_services_hostile", 5, PartnerServiceHostileBodies(), "", false},
      {"player_services", 0xFF, PlayerServiceBodies(), "", true},
      {"player_services_small_reads", 3, PlayerServiceBodies(), "", true},
      {"player_services_hostile", 5, PlayerServiceHostileBodies(), "", false},
      {"hot_keys", 0xFF, HotKeyBodies(), "", true},
      {"hot_keys_hostile", 4, HotKeyHostileBodies(), "", false},
      {"rankings", 0xFF, RankingBodies(), "", true},
      {"rankings_small_reads", 3, RankingBodies(), "", true},
      {"rankings_hostile", 4, RankingHostileBodies(), "", false},
      {"house_bodies", 0xFF, HouseBodies(), "", true},
      {"house_small_reads", 3, HouseBodies(), "", true},
      {"house_hostile", 5, HouseHostileBodies(), "", false},
      {"house_goods", 0xFF, HouseGoodsBodies(), "", true},
      {"house_goods_small_reads", 3, HouseGoodsBodies(), "", true},
      {"house_goods_hostile", 5, HouseGoodsHostileBodies(), "", false},
      {"community_bodies", 0xFF, CommunityBodies(), "", true},
      {"community_small_reads", 3, CommunityBodies(), "", true},
      {"community_hostile", 5, CommunityHostileBodies(), "", false},
      {"arcade_bodies", 0xFF, ArcadeBodies(), "", true},
      {"arcade_hostile", 4, ArcadeHostileBodies(), "", true},
      {"village_waves", 0xFF, VillageWaveBodies(), "", true},
      {"village_waves_hostile", 4, VillageWaveHostileBodies(), "", false},
      {"house_maid", 0xFF, MaidBodies(), "", true},
      {"house_maid_hostile", 3, MaidHostileBodies(), "", false},
      {"cabin_bodies", 0xFF, CabinBodies(), "", true},
      {"cabin_hostile", 4, CabinHostileBodies(), "", false},
  };
}

// From the build's source root: __FILE__ is relative when the compiler cache
// rewrites paths, and the test runs in its build folder.
fs::path CorpusDir() { return fs::path(GAME_SOURCE_DIR) / "fuzz/corpus/dispatcher"; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DispatcherCorpus, SavedInputsAreTheStreamsMadeHere) {
  const bool rewrite = std::getenv("GAME_REWRITE_CORPUS") != nullptr;
  for (const SavedStream& saved : Streams()) {
    SCOPED_TRACE(saved.Name);
    const fs::path path = CorpusDir() / saved.Name;
    if (rewrite) std::ofstream(path, std::ios::binary) << Input(saved);
    EXPECT_EQ(ReadFile(path), Input(saved)) << "rerun with GAME_REWRITE_CORPUS=1 to write " << path;
  }
}

// The road streams are what a sound server sends: every body is handled
// without an error line, whatever the reads cut.
TEST(DispatcherCorpus, RoadStreamsAreHandledWithoutAnErrorLine) {
  platform::TestClock clock;
  platform::ScopedClock useClock(clock);
  // The vote page the item streams ask for starts no browser.
  platform::SetProgramStarter([](const std::vector<std::string>&) { return false; });
  for (const SavedStream& saved : Streams()) {
    SCOPED_TRACE(saved.Name);
    std::vector<std::string> errors;
    size_t received = 0;
    platform::SetLogSink([&](platform::LogLevel, const std::string& line) {
      if (line.rfind("error: ", 0) == 0) errors.push_back(line);
      received += line.rfind("recv: ", 0) == 0;
    });
    TFCtrl ctrl;
    testkit::ScopedControl control(ctrl);
    net::TFConnect connect;
    GameConnection connection(ctrl, connect);
    connection.SetTraceLog(true);
    net::RegisterRoadMessages(connect);
    net::RegisterPlayMessages(connect);
    // The persons' handlers over a real actor manager.
    platform::Surface surface(64, 64);
    world::TWorld world(surface);
    base::ServiceSet people;
    actors::InstallPeopleSeams(people, world, [] { return nullptr; });
    player::InstallPlayerSeams(people, *actors::HumManage());
    // The road the shell runs, over the world and an event manager without scripts.
    events::TEventManage events({});
    TRoad road({&world, nullptr});
    road.Register(connect);
    player::RegisterServerMoves(connect);
    hud::RegisterHotKeys(connect);
    // The house of the scene entry, without an item table: nothing is placed.
    housing::THousing house({});
    house.RenewFurnitureGrid(kHouseGridPlan);
    housing::RegisterHousingMessages(connect, house);
    // The friends list, the team manager and the sightseeing window.
    community::TQD_ICQList friends;
    community::TSightSeeForm sightsee;
    community::TQo_EmotiomForm emotions;
    community::InstallCommunitySeams(people, connect);
    // The top-100 windows and the ranking list the group-84 and 36/8 bodies fill.
    hud::TQK_Top100Form_IV rankingEquipment;
    hud::TQK_Top100Form ranking;
    hud::TVH_ChartOrderForm chart;
    hud::RegisterRankingMessages(connect);
    hud::RegisterChartOrderMessages(connect);
    // The world village's tables, without a strategic map, for its own
    // streams (the others hold world-village stubs that would fault).
    city::TWorldVillageManage village;
    if (std::string_view(saved.Name).starts_with("village")) city::RegisterVillageMessages(connect, village);
    // The program's protocol object, through which the windows ask for more
    // (the ranking window's pages).
    net::SetFConnect(&connect);
    actors::RegisterPersonMessages(connect);
    actors::RegisterActorMessages(connect);
    actors::RegisterWornEquipMessages(connect);
    actors::RegisterWorldNotices(connect);
    actors::RegisterPlayerUpdates(connect);
    player::RegisterStateRecords(connect);
    player::RegisterGoldMarkMessages(connect);
    player::RegisterEffectMessages(connect);
    player::RegisterPartnerEquipMessages(connect);
    player::RegisterPartnerRecall(connect);
    player::RegisterPartnerListMessages(connect);
    player::RegisterPetLookMessages(connect);
    player::RegisterMarkHandlers(connect);
    player::RegisterFightHelperMessages(connect);
    player::RegisterAutoPlayMessages(connect);
    player::RegisterNoticeMessages(connect);
    player::RegisterTimedEffectMessages(connect);
    player::RegisterFishingMessages(connect);
    player::RegisterRouteMessages(connect);
    player::RegisterTrafficMessages(connect);
    player::RegisterFurnitureSeatMessages(connect);
    player::RegisterCareerMessages(connect);
    player::RegisterMechStyleMessages(connect);
    // The partner service windows the handlers reach.
    player::RegisterPartnerServiceMessages(connect);
    player::TQK_PetClsMenu courses;
    player::TQK_PetChoseForm chooser;
    player::TWy_RebornForm revival;
    player::TQo_NPCUpgradeForm rebirth;
    player::RegisterServiceMessages(connect);
    player::RegisterBubbleMessages(connect);
    const std::string input = Input(saved);
    const std::string_view stream = std::string_view(input).substr(1);
    const size_t readSize = static_cast<uint8_t>(input[0]) + 1u;
    for (size_t pos = 0; pos < stream.size(); pos += readSize) {
      connection.ClientSocket1Read(TFCtrl::UnscrambleReceived(stream.substr(pos, readSize), 0));
      connection.NB_DelRevQueue();
    }
    for (int frame = 0; frame < 4 && !connection.ReceiveQueue().empty(); ++frame) connection.NB_DelRevQueue();
    net::SetFConnect(nullptr);
    platform::SetLogSink({});
    // No frame clears the hold here: a scene change nothing completes releases it itself.
    EXPECT_EQ(ctrl.RecvHold, 0);
    EXPECT_TRUE(connection.ReceiveQueue().empty());
    EXPECT_EQ(errors.empty(), saved.Realistic) << (errors.empty() ? std::string() : errors.front());
    // A stray byte costs the frames up to the next marker the reader finds.
    if (!saved.Prefix.empty()) {
      EXPECT_LT(received, saved.Bodies.size());
    } else if (saved.Realistic) {
      EXPECT_EQ(received, saved.Bodies.size());
    }
  }
  platform::SetProgramStarter({});
}

}  // namespace
}  // namespace shell
