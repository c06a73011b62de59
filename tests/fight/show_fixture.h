/*
 * Builds small game files in memory, loads them through the real loaders and lets the fight draw
 * into a 320 by 240 surface whose pixels a test can read back. Setup points sprite drawing and
 * picture drawing at that same surface. A test then calls the helpers for the tables, pictures,
 * motions and sprite sets it needs, each of which writes or packs its data before loading it.
 * Lookups by the drawing code go through a world object that forwards table requests to the base
 * fixture and answers the rest from fields the test can set.
 */
#pragma once
// A fight for the fighters on show: the skill and NPC tables with the
// portrait, preset and status-animation fields, a motion pack, a picture
// database drawing into a small surface, sprite sets for the cut-in and the
// portrait frame, and a recording main-screen panel seam.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/sprites/sprite_set.h"
#include "fight/presentation/skill_motion.h"
#include "fighter_fixture.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/devices/surface.h"
#include "seams/hud.h"
#include "seams/hud_settings.h"
#include "seams/navigation.h"
#include "testkit/bmp_writer.h"
#include "testkit/motion_pack_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/sprite_writer.h"

namespace fight_tests {

// One object answers for both seams: it logs each panel state in the order shown, and a test can
// switch Sound off between calls.
struct HudRecorder final : seams::Hud, seams::HudSettings {
  void ShowMainHud(uint8_t state) override { States.push_back(state); }
  bool SoundOn() override { return Sound; }
  std::vector<uint8_t> States;
  bool Sound = true;
};

// The battle map frame, shown as in a running fight.
struct BattleFrame final : seams::Navigation {
  bool BattleMapFrameShown() override { return Shown; }
  bool Shown = true;
};

// The tables of the fixture's world, the memory mode and the sets by name.
class ShowWorld final : public actors::TSpriteWorld {
 public:
  // Keeps only a reference, so the wrapped world must outlive this one. In the fixture it does,
  // being a member of the base class.
  explicit ShowWorld(actors::TSpriteWorld& tables) : tables_(tables) {}
  // Asked anew on each call, so tables that a test loads after setup are seen as well.
  const gamedb::TGameTables* Tables() override { return tables_.Tables(); }
  std::span<const uint8_t> NpcRecord(int32_t id) override { return tables_.NpcRecord(id); }
  uint8_t MemoryMode() override { return Memory; }
  actors::TSpriteTarget MainSurface() override { return Main; }
  TPoint MainPointer() override { return Pointer; }
  // Finds a set by its exact name and gives null for a name that was not opened.
  actors::Trole_show* SetNamed(std::string_view name) override {
    auto it = Sets.find(std::string(name));
    return it == Sets.end() ? nullptr : it->second;
  }
  // The number is ignored, so the name alone picks the set.
  actors::Trole_show* SelectRoleShowOf(int32_t, std::string_view name) override { return SetNamed(name); }
  uint8_t Memory = 0;
  actors::TSpriteTarget Main;
  // Starts outside the surface, so the pointer is over nothing until a test moves it.
  TPoint Pointer{-1, -1};
  // Borrowed pointers; the fixture's list of sets owns the objects.
  std::map<std::string, actors::Trole_show*> Sets;

