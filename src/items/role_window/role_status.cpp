// The role window's status half: worn items into the slots, the figure, the
// bars and numbers, the attributes with the free ability points, and the
// allocation of those points (8/1).
#include <algorithm>
#include <cmath>
#include <string>

#include "actors/dress/equip_layers.h"
#include "actors/dress/look_pattern.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/screen/draw_helpers.h"
#include "items/item_catalog.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/messages/player/player_state_messages.h"
#include "player/player.h"
#include "seams/fight_portrait.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/surface_scope.h"
#include "widgets/widget_state.h"

namespace items {
namespace {

constexpr uint8_t kPlayerKind = 1;
constexpr int32_t kPowerDivisor = 200, kPowerTipMaximum = 100;
constexpr int32_t kPortraitBorder = 3;  // the portrait frame's tiled border
// Digits lie in rows 0 to 9 of a strip, the percent sign in row 10 and the slash, where a strip
// has it, in row 11. DrawGlyph divides the height by 11 whatever the strip holds.
constexpr int32_t kGlyphRows = 11, kPercentRow = 10, kSlashRow = 11;
constexpr TColor kRankColour = 0x00FFFF, kBarTipFrame = 0x800000, kTipShade = 0xF98B3D, kFigureTagFrame = 0xFF0000;
// DrawBar and DrawBarTips both work from these three numbers, so a bar and the area that answers
// the pointer move together. Bar 2 starts at 297 + 14 * 2 = 325 below the window's top.
constexpr int32_t kBarX = 43, kBarY = 297, kBarStep = 14;

// Indexed directly by the merit level Attr67. PaintStatus lets only 1 to 9 through, so the empty
// entry 0 just keeps the index equal to the level.
constexpr const char* kRankTitles[] = {"", "新兵", "一等兵", "上等兵", "下士", "中士", "上士", "少尉", "中尉", "上尉"};
// kBarNames, kBarPictures and the texts of BarTipTexts share one index from 0 to 3; an entry moved
// in one must move in the others.
constexpr const char* kBarNames[] = {"生命力", "魔法力", "經驗值", "怒氣值"};
constexpr const char* kBarPictures[] = {"Main_Hp", "Main_Sp", "Main_Exp", "Main_Pow"};

// The player's partner behind a shown person (the person itself, or in a
// fight the partner of its id) when it is one of the expression partners.
const actors::TFollowNpc* ExpressionPartner(const actors::THuman& p) {
  // The range test comes before the cast in the next line: an id of 65537 would narrow to 1 and
  // could be taken for another partner.
  if (!IsPartnerKind(p.Kind) || p.Id <= 0 || p.Id > 0xFFFF) return nullptr;
  if (gamedb::PartnerIndexOf(static_cast<uint16_t>(p.Id)) == 0) return nullptr;
  if (const auto* f = dynamic_cast<const actors::TFollowNpc*>(&p)) return f;
  const player::TPlayer* me = LocalPlayer();
  if (!me) return nullptr;
  // Follower rows count from 1, and a row may hold no partner, so the pointer is tested before its
  // id is compared. The result belongs to the player and must not be kept past the partner's life.
  for (int32_t row = 1; row <= player::kPartnerRows; ++row)
    if (const actors::TFollowNpc* f = me->Followers[static_cast<size_t>(row)].get(); f && f->Id == p.Id) return f;
  return nullptr;
}

// One glyph row of a digit strip; false when the strip lacks it.
bool DrawGlyph(media::TQo_CachePicDB& db, int32_t strip, int32_t row, int32_t x, int32_t y) {
  // The row height is the strip's height over 11, rounded down. A strip 120 high gives 10, so row
  // 11 ends at 120 and is drawn; one 110 high also gives 10, row 11 would end at 120, past the
  // picture, and the answer is false.
  const int32_t w = db.GetPicWidth(strip), g = db.GetPicHeight(strip) / kGlyphRows;
  if (g <= 0 || (row + 1) * g > db.GetPicHeight(strip)) return false;
  db.DrawClipped(strip, x, y, {0, row * g, w, (row + 1) * g}, 1, 0);
  return true;
}

// The decimal digits of a value from x on a strip; answers the x after them.
int32_t DrawNumber(int32_t strip, int64_t value, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (strip == -1 || !db) return x;
  // Neighbouring glyphs overlap by 4 pixels: on a strip 12 wide the digits of 250 start at x, x +
  // 8 and x + 16, and x + 24 is returned. A minus sign takes a step but draws nothing. Without a
  // strip or database x comes back unchanged, so chained calls still work.
  const int32_t step = db->GetPicWidth(strip) - 4;
  for (char c : std::to_string(value)) {
    if (c >= '0' && c <= '9') DrawGlyph(*db, strip, c - '0', x, y);
    x += step;
  }
  return x;
}

// The slash of a strip; a strip without that row gets the text's.
int32_t DrawSlash(int32_t strip, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (strip == -1 || !db) return x;
  // The step after the slash is the same as after a digit, whichever way the slash was drawn, so
  // the number behind it lands in the same place.
  if (!DrawGlyph(*db, strip, kSlashRow, x, y)) media::TextWriter.TextOut(x, y, 0, kWhite, 0, 8, 12, "/", nullptr, 0, 0);
  return x + db->GetPicWidth(strip) - 4;
}

void DrawPercent(int32_t strip, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (strip != -1 && db) DrawGlyph(*db, strip, kPercentRow, x, y);
}

int32_t GlyphWidth(int32_t strip) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return strip == -1 || !db ? 0 : db->GetPicWidth(strip);
}

// The width is counted at 8 pixels per byte, not per character: a Big5 Chinese character has two
// bytes and so gets 16. The string must therefore already be Big5 when it arrives.
void DrawText(int32_t x, int32_t y, const std::string& big5, TColor colour, bool small = false) {
  if (small)
    media::TextWriter.TextOutSmall(x, y, 0, colour, 0, 8 * static_cast<int32_t>(big5.size()), 12, big5, nullptr, 0);
  else
    media::TextWriter.TextOut(x, y, 0, colour, 0, 8 * static_cast<int32_t>(big5.size()) + 8, 16, big5, nullptr, 0, 0);
}

void DrawBar(int32_t index, int32_t width, TPoint at) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const int32_t empty = db->GetPicIndex("Main_Empty"), bar = db->GetPicIndex(kBarPictures[index]);
  const int32_t y = kBarY + kBarStep * index;
  // The empty gauge goes down first and the filled part over it, one pixel in from its corner. The
  // fill is cropped to the width, not stretched, and a width of 0 leaves just the empty gauge.
  if (empty != -1) db->Draw(empty, at.X + kBarX, at.Y + y, 1, 0);
  if (bar != -1 && width > 0)
    db->DrawClipped(bar, at.X + kBarX + 1, at.Y + y + 1, {0, 0, width, db->GetPicHeight(bar)}, 1, 0);
}

