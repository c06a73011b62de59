/*
 * Runs the window set-up against recorded services and a temporary file tree, then compares what
 * it built with the static window list. The first tests check the list itself, since later ones
 * derive their expected results from it. The fixture's Run makes a picture database and a
 * TWindowSetup over the fixture's own state; RunWindowSetup fills that state while the recorder
 * notes each service call with the loaded flag and the drawing count of that moment. Call order is
 * thus compared as strings, and stacking by reading the managers' ZOrder. Files and recorder
 * switches a test needs have to be in place before Run.
 */
#include "shell/startup/window_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "items/slots/equip_image.h"
#include "media/effects/clouds.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "testkit/bmp_writer.h"
#include "testkit/test_roots.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/story_boxes.h"
#include "widgets/windows/skin_select_form.h"

namespace shell {
namespace {

using M = TEntryMark;
using X = TEntryExtra;

// Gathers the numbers of the entries that keep accepts, in list order, so expected vectors have to
// be ascending. keep is a plain function pointer: a lambda passed here cannot capture anything.
std::vector<int16_t> NumbersWhere(bool (*keep)(const TWindowEntry&)) {
  std::vector<int16_t> numbers;
  for (const TWindowEntry& e : kWindowList)
    if (keep(e)) numbers.push_back(e.Number);
  return numbers;
}

TEST(WindowList, EntriesStandInCreationOrderWithTheirMarks) {
  // Entry n sits at index n - 1, for instance entry 220 at index 219. The lookups by number below
  // rest on this, so a mismatch ends the test at once.
  for (std::size_t i = 0; i < kWindowList.size(); ++i) ASSERT_EQ(kWindowList[i].Number, int16_t(i + 1));
  struct Landmark {
    int16_t number;
    std::string_view className;
  };
  const Landmark landmarks[] = {
      {1, "TQo_SystemForm"},
      {54, "TRW_Form"},
      {56, "TRW_Form"},
      {122, "TQo_ChangePassWordForm"},
      {133, "TWy_TalkMsgFormPlus_1"},
      {146, "TQo_TalkMsgFormPlus"},
      {156, "TQo_TalkMsgFormPlus"},
      {206, "TQo_SelectServer"},
      {220, "Twv_Agree"},
      {309, "Tqo_MapFrame"},
      {335, "TQo_Invatation"},
      {336, "TQo_CloudManage"},
      {351, "TQo_HInputDevice"},
      {352, "TQo_UIHandler"},
      {371, "TGetUrl"},
      {378, "KP_StarSysExit"},
  };
  for (const Landmark& l : landmarks) EXPECT_EQ(kWindowList[l.number - 1].ClassName, l.className) << l.number;

  EXPECT_EQ(NumbersWhere([](const TWindowEntry& e) { return e.Mark == M::Object; }),
            (std::vector<int16_t>{152, 203, 204, 336, 351, 352, 371}));
  EXPECT_EQ(NumbersWhere([](const TWindowEntry& e) { return e.Mark == M::Side; }),
            (std::vector<int16_t>{353, 354, 355, 356}));
  EXPECT_EQ(NumbersWhere([](const TWindowEntry& e) { return e.Mark == M::NotInShortMemory; }),
            (std::vector<int16_t>{349, 350}));
  // Seven entries carry the flag, matching the seven window-group drawings counted in a full run.
  EXPECT_EQ(NumbersWhere([](const TWindowEntry& e) { return e.ProgressBefore; }),
            (std::vector<int16_t>{133, 160, 182, 210, 221, 236, 242}));
  std::vector<int16_t> dialogOnlyOff;
  for (int16_t n = 133; n <= 150; ++n) dialogOnlyOff.push_back(n);
  dialogOnlyOff.insert(dialogOnlyOff.end(), {357, 358});
  EXPECT_EQ(NumbersWhere([](const TWindowEntry& e) { return e.Extra == X::DialogOnlyOff; }), dialogOnlyOff);
  // These indexes are one below the entry numbers: 127 is entry 128, 128 is entry 129 and 309 is
  // entry 310.
  EXPECT_EQ(kWindowList[127].Extra, X::FriendMail);
  EXPECT_EQ(kWindowList[128].Extra, X::OrganisationMail);
  EXPECT_EQ(kWindowList[309].Extra, X::TopEdge);
  // Every entry of a class not built yet says so explicitly.
  std::vector<int16_t> built{122, 126};
  for (int16_t n = 133; n <= 150; ++n) built.push_back(n);
  built.insert(built.end(), {155, 156, 157, 158, 159, 206, 207, 208, 220, 250, 251, 336, 357, 358, 369, 371, 376});
  // Built classes are told from pending ones by comparing the maker with the shared placeholder
  // maker. Giving an entry a maker of its own therefore means adding its number to this vector, at
  // its ascending place.
  EXPECT_EQ(NumbersWhere([](const TWindowEntry& e) { return e.Make != kPlaceholderMaker; }), built);
}

TEST(WindowList, CellOutlineAndElementIconNames) {
  // The first argument picks the suffix: 1 gives the bare name, 2 adds _2. The other two stand in
  // the name in the order given, so 2, 5, 1 reads 5x1Grid_2.
  EXPECT_EQ(items::GridPictureName(1, 2, 3), "2x3Grid");
  EXPECT_EQ(items::GridPictureName(2, 5, 1), "5x1Grid_2");
  EXPECT_EQ(ElementIconName(0), "Icon_Element_0_1");
  EXPECT_EQ(ElementIconName(8), "Icon_Element_8_1");
}

// Records the set-up's calls with the loaded flag as each call saw it.
class SetupRecorder final : public shell::TWindowSetupServices {
 public:
  // Both arguments are kept as references, so each note reads the flag and the windows as they are
  // at the time of the call, not as they were when the recorder was made.
  explicit SetupRecorder(const uint8_t& loaded, const TGameWindows& windows) : loaded_(loaded), windows_(windows) {}
  // The expected note has 335 and lacks 336, which pins the call between those two entries. Entry
  // 336 is looked up in Objects because the list marks it as an object and its Windows slot stays
  // null.
  void ShowServerSelection(widgets::TQo_GrBasic& window) override {
    // the list stands made up to entry 335 and no further
    Note("ShowServerSelection " + window.Name + (windows_.Windows[335] ? " 335" : "") +
         (windows_.Objects[336] ? " 336" : ""));
  }
  void CreatePeopleManagers() override { Note("CreatePeopleManagers"); }
  void CreateEquipManager() override {
    // Noted before the throw, so the failing call is itself the last one recorded.
    Note("CreateEquipManager");
    if (failInManagers) throw std::runtime_error("no equipment");
  }
  void CreateCursor() override { Note("CreateCursor"); }
  void CreateSparePersons() override { Note("CreateSparePersons"); }
  void CreateSpareItemGrid() override { Note("CreateSpareItemGrid"); }
  void EnableCloseCommand() override { Note("EnableCloseCommand"); }
  // Not one of the service's overrides: the set-up reaches it through the callback that Run passes
  // in.
  void Progress() { ++drawings; }

