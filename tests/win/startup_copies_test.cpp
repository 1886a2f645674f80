// A second copy of the saver: the mark that run mode takes before anything else, so a
// copy started while another is still on its way to its window ends at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/SaverSwitches.h"
#include "app/win/App.h"
#include "app/win/Direct3DSeam.h"
#include "app/win/StartupRunningCopy.h"
#include "tests/win/message_boxes.h"

namespace {

int Direct3DAsked = 0;
IDirect3D9* CountedNoDirect3D(UINT) {
  ++Direct3DAsked;
  return nullptr;
}

bool MarkExists() {
  HANDLE mark = OpenMutexA(SYNCHRONIZE, FALSE, RunningCopyMarkName);
  if (mark == nullptr) return false;
  CloseHandle(mark);
  return true;
}

class SecondCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    Direct3DAsked = 0;
    saved_ = CreateDirect3D;
    CreateDirect3D = CountedNoDirect3D;
    boxes_.Start();
  }
  void TearDown() override {
    boxes_.Stop();
    CreateDirect3D = saved_;
    CommandLine = nullptr;
    SaverMode = SaverModeRun;
  }
  HRESULT Start(const char* line) {
    CommandLine = line;
    App app;
    return app.Startup(GetModuleHandleA(nullptr));
  }

 private:
  Direct3DCreateFunction saved_ = nullptr;
  BoxRecorder boxes_;
};

TEST_F(SecondCopy, MarkHeldElsewhereStopsOnlyRunMode) {
  // What a copy that has the mark but no window yet leaves for this one to see.
  HANDLE other = CreateMutexA(nullptr, FALSE, RunningCopyMarkName);
  ASSERT_NE(other, nullptr);
  const struct {
    const char* Line;
    size_t BoxesShown;  // the configure box is not the run mode's business
  } cases[] = {{"/s", 0}, {"-S", 0}, {"/c", 1}, {"/a", 0}};
  for (const auto& c : cases) {
    Boxes.clear();
    EXPECT_EQ(Start(c.Line), -1) << c.Line;
    EXPECT_EQ(Direct3DAsked, 0) << c.Line << ": went on into run mode";
    EXPECT_EQ(Boxes.size(), c.BoxesShown) << c.Line;
  }
  CloseHandle(other);
}

TEST_F(SecondCopy, RunModeKeepsTheMarkAfterItsStartup) {
  ASSERT_FALSE(MarkExists()) << "a mark left over from elsewhere";
  // Start-up fails at its first step here, and the mark stays taken all the same: it
  // lasts as long as the process, through the error box and the close.
  EXPECT_EQ(Start("/s"), ErrDirect3DUnavailable);
  EXPECT_EQ(Direct3DAsked, 1);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_TRUE(MarkExists());
  EXPECT_EQ(Start("/s"), -1);
  EXPECT_EQ(Direct3DAsked, 1) << "a second start in the same session ran";
}

}  // namespace
