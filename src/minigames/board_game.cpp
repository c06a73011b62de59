/*
 * Keeps the client's picture of a four-seat board game and updates it from server messages.
 * RevTable follows the round (start, turn, end), RevMyEvent handles the player's own moves and
 * RevOtherEvent those of the other seats; they share the counts, the pile and the hands. After a
 * move, UpdateActions works out which of five actions to offer, using CheckWin, and SendAction
 * sends the chosen one. A win passes through NewPage and RoundResult, which books the money in
 * Totals, before RevTable reveals the hands and lists the totals. Seats, hand slots and pile
 * positions count from 1 in the messages.
 */
#include "minigames/board_game.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "actors/dress/look_pattern.h"
#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "minigames/table/board_windows.h"
#include "minigames/table_common.h"
#include "net/message_groups.h"
#include "net/messages/minigames/table_game_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "widgets/boxes/notice_box.h"

namespace minigames {

namespace {

constexpr int32_t kSeatNoticeMs = 1500;
constexpr uint8_t kTurnSeconds = 7;
constexpr std::size_t kMaxEffects = 7;
constexpr uint8_t kWallPieces = 32;
constexpr std::size_t kMaxResultPages = 3;

// Guards array indexes taken from messages: a seat outside 1..4 throws before anything is read or
// written with it.
uint8_t Seat(int32_t seat) {
  if (seat < 1 || seat > kSeats) throw RangeFault("board seat " + std::to_string(seat) + " outside 1..4");
  return static_cast<uint8_t>(seat);
}

// Slot n (1..5) of a hand.
uint8_t& Slot(std::array<uint8_t, kHandSlots>& hand, int32_t n) {
  if (n < 1 || n > kHandSlots) throw RangeFault("hand slot " + std::to_string(n) + " outside 1..5");
  return hand[static_cast<std::size_t>(n - 1)];
}

// A piece is colour times ten plus kind: 17 is colour 1, kind 7. 0 is an empty slot.
uint8_t Colour(uint8_t piece) { return piece / 10; }
uint8_t BoardGameKind(uint8_t piece) { return piece % 10; }

void SeatNotice(const std::string& name, std::string_view utf8) {
  widgets::NoticeBoxes().ShowText(name + base::Big5Text(utf8), kSeatNoticeMs);
}

// Right-aligns an amount: 50 with "%8s" becomes six spaces and 50. snprintf cuts a longer text at
// the buffer's end.
std::string Padded(const char* format, int32_t amount) {
  char text[32];
  std::snprintf(text, sizeof text, format, std::to_string(amount).c_str());
  return text;
}

}  // namespace

std::string TZMChessState::SeatName(uint8_t seat) const {
  const std::string& name = SeatNames[Seat(seat)];
  return name.empty() ? base::Big5Text("玩家") + std::to_string(seat) : name;
}

// Clears what belongs to a game but keeps the seating: ids, names, money and the player's own seat
// survive, since they arrive in join events and not with a new game.
void TZMChessState::Reset() {
  WallCount = kWallPieces;
  DiscardCount = 0;
  Dealer = 0;
  CurrentSeat = PreviousSeat = 0;
  TurnChanged = TableFlag = 0;
  MyTurnStamp = DiscardStamp = 0;
  MyTurnSeconds = 0;
  Me = TWY_ZMChessPlayer{.MySeat = Me.MySeat};
  Pile = {};
  SeatHeld = {};
  Totals = {};
  TurnStamps = {};
  SeatCategories = {};
}

// The message is one byte, the action, except for action 5, the discard, which adds the chosen
// slot. LastAction is also kept locally, because UpdateActions and CheckWin read it later.
void TZMChessState::SendAction(uint8_t action) {
  if (action < 1 || action > 5) return;
  Me.LastAction = action;
  ActionText.assign(1, static_cast<char>(action));
  if (action == 5) ActionText.push_back(static_cast<char>(Me.ChosenSlot));
  net::SendBoardMove(ActionText);
  ActionText.clear();
}

// DiscardCount doubles as the index of the newest discard, as the pile is filled from position 1.
// An empty pile gives 0, which is no piece.
uint8_t TZMChessState::TopOfPile() const {
  return DiscardCount >= 1 && DiscardCount < Pile.size() ? Pile[DiscardCount] : 0;
}

// Bytes 4..7 hold the number of pieces of seats 1..4, at the same place in each event that calls
// this.
void TZMChessState::StoreCounts(const net::BodyReader& body) {
  for (int seat = 1; seat <= kSeats; ++seat) SeatHeld[seat] = body.U8(3 + seat);
}

// Needs StoreCounts first: the new count is also the slot of the new piece, so a count of 5 puts
// it in slot 5. A count of 0 throws.
void TZMChessState::AddToMyHand(uint8_t piece) {
  Me.Held = SeatHeld[Seat(Me.MySeat)];
  Slot(Me.Hand, Me.Held) = piece;
  CopyHand();
}

void TZMChessState::CopyHand() { Shown[Seat(Me.MySeat)] = Me.Hand; }

// Moves empty slots to the end: 12, 0, 25, 17, 11 becomes 11, 12, 17, 25, 0. AddToMyHand writes to
// the slot after the last piece and CheckWin reads the first Held slots, so a gap must not stay in
// the middle.
void TZMChessState::SortHand() {
  std::stable_sort(Me.Hand.begin(), Me.Hand.end(), [](uint8_t a, uint8_t b) { return a != 0 && (b == 0 || a < b); });
}

// Callers set PreviousSeat and CurrentSeat first. The stamps move only if the seat really changed,
// but LastAction and ChosenSlot are cleared in any case, which also ends the effect of a declined
// win.
void TZMChessState::TurnChange() {
  if (PreviousSeat != CurrentSeat) {
    const double now = TableNow();
    // The first turn of a game has no previous seat.
    for (uint8_t seat : {PreviousSeat, CurrentSeat})
      if (seat >= 1 && seat <= kSeats) TurnStamps[seat] = now;
    TurnChanged = 1;
    if (CurrentSeat == Me.MySeat) MyTurnStamp = now, MyTurnSeconds = kTurnSeconds;
  }
  Me.LastAction = 0;
  Me.ChosenSlot = 0;
}

void TZMChessState::StoreSeat(uint8_t seat, uint32_t id, int32_t money) {
  // Called only for its range check, before the first write.
  Seat(seat);
  SeatIds[seat] = id;
  SeatMoney[seat] = money;
  SeatNames[seat] = people_.NameOf ? people_.NameOf(id) : std::string();
  // Must follow the storing of the id, which LoadSeatLook uses to find the player.
  LoadSeatLook(seat);
  if (SeatNames[seat].empty()) SeatNames[seat] = SeatName(seat);
  Joined[seat] = 1;
  ++JoinedCount;
}

// The board has one figure, so it is first emptied, part by part, and then filled from the player
// cache; for an unknown player it stays empty instead of showing the previous seat's look. A
// failure is only logged, so the seat itself is still stored.
void TZMChessState::LoadSeatLook(uint8_t seat) {
  TWY_ZMChessBackGrd* board = ZMChessBoard();
  if (!board || !board->Figure) return;
  try {
    actors::THuman& figure = *board->Figure;
    for (uint8_t part = 1; part <= 5; ++part)
      actors::SeparatePatt(figure.LookPattern, static_cast<int32_t>(actors::kEmptyLookNo), part, 255);
    figure.BodyKind = 1;
    const actors::TWHumManage* cache = actors::WHumManage();
    const actors::TWorldPlayer* player = cache ? cache->FindPlayer(static_cast<int32_t>(SeatIds[seat])) : nullptr;
    if (!player) return;
    figure.LookPattern = player->LookPattern;
    figure.BodyKind = player->BodyKind;
    figure.LookNo = player->LookNo;
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("board figure look: ") + e.what());
  }
}