int32_t BarWidthOf(int32_t index) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t bar = db ? db->GetPicIndex(kBarPictures[index]) : -1;
  return bar == -1 ? 0 : db->GetPicWidth(bar);
}

// A tip's box, shaded at the shared translucency and framed in a colour.
void DrawTipBox(const media::TDrawTarget& target, const TRect& box, TColor frameColour) {
  const uint8_t alpha = base::Service<seams::MainForm>().TranslucencyLevel();
  media::FillRectAlpha16(target.Width, target.Height, target.Pixels, target.Pitch, box.Left, box.Top,
                         box.Right - box.Left, box.Bottom - box.Top, media::ColorToARGB(alpha, kTipShade), false);
  // DrawFrameRect16 is given no pitch, so it can only work on rows that follow each other without
  // padding, two bytes to a pixel. On a surface with any other pitch the tip keeps its shade and
  // goes without a frame.
  if (target.Pitch == target.Width * 2) {
    TRect frame{box.Left, box.Top, box.Right - 1, box.Bottom - 1};
    media::DrawFrameRect16(target.Width, target.Height, target.Pixels, frame, frameColour, 1);
  }
}

// A tip box of the bars: 8 L + 7 by 17 at (x - 4 L - 1, y - 23), frame 0x800000.
void DrawBarTip(int32_t x, int32_t y, const std::string& text) {
  const media::TDrawTarget target = base::Service<seams::MainForm>().MainSurface();
  if (!target.Usable() || text.empty()) return;
  widgets::TSurfaceScope scope(target);
  // For a text of 8 bytes the box starts at x - 33 and is 71 wide, which centres it about the
  // pointer and puts it above.
  const int32_t bytes = static_cast<int32_t>(text.size());
  DrawTipBox(target, {x - 4 * bytes - 1, y - 23, x - 4 * bytes - 1 + 8 * bytes + 7, y - 23 + 17}, kBarTipFrame);
  media::TextWriter.TextOut(x - 4 * bytes + 2, y - 23, 0, kWhite, 0, 8 * bytes + 8, 16, text, nullptr, 0, 0);
}

struct TExpBar {
  int64_t Have = 0, Need = 0;
};

// Attr36 counts experience over all levels, so the total needed to reach the present level is
// taken off to get the progress within it. Without game tables both numbers are 0, which
// ExpPercent turns into 0 percent.
TExpBar ExperienceOf(const actors::THuman& p) {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!tables) return {};
  const int64_t base = tables->Calculator.TotalExpToLevel(p.Level, p.Rebirths);
  const int64_t need = tables->Calculator.ExpForLevel(static_cast<uint8_t>(p.Level + 1), p.Rebirths);
  return {int64_t{p.Attr36} - base, need};
}

