#pragma once
// The login conversations of the loopback server, as script steps the tests
// and the demo server share: the greeting that picks prefix or free-form
// accounts, the login with its refusals, the role list, entering a slot, the
// creation path, the test account, the phone lock, and the load records of
// the status port. Every server body is built by the net records' Encode.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/types.h"
#include "demo/demo_bag.h"
#include "demo/demo_ground.h"
#include "mkdata/sample_tables.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/missions/route_messages.h"
#include "net/messages/player/player_status_messages.h"
#include "net/messages/road/road_records.h"
#include "net/messages/road/role_messages.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "net/messages/trade/mall_messages.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "testkit/loopback_server.h"
#include "testkit/scene_doors.h"

namespace testkit {

struct DemoWhereabouts;

struct LoginAccount {
  std::string Account;   // as typed
  std::string Password;  // as typed
  bool FreeForm = false;
  int32_t AccountNo = 0;  // what the server answers with 63/2
};

// The account the demo server accepts (and the README names).
LoginAccount DemoAccount();
// A free-form account of the same password (the account box types capitals).
LoginAccount DemoFreeFormAccount();

// The server kinds of the connect answer: kind div 100 up to 10 serves
// free-form accounts. The prefix server is line 1 of its group (number
// modulo 100 is 1), where the siege war runs.
inline constexpr uint16_t kPrefixServerKind = 1101;
inline constexpr uint16_t kFreeFormServerKind = 1000;
// The sample server list's one server (group base 1, first server).
inline constexpr uint16_t kSampleServerNumber = 101;

// ---- server bodies
std::string ConnectAnswerBody(bool freeForm);
// 63/1 (prefix) or 63/4 (free-form) for the account, with the item-table
// report of `key` and `itemTableSize` (none when the size is 0).
std::string LoginBody(const LoginAccount& account, uint8_t key = 0, uint32_t itemTableSize = 0);
// The roles the demo account holds: one male figure in slot 1.
std::vector<net::RoleRecord> DemoRoles();
// A female figure, for a second slot.
net::RoleRecord SecondRole(uint8_t slot);
// The own record that places the role in the sample data's first scene, at
// its entry point.
inline constexpr uint16_t kDemoEntryX = 400, kDemoEntryY = 300;
net::OwnSceneRecord DemoOwnRecord(const LoginAccount& account, const std::string& name, uint8_t bodyKind);
// The role's maxima at its entry; its status gives the base words that make
// the formulas agree with them, and the constitution and wisdom it is given
// later raise them as the formulas do.
inline constexpr uint16_t kDemoMaxHp = 200, kDemoMaxSp = 80;
// The ability points a role enters the world with, unspent.
inline constexpr uint16_t kDemoFreePoints = 4;
// The role as the player made it on the creation pages: its name from the
// name check (9/2), its looks, element and ability points from the creation
// (9/1). The demo server keeps it for its conversation and for the
// reconnection after a drop; until a creation has come it is the demo's own
// new role.
// It keeps the role's HP, the potions left in their bag slot and where the
// role last walked to as well, for the answers to the bag's requests.
// The partner list's two partners wear their class's items (mkdata's
// kPartnerClassItems), by slot, the item's kind.
using DemoPartnerSets = std::array<std::array<net::BagItem, 7>, 3>;
DemoPartnerSets DemoPartnerWornEntry();
// The money-house account the banker's window opens on.
inline constexpr int32_t kDemoBankGold = 3000;
// What the item bank holds before anything is stored: seven potions in its
// first cell, a sword in the second.
inline constexpr uint8_t kDemoBankPotions = 7;
DemoBag DemoBankEntry();
struct DemoRole {
  std::string Name;  // Big5
  net::CreationValues Made;
  uint16_t Hp = 0;
  // What every answer that names a bag cell reads and changes.
  DemoBag Bag = DemoBag::Entry();
  // The main set by slot, the item's kind: what a take-off puts back into
  // the bag. The world entry lists the sword in the hand.
  std::array<net::BagItem, 7> Worn{{{}, {}, {}, {}, {}, {}, {mkdata::kDemoSwordKind, mkdata::kDemoSwordId, 1, {}}}};
  // The partners' main sets, rows 1 and 2 as the partner list numbers them.
  DemoPartnerSets PartnerWorn = DemoPartnerWornEntry();
  // The extra set by extra slot (the special slots 1..5 are 7..11): what the
  // world entry's 23/204 lists and a take-off puts back. Empty at first.
  std::array<net::BagItem, 13> ExtraWorn{};
  // What lies on the ground of each scene: the drops, the pick-ups.
  DemoGround Ground = DemoGround::Entry();
  // Where the role last walked to, or arrived in its scene.
  TPoint Place{kDemoEntryX, kDemoEntryY};
  // The role list's rank and merit; the status record carries the rank
  // (attribute 67) to the status panel, no message the merit.
  uint8_t Rank = 2;
  int32_t Merit = 120;
  uint16_t Mastery = 3500;
  int32_t Gold = 4321;
  // The account's points, which every points query (34/1) answers.
  int32_t Points = 900;
  // The account's mall bonus (35/12), told with the points: the mall's bonus
  // goods and the line-up's heal-all take it.
  int32_t Bonus = 30;
  uint16_t Sp = 60;
  uint16_t MaxHp = kDemoMaxHp, MaxSp = kDemoMaxSp;
  // What the spends (8/1) have left; each point went onto Made.Points.
  uint16_t FreePoints = kDemoFreePoints;
  // The levels the demo's lessons taught, by learned-skill key; the status
  // (5/3) lists them beside the role's first skill.
  std::map<uint16_t, uint8_t> SkillLevels;
  // The item windows' goods and bank records were handed over (DemoItemWindowBodies).
  bool ItemWindowsGiven = false;
  // The item bank by its cells and the money-house account: what the bank's
  // windows store, and all they give back.
  DemoBag Bank = DemoBankEntry();
  int32_t BankGold = kDemoBankGold;
  // The withdrawal area's places, each taken out once.
  std::vector<net::ObtainedList::Entry> Obtained{{1, mkdata::kDemoPotionId, 10}, {2, mkdata::kDemoArmourId, 1}};
  // The first won fight's prize went into the withdrawal area.
  bool WinPrizeGiven = false;
  // The tool, material and pledge bags (kinds 1..3), entries 1..25: what the
  // item windows' records filled and the bags' answers moved since.
  std::array<std::array<net::ExtraBagChange::CellItem, 26>, 4> ExtraBags{};
  // The role's spouse, 0 while single: the letters' record or the
  // matchmaker's wedding (demo_wedding.h) marries it.
  uint32_t SpouseId = 0;
  // What the neighbour's stall and vending machine have left to sell: each
  // visit lists them as the role's buying left them.
  uint8_t NeighbourStall = 20, NeighbourVending = 5;
};
DemoRole DefaultDemoRole();
using DemoRoleMemory = std::shared_ptr<DemoRole>;
DemoRoleMemory NewDemoRoleMemory();
// A new role's abilities: this much on every row, and the points given there.
inline constexpr uint16_t kDemoAbilityBase = 8;
// The name check and the creation the client sends go into `role`.
LoopbackScript& KeepCreatedRole(LoopbackScript& script, const DemoRoleMemory& role);
// The own record of the role that was made, in the first scene.
net::OwnSceneRecord DemoOwnRecord(const LoginAccount& account, const DemoRole& role);
// With the busy fight: the role's four allied players (ids from
// kDemoBusyAllyFirstId), group-3 records in a row below the entry point.
inline constexpr uint32_t kDemoBusyAllyFirstId = 45001;
inline constexpr size_t kDemoBusyAllyPlayers = 4;
inline constexpr uint8_t DemoBusyAllyLevel(size_t k) { return static_cast<uint8_t>(5 + k); }
std::vector<std::string> DemoBusyAllyBodies();
// The second player of the demo's first scene, a little way from the entry
// point: the group-3 person record of another player.
inline constexpr uint32_t kDemoSecondPlayerId = 1077;
inline constexpr uint8_t kDemoSecondPlayerBody = 4;  // a woman's
inline constexpr const char* kDemoSecondPlayerNameUtf8 = "月影";
inline constexpr uint16_t kDemoSecondPlayerX = 480, kDemoSecondPlayerY = 340;
std::string DemoSecondPlayerBody();
// With the team fight: a team member of the role beside it (group 3), who
// fights on its side with the second player and brings his partner.
inline constexpr uint32_t kDemoTeamMateId = 1078;
inline constexpr uint8_t kDemoTeamMateLevel = 6;
inline constexpr uint16_t kDemoTeamMateX = 520, kDemoTeamMateY = 380;
std::string DemoTeamMateBody();
// The friends list (14/5): the second player and a friend who is offline.
// A friend request is answered with the second player's entry (14/11), a
// letter to her (14/1) with her letter back, a friend's deletion (14/4) with
// the same (14/4: that friend is gone), a team request (13/1) with its
// acceptance (13/3) and the team it makes, the role leading (13/5); the
// team's leave (13/4) and the second player sent away (13/9) end it, with
// 13/4 of the role or of the second player. With the team question, the
// second player asks the role into his team (13/1 kind 1) this long after
// the world, and `teamAsked` is set while it waits for its answer (13/3):
// accepted, the team it makes has him leading (13/5).
inline constexpr uint32_t kDemoOfflineFriendId = 1090;
inline constexpr const char* kDemoLetterAnswerUtf8 = "信收到了，晚點城門口見!";
inline constexpr uint32_t kDemoTeamQuestionAfterMs = 10000;
std::string DemoFriendListBody();
LoopbackScript& AnswerCommunityRequests(LoopbackScript& script, uint32_t ownId,
                                        std::shared_ptr<bool> teamAsked = nullptr);
// Its relayed walks, one every few seconds: into the maze corner and back.
inline constexpr uint32_t kDemoWalkIntervalMs = 3500;
// The world notice that follows the walks (69/1): "團P大賽準備中" for 2000 ms.
inline constexpr uint8_t kDemoContestNotice = 8;
// The role's GPS point (74/1), in the first scene.
inline constexpr uint16_t kDemoGpsX = 520, kDemoGpsY = 300;
inline constexpr TPoint kDemoSecondPlayerRoute[] = {{690, 90}, {480, 340}};
// With the entry, before the second player walks, the entry completes (5/4)
// and the role's status follows (5/3): level 12 by its experience (past the business menu's level 10), its
// HP, SP, attributes and one skill. The second player is past it too.
inline constexpr uint8_t kDemoLevel = 12;
inline constexpr uint8_t kDemoSecondPlayerLevel = 18;
// The partner list's levels (15/8): the partner who follows, and the boar.
inline constexpr uint8_t kDemoPartnerLevel = 5, kDemoPartner2Level = 3;
net::OwnStatus DemoOwnStatus();
// The same for the role that was made: its element and its abilities.
net::OwnStatus DemoOwnStatus(const DemoRole& role);
// After 5/3 the player's items: the bag (a stack of 12 potions in slot 1, the
// 2 x 2 armour in slot 3), the extra equipment set, gold and a herb on the
// ground a little way from the entry point (table indexes 1 and 2).
inline constexpr uint8_t kDemoPotionCount = 12;
inline constexpr uint8_t kDemoPotionSlot = 1, kDemoArmourSlot = 3;
// The 2 x 3 shield lies in slot 11 (cells 11, 12, 16, 17, 21, 22).
inline constexpr uint8_t kDemoShieldSlot = 11;
// The amulet for the special slots and the jade above the role's level
// (mkdata's sample_worn_extras.h).
inline constexpr uint8_t kDemoAmuletSlot = 18, kDemoJadeSlot = 19;
inline constexpr uint32_t kDemoGold = 250;
inline constexpr int32_t kDemoHerbDx = 60, kDemoHerbDy = 40;
inline constexpr uint16_t kDemoGroundGoldIndex = 1, kDemoGroundHerbIndex = 2;
// The bag list (23/5) and the main set (23/11) are `role`'s, and so is the
// ground list (23/4) of the scene it stands in, `where` (the first scene
// when none is kept).
std::vector<std::string> DemoItemBodies(const DemoRole& role, const DemoWhereabouts* where = nullptr);
// The ground `role` stands on: its scene's and zone's, the first scene's
// when `where` keeps none.
DemoGround::Place GroundOf(const DemoWhereabouts* where);
// The standing answers to the bag's requests, whenever they come: a pick-up
// (23/2) takes what lies at that index of the role's ground off it with its
// flight (23/2 animated): gold into `role`'s purse (26/1); the potions, the
// herbs and the silver coins onto the bag's stacks (23/6), any other item
// into the first free cell that fits it (23/8 naming it).
LoopbackScript& AnswerItemRequests(LoopbackScript& script, DemoRoleMemory role,
                                   std::shared_ptr<const DemoWhereabouts> where = nullptr);
// The standing answers to the use of the potions on the role (23/15) and to a
// drop from the bag (23/3), as the demo's server keeps `role`: a potion
// raises HP by the item table's value, up to the most (the status again,
// 5/3), the use is confirmed (23/15), the stack gives one (23/9) and the
// recovery line names what it gave (23/37); a drop of a slot the demo
// filled takes the count from it (23/9) and lays each item down by the role,
// flying from it (23/3), as far as its ground has room; thrown into the
// recycle bin (23/124) it only leaves the cell (23/9). Gold dropped (23/16),
// at least the client's least and at most what the role carries, leaves the purse (26/2) and
// lies there too (23/18, flying). A stack moved within the bag, or a part of
// it split off (23/10), is answered with the move when `role`'s bag allows
// it. Its walks (6/1) tell the server where it stands.
LoopbackScript& AnswerItemUseAndDrop(LoopbackScript& script, const DemoRoleMemory& role, uint32_t ownId,
                                     std::shared_ptr<const DemoWhereabouts> where = nullptr);
// The role's healing skill used from the skill window outside fights (51/1)
// on the second player: it costs its SP (the status again, 5/3) and the
// recovery line names what it gave her (23/37). Not answered without the SP,
// nor on anyone else: the demo keeps no partner's HP.
inline constexpr uint16_t kDemoHealHp = 40;
LoopbackScript& AnswerHealOutsideFights(LoopbackScript& script, const DemoRoleMemory& role, uint32_t ownId);
// 5/18 code 1 (a skill stored in the player's memory) answered with the 5/11
// list of kind 1 that holds it at that place.
LoopbackScript& AnswerSkillMemoryRequests(LoopbackScript& script);
// The extra bags, the item bank and the withdrawal area: their items, the
// bank window opened, and answers to what the windows send. The bank and the
// withdrawal area are `role`'s: each stack stored (30/2) leaves the bag's
// cell (23/9) for the bank cell the answer names (30/4), each taken out
// (30/1) leaves its bank cell (30/5) for a bag cell (23/8), and each place of
// the withdrawal area taken (80/21) leaves the list (80/22) for a bag cell.
// The ore, the ring and the tools come into `role`'s bag (the cells
// kDemoOreSlot, kDemoRingSlot and kDemoToolSlot when free). Given once:
// afterwards only the bank opens again.
std::vector<std::string> DemoItemWindowBodies(DemoRole& role);
// The bank as `role` keeps it, told whole: the client's cells emptied (30/8),
// then every stack in its cell (30/1).
std::vector<std::string> DemoBankListBodies(const DemoRole& role);
LoopbackScript& AnswerItemWindowRequests(LoopbackScript& script, DemoRoleMemory role);
// The tool goes to a cell of its own: the notebook of the world entry's bag
// lies in cell 25.
inline constexpr uint8_t kDemoOreSlot = 23, kDemoRingSlot = 24, kDemoToolSlot = 28, kDemoToolCount = 3;
// The extra bags are laid out at their first size: entries 1..10 are usable.
inline constexpr uint8_t kDemoExtraBagEntries = 10;
// The standing answers to a main item's put-on (23/11 with its bag cell):
// 23/17 moves it from the bag onto the player, what it replaces into that
// cell; and to its take-off (23/12 with its slot and a bag cell): 23/16 puts
// it into the cell.
// With `role`, the item put on leaves its bag for its worn slot, and a
// take-off onto a cell without the room its shape needs is refused (23/20,
// which changes nothing).
// A partner's put-on (23/17 with its row and the bag cell) is answered by
// 23/23 and its take-off (23/18 with its row, its slot and a bag cell) by
// 23/22, kept with `role` the same way.
// The special slots: a put-on (23/114 with the bag cell and the special slot
// 1..5, any other number meaning the first free one, else the first) is
// answered by 23/217 at extra slot 6 + the special slot, a take-off (23/112
// with the extra slot and a bag cell) by 23/208 or 23/20 as above, a move
// (23/116 with two special slots) by the swap 23/218 of their extra slots.
// A dropped or recycled worn item (AnswerWornDropRequest) leaves its worn slot.
LoopbackScript& AnswerEquipRequest(LoopbackScript& script, DemoRoleMemory role = nullptr);
// The second player's stall goods (23/33), which show the purchase window,
// at the date-time `now` (the hat's time is counted from it).
net::StallGoods DemoStallGoods(double now = 0);
// The standing answer to a worn main item dropped on the ground (23/13 with
// its slot, asked and confirmed first) or thrown into the recycle bin
// (23/125): 23/19 clears the slot; a partner's thrown there (23/126 with its
// row and slot), 23/51. A worn extra item goes the same way: dropped (23/113)
// or thrown into the bin (23/127) with its extra slot, 23/213 clears it; a
// partner's thrown there (23/128 with its row and extra slot), 23/214. The
// armour is worn in slot 2.
inline constexpr uint8_t kDemoArmourWornSlot = 2;
LoopbackScript& AnswerWornDropRequest(LoopbackScript& script, DemoRoleMemory role = nullptr);
// The car lies in bag slot 20. Thrown from the bag (15/9 with its slot and
// id, byte for byte) it stands 60 px right of the entry point (15/12); a
// click on it boards it (15/7 answered with 15/10).
inline constexpr uint8_t kDemoCarSlot = 20;
// The remote controller of automatic play.
inline constexpr uint8_t kDemoRemoteSlot = 6;
// Three fireworks in slot 15. Used from the bag, then a click on the map
// (23/144 with the slot and the map point): the server answers with one
// taken from that slot (23/9).
inline constexpr uint8_t kDemoFireworksSlot = 15, kDemoFireworksCount = 3;
// The notebook (type 100) in slot 25: its books are the task view and the
// star sky.
inline constexpr uint8_t kDemoNotebookSlot = 25;
// The purse and the silver coins beside it in the bag.
inline constexpr uint8_t kDemoPurseSlot = 30, kDemoCoinSlots[] = {31, 32, 33};
inline constexpr uint16_t kDemoPurseCoins = 200;
// The navigator (its destination tab) and the magic map.
inline constexpr uint8_t kDemoNavigatorSlot = 34, kDemoMagicMapSlot = 35;
// At the end of the world: the marks of two tasks in progress, the
// completed beginner task and the first photo (24/1, 24/5), then the star list 15/19
// [19, 3, 5, 93, 9]: stars 5 and 9, the own star 5.
inline constexpr uint8_t kDemoChosenStar = 5;
std::vector<std::string> DemoTaskBodies();
std::string DemoStarListBody();
// A star chosen for the role (15/15, as the community window closes on a new
// birthday) becomes its own star: the list 15/19 holds 88 + it.
inline constexpr uint8_t kDemoLastStar = 88;
LoopbackScript& AnswerStarChoice(LoopbackScript& script);
LoopbackScript& AnswerMapItemUse(LoopbackScript& script, DemoRoleMemory role);
// The car of whichever cell of `role`'s bag holds it.
LoopbackScript& AnswerVehicleRequests(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role);
// Stepping into the first scene's hot spring (23/51) and a click on the
// pack's icon (5/16) are answered with the pack's time left (5/16), which the
// client shows.
inline constexpr uint8_t kDemoSpringMinutes = 30;
// After the chat lines: the battle experience bonus of level 11 and the lucky
// clover, whose time left a click on its icon asks for (5/15).
inline constexpr uint8_t kDemoBonusLevel = 11;
inline constexpr uint32_t kDemoCloverMinutes = 90;
LoopbackScript& AnswerHotSpring(LoopbackScript& script);
// The clover icon's click (5/15) answered with the time left.
LoopbackScript& AnswerClover(LoopbackScript& script);
// The battle bonus icon's click (5/14) answered with the bonus's time left.
inline constexpr uint32_t kDemoExpBonusMinutes = 45;
LoopbackScript& AnswerExpBonus(LoopbackScript& script);
// A light-channel line of the role (2/2) is echoed by the second player
// (2/2 with him as the speaker). The server never relays the speaker's own
// line back to him: his bar prints it itself.
LoopbackScript& AnswerLightTalk(LoopbackScript& script);
// A whisper to the second player (2/3 naming her): the speaker's own line
// back to him, which his bar does not print, then her answer.
LoopbackScript& AnswerWhisper(LoopbackScript& script, uint32_t ownId);
// A team (2/5) or organisation (2/6) line of the role goes to every member,
// the speaker too: his bar prints neither, so the server's relay is the only
// copy he sees. The client sends them only from inside a team or an
// organisation.
LoopbackScript& AnswerGroupTalk(LoopbackScript& script, uint32_t ownId);
// After 5/3, before the items: the role's two partners (15/8), rows 1 and 2,
// wearing their class's items; the first becomes the main partner (19/1). A ride request (15/4 with a partner's NPC id,
// or the team window's 15/11 with its row) is answered with that partner ridden (15/5) and the rider seen on it
// (15/16); getting off (the bare 15/5, or the team window's 15/12) with 15/6 and 15/17.
std::string DemoPartnerList();
LoopbackScript& AnswerRideRequests(LoopbackScript& script, uint32_t ownId);
// The team window's duties of the two partners: the main partner (19/1) and the recall (19/2) are told
// back; a partner sent away (15/2) leaves, and one renamed (15/6) takes the name.
LoopbackScript& AnswerPartnerDuties(LoopbackScript& script, uint32_t ownId);
// The second player's item stall ("小舖", 23/31): its sign stands over him
// while the player's own item stall is open (AnswerTradeAndStall).
inline constexpr const char* kDemoStallNameUtf8 = "小舖";
std::string DemoStallSignBody();
// What the second player says at the end of the world's messages (2/1).
inline constexpr const char* kDemoSecondPlayerLineUtf8 = "大家好 :) 一起去冒險吧";
// Right after it: a system reminder (2/0), an announcement in three lines
// (2/11, the last ending "#end") and the second player's whisper (2/3).
inline constexpr const char* kDemoReminderUtf8 = "歡迎來到示範世界";
inline constexpr std::array<const char*, 3> kDemoAnnouncementUtf8 = {"今晚八點", "舉行團隊競賽，", "歡迎參加!#end"};
inline constexpr const char* kDemoWhisperUtf8 = "要一起組隊嗎?";
// Her answer to a whisper (AnswerWhisper).
inline constexpr const char* kDemoWhisperAnswerUtf8 = "好啊，等我一下";
// The status port's bare records (no group byte, no frame).
std::string StatusRecords(const std::vector<std::pair<uint16_t, uint8_t>>& records);

// ---- patterns of client bodies
// MsgControl's greeting [0].
BodyPattern GreetingPattern();
// The login up to the end of the password; the report after it is random.
BodyPattern LoginPattern(const LoginAccount& account);
BodyPattern EnterPattern(uint8_t slot);

// ---- conversation steps, appended to `script`
// The client's greeting and the connect answer.
LoopbackScript& Greet(LoopbackScript& script, bool freeForm);
// The login, answered with the account number and the role list.
LoopbackScript& AcceptLogin(LoopbackScript& script, const LoginAccount& account,
                            const std::vector<net::RoleRecord>& roles);
// The login, refused with notice `sub` (5, 6 or 7); the client may try again.
LoopbackScript& RefuseLogin(LoopbackScript& script, const LoginAccount& account, uint8_t sub);
// Entering a slot, answered with the own record.
LoopbackScript& EnterSlot(LoopbackScript& script, uint8_t slot, const net::OwnSceneRecord& own);
// Choosing an empty slot opens the creation; the name check is answered with
// `nameAnswers` in turn (0 accepts); `creation` is the final 9/1 or 9/3.
struct CreationPath {
  uint8_t Slot = 2;
  bool NoRolePassword = true;
  bool UseAccountPassword = false;
  std::vector<uint8_t> NameAnswers = {0};
  BodyPattern Creation = BodyPattern(9, 1);
};
LoopbackScript& CreateRole(LoopbackScript& script, const CreationPath& path);
// The server offers the test account `name`; the client sets its password,
// the server answers with `accountNo`, and the client enters slot 1.
LoopbackScript& OfferTestAccount(LoopbackScript& script, const std::string& name, const std::string& password,
                                 int32_t accountNo);
// MsgLoginNotice 11: 1 shows the phone lock, 0 hides it.
LoopbackScript& PhoneLock(LoopbackScript& script, uint8_t state);

// The demo fight (fight 1): scene 1, event 0, entry id 0, layout 0, wide 0,
// kind 1, think 0, music 0; the role (state 1) at (5, 40) and its partner
// (kind 4) at (5, 44) on side 1, the two monsters (kind 6) at (9, 30) and
// (10, 36) on side 2. Each fighter's record carries its level as the world
// knows it (the role's kDemoLevel, the partner's kDemoPartnerLevel).
net::FightStart DemoFightStart(uint32_t ownId);
// Fight 1 of the team fight: as above, with the second player at (3, 42) and
// the team member at (3, 46) on side 1 (players, kind 2), the team member's
// partner (kind 4, the course partner's NPC) at (3, 50).
net::FightStart DemoTeamFightStart(uint32_t ownId);
// 86/3: one win record ("敵全滅") and one lose record ("我全滅或玩家陣亡"),
// then sub-code 200 with the fail notice on.
std::vector<std::string> DemoConditionBodies();
// 53/13: side 1's turn.
std::string DemoFightTurnBody();
// 11/251: the demo fight's two walls (testkit::DemoFightStructures).
std::string DemoFightStructuresBody();
// The standing answer to a fighter's move (50/3): its walk (53/12) from its
// cell to the cell it asked for.
LoopbackScript& AnswerFightMoves(LoopbackScript& script);

// Round 1 of the demo fight, played once the role and then its partner have
// commanded, or when the think time runs out: the role's
// basic attack hits monster 1 for 35; once it has played, monster 1 misses
// the role (its own 50/1: an attacker that joins a lead never shows "Miss");
// then the round count. No 51/1 in round 1's answer.
inline constexpr uint32_t kDemoThinkTimeMs = 30000;  // the field's 30-second think time
inline constexpr uint32_t kDemoOwnFighters = 2;      // the role and its partner command in turn
inline constexpr uint32_t kDemoSecondAttackMs = 3000;
// A round's last message plays this long before the round count opens the
// next command phase (which resets the round).
inline constexpr uint32_t kDemoRoundPlayMs = 4000;
inline constexpr uint16_t kDemoBasicAttack = 10001;
inline constexpr uint16_t kDemoRoundOneDamage = 35;
inline constexpr uint16_t kDemoRoundOneCount = 1;  // shows round 1
inline constexpr uint16_t kDemoRoundTwoCount = 3;  // shows round 2
std::vector<std::string> DemoRoundOneBodies();
// Round 2, when the think time runs out again: the role's triple strike kills
// monster 2 (100 of its 100 HP, shown as 33, 33 and 34) and puts entry 221 on
// monster 1; once it has played, the partner passes the role a potion (53/4);
// then the round count.
inline constexpr uint16_t kDemoRoundTwoDamage = 100;
inline constexpr uint16_t kDemoRoundThreeCount = 5;  // shows round 3
inline constexpr uint32_t kDemoPotionPassMs = 3000;
std::vector<std::string> DemoRoundTwoBodies();
// The fight's end when the think time runs out once more: side 1 wins (11/12)
// and the conditions end the fight (11/248), which shows the result panel.
std::vector<std::string> DemoFightEndBodies();
// After round 2 the server starts the fight's end countdown (81/3) and, this
// long after, resets the fight clock (51/1 without records).
inline constexpr uint32_t kDemoClockResetMs = 10000;
std::string DemoEndCountdownBody();
std::string DemoClockResetBody();
// After the fight's end, once the result panel has closed: 23/244 opens the
// fire tree, then 23/251 offers 13105 for study.
inline constexpr uint32_t kDemoSkillTreeAfterMs = 15000, kDemoStudyOfferAfterMs = 6000;
std::vector<std::string> DemoSkillTreeBodies();

struct DemoOptions {
  // The fight starts this long after the world's last message; without it,
  // only when the debug panel asks (11/250 without a payload).
  std::optional<uint32_t> FightAfterMs;
  // Round 1 plays this long after the fight's start.
  uint32_t ThinkTimeMs = kDemoThinkTimeMs;
  // After the world: a fishing rod in bag slot kDemoRodSlot and a two-step
  // guided walk (the second step when the client asks for the route again).
  bool GuideAndFish = false;
  // After the world: the battle line-up opens (86/11..13), then the arena
  // ranking and the strategy description.
  bool Lineup = false;
  // The extra bags' items, the bank window and a withdrawal-area list after
  // the world's messages (DemoItemWindowBodies).
  bool ItemWindows = false;
  // After the world: the server asks for a first career (79/1), so the career
  // choice opens; a partner that may go to training joins and the course
  // chooser opens (23/248); the course request is answered with results.
  bool CareerAndCourses = false;
  // After the world: the second player invites the role into his
  // organisation; an accepted invitation is answered with the organisation
  // and its welcome.
  bool Organisation = false;
  // A little after fight 2 the server drops the connection; the next
  // conversation is then the reconnection (DemoReconnectScript).
  bool DropAfterAutoFight = false;
  // After the world: a team member of the role stands by it, and fight 1 has
  // him and the second player on the role's side (DemoTeamFightStart).
  bool TeamFight = false;
  // Fight 1 plays the fixed rounds the program tests follow (a strike and a
  // miss, the potion pass, the counter round, the pickup and the end on the
  // think time) instead of answering the player's commands (DemoFight).
  bool ScriptedFight = false;
  // For measuring the program: this many other players (at most
  // kDemoMaxCrowd) appear around the entry point after the world's messages,
  // walk, greet, wear mixed items and ride (DemoCrowd), beside the rest of
  // the conversation.
  uint16_t Crowd = 0;
  // A talk beside the whole connection: a test hands the server bodies to
  // send at moments of its choosing.
  std::shared_ptr<LoopbackTalk> Beside;
  // Where the answers keep the role; a test that moves the role itself
  // (through Beside) moves it here too. A new one when none is given.
  std::shared_ptr<DemoWhereabouts> Where;
  // For measuring the program: fight 1 is ten against ten (DemoFight's busy
  // fight), the role, its partner and eight allies against ten monsters; the
  // allies stand in the world before it. It takes the place of ScriptedFight.
  bool BusyFight = false;
  // After the world: the role's black list of two players
  // (DemoBlackListSteps).
  bool BlackList = false;
  // After the world: the server opens the guide book (23/236).
  bool GuideBook = false;
  // After the friends list: the second player's two letters, a house
  // mailbox letter, the role's marriage and the partner's record
  // (DemoLetterBodies), behind the main screen's mail icon.
  bool Letters = false;
  // After the letters: the item pack's two rows and content (5/34, 68/4)
  // and the dog's bone in the bag, with the answers to the pack's moves and
  // the partner's search (DemoPackSteps, DemoForageSteps); then the item-use
  // tools with their answers (DemoItemToolSteps).
  bool BagTools = false;
  // After the letters: the second player, a game master here, mutes the
  // role (16/3): what he writes cannot go out.
  bool Muted = false;
  // After the world: the second player's team question (13/1 kind 1).
  bool TeamQuestion = false;
  // After the world: the server's disconnect notice; the exit window shows.
  bool Disconnect = false;
  // After the world: the server's question (16/1); the reply gets its verdict (16/2).
  bool ServerQuestion = false;
  // After the world: the prize claim opens (21/1); a claim gets 20/55/7 code 0.
  bool PrizeClaim = false;
  // The forum's web service on 127.0.0.1 at this port (the demo server runs
  // it beside the conversation), answering with DemoForumTopics.
  std::optional<uint16_t> ForumPort;
  // The second player takes partner and utensil trades
  // (AnswerPartnerAndUtensilTrade).
  bool PartnerStalls = false;
  // After the world: the web consignment sale's window opens (23/64) and its
  // site requests are answered (DemoWebSaleOpen, AnswerWebSaleRequests).
  bool WebSale = false;
  // The doors of the exits table (LoadSceneDoors of the sample data): a walk
  // into one moves the role through it (AnswerDoors).
  std::vector<SceneDoor> Doors;
  // After the world: the mini-game of this id starts (57/1) and its result
  // is answered with its end (demo_game_hall.h); the ids 30 and 31 open the
  // quiz contest and the watermelon event in their scenes (demo_server_games.h).
  std::optional<uint8_t> MiniGame;
  // The demo account is a staff one: 105 a game master, 2 a developer
  // (DemoStaffOf); a game master's world brings the console up and answers
  // its requests (DemoStaffSteps).
  uint8_t StaffKind = 0;
  // After the world: the vehicle repair window opens (23/81 kind 0); with
  // BagTools its motorbike is worn.
  bool VehicleRepair = false;
  // In the role's city: the world map offers a site for a new city (90/40)
  // and, once it is founded, asks to enter a siege wave (AnswerCity).
  bool CityQuestions = false;
  // In the role's city: its fortress counts as second level (zone 2, and
  // 92/11 answered 1), so a siege order goes through and its army marches.
  bool SiegeOrders = false;
  // The role creation asks for the new role's password and second password
  // (1/3 with the no-password flag 0), and 9/1 with them enters the role.
  bool RolePasswords = false;
  // The role creation asks for a second password in the account password
  // window (1/3 with 0 and 1), and 9/3 enters the role. It takes the place
  // of RolePasswords.
  bool SecondPassword = false;
};
// The account the demo server accepts under these options.
LoginAccount DemoAccountFor(const DemoOptions& options);
// The creation the demo opens under these options: without passwords unless
// RolePasswords or SecondPassword asks for them.
CreationPath DemoCreationPath(const DemoOptions& options);
inline constexpr uint32_t kDemoDropAfterMs = 3000;
// A cell free of the shield, which covers 12.
inline constexpr uint8_t kDemoRodSlot = 13;
// The guided walk's route: step 1 leads east through the scene to below the
// house doors, step 2 back to the pond's west shore.
net::RouteTable DemoRoute();
// The rod given and the walk's first step ordered; the route asked again
// (88/13) in the first scene orders its second step, elsewhere nothing.
// The rod comes into `bag`.
std::vector<std::string> DemoRodAndGuideBodies(DemoBag& bag);
LoopbackScript& AnswerGuideRoute(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where);
// The small map's main story guide (88/1): in the first scene the server
// has the role talk to the guard (88/1 with his slot), whose event then
// runs; elsewhere the story has no one to lead to.
LoopbackScript& AnswerMainStoryGuide(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where);
// The guide book opens (23/236).
std::string DemoGuideBookOpen();
// The vehicle repair window opens (23/81 code 0).
std::string DemoVehicleRepairOpen();

// The line-up of the demo: a locked and a free support NPC, one forbidden
// NPC, three places asked (two usable); the heal-all request is answered.
inline constexpr uint16_t kDemoLockedSupportId = 20101, kDemoFreeSupportId = 20103, kDemoForbiddenId = 20199;
inline constexpr uint8_t kDemoLineupPlaceByte = 3;
// The ranking and the strategy description come this long after the
// line-up was confirmed or closed (or, unanswered, after it opened).
inline constexpr uint32_t kDemoLineupAnswerMs = 60000;
inline constexpr uint32_t kDemoStrategyAfterMs = 8000;
inline constexpr uint16_t kDemoStrategyMark = 1;
LoopbackScript& DemoLineupSteps(LoopbackScript& script);
// The line-up's opening (its support and forbidden lists, then 86/11) and
// what comes once it is answered: the arena's two ranking pages, the ranking
// opened (82/10) and the strategy description.
std::vector<std::string> DemoLineupOpenBodies();
std::vector<std::string> DemoLineupRankingBodies();
// The course partner joins (15/1) into row 3, takes the look pattern of its
// special kind (23/171, then 23/170 for its row) and the chooser opens
// (23/248); each course request (23/138) is answered with the results 1, 2,
// 0 (23/243).
inline constexpr uint8_t kDemoCoursePartnerRow = 3;
inline constexpr uint32_t kDemoCoursePartnerPattern = 2;
// The first-career question (79/1) comes first.
std::vector<std::string> DemoCareerAndCourseBodies(uint32_t ownId);
LoopbackScript& AnswerCourseRequests(LoopbackScript& script);
// The second player's organisation (39/9), its emblem's version (39/31) and
// his invitation (39/3): DemoOrganisationInvitation. The standing answers
// (AnswerOrganisation): the emblem to the client's request for it (39/19,
// 39/32); the invitation's acceptance with the organisation (39/2), led by
// him, with the role as a member (entry 6: the deputy places stand empty),
// the welcome (39/62), the role's own organisation (39/9), the news that the
// organisation holds the castle (70/1 code 23), the alliance list and the
// members' presence; the role's leave; and a founding (39/1 with the name)
// with its success and the new organisation, the role its leader alone.
inline constexpr const char* kDemoOrganisationUtf8 = "青龍會";
inline constexpr uint32_t kDemoOrganisationId = 3001;
// The organisation's deputy and its two other members (the ids after it),
// none of them in the world; the alliance list's other organisations.
inline constexpr uint32_t kDemoDeputyId = 1201;
inline constexpr uint32_t kDemoOtherOrganisationId = 3002;
// The emblem: a yellow ring on blue with a red centre.
std::array<uint8_t, 288> DemoEmblem();
std::vector<std::string> DemoOrganisationInvitation();
LoopbackScript& AnswerOrganisation(LoopbackScript& script, uint32_t ownId, const DemoRoleMemory& role);

// Two open dungeons, instances of the sample data's two dungeon kinds.
std::string DemoDungeonList();
inline constexpr uint16_t kDemoStartDupCount = 2;
// The count of open dungeons (85/13) at the end of the world, and the
// standing answers of the dungeon window (the stage window's dungeon tab):
// the list request (85/1) with DemoDungeonList, a listed dungeon's details
// (85/4 asked, answered with its creator and one member) and the join (85/5,
// answered 85/3 code 0, the role's own dungeon 85/5 kind 1 and 85/7 with it
// joined); a dungeon the list does not hold is answered 85/3 code 6, one
// whose kind asks for a level above the role's (kDemoLevel) code 2. The
// member list asked after a join (85/10) is answered with the creator, the
// member and the role (85/6). The first dungeon's creator is the second
// player, whose look the world holds; the member is known by name only.
inline constexpr uint32_t kDemoDungeonCreatorId = 1301, kDemoDungeonMemberId = 1302;
LoopbackScript& AnswerDungeonJoin(LoopbackScript& script, uint32_t ownId);
// The standing answers to the top-100 window's pages and look-ups, from a
// fixture of 40 players (ranking_bodies.h); the map frame's button opens it.
LoopbackScript& AnswerRankings(LoopbackScript& script);

// The demo's login and world: greeting, login with the demo account, the role
// list, creating a role in slot 2 (without passwords unless `creation` asks
// for them), entering with it, and the world's messages.
// The role made there is kept in `role` (a fresh memory when none is given).
LoopbackScript DemoLoginScript(DemoRoleMemory role = nullptr);
// With `beside`, that talk starts before the greeting and hears the whole
// connection; with `where`, the world's later steps of the first scene wait
// on the role being there.
LoopbackScript DemoLoginScript(DemoRoleMemory role, const LoginAccount& account,
                               std::shared_ptr<LoopbackTalk> beside = nullptr,
                               std::shared_ptr<const DemoWhereabouts> where = nullptr,
                               const CreationPath& creation = CreationPath{});
// The fight request (11/2) of the player menu's monster PK on the second
// scene's boar, which starts fight 1 as the debug panel's fight button does.
inline constexpr uint8_t kDemoMonsterPkKind = 3;
BodyPattern DemoMonsterPkPattern();
// The demo server's whole conversation: the login and world, then fight 1
// when asked.
LoopbackScript DemoServerScript(const DemoOptions& options = {}, DemoRoleMemory role = nullptr);
// The conversation after the demo server dropped a player whose automatic
// play ran: the login again, the role of slot 2 entered, the same world; the
// remote controller's slot (23/76) and the Start that follows it bring
// fight 2 back. The conversations after it are the whole one again.
// The role listed and entered is the one `role` keeps.
LoopbackScript DemoReconnectScript(const DemoOptions& options = {}, DemoRoleMemory role = nullptr);
// The same steps, after those of a conversation that closed the connection.
LoopbackScript& DemoReconnectSteps(LoopbackScript& script, const DemoOptions& options = {},
                                   DemoRoleMemory role = nullptr);
// The status port: every sample server good.
LoopbackScript DemoStatusScript();
// The status port speaks bare records, unscrambled.
LoopbackServer::Options StatusPortOptions(LoopbackServer::Options options = {});

}  // namespace testkit