void TZMChessState::RevMyEvent(const net::BodyReader& body) {
  const uint8_t kind = body.U8(2);
  switch (kind) {
    case 1:
    case 3:
    case 7: {
      // Kind 1 takes the top discard, so byte 3 is the new pile count; kinds 3 and 7 take from the
      // wall, and it is the wall count.
      const uint8_t value = body.U8(3);
      (kind == 1 ? DiscardCount : WallCount) = value;
      StoreCounts(body);
      AddToMyHand(body.U8(8));
      if (kind == 7) {
        HandButtonShown[Me.Held - 1u] = true;
        TablePieceSound();
      } else {
        MyTurnStamp = TableNow();
        MyTurnSeconds = kTurnSeconds;
      }
      break;
    }
    case 2:
      NewPage();
      // The own categories are not in the message; RoundResult takes the ones CheckWin left in
      // Me.Categories.
      RoundResult(static_cast<uint8_t>(Me.MySeat), body.U8(3), body);
      CurrentPage = 1;
      break;
    case 4:
      Me.Categories = {};
      Me.SetCode = Me.PairCode = 0;
      break;
    case 5: {
      const uint8_t value = body.U8(3);
      // Position 0 is never a discard, and the value is about to index Pile.
      if (value < 1 || value >= Pile.size()) throw RangeFault("discard position outside 1..32");
      DiscardCount = value;
      StoreCounts(body);
      Me.Held = SeatHeld[Seat(Me.MySeat)];
      Pile[value] = body.U8(8);
      Me.ChosenSlot = body.U8(10);
      Slot(Me.Hand, Me.ChosenSlot) = 0;
      // Copied before sorting, so the shown hand keeps the gap where the piece was; the next
      // AddToMyHand copies the sorted hand.
      CopyHand();
      SortHand();
      DiscardStamp = TableNow();
      // The old seat must be saved before CurrentSeat is overwritten, as TurnChange compares the
      // two.
      PreviousSeat = CurrentSeat;
      CurrentSeat = body.U8(9);
      TurnChange();
      TablePieceSound();
      break;
    }
    case 9:
      Me.MySeat = body.U8(3);
      break;
    case 11: {
      // The player's own seat comes alone in byte 3, with name and gold taken from the local
      // player; the others follow as records of 9 bytes: seat at 4, id at 5, money at 9, the next
      // seat at 13.
      const uint8_t mine = Seat(body.U8(3));
      Me.MySeat = mine;
      SeatIds[mine] = people_.MyId ? people_.MyId() : 0;
      SeatNames[mine] = people_.MyName ? people_.MyName() : std::string();
      SeatMoney[mine] = people_.MyGold ? people_.MyGold() : 0;
      ++JoinedCount;
      // Records of seat, id and money until a seat outside 1..4 or the end.
      for (std::size_t pos = 4; pos < body.Size(); pos += 9) {
        const uint8_t seat = body.U8(pos);
        if (seat < 1 || seat > kSeats) break;
        StoreSeat(seat, body.U32(pos + 1), static_cast<int32_t>(body.U32(pos + 5)));
      }
      break;
    }
    default:
      break;
  }
  // After the own discard there is nothing to choose until another seat moves.
  if (kind == 5)
    ActionsShown = false;
  else
    UpdateActions();
}