// Experience is reckoned in 64 bits but the gauge takes 32. Clamping holds a huge value at the
// limit, where a plain cast could change its sign.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

// Kinds 4 and 24 are treated alike in the status half, with one exception: PaintStatus switches
// EnhanceButton on for 4 but not for 24.
bool IsPartnerKind(uint8_t kind) { return kind == 4 || kind == 24; }

// The part of a partner's attribute that comes from its class stats. Rows 1 to 5 are the attribute
// rows of DrawAttributes; another row, or an id that is no expression partner, gives 0.
uint8_t PartnerBonus(const player::TPlayer& player, uint16_t npcId, int32_t row) {
  const uint8_t kind = gamedb::PartnerIndexOf(npcId);
  if (kind == 0 || row < 1 || row > 5) return 0;
  const auto& stats = player.PartnerClassStats[kind];
  const auto stat = [&](int32_t k) { return int32_t{stats[static_cast<size_t>(k - 1)]}; };
  // Each row names one or two class stats counted from 1, with 0 for no second one. Row 1 adds
  // stats 7 and 10: 45 and 38 make 83, and the division by ten rounds down to a bonus of 8.
  static constexpr int32_t kStats[6][2] = {{0, 0}, {7, 10}, {9, 0}, {12, 0}, {11, 0}, {8, 0}};
  const int32_t sum = stat(kStats[row][0]) + (kStats[row][1] != 0 ? stat(kStats[row][1]) : 0);
  return static_cast<uint8_t>(sum / 10);
}

// Whole percent, rounded down, so 100 appears only when the need is met: 199 of 200 gives 99. The
// first test also keeps a need of 0 away from the division.
int32_t ExpPercent(int64_t have, int64_t need) {
  if (need <= 0 || have <= 0) return 0;
  if (have >= need) return 100;
  return static_cast<int32_t>(have * 100 / need);
}

// The form paints itself first and the status half is drawn over it. On the bag page, or with no
// person chosen, nothing of the status half is drawn.
void TQo_EquipForm2::Paint() {
  TWy_ItemGridForm::Paint();
  // Hidden on each paint and shown again only for the four ids below, so changing the person or
  // the page needs no code of its own to remove it.
  ExpressButton->Visible = 0;
  if (Person && Person->ShapeBodyKind == 0 && Page != kPageBag) {
    const int32_t id = Person->Id;
    if (id == 14108 || id == 17252 || id == 17274 || id == 17303) ExpressButton->Visible = 1;
  }
  if (Page == kPageBag || !Person) return;
  // The person picked in the fight just ended becomes the shown one.
  if (!LocalPlayerFights() && FightPersonIndex != 0) {
    // The index is cleared once used, so the switch happens a single time and the player can then
    // page on to someone else. While the fight lasts it is kept, since Show reads it too.
    SetPerson(FightPersonIndex);
    FightPersonIndex = 0;
  }
  // Person is tested again because SetPerson may just have changed it, and PaintStatus uses it
  // without a check.
  if (!Person) return;
  PaintStatus(GetScreenPos());
}

// The figure marks itself under the pointer as it is drawn, so the head
// follows the frame before. The body kind is the shape kind: an NPC body's
// head is its NPC record's, dressed by the record's three body codes (a
// special partner's first part by the player's own pattern of it); a
// player's is his portrait shape with his dyes. Only a partner without lives
// is drawn dark.
void TQo_EquipForm2::DrawPortrait(TPoint at) {
  if (!FigureCopy->UnderPointer) return;
  const actors::THuman& p = *Person;
  actors::TLookPattern looks;
  looks.fill(4);
  int32_t head = 0;
  bool isPlayer = false;
  if (p.BodyKind == 0) {
    const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
    // The id must fit the table's 16 bits before it is looked up. Row 0 means no record, and then
    // no head is drawn.
    const uint16_t row = tables && p.Id > 0 && p.Id <= 0xFFFF ? tables->Npc.IndexOf(p.Id) : 0;
    if (row == 0) return;
    const gamedb::TTableFile& rows = tables->Npc.Rows();
    constexpr uint16_t kBodyCodes[] = {gamedb::NpcOffset::Int22, gamedb::NpcOffset::Int26, gamedb::NpcOffset::Int30};
    for (uint8_t part = 1; part <= 3; ++part)
      actors::SeparatePatt(looks, rows.I32(row, kBodyCodes[part - 1]), part, 255);
    const player::TPlayer* me = LocalPlayer();
    if (const uint8_t special = gamedb::PartnerIndexOf(static_cast<uint16_t>(p.Id)); special != 0 && me)
      actors::SeparatePetPatt(looks, static_cast<int32_t>(me->PetLookNo(special)), 255, 1);
    head = rows.U16(row, gamedb::NpcOffset::Word98);
  } else if (p.BodyKind == 3 || p.BodyKind == 4) {
    // The two player body kinds have their own ranges of heads: with SecondLookNo 7, kind 3 gives
    // 4608 and kind 4 gives 5608.
    head = (p.BodyKind == 3 ? 4601 : 5601) + p.SecondLookNo;
    looks = p.LookPattern;
    isPlayer = true;
  } else {
    return;
  }
  seams::PortraitFrame& frame = base::Service<seams::PortraitFrame>();
  // The tiled border, for partners and players alike: the window's one frame.
  if (!frame.SetHead(head, kPortraitBorder, p.Name, looks, isPlayer)) return;
  // The head stands beside the window: at its right edge while the window's X is under 151,
  // otherwise at its left, moved out by the frame's own width. That width is read only after
  // SetHead has accepted the head.
  frame.SetPos({X < 151 ? at.X + W : at.X - frame.Width(), at.Y + 100});
  frame.DrawHead(IsPartnerKind(p.Kind) && p.Lives == 0);
}

