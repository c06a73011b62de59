// The two contests the server runs: the quiz window's questions, answers,
// countdown, results and lists, and the watermelon window's answer lines in
// the choice box, its results, countdown and lists; both ask to leave when
// shown outside their scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "minigames/table/conundrum_game.h"
#include "minigames/table/water_melon_game.h"
#include "table_fixture.h"
#include "testkit/bytes.h"
#include "testkit/server_game_bodies.h"
#include "widgets/boxes/story_boxes.h"
#include "widgets/lists/select_text.h"
#include "widgets/ui_handler.h"

namespace minigames {
namespace {

using testkit::Bytes;

// The arguments keep their order and the window counts answers from 1, so the third text given
// here is the one a test later finds at PrevAnswers[3].
testkit::Answers Big5Answers(const char* a, const char* b, const char* c, const char* d) {
  return {base::Big5Text(a), base::Big5Text(b), base::Big5Text(c), base::Big5Text(d)};
}

// The figure sets asked for by name, at a data level of the test's choosing.
class ContestSpriteSets final : public actors::TSpriteWorld {
 public:
  ContestSpriteSets() { actors::SetSpriteWorld(this); }
  ~ContestSpriteSets() override { actors::SetSpriteWorld(nullptr); }
  uint8_t DataLevel() override { return Level; }
  // Records the name and hands back no figure set, so a test sees which set was asked for without
  // any image. The view is copied into a string because the caller's text need not outlive the
  // call.
  actors::Trole_show* SetNamed(std::string_view name) override {
    Asked.emplace_back(name);
    return nullptr;
  }
  uint8_t Level = 3;
  std::vector<std::string> Asked;
};

// The quiz window on its own, already open. Members are built before the constructor body runs, so
// quiz_ exists when signal 3 arrives; with no window that signal would be dropped and the tests
// would start with nothing shown. The scene is set first because the window asks to leave when
// painted outside it.
class QuizTest : public TableFixture {
 protected:
  QuizTest() {
    me().SceneNo = kConundrumScene;
    Receive(testkit::QuizSignal(3));
  }
  // The answer line i (1..4) as the pointer finds it.
  static TPoint Line(int i) { return {300, 120 + 68 * i}; }
  // Picks the bodies that start with 57 and sub out of everything sent. Taken() empties the queue,
  // so bodies of other kinds are lost here and a second call sees only what was sent since. The
  // size test comes first so that body[1] is there to read.
  std::vector<std::string> Quiz(int sub) {
    std::vector<std::string> out;
    for (const std::string& body : Taken())
      if (body.size() >= 2 && body[0] == 57 && body[1] == sub) out.push_back(body);
    return out;
  }
  testkit::HeardSounds sound_{
      {"Sound\\Wav0152.wav", "Sound\\Wav0150.wav", "Sound\\Wav1610.wav", "Sound\\Wav1609.wav", "sound\\wav0145.wav"}};
  TConundrumGame quiz_;
};

TEST_F(QuizTest, AClickAnswersOnceWithTheQuestionsNumber) {
  ASSERT_TRUE(ConundrumShown()) << "57/8 type 3 opened it";
  // The question number has two different bytes so that their order shows: 0x0102 goes back low
  // byte first, as 0x02, 0x01, behind the answer's number.
  Receive(testkit::QuizQuestion(0x0102, Big5("問"), Big5Answers("甲", "乙", "丙", "丁")));
  quiz_.AnswerClick(600, Line(2).Y);  // beside the line
  quiz_.AnswerClick(Line(2).X, Line(2).Y - 40);
  EXPECT_TRUE(Taken().empty());
  ConundrumClick(Line(2).X, Line(2).Y);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 8, 3, 2, 0x02, 0x01})});
  EXPECT_EQ(sound_.Heard(), std::vector<std::string>{"Sound\\Wav0152.wav"});
  // This click lands on a different line from the first, so it is the question that is used up and
  // not just the line already clicked.
  ConundrumClick(Line(3).X, Line(3).Y);
  EXPECT_TRUE(Taken().empty()) << "one answer a question";
  // The question stays on screen while it is judged.
  EXPECT_EQ(quiz_.PrevQuestion, Big5("問"));
  EXPECT_TRUE(quiz_.Question.empty());
  // Too late: the server asks again.
  Receive(testkit::QuizSignal(11));
  EXPECT_TRUE(notices_.Saw("偵測到逾時答題,請重新選取本題答案"));
  // After signal 11 a click counts again without a new question body: the answer carries the same
  // number 0x0102 as the first one.
  ConundrumClick(Line(1).X, Line(1).Y);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 8, 3, 1, 0x02, 0x01})});
}

