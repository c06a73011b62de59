// The role window drawn on the small headless surface: the status bars (an
// HP of 0 of 0 empty, values above their maximum full), and the pages that
// keep the right edge and never leave the screen on the left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "item_widgets_fixture.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/text/text_writer.h"
#include "player/player.h"
#include "seams/community_item_windows.h"
#include "testkit/golden_image.h"

namespace items {
namespace {

using testkit::Rgb565;

constexpr uint16_t kRoleWindowFrameForm = Rgb565(4, 8, 12), kEmpty = Rgb565(2, 2, 2), kHp = Rgb565(31, 0, 0),
                   kSp = Rgb565(0, 0, 31), kExp = Rgb565(31, 63, 0), kPow = Rgb565(31, 32, 0), kLife = Rgb565(0, 63, 0);

// The tables the experience bar reads.
struct RoleWindowFrameTablesWorld final : actors::TSpriteWorld {
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

// A digit strip of 11 glyphs of 6 x 8, glyph d a block of its own colour.
testkit::SyntheticPicture DigitStrip() {
  testkit::SyntheticPicture p{6, 88, std::vector<uint16_t>(6 * 88)};
  for (int32_t y = 0; y < 88; ++y)
    for (int32_t x = 1; x < 5; ++x)
      p.Pixels[static_cast<size_t>(y * 6 + x)] = Rgb565(static_cast<uint16_t>(y / 8 + 10), 60, 31);
  return p;
}

class RoleWindowFrame : public ItemWidgetsFixture {
 protected:
  void SetUp() override {
    h.AddSolid("Form_RoleStatus_1_1", 380, 468, kRoleWindowFrameForm);
    h.AddSolid("Form_RoleStatus_2_1", 205, 468, kRoleWindowFrameForm);
    h.AddSolid("Form_RoleStatus_4_1", 205, 468, kRoleWindowFrameForm);
    h.AddSolid("Main_Empty", 102, 8, kEmpty);
    h.AddSolid("Main_Hp", 100, 6, kHp);
    h.AddSolid("Main_Sp", 100, 6, kSp);
    h.AddSolid("Main_Exp", 100, 6, kExp);
    h.AddSolid("Main_Pow", 100, 6, kPow);
    h.AddPicture("Num_MainInfo", DigitStrip());
    h.AddSolid("Icon_Life", 14, 12, kLife);
    actors::SetSpriteWorld(&world);
    window = new TQo_EquipForm2;
    h.UI.Register(window);
  }
  void TearDown() override {
    actors::SetSpriteWorld(nullptr);
    ItemWidgetsFixture::TearDown();
  }

