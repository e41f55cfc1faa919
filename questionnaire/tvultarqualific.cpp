/*
 * Presents the answers held by a fictive variable through the interface of a closed question. The
 * constructor copies the labels and counts once, while the codes are looked up through Courant at
 * each call and so follow encours without a reload. The state flags differ: PrendStatut sets them
 * when a record is read, so a move of encours alone does not renew them.
 */
#include "questionnaire/tvultarqualific.h"

#include "base/tlistint.h"
#include "questionnaire/tvultarfictif.h"

TvultarQualiFic::TvultarQualiFic(TvultarFictif* r) : Rrep(r)
{
    FIsVultarFictif = true;
    if (!r)
        return;
    FTitre.Clear();
    FTitre.Add(r->Titre);
    FReponses.Assign(r->Reponse);
    // NbrRep is a byte here, so the count is bounded first: 300 becomes 255, where a plain cast
    // would give 44.
    NbrRep = quint8(qBound(0, r->NbrRep, 255));
    LeNbDeRep = FReponses.Count();
}

const TuneRepQuali* TvultarQualiFic::Courant() const
{
    if (!Rrep || Rrep->encours < 0 || Rrep->encours >= Rrep->Valeur.Count())
        return nullptr;
    return Rrep->Valeur.Items(Rrep->encours);
}

QString TvultarQualiFic::GetAsString()
{
    const TuneRepQuali* r = Courant();
    if (!r || r->Nb <= 0)
        return QString();
    const QStringList libelles = Libelles();
    const int nb = qMin(r->Nb, TuneRepQuali::kMaxCodes);
    QStringList donnes;
    for (int k = 0; k < nb; ++k) {
        const qint32 c = r->rep[size_t(k)];
        // Codes start at 1 and labels at 0, so code 3 takes labels.at(2); a code without a label
        // is dropped.
        if (c >= 1 && c <= libelles.size())
            donnes << libelles.at(c - 1);
    }
    if (nb == 1)
        return donnes.value(0);
    return JoindreLibelles(donnes, regroupe);
}

bool TvultarQualiFic::TexteVide()
{
    const TuneRepQuali* r = Courant();
    return !r || r->Nb <= 0 || TVultarQuestion::TexteVide();
}

void TvultarQualiFic::GetListeReponse(TListInt& listeRep)
{
    listeRep.Clear();
    if (const TuneRepQuali* r = Courant())
        for (int k = 0; k < qMin(r->Nb, TuneRepQuali::kMaxCodes); ++k)
            listeRep.Add(r->rep[size_t(k)]);
}

qint32 TvultarQualiFic::NbCodesDonnes() const
{
    const TuneRepQuali* r = Courant();
    return r ? qBound(0, r->Nb, TuneRepQuali::kMaxCodes) : 0;
}

// k counts from 0 and must stay below NbCodesDonnes.
qint32 TvultarQualiFic::CodeDonneA(qint32 k) const
{
    const TuneRepQuali* r = Courant();
    return r ? r->rep[size_t(k)] : 0;
}

qint32 TvultarQualiFic::GetAsInteger()
{
    const TuneRepQuali* r = Courant();
    return r && r->Nb >= 1 ? r->rep[0] : 0;
}

double TvultarQualiFic::GetAsreal()
{
    return GetAsInteger();
}

TRepQuali TvultarQualiFic::GetAsQuali()
{
    TRepQuali q;
    const TuneRepQuali* r = Courant();
    if (Erreur() || !r)
        return q;
    q.nb = qBound(0, r->Nb, TuneRepQuali::kMaxCodes);
    // TRepQuali holds its codes from index 1, the fictive's record from index 0.
    for (int k = 1; k <= q.nb; ++k)
        q.Rep[size_t(k)] = r->rep[size_t(k - 1)];
    return q;
}

void TvultarQualiFic::PrendStatut()
{
    TypeRep = Rrep ? quint8(Rrep->NbrRep & 0xFF) : 0;
    Repondu = TypeRep != 0;
    Fnc = false;
    FNSP = false;
}

void TvultarQualiFic::LoadRecordStream(TStream&)
{
    PrendStatut();
}

void TvultarQualiFic::SaveRecordStream(TStream&) {}

void TvultarQualiFic::Recup(qint64& pos, const TGrosArray&, qint32)
{
    PrendStatut();
    // Nothing is read, but the closed question's writer filled a cell of
    // this width: the questions after it start past it.
    pos += GetTailleQuestion();
}
