// The film player over scripts the test kit writes, on a stepped clock: the
// step cycle, fades, talk holds, queueing, casting and the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/dress/look_pattern.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "events/films/movie.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "testkit/sty_writer.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace {

using events::TMovie;
using events::TMovieGlobals;
using events::TMovieHost;
using events::Twv_Role;

constexpr double kMovieFrameDays = 30.0 / 86400000.0;

class FakeHost : public TMovieHost {
 public:
  double Clock = 46000.0;
  std::map<std::string, std::vector<uint8_t>> Files;
  uint8_t State = 1;
  bool Short = false, Dialogue = false, PhotoBook = false;
  std::vector<int32_t> Randoms;
  std::vector<std::unique_ptr<actors::THuman>> Party;  // positions 1..n at 0..n-1
  std::vector<std::string> Log;
  std::vector<int32_t> Silent;  // speakers that resolve to nobody

  double Now() override { return Clock; }
  bool LogPauses = false;
  void Pause(uint32_t ms) override {
    Clock += ms / 86400000.0;
    if (LogPauses) Log.push_back("pause " + std::to_string(ms));
  }
  std::optional<std::vector<uint8_t>> ReadScript(const std::string& path) override {
    const auto file = Files.find(path);
    if (file == Files.end()) return std::nullopt;
    return file->second;
  }
  actors::THuman* PartyPerson(int position) override {
    return position >= 1 && position <= static_cast<int>(Party.size()) ? Party[static_cast<size_t>(position - 1)].get()
                                                                       : nullptr;
  }
  bool InTeam() override { return Party.size() > 1; }
  int32_t Random(int32_t /*n*/) override {
    if (Randoms.empty()) return 0;
    const int32_t r = Randoms.front();
    Randoms.erase(Randoms.begin());
    return r;
  }
  std::string SoundName(int32_t entry) override { return "s" + std::to_string(entry) + ".wav"; }
  void PlaySound(const std::string& file) override { Log.push_back("once " + file); }
  int32_t PlayLoopedSound(const std::string& file, int32_t) override {
    Log.push_back("loop " + file);
    return 6;
  }
  void StopLoopedSound(int32_t channel) override { Log.push_back("stop " + std::to_string(channel)); }
  void PlayMusic(const std::string& file) override { Log.push_back("music " + file); }
  std::string MusicPlaying() override { return "BGM0005.wav"; }
  uint32_t MusicPosition() override { return 777; }
  std::string SceneMusic() override { return "BGM0003"; }
  uint8_t ClientState() override { return State; }
  void SetClientState(uint8_t s) override { State = s; }
  bool ShortMemory() override { return Short; }
  bool DialogueShown() override { return Dialogue; }
  bool ShowTalk(int32_t speaker, int32_t talkId) override {
    for (int32_t s : Silent)
      if (s == speaker) return false;
    Log.push_back("talk " + std::to_string(speaker) + "/" + std::to_string(talkId));
    return true;
  }
  bool PhotoBookOpen() override { return PhotoBook; }
  bool FestivalMusic() override { return Festival; }
  bool Festival = false;
  actors::THuman* Player() override { return Me.get(); }
  void Zoom(uint8_t track) override { Log.push_back("zoom " + std::to_string(track)); }
  actors::THuman* PartnerPerson(int number) override {
    const auto partner = Partners.find(number);
    return partner == Partners.end() ? nullptr : partner->second.get();
  }
  int32_t PartnerNpc(int number) override {
    const auto npc = PartnerNpcs.find(number);
    return npc == PartnerNpcs.end() ? 0 : npc->second;
  }
  const gamedb::TGameTables* Tables() override { return GameTables; }
  std::unique_ptr<actors::THuman> Me;
  std::map<int, std::unique_ptr<actors::THuman>> Partners;  // by partner number, 0 the active one
  std::map<int, int32_t> PartnerNpcs;
  const gamedb::TGameTables* GameTables = nullptr;
  void LogFault(const std::string& line) override { Log.push_back("fault " + line); }
};

