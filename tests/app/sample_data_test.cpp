// The sample data directory read back through the program's own readers:
// each file is where the program looks for it, in a form it takes, and holds
// what the screens that use it rely on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "actors/sprites/sprite_file.h"
#include "actors/sprites/sprite_palette.h"
#include "actors/sprites/sprite_set.h"
#include "base/big5_text.h"
#include "fight/presentation/skill_motion.h"
#include "fight/presentation/skill_sounds.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_catalog.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/pictures/formats/bmp_decoder.h"
#include "media/pictures/formats/jpeg_decoder.h"
#include "media/text/draw_font.h"
#include "platform/devices/surface.h"
#include "platform/files/files.h"
#include "platform/system/locale.h"
#include "sample_dir.h"
#include "sample_events.h"
#include "sample_game_hall.h"
#include "sample_house.h"
#include "sample_house_goods.h"
#include "sample_mall.h"
#include "sample_motions.h"
#include "sample_output.h"
#include "sample_sounds.h"
#include "sample_tables.h"
#include "sample_world.h"
#include "shell/startup/picture_packs.h"
#include "shell/startup/program_block.h"
#include "shell/startup/startup_forms.h"
#include "testkit/golden_image.h"
#include "testkit/scene_doors.h"
#include "widgets/pointer/cursor_file.h"
#include "widgets/pointer/pointer.h"

namespace {

// One sample directory for the whole suite: making it takes a while.
class SampleData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new app_tests::SampleDir("sample_data");
    files_ = new platform::FileSystem(dir_->Path(), dir_->Path());
  }
  static void TearDownTestSuite() {
    delete files_;
    delete dir_;
  }

  static const platform::FileSystem& Files() { return *files_; }

  struct Picture {
    int32_t Width = 0, Height = 0;
    std::vector<uint16_t> Pixels;  // RGB565, 0 where transparent
    size_t Transparent() const { return size_t(std::count(Pixels.begin(), Pixels.end(), uint16_t{0})); }
    std::vector<uint16_t> Rows(int32_t top, int32_t count) const {
      return {Pixels.begin() + ptrdiff_t(top) * Width, Pixels.begin() + ptrdiff_t(top + count) * Width};
    }
  };

  static Picture Bmp(const std::string& path) {
    Picture picture;
    const auto file = Files().ReadAll(path);
    if (!file) {
      ADD_FAILURE() << "missing " << path;
      return picture;
    }
    const auto header = media::ReadBmpHeader(*file);
    if (!header) {
      ADD_FAILURE() << "not a readable BMP: " << path;
      return picture;
    }
    picture.Width = header->Width, picture.Height = header->Height;
    picture.Pixels.resize(size_t(picture.Width) * size_t(picture.Height));
    EXPECT_TRUE(media::DecodeBmpPixels(*file, *header, 0, picture.Pixels)) << path;
    return picture;
  }

  static std::vector<std::string> Lines(const std::string& path) {
    const auto file = Files().ReadAll(path);
    EXPECT_TRUE(file) << path;
    std::vector<std::string> lines;
    if (!file) return lines;
    std::istringstream in(std::string(file->begin(), file->end()));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  inline static app_tests::SampleDir* dir_ = nullptr;
  inline static platform::FileSystem* files_ = nullptr;
};

// The start-up and loading screens draw these whole or by frames cut from
// them: every frame must have something to show and differ from the others,
// and the full bar must be at least 30 pixels wide to grow step by step.
// Two writers of one sample file replace each other silently; the second
// with other contents stops the run, and the first's file stays.
TEST(SampleOutput, ASecondWriterOfOneFileWithOtherContentsIsRefused) {
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / ("sample_output_" + std::to_string(::getpid())) / "Btn_Same.bmp";
  mkdata::SaveText(file, "first");
  EXPECT_NO_THROW(mkdata::SaveText(file, "first"));
  EXPECT_THROW(mkdata::SaveText(file, "second"), std::runtime_error);
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "first");
  std::filesystem::remove_all(file.parent_path());
}

