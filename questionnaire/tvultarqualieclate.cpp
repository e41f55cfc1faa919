/*
 * Presents one code of a closed question as a yes/no value and stores nothing itself. Both ways of
 * reading a record end in PrendReponse, which copies the state from Origine, so the closed
 * question must be read first. The getters then derive text, number and code from rep.
 */
#include "questionnaire/tvultarqualieclate.h"

#include "questionnaire/tvultarquali.h"

#include <cmath>

TVultarQualiEclate::TVultarQualiEclate()
{
    TypeQuestion = TypeQ::QualiEclate;
}

void TVultarQualiEclate::LeRemplissage(quint8, const TGrosArray*)
{
    ViderStx();
    FReponses.Clear();
    FReponses.Add(QStringLiteral("OUI"));
    FTitre.Clear();
    FenAide.Clear();
    FTableau.Clear();
    FTheme.Clear();
    ChemineQ.clear();
    ChemineR.clear();
    FLesScores.Clear();
    SetTypeRep(StatutRep::SansReponse);
    LeNbDeRep = 1;
    fTailleQuestion = 0;
    Leformat.clear();
}

qint32 TVultarQualiEclate::LaSauvegarde(quint8, TGrosArray&)
{
    return 0;
}

void TVultarQualiEclate::PrendReponse()
{
    // Without a closed question the former answer and state stay as they are.
    if (!Origine)
        return;
    Repondu = Origine->Repondu;
    Fnc = Origine->Fnc;
    TypeRep = Origine->TypeRep;
    FNSP = Origine->GetNSP();
    rep = Origine->ReponduRep(Numero) ? 1 : 0;
}

void TVultarQualiEclate::Recup(qint64&, const TGrosArray&, qint32)
{
    PrendReponse();
}

void TVultarQualiEclate::LoadRecordStream(TStream&)
{
    // Nothing is stored; the closed question, read before it, has the answer.
    PrendReponse();
}

QString TVultarQualiEclate::GetAsString()
{
    return rep == 1 && FReponses.Count() > 0 ? FReponses.Strings(0) : QString();
}

bool TVultarQualiEclate::TexteVide()
{
    return rep != 1 || FReponses.Count() == 0 || FReponses.Strings(0).isEmpty();
}

qint32 TVultarQualiEclate::GetAsInteger()
{
    // The bound comes before the cast, since converting a double outside the qint32 range is
    // undefined; a value of 2.9 gives 2.
    return qint32(std::trunc(qBound(-2147483648.0, GetAsreal(), 2147483647.0)));
}

double TVultarQualiEclate::GetAsreal()
{
    return rep == 1 ? oui : non;
}

TRepQuali TVultarQualiEclate::GetAsQuali()
{
    TRepQuali q;
    if (rep == 1) {
        q.nb = 1;
        q.Rep[1] = 1;
    }
    return q;
}
