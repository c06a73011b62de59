#pragma once
// The dig machine "翻翻樂" (game 20, TDigHole): a board of 6 x 7 covered
// holes. Each paid dig opens the hole the player picks; the server decides
// what lies under it, which rises out of the hole and is named. With all 42
// open the next payment slides the board away and back covered.
#include <array>
#include <cstdint>
#include <string>

#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::arcade {

inline constexpr uint8_t kDigId = 20;
inline constexpr int32_t kDigRows = 6, kDigColumns = 7, kDigCells = kDigRows * kDigColumns, kDigPoints = 3;
inline constexpr int32_t kHoleStep = 83;

class TDigHole : public TSportGame {
 public:
  TDigHole();
  ~TDigHole() override;

  void Update() override { Step(); }
  void Draw() override;
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override;
  void StartPlay() override;
  void Leave() override { Finish(); }
  // The dispatcher's RevPlay (kinds 1, 2) and RevPrize (3, 4) are
  // RevDigResult and RevFind.
  void RevPlay(const net::BodyReader& body) override { RevDigResult(body.U8(2)); }
  void RevPrize(const net::BodyReader& body) override { RevFind(body); }
  void SetGamePoints(int32_t points) override { Points = points; }
  uint8_t PlayChoice() override { return PayMode; }

  void Step();
  void Slide();
  // The hole (row, column) strictly inside whose rectangle the point lies;
  // {0, 0} on an edge or off the board.
  std::array<uint8_t, 2> HoleAt(int32_t x, int32_t y) const;
  bool OnBoard(int32_t x, int32_t y) const;
  void AskPayment();
  void PayPoints();
  void RestoreFinger();
  void AskPlayAgain();
  void RevDigResult(uint8_t Kind);
  void RevFind(const net::BodyReader& Body);
  void ExitClick();
  void Finish();
  bool AllOpen() const;

  std::array<uint8_t, kDigCells + 1> Cells{};  // 1..42
  uint8_t Playing = 0, Digging = 0, Rising = 0;
  int32_t Points = -1;
  uint8_t DigOk = 0, DigCounter = 0, Sliding = 0;
  int16_t BoardX = 0;
  uint8_t PayMode = 0;
  uint16_t FoundItem = 0;
  std::string FoundName, FoundCount;
  uint8_t Column = 0, Row = 0;
  uint8_t FingerUp = 0, FingerDown = 0;
  int32_t MouseX = 0, MouseY = 0;
  int32_t BoardPic = -1, HolePic = -1, FingerPic = -1, FoundIcon = -1;

 private:
  // The chosen hole opens; false (logged) when none is chosen.
  bool OpenChosen();
};

class TDigHoleForm : public widgets::TQo_Form {
 public:
  TDigHoleForm();
  ~TDigHoleForm() override;
  widgets::TQo_FixedButton* ExitButton = nullptr;
};

TDigHoleForm* DigHoleForm();

}  // namespace minigames::arcade
