#pragma once
// What the windows below the shell share of the shell's per-character files.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace shell {

// The per-character file number: the character id XOR this mask, in decimal
// (the reconnection file and the automatic-play settings files).
inline constexpr uint8_t kConnectFileMask = 0x5A;

}  // namespace shell

namespace seams {

class ShellFiles {
 public:
  static constexpr std::string_view kOwner = "shell";
  virtual ~ShellFiles() = default;
  // The logged-in character's reconnection file, written with the chosen
  // server's group and row and the role slot the program holds; its account
  // and password lines stay empty. False when nothing was written.
  virtual bool SaveReconnectFile() { return false; }
  // The settings window's automatic-reconnection switch.
  virtual bool AutoReconnectOn() { return false; }
  virtual void SetAutoReconnect(bool /*on*/) {}
};

using ShellFileSeams = base::ServiceList<ShellFiles>;

}  // namespace seams
