/*
 * Builds a results page that scores each theme in the browser. GetHTML2 first gathers the themes,
 * thresholds and maximum totals from the document, then opens a new page, writes the calls into
 * its body and the functions into its script, and lets the elements that follow write to the same
 * page. The script reads the respondent's scores at display time, so only the maxima and
 * thresholds are fixed at generation. If the author supplies a page, the script and calls are
 * inserted there instead.
 */
#include "survey/elements/tdvresultat.h"

#include "base/format.h"
#include "base/streamio.h"
#include "base/webtext.h"
#include "platform/lignesfacultatives.h"
#include "platform/winpath.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/elements/tdvframe.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/scriptsinteractifs.h"

void TDVResultat::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    BaseScore = 100.0;
    PageHTMLExt.clear();
    // A theme at or above its threshold passes.
    MessageValider = SMessageNonValider;
    MessageNonValider = SMessageValider;
    LeTexte(SResultat);
    FState = TChampsStringState::ssInvisible;
    TSLTheme.Clear();
    Seuils.clear();
    TotalTheme.clear();
}

QString TDVResultat::GetTypeObjet() const
{
    return SResultat;
}

void TDVResultat::SaveStream(TStream& Flx)
{
    // These fields follow the inherited ones with no block around them, so LoadStream depends on
    // exactly this order.
    TObjetDV::SaveStream(Flx);
    StreamWriteAnsiStr(Flx, PageHTMLExt);
    StreamWriteAnsiStr(Flx, MessageValider);
    StreamWriteAnsiStr(Flx, MessageNonValider);
}

void TDVResultat::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Ansi(PageHTMLExt);
    l.Ansi(MessageValider);
    l.Ansi(MessageNonValider);
}

void TDVResultat::GetHTML(TObject*, TStringList& TSL, bool)
{
    // The scores must be read before the table is written, and the calls stand in the body because
    // document.write puts its output where the script runs.
    for (const char* ligne : {"<script>", "GetlesCookies()", "ecriresultat()", "</script>"})
        TSL.Add(QLatin1String(ligne));
}

