#pragma once
// The figures the round's show draws with, kept on the fight field: the copy
// that draws acting fighters' after-images (status_animations.cpp) and the
// special-skill cut-in's figure.
#include <memory>

#include "actors/persons/human.h"

namespace fight {

struct TSkillShow {
  std::unique_ptr<actors::THuman> AfterImageCopy;
  // Made on first use (TFightField.CutInFigure).
  std::unique_ptr<actors::THuman> CutInHuman;
};

}  // namespace fight
