/*
 * Fills the table through which the page writer reaches its routines by name, without depending on
 * the libraries that hold them. Whole groups register themselves first; the remaining routines are
 * wrapped here in small functions that unpack the shared context into the arguments each one
 * expects. Output goes to the context's lines, while the document, pages, themes, integers and
 * texts are its inputs. The registered name is the key, so it has to match the name the writer
 * asks for to the letter.
 */
#include "survey/elements/registreemetteurspages.h"

#include "base/tlist2int.h"
#include "base/webtext.h"
#include "platform/tstringlist.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/initpage.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/elements/scriptsnavigation.h"
#include "survey/elements/scriptsobligation.h"
#include "survey/elements/scriptssaisie.h"
#include "survey/elements/scriptsscores.h"
#include "survey/elements/tempsaffichage.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/actionsformulaire.h"
#include "survey/scripts/emetteursscripts.h"
#include "survey/scripts/squelettepage.h"

void EnregistreEmetteursPages()
{
    EnregistreEmetteursSquelette();
    EnregistreEmetteursNavigation();
    EnregistreEmetteursScripts();
    EnregistreEmetteursControles();
    EnregistreEmetteursSaisie();
    // The wrappers capture nothing: all they use comes from the context at the time of the call,
    // so they stay valid after this routine returns.
    EnregistreEmetteurPage(QStringLiteral("GenJvsTestCond"),
                           [](TContexteEmetteur& c) { GenJvsTestCond(c.Lignes, &c.Document); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsInitPage"),
                           [](TContexteEmetteur& c) { GenJvsInitPage(c.Lignes, &c.Document, c.Pages); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsInitPagebreak"),
                           [](TContexteEmetteur& c) { GenJvsInitPagebreak(c.Lignes, c.Pages); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsInitFrameLoad"),
                           [](TContexteEmetteur& c) { GenJvsInitFrameLoad(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsResetPage"),
                           [](TContexteEmetteur& c) { GenJvsResetPage(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsTempsAffichage"),
                           [](TContexteEmetteur& c) { GenJvsTempsAffichage(c.Lignes, c.Document, c.Pages); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsVerifOblig"),
                           [](TContexteEmetteur& c) { GenJvsVerifOblig(c.Lignes, c.Document); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsCheckResponses"),
                           [](TContexteEmetteur& c) { GenJvsCheckResponses(c.Lignes, c.Pages); });
    // Entiers: the by-theme flag of the page set.
    EnregistreEmetteurPage(QStringLiteral("GenJvsEcritScore"), [](TContexteEmetteur& c) {
        // Stands in for a missing theme list, because the routine takes a list and not a pointer;
        // it lives until the call is over.
        const TList2Int vide;
        // An empty Entiers gives 0 here, hence a score that is not by theme.
        GenJvsEcritScore(c.Lignes, c.Document, c.Themes ? *c.Themes : vide, c.Entiers.value(0) != 0);
    });
    EnregistreEmetteurPage(QStringLiteral("GenStyleCSSDefaut"),
                           [](TContexteEmetteur& c) { GenStyleCSSDefaut(c.Lignes); });
    // Entiers: 0 the title font, 1 the question font; Textes: the text.
    EnregistreEmetteurPage(QStringLiteral("FormatTextePoliceHTML"), [](TContexteEmetteur& c) {
        // Any integer other than 0 selects the question font, and a missing one the title font. A
        // missing text is formatted as an empty string.
        const TOptionDoc& options = c.Document.OptionDoc();
        const TFont& police = c.Entiers.value(0) == 0 ? options.PoliceTitre : options.PoliceQues;
        c.Lignes.Add(FormatTextePoliceHTML(police, c.Textes.value(0)));
    });
}
