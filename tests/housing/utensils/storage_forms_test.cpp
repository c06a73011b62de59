// The bed, the cupboard, the bookcase, the warehouse and the display
// platform: their contents as the server's replies leave them, and what the
// owner's choices send or refuse.
#include "housing/utensils/storage_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "housing/inns/bed_partner.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/slots/equip_image.h"
#include "items/windows/garage_form.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/protocol.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/player.h"
#include "sent_bodies.h"
#include "testkit/bytes.h"
#include "testkit/effect_pictures.h"
#include "testkit/furniture_rows.h"
#include "testkit/inn_bodies.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "widgets/widget_state.h"

namespace housing {
namespace {

// Beds of one and three places, cupboards of three places and of ten.
constexpr uint16_t kSmallBed = 39201, kBigBed = 39202, kCupboard = 39203, kMaterials = 39204;
constexpr uint16_t kStorageFormsWolf = 12101;
constexpr uint16_t kCoat = 11001;      // kind 2: one to a cell, with its attributes
constexpr uint16_t kRecycled = 11031;  // what a recycling machine gives back
constexpr int32_t kStorageFormsW = 320, kStorageFormsH = 240;

using housing::testing::Sink;

class Storage : public ::testing::Test {
 public:
  void ShowText(const std::string& big5, int32_t ms) { notices.push_back({big5, ms}); }

 protected:
  Storage()
      : house({[this] { return &tables.Item; },
               [this] { return &db; },
               {},
               [this] { return &kinds; },
               {},
               {},
               [this] { return &me; },
               [this]() -> const gamedb::TGameTables* { return &tables; },
               {},
               {}}) {
    auto piece = [](uint16_t id, const char* name, uint8_t type, uint8_t level) {
      testkit::FurnitureSpec f{id, name, 7501, 1, 1, 1};
      f.Type = type;
      return testkit::FurnitureRow(f).Set(gamedb::ItemOffset::Level, level);
    };
    roots.Write(
        gamedb::kItemFormat.Path,
        testkit::TableFile(gamedb::kItemFormat, {piece(kSmallBed, "單人床", 108, 1), piece(kBigBed, "三人床", 108, 3),
                                                 piece(kCupboard, "櫥櫃", 109, 3), piece(kMaterials, "材料櫃", 109, 10),
                                                 testkit::ItemRow({.Id = kCoat, .NameUtf8 = "外套", .Kind = 2}),
                                                 testkit::ItemRow({.Id = kRecycled, .NameUtf8 = "再生材料"})}));
    tables.Item.LoadFromFile(roots.Files());
    roots.Write(
        "Data\\Npc.Dat",
        testkit::TableFile(gamedb::kNpcFormat,
                           {testkit::TableRow(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, kStorageFormsWolf}})}));
    tables.Npc.LoadFromFile(roots.Files());
    roots.Write("pic\\ItemImage_None.bmp", testkit::StripBmp(5, 32, 32, 1));
    db.SetBackBuffer(screen.data());
    db.SetDXDraw({screen.data(), kStorageFormsW, kStorageFormsH, kStorageFormsW * 2, {}});
    widgets::SetPictureDatabase(&db);
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    Place(kSmallBed, 1, 30, 40);
    Place(kBigBed, 2, 34, 40);
    Place(kCupboard, 3, 30, 44);
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterHousingMessages(connect, house);
    SetHousing(&house);
  }
  ~Storage() override {
    SetHousing(nullptr);
    net::SetFConnect(nullptr);
    widgets::SetPictureDatabase(nullptr);
  }
  void Place(uint16_t item, int32_t id, int32_t x, int32_t y) {
    RecFurniture r;
    r.SetItemId(item);
    r.SetCell({x, y, 1});
    house.Utensils.AddUtensil(r, id, 0);
  }
  actors::TFollowNpc& Partner(uint8_t row) {
    auto f = std::make_unique<actors::TFollowNpc>(row, 0);
    f->Present = 1;
    f->Id = kStorageFormsWolf + row;
    f->PartnerNo = row;
    f->PartnerKind = 1;
    me.Followers[row] = std::move(f);
    return *me.Followers[row];
  }
  // 62/43: a partner into bed `id`'s cell from record `index`.
  std::string ToBed(uint16_t id, uint8_t cell, uint8_t index, const char* name) {
    testkit::LodgedPartnerSpec p{.NpcId = kStorageFormsWolf, .Level = 7, .Hp = 50, .Name = base::Big5Text(name)};
    return testkit::Bytes({62, 43, id & 0xFF, id >> 8, cell, index}) + testkit::BedPartnerBlock(p);
  }
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }
  std::string Last() const { return notices.empty() ? std::string() : notices.back().first; }
  static std::string B(const char* utf8) { return base::Big5Text(utf8); }

  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  media::TQo_CachePicDB db{roots.Files()};
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kStorageFormsW) * kStorageFormsH, 0);
  player::TPlayer me{0};
  std::array<uint8_t, 7> kinds{3, 1, 0, 0, 0, 6, 7};
  THousing house;
  Sink sink;
  net::TFConnect connect;
  std::vector<std::pair<std::string, int32_t>> notices;
  testkit::NoticeBoxes boxes{*this};
};