TEST_F(QuizTest, EachResultHasItsSound) {
  struct Row {
    uint8_t lives, result;
    bool chosen;
    const char* sound;
  };
  // Lives and result together choose the sound. The first two rows both have result 1 and differ
  // only in lives, 7 against 6. The last row answers nothing and still gets the sound of the row
  // before.
  const Row rows[] = {{7, 1, true, "Sound\\Wav0150.wav"},
                      {6, 1, true, "Sound\\Wav1610.wav"},
                      {5, 2, true, "Sound\\Wav1609.wav"},
                      {5, 3, false, "Sound\\Wav1609.wav"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sound);
    // Every row starts from 6 lives, so that 7 is a gain, 6 no change and 5 a loss whatever the
    // row before left behind.
    quiz_.Lives = 6;
    Receive(testkit::QuizQuestion(1, Big5("問"), Big5Answers("甲", "乙", "丙", "丁")));
    if (row.chosen) ConundrumClick(Line(2).X, Line(2).Y);
    // Drops what the question and the click have played, so that only the sound of the result is
    // counted below.
    sound_.Heard();
    Receive(testkit::QuizResult(3, row.lives, row.result));
    EXPECT_EQ(quiz_.PrevAnswers[3], Big5("丙")) << "the question stays during the reaction";
    // Two paints within one reaction: a sound started by every frame would be heard twice.
    quiz_.Paint();
    quiz_.Paint();
    EXPECT_EQ(sound_.Heard(), std::vector<std::string>{row.sound}) << "once";
    // Moving the clock does not end the reaction by itself; the next Paint sees that the time is
    // up, sets Reacting to 0 and clears the kept question.
    clock_.Advance(3100);
    quiz_.Paint();
    EXPECT_EQ(quiz_.Reacting, 0);
    EXPECT_TRUE(quiz_.PrevQuestion.empty());
    // Empties the queue of the answer this row sent before the next row begins.
    Taken();
  }
}

TEST_F(QuizTest, TheCountdownBeepsAtTwoOneAndZeroUntilAnAnswerAndStopsThere) {
  Receive(testkit::QuizQuestion(1, Big5("問"), Big5Answers("甲", "乙", "丙", "丁")));
  std::vector<int32_t> beeps;
  // 300 frames of 30 ms make 9000 ms, well past the end of the countdown, so a beep repeated after
  // 0 would be caught.
  for (int frame = 0; frame < 300; ++frame) {
    clock_.Advance(30);
    quiz_.DrawTimer();
    // The clock moves before the draw, so frame 0 is drawn at 30 ms, hence the added 30 in the
    // recorded time.
    for (const std::string& s : sound_.Heard())
      if (s == "sound\\wav0145.wav") beeps.push_back(frame * 30 + 30);
  }
  // A beep falls on the first frame at or after its second. 4000 ms is no multiple of 30, so the
  // beep for 2 comes at 134 * 30 = 4020; likewise 167 * 30 = 5010 for 1, and 200 * 30 = 6000
  // exactly for 0.
  EXPECT_EQ(beeps, (std::vector<int32_t>{4020, 5010, 6000}));
  EXPECT_EQ(quiz_.QuestionStart, 0) << "stopped at 0";
  // A frame that comes late stops it too, below 0, without a beep.
  Receive(testkit::QuizQuestion(2, Big5("問"), Big5Answers("甲", "乙", "丙", "丁")));
  // One jump of 9000 ms with no frame between passes the seconds 2, 1 and 0 unseen, so their beeps
  // are skipped and not made up later.
  clock_.Advance(9000);
  sound_.Heard();
  quiz_.DrawTimer();
  EXPECT_EQ(quiz_.QuestionStart, 0);
  EXPECT_TRUE(sound_.Heard().empty());
  // Once an answer is chosen the countdown is silent.
  Receive(testkit::QuizQuestion(3, Big5("問"), Big5Answers("甲", "乙", "丙", "丁")));
  ConundrumClick(Line(1).X, Line(1).Y);
  // The click has a sound of its own, which must not be taken for a beep.
  sound_.Heard();
  // 250 frames are 7500 ms, enough to pass all three beep times at 4000, 5000 and 6000 ms.
  for (int frame = 0; frame < 250; ++frame) {
    clock_.Advance(30);
    quiz_.DrawTimer();
  }
  EXPECT_TRUE(sound_.Heard().empty());
}