struct Film {
  FakeHost host;
  TMovieGlobals globals;
  std::unique_ptr<TMovie> movie = std::make_unique<TMovie>(host, globals);

  void Play(const testkit::StyScript& script, const std::string& path = "sty\\1.sty") {
    host.Files[path] = testkit::WriteSty(script).Bytes;
    movie->Play(path);
  }
  std::vector<std::string> Logged(const std::string& kind) const {
    std::vector<std::string> lines;
    for (const std::string& line : host.Log)
      if (line.rfind(kind, 0) == 0) lines.push_back(line);
    return lines;
  }
  // One 30 ms frame.
  void Frame() {
    host.Clock += kMovieFrameDays;
    movie->Update();
    movie->Draw();
  }
  // Frames until the film ends; how many it took.
  int RunOut(int most = 2000) {
    int frames = 0;
    while (movie->Playing && frames < most) Frame(), ++frames;
    return frames;
  }
};

testkit::StyRole Walker(int32_t id, std::vector<int32_t> xs, int32_t speed = 7) {
  testkit::StyRole r;
  r.RoleId = id;
  for (int32_t x : xs) r.Steps.push_back({255, x, 100, speed});
  return r;
}

TEST(Movie, PlayDuringAFilmQueues) {
  Film f;
  f.Play({});
  f.movie->Play("sty\\2.sty");
  EXPECT_EQ(f.globals.Queue, (std::vector<std::string>{"sty\\2.sty"}));
}

TEST(Movie, RoleMovesTowardsItsInnerRecordsOnly) {
  Film f;
  testkit::StyScript s;
  s.ExtraRoles = {Walker(10001, {0, 100, 200, 300})};
  s.StepMs = {0, 0, 0, 0, 0};
  f.Play(s);
  f.RunOut();
  EXPECT_EQ(f.movie->ExtraRoles[1]->Pos.X, 200);
  EXPECT_EQ(f.movie->ExtraRoles[1]->Arrived, 1);
}

TEST(Movie, StepLastsItsLeastTime) {
  Film f;
  testkit::StyScript s;
  s.StepMs = {0, 500};
  f.Play(s);
  f.Frame();
  EXPECT_EQ(f.movie->CurrentStep, 1);  // 0 ms: over once any time passed
  for (int i = 0; i < 16; ++i) f.Frame();
  EXPECT_EQ(f.movie->CurrentStep, 1);  // 480 ms
  f.Frame();
  EXPECT_EQ(f.movie->CurrentStep, 2);  // 510 ms
}

TEST(Movie, FadeInTakes52FramesAndNoStepTime) {
  Film f;
  testkit::StyScript s;
  s.ExtraRoles = {Walker(10001, {0, 0, 600, 600}, 3)};
  s.StepMs = {0, 0, 0};
  s.Effects = {{6}, {1, 0, 0, 0, 0, 20, 40, 60}, {6}};
  f.Play(s);
  f.Frame();
  ASSERT_TRUE(f.movie->FadeBusy);
  EXPECT_EQ(f.globals.FadeLevel, 0);
  int fading = 0;
  while (f.movie->FadeBusy && fading < 100) {
    f.Frame();
    ++fading;
    if (f.movie->FadeBusy) {
      EXPECT_EQ(f.movie->ExtraRoles[1]->Pos.X, 0);
    }
  }
  EXPECT_EQ(fading, 52);
  EXPECT_EQ(f.globals.FadeLevel, 255);
}

TEST(Movie, EndingSetsTheClientState) {
  for (const auto& [from, to] : std::vector<std::pair<uint8_t, uint8_t>>{{1, 0}, {3, 0}, {4, 2}}) {
    SCOPED_TRACE(int(from));
    Film f;
    f.host.State = from;
    f.movie->Play("sty\\missing.sty");  // an empty film: its one 0 ms step, then the end
    f.Frame();
    EXPECT_TRUE(f.movie->Playing);
    f.Frame();
    EXPECT_FALSE(f.movie->Playing);
    EXPECT_EQ(f.host.State, to);
  }
}

