#pragma once
// What the document's attached-file collection reads of elements built
// higher up: the picture of an image, a section start or a table start, and
// the outside HTML page of a summary or a results element. Each class
// implements the view that fits it.
#include <QString>

class IFichierImageElement
{
public:
    virtual ~IFichierImageElement() = default;
    // The stored picture name; empty when none.
    virtual QString FichierImageElement() const = 0;
};

class IPageHTMLExterne
{
public:
    virtual ~IPageHTMLExterne() = default;
    // The outside page the element shows; empty when none.
    virtual QString PageHTMLExt() const = 0;
};
