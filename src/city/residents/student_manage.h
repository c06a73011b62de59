#pragma once
// The students strolling before the own city's schools (TStudentManage):
// two for each school, wandering in a small square beside its entrance.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"

namespace city {

class TStructManage;

// A student: a figure outside the actor table.
class TStudent : public actors::THuman {
 public:
  TStudent();
  uint8_t School = 0;  // the school's record, 0 for none
  int32_t HomeX = 0, HomeY = 0;
};

class TStudentManage {
 public:
  static constexpr int32_t kStudents = 6;
  explicit TStudentManage(TStructManage& city);
  void AddStudents(uint8_t recordNo);
  void RemoveStudents(uint8_t recordNo);
  void Clear();
  // The schools as the records have them: students of a school gone are
  // freed, a new school gets its two once (a school whose students a later
  // one took over keeps none, as when schools come one at a time).
  void SyncSchools();
  // Once per frame, however many schools are drawn.
  void TickAll();
  // The students of a school, after its last layer.
  void DrawOf(uint8_t recordNo);
  int32_t FirstFreeStudent() const;
  std::array<std::unique_ptr<TStudent>, kStudents + 1> Students{};

 private:
  bool Walks(const TStudent& s) const;
  TStructManage& city_;
  std::array<bool, kMaxSlots + 1> staffed_{};  // by building record
};

}  // namespace city
