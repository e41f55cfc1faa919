/*
 * Carries the style rules of HTML files into the sets a page keeps per media, or into a flat list
 * of rule texts, and collects the script and style-sheet files such a file refers to. A file is
 * loaded as parsed tags, its STYLE blocks are read into a temporary sheet, and that sheet is
 * merged into the destination. Both merges rebuild the destination from a working sheet that
 * starts with the rules already present, so these keep their place ahead of the new ones.
 * GetStylesQuestionsHTML stands apart: it reads plain CSS files named by the questions and returns
 * one element.
 */
#include "survey/scripts/stylespage.h"

#include "base/pathfunctions.h"
#include "base/tagsearches.h"
#include "base/tobjcss.h"
#include "base/tparsercss.h"
#include "base/ttagparserhtml.h"
#include "base/webtext.h"
#include "platform/fichiercompagnon.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/model/scriptsbalises.h"
#include "survey/model/tldvstylescss.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tstylequest.h"

namespace {

bool StylesPageContient(const TStringList& liste, const QString& valeur);

// Appends to `cible` the rules of `source` whose selector `cible` lacks.
void StylesPageAjouteNouvelles(TParserCSS& cible, const TParserCSS& source)
{
    // The lookup runs on cible as it grows, so once a rule of source is in, a second one with the
    // same selector is skipped too.
    for (int i = 0; i < source.Count(); ++i) {
        const TObjCSS* regle = source.GetObjCSS(i);
        if (cible.IndexOfEnteteCSS(regle->EnteteStyleCSS()) >= 0)
            continue;
        try {
            auto copie = std::make_unique<TObjCSS>();
            copie->Assign(*regle);
            cible.Add(std::move(copie));
        } catch (...) {
            // A rule that cannot be copied is left out; the others still go.
        }
    }
}

// The rules of one STYLE block (its text items between start and end).
void StylesPageLitBloc(const T_TagParser& page, int debut, int fin, TParserCSS& sheet)
{
    for (int i = debut + 1; i < fin; ++i) {
        const TTag* t = page.GetTag(i);
        if (t->TypeTag() == TTypeTag::ttText)
            AnalyseTexteCSS(sheet, t->Text());
    }
}

// File lists compare the stored texts exactly, case included.
bool StylesPageContient(const TStringList& liste, const QString& valeur)
{
    for (int i = 0; i < liste.Count(); ++i)
        if (liste[i] == valeur)
            return true;
    return false;
}

// On false the callers leave their destination untouched, so a file that cannot be loaded
// contributes nothing.
bool StylesPageCharge(const QString& fichier, TTagParserHTML& page)
{
    if (!page.LoadFromFile(fichier, true))
        return false;
    page.SetFichier(fichier);
    return true;
}

} // namespace

void AnalyseTexteCSS(TParserCSS& Sheet, const QString& Texte)
{
    if (!Texte.trimmed().isEmpty())
        Sheet.Parse(Texte);
}

void FusionneStylesCSS(const TParserCSS& Sheet, TLDVStylesCSS& Styles, const QString& Media)
{
    // The new set is taken to be the last one. It is created even when Sheet turns out to hold no
    // rule, and then stays empty.
    int idx = Styles.indexOfMedia(Media);
    if (idx < 0) {
        Styles.Add()->SetMedia(Media);
        idx = Styles.Count() - 1;
    }
    TDVStyleObj& set = Styles.Items(idx)->Style();
    TParserCSS travail;
    // The stored rules must be parsed before Sheet is merged: whatever enters travail first wins a
    // shared selector.
    for (int i = 0; i < set.Count(); ++i)
        AnalyseTexteCSS(travail, set.Items(i)->CSS);
    StylesPageAjouteNouvelles(travail, Sheet);
    // Leaving before Clear keeps the stored entries when nothing could be parsed.
    if (travail.Count() == 0)
        return;
    set.Clear();
    for (int i = 0; i < travail.Count(); ++i)
        set.Add(travail.GetObjCSS(i)->EnteteStyleCSS(), travail.GetObjCSS(i)->StyleCss());
}

