/*
 * Builds, marks, paints and describes the answer grid of a date question in one of several styles.
 * Settings are read from the parent question at each call, with fixed defaults when there is none,
 * and DateStyle picks the branch. ConstruitFils creates the children in an order that
 * MarqueDefaut, Paint, DonneSCA, GetListeRep and GetLibelle rely on through fixed indices: three
 * labels, then the boxes. The calendar style is handed to its own methods and has three questions
 * as children instead. FIsFromOMR1, set at each build, switches to the variants for old layouts.
 */
#include "paper/drawings/tomr_ggroupedate.h"

#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gdate.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpb.h"
#include "platform/exception.h"

namespace {

// Boxes of each digit of a date, in child order: day tens and units, month
// tens and units, the four year digits; and the character of "yyyymmdd"
// each one reads.
const qint32 kTaillesDate[8] = {4, 10, 2, 10, 10, 10, 10, 10};
// For the date "20240315" the eight digits come out as 1, 5, 0, 3, 2, 0, 2, 4.
const qint32 kCaractereDate[8] = {6, 7, 4, 5, 0, 1, 2, 3};
// Old layouts printed a two-digit year: its tens and units rows only.
constexpr qint32 kRangeesDateOMR1 = 6;
const qint32 kCaractereDateOMR1[kRangeesDateOMR1] = {6, 7, 4, 5, 2, 3};
// The three labels come first. The 66 boxes are 4 + 10 + 2 + 10 for day and month, and 40 for the
// year.
constexpr qint32 kPremiereCaseDate = 3;
constexpr qint32 kNbCasesDate = 66;

// The boxes of the first Rangees digits.
QList<qint32> TaillesDate(qint32 Rangees)
{
    // Rangees may not exceed 8. The six rows of old layouts can use the first six sizes because
    // each year digit has ten boxes.
    return QList<qint32>(kTaillesDate, kTaillesDate + Rangees);
}

const TOMR_GDate* DateParente(const TCustomOMR* Pere)
{
    // Null without a parent or with one of another type; the getters below then fall back on fixed
    // values.
    return dynamic_cast<const TOMR_GDate*>(Pere);
}

} // namespace

QString TOMR_GGroupeDate::DateDebut() const
{
    const TOMR_GDate* d = DateParente(Pere);
    return d != nullptr ? d->DateDebut : QStringLiteral("19950101");
}

QString TOMR_GGroupeDate::DateDeFin() const
{
    const TOMR_GDate* d = DateParente(Pere);
    return d != nullptr ? d->DateDeFin : QStringLiteral("20050101");
}

QString TOMR_GGroupeDate::DateDefaut() const
{
    const TOMR_GDate* d = DateParente(Pere);
    // An empty default, like any text that is not eight characters long, marks nothing.
    return d != nullptr ? d->DateDefaut : QString();
}

TQuestDateStyle TOMR_GGroupeDate::DateStyle() const
{
    const TOMR_GDate* d = DateParente(Pere);
    return d != nullptr ? d->DateStyle() : TQuestDateStyle::qdsPeigne;
}

bool TOMR_GGroupeDate::DessinerTrait() const
{
    const TOMR_GDate* d = DateParente(Pere);
    return d != nullptr ? d->DessinerTrait() : true;
}

bool TOMR_GGroupeDate::LegendInRectAUR() const
{
    const TOMR_GDate* d = DateParente(Pere);
    return d != nullptr && d->LegendInRectAUR;
}

qint32 TOMR_GGroupeDate::NbAnnees() const
{
    // Both end years count: the fixed defaults, 1995 to 2005, give 11. An end year before the
    // first gives zero or less, which AnneesLisibles refuses.
    return DateDeFin().left(4).toInt() - DateDebut().left(4).toInt() + 1;
}

QString TOMR_GGroupeDate::NomQuestion() const
{
    const TOMR_GDate* d = DateParente(Pere);
    return d != nullptr && d->ObjSaisie() == nullptr ? NomQuestionMessage(0, d->Titre)
                                                     : NomQuestionMessage(this);
}

