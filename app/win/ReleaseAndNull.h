// Releasing a COM object the one way this program does it: test, release, null.
#pragma once

template <typename T>
void ReleaseAndNull(T*& object) {
  if (object != nullptr) {
    object->Release();
    object = nullptr;
  }
}