void TZMChessState::RevOtherEvent(const net::BodyReader& body) {
  const uint8_t kind = body.U8(2);
  switch (kind) {
    case 1:
    case 3:
      (kind == 1 ? DiscardCount : WallCount) = body.U8(3);
      StoreCounts(body);
      // The piece another seat takes is unknown, so its fifth slot shows a back.
      Shown[Seat(CurrentSeat)][4] = kFaceDown;
      if (kind == 3) {
        ActionsShown = false;
        Me.ActionStates = {2, 2, 2, 2, 2};
      }
      break;
    case 2: {
      const uint8_t winner = body.U8(3);
      const uint8_t discarder = body.U8(4);
      NewPage();
      RoundResult(winner, discarder, body);
      CurrentPage = 1;
      break;
    }
    case 5: {
      const uint8_t value = body.U8(3);
      if (value < 1 || value >= Pile.size()) throw RangeFault("discard position outside 1..32");
      DiscardCount = value;
      StoreCounts(body);
      Me.Held = SeatHeld[Seat(Me.MySeat)];
      Pile[value] = body.U8(8);
      DiscardStamp = TableNow();
      PreviousSeat = CurrentSeat;
      CurrentSeat = body.U8(9);
      // Before the first turn change the face-down piece leaves the fifth
      // slot, after it the first.
      Shown[Seat(PreviousSeat)][TurnChanged ? 0 : 4] = 0;
      // Comes after the slot above is cleared, because that line needs TurnChanged as it was
      // before this call sets it.
      TurnChange();
      TablePieceSound();
      break;
    }
    case 7:
      WallCount = body.U8(3);
      StoreCounts(body);
      // One piece per seat is dealt at a time, so the seat's new count is the slot that gets the
      // back.
      for (int seat = 1; seat <= kSeats; ++seat)
        if (seat != Me.MySeat && SeatHeld[seat] > 0) Slot(Shown[seat], SeatHeld[seat]) = kFaceDown;
      TablePieceSound();
      break;
    case 9: {
      const uint8_t seat = Seat(body.U8(3));
      StoreSeat(seat, body.U32(4), static_cast<int32_t>(body.U32(8)));
      SeatNotice(SeatNames[seat], "加入棋局");
      break;
    }
    case 10: {
      const uint8_t seat = Seat(body.U8(3));
      // 2 marks a seat that has left; its name and money stay for the notice and the result lists.
      Joined[seat] = 2;
      SeatNotice(SeatName(seat), "離開棋局");
      --JoinedCount;
      break;
    }
    default:
      break;
  }
  // Another seat's discard may complete the player's hand or be taken, and a dealt piece changes
  // the hand, so the offers are worked out again.
  if (kind == 5 || kind == 7) UpdateActions();
}

