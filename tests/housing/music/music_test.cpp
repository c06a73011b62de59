// The house's music: the piano's keys, its seat and the notes of others; the
// music centre's track list from the sound folder, its requests, the track
// file and the server's track.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/game_tables.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "housing/music/music_center.h"
#include "housing/music/piano_form.h"
#include "items/bag/item_grid.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/shell.h"
#include "sent_bodies.h"
#include "testkit/furniture_rows.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"

namespace housing {
namespace {

// Tests the piano and the music centre on a house with a furniture grid, a drawn test screen and a
// connection whose outgoing bodies are collected. Both forms give their sounds to a callback that
// the tests replace by a list, so nothing has to be heard. Input comes as mouse calls, key calls
// or server bodies; what counts is the form's fields, the list and the bodies sent. The tracks
// come from files in a temporary sound folder, so a test writes those before it builds the centre.
// Waiting times run on a clock the tests move.
constexpr uint16_t kBox = 39200;  // a one-cell piece
constexpr uint16_t kPianoId = 5, kBoxId = 6;
constexpr uint32_t kMusicMe = 5;
constexpr uint16_t kPianoPicColour = 0x1111, kPressedColour = 0x07E0;

using housing::testing::Sink;
using UB = testkit::UtensilBodies;

// Built from the byte range, so zeros survive: {62, 61, 3, 0, 0, 0} gives six bytes where a C
// string would end after three.
std::string Body(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

class FilesShell final : public seams::RoadShell {
 public:
  explicit FilesShell(platform::FileSystem& files) : files_(files) {}
  platform::FileSystem* Files() override { return &files_; }

 private:
  platform::FileSystem& files_;
};

class HouseMusic : public ::testing::Test {
 protected:
  // The callbacks fetch members when called and do not copy them, so a test may change me or the
  // tables after the house is built.
  HouseMusic()
      : house({[this] { return &tables.Item; },
               [this] { return &h.Pictures(); },
               [this] { return &h.Device; },
               [this] { return &kinds; },
               {},
               [] { return uint8_t{0}; },
               [this] { return &me; },
               [this]() -> const gamedb::TGameTables* { return &tables; },
               [this] { return &bag; },
               [] { return uint16_t{63502}; }}) {
    roots.Write(
        gamedb::kItemFormat.Path,
        testkit::TableFile(
            gamedb::kItemFormat,
            {testkit::FurnitureRow({.Id = kPianoItem, .NameUtf8 = "琴", .Picture = 30, .Columns = 2, .Turnable = true}),
             testkit::FurnitureRow({kBox, "箱", 31, 1, 1, 1})}));
    tables.Item.LoadFromFile(roots.Files());
    NewGrid();
    me.Id = kMusicMe;
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterHousingMessages(connect, house);
    SetHousing(&house);
  }
  ~HouseMusic() override {
    SetHousing(nullptr);
    net::SetFConnect(nullptr);
  }
  // A new grid starts empty, which lets the seat cases place the same ids again.
  void NewGrid() {
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
  }
  void Place(uint16_t item, int32_t id, int32_t x, int32_t y, uint8_t turned = 0) {
    RecFurniture r;
    r.SetItemId(item);
    r.SetCell({x, y, 1});
    r.SetTurned(turned);
    ASSERT_EQ(house.Furniture()->AddFurniture(id, r, false), 0);
  }
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }
  std::vector<std::string> Sent(uint8_t group, uint8_t sub) const {
    std::vector<std::string> out;
    // The size is tested before the two bytes are read. The casts keep group numbers above 127
    // comparable where char is signed.
    for (const std::string& b : sink.Bodies)
      if (b.size() >= 2 && uint8_t(b[0]) == group && uint8_t(b[1]) == sub) out.push_back(b);
    return out;
  }

  testkit::TempRoots roots;
  testkit::WidgetHarness h{800, 600};
  gamedb::TGameTables tables;
  player::TPlayer me{0};
  std::array<uint8_t, 7> kinds{3, 1, 0, 0, 0, 6, 7};
  items::TWY_ItemGrid bag{50, 50, &tables.Item};
  THousing house;
  Sink sink;
  net::TFConnect connect;
  FilesShell shell{roots.Files()};
  base::ScopedService<seams::RoadShell> useShell{shell};
  platform::TestClock clock{100000};
  platform::ScopedClock useClock{clock};
};

// ---------------------------------------------------------------- piano

class Piano : public HouseMusic {
 protected:
  Piano() {
    h.AddSolid("Piano", 317, 197, kPianoPicColour);
    h.AddSolid("Piano_re", 41, 194, kPressedColour);
    piano = std::make_unique<TPianoForm>();
    piano->Sound = [this](const std::string& name) { sounds.push_back(name); };
    h.UI.Register(piano.get());
    piano->Show();
    me.PlayingPiano = true;
  }
  // Runs before the piano member is freed, so the UI does not keep a pointer to a dead form.
  ~Piano() override { h.UI.Unregister(piano.get()); }
  void PressAt(int32_t dx, int32_t dy) { piano->MouseDown(0, piano->X + dx, piano->Y + dy); }
  void Release() { piano->MouseUp(0, piano->X, piano->Y); }

