// Fighters on show: the dimming layer, monster portrait numbers and preset
// dressing, the portrait bars, the kill-flash pictures, the portrait picture
// names, the title banner and the side marker.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/messages/player_cache.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/presentation/battle_ground.h"
#include "fight/windows/battle_head_form.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/raster/blits.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "platform/system/random.h"
#include "show_fixture.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace fight_tests {
namespace {

// Pure green is the pictures' colour key: the HP bar is a darker green.
constexpr testkit::BmpColor kGreen{0, 200, 0}, kRail{80, 80, 80}, kBlue{0, 0, 248}, kRed{248, 0, 0};
// The same colours as 16-bit pixels with 5, 6 and 5 bits. Green 200 keeps 200 >> 2 = 50 in the
// middle field, and the grey rail becomes 10, 20 and 10.
constexpr uint16_t kGreen565 = 50 << 5, kRail565 = (80 >> 3) << 11 | (80 >> 2) << 5 | (80 >> 3), kBlue565 = 0x001F,
                   kRed565 = 0xF800;

class OnShow : public ShowFixture {};

TEST_F(OnShow, TheDimmingLayerIsTransparentAt255AndBlackAt0) {
  struct Case {
    uint8_t on, level;
    uint16_t expect;  // over white
  };
  // 128 leaves alpha 127: each channel keeps 128/255 of white, cut to its bits.
  for (const Case& c : {Case{1, 255, 0xFFFF}, Case{1, 0, 0x0000}, Case{1, 128, 0x8410}, Case{0, 0, 0xFFFF}}) {
    SCOPED_TRACE(std::to_string(c.on) + "/" + std::to_string(c.level));
    // The layer darkens what is already there, so each case needs fresh white. At level 128 white
    // falls to 128 per channel, which is 16, 32 and 16 in 5, 6 and 5 bits, or 0x8410. With FlashOn
    // at 0 even level 0 leaves the white alone.
    Clear(0xFFFF);
    Field().FlashOn = c.on;
    Field().FlashLevel = c.level;
    Field().DrawDimming();
    EXPECT_EQ(At(0, 0), c.expect);
    EXPECT_EQ(At(kW - 1, kH - 1), c.expect) << "the whole screen";
  }
}

TEST_F(OnShow, MonstersChooseTheirPortraitByClass) {
  struct Case {
    const char* what;
    uint16_t npc;
    uint8_t kind;
    uint16_t look;
    int32_t number, portraitKind;
  };
  // The columns are id, NPC kind, class, portrait number, preset and style. Record 6100 serves as
  // the look NPC of the class 3 and 4 cases.
  Npcs({{6001, 3, 0, 7001, 0, 0},
        {6002, 3, 0, 0, 0, 0},
        {6003, 3, 2, 7003, 0, 0},
        {6004, 3, 4, 7004, 0, 0},
        {6005, 3, 1, 7005, 0, 0},
        {6006, 3, 3, 7006, 0, 0},
        {6007, 3, 5, 7007, 0, 0},
        {6008, 23, 0, 7008, 0, 0},
        {6009, 2, 0, 7009, 0, 0},
        {6100, 3, 0, 7100, 3, 0}});
  const std::vector<Case> cases = {
      {"class 0 on the other side", 6001, 3, 0, 7001, 2},
      {"class 0 without a number keeps 0", 6002, 3, 0, 0, 0},
      {"class 0 of NPC kind 2", 6009, 3, 0, 7009, 1},
      {"class 2: its own number", 6003, 3, 0, 7003, 2},
      {"class 4 without a look NPC: 8053", 6004, 3, 0, 8053, 2},
      {"class 4 with a look NPC: its number", 6004, 3, 6100, 7100, 2},
      {"class 1 without a look NPC: scripted 8065 + 19", 6005, 3, 0, 8084, 2},
      {"class 3 with a look NPC", 6006, 3, 6100, 7100, 2},
      {"class 5 keeps 0", 6007, 3, 0, 0, 0},
      {"an NPC of kind 23 keeps 0", 6008, 3, 0, 0, 0},
      {"a partner keeps 0", 6001, 4, 0, 0, 0},
      {"a player keeps 0", 6001, 2, 0, 0, 0},
  };
  Add(6099, 1, 10, 40, 1);  // slot 1, on side 1
  uint8_t col = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fight::TFightHum& f = Add(c.npc, c.kind, col++, 40);
    // Joining the field has already chosen a portrait once, before the look NPC was set. The kind
    // is cleared so that the check sees what the second choice writes.
    f.PortraitKind = 0;
    f.LookNpcId = c.look;
    // The scripted draw makes the random case exact: 8065 + 19 = 8084, the last of its pictures.
    platform::ScriptRandom({19});
    f.ChoosePortrait();
    EXPECT_EQ(f.PortraitNumber, c.number);
    // The portrait kind is compared only where a number was chosen; the cases that keep 0 make no
    // claim about it.
    if (c.number != 0) {
      EXPECT_EQ(f.PortraitKind, c.portraitKind);
    }
  }
}

