#pragma once

class IGWindow;

// The game window the program runs (owned by the caller), or null to run without a game.
// The game library defines it; a program without the game links a default returning null.
IGWindow* CreateGameWindow();
