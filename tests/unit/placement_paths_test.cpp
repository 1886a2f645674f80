// Finding the program's folder in its module path and building the picture
// paths within the fixed path buffer.
#include <gtest/gtest.h>

#include <string>

#include "scene/PicturePaths.h"

namespace {

bool NoLeadBytes(unsigned char) { return false; }

TEST(ProgramFolder, LastBackslashOutsideDoubleByteCharacters) {
  struct Case { const char* name; std::string path; std::string folder; };
  // In code page 932, U+8868 is 0x95 0x5C and U+30BD is 0x83 0x5C: their second
  // byte is a backslash's value.
  const Case cases[] = {
      {"plain", "C:\\Savers\\shoal.scr", "C:\\Savers\\"},
      {"root", "C:\\shoal.scr", "C:\\"},
      {"trail_byte_in_folder", "C:\\\x95\x5C\\shoal.scr", "C:\\\x95\x5C\\"},
      {"trail_byte_in_name", "C:\\d\\\x83\x5C.scr", "C:\\d\\"},
      {"trail_byte_last_in_folder_name", "C:\\\x83\x5C\x95\x5C\\a\x95\x5C", "C:\\\x83\x5C\x95\x5C\\"},
      {"katakana_halfwidth_single_bytes", "C:\\\xB1\xB2\\x.scr", "C:\\\xB1\xB2\\"},
      {"unc", "\\\\host\\share\\shoal.scr", "\\\\host\\share\\"},
      {"no_backslash", "shoal.scr", ""},
      {"lead_byte_cut_at_end", "C:\\a\\\x95", "C:\\a\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t n = FolderPrefixLength(c.path.c_str(), IsShiftJisLeadByte);
    EXPECT_EQ(c.path.substr(0, n), c.folder);
  }
  // Without the code page's lead bytes the trail byte would be taken for the separator.
  EXPECT_EQ(FolderPrefixLength("C:\\d\\\x83\x5C.scr", NoLeadBytes), 7u);
}

TEST(ProgramFolder, ShiftJisLeadBytes) {
  for (int c = 0; c < 256; ++c) {
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    EXPECT_EQ(IsShiftJisLeadByte(static_cast<unsigned char>(c)), lead) << c;
  }
}

TEST(ProgramFolder, FailedOrTruncatedPathCallGivesNoFolder) {
  const char path[] = "C:\\Savers\\shoal.scr";  // 19 characters
  struct Case { std::size_t length, capacity, folder; };
  for (const Case& c : {Case{19, 260, 10}, Case{0, 260, 0}, Case{19, 20, 10}, Case{19, 19, 0}, Case{260, 260, 0}})
    EXPECT_EQ(ProgramFolderLength(path, c.length, c.capacity, IsShiftJisLeadByte), c.folder)
        << c.length << " of " << c.capacity;
  EXPECT_EQ(ProgramFolderLength("shoal.scr", 9, 260, IsShiftJisLeadByte), 0u);
}

TEST(PicturePath, JoinsWhenItFitsAndRefusesOtherwise) {
  char out[ScenePathCapacity];
  const std::string folder = "C:\\Savers\\shoal.scr";
  ASSERT_TRUE(JoinFolderAndName(out, sizeof out, folder.c_str(), 10, "floor.jpg"));
  EXPECT_STREQ(out, "C:\\Savers\\floor.jpg");

  // Folder plus name plus terminator exactly filling the buffer fits; one more does not.
  const std::string name = "gazouA.jpg";
  const std::string longFolder = std::string(ScenePathCapacity - 1 - name.size() - 1, 'f') + "\\";
  EXPECT_TRUE(JoinFolderAndName(out, sizeof out, longFolder.c_str(), longFolder.size(), name.c_str()));
  EXPECT_EQ(std::string(out), longFolder + name);
  const std::string tooLong = "g" + longFolder;
  EXPECT_FALSE(JoinFolderAndName(out, sizeof out, tooLong.c_str(), tooLong.size(), name.c_str()));
  EXPECT_STREQ(out, "");
  const std::string huge(1000, 'h');
  EXPECT_FALSE(JoinFolderAndName(out, sizeof out, huge.c_str(), huge.size(), name.c_str()));
  // Folder and output may be the same buffer.
  char same[ScenePathCapacity] = "D:\\x\\shoal.scr";
  EXPECT_TRUE(JoinFolderAndName(same, sizeof same, same, 5, "block.jpg"));
  EXPECT_STREQ(same, "D:\\x\\block.jpg");
}

TEST(PicturePath, PictureNames) {
  const char* names[] = {"gazouA.jpg", "gazouB.jpg", "gazouC.jpg", "gazouD.jpg", "gazouE.jpg",
                         "gazouF.jpg", "gazouG.jpg", "gazouH.jpg", "gazouI.jpg"};
  for (int k = 0; k < 9; ++k) {
    char out[11];
    PictureFileName(k, out);
    EXPECT_STREQ(out, names[k]);
  }
}

}  // namespace