// Draws the whole status half for Person, which must not be null. The widgets are brought up to
// date first (slots, PersonCopy, point buttons); then head, texts, figure, bars and attributes are
// drawn, and later drawing covers earlier.
void TQo_EquipForm2::PaintStatus(TPoint at) {
  actors::THuman& p = *Person;
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    static constexpr const char* kStrips[] = {"Num_MainInfo", "Num_MainInfo_Yellow", "Num_MainInfo_Red",
                                              "Num_MainInfo_2"};
    // kNormal, kYellow, kRed and kPending index this array, so the names must stay in step with
    // them. A picture that is not found leaves -1, which the number helpers take as nothing to
    // draw.
    for (size_t i = 0; i < strips_.size(); ++i) strips_[i] = db->GetPicIndex(kStrips[i]);
  }
  TNB_EquipImage& mechBody = *EquipSlots[19];
  // Slot 19 shows ExtraEquip[12], the mech body. When one is worn the slot is hidden, and the
  // position in the next line depends on that, so the order of the two lines matters.
  if (p.ExtraEquip[12].ItemId != 0) mechBody.Visible = 0;
  mechBody.SetPos(mechBody.Visible ? 87 : 117, 126);
  LoadEquipSlots();
  CopyPersonValues();
  UpdatePointButtons();
  DrawPortrait(at);
  // Level and merit as the status bar draws them, name and element.
  seams::Hud& hud = base::Service<seams::Hud>();
  hud.DrawLevel(p.Level, at.X + 52, at.Y + 52);
  hud.DrawMeritIcon(p.Attr67, at.X + 175, at.Y + 49, p.Attr69);
  DrawText(at.X + 31, at.Y + 80, p.Name, kWhite);
  ElementIcon->SetElement(p.Attr24, -1, -1, -1, -1, {}, 2, 0);
  const bool partner = IsPartnerKind(p.Kind);
  media::TQo_CachePicDB* pictures = widgets::PictureDatabase();
  // Friendliness exists only for an expression partner; anyone else gets dashes. DrawLoveDetail
  // uses the same spot as its pointer area.
  if (const actors::TFollowNpc* mate = ExpressionPartner(p); mate && pictures)
    gamedb::TDrawHelpers(*pictures).DrawMainInfoNumber2(mate->Friendliness, at.X + 174, at.Y + 344);
  else
    DrawText(at.X + 174, at.Y + 342, "--", kWhite);
  if (!partner) {
    DrawText(at.X + 43, at.Y + 354, "----", kWhite);
  } else {
    if (pictures) gamedb::TDrawHelpers(*pictures).DrawLifeIcons(p.Lives, at.X + 44, at.Y + 356);
    if (p.Lives == 0) DrawText(at.X + 57, at.Y + 114, base::Big5Text("陣亡"), kWhite);
  }
  // The rank title of the merit level.
  if (p.Attr67 >= 1 && p.Attr67 <= 9) {
    const std::string title = base::Big5Text(kRankTitles[p.Attr67]);
    // The length is in Big5 bytes. A title of two characters has 4 and is written at normal size;
    // one of three, such as 一等兵, has 6 and needs the small writer to fit.
    if (title.size() < 5)
      DrawText(at.X + 121, at.Y + 52, title, kRankColour);
    else
      DrawText(at.X + 120, at.Y + 53, title, kRankColour, true);
  }
  RideButtons[1]->Visible = RideButtons[2]->Visible = 0;
  // The figure: a copy of the person in the window's standing rows.
  FigureCopy->Assign(p);
  // A mech body of layer style 1 stands the figure further right.
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  const bool styleOne = tables && tables->Item.EquipByte418Of(p.ExtraEquip[12].ItemId) == 1;
  FigureCopy->ScreenX = at.X + (styleOne ? 114 : 103);
  FigureCopy->ScreenY = at.Y + 205;
  FigureCopy->SetAction(12);
  actors::TDrawArgs figure;
  figure.Alpha = partner && p.Lives == 0 ? 0 : 255;
  FigureCopy->DrawFigure(figure);
  const bool partnersExist = [] {
    const player::TPlayer* player = LocalPlayer();
    return player && player->PartnerCount > 0;
  }();
  PrevButton->Visible = NextButton->Visible = partnersExist ? 1 : 0;
  DrawBars(at);
  DrawAttributes(at);
  // Empty special slots are marked.
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // Special items 7 to 11 sit in widgets 14 to 18. For k = 7 the widget is at (18, 256) and the
  // mark at (17, 255), one pixel out on both axes so that it surrounds the slot.
  for (int32_t k = 7; k <= 11; ++k) {
    const TNB_EquipImage& slot = *EquipSlots[static_cast<size_t>(k + 7)];
    if (p.ExtraEquip[static_cast<size_t>(k)].ItemId == 0 && EmptySpecialPicture != -1 && db)
      db->Draw(EmptySpecialPicture, at.X + slot.X - 1, at.Y + slot.Y - 1, 1, 0);
  }
  if (p.Kind == kPlayerKind || p.Kind == 4) EnhanceButton->Visible = 1;
}