TEST_F(Storage, BedRepliesFillItsPlacesOnlyAndTheWindowListsThem) {
  ASSERT_TRUE(Receive(ToBed(2, 3, 4, "睡狼")));
  const TGdUtensil& big = *house.Utensils.Utensil(house.Utensils.IndexOfUtensil(2));
  EXPECT_EQ(big.Cells[3], 4);
  EXPECT_EQ(house.Utensils.BedPartners[4].NpcId(), kStorageFormsWolf);
  TStoredPartnerBytes stored = BedPartnerAsStored(house.Utensils.BedPartners[4]);
  EXPECT_EQ(RecStoredPartner(stored).Name(), B("睡狼"));
  EXPECT_EQ(RecStoredPartner(stored).Byte(RecStoredPartner::kLevel), 7);
  // A place beyond the bed's, a taken place and a record above 6: nothing written.
  EXPECT_FALSE(Receive(ToBed(1, 2, 1, "多")));
  EXPECT_EQ(house.Utensils.BedPartners[1].NpcId(), 0);
  ASSERT_TRUE(Receive(ToBed(2, 3, 5, "又")));
  EXPECT_EQ(house.Utensils.BedPartners[5].NpcId(), 0);
  EXPECT_FALSE(Receive(ToBed(2, 1, 7, "七")));

  TVX_UseBedForm bed;
  bed.UtensilId = 2;
  bed.Show();
  ASSERT_EQ(bed.BedList->Count(), 1) << "the third place is listed";
  EXPECT_EQ(bed.BedCellOfRow(1), 3);
  EXPECT_EQ(bed.BedPanels[1]->PartnerRow, 3);
  // The carried and the bed's panels: figures 10 and 6 pixels in, level and
  // gauges 150 pixels along.
  const std::pair<const player::TWy_MiniPetInfo*, TPoint> panels[] = {{bed.PartnerPanels[1], {10, 2}},
                                                                      {bed.BedPanels[1], {6, 2}}};
  for (const auto& [panel, figure] : panels) {
    EXPECT_EQ(panel->FigureOffset, figure);
    EXPECT_EQ(panel->InfoOffset, (TPoint{150, 2}));
  }

  // Taking it back sends the cell; the server's 62/44 puts it into row 1.
  bed.BedList->Selected[0] = 1;
  bed.TakeOutClick();
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({62, 44, 2, 0, 3})});
  ASSERT_TRUE(Receive(testkit::Bytes({62, 44, 2, 0, 3, 4, 1})));
  EXPECT_EQ(big.Cells[3], 0);
  ASSERT_NE(me.PartnerFollower(1), nullptr);
  EXPECT_EQ(me.PartnerFollower(1)->Id, kStorageFormsWolf);
  EXPECT_EQ(me.PartnerFollower(1)->Name, B("睡狼"));
  ASSERT_TRUE(Receive(testkit::Bytes({62, 44, 2, 0, 3, 4, 1}))) << "an empty place: nothing";
  // A row outside 1..10 faults before the bed lets go of its partner.
  ASSERT_TRUE(Receive(ToBed(2, 3, 4, "回")));
  EXPECT_FALSE(Receive(testkit::Bytes({62, 44, 2, 0, 3, 4, 11})));
  EXPECT_EQ(big.Cells[3], 4);
  EXPECT_EQ(house.Utensils.BedPartners[4].NpcId(), kStorageFormsWolf);
}