 private:
  actors::TSpriteWorld& tables_;
};

// A skill with its title number, its main and second motion and its status
// animation's motion.
struct ShowSkill {
  uint16_t Id = 0;
  uint16_t Motion = 0, Status = 0, Title = 0, Npc = 0;
};
// An NPC with its kind, portrait class and number, and equipment preset.
struct ShowNpc {
  uint16_t Id = 0;
  uint8_t Kind = 0, PortraitClass = 0;
  uint16_t Portrait = 0;
  // Signed here but stored as an unsigned 32-bit value with the same bits, so -1 is written as
  // 0xFFFFFFFF.
  int32_t Preset = 0;
  uint8_t Style = 0;
};

class ShowFixture : public FighterFixture {
 protected:
  static constexpr int32_t kW = 320, kH = 240;
  // Runs the base version first and then replaces only the field context. The lambda builds a new
  // context on each call, with the fixture's picture database and the surface's size.
  void TFightContextOverride(fight::TFightContext& c) override {
    FighterFixture::TFightContextOverride(c);
    c.FieldContext = [this] {
      fight::TFieldContext field;
      field.Pictures = &pictures;
      field.ScreenWidth = kW;
      field.ScreenHeight = kH;
      return field;
    };
  }
  // The base setup comes first, so that this class's sprite world is the one left in place.
  // Sprites and pictures get the same pixel memory, and At therefore sees both.
  void SetUp() override {
    FighterFixture::SetUp();
    show.Main = {surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch()};
    actors::SetSpriteWorld(&show);
    pictures.SetBackBuffer(surface.Pixels());
    pictures.SetDXDraw({surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch(), std::nullopt});
  }
  // The motion table is a member of the fixture, so the shared pointer to it is dropped before the
  // fixture goes away.
  void TearDown() override {
    fight::SetMotionSkill(nullptr);
    FighterFixture::TearDown();
  }
  // Solid pictures, registered in one archive and loaded.
  void Pictures(const std::vector<std::tuple<std::string, int32_t, int32_t, testkit::BmpColor>>& solids) {
    std::vector<testkit::ArchiveMember> members;
    // Names are passed without an extension: the archive member gets ".bmp", while loading uses
    // the bare name.
    for (const auto& [name, w, h, colour] : solids)
      members.emplace_back(name + ".bmp", testkit::WriteBmp(testkit::SolidBmp(w, h, colour)));
    // The counter rises first, so the first call writes show1 and a later one gets its own archive
    // instead of overwriting one already registered.
    const std::string path = "pic\\show" + std::to_string(++archives) + ".Bmg";
    roots.Write(path, testkit::WritePictureArchive(members));
    media::RegisterArchive(pictures.Archives, pictures.Files, path);
    for (const auto& solid : solids) media::LoadPicture(pictures, std::get<0>(solid), 0, 0, 1);
  }
  // Writes the table from this call's rows alone, so a test passes all the skills it needs at
  // once.
  void Skills(const std::vector<ShowSkill>& skills) {
    namespace Off = gamedb::SkillOffset;
    std::vector<testkit::TableRow> rows;
    for (const ShowSkill& s : skills)
      rows.push_back(testkit::TableRow(gamedb::kSkillFormat, {{Off::Id, s.Id},
                                                              {Off::Word120, s.Motion},
                                                              {Off::Word118, s.Status},
                                                              {Off::Word58, s.Title},
                                                              {Off::Word56, s.Npc}}));
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
  }
  // As with the skills, the file holds just the rows of this call, so all NPCs belong in one call.
  void Npcs(const std::vector<ShowNpc>& npcs) {
    namespace Off = gamedb::NpcOffset;
    std::vector<testkit::TableRow> rows;
    for (const ShowNpc& n : npcs)
      rows.push_back(testkit::TableRow(gamedb::kNpcFormat, {{Off::Id, n.Id},
                                                            {Off::Kind, n.Kind},
                                                            {Off::Byte104, n.PortraitClass},
                                                            {Off::Word94, n.Portrait},
                                                            {Off::Int136, static_cast<uint32_t>(n.Preset)},
                                                            {Off::Byte89, n.Style}}));
    roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, rows));
    world.tables.Npc.LoadFromFile(roots.Files());
  }
  void Motions(const std::vector<testkit::MotionDesc>& motions) {
    pack = testkit::MotionPack(motions);
    // A failed load ends only this helper, and the table is then not set as the current one.
    ASSERT_TRUE(table.LoadFromBytes(pack));
    fight::SetMotionSkill(&table);
  }
  // Both files must be written before the set is constructed, since it loads them by name. Opening
  // a name again makes lookups return the newer set, while the older one stays alive in the list.
  actors::Trole_show* OpenSet(const std::string& name, const std::vector<testkit::SpriteShape>& shapes,
                              int32_t base = 0) {
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(shapes);
    roots.Write("jma\\" + name + ".jma", files.Jma);
    roots.Write("jma\\" + name + ".jxa", files.Jxa);
    sets.push_back(std::make_unique<actors::Trole_show>(roots.Files(), name, 0));
    sets.back()->ShapeIdBase = base;
    show.Sets[name] = sets.back().get();
    return sets.back().get();
  }
  // Rows follow one another in memory, so (10, 2) reads pixel 2 * 320 + 10 = 650. The coordinates
  // must lie within the surface.
  uint16_t At(int32_t x, int32_t y) const { return surface.Pixels()[y * surface.Width() + x]; }
  void Clear(uint16_t colour = 0) { std::fill(surface.Pixels(), surface.Pixels() + kW * kH, colour); }

  platform::Surface surface{kW, kH};
  ShowWorld show{world};
  HudRecorder hud;
  // Each registration is declared after the object it refers to, so it is undone before that
  // object is destroyed.
  base::ScopedService<seams::Hud> hud_{hud};
  base::ScopedService<seams::HudSettings> settings_{hud};
  BattleFrame battleFrame;
  base::ScopedService<seams::Navigation> battleFrame_{battleFrame};
  // Kept as a member ahead of the table, so the bytes outlive the table loaded from them.
  std::vector<uint8_t> pack;
  fight::KP_TMotionSkill table;
  // Held by pointer, so the address OpenSet returns stays valid when the list grows.
  std::vector<std::unique_ptr<actors::Trole_show>> sets;
  int archives = 0;
};

}  // namespace fight_tests
