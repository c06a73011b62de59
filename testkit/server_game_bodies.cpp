/*
 * Builds the bodies a server sends for the mini-games, dice, board and lotto groups, and plays the
 * server's side of some of them. The small builders at the top only lay out bytes. The quiz and
 * melon rounds are state machines driven by Hear, which gets the client's frames and the current
 * tick. The gomoku table instead answers single requests through a script, and its answers share
 * one table state.
 */
#include "testkit/server_game_bodies.h"

#include <array>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/trade/money_messages.h"

namespace testkit {

namespace {

// The common start of the mini-game bodies: group, sub-code, then a kind byte at offset 2. The
// fields of each kind begin at offset 3.
net::BodyWriter Move(uint8_t sub, uint8_t kind) {
  net::BodyWriter body(net::MsgMiniGame, sub);
  body.U8(kind);
  return body;
}

// The count takes one byte, so a list has to stay within 255 ids to be counted right.
std::string Ids(uint8_t sub, uint8_t kind, const std::vector<uint32_t>& ids) {
  net::BodyWriter body = Move(sub, kind);
  body.U8(static_cast<uint32_t>(ids.size()));
  for (uint32_t id : ids) body.U32(id);
  return body.Take();
}

// Like Ids, with a one-byte count, but each entry brings its own length.
std::string Names(uint8_t sub, uint8_t kind, const std::vector<std::string>& names) {
  net::BodyWriter body = Move(sub, kind);
  body.U8(static_cast<uint32_t>(names.size()));
  for (const std::string& name : names) body.LenText(name);
  return body.Take();
}

// Takes a body already begun, because the quiz puts a question number before the text and the
// melon game does not.
std::string Texts(net::BodyWriter body, const std::string& question, const Answers& answers) {
  body.LenText(question);
  for (const std::string& answer : answers) body.LenText(answer);
  return body.Take();
}

// Compares only the leading bytes. A longer frame still matches, so a caller that reads further
// has to check the size itself.
bool Is(const std::string& frame, std::initializer_list<uint8_t> head) {
  if (frame.size() < head.size()) return false;
  std::size_t i = 0;
  for (uint8_t b : head)
    if (static_cast<uint8_t>(frame[i++]) != b) return false;
  return true;
}

}  // namespace

// Shortens a body to its first bytes; a number beyond its length leaves it whole.
std::string Cut(const std::string& body, std::size_t bytes) { return body.substr(0, bytes); }

std::string QuizQuestion(uint16_t number, const std::string& question, const Answers& answers) {
  net::BodyWriter body = Move(8, 1);
  body.U16(number);
  return Texts(std::move(body), question, answers);
}
std::string QuizParticipants(const std::vector<uint32_t>& ids) { return Ids(8, 2, ids); }
std::string QuizSignal(uint8_t type) { return Move(8, type).Take(); }
// As the quiz round uses it, result is 1 for a right answer, 2 for a wrong one and 3 for none.
std::string QuizResult(uint8_t correct, uint8_t lives, uint8_t result) {
  return Move(8, 5).U8(correct).U8(lives).U8(result).Take();
}
std::string QuizText(const std::string& text) { return Move(8, 7).LenText(text).Take(); }
std::string QuizNotice(uint8_t kind) { return Move(8, 8).U8(kind).Take(); }
std::string QuizRanking(const std::vector<std::string>& names) { return Names(8, 10, names); }

std::string MelonSignal(uint8_t type) { return Move(10, type).Take(); }
std::string MelonQuestion(const std::string& question, const Answers& answers) {
  return Texts(Move(10, 3), question, answers);
}
std::string MelonResult(uint8_t correct, uint8_t lives) { return Move(10, 4).U8(correct).U8(lives).Take(); }
std::string MelonRanking(const std::vector<std::string>& names) { return Names(10, 5, names); }
std::string MelonParticipants(const std::vector<uint32_t>& ids) { return Ids(10, 7, ids); }
std::string MelonNotice(uint8_t kind) { return Move(10, 8).U8(kind).Take(); }

// The count is written as given, whatever the number of players, so a body can announce more or
// fewer entries than it holds. GobangHall passes the true number.
std::string GobangHallCounted(uint16_t count, const std::vector<GobangPlayer>& players) {
  net::BodyWriter body = Move(11, 1);
  body.U16(count);
  for (const GobangPlayer& p : players) {
    body.U32(p.Id).LenText(p.Name).U8(p.BodyKind).U8(p.LookA);
    for (uint16_t item : p.Items) body.U16(item);
    body.U32(static_cast<uint32_t>(p.LookCode1)).U32(static_cast<uint32_t>(p.LookCode5)).U8(p.LookB).U8(p.LookC);
  }
  return body.Take();
}
std::string GobangHall(const std::vector<GobangPlayer>& players) {
  return GobangHallCounted(static_cast<uint16_t>(players.size()), players);
}
std::string GobangStake(uint8_t table, uint8_t code) { return Move(11, 2).U8(table).U8(code).Take(); }
std::string GobangSeat(uint8_t table, uint8_t seat, uint32_t id) {
  return Move(11, 3).U8(table).U8(seat).U32(id).Take();
}
std::string GobangSeatFreed(uint8_t table, uint8_t seat) { return Move(11, 4).U8(table).U8(seat).Take(); }
std::string GobangStart(uint8_t table) { return Move(11, 5).U8(table).Take(); }
// Packs column i and row j, both 1 to 16, into one byte with the column in the high half: (1, 1)
// is 0, (9, 4) is 8 * 16 + 3 = 131 and (16, 16) is 255.
uint8_t GobangPoint(int i, int j) { return static_cast<uint8_t>((i - 1) * 16 + (j - 1)); }
// The byte after the kind tells the three forms of this body apart: 1 a stone, 2 the end of the
// game with its winning points, 3 the opponent gone.
std::string GobangMove(uint8_t colour, uint8_t point) { return Move(11, 6).U8(1).U8(colour).U8(point).Take(); }
// The points follow without a count, so their number shows only in the length of the body.
std::string GobangOver(uint8_t colour, const std::vector<uint8_t>& points) {
  net::BodyWriter body = Move(11, 6);
  body.U8(2).U8(colour);
  for (uint8_t p : points) body.U8(p);
  return body.Take();
}
std::string GobangOpponentLeft() { return Move(11, 6).U8(3).U8(0).Take(); }

std::string DodgeCaption(uint8_t button, const std::string& tenBytes) {
  return Move(12, 0).U8(button).FixedText(tenBytes, 10).Take();
}
// Positions are signed and travel as their 32-bit pattern: -1 is sent as 0xFFFFFFFF.
std::string DodgeMissile(uint8_t missile, int32_t left, int32_t top, uint8_t speed, uint8_t lives, uint8_t seconds) {
  return Move(12, 1)
      .U8(missile)
      .U32(static_cast<uint32_t>(left))
      .U32(static_cast<uint32_t>(top))
      .U8(speed)
      .U8(lives)
      .U8(seconds)
      .Take();
}
std::string DodgeTime(uint8_t seconds) { return Move(12, 2).U8(seconds).Take(); }
std::string DodgePlace(uint8_t missile, int32_t left, int32_t top, uint8_t speed) {
  return Move(12, 3).U8(missile).U32(static_cast<uint32_t>(left)).U32(static_cast<uint32_t>(top)).U8(speed).Take();
}
std::string DodgeHit(uint8_t missile, uint8_t lives) { return Move(12, 4).U8(missile).U8(lives).Take(); }
std::string DodgeFall() { return Move(12, 5).Take(); }
std::string DodgeCaptions(const std::string& bytes) { return Move(12, 6).Bytes(bytes).Take(); }
std::string DodgeClear(uint8_t button) { return Move(12, 7).U8(button).Take(); }

std::string BirdPaths(const std::array<uint8_t, 15>& rows) {
  net::BodyWriter body = Move(13, 2);
  for (uint8_t row : rows) body.U8(row);
  return body.Take();
}

std::string DiceResult(uint8_t die1, uint8_t die2, uint8_t die3, uint8_t result, uint32_t amount) {
  return net::BodyWriter(net::MsgDiceBigSmall, 1).U8(die1).U8(die2).U8(die3).U8(result).U32(amount).Take();
}
std::string ThreeDicePhase(uint8_t phase) { return net::BodyWriter(net::MsgThreeDice, 1).U8(phase).Take(); }
std::string ThreeDiceThrow(uint8_t die1, uint8_t die2, uint8_t die3, uint8_t point) {
  return net::BodyWriter(net::MsgThreeDice, 2).U8(die1).U8(die2).U8(die3).U8(point).Take();
}
std::string ThreeDiceResult(uint8_t result) { return net::BodyWriter(net::MsgThreeDice, 3).U8(result).Take(); }
// The bytes go out as they are, with no count before them; the caller supplies the whole layout
// after the sub-code.
std::string BoardBody(uint8_t sub, const std::vector<uint8_t>& bytes) {
  net::BodyWriter body(net::MsgBoardGame, sub);
  for (uint8_t b : bytes) body.U8(b);
  return body.Take();
}
std::string LottoTicket(uint8_t sub, uint8_t flag, const std::array<uint8_t, 5>& numbers) {
  net::BodyWriter body(net::MsgLotto, sub);
  body.U8(flag);
  for (uint8_t n : numbers) body.U8(n);
  return body.Take();
}
std::string LottoPool(uint32_t amount) { return net::BodyWriter(net::MsgLotto, 2).U32(amount).Take(); }
std::string LottoBetResult(uint8_t code) { return net::BodyWriter(net::MsgLotto, 3).U8(code).Take(); }
std::string LottoPrize(uint8_t prizeClass, uint32_t winners, uint32_t money) {
  return net::BodyWriter(net::MsgLotto, 8).U8(prizeClass).U32(winners).U32(money).Take();
}
std::string LottoDrawn(const std::array<uint8_t, 6>& numbers) {
  net::BodyWriter body(net::MsgLotto, 9);
  for (uint8_t n : numbers) body.U8(n);
  return body.Take();
}

// ---- the conversations

namespace {

// Questions of the demo's contests: the text, the four answers and the right one.
struct TDemoQuestion {
  const char* Question;
  std::array<const char*, 4> Answers;
  // Counted from 1, like the answer a client sends: 3 means Answers[2]. 0 is left free for no
  // answer.
  uint8_t Correct;
};
// The quiz round takes its length from this array, so a question added here is asked as well.
constexpr TDemoQuestion kQuizQuestions[] = {
    {"一年有幾個季節?", {"兩個", "三個", "四個", "五個"}, 3},
    {"彩虹有幾種顏色?", {"五種", "六種", "七種", "八種"}, 3},
};
constexpr TDemoQuestion kMelonQuestion = {"西瓜的籽通常是什麼顏色?", {"黑色", "紅色", "藍色", "綠色"}, 1};

// Converts the answers when a question is sent. The loop follows the size of Answers, which must
// not exceed the four texts held here.
Answers Big5Answers(const TDemoQuestion& q) {
  Answers answers;
  for (std::size_t i = 0; i < answers.size(); ++i) answers[i] = base::Big5Text(q.Answers[i]);
  return answers;
}

// Waits in ticks of a millisecond, each measured from the step before and not from the start of
// the round.
constexpr uint32_t kOpenToQuestionMs = 1500, kUnansweredMs = 6500, kBetweenQuestionsMs = 3500, kRankingAfterMs = 2000;

// One quiz round. The first call opens it; then each question is sent and judged in turn, and the
// closing signal and the ranking follow. A call takes at most one timed step, so the round moves
// on only as long as Hear keeps being called.
class TQuizRound final : public LoopbackTalk {
 public:
  TQuizRound(uint32_t ownId, uint32_t otherId) : own_(ownId), other_(otherId) {}
  Reply Hear(const std::vector<std::string>& frames, uint32_t tick) override {
    Reply reply;
    for (const std::string& frame : frames) {
      // Leaving ends the talk at once, and later frames of the same batch are not looked at. A
      // result already in the reply is still sent before the signal.
      if (Is(frame, {net::MsgMiniGame, 8, 2})) {
        reply.Bodies.push_back(QuizSignal(4));
        reply.Over = true;
        return reply;
      }
      // An answer counts only while its question is open. Judge closes the question, so a second
      // answer in the same batch is ignored. The size check also makes reading byte 3 valid.
      if (Is(frame, {net::MsgMiniGame, 8, 3}) && asked_ && !judged_ && frame.size() >= 6) {
        const uint8_t chosen = static_cast<uint8_t>(frame[3]);
        Judge(reply, chosen, tick);
      }
    }
    // Answers to the very first call and starts the clock from its tick.
    if (step_ == 0) {
      reply.Bodies = {QuizSignal(3), QuizParticipants({own_, other_, kQuizAbsentId})};
      step_ = 1;
      at_ = tick;
      return reply;
    }
    // The unsigned difference stays right when the tick wraps: from 0xFFFFFF00 to 0x100 it is 512.
    // An answer judged above has just set at_, so the next question still waits its full time.
    if (!asked_ && question_ < std::size(kQuizQuestions) &&
        tick - at_ >= (question_ == 0 ? kOpenToQuestionMs : kBetweenQuestionsMs)) {
      const TDemoQuestion& q = kQuizQuestions[question_];
      reply.Bodies.push_back(
          QuizQuestion(static_cast<uint16_t>(question_ + 1), base::Big5Text(q.Question), Big5Answers(q)));
      asked_ = true;
      judged_ = false;
      at_ = tick;
    } else if (asked_ && !judged_ && tick - at_ >= kUnansweredMs) {
      // Choice 0 stands for a question whose time ran out.
      Judge(reply, 0, tick);
    } else if (!asked_ && question_ == std::size(kQuizQuestions) && tick - at_ >= kBetweenQuestionsMs) {
      reply.Bodies = {QuizSignal(9), QuizParticipants({other_, own_})};
      // Steps past the end of the array to mark the phase. With two questions, 2 means all are
      // judged, 3 that the ranking is due and 4 that nothing is left to send.
      ++question_;
      at_ = tick;
    } else if (question_ == std::size(kQuizQuestions) + 1 && tick - at_ >= kRankingAfterMs) {
      reply.Bodies = {QuizRanking({base::Big5Text("小明"), base::Big5Text("小華")})};
      ++question_;
    }
    return reply;
  }

