#pragma once
// What a holder of style properties tells about the pages being generated:
// survey elements answer from their document's usage mode, the document
// options from their own.
class IModeUtilisation
{
public:
    virtual ~IModeUtilisation() = default;
    // The pages are generated for the web preview.
    virtual bool IsModApercuHTML() const = 0;

protected:
    IModeUtilisation() = default;
    IModeUtilisation(const IModeUtilisation&) = default;
    IModeUtilisation& operator=(const IModeUtilisation&) = default;
};
