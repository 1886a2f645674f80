// Message boxes read instead of shown: while recording, every box of the
// program goes into Boxes and is answered IDOK at once.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/win/MessageBoxSeam.h"

struct Box {
  HWND Owner;
  std::string Text, Caption;
  UINT Type;
};
inline std::vector<Box> Boxes;
inline int WINAPI RecordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  Boxes.push_back({owner, text, caption, type});
  return IDOK;
}

// Swaps the recorder in for the message-box call, and the saved call back.
class BoxRecorder {
 public:
  void Start() {
    Boxes.clear();
    saved_ = ShowMessageBox;
    ShowMessageBox = RecordBox;
  }
  void Stop() { ShowMessageBox = saved_; }

 private:
  MessageBoxFunction saved_ = nullptr;
};
