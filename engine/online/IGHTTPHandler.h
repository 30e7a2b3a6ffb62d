#pragma once

// The receiver of one HTTP request. On completion it reads the reply from its own
// connection (IGHTTP::GetData with IGHTTP::GetDataSize); the argument is unused.
class IGHTTPHandler
{
public:
    virtual void OnError(int code) = 0;
    virtual void OnComplete(int unused) = 0;

protected:
    virtual ~IGHTTPHandler() {}
};
