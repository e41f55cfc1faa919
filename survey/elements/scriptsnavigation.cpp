/*
 * Writes the JavaScript functions called by the page buttons and registers their writers by name.
 * Most actions come from NavigationAction, which puts a code into PARAM and then submits the form
 * unless told not to. The registered writers look at the deployment kind and usage mode when they
 * run, through the context they receive, so one registration serves any document. Language and
 * page changes are registered to submit in every mode.
 */
#include "survey/elements/scriptsnavigation.h"

#include "platform/tstringlist.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"

namespace {

// A function that sets PARAM to the action code and submits.
void NavigationAction(TStringList& lignes, const char* nom, const char* code, bool sansSubmit,
                      const QStringList& avant = {}, const QStringList& apres = {})
{
    lignes.Add(QStringLiteral("function %1()").arg(QLatin1String(nom)));
    lignes.Add(QStringLiteral("{"));
    // Lines in avant run before PARAM is set, so nothing they do to the form can replace the
    // action code. Those in apres run with the code in place but still before the submit.
    for (const QString& l : avant)
        lignes.Add(l);
    lignes.Add(QStringLiteral(" document.MRLFLD.PARAM.value = \"%1\";").arg(QLatin1String(code)));
    for (const QString& l : apres)
        lignes.Add(l);
    // Without the submit the function still runs its other lines and leaves the code in PARAM;
    // only the sending is dropped.
    if (!sansSubmit)
        lignes.Add(QStringLiteral(" SubmitForm(document.MRLFLD);"));
    lignes.Add(QStringLiteral("}"));
}

bool NavigationServeur(const TContexteEmetteur& c)
{
    return c.Document.OptionDoc().ParamExploit() == TTypeExploitation::teCGI;
}

// Entiers: the usage mode the writer gives, else the document's own.
bool NavigationSansSubmit(const TContexteEmetteur& c)
{
    // value() falls back on its second argument when there is no entry 0, so an empty list needs
    // no test of its own.
    const int mode = c.Entiers.value(0, static_cast<int>(c.Document.OptionDoc().ModDravenhol));
    // Only an exact match with deployment submits; any other mode number just records the action.
    return mode != static_cast<int>(TTypeModUtilisation::tmuDeploiement);
}

} // namespace

// With SansSubmit false this gives "function _abandonner()" whose body sets PARAM to "1" and then
// calls SubmitForm. The functions built this way use codes 1 to 8 and the PDF one uses 18, so a
// new action needs a code not yet taken.
void GenJvsAbandonner(TStringList& Lignes, bool SansSubmit)
{
    NavigationAction(Lignes, "_abandonner", "1", SansSubmit);
}

void GenJvsEffacer(TStringList& Lignes, bool SansSubmit)
{
    NavigationAction(Lignes, "_effacer", "2", SansSubmit, {QStringLiteral(" ResetPage(document.MRLFLD);")});
}

void GenJvsPrecedent(TStringList& Lignes, bool SansSubmit)
{
    NavigationAction(Lignes, "_precedent", "3", SansSubmit);
    Lignes.Add(QStringLiteral("function PriorBrowser()"));
    Lignes.Add(QStringLiteral("{"));
    // PriorBrowser leaves through the browser history, without PARAM and whatever SansSubmit says.
    // The form is marked as submitted first, because script placed after history.back() cannot be
    // relied on to run.
    Lignes.Add(QStringLiteral(" setFormSubmitted(document.MRLFLD, true);"));
    Lignes.Add(QStringLiteral(" history.back();"));
    Lignes.Add(QStringLiteral("}"));
}

void GenJvsRecalculer(TStringList& Lignes, bool SansSubmit)
{
    NavigationAction(Lignes, "_recalculer", "4", SansSubmit, {},
                     {QStringLiteral(" setQDisabled(document.MRLFLD);")});
}

void GenJvsSommaire(TStringList& Lignes, bool SansSubmit)
{
    NavigationAction(Lignes, "_sommaire", "5", SansSubmit);
}

void GenJvsSuivant(TStringList& Lignes, bool SansSubmit)
{
    NavigationAction(Lignes, "_suivant", "6", SansSubmit);
}

void GenJvsSuspendre(TStringList& Lignes, bool SansSubmit)
{
    NavigationAction(Lignes, "_suspendre", "7", SansSubmit);
}

void GenJvsValider(TStringList& Lignes, bool SansSubmit)
{
    NavigationAction(Lignes, "_valider", "8", SansSubmit);
}