  RoleWindowFrameTablesWorld world;
  player::TPlayer local{-1};
  TItems items{{[this] { return &world.tables; }, [this] { return &h.Pictures(); }, [this] { return &local; }}};
  TQo_EquipForm2* window = nullptr;
};

TEST_F(RoleWindowFrame, BarsWithAnEmptyMaximumAreEmptyAndValuesAboveTheirMaximumFull) {
  local.Kind = 1;
  local.Hp = 0, local.MaxHp = 0;
  local.Sp = 30, local.MaxSp = 20;
  // Past rebirth the need of a level is 50 + level^3.3: level 1 starts at
  // 51 and needs 60 more.
  local.Level = 1, local.Rebirths = 1;
  local.Attr36 = 51 + 100;
  local.Attr66 = 100;  // half of the 200 the power bar counts to
  window->SetPos(-20, -280);
  window->Show();
  h.Frame();
  const int32_t x = -20 + 44, y = -280 + 298;
  EXPECT_EQ(h.Main.At(x, y), kEmpty);          // HP 0 of 0
  EXPECT_EQ(h.Main.At(x + 99, y + 14), kSp);   // SP above its maximum: full
  EXPECT_EQ(h.Main.At(x + 99, y + 28), kExp);  // experience above the need: full
  EXPECT_EQ(h.Main.At(x + 49, y + 42), kPow);
  EXPECT_EQ(h.Main.At(x + 50, y + 42), kEmpty);
  EXPECT_EQ(testkit::CompareWithGolden("role_window_bars", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()),
            "");
  EXPECT_EQ(ExpPercent(100, 60), 100);
  EXPECT_EQ(ExpPercent(30, 60), 50);
  EXPECT_EQ(ExpPercent(5, 0), 0);
}

// The copy drawn as the shown person's body follows the person's wear and
// values at every paint, not only those of the moment it was chosen.
TEST_F(RoleWindowFrame, ThePersonCopyFollowsTheShownPersonAtEachPaint) {
  local.Kind = 1;
  local.Level = 3, local.Hp = 10, local.MaxHp = 40;
  window->Show();
  h.Frame();
  local.Level = 4, local.Hp = 25, local.MaxHp = 50, local.Sp = 6, local.Stat28 = 12;
  local.MainEquip[2].ItemId = 11001;
  local.MainEquip[2].Wear = 30;
  local.LookPattern[44] = 9;
  h.Frame();
  const actors::THuman& copy = *window->PersonCopy;
  EXPECT_EQ(copy.Level, 4);
  EXPECT_EQ(copy.Hp, 25);
  EXPECT_EQ(copy.MaxHp, 50);
  EXPECT_EQ(copy.Sp, 6);
  EXPECT_EQ(copy.Stat28, 12);
  EXPECT_EQ(copy.MainEquip[2].ItemId, 11001);
  EXPECT_EQ(copy.MainEquip[2].Wear, 30);
  EXPECT_EQ(copy.LookPattern[44], 9);
}

// The tips over the four bars; power is told against 100, though its bar
// fills against 200.
TEST_F(RoleWindowFrame, BarTipsNameValueAndMaximum) {
  actors::THuman p(-1);
  p.Hp = 12, p.MaxHp = 40, p.Sp = 3, p.MaxSp = 9, p.Attr66 = 150;
  p.Level = 1, p.Rebirths = 1, p.Attr36 = 51 + 7;
  const std::array<std::string, 4> tips = BarTipTexts(p);
  const char* expected[] = {"HP: 12/40", "SP: 3/9", "Exp: 7/60", "Pow: 150/100"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(tips[i], expected[i]) << i;
}

// A partner shows its lives as icons, five to a row; the player shows none.
TEST_F(RoleWindowFrame, APartnersLivesAreIconsUnderTheFigure) {
  local.Kind = 1;
  actors::THuman partner(-1);
  partner.Kind = 4;
  partner.Lives = 3;
  window->SetPos(0, -250);  // the lives row on the small surface
  window->Show();
  window->Person = &partner;
  h.Frame();
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(h.Main.At(44 + 16 * k, 106), kLife) << k;
  EXPECT_NE(h.Main.At(44 + 16 * 3, 106), kLife);
  window->Person = &local;
  local.Lives = 3;
  h.Frame();
  EXPECT_NE(h.Main.At(44, 106), kLife);
}

// The affection field: an expression partner's affection in the digit strip,
// "--" for any other partner and for the player.
TEST_F(RoleWindowFrame, TheAffectionFieldShowsAnExpressionPartnersAffection) {
  local.Kind = 1;
  actors::TFollowNpc special(1, 0), plain(2, 0);
  special.Kind = plain.Kind = 4;
  special.Id = 12002, plain.Id = 20001;
  special.Friendliness = plain.Friendliness = 57;
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  window->SetPos(0, -250);  // the field's row on the small surface
  window->Show();
  const auto dashes = [&] {
    return std::count_if(texts.begin(), texts.end(),
                         [](const media::TTextOutCall& t) { return t.Text == "--" && t.X == 174 && t.Y == 92; });
  };
  const auto fiveShown = [&] {
    for (int32_t y = 94; y < 102; ++y)
      for (int32_t x = 170; x < 200; ++x)
        if (h.Main.At(x, y) == Rgb565(15, 60, 31)) return true;
    return false;
  };
  struct Case {
    const char* what;
    actors::THuman* person;
    bool number;
  };
  for (const Case& c : {Case{"an expression partner", &special, true}, Case{"another partner", &plain, false},
                        Case{"the player", &local, false}}) {
    SCOPED_TRACE(c.what);
    texts.clear();
    window->Person = c.person;
    h.Frame();
    EXPECT_EQ(dashes(), c.number ? 0 : 1);
    EXPECT_EQ(fiveShown(), c.number);
  }
  media::SetTextOutHook(nullptr);
}

// The pointer over an expression partner's affection field shows its six
// class values on their panels; over another partner's, or off the field,
// nothing. The pointer over the figure names whom it shows.
TEST_F(RoleWindowFrame, TheAffectionFieldsDetailAndTheFiguresTag) {
  constexpr uint16_t kPanel = Rgb565(20, 10, 5);
  h.AddSolid("Form_LoveDetail", 150, 70, kPanel);
  h.AddSolid("Form_LoveDetail_2", 150, 90, kPanel);
  local.Kind = 1;
  actors::TFollowNpc special(1, 0), plain(2, 0);
  special.Kind = plain.Kind = 4;
  special.Id = 12002, plain.Id = 20001;
  special.Name = "pal";
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  window->SetPos(0, -250);  // the field (138, 342) lands at (138, 92)
  window->Show();
  struct Case {
    const char* what;
    actors::THuman* person;
    TPoint mouse;
    bool detail;
  };
  for (const Case& c :
       {Case{"an expression partner", &special, {150, 95}, true}, Case{"off the field", &special, {150, 110}, false},
        Case{"another partner", &plain, {150, 95}, false}}) {
    SCOPED_TRACE(c.what);
    window->Person = c.person;
    h.Move(c.mouse.X, c.mouse.Y);
    texts.clear();
    h.Frame();
    std::vector<int32_t> rows;
    for (const media::TTextOutCall& t : texts)
      if (t.X == 335) rows.push_back(t.Y);
    const std::vector<int32_t> shown{36, 54, 72, 90, 120, 138};
    EXPECT_EQ(rows, c.detail ? shown : std::vector<int32_t>{});
    EXPECT_EQ(h.Main.At(170, 33) == kPanel, c.detail);
  }
  // The figure's tag follows the pointer: the partner's name, or the player's.
  for (actors::THuman* person : {static_cast<actors::THuman*>(&special), static_cast<actors::THuman*>(&local)}) {
    window->Person = person;
    window->FigureCopy->UnderPointer = 1;  // as the figure's drawing marks it
    texts.clear();
    window->DrawFigureTag(60, 100);
    const std::string tag = person == &local ? base::Big5Text("角色資訊") : std::string("pal");
    const auto at =
        std::find_if(texts.begin(), texts.end(), [&](const media::TTextOutCall& t) { return t.Text == tag; });
    ASSERT_NE(at, texts.end());
    EXPECT_EQ((TPoint{at->X, at->Y}), (TPoint{62, 81}));
  }
  media::SetTextOutHook(nullptr);
}

TEST_F(RoleWindowFrame, TheExpressionButtonOpensASpecialPartnersAffection) {
  struct Affection : seams::CommunityItemWindows {
    std::vector<uint32_t> Shown;
    void ShowAffection(uint32_t npcId) override { Shown.push_back(npcId); }
  } affection;
  base::ScopedService<seams::CommunityItemWindows> scope{affection};
  actors::THuman special(-1), plain(-1);
  special.Id = 12002;
  plain.Id = 20001;
  window->Show();
  struct Case {
    const char* what;
    actors::THuman* person;
    uint8_t page;
    bool shown;
  } cases[] = {
      {"one of the nine", &special, kPageFull, true},     {"on the status page", &special, kPageStatus, true},
      {"not on the bag page", &special, kPageBag, false}, {"another partner", &plain, kPageFull, false},
      {"the player", &local, kPageFull, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window->Page = c.page;
    window->Person = c.person;
    window->UpdateExpressionButton();
    EXPECT_EQ(window->ExpressionButton->Visible != 0, c.shown);
  }
  window->Person = &special;
  window->ExpressionClicked();
  EXPECT_EQ(affection.Shown, (std::vector<uint32_t>{12002}));
}

// A mech body whose layer style is 1 moves the figure 11 px right.
TEST_F(RoleWindowFrame, AMechBodyOfStyleOneMovesTheFigureRight) {
  constexpr uint16_t kStyleOne = 19001, kStyleZero = 19002;
  roots.Write(
      "Data\\Item.Dat",
      testkit::TableFile(gamedb::kItemFormat, {ItemRow(kStyleOne, 0, 1, 1, 18).Set(ItemOff::EquipStyle, uint8_t{1}),
                                               ItemRow(kStyleZero, 0, 1, 1, 18)}));
  world.tables.Item.LoadFromFile(roots.Files());
  local.Kind = 1;
  window->SetPos(0, 0);
  window->Show();
  struct Case {
    uint16_t Mech;
    int32_t X;
  };
  for (const Case& c : {Case{kStyleOne, 114}, Case{kStyleZero, 103}, Case{0, 103}}) {
    local.ExtraEquip[12].ItemId = c.Mech;
    h.Frame();
    EXPECT_EQ(window->FigureCopy->ScreenX, c.X) << c.Mech;
  }
}

TEST_F(RoleWindowFrame, PagesKeepTheRightEdgeAndALeftEdgeBelowZeroGoesToZero) {
  h.Shell.Width = 800;
  window->SetPos(300, 20);
  const int32_t right = 300 + 380;
  struct Step {
    uint8_t Page;
    int32_t X, W;
  };
  for (const Step& s :
       {Step{kPageStatus, right - 205, 205}, Step{kPageBag, right - 205, 205}, Step{kPageFull, right - 380, 380}}) {
    window->ResizeClicked();
    EXPECT_EQ(window->Page, s.Page);
    EXPECT_EQ(window->X, s.X);
    EXPECT_EQ(window->W, s.W);
  }
  window->SetPos(-10, 20);  // dragged partly off the screen
  window->SetPage(kPageStatus);
  window->SetPage(kPageFull);
  EXPECT_EQ(window->X, 0);
  window->SetPage(kPageBag);
  EXPECT_EQ(window->X, 380 - 205);
  EXPECT_FALSE(window->EquipSlots[1]->Visible);
  EXPECT_EQ(window->Slot(1).X, 22);
}

}  // namespace
}  // namespace items
