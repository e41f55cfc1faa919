#pragma once
// An identification card: a small window that keeps chosen questions of the
// current respondent in view during entry. The entry options keep the list of
// cards; the main window builds one card window from each.
#include "base/tlistint.h"
#include "base/tobjectwithstream.h"

#include <QString>
#include <QStringList>

class TLaFicheSignaletique : public TObjectWithStream
{
public:
    TLaFicheSignaletique() = default;
    QString ClassName() const override { return QStringLiteral("TLaFicheSignaletique"); }

    // Fields are read one by one while the block has bytes left; list items
    // are appended to what the lists already hold, so a card read twice into
    // the same object shows its questions twice.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Assign(const TLaFicheSignaletique& Source);

    qint32 Position = 0;
    TListInt QuestionAffiche;
    QString Titre;
    TListInt LesQuestionDeclenchant;
    TListInt LesQuestionModifiable;
    // Label of each shown question, in the order of QuestionAffiche.
    QStringList LesTitreQuestion;
};