TEST_F(Storage, BedChoicesCountThePlacesAndTheCarriedRoom) {
  // A bed of one place with its partner: no room for another.
  ASSERT_TRUE(Receive(ToBed(1, 1, 1, "一")));
  Partner(1);
  TVX_UseBedForm bed;
  bed.UtensilId = 1;
  bed.Show();
  bed.PartnerList->Selected[0] = 1;
  bed.PartnerRowClicked(0);
  EXPECT_EQ(Last(), B("存放空間不夠"));
  EXPECT_EQ(bed.PartnerList->Selected[0], 0);
  // Ten carried: taking one back has no room.
  for (uint8_t r = 2; r <= 10; ++r) Partner(r);
  bed.Refresh();
  ASSERT_EQ(bed.PartnerList->Count(), 10);
  bed.BedList->Selected[0] = 1;
  bed.BedRowClicked(0);
  EXPECT_EQ(Last(), B("身上空間不夠"));
  EXPECT_EQ(bed.BedList->Selected[0], 0);
  // Storing into the three-place bed sends one 62/43 per partner.
  bed.UtensilId = 2;
  bed.Refresh();
  sink.Bodies.clear();
  bed.PartnerList->Selected[0] = bed.PartnerList->Selected[4] = 1;
  bed.StoreClick();
  EXPECT_EQ(sink.Bodies,
            (std::vector<std::string>{testkit::Bytes({62, 43, 2, 0, 1}), testkit::Bytes({62, 43, 2, 0, 5})}));
}

TEST_F(Storage, TheCupboardShowsItsPlacesAndStoresInTheFirstEmptyOne) {
  TVX_UseCupboardForm cupboard;
  cupboard.SetPos(0, 0);
  cupboard.Capacity = 3;
  cupboard.UtensilId = 3;
  // 62/41 into cell 1 (the item id at the block's start, the count after it).
  std::string block(50, '\0');
  block[0] = 0x11, block[1] = 0x27, block[2] = 4;
  block[3] = 120, block[35] = 6, block[37] = 0x34, block[38] = 0x12;  // wear, refinement, the look word
  ASSERT_TRUE(Receive(testkit::Bytes({62, 41, 3, 0, 1, 9}) + block));
  cupboard.Show();
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(cupboard.Cells[static_cast<size_t>(n)]->Visible, n <= 3 ? 1 : 0) << n;
  EXPECT_EQ(cupboard.Cells[1]->ItemId, 0x2711);
  EXPECT_EQ(cupboard.Cells[1]->Count, 4);
  // The stored item keeps its state fields in the cell, as in the bag.
  EXPECT_EQ(cupboard.Cells[1]->Wear, 120);
  EXPECT_EQ(cupboard.Cells[1]->PlusLevel, 6);
  EXPECT_EQ(cupboard.Cells[1]->ExtWordC, 0x1234);
  EXPECT_EQ(cupboard.FirstFreeCell(), 2);
  // The place of cells 4 and 5 shows the unusable picture, from the picture
  // folder without a search of the archives; cell 3's does not.
  const testkit::LogCapture log;
  cupboard.Paint();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{});
  const uint16_t none = screen[static_cast<size_t>(57 + 10) * kStorageFormsW + 25 + 34 * 3 + 10];
  EXPECT_NE(none, 0);
  EXPECT_EQ(screen[static_cast<size_t>(57 + 10) * kStorageFormsW + 25 + 34 * 4 + 10], none);
  EXPECT_EQ(screen[static_cast<size_t>(57 + 10) * kStorageFormsW + 25 + 34 * 2 + 10], 0);
  // A drop on the filled cell goes to the first empty one.
  cupboard.PutItem(7, 1);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({62, 41, 3, 0, 7, 2})});
  // 62/42 empties the cell in the window.
  ASSERT_TRUE(Receive(testkit::Bytes({62, 42, 3, 0, 1, 9})));
  EXPECT_EQ(cupboard.Cells[1]->ItemId, 0);
  EXPECT_EQ(house.Utensils.CupboardItems[9].ItemId(), 0);
  EXPECT_FALSE(Receive(testkit::Bytes({62, 41, 3, 0, 1, 51}) + block)) << "a record above 50";
}

