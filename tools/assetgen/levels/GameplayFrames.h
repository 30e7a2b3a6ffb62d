#pragma once

// Frame indices of the gameplay atlas "assets/resource_win/1024_gameplay.rxm" (atlas "gameplay"), in
// the order the gameplay generator adds them; the level scene files refer to them.
enum GenGameplayFrame
{
    kGenGameplayBar = 0,  // the wooden heads-up strip, 1024 x 100, pivot at its centre
    kGenGameplayBackdrop, // a small gradient scaled over the whole screen behind the picture
    kGenGameplayPauseUp,
    kGenGameplayPauseDown,
    kGenGameplayHintUp,
    kGenGameplayHintDown,
    kGenGameplayTimesUp,                                    // end banner "Time's up!"
    kGenGameplayLevelComplete,                              // end banner "Level complete!"
    kGenGameplaySkip,                                       // caption "Click to skip"
    kGenGameplayMarkerFirst,                                // markers of the numbers 1..40 follow in order
    kGenGameplayFlyingFirst = kGenGameplayMarkerFirst + 40, // flying numbers 1..40 follow in order
    kGenGameplayFrameCount = kGenGameplayFlyingFirst + 40,
};

const int kGenBackdropScale = 8; // the backdrop frame is 1/8 of the screen
