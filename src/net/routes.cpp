#include "net/routes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/message_groups.h"

namespace net {

namespace {

constexpr Direction Out = Direction::ToServer;
constexpr Direction In = Direction::ToClient;

constexpr LineClass Silent = LineClass::Silent;
constexpr LineClass Direct = LineClass::Direct;
constexpr bool RoutesPassword = true;

// One line of the table: a group, a direction, the owner and the sub-codes it
// covers ("1-4,7"; "none" for bodies without a sub-code byte; "any" when the
// owner tells every sub-code apart itself), how the pair travels and whether
// its body carries a password.
struct RouteLine {
  uint8_t Group;
  Direction Dir;
  Owner Owns;
  std::string_view Subs;
  std::string_view Name;
  LineClass Class = LineClass::Ordinary;
  bool CarriesPassword = false;
};

// clang-format off
constexpr RouteLine kLines[] = {
    // Connection control and the road into the world.
    {MsgControl, Out, Owner::Net, "none", "connection greeting"},
    {MsgControl, In, Owner::Shell, "any", "disconnect notice (the reason code stands in the sub-code byte)"},
    {MsgLoginNotice, In, Owner::Shell, "1", "human offline"},
    {MsgLoginNotice, In, Owner::Shell, "3", "role creation starts"},
    {MsgLoginNotice, In, Owner::Shell, "5", "relay server unreachable"},
    {MsgLoginNotice, In, Owner::Shell, "6", "account or password wrong"},
    {MsgLoginNotice, In, Owner::Shell, "7", "destination server not connected"},
    {MsgLoginNotice, In, Owner::Shell, "8", "role locked"},
    {MsgLoginNotice, In, Owner::Shell, "9", "TForm1.RevLoginGate"},
    {MsgLoginNotice, In, Owner::Shell, "10", "account locked"},
    {MsgLoginNotice, In, Owner::Shell, "11", "TPhoneLockForm.RevPhoneLock"},
    {MsgSceneEnter, In, Owner::Shell, "none", "own or other player's record"},
    {MsgHumanAppear, In, Owner::Shell, "none", "other player's record"},
    {MsgMove, Out, Owner::Net, "1", "walk", Direct},
    {MsgMove, Out, Owner::Net, "2", "stopped", Direct},
    {MsgMove, In, Owner::Player, "1", "another player walks"},
    {MsgMove, In, Owner::Player, "2", "TPlayer.HaltWalk"},
    {MsgMove, In, Owner::Player, "3", "position correction"},
    {MsgTeleport, Out, Owner::Net, "none", "teleport request", Direct},
    {MsgTeleport, In, Owner::Shell, "none", "person placed"},
    {MsgCreateRole, Out, Owner::Net, "1", "create role", Direct, RoutesPassword},
    {MsgCreateRole, Out, Owner::Net, "2", "ask for a name", Direct},
    {MsgCreateRole, Out, Owner::Net, "3", "create role of a test account", Direct, RoutesPassword},
    {MsgCreateRole, In, Owner::Shell, "3", "name answer"},
    {MsgHumanProfile, Out, Owner::Net, "1", "profile text", Direct},
    {MsgHumanProfile, Out, Owner::Net, "2", "profile settings", Direct},
    {MsgHumanProfile, In, Owner::Shell, "1", "profile text"},
    {MsgHumanProfile, In, Owner::Shell, "2-3", "first profile settings byte"},
    {MsgSceneChange, Out, Owner::Net, "1", "new scene loaded"},
    {MsgSceneChange, In, Owner::Shell, "none", "human changes scene"},
    {MsgWorldPlayer, Out, Owner::Net, "1", "server address"},
    {MsgWorldPlayer, In, Owner::Actors, "1", "TWHumManage.RevHumanWord"},
    {MsgWorldPlayer, In, Owner::Actors, "2", "TWHumManage.RevHumanByteA"},
    {MsgWorldPlayer, In, Owner::Actors, "3", "TWHumManage.RevArenaNotice"},
    {MsgWorldPlayer, In, Owner::Actors, "4", "TWHumManage.RevArenaNothing"},
    {MsgWorldPlayer, In, Owner::Actors, "5", "TWHumManage.RevArenaRank"},
    {MsgWorldPlayer, In, Owner::Actors, "6", "TWHumManage.RevHumanByteB"},
    {MsgPlayerCounter, In, Owner::Player, "1", "TPlayer.RevPlayerCounter"},
    {MsgHotKey, Out, Owner::Net, "1", "hot-key entry", Direct},
    {MsgHotKey, In, Owner::Hud, "1", "TQo_HotKeyForm.RevHotKeys"},
    {MsgGroup41, Out, Owner::Net, "1", "", Direct},
    {MsgGroup41, Out, Owner::Net, "2", ""},
    {MsgServerLoad, Out, Owner::Net, "none", ""},
    {MsgServerLoad, In, Owner::Shell, "none", "server-load records"},
    {MsgGroup56, In, Owner::Net, "any", "ignored"},
    // A notice only: the connection stays open either way.
    {MsgServerMove, In, Owner::Shell, "1", "RevServerMove"},
    {MsgLogin, Out, Owner::Net, "0", "back to login"},
    {MsgLogin, Out, Owner::Net, "1", "login by account number", Direct, RoutesPassword},
    {MsgLogin, Out, Owner::Net, "2", "choose role", Direct},
    {MsgLogin, Out, Owner::Net, "3", "role created"},
    {MsgLogin, Out, Owner::Net, "4", "login by account name", Direct, RoutesPassword},
    {MsgLogin, Out, Owner::Net, "100", ""},
    {MsgLogin, Out, Owner::Net, "101", "test-account password", Direct, RoutesPassword},
    {MsgLogin, Out, Owner::Net, "102", "test-account cancel"},
    {MsgLogin, In, Owner::Shell, "1", "TQo_SelectCharacter.RevRoleList"},
    {MsgLogin, In, Owner::Shell, "2", "account number"},
    {MsgLogin, In, Owner::Shell, "3", "accepted text"},
    {MsgLogin, In, Owner::Shell, "100", "THJ_CBAccChangePass.RevAccountName"},
    {MsgLogin, In, Owner::Shell, "101", "THJ_CBAccChangePass.RevAccountCreated"},
    {MsgLogin, In, Owner::Shell, "102", "THJ_CBAccChangePass.RevCancelled"},
    {MsgLogin, In, Owner::Shell, "103", "THJ_CBAccChangePass.RevIpLimit"},
    {MsgLogin, In, Owner::Shell, "104", "THJ_CBAccChangePass.RevServerBusy"},

    // Chat, player state and attributes.
    {MsgChat, Out, Owner::Net, "1-7", "chat line by channel, queued typed by the chat bar", Direct},
    {MsgChat, In, Owner::Chat, "0,3-4,7-8,10-12,14-15", "chat line, mute, channel notices"},
    // One handler: the player puts the line over its speaker, the chat
    // output adds it in the same handler.
    {MsgChat, In, Owner::Player, "1-2,5-6", "TBasePlayer.SetBubbleText over the speaker"},
    {MsgChat, In, Owner::Player, "13", "TPlayer: a channel the player closed"},
    // Queued by their owners; the bare requests are built here.
    {MsgPlayerState, Out, Owner::Player, "6-12,17-18", "", Direct},
    {MsgPlayerState, Out, Owner::Player, "14-16", "bare requests"},
    {MsgPlayerState, In, Owner::Player, "0,3,5,10,13-25,31,33-34", "TPlayer, THumManage: status, values, timers"},
    {MsgPlayerState, In, Owner::Actors, "1-2,8,12,29-30,32", "TWHumManage: cached players' equipment and bytes"},
    {MsgPlayerState, In, Owner::Hud, "6", "TWV_OfficerView.RevOfficerState"},
    // Entering the world answers with the fishing stop, one 23/54 and nothing more.
    {MsgPlayerState, In, Owner::Shell, "4", "the local player has entered the world"},
    {MsgPlayerState, In, Owner::Player, "11", "the player's skill memory (kind 1) handed to the skill memory window"},
    {MsgPlayerState, In, Owner::Player, "26-27", "no team after a teleport into the playground"},
    {MsgAttribute, Out, Owner::Player, "1-2", "ability points", Direct},
    {MsgAttribute, In, Owner::Player, "1-2", "attribute value of the player or a partner"},
    {MsgAttribute, In, Owner::Actors, "3", "THumManage.RevOtherAttr"},

    // Fight control and fight actions.
    // The outcome panel's byte, the fight manager's request and the player's
    // action, queued by their owners; the bare requests are built here.
    {MsgFight, Out, Owner::Net, "0-4,7-8,10", "fight requests and outcomes", Direct},
    {MsgFight, Out, Owner::Net, "6,9,250", "bare fight requests"},
    {MsgFight, In, Owner::Fight, "0-1,3-5,9,11-18,248-253", ""},
    {MsgFight, In, Owner::Player, "7", "TPlayer.SetFightHold: the fight hold"},
    {MsgFight, In, Owner::Actors, "6", "THumManage.RevFightEmotion"},
    {MsgFight, In, Owner::Net, "247", "city war past its round limit"},
    // The skill id and setting byte the asking skill window prepared.
    {MsgSkillConfig, Out, Owner::Net, "1", "skill setting", Direct},
    {MsgSkillConfig, Out, Owner::Net, "2", "skill setting"},
    // Passed by the debug and options menus, but no body is ever built for it.
    {MsgSkillConfig, Out, Owner::Net, "3", "", Silent},
    // The commanded fighter's command, with the noise byte of the connect-time addresses.
    {MsgFightAction, Out, Owner::Net, "1-5", "fighter command", Direct},
    {MsgFightAction, In, Owner::Fight, "1-10", ""},
    {MsgFightSkill, Out, Owner::Net, "1", "skill use", Direct},
    {MsgFightSkill, In, Owner::Fight, "1-2", ""},
    {MsgFightCount, In, Owner::Fight, "1", "TFightManage.RevFightCount"},
    {MsgFightEvent, In, Owner::Fight, "1,3-8,12-16", ""},
    {MsgFightEvent, In, Owner::Player, "9", "TPlayer.RevCollectionEntry"},
    {MsgFightEvent, In, Owner::Player, "10", "TPlayer.RevCollectionBook"},
    {MsgFightEvent, In, Owner::Net, "11", "the stake steadies the body"},
    {MsgSkill, Out, Owner::Fight, "1", "the debug command's number, queued typed", Direct},
    {MsgSkill, In, Owner::Fight, "5", "forgotten skills"},
    {MsgSkill, In, Owner::Net, "2-4", "prize exchange refused"},
    {MsgBattleOrgan, Out, Owner::Fight, "2,any", "formation"},
    // The line-up's confirm and close queue typed bodies of their own.
    {MsgBattleOrgan, Out, Owner::Fight, "11-13", "line-up confirm and close", Direct},
    {MsgBattleOrgan, In, Owner::Fight, "1-5,11-17", "formation"},

    // Friends, team, mail, marriage, sightseeing.
    {MsgTeam, Out, Owner::Community, "1,3-4,7-10", "the party's requests, queued typed", Direct},
    {MsgTeam, In, Owner::Community, "0-13", "TNB_TeamManage, TNB_AskTeamMenu, TNB_InviteTeamMenu"},
    {MsgFriend, Out, Owner::Community, "1-4", "mail and friends, queued typed", Direct},
    // Names behind a length byte; a text it cannot announce is not sent.
    {MsgFriend, Out, Owner::Net, "5", "black-list change", Direct},
    {MsgFriend, Out, Owner::Net, "6-7", "house mailbox letter", Direct},
    {MsgFriend, In, Owner::Community, "0-5,7-12,15-16", "TQD_ICQList, TQo_ReadMailForm, TFurMailBoxForm"},
    {MsgFriend, In, Owner::Chat, "13", "TZK_BlackNameListForm.RevBlackList"},
    {MsgFriend, In, Owner::Chat, "14", "TZK_BlackNameListForm.RevRefusedNotice"},
    {MsgFriend, In, Owner::Net, "6", "the full mailbox"},
    {MsgRename, Out, Owner::Community, "1", "partner rename", Direct},
    {MsgMarriage, Out, Owner::Community, "4", ""},
    // The invitation, the cash gift and the proposal's answer, queued typed.
    {MsgMarriage, Out, Owner::Community, "1-3", "", Direct},
    // The marriage record is the player's, set by the community's handlers.
    {MsgMarriage, In, Owner::Community, "1-6,8-10,12-13,16", ""},
    {MsgMarriage, In, Owner::Player, "7,11,15", "TPlayer: proposal question, wedding lines"},
    // The spark light over the listed spouses is drawn with the player.
    {MsgMarriage, In, Owner::Player, "14", "TBasePlayer.StartSparkLight"},
    {MsgSightseeing, Out, Owner::Community, "11-12,21", ""},
    {MsgSightseeing, Out, Owner::Community, "1", "the spot chosen, queued typed", Direct},
    {MsgSightseeing, In, Owner::Community, "1", "TSightSeeForm.RevSpots"},
    // The player code's questions, partner return, item conversion and pay.
    {MsgSightseeing, In, Owner::Player, "11-12,21,31", ""},

    // Partners, mounts, marks, revival, careers and other player matters.
    // Queued by their owners; the bare requests are built here.
    {MsgPartner, Out, Owner::Player, "2,4,6-15", "", Direct},
    {MsgPartner, Out, Owner::Player, "5,16-18", "bare partner requests"},
    {MsgPartner, In, Owner::Player, "1-2,4-9,32-33", "TFNpcManage: partners joining, leaving, named, ridden"},
    {MsgPartner, In, Owner::Player, "10-13,15,18,22", "KP_TTrafficManage: vehicles"},
    {MsgPartner, In, Owner::Actors, "14,16-17,25-31", "THumManage: vehicle items, partner gear, bag values"},
    {MsgPartner, In, Owner::Events, "19-20", "KP_StarSystem: stars"},
    {MsgPartner, In, Owner::Net, "21,23-24", "equipment returned, fuel, mercenary time"},
    {MsgPartnerDeploy, Out, Owner::Player, "4-5", "", Direct},
    {MsgPartnerDeploy, Out, Owner::Player, "2,6", "bare deployment requests"},
    // Also queued whole, without the sender, when a fight field is freed.
    {MsgPartnerDeploy, Out, Owner::Player, "1", "partner into the fight or recalled", Direct},
    // 1 and 10 first hand the fight turn on (PartnerDeployFightStep).
    {MsgPartnerDeploy, In, Owner::Player, "1-2,7-8,10", "TFNpcManage: partners to and from the fight"},
    {MsgPartnerDeploy, In, Owner::Community, "4,9", "TNB_TeamManage: partner duty and line-up"},
    {MsgPartnerDeploy, In, Owner::Net, "6", "partner-duty flag"},
    // The mark form's boxes as numbers; text that is no number sends nothing.
    {MsgMark, Out, Owner::Net, "1-3", "mark change", Direct},
    {MsgMark, Out, Owner::Net, "4-5", "bare mark requests"},
    // Also queued whole by the player for the mark of the scene it stands in.
    {MsgMark, Out, Owner::Net, "6", "mark with count", Direct},
    {MsgMark, In, Owner::Player, "1-2,4-7", ""},
    {MsgMark, In, Owner::Net, "3", "task capacity full"},
    {MsgPartnerUpgrade, Out, Owner::Player, "1", "partner rebirth", Direct},
    {MsgPartnerUpgrade, In, Owner::Player, "1-2", ""},
    {MsgReborn, Out, Owner::Player, "11,23-24", "the partner revived, queued typed", Direct},
    {MsgReborn, In, Owner::Player, "1-2,11-16,21-23", ""},
    {MsgCareer, Out, Owner::Player, "1-2", "the career chosen, queued typed", Direct},
    {MsgCareer, In, Owner::Player, "1-2", ""},
    {MsgEgg, In, Owner::Player, "6", "the item an egg gave, in the centre notice box"},
    {MsgEgg, In, Owner::Net, "1-5", "partner egg refusals"},
    {MsgPartnerAffinity, In, Owner::Player, "1", "TPlayer.RevAffinityTable"},
    {MsgPartnerAffinity, In, Owner::Player, "2", "TPlayer.RevAffinityChange"},

    // Map NPCs, events and the scene.
    // The trigger's kind stands where the sub-code would; queued typed.
    {MsgEvent, Out, Owner::Events, "1-4,8", "trigger (a door walked into carries 8)", Direct},
    {MsgEvent, Out, Owner::Events, "6", "next step"},
    {MsgEvent, Out, Owner::Events, "9", "store request", Direct},
    {MsgEvent, In, Owner::Net, "1-18,20-41,43,45,47,49-61", "script steps, event end, activity notices"},
    {MsgEvent, In, Owner::Events, "42", "TEventManage.ShowProgressNotice"},
    {MsgEvent, In, Owner::Player, "44", "THumManage.RevHumanMark: the wait sign over a player"},
    {MsgEvent, In, Owner::Events, "46", "TEventManage.StartHop"},
    // The game tables end the cut-scene; no second handler.
    {MsgEvent, In, Owner::Shell, "48", "EndCutScene"},
    {MsgNpcState, Out, Owner::Actors, "1", "map NPC state", Direct},
    {MsgNpcState, In, Owner::Community, "1", "TNB_TeamManage.RevMapNpcState"},
    {MsgNpcState, In, Owner::Net, "2-3,5-6,10-11", "map NPC moved, placed, timed, shown"},
    {MsgNpcState, In, Owner::Fight, "4", "TFightManage.RevNpcFightStates"},
    {MsgNpcState, In, Owner::Actors, "7-9", "THumManage: NPC emotion and actions"},
    // The game tables set the state byte; no second handler.
    {MsgNpcState, In, Owner::Shell, "12", "SetMapObjectState"},
    {MsgPose, Out, Owner::Actors, "1-2", "", Direct},
    {MsgPose, Out, Owner::Actors, "3", "pose ended"},
    {MsgPose, In, Owner::Actors, "1-2", ""},
    {MsgSceneEffect, In, Owner::World, "none", "scene effect"},

    // Items (group 23 is shared by several owners).
    // Queued by the bag; the ground list's bare request is built here.
    {MsgItem, Out, Owner::Items, "2-4,10,124,141-143", "bag, storage lists, ground items", Direct},
    {MsgItem, Out, Owner::Items, "1", "ground list"},
    {MsgItem, In, Owner::Items, "2-10,18,26,42-45,47-49,52,60-62,68,100-101,203,241,245-247",
     "bag, storage lists, ground items"},
    {MsgItem, In, Owner::Tools, "82", "TNB_DebugGetItem.RevItemCode"},
    // Notices the protocol shows itself, with the item's name from the tables.
    {MsgItem, In, Owner::Net, "25,223", "item not picked up, items destroyed"},
    {MsgItem, Out, Owner::Items, "11-13,17-19,111-120,125-128", "equipment", Direct},
    {MsgItem, In, Owner::Items, "11-12,16-17,19-23,50-51,204-206,208-211,213-214,217-220,242", "equipment"},
    {MsgItem, In, Owner::Actors, "69-70,116,215-216", "THumManage: partners' equipment, riding list"},
    {MsgItem, Out, Owner::Items, "15,20,74-75,82-85,96", "item use and repair", Direct},
    {MsgItem, Out, Owner::Items, "76,107-108,123", "item use by the extra integer"},
    {MsgItem, In, Owner::Items, "15,27-28,35-36,212,221-222,250", "item use and durability"},
    // One handler: the protocol sets the server's clock, the item manager adds its kinds.
    {MsgItem, In, Owner::Net, "140", "durability, use limits, server clock"},
    {MsgItem, Out, Owner::Trade, "30,32-33,40-41,43,60,62-63,65,67-68", "stalls, web sale", Direct},
    {MsgItem, Out, Owner::Shops, "34-35", "the city warehouse's marked slots", Direct},
    {MsgItem, Out, Owner::Trade, "31,42,44,61,66", "stalls and web sale closed"},
    {MsgItem, In, Owner::Trade, "33-34,63-64,113-114,133-134", "stalls, web sale"},
    {MsgItem, In, Owner::Shops, "46", "the city warehouse opened"},
    // The stall signs of every keeper are the item objects', the utensil stalls' too.
    {MsgItem, In, Owner::Items, "30-32,110-112,130-132", "stall signs opened and closed"},
    // The web-sale windows unlock on the answer and on the site's silence alike.
    {MsgItem, In, Owner::Net, "59,65,67", "trade cancelled, web-sale answer, web site unreachable"},
    {MsgItem, Out, Owner::Shops, "16,109,133,140", "money, piggy bank, purse, queued typed", Direct},
    {MsgItem, In, Owner::Shops, "136,139,165,200-202,240", "money, exchange, space contracts"},
    {MsgItem, Out, Owner::Crafting, "91", "crafting"},
    // The crafting windows' requests, queued typed.
    {MsgItem, Out, Owner::Crafting, "38,86,88-90,95,103,105,130-131,135,150,152", "crafting", Direct},
    // The compound window's whole request, its sub-code by the window's level.
    {MsgItem, Out, Owner::Crafting, "14,87,101", "compound", Direct},
    {MsgItem, In, Owner::Crafting, "13,77,80-81,105,143,146-147,152,166,238", "crafting"},
    {MsgItem, In, Owner::Navigation, "168-169", "the magic map's item"},
    {MsgItem, In, Owner::Net, "78,150", "ability adjusted, dismantling failed"},
    {MsgItem, Out, Owner::Housing, "56,71-72,99-100", "furniture, fishing, gathering"},
    // The requests that carry the utensils' and windows' values, queued typed.
    {MsgItem, Out, Owner::Housing, "53,55,69,73,80,92-94,97-98,148", "furniture, fishing, gathering", Direct},
    {MsgItem, In, Owner::Housing, "72,74,76,122-123,137-138,144,158-159,161-162,233-234", "furniture, fishing, gathering"},
    // One line for the fish tank and the special-floor spot: the player handles
    // action 13 and logs the tank's actions until the house's windows exist.
    {MsgItem, In, Owner::Player, "160", "TBasePlayer.RevFishTank: the special-floor spot; the fish tank's replies go on to the house"},
    {MsgItem, In, Owner::Player, "73,75", "TPlayer.SitOnUtensil, TBasePlayer.UseFurniture"},
    // The car park's window opens on 157 with 1; 2 only tells that it is full.
    {MsgItem, In, Owner::Items, "153-157", "TParkForm: the car park"},
    {MsgItem, In, Owner::Net, "71", "capsule machine empty"},
    // The fishing stop, bare; entering the world sends it too.
    {MsgItem, Out, Owner::Net, "54", "fishing stop"},
    {MsgItem, Out, Owner::Player, "78,106,121,129,132,134,136-139,144,146-147,149,151", "player, partners, pets",
     Direct},
    {MsgItem, Out, Owner::Player, "51-52,77,79,81,122", "player's bare requests"},
    {MsgItem, In, Owner::Player,
     "37-41,55-56,66,102,115,135,148,151,170-171,231-232,236,239,243,248",
     "player, partners, pets"},
    {MsgItem, In, Owner::City, "237", "TSceBookForm shown"},
    // The server's end of automatic play is the remote controller's window's.
    {MsgItem, In, Owner::Fight, "79", "TVX_AutoPlayForm.ServerStop"},
    {MsgItem, In, Owner::Fight, "244,251-252", "TSkillTreeForm.ShowTree, TSkillStudyForm.Fill, TSkillNpcStudyForm.Fill"},
    // The partners' put-ons are the player's: its followers wear them.
    {MsgItem, In, Owner::Player, "24,207", "TPlayer.RevPartnerMainEquip, TPlayer.RevPartnerExtraEquip"},
    {MsgItem, In, Owner::Actors, "249", "THumManage.RevThrow"},
    {MsgItem, In, Owner::Actors, "53-54,103,235", "look parts, fireworks, star levels: THumManage"},
    {MsgItem, In, Owner::Actors, "57", "TWHumManage.RevEventNotice"},
    // Leaving the zone is answered with 23/52 whatever the player's zone flag.
    {MsgItem, In, Owner::Net, "121", "zone left"},
    {MsgItem, In, Owner::Net, "141-142,163", "mini-game and playground notices"},
    // Our own setting names the page; it opens in the user's browser.
    {MsgItem, In, Owner::Net, "145", "vote page"},

    // Trade, money, shops and storage.
    {MsgTrade, Out, Owner::Trade, "21", ""},
    // The trades' and the express's requests, queued typed.
    {MsgTrade, Out, Owner::Trade, "1-3,10-12,20,31,40-42", "", Direct},
    {MsgTrade, In, Owner::Trade, "1-3,10-12,40-42", ""},
    {MsgTrade, In, Owner::Player, "8,14", "partner figures"},
    {MsgTrade, In, Owner::Actors, "15", "THumManage: human tags"},
    {MsgTrade, In, Owner::Items, "20,22-23", "TQo_EquipForm2: the express"},
    {MsgTrade, In, Owner::Player, "21,33", "express and flower couriers"},
    // The express's end changes nothing.
    {MsgTrade, In, Owner::Net, "24", "express done"},
    {MsgTrade, In, Owner::Actors, "31-32,34", "TWHumManage, THumManage: flowers, human values"},
    {MsgTrade, In, Owner::Net, "43-44", "level refusal, trade permission"},
    {MsgMoney, Out, Owner::Shops, "1-4", "amounts, queued typed", Direct},
    {MsgMoney, In, Owner::Player, "1-2,4", "TPlayer: carried gold"},
    {MsgMoney, In, Owner::Player, "5-7", "TPlayer: sale money, stall trade failed"},
    {MsgMoney, In, Owner::Shops, "8-10", ""},
    {MsgMoney, In, Owner::Net, "3,11", "purse full, receiver's ATM full"},
    {MsgNpcShop, Out, Owner::Shops, "1-2", "purchase and sale, queued typed", Direct},
    {MsgNpcShop, In, Owner::Shops, "3-4", ""},
    {MsgNpcShop, In, Owner::Net, "1-2", "purchase and sale results"},
    {MsgAtm, Out, Owner::Shops, "1-5", "amounts and transfer, queued typed", Direct},
    {MsgAtm, In, Owner::Player, "1-2,4", "TPlayer: bank gold"},
    {MsgAtm, In, Owner::Shops, "5-8", ""},
    {MsgAtm, In, Owner::Net, "3", "bank full"},
    // The bank's items are the item manager's.
    {MsgBankItem, Out, Owner::Items, "1-2", "the chosen slots, queued typed", Direct},
    {MsgBankItem, In, Owner::Items, "1-8", ""},
    {MsgPoints, Out, Owner::Shops, "1", ""},
    {MsgPoints, In, Owner::Net, "1", "points notice"},
    {MsgMall, Out, Owner::Shops, "4", ""},
    // The cart, the tab, the gift and the item to enhance, queued typed.
    {MsgMall, Out, Owner::Shops, "1,3,5-10", "", Direct},
    {MsgMall, In, Owner::Shops, "1-10", ""},
    {MsgEightTwelve, Out, Owner::Shops, "2-3", ""},
    {MsgEightTwelve, Out, Owner::Shops, "1,21", "the cart and the withdrawal, queued typed", Direct},
    {MsgEightTwelve, In, Owner::Shops, "1-8,21-23", ""},

    // Main screen panels and the login account windows.
    // The answer kind follows the question's source byte (1 or 199); nothing without one.
    {MsgGameMaster, Out, Owner::Net, "1", "answer to the server question", Direct},
    // The console's values behind the sub-code of its button, queued typed.
    {MsgGameMaster, Out, Owner::Tools, "3-31,33-43", "game-master console", Direct},
    // Neither the console nor the question builds a body for it; 16/3 and
    // 16/4 carry the mute kind, the console's minutes byte and the value.
    {MsgGameMaster, Out, Owner::Tools, "2", "", Silent},
    {MsgGameMaster, In, Owner::Hud, "1-2", "the server question and its result"},
    {MsgGameMaster, In, Owner::Tools, "3-6,9-12,14-19,21-28", "TGmManage answers"},
    {MsgGameMaster, In, Owner::Player, "7", "TPlayer.RevMute"},
    {MsgGameMaster, In, Owner::Net, "8,13", "mute lifted"},
    {MsgGameMaster, In, Owner::Net, "20", "flooding warning"},
    // The window's account id and password; the sub-code is the window's mode.
    {MsgPrizeClaim, Out, Owner::Net, "1-4", "prize claim", Direct, RoutesPassword},
    {MsgPrizeClaim, In, Owner::Hud, "1", "TWy_IdAndPwForm.Open"},
    {MsgPrizeClaim, In, Owner::Hud, "3", "account or password wrong"},
    {MsgOptions, Out, Owner::Hud, "1-4", "switches", Direct},
    // A refusal the switches caused: a notice and the normal pointer.
    {MsgOptions, In, Owner::Net, "1", "switch refusal"},
    {MsgOptions, In, Owner::Hud, "2", "switches"},
    {MsgComputer, Out, Owner::Hud, "none", "calculation", Direct},
    {MsgComputer, In, Owner::Hud, "1", "calculation"},
    {MsgComputer, In, Owner::Hud, "2", "division by zero, in the message box"},
    {MsgTop100, Out, Owner::Hud, "1", "ranking page", Direct},
    {MsgTop100, Out, Owner::Hud, "2", "ranking entry picked, queued by the window", Direct},
    {MsgTop100, In, Owner::Hud, "1-2", ""},
    {MsgAccount, Out, Owner::Shell, "1", "password change", Direct, RoutesPassword},
    {MsgAccount, Out, Owner::Shell, "2", "role deletion", Direct, RoutesPassword},
    // Notices, the role deletion after its slot check, and the points balance
    // to the first that waits for it.
    {MsgAccount, In, Owner::Shell, "1-2,4,7,9-10,12-15", "account answers"},

    // Boards.
    {MsgBulletin, Out, Owner::Chat, "1-2", "leave-word board", Direct},
    {MsgBulletin, In, Owner::Chat, "1-7", ""},
    {MsgBulletin, In, Owner::Hud, "8", "TVH_ChartOrderForm: the whole ranking list"},
    {MsgBulletin, In, Owner::Fight, "9-10", "TWY_GalaxyRankForm: arena ranking page and open"},
    {MsgNoticeBoard, Out, Owner::Chat, "1-12", "notice board, queued typed", Direct},
    {MsgNoticeBoard, In, Owner::Chat, "1-4,8-9,11-15", "notice board"},
    {MsgNoticeBoard, In, Owner::Net, "5-7,10,16", "notice board refusals"},

    // Homes, furniture, inns.
    {MsgInn, Out, Owner::Housing, "1", ""},
    {MsgInn, Out, Owner::Housing, "2-4", "the partners chosen, queued typed", Direct},
    {MsgInn, In, Owner::Housing, "1-9,11-12,15", ""},
    // The rest holds the receive queue until its screen change; two refusals.
    {MsgInn, In, Owner::Net, "10,13-14", "night's rest, partner already lodged"},
    // Queued by the utensil manager and windows; the bare signals are built here.
    {MsgUtensil, Out, Owner::Housing, "1-14,21-26,31-36,41-49,51-55,57-59,61-62", "house utensils", Direct},
    {MsgUtensil, Out, Owner::Housing, "50,56,60", "house utensil signals"},
    {MsgUtensil, In, Owner::Housing, "any", "TUtensilManage.RevUtensilReply"},
    {MsgMakeThing, Out, Owner::Crafting, "1-2", "the making windows: a new job, a paused one resumed", Direct},
    {MsgMakeThing, Out, Owner::Housing, "3-4", "making", Direct},
    {MsgMakeThing, In, Owner::Housing, "any", "TUtensilManage.RevMakingReply"},
    {MsgCamp, Out, Owner::Housing, "1-5,11-12", "cabins", Direct},
    {MsgCamp, In, Owner::Housing, "1,3-4,7,11-14", "cabins"},
    {MsgCamp, In, Owner::Net, "2,5-6,8", "cabin notices"},
    {MsgBlackboard, Out, Owner::Housing, "1-3", "blackboard", Direct},
    {MsgBlackboard, In, Owner::Housing, "any", "VX_BlackBoardForm.RevBoard"},
    {MsgMaid, Out, Owner::Housing, "1-3,250", "maid", Direct},
    {MsgMaid, In, Owner::Housing, "any", "TZK_MaidManager.RevMaid"},
    {MsgSpecialFloor, Out, Owner::Housing, "1", "special-floor item"},
    {MsgSpecialFloor, In, Owner::Housing, "1-2,4", "special floor"},
    // The fight's countdown starts over: the fight field's, not the floor's.
    {MsgSpecialFloor, In, Owner::Fight, "3", "a running fight's countdown"},

    // Organisations, alliances, contests and sieges.
    {MsgOrganization, Out, Owner::Guild, "6,8,32-33,50-51,54", ""},
    // The requests with the manager's and the windows' values, queued typed.
    {MsgOrganization, Out, Owner::Guild, "1-5,7,9-19,31,52-53", "", Direct},
    {MsgOrganization, In, Owner::Guild, "1-34,40,50-51,53-63", ""},
    {MsgAlliance, Out, Owner::Guild, "3-4", ""},
    // The alliance asked for and the answer to an alliance's request, queued typed.
    {MsgAlliance, Out, Owner::Guild, "1-2", "", Direct},
    {MsgAlliance, In, Owner::Guild, "1-6", ""},
    {MsgContest, Out, Owner::Guild, "any", "teleporter destination"},
    {MsgContest, In, Owner::Actors, "1-3", "TWHumManage: contest notices and winners"},
    {MsgCastle, Out, Owner::Guild, "3-4,7", ""},
    {MsgCastle, In, Owner::Guild, "1-6", ""},
    {MsgBattleRoyale, Out, Owner::Guild, "none", "battle royale ticket", Direct},
    {MsgBattleRoyale, In, Owner::Guild, "1-3", ""},

    // Mini-games and table games.
    {MsgMiniGame, Out, Owner::MiniGames, "6-7", ""},
    // The result, the player's values and the moves, queued typed by the games;
    // a move that is its step byte alone is also built from the extra integer.
    {MsgMiniGame, Out, Owner::MiniGames, "1,4-5,8-13", "", Direct},
    {MsgMiniGame, In, Owner::MiniGames, "1-3,8-13", ""},
    {MsgDiceBigSmall, Out, Owner::MiniGames, "none", "bet", Direct},
    {MsgDiceBigSmall, In, Owner::MiniGames, "1", "DiceGameState.RevRound"},
    {MsgThreeDice, Out, Owner::MiniGames, "1", "bet", Direct},
    {MsgThreeDice, In, Owner::MiniGames, "1-3", ""},
    {MsgBoardGame, Out, Owner::MiniGames, "2-3", ""},
    {MsgBoardGame, Out, Owner::MiniGames, "1", "the move, queued typed", Direct},
    {MsgBoardGame, In, Owner::MiniGames, "1-4", ""},
    {MsgLotto, Out, Owner::MiniGames, "1", "bet", Direct},
    {MsgLotto, In, Owner::MiniGames, "1-3,7-9", ""},
    {MsgLotto, In, Owner::Net, "4-5", "the draw is out, lotto notices"},
    {MsgLotto, In, Owner::Actors, "10", "TWHumManage.RevLottoWinners"},
    {MsgArcade, Out, Owner::MiniGames, "6-12,14,16,19-20", "arcade play", Direct},
    {MsgArcade, In, Owner::MiniGames, "6-12,14,16,19-20", "arcade answer"},

    // Item packs, navigation, activities and dungeons.
    {MsgItemPack, Out, Owner::Crafting, "1-4", "the pack window's moves, queued typed", Direct},
    {MsgItemPack, In, Owner::Crafting, "1-10", ""},
    {MsgGps, Out, Owner::Navigation, "1-4", ""},
    {MsgGps, In, Owner::Navigation, "1-2", ""},
    {MsgGps, In, Owner::Player, "3", "TPlayer.RevDreamPill"},
    {MsgActivity, Out, Owner::Missions, "1,3-6,8-11,16-18", ""},
    // The stage record, the guide item, the route step, the activity text and
    // the mission and forum windows' values, queued typed by their holders.
    {MsgActivity, Out, Owner::Missions, "2,12-15,19-20", "", Direct},
    {MsgActivity, Out, Owner::Fight, "21", "TBattleOrganForm: heal all"},
    {MsgActivity, In, Owner::Missions, "2-3,5-6,8-9,15,18-20,25,28", ""},
    {MsgActivity, In, Owner::Items, "10", "an item used as from the role window"},
    {MsgActivity, In, Owner::Events, "1,7", "talk to a map NPC; the help spot answered"},
    {MsgActivity, In, Owner::Player, "11", "the mech switch, TQK_RobotStyle"},
    {MsgActivity, In, Owner::Navigation, "12", "TGPS2Form.RevPoints"},
    {MsgActivity, In, Owner::Net, "26-27,29,32-33", "modal activity notices"},
    // The instant purchase: one handler for its four kinds, the making
    // window's the fourth, so the crafting owner registers it.
    {MsgActivity, In, Owner::Crafting, "30", "the instant purchase line, TWy_MakeThingInfoForm.RevAcquireResult"},
    {MsgActivity, In, Owner::Player, "23-24", "TPlayer: teleport done, refused"},
    // 88/13 carries the route steps with their points.
    {MsgActivity, In, Owner::Player, "13-14,16-17,21-22", "TPlayer: multi-scene routes and guided talks"},
    {MsgActivity, In, Owner::Fight, "31", "THJ_StrategyForm.RevShowMark"},
    {MsgDungeon, Out, Owner::Missions, "1,6-7,9-10,12", ""},
    // The pages, the creation, the scenes asked about and the member sent away, queued typed.
    {MsgDungeon, Out, Owner::Missions, "2-5,8,11,13", "", Direct},
    {MsgDungeon, In, Owner::Missions, "1-13", ""},

    // City building and the world village.
    // The city code's prepared requests, queued typed behind their head bytes.
    {MsgStructure, Out, Owner::City, "200-201", "", Direct},
    {MsgStructure, In, Owner::City, "any", "TStructManage.RevStructure"},
    {MsgWorldVillage, Out, Owner::City, "1,10,13-14,100,103", ""},
    {MsgWorldVillage, Out, Owner::City, "2-9,11-12,17-19,31-33,101-102", "prepared requests", Direct},
    {MsgWorldVillage, In, Owner::City, "1-6,9-25,30,40-43,45-46,99-112", ""},
    {MsgWorldVillage, Out, Owner::Fight, "15-16", "the army retreat buttons' soldier and army retreat", Direct},
    {MsgWorldVillage, In, Owner::Fight, "26-28", "THJ_SoldierRetreatBtnAry: the retreat notices"},
    {MsgCity, Out, Owner::City, "2,11,31-32,36,42,202-203,205-211,250", ""},
    {MsgCity, Out, Owner::City, "1,3-10,12-16,33,35,37-38,40-41,200-201", "entry and prepared requests", Direct},
    {MsgCity, In, Owner::City, "any", "TStructManage.RevCityMessage"},
    {MsgCity, In, Owner::Player, "31", "TPlayer: the city under attack"},
    {MsgResourceShop, Out, Owner::City, "1-2", "prepared requests", Direct},

    // Game-master console and monitor.
    // The console manager queues 1, 3 (the reply slot's record), 4 (the
    // target and the edited text) and 6 typed; nothing calls 2.
    {MsgGmCommand, Out, Owner::Tools, "1,3-4", "", Direct},
    {MsgGmCommand, Out, Owner::Tools, "6", "timer command", Direct},
    {MsgGmCommand, In, Owner::Tools, "1-4,6-7,10-14", ""},
    {MsgMonitor, Out, Owner::Tools, "1-5,101-103,201", "the monitor's prepared requests", Direct},
    {MsgMonitor, In, Owner::Tools, "any", "TMonitorManager.RevMonitor"},
};
// clang-format on

int ParseNumber(std::string_view text) {
  int value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 255)
    throw std::logic_error("bad sub-code in the route table: " + std::string(text));
  return value;
}

void AppendRoutes(const RouteLine& line, std::vector<Route>& out) {
  std::string_view rest = line.Subs;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (item == "none" || item == "any") {
      out.push_back({line.Group, static_cast<int16_t>(item == "none" ? kNoSub : kAnySub), line.Dir, line.Owns,
                     line.Name, line.Class, line.CarriesPassword});
      continue;
    }
    const std::size_t dash = item.find('-');
    const int first = ParseNumber(item.substr(0, dash));
    const int last = dash == std::string_view::npos ? first : ParseNumber(item.substr(dash + 1));
    for (int sub = first; sub <= last; ++sub)
      out.push_back(
          {line.Group, static_cast<int16_t>(sub), line.Dir, line.Owns, line.Name, line.Class, line.CarriesPassword});
  }
}

