// The students before the schools: two for each school in the square by its
// orientation, freed with it, hidden and still while it is being built, a
// fourth school taking over student 6, and one tick a frame.
#include "city/residents/student_manage.h"

#include <gtest/gtest.h>

#include "city_fixture.h"
#include "platform/system/random.h"

namespace city {
namespace {

class Students : public ::testing::Test {
 protected:
  CityFixture f;
  TStudentManage students{f.m};
};

TEST_F(Students, TwoStudentsStandInTheSquareOfTheirSchoolsSide) {
  struct Case {
    uint8_t orientation;
    int32_t homeDx, posDx;
  };
  for (const Case& c : {Case{0, 155, 165}, Case{1, 20, 30}}) {
    f.grid.ClearGrid();
    students.Clear();
    const uint8_t school = f.Place(kSchool, 30, 40, kStateNormal, c.orientation);
    students.AddStudents(school);
    const TPoint at = f.grid.CellToScreen(30, 40);
    for (int32_t i : {1, 2}) {
      const TStudent& s = *students.Students[static_cast<size_t>(i)];
      EXPECT_EQ(s.School, school);
      EXPECT_EQ((TPoint{s.HomeX, s.HomeY}), (TPoint{at.X + c.homeDx, at.Y + 5})) << int(c.orientation);
      EXPECT_EQ((TPoint{s.MapX, s.MapY}), (TPoint{at.X + c.posDx, at.Y + 15}));
    }
    EXPECT_EQ(students.Students[3]->School, 0);
  }
  // On arrival a student aims inside its 25 x 25 square.
  platform::ScriptRandom({24, 0});
  students.TickAll();
  const TStudent& s = *students.Students[1];
  EXPECT_EQ((TPoint{s.TargetX, s.TargetY}), (TPoint{s.HomeX + 24, s.HomeY}));
}

TEST_F(Students, SchoolsComeAndGoAndAFourthTakesStudentSix) {
  const uint8_t a = f.Place(kSchool, 24, 36), b = f.Place(kSchool, 28, 36), c = f.Place(kSchool, 32, 36),
                d = f.Place(kSchool, 36, 36);
  students.SyncSchools();
  EXPECT_EQ(students.Students[1]->School, a);
  EXPECT_EQ(students.Students[3]->School, b);
  EXPECT_EQ(students.Students[5]->School, c);
  EXPECT_EQ(students.Students[6]->School, d) << "the fourth school takes student 6 twice";
  students.SyncSchools();
  EXPECT_EQ(students.Students[6]->School, d) << "nothing changes while the schools stay";
  f.m.RemoveBuilding(b, false);
  students.SyncSchools();
  EXPECT_EQ(students.Students[3]->School, 0);
  EXPECT_EQ(students.Students[4]->School, 0);
}

// A fifth school takes student 6 from the fourth once: the fourth keeps
// none and gets none back, so student 6 stays where the fifth placed it.
TEST_F(Students, AFifthSchoolTakesStudentSixOnceAndForAll) {
  for (uint8_t x : {24, 28, 32, 36}) f.Place(kSchool, x, 36);
  const uint8_t e = f.Place(kSchool, 28, 40);
  students.SyncSchools();
  TStudent& six = *students.Students[6];
  ASSERT_EQ(six.School, e);
  const TPoint placed{six.MapX, six.MapY};
  six.MapX += 7;  // it has walked a little
  for (int frame = 0; frame < 3; ++frame) students.SyncSchools();
  EXPECT_EQ(six.School, e);
  EXPECT_EQ((TPoint{six.MapX, six.MapY}), (TPoint{placed.X + 7, placed.Y})) << "not placed again";
}

TEST_F(Students, ASchoolUnderConstructionKeepsItsStudentsStill) {
  const uint8_t school = f.Place(kSchool, 30, 40, kStateBuilding);
  students.AddStudents(school);
  TStudent& s = *students.Students[1];
  s.TargetX = s.MapX + 50;
  const TPoint before{s.MapX, s.MapY};
  students.TickAll();
  EXPECT_EQ((TPoint{s.MapX, s.MapY}), before);
}

}  // namespace
}  // namespace city
