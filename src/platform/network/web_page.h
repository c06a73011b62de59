#pragma once
// Opens a page in the user's own browser, or a local file with the desktop's
// opener. Only http and https addresses are
// passed on, as one argument of an argument vector, never through a shell.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::size_t kMaxWebAddress = 2048;
// True when the address starts with "http://" or "https://" (letter case
// aside), a host follows, it holds no blank or control byte and it is at
// most kMaxWebAddress bytes long.
bool IsWebAddress(std::string_view url);

// Starts the desktop's opener with the address; false when the address is
// refused or the opener could not be started. Never waits for the browser.
bool OpenWebPage(std::string_view url);

// Opens an existing local file (the intro video) with the desktop's opener,
// the absolute path as one argument. Callers pass only paths they resolved
// inside the program's own roots. False when there is no such file or the
// opener could not be started.
bool OpenLocalFile(const std::filesystem::path& file);

// Starts a program from an argument vector (argv[0] looked up on the PATH);
// tests replace it to see the vector. An empty function restores the default.
using ProgramStarter = std::function<bool(const std::vector<std::string>& argv)>;
void SetProgramStarter(ProgramStarter starter);

}  // namespace platform