 private:
  void Judge(Reply& reply, uint8_t chosen, uint32_t tick) {
    const TDemoQuestion& q = kQuizQuestions[question_];
    // With 3 as the right answer, choosing 3 gives 1, choosing 2 gives 2, and choice 0 gives 3.
    const uint8_t result = chosen == 0 ? 3 : chosen == q.Correct ? 1 : 2;
    // A wrong answer and a missing one both cost a life. Six lives outlast the two questions, so
    // the round has no ending for a player without lives.
    if (result != 1) lives_ = static_cast<uint8_t>(lives_ - 1);
    reply.Bodies.push_back(QuizResult(q.Correct, lives_, result));
    judged_ = true;
    asked_ = false;
    // From here the index names the next question, and the wait for it starts at this tick.
    ++question_;
    at_ = tick;
  }
  uint32_t own_, other_;
  int step_ = 0;
  std::size_t question_ = 0;
  bool asked_ = false, judged_ = false;
  uint8_t lives_ = 6;
  uint32_t at_ = 0;
};

// One melon round with a single question, as a straight line of steps. Each case either returns
// while its wait is running, which leaves the step and the clock alone, or fills the reply and
// breaks to the shared code at the end that moves both on. The client's answers are not read: the
// result comes when the time is up.
class TMelonRound final : public LoopbackTalk {
 public:
  TMelonRound(uint32_t ownId, uint32_t otherId, std::function<std::vector<std::string>()> home)
      : own_(ownId), other_(otherId), home_(std::move(home)) {}
  Reply Hear(const std::vector<std::string>& frames, uint32_t tick) override {
    Reply reply;
    for (const std::string& frame : frames)
      if (Is(frame, {net::MsgMiniGame, 10, 2})) {
        // Leaving early sends only the closing signal; the home bodies belong to the regular end.
        reply.Bodies.push_back(MelonSignal(2));
        reply.Over = true;
        return reply;
      }
    switch (step_) {
      case 0:
        reply.Bodies = {MelonSignal(1), MelonParticipants({own_, other_, kQuizAbsentId})};
        break;
      case 1:
        if (tick - at_ < kOpenToQuestionMs) return reply;
        reply.Bodies = {MelonQuestion(base::Big5Text(kMelonQuestion.Question), Big5Answers(kMelonQuestion))};
        break;
      case 2:
        if (tick - at_ < kUnansweredMs) return reply;
        // Sent whatever the player chose, with a fixed 3 lives.
        reply.Bodies = {MelonResult(kMelonQuestion.Correct, 3)};
        break;
      case 3:
        if (tick - at_ < kBetweenQuestionsMs) return reply;
        reply.Bodies = {MelonRanking({base::Big5Text("小明"), base::Big5Text("小華")})};
        break;
      case 4:
        if (tick - at_ < kBetweenQuestionsMs) return reply;
        reply.Bodies = {MelonSignal(2)};
        // home_ may be empty. It is called only now, so its bodies describe the state at the end
        // of the round and not at its start.
        if (home_)
          for (std::string& body : home_()) reply.Bodies.push_back(std::move(body));
        reply.Over = true;
        break;
      // Reached after the last step: the round stays silent.
      default:
        return reply;
    }
    ++step_;
    at_ = tick;
    return reply;
  }