void TZMChessState::RestartEffects() {
  const double now = TableNow();
  for (TBoardEffect& effect : Effects) effect.Start = now;
}

// From pos on, each seat has a count byte followed by that many pieces. With fifthPieceRule the
// own hand is rebuilt in Me.Hand and then copied to Shown; without it all four go straight to
// Shown.
void TZMChessState::RevealHands(const net::BodyReader& body, std::size_t pos, bool fifthPieceRule) {
  const uint8_t top = TopOfPile();
  for (int seat = 1; seat <= kSeats; ++seat) {
    const bool mine = fifthPieceRule && seat == Me.MySeat;
    std::array<uint8_t, kHandSlots>& hand = mine ? Me.Hand : Shown[seat];
    if (mine) hand = {};
    const uint8_t count = body.U8(pos++);
    for (int i = 1; i <= count; ++i) Slot(hand, i) = body.U8(pos++);
    // Category 6 in first place is a win that was not drawn from the wall; the top discard is
    // shown as its fifth piece.
    if (fifthPieceRule && SeatCategories[seat][0] == 6) {
      hand[4] = top;
      SeatHeld[seat] = 5;
      if (mine) Me.Held = 5;
    }
  }
  if (fifthPieceRule) CopyHand();
}

void TZMChessState::RevTable(const net::BodyReader& body) {
  const uint8_t kind = body.U8(2);
  switch (kind) {
    case 1:
    case 7:
      // Kind 7 begins a new game and drops the totals; kind 1 keeps them.
      if (kind == 7) Reset();
      ContinueFlag = 0;
      ResultBrowsing = true;
      Dealer = body.U8(3);
      Effects = {TBoardEffect{1, 0, TableNow(), 1000}};
      // The board window shown again starts with empty buttons and clears
      // the result pages.
      HandButtonShown = {};
      ActionsShown = false;
      ResultPages.clear();
      Summary.clear();
      for (int seat = 1; seat <= kSeats; ++seat) Shown[seat] = {};
      if (TWY_ZMChessBackGrd* board = ZMChessBoard()) board->ShowAgain();
      break;
    case 3: {
      // A seat outside 1..4 drops the line before the turn moves.
      const uint8_t next = Seat(body.U8(3));
      PreviousSeat = CurrentSeat;
      CurrentSeat = next;
      TurnChange();
      // TurnChange starts the countdown only when the seat changes; this also restarts it when the
      // same seat gets the turn again.
      if (CurrentSeat == Me.MySeat) MyTurnStamp = TableNow(), MyTurnSeconds = kTurnSeconds;
      break;
    }
    case 5:
    case 6:
      for (int seat = 1; seat <= kSeats; ++seat) Shown[seat] = {};
      // Kind 5 ends a round that RoundResult has already booked, so the totals can be listed; kind
      // 6 shows an effect of its own instead.
      if (kind == 5) {
        ShowTotals();
      } else {
        if (Effects.size() < kMaxEffects) Effects.push_back(TBoardEffect{4, 0, TableNow(), 1000});
        EffectState = 7;
      }
      RestartEffects();
      ActionsShown = false;
      RevealHands(body, 3, true);
      TablePieceSound();
      ShowResultWindow();
      break;
    case 8: {
      const uint8_t seat = body.U8(3);
      if (seat < 1 || seat > kSeats || seat == Me.MySeat) return;
      NewPage();
      CurrentPage = 1;
      // Has to come before ShowTotals, which lists the amounts it books.
      OfflinePenalty(seat);
      RestartEffects();
      RevealHands(body, 4, false);
      ShowTotals();
      ShowResultWindow();
      break;
    }
    default:
      break;
  }
  // UpdateActions offers actions only while this is 3, so between a turn message and the next
  // message of another kind, such as the round's end.
  if (kind >= 1 && kind <= 8) LastTableKind = kind, TableFlag = 1;
}

