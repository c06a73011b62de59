#pragma once
// A small world for the item managers: an item table and a picture archive
// written by the test kit, a local player, the managers, a protocol object
// whose bodies are kept, recording notices and chat, the questions on the
// real question box, and the item sounds heard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "items/bag/item_handlers.h"
#include "items/items.h"
#include "items/items_seams.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/items/item_use_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/items.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "testkit/effect_pictures.h"
#include "testkit/heard_sounds.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "world/world_objects.h"

namespace items::test {

// Item ids of the fixture's table.
enum : uint16_t {
  kPotion = 30001,   // stacks
  kArmour = 11001,   // kind 2, 2 x 2
  kSword = 11002,    // kind 1, 1 x 1, not stackable
  kTimed = 11003,    // kind 3, 10 hours
  kTall = 11004,     // 1 x 2
  kWide = 11005,     // 2 x 1
  kNoIcon = 30002,   // stacks, picture missing
  kGold100 = 30276,  // a gold item: 100 gold
  kEffect64 = 30003,
  kRestTea = 30120,    // effect word 67: a special partner's fatigue
  kSkillBook = 30121,  // use-target code 3
  kNeverDrop = 30004,
  kVanish = 30005,
  kConverted = 34237,
  kKind18 = 11006,
  kPair = 11007,      // kind 17: a chosen extra slot
  kProbe = 10001,     // the free-cell probe of the extra bags
  kToolItem = 34006,  // one of the tool bag's items
  kOre = 30110,       // class 31: the material bag's
  kCloth = 30111,     // class 32: no bag's
  kToken = 30112,     // class 21: the pledge bag's
  kTent = 36003,
  kNoStore = 30113,  // flags 0x0020: not stored
  kDrawing = 30114,  // type 103: a design drawing
  kVehicle = 48002,  // class 39
  // The house's pieces that take dropped items, and what is dropped on them.
  kFurniture = 39303,  // class 30, made: house furniture
  kSmallPart = 39304,  // class 28, one cell
  kWorkPiece = 39305,  // class 29, one cell, no making words
  kFurStall = 39306,   // type 110, level 3: a furniture stall of kind 3
  kVending = 39307,    // type 111, level 1
  kRecycler = 38055,
  kRented = 39127,
  kOldCoat = 30115,      // level 2 with a recycle product
  kNoSaleItem = 30116,   // flags bit 1
  kRemote = 30117,       // type 105: the automatic-play remote controller
  kHeadphone = 46006,    // kind 6
  kPartnerCoat = 30118,  // made for partner NPC 12004
  kOtherCoat = 30119,    // made for partner NPC 12009
  kSealedBox = 30122,    // unidentified
  kLeaveFight = 34164,   // asks to leave the fight
  kReturnItem = 33030,   // asks to leave the fight by the second way
  kAimedPotion = 30123,  // class 16: used on a person picked next
  kPhotoBook = 30222,    // opens the photo book
  kBooster = 34168,      // speeds the home's making
  kFirework = 30124,     // type 143: a firework let off
};

struct Recorder : seams::Chat, seams::MainForm {
  void ShowText(const std::string& big5, int32_t ms) { Notices.push_back({big5, ms}); }
  void ShowSecondText(const std::string& big5, int32_t ms) { SecondNotices.push_back({big5, ms}); }
  void AddTalkLine(int32_t speaker, const std::string& big5, int kind, int colour) override {
    Lines.push_back({speaker, big5, kind, colour});
  }
  bool RoleEntered() override { return LoggedIn; }

