/*
 * Prepares what the tests of the partner trade, the partner stall and the web sale stand on:
 * tables, people and the services their windows ask. A derived test writes its rows, calls
 * InstallPeople and then builds its windows; Other works only after InstallPeople. Questions to
 * the main form, the mini-games and the settings are answered from plain fields of Owners, so a
 * test steers a refusal by changing a field between two calls.
 */
#pragma once
// The partner and utensil trades' fixture: the item fixture with partners in
// the NPC table, the people table with one other player, and the main form,
// mini-game and option answers the trades read.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../items/items_fixture.h"
#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "gamedb/table_files/table_format.h"
#include "items/role_window/role_window.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "seams/hud_settings.h"
#include "seams/minigames.h"
#include "testkit/bytes.h"
#include "testkit/table_writer.h"

namespace trade::test {

struct Owners : seams::MainForm, seams::MiniGames, seams::HudSettings {
  uint8_t PointerMode() override { return Cursor; }
  // Writes the field that PointerMode reads, so a cursor set by the program is the one it is told
  // next.
  void SetupMouse(uint8_t mode) override { Cursor = mode; }
  bool MiniGameRunning() override { return Game; }
  uint8_t TradeSwitch() override { return Switch; }
  // The name check refuses a staff mark, which the text check lets pass.
  bool NameAcceptable(const std::string& big5) override { return big5.find("GM") == std::string::npos; }
  uint8_t Cursor = 0;
  bool Game = false;
  // 1 lets the trades go ahead; the tests set 2 to turn them off.
  uint8_t Switch = 1;
};

// One NPC row: its id and the bytes the trades read.
struct PartnerRow {
  uint16_t Id = 0;
  const char* NameUtf8 = "";
  uint8_t Kind = 1;
  uint8_t Byte37 = 0;
  uint8_t NoSale = 0;      // offset 105
  uint16_t Mercenary = 0;  // offset 116
  uint8_t Element = 0;
  std::vector<uint16_t> Skills;
};

class PeerTradeTest : public items::test::ItemsTest {
 public:
  static constexpr uint32_t kOtherId = 4321;

  void WritePartners(const std::vector<PartnerRow>& rows) {
    namespace NpcOff = gamedb::NpcOffset;
    std::vector<testkit::TableRow> table;
    for (const PartnerRow& r : rows) {
      testkit::TableRow row(gamedb::kNpcFormat, {{NpcOff::Id, r.Id}});
      row.Text(NpcOff::Name, B(r.NameUtf8));
      // The NoSale field is stored in the column that the table calls GrowKey.
      row.Set(NpcOff::Kind, r.Kind)
          .Set(NpcOff::Byte37, r.Byte37)
          .Set(NpcOff::GrowKey, r.NoSale)
          .Set(NpcOff::Word116, r.Mercenary);
      row.Set(NpcOff::Element, r.Element);
      // Skills are two bytes wide and lie side by side, so the third, k = 2, goes 4 bytes past the
      // first.
      for (std::size_t k = 0; k < r.Skills.size(); ++k)
        row.Set(static_cast<uint16_t>(NpcOff::Skills + 2 * k), r.Skills[k]);
      table.push_back(row);
    }
    roots_.Write("Data\\Npc.Dat", testkit::TableFile(gamedb::kNpcFormat, table));
    tables_.Npc.LoadFromFile(roots_.Files());
  }
  void WriteItems(const std::vector<testkit::ItemSpec>& extra) {
    // The file is written whole, so the base fixture's items have to go in again beside the new
    // ones.
    std::vector<testkit::ItemSpec> specs = items::test::FixtureItems();
    specs.insert(specs.end(), extra.begin(), extra.end());
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(specs));
    tables_.Item.LoadFromFile(roots_.Files());
  }
  void InstallPeople() {
    actors::InstallPeopleSeams(seams_, map_, [this] { return &db_; });
    // Set before the player's seams below, which take the object behind this pointer.
    people_ = actors::HumManage();
    player::InstallPlayerSeams(seams_, *people_);
    m_ = std::make_unique<base::ScopedService<seams::MainForm>>(owners_);
    g_ = std::make_unique<base::ScopedService<seams::MiniGames>>(owners_);
    h_ = std::make_unique<base::ScopedService<seams::HudSettings>>(owners_);
    role_ = std::make_unique<items::TQo_EquipForm2>();
  }
  // The slot is made before it gets its id. Tests call this again with the same slot to reach the
  // same player. The cast is to a reference, so a person of another type would throw instead of
  // giving null.
  player::TBasePlayer& Other(int32_t slot = 5, uint32_t id = kOtherId) {
    people_->EnsurePlayer(slot);
    people_->SetPlayerId(slot, static_cast<int32_t>(id));
    people_->UpdateCount();
    auto& other = dynamic_cast<player::TBasePlayer&>(*people_->Player(slot));
    other.Level = 20;
    other.Name = "bob";
    return other;
  }
  std::string LastSent() { return Sent().empty() ? std::string() : Sent().back(); }

  base::ServiceSet seams_;
  // Declared before the three scopes that register it, so on teardown they end while it still
  // exists.
  Owners owners_;
  // After the player's seams, which install their own values.
  std::unique_ptr<base::ScopedService<seams::MainForm>> m_;
  std::unique_ptr<base::ScopedService<seams::MiniGames>> g_;
  std::unique_ptr<base::ScopedService<seams::HudSettings>> h_;
  // Not owned, and null until InstallPeople has run.
  actors::THumManage* people_ = nullptr;
  std::unique_ptr<items::TQo_EquipForm2> role_;
};

}  // namespace trade::test
