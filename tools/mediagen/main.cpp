// shoal_mediagen <out-folder>: paints every picture and texture the saver embeds
// or loads, and writes them into the folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/mediagen/Painters.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shoal_mediagen <out-folder>\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  if (error) {
    std::fprintf(stderr, "shoal_mediagen: cannot make %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  std::string failed;
  if (!WriteAllMedia(argv[1], failed)) {
    std::fprintf(stderr, "shoal_mediagen: cannot write %s\n", failed.c_str());
    return 1;
  }
  return 0;
}