  std::vector<std::string> calls;  // "<call> [loaded]" after the drawings so far
  int drawings = 0;
  bool failInManagers = false;

 private:
  // Writes one string per call, for example "EnableCloseCommand [loaded] @131" when the flag is up
  // and 131 drawings have been made.
  void Note(const std::string& call) {
    calls.push_back(call + (loaded_ ? " [loaded]" : "") + " @" + std::to_string(drawings));
  }
  const uint8_t& loaded_;
  const TGameWindows& windows_;
};

class WindowSetup : public ::testing::Test {
 protected:
  // The set-up fills the process's cell outlines: the next test starts without them.
  void TearDown() override { items::GridPictures() = items::TGridPictures{}; }
  // Makes the picture database first because the set-up is built over it, and gives both the same
  // memory mode. The whole set-up has run by the time this returns.
  TWindowSetupResult Run(uint8_t memoryMode) {
    pictures = std::make_unique<media::TQo_CachePicDB>(roots.Files(), memoryMode);
    setup = std::make_unique<TWindowSetup>(TWindowSetup{roots.Files(), *pictures, memoryMode, windows, content, sprites,
                                                        loaded, [this] { recorder.Progress(); }});
    return RunWindowSetup(*setup);
  }
  std::vector<std::string> Names(const widgets::TQo_UIHandler& handler) {
    std::vector<std::string> names;
    for (const widgets::TQo_GrBasic* w : handler.ZOrder) names.push_back(w->Name);
    return names;
  }
  // The class names the main manager must hold, bottom first.
  static std::vector<std::string> MainStack(uint8_t memoryMode) {
    // The skin window has no entry in the list, so it is put in by hand at the bottom. Object
    // entries are not windows, and Side entries go to the chat manager. With 378 entries, 7
    // objects and 4 side entries this gives 1 + 378 - 11 = 368 names, and 366 in mode 2, which
    // drops 349 and 350.
    std::vector<std::string> names{"TQo_SkinSelectForm"};
    for (const TWindowEntry& e : kWindowList) {
      if (e.Mark == M::Object || e.Mark == M::Side) continue;
      if (e.Mark == M::NotInShortMemory && memoryMode == 2) continue;
      names.emplace_back(e.ClassName);
    }
    return names;
  }