TEST_F(OnShow, AScriptedPortraitStaysWithinItsTwentyPictures) {
  Npcs({{6005, 3, 1, 7005, 0, 0}});
  fight::TFightHum& f = Add(6005, 3, 20, 40);
  // Draws 20 and 45 lie beyond the twenty pictures. Added unreduced, 20 would already give 8085,
  // one past the last.
  for (int32_t draw : {0, 7, 19, 20, 45}) {
    platform::ScriptRandom({draw});
    f.ChoosePortrait();
    EXPECT_GE(f.PortraitNumber, 8065);
    EXPECT_LE(f.PortraitNumber, 8084);
  }
}

TEST_F(OnShow, PresetsDressTheMainSlotsByItemKind) {
  // Every id of the presets gets a kind: hats 21xxx kind 1, 23xxx kind 3,
  // 24xxx kind 4, 25xxx kind 6.
  std::vector<testkit::TableRow> items;
  std::vector<uint16_t> ids;
  // Collects each item id of presets 1 to 17 once. Presets share pieces, such as 24074, and an id
  // of 0 stands for an empty slot and needs no item.
  for (int32_t p = 1; p <= 17; ++p)
    for (uint16_t id : fight::PortraitPreset(p))
      if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  for (uint16_t id : ids) {
    const uint8_t kind = id / 1000 == 21 ? 1 : id / 1000 == 23 ? 3 : id / 1000 == 24 ? 4 : 6;
    // The row fills in only the id and the kind, which is all that dressing by kind needs here.
    items.push_back(
        testkit::TableRow(gamedb::kItemFormat, {{gamedb::ItemOffset::Id, id}, {gamedb::ItemOffset::Kind, kind}}));
  }
  // The table has to be on disk before the load below, and loaded before the first ChoosePortrait,
  // since the item kinds decide the slots.
  roots.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, items));
  world.tables.Item.LoadFromFile(roots.Files());
  struct Row {
    int32_t preset;
    uint16_t slot1, slot3, slot4, slot6;
  };
  // Presets 12 to 16 have nothing for slot 3, and only 6 to 10 and 16 fill slot 6. Numbers 0 and
  // 18 lie just outside the presets and must dress nothing.
  const std::vector<Row> rows = {
      {1, 21000, 23003, 24000, 0},
      {2, 21080, 23070, 24074, 0},
      {3, 21081, 23070, 24074, 0},
      {4, 21082, 23071, 24075, 0},
      {5, 21083, 23071, 24075, 0},
      {6, 21080, 23070, 24074, 25010},
      {7, 21081, 23070, 24074, 25010},
      {8, 21082, 23071, 24075, 25010},
      {9, 21083, 23071, 24075, 25010},
      {10, 21089, 23073, 24082, 25010},
      {11, 21091, 23074, 24083, 0},
      {12, 21092, 0, 24075, 0},
      {13, 21093, 0, 24074, 0},
      {14, 21095, 0, 24075, 0},
      {15, 21094, 0, 24074, 0},
      {16, 21096, 0, 24074, 25015},
      {17, 21016, 23004, 24016, 0},
      {0, 0, 0, 0, 0},
      {18, 0, 0, 0, 0},
  };
  std::vector<ShowNpc> npcs = {{6004, 3, 4, 0, 0, 0}};
  // Each preset gets its own NPC, so preset 17 sits in record 7017. The fighter itself is 6004,
  // whose own preset is 0, so whatever it wears comes from its look NPC.
  for (const Row& r : rows) npcs.push_back({static_cast<uint16_t>(7000 + r.preset), 3, 0, 7100, r.preset, 0});
  Npcs(npcs);
  uint8_t col = 10;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.preset);
    fight::TFightHum& f = Add(6004, 3, col++, 40);
    f.LookNpcId = static_cast<uint16_t>(7000 + r.preset);
    f.ChoosePortrait();
    EXPECT_EQ(f.MainEquip[1].ItemId, r.slot1);
    EXPECT_EQ(f.MainEquip[3].ItemId, r.slot3);
    EXPECT_EQ(f.MainEquip[4].ItemId, r.slot4);
    EXPECT_EQ(f.MainEquip[6].ItemId, r.slot6);
    // The items have kinds 1, 3, 4 and 6 only, so slots 2 and 5 stay empty under every preset.
    EXPECT_EQ(f.MainEquip[2].ItemId, 0);
    EXPECT_EQ(f.MainEquip[5].ItemId, 0);
  }
}

class Bars : public OnShow {
 protected:
  void SetUp() override {
    OnShow::SetUp();
    // The rail is larger than the bars, 64 by 6 against 60 by 4, so some of it stays visible
    // beside a full bar.
    Pictures({{"icon_HP2", 60, 4, kGreen}, {"icon_SP2", 60, 4, kBlue}, {"icon_rail2", 64, 6, kRail}});
    f = &Add(6001, 3, 20, 40);
    f->HpBarPic = pictures.GetPicIndex("icon_HP2");
    f->SpBarPic = pictures.GetPicIndex("icon_SP2");
    f->HpRailPic = f->SpRailPic = pictures.GetPicIndex("icon_rail2");
  }
  void TearDown() override {
    // One of the tests registers the fixture's people globally. The registration is dropped before
    // the base tear-down so that nothing reaches them afterwards.
    actors::SetHumManage(nullptr);
    OnShow::TearDown();
  }
  // The filled pixels of a bar row from x.
  int32_t Filled(int32_t x, int32_t y, uint16_t colour) const {
    // The run ends at the screen's edge or at the first other colour, so a different pixel at x
    // itself gives 0.
    int32_t n = 0;
    while (x + n < kW && At(x + n, y) == colour) ++n;
    return n;
  }
  fight::TFightHum* f = nullptr;
};

