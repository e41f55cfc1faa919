/*
 * Prints the answers of one respondent, question by question, with optional scores, right answers
 * and a total drawn as a bar. A running `y` goes down the page; theme, table and question texts
 * are measured before they are drawn, and one that would pass `bas` first closes the page with its
 * foot and opens another, whose header gives the next `y`. The answers come from the questionnaire
 * of `Saisie` or, for a stored respondent, from a separate reading. A guard object undoes the wait
 * cursor, the open state and an unfinished job on every way out.
 */
#include "entry/screens/fichereponses.h"

#include "base/fileoperations.h"
#include "base/tlistint.h"
#include "entry/options/lectureseparee.h"
#include "entry/screens/tmarlprinter.h"
#include "platform/ansicodec.h"
#include "platform/clock.h"
#include "platform/fichiercompagnon.h"
#include "platform/regionalsettings.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <cmath>
#include <memory>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>

namespace {

QString FicheReel(double v)
{
    // Fifteen significant digits hide the noise of binary sums: 0.1 + 0.2 prints as 0.3, with the
    // regional separator in place of the point.
    QString s = QString::number(v, 'g', 15);
    return s.replace(QLatin1Char('.'), RegionalSettings::Current().DecimalSeparator);
}

// A question some answer of which scores: the old layout stores 0 for every
// answer of every closed question, which scores nothing.
bool PorteDesScores(const TVultarQuestion& Q)
{
    for (double s : Q.FLesScores)
        if (s != TVultarQuestion::ScoreVierge && s != 0)
            return true;
    return false;
}

TFont FicheTitrePolice(const TFont& base)
{
    TFont f = base;
    f.SetSize(10);
    f.SetStyle(TFontStyle::fsBold | TFontStyle::fsItalic);
    return f;
}

// What the print must undo however it ends.
class FicheFin
{
public:
    FicheFin(TvultarSaisie& s, TMarlPrinter& p) : FSaisie(s), FPrinter(p)
    {
        if (qGuiApp != nullptr)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~FicheFin()
    {
        // An exception leaving a destructor would end the program, so each step swallows its own;
        // separate blocks let the later steps run when an earlier one fails. Abort is for a job
        // left before its EndDoc.
        try {
            if (FPrinter.Printing())
                FPrinter.Abort();
        } catch (...) {
        }
        try {
            FSaisie.SetOuvert(false);
        } catch (...) {
        }
        if (qGuiApp != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }
    FicheFin(const FicheFin&) = delete;
    FicheFin& operator=(const FicheFin&) = delete;

private:
    TvultarSaisie& FSaisie;
    TMarlPrinter& FPrinter;
};

} // namespace

qint32 ImprimeEntetePage(const QString& Titre, TPrinterCanvas& Canvas, qint32 x, qint32 y)
{
    const qint32 largeur = Canvas.Printer().PageWidth();
    const TFont avant = Canvas.Font();
    Canvas.SetFont(FicheTitrePolice(avant));
    Canvas.TextOut(x, y, Titre);
    const QString date = RegionalSettings::Current().DateToStr(Today());
    Canvas.TextOut(largeur - Canvas.TextWidth(date), y, date);
    // The rule goes under the taller of the two texts, and the 20 units added on return keep the
    // first line off it.
    const qint32 regle = y + qMax(Canvas.TextHeight(Titre), Canvas.TextHeight(date));
    Canvas.SetPen(3);
    Canvas.Line(x, regle, largeur, regle);
    Canvas.SetPen(1);
    // The caller's font is not put back: the canvas keeps its family at size 10, without bold or
    // italic. A caller that needs another font sets it afterwards.
    TFont normal = Canvas.Font();
    normal.SetStyle({});
    Canvas.SetFont(normal);
    return regle + 20;
}

void ImprimePiedPage(TPrinterCanvas& Canvas, qint32 x, qint32 y, qint32 Page)
{
    const qint32 largeur = Canvas.Printer().PageWidth();
    const TFont avant = Canvas.Font();
    Canvas.SetPen(3);
    Canvas.Line(x, y, largeur, y);
    Canvas.SetPen(1);
    Canvas.SetFont(FicheTitrePolice(avant));
    const QString texte = QStringLiteral("Page : %1").arg(Page);
    // The number hangs 10 units below the rule, so the caller must leave room under `y`. Unlike
    // the header, the foot gives the caller its font back.
    Canvas.TextOut(largeur - Canvas.TextWidth(texte), y + 10, texte);
    Canvas.SetFont(avant);
}

void ImprimeFicheReponses(TvultarSaisie& Saisie, const QString& Titre, const QString& /*Ignore*/,
                          const TListInt* Questions, bool Score20, bool AvecScores, bool AvecBonnes,
                          qint32 Individu)
{
    TMarlPrinter& p = ImprimanteCourante();
    // Declared before `lecture`, hence destroyed after it: the separate reading is gone by the
    // time `Saisie` is closed.
    FicheFin fin(Saisie, p);
    // Read before the job starts: a respondent that cannot be read prints
    // nothing.
    // A stored respondent is read apart: read into `Saisie`'s questionnaire
    // it would replace the respondent being entered there.
    std::unique_ptr<TLectureSeparee> lecture;
    // `lu` may point to what `lecture` returned, so `lecture` has to live until the last answer is
    // printed.
    TvultarParam* lu = Saisie.Param();
    if (Individu > 0) {
        lecture = std::make_unique<TLectureSeparee>(Saisie);
        lu = &lecture->Lit(Individu);
    }
    TvultarParam& param = *lu;
    QStringList trace;
    const qint32 H = p.PageHeight();
    const qint32 W = p.PageWidth();
    // The foot's margin follows the page height: 100 units for 2800, 250 for 7000.
    const qint32 m = qint32(std::lround(H * 100.0 / 2800));
    p.BeginDoc();
    TPrinterCanvas& c = p.Canvas();
    TFont normal(QStringLiteral("Arial"), 10);
    c.SetFont(normal);
    normal = c.Font();
    TFont gras = normal;
    gras.SetStyle(TFontStyle::fsBold);
    // Only a print from the live questionnaire opens `Saisie`; a separate reading does without.
    if (!lecture)
        Saisie.SetOuvert(true);
    const qint32 L = c.TextWidth(QStringLiteral("MM"));
    // Side by side, labels end at X, just past the middle, and answers start at X + L, which
    // leaves a gutter of two M's.
    const qint32 X = W / 2 + c.TextWidth(QStringLiteral("M"));
    const qint32 lh = c.TextHeight(QStringLiteral("M"));
    trace << QStringLiteral("Printer.PageWidth : %1").arg(W) << QStringLiteral("lg : %1").arg(X)
          << QStringLiteral("deb : %1").arg(L);

    QString titreIndividu;
    if (Individu > 0) {
        titreIndividu = QStringLiteral("Réponses de l'individu %1").arg(Individu);
    } else if (Individu == -1) {
        titreIndividu = QStringLiteral("Individu courant");
    } else {
        // Any other value, such as 0, stands for a respondent not stored yet, who gets the next
        // number: 42 when 41 are stored.
        titreIndividu = QStringLiteral("Réponses de l'individu %1").arg(Saisie.NbIndividus() + 1);
    }

    qint32 y = ImprimeEntetePage(Titre, c, L, 0);
    c.SetFont(gras);
    y += lh;
    c.TextOut(L, y, titreIndividu);
    c.SetFont(normal);
    y += 3 * lh;

    // A null or empty list means the whole questionnaire, from question 1.
    QList<qint32> ecrans;
    if (Questions != nullptr && Questions->Count() > 0)
        for (int i = 0; i < Questions->Count(); ++i)
            ecrans << Questions->GetEntier(i);
    else
        for (qint32 q = 1; q <= param.NbVraiChamps(); ++q)
            ecrans << q;

    const qint32 bas = H - m;
    const auto nouvellePage = [&] {
        // The foot comes first, since the page number and the canvas still belong to the page
        // being left. `y` is captured by reference, so the caller goes on at the top of the new
        // page and must not rely on a position saved before the call.
        ImprimePiedPage(c, L, bas, p.PageNumber());
        p.NewPage();
        c.SetFont(normal);
        y = ImprimeEntetePage(Titre, c, L, 0);
    };

    qint32 numero = 0, ligneTableau = 0;
    bool dansTableau = false, premiere = true;
    double total = 0, totalMax = 0;
    for (qint32 q : ecrans) {
        TVultarQuestion* Q = param.GetQuestionLien(q);
        // Skipped before any counter moves, so the printed numbers have no gap.
        if (Q == nullptr)
            continue;
        const QString titre = Q->GetTitre().ToQStringList().join(QLatin1Char(' '));
        if (Q->TypeTheme == 1 && Q->gettheme().Count() > 0) {
            TFont theme = gras;
            theme.SetSize(12);
            c.SetFont(theme);
            const QString texte = Q->gettheme().ToQStringList().join(QLatin1Char(' '));
            const qint32 h = c.TextWrapHeight(W - 2 * L, texte);
            if (y + h > bas)
                nouvellePage();
            c.Line(L, y, W - L, y);
            y += c.TextWrap(TRect{L, y, W - L, y + h}, texte) + lh / 2;
            c.SetFont(normal);
        }
        QString prefixe;
        bool ligne = false;
        // Type 1 opens a table, which takes one number for all its rows. A plain question, a table
        // of three rows and another plain question are numbered 1, then 2.1, 2.2, 2.3, then 3.
        if (Q->TypeTableau == 1) {
            ++numero;
            ligneTableau = 1;
            dansTableau = true;
            const QString tableau = QString::number(numero) + QStringLiteral(" - ") +
                                    Q->gettableau().ToQStringList().join(QLatin1Char(' '));
            const qint32 h = c.TextWrapHeight(W - 2 * L, tableau);
            if (y + h > bas)
                nouvellePage();
            y += c.TextWrap(TRect{L, y, W - L, y + h}, tableau);
            c.Line(L, y, W - L, y);
            y += lh / 3;
            prefixe = QString::number(numero) + QStringLiteral(".1 - ");
            ligne = true;
        } else if (dansTableau) {
            ++ligneTableau;
            prefixe = QStringLiteral("%1.%2 - ").arg(numero).arg(ligneTableau);
            ligne = true;
        } else {
            ++numero;
            prefixe = QString::number(numero) + QStringLiteral(" - ");
        }
        // The table is closed only after the prefix is built, so its last row is still numbered as
        // a row.
        if (Q->TypeTableau == 2)
            dansTableau = false;
        const qint32 decalage = c.TextWidth(prefixe);
        const QString reponse = param.LaVraiReponses(q);

        // The label and its answer, side by side in a table or after a
        // page break, else the answer under the label.
        const auto hauteur = [&](bool cote) {
            // These widths must stay those of the drawing below, or a block could be judged to fit
            // and then pass the foot. The answer is measured in bold because it is printed in
            // bold, and the normal font is put back for the caller. A label 40 high and an answer
            // 60 high take 60 side by side, 100 one under the other.
            const qint32 hl = cote ? c.TextWrapHeight(X - L - decalage, titre)
                                   : c.TextWrapHeight(W - 2 * L, prefixe + titre);
            c.SetFont(gras);
            const qint32 hr = cote ? c.TextWrapHeight(W - L - (X + L), reponse)
                                   : c.TextWrapHeight(W - L - (L + decalage), reponse);
            c.SetFont(normal);
            return cote ? qMax(hl, hr) : hl + hr;
        };
        bool cote = ligne;
        if (y + hauteur(cote) > bas) {
            nouvellePage();
            cote = true;
            trace << QStringLiteral("Question %1 (%2) : {%3, %4, %5, %6}")
                         .arg(q)
                         .arg(reponse)
                         .arg(X + L)
                         .arg(y)
                         .arg(W - L)
                         .arg(y + hauteur(true));
        } else if (!premiere) {
            // The line separates two blocks of the same page: none before the first question, nor
            // after a page break, where the header has its own rule.
            c.Line(L, y, W - L, y);
        }
        premiere = false;
        if (cote) {
            c.TextOut(L, y, prefixe);
            const qint32 hl = c.TextWrap(TRect{L + decalage, y, X, y + 1}, titre);
            c.SetFont(gras);
            const qint32 hr = c.TextWrap(TRect{X + L, y, W - L, y + 1}, reponse);
            c.SetFont(normal);
            // `y` moves on by the heights TextWrap returns, not by the rectangles, which are only
            // one unit high; the taller column decides.
            y += qMax(hl, hr);
        } else {
            y += c.TextWrap(TRect{L, y, W - L, y + 1}, prefixe + titre);
            c.SetFont(gras);
            y += c.TextWrap(TRect{L + decalage, y, W - L, y + 1}, reponse);
            c.SetFont(normal);
        }

        const double maxi = Q->GetScoreMax();
        // The right answer is shown only when the best score was missed, and only the first answer
        // that reaches it. Scores count from 1 and labels from 0, and the loop stops at the
        // shorter of the two lists.
        if (AvecBonnes && Q->GetScore() != maxi) {
            const QStringList libelles = Q->Getreponses().ToQStringList();
            for (qint32 j = 1; j <= Q->FLesScores.Count() && j <= libelles.size(); ++j)
                if (!Q->IsScoreVierge(j) && Q->Score(j) == maxi) {
                    c.TextOut(L + decalage, y, QStringLiteral("Bonne Réponses : %1").arg(libelles.at(j - 1)));
                    y += lh;
                    break;
                }
        }
        // Every question that scores, whichever answer it holds (its last
        // one included), and none other: a computed value is no answer
        // code. An answer without a score holds none, as its data cell.
        if (AvecScores && PorteDesScores(*Q)) {
            const double score = Q->GetScore();
            const bool sansScore = score == TVultarQuestion::ScoreVierge;
            c.TextOut(L + decalage, y,
                      QStringLiteral("Score Obtenu : %1 / %2")
                          .arg(sansScore ? QStringLiteral("aucun") : FicheReel(score), FicheReel(maxi)));
            y += lh;
            // A question left without a score still adds its maximum: 2 out of 4, then none out of
            // 6, makes 2 out of 10.
            if (!sansScore)
                total += score;
            totalMax += maxi;
        }
        y += lh / 3;
    }

    // A total of zero prints neither score nor bar, and the test on the maximum keeps the
    // divisions below from dividing by zero.
    if (AvecScores && total > 0 && totalMax > 0) {
        // Three lines are kept together: the total, the bar and the figures under it.
        if (y + 3 * lh > bas)
            nouvellePage();
        const double echelle = Score20 ? 20 : totalMax;
        // Out of 20, the total is rounded to two decimals: 13 out of 17 gives 13 * 2000 / 17 =
        // 1529.41, rounded to 1529, hence 15.29.
        const QString texte =
            Score20 ? QStringLiteral("Score total : %1 / 20")
                          .arg(FicheReel(std::round(total * 2000 / totalMax) / 100))
                    : QStringLiteral("Score total : %1 / %2").arg(FicheReel(total), FicheReel(totalMax));
        c.SetFont(gras);
        c.TextOut(L, y, texte);
        c.SetFont(normal);
        y += lh;
        const qint32 gauche = c.TextWidth(QStringLiteral("MM.")) + L;
        const qint32 droite = W - gauche;
        c.Rectangle(TRect{gauche, y, droite, y + lh});
        c.Brush().Color = clSilver;
        c.Brush().Style = TBrushStyle::bsSolid;
        // The share is capped at 1 so that the fill never passes the outline. For 13 out of 17, a
        // bar 850 wide is filled over 650.
        c.FillRect(
            TRect{gauche, y, gauche + qint32((droite - gauche) * qMin(total / totalMax, 1.0)), y + lh});
        c.Brush().Style = TBrushStyle::bsClear;
        const qint32 milieu = (gauche + droite) / 2;
        c.Line(milieu, y, milieu, y + lh);
        y += lh;
        const QString maxTexte = FicheReel(echelle);
        const QString moitie = FicheReel(echelle / 2);
        // Each figure is centred under its mark, the full scale at the right end and half of it at
        // the midline.
        c.TextOut(droite - c.TextWidth(maxTexte) / 2, y, maxTexte);
        c.TextOut(milieu - c.TextWidth(moitie) / 2, y, moitie);
    }

    // The last page gets its foot here, as nouvellePage only closes the pages before it; this has
    // to come before EndDoc ends the job.
    ImprimePiedPage(c, L, bas, p.PageNumber());
    p.EndDoc();
    // The layout trace, for support; a failure to write it is no print
    // failure. The temporary folder is shared by every user: a link put
    // under the trace's fixed name is never written through.
    RemplaceCompagnon(GetRepTemp() + QStringLiteral("saisieTSL.txt"),
                      ToAnsi(trace.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}