TEST_F(Storage, TheBookcaseFallsBackToItsFirstFreeSlot) {
  TVX_UseBookCaseForm books;
  me.BookcaseBooks[1] = 40001;
  books.PutItem(6, 1);
  for (int n = 2; n <= 10; ++n) me.BookcaseBooks[static_cast<size_t>(n)] = 40001;
  books.PutItem(6, 0);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({5, 9, 6, 2})});
  EXPECT_EQ(Last(), B("已經滿了，無法再放入了"));
  books.SetCell(4, 40001);
  EXPECT_EQ(books.Cells[4]->ItemId, 40001);
  books.SetCell(4, 0);
  EXPECT_EQ(books.Cells[4]->ItemId, 0);
}

TEST_F(Storage, TheWarehouseRepliesFillAndEmptyItsWindow) {
  items::SetItemTable(&tables.Item);
  items::TItems manager{{[this] { return &tables; }, [this] { return &db; }, [this] { return &me; }}};
  items::TWy_GarageForm garage;
  using E = testkit::UtensilBodies::WarehouseEntry;
  net::ItemAttributes worn;
  worn.Wear = 120;
  worn.ExpireTime = 46000.5;
  worn.ExtWordC = 7;
  // The contents: each entry into its cell (0 the first free), no notice,
  // then the warehouse's utensil.
  ASSERT_TRUE(Receive(
      testkit::UtensilBodies::Warehouse({E{4, kCupboard, 2, {}}, E{0, kSmallBed, 1, {}}, E{9, kCoat, 1, worn}}, 9)));
  EXPECT_EQ(me.GarageItems[4].ItemId, kCupboard);
  EXPECT_EQ(me.GarageItems[4].Count, 2);
  EXPECT_EQ(me.GarageItems[1].ItemId, kSmallBed);
  EXPECT_EQ(me.GarageItems[9].Wear, 120);
  EXPECT_EQ(me.GarageItems[9].ExpireTime, 46000.5);
  EXPECT_EQ(garage.ContainerId, 9);
  EXPECT_TRUE(notices.empty());
  // One entry at a given cell (62/11 carries it among the attributes), with
  // the gain's notice.
  ASSERT_TRUE(Receive(testkit::UtensilBodies::WarehouseAdded(E{7, kMaterials, 3, {}}, 1)));
  EXPECT_EQ(me.GarageItems[7].ItemId, kMaterials);
  EXPECT_EQ(Last(), B("得到 ") + "3" + B(" 個 ") + tables.Item.NameOf(kMaterials));
  ASSERT_TRUE(Receive(testkit::UtensilBodies::WarehouseAdded(E{12, kCoat, 1, worn}, 0)));
  EXPECT_EQ(me.GarageItems[12].ExpireTime, 46000.5);
  EXPECT_EQ(me.GarageItems[12].ExtWordC, 7);
  EXPECT_EQ(me.GarageItems[12].Wear, 120);
  ASSERT_TRUE(Receive(testkit::UtensilBodies::WarehouseAdded(E{0, kCoat, 1, worn}, 0)));
  EXPECT_EQ(me.GarageItems[2].ExpireTime, 46000.5) << "62/10: the first free cell";
  // Taken out of a slot (62/12) and out of a cell (62/13).
  ASSERT_TRUE(Receive(testkit::UtensilBodies::WarehouseTaken(12, 4, 1)));
  EXPECT_EQ(me.GarageItems[4].Count, 1);
  ASSERT_TRUE(Receive(testkit::UtensilBodies::WarehouseTaken(13, 7, 3)));
  EXPECT_EQ(me.GarageItems[7].ItemId, 0);
  // A slot past the warehouse faults before anything is taken.
  EXPECT_FALSE(Receive(testkit::UtensilBodies::WarehouseTaken(12, 300, 1)));
  EXPECT_FALSE(Receive(testkit::UtensilBodies::WarehouseAdded(E{51, kMaterials, 1, {}}, 0)));
  EXPECT_EQ(me.GarageItems[1].Count, 1);
  // 62/50 shows the window.
  garage.Visible = 0;
  ASSERT_TRUE(Receive(std::string{62, 50}));
  EXPECT_TRUE(garage.Visible);
  items::SetItemTable(nullptr);
}

