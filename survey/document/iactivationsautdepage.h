#pragma once
// A page break can be switched off (mail deployments have one page). The
// page-break class is built higher up and answers through this interface.
class IActivationSautDePage
{
public:
    virtual ~IActivationSautDePage() = default;
    virtual void SetEnabled(bool Value) = 0;
};
