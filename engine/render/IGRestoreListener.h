#pragma once

class IGTexture;

// Rebuilds the contents of a texture created empty, after a GL loss.
class IGRestoreListener
{
public:
    virtual ~IGRestoreListener() {}
    virtual void OnRestore(IGTexture* texture) = 0;
};