TEST(Movie, EndingMusic) {
  struct Case {
    bool photoBook, festival;
    const char* music;
  };
  for (const Case& c : std::vector<Case>{{true, true, "music Sound\\BGM0017.wav"},
                                         {false, true, "music Sound\\BGM0040.wav"},
                                         {false, false, "music Sound\\BGM0003.wav"}}) {
    SCOPED_TRACE(c.music);
    Film f;
    f.Play({});
    EXPECT_EQ(f.movie->ResumeMusic, "BGM0005.wav");
    EXPECT_EQ(f.movie->ResumePosition, 777u);
    f.host.PhotoBook = c.photoBook;
    f.host.Festival = c.festival;
    f.RunOut();
    EXPECT_EQ(f.host.Log, (std::vector<std::string>{c.music}));
  }
}

TEST(Movie, JrpGroundIsSkippedInShortMemory) {
  for (bool shortMemory : {true, false}) {
    SCOPED_TRACE(shortMemory);
    Film f;
    f.host.Short = shortMemory;
    testkit::StyScript s;
    s.Ground = testkit::StyGround{"JRPMap10001", 0, {{400, 300}, {400, 300}}};
    s.StepMs = {0, 300, 300};
    f.Play(s);
    EXPECT_EQ(f.movie->MovieGround.GroundName, "Map10001");
    EXPECT_EQ(f.movie->CurrentStep, shortMemory ? 3 : 0);
    EXPECT_EQ(f.RunOut() == 1, shortMemory);
  }
}

TEST(Movie, TalkLinesOfAStepShowInTurn) {
  Film f;
  f.host.Silent = {99903};  // team position 3 in a team of two
  testkit::StyScript s;
  s.StepMs = {0, 0};
  s.Talks = {{}, {20001, 501, 0, 100}, {99903, 502, 0, 100}, {20002, 503, 0, 100}};
  f.Play(s);
  f.Frame();
  EXPECT_EQ(f.host.Log, (std::vector<std::string>{"talk 20001/501"}));
  f.host.Dialogue = true;
  for (int i = 0; i < 10; ++i) f.Frame();
  EXPECT_EQ(f.host.Log.size(), 1u);  // held while the box is open
  EXPECT_EQ(f.movie->CurrentStep, 0);
  f.host.Dialogue = false;
  f.Frame();
  f.Frame();
  EXPECT_EQ(f.host.Log, (std::vector<std::string>{"talk 20001/501", "talk 20002/503"}));
  f.RunOut();
  EXPECT_EQ(f.Logged("talk").size(), 2u);
}

TEST(Movie, RecordOutOfRangeEndsTheFilm) {
  Film f;
  testkit::StyScript s;
  s.ExtraRoles = {Walker(10001, {0, 0, 0})};
  s.ExtraRoles[0].Steps[1].Sound = 5000;
  s.StepMs = {0, 0, 0};
  f.Play(s);
  f.RunOut(10);
  EXPECT_FALSE(f.movie->Playing);
  ASSERT_FALSE(f.host.Log.empty());
  EXPECT_EQ(f.host.Log[0].rfind("fault film: film record sound 5000", 0), 0u) << f.host.Log[0];
}

TEST(Movie, EndingStopsTheLoopsTheFilmStarted) {
  Film f;
  testkit::StyScript s;
  s.ExtraRoles = {Walker(10001, {0, 0, 0})};
  s.ExtraRoles[0].Steps[1].Sound = 4;
  s.ExtraRoles[0].Steps[1].SoundLoop = 1;
  s.StepMs = {0, 0, 0};
  f.Play(s);
  f.RunOut();
  EXPECT_EQ(f.Logged("loop"), (std::vector<std::string>{"loop sound\\s4.wav"}));
  EXPECT_EQ(f.Logged("stop"), (std::vector<std::string>{"stop 6"}));
}

