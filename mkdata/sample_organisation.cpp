/*
 * Draws the organisation windows' pictures in memory and builds the table rows of the army kinds
 * shown among them. Small helpers each paint one sort of picture on a Canvas; OrganisationPictures
 * gathers the results under bare names and turns them into bitmap archive members at the end.
 * Nothing is written to disk here: both public functions hand their result to the caller. The army
 * kinds tie the two together, since both take names from one array and count NPC numbers from one
 * base, so icon and row agree.
 */
#include "sample_organisation.h"

#include <string>
#include <utility>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/emblems/ensign.h"
#include "sample_canvas.h"
#include "testkit/bmp_writer.h"

namespace mkdata {
namespace {

const Rgb kFrame{70, 60, 110}, kSampleOrganisationDark{28, 24, 50}, kSampleOrganisationLight{170, 160, 220},
    kSampleOrganisationWhite{250, 250, 250}, kSampleOrganisationInk{20, 20, 28};
const Rgb kSampleOrganisationGold{240, 200, 70}, kField{40, 36, 72};

Canvas Frame(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kFrame, kSampleOrganisationDark);
  c.Bevel(0, 0, w, h, kSampleOrganisationLight, kSampleOrganisationInk);
  // The second bevel sits 2 px inside the first, so it loses 4 px in width and in height.
  c.Bevel(2, 2, w - 4, h - 4, kSampleOrganisationLight, kSampleOrganisationInk);
  // A null title leaves the frame bare, as DonateForm wants it.
  if (title) c.TextCentred(0, 8, w, title, 16, kSampleOrganisationGold, true);
  return c;
}

// Paints on a canvas that already exists, so one form can carry many wells; Sunken is the same
// well filling a canvas of its own.
void SampleOrganisationWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kField);
  // The edge colours come in the opposite order to Frame's, which makes the box look sunken
  // instead of raised.
  c.Bevel(x, y, w, h, kSampleOrganisationInk, kSampleOrganisationLight);
}

Canvas Sunken(int32_t w, int32_t h) {
  Canvas c(w, h);
  SampleOrganisationWell(c, 0, 0, w, h);
  return c;
}

// Three looks stacked: normal, hover, pressed.
Canvas SampleOrganisationButton(int32_t w, int32_t h, const char* caption, Rgb back) {
  // A 45 x 25 button gives a 45 x 75 picture; look n starts at y = n * h.
  Canvas c(w, 3 * h);
  for (int32_t look = 0; look < 3; ++look) {
    const Rgb face = look == 1   ? Mix(back, kSampleOrganisationWhite, 1, 3)
                     : look == 2 ? Mix(back, kSampleOrganisationInk, 1, 3)
                                 : back;
    c.Fill(0, look * h, w, h, face);
    // The edges are mixed from this look's own face, so the border lightens and darkens with it.
    c.Bevel(0, look * h, w, h, Mix(face, kSampleOrganisationWhite, 1, 2), Mix(face, kSampleOrganisationInk, 1, 2));
    // 12 is the text size: with h = 25 the caption starts 6 px below the look's top, with h = 20
    // it starts 4 px below.
    if (caption) c.TextCentred(0, look * h + (h - 12) / 2, w, caption, 12, kSampleOrganisationWhite);
  }
  return c;
}

Canvas Label(int32_t w, int32_t h, const char* text, Rgb colour) {
  Canvas c(w, h);
  c.TextCentred(0, (h - 12) / 2, w, text, 12, colour, true);
  return c;
}

// Kinds count from 1 while the names count from 0, hence k - 1 wherever a name is taken. Kind 1 is
// NPC 14048 and kind 11 is NPC 14058.
constexpr int32_t kArmyKinds = 11;
// Army kind k is NPC kFirstWeaponNpc + k.
constexpr uint16_t kFirstWeaponNpc = 14047;
// Too many names fail to compile, but too few leave null pointers at the end, so the count and the
// names must change together.
constexpr const char* kArmyKindNames[kArmyKinds] = {"步兵", "弓兵", "騎兵", "法師", "投石車", "衝車",
                                                    "雲梯", "弩車", "箭塔", "戰船", "火砲"};

Canvas Badge(int32_t side, Rgb colour, const char* mark) {
  Canvas c(side, side);
  // The darker disc goes first and the face covers its middle: side 24 gives radii 11 and 9, which
  // leaves a rim 2 px wide.
  c.Disc(side / 2, side / 2, side / 2 - 1, Mix(colour, kSampleOrganisationInk, 1, 3));
  c.Disc(side / 2, side / 2, side / 2 - 3, colour);
  if (mark) c.TextCentred(0, (side - 12) / 2, side, mark, 12, kSampleOrganisationInk);
  return c;
}