  std::unique_ptr<TPianoForm> piano;
  std::vector<std::string> sounds;
};

// The white keys are 43 pixels apart: the second starts at 51, and the seventh ends at 50 + 6 * 43
// = 308. A black key lies over the upper part, so at x 40 a press at y 60 is silent and one at y
// 119 sounds note 1.
TEST_F(Piano, APressSoundsTheWhiteKeyUnderItAndTellsTheServer) {
  EXPECT_EQ(piano->W, 317);
  EXPECT_EQ(piano->X, (800 - 317) / 2);
  struct Case {
    const char* what;
    int32_t dx, dy;
    int32_t note;  // 0: nothing sounds
  } const cases[] = {
      {"the first key's right edge", 50, 150, 1},
      {"the second key's left edge", 51, 150, 2},
      {"the last key's right edge", 308, 150, 7},
      {"past the last key", 309, 150, 0},
      {"a black key", 40, 60, 0},
      {"below a black key, the same x", 40, 119, 1},
      {"above the white keys, between black keys", 70, 3, 0},
      {"below the keys", 100, 194, 0},
      {"left of the window", -1, 150, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sounds.clear();
    sink.Bodies.clear();
    PressAt(c.dx, c.dy);
    EXPECT_EQ(piano->KeyHeld, 1) << "every press holds the keyboard";
    EXPECT_EQ(piano->Note, c.note);
    if (c.note == 0) {
      EXPECT_TRUE(sounds.empty());
      EXPECT_TRUE(sink.Bodies.empty());
    } else {
      EXPECT_EQ(sounds, std::vector<std::string>{PianoNoteSound(c.note)});
      EXPECT_EQ(sink.Bodies, std::vector<std::string>{Body({62, 57, uint8_t(c.note)})});
    }
    // Without this, KeyHeld would still be 1 and the next case would prove nothing about its own
    // press.
    Release();
    EXPECT_EQ(piano->KeyHeld, 0);
  }
  EXPECT_EQ(PianoNoteSound(1), "sound\\WAV9904.wav");
  EXPECT_EQ(PianoNoteSound(7), "sound\\WAV9910.wav");
}

// Keyboard and mouse share KeyHeld: while it is set, PlayKey returns without a sound or a message.
// A, S and D are notes 1, 2 and 3.
TEST_F(Piano, AHeldKeyOrBlackKeyKeepsTheKeyboardUntilLetGo) {
  piano->PlayKey('A');
  piano->PlayKey('S');
  EXPECT_EQ(sounds, std::vector<std::string>{PianoNoteSound(1)}) << "S while A is held";
  // The main form's key-up lets go.
  piano->KeyHeld = 0;
  piano->PlayKey('S');
  piano->KeyHeld = 0;
  piano->PlayKey('K');  // no note
  EXPECT_EQ(sounds, (std::vector<std::string>{PianoNoteSound(1), PianoNoteSound(2)}));
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Body({62, 57, 1}), Body({62, 57, 2})}));

