// A small Windows program the end-to-end scripts run beside shoal.scr, inside the same
// Wine prefix: it finds windows by class and caption, describes them, reads and presses
// message boxes, makes parent windows for the preview, and logs the keys and clicks a
// window receives. Every answer is printed as key=value lines in UTF-8; texts are
// escaped (\n, \r, \t, \\) so one value is one line.
//
//   find <class> [<title>]                   describe a top-level window (exit 1: none)
//   wait-window <class> <title|-> <ms> [menu|fullscreen|ready]
//                                            wait until one exists (and meets the condition;
//                                            ready: full screen and answering messages)
//   wait-hidden <hwnd> <ms>                  print armed=1, wait until the window is hidden
//                                            or destroyed
//   child <parent> <class> <ms>              wait for a visible child window of parent
//   msgbox <caption> <ms>                    wait for a message box, print its text and icon
//   boxes                                    describe every message box on the desktop
//   press <caption> <ms>                     press a message box's OK button, wait until gone
//   make-parent <w> <h>                      make a top-level window, print it, run until closed
//   close <hwnd> <ms>                        close a window, wait until it is gone
//   desktop                                  print the desktop window's handle
//   menu <class>                             print the items of a window's menu
//   menu-resource <file> <id>                print a menu resource of a program file
//   keylog <ms> <count>                      show a window, print key and button messages
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Write(const std::string& text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
            &written, nullptr);
}

std::string Utf8(const wchar_t* text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::string();
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
  out.resize(static_cast<size_t>(size - 1));
  return out;
}

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Number(unsigned long long value) { return std::to_string(value); }
std::string Handle(const void* handle) {
  return Number(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
}
std::string Hex(unsigned long value) {
  char buffer[16];
  snprintf(buffer, sizeof buffer, "0x%08lx", value);
  return buffer;
}
std::string Line(const char* key, const std::string& value) {
  return std::string(key) + "=" + value + "\n";
}

HWND ParseHandle(const char* text) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoull(text, nullptr, 0)));
}

std::string WindowText(HWND window) {
  wchar_t buffer[2048] = {};
  GetWindowTextW(window, buffer, 2048);
  return Escape(Utf8(buffer));
}

std::string ClassName(HWND window) {
  wchar_t buffer[256] = {};
  GetClassNameW(window, buffer, 256);
  return Utf8(buffer);
}

// The items of a menu, one line each: depth|id or popup or sep|text.
std::string DescribeMenu(HMENU menu, int depth) {
  std::string out;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    HMENU sub = GetSubMenu(menu, i);
    std::string kind = sub ? "popup"
                       : (state & MF_SEPARATOR) ? "sep"
                                                : Number(GetMenuItemID(menu, i));
    out += Line("item", Number(static_cast<unsigned>(depth)) + "|" + kind + "|" +
                            Escape(Utf8(text)));
    if (sub) out += DescribeMenu(sub, depth + 1);
  }
  return out;
}

std::string Describe(HWND window) {
  RECT bounds = {}, client = {};
  GetWindowRect(window, &bounds);
  GetClientRect(window, &client);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  HWND parent = GetAncestor(window, GA_PARENT);
  LONG style = GetWindowLongW(window, GWL_STYLE);
  HMENU menu = (style & WS_CHILD) ? nullptr : GetMenu(window);
  char rect[96];
  snprintf(rect, sizeof rect, "%ld %ld %ld %ld", bounds.left, bounds.top, bounds.right,
           bounds.bottom);
  std::string out;
  out += Line("hwnd", Handle(window));
  out += Line("class", ClassName(window));
  out += Line("title", WindowText(window));
  out += Line("style", Hex(static_cast<unsigned long>(style)));
  out += Line("exstyle", Hex(static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE))));
  out += Line("rect", rect);
  out += Line("client", Number(static_cast<unsigned long long>(client.right - client.left)) +
                            " " + Number(static_cast<unsigned long long>(client.bottom - client.top)));
  out += Line("parent", Handle(parent));
  out += Line("toplevel", parent == GetDesktopWindow() ? "1" : "0");
  out += Line("owner", Handle(GetWindow(window, GW_OWNER)));
  out += Line("visible", IsWindowVisible(window) ? "1" : "0");
  out += Line("pid", Number(process));
  out += Line("screen", Number(static_cast<unsigned>(GetSystemMetrics(SM_CXSCREEN))) + " " +
                            Number(static_cast<unsigned>(GetSystemMetrics(SM_CYSCREEN))));
  out += Line("xwindow", Handle(GetPropA(window, "__wine_x11_whole_window")));
  out += Line("menu", menu ? "1" : "0");
  if (menu) out += Line("menu_items", std::to_string(GetMenuItemCount(menu)));
  if (menu) out += DescribeMenu(menu, 0);
  return out;
}