// Moves the 5, 6 and 5 bit channels to the top of a byte each and leaves the low bits zero, so
// 0xFFFF becomes 248, 252, 248 and not full white. Red needs no mask because a 16-bit value
// shifted by 11 is at most 31.
Rgb FromRgb565(uint16_t v) {
  return {static_cast<uint8_t>((v >> 11) << 3), static_cast<uint8_t>(((v >> 5) & 0x3F) << 2),
          static_cast<uint8_t>((v & 0x1F) << 3)};
}

// Two rows of eight emblem colours; the blank colour shows the field.
Canvas EmblemPalette() {
  Canvas c(120, 30);
  c.Fill(0, 0, 120, 30, kField);
  for (uint8_t colour = 0; colour < 16; ++colour) {
    // Each cell is 15 px with a 9 px swatch set 4 px in, so eight columns and two rows fill 120 x
    // 30. Colour 10 falls in column 2, row 1, at x = 34, y = 19.
    const int32_t x = (colour % 8) * 15 + 4, y = (colour / 8) * 15 + 4;
    // Zero counts as the blank colour. It gets a lightened field colour, so its cell can still be
    // told from the ground around it.
    const uint16_t rgb = media::EnsignPaletteColor(colour);
    c.Fill(x, y, 9, 9, rgb != 0 ? FromRgb565(rgb) : Mix(kField, kSampleOrganisationWhite, 1, 4));
  }
  return c;
}

Canvas DonateForm() {
  Canvas c = Frame(422, 325, nullptr);
  for (int32_t row = 0; row < 10; ++row)
    for (int32_t column = 0; column < 5; ++column) SampleOrganisationWell(c, 223 + 36 * column, 60 + 36 * row, 36, 36);
  return c;
}

}  // namespace