  struct Notice {
    std::string Text;
    int32_t Ms = 0;
  };
  struct Line {
    int32_t Speaker = 0;
    std::string Text;
    int Kind = 0, Colour = 0;
  };
  std::vector<Notice> Notices, SecondNotices;
  std::vector<Line> Lines;
  bool LoggedIn = true;
};

// The tables as the persons' worn-item code reads them.
struct TablesWorld : actors::TSpriteWorld {
  explicit TablesWorld(const gamedb::TGameTables& tables) : tables_(tables) {}
  const gamedb::TGameTables* Tables() override { return &tables_; }
  std::span<const uint8_t> ItemRecord(int32_t itemId) override {
    const uint16_t id = static_cast<uint16_t>(itemId);
    if (itemId <= 0 || itemId > 65535 || tables_.Item.IndexOf(id) == 0) return {};
    tables_.Item.GetRecord(id, record_);
    return record_;
  }
  const gamedb::TGameTables& tables_;
  std::array<uint8_t, 451> record_{};
};

class Queue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Adds a record, or puts it in the place of the shared record of its id (a
// suite's own record of an item stands for it there).
inline void PutItemSpec(std::vector<testkit::ItemSpec>& specs, testkit::ItemSpec spec) {
  std::erase_if(specs, [&](const testkit::ItemSpec& o) { return o.Id == spec.Id; });
  specs.push_back(std::move(spec));
}

inline std::vector<testkit::ItemSpec> FixtureItems() {
  return {
      {.Id = kPotion, .NameUtf8 = "藥水", .Picture = 501},
      {.Id = kArmour, .NameUtf8 = "皮甲", .Picture = 502, .Kind = 2, .Width = 2, .Height = 2},
      {.Id = kSword, .NameUtf8 = "短劍", .Picture = 503, .Kind = 1},
      {.Id = kTimed, .NameUtf8 = "時裝", .Picture = 501, .Kind = 3, .DurationHours = 10},
      {.Id = kTall, .NameUtf8 = "長杖", .Picture = 501, .Kind = 11, .Height = 2},
      {.Id = kWide, .NameUtf8 = "長盾", .Picture = 501, .Kind = 12, .Width = 2},
      {.Id = kNoIcon, .NameUtf8 = "石頭", .Picture = 999},
      {.Id = kGold100, .NameUtf8 = "金袋", .Picture = 501},
      {.Id = kEffect64, .NameUtf8 = "夥伴藥", .Picture = 501, .Effect1 = 64},
      {.Id = kRestTea, .NameUtf8 = "安神茶", .Picture = 501, .Effect1 = 67},
      {.Id = kSkillBook, .NameUtf8 = "技能書", .Picture = 501, .UseTarget = 3},
      {.Id = kNeverDrop, .NameUtf8 = "信物", .Picture = 501, .Flags = 0x80},
      {.Id = kVanish, .NameUtf8 = "泡沫", .Picture = 501, .Flags = 0x01},
      {.Id = kConverted, .NameUtf8 = "點數", .Picture = 501},
      {.Id = kKind18, .NameUtf8 = "坐騎鞍", .Picture = 501, .Kind = 18},
      {.Id = kPair, .NameUtf8 = "徽章", .Picture = 501, .Kind = 17},
      {.Id = kProbe, .NameUtf8 = "空格", .Picture = 501},
      {.Id = kToolItem, .NameUtf8 = "鐵鏟", .Picture = 503},
      {.Id = kOre, .NameUtf8 = "鐵礦", .Picture = 503, .Class = 31},
      {.Id = kCloth, .NameUtf8 = "布料", .Picture = 503, .Class = 32},
      {.Id = kToken, .NameUtf8 = "戒指", .Picture = 503, .Class = 21},
      {.Id = kTent, .NameUtf8 = "帳棚", .Picture = 503, .Class = 27},
      {.Id = kNoStore, .NameUtf8 = "契約", .Picture = 503, .Flags = 0x20},
      {.Id = kDrawing, .NameUtf8 = "圖紙", .Picture = 503, .Type = 103},
      {.Id = kVehicle, .NameUtf8 = "木車", .Picture = 503, .Class = 39},
      {.Id = kFurniture, .NameUtf8 = "木桌", .Picture = 503, .Class = 30, .Making = 1},
      {.Id = kSmallPart, .NameUtf8 = "螺絲", .Picture = 503, .Class = 28},
      {.Id = kWorkPiece, .NameUtf8 = "鐵砧零件", .Picture = 503, .Class = 29},
      {.Id = kFurStall, .NameUtf8 = "攤架", .Picture = 503, .Type = 110, .Class = 30, .Level = 3},
      {.Id = kVending, .NameUtf8 = "販賣機", .Picture = 503, .Type = 111, .Class = 30, .Level = 1},
      {.Id = kRecycler, .NameUtf8 = "回收機", .Picture = 503, .Class = 30},
      {.Id = kRented, .NameUtf8 = "租用床", .Picture = 503, .Class = 30},
      {.Id = kOldCoat, .NameUtf8 = "舊外套", .Picture = 503, .Level = 2, .RecycleWord = 5},
      {.Id = kNoSaleItem, .NameUtf8 = "紀念章", .Picture = 503, .Flags = 0x02},
      {.Id = 39059, .NameUtf8 = "小攤架", .Picture = 503, .Type = 110, .Class = 30, .Level = 2},
      {.Id = 11031, .NameUtf8 = "再生材料", .Picture = 503},  // the recycling product
      {.Id = kRemote, .NameUtf8 = "遙控器", .Picture = 503, .Type = 105},
      {.Id = kHeadphone, .NameUtf8 = "耳機", .Picture = 503, .Kind = 6},
      {.Id = kPartnerCoat, .NameUtf8 = "小外套", .Picture = 503, .OwnerPartner = 12004},
      {.Id = kOtherCoat, .NameUtf8 = "大外套", .Picture = 503, .OwnerPartner = 12009},
      {.Id = kSealedBox, .NameUtf8 = "寶盒", .Picture = 503, .Word429 = 1},
      {.Id = kLeaveFight, .NameUtf8 = "離場券", .Picture = 503},
      {.Id = kReturnItem, .NameUtf8 = "回城券", .Picture = 503},
      {.Id = kAimedPotion, .NameUtf8 = "療傷藥", .Picture = 503, .Class = 16},
      {.Id = kPhotoBook, .NameUtf8 = "相簿", .Picture = 503},
      {.Id = kBooster, .NameUtf8 = "加速器", .Picture = 503},
      {.Id = kFirework, .NameUtf8 = "煙火", .Picture = 503, .Type = 143},
  };
}

class ItemsTest : public ::testing::Test {
 protected:
  ItemsTest() {
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(FixtureItems()));
    tables_.Item.LoadFromFile(roots_.Files());
    std::vector<testkit::ArchiveMember> members;
    const char* names[] = {"1000",     "501",      "502",      "503",      "GdMoney1",
                           "GdMoney2", "GdMoney3", "GdMoney4", "GdMoney5", "blink"};
    int32_t strip = 0;
    for (const char* name : names)
      members.emplace_back(std::string(name) + ".bmp", testkit::StripBmp(strip++ % 8, 32, 32, 1));
    roots_.Write("pic\\items.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(db_.Archives, roots_.Files(), "pic\\items.Bmg");
    for (const char* name : names) media::LoadPicture(db_, name, 0, 0, 1);
    map_.CreateMap("", {});
    for (auto& column : Map().Grid) column.fill(world::kOpenGround);
    actors::SetSpriteWorld(&world_);
    connect_.SetOutgoingSink(&queue_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    player_ = std::make_unique<player::TPlayer>(0, &db_);
    player_->Level = 20;
    items_ = std::make_unique<TItems>(TItemsContext{[this]() -> const gamedb::TGameTables* { return &tables_; },
                                                    [this] { return &db_; }, [this] { return player_.get(); }});
    // The protocol's senders first: the items' 23/140 handler takes over its line.
    net::RegisterItemMessages(connect_);
    RegisterItemHandlers(connect_);
    seam_ = NewItemsSeam(*items_, [] { return nullptr; });
    seamScope_ = std::make_unique<base::ScopedService<seams::Items>>(*seam_);
  }
  ~ItemsTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
  }

 public:
  TItems& I() { return *items_; }
  // The program's world map: open ground, seen from its corner.
  world::TMap& Map() { return *map_.Map(); }
  player::TPlayer& P() { return *player_; }
  TItemCatalog Catalog() { return items_->Catalog(); }
  // A body through the dispatcher's guard; false when its handling faulted.
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect_, body); }
  std::vector<std::string>& Sent() { return queue_.Bodies; }
  std::string LastNotice() const { return rec_.Notices.empty() ? std::string() : rec_.Notices.back().Text; }
  // Every sound heard so far.
  const std::vector<std::string>& Sounds() {
    for (std::string& s : sounds_.Heard()) heard_.push_back(std::move(s));
    return heard_;
  }
  static std::string B(std::string_view utf8) { return base::Big5Text(utf8); }
  // The fixture's table and these items (the suites that build on the
  // fixture's table add their own ids to it).
  void AddItems(const std::vector<testkit::ItemSpec>& more) {
    std::vector<testkit::ItemSpec> all = FixtureItems();
    all.insert(all.end(), more.begin(), more.end());
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(all));
    tables_.Item.LoadFromFile(roots_.Files());
  }
  // Puts an item straight into a bag slot and the bag grid.
  void Put(int32_t slot, uint16_t id, int32_t count) {
    ThingAdd(P().Bag[slot], id, count, {}, Catalog());
    uint8_t cell = static_cast<uint8_t>(slot);
    I().Grid().AddItem(id, static_cast<uint8_t>(count), cell);
  }

 protected:
  platform::TestClock clock_{100000};
  platform::ScopedClock clockScope_{clock_};
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
  TablesWorld world_{tables_};
  media::TQo_CachePicDB db_{roots_.Files(), media::FullMemory};
  Queue queue_;
  net::TFConnect connect_;
  Recorder rec_;
  testkit::HeardSounds sounds_{{"sound\\wav0152.wav"}};
  std::vector<std::string> heard_;
  testkit::NoticeBoxes s1_{rec_};
  // The questions the item rules ask, answered with the box's buttons.
  testkit::TalkBoxes boxes_;
  base::ScopedService<seams::Chat> s4_{rec_};
  base::ScopedService<seams::MainForm> s5_{rec_};
  platform::Surface mapSurface_{800, 600};
  world::TWorld map_{mapSurface_};
  std::unique_ptr<player::TPlayer> player_;
  std::unique_ptr<TItems> items_;
  std::unique_ptr<seams::Items> seam_;
  std::unique_ptr<base::ScopedService<seams::Items>> seamScope_;
};

}  // namespace items::test