void TZMChessState::RevSignUp(const net::BodyReader& body) {
  static const std::map<uint8_t, std::string_view> kAnswers = {
      {1, "報名成功"},
      {2, "已在報名清單中"},
      {3, "已在某棋局中"},
      {4, "現金不足，至少要底金30倍"},
      {5, "現金太多"},
      {6, "自摸棋暫停使用中"},
      {11, "組隊人數超過4人"},
      {12, "隊伍中有玩家已在報名清單中"},
      {13, "隊伍中有玩家已在某棋局中"},
      {14, "隊伍中有玩家現金不足，至少要底金30倍"},
      {15, "隊伍中有玩家現金太多"},
      {16, "組隊不能報名"},
      {255, "報名失敗"},
  };
  // An answer code without an entry shows nothing.
  if (auto found = kAnswers.find(body.U8(2)); found != kAnswers.end()) TableNotice(found->second, kSeatNoticeMs);
}

// State 1 offers an action and 2 does not. A winning hand is offered only actions 2 and 4; once 4
// has been chosen, LastAction skips the win check and the ordinary actions return.
void TZMChessState::UpdateActions() {
  if (LastTableKind != 3) return;
  Me.ActionStates = {2, 2, 2, 2, 2};
  ActionsShown = false;
  auto state = [this](int action) -> uint8_t& { return Me.ActionStates[static_cast<std::size_t>(action - 1)]; };
  if (Me.LastAction != 4) {
    Me.Categories = {};
    if (CheckWin()) {
      state(2) = state(4) = 1;
      TablePieceSound();
    }
  }
  if (state(2) != 1) {
    // Five pieces mean that one must be discarded. With four, on the own turn, the player may draw
    // (3) or take the top discard (1), though not the discard just declined with 4.
    if (Me.Held == 5) {
      state(5) = 1;
    } else if (Me.Held == 4 && CurrentSeat == Me.MySeat && WallCount > 0) {
      if (DiscardCount > 0 && Me.LastAction != 4) state(1) = 1;
      state(3) = 1;
    }
  }
  ActionsShown = std::find(Me.ActionStates.begin(), Me.ActionStates.end(), 1) != Me.ActionStates.end();
}