// A film freed before its end (a scene change mid-film) stops its loops too.
TEST(Movie, AFilmFreedMidWayStopsItsLoops) {
  Film f;
  testkit::StyScript s;
  s.ExtraRoles = {Walker(10001, {0, 0, 300, 600})};
  s.ExtraRoles[0].Steps[1].Sound = 4;
  s.ExtraRoles[0].Steps[1].SoundLoop = 1;
  s.StepMs = {0, 0, 100000, 100000};
  f.Play(s);
  for (int i = 0; i < 20 && f.Logged("loop").empty(); ++i) f.Frame();
  ASSERT_EQ(f.Logged("loop"), (std::vector<std::string>{"loop sound\\s4.wav"}));
  ASSERT_TRUE(f.movie->Playing);
  f.movie.reset();
  EXPECT_EQ(f.Logged("stop"), (std::vector<std::string>{"stop 6"}));
}

// The main role pauses when it takes a move record, before that record's
// sound; taking its last record is no move and does not pause.
TEST(Movie, MainRolePausesBeforeItsRecordSound) {
  Film f;
  testkit::StyScript s;
  s.MainRole = Walker(65535, {0, 0, 0});
  s.MainRole->Steps[1].Sound = 3;
  s.StepMs = {0, 0, 0};
  f.Play(s);
  f.host.LogPauses = true;
  f.Frame();  // record 1, then step 1's scene music waits 50 ms
  f.Frame();  // record 2, the last
  std::vector<std::string> order;
  for (const std::string& line : f.host.Log)
    if (line.rfind("pause", 0) == 0 || line.rfind("once", 0) == 0) order.push_back(line);
  EXPECT_EQ(order, (std::vector<std::string>{"pause 50", "once sound\\s3.wav", "pause 50"}));
}

