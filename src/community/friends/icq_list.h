#pragma once
// The friends and mail list window (TQD_ICQList): five friends to a page, or
// the organisation's members, with the player's own online-state menu. It
// holds the friend table and runs the friend messages and requests, so the
// table lives as long as the window, which the set-up makes once.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "community/community_calls.h"
#include "community/friends/friend_table.h"
#include "seams/guild.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
struct TWorldPlayer;
}  // namespace actors

namespace net {
class BodyReader;
}

namespace community {

class TQD_ICQList : public widgets::TQo_FixedForm {
 public:
  TQD_ICQList();
  ~TQD_ICQList() override;

  TFriendTable Table;

  // ---- table changes
  // A person of the world-player table added as a friend (nothing for 101,
  // nor past 50 friends; an existing friend is rewritten in place).
  void AddFriendFromWorld(uint32_t id);
  void RemoveFriend(uint32_t id);
  // 14/5, 14/11, 14/8, 14/7.
  void RevFriendList(const net::BodyReader& body);
  void AddFriendFromMsg(const net::FriendRecord& record);
  void UpdateFriendFromMsg(const net::FriendRecord& record);
  void SetSecondText(uint32_t id, const std::string& big5);
  // A person's profile line (the text set on the community window).
  void SetProfileText(uint32_t id, const std::string& big5);
  // Only while the shared-server flag is set.
  void SetFriendLevel(uint32_t id, uint8_t level);
  void SetFriendCareer(uint32_t id, uint8_t career);
  // A look code of part kind 1 or 5: into the first friend entry of that id.
  void SetFriendLookCode(uint32_t id, uint8_t part, uint32_t code);
  // The same into the first organisation member record (part 1, part 5).
  void SetMemberLookCode1(uint32_t id, uint32_t code);
  void SetMemberLookCode2(uint32_t id, uint32_t code);

  // ---- the friend request
  void RevFriendRequest(uint32_t requesterId);
  void AcceptFriend();
  void RefuseFriend();
  void FriendRequestTimeout();
  // The person-click's friend choice (cursor mode 5): `clickedId` is the
  // person under the click (0 none), `menuTarget` the player menu's target.
  void AddFriendByCursor(uint32_t clickedId, uint32_t menuTarget);
  // 14/3: the answer to the player's own request.
  void RevRequestAnswer(uint32_t id, uint8_t result);
  // The delete question's OK: 14/4 for the id selected for deletion.
  void ConfirmDeleteFriend();

  // ---- the list
  // 0 compact, 1 with the friend and organisation tabs.
  void SetLayout(uint8_t mode);
  void SelectTab(uint8_t tab);
  void RefreshTab();
  void RefreshFriendTab();
  // The member rows are the organisation's, which keeps them.
  void RefreshOrgTab();
  void UpdateFriendRows();
  void UpdateOrgRows();
  // The officers' group mail: the writer for the ticked friends.
  void OrgGroupMailClick();
  void PrevPage();
  void NextPage();
  void MailRowClick(int32_t row);
  void DeleteFriendClick(int32_t row);
  void WhisperRow(int32_t row);
  // b 0 opens or closes the menu; 1..3 choose online, away, busy and send them.
  void StateButtonClick(int32_t b);
  void Toggle();
  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void SetColor(TColor AColor) override;
  // Row i of the friend page drawn as online: the person is in the world
  // table, or on a shared server the community window holds state 0 for
  // his entry.
  bool FriendRowOnline(int32_t i) const;
  // The figure the last painted row drew.
  const actors::THuman& Portrait() const { return *portrait_; }

  // ---- fields, in declaration order
  uint8_t LayoutMode = 0;  // 0 compact, 1 with tabs
  int32_t RowOffset = 0;   // 0 compact, 26 with tabs
  uint8_t CurrentTab = 0;  // 0 friends, 1 organisation
  uint8_t FriendPage = 0, OrgPage = 0;
  std::array<uint8_t, 5> Presence{};
  uint32_t RequestPartyId = 0;
  uint8_t AnswerByte = 0;
  uint32_t DeleteId = 0;
  uint8_t OnlineState = 0;  // 0 online, 1 away, 2 busy
  bool StateMenuOpen = false;
  uint8_t Shading = 0;
  uint8_t MailFrame = 0;
  uint32_t MailFrameTick = 0;

  // ---- controls
  widgets::TQo_FixedButton* CloseSmall = nullptr;
  widgets::TQo_FixedButton* CloseBig = nullptr;
  std::array<widgets::TQo_FixedButton*, 4> StateButtons{};
  std::array<widgets::TQo_FixedButton*, 5> MailButtons{}, DeleteButtons{};
  widgets::TQo_FixedButton* Back = nullptr;
  widgets::TQo_FixedButton* Forward = nullptr;
  std::array<widgets::TQo_FixedButton*, 2> TabButtons{};
  widgets::TQo_FixedButton* GroupMail = nullptr;

 private:
  void SendAnswer(uint8_t answer);
  // The person's name in the world-player table; empty when absent.
  static std::string WorldName(uint32_t id);
  void MakeControls();
  // The layout change puts the tab layout's delete buttons a pixel higher
  // (94) than the tab change does (95).
  void PlaceRowButtons(int32_t tabsDeleteTop = 95);
  void PlaceByHeight();
  // What a friend row and a member row show alike.
  struct TListedPerson {
    uint32_t Id = 0;
    std::string Name;
    uint8_t Level = 0, Element = 0, BodyKind = 0, Look = 0;
    uint32_t LookCode1 = 0, LookCode2 = 0;  // part kinds 1 and 5
  };
  static constexpr uint8_t kGroupMailKind = 2;
  // The element, figure and level; answers the level shown (the world's for
  // a person online).
  uint8_t PaintPerson(TPoint at, int32_t top, const TListedPerson& person, const actors::TWorldPlayer* online);
  void PaintCentrePortrait(int32_t top, uint8_t shape);
  void PaintFriendRows(TPoint at);
  void PaintOrgHeader(TPoint at, const seams::Guild::OrgRoster& roster);
  void PaintOrgRows(TPoint at);
  void DrawEmblem(TPoint at);
  void DrawMailMarks(TPoint at);
  void DrawPageNumbers(TPoint at, int32_t count, int32_t page);
  std::unique_ptr<actors::THuman> portrait_;
};

// The program's list window; nullptr before the set-up made it.
TQD_ICQList* IcqList();
// The login chose a shared server (the kept login gate's flag).
bool IcqListSharedServer();

// The never shown companion that notes when the last friend letter came.
class TQD_ICQFuncJoin : public widgets::TQo_Form {
 public:
  TQD_ICQFuncJoin();
  ~TQD_ICQFuncJoin() override;
  void NoteMailTime();
  uint32_t LastMailTick = 0;
};
TQD_ICQFuncJoin* IcqFuncJoin();

// The queries the chat, mail and organisation code use; no window: none.
int32_t FindFriendIndex(uint32_t id);
int32_t FindFriendIndexByName(const std::string& big5);
std::string NameOfWorldPlayerById(uint32_t id);

}  // namespace community
