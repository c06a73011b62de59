#pragma once
// The four-seat board game with chess pieces (group 60): the table record,
// the win check, the settlement of a won round and the result pages the
// result window shows. The board, result and waiting windows
// (table/board_windows.h) draw what the record keeps.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace minigames {

// Pieces are colour x 10 + kind (11..17, 21..27); seats are 1..4.
enum PieceKind : uint8_t { kGeneral = 1, kAdvisor, kElephant, kChariot, kHorse, kCannon, kSoldier };
// A displayed piece the other seats hold face down.
inline constexpr uint8_t kFaceDown = 1;
inline constexpr int kSeats = 4;
inline constexpr int kHandSlots = 5;
inline constexpr int32_t kBoardBaseStake = 100;

// The player's own side of the table (TWY_ZMChessPlayer).
struct TWY_ZMChessPlayer {
  int32_t MySeat = 0;
  uint8_t LastAction = 0;
  uint8_t ChosenSlot = 0;
  uint8_t Held = 0;
  std::array<uint8_t, 3> Categories{};  // win categories, 0 none
  uint8_t SetCode = 0, PairCode = 0;
  std::array<uint8_t, kHandSlots> Hand{};  // slots 1..5 at 0..4
  // Action buttons 1..5 at 0..4: 1 enabled, 2 disabled.
  std::array<uint8_t, 5> ActionStates{2, 2, 2, 2, 2};
};

// One cell of a result page: a text, or the number of one of the board's
// win-category pictures ("ZMC_Bingo" + number), which the window resolves.
struct TResultCell {
  std::string Text;  // Big5
  uint8_t Picture = 0;
  friend bool operator==(const TResultCell&, const TResultCell&) = default;
};
// Rows 1..10 at 0..9, three columns.
using TResultPage = std::array<std::array<TResultCell, 3>, 10>;

struct TBoardEffect {
  uint8_t Kind = 0, Frame = 0;
  double Start = 0;
  int32_t Duration = 1000;
};

// The other players as the table sees them.
struct TablePeople {
  std::function<uint32_t()> MyId;
  std::function<std::string()> MyName;  // Big5
  std::function<int32_t()> MyGold;
  // The name of another player in view, empty when unknown.
  std::function<std::string(uint32_t id)> NameOf;
};

// The table record (TZMChessState). Seat-indexed arrays use 1..4; index 0 is unused.
class TZMChessState {
 public:
  int32_t LastTableKind = 0;
  uint8_t TableFlag = 0;
  double MyTurnStamp = 0;
  uint8_t MyTurnSeconds = 0;
  uint8_t WallCount = 0;
  uint8_t DiscardCount = 0;
  uint8_t CurrentSeat = 0;
  TWY_ZMChessPlayer Me;
  uint8_t Dealer = 0;
  uint8_t TurnChanged = 0;
  uint8_t PreviousSeat = 0;
  std::string ActionText;  // the bytes after the sub-code of the next 60/1
  // No message carries the stake: the table plays at the lower of the two
  // stakes its fee rule knows, so that a settlement shows what was won.
  int32_t BaseStake = kBoardBaseStake;
  double DiscardStamp = 0;
  uint8_t JoinedCount = 0;
  uint8_t EffectState = 0;
  std::array<uint8_t, 33> Pile{};  // 1..32
  std::array<uint32_t, kSeats + 1> SeatIds{};
  std::array<int32_t, kSeats + 1> SeatMoney{};
  std::array<std::string, kSeats + 1> SeatNames;  // Big5
  std::array<uint8_t, kSeats + 1> SeatHeld{};
  std::array<uint8_t, kSeats + 1> Joined{};  // 1 joined, 2 left
  std::array<int32_t, kSeats + 1> Totals{};
  std::array<std::array<uint8_t, kHandSlots>, kSeats + 1> Shown{};  // displayed hands
  std::array<std::array<uint8_t, 3>, kSeats + 1> SeatCategories{};
  std::array<double, kSeats + 1> TurnStamps{};
  // At most 7, queued by a new game and a win shown (60/3 kinds 1, 7, 6) and
  // restarted at a round's end. The board does not draw them: no rule says
  // where an entry shows, with which of the effect pictures or frames. A
  // round result queues none, as the kinds of its entries are not given.
  std::vector<TBoardEffect> Effects;
  uint8_t ContinueFlag = 0;

  // What the board and result windows show; the result window browses the
  // round pages while ResultBrowsing, else it shows the summary.
  bool ActionsShown = false;
  std::array<bool, kHandSlots> HandButtonShown{};
  bool ResultBrowsing = false;
  std::vector<TResultPage> ResultPages;
  int CurrentPage = 0;
  std::vector<std::array<std::string, 3>> Summary;  // the totals page, Big5

  explicit TZMChessState(TablePeople people = {}) : people_(std::move(people)) {}

  void Reset();
  // Actions 1..4 alone, 5 with the chosen hand slot; sends 60/1.
  void SendAction(uint8_t action);
  // 60/1..60/4 received, the whole body.
  void RevMyEvent(const net::BodyReader& body);
  void RevOtherEvent(const net::BodyReader& body);
  void RevTable(const net::BodyReader& body);
  void RevSignUp(const net::BodyReader& body);

  // The win check of my hand against the top of the discard pile; fills my
  // categories and codes. Answers whether the hand wins; a fault is no win.
  bool CheckWin();
  void UpdateActions();
  void TurnChange();
  void SortHand();
  void CopyHand();
  static int32_t HandPoints(const std::array<uint8_t, 3>& categories);
  static int32_t HandMultiplier(const std::array<uint8_t, 3>& categories);
  void RoundResult(uint8_t winner, uint8_t discarder, const net::BodyReader& body);
  void OfflinePenalty(uint8_t seat);
  void ShowResultWindow();
  void ShowTotals();
  // A new result page: its number, 0 when three are there (a fourth round
  // fills the third again).
  int32_t NewPage();

 private:
  bool CheckWinOrFault();
  uint8_t TopOfPile() const;
  void StoreCounts(const net::BodyReader& body);
  void AddToMyHand(uint8_t piece);
  void StoreSeat(uint8_t seat, uint32_t id, int32_t money);
  // The board's figure takes the look the player cache holds for the seat's
  // player; a fault leaves the figure as it was made.
  void LoadSeatLook(uint8_t seat);
  void RestartEffects();
  void RevealHands(const net::BodyReader& body, std::size_t pos, bool fifthPieceRule);
  std::string SeatName(uint8_t seat) const;

  TablePeople people_;
};

}  // namespace minigames
