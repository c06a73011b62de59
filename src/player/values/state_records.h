#pragma once
// The player state records of groups 5, 16, 23 and 38 that the player subsystem
// handles (the THumManage names are those of the handlers' original home).
#include <cstdint>

namespace net {
class TFConnect;
struct OwnStatus;
struct NpcFigures;
struct PlayerFlags;
struct ChatBan;
struct RecoveryReport;
struct MemberRecovery;
}  // namespace net

namespace actors {
class THuman;
class THumManage;
}  // namespace actors

namespace player {

class TPlayer;

// 5/3 (TPlayer.RevOwnStatus, also known as RevStatusBlock): the status
// fields, the skills (an index past 500 faults there), the HP and SP words,
// then the tail and the level from the experience. A body that lacks one of
// its single bytes faults there, keeping every field before it: the level
// keeps the byte received.
void RevOwnStatus(TPlayer& p, const net::OwnStatus& s);
// 5/5 (THumManage.RevNpcFigure, also known as RevPlayerValues): each player
// shown in the figure of its NPC, or back in its own for NPC 0.
void RevNpcFigure(actors::THumManage& m, const net::NpcFigures& figures);
// The figure saved at the first change put back; the saved look emptied.
void RestoreOwnFigure(actors::THuman& p);
// THuman.StartFloatWord: the word rises from the person from now on.
void StartFloatWord(actors::THuman& p, const char* word);
// 5/10 (THumManage.RevLevelUp).
void RevLevelUp(actors::THumManage& m, uint32_t id);
// 5/18 (THumManage.RevPlayerLevel, also known as RevPlayerMode): another
// player's level.
void RevPlayerLevel(actors::THumManage& m, uint32_t id, uint8_t level);
// 5/19 (THumManage.RevAltFigureFlags, also known as RevPlayerMarkListA) and
// 5/20 (THumManage.RevCastleFlags, also known as RevPlayerMarkListB).
void RevPlayerFlags(actors::THumManage& m, const net::PlayerFlags& flags);
// 5/23 (THumManage.RevPlayerCareer, also known as RevPlayerValue and
// TPlayer.RevCareer).
void RevPlayerCareer(actors::THumManage& m, uint32_t id, uint8_t career);
// 16/7 (TPlayer.RevChatBan, also known as RevMute).
void RevChatBan(TPlayer& p, const net::ChatBan& ban);
// 23/37 (TPlayer.RevRecoveryLine, also known as RevActorReport).
void RevRecovery(actors::THumManage& m, const net::RecoveryReport& r);
// 23/40 (TPlayer.RevRecovered): what the player (row 0) or a partner row
// recovered, one chat line for each amount that is not 0. A row above 10 is
// a range fault; an empty partner row writes nothing.
void RevMemberRecovery(TPlayer& p, const net::MemberRecovery& r);

// The handlers above on their route lines, over the installed actor manager.
void RegisterStateRecords(net::TFConnect& connect);

}  // namespace player
