// The screen saver's input rule for keys: which key presses end it, which it consumes,
// and how the colour keys nudge the water colour on release.
#pragma once

#include <cstdint>

#include "app/GlobalList.h"

// What a key press (WM_KEYDOWN) with this virtual-key code does.
enum class KeyDownAction {
  Close,        // ends the saver
  Consume,      // handled by the saver without effect
  ToggleStats,  // S: flips StatsTextToggle
};

KeyDownAction ClassifyKeyDown(uint32_t virtualKey);

// Applies a released key (WM_KEYUP) to the water colour: B/V blue, G/F green, R/E red,
// up or down by 10. After an increase a value above 255 becomes 250; after a decrease a
// value below 0 becomes 0. Returns whether the key is a colour key.
bool ApplyColourKeyUp(uint32_t virtualKey, int32_t& red, int32_t& green, int32_t& blue);

// Set while the frame-statistics line is drawn; key S flips it.
extern uint8_t StatsTextToggle;

// The water colour's components, 0 to 255: moved by the colour keys here, drifted by the
// scene every frame and turned into the fog and clear colour. X(type, name, load value).
#define WATER_COLOUR_GLOBALS(X) X(int32_t, FogRed, 0) X(int32_t, FogGreen, 0) X(int32_t, FogBlue, 0)

WATER_COLOUR_GLOBALS(DECLARE_LISTED_GLOBAL)