// A hand that cannot be read counts as no win, so a bad count does not break the handling of the
// message that led here.
bool TZMChessState::CheckWin() {
  try {
    return CheckWinOrFault();
  } catch (const RangeFault&) {
    Me.Categories = {};
    return false;
  }
}

// A hand wins with five equal soldiers, or with a set of three and a pair that together use all
// five pieces. With four in hand the top discard is tried as the fifth. On success the categories
// are written to Me.Categories, which the caller has emptied.
bool TZMChessState::CheckWinOrFault() {
  const uint8_t v = DiscardCount;
  if (Me.Held == 4 && v == 0) return false;
  const uint8_t top = v == 0 ? 0 : TopOfPile();
  std::vector<uint8_t> pieces;
  for (int i = 1; i <= Me.Held; ++i) {
    const uint8_t piece = Slot(Me.Hand, i);
    if (piece == 0) return false;
    pieces.push_back(piece);
  }
  if (Me.Held == 4) pieces.push_back(top);
  if (pieces.size() != kHandSlots) return false;
  std::map<uint8_t, int> held;  // by piece
  std::array<int, 3> perColour{};
  for (uint8_t piece : pieces) {
    ++held[piece];
    if (Colour(piece) <= 2) ++perColour[Colour(piece)];
  }
  const bool fiveSoldiers = held[10 + kSoldier] == 5 || held[20 + kSoldier] == 5;
  if (!fiveSoldiers) {
    std::sort(pieces.begin(), pieces.end());
    std::map<uint8_t, int> left = held;
    auto take = [&left](uint8_t piece, int n) { left[piece] -= n; };
    // Walks the sorted pieces and takes whole groups from the counts. For 11, 21, 24, 24, 24: 11
    // takes 21 with it as the pair, 21 is then used up, and the first 24 takes all three as the
    // set.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const uint8_t piece = pieces[i];
      const int n = left[piece];
      if (n <= 0) continue;  // already used
      const std::size_t position = i + 1;
      // The other two pieces of a mixed set must each be held exactly once and still be free.
      auto onceOf = [&held, &left, piece](uint8_t kind) {
        const auto code = static_cast<uint8_t>(Colour(piece) * 10 + kind);
        return held[code] == 1 && left[code] == 1;
      };
      if (n == 1) {
        // Tested before the mixed sets: pieces 11 and 21 count as a pair although their codes
        // differ, and PairCode 1 marks it.
        if (piece == 11 && left[21] > 0) {
          if (position > 4) return false;
          take(11, 1), take(21, 1);
          Me.PairCode = 1;
        } else if (BoardGameKind(piece) == kGeneral && onceOf(kAdvisor) && onceOf(kElephant)) {
          if (position > 3) return false;
          // Relies on the three kinds of a mixed set having consecutive codes.
          take(piece, 1), take(piece + 1, 1), take(piece + 2, 1);
          Me.SetCode = static_cast<uint8_t>(Colour(piece) * 10 + kGeneral);
        } else if (BoardGameKind(piece) == kChariot && onceOf(kHorse) && onceOf(kCannon)) {
          if (position > 3) return false;
          take(piece, 1), take(piece + 1, 1), take(piece + 2, 1);
          Me.SetCode = static_cast<uint8_t>(Colour(piece) * 10 + kChariot);
        } else {
          return false;
        }
      } else if (n == 2) {
        if (position > 4) return false;
        take(piece, 2);
        Me.PairCode = piece;
      } else if (n == 3) {
        if (position > 3) return false;
        take(piece, 3);
        Me.SetCode = piece;
      } else {
        return false;
      }
    }
    for (const auto& [piece, n] : left)
      if (n != 0) return false;
  }
  // The categories, in slot order; a fourth ends the check, the hand still
  // winning with the three written.
  std::size_t written = 0;
  bool fits = true;
  auto add = [&](uint8_t category) {
    if (!fits) return;
    if (written == Me.Categories.size()) {
      fits = false;
      return;
    }
    Me.Categories[written++] = category;
  };
  // 5 is a win on a piece just drawn from the wall, 6 any other win. It always goes first, and
  // HandPoints and HandMultiplier depend on that place.
  add(Me.LastAction == 3 ? 5 : 6);
  // 15 left of 32 means 17 dealt, four to each seat and a fifth to the dealer, so nothing has been
  // drawn yet.
  if (Dealer == Me.MySeat && WallCount == 15 && Me.Held == 5) add(4);
  if (fiveSoldiers) add(2);
  // With the wall empty, 15 discards leave 17 pieces in the hands, the last draw; 16 discards
  // leave 16, the last discard.
  if (WallCount == 0 && ((v == 15 && CurrentSeat == Me.MySeat && Me.LastAction == 3) || v == 16)) add(3);
  if (fits && !fiveSoldiers) {
    const bool oneColour = perColour[1] == 5 || perColour[2] == 5;
    if (oneColour || (held[11] > 0 && held[21] > 0)) add(1);
  }
  return true;
}