// Names are collected without an extension, and nothing checks for duplicates: a name added twice
// would give two members.
std::vector<testkit::ArchiveMember> OrganisationPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb tab{90, 80, 150}, action{110, 90, 60}, tool{70, 100, 130};
  // The member list: its frame, state buttons and presence marks are the
  // friends list's.
  add("Btn_ArmyList1", SampleOrganisationButton(45, 25, "讓位", {120, 90, 40}));
  add("Btn_ArmyList2", SampleOrganisationButton(45, 25, "任命", {60, 110, 70}));
  add("Btn_ArmyList2_", SampleOrganisationButton(45, 25, "免職", {130, 60, 60}));
  add("Btn_ArmyList3", SampleOrganisationButton(45, 25, "刪除", {130, 60, 60}));
  add("Btn_ArmyList4", SampleOrganisationButton(45, 25, "指揮", {70, 90, 130}));
  add("form_Donate", DonateForm());
  add("panel8", Sunken(50, 50));
  add("panel9", Sunken(50, 50));
  add("panel16", Sunken(60, 20));
  add("Icon_PreviewFrame", Sunken(34, 34));
  add("icon_Army", Label(60, 20, "組織", kSampleOrganisationGold));
  add("icon_Resource", Label(60, 20, "資源", kSampleOrganisationGold));
  add("icon_weaponry", Label(60, 20, "兵器", kSampleOrganisationGold));
  add("icon_livelihood", Label(60, 20, "生活", kSampleOrganisationGold));
  add("icon_armyWareHouse", Label(80, 20, "組織倉庫", kSampleOrganisationWhite));
  add("icon_ItemGrids", Label(80, 20, "身上物品", kSampleOrganisationWhite));
  add("icon_withDraw", Label(80, 20, "取出兵器", kSampleOrganisationWhite));
  static constexpr const char* kResources[] = {"金", "糧", "礦", "木", "布", "六", "七"};
  static constexpr Rgb kResourceColours[] = {{240, 200, 70},  {200, 170, 90},  {150, 150, 170}, {140, 100, 60},
                                             {200, 200, 230}, {120, 180, 120}, {180, 120, 180}};
  // The captions and colours are parallel arrays of seven, and the bound is written out, so an
  // eighth resource needs all three changed. Index 0 becomes "icon_Resource1".
  for (int32_t r = 0; r < 7; ++r)
    add("icon_Resource" + std::to_string(r + 1), Badge(24, kResourceColours[r], kResources[r]));
  // The seven icons look alike and differ only in name, for example "icon_36964s".
  for (const int32_t weapon : {36964, 36967, 36966, 36961, 36960, 36963, 36962})
    add("icon_" + std::to_string(weapon) + "s", Badge(28, {160, 130, 110}, "兵"));
  // The organisation window's tabs, main buttons, weapon buttons and others.
  static constexpr std::pair<const char*, const char*> kTabs[] = {
      {"btn_Resource", "資源"}, {"btn_weaponry", "兵器"}, {"btn_ensign", "徽章"}};
  for (const auto& [name, caption] : kTabs) add(name, SampleOrganisationButton(55, 30, caption, tab));
  static constexpr const char* kMain[] = {"郵件", "成員", "離開", "規章", "同盟", "解散"};
  for (int32_t t = 0; t < 6; ++t)
    add("Btn_ArmyMain" + std::to_string(t + 1), SampleOrganisationButton(70, 25, kMain[t], action));
  // The bound is written out, so a change of kArmyKinds does not reach these buttons.
  for (int32_t t = 1; t <= 11; ++t)
    add("Btn_weapon" + std::to_string(t), SampleOrganisationButton(70, 25, "兵種", action));
  add("btn_Donate", SampleOrganisationButton(70, 25, "捐獻", action));
  add("btn_weaponBank", SampleOrganisationButton(70, 25, "兵器庫", action));
  // The livelihood rows.
  for (int32_t t = 1; t <= 8; ++t) add("icon_task" + std::to_string(t), Badge(20, {110, 170, 120}, nullptr));
  add("icon_rail1", Sunken(86, 14));
  Canvas captions(60, 50);
  // Only the area from y = 34 down is drawn; the part above it stays empty.
  captions.Text(0, 34, "EXP", 12, kSampleOrganisationGold);
  add("icon_HP_SP_EXP", std::move(captions));
  // The command window.
  add("Btn_cmd1", SampleOrganisationButton(70, 25, "任務長", {150, 110, 50}));
  add("Btn_cmd1_", SampleOrganisationButton(70, 25, "未指派", action));
  // The joined caption is a temporary, but it lives until the end of the whole add call, so its
  // c_str() stays valid while the button is drawn.
  for (int32_t k = 1; k <= 4; ++k)
    add("btn_ArmyType" + std::to_string(k),
        SampleOrganisationButton(70, 25, ("兵種" + std::to_string(k)).c_str(), tab));
  add("icon_ArmyCmd1", Badge(24, kSampleOrganisationGold, "任"));
  add("icon_ArmyCmd2", Badge(24, {120, 160, 230}, "兵"));
  // The weapon information's army kinds: the picture of each kind's NPC.
  for (int32_t k = 1; k <= kArmyKinds; ++k) {
    // Red rises and blue falls by 8 per kind: kind 1 is 158, 120, 192 and kind 11 is 238, 120,
    // 112. Red would pass 255 from kind 14 on.
    const Rgb colour{static_cast<uint8_t>(150 + 8 * k), 120, static_cast<uint8_t>(200 - 8 * k)};
    // The number in the name is the NPC's id from WeaponNpcRows, so both must keep the same base.
    add("icon_" + std::to_string(kFirstWeaponNpc + k), Badge(64, colour, kArmyKindNames[k - 1]));
  }
  // The emblem page.
  add("icon_mixpaints_1", EmblemPalette());
  // The load, save and upload buttons are 44 x 20, the tools 29 x 25.
  static constexpr std::pair<const char*, const char*> kFiles[] = {
      {"icon_loadFile", "載"}, {"icon_SaveFile", "存"}, {"icon_UpLoad", "傳"}};
  for (const auto& [name, caption] : kFiles) add(name, SampleOrganisationButton(44, 20, caption, tool));
  static constexpr std::pair<const char*, const char*> kTools[] = {
      {"icon_pen", "點"},  {"icon_drawLine", "線"}, {"icon_DrawRect", "方"}, {"icon_DrawCircle", "圓"},
      {"icon_fill", "填"}, {"icon_Undo", "上"},     {"icon_Redo", "下"},     {"icon_Del", "刪"}};
  for (const auto& [name, caption] : kTools) add(name, SampleOrganisationButton(29, 25, caption, tool));
  std::vector<testkit::ArchiveMember> members;
  // The extension is added here for all pictures at once, and the members keep the order in which
  // they were added.
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

// Kinds differ by name and by figures that grow with k, while all share one Figure value. Kind 11
// gets 55 in Byte37, 210 in Word46 and 740 in Word50.
std::vector<testkit::TableRow> WeaponNpcRows() {
  std::vector<testkit::TableRow> rows;
  for (int32_t k = 1; k <= kArmyKinds; ++k) {
    testkit::TableRow row(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, kFirstWeaponNpc + k},
                                               {gamedb::NpcOffset::Kind, 1},
                                               {gamedb::NpcOffset::Figure, 1002},
                                               {gamedb::NpcOffset::Byte37, 5 * k},
                                               {gamedb::NpcOffset::Word46, 100 + 10 * k},
                                               {gamedb::NpcOffset::Word48, 80 + 5 * k},
                                               {gamedb::NpcOffset::Word50, 300 + 40 * k},
                                               {gamedb::NpcOffset::Word52, 20 + k},
                                               {gamedb::NpcOffset::Word54, 10 + 2 * k}});
    // The names are UTF-8 in the source and go into the table as Big5.
    row.Text(gamedb::NpcOffset::Name, base::Big5Text(kArmyKindNames[k - 1]));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace mkdata
