#pragma once
// The default value a question drawing prints pre-answered; a value
// beginning with "@" names a merge field. Question drawings live above this
// library and answer through this interface.
#include <QString>

class IValeurDefautDessin
{
public:
    virtual ~IValeurDefautDessin() = default;
    virtual QString ValeurDefautDessin() const = 0;
};
