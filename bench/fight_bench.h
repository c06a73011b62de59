#pragma once
// The fight a benchmark runs on: an 800 x 600 surface with its picture
// database, the control block the fight holds, and a fight started on a
// loaded ground.
#include <filesystem>
#include <memory>
#include <string>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "fight/battle_ground.h"
#include "fight/fight_field.h"
#include "fight/fight_manage.h"
#include "media/pictures/picture_database.h"
#include "net/control_fields.h"
#include "net/messages/fight_messages.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "seams/shell.h"

namespace bench {

struct FightBench {
  struct ControlForm final : seams::MainForm {
    net::ControlFields* Control() override { return &fields; }
    net::ControlFields fields;
  };

  platform::FileSystem files{std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path()};
  platform::Surface surface{800, 600};
  media::TQo_CachePicDB db{files};
  ControlForm control;
  base::ScopedService<seams::MainForm> controlSeam{control};
  actors::THumManage people;
  std::unique_ptr<fight::TFightManage> manager;

  FightBench() {
    db.SetBackBuffer(surface.Pixels());
    db.SetDXDraw({surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch(), std::nullopt});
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