void TQo_EquipForm2::DrawBars(TPoint at) {
  const actors::THuman& p = *Person;
  const TExpBar exp = ExperienceOf(p);
  // A person with no SP maximum gets the HP proportion in the second bar. The numbers beside it
  // still print Sp and MaxSp as they are.
  const int32_t spMax = p.MaxSp == 0 ? p.MaxHp : p.MaxSp, sp = p.MaxSp == 0 ? p.Hp : p.Sp;
  DrawBar(0, widgets::GaugeBarWidth(BarWidthOf(0), p.Hp, p.MaxHp), at);
  DrawBar(1, widgets::GaugeBarWidth(BarWidthOf(1), sp, spMax), at);
  DrawBar(2, widgets::GaugeBarWidth(BarWidthOf(2), Clamp32(exp.Have), Clamp32(exp.Need)), at);
  DrawBar(3, widgets::GaugeBarWidth(BarWidthOf(3), p.Attr66, kPowerDivisor), at);
  const int32_t digits = strips_[kNormal];
  // Each call returns where the next glyph belongs, so value, slash and maximum join up however
  // many digits they have.
  int32_t x = DrawNumber(digits, p.Hp, at.X + 124, at.Y + 296);
  x = DrawSlash(digits, x, at.Y + 296);
  DrawNumber(digits, p.MaxHp, x, at.Y + 296);
  x = DrawNumber(digits, p.Sp, at.X + 124, at.Y + 311);
  x = DrawSlash(digits, x, at.Y + 311);
  DrawNumber(digits, p.MaxSp, x, at.Y + 311);
  x = DrawNumber(digits, ExpPercent(exp.Have, exp.Need), at.X + 124, at.Y + 324);
  DrawPercent(digits, x + 2, at.Y + 324);
  // The free points are the local player's, even while a partner is shown.
  if (const player::TPlayer* player = LocalPlayer()) DrawNumber(digits, player->Attr38, at.X + 165, at.Y + 359);
}

