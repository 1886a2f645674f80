// The resources embedded in shoal.scr: icon, preview bitmap, textures, menu, accelerators.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/win/saver_module.h"

namespace {

// Each test loads the saver's module afresh and frees it afterwards.
class SaverResources : public ::testing::Test {
 protected:
  void SetUp() override {
    Module = LoadSaverResources();
    // A skip leaves SetUp and bypasses the test body, but TearDown still runs, hence its null
    // check.
    if (Module == nullptr) GTEST_SKIP() << "SHOAL_SCR names no loadable saver";
  }
  void TearDown() override {
    if (Module) FreeLibrary(Module);
  }
  HMODULE Module = nullptr;
};

TEST_F(SaverResources, PicturesAndTexturesArePresent) {
  EXPECT_NE(FindResourceA(Module, MAKEINTRESOURCEA(101), MAKEINTRESOURCEA(14)), nullptr)
      << "icon group 101";
  HBITMAP preview = LoadBitmapA(Module, "IDB_SMALLWND");
  EXPECT_NE(preview, nullptr);
  if (preview) DeleteObject(preview);
  for (const char* name : {"IDR_DDS_EYE.DDS", "IDR_DDS_0712Z.DDS"}) {
    HRSRC found = FindResourceA(Module, name, "DDS");
    ASSERT_NE(found, nullptr) << name;
    const DWORD size = SizeofResource(Module, found);
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(Module, found)));
    // A DDS file opens with 4 bytes of magic and a 124-byte header, so more than 128 bytes means
    // that something follows the header. Checked before the bytes are read.
    ASSERT_GT(size, 128u) << name;
    // The length is given because the resource has no terminator. The memory belongs to the module
    // and needs no freeing.
    EXPECT_EQ(std::string(bytes, 4), "DDS ") << name;
  }
}

TEST_F(SaverResources, MenuHasTheConfigureAndExitItems) {
  HMENU menu = LoadMenuA(Module, MAKEINTRESOURCEA(141));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  char text[64] = {};
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&File");
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), 40002u);
  GetMenuStringA(file, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Config &display...\tF2");
  // A separator has no command or text to compare, so its state bit identifies it.
  EXPECT_NE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
  EXPECT_EQ(GetMenuItemID(file, 2), 40006u);
  GetMenuStringA(file, 2, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "E&xit\tESC");
  DestroyMenu(menu);
}

TEST_F(SaverResources, AcceleratorsMapEscF2AltEnterAndAltX) {
  HACCEL table = LoadAcceleratorsA(Module, MAKEINTRESOURCEA(113));
  ASSERT_NE(table, nullptr);
  // Twice the expected four, so that surplus entries raise the count instead of being cut off.
  ACCEL entries[8] = {};
  const int count = CopyAcceleratorTableA(table, entries, 8);
  struct Expected {
    BYTE Flags;
    WORD Key, Command;
  };
  const Expected expected[] = {
      {FVIRTKEY, VK_ESCAPE, 40006},
      {FVIRTKEY, VK_F2, 40002},
      {FVIRTKEY | FALT, VK_RETURN, 40003},
      {FVIRTKEY | FALT, 'X', 40006},
  };
  // Stops here on a mismatch, since the loop indexes expected by the table's own count. Entries
  // are then compared in table order.
  ASSERT_EQ(count, 4);
  for (int i = 0; i < count; ++i) {
    // Other bits, such as FNOINVERT, do not matter here.
    EXPECT_EQ(entries[i].fVirt & (FVIRTKEY | FALT | FCONTROL | FSHIFT), expected[i].Flags) << i;
    EXPECT_EQ(entries[i].key, expected[i].Key) << i;
    EXPECT_EQ(entries[i].cmd, expected[i].Command) << i;
  }
  DestroyAcceleratorTable(table);
}

}  // namespace
