// Buying from a partner stall of three: the purchase window's pass with its
// three partner figures standing in their columns, their names, prices and
// worn items, the pointed column's shade and its information pop-up, against
// the same figure draws, skin blits, shades and texts issued directly.
// Prints ours / direct after the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "figure_world.h"
#include "item_bench_fixture.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "ratio_report.h"
#include "trade/buy_pet_stall_form.h"
#include "trade/partner_info_popup.h"
#include "trade/stall_figure.h"

namespace {

constexpr uint32_t kSeller = 1077;
// One run of a nine-piece skin along an axis: where it is drawn, from
// where of the 50-pixel skin, how long.
struct Span {
  int32_t At, Src, Size;
};

std::vector<Span> Spans(int32_t length) {
  constexpr int32_t kBorder = 15, kSkin = 50, kMiddle = kSkin - 2 * kBorder;
  std::vector<Span> spans{{0, 0, kBorder}};
  for (int32_t at = kBorder; at < length - kBorder; at += kMiddle)
    spans.push_back({at, kBorder, std::min(kMiddle, length - kBorder - at)});
  spans.push_back({length - kBorder, kSkin - kBorder, kBorder});
  return spans;
}

struct Stall : bench::ItemBench {
  Stall() : ItemBench("partner_stall_bench") {
    h.AddSolid("Form_BuyPet3Stall_1", 577, 403, testkit::Rgb565(4, 8, 12));
    h.AddSolid("panel4", 50, 50, testkit::Rgb565(6, 6, 10));
    net::PartnerStallGoods goods;
    goods.SellerId = kSeller;
    for (uint8_t c = 1; c <= 3; ++c) {
      net::PartnerStallGoods::Partner p;
      p.SellerByte = c;
      p.NpcId = static_cast<uint16_t>(12000 + c);
      p.Price = 500 * c;
      p.Level = static_cast<uint8_t>(20 + c);
      p.Hp = p.MaxHp = 400;
      p.MaxSp = 200;
      p.Lives = 3;
      p.Worn.assign(net::PartnerStallGoods::kWorn, {});
      p.Extra.assign(net::PartnerStallGoods::kExtra, {});
      p.Worn[0].ItemId = bench::kBenchItem;
      p.Info.assign(net::PartnerStallGoods::kInfoBytes, '\x05');
      goods.Offered.push_back(p);
    }
    form = new trade::TVX_BuyPetSallForm;
    h.UI.Register(form);
    form->RevStallGoods(goods);
    // The pointer on the middle column's figure.
    const TPoint at = form->GetScreenPos();
    h.Move(at.X + 18 + 182 + 80, at.Y + 150);
    h.Pointer.X = at.X + 18 + 182 + 80;
    h.Pointer.Y = at.Y + 150;
    h.Frame();
    if (!form->Visible || form->Count != 3) throw std::runtime_error("the bench's stall is not shown in three columns");
    // The three figures and the pop-up draw: a frame over an empty surface leaves them on it.
    h.Main.Fill(0);
    form->FramePass(h.Device);
    for (int32_t c = 1; c <= 3; ++c)
      if (!bench::FigureDrawn(h.Main, at.X + 107 + 182 * (c - 1), at.Y + 194))
        throw std::runtime_error("a figure of the bench is not drawn");
    const TPoint popup = form->Columns[2].Popup->GetScreenPos();
    if (!form->Columns[2].Popup->Lines.size() || h.Main.At(popup.X + 2, popup.Y + 2) == 0)
      throw std::runtime_error("the bench's pop-up is not drawn");
  }
  bench::FigureWorld world{roots, h, &tables};
  trade::TVX_BuyPetSallForm* form = nullptr;
};

Stall& Shared() {
  static Stall s;
  return s;
}

void BM_PartnerStallFrame(benchmark::State& state) {
  Stall& s = Shared();
  for (auto _ : state) {
    s.form->FramePass(s.h.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PartnerStallFrame);

void BM_PartnerStallDirect(benchmark::State& state) {
  Stall& s = Shared();
  media::TQo_CachePicDB& db = s.h.Pictures();
  const int32_t skin = db.GetPicIndex("Form_BuyPet3Stall_1"), panel = db.GetPicIndex("panel4");
  const int32_t icon = db.GetPicIndex("5001");
  const TPoint at = s.form->GetScreenPos();
  const media::TDrawTarget t = s.h.Main.Target();
  trade::TNB_PopFNpcInfoForm& popup = *s.form->Columns[2].Popup;
  const std::vector<Span> rows = Spans(popup.H), columns = Spans(popup.W);
  for (auto _ : state) {
    db.Draw(skin, at.X, at.Y, 1, 0);
    for (int32_t c = 1; c <= 3; ++c) {
      trade::TstallPet& figure = s.form->Columns[static_cast<size_t>(c)].Figure;
      const int32_t b = 182 * (c - 1);
      db.Draw(icon, at.X + 25 + b, at.Y + 98, 1, 0);
      trade::PoseFigure(figure, at.X + 107 + b, at.Y + 194, 13);
      media::TextWriter.TextOut(at.X + 60 + b, at.Y + 320, 0, 0xFFFFFF, 0, 100, 16, std::to_string(figure.Price),
                                nullptr, 0, 0);
      media::TextWriter.TextOut(at.X + 60 + b, at.Y + 80, 0, 0xFFFFFF, 0, 100, 16, figure.Name, nullptr, 0, 0);
    }
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X + 200, at.Y + 48, 176, 273,
                           media::ColorToARGB(80, 0x016CFF), false);
    media::TextWriter.TextOut(at.X + 314, at.Y + 351, 0, 0xFFFFFF, 0, 100, 16, "0", nullptr, 0, 0);
    const TPoint p = popup.GetScreenPos();
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, p.X, p.Y, popup.W, popup.H,
                           media::ColorToARGB(150, 0x000000), false);
    // The pop-up's nine-piece skin: the 15-pixel borders of its 50 x 50
    // picture, the edges and the middle tiled with its 20-pixel pieces.
    for (const Span& row : rows)
      for (const Span& column : columns)
        db.DrawClipped(panel, p.X + column.At, p.Y + row.At,
                       {column.Src, row.Src, column.Src + column.Size, row.Src + row.Size}, 1, 0);
    for (size_t i = 0; i < popup.Lines.size(); ++i)
      media::TextWriter.TextOut(p.X + 10, p.Y + 10 + 20 * static_cast<int32_t>(i), 2, 0xFFFFFF, 0, 130, 20,
                                popup.Lines[i], nullptr, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PartnerStallDirect);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, {{"BM_PartnerStallFrame", "BM_PartnerStallDirect", "partner stall purchase / direct draws", 1.2}});
}
