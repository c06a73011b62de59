#include "missions/stage_form.h"

namespace missions {

void SetStagePage(uint8_t /*page*/) {}

}  // namespace missions
