#include "app/install_seams.h"

#include "actors/hum_manage.h"
#include "actors/sprite_sets_seam.h"
#include "gamedb/game_rules_seam.h"
#include "items/garage_form.h"
#include "items/item_objects.h"
#include "items/items_seams.h"
#include "media/sound/sound_seams.h"
#include "player/effect_messages.h"
#include "player/local_player_seam.h"
#include "seams/built.h"
#include "shell/main_form.h"
#include "shell/shell_seams.h"
#include "shell/window_setup.h"
#include "widgets/notice_box.h"
#include "widgets/widget_seams.h"
#include "world/world_seams.h"

namespace app {
namespace {

template <class Window>
widgets::TQo_GrBasic* Make(const shell::TWindowEntry&, const shell::TMakerContext&) {
  return new Window();
}

// The window classes built above the shell take their entries' places for as
// long as the program's seams are installed.
class TLaterWindows {
 public:
  TLaterWindows() {
    shell::SetLaterMaker(kGarage, Make<items::TWy_GarageForm>);
    shell::SetLaterMaker(kThingGrid25, Make<items::TWy_ThingGrid25Form>);
  }
  ~TLaterWindows() {
    for (int16_t entry : {kGarage, kThingGrid25}) shell::SetLaterMaker(entry, nullptr);
  }

 private:
  static constexpr int16_t kGarage = 292, kThingGrid25 = 297;
};

}  // namespace

std::unique_ptr<base::ServiceSet> InstallSeams(shell::TForm1& form) {
  auto seams = std::make_unique<base::ServiceSet>();
  media::InstallMediaSeams(*seams);
  actors::InstallActorsSeams(*seams, form.StartupSprites(), form.World(), [&form] { return form.PicturesIfMade(); });
  widgets::InstallWidgetsSeams(*seams, form.MouseInfo(), [&form] {
    return dynamic_cast<widgets::TQo_ShortMsgPanel*>(form.Windows().NoticeBox());
  });
  gamedb::InstallGameDbSeams(*seams);
  shell::InstallShellSeams(*seams, form);
  world::InstallWorldSeams(*seams, form.World());
  if (actors::THumManage* people = actors::HumManage()) player::InstallPlayerSeams(*seams, *people);
  player::RegisterEffectMessages(form.Protocol());
  items::InstallItemsSeams(
      *seams, form.Protocol(),
      {[&form]() -> const gamedb::TGameTables* { return &form.Tables(); }, [&form] { return form.PicturesIfMade(); },
       []() -> player::TPlayer* {
         actors::THumManage* people = actors::HumManage();
         return people ? &player::LocalPlayerOf(*people) : nullptr;
       }},
      [&form] { return &form.InputDevice(); });
  items::InstallItemObjectSeams(*seams, form.Protocol(), form.Tables().Item,
                                [&form]() -> widgets::TQo_HInputDevice& { return form.InputDevice(); });
  seams->Own<>(std::make_unique<TLaterWindows>());
  return seams;
}

std::vector<std::string> MissingBuiltSeams() { return base::MissingServices(seams::BuiltSeams{}); }

}  // namespace app