TEST_F(SampleData, StartupAndLoadingPicturesHaveTheirShapes) {
  enum class Ground { Opaque, Keyed };  // covers all it is drawn over, or lets the backdrop show
  struct Case {
    const char* path;
    int32_t frames;  // stacked top to bottom
    Ground ground;
  };
  const Case cases[] = {
      {"pic\\startup.bmp", 1, Ground::Opaque},     {"pic\\Anim_load0.bmp", 1, Ground::Opaque},
      {"pic\\LoadingPic.bmp", 4, Ground::Keyed},   {"pic\\LoadingBarB.bmp", 1, Ground::Opaque},
      {"pic\\LoadingBarF.bmp", 1, Ground::Opaque}, {"pic\\MiniMap_1.bmp", 1, Ground::Opaque},
      {"pic\\MiniMap_4.bmp", 1, Ground::Opaque},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Picture picture = Bmp(c.path);
    ASSERT_GT(picture.Width, 0);
    ASSERT_EQ(picture.Height % c.frames, 0);
    if (c.ground == Ground::Opaque) {
      EXPECT_EQ(picture.Transparent(), 0u);
    } else {
      EXPECT_GT(picture.Transparent(), 0u);
    }
    const int32_t frameH = picture.Height / c.frames;
    std::set<std::vector<uint16_t>> frames;
    for (int32_t f = 0; f < c.frames; ++f) frames.insert(picture.Rows(f * frameH, frameH));
    EXPECT_EQ(frames.size(), size_t(c.frames));
  }
  EXPECT_EQ(Bmp("pic\\Anim_load0.bmp").Width, 800);
  EXPECT_GE(Bmp("pic\\LoadingBarF.bmp").Width / 30, 1);
  EXPECT_EQ(Bmp("pic\\LoadingBarF.bmp").Width, Bmp("pic\\LoadingBarB.bmp").Width);
}

// Drawn as a grid that leaves out a strip narrower than its 64-pixel tiles,
// it covers the screen with whole tiles.
TEST_F(SampleData, LoginBackgroundIsAJpegCoveringTheScreenWithWholeTiles) {
  media::TIJL_JpgToBmp jpeg;
  ASSERT_TRUE(jpeg.OpenFile(Files(), "pic\\LogPic1.jpg"));
  EXPECT_EQ(jpeg.Width(), 832);
  EXPECT_EQ(jpeg.Height(), 640);
  std::vector<uint16_t> pixels;
  jpeg.ReadRegion16Banded(pixels, TRect{0, 0, 800, 600}, 0);
  EXPECT_EQ(pixels.size(), 800u * 600u);
}

// Skins.Flst: name, colour, folder, three lines a record. The program applies
// the record of "menu\Skins\white\", and a skin switch replaces pictures by
// name, so both folders must hold the same pictures at the same sizes.
TEST_F(SampleData, SkinListNamesTwoSkinsOfTheSamePictures) {
  const std::vector<std::string> lines = Lines("menu\\skins\\Skins.Flst");
  ASSERT_EQ(lines.size() % 3, 0u);
  std::vector<std::string> folders;
  for (size_t i = 0; i < lines.size(); i += 3) {
    EXPECT_FALSE(lines[i].empty());
    EXPECT_LE(std::stoul(lines[i + 1]), 65535u) << "a colour beyond 16 bits loses its high bits";
    ASSERT_TRUE(lines[i + 2].ends_with("\\"));
    EXPECT_TRUE(Files().DirExists(lines[i + 2])) << lines[i + 2];
    folders.push_back(lines[i + 2]);
  }
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_NE(std::find(folders.begin(), folders.end(), "menu\\Skins\\white\\"), folders.end());

  const std::vector<std::string> names = media::ListFolderPictures(Files(), folders[0], ".bmp");
  EXPECT_EQ(media::ListFolderPictures(Files(), folders[1], ".bmp"), names);
  for (const std::string& name : names) {
    const Picture a = Bmp(folders[0] + name + ".bmp"), b = Bmp(folders[1] + name + ".bmp");
    EXPECT_EQ(a.Width, b.Width) << name;
    EXPECT_EQ(a.Height, b.Height) << name;
    EXPECT_LT(a.Transparent(), a.Pixels.size()) << name << " shows nothing";
  }
}

