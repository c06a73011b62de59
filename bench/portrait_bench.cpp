// The command bar's portrait panel in a fight where the player has ten
// partners on the field: the frame, gauges, texts and figure of the portrait,
// the five gauges, and the ten partner-control panels it places and paints,
// against the same blits and texts issued directly. Prints ours / direct
// after the runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/presentation/battle_ground.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_npc_form.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/control_fields.h"
#include "net/messages/fight/fight_messages.h"
#include "platform/devices/surface.h"
#include "player/player.h"
#include "ratio_report.h"
#include "testkit/local_player_maker.h"
#include "testkit/widget_harness.h"

namespace {

using testkit::Rgb565;

constexpr int32_t kOwnId = 7001, kPartners = 10, kScreenH = 600;

struct Fixture {
  Fixture() {
    h.AddSolid("main_Status_1", 200, 190, Rgb565(6, 20, 14));
    h.AddSolid("Main_Hp", 60, 6, Rgb565(28, 8, 4));
    h.AddSolid("Main_Sp", 60, 6, Rgb565(4, 12, 28));
    h.AddSolid("Main_Empty", 62, 8, Rgb565(4, 4, 4));
    h.AddSolid("Icon_Element_3_1", 25, 25, Rgb565(31, 20, 0));
    h.AddSolid("Icon_BattleNpcHead", 75, 35, Rgb565(20, 20, 20));
    for (const char* name : {"Icon_HP2", "Icon_SP2", "Icon_Pow2", "Icon_Pow3", "icon_rail2"})
      h.AddSolid(name, 40, 5, Rgb565(31, 10, 0));
    h.AddSolid("Word_Lv_1", 12, 6, Rgb565(31, 50, 10));
    h.AddSolid("Pet_Num_Lv_White_1", 4, 60, Rgb565(20, 63, 0));
    h.AddSolid("Pet_Num_Lv_Black_1", 4, 60, Rgb565(1, 1, 1));
    h.AddSolid("Pet_Frame_Exp", 50, 5, Rgb565(8, 16, 8));
    h.AddSolid("Pet_Bmp_Exp", 48, 3, Rgb565(0, 63, 0));
    h.AddSolid("Pet_Percent_Exp", 5, 6, Rgb565(10, 50, 31));
    h.AddSolid("Pet_Percent_Exp_2", 5, 6, Rgb565(1, 1, 1));
    h.Shell.ControlBlock = &fields;
    player::TPlayer& me = maker.Player();
    me.Id = kOwnId;
    me.Name = "player";
    me.Hp = me.MaxHp = 300;
    me.Sp = me.MaxSp = 200;
    me.Level = 30;
    me.FightState = 1;
    for (uint8_t row = 1; row <= kPartners; ++row) {
      auto f = std::make_unique<actors::TFollowNpc>(row, 0);
      f->Present = 1;
      f->Id = 300 + row;
      f->PartnerNo = row;
      f->Lives = 1;
      f->Level = 20;
      f->Name = "partner";
      me.Followers[row] = std::move(f);
    }
    me.PartnerCount = kPartners;
    fight::TFightContext context;
    context.FieldContext = [this] {
      fight::TFieldContext field;
      field.Pictures = &h.Pictures();
      return field;
    };
    context.People = [this] { return &people; };
    context.MakeGround = [this] {
      auto ground = std::make_unique<fight::KP_TBattleGround>(surface, "", world::TMapResources{});
      ground->Loaded = 1;
      return ground;
    };
    manager = std::make_unique<fight::TFightManage>(context);
    const std::string body = net::FightStart{}.Encode();
    manager->StartFight(net::BodyReader(body));
    fight::SetFightManage(manager.get());
    fight::TFightField& field = *manager->Field();
    auto place = [&](int32_t slot, int32_t id, uint8_t kind) {
      fight::TFightHum& f = *field.Fighter(slot);
      f.Used = 1;
      f.Id = id;
      f.Kind = kind;
      f.Side = 1;
      f.OwnerId = kind == 1 ? 0 : kOwnId;
      f.Name = kind == 1 ? "player" : "partner";
      f.Hp = 150, f.MaxHp = 300, f.Sp = 50, f.MaxSp = 200;
      f.Level = 30;
      f.Element = 3;
    };
    place(1, kOwnId, 1);
    for (int32_t k = 1; k <= kPartners; ++k) place(1 + k, 300 + k, 4);
    field.CurrentSlot = 1;
    bar = new fight::TWY_BattleMainForm;
    h.UI.Register(bar);
    bar->Visible = 1;
    bar->PanelSlide = 3;
    // Once to make the partner panels and place them.
    bar->Paint();
    // The harness records every text it is asked to draw; the program does
    // not, so neither side pays for that here.
    media::SetTextOutHook(nullptr);
  }
  ~Fixture() { fight::SetFightManage(nullptr); }
  testkit::WidgetHarness h{800, 600};
  platform::Surface surface{800, 600};
  net::ControlFields fields;
  actors::THumManage people;
  testkit::LocalPlayerMaker maker{people};
  std::unique_ptr<fight::TFightManage> manager;
  fight::TWY_BattleMainForm* bar = nullptr;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_PortraitPanel(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // The bar's paint, then its child pass over the partner panels.
    f.bar->Paint();
    for (fight::THJ_BattleNpcForm* panel : f.bar->PartnerPanels)
      if (panel && panel->Visible) panel->FramePass(f.h.Device);
    benchmark::ClobberMemory();
  }
  int32_t shown = 0;
  for (int32_t slot : f.bar->PartnerPanelSlots) shown += slot != 0;
  state.counters["panels"] = shown;
}
BENCHMARK(BM_PortraitPanel);

void BM_DirectBlits(benchmark::State& state) {
  Fixture& f = Shared();
  media::TQo_CachePicDB& db = f.h.Pictures();
  const int32_t frame = db.GetPicIndex("main_Status_1"), hp = db.GetPicIndex("Main_Hp"), sp = db.GetPicIndex("Main_Sp");
  const int32_t empty = db.GetPicIndex("Main_Empty"), element = db.GetPicIndex("Icon_Element_3_1");
  const int32_t head = db.GetPicIndex("Icon_BattleNpcHead"), rail = db.GetPicIndex("icon_rail2");
  const int32_t bar = db.GetPicIndex("Icon_HP2"), spBar = db.GetPicIndex("Icon_SP2"),
                level = db.GetPicIndex("Word_Lv_1");
  const int32_t white = db.GetPicIndex("Pet_Num_Lv_White_1"), black = db.GetPicIndex("Pet_Num_Lv_Black_1");
  const int32_t expFrame = db.GetPicIndex("Pet_Frame_Exp");
  // The panel picture's nine pieces, as source rectangles whose corner is
  // also their place in the panel.
  static constexpr TRect kPieces[] = {{0, 0, 6, 6},    {69, 0, 75, 6}, {69, 29, 75, 35}, {0, 29, 6, 35}, {6, 0, 69, 6},
                                      {6, 29, 69, 35}, {0, 6, 6, 29},  {69, 6, 75, 29},  {6, 6, 69, 29}};
  const std::string name = "player";
  auto text = [](int32_t x, int32_t y, const std::string& t) {
    media::TextWriter.TextOut(x, y, 0, 0xFFFFFF, 0, 800, 18, t, nullptr, 0, 0);
  };
  for (auto _ : state) {
    // The portrait: HP 150 of 300, SP 50 of 200, the first two of the five
    // gauges filled.
    db.Draw(frame, 0, 5, 1, 0);
    db.DrawClipped(element, 1, 10, {0, 0, 25, 25}, 1, 0);
    db.Draw(empty, 118, 40, 1, 0);
    db.DrawClipped(hp, 118, 40, {0, 0, 30, 6}, 1, 0);
    db.Draw(empty, 114, 50, 1, 0);
    db.DrawClipped(sp, 114, 50, {0, 0, 15, 6}, 1, 0);
    text(118, 8, name);
    text(108, 77, "30");
    text(1, 35, "3");
    db.Draw(empty, 7, 119, 1, 0);
    db.DrawClipped(hp, 8, 120, {0, 0, 30, 6}, 1, 0);
    db.Draw(empty, 7, 132, 1, 0);
    db.DrawClipped(hp, 8, 133, {0, 0, 15, 6}, 1, 0);
    for (int32_t i = 2; i < 5; ++i) db.Draw(empty, 7, 119 + 13 * i, 1, 0);
    // The ten partner-control panels, each painted twice (the panel pass,
    // then once more over its button): the nine pieces of the panel, three
    // rails with HP 150 of 300 and SP 50 of 200, the head, the level 30 and
    // the experience frame (no experience table: no bar).
    for (int32_t j = 0; j < kPartners; ++j) {
      const int32_t x = 15, y = 233 + 46 * j;
      for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t k = 0; k < 9; ++k) {
          const TRect& piece = kPieces[k];
          // The edges and the centre are tiled, and tiling stops at the
          // screen's bottom; the corners are drawn wherever they fall.
          if (k >= 4 && y + piece.Top >= kScreenH) continue;
          db.DrawClipped(head, x + piece.Left, y + piece.Top, piece, 1, 0);
        }
        db.Draw(rail, x + 34, y + 2, 1, 0);
        db.DrawClipped(bar, x + 34, y + 2, {0, 0, 20, 5}, 1, 0);
        db.Draw(rail, x + 34, y + 8, 1, 0);
        db.DrawClipped(spBar, x + 34, y + 8, {0, 0, 10, 5}, 1, 0);
        db.Draw(rail, x + 34, y + 14, 1, 0);
        db.Draw(head, x, y, 1, 0);
        db.Draw(level, x + 3, y - 6, 1, 0);
        for (int32_t d = 0; d < 2; ++d) {
          const int32_t top = d == 0 ? 18 : 0;  // "30"
          db.DrawClipped(black, x + 19 + 5 * d, y - 5, {0, top, 4, top + 6}, 1, 0);
          db.DrawClipped(white, x + 18 + 5 * d, y - 6, {0, top, 4, top + 6}, 1, 0);
        }
        db.Draw(expFrame, x + 1, y + 31, 1, 0);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectBlits);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_PortraitPanel", "BM_DirectBlits", "portrait panel / direct", 1.2}});
}