void FusionneBalisesStyle(const T_TagParser& Page, TLDVStylesCSS& Styles)
{
    int debut = 0;
    int fin = 0;
    int depuis = 0;
    while (depuis < Page.Count() && ChercheBlocTag(QStringLiteral("STYLE"), Page, debut, fin, depuis, -1)) {
        // A fresh sheet per block, because two blocks may name different media. With the same
        // media, the later block adds only the selectors still missing.
        TParserCSS sheet;
        StylesPageLitBloc(Page, debut, fin, sheet);
        FusionneStylesCSS(sheet, Styles,
                          EnleveGuillemets(Page.GetTag(debut)->GetValeur(QStringLiteral("media"))));
        // The search resumes after the closing tag: a block on tags 4 to 6 continues at 7. Without
        // this step the same block would be found again and the loop would not end.
        depuis = fin + 1;
    }
}

void ChargeStylesFichierHTML(const QString& Fichier, TLDVStylesCSS& Styles)
{
    TTagParserHTML page;
    if (StylesPageCharge(Fichier, page))
        FusionneBalisesStyle(page, Styles);
}

void FusionneBalisesStyleDansListe(const T_TagParser& Page, TStringList& Regles)
{
    TParserCSS travail;
    // The lines are joined and parsed as one text, so the list's own rules come first and win over
    // those of the page.
    AnalyseTexteCSS(travail, Regles.Text());
    int debut = 0;
    int fin = 0;
    int depuis = 0;
    while (depuis < Page.Count() && ChercheBlocTag(QStringLiteral("STYLE"), Page, debut, fin, depuis, -1)) {
        TParserCSS sheet;
        StylesPageLitBloc(Page, debut, fin, sheet);
        // All blocks share one working sheet here, since media play no part; the list is rewritten
        // once, after the last block.
        StylesPageAjouteNouvelles(travail, sheet);
        depuis = fin + 1;
    }
    if (travail.Count() == 0)
        return;
    Regles.Clear();
    for (int i = 0; i < travail.Count(); ++i)
        Regles.Add(travail.GetObjCSS(i)->StyleCss());
}

void ChargeStylesHTMLDansListe(const QString& Fichier, TStringList& Regles)
{
    TTagParserHTML page;
    if (StylesPageCharge(Fichier, page))
        FusionneBalisesStyleDansListe(page, Regles);
}

void GetScriptsFichierHTML(const QString& Fichier, TStringList& Fichiers)
{
    TTagParserHTML page;
    if (StylesPageCharge(Fichier, page))
        GetScriptsBalises(page, Fichiers);
}

void GetFeuillesStyleFichierHTML(const QString& Fichier, TStringList& Fichiers)
{
    TTagParserHTML page;
    if (StylesPageCharge(Fichier, page))
        GetFeuillesStyleBalises(page, Fichiers);
}

// Goes through the ordinary merge, so calling it twice adds nothing, and a rule of that selector
// already in the set keeps its own declarations.
void AjouteStyleFontGrad(TLDVStylesCSS& Styles)
{
    TParserCSS sheet;
    AnalyseTexteCSS(sheet, QStringLiteral(".fontgradmarl {\r\nvertical-align:middle\r\ntext-align:center\r\n"
                                          "font-family:verdana\r\nfont-size:8pt\r\n}"));
    FusionneStylesCSS(sheet, Styles, QString());
}

QString GetStylesQuestionsHTML(const TLDVNode& Document)
{
    TStringList fichiers;
    // The closing empty element is not a question of the document.
    for (int i = 0; i < Document.Count() - 1; ++i) {
        // Elements of another class, and questions whose style is not applied, contribute no file.
        const auto* q = dynamic_cast<const TObjetDVBase*>(Document.GetObjetDV(i));
        if (!q || !q->StyleAppliquer)
            continue;
        // The question file goes before the answer file, and this order becomes the order in which
        // the texts are parsed into the sheet.
        for (const QString& f : {q->StyleQuest().CSSQuestion(), q->StyleQuest().CSSReponse()})
            if (!f.isEmpty() && !StylesPageContient(fichiers, f))
                fichiers.Add(f);
    }
    TParserCSS sheet;
    for (int i = 0; i < fichiers.Count(); ++i) {
        QByteArray octets;
        // An unreadable file is passed over and the remaining ones still count.
        if (!LitFichierFacultatif(fichiers[i], octets))
            continue;
        TStringList texte;
        texte.SetText(TStringList::DecodeText(octets));
        AnalyseTexteCSS(sheet, texte.Text());
    }
    return sheet.TextHTML();
}