TEST_F(QuizTest, OutsideItsSceneTheWindowAsksToLeaveEveryFewSeconds) {
  me().SceneNo = 11034;
  for (int frame = 0; frame < 334; ++frame) {  // ten seconds
    clock_.Advance(30);
    quiz_.Paint();
  }
  // 334 frames of 30 ms are 10020 ms, and only four requests go out in them: the request is paced
  // by the clock and not sent by every frame.
  EXPECT_EQ(Quiz(8), std::vector<std::string>(4, Bytes({57, 8, 2})));
  me().SceneNo = kConundrumScene;
  // 6000 ms is longer than the usual gap between the requests above, so one still running would
  // show up here.
  for (int frame = 0; frame < 200; ++frame) {
    clock_.Advance(30);
    quiz_.Paint();
  }
  EXPECT_TRUE(Quiz(8).empty());
  // The button sends the same body as the window does by itself, but at once and also inside the
  // scene. It is signal 4 from the server, below, after which the window must be gone.
  quiz_.ExitButton->OnClick();
  EXPECT_EQ(Quiz(8), std::vector<std::string>{Bytes({57, 8, 2})});
  Receive(testkit::QuizSignal(4));
  EXPECT_FALSE(ConundrumShown());
}

TEST_F(QuizTest, ListsKeepTwentyNamesAndTheRankingGoesToChat) {
  // With the 23 ids added below the body holds 25, five more than the window keeps. Names is
  // counted from 1, so the player's own id fills Names[1] and the absent one Names[2].
  std::vector<uint32_t> ids{kOwnId, testkit::kQuizAbsentId};
  for (uint32_t id = 1; id <= 23; ++id) ids.push_back(50000 + id);
  Receive(testkit::QuizParticipants(ids));
  EXPECT_EQ(quiz_.NameCount, 20);
  EXPECT_EQ(quiz_.Names[1], Big5("小明"));
  EXPECT_EQ(quiz_.Names[2], "") << "drawn as the one who left";
  // A list cut inside an id keeps the ids before it.
  Receive(testkit::Cut(testkit::QuizParticipants({kOwnId, 77}), 9));
  // The count is 2 although only the first of the two ids arrived whole.
  EXPECT_EQ(quiz_.NameCount, 2);
  EXPECT_EQ(quiz_.Names[1], Big5("小明"));
  std::vector<std::string> names;
  for (int n = 1; n <= 22; ++n) names.push_back("P" + std::to_string(n));
  Receive(testkit::QuizSignal(9));
  Receive(testkit::QuizRanking(names));
  // One heading and 20 of the 22 names. This is an ASSERT because the checks below index up to
  // Lines[20], which would be out of range in a shorter chat.
  ASSERT_EQ(chat_.Lines.size(), 21u);
  EXPECT_EQ(chat_.Lines[0], (ChatLines::Line{static_cast<int32_t>(kOwnId), Big5("活動[機智問答]名次排行如下:"), 0}));
  EXPECT_EQ(chat_.Lines[1].Text, Big5("第") + "1" + Big5("名") + ": P1");
  EXPECT_EQ(chat_.Lines[20].Text, Big5("第") + "20" + Big5("名") + ": P20");
  // The ranking writes over the participants in the same Names array but leaves NameCount alone,
  // so the two need not agree after it.
  EXPECT_EQ(quiz_.Names[20], "P20");
  EXPECT_EQ(quiz_.NameCount, 2) << "the count stays";
  // A cut ranking prints what it holds.
  chat_.Lines.clear();
  Receive(testkit::Cut(testkit::QuizRanking({"AB", "CD"}), 7));
  // The heading and the first name; the second name was cut off.
  EXPECT_EQ(chat_.Lines.size(), 2u);
}