TEST_F(Bars, PortraitBarsAreFullOrNoneAndAZeroMaximumDrawsNoBar) {
  struct Case {
    uint16_t hp, maxHp, sp, maxSp;
    int32_t hpWidth, spWidth;
  };
  // The width is the share of 60 pixels: 25 of 50 gives 30 and 10 of 40 gives 15. An HP of 150 of
  // 100 is held at 60, and a maximum of 0 gives no bar instead of a division by zero.
  for (const Case& c : {Case{100, 100, 50, 50, 60, 60}, Case{0, 100, 25, 50, 0, 30}, Case{30, 0, 30, 0, 0, 0},
                        Case{150, 100, 10, 40, 60, 15}}) {
    SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.maxHp));
    f->Hp = c.hp, f->MaxHp = c.maxHp, f->Sp = c.sp, f->MaxSp = c.maxSp;
    Clear();
    f->DrawHoverHeadBars(10, 10);
    EXPECT_EQ(Filled(72, 119, kGreen565), c.hpWidth);
    EXPECT_EQ(Filled(72, 124, kBlue565), c.spWidth);
    // This is the first pixel past a full bar, so it shows the rail in every case, even with the
    // bar at 60.
    EXPECT_EQ(At(72 + 60, 119), kRail565) << "the rail under the HP bar";
  }
}

TEST_F(Bars, TheSmallSpBarIsFortyPixelsAtMostAndNoneWhenHidden) {
  struct Case {
    uint16_t sp, maxSp;
    uint8_t hidden;
    int32_t width;
  };
  // Here the share is of 40 pixels: 25 of 50 gives 20, and 80 of 50 is held at 40. The width -1
  // means that nothing at all is drawn, unlike 0, where the empty rail still shows.
  for (const Case& c : {Case{50, 50, 0, 40}, Case{80, 50, 0, 40}, Case{25, 50, 0, 20}, Case{0, 50, 0, 0},
                        Case{30, 0, 0, 0}, Case{50, 50, 9, -1}}) {
    SCOPED_TRACE(std::to_string(c.sp) + "/" + std::to_string(c.maxSp));
    f->Sp = c.sp, f->MaxSp = c.maxSp;
    f->AfterImageMode = c.hidden;
    f->ScreenX = 100, f->ScreenY = 100;
    f->PlateLift = f->PlateOffset = 0;
    Clear();
    f->DrawSpBar(0, 0);
    if (c.width < 0) {
      EXPECT_EQ(At(82, 104), 0) << "no rail either";
      continue;
    }
    EXPECT_EQ(Filled(82, 104, kBlue565), c.width);
    // The rail must begin right where the fill stops, so a bar that is a pixel too long fails here
    // and not only in the count above.
    EXPECT_EQ(At(82 + c.width, 104), kRail565);
  }
}

