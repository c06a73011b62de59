#pragma once
// Party teams: a leader and up to three members. The server decides; the
// client checks a request before it asks, answers the other side's questions
// once each (time-out included), and keeps the team fields of every player in
// view alike from group 13, so every client draws the teams around it the
// same. The leader's table is the master; members hold a copy.
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/boxes/talk_msg_form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace player {
class TBasePlayer;
}

namespace community {

// The two question boxes: `Kind` 1 the asker invites the player, 2 he asks to
// join; the invitation box has no kind. Each answers exactly once: OK, Cancel
// or the time-out above 4999 ms.
class TNB_AskTeamMenu : public widgets::TQo_TalkMsgFormPlus {
 public:
  explicit TNB_AskTeamMenu(bool invitation = false);
  ~TNB_AskTeamMenu() override;
  void Open(uint32_t askerId, uint8_t kind);
  void Accept();
  void Refuse();
  void Show() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  // The time-out alone, as FramePass runs it.
  void CheckTimeout();

  uint8_t Answer = 0;
  uint32_t ShownTick = 0;
  uint8_t Kind = 0;
  uint32_t AskerId = 0;  // the inviter of the invitation box

 private:
  void SendAnswer(uint8_t answer);
  bool invitation_;
};

class TNB_TeamManage {
 public:
  TNB_TeamManage();
  ~TNB_TeamManage();

  // The menu's party entry on a player: cursor kinds 2 and 16.
  void RequestTeam(uint32_t targetId);
  void InviteToTeam(uint32_t targetId);
  // Slot 0 the local player, 1..1500 the other players' table.
  void ClearTeam(int32_t slot);
  void RevLeave(uint32_t id);
  void RevJoin(uint32_t leaderId, uint32_t memberId);
  void RevTeamList(const net::BodyReader& body);
  void RevFanMark(const net::BodyReader& body);
  void RevClearFanMark(uint32_t id);
  void RevRefusal(uint8_t code);
  void RevRequestAnswer(uint8_t answer, uint32_t id);
  void RevInviteAnswer(uint8_t answer, uint32_t id);
  void RevMapNpcState(uint16_t slot, uint8_t pose);
  // 19/4: the partner the server sends into the fight; 19/9: the line-up.
  void RevBattlePartner(uint32_t npcId);
  void RevLineup(const net::BodyReader& body);

  uint32_t TargetId = 0;
  uint32_t AskerId = 0;
  int32_t AskedSlot = 0;  // TNB_FNpcTeamMenu.AskedSlot
};

// The program's manager and boxes; nullptr before the set-up made them.
TNB_TeamManage* TeamManage();
TNB_AskTeamMenu* AskTeamMenu();
TNB_AskTeamMenu* InviteTeamMenu();
// Makes the manager when the set-up comes to it; it lives to the end.
TNB_TeamManage& MakeTeamManage();
void RegisterTeamMessages(net::TFConnect& connect);

}  // namespace community
