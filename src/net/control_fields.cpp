/*
 * Looks the control block up at every call and faults when there is none.
 */
#include "net/control_fields.h"

#include "base/fault.h"
#include "seams/shell.h"

namespace net {

ControlFields& Control() {
  if (ControlFields* fields = base::Service<seams::MainForm>().Control()) return *fields;
  throw RangeFault("no control block");
}

}  // namespace net