// The NPC record a role's draw reads: an NPC its own; a partner placeholder
// its partner's, only for a whole, shadowed, non-player role while the film
// is not fading; other placeholders none.
TEST(Movie, RoleDrawsReadTheirNpcRecord) {
  struct Case {
    const char* Name;
    int32_t RoleId;
    uint8_t PersonKind;
    bool Ghost, Fading;
    int32_t Effect, Npc;
  } cases[] = {
      {"an NPC", 20001, 3, true, true, 0, 20001},
      {"partner 1", 99905, 3, false, false, 0, 30001},
      {"partner 4", 99908, 3, false, false, 0, 30004},
      {"partner 10", 99928, 3, false, false, 0, 30010},
      {"the active partner", 99913, 3, false, false, 0, 30000},
      {"a party seat", 99901, 3, false, false, 0, 0},
      {"a ghost", 99905, 3, true, false, 0, 0},
      {"while fading", 99905, 3, false, true, 0, 0},
      {"drawn as a player", 99905, 1, false, false, 0, 0},
      {"no shadow", 99905, 3, false, false, 99, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Film f;
    f.host.PartnerNpcs = {{0, 30000}, {1, 30001}, {4, 30004}, {10, 30010}};
    Twv_Role role(2);
    role.RoleId = c.RoleId;
    role.Person->Kind = c.PersonKind;
    role.Steps[0].Effect = c.Effect;
    f.movie->FadeBusy = c.Fading;
    EXPECT_EQ(f.movie->RecordNpcOf(role, c.Ghost), c.Npc);
  }
}

TEST(Movie, PartyPlaceholdersTakeEachPositionOnce) {
  Film f;
  for (int i = 1; i <= 4; ++i) {
    f.host.Party.push_back(std::make_unique<actors::THuman>(i));
    f.host.Party.back()->Name = "p" + std::to_string(i);
  }
  // Draws of 1..4, each role's two random bits after its number: 2; 2
  // (taken) then 4; 1; 2 and 1 (taken) then 3.
  f.host.Randoms = {1, 0, 0, 1, 3, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0};
  testkit::StyScript s;
  for (int32_t id : {99901, 99902, 99903, 99904, 99901}) s.ExtraRoles.push_back(Walker(id, {0, 0}));
  f.Play(s);
  std::vector<std::string> cast;
  for (int i = 1; i <= 4; ++i) cast.push_back(f.movie->ExtraRoles[static_cast<size_t>(i)]->Person->Name);
  EXPECT_EQ(cast, (std::vector<std::string>{"p2", "p4", "p1", "p3"}));
  EXPECT_TRUE(f.globals.OtherPlayerCast);
  EXPECT_EQ(f.movie->ExtraRoles[5]->RoleId, 0);  // all four taken: nobody
}

// Dressed figures: copies of the player, a team person or a partner in the
// robot suit of extra slot 12, drawn as players of body kind 1. A copy
// without a suit gets one: the player's the plain suit, a partner's the
// first item linked to its NPC record (none when its link word is 0); a
// missing partner casts nobody.
TEST(Movie, DressedFiguresAreSuitedCopies) {
  // Partner NPCs: 3101 linked to 77 (items 19601 and 19602 carry that link),
  // 3102 unlinked.
  testkit::TempRoots roots;
  std::vector<testkit::TableRow> npcs, items;
  for (auto [id, link] : {std::pair<uint16_t, uint16_t>{3101, 77}, {3102, 0}})
    npcs.push_back(
        testkit::TableRow(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, id}, {gamedb::NpcOffset::Word120, link}}));
  for (auto [id, link] : {std::pair<uint16_t, uint16_t>{19600, 5}, {19601, 77}, {19602, 77}})
    items.push_back(
        testkit::TableRow(gamedb::kItemFormat, {{gamedb::ItemOffset::Id, id}, {gamedb::ItemOffset::Link, link}}));
  roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, npcs));
  roots.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, items));
  gamedb::TGameTables tables;
  tables.Npc.LoadFromFile(roots.Files());
  tables.Item.LoadFromFile(roots.Files());
  ASSERT_EQ(tables.Item.FirstItemOfLink(77), 19601);

  struct Case {
    int32_t RoleId;
    const char* Name;  // whose copy; empty: nobody cast
    uint16_t Suit;     // extra slot 12 afterwards
    uint16_t Slot3;    // extra slot 3 afterwards
  } cases[] = {
      {99918, "me", 19001, 900},    // the player, suited plainly
      {99931, "me", 19001, 0},      // the player with the extra slots emptied first
      {99923, "lead", 19001, 0},    // the team's leader
      {99919, "pal1", 19500, 0},    // partner 1 keeps its own suit
      {99927, "active", 19601, 0},  // the active partner takes its NPC's linked suit
      {99921, "pal3", 0, 0},        // partner 3's NPC links nothing: no suit
      {99929, "", 0, 0},            // partner 5: none
      {99920, "", 0, 0},            // partner 2: none
  };
  for (const Case& c : cases) {
    Film f;
    f.host.GameTables = &tables;
    f.host.Me = std::make_unique<actors::THuman>(1);
    f.host.Me->Name = "me";
    f.host.Me->ExtraEquip[3].ItemId = 900;
    for (const char* name : {"lead", "m2"}) {
      f.host.Party.push_back(std::make_unique<actors::THuman>(2));
      f.host.Party.back()->Name = name;
    }
    f.host.Partners[1] = std::make_unique<actors::THuman>(3);
    f.host.Partners[1]->Name = "pal1";
    f.host.Partners[1]->ExtraEquip[12].ItemId = 19500;
    f.host.Partners[0] = std::make_unique<actors::THuman>(4);
    f.host.Partners[0]->Name = "active";
    f.host.Partners[3] = std::make_unique<actors::THuman>(5);
    f.host.Partners[3]->Name = "pal3";
    f.host.PartnerNpcs = {{0, 3101}, {1, 3101}, {3, 3102}};
    testkit::StyScript s;
    s.ExtraRoles = {Walker(c.RoleId, {0, 0})};
    f.Play(s);
    const Twv_Role& role = *f.movie->ExtraRoles[1];
    if (*c.Name == 0) {
      EXPECT_EQ(role.RoleId, 0) << c.RoleId;
      continue;
    }
    EXPECT_EQ(role.RoleId, c.RoleId);
    EXPECT_EQ(role.Person->Name, c.Name) << c.RoleId;
    EXPECT_EQ(role.BodyKind, 1) << c.RoleId;
    EXPECT_EQ(role.Person->Kind, 1) << c.RoleId;
    EXPECT_EQ(role.Person->ExtraEquip[12].ItemId, c.Suit) << c.RoleId;
    if (c.RoleId == 99918 || c.RoleId == 99931) {
      EXPECT_EQ(role.Person->ExtraEquip[3].ItemId, c.Slot3) << c.RoleId;
    }
  }
}

