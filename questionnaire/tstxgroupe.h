#pragma once
#include "platform/tobjectlist.h"
#include "questionnaire/tstx.h"

#include <memory>

// A group of questions for rotation ("E;" line), or, when `Qd` is -1, a
// group of groups whose sub-groups follow on their own lines.
class TStxGroupe : public TStx
{
public:
    explicit TStxGroupe(qint32 numReponse = 0);
    QString ClassName() const override { return QStringLiteral("TStxGroupe"); }
    // Raises EConvertError when the first or last question is not an integer;
    // the line is then consumed. A following sub-group line that cannot be
    // read ends the sub-groups and stays in the list.
    void Charger(TStringList& lignes) override;
    // Groups belong to the questionnaire: `question` is not written.
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    // Sub-groups of a group of groups; null when there are none.
    std::unique_ptr<TObjectList<TStxGroupe>> Liste;
    // First and last question (1-based), -1 for a group of groups.
    qint32 Qd = -1;
    qint32 Qf = -1;
    bool Melange = false;
    QString Nom;

private:
    void LireEntete(const QString& ligne);
};