TEST_F(Bars, TheFieldDrawsOverheadBarsOfShownFightersUnlessItKeepsThemBare) {
  Npcs({{6001, 3, 0, 0, 0, 0}, {6023, 23, 0, 0, 0, 0}});
  peoplePictures = &pictures;
  actors::SetHumManage(&people);
  struct Case {
    const char* what;
    uint32_t id;
    uint8_t kind;
    std::function<void(fight::TFightHum&)> set;
    bool drawn;
  };
  const auto none = [](fight::TFightHum&) {};
  // Each case starts from the same shown fighter and changes just what its name says, through the
  // function that runs last before drawing.
  const std::vector<Case> cases = {
      {"a monster", 6001, 3, none, true},
      {"a partner", 7777, 4, none, true},
      {"a kind-23 NPC", 6023, 3, none, false},
      {"a kind-23 record on a partner still shows", 6023, 4, none, true},
      {"hidden", 6001, 3, [](fight::TFightHum& h) { h.Shown = 0; }, false},
      {"bars switched off", 6001, 3, [](fight::TFightHum& h) { h.BarsShown = 0; }, false},
      {"waiting for the round", 6001, 3, [](fight::TFightHum& h) { h.WaitingForRound = 1; }, false},
      {"entering", 6001, 3, [this](fight::TFightHum& h) { Field().Attacks[h.Slot]->ActionCode = 38; }, false},
      // Placing marks a fighter hit until the round resets.
      {"idle while the round acts", 6001, 3,
       [this](fight::TFightHum& h) { Field().CommandsSent = 1, h.HitFlag = 0, h.Acting = 0; }, false},
      {"acting while the round acts", 6001, 3,
       [this](fight::TFightHum& h) { Field().CommandsSent = 1, h.HitFlag = 0, h.Acting = 1; }, true},
      {"hit while the round acts", 6001, 3, [this](fight::TFightHum& h) { Field().CommandsSent = 1, h.HitFlag = 1; },
       true},
      {"killed with its flash running", 6001, 3,
       [this](fight::TFightHum& h) {
         // The light gets the picture, frame count, start and interval that KillFlashPicture gives
         // for a style 0 monster. While it runs the bars stay away; the last case has the same
         // dead fighter without a running light.
         h.Hp = 0, h.KilledFlash = 1;
         Field().FighterLight(h, h.KillLight)->Start("S10557", 10, 1, 80);
       },
       false},
      {"killed, the flash over", 6001, 3, [](fight::TFightHum& h) { h.Hp = 0, h.KilledFlash = 1; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removal leaves a fresh fighter in the slot, so f is taken anew from Add. CommandsSent
    // belongs to the field and survives the removal, hence its own reset.
    Field().RemoveFighter(f->Slot);
    Field().CommandsSent = 0;
    f = &Add(c.id, c.kind, 20, 40);
    // Action 38 would hide the bars, so it is cleared for all cases and set again only by the
    // entering one.
    Field().Attacks[f->Slot]->ActionCode = 0;
    // The pictures were set on the fighter that has just been removed, so the new one needs them
    // again.
    f->HpBarPic = pictures.GetPicIndex("icon_HP2");
    f->HpRailPic = pictures.GetPicIndex("icon_rail2");
    f->ScreenX = 100, f->ScreenY = 100;
    f->PlateLift = f->PlateOffset = 0;
    // The change comes after all the resets, which would otherwise undo it.
    c.set(*f);
    Clear();
    Field().DrawFighterBars();
    // The rail starts at 100 - 18 = 82 and is 64 wide, so its last pixel is 82 + 63 = 145. No fill
    // reaches that far, so the pixel tells whether anything was drawn even at 0 HP.
    EXPECT_EQ(At(100 - 18 + 63, 101), c.drawn ? kRail565 : 0) << "the rail's right end";
    if (c.drawn) {
      EXPECT_EQ(Filled(82, 101, kGreen565), f->Hp ? 40 : 0);
    }
  }
}

TEST_F(OnShow, KillFlashPicturesByFigureAndLook) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint16_t npc;
    int32_t look;
    std::string name;
    uint8_t frames;
  };
  // An NPC of kind 11 is drawn in a robot form, not its own figure.
  Npcs({{6001, 3, 0, 0, 0, 0}, {6002, 3, 0, 0, 0, 5}, {6003, 3, 0, 0, 0, 2}, {6011, 11, 0, 0, 0, 5}});
  // Style 5 changes the picture only for a monster in its own figure; the player with the same
  // record keeps S10557. In another figure the look decides instead: 289 and 293 give the
  // six-frame picture, and 290 falls to S10130 although the record has style 5.
  for (const Case& c :
       {Case{"a monster in its own figure, style 0", 3, 6001, 0, "S10557", 10},
        Case{"style 5", 3, 6002, 0, "S10556", 10}, Case{"style 2", 3, 6003, 0, "S10557", 10},
        Case{"a player", 2, 6002, 0, "S10557", 10}, Case{"another figure, look 289", 3, 6011, 289, "S10540", 6},
        Case{"another figure, look 293", 3, 6011, 293, "S10540", 6},
        Case{"another figure, other looks", 3, 6011, 290, "S10130", 10}}) {
    SCOPED_TRACE(c.what);
    fight::TFightHum& f = Add(c.npc, c.kind, 30, 30);
    f.LookNo = c.look;
    const fight::TFightHum::TFlashPicture p = f.KillFlashPicture();
    EXPECT_EQ(p.Name, c.name);
    EXPECT_EQ(p.Frames, c.frames);
    EXPECT_EQ(p.Interval, 80);
    EXPECT_EQ(p.Start, 1);
    Field().RemoveFighter(f.Slot);
  }
}

TEST_F(OnShow, PortraitNamesAreUnsignedDecimal) {
  EXPECT_EQ(fight::PortraitPictureName(1003), "sf1003");
  EXPECT_EQ(fight::PortraitPictureName(2000), "sf2000");
  EXPECT_EQ(fight::PortraitPictureName(65535), "sf65535");
  // The largest 32-bit value would come out as -1 if the number were treated as signed on its way
  // into the name.
  EXPECT_EQ(fight::PortraitPictureName(4294967295u), "sf4294967295");
}

