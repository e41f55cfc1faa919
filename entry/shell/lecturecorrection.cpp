/*
 * Opens and closes a study for the correction dialogs and prepares the texts of their list
 * entries. Opening first closes both objects, ties the data file to the questionnaire, sets names
 * and modes, then opens the questionnaire before the data file. The text helpers keep no state of
 * their own, but reading a date changes its grouping.
 */
#include "entry/shell/lecturecorrection.h"

#include "base/textfunctions.h"
#include "platform/winpath.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

namespace lecturecorrection {

bool OuvreEtude(TvultarParam& param, TvultarSaisie& saisie, const QString& nom)
{
    FermeEtude(param, saisie);
    saisie.SetParam(&param);
    param.SetNom(ChangeFileExt(nom, QString()));
    param.SetFichierStx(true);
    param.SetChargerLesLangues(false);
    param.SetEstOuvert(true);
    param.SetGereStx(true);
    // For "etude.dat" the questionnaire is named "etude" and the data file gets "dat", mid(1)
    // dropping the dot.
    saisie.SetExtension(ExtractFileExt(nom).mid(1));
    saisie.SetReadOnly(true);
    if (!param.EstOuvert())
        return false;
    saisie.SetOuvert(true);
    return saisie.Ouvert();
}

void FermeEtude(TvultarParam& param, TvultarSaisie& saisie)
{
    saisie.SetOuvert(false);
    param.SetEstOuvert(false);
}

QString ResumeReponse(const QString& reponse)
{
    if (reponse.size() > 100)
        return reponse.left(96) + QStringLiteral(" ...");
    return reponse;
}

QString PremiereLigneTitre(TVultarQuestion& q)
{
    const TStringList& titre = q.GetTitre();
    return titre.Count() > 0 ? titre[0] : QString();
}

QString ReponseTexte(TVultarQuestion& q)
{
    if (dynamic_cast<TvultarDate*>(&q) != nullptr)
        q.regroupe = 5;
    return q.GetAsString();
}

bool EstTexteLie(TVultarQuestion* q)
{
    auto* texte = dynamic_cast<TvultarTexte*>(q);
    return texte != nullptr && texte->isLink();
}

qint32 NumeroEntree(const QString& entree)
{
    const qsizetype tiret = entree.indexOf(QLatin1Char('-'));
    const QString tete = SupprimeBlancs(tiret < 0 ? entree : entree.left(tiret));
    bool ok = false;
    // "12 - Age" gives 12; "- Age" leaves an empty head, which toInt refuses, hence -1.
    const qint32 n = tete.toInt(&ok);
    return ok ? n : -1;
}

} // namespace lecturecorrection
