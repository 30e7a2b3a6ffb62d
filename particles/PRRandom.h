#pragma once

// r in [0, 1]: the engine generator's value divided by 32767.
float PRRandomFraction();
// lo + r x (hi - lo) with a fresh r.
float PRRandomBetween(float lo, float hi);
