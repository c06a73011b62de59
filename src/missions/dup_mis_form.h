#pragma once
// TDupMisForm: the dungeon window, with three pages (1 the player's dungeon,
// 2 its members, 3 the open dungeons), the player's dungeon record as the
// server last reported it, the minute countdown and the timer overlay. Its
// receive handlers take the group-85 bodies of the dungeon window.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace actors {
class THuman;
}
namespace net {
class BodyReader;
}

namespace missions {

// The rows of the open dungeons: the item text is two blanks; six parallel
// lists hold what a row shows.
class TDupOrderList : public widgets::TQo_SelectText {
 public:
  static constexpr int32_t kRowPitch = 72, kRows = 5, kWidth = 344;
  explicit TDupOrderList(widgets::TQo_GrBasic* parent);

  bool IsDungeonOrderList() const override { return true; }
  void Paint() override {}  // the window draws the rows
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  void Clear() override;
  // The creator hint beside the row under the pointer.
  void DrawHint() override;

  // Appended only for a dungeon scene.
  void AddDungeon(uint16_t scene, const std::string& creator, uint8_t memberCount, const std::string& message);
  // The row of a scene, -1 when none; a text that is not a number is 0.
  int32_t RowOfScene(uint16_t scene) const;
  uint16_t SceneOfRow(int32_t row) const;

  std::vector<std::string> Titles, Creators, LevelTexts, Scenes, Messages, MemberTexts;
  uint16_t RequestField = 0;  // the scene 85/4 asks about
  uint8_t HoverFlag = 0;      // also known as Hovered: the pointer rests on the list
  int32_t PointerY = 0;
  std::function<void(int32_t row)> OnRowPressed;
};

struct TDupCondition {
  uint16_t Reserved = 0, NpcId = 0, Required = 0, Done = 0;
};

class TDupMisForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 395, kHeight = 486;
  static constexpr int32_t kConditions = 11;  // 1..11; 0 never drawn

  TDupMisForm();
  ~TDupMisForm() override;

  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  // On page 2 the member row under the pointer becomes the whisper target.
  void DblClick() override;
  void WhisperRowAt(int32_t x, int32_t y);

  void SetPage(int32_t page);
  void ArrangePageButtons();
  // Visible, no dungeon count and an empty list: the creation window takes
  // the window's place.
  void CheckEmptyList();
  void OpenCreationWindow();
  // The scene entry's reset (also reached as the seam's RefreshDungeonWindow).
  void ResetState();
  // Once per frame: a minute off a running dungeon's time after more than
  // 60000 ms.
  void MinuteTick();
  // The timer overlay: (600, 50) on the main screen, (9, 205) on the fight
  // field.
  void DrawTimeLeft(int32_t X, int32_t Y, bool inFight);
  // The victory condition lines (overlay or icon mode).
  std::vector<std::string> ConditionLines(bool overlay, bool iconMode);
  // Page 1's lines in icon mode, placed relative to their first line: five a
  // column, the final enemy at the top of the second column when it would be
  // the first column's fifth line.
  struct TConditionIcon {
    std::string Text;
    const char* Icon = "";
    bool Passed = false;
    int32_t DX = 0, DY = 0;
  };
  std::vector<TConditionIcon> IconLines();

  // ---- receive handlers
  void RevListPage(const net::BodyReader& body);       // 85/1 (also known as RevDungeonList)
  void RevResult(const net::BodyReader& body);         // 85/2 (also known as RevCreateAnswer)
  void RevDungeonState(const net::BodyReader& body);   // 85/5 (also known as RevStartLeave)
  void RevMemberPage(const net::BodyReader& body);     // 85/6 (also known as RevMembers)
  void RevMemberJoined(const net::BodyReader& body);   // 85/7 (also known as RevState)
  void RevListAdd(const net::BodyReader& body);        // 85/8 (also known as RevProgress)
  void RevTimeLeft(const net::BodyReader& body);       // 85/9 (also known as RevClearing)
  void RevKillProgress(const net::BodyReader& body);   // 85/10 (also known as RevDefeated)
  void RevDungeonClosed(const net::BodyReader& body);  // 85/11 (also known as RevCancelled)
  void RevMemberLeft(const net::BodyReader& body);     // 85/12 (also known as RevReward)
  void RevStartDupCount(const net::BodyReader& body);  // 85/13 (also known as RevTimer)

