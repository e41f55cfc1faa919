// The calendar style of the date grid: a closed question each for the days,
// the months and the years of the range.
#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gdate.h"
#include "paper/drawings/tomr_ggroupedate.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/exception.h"

#include <cmath>

bool TOMR_GGroupeDate::AnneesLisibles() const
{
    const qint32 n = NbAnnees();
    // One code character is needed for each year. A range of zero or fewer years, as when the end
    // year comes before the first, is refused too.
    return n >= 1 && n <= kAlphabetCodesReponses.size();
}

void TOMR_GGroupeDate::ControleAnneesLisibles() const
{
    if (!AnneesLisibles())
        throw Exception(
            QStringLiteral("La question %1 : une plage de %2 année(s) ne peut pas être lue (de 1 à %3).")
                .arg(NomQuestion())
                .arg(NbAnnees())
                .arg(kAlphabetCodesReponses.size()));
}

qint32 TOMR_GGroupeDate::HauteurLibelleCalendrier() const
{
    const qint32 incY = IncYPage(FParent);
    const qint32 texte = HauteurTexteSurPage(this, QStringLiteral("Année"), FPolice);
    // Rounded to whole rows, then raised if that cuts the text: with rows of 400, a height of 500
    // gives 1.25 rows, so first 400 and finally 800.
    qint32 h = incY * ArrondiPair(double(texte) / incY);
    if (h < texte)
        h += incY;
    return h;
}

qint32 TOMR_GGroupeDate::NbColonnesJours() const
{
    // Counts the rows that stand beside the days. With a one-row label and 11 years this is 1 + 5
    // + 7 = 13, so 31 days fill 2 columns and the 5 left over need a third. The result stops at 4.
    // ConstruitCalendrier checks the range first, so at least one year is counted.
    const qint32 lignes = HauteurLibelleCalendrier() / IncYPage(FParent) + NbAnnees() / 2 + 7;
    if (lignes > 31)
        return 1;
    return qMin(4, 31 / lignes + (31 % lignes != 0 ? 1 : 0));
}

qint32 TOMR_GGroupeDate::NbJoursParColonne() const
{
    // Twelve months in two columns take 6 rows, and the years, two to a row, are rounded up: a
    // one-row label and 11 years give 1 + 6 + 6 = 13.
    return HauteurLibelleCalendrier() / IncYPage(FParent) + (NbAnnees() + 1) / 2 + 6;
}

TOMR_GQuestion* TOMR_GGroupeDate::QuestionCalendrier(qint32 i) const
{
    // Null for an index out of range or a child that is no question. A grid left unbuilt also
    // answers null, so callers have to test for it.
    return i >= 0 && i < FFils.size() ? dynamic_cast<TOMR_GQuestion*>(FFils.at(i)) : nullptr;
}