  // A black key plays nothing and sends nothing, but the keys wait for the
  // release.
  sounds.clear();
  sink.Bodies.clear();
  PressAt(40, 60);
  piano->PlayKey('D');
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(sink.Bodies.empty());
  Release();
  piano->PlayKey('D');
  EXPECT_EQ(sounds, std::vector<std::string>{PianoNoteSound(3)});
}

TEST_F(Piano, OnlyTheSeatedPlayerPlaysWithTheMouse) {
  me.PlayingPiano = false;
  PressAt(60, 150);
  EXPECT_EQ(piano->KeyHeld, 0);
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(Piano, AHeldKeyIsDrawnPressed) {
  h.Frame();
  // 9 + 43 + 20 = 72 lies in the second key, which runs from 51 to 93, as does the press at 60. 43
  // further on is the third key.
  const int32_t x = piano->X + 9 + 43 + 20, y = piano->Y + 150;
  EXPECT_EQ(h.Main.At(x, y), kPianoPicColour);
  PressAt(60, 150);
  h.Frame();
  EXPECT_EQ(h.Main.At(x, y), kPressedColour);
  EXPECT_EQ(h.Main.At(x + 43, y), kPianoPicColour) << "only the pressed key";
  Release();
  h.Frame();
  EXPECT_EQ(h.Main.At(x, y), kPianoPicColour);
}

TEST_F(Piano, OtherPlayersNotesOnlySound) {
  ASSERT_TRUE(Receive(Body({23, 161, 3})));
  // 8 and 0 lie outside the notes 1 to 7. The message still counts as handled, but nothing sounds.
  ASSERT_TRUE(Receive(Body({23, 161, 8})));
  ASSERT_TRUE(Receive(Body({23, 161, 0})));
  EXPECT_EQ(sounds, std::vector<std::string>{PianoNoteSound(3)});
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(piano->KeyHeld, 0);
}

// Unturned, the column before the piano has to be free, 34 for a piano at 35; turned, the row
// before it, 45 for one at 46. A box at column 37 or row 48 is on the other side and does not
// matter.
TEST_F(Piano, TheSeatNeedsTheCellsInFrontOfThePiece) {
  struct Case {
    const char* what;
    uint8_t turned;
    int32_t boxX, boxY;  // 0: no box
    bool room;
  } const cases[] = {
      {"nothing beside it", 0, 0, 0, true},        {"a box in the column in front", 0, 34, 46, false},
      {"a box behind the piano", 0, 37, 46, true}, {"turned: a box in the row behind", 1, 35, 45, false},
      {"turned: a box in front", 1, 35, 48, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewGrid();
    Place(kPianoItem, kPianoId, 35, 46, c.turned);
    if (c.boxX != 0) Place(kBox, kBoxId, c.boxX, c.boxY);
    EXPECT_EQ(piano->HasSeatRoom(kPianoItem, kPianoId, 3, 2), c.room);
  }
  EXPECT_TRUE(piano->HasSeatRoom(12345, kPianoId, 3, 2)) << "an item the table does not know";
  EXPECT_THROW(piano->HasSeatRoom(kPianoItem, 131, 3, 2), RangeFault);
}

TEST_F(Piano, LeavingThePianoClosesItAndLetsTheKeysGo) {
  THousingServices services{{}};
  PressAt(60, 150);
  ASSERT_TRUE(services.PianoShown());
  EXPECT_EQ(services.PianoWidget(), piano.get());
  services.StopPiano();
  EXPECT_FALSE(services.PianoShown());
  EXPECT_EQ(piano->KeyHeld, 0);
}

// ---------------------------------------------------------------- music centre

class MusicCentre : public HouseMusic {
 protected:
  // Four bytes are enough, as the list goes by file names and played tracks are recorded, not
  // decoded.
  void Sound(const std::string& name) { roots.Write("sound\\" + name, std::string("RIFF")); }
  void Make() {
    centre = std::make_unique<TMusicCenter>();
    centre->Music = [this](const std::string& file) { played.push_back(file); };
    h.UI.Register(centre.get());
  }
  ~MusicCentre() override {
    if (centre) h.UI.Unregister(centre.get());
  }
  // The texts the list drew in the last frame, and where.
  std::vector<media::TTextOutCall> ListTexts() {
    h.Texts.clear();
    h.Frame();
    std::vector<media::TTextOutCall> out;
    // The list's ten rows of 19 pixels make the 190; texts above or below belong to the rest of
    // the window.
    for (const auto& t : h.Texts)
      if (t.Y >= centre->Y + 78 && t.Y < centre->Y + 78 + 190) out.push_back(t);
    return out;
  }

  std::unique_ptr<TMusicCenter> centre;
  std::vector<std::string> played;
};

TEST_F(MusicCentre, TheSoundFolderGivesTheTracksPageByPage) {
  for (int32_t n = 1; n <= 25; ++n) Sound("t" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".wav");
  // None of these becomes a track of its own. BGM0011 is already track 1, whether or not its file
  // is there, so the count is 25 + 1 = 26.
  for (const char* skipped : {"SEB0001.wav", "wav0151.WAV", "bgm0011.wav", "9911.wav", "notes.txt"}) Sound(skipped);
  Make();
  ASSERT_EQ(centre->TrackCount, 26);
  EXPECT_EQ(centre->TrackName(1), "BGM0011");
  EXPECT_EQ(centre->TrackName(2), "t01");
  EXPECT_EQ(centre->TrackName(26), "t25");
  EXPECT_EQ(centre->TrackName(27), "");
  // The search ignores case and counts from 1: t07 follows the default and t01 to t06, so it is 8.
  // 0 means not found.
  EXPECT_EQ(centre->IndexOfTrack("T07"), 8);
  EXPECT_EQ(centre->IndexOfTrack("bgm0011"), 1);
  EXPECT_EQ(centre->IndexOfTrack("nothing"), 0);

  centre->Show();
  EXPECT_EQ(centre->CurrentTrack, 1) << "nothing chosen yet";
  std::vector<media::TTextOutCall> rows = ListTexts();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].Text, base::Big5Text("預設音樂"));
  EXPECT_EQ(rows[0].TextColor, 0x008000u) << "the current track";
  EXPECT_EQ(rows[1].TextColor, 0u);
  // More turns than there are pages: 26 tracks at ten a page end on page 2, which holds tracks 21
  // to 26.
  for (int i = 0; i < 5; ++i) centre->PageDown();
  EXPECT_EQ(centre->Page, 2);
  rows = ListTexts();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows.front().Text, "t20");
  EXPECT_EQ(rows.back().Text, "t25");
  for (int i = 0; i < 5; ++i) centre->PageUp();
  EXPECT_EQ(centre->Page, 0);
}

