#pragma once
// What each control of the three windows is to the keyboard and to a screen reader: its role, its
// name (the tooltip's words where it has one), its place in Tab's reading order, and where its
// state, value or text are read. Decoration (the meters, the panels' frames, six of the seven time
// digits, which the first one speaks for) is left out.

#include <functional>
#include <span>
#include <string_view>

#include "names/ids.h"
#include "platform/control_access.h"

struct ControlDescription {
    ControlId id;
    AccessRole role;
    std::string_view name;
};

// Each window's described controls in reading order: top to bottom, left to right.
std::span<const ControlDescription> MainWindowDescriptions();
std::span<const ControlDescription> PlaylistWindowDescriptions();
std::span<const ControlDescription> InfoWindowDescriptions();

// The steps a focused fader moves by, in its own scale.
inline constexpr int kPositionStep = 1;  // percent
inline constexpr int kVolumeStep = 5;
inline constexpr int kBalanceStep = 10;
inline constexpr int kListStep = 1;  // row

// Describes every control of the built windows, and the order Tab goes through the windows in.
// onTop tells whether the windows stay on top (the shell's record).
void DescribeControls(std::function<bool()> onTop);

// How often the position fader and the time display tell assistive technology of their changes.
inline constexpr int kClockChangeIntervalMs = 1000;

// The playlist row of the track loaded now (its note to assistive technology says so); -1 when
// stopped, or when no row holds the loaded file.
int LoadedRow();

// Tells assistive technology that something of a control may have changed (AnnounceAccessChange);
// costs nothing while none listens.
void AnnounceChange(ControlId id, AccessChange change);
