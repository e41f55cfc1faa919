/*
 * Keeps a two-column table of texts, each found by its code, in a questionnaire and data file
 * pair. Readers and writers share one current record: a search leaves the record it finds in
 * `FParam`, where the text is then read or changed. That is why lookups, updates and the creation
 * of the file hold `SectCrit` from start to end. An update rewrites the record found, or appends
 * one and then adds its code to the index in memory.
 */
#include "respondents/tvultarobjinterne.h"

#include "platform/winpath.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarwidetext.h"
#include "respondents/tvultarsaisie.h"

#include <QFile>

namespace {

std::unique_ptr<TVultarWideText> Colonne(const QString& titre, qint32 largeur)
{
    auto q = std::make_unique<TVultarWideText>();
    q->Init();
    q->FTitre.Add(titre);
    q->NbrRep = 1;
    q->Champ = largeur;
    return q;
}

// What a text column keeps of a value: its first `Champ` characters.
QString Tronque(TVultarQuestion* colonne, const QString& texte)
{
    // A negative width counts as 0, since `left` would return the whole text for it. With `Champ`
    // = 5, "Bonjour" gives "Bonjo".
    if (auto* t = dynamic_cast<TvultarTexte*>(colonne))
        return texte.left(qMax(t->Champ, 0));
    return texte;
}

} // namespace

TVultarObjInterne::TVultarObjInterne(TObject* aOwner) : TVultarObjInterneCustom(aOwner)
{
    Preparer();
}

QString TVultarObjInterne::GetNomFichierPIdx(const QString& FichierP)
{
    if (FichierP.isEmpty())
        return QString();
    return ChangeFileExt(FichierP, QStringLiteral(".pidx"));
}

void TVultarObjInterne::VerifierStructure()
{
    // The casts also reject a column that is missing or not text, so the other methods can use
    // both without checking.
    const bool valide = FParam->NbQuestionsAffichage() >= 2 &&
                        dynamic_cast<TvultarTexte*>(FParam->GetQuestion(FDefaultChampIndex)) &&
                        dynamic_cast<TvultarTexte*>(FParam->GetQuestion(FDefaultChampString));
    if (!valide)
        throw EObjInterne(MessageEndommage().arg(Fichier()));
}

qint32 TVultarObjInterne::Recherche(const QString& Valeur, qint32 NumChamp)
{
    return TVultarObjInterneCustom::Recherche(Valeur, NumChamp);
}

void TVultarObjInterne::ConstruireIndex()
{
    ConstruireIndexSur({FDefaultChampIndex});
}

QString TVultarObjInterne::GetTexte(const QString& Cle)
{
    std::lock_guard verrou(SectCrit);
    if (Cle.isEmpty())
        return QString();
    // The search is needed for its effect too: it loads the record whose text is read next.
    if (Recherche(Cle, FDefaultChampIndex) == -1)
        return QString();
    return FParam->GetQuestion(FDefaultChampString)->GetAsString();
}

void TVultarObjInterne::SetTexte(const QString& Cle, const QString& Texte)
{
    std::lock_guard verrou(SectCrit);
    // A text without a code could never be found again.
    if (Cle.isEmpty() || !FParam->EstOuvert())
        return;
    TVultarQuestion* index = FParam->GetQuestion(FDefaultChampIndex);
    TVultarQuestion* texte = FParam->GetQuestion(FDefaultChampString);
    // When the current record already bears the code, its number is taken without a search. Either
    // way, `texte` then holds the stored value that the comparison below needs.
    qint32 place = -1;
    if (FSaisie->Ouvert() && FSaisie->Individu() >= 1 &&
        index->GetAsString().compare(Cle, Qt::CaseInsensitive) == 0)
        place = FSaisie->Individu();
    else
        place = Recherche(Cle, FDefaultChampIndex);
    // A text changed only in letter case is a change: compared exactly.
    if (place != -1 && texte->GetAsString() == Tronque(texte, Texte))
        return;
    // Only the text is set: the code keeps the letter case it was stored with.
    if (place != -1) {
        texte->SetString(Texte);
        EcrireFiche(place);
        return;
    }
    // The record still holds the last one loaded, so it is emptied before the new values go in.
    FParam->RAZTotal();
    index->SetString(Cle);
    texte->SetString(Texte);
    // The code joins the index only once its record is written, so a failed write leaves no entry
    // without a record.
    if (EcrireFiche(-1))
        AjouterCle(-1, Cle, Texte);
}

void TVultarObjInterne::GetCopyCodesMemos(TStringList& tsl)
{
    std::lock_guard verrou(SectCrit);
    tsl.Clear();
    if (!FListIndiv.InitNext())
        return;
    while (FListIndiv.Next())
        tsl.Add(FListIndiv.ValeurActu());
}

bool TVultarObjInterne::CreerFichier()
{
    std::lock_guard verrou(SectCrit);
    std::unique_ptr<TvultarParam> temporaire;
    TvultarParam* owner = RecommencerStructure(temporaire);
    if (!owner)
        return false;
    // The label column takes the widest memo: widths of 200 and 500 give 500. Without a memo of
    // positive width, no file is made.
    qint32 largeur = 0;
    for (qint32 i = 1; i <= owner->NbQuestionsAffichage(); ++i)
        if (auto* memo = dynamic_cast<TVultarMemoText*>(owner->GetQuestion(i)))
            largeur = qMax(largeur, memo->Champ);
    if (largeur <= 0)
        return false;

    TvultarParam structure;
    structure.SetAutoCreateFichierExterne(false);
    structure.AjouteVraiChamps(Colonne(QStringLiteral("Index"), TVultarMemoText::TailleChampInterne()));
    structure.AjouteVraiChamps(Colonne(QStringLiteral("Label"), largeur));
    const quint8 version = owner->Version() > 0 ? owner->Version() : TvultarParam::VersionCourante;
    return SauverStructure(structure, version);
}
