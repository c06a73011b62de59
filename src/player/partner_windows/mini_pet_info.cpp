/*
 * Gathers one partner's values from the table its source kind selects and draws them as a figure,
 * a level number and two gauges. Each frame goes from FramePass to DrawPartner, which calls
 * Gather, then DrawFigure and, unless the information offset switches it off, DrawInfo with
 * DrawGauge. The TShown value hides the sources from the drawing, so a new source needs only a
 * case in Gather. Range errors travel as exceptions up to DrawPartner, the one place here that
 * catches and logs them.
 */
#include "player/partner_windows/mini_pet_info.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "base/fault.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/log.h"
#include "player/partner_windows/partner_windows_common.h"
#include "seams/housing_goods.h"
#include "widgets/widget_state.h"

namespace player {
namespace {

using partner_windows::Local;
using partner_windows::Tables;

constexpr uint32_t kGreyed = 0x66666666;  // the blend of a partner without lives
// Where the figure stands, from the panel's place and its FigureOffset. A
// host puts each panel at the top of its row, so a figure standing 6 above
// that place would show above its row, over the one before it. It stands
// 32 lower instead, as far as a canvas reaches below its point: a small
// creature then lies inside its own row, as it does on the map on its point.
constexpr TPoint kFigureShift{6, -6 + 32};
constexpr uint16_t kLookCodes[] = {gamedb::NpcOffset::Int18, gamedb::NpcOffset::Int22, gamedb::NpcOffset::Int26,
                                   gamedb::NpcOffset::Int30};
constexpr uint8_t kAllTriples = 255;
constexpr int32_t kDigitAdvance = 5, kDigitRow = 6;
constexpr int32_t kLastSlot = 10, kLastBedPartner = 6;

// These numbers index PanelElements and must follow the order of the constructor's table, which
// fills from entry 1. Swapping two names here without moving the table rows would draw the wrong
// pictures.
enum : int32_t { kHpWord = 1, kHpFill, kHpFrame, kSpWord, kSpFill, kSpFrame, kLvWord, kLvDigits };

// Where the 120-byte stored-partner record keeps what the panel shows.
constexpr size_t kRecId = 0, kRecHp = 13, kRecSp = 15, kRecHpGrowth = 19, kRecSpGrowth = 23, kRecLevel = 27,
                 kRecState = 36;

// Low byte first: the bytes 0x2C, 0x01 give 0x012C = 300.
int32_t U16(const std::array<uint8_t, 120>& r, size_t at) { return r[at] | r[at + 1] << 8; }
int32_t I16(const std::array<uint8_t, 120>& r, size_t at) { return static_cast<int16_t>(U16(r, at)); }

media::TQo_CachePicDB* Db() { return widgets::PictureDatabase(); }
int32_t Picture(const char* name) { return Db() ? Db()->GetPicIndex(name) : -1; }

// An all-zero record gives id 0, at which DrawPartner stops before a maximum of 0 could fault in
// DrawGauge.
TWy_MiniPetInfo::TShown FromStored(const std::array<uint8_t, 120>& r) {
  TWy_MiniPetInfo::TShown s;
  s.NpcId = static_cast<uint32_t>(U16(r, kRecId));
  s.Hp = U16(r, kRecHp);
  s.Sp = U16(r, kRecSp);
  s.Level = r[kRecLevel];
  s.State = r[kRecState];
  // The maxima follow from the level and the growth values.
  if (const gamedb::TGameTables* tables = Tables()) {
    const int32_t hpGrowth = I16(r, kRecHpGrowth), spGrowth = I16(r, kRecSpGrowth);
    s.MaxHp = tables->Calculator.FormulaValueA(s.Level, static_cast<uint16_t>(hpGrowth), 0, 0);
    s.MaxSp = tables->Calculator.FormulaValueB(s.Level, static_cast<uint16_t>(spGrowth), 0, 0);
  }
  return s;
}

}  // namespace

TWy_MiniPetInfo::TWy_MiniPetInfo(widgets::TQo_GrBasic* parent)
    : widgets::TQo_GrBasic(parent), Figure(std::make_unique<actors::THuman>(-2, widgets::PictureDatabase())) {
  Figure->Kind = 4;
  Figure->LookPattern.fill(4);
  const struct {
    const char* Name;
    int32_t X, Y;
  } elements[] = {{"Word_Hp_1", 0, 10},       {"Pet_Bmp_Hp", 14, 12},        {"Pet_Frame_Hp", 13, 11},
                  {"Word_Sp_1", 0, 18},       {"Pet_Bmp_Sp", 14, 20},        {"Pet_Frame_Sp", 13, 19},
                  {"Word_Lv_1", 0, 2},        {"Pet_Num_Lv_White_1", 17, 2}, {"Pet_Percent_Exp", -10, 29},
                  {"Pet_Frame_Exp", -31, 30}, {"Pet_Bmp_Exp", -30, 31}};
  // Entry 0 stays at its default with picture -1, so the table's first row lands on kHpWord = 1.
  for (size_t e = 0; e < std::size(elements); ++e)
    PanelElements[e + 1] = {Picture(elements[e].Name), elements[e].X, elements[e].Y};
  SetLevelDigits(0);
}

TWy_MiniPetInfo::~TWy_MiniPetInfo() = default;

void TWy_MiniPetInfo::SetLevelDigits(uint8_t colour) {
  if (colour > 1) return;
  PanelElements[kLvDigits].Picture = Picture(colour == 0 ? "Pet_Num_Lv_White_1" : "Pet_Num_Lv_Black_1");
}

void TWy_MiniPetInfo::FramePass(widgets::TQo_HInputDevice& device) {
  if (Visible == 0) return;
  widgets::TQo_GrBasic::FramePass(device);
  DrawPartner();
}

TWy_MiniPetInfo::TShown TWy_MiniPetInfo::Gather() const {
  TShown s;
  switch (SourceKind) {
    case 0: {
      TPlayer* p = Local();
      if (PartnerRow > kLastSlot) throw RangeFault("partner panel slot " + std::to_string(PartnerRow));
      const actors::TFollowNpc* f = p && PartnerRow >= 1 ? p->PartnerFollower(PartnerRow) : nullptr;
      if (!f) return s;
      s.NpcId = static_cast<uint32_t>(f->Id);
      s.Hp = f->Hp, s.Sp = f->Sp, s.MaxHp = f->MaxHp, s.MaxSp = f->MaxSp;
      s.Level = f->Level, s.State = f->Lives;
      return s;
    }
    case 2: {
      const TPlayer* p = Local();
      if (PartnerRow > kLastSlot) throw RangeFault("inn panel slot " + std::to_string(PartnerRow));
      return p ? FromStored(p->InnPartners[PartnerRow]) : s;
    }
    case 3: {
      if (PartnerRow > kLastSlot) throw RangeFault("bed panel slot " + std::to_string(PartnerRow));
      seams::HousingGoods& house = base::Service<seams::HousingGoods>();
      // The bed gives a partner number first, and the record is then fetched by that number, not
      // by the slot. A slot without a number returns the empty value, whose NpcId 0 draws nothing.
      const std::optional<uint8_t> number = house.BedPartnerNumber(PartnerRow);
      if (!number) return s;
      if (*number > kLastBedPartner) throw RangeFault("bed partner " + std::to_string(*number));
      const std::optional<std::array<uint8_t, 120>> record = house.BedPartnerRecord(*number);
      return record ? FromStored(*record) : s;
    }
    default:
      return s;  // no host picks another table
  }
}

void TWy_MiniPetInfo::DrawPartner() {
  if (!Figure || Visible == 0) return;
  try {
    // The lambda lets its early returns leave only the drawing, so an empty slot still reaches the
    // clear of lastFault_. The same fault is then logged again if it comes back after a good
    // frame.
    [this] {
      const TShown shown = Gather();
      if (shown.NpcId == 0) return;
      DrawFigure(shown);
      if (InfoOffset.X == 0 && InfoOffset.Y == 0) return;
      DrawInfo(shown);
    }();
    lastFault_.clear();
  } catch (const std::exception& e) {
    // Drawn every frame: one line while the same fault repeats.
    if (e.what() != lastFault_) platform::LogWarning(std::string("partner panel: ") + e.what());
    lastFault_ = e.what();
  }
}

void TWy_MiniPetInfo::DrawFigure(const TShown& shown) {
  const gamedb::TGameTables* tables = Tables();
  if (!tables) return;
  // Ids above 0xFFFF are turned away before the cast, which would otherwise pick another NPC:
  // 65537 would become 1.
  const uint16_t record = shown.NpcId <= 0xFFFF ? tables->Npc.IndexOf(static_cast<uint16_t>(shown.NpcId)) : 0;
  if (record == 0) return;
  const gamedb::TTableFile& rows = tables->Npc.Rows();
  const TPoint at = GetScreenPos();
  actors::THuman& figure = *Figure;
  figure.ScreenX = at.X + FigureOffset.X + kFigureShift.X;
  figure.ScreenY = at.Y + FigureOffset.Y + kFigureShift.Y;
  // These four calls rewrite the NPC's base look in the reused figure; the partner's own look must
  // come after them or it could be overwritten.
  for (uint8_t part = 1; part <= 4; ++part)
    actors::SeparatePatt(figure.LookPattern, rows.I32(record, kLookCodes[part - 1]), part, kAllTriples);
  if (const uint8_t kind = gamedb::PartnerIndexOf(static_cast<uint16_t>(shown.NpcId)); kind >= 1 && kind <= 9)
    if (const TPlayer* p = Local())
      actors::SeparatePetPatt(figure.LookPattern, static_cast<int32_t>(p->PetLookNo(kind)), kAllTriples, 1);
  const int32_t shape = rows.U16(record, gamedb::NpcOffset::Figure);
  actors::Trole_show* set = actors::SpriteWorld().SelectRoleShow(shape);
  // This return leaves only the figure out: DrawPartner still goes on to the level and the gauges.
  if (!set) return;
  actors::TDrawArgs args;
  args.Overlay = shown.State == 0 ? kGreyed : 0;
  figure.DrawSprite(set, shape, figure.FacedAction(0), args);
}

void TWy_MiniPetInfo::DrawInfo(const TShown& shown) {
  media::TQo_CachePicDB* db = Db();
  if (!db) return;
  const TPoint p = GetScreenPos();
  const TPoint o{p.X + InfoOffset.X, p.Y + InfoOffset.Y};
  const auto draw = [&](int32_t entry) {
    const TElement& e = PanelElements[static_cast<size_t>(entry)];
    if (e.Picture >= 0) db->Draw(e.Picture, o.X + e.X, o.Y + e.Y, 1, 0);
  };
  draw(kLvWord);
  const TElement& digits = PanelElements[kLvDigits];
  if (digits.Picture >= 0) {
    // The strip holds ten digits below each other, so one is a tenth of the height. The source row
    // steps by kDigitRow: digit 7 starts at y 42.
    const int32_t w = db->GetPicWidth(digits.Picture), h = db->GetPicHeight(digits.Picture) / 10;
    const std::string level = std::to_string(shown.Level);
    for (size_t k = 0; k < level.size(); ++k) {
      const int32_t d = level[k] - '0';
      db->DrawClipped(digits.Picture, o.X + digits.X + static_cast<int32_t>(k) * kDigitAdvance, o.Y + digits.Y,
                      {0, d * kDigitRow, w, d * kDigitRow + h}, 1, 0);
    }
  }
  draw(kHpWord);
  // The frame goes first so that the fill, one pixel further in, lies over it.
  draw(kHpFrame);
  DrawGauge(kHpFill, shown.Hp, shown.MaxHp, o);
  draw(kSpWord);
  draw(kSpFrame);
  DrawGauge(kSpFill, shown.Sp, shown.MaxSp, o);
}

// The share rounds up, the width down: 1 of 1000 still shows 1 %.
void TWy_MiniPetInfo::DrawGauge(int32_t fill, int32_t value, int32_t maximum, TPoint origin) {
  // This comes before the picture check, so a maximum of 0 faults even with no fill picture. In
  // DrawInfo an HP maximum of 0 thus also leaves out the SP part, while the level is already
  // drawn.
  if (maximum == 0) throw RangeFault("partner gauge of maximum 0");
  media::TQo_CachePicDB* db = Db();
  const TElement& e = PanelElements[static_cast<size_t>(fill)];
  if (!db || e.Picture < 0) return;
  // Whole-number arithmetic: 55 of 100 is 55 %, where 55 / 100 * 100 in
  // floating point rounds up to 56.
  const int64_t scaled = int64_t{value} * 100;
  int64_t ceiled = scaled / maximum;
  // Division cuts toward zero, so a remainder adds one only when both signs agree. For 1 of 3, 100
  // / 3 is 33 with remainder 1, which makes 34.
  if (scaled % maximum != 0 && (scaled < 0) == (maximum < 0)) ++ceiled;
  const auto share = static_cast<int32_t>(std::min<int64_t>(100, ceiled));
  // A picture 50 wide at 34 % gives 50 * 34 / 100 = 17. Negative shares count as 0 and draw
  // nothing; shares above 100 were held at 100 before.
  const int32_t w = db->GetPicWidth(e.Picture) * std::max(0, share) / 100;
  if (w > 0) db->DrawClipped(e.Picture, origin.X + e.X, origin.Y + e.Y, {0, 0, w, db->GetPicHeight(e.Picture)}, 1, 0);
}

}  // namespace player
