#pragma once
// A consistency check between two questions of a survey element: either a
// pair of comparisons (source question and destination question, each with
// its operator and value) or a formula, with the message shown when it
// fails. Make items with `New<T>()`.
#include "base/tobjectwithstream.h"
#include "platform/tvariant.h"

#include <QString>

class TInfoObjetDV;

class TControlParTypeItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TControlParTypeItem"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;

    void Assign(const TControlParTypeItem& source);
    // "Contrôle sur Q3 Egal 1 et Q5 Supérieur 10".
    QString Text() const;
    // Follows the question numbers through an insertion or a deletion of
    // questions announced by the document's refresh walk.
    void Actualise(const TInfoObjetDV& iodv);

    qint32 ObjetSrce = -1; // question number
    QString OpDest = QStringLiteral("=");
    QString OpSrce = QStringLiteral("=");
    // May name questions between "[" and "]".
    QString Message;
    TVariant ValDest = TVariant::FromInt(-1);
    TVariant ValeurAffecter = TVariant::FromInt(-1);
    TVariant ValSrce = TVariant::FromInt(-1);
    bool SansReponseSrce = false;
    qint32 ObjetDest = 0; // question number
    bool UseFormule = false;
    // Questions are written "V" or "v" followed by their number.
    QString Formule;
    bool InverseTest = true;
};