// The zoom tracks: in and out a step once more than 30 ms have passed on
// the track's clock (every second 30 ms frame), all the way in every frame
// (the main form stops at its deepest step).
TEST(Movie, ZoomTracksStepTheMagnifier) {
  struct Case {
    uint8_t Track;
    size_t Zooms;  // over ten 30 ms frames of the step
  } cases[] = {{4, 5}, {5, 5}, {6, 10}, {3, 0}};
  for (const Case& c : cases) {
    Film f;
    testkit::StyScript s;
    s.StepMs = {0, 300, 0};
    s.Effects = {{6}, {6, c.Track}, {6}};
    f.Play(s);
    f.Frame();  // into step 1, its tracks started
    ASSERT_EQ(f.movie->CurrentStep, 1);
    ASSERT_TRUE(f.movie->TrackAOn);
    for (int i = 0; i < 10; ++i) f.Frame();
    const std::vector<std::string> zooms = f.Logged("zoom");
    EXPECT_EQ(zooms.size(), c.Zooms) << int(c.Track);
    if (!zooms.empty()) {
      EXPECT_EQ(zooms.front(), "zoom " + std::to_string(c.Track));
    }
  }
}

}  // namespace

// Who speaks a talk line: the player, each of the three ranges of party
// positions, a partner's NPC by number or the active partner's, or an NPC;
// nobody where no one holds the place or the NPC is unknown.
TEST(Movie, TalkLineSpeakers) {
  testkit::TempRoots roots;
  std::vector<testkit::TableRow> npcs;
  for (uint16_t id : {3101, 3102, 3110, 20001})
    npcs.push_back(testkit::TableRow(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, id}}));
  roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, npcs));
  gamedb::TGameTables tables;
  tables.Npc.LoadFromFile(roots.Files());

  Film f;
  f.host.GameTables = &tables;
  f.host.Me = std::make_unique<actors::THuman>(0);
  f.host.Me->Id = 500;
  f.host.Me->Name = "me";
  f.host.Party.push_back(nullptr);
  f.host.Party.push_back(std::make_unique<actors::THuman>(1));
  f.host.Party.back()->Id = 600;
  f.host.Party.back()->Name = "m2";
  f.host.PartnerNpcs = {{0, 3110}, {1, 3101}, {2, 3102}, {10, 3110}, {3, 4444}};
  struct Case {
    int32_t Speaker;
    uint32_t Id;  // 0: nobody
    uint8_t Kind;
  } cases[] = {
      {65535, 500, 1},  {99902, 600, 2}, {99910, 600, 2},  {99915, 600, 2},   {99903, 0, 0},
      {99911, 0, 0},    {99916, 0, 0},   {99905, 3101, 4}, {99906, 3102, 4},  {99928, 3110, 4},
      {99913, 3110, 4}, {99907, 0, 0},   {99908, 0, 0},    {20001, 20001, 3}, {20002, 0, 0},
  };
  f.host.Party[0] = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Speaker);
    const seams::TTalkPerson speaker = events::FilmTalkSpeaker(f.host, c.Speaker);
    EXPECT_EQ(speaker.Id, c.Id);
    if (c.Id == 0) continue;
    EXPECT_EQ(speaker.PersonKind, c.Kind);
    EXPECT_EQ(speaker.NpcId, c.Kind >= 3 ? c.Id : 0u);
  }
}

