/*
 * Works out how many answer columns a table of questions needs, and the titles over a chain of
 * linked tables. The count scans the document's elements between the table and the first
 * end-of-table element after it. The two chain functions follow LierAvec from table to table and
 * reuse that count for each.
 */
#include "survey/elements/colonnestableau.h"

#include "base/webtext.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/model/dvstextes.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/iquestionquali.h"

namespace {

// Presentations that take no answer columns: a list, the cursors and the
// image map.
bool PrendColonnes(const IQuestionQuali& Question)
{
    const quint8 p = Question.NumeroPresentation();
    return p != 0 && p != 7 && p != 8 && p != 9;
}

const IQuestionQuali* QuestionQuali(const TObjetDV* Element)
{
    // The class name is tested as well as the interface, so only descendants of TDVQuali count.
    return Element && InheritsFrom(Element, QStringLiteral("TDVQuali"))
               ? dynamic_cast<const IQuestionQuali*>(Element)
               : nullptr;
}

} // namespace

int GetNbColonnesTableau(const TDVDebTableau& Tableau)
{
    const IDocumentDV* document = Tableau.DocumentDV();
    if (!document)
        return 2;
    int fin = -1;
    for (int i = Tableau.AbsoluteIndex() + 1; i < document->Count() && fin < 0; ++i)
        if (InheritsFrom(document->GetObjetDV(i), QStringLiteral("TDVFinTableau")))
            fin = i;
    if (fin < 0)
        return 2;
    // A boxed question directly after the table start settles the count alone; later questions are
    // not looked at.
    if (const IQuestionQuali* premiere = QuestionQuali(document->GetObjetDV(Tableau.AbsoluteIndex() + 1));
        premiere && PrendColonnes(*premiere))
        return premiere->NbReponsesReelles();
    int n = 2;
    // With text first, then boxed questions of 3 and 5 answers, n goes from 2 to 3 to 5.
    for (int i = Tableau.AbsoluteIndex() + 1; i < fin; ++i)
        if (const IQuestionQuali* q = QuestionQuali(document->GetObjetDV(i)); q && PrendColonnes(*q))
            n = qMax(n, static_cast<int>(q->NbReponsesReelles()));
    return n;
}

int GetNbColonnesTableauxLies(const TDVDebTableau& Tableau)
{
    int n = 0;
    for (const TDVDebTableau* t = &Tableau; t; t = dynamic_cast<const TDVDebTableau*>(t->LierAvec()))
        n += GetNbColonnesTableau(*t);
    return n;
}

bool GetTitresTableauxLies(TDVDebTableau& Tableau, QList<QPair<QString, int>>& Titres)
{
    Titres.clear();
    Titres.append(
        {FormatTextePoliceHTML(*Tableau.Font, TexteVersHTML(Tableau.TitrePremierTableauLie(), true, false)),
         GetNbColonnesTableau(Tableau)});
    // Stays true only while each title so far is blank; one filled title keeps the whole list,
    // blank entries included, so columns still line up.
    bool blanc = Tableau.TitrePremierTableauLie().trimmed().isEmpty();
    for (auto* t = dynamic_cast<TDVDebTableau*>(Tableau.LierAvec()); t;
         t = dynamic_cast<TDVDebTableau*>(t->LierAvec())) {
        const QString texte = t->GetTextHTML();
        blanc = blanc && texte.trimmed().isEmpty();
        Titres.append({FormatTextePoliceHTML(*t->Font, texte), GetNbColonnesTableau(*t)});
    }
    if (blanc)
        Titres.clear();
    return true;
}
