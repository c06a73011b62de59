// The battle line-up's frame pass with ten partners, five of them in the
// line-up and three places disabled (its row refresh, its buttons and its
// drawing), against the same blits and texts issued directly. Prints ours / direct
// after the runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "fight/battle_organ.h"
#include "gamedb/draw_helpers.h"
#include "media/pictures/picture_database.h"
#include "media/text/text_writer.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/widget_harness.h"

namespace {

using testkit::Rgb565;

struct Fixture {
  Fixture() {
    h.AddSolid("Form_BattleOrgan", 666, 497, Rgb565(4, 8, 12));
    for (const char* name : {"Btn_Close_s_1", "Btn_Leave_1", "Btn_OK_2", "Btn_HealAll", "btn_Await", "btn_MainPet",
                             "btn_AssignFight_1", "Btn_Uncheck_1", "Btn_Check_1", "Btn_Manual_s", "Btn_Auto"})
      h.AddSolid(name, 88, 75, Rgb565(10, 30, 10));
    h.AddSolid("Icon_DisableBar", 290, 34, Rgb565(10, 20, 10));
    h.AddSolid("Icon_Element_1_1", 14, 14, Rgb565(24, 30, 4));
    h.AddSolid("Num_MainInfo", 8, 132, Rgb565(31, 50, 0));
    local.Id = 7001;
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
    local.MainPartnerId = 301;
    local.MainPartnerRow = 1;
    organ = new fight::TBattleOrganForm();
    h.UI.Register(organ);
    organ->PlayerSource = [this] { return &local; };
    organ->FightPlaces = 1;
    for (uint8_t row = 2; row <= 5; ++row) organ->Assigned[row] = static_cast<uint16_t>(300 + row);
    organ->Visible = 1;
  }
  testkit::WidgetHarness h{800, 600};
  player::TPlayer local{-1};
  fight::TBattleOrganForm* organ = nullptr;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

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
  const int32_t form = db.GetPicIndex("Form_BattleOrgan"), button = db.GetPicIndex("btn_Await");
  const int32_t check = db.GetPicIndex("Btn_Check_1"), autoButton = db.GetPicIndex("Btn_Manual_s");
  const int32_t bar = db.GetPicIndex("Icon_DisableBar"), element = db.GetPicIndex("Icon_Element_1_1");
  gamedb::TDrawHelpers digits(db);
  const std::string name = f.local.Followers[1]->Name;
  for (auto _ : state) {
    db.Draw(form, 67, 30, 1, 0);
    for (int32_t i = 0; i < 4; ++i) db.DrawClipped(button, 100 + 80 * i, 497, TRect{0, 0, 67, 25}, 1, 0);
    for (int32_t k = 1; k <= 10; ++k) {
      db.DrawClipped(button, 445, 30 + 38 * k + 42, TRect{0, 0, 67, 25}, 1, 0);
      db.DrawClipped(check, 424, 30 + 38 * k + 45, TRect{0, 0, 16, 16}, 1, 0);
      db.Draw(element, 623, 30 + 38 * k + 41, 1, 0);
      media::TextWriter.TextOut(540, 30 + 38 * k + 48, 0, 0xFFFFFF, 0, 100, 16, name, nullptr, 0, 0);
    }
    for (int32_t j = 0; j < 5; ++j) {
      db.DrawClipped(autoButton, 320, 109 + 38 * j, TRect{0, 0, 56, 25}, 1, 0);
      db.Draw(element, 220, 109 + 38 * j, 1, 0);
      media::TextWriter.TextOut(137, 116 + 38 * j, 0, 0xFFFFFF, 0, 100, 16, name, nullptr, 0, 0);
    }
    for (int32_t i = 0; i < 3; ++i) db.Draw(bar, 93, 140 + 38 * i, 1, 0);
    digits.DrawMainInfoValue(369, 80, 5, false);
    digits.DrawMainInfoValue(492, 80, 2, false);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectBlits);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_LineupFrame", "BM_DirectBlits", "line-up frame / direct", 1.2}});
}
