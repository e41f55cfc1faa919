/*
 * Ties emitter names to the generators that write the page script. Each registration pairs a name
 * with a lambda that picks from the TContexteEmetteur what one generator takes: the output lines,
 * the document, the page data or a text. Nothing is generated while registering, and the lambdas
 * hold no document or page of their own, so the same registrations can serve one context after
 * another. Generators that take only the output lines go through a table; those for tables and
 * interactive scripts are registered by two further functions at the end.
 */
#include "survey/scripts/emetteursscripts.h"

#include "survey/document/emetteurspages.h"

#include <utility>
#include "survey/document/tldvnode.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/controlesreponses.h"
#include "survey/scripts/etatpage.h"
#include "survey/scripts/globalespage.h"
#include "survey/scripts/messagesjvs.h"
#include "survey/scripts/reponsequalimap.h"
#include "survey/scripts/scriptscommuns.h"
#include "survey/scripts/scriptsinteractifs.h"
#include "survey/scripts/scriptstableaux.h"
#include "survey/scripts/scriptsvaleurs.h"
#include "survey/scripts/verifavtsubmit.h"
#include "survey/scripts/verifoblig.h"

// Has to run before a page can ask for one of these emitters by name. The names are plain text
// that the compiler does not compare with the generators, so a renamed entry still builds and
// simply answers to the new name.
void EnregistreEmetteursScripts()
{
    EnregistreEmetteurPage(QStringLiteral("GenJvsMessagesLangue"), [](TContexteEmetteur& c) {
        GenJvsMessagesLangue(c.Lignes, c.Document.GetFichierMessages());
    });
    // VarGlobale is read when the emitter runs, not here: a global collected after that call gets
    // no line from it.
    EnregistreEmetteurPage(QStringLiteral("GenJvsVariablesGlobales"), [](TContexteEmetteur& c) {
        GenJvsVariablesGlobales(c.Pages.VarGlobale, c.Lignes);
    });
    EnregistreEmetteurPage(QStringLiteral("GenJvsCommun"),
                           [](TContexteEmetteur& c) { GenJvsCommun(c.Document, c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsControles"),
                           [](TContexteEmetteur& c) { GenJvsControles(c.Lignes, c.Pages); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsReponseQuali"),
                           [](TContexteEmetteur& c) { GenJvsReponseQuali(c.Lignes); });
    // One function pointer type covers this table, so a generator that also needs the document or
    // the page data cannot go in it and takes a lambda of its own. Name and function are written
    // separately in each pair and have to be kept in step by hand.
    const std::pair<const char*, void (*)(TStringList&)> fixes[] = {
        {"GenJvsFormatSaisie", GenJvsFormatSaisie}, {"GenJvsValeurFlottant", GenJvsValeurFlottant},
        {"GenJvsSetValeurObjet", GenJvsSetValeurObjet}, {"GenJvsIsDate", GenJvsIsDate},
        {"GenJvsGetDate", GenJvsGetDate}, {"GenJvsGetHeure", GenJvsGetHeure},
        {"GenJvsEditValeur", GenJvsEditValeur}, {"GenJvsCookies", GenJvsCookies},
        {"GenJvsReadPartTheme", GenJvsReadPartTheme}, {"GenJvsDisableBack", GenJvsDisableBack},
        {"GenJvsGetPWD", GenJvsGetPWD}, {"GenJvsInitAideSaisie", GenJvsInitAideSaisie},
        {"GenJvsMasquageZone", GenJvsMasquageZone}, {"GenJvsTestDocSubmit", GenJvsTestDocSubmit},
        {"GenJvsVerifRadioB", GenJvsVerifRadioB}, {"GenJvsVerifValueMultiple", GenJvsVerifValueMultiple},
        {"GenJvsVerifOrdonnees", GenJvsVerifOrdonnees}};
    // Textes: the reminder colour.
    EnregistreEmetteurPage(QStringLiteral("GenJvsTraiteResult"),
                           [](TContexteEmetteur& c) { GenJvsTraiteResult(c.Lignes, c.Textes.value(0)); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsUnLoadPage"),
                           [](TContexteEmetteur& c) { GenJvsUnLoadPage(c.Document, c.Pages, c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsBeforeUnLoadPage"),
                           [](TContexteEmetteur& c) { GenJvsBeforeUnLoadPage(c.Document, c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsSaveNumPage"),
                           [](TContexteEmetteur& c) { GenJvsSaveNumPage(c.Document, c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsChangeLangue"),
                           [](TContexteEmetteur& c) { GenJvsChangeLangue(c.Document, c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsVerifAvtSubmit"),
                           [](TContexteEmetteur& c) { GenJvsVerifAvtSubmit(c.Pages, c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsVerifBornes"),
                           [](TContexteEmetteur& c) { GenJvsVerifBornes(c.Pages, c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsSavePage"),
                           [](TContexteEmetteur& c) { GenJvsSavePage(c.Pages, c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsVerifCtrlRep"),
                           [](TContexteEmetteur& c) { GenJvsVerifCtrlRep(c.Document, c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsSourisEtBulles"),
                           [](TContexteEmetteur& c) { GenJvsSourisEtBulles(c.Lignes, c.Document, c.Pages); });
    // The lambda keeps the function pointer by value, so it stays valid once the local table is
    // gone at the end of this function.
    for (const auto& [nom, emetteur] : fixes)
        // Captured by a copy of its own: clang 14 cannot capture a structured
        // binding, and the fuzz build uses it.
        EnregistreEmetteurPage(QLatin1String(nom), [e = emetteur](TContexteEmetteur& c) { e(c.Lignes); });
    EnregistreEmetteursTableaux();
    EnregistreEmetteursInteractifs();
}
