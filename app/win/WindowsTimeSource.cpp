/*
 * Wraps the performance counter and timeGetTime in three plain functions and publishes them as one
 * constant table.
 */
#include "app/win/WindowsTimeSource.h"

#include <windows.h>
#include <mmsystem.h>

namespace {
bool QueryFrequency(int64_t* countsPerSecond) {
  LARGE_INTEGER frequency;
  if (!QueryPerformanceFrequency(&frequency)) return false;
  *countsPerSecond = frequency.QuadPart;
  return true;
}
int64_t QueryCounter() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}
// Wraps to zero after about 49.7 days, so only unsigned differences are meaningful.
uint32_t MilliTime() { return timeGetTime(); }
}  // namespace

const FrameTimeSource WindowsTimeSource = {QueryFrequency, QueryCounter, MilliTime};