void GenJvsImprimerPDF(TStringList& Lignes, bool SansSubmit)
{
    Lignes.Add(QStringLiteral("function _imprimerPDF(Page)"));
    Lignes.Add(QStringLiteral("{"));
    // PARAM has to be set before gotopage is called, since gotopage submits the form itself.
    // _imprimerPDF(5) sends PARAM "18" with GOTOPAGE "5;true".
    if (!SansSubmit) {
        Lignes.Add(QStringLiteral(" document.MRLFLD.PARAM.value = \"18\";"));
        Lignes.Add(QStringLiteral(" gotopage(Page, true);"));
    }
    Lignes.Add(QStringLiteral("}"));
}

// With max 100, a text of 103 characters is cut to its first 100 and CharsLeft becomes 100; a
// shorter text is left alone and CharsLeft is its length.
void GenJvsCompter(TStringList& Lignes)
{
    Lignes.Add(QStringLiteral("function Compter(Target, max)"));
    Lignes.Add(QStringLiteral("{"));
    Lignes.Add(QStringLiteral(" if (Target.value.length > max)"));
    Lignes.Add(QStringLiteral("  Target.value = Target.value.substring(0, max);"));
    Lignes.Add(QStringLiteral(" CharsLeft = Target.value.length;"));
    Lignes.Add(QStringLiteral("}"));
}

void GenJvsChangeLangueFormulaire(TStringList& Lignes, bool SansSubmit)
{
    Lignes.Add(QStringLiteral("function ChangeLangue(Langue)"));
    Lignes.Add(QStringLiteral("{"));
    Lignes.Add(QStringLiteral(" document.MRLFLD.LANGUE.value = Langue;"));
    Lignes.Add(QStringLiteral(" document.MRLFLD.DECLNG.value = \"1\";"));
    if (!SansSubmit)
        Lignes.Add(QStringLiteral(" SubmitForm(document.MRLFLD);"));
    Lignes.Add(QStringLiteral("}"));
}

void GenJvsGotoPage(TStringList& Lignes, bool SansSubmit)
{
    Lignes.Add(QStringLiteral("function gotopage(numpage, Verif)"));
    Lignes.Add(QStringLiteral("{"));
    // SSQTO is emptied only on pages that have this field, hence the test; GOTOPAGE is written
    // without one and must exist in the form.
    Lignes.Add(QStringLiteral(" if (document.MRLFLD.SSQTO) document.MRLFLD.SSQTO.value = \"\";"));
    Lignes.Add(QStringLiteral(" var valeur = numpage + \";\" + Verif;"));
    // The third argument is optional and read through arguments: gotopage(3,false) gives
    // "3;false", while gotopage(3,true,"x") gives "3;true;x".
    Lignes.Add(QStringLiteral(" if (arguments.length > 2) valeur += \";\" + arguments[2];"));
    Lignes.Add(QStringLiteral(" document.MRLFLD.GOTOPAGE.value = valeur;"));
    if (!SansSubmit)
        Lignes.Add(QStringLiteral(" SubmitForm(document.MRLFLD);"));
    Lignes.Add(QStringLiteral("}"));
}

void EnregistreEmetteursNavigation()
{
    EnregistreEmetteurPage(QStringLiteral("GenJvsCompter"),
                           [](TContexteEmetteur& c) { GenJvsCompter(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsChangeLangueFormulaire"), [](TContexteEmetteur& c) {
        if (NavigationServeur(c))
            GenJvsChangeLangueFormulaire(c.Lignes, false);
    });
    EnregistreEmetteurPage(QStringLiteral("GenJvsGotoPage"), [](TContexteEmetteur& c) {
        if (NavigationServeur(c))
            GenJvsGotoPage(c.Lignes, false);
    });
    // The writers listed here share one signature, so a new action of that shape needs only a line
    // in this table. The text is the key the writer is registered under.
    const struct
    {
        const char* nom;
        void (*emetteur)(TStringList&, bool);
    } actions[] = {{"GenJvsAbandonner", GenJvsAbandonner},  {"GenJvsEffacer", GenJvsEffacer},
                   {"GenJvsPrecedent", GenJvsPrecedent},    {"GenJvsRecalculer", GenJvsRecalculer},
                   {"GenJvsSommaire", GenJvsSommaire},      {"GenJvsSuivant", GenJvsSuivant},
                   {"GenJvsSuspendre", GenJvsSuspendre},    {"GenJvsValider", GenJvsValider},
                   {"GenJvsImprimerPDF", GenJvsImprimerPDF}};
    for (const auto& a : actions) {
        // The pointer is copied so that the lambda captures it by value: the table and the loop
        // variable are gone by the time the writer runs.
        auto emetteur = a.emetteur;
        EnregistreEmetteurPage(QLatin1String(a.nom), [emetteur](TContexteEmetteur& c) {
            if (NavigationServeur(c))
                emetteur(c.Lignes, NavigationSansSubmit(c));
        });
    }
}
