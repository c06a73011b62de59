// The battle line-up's frame pass with ten partners, five of them in the
// line-up and three places disabled (its row refresh, its buttons, its row
// list and its drawing), against the same pictures, rectangles and texts
// issued directly. Prints ours / direct after the runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "fight/windows/battle_organ.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/widget_harness.h"
#include "widgets/lists/img_list_item.h"

namespace {

using testkit::Rgb565;

// Sets up a player with ten partners and a visible line-up window. Both benchmarks use it, so a
// change to its counts or names must be repeated in the direct pass, whose numbers are written out
// by hand.
struct Fixture {
  Fixture() {
    h.AddSolid("Form_BattleOrgan", 666, 497, Rgb565(4, 8, 12));
    // One size serves all the buttons: 88 by 75 holds the largest piece the direct pass cuts from
    // them, 88 by 25.
    for (const char* name : {"Btn_Close_s_1", "Btn_Leave_1", "Btn_OK_2", "Btn_HealAll", "btn_Await", "btn_MainPet",
                             "btn_AssignFight_1", "Btn_Uncheck_1", "Btn_Check_1", "Btn_Manual_s", "Btn_Auto"})
      h.AddSolid(name, 88, 75, Rgb565(10, 30, 10));
    h.AddSolid("Icon_DisableBar", 290, 34, Rgb565(10, 20, 10));
    h.AddSolid("Icon_Element_1_1", 14, 14, Rgb565(24, 30, 4));
    h.AddSolid("Num_MainInfo", 8, 132, Rgb565(31, 50, 0));
    local.Id = 7001;
    // Rows count from 1. The ids follow from them, 301 to 310, and the main partner and the
    // assigned rows below rely on that.
    for (uint8_t row = 1; row <= 10; ++row) {
      auto f = std::make_unique<actors::TFollowNpc>(row, 0);
      f->Present = 1;
      f->Id = 300 + row;
      f->PartnerNo = row;
      f->Lives = 1;
      f->Element = 1;
      f->Name = "partner";
      local.Followers[row] = std::move(f);
    }
    local.PartnerCount = 10;
    // Id and row must name the same partner: row 1 has id 300 + 1.
    local.MainPartnerId = 301;
    local.MainPartnerRow = 1;
    organ = new fight::TBattleOrganForm();
    h.UI.Register(organ);
    // Captures this, so the fixture must not move; as a static in Shared() it keeps its address.
    organ->PlayerSource = [this] { return &local; };
    organ->FightPlaces = 1;
    // Ids 302 to 305, which with the main partner make the five in the line-up.
    for (uint8_t row = 2; row <= 5; ++row) organ->Assigned[row] = static_cast<uint16_t>(300 + row);
    organ->Visible = 1;
    // The harness records every text it is asked to draw; the program does
    // not, so neither side pays for that here.
    media::SetTextOutHook(nullptr);
  }
  testkit::WidgetHarness h{800, 600};
  player::TPlayer local{-1};
  fight::TBattleOrganForm* organ = nullptr;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

// Calls the window's own pass rather than the whole interface's, so nothing but the line-up is
// timed.
void BM_LineupFrame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.organ->FramePass(f.h.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LineupFrame);

void BM_DirectBlits(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  // Names are resolved to indices before the loop, so the direct side pays for drawing alone.
  auto pic = [&db](const char* name) { return db.GetPicIndex(name); };
  const int32_t form = pic("Form_BattleOrgan"), close = pic("Btn_Close_s_1"), leave = pic("Btn_Leave_1");
  const int32_t ok = pic("Btn_OK_2"), healAll = pic("Btn_HealAll"), mainPet = pic("btn_MainPet");
  const int32_t assigned = pic("btn_AssignFight_1"), await = pic("btn_Await"), check = pic("Btn_Check_1");
  const int32_t uncheck = pic("Btn_Uncheck_1"), manual = pic("Btn_Manual_s");
  const int32_t bar = pic("Icon_DisableBar"), element = pic("Icon_Element_1_1");
  // Colours and row height come from the live list, so the direct texts follow it if they change.
  const widgets::TWy_ImgListItem& rows = *f.organ->RowList;
  gamedb::TDrawHelpers digits(db);
  // All ten partners share one name, so the first one's serves every row.
  const std::string name = f.local.Followers[1]->Name;
  // The window at (67, 30): row 1 holds the main partner, rows 2..5 are
  // assigned, 6..10 wait; one place, so three bars.
  constexpr int32_t x0 = 67, y0 = 30;
  for (auto _ : state) {
    // The background goes first, since everything after it is drawn on top.
    db.Draw(form, x0, y0, 1, 0);
    // The list's ten rows hold a single space each, yet each still costs a text call. They start
    // at y = 104 and step by 32.
    for (int32_t r = 0; r < 10; ++r)
      media::TextWriter.TextOut(x0 + 349 + 2, y0 + 74 + 32 * r, 0, rows.Color, rows.Color2, 295, rows.MinRowHeight, " ",
                                nullptr, 1, 0);
    for (int32_t j = 1; j <= 5; ++j)
      db.DrawClipped(manual, x0 + 253, y0 + 79 + 38 * (j - 1), TRect{0, 0, 56, 25}, 1, 0);
    for (int32_t k = 1; k <= 10; ++k) {
      db.DrawClipped(k <= 5 ? check : uncheck, x0 + 357, y0 + 38 * k + 45, TRect{0, 0, 16, 16}, 1, 0);
      // Row 1 takes the main partner's button, rows 2 to 5 the assigned one and rows 6 to 10 the
      // waiting one.
      db.DrawClipped(k == 1   ? mainPet
                     : k <= 5 ? assigned
                              : await,
                     x0 + 378, y0 + 38 * k + 42, TRect{0, 0, 67, 25}, 1, 0);
    }
    db.DrawClipped(healAll, x0 + 104, y0 + 44, TRect{0, 0, 88, 25}, 1, 0);
    db.DrawClipped(ok, x0 + 261, y0 + 467, TRect{0, 0, 67, 25}, 1, 0);
    db.DrawClipped(leave, x0 + 342, y0 + 467, TRect{0, 0, 67, 25}, 1, 0);
    db.DrawClipped(close, x0 + 644, y0 + 24, TRect{0, 0, 17, 17}, 1, 0);
    // The ten partners on the right: the first name is at (540, 116) and its element icon at (623,
    // 109).
    for (int32_t k = 1; k <= 10; ++k) {
      media::TextWriter.TextOut(x0 + 440 + 33, y0 + 76 + 38 * (k - 1) + 10, 0, 0xFFFFFF, 0, 100, 16, name, nullptr, 0,
                                0);
      db.Draw(element, x0 + 440 + 116, y0 + 76 + 38 * (k - 1) + 3, 1, 0);
    }
    // The five in the line-up use the same offsets inside a row, from x0 + 37 instead of x0 + 440.
    for (int32_t j = 1; j <= 5; ++j) {
      media::TextWriter.TextOut(x0 + 37 + 33, y0 + 76 + 38 * (j - 1) + 10, 0, 0xFFFFFF, 0, 100, 16, name, nullptr, 0,
                                0);
      db.Draw(element, x0 + 37 + 116, y0 + 76 + 38 * (j - 1) + 3, 1, 0);
    }
    // Tops at y = 178, 216 and 254 put the bars over line-up rows 3 to 5, so they must come after
    // those rows' names, icons and buttons.
    for (int32_t i = 1; i <= 3; ++i) db.Draw(bar, x0 + 26, y0 + 109 + 1 + 38 * i, 1, 0);
    // The first number, 5, is the size of the line-up.
    digits.DrawMainInfoValue(x0 + 375 - 73, y0 + 50, 5, false);
    digits.DrawMainInfoValue(x0 + 375 + 50, y0 + 50, 2, false);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectBlits);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_LineupFrame", "BM_DirectBlits", "line-up frame / direct", 1.2}});
}
