// The scene's pictures live beside the program file. These helpers find the
// program's folder in the module path and join it with a picture's name,
// within the fixed-size path buffers of the Windows ANSI calls.
#pragma once

#include <cstddef>

// Path buffers hold folder, name and terminator in this many bytes.
constexpr std::size_t ScenePathCapacity = 260;

// Tells whether a byte starts a double-byte character in the system's code page.
using LeadBytePredicate = bool (*)(unsigned char);

// Code page 932 (Shift-JIS): the lead bytes are 0x81-0x9F and 0xE0-0xFC.
bool IsShiftJisLeadByte(unsigned char c);

// Length of the folder part of path, up to and including its last backslash;
// a backslash that is the second byte of a double-byte character does not
// count. 0 when the path has no backslash.
std::size_t FolderPrefixLength(const char* path, LeadBytePredicate isLeadByte);

// The folder of a module path as the path call returned it: length is the
// call's result and capacity the buffer's size. A result of 0, or one that
// fills the buffer (the path was cut short), or a path without a folder gives
// 0; otherwise the folder's length with its final backslash.
std::size_t ProgramFolderLength(const char* path, std::size_t length, std::size_t capacity,
                                LeadBytePredicate isLeadByte);

// out = the first folderLength bytes of folder, then name, then a terminator.
// False, with out an empty string, when that does not fit in outCapacity bytes.
bool JoinFolderAndName(char* out, std::size_t outCapacity, const char* folder, std::size_t folderLength,
                       const char* name);

// The file name of picture k (0..8): "gazou", the letter 'A' + k, ".jpg".
// out needs at least 11 bytes.
void PictureFileName(int k, char out[11]);
