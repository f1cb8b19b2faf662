// The floor under the program's start for tools/bench startup: a bare 800 by 450 popup
// window of the same width and build, showing one picture and then idling in its loop.
//   bare_window [layered|plain]
// layered (the default): a layered window given its picture by one UpdateLayeredWindow;
// plain: an ordinary window that copies the picture in WM_PAINT.
#include <windows.h>

#include <cstdint>
#include <cwchar>

namespace {

const int kWidth = 800;
const int kHeight = 450;

HDC g_surface = nullptr;

// A gradient, so that a watcher counting colours sees a picture.
HBITMAP MakePicture(HDC dc) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = kWidth;
    bi.bmiHeader.biHeight = -kHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp)
        return nullptr;
    auto* px = static_cast<uint32_t*>(bits);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            px[y * kWidth + x] = 0xFF000000u | (uint32_t(x * 255 / kWidth) << 16) |
                                 (uint32_t(y * 255 / kHeight) << 8) | 0x80u;
    return bmp;
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hWnd, &ps);
        const RECT& rc = ps.rcPaint;
        ::BitBlt(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, g_surface, rc.left,
                 rc.top, SRCCOPY);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hWnd, msg, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE hInst, HINSTANCE, LPWSTR cmdLine, int) {
    const bool layered = std::wcscmp(cmdLine, L"plain") != 0;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"BareWindow";
    ::RegisterClassW(&wc);

    g_surface = ::CreateCompatibleDC(nullptr);
    HBITMAP picture = MakePicture(g_surface);
    HGDIOBJ old = ::SelectObject(g_surface, picture);

    const int x = (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    HWND hWnd = ::CreateWindowExW(layered ? WS_EX_LAYERED : 0, wc.lpszClassName, L"bare",
                                  WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, x, y,
                                  kWidth, kHeight, nullptr, nullptr, hInst, nullptr);
    ::ShowWindow(hWnd, SW_SHOWNORMAL);
    if (layered) {
        POINT src = {0, 0};
        SIZE size = {kWidth, kHeight};
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::UpdateLayeredWindow(hWnd, nullptr, nullptr, &size, g_surface, &src, 0, &bf, ULW_ALPHA);
    }
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ::SelectObject(g_surface, old);
    ::DeleteObject(picture);
    ::DeleteDC(g_surface);
    return 0;
}
