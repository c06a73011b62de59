#pragma once
// TQK_Top100Form: the server's top-100 lists of players by level, money,
// prosperity, fight kills and equipment, 15 to a page, cached until the
// player changes server; TQK_Top100Form_IV: a ranked player's six worn items
// and his figure wearing them. Group 84 fills and opens them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "items/slots/equip_image.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace net {
class TFConnect;
struct RankingData;
}  // namespace net
namespace widgets {
class TQo_Editor;
class TQo_FixedButton;
class TQo_panel;
}  // namespace widgets

namespace hud {

// The slots show their items but cannot be clicked, dragged or used.
class TQK_EquipImage : public items::TNB_EquipImage {
 public:
  using items::TNB_EquipImage::TNB_EquipImage;
  void DblClick() override {}
  void MouseUp(uint8_t, int32_t, int32_t) override {}
  void MouseDown(uint8_t, int32_t, int32_t) override {}
};

class TQK_Top100Form_IV : public widgets::TQo_FixedForm {
 public:
  TQK_Top100Form_IV();
  ~TQK_Top100Form_IV() override;

  void Paint() override;
  void Show() override;

  std::array<TQK_EquipImage*, 7> Slots{};  // 1..6 shown
  std::unique_ptr<actors::THuman> Preview;
};

class TQK_Top100Form : public widgets::TQo_FixedForm {
 public:
  enum : uint8_t { kNone = 0, kLevel = 1, kMoney = 2, kPk = 4, kEquip = 5, kProsperity = 7 };
  static constexpr int32_t kRows = 15, kFormW = 356, kFormH = 538;
  static constexpr size_t kLevelEntries = 300, kMoneyEntries = 300, kProsperityEntries = 300, kEquipEntries = 100;
  static constexpr int32_t kNotRanked = 0x7FFFFFFF;

  struct TEntry {
    uint8_t Career = 0;  // level list; the PK list keeps the rank here
    uint32_t Value = 0;  // level, money, prosperity or score
    std::string Name;    // at most 14 bytes
  };

  TQK_Top100Form();
  ~TQK_Top100Form() override;

  void Paint() override;
  void Show() override;

  void ShowLevelList() { ShowList(kLevel); }
  void ShowMoneyList() { ShowList(kMoney); }
  void ShowProsperityList() { ShowList(kProsperity); }
  void ShowPkList() { ShowList(kPk); }
  void ShowEquipList() { ShowList(kEquip); }
  void PrevPage();
  void NextPage();
  void LookUp(int32_t row);
  // 84/2 (also known as RevTop100); a cut body keeps what it stored.
  void RevRanking(const net::RankingData& data);
  // The rows 84/2 of this kind and page may store.
  int32_t RowsFor(uint8_t kind, uint8_t page) const;
  void ClearData();
  // The scene entry: no list chosen; pages count from 1, so a cleared page
  // is the first.
  void ClearPages();
  // The logout: the own level, money and equipment ranks forgotten.
  void ClearOwnRanks();

  uint8_t ListType = kNone;
  uint8_t Page = 1;
  std::array<int32_t, 4> OwnRanks{};  // level, money, equipment, prosperity
  uint32_t LevelCount = 0, MoneyCount = 0, EquipCount = 0, ProsperityCount = 0;
  uint8_t PkCount = 0;
  std::array<TEntry, kLevelEntries + 1> Level{};
  std::array<TEntry, kMoneyEntries + 1> Money{};
  std::array<TEntry, kProsperityEntries + 1> Prosperity{};
  std::array<TEntry, kEquipEntries + 1> Equip{};
  std::vector<TEntry> Pk;
  // The server the cache was filled for (the control block's server name).
  std::string CacheServer;
  bool CacheServerSet = false;
  uint8_t LastLookedUp = 0;

  std::array<widgets::TQo_FixedButton*, 5> Tabs{};  // level, money, prosperity, PK, equipment
  widgets::TQo_FixedButton *Close = nullptr, *SmallClose = nullptr;
  widgets::TQo_FixedButton *Prev = nullptr, *Next = nullptr;
  widgets::TQo_Editor* Caption = nullptr;
  std::array<widgets::TQo_Editor*, kRows + 1> RankLabels{};
  std::array<widgets::TQo_panel*, kRows + 1> CareerMarkers{};
  std::array<widgets::TQo_FixedButton*, kRows + 1> LookUpButtons{};

 private:
  void ShowList(uint8_t type);
  uint32_t CountOf(uint8_t type) const;
  const TEntry* EntryOf(uint8_t type, int32_t index) const;
  bool Named(uint8_t type, int32_t index) const;
  void Request(uint8_t type, uint8_t page) const;
  void HideEquipWindow();
  void SetLabelTexts(int32_t first);
  void PaintPageIndicator(int32_t x, int32_t y) const;
  void PaintRows(int32_t x, int32_t y);
  void PaintOwnRank(int32_t x, int32_t y) const;
  int32_t LvWord = -1, WhiteDigits = -1, MoneyPic = -1, InfoDigits = -1, CareerIcons = -1;
};

// "第" + the number right-aligned in three characters + "名".
std::string RankLabel(int32_t n);

// The windows, while they exist.
TQK_Top100Form* Top100Form();
TQK_Top100Form_IV* Top100EquipForm();
// The map frame's button and the placed ranking utensil: shown, or hidden
// when shown.
void ToggleTop100();
// The logout reset.
void ClearRankingOwnRanks();
// 84/1 shows the window, 84/2 fills it.
void RegisterRankingMessages(net::TFConnect& connect);

}  // namespace hud