const char* TitleArg(const char* text) { return strcmp(text, "-") == 0 ? nullptr : text; }

// Polls a condition every 10 ms until it holds or the time is up.
template <typename Condition>
bool WaitFor(DWORD milliseconds, Condition condition) {
  ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(10);
  }
}

bool Fullscreen(HWND window) {
  RECT bounds = {};
  GetWindowRect(window, &bounds);
  return bounds.left <= 0 && bounds.top <= 0 &&
         bounds.right >= GetSystemMetrics(SM_CXSCREEN) &&
         bounds.bottom >= GetSystemMetrics(SM_CYSCREEN) && GetMenu(window) == nullptr;
}

// The window's thread runs its message loop: it answers sent messages at once, again and
// again. Start-up may take a sent message somewhere inside it, but not five in a row each
// within half a second.
bool Answers(HWND window) {
  for (int i = 0; i < 5; ++i) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 500, &result) == 0) return false;
    Sleep(20);
  }
  return true;
}

// ---- message boxes ----

const int MessageBoxTextId = 0xFFFF;
const int MessageBoxIconId = 0x0440;

// Another process's icon handle cannot be compared with ours, so the icon is recognised
// by its pixels: the screen under the icon control against each system icon drawn on the
// same background.
struct Picture {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  Picture(HDC like, int width, int height) {
    dc = CreateCompatibleDC(like);
    bitmap = CreateCompatibleBitmap(like, width, height);
    old = SelectObject(dc, bitmap);
  }
  ~Picture() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

long long PixelDistance(HDC a, HDC b, int width, int height) {
  long long sum = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      COLORREF p = GetPixel(a, x, y), q = GetPixel(b, x, y);
      sum += labs(static_cast<long>(GetRValue(p)) - GetRValue(q)) +
             labs(static_cast<long>(GetGValue(p)) - GetGValue(q)) +
             labs(static_cast<long>(GetBValue(p)) - GetBValue(q));
    }
  return sum;
}

