#pragma once
// The programs that created and last wrote a survey document, with their
// versions, recorded in the document's header.
#include "base/systemfunctions.h"
#include "base/tobjectwithstream.h"

#include <QString>

class TDV_ParamFichier : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDV_ParamFichier"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // The running program becomes the last writer, and the creator when the
    // document has none yet.
    void SetInformations();

    QString LogicielCreation;     // file name of the program
    QString LogicielDernierModif; // file name of the program
    TMarlInfoFileVersion FileVersionCreate;
    TMarlInfoFileVersion FileVersionModif;
};