// A bag or warehouse item given to a recycling machine (utensil 5) on the
// question's OK: its cell and count go with the machine, from the warehouse
// with the warehouse's utensil too, while the grid keeps room for what the
// recycling gives back; an empty cell sends nothing.
TEST_F(Storage, AnItemGivenToARecyclingMachineGoesWithItsCell) {
  items::SetItemTable(&tables.Item);
  items::TItems manager{{[this] { return &tables; }, [this] { return &db; }, [this] { return &me; }}};
  items::TWy_GarageForm garage;
  using E = testkit::UtensilBodies::WarehouseEntry;
  ASSERT_TRUE(Receive(testkit::UtensilBodies::Warehouse({E{6, kCoat, 1, {}}}, 9)));
  uint8_t cell = 4;
  ASSERT_EQ(manager.Grid().AddItem(kCoat, 1, cell), 1);
  sink.Bodies.clear();
  const struct {
    const char* What;
    int16_t Target;
    uint16_t Cell;
    std::vector<std::string> Sent;
  } cases[] = {
      {"from the bag", 0, 4, {testkit::Bytes({62, 5, 4, 1, 5, 0})}},
      {"from the warehouse", 1, 6, {testkit::Bytes({62, 12, 6, 1, 5, 0, 9, 0})}},
      {"an empty bag cell", 0, 7, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    sink.Bodies.clear();
    house.Utensils.PendingId1 = c.Cell;
    house.Utensils.PendingId2 = 5;
    house.Utensils.PendingCount = 1;
    house.Utensils.PendingTarget = c.Target;
    house.Utensils.RecycleToGrid();
    EXPECT_EQ(sink.Bodies, c.Sent);
  }
  items::SetItemTable(nullptr);
}

TEST_F(Storage, ThePlatformItemAndTheTentsPickUp) {
  // Another's placing shows the item but keeps the player's shown slot and
  // says nothing.
  ASSERT_TRUE(Receive(testkit::UtensilBodies::PlatformItem(me.Id + 1, 3, 1, kCupboard)));
  TExhibitFurItem& platform = house.Utensils.Exhibit();
  EXPECT_EQ(platform.ItemId, kCupboard);
  EXPECT_EQ(platform.ShownSlot, 0);
  EXPECT_TRUE(notices.empty());
  // The player's own: the slot's low half, and the notice of placing or
  // taking off.
  ASSERT_TRUE(Receive(testkit::UtensilBodies::PlatformItem(me.Id, 0x10002, 1, kCupboard)));
  EXPECT_EQ(platform.ShownSlot, 2);
  EXPECT_EQ(Last(), B("已在展示平台放置物品"));
  ASSERT_TRUE(Receive(testkit::UtensilBodies::PlatformItem(me.Id, 0, 1, 0)));
  EXPECT_EQ(Last(), B("已在展示平台取下物品"));
  EXPECT_FALSE(house.Utensils.PlacePlatformItem(131, platform));
  // Sent to the tent: a record in use keeps only the item and the stored
  // flag; a free one only as a new entry.
  RecFurniture& bed = house.Furniture()->Records[1];
  ASSERT_TRUE(Receive(testkit::UtensilBodies::SentToTent(1, 1, kSmallBed, 0)));
  EXPECT_EQ(Last(), tables.Item.NameOf(kSmallBed) + " " + B("已送至帳棚傢俱提領區"));
  EXPECT_EQ(bed.ItemId(), kSmallBed);
  EXPECT_EQ(bed.Stored(), 1);
  EXPECT_EQ(bed.Cell(), (RecFurnitureCell{0, 0, 0}));
  ASSERT_TRUE(Receive(testkit::UtensilBodies::SentToTent(20, 1, kCupboard, 0)));
  EXPECT_EQ(house.Furniture()->Records[20].ItemId(), 0);
  ASSERT_TRUE(Receive(testkit::UtensilBodies::SentToTent(20, 1, kCupboard, 1)));
  EXPECT_EQ(house.Furniture()->Records[20].ItemId(), kCupboard);
  EXPECT_FALSE(Receive(testkit::UtensilBodies::SentToTent(131, 1, kCupboard, 1)));
}

}  // namespace
}  // namespace housing
