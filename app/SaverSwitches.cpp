#include "app/SaverSwitches.h"

#include <cstring>

const char* const SaverSwitches[SaverSwitchCount] = {
    "-c", "-C", "/c", "/C", "-p", "-P", "/p", "/P",
    "-s", "-S", "/s", "/S", "-a", "-A", "/a", "/A",
};
const int16_t SaverSwitchModes[SaverSwitchCount] = {
    0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
};

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the handle after a switch the way a decimal conversion does (white space
// skipped, digits up to the first non-digit, 0 without digits), but refuses a sign and
// a value that does not fit: the number comes from outside and names a window.
// Returns false when refused.
bool ReadHandleNumber(const char* text, intptr_t& value) {
  while (IsSpace(*text)) ++text;
  value = 0;
  if (*text == '-' || *text == '+') return false;
  constexpr intptr_t kMax = INTPTR_MAX;
  for (; *text >= '0' && *text <= '9'; ++text) {
    const intptr_t digit = *text - '0';
    if (value > (kMax - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

}  // namespace

SaverChoice ParseSaverSwitches(const char* line, ForegroundWindowProvider foreground) {
  SaverChoice choice{false, SaverModeRun, 0};
  if (line == nullptr || line[0] == '\0') {
    choice.Chosen = true;
    choice.Mode = SaverModeConfigure;
    return choice;
  }
  for (int index = 0; index < SaverSwitchCount; ++index) {
    const char* match = std::strstr(line, SaverSwitches[index]);
    if (match == nullptr) continue;
    choice.Chosen = true;
    choice.Mode = SaverSwitchModes[index];
    intptr_t number = 0;
    if (!ReadHandleNumber(match + 2, number)) return choice;  // refused: parent stays 0
    choice.Parent = number != 0 ? number : (foreground ? foreground() : 0);
    return choice;
  }
  return choice;
}