TEST_F(OnShow, PortraitPicturesLoadForThePlayerBodiesAndOwnPartnersOnly) {
  Pictures({{"Back", 4, 4, kRail}, {"sf1003", 4, 4, kRed}, {"sf2002", 4, 4, kGreen}, {"sf7700", 4, 4, kBlue}});
  Npcs({{6001, 4, 0, 7700, 0, 0}});
  struct Case {
    const char* what;
    uint8_t kind, body, face;
    uint32_t owner;
    std::string picture;  // empty: none
  };
  // Body 3 adds the face to 1000 and body 4 to 2000, so faces 3 and 2 give sf1003 and sf2002. A
  // partner takes the number of its NPC record, but only when the local player owns it.
  for (const Case& c :
       {Case{"body 3", 1, 3, 3, 0, "sf1003"}, Case{"body 4", 1, 4, 2, 0, "sf2002"},
        Case{"another body", 1, 5, 2, 0, ""}, Case{"kind 2 never", 2, 3, 3, 0, ""},
        Case{"an own partner", 4, 0, 0, kOwnId, "sf7700"}, Case{"another's partner", 4, 0, 0, 99, ""}}) {
    SCOPED_TRACE(c.what);
    fight::TFightHum& f = Add(6001, c.kind, 25, 25);
    f.BodyKind = c.body, f.SecondLookNo = c.face, f.OwnerId = c.owner;
    // Joining may already have set these, so both go back to -1, the value for no picture.
    f.PortraitPic = f.BackPic = -1;
    f.LoadPortraitPictures();
    // The back picture is loaded in every case, even when no portrait goes with it.
    EXPECT_EQ(f.BackPic, pictures.GetPicIndex("Back"));
    EXPECT_EQ(f.PortraitPic, c.picture.empty() ? -1 : pictures.GetPicIndex(c.picture));
    Field().RemoveFighter(f.Slot);
  }
}

TEST_F(OnShow, ATitleNotLoadedYetShowsFromTheNextFrameCentredAtY45) {
  // The title is in an archive but not loaded: the first frame loads it.
  std::vector<testkit::ArchiveMember> members;
  members.emplace_back("Ln12.bmp", testkit::WriteBmp(testkit::SolidBmp(40, 10, kRed)));
  roots.Write("pic\\titles.Bmg", testkit::WritePictureArchive(members));
  // Registering makes the title known by name without loading it, which is the state the first
  // draw has to meet.
  media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\titles.Bmg");
  fight::TFightHum& f = Add(6001, 3, 30, 30);
  f.TitlePicName = "Ln12";
  f.Acting = 1;
  f.LeadAttacker = 1;
  Clear();
  // A first draw only loads the title, so the banner comes one frame late. Both draws are needed,
  // and the checks must stay in this order.
  Field().DrawFighterTitles();
  EXPECT_EQ(At(140, 45), 0) << "loaded, not drawn";
  Field().DrawFighterTitles();
  EXPECT_EQ(At((kW - 40) / 2, 45), kRed565);
  // The pixel to the left is still empty, and column 39 of row 54 is the last of the 40 by 10
  // picture, so position and size are both pinned down.
  EXPECT_EQ(At((kW - 40) / 2 - 1, 45), 0);
  EXPECT_EQ(At((kW - 40) / 2 + 39, 54), kRed565);
  f.LeadAttacker = 0;
  Clear();
  Field().DrawFighterTitles();
  EXPECT_EQ(At(140, 45), 0) << "only the acting lead attacker";
}

TEST_F(OnShow, SideMarkersOnlyInSiegeFightsAndOnlyForTheMarkedKinds) {
  Pictures({{"SideMark_1", 6, 6, kRed}, {"SideMark_2", 6, 6, kBlue}});
  Npcs({{6001, 3, 0, 0, 0, 0}, {6023, 23, 0, 0, 0, 0}});
  struct Case {
    const char* what;
    uint8_t fightKind, kind, side;
    uint16_t npc;
    uint16_t expect;
  };
  // Fight kinds 5 and 12 mark players, partners and siege objects with the picture of their side.
  // Monsters, side 3 and an object whose record has kind 23 go without, although they are in a
  // siege.
  for (const Case& c : {Case{"outside a siege", 1, 1, 1, 6001, 0}, Case{"a player on side 1", 5, 1, 1, 6001, kRed565},
                        Case{"a partner on side 2", 12, 4, 2, 6001, kBlue565}, Case{"a monster", 18, 3, 1, 6001, 0},
                        Case{"a siege object", 5, 7, 2, 6001, kBlue565},
                        Case{"a siege object of kind 23", 5, 7, 2, 6023, 0}, Case{"side 3", 5, 1, 3, 6001, 0}}) {
    SCOPED_TRACE(c.what);
    Field().FightKind = c.fightKind;
    fight::TFightHum& f = Add(c.npc, c.kind, 30, 30, c.side);
    Clear();
    // The mark stands 50 pixels above the figure's top, so from a foot point of 150 it is looked
    // for in row 150 - 90 - 50 = 10.
    f.DrawSideMarker(100, 150);
    // The figure height is 90 when the record gives none.
    EXPECT_EQ(At(87, 150 - 90 - 50), c.expect);
    Field().RemoveFighter(f.Slot);
  }
}

