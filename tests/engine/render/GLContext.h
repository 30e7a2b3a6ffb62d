#pragma once
#include <string>
#include <vector>

// A 1024 x 768 SDL window with a current GL context for the tests of one program.
class GLContext
{
public:
    // Null with a reason when no context can be made.
    static GLContext* Get(std::string* reason);
    void Swap();
    // RGBA of window pixel (x, y), y counted from the top.
    std::vector<unsigned char> Pixel(int x, int y);
    // The whole window, rows top to bottom, RGBA.
    std::vector<unsigned char> ReadWindow();
    static const int kWidth = 1024;
    static const int kHeight = 768;

private:
    void* mWindow = nullptr;
    void* mContext = nullptr;
};
