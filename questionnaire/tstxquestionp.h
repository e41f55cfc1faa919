#pragma once
#include "questionnaire/tstx.h"

// Base of the entry settings of a question, one class per kind of answer.
// Their lines are lists of ";"-ended elements and bare marks, each written
// only when it matters and read back by looking for its text anywhere in
// the line, so the order of elements does not matter on reading.
class TStxQuestionP : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxQuestionP"); }
    // Reads no line: only the kinds of answer have one.
    void Charger(TStringList& lignes) override;
    bool Assign(const TStx& source) override;

    bool Obligatoire = false;
    bool Gauje = false;
    // Page of the question, -1 for none.
    qint32 NoPage = -1;
    // Answer-modification permission, the "¤M¤" mark.
    bool ModifBase = false;

protected:
    // Removes everything up to "NoPage:" and reads the page from there; -1
    // when the line has no page or no integer page.
    void LireNoPage(QString& texte);
    // "NoPage:n;" for a question on a page, else empty.
    QString EcrireNoPage() const;
    // Appends one part of `AsText`: the first part has its own form, the
    // following ones their " - " form.
    static void AjouteDescription(QString& texte, const QString& premier, const QString& suivant);
};
