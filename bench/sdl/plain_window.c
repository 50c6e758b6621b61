/* The peer of the program's start to a drawn window: a plain SDL2 program that opens one window
 * of the main window's size with the frame it draws without a window manager, draws it once (a
 * grey face with a white line 8 pixels above the bottom, the pixel bench/sdl/window_race.py
 * watches) and waits until it is closed. It starts SDL
 * the way the window module does (X11, no GPU acceleration, the window surface).
 * Usage: vog-plain-window [WIDTH HEIGHT] */
#include <SDL.h>
#include <stdlib.h>

enum { kDefaultWidth = 314, kDefaultHeight = 222, kLineFromBottom = 8 };

int main(int argc, char** argv) {
    const int width = argc > 2 ? atoi(argv[1]) : kDefaultWidth;
    const int height = argc > 2 ? atoi(argv[2]) : kDefaultHeight;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Plain SDL2", 50, 50, width, height, 0);
    if (!window) return 1;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return 1;
    SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0xC0, 0xC0, 0xC0));
    const SDL_Rect line = {0, surface->h - kLineFromBottom, surface->w, 1};
    SDL_FillRect(surface, &line, SDL_MapRGB(surface->format, 0xFF, 0xFF, 0xFF));
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(window);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
