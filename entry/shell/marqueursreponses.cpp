/*
 * Puts answers in place of the "#" references found in texts. Two scanners share the digit, range
 * and NUL helpers: each takes the marker out of the string, so that its position becomes the
 * insertion point, works out the replacement, inserts it and resumes behind it. RemplaceReponses
 * edits the lines in place and can take closed-question labels from the document through
 * LibellesMarqueur; TraiteTexteInformation works on a copy and asks the questionnaire alone. A
 * number that names no question is replaced by an empty text.
 */
#include "entry/shell/marqueursreponses.h"

#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"

namespace {

// Numbers longer than this name no question.
constexpr qsizetype MarqueurChiffresMax = 9;

bool MarqueurEstChiffre(const QString& s, qsizetype i)
{
    // An index outside the string gives false, so callers may test the position after a final "#"
    // without checking the length.
    return i >= 0 && i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9');
}

// Removes the digits at i; their value, 0 when there are none or too many.
qint32 MarqueurRetireNombre(QString& s, qsizetype i)
{
    qsizetype fin = i;
    while (MarqueurEstChiffre(s, fin))
        ++fin;
    const QString chiffres = s.mid(i, fin - i);
    s.remove(i, fin - i);
    // Nine digits reach 999999999 at most, which fits a qint32. Longer runs are still removed from
    // the text but give 0, which both callers treat as no question.
    return chiffres.isEmpty() || chiffres.size() > MarqueurChiffresMax ? 0 : chiffres.toInt();
}

// The 1-based answer range of a numeric, time, date or computed question;
// -1 for another kind.
qint32 MarqueurTranche(TVultarQuestion* q)
{
    if (auto* x = dynamic_cast<TvultarQuanti*>(q))
        return x->LaTranche();
    if (auto* x = dynamic_cast<TvultarHeure*>(q))
        return x->LaTranche();
    if (auto* x = dynamic_cast<TvultarDate*>(q))
        return x->LaTranche();
    if (auto* x = dynamic_cast<TvultarCalcul*>(q))
        return x->LaTranche();
    return -1;
}

QString MarqueurSansNul(QString t)
{
    t.remove(QChar(0));
    return t;
}

// Labels of a closed question's answers: the document's in its active
// language when it translates and binds the question to a closed element,
// else the questionnaire's.
class LibellesMarqueur
{
public:
    LibellesMarqueur(TLDVNode* document, TvultarParam& param, TVultarQuestion* q, qint32 n) : FQuestion(q)
    {
        // FDocument stays null unless every condition here holds, and that null is what makes
        // Libelle and Traduits fall back on the questionnaire.
        if (document == nullptr || !document->Traduire())
            return;
        const int index = document->IndexOfNoVulQuestion(document->NoElementDeQuestion(param, n), nullptr);
        if (index >= 0 && InheritsFrom(document->GetObjetDV(index), QStringLiteral("TDVQuali"))) {
            FDocument = document;
            FIndex = index;
        }
    }
    bool Traduits() const { return FDocument != nullptr; }
    qint32 Nombre() const { return FQuestion->Getreponses().Count(); }
    // Label of answer c (1 to Nombre()).
    QString Libelle(qint32 c) const
    {
        if (FDocument != nullptr) {
            // The answers' elements follow the closed question's own element, so answer 3 of an
            // element at index 10 is read at index 13.
            const TObjetDV* e = FDocument->GetObjetDV(FIndex + c);
            return e != nullptr ? e->Libelle() : QString();
        }
        return FQuestion->Getreponses()[c - 1];
    }
    // Code 255 is refused even when the question has that many answers. Libelle does not check its
    // argument, so callers test the code first.
    bool CodeValide(qint32 c) const { return c > 0 && c != 255 && c <= Nombre(); }

private:
    TVultarQuestion* FQuestion;
    TLDVNode* FDocument = nullptr;
    int FIndex = -1;
};

} // namespace

