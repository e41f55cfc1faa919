#pragma once
// The study of the two-station test, shared by its writer and its reader:
// a key, a version number and four long notes, all made from the
// respondent's number and the version, so that a record read torn (part of
// one version, part of another) is told from a whole one.
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"

namespace ecrivain {

constexpr int kNotes = 4;

inline void Construit(TvultarParam& p, quint8 version, const QString& chemin)
{
    p.SetVersion(version);
    p.SetNom(chemin);
    auto cle = New<TvultarTexte>();
    cle->NbrRep = 1;
    cle->Champ = 12;
    cle->FTitre.Add(QStringLiteral("Cle"));
    p.AjouteVraiChamps(std::move(cle));
    auto numero = New<TvultarQuanti>();
    numero->Min = 0;
    numero->max = 99999999;
    numero->NbrCar = 8;
    numero->MajFormat();
    numero->FTitre.Add(QStringLiteral("Version"));
    p.AjouteVraiChamps(std::move(numero));
    for (int i = 1; i <= kNotes; ++i) {
        auto note = New<TvultarTexte>();
        note->NbrRep = 1;
        note->Champ = version >= 23 ? 1500 : 250;
        note->FTitre.Add(QStringLiteral("Note%1").arg(i));
        p.AjouteVraiChamps(std::move(note));
    }
    p.CreerBuffer();
}

// Note i of respondent n in `version`: up to 250 characters, what a text
// answer holds at most in either layout.
inline QString Note(int n, int version, int i, int largeur)
{
    QString s = QStringLiteral("%1.%2.%3 ").arg(n).arg(version).arg(i).repeated(1 + (version * 7 + i) % 40);
    s.truncate(qMin(largeur, 250));
    return s;
}

inline void Repond(TvultarParam& p, int n, int version)
{
    p.RAZTotal();
    QString s = QStringLiteral("cle%1").arg(n);
    p.GetQuestion(1)->MetReponse(s);
    s = QString::number(version);
    p.GetQuestion(2)->MetReponse(s);
    for (int i = 1; i <= kNotes; ++i) {
        s = Note(n, version, i, static_cast<TvultarTexte*>(p.GetQuestion(2 + i))->Champ);
        p.GetQuestion(2 + i)->MetReponse(s);
    }
}

} // namespace ecrivain