void TOMR_GGroupeDate::ConstruitFils()
{
    // Old layout files carry their own children for the other styles.
    FIsFromOMR1 = FParent != nullptr && FParent->LoadingFromOMR1();
    // Texts take the font when they are created, so it is refreshed before the children are built.
    if (!FIsFromOMR1)
        RafraichitPolice(DateParente(Pere));
    switch (DateStyle()) {
    case TQuestDateStyle::qdsVertical:
        if (!FIsFromOMR1) {
            ConstruitColonnes({QStringLiteral("Jour"), QStringLiteral("Mois"), QStringLiteral("Année")},
                              {2, 2, 4}, TaillesDate(8), true, 0);
            MarqueDefaut();
        }
        break;
    case TQuestDateStyle::qdsHorizontal:
        ConstruitHorizontal();
        break;
    case TQuestDateStyle::qdsHorizCompact:
        if (!FIsFromOMR1)
            ConstruitCompact();
        break;
    case TQuestDateStyle::qdsPeigne:
        // Ten cells hold "dd/mm/yyyy"; eight hold the "dd/mm/yy" of old layouts, as MarqueDefaut
        // writes them.
        AjoutePeigne(FIsFromOMR1 ? 8 : 10);
        break;
    case TQuestDateStyle::qdsCalendrier:
        ConstruitCalendrier();
        break;
    default:
        break;
    }
}

void TOMR_GGroupeDate::ConstruitHorizontal()
{
    TCustomPage* page = FParent;
    const qint32 incX = IncXPage(page);
    const qint32 l = PremiereColonnePage(page);
    const qint32 t = PremiereLignePage(page);
    // The label column is as wide as the widest label, and at least one reader column.
    qint32 c = incX;
    const bool dansLaCase = LegendInRectAUR() && !FIsFromOMR1;
    const qint32 pas = PasRangees(dansLaCase);
    TOMR_GTexte* libelles[3] = {Libelle(QStringLiteral("Jour")), Libelle(QStringLiteral("Mois")),
                                Libelle(QStringLiteral("Année"))};
    for (qint32 i = 0; i < 3; ++i) {
        TOMR_GTexte* lib = libelles[i];
        AddFils(lib);
        c = qMax(c, lib->Width());
        // Each label covers the rows of its digits: two for the day, two for the month, and four
        // for the year or two in an old layout. That is why the labels start at rows 0, 2 and 4.
        lib->SetHeight((i == 2 && !FIsFromOMR1 ? 4 : 2) * pas);
        lib->SetAlignV(FIsFromOMR1 ? TAlignV::taMiddle : TAlignV::taTop);
        lib->SetGauche(l);
        lib->SetHaut(t + (i * 2) * pas);
    }
    // Box and legend pairs follow the three labels, so the first box is child 3 and the boxes are
    // two children apart.
    AjouteRangees(TaillesDate(FIsFromOMR1 ? kRangeesDateOMR1 : 8), l + c, t, dansLaCase, pas);
    MarqueDefaut();
}

void TOMR_GGroupeDate::ConstruitCompact()
{
    TCustomPage* page = FParent;
    // Refused with the form rather than here: the layout goes on.
    if (!AnneesLisibles())
        return;
    const qint32 n = NbAnnees();
    const auto* pb = dynamic_cast<const TPageAvecPb*>(page);
    const qint32 incX = IncXPage(page);
    const qint32 x0 = pb != nullptr ? pb->MargeGauchePDG() : PremiereColonnePage(page);
    const qint32 y0 = pb != nullptr ? pb->MargeHautPDG() : PremiereLignePage(page);
    TOMR_GTexte* jour = Libelle(QStringLiteral("Jour"));
    TOMR_GTexte* mois = Libelle(QStringLiteral("Mois"));
    TOMR_GTexte* annee = Libelle(QStringLiteral("Année"));
    AddFils(jour);
    AddFils(mois);
    AddFils(annee);
    jour->SetGauche(x0);
    jour->SetHaut(y0);
    QList<TOMR_GRectAUR*> cases;
    QStringList valeurs;
    for (qint32 d = 0; d < 31; ++d) {
        cases.append(CreeCaseGrille(page, jour->Droite() + d * incX, jour->Haut()));
        valeurs.append(QString::number(d + 1));
    }
    mois->SetGauche(x0);
    // Picture boxes taller than a row would reach down over the month
    // legends.
    const qint32 pas = PasRangees(LegendInRectAUR());
    mois->SetHaut(pas > IncYPage(page) ? qMax(jour->Bas(), jour->Haut() + pas) : jour->Bas());
    for (qint32 m = 0; m < 12; ++m) {
        cases.append(CreeCaseGrille(page, mois->Droite() + m * incX, mois->Haut()));
        valeurs.append(QString::number(m + 1));
    }
    // The last box is that of month 12 at this point, so the year label has to be placed before
    // the year boxes are appended.
    annee->SetGauche(cases.last()->Gauche() + 2 * incX);
    annee->SetHaut(mois->Haut());
    const qint32 premiere = DateDebut().left(4).toInt();
    for (qint32 a = 0; a < n; ++a) {
        cases.append(CreeCaseGrille(page, annee->Droite() + a * incX, annee->Haut()));
        // Leading zeros fill four places, so the year 800 prints as "0800".
        valeurs.append(QString::number(premiere + a).rightJustified(4, QLatin1Char('0')));
    }
    // The boxes go in before the legends, in the order 31 days, 12 months, then the years.
    // DonneSCA tells them apart by these counts alone.
    for (TOMR_GRectAUR* b : std::as_const(cases))
        AddFils(b);
    for (qsizetype i = 0; i < cases.size(); ++i)
        AddFils(LegendeCase(cases.at(i), valeurs.at(i), LegendInRectAUR()));
}

