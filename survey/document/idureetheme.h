#pragma once
// The duration a theme gives its questions. The theme class is built higher
// up and answers through this interface.
#include <QtGlobal>

class IDureeTheme
{
public:
    virtual ~IDureeTheme() = default;
    virtual qint32 Duree() const = 0;
};