void TQo_EquipForm2::DrawAttributes(TPoint at) {
  const actors::THuman& p = *Person;
  const bool player = !IsPartnerKind(p.Kind);
  const player::TPlayer* local = LocalPlayer();
  // Attr38 falls to 0 once the last free point is placed, but PointsPending[6] still holds the
  // starting amount. Testing both keeps the pending numbers on show until the allocation is
  // confirmed or cancelled.
  const bool allocating = player && local && (local->Attr38 > 0 || PointsPending[6] != 0);
  const int32_t glyph = GlyphWidth(strips_[kPending]);
  for (int32_t n = 1; n <= 5; ++n) {
    const int32_t y = at.Y + 374 + 14 * (n - 1);
    const uint8_t bonus = local && !player ? PartnerBonus(*local, static_cast<uint16_t>(p.Id), n) : 0;
    // A partner's bonus is already inside the attribute, so it is taken off here and shown apart:
    // 58 with a bonus of 8 reads 50 + 8. For the player the bonus is 0.
    DrawNumber(strips_[kNormal], p.GetAttr(kAbilityCodes[static_cast<size_t>(n)]) - bonus, at.X + 116, y);
    if (bonus > 0) {
      DrawText(at.X + 150, y - 2, "+", kWhite);
      DrawNumber(strips_[kNormal], bonus, at.X + 160, y);
    }
    int32_t derived = p.GetAttr(static_cast<uint8_t>(40 + n));
    int32_t strip = strips_[kNormal];
    if (p.Attr102 != 0 && (n == 2 || n == 5)) {
      // While Attr102 is set the second value is raised by half and the fifth lowered by half, not
      // below 0. In the default rounding mode nearbyint takes ties to the even number: 5 has the
      // half 2 and becomes 7 or 3, while 7 has the half 4 and becomes 11 or 3. This changes only
      // what is shown.
      const int32_t half = static_cast<int32_t>(std::nearbyint(derived / 2.0));
      derived = n == 2 ? derived + half : std::max(0, derived - half);
      strip = strips_[n == 2 ? kYellow : kRed];
    }
    DrawNumber(strip, derived, at.X + 48, y);
    if (!allocating) continue;
    const uint16_t pending = PointsPending[static_cast<size_t>(n)];
    const int32_t digits = static_cast<int32_t>(std::to_string(pending).size());
    // Keeps the number near the middle of a field three glyphs wide. With a glyph of 12, one digit
    // starts at 170, two at 164 and three at 158.
    const int32_t from = digits == 1 ? 158 + glyph : digits == 2 ? 158 + glyph / 2 : 158;
    DrawNumber(strips_[kPending], pending, at.X + from, y);
  }
}

std::array<std::string, 4> BarTipTexts(const actors::THuman& p) {
  const TExpBar exp = ExperienceOf(p);
  return {"HP: " + std::to_string(p.Hp) + "/" + std::to_string(p.MaxHp),
          "SP: " + std::to_string(p.Sp) + "/" + std::to_string(p.MaxSp),
          "Exp: " + std::to_string(exp.Have) + "/" + std::to_string(exp.Need),
          "Pow: " + std::to_string(p.Attr66) + "/" + std::to_string(kPowerTipMaximum)};
}

// Tests two areas for each bar, the gauge itself (78 by 7) and the name to its left (20 by 9).
// They do not overlap, so at most one tip appears: values over the gauge, the name over the label.
void TQo_EquipForm2::DrawBarTips(TPoint at, int32_t mouseX, int32_t mouseY) {
  if (!Person) return;
  const std::array<std::string, 4> texts = BarTipTexts(*Person);
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t top = at.Y + kBarY + kBarStep * i;
    if (mouseX >= at.X + kBarX && mouseX < at.X + kBarX + 78 && mouseY >= top && mouseY < top + 7)
      DrawBarTip(mouseX, mouseY, texts[i]);
    const int32_t nameTop = at.Y + kBarY + kBarStep * i;
    if (mouseX >= at.X + 21 && mouseX < at.X + 41 && mouseY >= nameTop && mouseY < nameTop + 9)
      DrawBarTip(mouseX, mouseY, base::Big5Text(kBarNames[i]));
  }
}

// Shows the six class stats of the partner on view while the pointer is over its friendliness
// number. The local player and persons who are no expression partner have no such panel.
void TQo_EquipForm2::DrawLoveDetail(TPoint at, int32_t mouseX, int32_t mouseY) {
  const player::TPlayer* me = LocalPlayer();
  if (!Person || !me || Person == me || gamedb::PartnerIndexOf(static_cast<uint16_t>(Person->Id)) == 0) return;
  if (mouseX < at.X + 138 || mouseX >= at.X + 138 + 56 || mouseY < at.Y + 342 || mouseY >= at.Y + 342 + 13) return;
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    for (const auto& [name, y] : {std::pair{"Form_LoveDetail", 281}, std::pair{"Form_LoveDetail_2", 361}})
      if (const int32_t pic = db->GetPicIndex(name); pic >= 0) db->Draw(pic, at.X + 168, at.Y + y, 1, 0);
  }
  seams::Hud& hud = base::Service<seams::Hud>();
  int32_t y = at.Y + 281;
  for (uint8_t k = 1; k <= 6; ++k) {
    const int32_t v = me->PartnerClassStat(static_cast<uint32_t>(Person->Id), k);
    hud.DrawGauge(100, v, at.X + 235, y + 7);
    media::TextWriter.TextOut(at.X + 335, y + 5, 0, kWhite, 0, 60, 12, std::to_string(v), nullptr, 0, 0);
    // The larger step after the fourth row crosses into the second picture, which begins at 361.
    // The rows start at 281, 299, 317, 335, 365 and 383.
    y += k == 4 ? 30 : 18;
  }
}

