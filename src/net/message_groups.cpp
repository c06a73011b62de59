/*
 * Maps a message group's number to the name of its constant by walking a fixed table until a
 * number matches. The table is built at compile time and never changes, so a lookup allocates
 * nothing and may run at any time, even from several threads at once. An unlisted number is an
 * ordinary result, not a fault: the caller gets an empty name.
 */
#include "net/message_groups.h"

namespace net {

namespace {

// Group is an int like the parameter of GroupName, so the two compare without narrowing; Name
// views a string literal, which lives as long as the program.
struct GroupEntry {
  int Group;
  std::string_view Name;
};

// Each name is typed out beside its constant, so renaming a constant leaves the text as it was
// until it is changed here too. The order of rows would matter only if two had the same number,
// when the upper one would win.
constexpr GroupEntry kGroups[] = {
    {MsgControl, "MsgControl"},
    {MsgLoginNotice, "MsgLoginNotice"},
    {MsgChat, "MsgChat"},
    {MsgSceneEnter, "MsgSceneEnter"},
    {MsgHumanAppear, "MsgHumanAppear"},
    {MsgPlayerState, "MsgPlayerState"},
    {MsgMove, "MsgMove"},
    {MsgTeleport, "MsgTeleport"},
    {MsgAttribute, "MsgAttribute"},
    {MsgCreateRole, "MsgCreateRole"},
    {MsgHumanProfile, "MsgHumanProfile"},
    {MsgFight, "MsgFight"},
    {MsgSceneChange, "MsgSceneChange"},
    {MsgTeam, "MsgTeam"},
    {MsgFriend, "MsgFriend"},
    {MsgPartner, "MsgPartner"},
    {MsgGameMaster, "MsgGameMaster"},
    {MsgGarrison, "MsgGarrison"},
    {MsgRename, "MsgRename"},
    {MsgPartnerDeploy, "MsgPartnerDeploy"},
    {MsgEvent, "MsgEvent"},
    {MsgPrizeClaim, "MsgPrizeClaim"},
    {MsgNpcState, "MsgNpcState"},
    {MsgItem, "MsgItem"},
    {MsgMark, "MsgMark"},
    {MsgTrade, "MsgTrade"},
    {MsgMoney, "MsgMoney"},
    {MsgNpcShop, "MsgNpcShop"},
    {MsgSkillConfig, "MsgSkillConfig"},
    {MsgAtm, "MsgAtm"},
    {MsgBankItem, "MsgBankItem"},
    {MsgInn, "MsgInn"},
    {MsgPose, "MsgPose"},
    {MsgOptions, "MsgOptions"},
    {MsgPoints, "MsgPoints"},
    {MsgAccount, "MsgAccount"},
    {MsgBulletin, "MsgBulletin"},
    {MsgWorldPlayer, "MsgWorldPlayer"},
    {MsgPlayerCounter, "MsgPlayerCounter"},
    {MsgOrganization, "MsgOrganization"},
    {MsgHotKey, "MsgHotKey"},
    {MsgGroup41, "MsgGroup41"},
    {MsgAlliance, "MsgAlliance"},
    {MsgPartnerUpgrade, "MsgPartnerUpgrade"},
    {MsgMarriage, "MsgMarriage"},
    {MsgServerMove, "MsgServerMove"},
    {MsgFightAction, "MsgFightAction"},
    {MsgFightSkill, "MsgFightSkill"},
    {MsgFightCount, "MsgFightCount"},
    {MsgFightEvent, "MsgFightEvent"},
    {MsgServerLoad, "MsgServerLoad"},
    {MsgGroup56, "MsgGroup56"},
    {MsgMiniGame, "MsgMiniGame"},
    {MsgDiceBigSmall, "MsgDiceBigSmall"},
    {MsgThreeDice, "MsgThreeDice"},
    {MsgBoardGame, "MsgBoardGame"},
    {MsgLotto, "MsgLotto"},
    {MsgUtensil, "MsgUtensil"},
    {MsgLogin, "MsgLogin"},
    {MsgMakeThing, "MsgMakeThing"},
    {MsgCamp, "MsgCamp"},
    {MsgReborn, "MsgReborn"},
    {MsgSkill, "MsgSkill"},
    {MsgItemPack, "MsgItemPack"},
    {MsgContest, "MsgContest"},
    {MsgCastle, "MsgCastle"},
    {MsgArcade, "MsgArcade"},
    {MsgBlackboard, "MsgBlackboard"},
    {MsgGps, "MsgGps"},
    {MsgMall, "MsgMall"},
    {MsgMaid, "MsgMaid"},
    {MsgBattleRoyale, "MsgBattleRoyale"},
    {MsgComputer, "MsgComputer"},
    {MsgCareer, "MsgCareer"},
    {MsgEightTwelve, "MsgEightTwelve"},
    {MsgSpecialFloor, "MsgSpecialFloor"},
    {MsgNoticeBoard, "MsgNoticeBoard"},
    {MsgEgg, "MsgEgg"},
    {MsgTop100, "MsgTop100"},
    {MsgDungeon, "MsgDungeon"},
    {MsgBattleOrgan, "MsgBattleOrgan"},
    {MsgSightseeing, "MsgSightseeing"},
    {MsgActivity, "MsgActivity"},
    {MsgStructure, "MsgStructure"},
    {MsgWorldVillage, "MsgWorldVillage"},
    {MsgCity, "MsgCity"},
    {MsgResourceShop, "MsgResourceShop"},
    {MsgPartnerAffinity, "MsgPartnerAffinity"},
    {MsgSceneEffect, "MsgSceneEffect"},
    {MsgGmCommand, "MsgGmCommand"},
    {MsgMonitor, "MsgMonitor"},
};

}  // namespace

std::string_view GroupName(int group) {
  // The returned view points at the literal, not at a copy, so the caller may keep it.
  for (const GroupEntry& e : kGroups)
    if (e.Group == group) return e.Name;
  // This view has a null data pointer: test it with empty() before handing data() to a function
  // that wants a C string.
  return {};
}

}  // namespace net
