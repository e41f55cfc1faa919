#pragma once
// What a page rotation block offers the page breaks it encloses: they add
// themselves to its page list while the refresh walk passes them. The
// rotation block class is built later and implements this interface.
class TObjetDV;

class IPagesRotation
{
public:
    virtual ~IPagesRotation() = default;
    virtual void AjoutePageRotation(TObjetDV* SautDePage) = 0;
};
