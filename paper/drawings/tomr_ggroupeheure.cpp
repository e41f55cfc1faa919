/*
 * Builds, draws and describes to the form reader the digit boxes or the writing comb in which a
 * respondent gives a time. Settings are fetched from the parent drawing at each call, with
 * whole-day bounds when that parent is not a TOMR_GHeure, so none are kept here. The code relies
 * on the child order set at construction: in both box grids, children 0 and 1 are the hour and
 * minute labels and the boxes start at 2. Reader lines are produced only once the printed boxes
 * agree with the question's present bounds.
 */
#include "paper/drawings/tomr_ggroupeheure.h"

#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/jeuxquestionsdessin.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gheure.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/exception.h"
#include "survey/questions/tdvheure.h"

#include <numeric>

namespace {

// Gives null when there is no parent or it is another kind of drawing, so each getter below
// chooses its own fallback.
const TOMR_GHeure* HeureParente(const TCustomOMR* Pere)
{
    return dynamic_cast<const TOMR_GHeure*>(Pere);
}

} // namespace

// The fallback bounds run from 000000 to 235959, so a group without a time question still covers
// the whole day.
QString TOMR_GGroupeHeure::HeureDebut() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr ? h->HeureDebut : QStringLiteral("000000");
}

QString TOMR_GGroupeHeure::HeureFin() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr ? h->HeureFin : QStringLiteral("235959");
}

// An empty string stands for no default; MarqueDefaut accepts only six characters as a real one.
QString TOMR_GGroupeHeure::HeureDefaut() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr ? h->HeureDefaut : QString();
}

TQuestHeureStyle TOMR_GGroupeHeure::Style() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr ? h->Style() : TQuestHeureStyle::qhsVertical;
}

bool TOMR_GGroupeHeure::DessinerTrait() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr ? h->DessinerTrait() : true;
}

bool TOMR_GGroupeHeure::LegendInRectAUR() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr && h->LegendInRectAUR;
}

QList<qint32> TOMR_GGroupeHeure::NbCases() const
{
    // The reader lines count the boxes by the same rule.
    return NbCasesHeure(HeureDebut(), HeureFin());
}

void TOMR_GGroupeHeure::ConstruitFils()
{
    RafraichitPolice(HeureParente(Pere));
    switch (Style()) {
    case TQuestHeureStyle::qhsVertical:
        // Old layout files carry the vertical grid's children themselves.
        if (FParent == nullptr || !FParent->LoadingFromOMR1()) {
            ConstruitColonnes({QStringLiteral("Heure"), QStringLiteral("Minute")}, {2, 2}, NbCases(), false,
                              1);
            // Has to follow the construction, because it finds the boxes by their place in FFils.
            MarqueDefaut();
        }
        break;
    case TQuestHeureStyle::qhsHorizontal:
        ConstruitHorizontal();
        break;
    case TQuestHeureStyle::qhsPeigne:
        AjoutePeigne(5);
        break;
    default:
        break;
    }
}

void TOMR_GGroupeHeure::ConstruitHorizontal()
{
    TCustomPage* page = FParent;
    const qint32 incX = IncXPage(page);
    const qint32 l = PremiereColonnePage(page);
    const qint32 t = PremiereLignePage(page);
    const QString noms[2] = {QStringLiteral("Heure"), QStringLiteral("Minute")};
    const bool ancien = page != nullptr && page->LoadingFromOMR1();
    // The legend setting is ignored while an old layout loads. The row step depends on the result,
    // so this is settled before any height is computed.
    const bool dansLaCase = LegendInRectAUR() && !ancien;
    const qint32 pas = PasRangees(dansLaCase);
    // Labels go in before the boxes so that they hold places 0 and 1, which MarqueDefaut and
    // Traduire count on. Each spans two row steps: with a step of 40 they start at t and t + 80.
    for (qint32 i = 0; i < 2; ++i) {
        TOMR_GTexte* lib = Libelle(noms[i]);
        AddFils(lib);
        if (ancien)
            lib->SetWidth(2 * incX);
        lib->SetHeight(2 * pas);
        lib->SetAlignV(TAlignV::taMiddle);
        lib->SetGauche(l);
        lib->SetHaut(t + 2 * i * pas);
    }
    AjouteRangees(NbCases(), l + 2 * incX, t, dansLaCase, pas);
    MarqueDefaut();
}