// The login screens take these from the skin; frames are cut by rows: three
// looks of a button or of the web strip, the load icons by 18-pixel cells.
TEST_F(SampleData, LoginScreenPicturesCutIntoTheirFrames) {
  struct Case {
    const char* name;
    int32_t across, down;  // frames
  };
  const Case cases[] = {
      {"Form_ServerList", 1, 1}, {"LoginLeft", 1, 1},        {"LoginRight", 1, 1},        {"Form_IDPassword_1", 1, 1},
      {"LoginAnime_02", 1, 1},   {"Icon_LoginLogo_1", 1, 1}, {"icon_ServerSignal", 5, 1}, {"Web01", 1, 3},
      {"Btn_Next", 1, 3},        {"Btn_Leave_2", 1, 3},      {"Btn_Login_L", 1, 3},       {"Btn_Prev_L", 1, 3},
      {"Btn_applyID_1", 1, 3},   {"Btn_ArrowUp_1_1", 1, 3},  {"Btn_ArrowDn_1_1", 1, 3},   {"Btn_Close_s_1", 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture picture = Bmp(std::string("menu\\skins\\default\\") + c.name + ".bmp");
    ASSERT_GT(picture.Width, 0);
    EXPECT_EQ(picture.Width % c.across, 0);
    EXPECT_EQ(picture.Height % c.down, 0);
  }
  EXPECT_EQ(Bmp("menu\\skins\\default\\icon_ServerSignal.bmp").Width, 5 * 18);
  // The server list window at (139, 83) ends where the doors close over it.
  const Picture form = Bmp("menu\\skins\\default\\Form_ServerList.bmp");
  EXPECT_EQ(139 + form.Width, 800 - 139);
  EXPECT_LE(83 + form.Height, 555) << "the web strip at row 555 would cover it";
  EXPECT_EQ(form.Transparent(), 0u);
  EXPECT_GT(Bmp("menu\\skins\\default\\Icon_LoginLogo_1.bmp").Transparent(), 0u) << "the logo stands on the sky";
}

// Buttons and boxes that their windows place at a fixed size show their
// picture cut to that size: a larger picture loses its right side and its
// caption's centre, a smaller one leaves a hole.
TEST_F(SampleData, FixedSizeControlsHavePicturesOfTheirSize) {
  struct Case {
    const char* name;
    int32_t width, height, looks;
  };
  const Case cases[] = {
      {"Btn_Login_L", 80, 30, 3},   {"Btn_Prev_L", 80, 30, 3},
      {"Btn_applyID_1", 80, 24, 3}, {"Btn_ComboBox_ArrowDn", 18, 20, 3},
      {"Btn_ArrowL_1", 17, 27, 3},  {"Btn_ArrowR_1", 17, 27, 3},
      {"Panel26", 128, 28, 1},      {"IDField", 120, 20, 1},
      {"btn_exit_3", 67, 25, 3},    {"Btn_PrePage_2", 67, 25, 3},
      {"Btn_Over", 67, 25, 3},      {"btn_Update", 67, 25, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture picture = Bmp(std::string("menu\\skins\\default\\") + c.name + ".bmp");
    EXPECT_EQ(picture.Width, c.width);
    EXPECT_EQ(picture.Height, c.height * c.looks);
  }
}

// The creation window writes the name centred on x 555 at y 170, at most ten
// bytes of 8 pixels; on the pages that show it (drawn at (228, 110)) the name
// stands inside the preview's well, clear of its frame by a few pixels.
TEST_F(SampleData, TheCreationNameFitsInsideThePreviewWell) {
  constexpr int32_t kPageX = 228, kPageY = 110, kMargin = 4;
  const TRect name{555 - 10 * 8 / 2 - kMargin, 170 - kMargin, 555 + 10 * 8 / 2 + kMargin, 170 + 16 + kMargin};
  for (const char* page : {"Form_CreateRole_3", "Form_CreateRole_5"}) {
    SCOPED_TRACE(page);
    const Picture picture = Bmp(std::string("menu\\skins\\default\\") + page + ".bmp");
    ASSERT_GE(picture.Width, name.Right - kPageX);
    const uint16_t well = picture.Pixels[size_t(name.Top - kPageY) * picture.Width + size_t(name.Left - kPageX)];
    for (int32_t y = name.Top; y < name.Bottom; ++y)
      for (int32_t x = name.Left; x < name.Right; ++x)
        ASSERT_EQ(picture.Pixels[size_t(y - kPageY) * picture.Width + size_t(x - kPageX)], well) << x << "," << y;
  }
}

// The role slot's level, gauges and rank come from the general archive that
// the name list registers.
TEST_F(SampleData, TheGeneralArchiveHoldsTheRoleSlotsPictures) {
  const auto archive = Files().ReadAll("pic\\images.Bmg");
  ASSERT_TRUE(archive);
  const std::vector<std::string> names = Lines("pic\\1.bls");
  for (const char* name : {"Num_MainInfo", "Main_Empty", "Main_Hp", "Main_Sp", "Login_Exp", "Panel38",
                           "Icon_Army_rookie", "Icon_Army_Capt"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    const std::string member = std::string(name) + ".bmp";
    EXPECT_NE(std::search(archive->begin(), archive->end(), member.begin(), member.end()), archive->end());
  }
  EXPECT_EQ(Lines("pic\\2.bls"), names);
}

// A name longer than an archive entry holds (23 bytes with ".bmp") would be
// found under its cut name only, that is never: such pictures lie loose in
// the skin folders and the program's packs find them.
TEST_F(SampleData, PicturesWithLongNamesAreFoundByTheProgramsPacks) {
  media::TQo_CachePicDB pictures(Files());
  shell::RegisterPicturePacks(pictures, 0, {});
  for (const char* name :
       {"Form_MakeThingInfo_1", "Icon_MakeThingInfo_Plus_1", "Icon_MakeThingInfo_Grid_1",
        "Icon_MakeThingInfo_MakeQuant_1", "Icon_MakeThingInfo_MakeQuant_2", "Icon_UseCompoundSkill",
        "Icon_RoleSelectFrame", "Form_AutoPlayerPlus_1", "Form_AutoPlayerPlus_2", "Frame_AvgTalkBorder_2",
        "Panel_RestrainBank_1", "Icon_PotentialMark_1", "Panel_makeThingTimeForm_1", "Panel_makeThingTime_1"}) {
    SCOPED_TRACE(name);
    if (pictures.FindPicName(name) < 0) media::LoadPicture(pictures, name, 0, 0, 1);
    EXPECT_GT(pictures.GetPicWidth(pictures.FindPicName(name)), 0);
  }
}

TEST_F(SampleData, EveryPointerNumberHasAnAnimatedPointer) {
  for (const widgets::TCursorFile& entry : widgets::kCursorFiles) {
    SCOPED_TRACE(entry.Path);
    const auto file = Files().ReadAll(entry.Path);
    ASSERT_TRUE(file);
    const auto shape = widgets::DecodeCursorFile(*file);
    ASSERT_TRUE(shape);
    ASSERT_GE(shape->Frames.size(), 2u);
    const platform::PointerFrame& frame = shape->Frames[0];
    EXPECT_EQ(frame.HotX, 0);
    EXPECT_EQ(frame.HotY, 0);
    EXPECT_NE(frame.Pixels.at(0) >> 24, 0u) << "the hot spot is on the arrow's tip";
  }
}

// Figures: walk rows 0..7 of four frames, stand rows 8..15 of two and the
// fight's pose rows up to 87 of six (the hit pose 40 among them), in both
// loading modes; the colours a frame uses never fall on the transparent ones.
TEST_F(SampleData, SpriteSetsDrawFiguresForTheirShapes) {
  struct Case {
    const char* set;
    int32_t base;
    int32_t shapes[2];  // the first and the last shape of the set
  };
  const Case cases[] = {
      {"001", 0, {1000, 1003}}, {"004", 4000, {4000, 4003}}, {"005", 5000, {5000, 5003}}, {"008", 0, {8000, 8003}}};
  for (const Case& c : cases) {
    for (const uint8_t cacheMode : {uint8_t{0}, uint8_t{1}}) {
      SCOPED_TRACE(std::string(c.set) + (cacheMode ? " streamed" : " whole file"));
      actors::Trole_show set(Files(), c.set, cacheMode);
      ASSERT_FALSE(set.IsEmpty());
      set.ShapeIdBase = c.base;
      for (const int32_t shape : c.shapes) {
        EXPECT_EQ(set.LastActionRow(shape), 87);
        EXPECT_EQ(set.RowFrameCount(shape, 0, 1, 0), 4);
        EXPECT_EQ(set.RowFrameCount(shape, 15, 1, 0), 2);
        EXPECT_EQ(set.RowFrameCount(shape, 16, 1, 0), 6);
        EXPECT_EQ(set.RowFrameCount(shape, 87, 1, 0), 6);
        set.LoadFrameInfo(shape, 5, 40);
        EXPECT_TRUE(set.Current().Valid) << "the hit pose's last frame";
        set.LoadFrameInfo(shape, 1, 12);
        ASSERT_TRUE(set.Current().Valid);
        EXPECT_EQ(set.FrameWidth, 40);
        EXPECT_EQ(set.FrameHeight, 64);

        const std::span<const uint8_t> block = set.BlockOfRow(set.ShapeRow(shape));
        actors::TJmaPalette palette{};
        const std::span<const uint8_t> stored = actors::PaletteOf(block);
        ASSERT_EQ(stored.size(), palette.size());
        std::copy(stored.begin(), stored.end(), palette.begin());
        actors::TColourTable colours{};
        actors::PaletteToTable(palette, colours, false);
        const std::span<const uint8_t> pixels = actors::FramePixels(block, set.Current().FrameHeader);
        ASSERT_FALSE(pixels.empty());
        size_t drawn = 0;
        for (const uint8_t index : pixels) {
          if (index == 0) continue;
          ++drawn;
          EXPECT_LT(index, 254);
          EXPECT_NE(colours[index], 0) << "entry " << int(index) << " draws transparent";
        }
        EXPECT_GT(drawn, 0u);
      }
    }
  }
}

TEST_F(SampleData, TablesLoadWithTheFirstSceneAndTheHomeTemplate) {
  gamedb::TGameTables tables;
  tables.LoadAll(Files());
  EXPECT_NE(tables.SceneData.IndexOf(mkdata::kFirstSceneId), 0);
  EXPECT_NE(tables.SceneData.IndexOf(gamedb::TFSceneData::kHomeTemplateId), 0);
}

// A carried item's picture is drawn from its first cell at its own size: the
// goods the demo hands over (the mall's, the maid's dress) and the material a
// recycling makes must fit the cells their items cover, or they lie over
// their neighbours in the bag.
TEST_F(SampleData, TheGoodsTheDemoHandsOverFitTheirCells) {
  gamedb::TGameTables tables;
  tables.LoadAll(Files());
  media::TQo_CachePicDB pictures(Files());
  shell::RegisterPicturePacks(pictures, 0, {});
  const items::TItemCatalog catalog(&tables.Item, &pictures);
  constexpr int32_t kCell = 32;
  for (const uint16_t id : {mkdata::kMallHatId, mkdata::kMallCoatId, mkdata::kMallPillId, mkdata::kMallScrollId,
                            mkdata::kMallGoldCharmId, mkdata::kMaidSeasonDress, mkdata::kRecycledMaterialId}) {
    SCOPED_TRACE(id);
    const int32_t icon = catalog.Icon(id, false);
    ASSERT_GE(icon, 0);
    const items::TCellSize cells = catalog.CellSize(id);
    EXPECT_LE(pictures.GetPicWidth(icon), cells.W * kCell);
    EXPECT_LE(pictures.GetPicHeight(icon), cells.H * kCell);
  }
}

// The basic attack names its motion, whose light frames and sound are there.
TEST_F(SampleData, TheBasicAttacksMotionIsInThePack) {
  gamedb::TGameTables tables;
  tables.LoadAll(Files());
  const uint16_t row = tables.Skill.IndexOf(mkdata::kBasicAttackSkill);
  ASSERT_NE(row, 0);
  EXPECT_EQ(tables.Skill.Rows().U16(row, gamedb::SkillOffset::Word120), mkdata::kBasicAttackMotion);
  fight::KP_TMotionSkill motions;
  ASSERT_TRUE(motions.OpenFile(Files(), fight::kMotionPackPath));
  motions.LoadMotions();
  const fight::KP_TMotionInfo_RunTime& m = motions.MotionOfId(mkdata::kBasicAttackMotion);
  EXPECT_EQ(m.StepCount, 3);
  EXPECT_EQ(m.CameraMode, 0);
  ASSERT_EQ(m.LightCount, 1);
  EXPECT_EQ(m.LightPictures[1], mkdata::kStrikeLight);
  media::TQo_CachePicDB pictures(Files());
  media::RegisterArchive(pictures.Archives, Files(), "pic\\images_a02.Bmg");
  for (int32_t f = m.LightFirstFrames[1]; f <= m.LightLastFrames[1]; ++f) {
    const std::string name = "S4501" + std::string(f < 10 ? "0" : "") + std::to_string(f);
    media::LoadPicture(pictures, name, 0, 0, 1);
    EXPECT_EQ(pictures.GetPicWidth(pictures.FindPicName(name)), 48) << name;
  }
  ASSERT_EQ(m.SoundCount, 1);
  EXPECT_EQ(m.SoundEntries[1].Code, mkdata::kStrikeSound);
  const fight::TSkillSoundNames names(Files(), "");
  EXPECT_TRUE(names.SoundFileExists("SEB0042"));
}

TEST_F(SampleData, ServerListPointsAtThisMachine) {
  const std::vector<std::string> lines = Lines("SERVER.INI");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 3), "01[");
  EXPECT_TRUE(lines[1].ends_with("*127.0.0.1"));
  EXPECT_GT(lines[1].find('*'), 0u) << "a server without a name";
}

TEST_F(SampleData, StartsInAWindowInTraditionalChineseWithFullMemory) {
  const shell::TMainFormModes modes = shell::MainFormModes({}, shell::ReadSinfo(Files()));
  EXPECT_EQ(modes, (shell::TMainFormModes{2, 1, 0}));
  EXPECT_EQ(shell::AgreementValues({}, shell::ReadSinfo(Files())).Display, 2);
}

// The announcement after the agreement shows the sample's own page, not an
// empty browser: a heading, then the text naming the demo account.
TEST_F(SampleData, AnnouncementShowsTheLocalPage) {
  const shell::TForm4 form(Files(), {}, shell::ReadSinfo(Files()), 800, 600);
  EXPECT_EQ(form.Page, "index1.html");
  ASSERT_GE(form.WebBrowser1.Lines.size(), 3u);
  EXPECT_EQ(form.WebBrowser1.Lines[0], base::Big5Text("範例世界公告"));
  const bool namesAccount =
      std::any_of(form.WebBrowser1.Lines.begin(), form.WebBrowser1.Lines.end(),
                  [](const std::string& line) { return line.find("VZ1001") != std::string::npos; });
  EXPECT_TRUE(namesAccount);
}

// The announcement window on the sample page, drawn in the sample's font:
// the page's text alone (no title, style, script or comment), its entities
// shown as their characters.
TEST_F(SampleData, AnnouncementWindowShowsThePageAsItsTextAlone) {
  shell::TForm4 form(Files(), {}, shell::ReadSinfo(Files()), 800, 600);
  const std::vector<std::string> lines = {base::Big5Text("範例世界公告"),
                                          "",
                                          base::Big5Text("歡迎來到範例世界！這是範例資料附帶的公告頁。"),
                                          "",
                                          base::Big5Text("示範伺服器在本機執行，示範帳號為 VZ1001，密碼為 demo1234。"),
                                          "",
                                          base::Big5Text("按下「下一步」進入伺服器選擇畫面 & 開始冒險。")};
  EXPECT_EQ(form.WebBrowser1.Lines, lines);
  platform::SetSystemLanguageOverride(platform::kLangChineseTraditional);
  media::TDrawFont font(Files(), "Font");
  media::ResetGlyphCellCaches();
  media::DrawFont = &font;
  platform::Surface screen(800, 600);
  font.SetTarget(screen.Width(), screen.Height(), screen.Pixels());
  form.Draw(screen);
  media::DrawFont = nullptr;
  platform::SetSystemLanguageOverride(std::nullopt);
  EXPECT_EQ(testkit::CompareWithGolden("announcement_window", screen.Pixels(), 800, 600), "");
}

// The music table names files of the sound folder; the login music is one of
// them and loops without a click.
TEST_F(SampleData, MusicTableNamesTheLoginMusic) {
  const std::vector<std::string> lines = Lines("sound\\soundtabel.txt");
  ASSERT_GE(lines.size(), 2u);  // the heading, then the names
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_TRUE(Files().Exists("sound\\" + lines[i])) << lines[i];
  EXPECT_TRUE(Files().Exists("Sound\\BGM0013.wav"));
  const auto wave = Files().ReadAll("Sound\\BGM0013.wav");
  ASSERT_TRUE(wave && wave->size() > 44);
  EXPECT_EQ(std::string(wave->begin(), wave->begin() + 4), "RIFF");

  const std::vector<int16_t> tune = mkdata::LoginMusicSamples();
  ASSERT_GT(tune.size(), size_t(mkdata::kLoginMusicRate));
  EXPECT_LE(std::abs(int(tune.front())), 64);
  EXPECT_LE(std::abs(int(tune.back())), 64);
}

// The demo fight stands on entry and scene 59001: a field of 12 x 20 cells
// with heights and two links, a keyed ground picture over a sky, and the
// cell overlay chips of the battle grid.
TEST_F(SampleData, TheDemoFightHasItsGroundAndChips) {
  gamedb::TGameTables tables;
  tables.LoadAll(Files());
  ASSERT_NE(tables.FightEntries.IndexOf(59001), 0);
  const int32_t row = tables.FightScenes.FindByScene(59001);
  ASSERT_NE(row, 0);
  EXPECT_NE(tables.SceneData.IndexOf(59001), 0);
  const gamedb::rFightSceInfo& scene = tables.FightScenes.Row(static_cast<uint32_t>(row));
  EXPECT_EQ(scene.CellCount, 240);
  int links = 0;
  uint8_t highest = 0;
  for (uint32_t i = 1; i <= scene.CellCount; ++i) {
    links += scene.Cells[i].Link1 != 0 ? 1 : 0;
    highest = std::max(highest, scene.Cells[i].Byte12);
  }
  EXPECT_EQ(links, 2);
  EXPECT_EQ(highest, 2);

  media::TQo_CachePicDB pictures(Files());
  media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\images_b01.Bmg");
  media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\map_a01.Jmg");
  for (const char* chip :
       {"none", "move", "MeEnter", "EnemyEnter", "CenterEnter", "Escape", "river", "Erase", "NpcBottom", "Target"}) {
    SCOPED_TRACE(chip);
    media::LoadPicture(pictures, chip, media::PictureKindBmp, 0, 1);
    const int32_t pic = pictures.GetPicIndex(chip);
    ASSERT_GE(pic, 0);
    EXPECT_EQ(pictures.GetPicWidth(pic), 100);
    EXPECT_EQ(pictures.GetPicHeight(pic), 50);
    const bool outline = std::string_view(chip) != "Erase" && std::string_view(chip) != "NpcBottom";
    EXPECT_EQ(pictures.GetPixel(pic, 50, 25) == 0, outline) << "the ground shows through an outline";
  }
  media::LoadPicture(pictures, "59001", media::PictureKindBmp, 0, 1);
  const int32_t ground = pictures.GetPicIndex("59001");
  ASSERT_GE(ground, 0);
  EXPECT_EQ(pictures.GetPicWidth(ground), 1500);
  EXPECT_EQ(pictures.GetPixel(ground, 10, 10), 0) << "the sky shows above the ground";
  EXPECT_NE(pictures.GetPixel(ground, 500, 1000), 0);
  media::LoadPicture(pictures, "59002", media::PictureKindJpg, 0, 1);
  EXPECT_GE(pictures.IndexOfJpg("59002"), 0);
}

}  // namespace