void TOMR_GGroupeDate::ConstruitCalendrier()
{
    // Refused with the form rather than here: the layout goes on.
    if (!AnneesLisibles())
        return;
    TCustomPage* page = FParent;
    const QString nom = FPolice.Name(), taille = QString::number(FPolice.Size()),
                  style = QString::number(FPolice.Style().toInt()),
                  couleur = QString::number(qint32(FPolice.Color()));
    auto question = [&](const QString& Titre, const QStringList& Reponses, qint32 NbCol,
                        bool SensGaucheDroite) {
        // The list is positional, so the order and number of its strings matter: the answer count
        // stands before the answers, and a run of one string per answer comes near the end.
        QStringList c{QStringLiteral("0"), Titre, QString::number(Reponses.size())};
        c << Reponses << QString::number(NbCol) << QStringLiteral("1") << QStringLiteral("2")
          << QStringLiteral("0") << nom << taille << style << couleur << nom << taille << QStringLiteral("0")
          << couleur << nom << taille << style << couleur << QStringLiteral("1") << QStringLiteral("0") << nom
          << taille << style << couleur << QString();
        for (qsizetype k = 0; k < Reponses.size(); ++k)
            c << QStringLiteral("0");
        c << (SensGaucheDroite ? QStringLiteral("1") : QStringLiteral("0"));
        TOMR_GQuestion* q = CreeOMR<TOMR_GQuestion>(page, c).release();
        // The order of adding makes day, month and year the children 0, 1 and 2, which
        // QuestionCalendrier and its callers count on.
        AddFils(q);
        // The title bold, centred over the question.
        if (TOMR_GTexte* t = q->Titre()) {
            TFont gras = t->Police;
            gras.SetStyle(gras.Style() | TFontStyle::fsBold);
            t->SetPolice(gras);
            t->SetAlignH(TOMRAlignH::taCenter);
            // Centring works within the text's own width, so the title is widened to that of the
            // question, and never narrowed.
            t->SetWidth(qMax(t->Width(), q->Width()));
        }
        return q;
    };
    QStringList jours, mois, annees;
    for (qint32 j = 1; j <= 31; ++j)
        jours << QString::number(j);
    for (qint32 m = 1; m <= 12; ++m)
        mois << QString::number(m);
    const qint32 premiere = DateDebut().left(4).toInt();
    for (qint32 a = 0; a < NbAnnees(); ++a)
        // Old layouts labelled the years by their last two digits.
        annees
            << QString::number(premiere + a).rightJustified(4, QLatin1Char('0')).right(FIsFromOMR1 ? 2 : 4);
    TOMR_GQuestion* qj = question(QStringLiteral("Jour"), jours, NbColonnesJours(), false);
    TOMR_GQuestion* qm = question(QStringLiteral("Mois"), mois, 2, false);
    TOMR_GQuestion* qa = question(QStringLiteral("Année"), annees, 2, true);
    // Each place depends on the one before: the months start at the right edge of the days and the
    // years under the months. A question has to be placed before its edges are read.
    qj->SetHaut(PremiereLignePage(page));
    qj->SetGauche(PremiereColonnePage(page));
    qm->SetHaut(qj->Haut());
    qm->SetGauche(qj->Droite());
    qa->SetHaut(qm->Bas());
    qa->SetGauche(qj->Droite());
    MarqueDefautCalendrier();
}

void TOMR_GGroupeDate::MarqueDefautCalendrier()
{
    const QString d = DateDefaut();
    // Positions count from 1, and 0 means no default. With a first year of 1995, a default in 2001
    // gives 7, marked by the code character at index 6.
    const qint32 positions[3] = {d.size() == 8 ? d.mid(6, 2).toInt() : 0,
                                 d.size() == 8 ? d.mid(4, 2).toInt() : 0,
                                 d.size() == 8 ? d.left(4).toInt() - DateDebut().left(4).toInt() + 1 : 0};
    const qint32 nombres[3] = {31, 12, NbAnnees()};
    for (qint32 i = 0; i < 3; ++i) {
        TOMR_GQuestion* q = QuestionCalendrier(i);
        if (q == nullptr)
            continue;
        // A default outside the question's answers marks nothing.
        const qint32 k = positions[i];
        q->MajValeurDefaut(k >= 1 && k <= nombres[i] && k <= kAlphabetCodesReponses.size()
                               ? QString(kAlphabetCodesReponses.at(k - 1))
                               : QString());
    }
}

void TOMR_GGroupeDate::PeintCadreCalendrier(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GQuestion* qj = QuestionCalendrier(0);
    TOMR_GQuestion* qm = QuestionCalendrier(1);
    if (qj == nullptr || qm == nullptr)
        return;
    StyloTraitsGrille(Cv, FParent);
    const TCustomOMR* droite = FilsAvecDroiteMax(nullptr);
    const TCustomOMR* bas = FilsAvecBasMax(nullptr);
    qint32 x1 = Gauche() - 100;
    qint32 x2 = (droite != nullptr ? droite->Droite() : Droite()) + 100;
    CadreDansLesMarges(FParent, x1, x2);
    const qint32 y1 = Haut();
    const qint32 y2 = bas != nullptr ? bas->Bas() : Bas();
    // Only rotation 2 counts as turned here, whereas TraitEntre does so for any rotation but 0.
    const bool retourne = FParent != nullptr && FParent->rotation == 2;
    auto ligne = [&](qint32 xa, qint32 ya, qint32 xb, qint32 yb) {
        LigneGrille(Cv, FParent, retourne, xa, ya, xb, yb, PPP, PlusX, PlusY);
    };
    ligne(x1, y1, x2, y1);
    ligne(x1, y2, x2, y2);
    ligne(x1, y1, x1, y2);
    ligne(x2, y1, x2, y2);
    // The months are built to begin exactly where the days end, so the line is drawn 100 inside
    // the day question.
    ligne(qj->Droite() - 100, y1, qj->Droite() - 100, y2);
    // Halfway between days and months. As built, the two edges meet and this is simply the right
    // edge of the days.
    const qint32 xm = ArrondiPair((qm->Gauche() - qj->Droite()) / 2.0) + qj->Droite();
    ligne(xm, qm->Bas(), x2, qm->Bas());
}

