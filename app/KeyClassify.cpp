/*
 * Maps virtual-key codes to the saver's reactions: presses are sorted into an action, and releases
 * step a colour component the caller passes in. Letter codes equal their uppercase ASCII
 * characters.
 */
#include "app/KeyClassify.h"

uint8_t StatsTextToggle = 0;
WATER_COLOUR_GLOBALS(DEFINE_LISTED_GLOBAL)

KeyDownAction ClassifyKeyDown(uint32_t virtualKey) {
  switch (virtualKey) {
    case 33:  // Page Up
    case 34:  // Page Down
    case 37:  // arrows
    case 38:
    case 39:
    case 40:
    case 'H':
    case 'N':
    case 98:  // numeric pad 2, 4, 6, 8
    case 100:
    case 102:
    case 104:
    case 107:  // numeric pad plus, minus
    case 109:
      return KeyDownAction::Consume;
    case 'S':
      return KeyDownAction::ToggleStats;
    default:
      // Unlisted keys, the colour letters included, end up here.
      return KeyDownAction::Close;
  }
}

namespace {

// The cap sits below 255: 245 rises to 255, but the next step gives 265 and falls back to 250.
void Raise(int32_t& value) {
  value += 10;
  if (value > 255) value = 250;
}

void Lower(int32_t& value) {
  value -= 10;
  if (value < 0) value = 0;
}

}  // namespace

bool ApplyColourKeyUp(uint32_t virtualKey, int32_t& red, int32_t& green, int32_t& blue) {
  switch (virtualKey) {
    case 'B':
      Raise(blue);
      return true;
    case 'V':
      Lower(blue);
      return true;
    case 'G':
      Raise(green);
      return true;
    case 'F':
      Lower(green);
      return true;
    case 'R':
      Raise(red);
      return true;
    case 'E':
      Lower(red);
      return true;
    default:
      return false;
  }
}