// A fighter on a raised cell is drawn higher: the pointer over its drawn
// cell hovers it, the flat cell under the pointer does not count.
TEST_F(OnShow, TheHoverFollowsTheRaisedCellUnderThePointer) {
  struct Case {
    const char* what;
    uint8_t height;
    int32_t up;
    uint8_t hovered;
  };
  // A level lifts the drawing by 50 pixels, so height 2 is met 100 pixels up. Pointing only 50 up
  // at the same cell must miss, as it is neither drawn there nor lying there.
  for (const Case& c :
       {Case{"a flat cell", 0, 0, 1}, Case{"one level up, pointed where drawn", 1, 50, 1},
        Case{"two levels up, pointed where drawn", 2, 100, 1}, Case{"two levels up, pointed one level up", 2, 50, 0}}) {
    SCOPED_TRACE(c.what);
    fight::TFightField& field = Field();
    fight::TFightHum& f = Add(6099, 1, 20, 40, 1);
    f.ActionRow = 1;
    field.Grid.Cells[20][40].Height = c.height;
    const TPoint cell = f.CellScreenPoint();
    const TPoint over = field.ScreenOf(cell.X, cell.Y);
    // The pointer starts from the cell's ground point on the screen and moves up by the case's
    // distance; the cell's height plays no part in where it is put.
    show.Pointer = {over.X, over.Y - c.up};
    f.UpdateHover();
    EXPECT_EQ(f.Hovered, c.hovered);
    // The grid outlives the case, so a height left here would raise the cell for later ones.
    field.Grid.Cells[20][40].Height = 0;
    field.RemoveFighter(f.Slot);
  }
}

// The raised cell under the pointer is the highest level whose cell, pointed
// that many levels lower, stands that high, else the flat cell: checked
// against that search through every level, around cells raised to the
// lowest and highest levels in the grid's first and last rows and columns.
TEST_F(OnShow, ThePointedRaisedCellIsTheHighestMatchingLevel) {
  fight::TFightField& field = Field();
  // The slow reference search: for each level from 255 down it moves the pointer 50 pixels per
  // level lower, asks for the flat cell there and accepts it if it stands exactly that high. Going
  // downwards makes the first hit the highest.
  const auto everyLevel = [&](TPoint pointer) {
    for (int32_t level = 255; level >= 1; --level) {
      show.Pointer = {pointer.X, pointer.Y + level * 50};
      const TPoint cell = field.PointerCell(false);
      // Low pointers can fall outside the grid, so the bounds are checked before Cells is indexed.
      if (world::InFightGridPt(cell) && field.Grid.Cells[cell.X][cell.Y].Height == level) return cell;
    }
    // The search leaves the pointer 50 pixels too low after level 1, so it is put back before the
    // flat cell is asked for.
    show.Pointer = pointer;
    return field.PointerCell(false);
  };
  // Columns 0 and 50 and rows 0 and 100 are the edges of the grid, where a search over
  // neighbouring cells could step outside.
  for (const int32_t column : {0, 1, 25, 49, 50})
    for (const int32_t row : {0, 1, 2, 50, 98, 99, 100})
      for (const int32_t height : {1, 2, 127, 254, 255}) {
        SCOPED_TRACE(testing::Message() << column << "," << row << " at " << height);
        field.Grid.Cells[column][row].Height = uint8_t(height);
        const TPoint at = world::GridCellToScreen(column, row);
        const TPoint over = field.ScreenOf(at.X, at.Y);
        int raised = 0;
        // Scans 31 heights at 3 columns around the place where the raised cell is drawn, so hits
        // on it and misses beside it both occur.
        for (int32_t dy = -60; dy <= 60; dy += 4)
          for (const int32_t dx : {-40, 0, 40}) {
            const TPoint pointer{over.X + dx, over.Y - height * 50 + dy};
            // The reference result comes first because the search moves the shared pointer, which
            // is then set again for the real call.
            const TPoint want = everyLevel(pointer);
            show.Pointer = pointer;
            ASSERT_EQ(field.PointerCell(true), want) << dx << "," << dy;
            if (want == TPoint{column, row}) ++raised;
          }
        // Without a single hit on the raised cell the comparison could pass on flat cells alone
        // and prove little.
        EXPECT_GT(raised, 0);
        field.Grid.Cells[column][row].Height = 0;
      }
}

// The portrait shows only on a ground with hover portraits and beside the
// shown battle map frame.
TEST_F(OnShow, TheHoverPortraitStandsAboveTheFighterAndRisesForTheCurrentOne) {
  OpenSet("008", {testkit::PortraitShape({150, 110, 70}, 70, 80, true)}, 8200);
  Npcs({{6001, 3, 0, 8200, 0, 0}});
  Add(6099, 1, 10, 40, 1);  // slot 1, on side 1
  fight::TFightHum& f = Add(6001, 3, 20, 40);
  EXPECT_EQ(f.PortraitNumber, 8200) << "chosen as it joined";
  // DrawHoverHead takes no form as an argument, yet its result is read from this one, so the form
  // is created before the first call.
  fight::THJ_BattleHeadForm head;
  const TPoint cell = f.CellScreenPoint();
  // The fighter's point on the screen, from which the portrait's place is measured.
  const int32_t x = cell.X + f.ScreenOffsetX(), y = cell.Y + f.ScreenOffsetY();
  f.DrawHoverHead();
  EXPECT_EQ(head.Shape, 8200);
  EXPECT_EQ(head.FrameKind, 2) << "not on the side of slot 1";
  EXPECT_EQ(head.W, 106);
  EXPECT_EQ(head.X, x - 50);
  EXPECT_EQ(head.Y, y - 257);
  // The current fighter's portrait stands 292 - 257 = 35 pixels higher.
  Field().CurrentSlot = f.Slot;
  f.DrawHoverHead();
  EXPECT_EQ(head.Y, y - 292);
  // With no current slot a fresh draw would bring the portrait back down to y - 257. That it stays
  // at y - 292 below shows that nothing was drawn.
  Field().CurrentSlot = 0;
  Field().Ground()->HoverHeads = 0;
  f.DrawHoverHead();
  EXPECT_EQ(head.Y, y - 292) << "a ground without hover portraits draws none";
  Field().Ground()->HoverHeads = 1;
  battleFrame.Shown = false;
  f.DrawHoverHead();
  EXPECT_EQ(head.Y, y - 292) << "none while the battle map frame is hidden";
  battleFrame.Shown = true;
  // With the ground and the frame both back, the same call does move the portrait, so the two
  // checks before it were not passing for some other reason.
  f.DrawHoverHead();
  EXPECT_EQ(head.Y, y - 257);
  f.PortraitNumber = 0;
  // The shape still holds 8200 from the earlier draws, so it is cleared to make a further draw
  // visible.
  head.Shape = 0;
  f.DrawHoverHead();
  EXPECT_EQ(head.Shape, 0) << "a monster without a portrait number";
}