// Relies on UnderPointer, which the figure sets while it is drawn, so the tag belongs to the last
// painted figure.
void TQo_EquipForm2::DrawFigureTag(int32_t mouseX, int32_t mouseY) {
  if (!Person || !FigureCopy->UnderPointer) return;
  const media::TDrawTarget target = base::Service<seams::MainForm>().MainSurface();
  if (!target.Usable()) return;
  const bool player = Person == LocalPlayer();
  const std::string text = player ? base::Big5Text("角色資訊") : Person->Name;
  // The player's fixed caption is four Big5 characters, or 8 bytes, which gives a width of 71. A
  // partner's name of 6 bytes gives 55.
  const int32_t width = 8 * static_cast<int32_t>(player ? 8 : text.size()) + 7;
  TRect box{mouseX, mouseY - 23, mouseX + width, mouseY};
  const auto shift = [&box](int32_t dx, int32_t dy) {
    box.Left += dx, box.Right += dx, box.Top += dy, box.Bottom += dy;
  };
  // The right edge is corrected before the left, so a box too wide for both limits ends at the
  // left one. Both moves keep the size.
  if (box.Right > 798) shift(798 - box.Right, 0);
  if (box.Left < 2) shift(2 - box.Left, 0);
  // Near the top the box drops below the pointer: at a mouse Y of 10 its top would be -13 and
  // becomes 37.
  if (box.Top < 0) shift(0, 50);
  widgets::TSurfaceScope scope(target);
  DrawTipBox(target, box, kFigureTagFrame);
  // The text stays at the pointer even where the box moved.
  media::TextWriter.TextOut(mouseX + 2, mouseY - 19, 0, kWhite, 0, width, 16, text, nullptr, 0, 0);
}

// Main items 1 to 6 go to widgets 1 to 6 and extra items 1 to 12 to widgets 8 to 19. Widgets 0 and
// 7 are left out. An empty slot is made undraggable, so no drag can start from it.
void TQo_EquipForm2::LoadEquipSlots() {
  const actors::THuman& p = *Person;
  auto load = [](TNB_EquipImage& slot, const actors::TEquip& e) {
    slot.LoadFromEquip(e);
    slot.Draggable = e.ItemId != 0 ? 1 : 0;
  };
  for (int32_t i = 1; i <= 6; ++i) load(*EquipSlots[static_cast<size_t>(i)], p.MainEquip[static_cast<size_t>(i)]);
  for (int32_t i = 1; i <= 12; ++i) load(*EquipSlots[static_cast<size_t>(7 + i)], p.ExtraEquip[static_cast<size_t>(i)]);
}

// The copy drawn as the body keeps up with the shown person's wear and
// values; what the person was chosen with stays otherwise.
void TQo_EquipForm2::CopyPersonValues() {
  const actors::THuman& p = *Person;
  actors::THuman& c = *PersonCopy;
  for (size_t s = 1; s <= 6; ++s) {
    const actors::TEquip& from = p.MainEquip[s];
    actors::TEquip& to = c.MainEquip[s];
    // Only these four fields of an item are carried over; the copy's other item fields keep what
    // they had.
    to.ItemId = from.ItemId;
    to.ExtWordC = from.ExtWordC;
    to.PicIndex = from.PicIndex;
    to.Wear = from.Wear;
  }
  c.LookPattern = p.LookPattern;
  c.Level = p.Level;
  c.Hp = p.Hp;
  c.Sp = p.Sp;
  c.Stat27 = p.Stat27, c.Stat28 = p.Stat28, c.Stat29 = p.Stat29, c.Stat30 = p.Stat30, c.Stat33 = p.Stat33;
  c.MaxHp = p.MaxHp;
  c.MaxSp = p.MaxSp;
}

// Runs on each status paint and derives the buttons from the points: plus while free points
// remain, minus where something is pending. A partner or the bag page gets none, because only the
// player's own points can be placed.
void TQo_EquipForm2::UpdatePointButtons() {
  const bool partner = Person && IsPartnerKind(Person->Kind);
  if (partner || Page == kPageBag) {
    ShowPointButtons(false);
    RideButtons[1]->Visible = RideButtons[2]->Visible = 0;
    return;
  }
  const player::TPlayer* local = LocalPlayer();
  const bool freePoints = local && local->Attr38 > 0;
  // Plus button 1 can speak for all five because they are switched on and off together. Showing
  // them here is also what gets the work past the early return below.
  if (freePoints && !PlusButtons[1]->Visible) {
    for (int32_t n = 1; n <= 5; ++n) PlusButtons[static_cast<size_t>(n)]->Visible = 1;
  }
  bool anyShown = false;
  for (int32_t n = 1; n <= 5; ++n)
    anyShown =
        anyShown || PlusButtons[static_cast<size_t>(n)]->Visible || MinusButtons[static_cast<size_t>(n)]->Visible;
  if (!anyShown) return;
  for (int32_t n = 1; n <= 5; ++n) {
    PlusButtons[static_cast<size_t>(n)]->Visible = freePoints ? 1 : 0;
    MinusButtons[static_cast<size_t>(n)]->Visible = PointsPending[static_cast<size_t>(n)] != 0 ? 1 : 0;
  }
}