// The exits table joins the two sample scenes both ways; each arrival point
// lies on the map and clear of every door of its scene, so an arrival never
// passes straight back. Its third door, the first scene's lit door, leads
// into the second scene too, from the middle of the event door; the fourth
// leads from the first scene into the demo role's house, the fifth from the
// house down its stairs to its special floor, the sixth from the first
// scene into the neighbour's house, two out of each house from the middle of
// its event door, clear of the house doors; the last two join the second
// scene and the game hall both ways, each arrival on its map and clear of
// its scene's doors.
TEST_F(SampleData, TheExitsTableLeadsIntoTheSecondSceneAndBack) {
  const std::vector<testkit::SceneDoor> doors = testkit::LoadSceneDoors(dir_->Path());
  ASSERT_EQ(doors.size(), 10u);
  for (const auto& [from, at, to, width, height] :
       {std::tuple{mkdata::kSecondSceneId, mkdata::kGameHallDoorAt, mkdata::kGameHallSceneId, mkdata::kGameHallWidth,
                   mkdata::kGameHallHeight},
        std::tuple{mkdata::kGameHallSceneId, mkdata::kGameHallExitAt, mkdata::kSecondSceneId, mkdata::kSampleMapWidth,
                   mkdata::kSampleMapHeight}}) {
    SCOPED_TRACE(from);
    const testkit::SceneDoor* door = testkit::DoorAt(doors, from, at.X, at.Y);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->ToScene, to);
    EXPECT_EQ(testkit::DoorAt(doors, to, door->ArriveX, door->ArriveY), nullptr);
    EXPECT_GT(door->ArriveX, 0);
    EXPECT_LT(door->ArriveX, width);
    EXPECT_GT(door->ArriveY, 0);
    EXPECT_LT(door->ArriveY, height);
  }
  for (const uint16_t house : {mkdata::kHouseSceneId, mkdata::kNeighbourHouseSceneId}) {
    const testkit::SceneDoor* exit = testkit::DoorAt(doors, house, mkdata::kHouseExitAt.X, mkdata::kHouseExitAt.Y);
    ASSERT_NE(exit, nullptr) << house;
    EXPECT_EQ(exit->ToScene, mkdata::kFirstSceneId);
    EXPECT_EQ(testkit::DoorAt(doors, mkdata::kFirstSceneId, exit->ArriveX, exit->ArriveY), nullptr);
  }
  const testkit::SceneDoor* neighbour =
      testkit::DoorAt(doors, mkdata::kFirstSceneId, mkdata::kNeighbourDoorAt.X, mkdata::kNeighbourDoorAt.Y);
  ASSERT_NE(neighbour, nullptr);
  EXPECT_EQ(neighbour->ToScene, mkdata::kNeighbourHouseSceneId);
  const testkit::SceneDoor* stairs =
      testkit::DoorAt(doors, mkdata::kHouseSceneId, mkdata::kHouseStairsAt.X, mkdata::kHouseStairsAt.Y);
  ASSERT_NE(stairs, nullptr);
  EXPECT_EQ(stairs->ToScene, mkdata::kSpecialFloorScene);
  const testkit::SceneDoor* house =
      testkit::DoorAt(doors, mkdata::kFirstSceneId, mkdata::kHouseDoorAt.X, mkdata::kHouseDoorAt.Y);
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->ToScene, mkdata::kHouseSceneId);
  EXPECT_EQ((TPoint{house->ArriveX, house->ArriveY}), mkdata::kHouseArrival);
  const testkit::SceneDoor* lit =
      testkit::DoorAt(doors, mkdata::kFirstSceneId, mkdata::kLitDoorAt.X, mkdata::kLitDoorAt.Y);
  ASSERT_NE(lit, nullptr);
  EXPECT_EQ(lit->ToScene, mkdata::kSecondSceneId);
  EXPECT_EQ((TPoint{lit->ArriveX, lit->ArriveY}), mkdata::kLitDoorArrival);
  EXPECT_EQ(testkit::DoorAt(doors, mkdata::kSecondSceneId, lit->ArriveX, lit->ArriveY), nullptr);
  EXPECT_EQ((TPoint{lit->DoorX, lit->DoorY}), (TPoint{mkdata::kEventDoorAt.X + mkdata::kEventDoorSize / 2,
                                                      mkdata::kEventDoorAt.Y + mkdata::kEventDoorSize / 2}));
  for (const auto& [scene, to] : {std::pair{mkdata::kFirstSceneId, mkdata::kSecondSceneId},
                                  std::pair{mkdata::kSecondSceneId, mkdata::kFirstSceneId}}) {
    const uint16_t from = scene;
    SCOPED_TRACE(from);
    const auto door = std::find_if(doors.begin(), doors.end(), [&](const auto& d) { return d.FromScene == from; });
    ASSERT_NE(door, doors.end());
    EXPECT_EQ(door->ToScene, to);
    EXPECT_EQ(testkit::DoorAt(doors, from, door->DoorX, door->DoorY), &*door);
    EXPECT_EQ(testkit::DoorAt(doors, to, door->ArriveX, door->ArriveY), nullptr);
    EXPECT_GT(door->ArriveX, 0);
    EXPECT_LT(door->ArriveX, mkdata::kSampleMapWidth);
    EXPECT_GT(door->ArriveY, 0);
    EXPECT_LT(door->ArriveY, mkdata::kSampleMapHeight);
  }
}
