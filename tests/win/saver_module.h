// The saver's own module, named by SHOAL_SCR (a Unix path is taken through Wine's
// Z: drive), loaded for its resources only; null when there is none.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <string>

inline HMODULE LoadSaverResources() {
  const char* path = std::getenv("SHOAL_SCR");
  if (path == nullptr) return nullptr;
  std::string windowsPath = path;
  if (!windowsPath.empty() && windowsPath[0] == '/') windowsPath = "Z:" + windowsPath;
  for (char& c : windowsPath) {
    if (c == '/') c = '\\';
  }
  return LoadLibraryExA(windowsPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}
