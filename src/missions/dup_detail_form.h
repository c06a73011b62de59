#pragma once
// TDupDetailForm: one open dungeon the player asked about (85/4), with its
// limits, description and members, and the join request (85/5) whose answer
// is 85/3.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
}

namespace missions {

class TDupDetailForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 298, kHeight = 476;

  TDupDetailForm();
  ~TDupDetailForm() override;

  void FramePass(widgets::TQo_HInputDevice& Device) override;

  void RevDetails(const net::BodyReader& body);     // 85/4 (also known as RevDetail)
  void RevJoinResult(const net::BodyReader& body);  // 85/3 (also known as RevJoinAnswer)
  // Only for a dungeon scene; the record stays empty otherwise.
  void SetDetail(uint16_t scene, uint8_t memberCount);
  void JoinClick();
  // 85/7 and 85/12 for the dungeon shown.
  void AddMember(uint32_t id, uint8_t memberCount, uint16_t scene);
  void RemoveMember(uint32_t id, uint8_t memberCount, uint16_t scene);
  // The member row of an id, -1 when none.
  int32_t RowOfMember(uint32_t id) const;

  // The record cleared at every 85/4.
  uint16_t DetailScene = 0;  // also known as DungeonId
  uint8_t DetailMembers = 0;
  std::string DetailTitle, DetailDescription;
  std::string DetailLevel, DetailMemberLimit, DetailTimeLimit;
  widgets::TQo_SelectText* MemberList = nullptr;
  // The member list's bar: dragging its thumb scrolls the list.
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton *JoinButton = nullptr, *CloseButton = nullptr, *CloseSmallButton = nullptr;
  widgets::TQo_FixedButton *UpButton = nullptr, *DownButton = nullptr;
};

// The program's one detail window, while it exists.
TDupDetailForm* DupDetailForm();

}  // namespace missions