TEST_F(QuizTest, MessagesWithoutTheWindowChangeNothing) {
  TConundrumGame* quiz = ConundrumGame();
  // Building quiz_ is enough for ConundrumGame() to find it; the fixture registers it nowhere.
  EXPECT_EQ(quiz, &quiz_);
  Receive(testkit::QuizSignal(6));
  EXPECT_EQ(chat_.Lines.size(), 1u);
}

TEST_F(TableFixture, AQuizMessageWithNoWindowIsDroppedWithALine) {
  // This test uses the plain TableFixture, which holds no quiz window, so both signals below
  // arrive with nothing to open.
  ASSERT_EQ(ConundrumGame(), nullptr);
  Receive(testkit::QuizSignal(3));
  Receive(testkit::MelonSignal(1));
  EXPECT_FALSE(ConundrumShown());
  EXPECT_FALSE(WatermelonShown());
  EXPECT_TRUE(chat_.Lines.empty());
}

TEST(MelonLinesTest, AnswerLinesAreByteExact) {
  struct Row {
    std::string question;
    // Slot 0 stays empty because the answers are numbered from 1.
    std::array<std::string, 5> answers;
    std::string first, second, line;
  };
  // Two characters but four bytes in Big5. The widths below count bytes, so this text takes 4 of
  // the 56 places and gets (56 - 4) div 2 = 26 blanks on each side as a question.
  const std::string big5 = base::Big5Text("西瓜");
  // The first part is 9 bytes of blanks and number plus the answer. With 30 x it is 39, past 35
  // and so unpadded; \"(2) B\" makes 44, and (56 - 44) div 2 = 6 blanks go in front. With 40 x the
  // line is 49 + 8 = 57 bytes and gets none.
  const Row rows[] = {
      // Short answers: padded to 35, both lines moved in by (56 - 40) div 2.
      {"Q",
       {"", "A", "B", "C", "D"},
       std::string(8, ' ') + "     (1) A" + std::string(25, ' ') + "(2) B",
       std::string(8, ' ') + "     (3) C" + std::string(25, ' ') + "(4) D",
       std::string(27, ' ') + "Q" + std::string(27, ' ')},
      // A long first part is not padded; the second line keeps the first one's blanks.
      {big5,
       {"", std::string(30, 'x'), "B", "C", "D"},
       std::string(6, ' ') + "     (1) " + std::string(30, 'x') + "(2) B",
       std::string(6, ' ') + "     (3) C" + std::string(25, ' ') + "(4) D",
       std::string(26, ' ') + big5 + std::string(26, ' ')},
      // Past 56 bytes nothing is put in front.
      {std::string(60, 'q'),
       {"", std::string(40, 'x'), big5, big5, big5},
       "     (1) " + std::string(40, 'x') + "(2) " + big5,
       "     (3) " + big5 + std::string(22, ' ') + "(4) " + big5,
       std::string(60, 'q')},
  };
  for (const Row& row : rows) {
    const TMelonLines lines = MelonLines(row.question, row.answers);
    EXPECT_EQ(lines.First, row.first);
    EXPECT_EQ(lines.Second, row.second);
    EXPECT_EQ(lines.Question, row.line);
  }
}