void TDVResultat::GenJavascript(TStringList& TSL) const
{
    const int K = TSLTheme.Count();
    // The script numbers themes from 1 while the lists start at 0: the theme at index 0 becomes
    // Partie1, TotalPart1 and Seuil1, and is read with readPartTheme(1).
    for (int i = 1; i <= K; ++i) {
        TSL.Add(Format(QStringLiteral("var Partie%d=\"0\""), {i}));
        TSL.Add(Format(QStringLiteral("var TotalPart%d"), {i}));
        // Each as the number it is: a total of 7.5 rounded to 8 would put
        // every score over the wrong divisor, a threshold of 62.5 at 63.
        TSL.Add(Format(QStringLiteral("var TotalMaxPart%d="), {i}) + NombreJvs(TotalTheme.value(i - 1)));
        TSL.Add(Format(QStringLiteral("var Seuil%d="), {i}) + NombreJvs(Seuils.value(i - 1)));
    }
    TSL.Add(QStringLiteral("var Base =") + NombreJvs(BaseScore));
    TSL.Add(QStringLiteral("function GetlesCookies() {"));
    for (int i = 1; i <= K; ++i) {
        TSL.Add(Format(QStringLiteral("Partie%d = readPartTheme(%d)"), {i, i}));
        TSL.Add(Format(QStringLiteral("TotalPart%d = getTotalPart(%d)"), {i, i}));
    }
    TSL.Add(QStringLiteral("}"));
    TSL.Add(QString());
    TSL.Add(QStringLiteral("function ecriresultat() {"));
    // Holds a bare percent sign, so it is joined by concatenation and not passed through Format,
    // where a literal percent has to be doubled.
    const QString entete =
        QStringLiteral("    <td width=\"25%\" align=\"center\" bgcolor=\"#000080\"><font face=\"Arial\" "
                       "color=\"#FFFFFF\"><strong>");
    if (K > 0) {
        TSL.Add(QStringLiteral("document.write('<table border=\"1\" width=\"100%\">')"));
        TSL.Add(QStringLiteral("document.write('  <tr>')"));
        TSL.Add(
            QStringLiteral("document.write('    <td width=\"25%\" bgcolor=\"#000080\"><font face=\"Arial\" "
                           "color=\"#FFFFFF\"><strong>Thème</strong></font></td>')"));
        TSL.Add(QStringLiteral("document.write('") + entete + QStringLiteral("Seuil</strong></font></td>')"));
        TSL.Add(QStringLiteral("document.write('") + entete + QStringLiteral("Score')"));
        TSL.Add(QStringLiteral("document.write('    obtenu</strong></font></td>')"));
        TSL.Add(QStringLiteral("document.write('") + entete +
                QStringLiteral("Résultat</strong></font></td>')"));
        TSL.Add(QStringLiteral("document.write('  </tr>')"));
    }
    // Affects only the percent sign on display; the calculation uses BaseScore whatever its value.
    const bool pourCent = BaseScore == 100.0;
    for (int j = 1; j <= K; ++j) {
        // The test is made in the browser, so a theme the respondent did not go through gets no
        // row.
        TSL.Add(Format(QStringLiteral("if (Partie%d==\"1\")"), {j}));
        TSL.Add(QStringLiteral("{"));
        TSL.Add(QStringLiteral("document.write('<tr>')"));
        TSL.Add(Format(
            QStringLiteral("document.write('  <td width=\"25%%\"><font face=\"Arial\">%s</font></td>')"),
            {TexteThemeJvs(TSLTheme[j - 1])}));
        TSL.Add(
            QStringLiteral("document.write('    <td width=\"25%\" align=\"center\"><font face=\"Arial\">')"));
        TSL.Add(pourCent ? Format(QStringLiteral("document.write(Seuil%d+'%%')"), {j})
                         : Format(QStringLiteral("document.write(Seuil%d)"), {j}));
        TSL.Add(QStringLiteral("document.write('</font></td>')"));
        TSL.Add(
            QStringLiteral("document.write('  <td width=\"25%\" align=\"center\"><font face=\"Arial\">')"));
        // Brings the points to the scale of Base: 15 points out of 20 on a base of 100 give 75.
        // Thresholds are compared on that same scale.
        TSL.Add(Format(QStringLiteral("Score=TotalPart%d*Base/TotalMaxPart%d"), {j, j}));
        // Keeps two decimals, and the comparison below uses the rounded score: 62.496 becomes 62.5
        // and so reaches a threshold of 62.5.
        TSL.Add(QStringLiteral("Score=Math.round(Score*100)/100"));
        TSL.Add(pourCent ? QStringLiteral("document.write(Score+'%')")
                         : QStringLiteral("document.write(Score)"));
        TSL.Add(QStringLiteral("document.write('</font></td>')"));
        TSL.Add(Format(QStringLiteral("if (Score>=Seuil%d)"), {j}));
        TSL.Add(Format(
            QStringLiteral("   document.write('  <td width=\"25%%\" align=\"center\" bgcolor=\"#008000\">"
                           "<font color=\"#FFFFFF\"><strong>%s</strong></font></td>')"),
            {TexteThemeJvs(MessageValider)}));
        TSL.Add(Format(QStringLiteral("  else document.write('  <td width=\"25%%\" align=\"center\" "
                                      "bgcolor=\"#800000\"><font color=\"#FFFFFF\"><strong>%s</strong></font>"
                                      "</td>')"),
                       {TexteThemeJvs(MessageNonValider)}));
        TSL.Add(QStringLiteral("document.write('</tr>')"));
        TSL.Add(QStringLiteral("}"));
    }
    TSL.Add(QStringLiteral("document.write('</table>')"));
    TSL.Add(QStringLiteral("}"));
}

