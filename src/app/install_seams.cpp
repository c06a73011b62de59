#include "app/install_seams.h"

#include "actors/hum_manage.h"
#include "actors/sprite_sets_seam.h"
#include "gamedb/game_rules_seam.h"
#include "media/sound/sound_seams.h"
#include "player/effect_messages.h"
#include "player/local_player_seam.h"
#include "player/partner_equip_messages.h"
#include "seams/built.h"
#include "shell/main_form.h"
#include "shell/shell_seams.h"
#include "widgets/notice_box.h"
#include "widgets/widget_seams.h"
#include "world/world_seams.h"

namespace app {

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
  player::RegisterPartnerEquipMessages(form.Protocol());
  return seams;
}

std::vector<std::string> MissingBuiltSeams() { return base::MissingServices(seams::BuiltSeams{}); }

}  // namespace app
