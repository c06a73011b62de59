#include "app/install_seams.h"

#include "actors/hum_manage.h"
#include "actors/sprite_sets_seam.h"
#include "fight/battle_ground.h"
#include "fight/fight_seams.h"
#include "media/frame/frame_loop.h"
#include "gamedb/game_rules_seam.h"
#include "items/garage_form.h"
#include "items/item_objects.h"
#include "items/items_seams.h"
#include "items/park_form.h"
#include "items/role_window.h"
#include "items/throw_num_menu.h"
#include "media/effects/effect_objects.h"
#include "media/sound/music.h"
#include "media/sound/sound_seams.h"
#include "player/effect_messages.h"
#include "player/fnpc_manage.h"
#include "player/furniture_seats.h"
#include "player/local_player_seam.h"
#include "player/partner_equip_messages.h"
#include "player/auto_play.h"
#include "player/fight_helpers.h"
#include "player/marks.h"
#include "player/notices.h"
#include "player/pet_status_form.h"
#include "player/traffic_manage.h"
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
    shell::SetLaterMaker(kRoleWindow, Make<items::TQo_EquipForm2>);
    shell::SetLaterMaker(kThrowNumMenu, Make<items::TNB_ThrowThingNumMenu>);
    shell::SetLaterMaker(kPetStatus, Make<player::KP_PetStatusForm>);
    shell::SetLaterMaker(kParkForm, Make<items::TParkForm>);
  }
  ~TLaterWindows() {
    for (int16_t entry : {kGarage, kThingGrid25, kRoleWindow}) shell::SetLaterMaker(entry, nullptr);
    shell::SetLaterMaker(kThrowNumMenu, nullptr);
    shell::SetLaterMaker(kPetStatus, nullptr);
    shell::SetLaterMaker(kParkForm, nullptr);
  }

 private:
  static constexpr int16_t kGarage = 292, kThingGrid25 = 297, kRoleWindow = 241;
  static constexpr int16_t kThrowNumMenu = 184;
  static constexpr int16_t kPetStatus = 243, kParkForm = 101;
};

// The centre notice box of the window set-up (TWy_TalkMsgFormPlus_2).
constexpr size_t kSecondNoticeBox = 134;

}  // namespace

namespace {

fight::TFightContext FightContext(shell::TForm1& form) {
  fight::TFightContext context;
  context.FieldContext = [&form] {
    fight::TFieldContext field;
    field.Pictures = form.PicturesIfMade();
    field.Numbers = media::EffectObjects().Numbers;
    field.ScreenWidth = form.ScreenWidth;
    field.ScreenHeight = form.ScreenHeight;
    field.Elements = form.World().Elements();
    field.TextFocused = [&form] {
      const widgets::TQo_GrBasic* focused = form.InputDevice().FFocusedObject;
      return focused && (focused->IsEditor() || focused->IsMemo());
    };
    return field;
  };
  context.People = [] { return actors::HumManage(); };
  context.Sink = &form.Connection();
  context.PlayMusic = [](const std::string& path) { media::PlayMusic(path, false); };
  context.MakeGround = [&form] { return fight::MakeBattleGround(form.Loop().BackBuffer(), form.World()); };
  return context;
}

}  // namespace

std::unique_ptr<base::ServiceSet> InstallSeams(shell::TForm1& form) {
  auto seams = std::make_unique<base::ServiceSet>();
  media::InstallMediaSeams(*seams);
  actors::InstallActorsSeams(*seams, form.StartupSprites(), form.World(), [&form] { return form.PicturesIfMade(); });
  widgets::InstallWidgetsSeams(
      *seams, form.MouseInfo(),
      [&form] { return dynamic_cast<widgets::TQo_ShortMsgPanel*>(form.Windows().NoticeBox()); },
      [&form] { return dynamic_cast<widgets::TQo_ShortMsgPanel*>(form.Windows().Windows[kSecondNoticeBox]); },
      {[&form] { return form.Windows().AskBox(); }, [&form] { return form.Windows().TalkBox(); },
       [&form] { return form.Windows().CutSceneBox(); }});
  gamedb::InstallGameDbSeams(*seams);
  shell::InstallShellSeams(*seams, form);
  world::InstallWorldSeams(*seams, form.World());
  if (actors::THumManage* people = actors::HumManage()) player::InstallPlayerSeams(*seams, *people, &form.Files());
  player::RegisterEffectMessages(form.Protocol());
  fight::InstallFightSeams(*seams, form.Protocol(), FightContext(form));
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
  player::RegisterPartnerEquipMessages(form.Protocol());
  player::RegisterPartnerListMessages(form.Protocol());
  player::RegisterMarkHandlers(form.Protocol());
  player::RegisterFightHelperMessages(form.Protocol());
  player::RegisterAutoPlayMessages(form.Protocol());
  player::RegisterNoticeMessages(form.Protocol());
  player::RegisterTrafficMessages(form.Protocol());
  player::RegisterFurnitureSeatMessages(form.Protocol());
  items::RegisterParkMessages(form.Protocol());
  seams->Own<>(std::make_unique<TLaterWindows>());
  return seams;
}

std::vector<std::string> MissingBuiltSeams() { return base::MissingServices(seams::BuiltSeams{}); }

}  // namespace app