// Shows the default time on children already built. With 083000 the comb's legend becomes 08h30,
// while the box grids receive 0, 8, 3 and 0 for their four digit groups; the seconds are not used.
void TOMR_GGroupeHeure::MarqueDefaut()
{
    const QString d = HeureDefaut();
    if (Style() == TQuestHeureStyle::qhsPeigne) {
        // Old layouts only ever wrote a legend, never cleared one.
        const bool ancien = FParent != nullptr && FParent->LoadingFromOMR1();
        if (!FFils.isEmpty() && (d.size() == 6 || !ancien))
            MetLegendePeigne(FFils.first(),
                             d.size() == 6 ? d.left(2) + QLatin1Char('h') + d.mid(2, 2) : QString());
        return;
    }
    if (Style() != TQuestHeureStyle::qhsVertical && Style() != TQuestHeureStyle::qhsHorizontal)
        return;
    // The horizontal grid takes two child places per box and the vertical one a single place, so
    // the walk advances by the matching step.
    const qint32 pas = Style() == TQuestHeureStyle::qhsHorizontal ? 2 : 1;
    const QList<qint32> tailles = NbCases();
    // Each call returns the place where the next group starts. Without a six-character default, a
    // null character is passed instead of a digit.
    qint32 i = 2;
    for (qsizetype groupe = 0; groupe < tailles.size(); ++groupe)
        i = MarqueColonne(i, pas, tailles.at(groupe), d.size() == 6 ? d.at(groupe) : QChar());
}

void TOMR_GGroupeHeure::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GGrilleChiffres::Paint(PPP, Cv, PlusX, PlusY);
    const QList<qint32> tailles = NbCases();
    // Skips the two labels and both hour columns to reach the first minute box: with 3 tens and 10
    // units, e is 15. The size test below guards the later reads of e and e + 1.
    const qint32 e = 2 + tailles.at(0) + tailles.at(1);
    if (!(FVisible || AfficherInvisiblePage(FParent)) || !DessinerTrait() ||
        Style() != TQuestHeureStyle::qhsVertical || e + 1 >= FFils.size())
        return;
    StyloTraitsGrille(Cv, FParent);
    const qint32 y1 = qMin(FFils.at(1)->Haut(), FFils.at(2)->Haut());
    const TCustomOMR* bas = FilsAvecBasMax(nullptr);
    const qint32 y2 = bas != nullptr ? bas->Bas() : Bas();
    // When children e and e + 1 share a left edge they stand in one column, so the line is set
    // against the last hour box, e - 1, instead.
    const qint32 ref = FFils.at(e)->Gauche() == FFils.at(e + 1)->Gauche() ? e - 1 : e;
    TraitEntre(Cv, FFils.at(ref), FFils.at(e + 1), y1, y2, PPP, PlusX, PlusY);
}

// Compares three totals: the boxes printed, those the survey question's present bounds call for,
// and those the drawing's own bounds call for. The result is empty when they agree, and also when
// there is no time question, no box or no box grid to check.
QString TOMR_GGroupeHeure::RefusBornes() const
{
    const auto* heure = dynamic_cast<const TDVHeure*>(Pere != nullptr ? Pere->ObjSaisie() : nullptr);
    const qint32 imprimees = qint32(Cases().size());
    if (heure == nullptr || imprimees == 0 ||
        (Style() != TQuestHeureStyle::qhsVertical && Style() != TQuestHeureStyle::qhsHorizontal))
        return QString();
    const auto somme = [](const QList<qint32>& l) {
        return std::accumulate(l.cbegin(), l.cend(), qint32(0));
    };
    const qint32 attendues =
        somme(NbCasesHeure(HeureHHNNSS(heure->HeureDeb()), HeureHHNNSS(heure->HeureFin())));
    if (attendues == imprimees && somme(NbCases()) == imprimees)
        return QString();
    return QStringLiteral("La question %1 a changé depuis sa mise en page : ses heures ne s'écrivent plus "
                          "dans les %2 cases que sa mise en page imprime. Refaites la mise en page.")
        .arg(NomQuestionMessage(this))
        .arg(imprimees);
}

