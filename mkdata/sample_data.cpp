/*
 * Runs all the sample writers in a fixed order against one data directory and reports each one's
 * file count. The fonts are written first and then taken into use, because the later parts draw
 * their captions with them; a guard object keeps them in use until the function is left. The
 * remaining parts stand in a table of names and functions that a single loop works through.
 */
#include "sample_data.h"

#include <vector>

#include "sample_action_games.h"
#include "sample_arcade.h"
#include "sample_boards.h"
#include "sample_cabins.h"
#include "sample_canvas.h"
#include "sample_city.h"
#include "sample_community_window.h"
#include "sample_cursors.h"
#include "sample_dungeons.h"
#include "sample_effects.h"
#include "sample_events.h"
#include "sample_fight.h"
#include "sample_films.h"
#include "sample_fish_tank.h"
#include "sample_fonts.h"
#include "sample_house.h"
#include "sample_house_music.h"
#include "sample_house_windows.h"
#include "sample_letters.h"
#include "sample_main_screen.h"
#include "sample_mall.h"
#include "sample_minigames.h"
#include "sample_motions.h"
#include "sample_partner_services.h"
#include "sample_pictures.h"
#include "sample_server.h"
#include "sample_settings.h"
#include "sample_shops.h"
#include "sample_show.h"
#include "sample_skins.h"
#include "sample_sounds.h"
#include "sample_sprites.h"
#include "sample_star_books.h"
#include "sample_stories.h"
#include "sample_strategic_map.h"
#include "sample_structures.h"
#include "sample_system.h"
#include "sample_table_games.h"
#include "sample_tables.h"
#include "sample_trade.h"
#include "sample_walk.h"
#include "sample_world.h"

namespace mkdata {

namespace {

// One step of the run. The name is only a view, so it must point to text that outlives the table,
// as the string literals below do; write takes the data directory and returns the number of files
// written.
struct Part {
  std::string_view what;
  std::function<int(const std::filesystem::path&)> write;
};

// Keeps the fonts in use for the captions until the run ends, also when it fails.
class FontsInUse {
 public:
  explicit FontsInUse(const std::filesystem::path& dataDir) { UseSampleFonts(dataDir); }
  ~FontsInUse() { StopSampleFonts(); }
  // A copy would call StopSampleFonts a second time, and the first of the two to go would end the
  // fonts' use while captions are still being drawn.
  FontsInUse(const FontsInUse&) = delete;
  FontsInUse& operator=(const FontsInUse&) = delete;
};

}  // namespace

// An exception from a writer passes straight through: the parts after it are not run, the failing
// one is not reported, and files already written stay on disk.
void WriteSampleData(const std::filesystem::path& dataDir,
                     const std::function<void(std::string_view part, int files)>& report) {
  // report is empty by default, and calling an empty std::function throws, hence the test.
  auto tell = [&](std::string_view what, int files) {
    if (report) report(what, files);
  };
  // Must come before FontsInUse, which reads from the directory filled here. This call gets the
  // Font folder itself, the guard its parent.
  tell("font files", WriteSampleFonts(dataDir / "Font"));
  // Needs a name: an unnamed temporary would be destroyed at the end of this statement and stop
  // the fonts before the first picture.
  const FontsInUse fonts(dataDir);
  // The order here is the order of writing and of the reports. A new part needs its header above
  // and an entry here, with a function that takes the directory and returns a count.
  const std::vector<Part> parts{
      {"table files", WriteSampleTables},
      {"pictures", WriteSamplePictures},
      {"skin files", WriteSampleSkins},
      {"server list", WriteSampleServerList},
      {"sound files", WriteSampleSounds},
      {"pointer files", WriteSampleCursors},
      {"sprite files", WriteSampleSprites},
      {"start-up settings", WriteSampleStartupSettings},
      {"effect pictures", WriteSampleEffects},
      {"first scene's map", WriteSampleWorld},
      {"battle ground", WriteSampleFightGround},
      {"skill motions", WriteSampleMotions},
      {"fight structures", WriteSampleStructurePictures},
      {"portrait sprites", WriteShowSprites},
      {"partner service pictures", WritePartnerServicePictures},
      {"forbid mark", WriteMainScreenPictures},
      {"walk sounds", WriteSampleWalkSounds},
      {"dungeon pictures", WriteDungeonPictures},
      {"board pictures", WriteBoardPictures},
      {"letter pictures", WriteLetterPictures},
      {"community window pictures", WriteCommunityWindowPictures},
      {"system window pictures", WriteSystemWindowPictures},
      {"help texts", WriteHelpTexts},
      {"event package", WriteSampleEvents},
      {"picture stories", WriteSampleStories},
      {"star sky and books", WriteStarBookPictures},
      {"films", WriteSampleFilms},
      {"trade pictures", WriteTradePictures},
      {"shop and money window pictures", WriteShopPictures},
      {"item mall pictures", WriteMallPictures},
      {"the demo role's house", WriteSampleHouse},
      {"house and inn window pictures", WriteHouseWindowPictures},
      {"arcade machine pictures", WriteArcadePictures},
      {"mini-game pictures", WriteMiniGamePictures},
      {"table and server game pictures", WriteTableGamePictures},
      {"action game pictures", WriteActionGamePictures},
      {"the demo role's city", WriteSampleCity},
      {"the strategic map", WriteStrategicMap},
      {"the house's music", WriteHouseMusic},
      {"cabin style window pictures", WriteCabinPictures},
      {"the fish tank", WriteFishTankPictures},
  };
  // The writer runs first, as an argument of tell, so a part is reported once its files exist;
  // without a report the parts are written all the same.
  for (const Part& part : parts) tell(part.what, part.write(dataDir));
}

}  // namespace mkdata
