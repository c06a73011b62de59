#pragma once
// The server's bodies of the games it paces and of the table games, for the
// tests and the demo server: the quiz contest (57/8), the watermelon event
// (57/10), gomoku (57/11), dodging missiles (57/12), shooting birds (57/13),
// the dice (58/1), the three dice (59), the board game (60) and the lotto
// (61). Texts are Big5. Cut() gives a short variant of any of them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testkit/loopback_server.h"

namespace testkit {

// The first `bytes` bytes of a body: the same message cut short.
std::string Cut(const std::string& body, std::size_t bytes);

using Answers = std::array<std::string, 4>;

// ---- 57/8, the quiz contest
std::string QuizQuestion(uint16_t number, const std::string& question, const Answers& answers);
std::string QuizParticipants(const std::vector<uint32_t>& ids);
// Types 3 open, 4 close, 6 eliminated, 9 over, 11 too late: the type alone.
std::string QuizSignal(uint8_t type);
std::string QuizResult(uint8_t correct, uint8_t lives, uint8_t result);
std::string QuizText(const std::string& text);
std::string QuizNotice(uint8_t kind);
std::string QuizRanking(const std::vector<std::string>& names);

// ---- 57/10, the watermelon event
// Types 1 open, 2 close, 6 eliminated.
std::string MelonSignal(uint8_t type);
std::string MelonQuestion(const std::string& question, const Answers& answers);
std::string MelonResult(uint8_t correct, uint8_t lives);
std::string MelonRanking(const std::vector<std::string>& names);
std::string MelonParticipants(const std::vector<uint32_t>& ids);
std::string MelonNotice(uint8_t kind);

// ---- 57/11, gomoku
struct GobangPlayer {
  uint32_t Id = 0;
  std::string Name;
  uint8_t BodyKind = 3, LookA = 0, LookB = 0, LookC = 0;
  std::array<uint16_t, 6> Items{};  // slots 1..6; the third is not sent
  int32_t LookCode1 = 0, LookCode5 = 0;
};
std::string GobangHall(const std::vector<GobangPlayer>& players);
// The hall list with a count of its own (above 255 the list is ignored).
std::string GobangHallCounted(uint16_t count, const std::vector<GobangPlayer>& players);
std::string GobangStake(uint8_t table, uint8_t code);
std::string GobangSeat(uint8_t table, uint8_t seat, uint32_t id);
std::string GobangSeatFreed(uint8_t table, uint8_t seat);
std::string GobangStart(uint8_t table);
// A point on the wire: column i and row j, 1..16.
uint8_t GobangPoint(int i, int j);
std::string GobangMove(uint8_t colour, uint8_t point);
std::string GobangOver(uint8_t colour, const std::vector<uint8_t>& points);
std::string GobangOpponentLeft();

// ---- 57/12, dodging missiles
std::string DodgeCaption(uint8_t button, const std::string& tenBytes);
std::string DodgeMissile(uint8_t missile, int32_t left, int32_t top, uint8_t speed, uint8_t lives, uint8_t seconds);
std::string DodgeTime(uint8_t seconds);
std::string DodgePlace(uint8_t missile, int32_t left, int32_t top, uint8_t speed);
std::string DodgeHit(uint8_t missile, uint8_t lives);
std::string DodgeFall();
std::string DodgeCaptions(const std::string& bytes);
std::string DodgeClear(uint8_t button);

// ---- 57/13, shooting birds: the fifteen birds' path rows
std::string BirdPaths(const std::array<uint8_t, 15>& rows);

// ---- the tables
std::string DiceResult(uint8_t die1, uint8_t die2, uint8_t die3, uint8_t result, uint32_t amount);
std::string ThreeDicePhase(uint8_t phase);
std::string ThreeDiceThrow(uint8_t die1, uint8_t die2, uint8_t die3, uint8_t point);
std::string ThreeDiceResult(uint8_t result);
// 60/1..60/4 from the kind on: [60, sub, bytes...].
std::string BoardBody(uint8_t sub, const std::vector<uint8_t>& bytes);
std::string LottoTicket(uint8_t sub, uint8_t flag, const std::array<uint8_t, 5>& numbers);  // 61/1, 61/7
std::string LottoPool(uint32_t amount);
std::string LottoBetResult(uint8_t code);
std::string LottoPrize(uint8_t prizeClass, uint32_t winners, uint32_t money);
std::string LottoDrawn(const std::array<uint8_t, 6>& numbers);

// ---- the conversations
// A quiz round beside the rest of the script: the contest opens with the
// player, the second player and one who has left; two questions, each
// answered with its result (or, unanswered, after the six seconds with
// "no answer"), then the end, the final list and the ranking. A leave
// request is answered with the close.
inline constexpr uint32_t kQuizAbsentId = 4242;
std::shared_ptr<LoopbackTalk> QuizRound(uint32_t ownId, uint32_t otherId);
// The same for the watermelon event: open, participants, a question whose
// result comes after its countdown, the ranking, then the close followed by
// `home` (the event's scene has no way out of its own); leave answered with
// the close.
std::shared_ptr<LoopbackTalk> MelonRound(uint32_t ownId, uint32_t otherId,
                                         std::function<std::vector<std::string>()> home = {});
// Gomoku's hall with a second scripted seat: the hall list and the other
// player at table 2, staked at 1000, on entering; a sitting-down is answered
// with the seat (and a table opened with its stake), then the other player
// takes the second seat; ready starts the game; each own move comes back and
// is answered with the other player's stone, which never makes five in a
// row; the own move that makes five in a row wins (57/11/6 kind 2 with those
// five points) and pays the table's stake (26/1); the table's leave frees
// the seat. The game's own result is answered by the mini-game
// steps.
inline constexpr uint8_t kGobangOtherTable = 2;
inline constexpr uint8_t kGobangOtherStakeCode = 1;
inline constexpr int kGobangWinningMoves = 5;
// The gold of stake codes 0..4, as the hall shows them.
inline constexpr int32_t kGobangStakes[5] = {0, 1000, 5000, 10000, 100000};
// `other` is the player at the other table, named and built as in the world.
LoopbackScript& GobangTableSteps(LoopbackScript& script, uint32_t ownId, const GobangPlayer& other);
// A dodge sequence: after Start's music the server places missile 1 over
// the figure and hits it, then sets the time.
LoopbackScript& DodgeSteps(LoopbackScript& script);
// Bird paths: 57/13 kind 2 answered with fifteen rows.
std::array<uint8_t, 15> DemoBirdRows();
LoopbackScript& BirdPathSteps(LoopbackScript& script);

}  // namespace testkit