// Categories 5 and 6 are worth less beside a bigger one, which shows in second place. {5, 1, 0}
// gives 2 + 1 = 3 points, {5, 2, 0} gives 1 + 5 = 6, and {6, 4, 1} gives 0 + 5 + 1 = 6.
int32_t TZMChessState::HandPoints(const std::array<uint8_t, 3>& categories) {
  const uint8_t second = categories[1];
  int32_t points = 0;
  for (uint8_t category : categories) {
    if (category == 0) break;
    switch (category) {
      case 1:
        points += 1;
        break;
      case 2:
        points += 5;
        break;
      case 3:
        points += 3;
        break;
      case 4:
        points += 5;
        break;
      case 5:
        points += second == 0 || second == 1 ? 2 : second == 4 ? 0 : 1;
        break;
      case 6:
        points += second == 0 || second == 1 ? 1 : 0;
        break;
      default:
        break;
    }
  }
  return points;
}

// How many times the amount of one payer goes to the winner: 3 for a drawn win, where the three
// other seats pay.
int32_t TZMChessState::HandMultiplier(const std::array<uint8_t, 3>& categories) {
  if (categories[0] == 0) return 0;
  return categories[0] == 5 ? 3 : 1;
}

// Gives the new page's number, or 0 when three pages exist, in which case the last page stays the
// current one.
int32_t TZMChessState::NewPage() {
  if (ResultPages.size() >= kMaxResultPages) return 0;
  ResultPages.emplace_back();
  return static_cast<int32_t>(ResultPages.size());
}

