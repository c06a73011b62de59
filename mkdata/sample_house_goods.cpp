/*
 * Builds the item table rows for the house pieces with windows or uses of their own, and for the
 * dress carried for the maid.
 */
#include "sample_house_goods.h"

#include "mkdata/sample_tables.h"
#include "sample_house_music.h"
#include "testkit/furniture_rows.h"
#include "testkit/item_rows.h"

namespace mkdata {

// The pieces go through FurnitureRow, while the dress at the end is a plain item and goes through
// ItemRow. Ids come from the header, but several pictures are bare numbers that must agree with
// the list in WriteSampleHouse, or a piece refers to a picture that is not drawn there.
std::vector<testkit::TableRow> SampleHouseGoodsItemRows() {
  using testkit::FurnitureRow;
  // Fields left out keep the spec's defaults. Columns and Rows have to match the footprint drawn
  // for the picture: the car case is 2 by 2 in both places, the piano 2 by 1. The cupboard carries
  // its number of places in Level.
  return {
      FurnitureRow({kHouseStall, "貨架", kHouseStallPicture, 2, 1, 1}),
      FurnitureRow({.Id = kHouseComputer, .NameUtf8 = "電腦", .Picture = 30120}),
      // A blackboard of level 0 opens nothing.
      FurnitureRow({.Id = kHouseBlackboard, .NameUtf8 = "留言板", .Picture = 30121, .Level = 1}),
      FurnitureRow({.Id = kHouseDoorplate, .NameUtf8 = "門牌", .Picture = 30122}),
      FurnitureRow(
          {.Id = kHouseCupboard, .NameUtf8 = "櫥櫃", .Picture = 30123, .Type = 109, .Level = kHouseCupboardPlaces}),
      FurnitureRow({.Id = kHouseBookcase, .NameUtf8 = "書櫃", .Picture = 30124}),
      FurnitureRow({.Id = kHousePlatform, .NameUtf8 = "展示平台", .Picture = 30125}),
      FurnitureRow({.Id = kHouseTrainer, .NameUtf8 = "訓練機", .Picture = 30126}),
      FurnitureRow({.Id = kHouseExhibitStand, .NameUtf8 = "展示櫃", .Picture = 30127, .Type = 110}),
      FurnitureRow(
          {.Id = kHouseVending, .NameUtf8 = "販賣機", .Picture = kHouseVendingPicture, .Type = 111, .Level = 1}),
      FurnitureRow({.Id = kHouseIceBox, .NameUtf8 = "冰箱", .Picture = kHouseIceBoxPicture}),
      FurnitureRow({.Id = kHouseCapsuleMachine, .NameUtf8 = "轉蛋機", .Picture = kHouseCapsulePicture}),
      FurnitureRow({.Id = kHouseCarCase, .NameUtf8 = "車庫", .Picture = kHouseCarCasePicture, .Columns = 2, .Rows = 2}),
      FurnitureRow({.Id = kHousePiano, .NameUtf8 = "鋼琴", .Picture = kHousePianoPicture, .Columns = 2}),
      FurnitureRow({.Id = kHouseMusicCentre, .NameUtf8 = "音樂盒", .Picture = kHouseMusicCentrePicture}),
      FurnitureRow({.Id = kHouseMaid, .NameUtf8 = "女僕", .Picture = kHouseMaidPicture}),
      FurnitureRow({.Id = kHouseMaidSummer, .NameUtf8 = "女僕", .Picture = kHouseMaidSummerPicture}),
      FurnitureRow({.Id = kHouseMaidRabbit, .NameUtf8 = "女僕", .Picture = kHouseMaidRabbitPicture}),
      testkit::ItemRow({.Id = kMaidSeasonDress, .NameUtf8 = "季節女僕裝", .Picture = kMaidSeasonDressPicture})};
}

}  // namespace mkdata
