/*
 * Gives each school two students who stroll about a small patch beside it. SyncSchools compares
 * the students with the buildings in the grid, and staffed_ remembers which slots already have
 * theirs. TickAll moves the students and DrawOf draws them one school at a time, both only once
 * the school is finished.
 */
#include "city/residents/student_manage.h"

#include "city/structures/struct_manage.h"
#include "housing/furniture/architecture_grid.h"
#include "platform/system/random.h"

namespace city {

TStudent::TStudent() : actors::THuman(-1) { SetSpeed(0.05); }

TStudentManage::TStudentManage(TStructManage& city) : city_(city) {
  for (auto& s : Students) s = std::make_unique<TStudent>();
}

int32_t TStudentManage::FirstFreeStudent() const {
  for (int32_t i = 1; i <= kStudents; ++i)
    if (Students[static_cast<size_t>(i)]->School == 0) return i;
  // With nobody free the last student is returned, and AddStudents then moves it to the new
  // school.
  return kStudents;
}

void TStudentManage::AddStudents(uint8_t recordNo) {
  const housing::TArchitectureMng* grid = city_.Grid();
  const housing::RecBuilding* rec = city_.Record(recordNo);
  if (!grid || !rec || recordNo > kMaxSlots) return;
  // Without this mark SyncSchools would add two more students at every call.
  staffed_[recordNo] = true;
  for (int32_t k = 0; k < 2; ++k) {
    TStudent& s = *Students[static_cast<size_t>(FirstFreeStudent())];
    s.School = recordNo;
    const TPoint at = grid->CellToScreen(rec->X(), rec->Y());
    const bool turned = rec->Orientation() != 0;
    // For a school at 400,300 on the screen the start is 565,315, or 430,315 when turned. The
    // strolling patch begins ten pixels left of and above that.
    s.MapX = at.X + (turned ? 30 : 165);
    s.MapY = at.Y + 15;
    s.HomeX = at.X + (turned ? 20 : 155);
    s.HomeY = at.Y + 5;
    // Starting on the target makes the first tick pick a stroll at once.
    s.TargetX = s.MapX;
    s.TargetY = s.MapY;
    s.SetSpeed(0.03);
    const uint32_t look = platform::Random(2) == 0 ? 14037 : 14019;
    s.SetNpcData(look);
    s.Id = static_cast<int32_t>(look);
  }
}

void TStudentManage::RemoveStudents(uint8_t recordNo) {
  if (recordNo <= kMaxSlots) staffed_[recordNo] = false;
  for (auto& s : Students)
    if (s->School == recordNo) s->School = 0;
}

void TStudentManage::Clear() {
  staffed_.fill(false);
  for (auto& s : Students) s->School = 0;
}

void TStudentManage::SyncSchools() {
  // Students of vanished schools are freed first, so that the schools found below can take them.
  for (int32_t i = 1; i <= kStudents; ++i) {
    TStudent& s = *Students[static_cast<size_t>(i)];
    const housing::RecBuilding* rec = s.School ? city_.Record(s.School) : nullptr;
    if (s.School && (!rec || rec->Kind() != kSchool)) s.School = 0;
  }
  const housing::TArchitectureMng* grid = city_.Grid();
  if (!grid) return;
  for (int32_t r = 1; r <= kMaxSlots; ++r) {
    if (grid->Records[static_cast<size_t>(r)].Kind() != kSchool) {
      // Forgetting the slot lets a school built there later get students again.
      staffed_[static_cast<size_t>(r)] = false;
      continue;
    }
    if (!staffed_[static_cast<size_t>(r)]) AddStudents(static_cast<uint8_t>(r));
  }
}

bool TStudentManage::Walks(const TStudent& s) const {
  const housing::RecBuilding* rec = s.School ? city_.Record(s.School) : nullptr;
  // While the school is being built its students are assigned, but they neither move nor show.
  return rec && rec->Kind() == kSchool && rec->State() != kStateBuilding;
}

void TStudentManage::TickAll() {
  for (int32_t i = 1; i <= kStudents; ++i) {
    TStudent& s = *Students[static_cast<size_t>(i)];
    if (!Walks(s)) continue;
    s.Tick();
    const bool arrived = (s.TargetX == 0 && s.TargetY == 0) || (s.MapX == s.TargetX && s.MapY == s.TargetY);
    if (arrived) {
      s.SetAction(8);
      // Each new target lies in the same small square at the home corner, so students never drift
      // away.
      s.TargetX = s.HomeX + platform::Random(25);
      s.TargetY = s.HomeY + platform::Random(25);
    } else {
      s.FaceTarget();
    }
  }
}

void TStudentManage::DrawOf(uint8_t recordNo) {
  for (int32_t i = 1; i <= kStudents; ++i) {
    TStudent& s = *Students[static_cast<size_t>(i)];
    // Drawing by record lets the caller show the students together with their own building.
    if (s.School == recordNo && Walks(s)) s.Draw(1, 1, 0, 255);
  }
}

}  // namespace city