// The small life figures are the player's bust, one per life, from the bust
// sets of his body: the older set below data level 2; bodies 1 and 2 draw none.
TEST_F(QuizTest, TheLifeFiguresComeFromTheBustSetsOfTheBody) {
  ContestSpriteSets sets;
  struct Case {
    uint8_t body, level;
    std::vector<std::string> asked;
  };
  // Data level 2 is the lowest that gets the newer set, as the case of body 4 shows. Body 2 must
  // ask for no set at all, not for one that is missing.
  const Case cases[] = {{3, 3, {"004f"}}, {3, 1, {"004f_01"}}, {4, 2, {"005f"}}, {4, 0, {"005f_01"}}, {2, 3, {}}};
  for (const Case& c : cases) {
    me().BodyKind = c.body;
    // Runs after the body is changed and before Asked is cleared, so any set it asks for does not
    // count as one asked for by DrawLives.
    quiz_.SetupFigures();
    // Two lives, yet each case expects at most one name: the set is looked up once for the whole
    // row of figures.
    quiz_.Lives = 2;
    sets.Level = c.level;
    sets.Asked.clear();
    quiz_.DrawLives();
    EXPECT_EQ(sets.Asked, c.asked) << int(c.body) << " " << int(c.level);
  }
}

// The watermelon window together with the choice box it writes its question into. Both are
// registered with the handler before signal 1 opens the game. The player stands at 640, 480 with a
// target elsewhere, so he is walking when a result arrives and a test can see him stop.
class MelonTest : public TableFixture {
 protected:
  MelonTest() {
    handler_.Register(melon_);
    handler_.Register(box_);
    me().SceneNo = kWaterMelonScene;
    me().MapX = 640, me().MapY = 480;
    me().TargetX = 900, me().TargetY = 300;
    Receive(testkit::MelonSignal(1));
  }
  widgets::TQo_UIHandler handler_{nullptr};
  TWaterMelonGame* melon_ = new TWaterMelonGame();
  widgets::TZK_TalkMsgFormPlus_2* box_ = new widgets::TZK_TalkMsgFormPlus_2();
  testkit::HeardSounds sound_{{"Sound\\Wav1609.wav", "Sound\\Wav1610.wav", "Sound\\Wav0150.wav", "sound\\wav0145.wav"}};
};

TEST_F(MelonTest, TheQuestionStandsInTheChoiceBoxAndPickingChangesNothing) {
  ASSERT_TRUE(WatermelonShown());
  EXPECT_EQ(chat_.Lines.at(0).Text, Big5("可按滑鼠右鍵點選移動目標, 避免因人群遮蔽造成無法移動"));
  Receive(testkit::MelonQuestion("Q", {"A", "B", "C", "D"}));
  EXPECT_TRUE(box_->Visible);
  // Four answers make two items, as each line carries two of them side by side.
  ASSERT_EQ(box_->ChoiceList->Items.size(), 2u);
  EXPECT_EQ(box_->ChoiceList->Items[0], MelonLines("Q", {"", "A", "B", "C", "D"}).First);
  box_->ChoiceClick(0);
  EXPECT_TRUE(Taken().empty());
  // 6 down to 0, then the last number stays.
  std::vector<int32_t> shown;
  // 260 frames are 7800 ms, so the 0 has over a second in which it could wrongly change. Only
  // changes are recorded, which makes the list show the order of the numbers and not how long each
  // one stood.
  for (int frame = 0; frame < 260; ++frame) {
    clock_.Advance(30);
    melon_->Paint();
    if (shown.empty() || shown.back() != box_->Number) shown.push_back(box_->Number);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(MelonTest, EachResultStopsThePlayerWithItsSoundAndAction) {
  struct Row {
    uint8_t lives;
    const char* sound;
    uint8_t action, row;
  };
  // The order of the rows matters, as one window runs through all of them: the second result is
  // measured against the 2 lives the first one left, so nothing changes, and the third is a gain
  // from 2 to 3.
  const Row rows[] = {
      {2, "Sound\\Wav1609.wav", 26, 27}, {2, "Sound\\Wav1610.wav", 54, 58}, {3, "Sound\\Wav0150.wav", 54, 58}};
  Receive(testkit::MelonQuestion("Q", {"A", "B", "C", "D"}));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sound);
    sound_.Heard();
    // The result before this one has pulled the target back to the player, so he is sent walking
    // again; otherwise the check on TargetX would hold without any stop.
    me().TargetX = 900;
    Receive(testkit::MelonResult(2, row.lives));
    EXPECT_EQ(sound_.Heard(), std::vector<std::string>{row.sound});
    EXPECT_EQ(me().TargetX, me().MapX) << "the walk stops where he stands";
    EXPECT_EQ(me().Action, row.action);
    EXPECT_EQ(me().ActionRow, row.row);
    EXPECT_EQ(melon_->Lives, row.lives);
  }
  EXPECT_EQ(box_->Lines.empty(), false);
  // An answer past 4 faults after the lives are taken; the box keeps what it had.
  Receive(testkit::MelonResult(5, 1));
  EXPECT_EQ(melon_->Lives, 1);
}

