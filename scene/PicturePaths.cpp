/*
 * Splits a path into folder and name and joins a folder with a new name, working on bytes. A
 * folder length of 0 makes the join yield the bare name.
 */
#include "scene/PicturePaths.h"

#include <cstdio>
#include <cstring>

bool IsShiftJisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::size_t FolderPrefixLength(const char* path, LeadBytePredicate isLeadByte) {
  std::size_t folder = 0;
  // The scan must run forward from the start, because a trail byte can equal the backslash: in
  // 0x83 0x5C the second byte is skipped.
  for (std::size_t i = 0; path[i] != '\0'; ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (isLeadByte(c)) {
      if (path[i + 1] == '\0') break;  // a lead byte cut off at the end stands alone
      ++i;                             // skip the trail byte, whatever its value
    } else if (c == '\\') {
      folder = i + 1;
    }
  }
  return folder;
}

std::size_t ProgramFolderLength(const char* path, std::size_t length, std::size_t capacity,
                                LeadBytePredicate isLeadByte) {
  if (length == 0 || length >= capacity) return 0;
  return FolderPrefixLength(path, isLeadByte);
}

bool JoinFolderAndName(char* out, std::size_t outCapacity, const char* folder, std::size_t folderLength,
                       const char* name) {
  const std::size_t nameLength = std::strlen(name);
  if (outCapacity == 0) return false;
  // The first test keeps the subtraction from wrapping, and >= reserves the terminator: with
  // capacity 260 and a folder of 250, a name of 9 fits and 10 does not.
  if (folderLength >= outCapacity || nameLength >= outCapacity - folderLength) {
    out[0] = '\0';
    return false;
  }
  // memmove lets folder and out be the same buffer; name must not overlap out.
  std::memmove(out, folder, folderLength);
  std::memcpy(out + folderLength, name, nameLength + 1);
  return true;
}

void PictureFileName(int k, char out[11]) { std::snprintf(out, 11, "gazou%c.jpg", 'A' + k); }
