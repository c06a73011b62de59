#pragma once
// The board game's windows over its table record: the board (TWY_ZMChessBackGrd)
// with the player's hand, the action buttons, the help button and the
// seats; the result window (TWY_ZMChessResult) with up to three round pages
// and the summary, laid out by TWY_Page; and the waiting window
// (TWY_ZMChessWait). The board covers the screen and takes the presses on it
// for its light-weight buttons (TWY_SGBtn).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/persons/human.h"
#include "base/types.h"
#include "minigames/board_game.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames {

class TWY_SGBtn {
 public:
  enum TDrawMode : uint8_t { kFixedRow = 0, kNormal = 1, kRaise = 2 };
  // The picture by name (none for an empty name), the hit rectangle and the
  // source rectangle of the first row.
  void Setup(const std::string& picture, int32_t x, int32_t y, int32_t w, int32_t h, const TRect& source);
  // Nothing when hidden or without a picture. A disabled button shows its
  // second row.
  void Draw() const;
  bool Hit(int32_t px, int32_t py) const;

  int32_t X = 0, Y = 0, W = 0, H = 0;
  int32_t Picture = -1;
  uint8_t Enabled = 1, Flag2 = 1, Flag3 = 0;
  TRect Source, Clip, HitRect;
  int32_t PressedX = 0, PressedY = 0;
  uint8_t ShownPiece = 0;
  uint8_t Visible = 1;
  uint8_t Selected = 0;
  uint8_t Highlight = 0;
  uint8_t Mode = kNormal;
  uint8_t FixedRow = 1;
  std::function<void()> OnClick;
};

class TWY_ZMChessBackGrd : public widgets::TQo_Form {
 public:
  TWY_ZMChessBackGrd();
  ~TWY_ZMChessBackGrd() override;
  // The base show, empty buttons, the board picture, the result pages cleared.
  void Show() override;
  // The table's new game: hidden and shown again.
  void ShowAgain();
  void Paint() override;
  // The whole screen is the board's while it shows.
  bool HitTest(int32_t px, int32_t py) override;
  void MouseUp(uint8_t shift, int32_t ax, int32_t ay) override;
  void MouseDown(uint8_t shift, int32_t ax, int32_t ay) override;

  void ResetButtons();
  void ActionClicked(uint8_t action);
  void HandClicked();

  int32_t BoardPicture = -1, PiecePicture = -1, StatusPicture = -1;
  std::array<int32_t, 8> CategoryPictures{};          // 1..7 ("ZMC_Bingo" + n)
  std::array<int32_t, 7> EffectPictures{};            // 1..6 ("ZMC_Eff" + n)
  std::array<TWY_SGBtn, kHandSlots + 1> HandButtons;  // 1..5
  std::array<TWY_SGBtn, 6> ActionButtons;             // 1..5; 5 has no picture
  TWY_SGBtn HelpButton;
  std::unique_ptr<actors::THuman> Figure;

 private:
  // The record's hand and action states on the buttons.
  void FollowTable(const TZMChessState& table);
  void DrawSeats(const TZMChessState& table) const;
  std::vector<TWY_SGBtn*> Buttons();
};

class TWY_Col {
 public:
  enum TKind : uint8_t { kText = 0, kPicture = 1, kText2 = 2 };
  int32_t X = 0, Y = 0, W = 0, H = 0;
  uint8_t VAlign = 2;  // 2 centre, 3 bottom
  uint8_t HAlign = 1;  // 1 left, 2 centre, 3 right
  std::string Text;
  uint8_t Visible = 1;
  uint8_t Kind = kText;
};

class TWY_Line {
 public:
  TWY_Line(int32_t x, int32_t y, int32_t w, int32_t h);
  int32_t X, Y, W, H;
  uint8_t Visible = 1;
  std::array<TWY_Col, 3> Columns;
};

class TWY_Page {
 public:
  static constexpr int kRows = 10;
  TWY_Page(int32_t x, int32_t rowHeight, int32_t height, int32_t width, int32_t top);
  // Rows 1..10; false for another row.
  bool SetRow(int32_t row, const std::string& text1, const std::string& text2, const std::string& text3);
  // A row as the table record holds it: a picture cell by its category picture.
  bool SetRow(int32_t row, const std::array<TResultCell, 3>& cells, const std::array<int32_t, 8>& pictures);
  void Clear();
  // Where a cell of w x h goes in its column and row: aligned whenever it is
  // narrower (lower) than the window, so a cell wider than its column still
  // keeps its alignment, a right-aligned one ending on the column's edge.
  static TPoint CellPlace(const TWY_Line& line, const TWY_Col& column, TPoint origin, TPoint window, int32_t w,
                          int32_t h);
  // Every visible cell with a text, placed in the window at `origin` of the
  // window's size.
  void Draw(TPoint origin, TPoint window, TColor colour, TColor outline) const;

  int32_t X, Top, W, H, RowHeight;
  std::vector<TWY_Line> Lines;  // rows 1..10 at 0..9
};

class TWY_ZMChessResult : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWidth = 330, kHeight = 310;
  TWY_ZMChessResult();
  ~TWY_ZMChessResult() override;

  // A new round page on the table; its number, 0 when three are there.
  int32_t NewPage();
  void ClearPages();
  void PrevPage();
  void NextPage();
  void SetMode(uint8_t mode);
  void Hide() override;
  void Close();
  void Continue();
  void Settle();
  void Paint() override;

  uint8_t Mode() const;
  widgets::TQo_FixedButton *LeftArrow = nullptr, *RightArrow = nullptr;
  widgets::TQo_FixedButton *QuitButton = nullptr, *ContinueButton = nullptr, *SettleButton = nullptr;
  std::array<int32_t, 8> CategoryPictures{};
  TWY_Page Summary;
};

class TWY_ZMChessWait : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWidth = 250, kHeight = 75;
  TWY_ZMChessWait();
  ~TWY_ZMChessWait() override;
  void Show() override;
  void Paint() override;
  // The text with its dots, as the paint writes it.
  std::string WaitText() const;

  uint32_t DotStamp = 0;
  uint8_t Dots = 0;
  widgets::TQo_FixedButton* QuitButton = nullptr;
};

TWY_ZMChessBackGrd* ZMChessBoard();
TWY_ZMChessResult* ZMChessResult();
TWY_ZMChessWait* ZMChessWait();
// The table record of the program's mini-games owner, nullptr without one.
TZMChessState* BoardTable();

}  // namespace minigames