 private:
  uint32_t own_, other_;
  std::function<std::vector<std::string>()> home_;
  int step_ = 0;
  uint32_t at_ = 0;
};

// GobangPoint has the same 16 built in, so the two must change together.
constexpr int kGobangSide = 16;

// The gomoku table of the demo: the player's own seat and moves, the stones
// on the board by point, and the other player, who sits at table 2 until
// the player opens a table.
struct TGobangTable {
  // 0 while the player sits at no table.
  uint8_t OwnTable = 0;
  // Index into kGobangStakes, kept within range where it is set.
  uint8_t StakeCode = 0;
  int OwnMoves = 0;
  // Indexed by GobangPoint: 0 for a free point, else the colour 1 or 2. With 256 entries, each
  // value of a one-byte point is a valid index.
  std::array<uint8_t, kGobangSide * kGobangSide> Stones{};

  // Empties the board for a new game but keeps the table and its stake.
  void Clear() {
    OwnMoves = 0;
    Stones.fill(0);
  }
  // The stone of column i, row j (1..16); 0 off the board.
  uint8_t At(int i, int j) const {
    // Points off the board read as 0, which matches neither colour, so a run ends at the edge and
    // does not carry over into the next column.
    return i < 1 || i > kGobangSide || j < 1 || j > kGobangSide ? 0 : Stones[GobangPoint(i, j)];
  }
  // The five points in a row through `point` that `colour` would hold with
  // a stone there; empty when it would hold none.
  std::vector<uint8_t> FiveThrough(uint8_t point, uint8_t colour) const {
    // Undoes GobangPoint: 131 gives column 131 / 16 + 1 = 9 and row 131 % 16 + 1 = 4.
    const int i = point / kGobangSide + 1, j = point % kGobangSide + 1;
    // Four directions are enough, since each one is searched both ways.
    for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
      // Counts the neighbours of the colour on both sides, at most four each. The point itself is
      // not read, so the test works before a stone is placed and after. Two behind and two ahead
      // make 2 + 2 + 1 = 5.
      int back = 0, ahead = 0;
      while (back < 4 && At(i - (back + 1) * di, j - (back + 1) * dj) == colour) ++back;
      while (ahead < 4 && At(i + (ahead + 1) * di, j + (ahead + 1) * dj) == colour) ++ahead;
      if (back + ahead + 1 < kGobangWinningMoves) continue;
      std::vector<uint8_t> line;
      // Starts at the far end behind the point and stops when the line is full, so a longer run is
      // cut to the winning length. The point itself is still in it, as at most four lie behind.
      for (int k = -back; static_cast<int>(line.size()) < kGobangWinningMoves; ++k)
        line.push_back(GobangPoint(i + k * di, j + k * dj));
      return line;
    }
    return {};
  }
  // The other player's stone for the player's move n (0: his first at his
  // own table, where he plays first): from a point near the middle on along
  // the board's rows, the first free one that gives him no five in a row,
  // so that only the player ever wins; on a board with no such point left,
  // the first free one.
  uint8_t ReplyPoint(int n, uint8_t colour) const {
    // Index 56 + n, counted along the rows: n = 0 gives column 9, row 4, and n = 1 the next
    // column.
    const int start = 3 * kGobangSide + 8 + n;
    std::optional<uint8_t> free;
    for (int k = 0; k < kGobangSide * kGobangSide; ++k) {
      // Wraps round, so each of the 256 points is tried once.
      const int at = (start + k) % (kGobangSide * kGobangSide);
      // The search counts along rows while a point counts along columns, hence the conversion: 56
      // becomes point 131.
      const uint8_t point = GobangPoint(at % kGobangSide + 1, at / kGobangSide + 1);
      if (Stones[point] != 0) continue;
      if (FiveThrough(point, colour).empty()) return point;
      // Remembers the first free point in case each free one would make a five.
      if (!free) free = point;
    }
    return free.value_or(0);
  }
  // Places the stone and returns the point, so that a move can be recorded and sent in one
  // expression. It does not check that the point is free; callers do so first.
  uint8_t Play(uint8_t colour, uint8_t point) {
    Stones[point] = colour;
    return point;
  }
};

}  // namespace

