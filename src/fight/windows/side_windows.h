#pragma once
// Two windows the server opens beside the fights: the strategy description
// (THJ_StrategyForm, 88/31) and the cross-server arena ranking
// (TWY_GalaxyRankForm, 36/9 pages and 36/10 to open).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace gamedb {
class TFMark;
}
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace widgets {
class TVH_BiImgList;
class TQo_panel;
class TQo_ScrollButton;
}  // namespace widgets

namespace fight {

class THJ_StrategyForm : public widgets::TQo_FixedForm {
 public:
  // The list is built once from the mark table (none: an empty list).
  explicit THJ_StrategyForm(const gamedb::TFMark* marks);
  ~THJ_StrategyForm() override;

  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void Paint() override;
  // 88/31 (also known as RevStrategy).
  void RevShowMark(const net::BodyReader& body);
  void OkClick();
  void DrawMarkList();
  // The mark's description picture, loaded from the "pic" folder when missing.
  void DrawDescription(TPoint at);
  // Shape 8406 of the window figures, facing 0, in the bottom-right corner.
  void DrawFigure(TPoint at);
  // Only even rows with an order byte 1..100, not hidden and with a picture;
  // in ascending order of their order bytes.
  void BuildList();

  widgets::TQo_FixedButton *CloseButton = nullptr, *SmallCloseButton = nullptr, *OkButton = nullptr;
  uint16_t Mark = 0;
  std::array<uint16_t, 101> MarkList{};  // 1..ListCount: mark row indices
  int32_t ListCount = 0;
  // The figure standing in the window's corner.
  std::unique_ptr<actors::THuman> FigureHuman;

 private:
  const gamedb::TFMark* marks_;
  std::vector<std::string> triedPictures_;
};

// One ranking page, with its entries (72 bytes each, as received) in rank order.
struct TGalaxyRankPageInfo {
  uint8_t Number = 0;  // 99..96 the arenas, else a server number
  uint8_t Kind = 0;    // 1 team PK, 2 free-for-all
  uint8_t Count = 0;
  std::string Title;
  std::vector<std::string> Entries;
};

class TWY_GalaxyRankForm : public widgets::TQo_Form {
 public:
  TWY_GalaxyRankForm();
  ~TWY_GalaxyRankForm() override;

  // 36/9 (also known as RevRanking).
  void ReceiveRanking(const net::BodyReader& body);
  // 36/10.
  void Show() override;
  void NextPage();
  void PrevPage();
  void ShowPage(int32_t page);
  void Paint() override;
  // The window's pass, then the ranks over the row frames.
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void DrawRanks();
  void AddPage(uint8_t number, uint8_t kind, uint8_t count);
  void ClearPages();
  static std::string TitleOf(uint8_t number, uint8_t kind);
  // Bubble order by the rank byte: equal ranks keep their message order.
  static void SortRankEntries(std::vector<std::string>& entries);
  static uint8_t RankOf(const std::string& entry);
  static std::string NameOf(const std::string& entry);

  std::vector<TGalaxyRankPageInfo> Pages;
  uint8_t PageCount = 0;
  uint8_t CurrentPage = 0;  // 0 none, else 1-based
  widgets::TVH_BiImgList* List = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  std::array<widgets::TQo_panel*, 6> RowFrames{};  // 1..5
  widgets::TQo_FixedButton *SmallClose = nullptr, *Close = nullptr, *Previous = nullptr, *Next = nullptr;
};

TWY_GalaxyRankForm* GalaxyRankForm();
THJ_StrategyForm* StrategyForm();

// The receivers of 36/9, 36/10 and 88/31 over the windows, while they exist.
void RegisterSideWindowMessages(net::TFConnect& connect);

}  // namespace fight
