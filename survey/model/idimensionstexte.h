#pragma once
// What an open-text question offers the metadata that size a field after
// it: its width in characters and its number of lines. The open-text
// question class is built higher up and implements this interface.
#include <QtGlobal>

class IDimensionsTexte
{
public:
    virtual ~IDimensionsTexte() = default;
    virtual qint32 NbCaracteres() const = 0;
    virtual qint32 NbLignes() const = 0;
};