// An NPC role keeps its NPC id, and with it a class 4 or 5 NPC's robot body,
// only while the script has handed its person an item for main slot 0.
TEST(Movie, AnNpcRoleWithoutAMainSlotItemDrawsAsAPlainFigure) {
  testkit::TempRoots roots;
  roots.Write(
      gamedb::kNpcFormat.Path,
      testkit::TableFile(gamedb::kNpcFormat, {testkit::TableRow(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, 3101}})}));
  gamedb::TGameTables tables;
  tables.Npc.LoadFromFile(roots.Files());
  Film f;
  f.host.GameTables = &tables;
  testkit::StyScript s;
  s.MainRole = Walker(1, {0, 0});
  s.ExtraRoles = {Walker(3101, {0, 0}), Walker(3101, {0, 0})};
  s.Equip = {{0, 0, 0, 0, 0, 0, 7001}, {}};
  f.Play(s);
  ASSERT_EQ(f.movie->ExtraRoles[1]->Person->Id, 3101);
  ASSERT_EQ(f.movie->ExtraRoles[2]->Person->Id, 3101);
  f.Frame();
  EXPECT_EQ(f.movie->ExtraRoles[1]->Person->Id, 3101) << "word 7 gave it an item";
  EXPECT_EQ(f.movie->ExtraRoles[2]->Person->Id, 0);
}

// Casting from the people around the player: a player in a changed look
// plays in the look kept with it; a partner's role is a copy of the partner
// (its id too) dressed as the partner's NPC; the script's equipment words of
// an extra role put items on its person's main slots and their looks into
// its look, empty a slot with 1 and leave it with 0.
TEST(Movie, CastingTakesLooksCopiesAndEquipmentWords) {
  testkit::TempRoots roots;
  std::vector<testkit::TableRow> npcs, items;
  npcs.push_back(testkit::TableRow(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, 3101}}));
  // Item 5001: kind 1, look code 111222333 of
  // part 2 for body kind 3.
  items.push_back(testkit::TableRow(gamedb::kItemFormat, {{gamedb::ItemOffset::Id, 5001},
                                                          {gamedb::ItemOffset::Kind, 1},
                                                          {gamedb::ItemOffset::ValueArrays + 16 + 4 * 2, 111222333}}));
  roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, npcs));
  roots.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, items));
  gamedb::TGameTables tables;
  tables.Npc.LoadFromFile(roots.Files());
  tables.Item.LoadFromFile(roots.Files());

  Film f;
  f.host.GameTables = &tables;
  f.host.Me = std::make_unique<actors::THuman>(1);
  actors::THuman& me = *f.host.Me;
  me.Name = "me";
  me.BodyKind = 0;  // changed into an NPC's figure
  me.LookNo = 40;
  me.LookPattern.fill(7);
  me.ShapeId = 3101;
  me.ShapeBodyKind = 3;
  me.ShapeLookNo = 12;
  me.ShapePattern.fill(4);
  f.host.Party.push_back(std::make_unique<actors::THuman>(2));
  actors::THuman& lead = *f.host.Party.back();
  lead.Name = "lead";
  lead.BodyKind = 3;
  lead.LookPattern.fill(4);
  lead.MainEquip[2].ItemId = 900;
  lead.MainEquip[3].ItemId = 901;
  f.host.Partners[1] = std::make_unique<actors::THuman>(3);
  f.host.Partners[1]->Id = 7777;
  f.host.Partners[1]->Name = "pal1";
  f.host.PartnerNpcs = {{1, 3101}};
  testkit::StyScript s;
  s.MainRole = Walker(1, {0, 0});
  s.ExtraRoles = {Walker(99909, {0, 0}), Walker(99905, {0, 0})};
  s.Equip = {{5001, 1, 0, 0, 0, 0, 7001}, {}};
  f.Play(s);

  const Twv_Role& main = *f.movie->MainRole;
  EXPECT_EQ(main.BodyKind, 3);
  EXPECT_EQ(main.BodyLook, 12);
  EXPECT_EQ(main.Look, me.ShapePattern);
  EXPECT_EQ(main.Person->LookPattern, me.ShapePattern);

  const actors::THuman& cast = *f.movie->ExtraRoles[1]->Person;
  EXPECT_EQ(cast.Name, "lead");
  EXPECT_FALSE(f.globals.OtherPlayerCast) << "only the drawn party places 99901..99904 mark it";
  EXPECT_EQ(cast.MainEquip[0].ItemId, 7001);
  EXPECT_EQ(cast.MainEquip[1].ItemId, 5001);
  EXPECT_EQ(cast.MainEquip[2].ItemId, 0) << "word 1 empties";
  EXPECT_EQ(cast.MainEquip[3].ItemId, 901) << "word 0 keeps";
  actors::TLookPattern look = lead.LookPattern;
  for (uint8_t part = 1; part <= 4; ++part) actors::SeparatePatt(look, part == 2 ? 111222333 : 0, part, 1);
  EXPECT_EQ(cast.LookPattern, look);

  const Twv_Role& partner = *f.movie->ExtraRoles[2];
  EXPECT_EQ(partner.RoleId, 99905);
  EXPECT_EQ(partner.Person->Id, 7777);
  EXPECT_EQ(partner.Person->NamePlateHeight, 100);
}