  // ---- button actions
  void ListBack();
  void ListForward();
  void MemberBack();
  void MemberForward();
  void RequestDetails(int32_t row);
  void EnterClick();
  void LeaveClick();
  void KickClick(int32_t member);
  bool MayKick(int32_t member);

  int32_t Page = 3;
  uint8_t RequestPending = 1;
  uint8_t ListPage = 0, ListPageCount = 0;
  uint8_t MemberPage = 0, MemberPageCount = 0;
  uint16_t StartDupCount = 0;
  TDupOrderList* OrderList = nullptr;
  std::vector<std::string> MemberIds;
  uint32_t KickTarget = 0;
  uint32_t LastMinuteTick = 0;  // tick count of the last countdown step

  // The dungeon record, cleared as one block.
  struct TRecord {
    uint32_t CreatorId = 0;
    uint16_t DupScene = 0;
    uint8_t MemberCount = 0;
    std::array<TDupCondition, kConditions + 1> Conditions{};
    uint16_t BossNpc = 0;
    uint16_t BossBeaten = 0;
    int32_t MinutesLeft = 0;
    std::string ClearPrefix;
    std::string DupTitle, DupDescription;
    std::string LevelText, MemberLimitText, TimeLimitText;
  } Record;

  widgets::TQo_FixedButton *CloseButton = nullptr, *OkButton = nullptr, *CloseSmallButton = nullptr;
  widgets::TQo_FixedButton *MissionTab = nullptr, *DuplicateTab = nullptr, *InformationTab = nullptr;
  std::array<widgets::TQo_FixedButton*, 4> PageButtons{};  // [1] info, [2] members, [3] list
  widgets::TQo_FixedButton* CreateButton = nullptr;
  std::array<widgets::TQo_FixedButton*, 5> JoinButtons{};
  widgets::TQo_FixedButton *ListLeft = nullptr, *ListRight = nullptr;
  widgets::TQo_FixedButton *MemberLeft = nullptr, *MemberRight = nullptr;
  std::array<widgets::TQo_panel*, 6> ElementPanels{};      // 1..5
  std::array<widgets::TQo_FixedButton*, 6> KickButtons{};  // 1..5
  std::array<uint8_t, 6> RowDrawn{};                       // 1..5: the member's row was drawn
  // The member rows' figures (1..5), dressed again each frame from the local
  // player or the cached look of the member.
  std::array<std::unique_ptr<actors::THuman>, 6> MemberFigures;
  widgets::TQo_FixedButton *EnterButton = nullptr, *LeaveButton = nullptr;

 private:
  void SetDungeonInfo(uint16_t scene, uint8_t memberCount, uint32_t creatorId);
  void UpdateRowMembers(uint16_t scene, uint8_t memberCount);
  std::string TimeText() const;
  void DrawPage1(int32_t X, int32_t Y);
  void DrawPage2(int32_t X, int32_t Y);
  void DrawPage3(int32_t X, int32_t Y);
  // The member's figure with his element, level, rank and nickname; false
  // when the member is neither the local player nor cached.
  bool DressMemberFigure(uint32_t id, actors::THuman& figure);
  void DrawMemberRow(int32_t j, int32_t x, int32_t y, actors::THuman& figure);
  void Announce(uint16_t npcId, const std::string& names);
};

// The program's one dungeon window, while it exists.
TDupMisForm* DupMisForm();

// A page and a page count in the digit picture "Num_MainInfo".
void DrawPageIndicator(int32_t x, int32_t y, uint32_t number, uint32_t count);

}  // namespace missions