  // Members are destroyed in reverse order of declaration: the set-up goes first, then the
  // installed service, the recorder, and later the windows, the pictures and the files. Keep a
  // member below whatever it refers to.
  testkit::TempRoots roots;
  std::unique_ptr<media::TQo_CachePicDB> pictures;
  TGameWindows windows;
  TContentState content;
  actors::TStartupSprites sprites;
  uint8_t loaded = 0;
  SetupRecorder recorder{loaded, windows};
  base::ScopedService<shell::TWindowSetupServices> install{recorder};
  std::unique_ptr<TWindowSetup> setup;
};

TEST_F(WindowSetup, BuildsTheWindowsInStackingOrderAndSetsTheLoadedFlagLast) {
  // progress: content level, 88 of the picture packs, the managers, seven
  // window groups, the number styles, then 33 sprite groups
  const std::vector<std::string> calls = {
      "ShowServerSelection TQo_SelectServer 335 @97",
      "CreatePeopleManagers @97",
      "CreateEquipManager @97",
      "CreateCursor @98",
      "CreateSparePersons @131",
      "CreateSpareItemGrid @131",
      "EnableCloseCommand [loaded] @131",  // the only step after the hand-over
  };
  const TWindowSetupResult result = Run(0);
  EXPECT_TRUE(result.Loaded);
  EXPECT_EQ(result.Fault, "");
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(recorder.calls, calls);
  // 1 for the content level + 88 picture packs + 1 for the managers + 7 window groups = 97, the
  // count at the first service calls; the number styles make it 98 and the 33 sprite groups 131.
  EXPECT_EQ(recorder.drawings, 131);

  EXPECT_EQ(Names(*windows.UIHandler), MainStack(0));
  EXPECT_EQ(windows.UIHandler->ZOrder.size(), 368u);  // 372 windows less the side window's four
  EXPECT_EQ(Names(*windows.ChatUIHandler),
            (std::vector<std::string>{"ThjTalkMsgForm", "THJ_InputBar", "TTalkForm", "TPlayerRBForm"}));
  EXPECT_EQ(windows.ChatUIHandler->Device, windows.ChatInputDevice.get());
  EXPECT_EQ(windows.UIHandler->Device, windows.InputDevice.get());
  // Entries 351 and 352 are marked Object too but are left out of this loop; further down they are
  // checked just for leaving their Windows slots null.
  for (int16_t object : {152, 203, 204, 336, 371}) {
    ASSERT_NE(windows.Objects[object], nullptr) << object;
    EXPECT_EQ(windows.Objects[object]->ClassName, kWindowList[object - 1].ClassName);
    EXPECT_EQ(windows.Windows[object], nullptr);
    // Only the built class is more than a placeholder.
    EXPECT_EQ(dynamic_cast<TPlaceholderObject*>(windows.Objects[object].get()) == nullptr,
              object == 336 || object == 371)
        << object;
  }
  EXPECT_NE(windows.GetUrl(), nullptr);
  // The object's maker is honoured: the one cloud manager, with no clouds yet.
  ASSERT_NE(windows.CloudManage(), nullptr);
  EXPECT_TRUE(windows.CloudManage()->Clouds.empty());
  EXPECT_EQ(windows.SoundVolumeForm(), windows.Windows[155]);
  EXPECT_NE(windows.SoundVolumeForm(), nullptr);
  // The number and word styles are loaded; the sample pictures are absent here.
  ASSERT_NE(windows.Numbers, nullptr);
  // The temporary roots hold no bitmaps in this test, so the picture index is -1 although the
  // style itself exists.
  EXPECT_EQ(windows.Numbers->NumberStyles[6].PicIndex, -1);
  EXPECT_EQ(windows.Windows[351], nullptr);
  EXPECT_EQ(windows.Windows[352], nullptr);
  for (const widgets::TQo_GrBasic* w : windows.UIHandler->ZOrder) EXPECT_EQ(w->Visible, 0) << w->Name;

  // entries of the same class are distinct windows in their own references
  EXPECT_NE(windows.Windows[54], windows.Windows[55]);
  // Name holds the class name from the list, which can repeat between entries, so comparing
  // pointers is what identifies one window.
  EXPECT_EQ(windows.NoticeBox()->Name, "TWy_TalkMsgFormPlus_1");
  EXPECT_EQ(windows.AskBox(), windows.Windows[146]);
  EXPECT_EQ(windows.TalkBox(), windows.Windows[156]);
  // The question boxes by name, in their creation order.
  const std::vector<std::pair<widgets::TQo_TalkMsgFormPlus*, int16_t>> named = {
      {windows.UtensilAskBox2(), 135}, {windows.WorldMapAskBox(), 136}, {windows.CityFormAskBox(), 137},
      {windows.MissionAskBox(), 138},  {windows.MissionAskBox2(), 139}, {windows.StructAskBox(), 142},
      {windows.UtensilAskBox(), 143},  {windows.BuildAskBox(), 144},    {windows.CityAskBox(), 145},
      {windows.AskBox(), 146},         {windows.UseAskBox(), 147},      {windows.ItemAskBox(), 148},
      {windows.SystemAskBox(), 149},   {windows.FriendAskBox(), 150},   {windows.TalkBox(), 156}};
  // The boxes of scripted scenes: only the two story boxes let the other
  // windows draw.
  for (const auto& [box, entry] :
       std::vector<std::pair<widgets::TQo_TalkMsgFormPlus*, int16_t>>{{windows.CutSceneBox(), 157},
                                                                      {windows.MaidBox(), 158},
                                                                      {windows.GameChoiceBox(), 159},
                                                                      {windows.StoryChoiceBox(), 357},
                                                                      {windows.StoryBox(), 358}}) {
    ASSERT_NE(box, nullptr) << entry;
    // 157, 158 and 159 keep DialogOnly at 1, while 357 and 358 carry the DialogOnlyOff extra and
    // end at 0.
    EXPECT_EQ(box->DialogOnly, entry >= 357 ? 0 : 1) << entry;
  }
  // A reference cast throws std::bad_cast if the entry was made as another class, so the test
  // fails here instead of following a null pointer. The links run from entry 358 to 157 and from
  // 157 to 156, each to a box that stands earlier in the list.
  EXPECT_EQ(dynamic_cast<widgets::TAvgMsgForm&>(*windows.CutSceneBox()).TalkBox, windows.TalkBox());
  EXPECT_EQ(dynamic_cast<widgets::THJ_TalkMsgFormPlus&>(*windows.StoryBox()).CutSceneBox, windows.CutSceneBox());
  for (const auto& [box, entry] : named) {
    ASSERT_NE(box, nullptr) << entry;
    EXPECT_EQ(box, windows.Windows[entry]) << entry;
    // 156 lies outside the DialogOnlyOff entries and so keeps 1; the question boxes, 135 to 150,
    // are switched off.
    EXPECT_EQ(box->DialogOnly, entry == 156 ? 1 : 0) << entry;
  }
  // Entries 89 and 355 share a class. The first stands in the main manager and the second in the
  // chat manager, yet both are reached through Windows by number.
  EXPECT_EQ(windows.Windows[89]->Name, "TTalkForm");
  EXPECT_EQ(windows.Windows[355]->Name, "TTalkForm");

  // extra set-up: dialog-only off before registration, the rest after it
  struct Extra {
    int16_t number;
    X extra;
    // Whether the window was already registered when the extra was applied to it.
    bool registered;
  };
  // (The dialog-only entries are all built now: their boxes are checked below.)
  for (const Extra& e :
       {Extra{128, X::FriendMail, true}, Extra{129, X::OrganisationMail, true}, Extra{310, X::TopEdge, true}}) {
    auto* placeholder = dynamic_cast<TPlaceholderWindow*>(windows.Windows[e.number]);
    ASSERT_NE(placeholder, nullptr) << e.number;
    // Checked first because the next lines read element 0; it also catches an extra applied twice.
    ASSERT_EQ(placeholder->Applied.size(), 1u) << e.number;
    EXPECT_EQ(placeholder->Applied[0].Extra, e.extra);
    EXPECT_EQ(placeholder->Applied[0].Registered, e.registered) << e.number;
  }
  // the built message boxes: dialog-only off except the talk box, which
  // also carries the notice box under it
  for (int16_t n = 133; n <= 150; ++n)
    EXPECT_EQ(dynamic_cast<widgets::TQo_TalkMsgFormPlus&>(*windows.Windows[n]).DialogOnly, 0) << n;
  EXPECT_EQ(dynamic_cast<widgets::TQo_TalkMsgFormPlus&>(*windows.TalkBox()).DialogOnly, 1);
  EXPECT_EQ(dynamic_cast<widgets::TWy_TalkMsgFormPlus_1&>(*windows.NoticeBox()).TalkBox, windows.TalkBox());

  EXPECT_EQ(content.ContentLevel, 3);
  EXPECT_EQ(sprites.Count(), 82u);
}

TEST_F(WindowSetup, ShortMemorySkipsTheMiniMapsWithoutRenumbering) {
  const TWindowSetupResult result = Run(2);
  EXPECT_TRUE(result.Loaded);
  EXPECT_EQ(Names(*windows.UIHandler), MainStack(2));
  EXPECT_EQ(windows.UIHandler->ZOrder.size(), 366u);
  // A skipped entry leaves a null slot instead of moving the later ones down, so 353 is still the
  // first chat window and lookups by number hold in this mode too.
  EXPECT_EQ(windows.Windows[349], nullptr);
  EXPECT_EQ(windows.Windows[350], nullptr);
  EXPECT_EQ(windows.Windows[348]->Name, "KP_TTrafficMenu");
  EXPECT_EQ(windows.Windows[353]->Name, "ThjTalkMsgForm");
  EXPECT_EQ(recorder.drawings, 131 - 26);  // the four skipped picture groups draw once each
}

TEST_F(WindowSetup, CellOutlinesAndElementIconsAreLookedUp) {
  for (const char* name : {"2x3Grid", "2x3Grid_2", "5x5Grid_2", "Icon_Element_4_1"})
    roots.Write(std::string("menu\\skins\\default\\") + name + ".bmp",
                testkit::WriteBmp(testkit::SolidBmp(2, 2, {0, 200, 0})));
  // The files have to be written before this call, since the picture database and the icon indexes
  // are made inside it.
  ASSERT_TRUE(Run(0).Loaded);
  const auto index = [&](const char* name) { return pictures->GetPicIndex(name); };
  // Guards the comparison below: if the picture were missing, both sides could be -1 and still be
  // equal.
  EXPECT_GE(index("2x3Grid"), 0);
  const items::TGridPictures& grid = items::GridPictures();
  EXPECT_EQ(grid.At(pictures.get(), 1, 2, 3), index("2x3Grid"));
  EXPECT_EQ(grid.At(pictures.get(), 2, 2, 3), index("2x3Grid_2"));
  EXPECT_EQ(grid.At(pictures.get(), 2, 5, 5), index("5x5Grid_2"));
  EXPECT_NE(grid.At(pictures.get(), 1, 2, 3), grid.At(pictures.get(), 2, 2, 3));
  // Width and height are not interchangeable: 2x3 was written, 3x2 was not, so this gives -1.
  EXPECT_EQ(grid.At(pictures.get(), 1, 3, 2), -1);
  EXPECT_EQ(grid.At(pictures.get(), 0, 1, 1), -1);  // outside the table
  EXPECT_EQ(grid.At(pictures.get(), 1, 0, 1), -1);
  EXPECT_EQ(windows.ElementIcons[4], index("Icon_Element_4_1"));
  EXPECT_EQ(windows.ElementIcons[0], -1);
}

TEST_F(WindowSetup, AFaultStopsTheSetUpAndIsReportedWithoutTheLoadedFlag) {
  testkit::LogCapture logs;
  recorder.failInManagers = true;
  const TWindowSetupResult result = Run(0);
  EXPECT_FALSE(result.Loaded);
  EXPECT_EQ(loaded, 0);
  // The fault joins the name of the step that stopped and the text of the exception.
  EXPECT_EQ(result.Fault, "managers: no equipment");
  ASSERT_FALSE(recorder.calls.empty());
  EXPECT_EQ(recorder.calls.back(), "CreateEquipManager @97");
  // Sprites are loaded after the managers, so a stop there leaves none, and the cursor and later
  // services are not called.
  EXPECT_EQ(sprites.Count(), 0u);
  EXPECT_TRUE(std::any_of(logs.Lines().begin(), logs.Lines().end(), [](const std::string& line) {
    return line.find("window set-up stopped at managers: no equipment") != std::string::npos;
  }));
}

TEST_F(WindowSetup, TheSkinWindowComesFirstWithTheWhiteSkinInForce) {
  for (const char* folder : {"default", "white"})
    roots.Write(std::string("menu\\skins\\") + folder + "\\panel10.bmp",
                testkit::WriteBmp(testkit::SolidBmp(2, 2, {0, 0, 255})));
  // Each skin takes three lines: name, colour and folder. White's 2113 is the colour expected on
  // the manager below, and as the second record it has index 1.
  roots.Write("menu\\skins\\Skins.Flst",
              "Default\r\n65535\r\nmenu\\Skins\\default\\\r\n"
              "White\r\n2113\r\nmenu\\Skins\\white\\\r\n");
  ASSERT_TRUE(Run(0).Loaded);
  // The skin window is kept in a field of its own because it has no number in the window list.
  auto* skins = dynamic_cast<widgets::TQo_SkinSelectForm*>(windows.SkinWindow);
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(windows.UIHandler->ZOrder.front(), skins);
  EXPECT_EQ(skins->List->Count(), 2);
  EXPECT_EQ(skins->Current, 1);
  EXPECT_EQ(windows.UIHandler->Color, 2113u);
  EXPECT_EQ(skins->W, 218);
}

}  // namespace
}  // namespace shell
