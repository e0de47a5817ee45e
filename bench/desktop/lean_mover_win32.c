/* The least a Windows program does to move a piece: one 67 x 67 popup
 * window moved every 50 ms by a system timer at 1 ms resolution. The Wine
 * benchmark (wine_bench.py) measures it beside the game's Windows program.
 *
 *     lean_mover_win32.exe    (runs until its process is ended)
 */
#include <windows.h>

#include <mmsystem.h>

enum { kSize = 67, kStep = 6, kTimerId = 1 };

static int x, y, dx = kStep, dy = kStep;

static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        x += dx;
        y += dy;
        if (x < 0 || x + kSize > GetSystemMetrics(SM_CXSCREEN)) dx = -dx;
        if (y < 0 || y + kSize > GetSystemMetrics(SM_CYSCREEN)) dy = -dy;
        SetWindowPos(hwnd, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command, int show) {
    (void)previous;
    (void)command;
    (void)show;
    timeBeginPeriod(1);
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    windowClass.lpszClassName = L"LeanMover";
    RegisterClassW(&windowClass);
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"LeanMover", L"", WS_POPUP, 0, 0, kSize, kSize,
                                NULL, NULL, instance, NULL);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    SetTimer(hwnd, kTimerId, 50, NULL);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    timeEndPeriod(1);
    return 0;
}
