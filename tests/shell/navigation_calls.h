/*
 * Lets a test drive and watch the shell's navigation calls: commands report their own name through
 * one callback, the fuel and bounds queries answer from fields the test fills in, and frame moves
 * are stored for the test to read.
 */
#pragma once
// The shell calls navigation directly: its tests stand in a navigation owner
// whose calls from the shell are noted by their names.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "navigation/navigation_seams.h"

namespace navtest {

struct NavigationCalls : navigation::TNavigation {
  explicit NavigationCalls(std::function<void(const std::string&)> note)
      : navigation::TNavigation({}), Note(std::move(note)) {}

  std::function<void(const std::string&)> Note;
  int32_t FuelKind = 0;
  std::optional<TRect> Bounds[2];
  TPoint Moved[2];

  void RefreshWaymark() override { Note("RefreshWaymark"); }
  void ClearMapFrame() override { Note("ClearMapFrame"); }
  void ShowSmallMap() override { Note("ShowSmallMap"); }
  void LoadSmallMap() override { Note("LoadSmallMap"); }
  void ClearSecondMapFrame() override { Note("ClearSecondMapFrame"); }
  void HideWorldMiniMap() override { Note("HideWorldMiniMap"); }
  void HideMiniMaps() override { Note("HideMiniMaps"); }
  void HideMapFrame() override { Note("HideMapFrame"); }
  int32_t TeleporterFuelKind() override { return FuelKind; }
  void SetTeleporterUsed() override { Note("SetTeleporterUsed"); }
  // Frames 0 and 1 are the valid indexes. Another number gives nullopt here and is ignored by
  // MoveMapFrame, so neither indexes past the two-element arrays.
  std::optional<TRect> MapFrameBounds(int frame) override {
    return frame == 0 || frame == 1 ? Bounds[frame] : std::nullopt;
  }
  void MoveMapFrame(int frame, int32_t x, int32_t y) override {
    // A later move of the same frame overwrites the earlier one.
    if (frame == 0 || frame == 1) Moved[frame] = TPoint{x, y};
  }
};

}  // namespace navtest