// PointsPending[1] to [5] hold the points placed on each attribute, and [6] the free points at the
// start; 0 there means no allocation is open. AddPoint and RemovePoint move points one at a time,
// so Attr38 plus the five equals [6]: 10 free with 3 placed leaves 7.
void TQo_EquipForm2::StartAllocation() {
  player::TPlayer* local = LocalPlayer();
  for (int32_t n = 1; n <= 5; ++n) PointsPending[static_cast<size_t>(n)] = 0;
  PointsPending[6] = local ? local->Attr38 : 0;
}

void TQo_EquipForm2::AddPoint(int32_t n) {
  if (n < 1 || n > 5) return;
  if (LocalPlayerFights()) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("戰鬥中不得調整能力點數"), 2000);
    return;
  }
  player::TPlayer* local = LocalPlayer();
  if (!local || local->Attr38 == 0) return;
  // The first point opens the allocation. This must come before Attr38 is lowered, or [6] would
  // remember one point too few and a cancel would lose it.
  if (PointsPending[6] == 0) {
    StartAllocation();
    OkButton->Visible = CancelButton->Visible = 1;
  }
  --local->Attr38;
  ++PointsPending[static_cast<size_t>(n)];
  OkButton->Visible = CancelButton->Visible = 1;
}

void TQo_EquipForm2::RemovePoint(int32_t n) {
  if (n < 1 || n > 5) return;
  if (LocalPlayerFights()) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("戰鬥中不得調整能力點數"), 2000);
    return;
  }
  player::TPlayer* local = LocalPlayer();
  if (!local) return;
  // With no allocation open this clears the five counts, so nothing can be taken back below what
  // was placed.
  if (PointsPending[6] == 0) StartAllocation();
  if (PointsPending[static_cast<size_t>(n)] > 0) {
    ++local->Attr38;
    --PointsPending[static_cast<size_t>(n)];
  }
  // Every point is back where it started, so there is nothing left to confirm or cancel.
  if (local->Attr38 == PointsPending[6]) OkButton->Visible = CancelButton->Visible = 0;
}

void TQo_EquipForm2::CancelPoints() {
  player::TPlayer* local = LocalPlayer();
  // The saved amount is put back whole instead of adding the five counts up. With [6] at 0 nothing
  // was begun and Attr38 stays untouched.
  if (PointsPending[6] != 0 && local) local->Attr38 = PointsPending[6];
  for (int32_t n = 1; n <= 5; ++n) PointsPending[static_cast<size_t>(n)] = 0;
  OkButton->Visible = CancelButton->Visible = 0;
  CloseButton->Visible = 1;
  PointsPending[6] = 0;
}

// Sends one record for each attribute that received points and forgets the allocation. Attr38
// keeps its lowered value, since the points are now spent.
void TQo_EquipForm2::ConfirmPoints() {
  OkButton->Visible = CancelButton->Visible = 0;
  CloseButton->Visible = 1;
  // The fight test must come before PointsPending[6] is cleared, because CancelPoints needs that
  // number to give the points back.
  if (LocalPlayerFights()) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("戰鬥中不得調整能力點數"), 2000);
    CancelPoints();
    return;
  }
  PointsPending[6] = 0;
  net::AbilityPoints points;
  for (int32_t n = 1; n <= 5; ++n)
    if (PointsPending[static_cast<size_t>(n)] != 0)
      points.Records.push_back({kAbilityCodes[static_cast<size_t>(n)], PointsPending[static_cast<size_t>(n)]});
  net::SendAbilityPoints(points);
  for (int32_t n = 1; n <= 5; ++n) PointsPending[static_cast<size_t>(n)] = 0;
  ShowPointButtons(false);
}

// Forgets the allocation without giving points back to Attr38, unlike CancelPoints. An open
// allocation has to be cancelled before this is called.
void TQo_EquipForm2::ClearPoints() {
  PointsPending = {};
  OkButton->Visible = CancelButton->Visible = 0;
}

void TQo_EquipForm2::ShowPointButtons(bool visible) {
  for (int32_t n = 1; n <= 5; ++n) {
    PlusButtons[static_cast<size_t>(n)]->Visible = visible ? 1 : 0;
    MinusButtons[static_cast<size_t>(n)]->Visible = visible ? 1 : 0;
  }
}

}  // namespace items