namespace {

// The story figure of a picture named for either story set is the player's
// own: his body kind picks the set, whichever set the name gives.
TEST(Movie, AStoryFigurePictureTakesTheSetOfThePlayersBodyKind) {
  class Sets final : public actors::TSpriteWorld {
   public:
    actors::Trole_show* SetNamed(std::string_view name) override {
      Asked.emplace_back(name);
      return nullptr;
    }
    std::vector<std::string> Asked;
  };
  class PictureHost final : public FakeHost {
   public:
    media::TQo_CachePicDB* Pictures() override { return &Db; }
    std::unique_ptr<actors::Trole_show> OpenSpriteSet(const std::string& name) override {
      return std::make_unique<actors::Trole_show>(roots.Files(), name, 0);  // no file: an empty set
    }
    testkit::TempRoots roots;
    media::TQo_CachePicDB Db{roots.Files()};
  };
  struct Case {
    const char* Picture;
    uint8_t BodyKind;
    const char* Asked;  // the set asked for, or nothing
  } cases[] = {
      {"004CG0000107.JMA", 3, "004CG"}, {"004CG0000107.JMA", 4, "005CG"}, {"005CG0000107.JMA", 3, "004CG"},
      {"005CG0000107.JMA", 4, "005CG"}, {"005CG0000107.JMA", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Picture) + " body kind " + std::to_string(c.BodyKind));
    Sets sets;
    actors::SetSpriteWorld(&sets);
    PictureHost host;
    host.Me = std::make_unique<actors::THuman>(1);
    host.Me->BodyKind = c.BodyKind;
    TMovieGlobals globals;
    TMovie movie(host, globals);
    testkit::StyScript s;
    testkit::StyPicture story;
    story.Name = c.Picture;
    for (int i = 0; i < 3; ++i) story.Steps.push_back({400, 300});
    s.Pictures = {story};
    s.StepMs = {0, 100000, 0};
    host.Files["sty\\1.sty"] = testkit::WriteSty(s).Bytes;
    movie.Play("sty\\1.sty");
    for (int i = 0; i < 10; ++i) {
      host.Clock += kMovieFrameDays;
      movie.Update();
      movie.Draw();
    }
    actors::SetSpriteWorld(nullptr);
    sets.Asked.erase(std::unique(sets.Asked.begin(), sets.Asked.end()), sets.Asked.end());  // asked each frame
    EXPECT_EQ(sets.Asked, *c.Asked ? std::vector<std::string>{c.Asked} : std::vector<std::string>{});
  }
}

}  // namespace
