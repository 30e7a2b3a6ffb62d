#pragma once

// Told the allowed angle (degrees) whenever the game window's orientation changes.
class IGOrientationListener
{
public:
    virtual ~IGOrientationListener() {}
    virtual void OnOrientationChange(float angle) = 0;
};
