#pragma once
// A fight whose grid the tests lay out cell by cell: the skill table the
// shapes and searches read, scene-element definitions for the structures,
// the chip pictures on a small surface, and helpers that place fighters and
// structures and walk cells by half-cell offsets.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/sprite_world.h"
#include "fight/grid/area_shapes.h"
#include "fight_fixture.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/devices/surface.h"
#include "tables_world.h"
#include "testkit/bmp_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"
#include "world/swm_data.h"

namespace fight_tests {

// The skill bytes the area shapes and searches read.
struct ShapeSkill {
  uint16_t Id = 0;
  uint8_t TargetKind = 0, Kind = 0, RangeKind = 0, EffectKind = 0, MinRange = 0, MaxRange = 1, MaxLevel = 1;
  uint16_t Family = 0;
};

// A half-cell offset (dx, dy) from a centre cell.
using Offset = std::pair<int32_t, int32_t>;

class GridFixture : public FightFixture {
 protected:
  void TFightContextOverride(fight::TFightContext& c) override {
    FightFixture::TFightContextOverride(c);
    c.FieldContext = [this] {
      fight::TFieldContext field;
      field.Pictures = &pictures;
      field.ScreenWidth = surface.Width();
      field.ScreenHeight = surface.Height();
      field.Elements = &elements;
      return field;
    };
  }
  void SetUp() override {
    FightFixture::SetUp();
    actors::SetSpriteWorld(&world);
    pictures.SetBackBuffer(surface.Pixels());
    pictures.SetDXDraw({surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch(), std::nullopt});
    elements.Numbers.assign(1, "0");
  }
  void TearDown() override { actors::SetSpriteWorld(nullptr); }

  // Solid 4x4 chips, one colour each, registered before the fight starts.
  void WriteChips(const std::vector<std::pair<std::string, testkit::BmpColor>>& chips) {
    std::vector<testkit::ArchiveMember> members;
    for (const auto& [name, colour] : chips)
      members.emplace_back(name + ".bmp", testkit::WriteBmp(testkit::SolidBmp(4, 4, colour)));
    roots.Write("pic\\chips.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\chips.Bmg");
  }

  void LoadSkills(const std::vector<ShapeSkill>& skills) {
    namespace SkillOff = gamedb::SkillOffset;
    std::vector<testkit::TableRow> rows;
    for (const ShapeSkill& s : skills) {
      rows.push_back(testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, s.Id},
                                                              {SkillOff::TargetKind, s.TargetKind},
                                                              {SkillOff::Category, s.Kind},
                                                              {SkillOff::Key, s.Family},
                                                              {SkillOff::Byte105, s.MaxLevel},
                                                              {SkillOff::Byte110, s.MinRange},
                                                              {SkillOff::Byte114, s.RangeKind},
                                                              {SkillOff::Byte115, s.MaxRange},
                                                              {SkillOff::Byte116, s.EffectKind}}));
    }
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
    // The own role holds the skills of no family at level 1: the whole
    // range of a skill whose highest level is 1.
    Player().Skills[0].Level = 1;
  }

  // Every cell of the grid a plain floor cell (kind 1, cost 2).
  void FloorEverywhere() {
    for (int32_t c = 0; c < fight::kGridColumns; ++c) {
      for (int32_t r = 0; r < fight::kGridRows; ++r) {
        Field().Grid.Cells[c][r].Kind = fight::kCellMove;
        Field().Grid.Cells[c][r].MoveCost = 2;
        Field().Grid.BaseWalkMap[c][r] = fight::kWalkFree;
      }
    }
  }

  // A one-cell scene element: its definition cell (1, 1) lands on the anchor.
  void DefineElement(int32_t number, uint8_t footH = 0) {
    elements.Numbers.push_back(std::to_string(number));
    world::TSceElement& e = *elements.Elements[elements.Numbers.size() - 1];
    e.FileName = std::to_string(number);
    e.CellCount = 1;
    e.Cells[1] = {1, 1};
    e.FootH = footH;
  }

  // Sets structure slots 1..n as 11/251 does, then counts and joins them.
  struct Placed {
    int32_t Element = 0;
    int32_t Col = 0, Row = 0;
    int32_t Kind = 0;
    uint8_t Side = 1;
    int32_t Value = 0;
    uint16_t Max = 100;
  };
  void SetStructures(const std::vector<Placed>& list) {
    fight::TFightField& f = Field();
    for (size_t i = 0; i < list.size(); ++i) {
      const Placed& p = list[i];
      f.SetStructure(static_cast<int32_t>(i + 1), p.Element, 0, p.Col, p.Row, p.Value, p.Side, p.Max, p.Kind);
    }
    f.StructureSlots.StructureCount = static_cast<uint16_t>(list.size());
  }

  // Fighter slot of the occupant of a cell.
  uint8_t SlotAt(int32_t col, int32_t row) { return Field().Grid.OccupantSlotAt(col, row); }
  fight::TFightHum& At(int32_t col, int32_t row) { return *Field().Fighter(SlotAt(col, row)); }

  // The cell at a half-cell offset from a centre.
  static TPoint CellAt(TPoint centre, Offset o) {
    const int32_t row = centre.Y + o.second;
    const int32_t twice = o.first - ((row & 1) - (centre.Y & 1));
    return {centre.X + twice / 2, row};
  }
  static Offset OffsetOf(TPoint centre, TPoint cell) {
    const TPoint o = fight::HalfCellOffset(centre, cell);
    return {o.X, o.Y};
  }

  testkit::TempRoots roots;
  TablesWorld world;
  platform::Surface surface{400, 240};
  media::TQo_CachePicDB pictures{roots.Files()};
  world::TSwmData elements;
};

}  // namespace fight_tests
