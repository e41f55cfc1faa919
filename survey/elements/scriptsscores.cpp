/*
 * Writes the page function ecritscore(), which adds up scores in the browser and stores the totals
 * in cookies. For each element of the document, the installed reader says what it scores, and
 * GenJvsScoreQuestion receives that with the name of the total to feed. The reader sits in one
 * slot shared by the whole program, so it must be set before pages are generated; without it the
 * totals stay at 0.
 */
#include "survey/elements/scriptsscores.h"

#include "base/tlist2int.h"
#include "platform/tstringlist.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/tobjetdv.h"

namespace {

TLecteurScoreQuali& LecteurScoreQualiCourant()
{
    // Built on first use, so a reader can be installed from another unit's static initialisation,
    // whatever the order of the units.
    static TLecteurScoreQuali lecteur;
    return lecteur;
}

void AjouteScoreElement(TStringList& Lines, const TObjetDV* Element, const QString& Total)
{
    TScoreQuali score;
    if (Element && LitScoreQuali(*Element, score))
        GenJvsScoreQuestion(Lines, score, Total);
}

bool EstThemeScore(const TObjetDV* Element)
{
    return dynamic_cast<const TDVTheme*>(Element) != nullptr;
}

} // namespace

void DefinitLecteurScoreQuali(TLecteurScoreQuali Lecteur)
{
    LecteurScoreQualiCourant() = std::move(Lecteur);
}

bool LitScoreQuali(const TObjetDV& Element, TScoreQuali& Score)
{
    const TLecteurScoreQuali& lecteur = LecteurScoreQualiCourant();
    // Calling an empty std::function would throw, hence the test first.
    return lecteur && lecteur(Element, Score);
}

void GenJvsEcritScore(TStringList& Lines, TLDVNode& Document, const TList2Int& Themes, bool ParTheme)
{
    Lines.Add(QStringLiteral("function ecritscore(){"));
    Lines.Add(QStringLiteral("Total = 0"));
    const int dernier = Document.Count() - 1; // the closing element scores nothing
    if (ParTheme && Themes.Count() > 0) {
        const int n = Themes.Count();
        for (int p = 1; p <= n; ++p)
            Lines.Add(QStringLiteral("var TotalPart%1 = 0").arg(p));
        int partie = 0;
        for (int i = 0; i < dernier; ++i) {
            const TObjetDV* element = Document.GetObjetDV(i);
            // Each theme opens an "if" block in the script, closed by the next theme or after the
            // loop. Themes beyond n get an empty block, as no TotalPart was declared for them.
            if (EstThemeScore(element)) {
                if (partie > 0)
                    Lines.Add(QStringLiteral("}"));
                ++partie;
                Lines.Add(QStringLiteral("if (Partie%1==\"1\") {").arg(partie));
            } else if (partie > 0 && partie <= n)
                AjouteScoreElement(Lines, element, QStringLiteral("TotalPart%1").arg(partie));
        }
        if (partie > 0)
            Lines.Add(QStringLiteral("}"));
        Lines.Add(QStringLiteral("var TotalPart = \"\""));
        for (int p = 1; p <= n; ++p) {
            Lines.Add(QStringLiteral("Total = Total + TotalPart%1").arg(p));
            // TotalPart starts as a string, so "+" concatenates: parts of 3 and 5 give "3U5U",
            // while Total, a number, becomes 8.
            Lines.Add(QStringLiteral("TotalPart = TotalPart + TotalPart%1 + \"U\"").arg(p));
        }
        Lines.Add(QStringLiteral("makeCookie(\"TP\",TotalPart)"));
    } else if (ParTheme) {
        for (int i = 2; i < dernier; ++i)
            AjouteScoreElement(Lines, Document.GetObjetDV(i), QStringLiteral("Total"));
    } else {
        for (int i = 0; i < dernier; ++i)
            AjouteScoreElement(Lines, Document.GetObjetDV(i), QStringLiteral("Total"));
    }
    Lines.Add(QStringLiteral("makeCookie(\"Tt\",Total)"));
    Lines.Add(QStringLiteral("}"));
}