std::shared_ptr<LoopbackTalk> QuizRound(uint32_t ownId, uint32_t otherId) {
  return std::make_shared<TQuizRound>(ownId, otherId);
}

std::shared_ptr<LoopbackTalk> MelonRound(uint32_t ownId, uint32_t otherId,
                                         std::function<std::vector<std::string>()> home) {
  return std::make_shared<TMelonRound>(ownId, otherId, std::move(home));
}

// Adds the answers for one gomoku hall to the script. The handlers hold the table through a shared
// pointer, so it outlives this call and a move made in one answer is seen by the next. The other
// player's id is copied, so no handler refers to the caller's object.
LoopbackScript& GobangTableSteps(LoopbackScript& script, uint32_t ownId, const GobangPlayer& other) {
  auto table = std::make_shared<TGobangTable>();
  const uint32_t otherId = other.Id;
  // Entering the hall: the other player is listed, sits in seat 1 of his own table and has set his
  // stake.
  script.Answer(BodyPattern(net::MsgMiniGame, 11).U8(2, 1).Size(3),
                {GobangHall({other}), GobangSeat(kGobangOtherTable, 1, otherId),
                 GobangStake(kGobangOtherTable, kGobangOtherStakeCode)});
  // Taking a seat: the table is at byte 3 and the stake code at byte 4.
  script.AnswerWith(BodyPattern(net::MsgMiniGame, 11).U8(2, 3).Size(5),
                    [table, ownId, otherId](const std::string& body) {
                      const uint8_t t = static_cast<uint8_t>(body[3]), code = static_cast<uint8_t>(body[4]);
                      table->OwnTable = t;
                      // The board must be empty before ReplyPoint looks at it below.
                      table->Clear();
                      if (t == kGobangOtherTable) {
                        // Seat 1 plays first: the other player's stone, then the player's turn.
                        table->StakeCode = kGobangOtherStakeCode;
                        // The stake code sent by the player is ignored here, as the table already
                        // has one. On the empty board the first stone goes to point 131.
                        return std::vector<std::string>{GobangSeat(t, 2, ownId), GobangStart(t),
                                                        GobangMove(1, table->Play(1, table->ReplyPoint(0, 1)))};
                      }
                      // A table opened with an unknown stake plays for nothing.
                      table->StakeCode = code < std::size(kGobangStakes) ? code : 0;
                      // The other player leaves his table for the player's and asks to start.
                      return std::vector<std::string>{GobangSeat(t, 1, ownId), GobangStake(t, table->StakeCode),
                                                      GobangSeatFreed(kGobangOtherTable, 1), GobangSeat(t, 2, otherId)};
                    });
  script.AnswerWith(BodyPattern(net::MsgMiniGame, 11).U8(2, 4).Size(3),
                    [table](const std::string&) { return std::vector<std::string>{GobangStart(table->OwnTable)}; });
  script.AnswerWith(BodyPattern(net::MsgMiniGame, 11).U8(2, 5).Size(4), [table](const std::string& body) {
    const uint8_t point = static_cast<uint8_t>(body[3]);
    // A move onto a taken point gets no answer and changes nothing.
    if (table->Stones[point] != 0) return std::vector<std::string>{};
    // The player plays the colour of his seat: 1 at his own table, 2 at the other's.
    const uint8_t own = table->OwnTable == kGobangOtherTable ? 2 : 1, other = static_cast<uint8_t>(3 - own);
    // The stone goes onto the board before the reply is chosen, so the other player cannot pick
    // the same point.
    std::vector<std::string> bodies{GobangMove(own, table->Play(own, point))};
    // Counted before the reply, so the answer to the first move searches from index 57, one column
    // on from the opening stone.
    ++table->OwnMoves;
    // A five ends the game: the winning line goes out in place of a reply, and money follows only
    // if the stake is above zero.
    if (const std::vector<uint8_t> line = table->FiveThrough(point, own); !line.empty()) {
      bodies.push_back(GobangOver(own, line));
      // The winner takes the loser's stake.
      if (const int32_t stake = kGobangStakes[table->StakeCode]; stake > 0)
        bodies.push_back(net::MoneyAmount{net::MsgMoney, 1, stake}.Encode());
    } else {
      bodies.push_back(GobangMove(other, table->Play(other, table->ReplyPoint(table->OwnMoves, other))));
    }
    return bodies;
  });
  script.AnswerWith(BodyPattern(net::MsgMiniGame, 11).U8(2, 6).Size(3), [table, otherId](const std::string&) {
    const uint8_t t = table->OwnTable;
    // Cleared after the copy, so leaving a second time finds table 0 and gets no bodies.
    table->OwnTable = 0;
    if (t == 0) return std::vector<std::string>{};
    // At the other player's table only the player's seat is freed; the host stays seated.
    if (t == kGobangOtherTable) return std::vector<std::string>{GobangSeatFreed(t, 2)};
    // At his own table both seats are freed and the other player goes back to seat 1 of his table,
    // where he sat when the hall was entered.
    return std::vector<std::string>{GobangSeatFreed(t, 1), GobangSeatFreed(t, 2),
                                    GobangSeat(kGobangOtherTable, 1, otherId)};
  });
  return script;
}

// Sends three bodies in a fixed order: missile 1 is placed with speed 0, then it hits and leaves 4
// lives, then the time is set to 20 seconds.
LoopbackScript& DodgeSteps(LoopbackScript& script) {
  return script.Send(DodgePlace(1, 474, 460, 0)).Send(DodgeHit(1, 4)).Send(DodgeTime(20));
}

std::array<uint8_t, 15> DemoBirdRows() { return {1, 12, 23, 34, 45, 56, 67, 78, 89, 100, 111, 122, 133, 144, 150}; }

// Answers each request for the paths with the same fifteen rows, so a run can be repeated with the
// same outcome.
LoopbackScript& BirdPathSteps(LoopbackScript& script) {
  return script.Answer(BodyPattern(net::MsgMiniGame, 13).U8(2, 2), {BirdPaths(DemoBirdRows())});
}

}  // namespace testkit
