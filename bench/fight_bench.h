#pragma once
// The fight a benchmark runs on: an 800 x 600 surface with its picture
// database, the control block the fight holds, and a fight started on a
// loaded ground.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/presentation/battle_ground.h"
#include "media/pictures/database/picture_database.h"
#include "net/control_fields.h"
#include "net/messages/fight/fight_messages.h"
#include "platform/devices/surface.h"
#include "platform/files/files.h"
#include "seams/shell.h"
#include "testkit/local_player_maker.h"

namespace bench {

struct FightBench {
  struct ControlForm final : seams::MainForm {
    net::ControlFields* Control() override { return &fields; }
    net::ControlFields fields;
  };

  // Roots of this run alone: tables the benchmark writes go to the data
  // root, where the program reads them; the user root stays the program's.
  struct Roots {
    std::filesystem::path base =
        std::filesystem::temp_directory_path() /
        ("fight_bench_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "_" +
         std::to_string(std::filesystem::file_time_type::clock::now().time_since_epoch().count()));
    Roots() {
      std::filesystem::create_directories(base / "data");
      std::filesystem::create_directories(base / "user");
    }
    ~Roots() {
      std::error_code ec;
      std::filesystem::remove_all(base, ec);
    }
  } roots;
  platform::FileSystem files{roots.base / "data", roots.base / "user"};
  platform::Surface surface{800, 600};
  media::TQo_CachePicDB db{files};
  ControlForm control;
  base::ScopedService<seams::MainForm> controlSeam{control};
  actors::THumManage people;
  testkit::LocalPlayerMaker localPlayer{people};
  std::unique_ptr<fight::TFightManage> manager;

  FightBench() {
    db.SetBackBuffer(surface.Pixels());
    db.SetDXDraw({surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch(), std::nullopt});
  }

  // A data file of the program directory ("Data\\Skill.Dat"), written into
  // the data root.
  void WriteData(std::string_view path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path at = files.DataRoot();
    std::string part;
    for (char c : path) {
      if (c == '\\') {
        at /= part;
        part.clear();
      } else {
        part += c;
      }
    }
    at /= part;
    std::filesystem::create_directories(at.parent_path());
    std::ofstream(at, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Call once the pictures the fight draws are in the database.
  fight::TFightField& StartFight() {
    fight::TFightContext context;
    context.FieldContext = [this] {
      fight::TFieldContext field;
      field.Pictures = &db;
      return field;
    };
    context.People = [this] { return &people; };
    context.MakeGround = [this] {
      auto ground = std::make_unique<fight::KP_TBattleGround>(surface, "", world::TMapResources{});
      ground->Loaded = 1;
      return ground;
    };
    manager = std::make_unique<fight::TFightManage>(context);
    const std::string body = net::FightStart{}.Encode();
    manager->StartFight(net::BodyReader(body));
    return *manager->Field();
  }
};

}  // namespace bench
