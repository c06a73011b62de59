#pragma once
// The one place where every built subsystem installs its seams.
#include <memory>
#include <string>
#include <vector>

#include "base/service.h"

namespace shell {
class TForm1;
}

namespace app {

// Installs the seams of every built owner over the main form's objects; they
// stay installed for as long as the returned set lives.
std::unique_ptr<base::ServiceSet> InstallSeams(shell::TForm1& form);

// "owner: seam" of each seam of a built header that nothing installed.
std::vector<std::string> MissingBuiltSeams();

}  // namespace app