void RemplaceReponses(TvultarParam* Param, TLDVNode* Document, TStringList* Lignes)
{
    if (Param == nullptr || Lignes == nullptr)
        return;
    const qint32 nb = Param->GetNBChamps();
    for (int l = 0; l < Lignes->Count(); ++l) {
        QString ligne = Lignes->Strings(l);
        qsizetype depuis = 0;
        for (;;) {
            const qsizetype p = ligne.indexOf(QLatin1Char('#'), depuis);
            if (p < 0)
                break;
            const bool tranche = p + 1 < ligne.size() && ligne[p + 1] == QLatin1Char('A');
            // The first "#" without a number behind it ends the scan of this line: it and what
            // follows stay as written.
            if (!MarqueurEstChiffre(ligne, p + (tranche ? 2 : 1)))
                break;
            // With "Age #3 ans", p is 4: the "#" goes, then the digit, leaving "Age  ans". An
            // answer "25" is inserted at 4 and the scan resumes at 6.
            ligne.remove(p, tranche ? 2 : 1);
            const qint32 n = MarqueurRetireNombre(ligne, p);
            QString t;
            TVultarQuestion* q = n >= 1 && n <= nb ? Param->GetQuestion(n) : nullptr;
            if (q != nullptr) {
                const qint32 r = tranche ? MarqueurTranche(q) : -1;
                auto* quali = dynamic_cast<TvultarQuali*>(q);
                if (tranche) {
                    const TStringList& libelles = q->Getreponses();
                    // Ranges count from 1 and the list from 0, so range 2 reads libelles[1].
                    // Outside a known range, or for a kind without ranges, the answer itself is
                    // quoted.
                    t = MarqueurSansNul(r >= 1 && r <= libelles.Count() ? libelles[r - 1] : q->GetAsString());
                } else if (quali != nullptr) {
                    const LibellesMarqueur libelles(Document, *Param, q, n);
                    const TRepQuali donnees = quali->GetAsQuali();
                    // Capped because this count bounds the indexes into Rep, which are used from
                    // 1.
                    const qint32 donnes = qMin(donnees.nb, TRepQuali::Max);
                    // The dot belongs to the marker only for a question allowing several answers;
                    // after a single-answer question it is left in the text as punctuation.
                    if (quali->NbrRep > 1 && p < ligne.size() && ligne[p] == QLatin1Char('.')) {
                        ligne.remove(p, 1);
                        if (!MarqueurEstChiffre(ligne, p)) {
                            t = MarqueurSansNul(q->GetAsString());
                        } else {
                            const qint32 k = MarqueurRetireNombre(ligne, p);
                            // "#4.2" with codes 3 and 7 given takes k = 2, then code 7, and shows
                            // label 7. A rank beyond the answers given yields 0 and so an empty
                            // text.
                            const qint32 c = k >= 1 && k <= donnes ? donnees.Rep[size_t(k)] : 0;
                            // The label is shown as written.
                            t = c > 0 && c <= libelles.Nombre() ? libelles.Libelle(c) : QString();
                        }
                    } else if (!libelles.Traduits()) {
                        t = MarqueurSansNul(q->GetAsString());
                    } else if (quali->NbrRep > 1) {
                        // Builds the translated answers as " / Rouge / Bleu /", skipping invalid
                        // codes; the closing slash is added only when at least one label was kept.
                        for (qint32 i = 1; i <= donnes; ++i)
                            if (libelles.CodeValide(donnees.Rep[size_t(i)]))
                                t += QStringLiteral(" / ") + libelles.Libelle(donnees.Rep[size_t(i)]);
                        if (!t.isEmpty())
                            t += QStringLiteral(" /");
                        t = MarqueurSansNul(t);
                    } else if (donnes >= 1 && libelles.CodeValide(donnees.Rep[1])) {
                        t = MarqueurSansNul(libelles.Libelle(donnees.Rep[1]));
                    }
                } else {
                    t = MarqueurSansNul(q->GetAsString());
                }
            }
            ligne.insert(p, t);
            // Resumed after the answer: an answer holding "#n" would otherwise
            // be replaced again, for ever when it quotes its own question.
            depuis = p + t.size();
        }
        Lignes->Put(l, ligne);
    }
    Param->TraiteAffichageFormule(*Lignes);
}

TTexteInformation TraiteTexteInformation(TvultarParam& Param, const QString& Texte, qint32 Question,
                                         bool AvecLibelles)
{
    TTexteInformation resultat;
    QString texte = Texte;
    if (texte.startsWith(QChar(0x00A4))) {
        texte.remove(0, 1);
        resultat.Persistant = true;
    }
    qsizetype depuis = 0;
    for (qsizetype p = texte.indexOf(QLatin1Char('#'), depuis); p >= 0;
         p = texte.indexOf(QLatin1Char('#'), depuis)) {
        // Unlike in RemplaceReponses, a "#" without a number is removed too, and the scan goes on
        // to the next one.
        texte.remove(p, 1);
        bool libelle = false;
        if (p < texte.size() && texte[p] == QLatin1Char('A')) {
            // The "A" is removed even when labels are not wanted; "#A2" then reads like "#2".
            texte.remove(p, 1);
            libelle = AvecLibelles;
        }
        const qint32 n = MarqueurRetireNombre(texte, p);
        QString t;
        // On question 3, "#5" fails this test and leaves nothing behind, as does a number read as
        // 0.
        if (n >= 1 && n <= Question) {
            TVultarQuestion* q = Param.GetQuestion(n);
            const qint32 r = libelle && q != nullptr ? MarqueurTranche(q) : -1;
            // r is -1 when q is null, so q is not dereferenced in that case.
            if (r >= 1 && r <= q->Getreponses().Count())
                t = q->Getreponses()[r - 1];
            else
                t = Param.LaVraiReponses(n);
        }
        t = MarqueurSansNul(t);
        texte.insert(p, t);
        depuis = p + t.size();
    }
    resultat.Texte = texte;
    return resultat;
}