bool RouteLess(const Route& a, const Route& b) {
  if (a.Dir != b.Dir) return a.Dir < b.Dir;
  if (a.Group != b.Group) return a.Group < b.Group;
  return a.Sub < b.Sub;
}

// Where each group's routes begin in the sorted table, per direction.
struct GroupSlice {
  uint16_t First = 0;
  uint16_t Count = 0;
};

struct RouteIndex {
  std::vector<Route> Routes;
  std::array<std::array<GroupSlice, 256>, 2> Slices{};
};

const RouteIndex& RoutesIndex() {
  static const RouteIndex index = [] {
    RouteIndex built;
    for (const RouteLine& line : kLines) AppendRoutes(line, built.Routes);
    std::stable_sort(built.Routes.begin(), built.Routes.end(), RouteLess);
    for (std::size_t i = 0; i < built.Routes.size(); ++i) {
      GroupSlice& slice = built.Slices[static_cast<int>(built.Routes[i].Dir)][built.Routes[i].Group];
      if (slice.Count == 0) slice.First = static_cast<uint16_t>(i);
      ++slice.Count;
    }
    return built;
  }();
  return index;
}

std::span<const Route> GroupRoutes(Direction dir, int group) {
  if (group < 0 || group > 255) return {};
  const RouteIndex& index = RoutesIndex();
  const GroupSlice slice = index.Slices[static_cast<int>(dir)][group];
  return std::span<const Route>(index.Routes).subspan(slice.First, slice.Count);
}

}  // namespace