std::string IconKind(HWND box) {
  HWND iconControl = GetDlgItem(box, MessageBoxIconId);
  if (iconControl == nullptr || !IsWindowVisible(iconControl)) return "none";
  if (SendMessageW(iconControl, STM_GETICON, 0, 0) == 0) return "none";
  RECT area = {};
  GetWindowRect(iconControl, &area);
  int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return "none";
  HDC screen = GetDC(nullptr);
  Picture shown(screen, width, height), drawn(screen, width, height);
  BitBlt(shown.dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  HBRUSH background = CreateSolidBrush(GetPixel(shown.dc, 0, 0));
  RECT whole = {0, 0, width, height};
  struct Known { LPCSTR id; const char* name; } known[] = {
      {IDI_HAND, "error"}, {IDI_EXCLAMATION, "warning"}, {IDI_ASTERISK, "information"},
      {IDI_QUESTION, "question"}};
  const char* best = "unknown";
  long long bestDistance = -1, secondDistance = -1;
  for (const Known& k : known) {
    FillRect(drawn.dc, &whole, background);
    DrawIconEx(drawn.dc, 0, 0, LoadIconA(nullptr, k.id), 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
    long long distance = PixelDistance(shown.dc, drawn.dc, width, height);
    if (bestDistance < 0 || distance < bestDistance) {
      secondDistance = bestDistance;
      bestDistance = distance;
      best = k.name;
    } else if (secondDistance < 0 || distance < secondDistance) {
      secondDistance = distance;
    }
  }
  DeleteObject(background);
  // Only a clear winner counts; a covered or unfamiliar icon reads as unknown.
  return bestDistance * 4 < secondDistance ? best : "unknown";
}

std::string DescribeBox(HWND box) {
  wchar_t text[4096] = {};
  GetDlgItemTextW(box, MessageBoxTextId, text, 4096);
  std::string out;
  out += Line("box", Handle(box));
  out += Line("caption", WindowText(box));
  out += Line("text", Escape(Utf8(text)));
  out += Line("icon", IconKind(box));
  out += Line("owner", Handle(GetWindow(box, GW_OWNER)));
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (_stricmp(ClassName(child).c_str(), "Button") == 0 && IsWindowVisible(child))
      out += Line("button", WindowText(child));
  }
  DWORD process = 0;
  GetWindowThreadProcessId(box, &process);
  out += Line("pid", Number(process));
  return out;
}

HWND FindBox(const char* caption) {
  HWND box = FindWindowA("#32770", caption);
  return box && IsWindowVisible(box) ? box : nullptr;
}

BOOL CALLBACK CollectBox(HWND window, LPARAM out) {
  if (ClassName(window) == "#32770" && IsWindowVisible(window))
    *reinterpret_cast<std::string*>(out) += DescribeBox(window);
  return TRUE;
}

// ---- the preview's parent and the key log ----

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int MakeParent(int width, int height) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = ParentProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  windowClass.lpszClassName = L"e2e parent";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"e2e parent", L"e2e parent", WS_POPUP | WS_VISIBLE, 100,
                                100, width, height, nullptr, nullptr, windowClass.hInstance,
                                nullptr);
  if (window == nullptr) return 1;
  Write(Describe(window));
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

