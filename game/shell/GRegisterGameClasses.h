#pragma once

// Registers the game's scene classes in table order after the framework's; call right after
// FWRegisterFrameworkClasses (a static library's static initialisers are not linked in).
void GRegisterGameClasses();