// A raised cell is picked where it is drawn, its height's levels above its
// ground point, on every row up to the grid's last and at every height a
// cell can have; without heights the pointer picks the cell under it.
TEST_F(OnShow, ThePointerPicksARaisedCellWhereItIsDrawn) {
  fight::TFightField& field = Field();
  const struct {
    int32_t x, y;  // the cell's ground point
    uint8_t height;
    int32_t row;
  } cases[] = {{500, 2480, 1, 100}, {520, 2500, 2, 100}, {4000, 2480, 255, 100}, {560, 2478, 120, 99},
               {310, 10, 50, 0},    {310, 10, 51, 0},    {1200, 1000, 7, 40},    {1250, 1030, 200, 41}};
  for (const auto& c : cases) {
    const TPoint cell = world::GridScreenToCell(c.x, c.y);
    // The ground points sit close to row borders, 2478 on row 99 and 2480 on row 100, so the row
    // is confirmed before the cell is raised.
    ASSERT_EQ(cell.Y, c.row);
    fight::TBattleCell& raised = field.Grid.Cells[cell.X][cell.Y];
    raised.Height = c.height;
    // Height 7 moves a ground point of 1000 up to 650. Height 255 puts 2480 at -10270, far above
    // the field, and the cell must still be found.
    const int32_t drawnY = c.y - 50 * c.height;
    show.Pointer = field.ScreenOf(c.x, drawnY);
    EXPECT_EQ(field.PointerCell(true), cell) << "height " << int(c.height) << " on row " << c.row;
    // The same pointer without heights gives the flat cell at the drawn point, so the two modes
    // must not share a result.
    EXPECT_EQ(field.PointerCell(false), world::GridScreenToCell(c.x, drawnY)) << "height " << int(c.height);
    raised.Height = 0;
  }
}

// The panel of the fighter under the pointer: its level and HP lines left of
// its point, a standing structure's values over it instead, nothing for a
// hidden fighter or an empty cell.
TEST_F(OnShow, ThePointedFightersPanelShowsItsLevelAndHp) {
  Npcs({{6001, 3, 0, 0, 0, 0}});
  Add(6099, 1, 10, 40, 1);
  fight::TFightHum& f = Add(6001, 3, 20, 40, 2, 100);
  f.Level = 7;
  f.Hp = 60;
  fight::TFightField& field = Field();
  const TPoint cell = f.CellScreenPoint();
  const int32_t px = cell.X + f.ScreenOffsetX(), py = cell.Y + f.ScreenOffsetY();
  std::vector<std::pair<TPoint, std::string>> lines;
  // The hook records every text drawn, with its place, instead of looking at pixels. It holds a
  // reference to lines, so it is taken off at the end of the test.
  media::SetTextOutHook([&](const media::TTextOutCall& c) { lines.push_back({{c.X, c.Y}, c.Text}); });
  const auto shown = [&](TPoint pointer) {
    // Lines from an earlier call are dropped first, so an empty result means that this call drew
    // nothing.
    lines.clear();
    show.Pointer = pointer;
    field.Manager().ShowHoveredFighter();
    return lines;
  };
  const TPoint over = field.ScreenOf(cell.X, cell.Y);
  show.Pointer = over;
  EXPECT_EQ(field.PointerCell(), (TPoint{20, 40}));
  using Lines = std::vector<std::pair<TPoint, std::string>>;
  // Both lines end 25 pixels left of the fighter's point, at 8 pixels a character: LV:7 has 4, so
  // it starts 32 + 25 to the left, and HP:60/100 has 9, so it starts 72 + 25 to the left.
  EXPECT_EQ(shown(over), (Lines{{{px - 32 - 25, py - 20}, "LV:7"}, {{px - 72 - 25, py - 10}, "HP:60/100"}}));
  EXPECT_TRUE(shown({over.X + 300, over.Y}).empty()) << "no fighter on that cell";
  f.Hidden = 1;
  EXPECT_TRUE(shown(over).empty()) << "a hidden fighter";
  f.Hidden = 0;
  // A standing structure on the pointed cell: its values, and no level.
  world::TSetSceElement& s = *field.StructureSlots.Structures[1];
  // The structure is set up by hand in slot 1: its values, the count, the map entry naming the
  // slot, the flag that the map is built and the cell's kind. The lookup below confirms that they
  // fit together.
  s.BuildingId = 120, s.Value = 30, s.MaxValue = 50;
  field.StructureSlots.StructureCount = 1;
  field.StructureMap[20][40] = 1;
  field.StructureSlots.StructureMapBuilt = 1;
  field.Grid.Cells[20][40].Kind = 1;
  EXPECT_EQ(field.StructureAtCell(20, 40, false), 1);
  // The fighter still stands on the cell, yet only the structure's line appears: 8 characters,
  // hence 64 + 25 to the left.
  EXPECT_EQ(shown(over), (Lines{{{px - 64 - 25, py - 10}, "Hp:30/50"}}));
  s.BuildingId = 122;  // a flat wall does not count
  // The two lines are the fighter's own level and HP again.
  EXPECT_EQ(shown(over).size(), 2u);
  media::SetTextOutHook({});
}

