#include "housing/housing_seams.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "base/service.h"
#include "grid_fixture.h"
#include "housing/inns/stored_partner.h"
#include "items/windows/garage_form.h"
#include "media/pictures/database/picture_database.h"
#include "player/player.h"
#include "testkit/effect_pictures.h"
#include "testkit/test_roots.h"

namespace housing {
namespace {

// The home's furniture grid over the fixture's items and zone kinds.
TWY_FurnitureMng& HomeGrid(THousingServices& services, GridFixture& f) {
  services.House.RenewFurnitureGrid({60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {}, {}, {67, -183}, 1});
  TWY_FurnitureMng& grid = *services.House.Furniture();
  grid.SetItemTable(&f.items);
  for (int32_t zone = 0; zone < 7; ++zone) services.House.SetZoneKind(zone, f.Kinds[static_cast<size_t>(zone)]);
  return grid;
}

// The typhoon's path: a city cell in 0..1000 on the player's building grid,
// anything else (or no grid yet) the point (-1, -1).
TEST(HousingSeams, CityCellsProjectOnTheBuildingGrid) {
  THousingServices services({});
  EXPECT_EQ(services.CityCellToMap(3, 4), (TPoint{-1, -1})) << "before the first scene entry";
  auto grid = std::make_unique<TArchitectureMng>();
  grid->InitGrid(100, 50, 2950, 1800);
  grid->SetOrigin(grid->Geometry.Origin.X + 49, grid->Geometry.Origin.Y - 148);
  const TPoint cell34 = grid->CellToScreen(3, 4), cell1000 = grid->CellToScreen(1000, 0);
  services.House.SetBuildings(std::move(grid));
  EXPECT_EQ(services.CityCellToMap(3, 4), cell34);
  EXPECT_EQ(services.CityCellToMap(1000, 0), cell1000);
  EXPECT_EQ(services.CityCellToMap(1001, 4), (TPoint{-1, -1}));
  EXPECT_EQ(services.CityCellToMap(3, -1), (TPoint{-1, -1}));
}

// The vending machine's furniture drop asks for cupboard room: fewer than 41
// of the 50 cupboard records in use, whatever furniture is stored.
TEST(HousingSeams, CupboardRoomCountsTheCupboardRecords) {
  THousingServices services({});
  auto& cupboard = services.House.Utensils.CupboardItems;
  for (int32_t n = 1; n <= 40; ++n) cupboard[static_cast<size_t>(n)].UtensilId = 3;
  EXPECT_TRUE(services.CupboardHasRoom()) << "40 in use";
  cupboard[45].UtensilId = 3;
  EXPECT_FALSE(services.CupboardHasRoom()) << "41 in use";
  cupboard[45].UtensilId = 0;
  cupboard[45].Cell = 2;  // a cleared record is free
  EXPECT_TRUE(services.CupboardHasRoom());
}

// A seated player keeps his seat while he stands in the area around the
// utensil's map point: the seam gives that point and the size, the area is
// the player's to take. A utensil not placed answers the spare record.
TEST(HousingSeams, AUtensilsAreaIsItsMapPointAndSize) {
  THousingServices services({});
  TGdUtensil& u = services.House.Utensils.Utensils[4];
  u.ItemId = 39024, u.UtensilId = 7;
  u.WorldX = 200, u.WorldY = 300, u.Width = 40, u.Height = 20;
  const seams::HousingUtensils::UtensilArea area = services.UtensilAreaOf(7);
  EXPECT_EQ((TRect{area.X, area.Y, area.Width, area.Height}), (TRect{200, 300, 40, 20}));
  EXPECT_EQ(area.ItemId, 39024);
  EXPECT_EQ(services.UtensilAreaOf(8).ItemId, 0);
}

// The drops between the bag and the warehouse ask whether its window
// belongs to a piece of another zone than the player's: then it hides.
TEST(HousingSeams, TheWarehouseIsElsewhereOnceThePlayerLeavesItsZone) {
  GridFixture f;
  uint8_t zone = 0;
  THousingLinks links;
  links.Items = [&f] { return &f.items; };
  links.PlayerZone = [&zone] { return zone; };
  THousingServices services(links);
  HomeGrid(services, f);
  ASSERT_NE(services.House.Utensils.AddUtensil(GridFixture::Piece(testing::kWarehouse, 42, 48), 40, 0), 0);
  ASSERT_EQ(services.House.Furniture()->Record(40)->ItemId(), testing::kWarehouse);
  items::TWy_GarageForm garage;
  EXPECT_FALSE(services.WarehouseInOtherZone()) << "no warehouse opened";
  garage.ContainerId = 40;
  EXPECT_FALSE(services.WarehouseInOtherZone()) << "the player stands in its zone";
  zone = 5;
  EXPECT_TRUE(services.WarehouseInOtherZone());
  garage.ContainerId = 41;
  EXPECT_FALSE(services.WarehouseInOtherZone()) << "no piece of that id";
}

// The scene's furniture walk draws through the room seam: the bed's cover, a
// slice of the bed's second picture, and the exhibit's progress bar, its
// frame and its fill cut to the partner's percentage, centred on the point.
TEST(HousingSeams, TheRoomDrawsTheBedsCoverAndTheExhibitsBar) {
  constexpr int32_t kW = 200, kH = 100;
  testkit::TempRoots roots;
  media::TQo_CachePicDB db{roots.Files()};
  std::vector<uint16_t> screen(size_t(kW) * kH, 0);
  db.SetBackBuffer(screen.data());
  db.SetDXDraw({screen.data(), kW, kH, kW * 2, {}});
  ASSERT_TRUE(db.AddFromStream(testkit::StripBmp(1, 60, 40, 1), "39025_a", "", 0, 1));
  ASSERT_TRUE(db.AddFromStream(testkit::StripBmp(2, 20, 6, 1), "Panel_makeThingTimeForm_1", "", 0, 1));
  ASSERT_TRUE(db.AddFromStream(testkit::StripBmp(3, 10, 4, 1), "Panel_makeThingTime_1", "", 0, 1));
  THousingLinks links;
  links.Pictures = [&db] { return &db; };
  THousingServices services(links);
  TGdUtensil& bed = services.House.Utensils.Utensils[3];
  bed.ItemId = 39025, bed.UtensilId = 5, bed.SecondPicture = db.GetPicIndex("39025_a");
  const auto at = [&](int32_t x, int32_t y) { return screen[size_t(y) * kW + size_t(x)]; };

  services.DrawUtensilSecondPicture(3, 10, 20, TRect{30, 0, 45, 40});
  EXPECT_EQ(at(10, 20), testkit::CellPixel(1, 0));
  EXPECT_EQ(at(24, 59), testkit::CellPixel(1, 0));
  EXPECT_EQ(at(25, 20), 0) << "only the slice's 15 columns";
  EXPECT_EQ(at(9, 20), 0);

  services.DrawExhibit(150, 50, 50);
  EXPECT_EQ(at(140, 47), testkit::CellPixel(2, 0)) << "the frame, centred";
  EXPECT_EQ(at(159, 52), testkit::CellPixel(2, 0));
  EXPECT_EQ(at(145, 48), testkit::CellPixel(3, 0)) << "the fill from its left";
  EXPECT_EQ(at(149, 48), testkit::CellPixel(3, 0));
  EXPECT_EQ(at(150, 48), testkit::CellPixel(2, 0)) << "half of it";
}

// Placing or taking away a piece that lends the making a bonus counts the
// home's bonus again at once: the old count held until the next scene entry.
TEST(HousingSeams, APlacedOrRemovedBonusPieceCountsTheHomesBonusAgain) {
  GridFixture f;
  player::TPlayer me(0);
  THousingLinks links;
  links.Player = [&me] { return &me; };
  THousingServices services(links);
  base::ScopedService<seams::Housing> scope(services);
  TWY_FurnitureMng& grid = HomeGrid(services, f);
  me.FurnitureBitsCached = true, me.FurnitureEffectBits = 0;
  ASSERT_EQ(grid.AddFurniture(1, GridFixture::Piece(kTable, 30, 30), false), 0);
  EXPECT_EQ(me.FurnitureEffectBits, 0) << "another piece counts nothing";
  ASSERT_EQ(grid.AddFurniture(2, GridFixture::Piece(testing::kMakingBonusPiece, 33, 30), false), 0);
  EXPECT_EQ(me.FurnitureEffectBits, 1);
  EXPECT_TRUE(me.FurnitureBitsCached);
  ASSERT_TRUE(grid.RemoveFurniture(2));
  EXPECT_EQ(me.FurnitureEffectBits, 0);
}

// A stored partner's record answers for his name and his worn items.
TEST(HousingSeams, AStoredPartnersRecordGivesItsNameAndWornItems) {
  player::TPlayer me(0);
  THousingLinks links;
  links.Player = [&me] { return &me; };
  THousingServices services(links);
  RecStoredPartner record(me.InnPartners[3]);
  record.SetName("ab");
  record.SetU16(RecStoredPartner::kEquip + 2 * 2, 11003);
  EXPECT_EQ(services.StoredPartnerName(3), "ab");
  EXPECT_EQ(services.StoredPartnerEquip(3, 2), 11003);
  services.SetStoredPartnerEquip(3, 2, 11002);
  EXPECT_EQ(record.U16(RecStoredPartner::kEquip + 2 * 2), 11002);
  EXPECT_EQ(services.StoredPartnerEquip(3, 7), 0) << "slots 1..6";
  EXPECT_EQ(services.StoredPartnerEquip(11, 2), 0) << "rows 1..10";
}

// The utensil the player uses is his work utensil: the partner bar asks its
// kind to refuse a swap at a training machine.
TEST(HousingSeams, TheUsedUtensilIsThePlayersWorkUtensil) {
  player::TPlayer me(0);
  THousingLinks links;
  links.Player = [&me] { return &me; };
  THousingServices services(links);
  TGdUtensil& machine = services.House.Utensils.Utensils[6];
  machine.ItemId = 39105, machine.UtensilId = 12;
  EXPECT_EQ(services.UsedUtensilKind(), 0) << "using nothing";
  me.WorkUtensilNo = 12;
  EXPECT_EQ(services.UsedUtensilKind(), 39105);
  me.WorkUtensilNo = 13;
  EXPECT_EQ(services.UsedUtensilKind(), 0) << "no piece of that id";
}

// The making bonus asks whether a piece stands near another: the home's
// furniture grid answers, by Manhattan distance.
TEST(HousingSeams, FurnitureNearIsTheHomeGridsAnswer) {
  GridFixture f;
  THousingServices services({});
  EXPECT_FALSE(services.FurnitureNear(1, kShelf, 3)) << "no grid yet";
  TWY_FurnitureMng& grid = HomeGrid(services, f);
  ASSERT_EQ(grid.AddFurniture(1, GridFixture::Piece(kTable, 30, 30), false), 0);
  ASSERT_EQ(grid.AddFurniture(2, GridFixture::Piece(kShelf, 33, 30), false), 0);
  EXPECT_FALSE(services.FurnitureNear(1, kShelf, 2));
  EXPECT_TRUE(services.FurnitureNear(1, kShelf, 3));
}

// The making window's material pass reads each placed piece: its item, kept
// inside another, flagged, something on it, something stored in it; and the
// home's count of pieces.
TEST(HousingSeams, MakingPiecesDescribeEachPlacedPiece) {
  GridFixture f;
  THousingServices services({});
  std::array<seams::Housing::MakingPiece, 131> pieces{};
  EXPECT_EQ(services.MakingPieces(pieces), 0) << "no grid yet";
  TWY_FurnitureMng& grid = HomeGrid(services, f);
  ASSERT_EQ(grid.AddFurniture(1, GridFixture::Piece(kTable, 30, 30), false), 0);
  ASSERT_EQ(grid.AddFurniture(2, GridFixture::Piece(kShelf, 33, 30), false), 0);
  RecFurniture kept = GridFixture::Piece(kTable, 36, 30);
  kept.SetAttachedTo(2);
  ASSERT_TRUE(grid.StoreRecord(3, kept));
  RecFurniture flagged = GridFixture::Piece(kShelf, 39, 30);
  flagged.SetStored(1);
  ASSERT_TRUE(grid.StoreRecord(4, flagged));
  TGdUtensil& shelf = services.House.Utensils.Utensils[2];
  shelf.ItemId = kShelf, shelf.UtensilId = 2;
  shelf.Cells[7] = 1;
  const int32_t count = services.MakingPieces(pieces);
  EXPECT_EQ(count, grid.Count);
  struct Expect {
    uint16_t item;
    bool inside, flagged, stores;
  } expected[] = {{},
                  {kTable, false, false, false},
                  {kShelf, false, false, true},
                  {kTable, true, false, false},
                  {kShelf, false, true, false}};
  for (size_t n = 1; n <= 4; ++n) {
    EXPECT_EQ(pieces[n].ItemId, expected[n].item) << n;
    EXPECT_EQ(pieces[n].StoredInside, expected[n].inside) << n;
    EXPECT_EQ(pieces[n].Flagged, expected[n].flagged) << n;
    EXPECT_EQ(pieces[n].StoresSomething, expected[n].stores) << n;
    EXPECT_FALSE(pieces[n].ThingOnTop) << n;
  }
  EXPECT_EQ(pieces[5].ItemId, 0);
}

}  // namespace
}  // namespace housing
