// Frame benchmark: the saver's real scene hooks on a real device, driven for a
// fixed number of frames outside the saver's own loop, so that its frame-rate
// check cannot end the run. Prints the medians over batches of frames: frames
// per second uncapped, and CPU time per frame (the calling thread, and the
// whole process with the driver's threads).
//
//   frame_bench.exe [--window] [width height [batches frames-per-batch]]
//
// It runs full screen like the saver (--window: in a window of that size).
// For comparison it also times empty frames (clear and present only) on the
// same device: the floor that the machine's presentation sets.
//
// The program carries the saver's resources and must sit beside the eleven
// pictures, like the saver itself.
#include <windows.h>
#include <d3d9.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/Random.h"
#include "app/win/App.h"
#include "render/SceneGlobalsReset.h"
#include "scene/Fish.h"
#include "sim/SceneSetUp.h"

namespace {

constexpr unsigned BenchSeed = 20240601;

double Seconds(const FILETIME& t) {
  ULARGE_INTEGER v;
  v.LowPart = t.dwLowDateTime;
  v.HighPart = t.dwHighDateTime;
  return static_cast<double>(v.QuadPart) * 1e-7;
}

double ThreadCpu() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  return Seconds(kernel) + Seconds(user);
}

double ProcessCpu() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return Seconds(kernel) + Seconds(user);
}

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

int Fail(const char* what, HRESULT code) {
  std::fprintf(stderr, "frame_bench: %s failed (0x%08lX)\n", what, static_cast<unsigned long>(code));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool windowed = false;
  if (argc > 1 && std::strcmp(argv[1], "--window") == 0) {
    windowed = true;
    --argc;
    ++argv;
  }
  const UINT width = argc > 2 ? static_cast<UINT>(std::atoi(argv[1])) : 1024;
  const UINT height = argc > 2 ? static_cast<UINT>(std::atoi(argv[2])) : 768;
  const int batches = argc > 4 ? std::atoi(argv[3]) : 9;
  const int framesPerBatch = argc > 4 ? std::atoi(argv[4]) : 200;

  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "frame bench window";
  RegisterClassA(&wc);
  HWND window = CreateWindowA(wc.lpszClassName, "frame bench", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                              nullptr, nullptr, wc.hInstance, nullptr);
  if (window == nullptr) return Fail("CreateWindow", E_FAIL);

  App app;
  app.Direct3D = Direct3DCreate9(31);
  if (app.Direct3D == nullptr) return Fail("Direct3DCreate9", E_FAIL);
  D3DPRESENT_PARAMETERS params = {};
  params.BackBufferWidth = width;
  params.BackBufferHeight = height;
  params.BackBufferFormat = D3DFMT_X8R8G8B8;
  params.BackBufferCount = 1;
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params.hDeviceWindow = window;
  params.Windowed = windowed ? TRUE : FALSE;
  params.EnableAutoDepthStencil = TRUE;
  params.AutoDepthStencilFormat = D3DFMT_D24S8;
  params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;  // uncapped
  HRESULT hr = app.Direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                          D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &app.Device);
  if (FAILED(hr)) return Fail("CreateDevice", hr);
  app.MainWindow = app.FocusWindow = window;
  IDirect3DSurface9* backBuffer = nullptr;
  app.Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  backBuffer->GetDesc(&app.BackBufferDesc);
  backBuffer->Release();

  hr = app.CreateSceneResources();
  if (FAILED(hr)) return Fail("CreateSceneResources", hr);
  // The set-up seeds the scene's generator from the clock. Lay the school out
  // again from a fixed seed, so that every run films the same shots of the
  // same swim and runs can be compared.
  SeedRand(BenchSeed);
  std::memset(app.FishArray, 0, SchoolFishCount * sizeof(Fish));
  SetUpSceneWithoutDevice(app.FishArray);
  hr = app.ApplyDeviceStates();
  if (FAILED(hr)) return Fail("ApplyDeviceStates", hr);

  auto frame = [&](bool scene, double& update, double& draw, double& present) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    const double t0 = Now();
    if (scene) {
      app.ElapsedTime = 1.0f / 60.0f;
      app.UpdateScene();
    }
    const double t1 = Now();
    if (scene) {
      app.DrawScene();
    } else {
      app.Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
      app.Device->BeginScene();
      app.Device->EndScene();
    }
    const double t2 = Now();
    app.Device->Present(nullptr, nullptr, nullptr, nullptr);
    const double t3 = Now();
    update += t1 - t0;
    draw += t2 - t1;
    present += t3 - t2;
  };

  struct Medians {
    double fps, threadMs, processMs, updateMs, drawMs, presentMs;
  };
  auto measure = [&](bool scene) {
    std::vector<double> fps, threadMs, processMs, updateMs, drawMs, presentMs;
    for (int b = 0; b < batches; ++b) {
      double update = 0, draw = 0, present = 0;
      const double wall0 = Now(), thread0 = ThreadCpu(), process0 = ProcessCpu();
      for (int i = 0; i < framesPerBatch; ++i) frame(scene, update, draw, present);
      const double wall = Now() - wall0;
      fps.push_back(framesPerBatch / wall);
      threadMs.push_back(1e3 * (ThreadCpu() - thread0) / framesPerBatch);
      processMs.push_back(1e3 * (ProcessCpu() - process0) / framesPerBatch);
      updateMs.push_back(1e3 * update / framesPerBatch);
      drawMs.push_back(1e3 * draw / framesPerBatch);
      presentMs.push_back(1e3 * present / framesPerBatch);
    }
    return Medians{Median(fps), Median(threadMs), Median(processMs), Median(updateMs), Median(drawMs),
                   Median(presentMs)};
  };

  // Past the fade-in, so that every frame draws the whole scene.
  double u = 0, d = 0, p = 0;
  for (int i = 0; i < 240; ++i) frame(true, u, d, p);
  const Medians scene = measure(true);
  const Medians empty = measure(false);

  std::printf("frame_bench %ux%u %s, %d batches of %d frames (medians of the batches)\n", width, height,
              windowed ? "windowed" : "full screen", batches, framesPerBatch);
  std::printf("                          scene     empty frame\n");
  std::printf("  frames per second    %8.1f    %8.1f\n", scene.fps, empty.fps);
  std::printf("  cpu ms/frame, thread %8.3f    %8.3f\n", scene.threadMs, empty.threadMs);
  std::printf("  cpu ms/frame, process%8.3f    %8.3f\n", scene.processMs, empty.processMs);
  std::printf("  wall ms/frame, update%8.3f\n", scene.updateMs);
  std::printf("  wall ms/frame, draw  %8.3f    %8.3f\n", scene.drawMs, empty.drawMs);
  std::printf("  wall ms/frame, present%7.3f    %8.3f\n", scene.presentMs, empty.presentMs);

  app.ReleaseDeviceStates();
  app.DestroySceneResources();
  const ULONG left = app.Device->Release();
  app.Device = nullptr;
  app.Direct3D->Release();
  app.Direct3D = nullptr;
  app.ShutdownScene();
  DestroyWindow(window);
  if (left != 0) {
    std::fprintf(stderr, "frame_bench: %lu device references left\n", static_cast<unsigned long>(left));
    return 1;
  }
  return 0;
}