// A group-3 person record with only an id.
std::string FightersOnShowCachedRecord(uint32_t id) {
  net::BodyWriter b;
  // Fields carry no names in the record, so their order and widths are what the reader goes by.
  // The name is preceded by its length, 3 for bob.
  b.U32(id).U8(1).U8(0).U8(1).U16(1001).U16(0).U16(0).U8(0).U8(0).U8(0).U32(0).U32(0);
  b.U8(0).U8(0);
  b.U16(0).U8(0).U8(0).U8(0).U8(0).U8(0);
  b.U8(3).Bytes("bob").U8(0);
  b.U32(0).U32(0).U8(0);
  return b.Take();
}

// The nine special partners wear their owner's pet pattern in the hover
// portrait: the player's own for his partner; for another player's, the
// cached pet pattern (kind 4) or the pattern of that pet type (kind 24).
TEST_F(OnShow, SpecialPartnersWearTheirOwnersPetPatternInTheHoverPortrait) {
  // A pattern is nine decimal digits, one for each look byte: 123045067 gives 1, 2, 3 for looks 39
  // to 41, then 0, 4, 5 for 3 to 5 and 0, 6, 7 for 6 to 8.
  Player().SpecialPartnerPatterns[2] = 123045067u;
  actors::TWHumManage cache;
  // The cache is a local registered globally, so it has to be taken out again before the test
  // returns.
  actors::SetWHumManage(&cache);
  constexpr uint32_t kOther = 99;
  cache.AddFromRecord(FightersOnShowCachedRecord(kOther));
  actors::TWorldPlayer& other = *cache.FindPlayer(kOther);
  // The two patterns differ so that the cases can tell which one was used: 201002003 for the
  // partner of kind 4, 210020030 for the mercenary of kind 24. Index 2 matches the partner id
  // taken below.
  other.PetPattern = 201002003;
  other.PetPatterns[2] = 210020030;
  const uint16_t pet = gamedb::PartnerIdOfIndex(2);
  OpenSet("008", {testkit::PortraitShape({150, 110, 70}, 70, 80, true)}, 8200);
  Npcs({{pet, 4, 0, 8200, 0, 0}, {6001, 4, 0, 8200, 0, 0}});
  Add(6099, 1, 10, 40, 1);
  struct Case {
    const char* what;
    uint16_t id;
    uint8_t kind;
    uint32_t owner;
    std::array<uint8_t, 9> bytes;  // 39..41, 3..5, 6..8
  };
  for (const Case& c :
       {Case{"the player's own", pet, 4, kOwnId, {1, 2, 3, 0, 4, 5, 0, 6, 7}},
        Case{"another's partner: the pet pattern", pet, 4, kOther, {2, 0, 1, 0, 0, 2, 0, 0, 3}},
        Case{"another's mercenary: the pattern of its type", pet, 24, kOther, {2, 1, 0, 0, 2, 0, 0, 3, 0}},
        Case{"no special partner keeps the plain look", 6001, 4, kOther, {4, 4, 4, 4, 4, 4, 4, 4, 4}}}) {
    SCOPED_TRACE(c.what);
    fight::TFightHum& f = Add(c.id, c.kind, 20, 40, 1);
    // The owner decides whose pattern is worn, so it has to be set before the portrait is drawn.
    f.OwnerId = c.owner;
    // A new form for each case keeps looks from the one before from passing as this one's.
    fight::THJ_BattleHeadForm head;
    f.DrawHoverHead();
    EXPECT_EQ(head.Shape, 8200);
    const std::array<uint8_t, 9> got{head.Looks[39], head.Looks[40], head.Looks[41], head.Looks[3], head.Looks[4],
                                     head.Looks[5],  head.Looks[6],  head.Looks[7],  head.Looks[8]};
    EXPECT_EQ(got, c.bytes);
    Field().RemoveFighter(f.Slot);
  }
  actors::SetWHumManage(nullptr);
}

}  // namespace
}  // namespace fight_tests
