// The Win32 platform layer: the window through the Windows user interface, its OpenGL context
// through GDI and WGL, key messages, the cursor and the performance counter.
#include "host/Host.h"
#include "host/Platform.h"
#include "host/Still.h"

#include <windows.h>

#include <GL/gl.h>

#include <cstdio>

namespace Host {

namespace {

HWND WindowHandle = nullptr;
HDC DeviceContext = nullptr;
HGLRC RenderContext = nullptr;

// The one message record, reused for every frame.
MSG Message = {};

char ErrorText[128] = "";

// Records which step failed and the system's error code; always false.
bool Fail(const char* step) {
    std::snprintf(ErrorText, sizeof ErrorText, "%s failed (error %lu)", step, GetLastError());
    return false;
}

// Keeps the key table and answers the destruction of the window with a quit request.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM first, LPARAM second) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        SetKeyDown(static_cast<int64_t>(first), true);
        return 0;
    case WM_KEYUP:
        SetKeyDown(static_cast<int64_t>(first), false);
        return 0;
    default:
        return DefWindowProcA(window, message, first, second);
    }
}

// The window class: its own device context for the window's whole life, the arrow cursor, and
// no background brush, so that every pixel comes from OpenGL.
bool RegisterWindowClass(const char* name) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    return RegisterClassExA(&windowClass) != 0;
}

// Chooses and sets a double-buffered RGBA format on DeviceContext.
bool SetupPixelFormat(BYTE colourBits, BYTE depthBits, BYTE stencilBits) {
    PIXELFORMATDESCRIPTOR request = {};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = colourBits;
    request.cDepthBits = depthBits;
    request.cStencilBits = stencilBits;
    request.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(DeviceContext, &request);
    return format != 0 && SetPixelFormat(DeviceContext, format, &request) != FALSE;
}

} // namespace

bool InitWindow(int32_t width, int32_t height, const char* title) {
    if (!RegisterWindowClass("OpenGL")) {
        return Fail("RegisterClassExA");
    }
    // Created as a hidden popup; it gets its caption only once the context is bound.
    WindowHandle = CreateWindowExA(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, "OpenGL", title, WS_POPUP, 0,
                                   0, width, height, nullptr, nullptr, nullptr, nullptr);
    if (WindowHandle == nullptr) {
        return Fail("CreateWindowExA");
    }
    DeviceContext = GetDC(WindowHandle);
    if (DeviceContext == nullptr) {
        return Fail("GetDC");
    }
    // The spatial programs need a depth buffer. Windows offers only formats with one to a
    // request without the depth-don't-care flag, whatever its depth bits; Wine takes the 0
    // literally. Asking for 24 bits gives the depth buffer on both.
    if (!SetupPixelFormat(32, 24, 0)) {
        return Fail("SetupPixelFormat");
    }
    RenderContext = wglCreateContext(DeviceContext);
    if (RenderContext == nullptr) {
        return Fail("wglCreateContext");
    }
    if (wglMakeCurrent(DeviceContext, RenderContext) == FALSE) {
        return Fail("wglMakeCurrent");
    }
    SetForegroundWindow(WindowHandle);
    ShowWindow(WindowHandle, SW_SHOW);
    SetFocus(WindowHandle);
    UpdateWindow(WindowHandle);
    // A plain captioned window: no system menu, so no close box, and no sizing border.
    SetWindowLongA(WindowHandle, GWL_STYLE, WS_VISIBLE | WS_CAPTION);
    // The new frame takes effect; the outer rectangle, frame included, is width by height.
    SetWindowPos(WindowHandle, HWND_TOP, 0, 0, width, height, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    glViewport(0, 0, width, height);
    return true;
}

const char* WindowError() {
    return ErrorText;
}

bool PumpMessage() {
    if (PeekMessageA(&Message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (Message.message == WM_QUIT) {
            return false;
        }
        TranslateMessage(&Message);
        DispatchMessageA(&Message);
    }
    return true;
}

void UpdateMousePos() {
    RECT outer = {};
    GetWindowRect(WindowHandle, &outer);
    POINT cursor = {};
    GetCursorPos(&cursor);
    MousePos = {cursor.x - outer.left, cursor.y - outer.top};
}

void SwapWindowBuffers() {
    SwapBuffers(DeviceContext);
}

int32_t ElapsedMs() {
    if constexpr (Still::Enabled) {
        return Still::ClockMs;
    }
    LARGE_INTEGER frequency = {};
    QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    return CounterToMs(static_cast<uint64_t>(counter.QuadPart),
                       static_cast<uint64_t>(frequency.QuadPart));
}

} // namespace Host