QString TOMR_GGroupeDate::DonneAURCalendrier()
{
    QStringList champs, tables;
    for (qint32 i = 0; i < 3; ++i) {
        TOMR_GQuestion* q = QuestionCalendrier(i);
        const QString d = q != nullptr ? q->DonneAUR1() : QString();
        // Cut at the first bar: "A|B|C" gives the field "A" and the table "B|C". A missing
        // question leaves both empty, so the three places are kept.
        const qsizetype barre = d.indexOf(QLatin1Char('|'));
        champs << (barre < 0 ? d : d.left(barre));
        tables << (barre < 0 ? QString() : d.mid(barre + 1));
    }
    return QStringLiteral("WRITEC 0 \"!!!\"¤") + champs.join(QStringLiteral("¤")) + QLatin1Char('|') +
           tables.join(QLatin1Char('|'));
}

void TOMR_GGroupeDate::DonneSCACalendrier(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere,
                                          qint32 PlusX, qint32 PlusY, bool Paysage)
{
    tslSCA.append(QStringLiteral("@DATE"));
    const qint32 premiere = DateDebut().left(4).toInt();
    const char* genres[3] = {"J", "M", "A"};
    for (qint32 i = 0; i < 3; ++i) {
        TOMR_GQuestion* q = QuestionCalendrier(i);
        if (q == nullptr)
            continue;
        QStringList lignes;
        q->DonneSCA(lignes, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
        // The last line of each question's own list is left out; a single @END closes all three.
        if (!lignes.isEmpty())
            lignes.removeLast();
        for (qsizetype k = 0; k < lignes.size(); ++k) {
            // Each remaining line counts as one answer, in order. With a first year of 1995, index
            // 2 gives 1997 for the years and 3 for the days.
            const qint64 v = i == 2 ? premiere + k : k + 1;
            tslSCA.append(lignes.at(k) + QLatin1Char(';') + QString::number(v) + QLatin1Char(';') +
                          QLatin1String(genres[i]) + QLatin1Char(';'));
        }
    }
    tslSCA.append(QStringLiteral("@END"));
}

void TOMR_GGroupeDate::ListeRepCalendrier(TListRepDecodeScan& ListeRep, qint32 Avant)
{
    // The zones read as "yyyymmdd" with zeros in the parts a zone does not
    // carry.
    const qint32 premiere = DateDebut().left(4).toInt();
    // The entries from Avant on must be 31 days, 12 months, then the years; their codes are
    // overwritten in place. Entry 14 becomes "00000015", entry 33 "00000300" and, with 1995 as
    // first year, entry 45 "19970000".
    for (qint32 k = 0; Avant + k < ListeRep.Count(); ++k) {
        TUneRepDecodeScan* z = ListeRep.GetItem(Avant + k);
        if (k < 31)
            z->LaRep = QStringLiteral("000000") + QString::number(k + 1).rightJustified(2, QLatin1Char('0'));
        else if (k < 43)
            z->LaRep = QStringLiteral("0000") + QString::number(k - 30).rightJustified(2, QLatin1Char('0')) +
                       QStringLiteral("00");
        else
            z->LaRep = QString::number(premiere + k - 43).rightJustified(4, QLatin1Char('0')) +
                       QStringLiteral("0000");
    }
}
