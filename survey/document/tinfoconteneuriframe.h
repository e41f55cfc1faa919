#pragma once
// The container page of a deployment inside an IFRAME: the HTML file that
// receives the survey, the element of it that holds the frame, and the
// frame's size and border.
#include "base/tobjectwithstream.h"

#include <QString>

class TInfoConteneurIFRAME : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TInfoConteneurIFRAME"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TInfoConteneurIFRAME& Source);
    // The container file exists, names its destination and is switched on.
    bool IsUsed() const;

    bool FrameBorder = false;
    bool IsWidthPercent = false;
    bool IsHeightPercent = false;
    qint32 Height = 0;
    qint32 Width = 0;
    qint32 Border = 1;
    QString SourceConteneur;
    QString NomObjetDestination;
    bool UseIFRAME = false;
};
