#pragma once
// One block of consecutive classic questions inside a rotation group. Its
// item record nests a sized block inside the group's sized item: the list
// writes the outer size, `SaveStream` the inner one. Make items with
// `New<T>()`.
#include "base/tobjectwithstream.h"

#include <QString>

class TRotation : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TRotation"); }

    // Int32 size, then Question_Debut, Question_Fin, Melange and Titre, each
    // read only while the inner block has bytes left.
    void LoadStream(TStream& flx) override;
    void SaveStream(TStream& flx) override;
    void Init() override;

    qint32 Question_Debut = 0; // classic question number
    qint32 Question_Fin = 0;   // classic question number
    bool Melange = false;      // shuffle the questions inside the block
    QString Titre;
};