std::string_view OwnerFolder(Owner owner) {
  switch (owner) {
    case Owner::Net:
      return "net";
    case Owner::Shell:
      return "shell";
    case Owner::World:
      return "world";
    case Owner::Actors:
      return "actors";
    case Owner::Player:
      return "player";
    case Owner::Items:
      return "items";
    case Owner::Fight:
      return "fight";
    case Owner::Chat:
      return "chat";
    case Owner::Events:
      return "events";
    case Owner::Hud:
      return "hud";
    case Owner::Navigation:
      return "navigation";
    case Owner::Crafting:
      return "crafting";
    case Owner::Community:
      return "community";
    case Owner::Trade:
      return "trade";
    case Owner::Shops:
      return "shops";
    case Owner::Housing:
      return "housing";
    case Owner::City:
      return "city";
    case Owner::Guild:
      return "guild";
    case Owner::Missions:
      return "missions";
    case Owner::MiniGames:
      return "minigames";
    case Owner::Tools:
      return "tools";
  }
  return {};
}

std::span<const Route> AllRoutes() { return RoutesIndex().Routes; }

const Route* FindRoute(Direction dir, int group, int sub) {
  const Route* any = nullptr;
  for (const Route& r : GroupRoutes(dir, group)) {
    if (r.Sub == kNoSub || r.Sub == sub) return &r;
    if (r.Sub == kAnySub) any = &r;
  }
  return any;
}

bool GroupRouted(Direction dir, int group) { return !GroupRoutes(dir, group).empty(); }

bool GroupHasSub(Direction dir, int group) {
  const std::span<const Route> routes = GroupRoutes(dir, group);
  return routes.empty() || routes.front().Sub != kNoSub;
}

bool CarriesPassword(std::string_view body, Direction dir) {
  if (body.empty()) return false;
  const int group = static_cast<uint8_t>(body[0]);
  if (GroupHasSub(dir, group) && body.size() < 2) return false;
  const int sub = body.size() >= 2 ? static_cast<uint8_t>(body[1]) : kNoSub;
  const Route* route = FindRoute(dir, group, sub);
  return route != nullptr && route->CarriesPassword;
}

}  // namespace net
