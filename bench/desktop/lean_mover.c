/* The least a program can do to move a piece across an X desktop: one
 * override-redirect 67 x 67 window, moved every 50 ms on an absolute clock
 * and flushed, with no event selected and nothing read back. The desktop
 * benchmark measures it beside the game as the floor of what a moving
 * piece costs.
 *
 *     lean_mover [SECONDS]    (runs until killed without SECONDS)
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <xcb/xcb.h>

enum { kSize = 67, kPeriodNs = 50 * 1000 * 1000, kStep = 6 };

int main(int argc, char** argv) {
    const long ticks = argc > 1 ? atol(argv[1]) * 20 : -1;
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "lean_mover: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {screen->white_pixel, 1};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kSize, kSize, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    int32_t x = 0, y = 0, dx = kStep, dy = kStep;
    struct timespec due;
    clock_gettime(CLOCK_MONOTONIC, &due);
    for (long tick = 0; ticks < 0 || tick < ticks; ++tick) {
        due.tv_nsec += kPeriodNs;
        if (due.tv_nsec >= 1000000000L) {
            due.tv_nsec -= 1000000000L;
            ++due.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, NULL);
        x += dx;
        y += dy;
        if (x < 0 || x + kSize > screen->width_in_pixels) dx = -dx;
        if (y < 0 || y + kSize > screen->height_in_pixels) dy = -dy;
        const uint32_t place[] = {(uint32_t)x, (uint32_t)y};
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
    return 0;
}
