// The main screen's frame pass: the status panel (gauges, numbers, words,
// rank and a half-swept power fan) and both button bars with the mastery bar,
// against the same blits issued directly. Prints ours / direct after the runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/main_status.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/views/gauge_sweep.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/local_player_maker.h"
#include "testkit/widget_harness.h"

namespace {

// Order matters here: pictures first, then the player's values, then the windows, which are
// registered and shown before their buttons are arranged.
struct Fixture {
  Fixture() {
    h.AddSolid("Main_Status_1", 200, 180, testkit::Rgb565(4, 8, 12));
    // One pixel larger than the gauge bars on each side (78 by 7 against 76 by 5), which is why
    // the direct pass draws each bar one pixel right of and below its empty frame.
    h.AddSolid("Main_Empty", 78, 7, testkit::Rgb565(2, 2, 2));
    for (const char* bar : {"Main_Hp", "Main_Sp", "Main_Exp"}) h.AddSolid(bar, 76, 5, testkit::Rgb565(31, 0, 0));
    for (const char* word :
         {"Main_Word_Lv", "Main_Word_Hp", "Main_Word_Sp", "Main_Word_Exp", "Main_Word_Gold", "Main_Word_Pow"})
      h.AddSolid(word, 30, 12, testkit::Rgb565(31, 50, 0));
    // Digits stand in a column: the direct pass cuts cells 12 high from this strip and 14 high
    // from the next, so 132 and 140 are whole numbers of cells.
    h.AddPicture("Num_MainInfo", {11, 132, std::vector<uint16_t>(11 * 132, testkit::Rgb565(31, 60, 20))});
    h.AddPicture("Num_White3_1", {10, 140, std::vector<uint16_t>(10 * 140, testkit::Rgb565(31, 63, 31))});
    for (const char* layer : {"Main_En_100", "Main_En_200", "Main_En_300"})
      h.AddSolid(layer, 100, 70, testkit::Rgb565(10, 40, 31));
    h.AddSolid("Icon_Army_Private", 16, 16, testkit::Rgb565(0, 63, 0));
    // Heights are three times the piece that is drawn: 129 = 3 x 43 and 105 = 3 x 35.
    for (int32_t tag = 1; tag <= 8; ++tag) {
      h.AddSolid("Btn_1" + std::to_string(tag), 42, 129, testkit::Rgb565(8, 20, 16));
      h.AddSolid("Btn_" + std::to_string(tag), 41, 105, testkit::Rgb565(14, 20, 8));
    }
    h.AddSolid("Btn_BackGround_2", 307, 59, testkit::Rgb565(6, 12, 10));
    h.AddSolid("Btn_BackGround_1_1", 316, 38, testkit::Rgb565(6, 12, 10));
    h.AddSolid("MasteryBar_Back_s", 300, 12, testkit::Rgb565(1, 1, 1));
    h.AddSolid("MasteryBar_empty_s", 200, 8, testkit::Rgb565(3, 3, 3));
    h.AddSolid("MasteryBar_s", 200, 8, testkit::Rgb565(0, 50, 0));
    h.AddSolid("Btn_BringUpFur_1", 28, 84, testkit::Rgb565(20, 14, 8));
    h.AddSolid("Btn_Minimize_1", 17, 51, testkit::Rgb565(20, 20, 20));
    player::TPlayer& me = player.Player();
    // These values fix the gauge widths written into the direct pass: 165 of 180 over 76 pixels is
    // 69.67, cut to 69, and 60 of 80 is 57. Change them together.
    me.Hp = 165, me.MaxHp = 180, me.Sp = 60, me.MaxSp = 80, me.Level = 5;
    // Power 150 fills one fan layer of 100 and half of the next.
    me.Power = 150, me.Attr67 = 2, me.Attr69 = 120, me.Gold = 4321, me.Mastery = 3500;
    panel = new hud::TQo_MainStatus;
    main = new hud::TWY_MainBtnForm;
    func = new hud::TWY_FuncBtnForm;
    // The list type is spelled out because the three pointers have different types, from which a
    // bare braced list could not deduce one.
    for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{panel, main, func}) {
      h.UI.Register(w);
      w->Show();
    }
    main->ArrangeButtons(0);
    func->ArrangeButtons(0);
    panel->SetShown(true);
  }
  testkit::WidgetHarness h{800, 600};
  testkit::LocalPlayerMaker player;
  // Made once the pictures are there: the windows look theirs up at creation.
  hud::TQo_MainStatus* panel = nullptr;
  hud::TWY_MainBtnForm* main = nullptr;
  hud::TWY_FuncBtnForm* func = nullptr;
};

// Made on first use and shared, so both sides draw from the same picture database.
Fixture& Shared() {
  static Fixture f;
  return f;
}

// Draws every registered window; the fixture registers just the panel and the two bars.
void BM_MainScreenFrame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.h.UI.DrawAll();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MainScreenFrame);

