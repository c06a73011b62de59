/*
 * Turns the difference between two moments of a fight into the result notice. TakeSnapshot
 * flattens the earlier state into an array of numbers, and BuildResultSummary later compares it
 * with the current state, player first and then partner rows 1 to 10. Lines gather in a TLines,
 * while level-ups, new ranks and event counts go into the result's other fields. Levels and ranks
 * are not stored in the snapshot but worked out again from experience and merit, for both moments.
 */
#include "fight/field/fight_summary.h"

#include <cmath>
#include <cstdlib>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "gamedb/characters/formula_table.h"

namespace fight {

namespace {

// Bases of six blocks of 11 entries, where entry 0 belongs to the player and 1 to 10 to the
// partner rows. Partner row 3's merit is at 33 + 3 = 36. TakeSnapshot and BuildResultSummary both
// depend on this layout.
constexpr size_t kExp = 0, kState = 11, kLives = 22, kMerit = 33, kTrust = 44, kDislike = 55;

// The server's values are any 32-bit numbers: a difference that does not fit
// is an overflow fault, which the fight's end logs.
int32_t SummaryDiff(int32_t now, int32_t before) { return base::CheckedSub(now, before); }

// Lines after the first start with a CR; a level-up line always does.
class TLines {
 public:
  void Add(const std::string& line, bool alwaysBreak = false) {
    // With alwaysBreak the text can begin with a CR, when a level-up is the very first line.
    if (!text_.empty() || alwaysBreak) text_ += '\r';
    text_ += line;
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// Widened to 64 bits before abs, because -2147483648 has no positive 32-bit counterpart. The sign
// is dropped; the wording around the number tells gain from loss.
std::string Number(int32_t n) { return std::to_string(std::abs(int64_t{n})); }

// A difference of 0 writes no line.
void ExpLine(TLines& lines, const std::string& name, int32_t diff) {
  if (diff < 0) lines.Add(name + base::Big5Text(" 損失經驗值 ") + Number(diff));
  if (diff > 0) lines.Add(name + base::Big5Text(" 得到經驗值:") + Number(diff));
}

void LevelLine(TLines& lines, const std::string& name, int32_t level) {
  lines.Add(name + base::Big5Text(" 等級升到第") + std::to_string(level) + base::Big5Text("級"), true);
}

void ChangeLine(TLines& lines, const std::string& name, const char* what, int32_t diff) {
  if (diff == 0) return;
  lines.Add(name + " " + base::Big5Text(what) + " " + base::Big5Text(diff > 0 ? "增加" : "減少") + " " + Number(diff));
}

}  // namespace

int32_t RankFromMerit(int32_t merit, int32_t level) { return gamedb::TCalculator::RankOf(merit, level); }

std::string RankName(int32_t rank) {
  static const char* const kNames[10] = {"",     "新兵", "一等兵", "上等兵", "下士",
                                         "中士", "上士", "少尉",   "中尉",   "上尉"};
  // The range test guards the array as well: rank 0 or 10 gives an empty string without an index
  // being used.
  return rank >= 1 && rank <= 9 ? base::Big5Text(kNames[rank]) : std::string();
}

TResultSnapshot TakeSnapshot(const TResultState& state) {
  TResultSnapshot s{};
  s[kExp] = state.Player.Exp;
  s[kLives] = state.Player.Lives;
  s[kMerit] = state.Player.Merit;
  for (int32_t row = 1; row <= kResultPartners; ++row) {
    const TResultPerson& p = state.Partners[row];
    if (!p.Present) {
      // Marks the row empty in every block; BuildResultSummary tests the experience entry for it.
      for (size_t base : {kExp, kState, kLives, kMerit, kTrust, kDislike}) s[base + row] = -1;
      continue;
    }
    s[kExp + row] = p.Exp;
    s[kState + row] = p.State;
    s[kLives + row] = p.Lives;
    s[kMerit + row] = p.Merit;
    s[kTrust + row] = p.HasClass ? p.Trust : 0;
    s[kDislike + row] = p.HasClass ? p.Dislike : 0;
  }
  return s;
}

TResultSummary BuildResultSummary(const TResultSnapshot& before, const TResultState& now, const TLevelRule& level) {
  TResultSummary out;
  TLines lines;
  const TResultPerson& me = now.Player;
  const int32_t expDiff = SummaryDiff(me.Exp, before[kExp]);
  ExpLine(lines, me.Name, expDiff);
  if (expDiff < 0) ++out.Kind5Events;
  // Both levels use the current LevelClass, so only the experience can make them differ.
  const int32_t levelBefore = level(before[kExp], me.LevelClass), levelNow = level(me.Exp, me.LevelClass);
  if (levelNow > levelBefore) {
    LevelLine(lines, me.Name, levelNow);
    out.PlayerLevelUp = true;
    out.PlayerLevel = levelNow;
  }
  if (me.Merit > before[kMerit]) {
    lines.Add(me.Name + base::Big5Text("功勳 上升") + Number(SummaryDiff(me.Merit, before[kMerit])));
    ++out.Kind6Events;
  }
  // Not tied to the merit line above: rank depends on level too, so a level-up with unchanged
  // merit is also looked at.
  const int32_t rankNow = RankFromMerit(me.Merit, levelNow);
  if (rankNow > RankFromMerit(before[kMerit], levelBefore)) {
    lines.Add(me.Name + base::Big5Text("晉升至") + RankName(rankNow));
    out.PlayerRank = rankNow;
  }
  for (int32_t row = 1; row <= kResultPartners; ++row) {
    const TResultPerson& p = now.Partners[row];
    // A partner has to be there at both moments. One that joined during the fight has -1 in the
    // snapshot, which would otherwise be subtracted as if it were a real value.
    if (!p.Present || before[kExp + row] == -1) continue;
    ExpLine(lines, p.Name, SummaryDiff(p.Exp, before[kExp + row]));
    if (p.Lives < before[kLives + row]) {
      // The operands are swapped against the other lines, earlier minus now, so a fall from 5 to 3
      // gives 2.
      lines.Add(p.Name + base::Big5Text(" 生命數 下降 ") + Number(SummaryDiff(before[kLives + row], p.Lives)));
      ++out.Kind6Events;
    }
    if (row == 1 && me.Lives < before[kLives]) {
      lines.Add(me.Name + base::Big5Text(" 生命數 下降 ") + Number(SummaryDiff(before[kLives], me.Lives)));
      ++out.Kind6Events;
    }
    const int32_t pBefore = level(before[kExp + row], p.LevelClass), pNow = level(p.Exp, p.LevelClass);
    if (pNow > pBefore) {
      LevelLine(lines, p.Name, pNow);
      out.PartnerLevels[row] = pNow;
      // Holds one row only, so the last to level up wins: with rows 2 and 5 it ends as 5, while
      // PartnerLevels keeps both.
      out.PartnerLevelUpRow = static_cast<uint8_t>(row);
    }
    if (p.Merit != before[kMerit + row]) {
      if (p.Merit > before[kMerit + row]) {
        lines.Add(p.Name + base::Big5Text("功勳 上升") + Number(SummaryDiff(p.Merit, before[kMerit + row])));
        ++out.Kind6Events;
      }
      const int32_t r = RankFromMerit(p.Merit, pNow);
      if (r > RankFromMerit(before[kMerit + row], pBefore)) {
        lines.Add(p.Name + base::Big5Text("晉升至") + RankName(r));
        out.PartnerRanks[row] = r;
      }
    }
    // Without a class record there is no trust or dislike to report, and the snapshot holds 0 for
    // both.
    if (p.HasClass) {
      ChangeLine(lines, p.Name, "信賴度", SummaryDiff(p.Trust, before[kTrust + row]));
      ChangeLine(lines, p.Name, "厭惡度", SummaryDiff(p.Dislike, before[kDislike + row]));
    }
  }
  out.Text = lines.Take();
  return out;
}

}  // namespace fight
