#pragma once
// TCreateDupMisForm: the dungeon kinds the player may open, ten a page in
// order of their level limits, with the message window TEnterDupMsgForm whose
// OK sends the creation request (85/3). It stands where the dungeon window
// stands.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"

namespace missions {

// One item per kind (the kind's title) and five lists in step with the items.
class TCreateDupSelectList : public widgets::TQo_SelectText {
 public:
  explicit TCreateDupSelectList(widgets::TQo_GrBasic* parent);
  void DeleteLine(int32_t Index) override;
  void Clear() override;
  void DblClick() override;
  // The kind of a scene-table record and its template scene.
  void AddKind(uint32_t sceneIndex, uint16_t templateScene);

  std::vector<std::string> LevelTexts, MemberLimitTexts, Descriptions, TimeLimitTexts, Scenes;
  std::function<void()> OnDouble;
};

class TEnterDupMsgForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kMaxMessage = 28;
  TEnterDupMsgForm();
  ~TEnterDupMsgForm() override;
  // Gives the editor the keyboard focus.
  void Show() override;
  widgets::TQo_Memo* Editor = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *CloseButton = nullptr, *CloseSmallButton = nullptr;
};

class TCreateDupMisForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 395, kHeight = 486, kPerPage = 10;

  TCreateDupMisForm();
  ~TCreateDupMisForm() override;

  void Show() override;
  void Hide() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;

  // The kinds into both lists, by level limit (once).
  void FillKinds();
  void CloseClick();
  void OpenMessage();
  void SelectKind(int32_t index);
  void NextPage();
  void PrevPage();
  void ShowKindPage(int32_t page);
  // The message window's OK.
  void CreateDungeon();
  // A page button: the dungeon window at that page in this one's place.
  void ShowDungeonPage(int32_t page);

  TCreateDupSelectList* KindList = nullptr;
  TCreateDupSelectList* AllKinds = nullptr;
  int32_t SelectedKind = -1;
  bool KindsFilled = false;
  int32_t KindPage = 1, KindPageCount = 1;
  std::string RequestText;                                 // 85/3 after the sub-code
  std::array<widgets::TQo_FixedButton*, 4> PageButtons{};  // [1] info, [2] members, [3] list
  widgets::TQo_FixedButton* CreateButton = nullptr;
  widgets::TQo_FixedButton* OkButton = nullptr;  // opens the message window

 private:
  bool Refused();
};

// The program's one creation window and message window, while they exist.
TCreateDupMisForm* CreateDupMisForm();
TEnterDupMsgForm* EnterDupMsgForm();

}  // namespace missions