// Repeats the frame with positions and sizes worked out beforehand. It has to be kept in step with
// the fixture by hand, or the ratio compares different work.
void BM_DirectBlits(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  const auto pic = [&db](const char* name) { return db.GetPicIndex(name); };
  const int32_t panel = pic("Main_Status_1"), empty = pic("Main_Empty"), hp = pic("Main_Hp"), sp = pic("Main_Sp");
  const int32_t exp = pic("Main_Exp"), digits = pic("Num_MainInfo"), level = pic("Num_White3_1");
  const int32_t en100 = pic("Main_En_100"), en200 = pic("Main_En_200"), rank = pic("Icon_Army_Private");
  std::vector<int32_t> words;
  // In the order of the number rows on the panel, as the loop below picks a word by its row.
  for (const char* w : {"Main_Word_Hp", "Main_Word_Sp", "Main_Word_Pow", "Main_Word_Exp", "Main_Word_Gold"})
    words.push_back(pic(w));
  std::vector<int32_t> mainButtons, funcButtons;
  // The joined name is a temporary that lives until the whole statement ends, so its c_str() is
  // still valid during the lookup.
  for (int32_t tag = 1; tag <= 7; ++tag) mainButtons.push_back(pic(("Btn_1" + std::to_string(tag)).c_str()));
  // Tag 7 is left out and 8 takes the seventh place.
  for (int32_t tag : {1, 2, 3, 4, 5, 6, 8}) funcButtons.push_back(pic(("Btn_" + std::to_string(tag)).c_str()));
  for (auto _ : state) {
    db.Draw(panel, 0, 5, 1, 0);
    db.Draw(empty, 118, 40, 1, 0);
    db.DrawClipped(hp, 119, 41, TRect{0, 0, 69, 5}, 1, 0);
    db.Draw(empty, 114, 50, 1, 0);
    db.DrawClipped(sp, 115, 51, TRect{0, 0, 57, 5}, 1, 0);
    // Two digit cells for the level, side by side at x = 107 and 117.
    for (int32_t i = 0; i < 2; ++i) db.DrawClipped(level, 107 + 10 * i, 77, TRect{0, 0, 10, 14}, 1, 0);
    db.Draw(rank, 95, 5, 1, 0);
    // The five rows of numbers: a word and about seven digit cells each.
    for (int32_t row = 0; row < 5; ++row) {
      // Rows are 13 pixels apart, from y = 119 to 171.
      db.Draw(words[static_cast<size_t>(row)], 7, 119 + 13 * row, 1, 0);
      // The same digit cell every time: the cost of a blit depends on its size here, not on which
      // digit it shows.
      for (int32_t c = 0; c < 7; ++c) db.DrawClipped(digits, 40 + 8 * c, 119 + 13 * row, TRect{0, 12, 11, 24}, 1, 0);
    }
    db.Draw(empty, 100, 171, 1, 0);
    db.DrawClipped(exp, 101, 172, TRect{0, 0, 38, 5}, 1, 0);
    // The two sweeps together are the fixture's power of 150: a full 100 on the first layer, then
    // 50 on the second. The third layer is not reached.
    media::DrawGaugeSweep(db, 100, en100, 2, 34);
    media::DrawGaugeSweep(db, 50, en200, 2, 34);
    // A 307 by 59 background at (493, 541) ends exactly at the bottom right corner of the 800 by
    // 600 screen.
    db.Draw(pic("Btn_BackGround_2"), 493, 541, 1, 0);
    db.Draw(pic("MasteryBar_Back_s"), 500, 587, 1, 0);
    // The empty bar goes under the filled part, of which 70 of 200 pixels are drawn.
    db.Draw(pic("MasteryBar_empty_s"), 540, 589, 1, 0);
    db.DrawClipped(pic("MasteryBar_s"), 540, 589, TRect{0, 0, 70, 8}, 1, 0);
    // Buttons 42 wide at a step of 43 leave a one-pixel gap; the seventh starts at 757 and ends at
    // 799.
    for (size_t i = 0; i < mainButtons.size(); ++i)
      db.DrawClipped(mainButtons[i], 499 + 43 * static_cast<int32_t>(i), 542, TRect{0, 0, 42, 43}, 1, 0);
    db.DrawClipped(pic("Btn_BringUpFur_1"), 763, 507, TRect{0, 0, 28, 28}, 1, 0);
    db.Draw(pic("Btn_BackGround_1_1"), 484, 0, 1, 0);
    // These touch each other, 41 wide at a step of 41, and the seventh ends at 800, the screen's
    // edge.
    for (size_t i = 0; i < funcButtons.size(); ++i)
      db.DrawClipped(funcButtons[i], 513 + 41 * static_cast<int32_t>(i), 1, TRect{0, 0, 41, 35}, 1, 0);
    db.DrawClipped(pic("Btn_Minimize_1"), 493, 7, TRect{0, 0, 17, 17}, 1, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectBlits);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_MainScreenFrame", "BM_DirectBlits", "main screen frame / direct", 1.2}});
}
