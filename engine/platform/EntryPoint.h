#pragma once

// Included by the file that defines main(): where SDL needs its own entry (Android, whose activity calls
// SDL_main in the app's shared library), this renames main to SDL_main. On desktop nothing changes.
#include <SDL_main.h>