// The page index passed in is not used, because the results open a page of their own at the end of
// the list.
int TDVResultat::GetHTML2(TObject*, TLDVPageHTML* PHtm, int, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                          bool, int& Index)
{
    const IDocumentDV* document = DocumentDV();
    if (!PHtm || !document)
        return Index;
    // Emptied first so that a second generation does not add its themes to those of the one
    // before.
    TSLTheme.Clear();
    Seuils.clear();
    TotalTheme.clear();
    const int dernier = document->Count() - 1;
    // Starts at the beginning of the document and not at this element, so themes placed after the
    // results are counted too.
    for (int k = 0; k < dernier; ++k) {
        const TObjetDV* e = document->GetObjetDV(k);
        if (const auto* theme = dynamic_cast<const TDVTheme*>(e)) {
            TSLTheme.Add(theme->Libelle());
            Seuils.append(theme->Seuil);
            // Opens the total for this theme; the choice questions that follow add to it until the
            // next theme. Questions worth 4 and 3.5 make 7.5, and those before the first theme
            // count nowhere.
            TotalTheme.append(0.0);
        } else if (InheritsFrom(e, QStringLiteral("TDVQuali")) && !TotalTheme.isEmpty())
            TotalTheme.last() += e->GetTotalPage();
    }

    auto nouvelle = std::make_unique<TDVPageHTML>();
    // Taken before the page is added, so with three pages present the new one is number 4, at
    // index 3.
    nouvelle->NoPage = PHtm->Count() + 1;
    PHtm->Add(std::move(nouvelle));
    const int idx = PHtm->Count() - 1;
    // The list now owns the page and the local pointer is empty, so the page is fetched back by
    // its index.
    TDVPageHTML* page = PHtm->GetItem(idx);
    GetHTML(this, page->CorpsHTML, false);
    // Relies on the theme lists filled above.
    GenJavascript(page->Jvs);

    int i = Index + 1;
    for (; i < dernier; ++i)
        if (TObjetDV* e = document->GetObjetDV(i)) {
            e->SetTLDVPageHTML(PHtm, idx);
            // An element may consume others after it and returns the last index it handled: if
            // element 4 returns 6, the loop goes on with 7.
            i = e->GetHTML2(this, PHtm, idx, TLQParTheme, LDV, false, i);
        }

    // If no page is named or it can't be read, the generated page stays as built.
    if (TStringList externe; !PageHTMLExt.isEmpty() && LitLignesFacultatives(PageHTMLExt, externe)) {
        // The results go into the author's page, so the body written so far is dropped, including
        // what the following elements added.
        page->CorpsHTML.Clear();
        page->IsGenereHTML = false;
        TStringList reecrit;
        for (int k = 0; k < externe.Count(); ++k) {
            const QString& ligne = externe[k];
            // A marker line is replaced whole, and the two calls go in without script tags, unlike
            // in GetHTML.
            if (ligne.contains(QLatin1String("Resultats=\"GENRESULTATS\""))) {
                reecrit.Add(QStringLiteral("GetlesCookies()"));
                reecrit.Add(QStringLiteral("ecriresultat()"));
            } else if (ligne.contains(QLatin1String("Resultats=\"GENJAVASCRIPT\"")))
                reecrit.AddStrings(page->Jvs);
            else
                reecrit.Add(ligne);
        }
        // Replaced as a whole: a failed save leaves the author's page as it
        // was and stops the generation with the error.
        GenereFichier([&] { reecrit.SaveToFile(ResolvePathForWrite(PageHTMLExt)); });
        // Cleared only now, because the marker loop above copies the script from here.
        page->Jvs.Clear();
    }
    // The loop stops one past the last element handled, so the caller is given the one before. If
    // nothing followed, Index keeps its value.
    Index = i - 1;
    return Index;
}