QString TOMR_GGroupeHeure::DonneAUR1()
{
    // Comes before any line is built, so a mismatch stops the output with an exception instead of
    // giving lines for other boxes than those printed.
    if (const QString refus = RefusBornes(); !refus.isEmpty())
        throw Exception(refus);
    const bool verso = FParent != nullptr && !FParent->recto;
    switch (Style()) {
    case TQuestHeureStyle::qhsVertical:
        return LignesAURHeureVerticale(PositionsAUR(Cases()), HeureDebut(), HeureFin(), verso);
    case TQuestHeureStyle::qhsHorizontal:
        return LignesAURHeureHorizontale(PositionsAUR(Cases()), HeureDebut(), HeureFin(), verso);
    case TQuestHeureStyle::qhsPeigne:
        return LigneAURPeigne();
    default:
        return QString();
    }
}

void TOMR_GGroupeHeure::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                                 qint32 PlusY, bool Paysage)
{
    TOMR_GGrilleChiffres::DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
    // For a comb only the first child is asked, and the box list with its closing @END is left
    // out.
    if (Style() == TQuestHeureStyle::qhsPeigne) {
        if (!FFils.isEmpty())
            FFils.first()->DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
        return;
    }
    if (Style() != TQuestHeureStyle::qhsVertical && Style() != TQuestHeureStyle::qhsHorizontal)
        return;
    for (const TOMR_GRectAUR* b : Cases())
        tslSCA.append(PointSCACase(*this, *b, GaucheRepere, HautRepere, PlusX, PlusY, Paysage));
    tslSCA.append(QStringLiteral("@END"));
}

void TOMR_GGroupeHeure::GetListeRep(TListRepDecodeScan& ListeRep)
{
    TOMR_GGrilleChiffres::GetListeRep(ListeRep);
    // Only the vertical grid adds its columns here, starting at child 2, just after the labels.
    if (Style() == TQuestHeureStyle::qhsVertical)
        AjouteRepColonnes(ListeRep, 2, NbCases());
}

void TOMR_GGroupeHeure::Traduire(const QStringList& tsl)
{
    TOMR_GGrilleChiffres::Traduire(tsl);
    if (Style() != TQuestHeureStyle::qhsVertical && Style() != TQuestHeureStyle::qhsHorizontal)
        return;
    const QString noms[2] = {QStringLiteral("Heure"), QStringLiteral("Minute")};
    for (qint32 i = 0; i < 2 && i < FFils.size(); ++i)
        TraduitLibelle(FFils.at(i), noms[i]);
}

void TOMR_GGroupeHeure::SetDecalRub(qint32 Value)
{
    TOMR_GGrilleChiffres::SetDecalRub(Value);
    // Child 0 is not touched by this loop, and among the others only the texts take the shift, not
    // the boxes.
    for (qsizetype i = 1; i < FFils.size(); ++i)
        if (dynamic_cast<TOMR_GTexte*>(FFils.at(i)) != nullptr)
            FFils.at(i)->SetDecalage(Value);
}

bool TOMR_GGroupeHeure::Resize(qint32 NewWidth, qint32 NewHeight, void* Data)
{
    // The comb handling is requested only if there is a child to resize.
    return RedimGrillePeigne(*this, Style() == TQuestHeureStyle::qhsPeigne && FilsCount() > 0, NewWidth,
                             NewHeight, true, Data);
}

void TOMR_GGroupeHeure::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                     const QStringList& LesPolicesOMR1)
{
    TOMR_GGrilleChiffres::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    if (Style() != TQuestHeureStyle::qhsHorizontal)
        return;
    // The first two texts are the labels and later ones are box legends. Both are adjusted after
    // the base load, so their settings stand whatever it did.
    for (qsizetype i = 0; i < FFils.size(); ++i)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(FFils.at(i))) {
            if (i < 2)
                t->SetAlignV(TAlignV::taMiddle);
            else
                LegendeOMR1(*t);
        }
}
