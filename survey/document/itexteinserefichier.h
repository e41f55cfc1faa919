#pragma once
// What the document asks of an inserted text, whose class is built higher
// up: a text read from a file is translated through that file, never
// gathered with the texts to translate.
class ITexteInsereFichier
{
public:
    virtual ~ITexteInsereFichier() = default;
    virtual bool TexteDeFichier() const = 0;
};
