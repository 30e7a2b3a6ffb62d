#pragma once

// What a button does when it is clicked.
class GButtonHendler
{
public:
    virtual ~GButtonHendler() {}
    virtual void OnClick() = 0;
};