int KeyLogRemaining = 0;
LRESULT CALLBACK KeyLogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const char* name = nullptr;
  switch (message) {
    case WM_KEYDOWN: name = "keydown"; break;
    case WM_SYSKEYDOWN: name = "syskeydown"; break;
    case WM_LBUTTONDOWN: name = "lbuttondown"; break;
    case WM_RBUTTONDOWN: name = "rbuttondown"; break;
    case WM_MBUTTONDOWN: name = "mbuttondown"; break;
    case WM_MOUSEWHEEL: name = "mousewheel"; break;
  }
  if (name) {
    bool repeat = (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && (lParam & (1 << 30));
    if (!repeat) {
      Write(Line(name, Number(static_cast<unsigned long long>(
                           message == WM_MOUSEWHEEL ? 0 : wParam))));
      if (--KeyLogRemaining <= 0) PostQuitMessage(0);
    }
    // Keep Alt and F10 from entering the menu loop, so later keys still arrive here.
    if (message == WM_SYSKEYDOWN) return 0;
  }
  if (message == WM_SYSKEYUP || message == WM_SYSCHAR) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

int KeyLog(DWORD milliseconds, int count) {
  KeyLogRemaining = count;
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = KeyLogProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = L"e2e keylog";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"e2e keylog", L"e2e keylog", WS_POPUP | WS_VISIBLE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window == nullptr) return 1;
  SetForegroundWindow(window);
  SetFocus(window);
  Write("ready=1\n");
  SetTimer(window, 1, milliseconds, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DestroyWindow(window);
  return KeyLogRemaining <= 0 ? 0 : 1;
}

int Usage() {
  fprintf(stderr, "e2e_helper: unknown or incomplete command\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  auto ms = [&](int index) { return static_cast<DWORD>(strtoul(argv[index], nullptr, 10)); };

  if (command == "find" && argc >= 3) {
    HWND window = FindWindowA(argv[2], argc >= 4 ? TitleArg(argv[3]) : nullptr);
    if (window == nullptr) return 1;
    Write(Describe(window));
    return 0;
  }
  if (command == "wait-window" && argc >= 5) {
    const std::string condition = argc >= 6 ? argv[5] : "";
    HWND window = nullptr;
    bool found = WaitFor(ms(4), [&] {
      window = FindWindowA(argv[2], TitleArg(argv[3]));
      if (window == nullptr) return false;
      if (condition == "menu") return GetMenu(window) != nullptr;
      if (condition == "fullscreen") return Fullscreen(window);
      if (condition == "ready") return Fullscreen(window) && Answers(window);
      return true;
    });
    if (window) Write(Describe(window));
    return found ? 0 : 1;
  }
  if (command == "wait-hidden" && argc >= 4) {
    HWND window = ParseHandle(argv[2]);
    if (!IsWindow(window) || !IsWindowVisible(window)) return 1;
    Write("armed=1\n");
    ULONGLONG armed = GetTickCount64();
    if (!WaitFor(ms(3), [&] { return !IsWindow(window) || !IsWindowVisible(window); })) return 1;
    Write(Line("hidden_after_ms", Number(GetTickCount64() - armed)));
    return 0;
  }
  if (command == "child" && argc >= 5) {
    HWND parent = ParseHandle(argv[2]);
    HWND window = nullptr;
    if (!WaitFor(ms(4), [&] {
          window = FindWindowExA(parent, nullptr, argv[3], nullptr);
          return window != nullptr && IsWindowVisible(window);
        }))
      return 1;
    Write(Describe(window));
    return 0;
  }
  if (command == "msgbox" && argc >= 4) {
    HWND box = nullptr;
    if (!WaitFor(ms(3), [&] { return (box = FindBox(argv[2])) != nullptr; })) return 1;
    Write(DescribeBox(box));
    return 0;
  }
  if (command == "boxes") {
    std::string out;
    EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&out));
    Write(out);
    return 0;
  }
  if (command == "press" && argc >= 4) {
    HWND box = nullptr;
    if (!WaitFor(ms(3), [&] { return (box = FindBox(argv[2])) != nullptr; })) return 1;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return WaitFor(ms(3), [&] { return !IsWindow(box); }) ? 0 : 1;
  }
  if (command == "make-parent" && argc >= 4) {
    return MakeParent(atoi(argv[2]), atoi(argv[3]));
  }
  if (command == "close" && argc >= 4) {
    HWND window = ParseHandle(argv[2]);
    if (!IsWindow(window)) return 1;
    PostMessageW(window, WM_CLOSE, 0, 0);
    return WaitFor(ms(3), [&] { return !IsWindow(window); }) ? 0 : 1;
  }
  if (command == "desktop") {
    Write(Line("hwnd", Handle(GetDesktopWindow())));
    return 0;
  }
  if (command == "menu" && argc >= 3) {
    HWND window = FindWindowA(argv[2], nullptr);
    HMENU menu = window ? GetMenu(window) : nullptr;
    // Wine 8 keeps a menu's items in its own process: elsewhere the count reads as -1.
    if (menu == nullptr || GetMenuItemCount(menu) < 0) return 1;
    Write(DescribeMenu(menu, 0));
    return 0;
  }
  if (command == "menu-resource" && argc >= 4) {
    HMODULE module = LoadLibraryExA(argv[2], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return 1;
    HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(atoi(argv[3])));
    if (menu == nullptr) return 1;
    Write(DescribeMenu(menu, 0));
    DestroyMenu(menu);
    return 0;
  }
  if (command == "keylog" && argc >= 4) {
    return KeyLog(ms(2), atoi(argv[3]));
  }
  return Usage();
}