void TOMR_GGroupeDate::MarqueDefaut()
{
    const QString d = DateDefaut();
    const TQuestDateStyle style = DateStyle();
    if (style == TQuestDateStyle::qdsCalendrier) {
        MarqueDefautCalendrier();
        return;
    }
    if (style == TQuestDateStyle::qdsPeigne) {
        // The comb shows the date as text: "20240315" becomes "15/03/2024", or "15/03/24" in an
        // old layout. A default of another length empties it.
        if (!FFils.isEmpty())
            MetLegendePeigne(FFils.first(), d.size() == 8 ? d.mid(6, 2) + QLatin1Char('/') + d.mid(4, 2) +
                                                                QLatin1Char('/') +
                                                                (FIsFromOMR1 ? d.mid(2, 2) : d.left(4))
                                                          : QString());
        return;
    }
    if (style != TQuestDateStyle::qdsVertical && style != TQuestDateStyle::qdsHorizontal)
        return;
    // In the row style a legend follows each box, hence the step of 2.
    const qint32 pas = style == TQuestDateStyle::qdsHorizontal ? 2 : 1;
    qint32 i = kPremiereCaseDate;
    const bool ancien = FIsFromOMR1 && style == TQuestDateStyle::qdsHorizontal;
    for (qint32 groupe = 0; groupe < (ancien ? kRangeesDateOMR1 : 8); ++groupe) {
        const qint32 car = ancien ? kCaractereDateOMR1[groupe] : kCaractereDate[groupe];
        // Each call returns the child where the next digit starts: 3, 7, 17, 19 and so on in
        // columns, 3, 11, 31, 35 in rows. The null character clears the boxes of the digit.
        i = MarqueColonne(i, pas, kTaillesDate[groupe], d.size() == 8 ? d.at(car) : QChar());
    }
}

void TOMR_GGroupeDate::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GGrilleChiffres::Paint(PPP, Cv, PlusX, PlusY);
    if ((FVisible || AfficherInvisiblePage(FParent)) && DessinerTrait() &&
        DateStyle() == TQuestDateStyle::qdsCalendrier) {
        PeintCadreCalendrier(PPP, Cv, PlusX, PlusY);
        return;
    }
    // The separators use fixed child indices, so they need the full column style: 3 labels, 66
    // boxes and 10 digits, 79 children in all.
    if (!(FVisible || AfficherInvisiblePage(FParent)) || !DessinerTrait() ||
        DateStyle() != TQuestDateStyle::qdsVertical || FFils.size() < kPremiereCaseDate + kNbCasesDate + 10)
        return;
    StyloTraitsGrille(Cv, FParent);
    const qint32 y1 = qMin(FFils.at(1)->Haut(), qMin(FFils.at(2)->Haut(), FFils.at(3)->Haut()));
    const qint32 y2 = FFils.last()->Bas();
    // The pair names tell which edge is used, not on which side the box stands. Children 8 and 18
    // are boxes of the day units and the month tens, 20 and 30 of the month units and the first
    // year digit. One line thus falls between day and month, the other between month and year.
    for (const auto& [gauche, droite] : {std::pair{18, 8}, std::pair{30, 20}})
        TraitEntre(Cv, FFils.at(droite), FFils.at(gauche), y1, y2, PPP, PlusX, PlusY);
}

