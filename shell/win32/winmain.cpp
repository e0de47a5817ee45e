// Volleon for Windows: a two-player bat-and-ball game on the whole desktop.
#include <windows.h>

#include <mmsystem.h>
#include <objbase.h>

#include "main_window.h"

// Older mingw-w64 headers lack these.
#ifndef PROCESS_POWER_THROTTLING_CURRENT_VERSION
#define PROCESS_POWER_THROTTLING_CURRENT_VERSION 1
#endif
#ifndef PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION
#define PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION 0x4
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // The shell may hand the home-page request to a COM handler.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // Timers tick at the system clock's resolution, 15.6 ms by default:
    // the 50 ms ball timer would tick only every 62.5 ms.
    timeBeginPeriod(1);
    // Windows 11 may leave that request unhonoured while every window of
    // the process is covered or minimised; this asks it to honour the
    // request all the same. Earlier systems do not know this setting, and
    // nothing depends on its result.
    PROCESS_POWER_THROTTLING_STATE throttling{};
    throttling.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
    throttling.ControlMask = PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION;
    throttling.StateMask = 0;
    SetProcessInformation(GetCurrentProcess(), ProcessPowerThrottling, &throttling, sizeof throttling);

    int status = 0;
    {
        volleon::win32::MainWindow form1(instance);
        ShowWindow(form1.handle(), showCommand);
        UpdateWindow(form1.handle());
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        status = form1.exitCode();
    }

    timeEndPeriod(1);
    CoUninitialize();
    return status;
}