TEST_F(MusicCentre, ALongNameIsCutAndDrawnFromTheLeft) {
  Sound("abcdefghijklmnopqrst.wav");  // 20 bytes before ".wav"
  Sound("short.wav");
  Make();
  centre->Show();
  const std::vector<media::TTextOutCall> rows = ListTexts();
  ASSERT_EQ(rows.size(), 3u);
  // The list shows 19 of the 20 bytes and starts at the left edge. A short name is centred in 157
  // pixels: 40 wide, it moves in by 117 / 2 = 58.
  EXPECT_EQ(rows[1].Text, "abcdefghijklmnopqrs");
  EXPECT_EQ(rows[1].X, centre->X + 43);
  EXPECT_EQ(rows[2].Text, "short");
  EXPECT_EQ(rows[2].X, centre->X + 43 + (157 - 40) / 2);
}

TEST_F(MusicCentre, PlaySendsTheChosenTrackAndWritesTheTrackFile) {
  Sound("alpha.wav");
  Sound("beta.wav");
  Make();
  centre->Show();
  h.Frame();  // kept on the screen
  // A release over the third row chooses it without a request.
  h.Move(centre->X + 60, centre->Y + 75 + 19 * 2 + 5);
  h.Frame();
  EXPECT_EQ(centre->HoverRow, 3);
  centre->MouseUp(0, h.Device.MouseX, h.Device.MouseY);
  EXPECT_EQ(centre->CurrentTrack, 3);
  EXPECT_TRUE(sink.Bodies.empty());
  centre->Play();
  EXPECT_EQ(Sent(62, 61), std::vector<std::string>{Body({62, 61, 3, 0, 0, 0}) + "beta"});
  EXPECT_EQ(house.MusicCentreTrack, 3);
  EXPECT_EQ(centre->Waiting, 1);
  const auto file = roots.Files().Resolve(TrackFilePath(kMusicMe));
  ASSERT_TRUE(file);
  EXPECT_EQ(ReadTrackFile(roots.Files(), kMusicMe), 3);
  struct stat st {};
  ASSERT_EQ(::stat(file->c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // While the request is out and within 1.5 s of it, commands wait.
  sink.Bodies.clear();
  centre->Previous();
  EXPECT_EQ(centre->CurrentTrack, 3);
  // With the flag cleared the time limit stands alone: 1499 ms after Play the command is refused,
  // at 1500 it runs. The refused tries did not restart the time.
  centre->Waiting = 0;
  clock.Advance(1499);
  centre->Previous();
  EXPECT_EQ(centre->CurrentTrack, 3);
  clock.Advance(1);
  centre->Previous();
  EXPECT_EQ(centre->CurrentTrack, 2);
  EXPECT_EQ(Sent(62, 61), std::vector<std::string>{Body({62, 61, 2, 0, 0, 0}) + "alpha"});
}

TEST_F(MusicCentre, RowsPastTheLastAndTheSameTrackSendNothing) {
  Sound("alpha.wav");
  Make();
  centre->Show();
  h.Frame();  // kept on the screen
  // 19 * 6 + 5 = 119 lies in row 7, but there are just two tracks. The row is chosen all the same,
  // and Play then stops before sending, waiting or writing the file.
  h.Move(centre->X + 60, centre->Y + 75 + 19 * 6 + 5);
  h.Frame();
  centre->MouseUp(0, h.Device.MouseX, h.Device.MouseY);
  EXPECT_EQ(centre->CurrentTrack, 7);
  centre->Play();
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(centre->Waiting, 0);
  EXPECT_FALSE(roots.Files().Exists(TrackFilePath(kMusicMe)));

  // Stop on a stopped centre (the player's track is 0).
  clock.Advance(2000);
  centre->Stop();
  EXPECT_EQ(centre->CurrentTrack, 0);
  EXPECT_TRUE(sink.Bodies.empty());
  // Not while the player is busy (a mode that is not free).
  clock.Advance(2000);
  centre->CurrentTrack = 2;
  me.RoomByte = 2;
  centre->DblClick();
  EXPECT_TRUE(sink.Bodies.empty());
}

// Whatever is not one whole number, with or without a line end, reads as track 1, the default; 0
// is kept, as it means stopped. 12 is returned though no list is there to check it against.
TEST_F(MusicCentre, TheTrackFileReadsOneNumberAndABadLineAsOne) {
  struct Case {
    const char* what;
    const char* content;  // nullptr: no file
    int32_t track;
  } const cases[] = {
      {"missing", nullptr, 1}, {"a number", "7", 7},           {"with its line end", "12\r\n", 12}, {"empty", "", 1},
      {"words", "abc", 1},     {"a number and more", "4x", 1}, {"zero: stopped", "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    roots.Files().Delete(TrackFilePath(kMusicMe));
    if (c.content) roots.Write(TrackFilePath(kMusicMe), std::string(c.content));
    EXPECT_EQ(ReadTrackFile(roots.Files(), kMusicMe), c.track);
  }
  EXPECT_EQ(TrackFilePath(kMusicMe), "User\\5MC.Txt");
}

TEST_F(MusicCentre, TheServersQuestionSendsTheStoredTrack) {
  Sound("alpha.wav");
  Make();
  roots.Write(TrackFilePath(kMusicMe), std::string("2\r\n"));
  ASSERT_TRUE(Receive(UB::TrackQuestion()));
  EXPECT_EQ(house.MusicCentreTrack, 2);
  EXPECT_EQ(Sent(62, 61), std::vector<std::string>{Body({62, 61, 2, 0, 0, 0}) + "alpha"});
  sink.Bodies.clear();
  // With no file the answer is track 1 under its file name BGM0011, not the label the list shows.
  // The second question is answered at once, without the 1.5 s wait.
  roots.Files().Delete(TrackFilePath(kMusicMe));
  ASSERT_TRUE(Receive(UB::TrackQuestion()));
  EXPECT_EQ(Sent(62, 61), std::vector<std::string>{Body({62, 61, 1, 0, 0, 0}) + "BGM0011"});
}

TEST_F(MusicCentre, TheServersTrackIsLookedUpNeverTakenAsAPath) {
  Sound("alpha.wav");
  Sound("BGM0011.wav");
  Make();
  centre->Waiting = 1;
  // Case is ignored in the search and the path is built from the listed name, so ALPHA plays
  // alpha.wav.
  ASSERT_TRUE(Receive(UB::MusicTrack(2, "ALPHA")));
  EXPECT_EQ(played, std::vector<std::string>{"sound\\alpha.wav"}) << "the table's own spelling";
  EXPECT_EQ(centre->CurrentTrack, 2);
  EXPECT_EQ(house.MusicCentreTrack, 2);
  EXPECT_EQ(centre->Waiting, 0);
  EXPECT_EQ(centre->PlayingIcon->Visible, 1);

  // Within a second (the handler waited 50 ms of it): the stored track
  // changes, the music does not.
  clock.Advance(949);
  ASSERT_TRUE(Receive(UB::MusicTrack(5, "alpha")));
  EXPECT_EQ(house.MusicCentreTrack, 5);
  EXPECT_EQ(played.size(), 1u);

  struct Case {
    const char* what;
    std::string body;
  } const cases[] = {
      {"a path", UB::MusicTrack(3, "..\\..\\secret")},
      {"a name the folder lacks", UB::MusicTrack(3, "gamma")},
      {"no name", Body({62, 59, 1, 3, 0, 0, 0})},
  };
  // What cannot be found in the list falls back to the default, and both track numbers become 1 in
  // place of the 3 sent. The step of 1000 ms clears the limit, so the music may change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    played.clear();
    clock.Advance(1000);
    ASSERT_TRUE(Receive(c.body));
    EXPECT_EQ(played, std::vector<std::string>{"sound\\BGM0011.wav"});
    EXPECT_EQ(centre->CurrentTrack, 1);
    EXPECT_EQ(house.MusicCentreTrack, 1);
  }
  // Track 0 stops.
  clock.Advance(1000);
  // Set by hand, so that the 0 below shows the stop also ends the wait.
  centre->Waiting = 1;
  played.clear();
  ASSERT_TRUE(Receive(UB::MusicTrack(0, "")));
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(centre->CurrentTrack, 0);
  EXPECT_EQ(centre->Waiting, 0);
}

}  // namespace
}  // namespace housing
