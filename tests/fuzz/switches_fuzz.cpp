// Feeds arbitrary command lines to the switch parser and checks what it promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/SaverSwitches.h"

namespace {
constexpr intptr_t kForeground = 0x10010;
intptr_t Foreground() { return kForeground; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);  // stops at a NUL byte
  const SaverChoice choice = ParseSaverSwitches(line.c_str(), Foreground);
  const char* text = line.c_str();
  if (text[0] == '\0') {
    if (!choice.Chosen || choice.Mode != SaverModeConfigure || choice.Parent != 0) std::abort();
    return 0;
  }
  bool anySwitch = false;
  for (const char* s : SaverSwitches) anySwitch = anySwitch || std::strstr(text, s) != nullptr;
  if (choice.Chosen != anySwitch) std::abort();
  if (!choice.Chosen) return 0;
  if (choice.Mode < SaverModeConfigure || choice.Mode > SaverModeChangePassword) std::abort();
  // The winning switch is the first of the table found anywhere; its mode and the number
  // after it follow, worked out here the long way.
  const char* match = nullptr;
  int index = 0;
  for (; index < SaverSwitchCount; ++index) {
    match = std::strstr(text, SaverSwitches[index]);
    if (match) break;
  }
  if (choice.Mode != SaverSwitchModes[index]) std::abort();
  const char* p = match + 2;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  intptr_t expected;
  if (*p == '-' || *p == '+') {
    expected = 0;
  } else {
    unsigned __int128 value = 0;
    bool overflow = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
      value = value * 10 + static_cast<unsigned>(*p - '0');
      if (value > static_cast<unsigned __int128>(INTPTR_MAX)) overflow = true;
      if (overflow) value = 0;  // keep the value small; the verdict is already known
    }
    expected = overflow ? 0 : (value == 0 ? kForeground : static_cast<intptr_t>(value));
  }
  if (choice.Parent != expected) std::abort();
  return 0;
}
