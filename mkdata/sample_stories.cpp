#include "sample_stories.h"

#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_events.h"
#include "sample_output.h"
#include "sample_tables.h"
#include "testkit/bmp_writer.h"
#include "testkit/cg_writer.h"
#include "testkit/jpeg_writer.h"
#include "testkit/picture_archive_writer.h"

namespace mkdata {

namespace {

constexpr Rgb kSampleStoriesWhite{255, 255, 255}, kSampleStoriesInk{20, 20, 30};

// A hill village at dusk, drawn 32 px left of and 40 px above the screen.
Canvas Background() {
  Canvas c(864, 680);
  c.Gradient(0, 0, 864, 400, {250, 170, 110}, {120, 80, 130});
  c.Disc(620, 150, 60, {255, 230, 170});
  c.Gradient(0, 380, 864, 300, {70, 110, 70}, {30, 60, 40});
  for (int32_t x = 60; x < 864; x += 170) {
    c.Fill(x, 300, 90, 90, {110, 80, 60});
    c.Triangle(x - 10, 250, 110, 50, Arrow::Up, {150, 60, 50});
  }
  // The well the lump covers.
  c.Disc(652, 230, 50, {90, 90, 100});
  c.Disc(652, 230, 34, {30, 30, 50});
  return c;
}

// A frame strip of the talk box, half see-through where it is drawn blended.
Canvas TalkFrame(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, colour, Mix(colour, kSampleStoriesInk, 1, 2));
  c.Bevel(0, 0, w, h, Mix(colour, kSampleStoriesWhite, 1, 2), kSampleStoriesInk);
  return c;
}

Canvas Border(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.Fill(0, 0, w, 4, {230, 200, 120});
  c.Fill(0, h - 4, w, 4, {230, 200, 120});
  return c;
}

// Three looks stacked: normal, hover, pressed.
Canvas LeaveButton() {
  constexpr int32_t w = 88, h = 25;
  Canvas c(w, 3 * h);
  const Rgb looks[] = {{140, 60, 50}, {180, 90, 70}, {100, 40, 30}};
  for (int32_t r = 0; r < 3; ++r) {
    c.Fill(0, r * h, w, h, looks[r]);
    c.Bevel(0, r * h, w, h, Mix(looks[r], kSampleStoriesWhite, 1, 2), kSampleStoriesInk);
    c.TextCentred(0, r * h + 6, w, "離開", 12, kSampleStoriesWhite);
  }
  return c;
}

testkit::EveCdnFields Cdn(uint8_t category, uint16_t kind, uint16_t subKind, uint8_t link = 0) {
  testkit::EveCdnFields f;
  f.Category = category;
  f.Kind = kind;
  f.SubKind = subKind;
  f.Link = link;
  return f;
}

testkit::EveCdnFields Result(uint8_t category, uint16_t kind, uint16_t a, uint16_t b = 0, int32_t c = 0,
                             int32_t d = 0) {
  testkit::EveCdnFields f = Cdn(category, kind, a);
  f.Value1 = b;
  f.Value2 = c;
  f.Value3 = d;
  return f;
}

// The head list: the player and the guard step in, the guard speaks and asks.
// Agreed, the player answers and the story ends; refused, the player says so
// and the scene waits for the well or the leave button (which plays the
// opening again).
testkit::CgMember Story() {
  testkit::CgMember m;
  m.SceneName = "guard";
  m.Head = {"head", 0, 0, {1, 2}};
  testkit::EveEvent opening;
  opening.Index = 1;
  opening.Name = "opening";
  opening.Conditions = {
      {Cdn(0, 0, 0, 1),
       {Result(1, 3, 0, 1), Result(1, 4, kEventGuardId, 1, 0, 4), Result(2, 2, kEventGuardId, kStoryTalkGuard),
        // A yes-or-no question over a story goes in the story's question box
        // (box 2): the story box itself offers lists only, no buttons.
        Result(5, kEventGuardId, kStorySurface, 2)}}};
  testkit::EveEvent answers;
  answers.Index = 2;
  answers.Name = "answers";
  answers.Conditions = {{Cdn(2, kStorySurface, 20, 1), {Result(2, 1, kStoryReplyYes), Result(4, 1, 0)}},
                        {Cdn(2, kStorySurface, 21, 1), {Result(2, 1, kStoryReplyNo)}}};
  testkit::EveEvent well;
  well.Index = 3;
  well.Name = "well";
  well.Conditions = {{Cdn(0, 0, 0, 1), {Result(2, 2, kEventGuardId, kStoryTalkWell)}}};
  m.Events = {opening, answers, well};
  m.Lumps = {{1, {"well", kStoryLumpFrom.X, kStoryLumpFrom.Y, {3}}, kStoryLumpTo.X, kStoryLumpTo.Y}};
  testkit::EveInteract question;
  question.Index = kStorySurface;
  question.Name = "question";
  question.Lines = {{0, kStoryTalkQuestion, 1, 1}, {0, kStoryTalkYes, 1, 2}, {0, kStoryTalkNo, 1, 2}};
  m.Interacts = {question};
  return m;
}

}  // namespace

int WriteSampleStories(const std::filesystem::path& dataDir) {
  SaveFile(dataDir / "Data" / "CGEve.cmg", testkit::WriteCgPackage({{{kStoryScene, testkit::WriteCgMember(Story())}}}));
  const std::filesystem::path pic = dataDir / "pic";
  SaveFile(pic / "bgp_a01.Jmg",
           testkit::WritePictureArchive({testkit::ArchiveMember("bgp" + std::to_string(kStoryBackground) + ".jpg",
                                                                testkit::WriteJpeg(Background().Jpeg()))}));
  std::vector<std::pair<std::string, Canvas>> pictures;
  pictures.emplace_back("Frame_JRoleTalk", TalkFrame(700, 169, {40, 50, 90}));
  pictures.emplace_back("Frame_AvgTalk", TalkFrame(700, 169, {40, 50, 90}));
  pictures.emplace_back("Frame_AvgTalkBorder", Border(700, 24));
  pictures.emplace_back("Frame_AvgTalkBorder_2", Border(700, 24));
  pictures.emplace_back("btn_leave_2", LeaveButton());
  std::vector<testkit::ArchiveMember> members;
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  SavePictureArchive(dataDir, pic / "item1_a02.Bmg", members);
  // The first scene's help page: the guard (map NPC 1) and the lit door (1).
  const std::string spots = testkit::WriteHelpSpots(
      {{kFirstSceneId, kHelpPage, 700 + 32, 540 + 40, 0, 1, {{200 + 32, 120 + 40, 120, 160, 1}}},
       {kFirstSceneId, kHelpPage, 700 + 32, 540 + 40, 1, 1, {{560 + 32, 120 + 40, 120, 120, 2}}}});
  SaveText(dataDir / "Data" / "CgEve.dat", spots);
  return 4;
}

}  // namespace mkdata
