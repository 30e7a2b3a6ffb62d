#pragma once

// Base of the service clients; its operations do nothing here.
class IGNetConnection
{
public:
    virtual ~IGNetConnection() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    virtual void Reserved4() {}
    virtual void Reserved5() {}
};
