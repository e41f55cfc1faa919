#pragma once
#include "questionnaire/tstxquestionp.h"

// Entry settings of a text answer ("T" line).
class TStxQTexte : public TStxQuestionP
{
public:
    using TStxQuestionP::TStxQuestionP;
    QString ClassName() const override { return QStringLiteral("TStxQTexte"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    // Copies neither `Formattage` nor `AffListe`.
    bool Assign(const TStx& source) override;
    QString AsText() const override;

    // Minimum number of characters.
    qint32 Mini = 0;
    bool Presence = false;
    bool Liste = false;
    bool Ajout = false;
    bool SelonQuest = false;
    bool Multiple = false;
    // Whether a list is shown; not stored, it follows from the other flags.
    bool AffListe = false;
    QString VarP;
    QString Champs;
    QString Fichier;
    QString Formattage;
};
