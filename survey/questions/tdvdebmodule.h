#pragma once
// The start of a module: a run of elements, up to the next module end, that
// can be saved to a document file of its own and later put back in place of
// the run.
#include "survey/model/tobjetdv.h"

class TDVDebModule : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVDebModule, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    // The elements that follow lie in this module.
    void Actualise(TInfoObjetDV& IODV) override;
    void setFieldInfo() override;

    // Writes the module to a document file of its own: a copy of this start
    // and of the elements after it, up to and including the next module end
    // or start (the document's closing element never), then an empty closing
    // question. Nothing without a file name or an owner document.
    void SaveModuleToFile(const QString& aFilename);
    // Puts the module held by the file in place of the elements between this
    // start and the next module end: they go, this start takes the label of
    // the file's module start, and the file's module elements come in before
    // the end, in their order. False, with the document unchanged, when the
    // file is missing or unreadable, holds no module start, or no module end
    // follows this start.
    bool ReplaceModuleFromFile(const QString& aFilename);
};