TEST_F(MelonTest, OutsideItsSceneItAsksToLeaveAndDrawsNothing) {
  me().SceneNo = 11034;
  for (int frame = 0; frame < 334; ++frame) {
    clock_.Advance(30);
    melon_->Paint();
  }
  std::vector<std::string> leaves;
  // Compares the whole body, so other messages sent meanwhile do not count.
  for (const std::string& body : Taken())
    if (body == Bytes({57, 10, 2})) leaves.push_back(body);
  EXPECT_EQ(leaves.size(), 4u);
  Receive(testkit::MelonSignal(2));
  EXPECT_FALSE(WatermelonShown());
  // Signal 2 has to take the choice box down along with the window, since the box is a window of
  // its own.
  EXPECT_FALSE(box_->Visible);
}

// The life figure is the player's bust, from the bust sets of his body: the
// older set below data level 2; bodies 1 and 2 draw none.
TEST_F(MelonTest, TheLifeFigureComesFromTheBustSetsOfTheBody) {
  ContestSpriteSets sets;
  struct Case {
    uint8_t body, level;
    std::vector<std::string> asked;
  };
  // Body 1 stands for the bodies without a bust here, where the quiz test uses body 2.
  const Case cases[] = {{3, 3, {"004f"}}, {3, 1, {"004f_01"}}, {4, 2, {"005f"}}, {4, 0, {"005f_01"}}, {1, 3, {}}};
  for (const Case& c : cases) {
    me().BodyKind = c.body;
    sets.Level = c.level;
    sets.Asked.clear();
    melon_->DrawLives();
    EXPECT_EQ(sets.Asked, c.asked) << int(c.body) << " " << int(c.level);
  }
}

TEST_F(MelonTest, ParticipantsAndRankingKeepTwentyEntries) {
  // 25 ids against the 20 kept; the player's own comes first so that Names[1] has a known name to
  // check.
  std::vector<uint32_t> ids(25, 7);
  ids[0] = kOwnId;
  Receive(testkit::MelonParticipants(ids));
  EXPECT_EQ(melon_->NameCount, 20);
  EXPECT_EQ(melon_->Names[1], Big5("小明"));
  chat_.Lines.clear();
  Receive(testkit::MelonRanking(std::vector<std::string>(25, "N")));
  // One heading and 20 of the 25 names.
  EXPECT_EQ(chat_.Lines.size(), 21u);
  EXPECT_EQ(chat_.Lines[0].Text, Big5("活動[全民大風吹]名次排行如下:"));
  EXPECT_EQ(melon_->NameCount, 20) << "the ranking does not replace the participants";
  // A question cut in its third answer keeps the texts before it.
  Receive(testkit::Cut(testkit::MelonQuestion("Q", {"A", "B", "C", "D"}), 9));
  EXPECT_EQ(melon_->Answers[1], "A");
  EXPECT_EQ(melon_->Question, "Q");
}

}  // namespace
}  // namespace minigames