// Needs a page from NewPage. A discarder of 0 means that no discard was involved and the three
// other seats pay. With a stake of 100 and {5, 1, 0}, each is 300: the others lose 300 apiece and
// the winner gets 900 less the fee of 50, so 850.
void TZMChessState::RoundResult(uint8_t winner, uint8_t discarder, const net::BodyReader& body) {
  if (ResultPages.empty()) return;
  Seat(winner);
  if (discarder != 0) Seat(discarder);
  const bool iWon = winner == Me.MySeat;
  const std::array<uint8_t, 3> categories =
      iWon ? Me.Categories : std::array<uint8_t, 3>{body.U8(5), body.U8(6), body.U8(7)};
  // Kept for RevealHands, which later decides by it whether the winner's fifth piece is the top
  // discard.
  SeatCategories[winner] = categories;
  if (iWon)
    EffectState = discarder == 0 ? 3 : 4;
  else if (discarder == Me.MySeat || discarder == 0)
    EffectState = 2;
  // A second or third page means several wins in the round, which have their own effects; a player
  // who has lost keeps state 2.
  if (EffectState != 2 && ResultPages.size() == 2) EffectState = 5;
  if (EffectState != 2 && ResultPages.size() == 3) EffectState = 6;

  const int32_t points = HandPoints(categories);
  const int32_t multiplier = HandMultiplier(categories);
  const int32_t each = points * BaseStake;
  int32_t fee = 0;
  if (discarder != 0) {
    Totals[discarder] -= each;
  } else {
    for (int seat = 1; seat <= kSeats; ++seat)
      if (seat != winner) Totals[seat] -= each;
    fee = BaseStake == 100 ? 50 : BaseStake == 1000 ? 500 : 0;
  }
  Totals[winner] += each * multiplier - fee;

  TResultPage& page = ResultPages.back();
  const bool selfDrawnPicture = std::find(categories.begin(), categories.end(), 5) != categories.end();
  page[0][0] = {SeatName(winner), 0};
  page[0][2] = {std::to_string(selfDrawnPicture ? 5 : 6), static_cast<uint8_t>(selfDrawnPicture ? 5 : 6)};
  std::size_t row = 1;
  if (discarder != 0) {
    page[1][0] = {SeatName(discarder), 0};
    page[1][2] = {"7", 7};
    row = 2;
  }
  // Leaves an empty row between the names and the categories, which start at row 2, or at row 3
  // when a discarder is named.
  page[row++] = {};
  bool wroteCategory = false;
  for (uint8_t category : categories) {
    if (category == 0) break;
    // Category 4 takes the row of the one before it: {6, 4, 0} lists only 4.
    if (category == 4 && wroteCategory) --row;
    if (row >= page.size()) break;
    page[row] = {};
    page[row++][0] = {std::to_string(category), category};
    wroteCategory = true;
  }
  // The sum stands in the last row, or one higher when the fee needs that row.
  page[discarder != 0 ? 9 : 8][0] = {base::Big5Text("共") + Padded("%10s", each) + base::Big5Text(" 金"), 0};
  if (discarder == 0) page[9][0] = {base::Big5Text("東錢") + Padded("%8s", fee) + base::Big5Text(" 金"), 0};
}

// The leaving seat pays one stake to each of the others, so the totals still add up to zero: at
// 100, three seats gain 100 and one loses 300.
void TZMChessState::OfflinePenalty(uint8_t seat) {
  if (ResultPages.empty() || seat < 1 || seat > kSeats) return;
  ResultPages.back()[0][0] = {SeatName(seat) + base::Big5Text(" 違規離線"), 0};
  for (int other = 1; other <= kSeats; ++other)
    if (other != seat) Totals[other] += BaseStake;
  Totals[seat] -= 3 * BaseStake;
}

// The round's end opens its settlement, where the player continues or leaves.
void TZMChessState::ShowResultWindow() {
  if (TWY_ZMChessResult* window = ZMChessResult(); window && !window->Visible) window->Show();
}

// Lists winners, then losers, leaving out seats at zero; after an empty row comes each seat's
// money with its total added. SeatMoney itself is not changed, so a second call does not add the
// total twice.
void TZMChessState::ShowTotals() {
  Summary.clear();
  for (bool winners : {true, false})
    for (uint8_t seat = 1; seat <= kSeats; ++seat)
      if (winners ? Totals[seat] > 0 : Totals[seat] < 0)
        Summary.push_back({SeatName(seat), base::Big5Text(winners ? "贏了" : "輸了"), std::to_string(Totals[seat])});
  Summary.push_back({});
  for (uint8_t seat = 1; seat <= kSeats; ++seat)
    if (SeatMoney[seat] >= 0) Summary.push_back({SeatName(seat), ":", std::to_string(SeatMoney[seat] + Totals[seat])});
}

}  // namespace minigames