QString TOMR_GGroupeDate::DonneAUR1()
{
    const bool verso = FParent != nullptr && !FParent->recto;
    switch (DateStyle()) {
    case TQuestDateStyle::qdsVertical:
        return LignesAURDateVerticale(PositionsAUR(Cases()), verso);
    case TQuestDateStyle::qdsHorizontal:
        return LignesAURDateHorizontale(PositionsAUR(Cases()), verso);
    case TQuestDateStyle::qdsHorizCompact:
        // Throws for a range of years the reader cannot code, for which ConstruitCompact left the
        // grid without boxes.
        ControleAnneesLisibles();
        return LignesAURDateCalendrier(PositionsAUR(Cases()), verso, NbAnnees());
    case TQuestDateStyle::qdsPeigne:
        return LigneAURPeigne();
    case TQuestDateStyle::qdsCalendrier:
        ControleAnneesLisibles();
        return DonneAURCalendrier();
    default:
        return QString();
    }
}

void TOMR_GGroupeDate::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                                qint32 PlusY, bool Paysage)
{
    TOMR_GGrilleChiffres::DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
    const TQuestDateStyle style = DateStyle();
    if (style == TQuestDateStyle::qdsPeigne) {
        if (!FFils.isEmpty())
            FFils.first()->DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
        return;
    }
    if (style == TQuestDateStyle::qdsCalendrier) {
        DonneSCACalendrier(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
        return;
    }
    const QList<TOMR_GRectAUR*> cases = Cases();
    if (style == TQuestDateStyle::qdsVertical || style == TQuestDateStyle::qdsHorizontal) {
        // Day and month take the first 26 boxes. In a grid of 66 the next 20 are the thousands and
        // hundreds of the year; their lines are dropped, which leaves 46.
        QStringList lignes;
        for (const TOMR_GRectAUR* b : cases)
            lignes.append(PointSCACase(*this, *b, GaucheRepere, HautRepere, PlusX, PlusY, Paysage));
        // The file keeps a two-digit year.
        lignes.remove(26, qMin<qsizetype>(20, qMax<qsizetype>(0, lignes.size() - 26)));
        tslSCA.append(lignes);
        tslSCA.append(QStringLiteral("@END"));
    } else if (style == TQuestDateStyle::qdsHorizCompact) {
        tslSCA.append(QStringLiteral("@DATE"));
        const qint32 premiere = DateDebut().left(4).toInt();
        for (qsizetype i = 0; i < cases.size(); ++i) {
            QString v, k;
            // The index alone gives the kind of box: 30 is day 31, 31 is month 1, 42 is month 12
            // and 43 is the first year.
            if (i < 31) {
                v = QString::number(i + 1);
                k = QStringLiteral("J");
            } else if (i < 43) {
                v = QString::number(i - 30);
                k = QStringLiteral("M");
            } else {
                v = QString::number(premiere + i - 43);
                k = QStringLiteral("A");
            }
            tslSCA.append(PointSCACase(*this, *cases.at(i), GaucheRepere, HautRepere, PlusX, PlusY, Paysage) +
                          QLatin1Char(';') + v + QLatin1Char(';') + k + QLatin1Char(';'));
        }
        tslSCA.append(QStringLiteral("@END"));
    }
}

void TOMR_GGroupeDate::GetListeRep(TListRepDecodeScan& ListeRep)
{
    // Counted before the base call, so that the entries added by it can be found afterwards:
    // ListeRepCalendrier rewrites the list from this index on.
    const qint32 avant = ListeRep.Count();
    TOMR_GGrilleChiffres::GetListeRep(ListeRep);
    if (DateStyle() == TQuestDateStyle::qdsCalendrier) {
        ListeRepCalendrier(ListeRep, avant);
        return;
    }
    // Needs the eight columns of boxes in one run from child 3, as the column style builds them.
    if (DateStyle() == TQuestDateStyle::qdsVertical)
        AjouteRepColonnes(ListeRep, kPremiereCaseDate, TaillesDate(8));
}

void TOMR_GGroupeDate::Traduire(const QStringList& tsl)
{
    TOMR_GGrilleChiffres::Traduire(tsl);
    const TQuestDateStyle style = DateStyle();
    if (style != TQuestDateStyle::qdsVertical && style != TQuestDateStyle::qdsHorizontal &&
        style != TQuestDateStyle::qdsHorizCompact && style != TQuestDateStyle::qdsCalendrier)
        return;
    const QString noms[3] = {QStringLiteral("Jour"), QStringLiteral("Mois"), QStringLiteral("Année")};
    for (qint32 i = 0; i < 3 && i < FFils.size(); ++i) {
        TCustomOMR* f = FFils.at(i);
        // Calendar children are questions, so the text to change is the question's title. Should
        // that be null, TraduitLibelle ignores it.
        if (style == TQuestDateStyle::qdsCalendrier)
            if (TOMR_GQuestion* q = QuestionCalendrier(i))
                f = q->Titre();
        TraduitLibelle(f, noms[i]);
    }
}

QString TOMR_GGroupeDate::GetLibelle(TCustomOMR* Demandeur) const
{
    const qint32 i = IndexOf(Demandeur);
    if (DateStyle() == TQuestDateStyle::qdsCalendrier && i >= 0 && i < 3)
        return QStringList{QStringLiteral("Jour"), QStringLiteral("Mois"), QStringLiteral("Année")}.at(i);
    if (DateStyle() != TQuestDateStyle::qdsVertical)
        return QString();
    if (i >= 0 && i < 3)
        return QStringList{QStringLiteral("Jour"), QStringLiteral("Mois"), QStringLiteral("Année")}.at(i);
    // The ten digits follow the labels and boxes: child 69 is 0 and child 78 is 9. Boxes give a
    // negative number here and so get no label.
    const qint32 chiffre = i - kPremiereCaseDate - kNbCasesDate;
    if (chiffre >= 0 && chiffre <= 9)
        return QString::number(chiffre);
    return QString();
}

void TOMR_GGroupeDate::SetDecalRub(qint32 Value)
{
    TOMR_GGrilleChiffres::SetDecalRub(Value);
    if (DateStyle() != TQuestDateStyle::qdsVertical)
        return;
    // The labels and the digits take the shift; the boxes are left out.
    for (TCustomOMR* f : std::as_const(FFils))
        if (dynamic_cast<TOMR_GTexte*>(f) != nullptr)
            f->SetDecalage(Value);
}

bool TOMR_GGroupeDate::Resize(qint32 NewWidth, qint32 NewHeight, void* Data)
{
    // The flag is true just for a comb that was really built, as AjoutePeigne may add nothing.
    return RedimGrillePeigne(*this, DateStyle() == TQuestDateStyle::qdsPeigne && FilsCount() > 0, NewWidth,
                             NewHeight, true, Data);
}

void TOMR_GGroupeDate::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                    const QStringList& LesPolicesOMR1)
{
    // The base loads first, so that the settings below apply to the children as they stand after
    // the import.
    TOMR_GGrilleChiffres::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    if (DateStyle() == TQuestDateStyle::qdsCalendrier) {
        for (qint32 i = 0; i < 3; ++i)
            if (TOMR_GQuestion* q = QuestionCalendrier(i)) {
                if (TOMR_GTexte* t = q->Titre()) {
                    TFont gras = t->Police;
                    gras.SetStyle(gras.Style() | TFontStyle::fsBold);
                    t->SetPolice(gras);
                    t->SetAlignH(TOMRAlignH::taCenter);
                }
                q->NbRepMax = 1;
            }
        return;
    }
    if (DateStyle() != TQuestDateStyle::qdsHorizontal)
        return;
    for (qsizetype i = 0; i < FFils.size(); ++i)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(FFils.at(i))) {
            // Children 0 to 2 are the labels; the texts after them are the digit legends.
            if (i < 3)
                t->SetAlignV(TAlignV::taMiddle);
            else if (!t->FWantToBeInCalculRect)
                LegendeOMR1(*t);
        }
}
